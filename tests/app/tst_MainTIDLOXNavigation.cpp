/*
 * Tests the main window's navigation tree against a new project in a temporary folder. Group
 * headers open one group at a time with a half-second growth. Row buttons build their panel's page
 * in the central widget and draw themselves selected. Check boxes in the tree write case files at
 * once. Before each test, init builds the window, a project whose boundary has six named patches,
 * and the panels; cleanup tears them down in reverse order. The helpers find widgets by object
 * name, so each test drives the window with mouse and key clicks, then compares names, style
 * sheets, icons, file text and the messages the recorder caught.
 */
#include "ClassFileText.h"
#include "ClassProcess.h"
#include "FileBoundary.h"
#include "FileControlDict.h"
#include "FileFvSchemes.h"
#include "FileFvSolution.h"
#include "FileG.h"
#include "FileBlockMeshDict.h"
#include "FilePorosityDict.h"
#include "FileSetFieldsDict.h"
#include "FileSizeLimit.h"
#include "FileTurbulenceProperties.h"
#include "FileWaveProperties.h"
#include "GoldenFile.h"
#include "MainTIDLOX.h"
#include "MainTIDLOXTestAccess.h"
#include "MessageRecorder.h"
#include "ProcessProject.h"
#include "SharedConstants.h"

#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QTreeWidget>
#include <QtTest>

#include <memory>

namespace {

// The six patch names written to the boundary file in init, each also mapped to the role of the
// same name.
const QStringList Patches = {QStringLiteral("inlet"), QStringLiteral("outlet"), QStringLiteral("front"),
                             QStringLiteral("back"), QStringLiteral("bottom"), QStringLiteral("top")};
// Style sheet a row button carries while it is selected; rowsOpenTheirPages counts the buttons
// with exactly this text to prove only one row is highlighted.
const QString Selected = QStringLiteral("color: rgb(180, 180, 180);");
// The freeSurface function block the free-surface box adds to controlDict. freeSurfaceBox splices
// it after "functions\n{\n" in the saved file to build the expected text with the box ticked, so
// its spaces and line ends must match what the window writes byte for byte.
const QString FreeSurfaceBlock = QStringLiteral("    freeSurface\n    {\n        type            surfaces;\n"
                                                "        libs  (\"libsampling.so\");\n        writeControl    outputTime;\n"
                                                "        interpolationScheme cellPoint;\n        surfaceFormat  stl;\n"
                                                "        fields        (\n            \n        );\n"
                                                "        surfaces\n        (\n            topFreeSurface\n            {\n"
                                                "                type        isoSurface;\n                isoField    alpha.water;\n"
                                                "                isoValue    0.5;\n                interpolate true;\n"
                                                "            }\n        );\n    }\n");
// Background that widgetPanel, widgetMainData and the selected row's parent carry after a row is
// clicked.
const QString SelectedBackground = QStringLiteral("background-color: rgb(70, 70, 70);");

// One group of the tree: the object name of its header button and of the body widget that shows or
// hides its rows.
struct Group {
    const char *header;
    const char *body;
};
// The five groups in tree order; groupState and the expected lists in groupsOpenOneAtATime both
// walk this array, so their lines come out in this order.
const Group Groups[] = {{"btnMesh", "widget_Mesh_SubMenu"},
                        {"btnNumSetup", "widget_NumSetup_SubMenu"},
                        {"btnPreProcess", "widget_PreProcess_SubMenu"},
                        {"btnNumSim", "widget_NumSim_SubMenu"},
                        {"btnPostProcess", "widget_PostProcess_SubMenu"}};

/// "collapse" or "expand" when the button shows that arrow, else "other".
QString arrowOf(const QPushButton *button)
{
    // Icons are compared by rendering both at 8×8 and comparing the images; an icon from any other
    // resource, or none, falls through to "other".
    const QImage shown = button->icon().pixmap(8, 8).toImage();
    if (shown == QIcon(QStringLiteral(":/Resources/Tree_collapse.png")).pixmap(8, 8).toImage())
        return QStringLiteral("collapse");
    if (shown == QIcon(QStringLiteral(":/Resources/Tree_expand.png")).pixmap(8, 8).toImage())
        return QStringLiteral("expand");
    return QStringLiteral("other");
}

} // namespace

// Every slot runs between init and cleanup, so each test starts from its own window, project and
// temporary folder; each _data slot feeds rows to the slot of the same name.
class tst_MainTIDLOXNavigation : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void groupsOpenOneAtATime();
    void openingGrowsOverHalfASecond();
    void snappyHexMeshRowsFoldInsideTheMeshGroup();
    void rowsOpenTheirPages_data();
    void rowsOpenTheirPages();
    void sameRowAgainBuildsThePageAnew();
    void rowWithoutProjectIsRefused();
    void waveTheoryButtonNeedsTheDepth_data();
    void waveTheoryButtonNeedsTheDepth();
    void readOnlyFileOfThePageIsNamed_data();
    void readOnlyFileOfThePageIsNamed();
    void turbulencePageShowsTheFileInItsBox_data();
    void turbulencePageShowsTheFileInItsBox();
    void mangrovesPageTicksNothing();
    void fvSchemesPageHidesItsAddBar();
    void saveIconsFollowTheSelectedPage();
    void untickingTurbulence_data();
    void untickingTurbulence();
    void freeSurfaceBox_data();
    void freeSurfaceBox();
    void screenshot();

private:
    // Finds a child of the window by object name; gives null when no child of type T has that
    // name, and most callers use the result without checking.
    template <class T>
    T *widget(const QString &name) const
    {
        return window->findChild<T *>(name);
    }
    QPushButton *button(const QString &name) const { return widget<QPushButton>(name); }
    /// "<header> <arrow> <open|closed>" for each group, in tree order.
    QStringList groupState() const;
    /// Clicks a group's header and waits until the group has grown (a click
    /// before lands where its rows are not drawn yet).
    void openGroup(const QString &header);
    /// Clicks a row button with the mouse, opening its group first.
    void clickRow(const QString &rowButton);
    // Pages are told apart by their layout's object name, "gridMain_<panel>"; "(no layout)" means
    // no page has been installed in the central widget.
    QString centralLayoutName() const;
    /// Types \a text into the Value cell of the page tree's row \a name (a
    /// top-level row's child) and commits it with Return.
    void typeValue(const QString &parent, const QString &name, const QString &text);

    // Holds the recent-projects file and the flume project folder; cleanup keeps it on disk when
    // the test failed.
    std::unique_ptr<QTemporaryDir> dir;
    // Catches the boxes and texts the window would show; made before the window in init and reset
    // after it in cleanup.
    std::unique_ptr<MessageRecorder> messages;
    std::unique_ptr<MainTIDLOX> window;
    // Pointer returned by openProject; the test never deletes it, and after the window is replaced
    // it is not used to open pages.
    ProcessProject *project = nullptr;
};

void tst_MainTIDLOXNavigation::init()
{
    dir = std::make_unique<QTemporaryDir>();
    QVERIFY(dir->isValid());
    messages = std::make_unique<MessageRecorder>();
    // The recorder exists before the window is made, so messages shown while the window is built
    // are caught too.
    window = MainTIDLOXTestAccess::makeWindow(dir->filePath(QStringLiteral("recentProject.dat")));
    QVERIFY(window);
    // A new project whose mesh blockMesh made and whose patches have their
    // roles: the pages that list patches have some.
    project = MainTIDLOXTestAccess::openProject(*window, dir->filePath(QStringLiteral("flume")));
    QVERIFY(project);
    // Writes a boundary file with the six patches, standing for a mesh that blockMesh made.
    QVERIFY(MainTIDLOXTestAccess::writeBoundary(*project, Patches));
    // Each role on the patch of its name, as the patch-role dialog leaves it.
    for (const QString &patch : Patches)
        project->mapBoundaryName.insert(patch, patch);
    // Panels are built only once the project, its boundary and the patch roles exist, so the pages
    // that list patches find all six.
    MainTIDLOXTestAccess::makePanels(*window);
}

void tst_MainTIDLOXNavigation::cleanup()
{
    // Panels are deleted while the window still exists, before the window itself goes.
    if (window)
        MainTIDLOXTestAccess::deletePanels(*window);
    window.reset();
    messages.reset();
    // A passing test's folder is removed when dir is reset; a failed one's stays for inspection.
    dir->setAutoRemove(!QTest::currentTestFailed());
    dir.reset();
}

QStringList tst_MainTIDLOXNavigation::groupState() const
{
    QStringList state;
    // Visibility is judged relative to the dock that holds the tree, so the result does not depend
    // on whether the top-level window is on screen.
    const QWidget *tree = widget<QWidget>(QStringLiteral("dockWidgetPanelOptions"));
    for (const Group &group : Groups) {
        const QPushButton *header = button(QLatin1String(group.header));
        const bool open = widget<QWidget>(QLatin1String(group.body))->isVisibleTo(tree);
        // For example, with only the NumSetup group open the list holds "btnNumSetup collapse
        // open" and "btnMesh expand closed" for Mesh.
        state.append(header->objectName() + QLatin1Char(' ') + arrowOf(header)
                     + (open ? QStringLiteral(" open") : QStringLiteral(" closed")));
    }
    return state;
}

void tst_MainTIDLOXNavigation::openGroup(const QString &header)
{
    QTest::mouseClick(button(header), Qt::LeftButton);
    const QWidget *tree = widget<QWidget>(QStringLiteral("dockWidgetPanelOptions"));
    // The growth animation is a child of the tree; as openingGrowsOverHalfASecond shows, it is
    // gone once the group has fully grown, so its absence means the rows are drawn where a click
    // can reach them.
    QTRY_VERIFY(!tree->findChild<QPropertyAnimation *>());
}

void tst_MainTIDLOXNavigation::clickRow(const QString &rowButton)
{
    // The row name is given as the failure text, so a data row that fails says which button it
    // was.
    QVERIFY2(MainTIDLOXTestAccess::clickRow(*window, rowButton), qPrintable(rowButton));
}

QString tst_MainTIDLOXNavigation::centralLayoutName() const
{
    const QLayout *layout = widget<QWidget>(QStringLiteral("widgetInputData"))->layout();
    return layout ? layout->objectName() : QStringLiteral("(no layout)");
}

void tst_MainTIDLOXNavigation::typeValue(const QString &parent, const QString &name, const QString &text)
{
    // treeInput is the page's data tree, with one column for names and one for values.
    auto *tree = widget<QWidget>(QStringLiteral("widgetInputData"))->findChild<QTreeWidget *>(QStringLiteral("treeInput"));
    QVERIFY(tree);
    // Searches only top-level rows by their name column and uses the first match.
    const QList<QTreeWidgetItem *> parents = tree->findItems(parent, Qt::MatchExactly, DataTree.name);
    QVERIFY(!parents.isEmpty());
    QTreeWidgetItem *item = nullptr;
    // Stops at the first child whose name column equals name.
    for (int i = 0; i < parents.first()->childCount() && !item; ++i) {
        if (parents.first()->child(i)->text(DataTree.name) == name)
            item = parents.first()->child(i);
    }
    QVERIFY(item);
    // Scrolling first makes the row visible, so visualItemRect gives a rectangle inside the
    // viewport.
    tree->scrollToItem(item);
    // Ten pixels into the Value column, on the row's vertical centre, so the click lands in the
    // value cell and not on its edge.
    const QPoint cell(tree->header()->sectionViewportPosition(DataTree.value) + 10, tree->visualItemRect(item).center().y());
    // The single click selects the row; the double click that follows opens the cell's editor.
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier, cell);
    QTest::mouseDClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier, cell);
    QLineEdit *editor = nullptr;
    // The editor appears from the event loop, so it is polled; the assignment inside the check
    // keeps the editor last found for the lines below.
    QTRY_VERIFY((editor = tree->viewport()->findChild<QLineEdit *>()) && editor->isVisible());
    // Selecting all makes the typed text replace the old value instead of being added to it.
    editor->selectAll();
    QTest::keyClicks(editor, text);
    QTest::keyClick(editor, Qt::Key_Return);
    // The commit may reach the item through the event loop, so the cell is polled until it holds
    // the typed text.
    QTRY_COMPARE(item->text(DataTree.value), text);
}

// ------------------------------------------------------------------ groups

void tst_MainTIDLOXNavigation::groupsOpenOneAtATime()
{
    // Expected state with only the header named open opened; passing "" matches no header, so
    // every group shows its expand arrow and is closed.
    const auto state = [](const char *open) {
        QStringList lines;
        for (const Group &group : Groups) {
            const bool isOpen = qstrcmp(group.header, open) == 0;
            lines.append(QLatin1String(group.header) + (isOpen ? QStringLiteral(" collapse open") : QStringLiteral(" expand closed")));
        }
        return lines;
    };
    QCOMPARE(groupState(), state(""));
    // Each header opens its group and closes the one open before.
    for (const Group &group : Groups) {
        // No wait for the growth here: groupState reads visibility, which the click sets at once.
        QTest::mouseClick(button(QLatin1String(group.header)), Qt::LeftButton);
        QCOMPARE(groupState(), state(group.header));
    }
    // The open group's header closes it.
    QTest::mouseClick(button(QStringLiteral("btnPostProcess")), Qt::LeftButton);
    QCOMPARE(groupState(), state(""));
    // Two clicks on a closed group's header open it and close it again.
    QTest::mouseClick(button(QStringLiteral("btnNumSetup")), Qt::LeftButton);
    QTest::mouseClick(button(QStringLiteral("btnNumSetup")), Qt::LeftButton);
    QCOMPARE(groupState(), state(""));
    // Opening and closing a group opens no page.
    QCOMPARE(centralLayoutName(), QStringLiteral("(no layout)"));
    // No box was shown at any click.
    QVERIFY(messages->boxes.isEmpty());
}

void tst_MainTIDLOXNavigation::openingGrowsOverHalfASecond()
{
    auto *body = widget<QWidget>(QStringLiteral("widget_NumSetup_SubMenu"));
    QTest::mouseClick(button(QStringLiteral("btnNumSetup")), Qt::LeftButton);
    // Looked up right after the click, while the growth is still running; closing makes none.
    auto *growth = body->findChild<QPropertyAnimation *>();
    QVERIFY(growth);
    QCOMPARE(growth->state(), QAbstractAnimation::Running);
    QCOMPARE(growth->propertyName(), QByteArray("size"));
    // From a zero-height body at its hinted width to the full size hint, over 500 ms.
    QCOMPARE(growth->duration(), 500);
    const QSize hint = body->sizeHint();
    QCOMPARE(growth->startValue().toSize(), QSize(hint.width(), 0));
    QCOMPARE(growth->endValue().toSize(), hint);

    // While it grows the body shows part of its rows, however late the
    // event loop comes to each step; the tree's layout gives it its whole
    // place and width once it has grown.
    const QPointer<QPropertyAnimation> watched(growth);
    QList<int> partHeights;
    int rowHeightGrowing = -1;
    const QWidget *firstRow = widget<QWidget>(QStringLiteral("widgetFluidProp"));
    // The lambda reads locals by reference; the wait below does not return until the animation is
    // gone, so no call outlives them.
    connect(growth, &QVariantAnimation::valueChanged, this, [&] {
        const int height = body->height();
        // Only heights strictly between closed and open count as part-way: with a hinted height of
        // 300, a step at 150 is recorded and steps at 0 or 300 are not.
        if (height > 0 && height < hint.height()) {
            partHeights.append(height);
            // The rows are uncovered, not squeezed into the growing height.
            rowHeightGrowing = firstRow->height();
        }
    });
    QTRY_VERIFY_WITH_TIMEOUT(!watched, 10000);
    QVERIFY2(!partHeights.isEmpty(), "no step between closed and open");
    // The first row has the same height after the growth as during it, so the rows were uncovered
    // and never shrunk.
    QCOMPARE(firstRow->height(), rowHeightGrowing);
    // Once grown, the layout gives the body the full content width of its parent, which may differ
    // from the hinted width.
    QTRY_COMPARE(body->width(), body->parentWidget()->contentsRect().width());
    QVERIFY(body->height() >= hint.height());

    // Closing does not animate.
    QTest::mouseClick(button(QStringLiteral("btnNumSetup")), Qt::LeftButton);
    // Closing hides the body at once, with no animation left behind.
    QVERIFY(!body->findChild<QPropertyAnimation *>());
    QVERIFY(body->isHidden());
}

void tst_MainTIDLOXNavigation::snappyHexMeshRowsFoldInsideTheMeshGroup()
{
    // The three rows under the snappyHexMesh sub-header of the Mesh group, in tree order.
    const QStringList rows = {QStringLiteral("widgetImpGeo"), QStringLiteral("widgetRefinement"),
                              QStringLiteral("widgetCastellatedMeshControls")};
    // Gives the visible rows in the order of rows, so a full list compares equal to rows itself.
    const auto shownRows = [this, &rows] {
        QStringList shown;
        for (const QString &row : rows) {
            if (widget<QWidget>(row)->isVisible())
                shown.append(row);
        }
        return shown;
    };
    // Waiting for the growth matters: isVisible is only true for rows of a group that is open.
    openGroup(QStringLiteral("btnMesh"));
    QPushButton *snappy = button(QStringLiteral("btnSnappyHexMesh"));
    QCOMPARE(shownRows(), rows);

    // The first click on the sub-header folds its rows away; the second shows them again.
    QTest::mouseClick(snappy, Qt::LeftButton);
    QCOMPARE(shownRows(), QStringList());
    QCOMPARE(arrowOf(snappy), QStringLiteral("expand"));
    // Folding the sub-group leaves the Mesh group open with its collapse arrow.
    QVERIFY(widget<QWidget>(QStringLiteral("widget_Mesh_SubMenu"))->isVisible());
    QCOMPARE(arrowOf(button(QStringLiteral("btnMesh"))), QStringLiteral("collapse"));

    QTest::mouseClick(snappy, Qt::LeftButton);
    QCOMPARE(shownRows(), rows);
    QCOMPARE(arrowOf(snappy), QStringLiteral("collapse"));
    // The sub-group's header opens no page and selects no row.
    QCOMPARE(centralLayoutName(), QStringLiteral("(no layout)"));
    QVERIFY(!window->selectedBtnPanel());
}

// ------------------------------------------------------------------- pages

void tst_MainTIDLOXNavigation::rowsOpenTheirPages_data()
{
    QTest::addColumn<QString>("rowButton");
    QTest::addColumn<QString>("panel");
    QTest::addColumn<int>("page");

    // Page indexes run 0 to 5 for Mesh, 6 to 15 for NumSetup, 16 to 19 for NumSim and 21 to 24 for
    // Preprocess; the Postprocess rows use 21 to 23 again in their own panel, and no row here uses
    // 20.
    QTest::newRow("block mesh") << "btnBlockMesh" << "Mesh" << 0;
    QTest::newRow("import geometry") << "btnImpGeo" << "Mesh" << 1;
    QTest::newRow("refinement") << "btnRefinement" << "Mesh" << 2;
    QTest::newRow("castellated controls") << "btnCastellatedMeshControls" << "Mesh" << 3;
    QTest::newRow("extrude mesh") << "btnExtrudeMesh" << "Mesh" << 4;
    QTest::newRow("patches") << "btnPatches" << "Mesh" << 5;
    QTest::newRow("fluids") << "btnFluidProp" << "NumSetup" << 6;
    QTest::newRow("gravity") << "btnGravity" << "NumSetup" << 7;
    QTest::newRow("waves") << "btnWaveProp" << "NumSetup" << 8;
    QTest::newRow("dynamic mesh") << "btnDynamicMeshDict" << "NumSetup" << 9;
    QTest::newRow("turbulence") << "btnTurb" << "NumSetup" << 10;
    QTest::newRow("porous media") << "btnPorous" << "NumSetup" << 11;
    QTest::newRow("mangroves") << "btnMangroves" << "NumSetup" << 12;
    QTest::newRow("initial fields") << "btnInitFields" << "NumSetup" << 13;
    QTest::newRow("fvSchemes") << "btnFvSchemes" << "NumSetup" << 14;
    QTest::newRow("fvSolution") << "btnFvSolution" << "NumSetup" << 15;
    QTest::newRow("parameters") << "btnParameters" << "NumSim" << 16;
    QTest::newRow("simulation") << "btnSimulation" << "NumSim" << 17;
    QTest::newRow("performance") << "btnPerformance" << "NumSim" << 18;
    QTest::newRow("residuals") << "btnResiduals" << "NumSim" << 19;
    QTest::newRow("point probes") << "btnPrePunProbes" << "Preprocess" << 21;
    QTest::newRow("line probes") << "btnPreLineProbes" << "Preprocess" << 22;
    QTest::newRow("forces") << "btnPreForces" << "Preprocess" << 23;
    QTest::newRow("pressures") << "btnPrePress" << "Preprocess" << 24;
    QTest::newRow("point probe results") << "btnPostPunProbes" << "Postprocess" << 21;
    QTest::newRow("line probe results") << "btnPostLineProbes" << "Postprocess" << 22;
    QTest::newRow("force results") << "btnPostForces" << "Postprocess" << 23;
}

// Each row, clicked in a tree where no page was open, selects itself alone
// and shows its panel's page with that panel's page index.
void tst_MainTIDLOXNavigation::rowsOpenTheirPages()
{
    QFETCH(QString, rowButton);
    QFETCH(QString, panel);
    QFETCH(int, page);
    // What the open shows for a dynamic mesh and after a run; the form's
    // always-disabled result row unlocked as well.
    button(QStringLiteral("btnDynamicMeshDict"))->show();
    // Result rows and the mangroves row are disabled in a new project; enabling them lets each
    // data row reach its page.
    for (const char *result : {"widgetPerformance", "widgetResiduals", "widgetPostPunProbes", "widgetPostLineProbes",
                               "btnPostForces", "widgetMangroves", "btnMangroves"})
        widget<QWidget>(QLatin1String(result))->setEnabled(true);

    clickRow(rowButton);

    // The panel is found by the name in the data row, so the page index is read from the panel
    // that owns the clicked row.
    const ClassProcess *owner = MainTIDLOXTestAccess::panel(*window, panel);
    QCOMPARE(owner->pageIndex(), page);
    // For example, btnGravity gives "gridMain_NumSetup".
    QCOMPARE(centralLayoutName(), QStringLiteral("gridMain_") + panel);
    QVERIFY(widget<QWidget>(QStringLiteral("widgetInputData"))->isVisible());
    // Building a page must leave no busy cursor behind.
    QVERIFY(!QApplication::overrideCursor());
    QCOMPARE(messages->texts(), QStringList());

    // Only this row is drawn selected.
    QPushButton *selected = button(rowButton);
    QCOMPARE(window->selectedBtnPanel(), selected);
    // Every push button in the tree's dock is checked, headers included, so a header drawn
    // selected would also fail the test.
    const QList<QPushButton *> all = widget<QWidget>(QStringLiteral("dockWidgetPanelOptions"))->findChildren<QPushButton *>();
    QStringList highlighted;
    for (const QPushButton *other : all) {
        if (other->styleSheet() == Selected)
            highlighted.append(other->objectName());
    }
    QCOMPARE(highlighted, QStringList(rowButton));
    for (const char *name : {"widgetPanel", "widgetMainData"})
        QCOMPARE(widget<QWidget>(QLatin1String(name))->styleSheet(), SelectedBackground);
    // The selected row's container gets the dark background too, not only the button.
    QCOMPARE(selected->parentWidget()->styleSheet(), SelectedBackground);
}

void tst_MainTIDLOXNavigation::sameRowAgainBuildsThePageAnew()
{
    clickRow(QStringLiteral("btnGravity"));
    // Clicking the same row again deletes the page's tree, which nulls this pointer, and builds a
    // new one.
    const QPointer<QTreeWidget> first = widget<QWidget>(QStringLiteral("widgetInputData"))->findChild<QTreeWidget *>();
    QVERIFY(first);
    clickRow(QStringLiteral("btnGravity"));
    QVERIFY(!first);
    QVERIFY(widget<QWidget>(QStringLiteral("widgetInputData"))->findChild<QTreeWidget *>());
    // A page of another row replaces it; the old row is drawn as any other.
    clickRow(QStringLiteral("btnBlockMesh"));
    QCOMPARE(window->selectedBtnPanel(), button(QStringLiteral("btnBlockMesh")));
    QVERIFY(button(QStringLiteral("btnGravity"))->styleSheet() != Selected);
    // The row left behind returns to the colour its container has when not selected.
    QCOMPARE(widget<QWidget>(QStringLiteral("widgetGravity"))->styleSheet(),
             QStringLiteral("background-color: rgb(46, 52, 54);"));
}

void tst_MainTIDLOXNavigation::rowWithoutProjectIsRefused()
{
    // The tree is hidden without a project; a row reached all the same (a
    // window just made) builds nothing.
    window.reset();
    window = MainTIDLOXTestAccess::makeWindow(dir->filePath(QStringLiteral("recentProject.dat")));
    QVERIFY(window);
    // Earlier messages are dropped, so only the refusal is counted.
    messages->clear();
    auto *central = widget<QWidget>(QStringLiteral("widgetInputData"));
    // The slot is called by name, because without a project the tree is hidden and its button
    // cannot be clicked.
    QVERIFY(QMetaObject::invokeMethod(window.get(), "on_btnBlockMesh_clicked"));
    QCOMPARE(messages->texts(MessageSink::Critical), QStringList(QStringLiteral("ERROR!! The project has not been loaded")));
    QVERIFY(central->isHidden());
    QVERIFY(!central->layout());
    QVERIFY(!QApplication::overrideCursor());
    QVERIFY(!window->selectedBtnPanel());
    // Setting the selected row by hand still succeeds on a window with no project.
    QVERIFY(window->setSelectedBtnPanel(widget<QWidget>(QStringLiteral("widgetGravity"))));
}

void tst_MainTIDLOXNavigation::waveTheoryButtonNeedsTheDepth_data()
{
    QTest::addColumn<QString>("depthLine");
    QTest::addColumn<bool>("enabled");
    QTest::newRow("depth set") << "    waterDepth      0.4;\n" << true;
    QTest::newRow("depth set to 0") << "    waterDepth      0;\n" << true;
    // Only a missing waterDepth line disables the button; a depth of 0 counts as set.
    QTest::newRow("no depth") << "" << false;
}

void tst_MainTIDLOXNavigation::waveTheoryButtonNeedsTheDepth()
{
    QFETCH(QString, depthLine);
    QFETCH(bool, enabled);
    // The depth line, or nothing, goes into the inlet block just before its closing brace.
    const QString waves = QStringLiteral("FoamFile\n{\n    version     2.0;\n    format      ascii;\n"
                                         "    class       dictionary;\n    location    \"constant\";\n"
                                         "    object      waveProperties;\n}\n"
                                         "inlet\n{\n    alpha           alpha.water;\n    waveModel       StokesI;\n"
                                         "    nPaddle         1;\n    waveHeight      0.05;\n    waveAngle       0;\n"
                                         "    rampTime        1;\n    activeAbsorption yes;\n    wavePeriod      3;\n"
                                         "%1}\noutlet\n{\n    alpha           alpha.water;\n"
                                         "    waveModel       shallowWaterAbsorption;\n    nPaddle         1;\n}\n");
    QVERIFY(GoldenFile::write(project->waveProperties->path(), waves.arg(depthLine)));
    // The object is read again from the file, so the page is built from the text just written.
    QCOMPARE(project->waveProperties->load(), 0);

    clickRow(QStringLiteral("btnWaveProp"));
    QCOMPARE(centralLayoutName(), QStringLiteral("gridMain_NumSetup"));
    // The button is searched for inside the page, since it belongs to the page and not to the
    // tree.
    QPushButton *chart = widget<QWidget>(QStringLiteral("widgetInputData"))->findChild<QPushButton *>(QStringLiteral("btnWaveTheoryRange"));
    QVERIFY(chart);
    QCOMPARE(chart->isEnabled(), enabled);
    QCOMPARE(messages->texts(), QStringList());
    // It looks as it is (the page's white text rule drew it bright either
    // way), and says what the chart needs.
    const QImage shown = chart->grab().toImage();
    // Scans the button's picture to the right of the icon plus an 8-pixel gap, so only the text is
    // measured; with a 16-pixel icon the scan starts at x = 24.
    int brightest = 0;
    for (int y = 0; y < shown.height(); ++y) {
        for (int x = chart->iconSize().width() + 8; x < shown.width(); ++x)
            brightest = qMax(brightest, qGray(shown.pixel(x, y)));
    }
    // Enabled text must reach a grey of 200 and disabled text stay at 150 or below; a brightest
    // value between the two fails either way.
    QVERIFY2(enabled ? brightest >= 200 : brightest <= 150, qPrintable(QString::number(brightest)));
    QVERIFY(chart->toolTip().contains(QStringLiteral("water depth")));
}

void tst_MainTIDLOXNavigation::readOnlyFileOfThePageIsNamed_data()
{
    QTest::addColumn<QString>("row");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("tail"); // appended to the file

    // No ';': OpenFOAM reads the next line as part of the value, which
    // setFieldsDict's reading does not follow. fvSchemes and fvSolution read
    // such a value whole, as OpenFOAM does; a Windows line end still keeps
    // them read only, as the page writes plain line ends.
    const QString runOn = QStringLiteral("stray 1\nother 2;\n");
    const QString windowsLineEnd = QStringLiteral("stray 1;\r\n");
    // Each a file the page's save writes besides its own dictionary.
    QTest::newRow("porous: setFieldsDict") << "btnPorous" << "system/setFieldsDict" << runOn;
    QTest::newRow("turbulence: fvSchemes") << "btnTurb" << "system/fvSchemes" << windowsLineEnd;
    QTest::newRow("turbulence: fvSolution") << "btnTurb" << "system/fvSolution" << windowsLineEnd;
}

// A file a page's save writes that the page cannot write as it is (OpenFOAM
// reads it otherwise than the page would show it, or its line ends) makes
// the page read only, naming the file.
void tst_MainTIDLOXNavigation::readOnlyFileOfThePageIsNamed()
{
    QFETCH(QString, row);
    QFETCH(QString, file);
    QFETCH(QString, tail);
    // All five files are created, so a page finds every file it saves on disk and only the changed
    // one is read only.
    const QList<ClassFileText *> made = {project->setFieldsDict, project->fvSchemes, project->fvSolution,
                                         project->porosityDict, project->turbulenceProperties};
    for (ClassFileText *caseFile : made)
        QCOMPARE(caseFile->createFile(), 0);
    const QString path = dir->filePath(QStringLiteral("flume/") + file);
    QVERIFY(GoldenFile::write(path, GoldenFile::read(path) + tail));
    // Only the changed file is read again, and it must now give a reason for being read only.
    for (ClassFileText *caseFile : made) {
        if (caseFile->path() != path)
            continue;
        caseFile->load();
        QVERIFY(!caseFile->readOnlyReason().isEmpty());
    }
    messages->clear();

    clickRow(row);
    QStringList notices;
    // Each read-only notice is a label named lblReadOnly inside the page; exactly one means only
    // the changed file is named.
    for (const QLabel *label : widget<QWidget>(QStringLiteral("widgetInputData"))->findChildren<QLabel *>(ObjectNames.lblReadOnly))
        notices.append(label->text());
    QCOMPARE(notices.size(), 1);
    // For example, "system/setFieldsDict is shown read only: " followed by the reason.
    QVERIFY2(notices.first().startsWith(file + QStringLiteral(" is shown read only: ")), qPrintable(notices.first()));
}

void tst_MainTIDLOXNavigation::turbulencePageShowsTheFileInItsBox_data()
{
    QTest::addColumn<bool>("meshMade");
    QTest::addColumn<bool>("tickedBefore");
    QTest::newRow("page shown") << true << false;
    QTest::newRow("page shown: a stray tick taken back") << true << true;
    QTest::newRow("no mesh: no page") << false << false;
    QTest::newRow("no mesh: no page, a stray tick taken back") << false << true;
}

// The page is installed only when the panel built one; opening it is no
// edit, so the box says what the file says (laminar here) and nothing is
// written.
void tst_MainTIDLOXNavigation::turbulencePageShowsTheFileInItsBox()
{
    QFETCH(bool, meshMade);
    QFETCH(bool, tickedBefore);
    FileTurbulenceProperties *turbulence = project->turbulenceProperties;
    // Saved first, so the file exists and its text can show that opening the page writes nothing.
    QCOMPARE(turbulence->save(), 0);
    const QString onDisk = GoldenFile::read(turbulence->path());
    // Without the boundary file the project counts as having no mesh, and the panel builds no
    // page.
    if (!meshMade)
        QVERIFY(QFile::remove(project->boundary->path()));
    QCheckBox *check = widget<QCheckBox>(QStringLiteral("chkTurb"));
    {
        // Signals are blocked, so the stray tick sets the box without running what a tick would
        // do.
        const QSignalBlocker quiet(check);
        check->setChecked(tickedBefore);
    }
    clickRow(QStringLiteral("btnTurb"));

    // The box is unticked whether or not the page was built.
    QVERIFY(!check->isChecked());
    QCOMPARE(GoldenFile::read(turbulence->path()), onDisk);
    QCOMPARE(window->selectedBtnPanel(), button(QStringLiteral("btnTurb")));
    auto *central = widget<QWidget>(QStringLiteral("widgetInputData"));
    if (meshMade) {
        QCOMPARE(centralLayoutName(), QStringLiteral("gridMain_NumSetup"));
        QVERIFY(central->findChild<QTreeWidget *>(QStringLiteral("treeInput")));
        QCOMPARE(messages->texts(), QStringList());
    } else {
        QCOMPARE(centralLayoutName(), QStringLiteral("(no layout)"));
        // No page was installed, so the central widget has no children at all.
        QCOMPARE(central->findChildren<QWidget *>(), QList<QWidget *>());
        const QStringList errors = messages->texts(MessageSink::Critical);
        QCOMPARE(errors.size(), 1);
        // The error names the missing file as "(boundary)".
        QVERIFY2(errors.first().contains(QStringLiteral("(boundary)")), qPrintable(errors.first()));
    }
    QVERIFY(!QApplication::overrideCursor());
}

// The page writes no file: opening it ticks nothing.
void tst_MainTIDLOXNavigation::mangrovesPageTicksNothing()
{
    // Both the row container and its button start disabled in a new project.
    for (const char *row : {"widgetMangroves", "btnMangroves"})
        widget<QWidget>(QLatin1String(row))->setEnabled(true);
    QCheckBox *check = widget<QCheckBox>(QStringLiteral("chkMangroves"));
    QVERIFY(!check->isChecked());
    clickRow(QStringLiteral("btnMangroves"));
    QCOMPARE(window->selectedBtnPanel(), button(QStringLiteral("btnMangroves")));
    QVERIFY(!check->isChecked());
    QCOMPARE(messages->texts(), QStringList());
}

void tst_MainTIDLOXNavigation::fvSchemesPageHidesItsAddBar()
{
    clickRow(QStringLiteral("btnFvSchemes"));
    QCOMPARE(centralLayoutName(), QStringLiteral("gridMain_NumSetup"));
    auto *addBar = widget<QWidget>(QStringLiteral("widgetInputData"))->findChild<QWidget *>(QStringLiteral("widgetComboBoxAdd"));
    QVERIFY(addBar);
    QVERIFY(addBar->isHidden());
    QCOMPARE(messages->texts(), QStringList());
}

void tst_MainTIDLOXNavigation::saveIconsFollowTheSelectedPage()
{
    // Files on disk, so that only the edit below marks a page.
    QCOMPARE(project->blockMeshDict->save(), 0);
    QCOMPARE(project->g->save(), 0);
    // Joins the accessible names of the two save buttons, for example "Save SaveAll" while nothing
    // is edited.
    const auto icons = [this] {
        return button(QStringLiteral("btnSave"))->accessibleName() + QLatin1Char(' ')
               + button(QStringLiteral("btnSaveAll"))->accessibleName();
    };
    clickRow(QStringLiteral("btnBlockMesh"));
    QCOMPARE(icons(), QStringLiteral("Save SaveAll"));
    typeValue(QStringLiteral("Mesh main"), QStringLiteral("Xmax"), QStringLiteral("12"));
    // An edited page's row gets " *" after its name.
    QCOMPARE(button(QStringLiteral("btnBlockMesh"))->text(), QStringLiteral("BlockMesh *"));
    QCOMPARE(icons(), QStringLiteral("Change ChangeAll"));

    clickRow(QStringLiteral("btnGravity"));
    QCOMPARE(window->selectedBtnPanel(), button(QStringLiteral("btnGravity")));
    QCOMPARE(button(QStringLiteral("btnBlockMesh"))->text(), QStringLiteral("BlockMesh *"));
    // The gravity page is unedited, so Save; another page is, so ChangeAll.
    QCOMPARE(icons(), QStringLiteral("Save ChangeAll"));
    // The icon image is compared too, not only the accessible name.
    QCOMPARE(button(QStringLiteral("btnSave"))->icon().pixmap(20).toImage(),
             QIcon(QStringLiteral(":/Resources/Save.png")).pixmap(20).toImage());

    clickRow(QStringLiteral("btnBlockMesh"));
    // Back on the edited page, both buttons show a change again.
    QCOMPARE(icons(), QStringLiteral("Change ChangeAll"));
    QCOMPARE(button(QStringLiteral("btnSave"))->icon().pixmap(20).toImage(),
             QIcon(QStringLiteral(":/Resources/SaveChange.png")).pixmap(20).toImage());
}

// ------------------------------------------------------- tree check boxes

void tst_MainTIDLOXNavigation::untickingTurbulence_data()
{
    QTest::addColumn<QString>("onDisk");
    QTest::addColumn<bool>("fullDisk");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<bool>("tickedAfter");
    QTest::addColumn<QString>("typeAfter");

    // A RAS turbulenceProperties with %1 as the simulationType, so one text gives the RAS and the
    // laminar versions.
    const QString ras = QStringLiteral("FoamFile\n{\n    version     2.0;\n    format      ascii;\n"
                                       "    class       dictionary;\n    location    \"constant\";\n"
                                       "    object      turbulenceProperties;\n}\n"
                                       "simulationType  %1;\nRAS\n{\n    RASModel        kOmegaSST;\n"
                                       "    turbulence      on;\n    printCoeffs     on;\n}\n");
    QTest::newRow("RAS becomes laminar, its block kept") << ras.arg(QStringLiteral("RAS")) << false
                                                          << ras.arg(QStringLiteral("laminar")) << false << "laminar";
    // With no file written, ticking writes none and opens the page instead.
    QTest::newRow("no file: the page opens, none written") << QString() << false << QString() << false << "laminar";
    QTest::newRow("write fails: reported, ticked again")
        << ras.arg(QStringLiteral("RAS")) << true << ras.arg(QStringLiteral("RAS")) << true << "RAS";
}

void tst_MainTIDLOXNavigation::untickingTurbulence()
{
    QFETCH(QString, onDisk);
    QFETCH(bool, fullDisk);
    QFETCH(QString, expected);
    QFETCH(bool, tickedAfter);
    QFETCH(QString, typeAfter);
    FileTurbulenceProperties *turbulence = project->turbulenceProperties;
    // An empty onDisk means no file is written before the test.
    if (!onDisk.isEmpty()) {
        QVERIFY(GoldenFile::write(turbulence->path(), onDisk));
        QCOMPARE(turbulence->load(), 0);
    }
    QCheckBox *check = widget<QCheckBox>(QStringLiteral("chkTurb"));
    openGroup(QStringLiteral("btnNumSetup"));
    // Ticking writes nothing.
    QTest::mouseClick(check, Qt::LeftButton);
    QCOMPARE(GoldenFile::read(turbulence->path()), onDisk);
    if (onDisk.isEmpty()) {
        // A laminar case: the box keeps saying so, and the page opens for a model to be chosen and saved.
        QVERIFY(!check->isChecked());
        QCOMPARE(window->selectedBtnPanel(), button(QStringLiteral("btnTurb")));
        QCOMPARE(messages->texts(), QStringList());
        return;
    }
    QVERIFY(check->isChecked());

    {
        // The size limit lives only for the one click below and ends when the block exits, so
        // later saves run without it.
        std::unique_ptr<FileSizeLimit> limit;
        if (fullDisk)
            limit = std::make_unique<FileSizeLimit>(16);
        QTest::mouseClick(check, Qt::LeftButton);
    }
    QCOMPARE(GoldenFile::read(turbulence->path()), expected);
    // The file exists exactly when some text is expected; with no file, none is created.
    QCOMPARE(QFileInfo::exists(turbulence->path()), !expected.isEmpty());
    QCOMPARE(check->isChecked(), tickedAfter);
    // The object says what the user chose (or, when that failed, what the file holds).
    QCOMPARE(turbulence->simulationType(), typeAfter);
    const QStringList errors = messages->texts(MessageSink::Critical);
    if (fullDisk) {
        QCOMPARE(errors.size(), 1);
        QVERIFY2(errors.first().startsWith(QStringLiteral("ERROR!! The file has not been saved. ") + turbulence->path() + ": "),
                 qPrintable(errors.first()));
        // The object holds what the file holds: a later save keeps RAS.
        QCOMPARE(turbulence->save(), 0);
        QCOMPARE(GoldenFile::read(turbulence->path()), onDisk);
    } else {
        QCOMPARE(errors, QStringList());
    }
}

void tst_MainTIDLOXNavigation::freeSurfaceBox_data()
{
    QTest::addColumn<bool>("tickedBefore");
    QTest::addColumn<bool>("fullDisk");
    QTest::addColumn<bool>("unloaded");

    QTest::newRow("ticked: block added") << false << false << false;
    QTest::newRow("unticked: block removed") << true << false << false;
    QTest::newRow("ticking on a full disk: reported, unticked again") << false << true << false;
    QTest::newRow("unticking on a full disk: reported, ticked again") << true << true << false;
    QTest::newRow("controlDict not loaded: said once, box back") << false << false << true;
}

// The box writes controlDict at once; a write that failed leaves the file,
// the object and the box as they were and says why.
void tst_MainTIDLOXNavigation::freeSurfaceBox()
{
    QFETCH(bool, tickedBefore);
    QFETCH(bool, fullDisk);
    QFETCH(bool, unloaded);
    FileControlDict *control = project->controlDict;
    // Written and read back: the file as an edited one stands.
    QCOMPARE(control->save(), 0);
    QCOMPARE(control->load(), 0);
    QCOMPARE(control->save(), 0);
    const QString without = GoldenFile::read(control->path());
    // The expected text with the box ticked: the block spliced in right after the opening of
    // functions.
    const QString with = QString(without).replace(QStringLiteral("functions\n{\n"),
                                                  QStringLiteral("functions\n{\n") + FreeSurfaceBlock);
    // The two texts differ only if "functions\n{\n" was found, so a missing functions block fails
    // here.
    QVERIFY(with != without);
    QCheckBox *check = widget<QCheckBox>(QStringLiteral("chkFreeSurface"));
    openGroup(QStringLiteral("btnPreProcess"));
    // For the unticked rows the box is ticked first, which must add the block.
    if (tickedBefore) {
        QTest::mouseClick(check, Qt::LeftButton);
        QCOMPARE(GoldenFile::read(control->path()), with);
    }
    if (unloaded)
        project->controlDict = nullptr; // still the project's child
    // Whatever is on disk now is what a failed switch must leave behind.
    const QString onDisk = GoldenFile::read(control->path());
    {
        std::unique_ptr<FileSizeLimit> limit;
        if (fullDisk)
            limit = std::make_unique<FileSizeLimit>(16);
        QTest::mouseClick(check, Qt::LeftButton);
    }
    // For example, ticking on a full disk fails: the box stays unticked and the file keeps the
    // text from before the click, the one without the block.
    const bool failed = fullDisk || unloaded;
    QCOMPARE(check->isChecked(), failed ? tickedBefore : !tickedBefore);
    QCOMPARE(GoldenFile::read(control->path()), failed ? onDisk : (tickedBefore ? without : with));
    QVERIFY(!QApplication::overrideCursor());
    const QStringList errors = messages->texts(MessageSink::Critical);
    if (!failed) {
        QCOMPARE(errors, QStringList());
        // Nothing of the switch is logged.
        QVERIFY(!GoldenFile::read(project->pathGlobalProject() + QStringLiteral("/TIDlox.log")).contains(QStringLiteral("controlDict")));
        return;
    }
    QCOMPARE(errors.size(), 1);
    if (unloaded) {
        // With no controlDict object, the one error says the files of "system" have not been
        // loaded.
        QVERIFY2(errors.first().contains(QStringLiteral("\"system\" have not been loaded")), qPrintable(errors.first()));
        return;
    }
    QVERIFY2(errors.first().startsWith(QStringLiteral("ERROR!! The file has not been saved. ") + control->path() + ": "),
             qPrintable(errors.first()));
    // The object holds what the file holds: a later save writes the same.
    QCOMPARE(control->save(), 0);
    QCOMPARE(GoldenFile::read(control->path()), onDisk);
}

void tst_MainTIDLOXNavigation::screenshot()
{
    const QString folder = qEnvironmentVariable("TIDLOX_SCREENSHOT_DIR");
    // Skipped unless a folder for the pictures is given.
    if (folder.isEmpty())
        QSKIP("set TIDLOX_SCREENSHOT_DIR to write screenshots");
    QWidget *tree = widget<QWidget>(QStringLiteral("dockPanelOptions"));
    clickRow(QStringLiteral("btnBlockMesh"));
    // The edit marks the BlockMesh row, so the picture shows a row with " *".
    typeValue(QStringLiteral("Mesh main"), QStringLiteral("Xmax"), QStringLiteral("12"));
    QTest::mouseClick(button(QStringLiteral("btnNumSetup")), Qt::LeftButton);
    // 200 ms into the 500 ms growth, so the first picture catches the group half open.
    QTest::qWait(200);
    QVERIFY(tree->grab().save(QDir(folder).filePath(QStringLiteral("tree-growing.png"))));
    // The second picture waits until the growth has ended.
    QTRY_VERIFY(!tree->findChild<QPropertyAnimation *>());
    clickRow(QStringLiteral("btnGravity"));
    // The page's widgets show from the event loop.
    QTest::qWait(50);
    QVERIFY(window->grab().save(QDir(folder).filePath(QStringLiteral("navigation-gravity.png"))));
}

// QTEST_MAIN makes the application and runs every slot of the class in order.
QTEST_MAIN(tst_MainTIDLOXNavigation)
#include "tst_MainTIDLOXNavigation.moc"
