/*
 * Tests the dialog that assigns the mesh's patches to the flume's roles, opened from the main
 * window's Edit menu. init gives every test its own temporary folder, window, message recorder and
 * project; a test then calls setMesh to pick the mesh type and write a boundary file with six
 * patches, opens the dialog through openDialog, and makes choices with choose. Checks go through
 * shownRoles, comboOf and iconName for what the rows show, through the recorded box texts, and
 * through the project, boundary and field files on disk and in the model. cleanup keeps a failed
 * test's folder for inspection.
 */
#include "NamePatchesWindow.h"

#include "FileAlphaWater.h"
#include "FileSizeLimit.h"
#include "GoldenFile.h"
#include "MainTIDLOX.h"
#include "MainTIDLOXTestAccess.h"
#include "MessageRecorder.h"
#include "ProcessProject.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTextBrowser>
#include <QTreeWidget>
#include <QtTest>

#include <memory>

namespace {

// The first entry of every row's combo, ahead of the patches; the data tables write "-" for it.
const QString Select = QStringLiteral("-- Select --");
// The six patches setMesh writes into the boundary file; every combo offers them after Select, in
// this order.
const QStringList Patches = {QStringLiteral("inlet"), QStringLiteral("outlet"), QStringLiteral("walls"),
                             QStringLiteral("sides"), QStringLiteral("floor"),  QStringLiteral("atmosphere")};
// Row order of a static mesh; choicesAcceptedOrRefused pairs each entry of its expected rows with
// the role at the same index.
const QStringList StaticRoles = {QStringLiteral("inlet"), QStringLiteral("outlet"), QStringLiteral("front"),
                                 QStringLiteral("back"),  QStringLiteral("bottom"), QStringLiteral("top")};
// Row order of a dynamic mesh: inlet and outlet, then each side face split into two rows.
const QStringList DynamicRoles = {QStringLiteral("inlet"),   QStringLiteral("outlet"),  QStringLiteral("front1"),
                                  QStringLiteral("front2"),  QStringLiteral("back1"),   QStringLiteral("back2"),
                                  QStringLiteral("bottom1"), QStringLiteral("bottom2"), QStringLiteral("top1"),
                                  QStringLiteral("top2")};

/// The name of the role icon the row shows (the dark flume faces), or "?".
QString iconName(const QIcon &icon)
{
    // Both icons are rendered to 16x16 images and compared pixel by pixel, so a row's icon counts
    // as a face only if it draws exactly like that resource.
    const QImage shown = icon.pixmap(16, 16).toImage();
    // Only six faces are tried, so the dynamic rows front1 and front2 both come out as "Front", as
    // the expected rows of rowsShowTheStoredRoles show.
    for (const char *face : {"Inlet", "Outlet", "Front", "Back", "Bottom", "Top"}) {
        const QString path = QStringLiteral(":/Resources/view%1Black.png").arg(QLatin1String(face));
        if (QIcon(path).pixmap(16, 16).toImage() == shown)
            return QLatin1String(face);
    }
    // Matches no expected row text, so an unknown icon makes the row comparison fail and print the
    // row.
    return QStringLiteral("?");
}

// Finds the first top-level row whose name column equals role and returns the widget in its value
// column; null when no row matches or that widget is no combo box.
QComboBox *comboOf(QTreeWidget *tree, const QString &role)
{
    // Only top-level items are searched: the rows of this tree are all at the top level.
    for (int i = 0; i < tree->topLevelItemCount(); ++i) {
        if (tree->topLevelItem(i)->text(0) == role)
            return qobject_cast<QComboBox *>(tree->itemWidget(tree->topLevelItem(i), 1));
    }
    return nullptr;
}

/// "role=patch" for every row, in row order.
QStringList shownRoles(QTreeWidget *tree)
{
    // One "role=patch" per row, read from the combo's current text, so a refused choice shows as
    // the value the row kept.
    QStringList rows;
    for (int i = 0; i < tree->topLevelItemCount(); ++i) {
        const QString role = tree->topLevelItem(i)->text(0);
        // The combo is looked up again by the row's own name, so with two rows of the same name
        // both would report the first row's combo.
        rows.append(role + QLatin1Char('=') + comboOf(tree, role)->currentText());
    }
    return rows;
}

// QVERIFY2 returns from choose only, not from the calling test; the failure and its role and patch
// are still recorded, and the test goes on with its next choice.
void choose(QTreeWidget *tree, const QString &role, const QString &patch)
{
    QVERIFY2(MainTIDLOXTestAccess::choosePatchRole(tree, role, patch), qPrintable(role + " " + patch));
}

} // namespace

// init and cleanup run around each test function, so no window, project or recorded box carries
// over from one test to the next.
class tst_NamePatchesWindow : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void rowsShowTheStoredRoles_data();
    void rowsShowTheStoredRoles();
    void choicesAcceptedOrRefused_data();
    void choicesAcceptedOrRefused();
    void okWritesTheRoleLines_data();
    void okWritesTheRoleLines();
    void okMakesTheSidesOfA2DMeshEmpty_data();
    void okMakesTheSidesOfA2DMeshEmpty();
    void okRewritesTheBoundaryInPlaceAndLogsIt();
    void okWithARoleUnassignedKeepsTheWindow();
    void okOnAFullDiskKeepsTheWindowAndTheFile();
    void cancelChangesNothing();
    void noBoundaryFileNoWindow();
    void newestWindowReplacesTheOlder();
    void opensOverTheMainWindow();
    void projectGoneOkWritesNothing();
    void closingTheMainWindowEndsTheApplication();
    void screenshot();

private:
    /// Edit > Set Name Patches; the window it opened, or null.
    NamePatchesWindow *openDialog();
    // The tree is looked up by object name on each call rather than kept, because a reopened
    // dialog is a new window with its own tree.
    QTreeWidget *treeOf(NamePatchesWindow *dialog) const
    {
        return dialog->findChild<QTreeWidget *>(QStringLiteral("treeNamePatches"));
    }
    // Sets the mesh type, creates the project file and writes the boundary file; the dialog needs
    // that boundary file to open at all.
    void setMesh(const QString &typeMesh);

    // The temporary folder holds the recent-projects file and the "flume" project; it is deleted
    // in cleanup unless the test failed.
    std::unique_ptr<QTemporaryDir> dir;
    std::unique_ptr<MessageRecorder> messages;
    std::unique_ptr<MainTIDLOX> window;
    // Not owned by the test: it comes from openProject, and projectGoneOkWritesNothing points it
    // at the replacement project.
    ProcessProject *project = nullptr;
};

void tst_NamePatchesWindow::init()
{
    dir = std::make_unique<QTemporaryDir>();
    QVERIFY(dir->isValid());
    // The recorder exists before the window is built, and cleanup destroys it only after the
    // window, so it spans the whole window lifetime.
    messages = std::make_unique<MessageRecorder>();
    window = MainTIDLOXTestAccess::makeWindow(dir->filePath(QStringLiteral("recentProject.dat")));
    QVERIFY(window);
    project = MainTIDLOXTestAccess::openProject(*window, dir->filePath(QStringLiteral("flume")));
    QVERIFY(project);
}

// Tears down in reverse order of init: window first, then the recorder, then the folder.
void tst_NamePatchesWindow::cleanup()
{
    window.reset();
    messages.reset();
    // Keeps the project files of a failed test on disk so that they can be looked at after the
    // run.
    dir->setAutoRemove(!QTest::currentTestFailed());
    dir.reset();
}

// Opens the dialog the way a user does, through Edit > Set Name Patches; null when the menu entry
// could not be chosen or the window never became exposed.
NamePatchesWindow *tst_NamePatchesWindow::openDialog()
{
    if (!MainTIDLOXTestAccess::chooseMenuEntry(*window, QStringLiteral("menuEdit"),
                                               QStringLiteral("actionSetNamePatches")))
        return nullptr;
    // qobject_cast turns anything that is not a NamePatchesWindow into null, which the callers'
    // QVERIFY(dialog) then reports.
    auto *dialog = qobject_cast<NamePatchesWindow *>(MainTIDLOXTestAccess::namePatchesWindow(*window));
    if (dialog && !QTest::qWaitForWindowExposed(dialog))
        return nullptr;
    return dialog;
}

// The type is loaded before createFileProject, so the written project file carries that typeMesh
// line, which okWritesTheRoleLines compares in full.
void tst_NamePatchesWindow::setMesh(const QString &typeMesh)
{
    project->loadTypeMesh(typeMesh, true);
    QVERIFY(project->createFileProject());
    QVERIFY(MainTIDLOXTestAccess::writeBoundary(*project, Patches));
}

// Each row stores some roles, opens the dialog and lists every row as "role | icon face | shown
// value".
void tst_NamePatchesWindow::rowsShowTheStoredRoles_data()
{
    QTest::addColumn<QString>("typeMesh");
    QTest::addColumn<QStringList>("stored");
    QTest::addColumn<QStringList>("rows");

    // "channel" is no patch of the mesh any more.
    QTest::newRow("static") << "static"
                            << QStringList{"inlet=inlet", "outlet=outlet", "front=sides", "back=sides", "top=channel"}
                            << QStringList{"inlet | Inlet | inlet",   "outlet | Outlet | outlet",
                                           "front | Front | sides",   "back | Back | sides",
                                           "bottom | Bottom | " + Select, "top | Top | " + Select};
    // back2 names a patch the mesh lacks and outlet is not stored, so both show Select like the
    // other unstored rows.
    QTest::newRow("dynamic") << "dynamic"
                             << QStringList{"inlet=inlet", "front1=walls", "front2=walls", "back2=channel", "top1=atmosphere"}
                             << QStringList{"inlet | Inlet | inlet",         "outlet | Outlet | " + Select,
                                            "front1 | Front | walls",        "front2 | Front | walls",
                                            "back1 | Back | " + Select,      "back2 | Back | " + Select,
                                            "bottom1 | Bottom | " + Select,  "bottom2 | Bottom | " + Select,
                                            "top1 | Top | atmosphere",       "top2 | Top | " + Select};
    // With nothing stored, every row starts on Select.
    QTest::newRow("nothing assigned yet") << "static" << QStringList()
                                          << QStringList{"inlet | Inlet | " + Select,  "outlet | Outlet | " + Select,
                                                         "front | Front | " + Select,  "back | Back | " + Select,
                                                         "bottom | Bottom | " + Select, "top | Top | " + Select};
}

// The stored roles go into the model before the dialog opens; the rows must reflect them and the
// mesh's patch list.
void tst_NamePatchesWindow::rowsShowTheStoredRoles()
{
    QFETCH(QString, typeMesh);
    QFETCH(QStringList, stored);
    QFETCH(QStringList, rows);
    setMesh(typeMesh);
    for (const QString &role : stored)
        project->loadMapBoundaryName(role.section(QLatin1Char('='), 0, 0), role.section(QLatin1Char('='), 1), false);

    NamePatchesWindow *dialog = openDialog();
    QVERIFY(dialog);
    // Besides the rows, the window's fixed properties: its object name, no parent, modeless, a
    // 300x280 minimum, the main window's palette and its title label.
    QCOMPARE(dialog->objectName(), QStringLiteral("SubWindows_NamePatches"));
    // A top-level window without a Qt parent, so the main window's children do not include it.
    QVERIFY(!dialog->parent());
    QVERIFY(!dialog->isModal());
    QCOMPARE(dialog->minimumSize(), QSize(300, 280));
    QCOMPARE(dialog->palette(), window->palette());
    QCOMPARE(dialog->findChild<QLabel *>()->text(), QStringLiteral(" Set Name Patches "));
    QTreeWidget *tree = treeOf(dialog);
    QCOMPARE(tree->headerItem()->text(0) + " | " + tree->headerItem()->text(1), QStringLiteral("Name | Value"));
    QStringList shown;
    for (int i = 0; i < tree->topLevelItemCount(); ++i) {
        QTreeWidgetItem *row = tree->topLevelItem(i);
        auto *combo = qobject_cast<QComboBox *>(tree->itemWidget(row, 1));
        QStringList choices;
        for (int c = 0; c < combo->count(); ++c)
            choices.append(combo->itemText(c));
        // Every row offers the same choices, Select followed by the six patches, whatever its
        // role.
        QCOMPARE(choices, QStringList(Select) + Patches);
        shown.append(row->text(0) + " | " + iconName(row->icon(0)) + " | " + combo->currentText());
    }
    QCOMPARE(shown, rows);
    // Stored roles naming a patch that is gone are shown as Select without any box.
    QVERIFY(messages->boxes.isEmpty());
}

// Each row makes choices one by one and gives the rows' values afterwards plus the patch named by
// each refusal box, in refusal order.
void tst_NamePatchesWindow::choicesAcceptedOrRefused_data()
{
    QTest::addColumn<QString>("typeMesh");
    QTest::addColumn<QStringList>("choices"); // "role=patch", in the order the user makes them
    QTest::addColumn<QStringList>("rows");    // what the rows show afterwards ("-" for "-- Select --")
    QTest::addColumn<QStringList>("refused"); // the patch of each refusal

    // The inlet takes inlet; the same patch for the outlet is refused with one box, and the outlet
    // keeps Select.
    QTest::newRow("static: the inlet's patch for the outlet")
        << "static" << QStringList{"inlet=inlet", "outlet=inlet"} << QStringList{"inlet", "-", "-", "-", "-", "-"}
        << QStringList{"inlet"};
    QTest::newRow("static: sides for front and back")
        << "static" << QStringList{"front=sides", "back=sides"} << QStringList{"-", "-", "sides", "sides", "-", "-"}
        << QStringList();
    // A received 2D case has one patch for both sides (frontAndBack).
    QTest::newRow("static: one patch for front and back")
        << "static" << QStringList{"front=walls", "back=walls"} << QStringList{"-", "-", "walls", "walls", "-", "-"}
        << QStringList();
    // Front and back may share walls in either order, but a third row taking it is refused and
    // keeps its value.
    QTest::newRow("static: the front and back patch a third time")
        << "static" << QStringList{"back=walls", "front=walls", "top=walls"}
        << QStringList{"-", "-", "walls", "walls", "-", "-"} << QStringList{"walls"};
    // Sharing is open to the front and back rows only: the bottom cannot take the front's patch.
    QTest::newRow("static: the front's patch for the bottom")
        << "static" << QStringList{"front=walls", "bottom=walls"} << QStringList{"-", "-", "walls", "-", "-", "-"}
        << QStringList{"walls"};
    // Each of the two refusals gives its own box, so "inlet" is listed twice.
    QTest::newRow("static: the inlet's patch for front and back")
        << "static" << QStringList{"inlet=inlet", "front=inlet", "back=inlet"}
        << QStringList{"inlet", "-", "-", "-", "-", "-"} << QStringList{"inlet", "inlet"};
    // Moving the bottom from floor to walls frees floor, so the top may take it without a box.
    QTest::newRow("static: a patch freed by another choice")
        << "static" << QStringList{"bottom=floor", "bottom=walls", "top=floor"}
        << QStringList{"-", "-", "-", "-", "walls", "floor"} << QStringList();
    // A refused choice leaves the earlier choices of other rows untouched.
    QTest::newRow("static: the other rows keep their choices")
        << "static" << QStringList{"inlet=inlet", "outlet=outlet", "top=atmosphere", "bottom=atmosphere"}
        << QStringList{"inlet", "outlet", "-", "-", "-", "atmosphere"} << QStringList{"atmosphere"};
    QTest::newRow("dynamic: one patch for front1 and front2, not a third time")
        << "dynamic" << QStringList{"front1=walls", "front2=walls", "back1=walls"}
        << QStringList{"-", "-", "walls", "walls", "-", "-", "-", "-", "-", "-"} << QStringList{"walls"};
    // The two rows sharing a patch need not be from the same pair: front1 and back2 both keep
    // walls.
    QTest::newRow("dynamic: one patch for two rows of different pairs")
        << "dynamic" << QStringList{"front1=walls", "back2=walls"}
        << QStringList{"-", "-", "walls", "-", "-", "walls", "-", "-", "-", "-"} << QStringList();
    QTest::newRow("dynamic: the inlet's patch a second time")
        << "dynamic" << QStringList{"inlet=inlet", "top1=inlet"}
        << QStringList{"inlet", "-", "-", "-", "-", "-", "-", "-", "-", "-"} << QStringList{"inlet"};
    // A patch held by a side row is refused for the outlet as well.
    QTest::newRow("dynamic: a paired row's patch for the outlet")
        << "dynamic" << QStringList{"top1=atmosphere", "outlet=atmosphere"}
        << QStringList{"-", "-", "-", "-", "-", "-", "-", "-", "atmosphere", "-"} << QStringList{"atmosphere"};
    // All four side rows keep sides with no box, unlike walls, which is refused on back1 after
    // front1 and front2.
    QTest::newRow("dynamic: sides everywhere")
        << "dynamic" << QStringList{"front1=sides", "front2=sides", "back1=sides", "back2=sides"}
        << QStringList{"-", "-", "sides", "sides", "sides", "sides", "-", "-", "-", "-"} << QStringList();
}

// Makes the choices in order, then compares every row and every box text with the data.
void tst_NamePatchesWindow::choicesAcceptedOrRefused()
{
    QFETCH(QString, typeMesh);
    QFETCH(QStringList, choices);
    QFETCH(QStringList, rows);
    QFETCH(QStringList, refused);
    setMesh(typeMesh);
    NamePatchesWindow *dialog = openDialog();
    QVERIFY(dialog);
    QTreeWidget *tree = treeOf(dialog);
    for (const QString &choice : choices)
        choose(tree, choice.section(QLatin1Char('='), 0, 0), choice.section(QLatin1Char('='), 1));

    // Picks the row order of the mesh type so each expected value is paired with its role; "-"
    // becomes Select.
    const QStringList roles = typeMesh == QLatin1String("static") ? StaticRoles : DynamicRoles;
    QStringList expected;
    for (int i = 0; i < roles.size(); ++i)
        expected.append(roles.at(i) + QLatin1Char('=') + (rows.at(i) == QLatin1String("-") ? Select : rows.at(i)));
    QCOMPARE(shownRoles(tree), expected);
    QStringList boxes;
    for (const QString &patch : refused)
        boxes.append(QStringLiteral("ERROR!! ") + patch + QStringLiteral(" cannot be assigned more than once."));
    QCOMPARE(messages->texts(), boxes);
    // Choosing writes nothing: only OK does.
    QVERIFY(project->mapBoundaryName.isEmpty());
}

// The role lines expected after the Patches rule, one "role=patch" per row in row order.
void tst_NamePatchesWindow::okWritesTheRoleLines_data()
{
    QTest::addColumn<QString>("typeMesh");
    QTest::addColumn<QStringList>("choices");
    QTest::addColumn<QString>("roleLines"); // the project file after the Patches rule

    QTest::newRow("static") << "static"
                            << QStringList{"inlet=inlet", "outlet=outlet", "front=sides", "back=sides", "bottom=floor",
                                           "top=atmosphere"}
                            << "inlet=inlet\noutlet=outlet\nfront=sides\nback=sides\nbottom=floor\ntop=atmosphere\n";
    QTest::newRow("dynamic") << "dynamic"
                             << QStringList{"inlet=inlet", "outlet=outlet", "front1=walls", "front2=walls",
                                            "back1=sides", "back2=sides", "bottom1=floor", "bottom2=floor",
                                            "top1=atmosphere", "top2=atmosphere"}
                             << "inlet=inlet\noutlet=outlet\nfront1=walls\nfront2=walls\nback1=sides\nback2=sides\n"
                                "bottom1=floor\nbottom2=floor\ntop1=atmosphere\ntop2=atmosphere\n";
}

// Fills every row, clicks OK, and compares the whole project file, then reads it back with a fresh
// model and the reopened dialog.
void tst_NamePatchesWindow::okWritesTheRoleLines()
{
    QFETCH(QString, typeMesh);
    QFETCH(QStringList, choices);
    QFETCH(QString, roleLines);
    setMesh(typeMesh);
    NamePatchesWindow *dialog = openDialog();
    QVERIFY(dialog);
    for (const QString &choice : choices)
        choose(treeOf(dialog), choice.section(QLatin1Char('='), 0, 0), choice.section(QLatin1Char('='), 1));
    QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("btnOk_NamePatches")), Qt::LeftButton);
    QVERIFY(!dialog->isVisible());
    QVERIFY(messages->boxes.isEmpty());

    // The whole file: settings untouched, the role lines of the mesh type last.
    const QString expected = QStringLiteral("TIDLOX v2.3\n%1\nfilenameProject=flume\nauthor=\nemail=\ndateCreated=\n"
                                            "description=\nspaceMesh=3D\ntypeMesh=%2\nexecutionType=Serial\n"
                                            "pathOpenFoam=\nbinParaview=\n%3\n")
                                 .arg(QString(50, QLatin1Char('-')), typeMesh,
                                      QString(16, QLatin1Char('-')) + QStringLiteral(" Patches ")
                                          + QString(24, QLatin1Char('-')))
                             + roleLines;
    QCOMPARE(GoldenFile::read(project->pathFileProject()), expected);

    // A fresh model reads the roles back, and the reopened dialog shows them.
    ProcessProject reread(project->pathGlobalProject());
    reread.loadFileProject();
    QCOMPARE(reread.mapBoundaryName, project->mapBoundaryName);
    NamePatchesWindow *reopened = openDialog();
    QVERIFY(reopened);
    // The choices are listed in row order, so the reopened rows must equal them one for one.
    QCOMPARE(shownRoles(treeOf(reopened)), choices);
}

namespace {

/// A field file with one entry per "patch:type".
QString fieldText(const QStringList &entries)
{
    // A minimal alpha.water file: the header, then one boundary entry per "patch:type"; for
    // example "walls:empty" gives an entry walls with type empty.
    QString text = QStringLiteral("FoamFile\n{\n    version     2.0;\n    format      ascii;\n"
                                  "    class       volScalarField;\n    object      alpha.water;\n}\n"
                                  "dimensions      [0 0 0 0 0 0 0];\ninternalField   uniform 0;\n"
                                  "boundaryField\n{\n");
    for (const QString &entry : entries) {
        text += QStringLiteral("    %1\n    {\n        type            %2;\n    }\n")
                    .arg(entry.section(QLatin1Char(':'), 0, 0), entry.section(QLatin1Char(':'), 1));
    }
    return text + QStringLiteral("}\n");
}

/// "patch:type" of every patch of the boundary file on disk.
QStringList meshTypes(const QString &projectFolder)
{
    // A load result of 0 is taken as success, as elsewhere in this file; otherwise the list stays
    // empty and the comparison shows the whole difference.
    FileBoundary boundary(projectFolder);
    QStringList types;
    if (boundary.load() == 0) {
        for (const Boundary &patch : boundary.LstBoundary())
            types.append(patch.name + QLatin1Char(':') + patch.type);
    }
    return types;
}

} // namespace

// Roles set after the first blockMesh: on a 2D mesh the patches of front and
// back become "empty" at once, in the boundary file and in the field files on
// disk and in memory, so setFields needs no second blockMesh; a 3D mesh keeps
// its patches and the fields their conditions.
void tst_NamePatchesWindow::okMakesTheSidesOfA2DMeshEmpty_data()
{
    // The front always takes walls; back names the back's patch; mesh and field give the expected
    // "patch:type" of the boundary and of alpha.water.
    QTest::addColumn<QString>("spaceMesh");
    QTest::addColumn<QString>("back"); // the back's patch; the front's is "walls"
    QTest::addColumn<QStringList>("mesh");
    QTest::addColumn<QStringList>("field");

    // Every field condition before OK; the 3D row expects exactly this back.
    const QStringList before = {"inlet:zeroGradient", "outlet:zeroGradient", "walls:zeroGradient",
                                "sides:zeroGradient", "floor:zeroGradient", "atmosphere:zeroGradient"};
    // Front on walls and back on sides: both patches become empty in the mesh and the field, the
    // four others keep patch and zeroGradient.
    QTest::newRow("2D") << "2D" << "sides"
                        << QStringList{"inlet:patch", "outlet:patch", "walls:empty", "sides:empty", "floor:patch",
                                       "atmosphere:patch"}
                        << QStringList{"inlet:zeroGradient", "outlet:zeroGradient", "walls:empty", "sides:empty",
                                       "floor:zeroGradient", "atmosphere:zeroGradient"};
    // With walls on both sides only walls turns empty, and sides, given to no role, keeps its
    // types.
    QTest::newRow("2D, one patch for front and back")
        << "2D" << "walls"
        << QStringList{"inlet:patch", "outlet:patch", "walls:empty", "sides:patch", "floor:patch", "atmosphere:patch"}
        << QStringList{"inlet:zeroGradient", "outlet:zeroGradient", "walls:empty", "sides:zeroGradient",
                       "floor:zeroGradient", "atmosphere:zeroGradient"};
    // A 3D mesh changes no type at all.
    QTest::newRow("3D") << "3D" << "sides"
                        << QStringList{"inlet:patch", "outlet:patch", "walls:patch", "sides:patch", "floor:patch",
                                       "atmosphere:patch"}
                        << before;
}

void tst_NamePatchesWindow::okMakesTheSidesOfA2DMeshEmpty()
{
    QFETCH(QString, spaceMesh);
    QFETCH(QString, back);
    QFETCH(QStringList, mesh);
    QFETCH(QStringList, field);
    // Set before setMesh, which creates the project file, so the file records this space.
    project->loadSpaceMesh(spaceMesh, true);
    setMesh(QStringLiteral("static"));
    const QString alphaWater = project->pathGlobalProject() + QStringLiteral("/0.orig/alpha.water");
    QVERIFY(GoldenFile::write(alphaWater, fieldText({"inlet:zeroGradient", "outlet:zeroGradient",
                                                     "walls:zeroGradient", "sides:zeroGradient",
                                                     "floor:zeroGradient", "atmosphere:zeroGradient"})));
    // The field file is also loaded into the model before OK, so the check on sides below reads
    // the model as OK left it.
    QCOMPARE(project->alphaWater->load(), 0);

    NamePatchesWindow *dialog = openDialog();
    QVERIFY(dialog);
    for (const QString &choice : QStringList{"inlet=inlet", "outlet=outlet", "front=walls", "back=" + back,
                                             "bottom=floor", "top=atmosphere"})
        choose(treeOf(dialog), choice.section('=', 0, 0), choice.section('=', 1));
    QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("btnOk_NamePatches")), Qt::LeftButton);
    QVERIFY(!dialog->isVisible());
    QCOMPARE(messages->texts(), QStringList());

    // The checks cover four places: the boundary file, the boundary model's walls entry, the field
    // file and the field model's sides entry.
    QCOMPARE(meshTypes(project->pathGlobalProject()), mesh);
    // Index 2 of Patches is walls, so mesh.at(2) holds the type walls must have in memory too.
    QCOMPARE(project->boundary->LstBoundary().at(2).type, mesh.at(2).section(':', 1));
    QCOMPARE(GoldenFile::read(alphaWater), fieldText(field));
    // Index 3 of Patches is sides, whose expected field type sits in field.at(3).
    QCOMPARE(project->alphaWater->get_Patch_Type(QStringLiteral("sides")), field.at(3).section(':', 1));
}

// blockMesh's own file, with its banner and the groups of its walls and of
// its empty back: OK changes the front's type and group list where they
// stand, keeps every other byte, and says so in the log.
void tst_NamePatchesWindow::okRewritesTheBoundaryInPlaceAndLogsIt()
{
    project->loadSpaceMesh(QStringLiteral("2D"), true);
    project->loadTypeMesh(QStringLiteral("static"), true);
    QVERIFY(project->createFileProject());
    // The input comes from the test data folder, is written over the project's boundary path and
    // loaded before the dialog opens.
    const QString input = GoldenFile::read(QStringLiteral(TIDLOX_TEST_DATA_DIR "/casefiles/fields/boundary_blockMesh.input"));
    QVERIFY(GoldenFile::write(project->boundary->path(), input));
    QCOMPARE(project->boundary->load(), 0);

    NamePatchesWindow *dialog = openDialog();
    QVERIFY(dialog);
    // Every role takes the patch of the same name, so the front is the patch expected to change.
    for (const QString &role : StaticRoles)
        choose(treeOf(dialog), role, role);
    QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("btnOk_NamePatches")), Qt::LeftButton);
    QVERIFY(!dialog->isVisible());
    QCOMPARE(messages->texts(), QStringList());

    // Both edits are searched for from the front's entry on, so the same words in other entries
    // stay as they are.
    const int front = input.indexOf(QStringLiteral("    front\n"));
    QString expected = input;
    expected.replace(input.indexOf(QStringLiteral("wall;"), front), 5, QStringLiteral("empty;"));
    // The second search runs on expected, which the first edit lengthened by one character after
    // it; front is still right because it lies before both edits.
    expected.replace(expected.indexOf(QStringLiteral("1(wall)"), front), 7, QStringLiteral("0()"));
    COMPARE_TEXT(GoldenFile::read(project->boundary->path()), expected);
    const auto *log = window->findChild<QTextBrowser *>(QStringLiteral("txtBrowserLog"));
    QVERIFY(log);
    QVERIFY2(log->toPlainText().contains(QStringLiteral("Modified: ~/constant/polyMesh/boundary")),
             qPrintable(log->toPlainText()));
}

// Front and back were stored on walls; clearing front to Select leaves one role unassigned when OK
// is clicked.
void tst_NamePatchesWindow::okWithARoleUnassignedKeepsTheWindow()
{
    setMesh(QStringLiteral("static"));
    project->setMapBoundaryName_static(QStringLiteral("inlet"), QStringLiteral("outlet"), QStringLiteral("walls"),
                                       QStringLiteral("walls"), QStringLiteral("floor"), QStringLiteral("atmosphere"));
    const QString before = GoldenFile::read(project->pathFileProject());
    NamePatchesWindow *dialog = openDialog();
    QVERIFY(dialog);
    choose(treeOf(dialog), QStringLiteral("front"), Select);
    choose(treeOf(dialog), QStringLiteral("back"), QStringLiteral("sides"));
    QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("btnOk_NamePatches")), Qt::LeftButton);
    // The box appears, the window stays, the project file is unchanged, and the model still holds
    // back=walls: nothing chosen reaches the model before an OK that passes.
    QCOMPARE(messages->texts(), QStringList(QStringLiteral("ERROR!! Missing any patch to assign.")));
    QVERIFY(dialog->isVisible());
    QCOMPARE(GoldenFile::read(project->pathFileProject()), before);
    QCOMPARE(project->mapBoundaryName.value(QStringLiteral("back")), QStringLiteral("walls"));

    // Completed, the same window accepts.
    choose(treeOf(dialog), QStringLiteral("front"), QStringLiteral("sides"));
    QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("btnOk_NamePatches")), Qt::LeftButton);
    QVERIFY(!dialog->isVisible());
    QCOMPARE(project->mapBoundaryName.value(QStringLiteral("front")), QStringLiteral("sides"));
}

// The role lines cannot be written (a disk as full as the file): the box says
// why, the project file stays as it was, and the window stays open, so that
// OK writes the roles once there is room.
void tst_NamePatchesWindow::okOnAFullDiskKeepsTheWindowAndTheFile()
{
    setMesh(QStringLiteral("static"));
    // Short names stored before, so the new role lines make the file longer.
    QVERIFY(project->setMapBoundaryName_static(QStringLiteral("inlet"), QStringLiteral("outlet"), QStringLiteral("f"),
                                               QStringLiteral("b"), QStringLiteral("d"), QStringLiteral("t")));
    const QString before = GoldenFile::read(project->pathFileProject());
    NamePatchesWindow *dialog = openDialog();
    QVERIFY(dialog);
    const QStringList choices = {"inlet=inlet", "outlet=outlet", "front=walls", "back=sides", "bottom=floor",
                                 "top=atmosphere"};
    for (const QString &choice : choices)
        choose(treeOf(dialog), choice.section(QLatin1Char('='), 0, 0), choice.section(QLatin1Char('='), 1));
    auto *ok = dialog->findChild<QPushButton *>(QStringLiteral("btnOk_NamePatches"));
    {
        // The limit is the file's current size and lasts only for this block; the expected box
        // ends in "File too large".
        const FileSizeLimit full(QFileInfo(project->pathFileProject()).size());
        QVERIFY(full.isActive());
        QTest::mouseClick(ok, Qt::LeftButton);
    }
    QCOMPARE(messages->texts(), QStringList("ERROR!! The file has not been saved. " + project->pathFileProject()
                                            + ": File too large"));
    QVERIFY(dialog->isVisible());
    QCOMPARE(GoldenFile::read(project->pathFileProject()), before);

    // Past the block there is no limit any more, so the same window and choices now write and
    // close.
    QTest::mouseClick(ok, Qt::LeftButton);
    QVERIFY(!dialog->isVisible());
    // The role lines are the file's last lines, in row order.
    QVERIFY(GoldenFile::read(project->pathFileProject()).endsWith(choices.join(QLatin1Char('\n')) + '\n'));
}

// Cancel after choosing on every row: the model keeps no roles and the file stays byte for byte as
// it was.
void tst_NamePatchesWindow::cancelChangesNothing()
{
    setMesh(QStringLiteral("static"));
    const QString before = GoldenFile::read(project->pathFileProject());
    NamePatchesWindow *dialog = openDialog();
    QVERIFY(dialog);
    for (const QString &role : StaticRoles)
        choose(treeOf(dialog), role, QStringLiteral("sides"));
    QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("btnCancel_NamePatches")), Qt::LeftButton);
    QVERIFY(!dialog->isVisible());
    QVERIFY(project->mapBoundaryName.isEmpty());
    QCOMPARE(GoldenFile::read(project->pathFileProject()), before);
}

// setMesh is not called, so no boundary file exists; the menu entry still works, but it gives a
// box and no window.
void tst_NamePatchesWindow::noBoundaryFileNoWindow()
{
    QVERIFY(!QFileInfo::exists(project->boundary->path()));
    QVERIFY(MainTIDLOXTestAccess::chooseMenuEntry(*window, QStringLiteral("menuEdit"),
                                                  QStringLiteral("actionSetNamePatches")));
    QCOMPARE(messages->texts(),
             QStringList(QStringLiteral("ERROR!! Unable to load patch options. You must execute the blockMesh command. "
                                        "The file does not exist (boundary).")));
    QVERIFY(!MainTIDLOXTestAccess::namePatchesWindow(*window));
    // Checked among all top-level widgets by object name, since the window has no parent to
    // search.
    for (QWidget *widget : QApplication::topLevelWidgets())
        QVERIFY(widget->objectName() != QLatin1String("SubWindows_NamePatches"));
}

// Opening the dialog again destroys the window already open; the QPointer turns null once that
// window is deleted.
void tst_NamePatchesWindow::newestWindowReplacesTheOlder()
{
    setMesh(QStringLiteral("static"));
    QPointer<NamePatchesWindow> first = openDialog();
    QVERIFY(first);
    NamePatchesWindow *second = openDialog();
    QVERIFY(second);
    QVERIFY(first.isNull());
    QVERIFY(second->isVisible());
}

// A small main window away from the screen's corner: left to the window
// system, the dialog would open in the corner, off the main window.
void tst_NamePatchesWindow::opensOverTheMainWindow()
{
    setMesh(QStringLiteral("static"));
    window->setGeometry(520, 260, 900, 600);
    // Waits until the window system has applied the position before the dialog is opened.
    QTRY_COMPARE(window->geometry().topLeft(), QPoint(520, 260));
    NamePatchesWindow *dialog = openDialog();
    QVERIFY(dialog);
    // The dialog's frame centre must lie within 4 pixels, counted as x plus y distance, of the
    // main window's.
    const QPoint offset = dialog->frameGeometry().center() - window->frameGeometry().center();
    QVERIFY2(offset.manhattanLength() <= 4, qPrintable(QStringLiteral("%1 %2").arg(offset.x()).arg(offset.y())));
}

// The dialog outlives the project it was opened for (a project open leaves it
// alone); its OK must then neither write nor touch the gone model.
void tst_NamePatchesWindow::projectGoneOkWritesNothing()
{
    setMesh(QStringLiteral("static"));
    NamePatchesWindow *dialog = openDialog();
    QVERIFY(dialog);
    for (const QString &role : StaticRoles)
        choose(treeOf(dialog), role, QStringLiteral("sides"));
    const QString before = GoldenFile::read(project->pathFileProject());
    // A second project in the same temporary folder, made the window's project before OK is
    // clicked.
    auto *other = new ProcessProject(dir->filePath(QStringLiteral("other")), window.get());
    QCOMPARE(other->createProject(), 1);
    MainTIDLOXTestAccess::setProject(*window, other);
    // From here on project points at the new project, so that any later use of it reaches the live
    // one.
    project = other;
    QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("btnOk_NamePatches")), Qt::LeftButton);
    QVERIFY(!dialog->isVisible());
    // The old project file is read by its path, because project no longer refers to it.
    QCOMPARE(GoldenFile::read(dir->filePath(QStringLiteral("flume/flume.foam"))), before);
    QVERIFY(other->mapBoundaryName.isEmpty());
}

void tst_NamePatchesWindow::closingTheMainWindowEndsTheApplication()
{
    setMesh(QStringLiteral("static"));
    NamePatchesWindow *dialog = openDialog();
    QVERIFY(dialog);
    QVERIFY(MainTIDLOXTestAccess::closeEndsTheApplication(*window));
}

// Runs only when the variable names a folder; it fills a dynamic mesh's rows and saves an image of
// the dialog there.
void tst_NamePatchesWindow::screenshot()
{
    const QString folder = qEnvironmentVariable("TIDLOX_SCREENSHOT_DIR");
    if (folder.isEmpty())
        QSKIP("set TIDLOX_SCREENSHOT_DIR to write screenshots");
    setMesh(QStringLiteral("dynamic"));
    project->setMapBoundaryName_dynamic(QStringLiteral("inlet"), QStringLiteral("outlet"), QStringLiteral("walls"),
                                        QStringLiteral("walls"), QStringLiteral("sides"), QStringLiteral("sides"),
                                        QStringLiteral("floor"), QStringLiteral("floor"), QStringLiteral("atmosphere"),
                                        QStringLiteral("atmosphere"));
    NamePatchesWindow *dialog = openDialog();
    QVERIFY(dialog);
    // Gives the event loop 50 ms before the grab.
    QTest::qWait(50);
    QVERIFY(dialog->grab().save(QDir(folder).filePath(QStringLiteral("patch-roles.png"))));
}

// Builds the application and runs the private slots in declaration order, with init and cleanup
// around each.
QTEST_MAIN(tst_NamePatchesWindow)
#include "tst_NamePatchesWindow.moc"
