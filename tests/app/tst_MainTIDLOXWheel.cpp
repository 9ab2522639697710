// A long page is scrolled with the wheel, and on its way the pointer passes
// over combo boxes and spin boxes: none may change unless the user clicked
// into it first. Every page of a dynamic 3D flume with RAS turbulence, waves,
// forces and probes is opened from the workflow tree; every value widget of
// its trees, tables and selectors gets wheel notches both ways, once as the pointer
// passes and once after a click on its row's name; then the page, its
// unsaved mark and every file of the project are as they were.
#include "FileBoundary.h"
#include "GoldenFile.h"
#include "MainTIDLOXTestAccess.h"
#include "PanelFixture.h"
#include "ProjectTestKit.h"

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QScrollBar>
#include <QTableWidget>
#include <QTreeWidget>
#include <QWheelEvent>
#include <QtTest>

#include <memory>

using Access = MainTIDLOXTestAccess;

namespace {

/// Every page of the workflow tree that shows rows, top to bottom (the
/// mangroves row is not offered for this flume).
const QStringList PageRows = {
    "btnBlockMesh",   "btnImpGeo",         "btnRefinement",  "btnCastellatedMeshControls", "btnExtrudeMesh",
    "btnPatches",     "btnFluidProp",      "btnGravity",     "btnWaveProp",                "btnDynamicMeshDict",
    "btnTurb",        "btnPorous",         "btnInitFields",  "btnFvSchemes",
    "btnFvSolution",  "btnPrePunProbes",   "btnPreLineProbes", "btnPreForces",              "btnPrePress",
    "btnParameters",  "btnSimulation"};

const QStringList Patches = {"inlet", "outlet", "front1", "front2", "back1",
                             "back2", "bottom1", "bottom2", "top1",   "top2"};

/// One notch at the centre of \a widget, as the window system delivers it
/// (spontaneous: it may give focus and travel on to the parents).
void wheelNotch(QWidget *widget, int delta)
{
    const QPoint centre = widget->rect().center();
    QWheelEvent wheel(QPointF(centre), QPointF(widget->mapToGlobal(centre)), QPoint(), QPoint(0, delta),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QSpontaneKeyEvent::setSpontaneous(&wheel);
    // notify() as the event loop calls it: sendEvent() would take the spontaneity back.
    QApplication::instance()->notify(widget, &wheel);
}

/// The value widgets a wheel can turn, in \a cell or being it.
QList<QWidget *> turnable(QWidget *cell)
{
    QList<QWidget *> found;
    if (!cell)
        return found;
    QList<QWidget *> candidates = cell->findChildren<QWidget *>();
    candidates.append(cell);
    for (QWidget *widget : qAsConst(candidates)) {
        if (qobject_cast<QComboBox *>(widget) || qobject_cast<QAbstractSpinBox *>(widget))
            found.append(widget);
    }
    return found;
}

/// Whether \a widget is a cell of a tree or table (notched with its row).
bool insideView(const QWidget *widget)
{
    for (const QWidget *up = widget->parentWidget(); up; up = up->parentWidget()) {
        if (qobject_cast<const QAbstractItemView *>(up))
            return true;
    }
    return false;
}

/// Every combo box and spin box of the page with what it shows, in order.
QString valueWidgets(const QWidget *page)
{
    QStringList values;
    for (const QWidget *widget : page->findChildren<QWidget *>()) {
        if (const auto *combo = qobject_cast<const QComboBox *>(widget))
            values.append(QStringLiteral("combo ") + combo->currentText());
        else if (const auto *spin = qobject_cast<const QAbstractSpinBox *>(widget))
            values.append(QStringLiteral("spin ") + spin->text());
    }
    return values.join(QLatin1Char('\n'));
}

} // namespace

class tst_MainTIDLOXWheel : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void wheelChangesNoValue_data();
    void wheelChangesNoValue();

private:
    /// The page on screen: its trees and tables, the value widgets and the
    /// row buttons' marks, one text.
    QString pageState() const;
    /// Notches over every value widget of the page, in its trees and tables
    /// and beside them;
    /// with \a clickFirst the row's name cell is clicked before. The number
    /// of widgets turned.
    int wheelOverPage(bool clickFirst);

    std::unique_ptr<QTemporaryDir> dir;
    std::unique_ptr<MainTIDLOX> window;
    std::unique_ptr<PanelFixture> user;
    Ui::MainTIDLOX *ui = nullptr;
    ProcessProject *project = nullptr;
};

void tst_MainTIDLOXWheel::initTestCase()
{
    dir = std::make_unique<QTemporaryDir>();
    QVERIFY(dir->isValid());
    window = Access::makeWindow(dir->filePath(QStringLiteral("recentProject.dat")));
    QVERIFY(window);
    ui = Access::form(*window);
    user = std::make_unique<PanelFixture>(window.get(), ui);
    project = Access::openProject(*window, dir->filePath(QStringLiteral("flume")));
    QVERIFY(project);
    // A two-block flume whose paddle moves: the patches page has its
    // pointDisplacement rows, the dynamic mesh page its patch.
    project->loadTypeMesh(QStringLiteral("dynamic"), true);
    QVERIFY(Access::writeBoundary(*project, Patches));
    project->setMapBoundaryName_dynamic("inlet", "outlet", "front1", "front2", "back1", "back2", "bottom1",
                                        "bottom2", "top1", "top2");
    Access::makePanels(*window);
    // As opening a dynamic project shows it.
    window->findChild<QWidget *>(QStringLiteral("btnDynamicMeshDict"))->show();

    // The pages with more rows: RAS turbulence, both wave branches, a forces
    // entry, a point probe and a line probe.
    QVERIFY(Access::clickRow(*window, QStringLiteral("btnTurb")));
    QVERIFY(user->pickCombo(QStringLiteral("simulationType"), QStringLiteral("RAS")));
    QVERIFY(Access::clickRow(*window, QStringLiteral("btnWaveProp")));
    QVERIFY(user->clickCheck(QStringLiteral("waveGeneration")));
    QVERIFY(user->clickCheck(QStringLiteral("waveAbsorption")));
    QVERIFY(Access::clickRow(*window, QStringLiteral("btnPreForces")));
    QVERIFY(user->clickRowButton(QStringLiteral("Add Row")));
    QVERIFY(Access::clickRow(*window, QStringLiteral("btnPrePunProbes")));
    QVERIFY(user->clickRowButton(QStringLiteral("Add Row")));
    QVERIFY(Access::clickRow(*window, QStringLiteral("btnPreLineProbes")));
    QVERIFY(user->clickRowButton(QStringLiteral("Add Row")));
}

void tst_MainTIDLOXWheel::cleanupTestCase()
{
    user.reset();
    if (window)
        Access::deletePanels(*window);
    window.reset();
    if (dir)
        dir->setAutoRemove(!QTest::currentTestFailed());
}

QString tst_MainTIDLOXWheel::pageState() const
{
    QString state;
    for (const QTreeWidget *tree : ui->widgetInputData->findChildren<QTreeWidget *>())
        state += tree->objectName() + QLatin1Char('\n') + PanelFixture::dumpTree(tree);
    for (const QTableWidget *table : ui->widgetInputData->findChildren<QTableWidget *>()) {
        for (int row = 0; row < table->rowCount(); ++row) {
            for (int column = 0; column < table->columnCount(); ++column) {
                const QTableWidgetItem *cell = table->item(row, column);
                state += (cell ? cell->text() : QString()) + QLatin1Char('|');
            }
            state += QLatin1Char('\n');
        }
    }
    state += valueWidgets(ui->widgetInputData) + QLatin1Char('\n');
    for (const QString &row : PageRows)
        state += window->findChild<QPushButton *>(row)->text() + QLatin1Char('\n');
    return state;
}

int tst_MainTIDLOXWheel::wheelOverPage(bool clickFirst)
{
    int turned = 0;
    for (QTreeWidget *tree : ui->widgetInputData->findChildren<QTreeWidget *>()) {
        tree->expandAll();
        for (QTreeWidgetItemIterator it(tree); *it; ++it) {
            QTreeWidgetItem *item = *it;
            if (item->isHidden())
                continue;
            for (int column = 0; column < tree->columnCount(); ++column) {
                for (QWidget *widget : turnable(tree->itemWidget(item, column))) {
                    tree->scrollToItem(item);
                    if (!widget->isVisible())
                        continue;
                    if (clickFirst) {
                        const QRect name = tree->visualItemRect(item);
                        QTest::mouseClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier,
                                          QPoint(name.left() + 4, name.center().y()));
                    }
                    wheelNotch(widget, -120);
                    wheelNotch(widget, 120);
                    ++turned;
                }
            }
        }
    }
    for (QTableWidget *table : ui->widgetInputData->findChildren<QTableWidget *>()) {
        for (int row = 0; row < table->rowCount(); ++row) {
            for (int column = 0; column < table->columnCount(); ++column) {
                for (QWidget *widget : turnable(table->cellWidget(row, column))) {
                    table->scrollToItem(table->item(row, column));
                    if (!widget->isVisible())
                        continue;
                    wheelNotch(widget, -120);
                    wheelNotch(widget, 120);
                    ++turned;
                }
            }
        }
    }
    // The rest of the page: the selector above a table, the page's own boxes.
    // One notch down: a selector on its first entry turned both ways comes
    // back to it, and nothing else tells that it turned.
    for (QWidget *widget : turnable(ui->widgetInputData)) {
        if (!widget->isVisible() || insideView(widget))
            continue;
        wheelNotch(widget, -120);
        ++turned;
    }
    return turned;
}

void tst_MainTIDLOXWheel::wheelChangesNoValue_data()
{
    QTest::addColumn<QString>("rowButton");
    QTest::addColumn<bool>("clickFirst");
    for (const QString &row : PageRows) {
        QTest::newRow(qPrintable(row + " passing")) << row << false;
        QTest::newRow(qPrintable(row + " after a click on the row")) << row << true;
    }
}

void tst_MainTIDLOXWheel::wheelChangesNoValue()
{
    QFETCH(QString, rowButton);
    QFETCH(bool, clickFirst);
    QVERIFY(Access::clickRow(*window, rowButton));
    // What opening the page said is not the wheel's doing.
    user->messages.clear();
    // The focus where a user's last click left it: in the page tree.
    if (QTreeWidget *tree = ui->widgetInputData->findChild<QTreeWidget *>())
        tree->setFocus(Qt::MouseFocusReason);
    const QString before = pageState();
    const QStringList files = ProjectTestKit::snapshot(project->pathGlobalProject());

    const int turned = wheelOverPage(clickFirst);
    qInfo("%d value widgets under the wheel", turned);

    COMPARE_TEXT(pageState(), before);
    QCOMPARE(ProjectTestKit::snapshot(project->pathGlobalProject()), files);
    QCOMPARE(user->messages.texts(), QStringList());
}

QTEST_MAIN(tst_MainTIDLOXWheel)
#include "tst_MainTIDLOXWheel.moc"
