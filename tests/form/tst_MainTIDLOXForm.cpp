// The main form as setupUi builds it: every object with its class, place,
// texts, icons and states (one golden table), the Ui class's pointers, the
// naming rule for the window and a second retranslateUi that changes nothing.

#include "FormDump.h"
#include "GoldenFile.h"

#include "MainTIDLOXForm.h"

#include <QTabBar>
#include <QtTest>

namespace {

const QString Golden = QStringLiteral(TIDLOX_TEST_DATA_DIR "/form/MainTIDLOX/expected");

struct Form
{
    Form() { ui.setupUi(&window); }
    QMainWindow window;
    Ui::MainTIDLOX ui;
};

/// Objects the form made, by class; spacers are counted in their layouts.
/// Qt's own helpers (the window's layout, the tab bar's scroll buttons,
/// objects named "qt_...") are left out.
QMap<QString, int> countByClass(QMainWindow *window)
{
    QMap<QString, int> counts;
    for (QObject *object : window->findChildren<QObject *>()) {
        if (object->objectName().isEmpty() || object->objectName().startsWith(QLatin1String("qt_"))
            || object == window->layout() || qobject_cast<QTabBar *>(object->parent()))
            continue;
        ++counts[QString::fromLatin1(object->metaObject()->className())];
        if (auto *layout = qobject_cast<QLayout *>(object)) {
            for (int i = 0; i < layout->count(); ++i)
                counts[QStringLiteral("QSpacerItem")] += layout->itemAt(i)->spacerItem() ? 1 : 0;
        }
    }
    return counts;
}

} // namespace

class tst_MainTIDLOXForm : public QObject
{
    Q_OBJECT

private slots:
    void wholeFormMatchesItsTable();
    void objectsByClass();
    void membersOtherLayersReach();
    void windowNamedOnlyWhenUnnamed_data();
    void windowNamedOnlyWhenUnnamed();
    void retranslateChangesNothing();
    void screenshots();
};

void tst_MainTIDLOXForm::wholeFormMatchesItsTable()
{
    Form form;
    COMPARE_GOLDEN_FILE(FormDump::dump(&form.window), Golden);
}

void tst_MainTIDLOXForm::objectsByClass()
{
    Form form;
    const QMap<QString, int> expected{
        {"QAction", 12},      {"QMenuBar", 1},     {"QMenu", 4},         {"QStatusBar", 1},    {"QDockWidget", 3},
        {"QWidget", 57},      {"QGridLayout", 60}, {"QHBoxLayout", 17},  {"QVBoxLayout", 2},   {"QFormLayout", 2},
        {"QSpacerItem", 9},   {"QPushButton", 60}, {"QCheckBox", 9},     {"QLabel", 14},       {"QFrame", 13},
        {"QGroupBox", 7},     {"QGraphicsView", 2}, {"QScrollArea", 3},  {"QTableWidget", 1},  {"QTabWidget", 1},
        {"QListWidget", 1},   {"QTextBrowser", 1}, {"QSlider", 3}};
    const auto text = [](const QMap<QString, int> &counts) {
        QStringList lines;
        for (auto it = counts.cbegin(); it != counts.cend(); ++it)
            lines << QStringLiteral("%1 %2").arg(it.key()).arg(it.value());
        return lines.join(QLatin1Char('\n'));
    };
    COMPARE_TEXT(text(countByClass(&form.window)), text(expected));
    int total = 0;
    for (const int n : expected)
        total += n;
    QCOMPARE(total, 283);
}

void tst_MainTIDLOXForm::membersOtherLayersReach()
{
    // The members the panels, the viewer and the main window use, each the
    // object of the same name (the form's contract with them).
    Form form;
    const Ui::MainTIDLOX &ui = form.ui;
    const QList<QObject *> members{
        ui.widgetInputData, ui.widgetMainData, ui.txtBrowserLog, ui.statusBar, ui.dockWidgetBtns, ui.btnSave,
        ui.btnSaveAll, ui.btnParaview, ui.btnExecCleanCase, ui.btnNameProject, ui.btnExecStopSimulation,
        ui.btnExecBlockMesh, ui.btnExecSurfaceExtract, ui.btnExecSnappyHexMesh, ui.btnExecExtrudeMesh,
        ui.btnExecCheckMesh, ui.btnExecTopoSet, ui.btnExecSetFields, ui.btnExecDecomposePar, ui.btnExecRun,
        ui.btnExecExport, ui.widgetPerformance, ui.widgetResiduals, ui.widgetPostPunProbes, ui.widgetPostLineProbes,
        ui.actionNew, ui.actionLoad, ui.actionLoadRecentProject, ui.actionSave, ui.actionSaveAll, ui.actionExit,
        ui.actionPreferences, ui.actionSetNamePatches, ui.actionOutput, ui.actionDomainViewer, ui.tabOutput,
        ui.lst_ViewerItems, ui.widget3D, ui.btnViewer_AdjustSize, ui.btnViewer_ViewFront, ui.btnViewer_ViewBack,
        ui.btnViewer_ViewTop, ui.btnViewer_ViewBottom, ui.btnViewer_ViewOutlet, ui.btnViewer_ViewInlet,
        ui.btnViewer_Info, ui.dockOutput, ui.dockLog, ui.dockBtns, ui.dockPanelOptions, ui.tblRecentProjects,
        ui.HSlider_X, ui.HSlider_Y, ui.HSlider_Z, ui.chkSnappyHexMesh, ui.chkTurb, ui.chkPorous, ui.chkFreeSurface,
        ui.btnBlockMesh, ui.btnPostForces, ui.labelFill};
    for (QObject *member : members) {
        QVERIFY(member);
        const QList<QObject *> named = form.window.findChildren<QObject *>(member->objectName());
        QCOMPARE(named.size(), 1);
        QCOMPARE(named.first(), member);
    }
}

void tst_MainTIDLOXForm::windowNamedOnlyWhenUnnamed_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");
    QTest::newRow("unnamed window") << QString() << "MainTIDLOX";
    QTest::newRow("named window keeps its name") << "shell" << "shell";
}

void tst_MainTIDLOXForm::windowNamedOnlyWhenUnnamed()
{
    QFETCH(QString, before);
    QFETCH(QString, after);
    QMainWindow window;
    window.setObjectName(before);
    Ui::MainTIDLOX ui;
    ui.setupUi(&window);
    QCOMPARE(window.objectName(), after);
}

void tst_MainTIDLOXForm::retranslateChangesNothing()
{
    // The panels rewrite texts (the " *" mark); retranslateUi is only ever
    // called by setupUi, so a second call must bring back exactly the same form.
    Form form;
    const QString before = FormDump::dump(&form.window);
    form.ui.retranslateUi(&form.window);
    COMPARE_TEXT(FormDump::dump(&form.window), before);
}

void tst_MainTIDLOXForm::screenshots()
{
    // For looking at the form: TIDLOX_SCREENSHOT_DIR=<folder> writes the start
    // page (the tree, the action bar and the docks hidden, as at program
    // start) and the whole form.
    const QString folder = qEnvironmentVariable("TIDLOX_SCREENSHOT_DIR");
    if (folder.isEmpty())
        QSKIP("set TIDLOX_SCREENSHOT_DIR to write screenshots");
    Form form;
    form.window.resize(1600, 1000);
    for (QWidget *part : {static_cast<QWidget *>(form.ui.dockPanelOptions), static_cast<QWidget *>(form.ui.dockBtns),
                          static_cast<QWidget *>(form.ui.dockLog), static_cast<QWidget *>(form.ui.dockOutput)})
        part->hide();
    form.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form.window));
    QVERIFY(form.window.grab().save(QDir(folder).filePath(QStringLiteral("start-page.png"))));
    for (QWidget *part : {static_cast<QWidget *>(form.ui.dockPanelOptions), static_cast<QWidget *>(form.ui.dockBtns),
                          static_cast<QWidget *>(form.ui.dockLog), static_cast<QWidget *>(form.ui.dockOutput)})
        part->show();
    QTest::qWait(50);
    QVERIFY(form.window.grab().save(QDir(folder).filePath(QStringLiteral("main-form.png"))));
}

QTEST_MAIN(tst_MainTIDLOXForm)
#include "tst_MainTIDLOXForm.moc"
