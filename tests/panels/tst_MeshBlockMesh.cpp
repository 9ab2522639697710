// The block-mesh page as a user meets it: built for new, 2D, dynamic and
// opened two-block projects, edited with mouse and keyboard, saved with Save
// and with Save All after leaving it, and built without its folder's files.

#include "DataViewer.h"
#include "FileBlockMeshDict.h"
#include "FileDynamicMeshDict.h"
#include "FileSizeLimit.h"
#include "GoldenFile.h"
#include "MainTIDLOXForm.h"
#include "Mesh.h"
#include "OpenFoamCase.h"
#include "PanelFixture.h"
#include "ProcessProject.h"
#include "SharedConstants.h"

#include <QDir>
#include <QLabel>
#include <QTextBrowser>
#include <QTreeWidget>
#include <QtDataVisualization/Q3DScatter>
#include <QtDataVisualization/QCustom3DItem>
#include <QtTest>

namespace {

const QString DataDir = QStringLiteral(TIDLOX_TEST_DATA_DIR "/panels/Mesh/");

// A new project with the block-mesh page on screen.
struct Page
{
    explicit Page(bool create = true)
    {
        if (create)
            ready = f.createProject() && open();
    }
    bool open()
    {
        mesh = f.makePanel<Mesh>();
        f.showPage(mesh->createForm_BlockMesh(f.viewer));
        return f.pageTree() != nullptr;
    }
    bool marked() const { return f.ui->btnBlockMesh->text().contains(KeySave); }
    /// The roles of a two-block mesh, the paddle's on \a inlet.
    void setDynamicRoles(const QString &inlet = QStringLiteral("inlet"))
    {
        f.project->setMapBoundaryName_dynamic(inlet, "outlet", "front1", "front2", "back1", "back2", "bottom1",
                                              "bottom2", "top1", "top2");
    }
    /// Type Mesh dynamic picked on the open page, the moving block from x = 4 m.
    bool pickDynamic() { return f.pickCombo("Type Mesh", "dynamic") && f.typeValue("Mesh dynamic/X", "4"); }
    QString projectKey(const QString &key) const { return f.project->readVarFileString(key); }

    PanelFixture f;
    Mesh *mesh = nullptr;
    bool ready = false;
};

float domainCentreX(const DataViewer *viewer)
{
    for (const QtDataVisualization::QCustom3DItem *item : viewer->graph()->customItems()) {
        if (item->objectName() == QLatin1String("BlockMeshItem"))
            return item->position().x();
    }
    return -1;
}

} // namespace

class tst_MeshBlockMesh : public QObject
{
    Q_OBJECT

private slots:
    void pageStates_data();
    void pageStates();
    void typedValues_data();
    void typedValues();
    void switchesByKeyboard();
    void switchOnAFullDisk_data();
    void switchOnAFullDisk();
    void saveWritesTheDictionary_data();
    void saveWritesTheDictionary();
    void withoutItsFolderNoCrash();
    void backTo3DKeepsCellsAcross_data();
    void backTo3DKeepsCellsAcross();
    void staticAgainStopsTheMeshMoving();
    void missingMotionNamesTheMovingPatch_data();
    void missingMotionNamesTheMovingPatch();
    void fileThePageCannotShowIsReadOnly();
    void screenshot();
};

void tst_MeshBlockMesh::pageStates_data()
{
    QTest::addColumn<QString>("project");
    QTest::newRow("new") << "new";
    QTest::newRow("2D") << "2D";
    QTest::newRow("dynamic") << "dynamic";
    QTest::newRow("opened two-block 2D") << "opened";
}

// The switches are picked with the mouse; the opened project comes from a
// two-block file with one cell across, so nothing in it differs from disk.
void tst_MeshBlockMesh::pageStates()
{
    QFETCH(QString, project);
    Page p(project != "opened");
    if (project == "opened") {
        QVERIFY(p.f.createProject());
        QVERIFY(GoldenFile::write(p.f.path("system/blockMeshDict"), OpenFoamCase::twoBlockMeshDict(1)));
        // The paddle moves: the case's dynamicMeshDict says so.
        QCOMPARE(FileDynamicMeshDict(p.f.folder).save(), 0);
        QVERIFY(p.f.openProject());
        QVERIFY(p.open());
    }
    QVERIFY(p.f.pageTree());
    if (project == "2D")
        QVERIFY(p.f.pickCombo("Space Mesh", "2D"));
    if (project == "dynamic")
        QVERIFY(p.f.pickCombo("Type Mesh", "dynamic"));

    COMPARE_GOLDEN_FILE(p.f.dumpPage(), DataDir + "blockMeshPage/" + project + ".expected");
    // Only the switches picked are edits: a page looked at is not unsaved.
    QCOMPARE(p.marked(), project == "2D" || project == "dynamic");
    if (project == "dynamic")
        QVERIFY(p.f.ui->btnDynamicMeshDict->isVisibleTo(p.f.window));
    QCOMPARE(p.projectKey("spaceMesh"), QString(project == "2D" || project == "opened" ? "2D" : "3D"));
    QCOMPARE(p.projectKey("typeMesh"), QString(project == "dynamic" || project == "opened" ? "dynamic" : "static"));
    QVERIFY(p.f.messages.boxes.isEmpty());
}

void tst_MeshBlockMesh::typedValues_data()
{
    QTest::addColumn<QString>("row");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("box");

    QTest::newRow("accepted") << "Mesh main/Xmax" << "12" << "Xmax | m | 12 | green" << "";
    QTest::newRow("equal bounds accepted") << "Mesh main/Xmin" << "10" << "Xmin | m | 10 | green" << "";
    QTest::newRow("min above max") << "Mesh main/Xmin" << "11" << "Xmin | m | 11 (refused; kept 0) | red"
                                   << "Mesh main / Xmin: The value is out of range. (The value must be < 10)";
    QTest::newRow("negative count") << "Mesh main/Nz" << "-1" << "Nz |  | -1 (refused; kept 5) | red"
                                    << "Mesh main / Nz: The value is out of range. (The value must be > 0)";
    QTest::newRow("no cells") << "Mesh main/Nx" << "0" << "Nx |  | 0 (refused; kept 10) | red"
                              << "Mesh main / Nx: The value is out of range. (The value must be > 0)";
    QTest::newRow("decimal count") << "Mesh main/Nx" << "2.5" << "Nx |  | 2.5 (refused; kept 10) | red"
                                   << "Mesh main / Nx: The value must be a whole number.";
    QTest::newRow("not a number") << "Mesh main/Ymax" << "abc" << "Ymax | m | abc (refused; kept 10) | red"
                                   << "Mesh main / Ymax: The value must be a number.";
}

void tst_MeshBlockMesh::typedValues()
{
    QFETCH(QString, row);
    QFETCH(QString, typed);
    QFETCH(QString, line);
    QFETCH(QString, box);

    Page p;
    QVERIFY(p.ready);
    QVERIFY(!p.marked());
    const FileBlockMeshDict &dict = *p.f.project->blockMeshDict;
    const VerticesStruct before = dict.Vertices();

    QVERIFY(p.f.typeValue(row, typed));
    QCOMPARE(p.f.dumpLine(row), line);
    const bool accepted = line.endsWith("green");
    // Accepted or refused, what was typed is not saved yet.
    QVERIFY(p.marked());
    QCOMPARE(p.f.messages.texts(), box.isEmpty() ? QStringList() : QStringList("ERROR!! " + box));
    if (row.endsWith("Xmax"))
        QCOMPARE(dict.Vertices().xMax, 12.0);
    if (row.endsWith("Xmin"))
        QCOMPARE(dict.Vertices().xMin, accepted ? 10.0 : before.xMin);
    if (!accepted) {
        QCOMPARE(dict.Vertices().yMax, before.yMax);
        QCOMPARE(dict.BlockStatic().nx, 10);
        QCOMPARE(dict.BlockStatic().nz, 5);
    }
    QCOMPARE(domainCentreX(p.f.viewer), row.endsWith("Xmax") ? 6.0f : row.endsWith("Xmin") && accepted ? 10.0f : -1.0f);
}

// Both switches and the scale box with the keyboard only; each switch is
// written to the project file at once and the counts shown are the counts held.
void tst_MeshBlockMesh::switchesByKeyboard()
{
    Page p;
    QVERIFY(p.ready);
    QVERIFY(p.f.pickComboByKeyboard("Space Mesh", "2D"));
    QCOMPARE(p.projectKey("spaceMesh"), QStringLiteral("2D"));
    QCOMPARE(p.f.dumpLine("Mesh main/Ny"), QStringLiteral("Ny |  | 1 | green | disabled"));
    QCOMPARE(p.f.project->blockMeshDict->BlockStatic().ny, 1);
    QCOMPARE(p.f.project->blockMeshDict->getSpaceMesh_LstBoundaryMesh(), QStringLiteral("2D"));

    QVERIFY(p.f.pickComboByKeyboard("Type Mesh", "dynamic"));
    QCOMPARE(p.projectKey("typeMesh"), QStringLiteral("dynamic"));
    QVERIFY(!p.f.row("Mesh dynamic")->isHidden());
    QVERIFY(p.f.ui->btnDynamicMeshDict->isVisibleTo(p.f.window));
    QCOMPARE(p.f.project->blockMeshDict->BlockDynamic().ny, 1);
    QCOMPARE(p.f.project->blockMeshDict->getTypeMesh_LstBoundaryMesh(), QStringLiteral("dynamic"));

    QVERIFY(p.f.pickComboByKeyboard("Space Mesh", "3D"));
    QCOMPARE(p.projectKey("spaceMesh"), QStringLiteral("3D"));
    QCOMPARE(p.f.dumpLine("Mesh main/Ny"), QStringLiteral("Ny |  | 15 | green"));
    QVERIFY(p.f.typeValue("Mesh main/Ny", "4"));
    QCOMPARE(p.f.project->blockMeshDict->BlockStatic().ny, 4);

    QVERIFY(p.f.toggleCheckByKeyboard("scale"));
    QVERIFY(!p.f.project->blockMeshDict->scale());
    QCOMPARE(p.f.dumpLine("scale"), QStringLiteral("scale |  | [ ] | green"));
    QVERIFY(p.f.pickComboByKeyboard("Type Mesh", "static"));
    QVERIFY(p.f.row("Mesh dynamic")->isHidden());
    QVERIFY(!p.f.ui->btnDynamicMeshDict->isVisibleTo(p.f.window));
    QVERIFY(p.f.messages.boxes.isEmpty());
}

void tst_MeshBlockMesh::switchOnAFullDisk_data()
{
    QTest::addColumn<QString>("row");
    QTest::addColumn<QString>("picked");
    QTest::newRow("space mesh") << "Space Mesh" << "2D";
    QTest::newRow("type mesh") << "Type Mesh" << "dynamic";
}

// Both switches are written into the project file as they are picked. On a
// full disk the box names the file, and the project, the page and the
// dictionary keep the stored choice, so the next open agrees with the page.
void tst_MeshBlockMesh::switchOnAFullDisk()
{
    QFETCH(QString, row);
    QFETCH(QString, picked);
    Page p;
    QVERIFY(p.ready);
    const QString page = p.f.dumpPage();
    const QString projectFile = GoldenFile::read(p.f.project->pathFileProject());
    const int ny = p.f.project->blockMeshDict->BlockStatic().ny;
    const bool dynamicButton = p.f.ui->btnDynamicMeshDict->isVisibleTo(p.f.window);
    {
        const FileSizeLimit limit(16);
        QVERIFY(limit.isActive());
        QVERIFY(!p.f.pickCombo(row, picked));
    }
    QCOMPARE(p.f.messages.texts(MessageSink::Critical),
             QStringList("ERROR!! The file has not been saved. " + p.f.project->pathFileProject()
                         + ": File too large"));
    QVERIFY(p.f.ui->txtBrowserLog->toPlainText().contains("The file has not been saved."));
    QCOMPARE(GoldenFile::read(p.f.project->pathFileProject()), projectFile);
    QCOMPARE(p.f.project->spaceMesh(), QStringLiteral("3D"));
    QCOMPARE(p.f.project->typeMesh(), QStringLiteral("static"));
    QCOMPARE(p.f.project->blockMeshDict->BlockStatic().ny, ny);
    COMPARE_TEXT(p.f.dumpPage(), page);
    QVERIFY(p.f.row("Mesh dynamic")->isHidden());
    QCOMPARE(p.f.ui->btnDynamicMeshDict->isVisibleTo(p.f.window), dynamicButton);

    // With room again the same pick holds.
    p.f.messages.clear();
    QVERIFY(p.f.pickCombo(row, picked));
    QCOMPARE(p.projectKey(row == "Space Mesh" ? "spaceMesh" : "typeMesh"), picked);
    QVERIFY(p.f.messages.boxes.isEmpty());
}

void tst_MeshBlockMesh::saveWritesTheDictionary_data()
{
    QTest::addColumn<QString>("layout");
    QTest::addColumn<bool>("saveAll");
    for (const char *layout : {"3D", "2D", "two-block 2D"}) {
        QTest::newRow(qPrintable(QString(layout) + ", Save")) << layout << false;
        QTest::newRow(qPrintable(QString(layout) + ", Save All after leaving the page")) << layout << true;
    }
}

// Save and Save All write the same file from the same edits; the project
// opened again shows the same page, still in its space.
void tst_MeshBlockMesh::saveWritesTheDictionary()
{
    QFETCH(QString, layout);
    QFETCH(bool, saveAll);

    Page p;
    QVERIFY(p.ready);
    QVERIFY(p.f.typeValue("Mesh main/Xmax", "20"));
    QVERIFY(p.f.typeValue("Mesh main/Nx", "40"));
    if (layout != "3D")
        QVERIFY(p.f.pickCombo("Space Mesh", "2D"));
    if (layout == "two-block 2D") {
        p.setDynamicRoles();
        QVERIFY(p.pickDynamic());
        QVERIFY(p.f.typeValue("Mesh dynamic/Nx", "30"));
    }
    const QString pageBefore = p.f.dumpPage();

    QString report;
    if (saveAll) {
        p.f.leavePage();
        report = p.mesh->saveMarkedPages();
    } else {
        p.mesh->saveRow();
        report = p.f.read("TIDlox.log");
    }
    const QString golden = layout == "3D" ? "oneBlock3D" : layout == "2D" ? "oneBlock2D" : "twoBlocks2D";
    COMPARE_GOLDEN_FILE(p.f.read("system/blockMeshDict"), DataDir + "blockMeshDict/" + golden + ".expected");
    // The new project had neither file.
    QString expectedReport = "Created: " + QString(saveAll ? p.f.folder : "~") + "/system/blockMeshDict\n";
    if (layout == "two-block 2D") {
        expectedReport += "Created: " + QString(saveAll ? p.f.folder : "~") + "/constant/dynamicMeshDict\n";
        COMPARE_GOLDEN_FILE(p.f.read("constant/dynamicMeshDict"), DataDir + "dynamicMeshDict/inlet.expected");
    } else {
        QVERIFY(!QFileInfo::exists(p.f.path("constant/dynamicMeshDict")));
    }
    QCOMPARE(report, expectedReport);
    QVERIFY(!p.marked());
    QCOMPARE(p.f.messages.texts(), QStringList());
    if (!saveAll) {
        QCOMPARE(p.f.ui->txtBrowserLog->toPlainText(), "\n" + expectedReport.replace(p.f.folder, "~"));
        // Saved rows go back to the default colour (disabled rows keep theirs).
        for (const QString &text : p.f.dumpPage().split('\n'))
            QVERIFY2(!text.contains("green") || text.endsWith("disabled"), qPrintable(text));
    }
    QCOMPARE(p.projectKey("spaceMesh"), QString(layout == "3D" ? "3D" : "2D"));
    QCOMPARE(p.projectKey("typeMesh"), QString(layout == "two-block 2D" ? "dynamic" : "static"));

    QVERIFY(p.f.openProject());
    QVERIFY(p.open());
    QCOMPARE(p.f.project->spaceMesh(), QString(layout == "3D" ? "3D" : "2D"));
    QCOMPARE(p.f.dumpPage(), QString(pageBefore).replace("green", "white").replace(" | white", " | -"));
}

// A project whose "system" folder went away is opened with a new, empty one;
// a project model whose "system" files were never loaded refuses with a
// message naming the folder, and nothing dereferences the missing objects.
void tst_MeshBlockMesh::withoutItsFolderNoCrash()
{
    Page p(false);
    QVERIFY(p.f.createProject());
    QVERIFY(QDir(p.f.path("system")).removeRecursively());
    QVERIFY(p.f.openProject());
    QVERIFY(p.open());
    // The page shows the defaults it would write; looking at them is no edit.
    QVERIFY(!p.marked());
    p.mesh->saveRow();
    QVERIFY(QFileInfo::exists(p.f.path("system/blockMeshDict")));
    QVERIFY(p.f.messages.boxes.isEmpty());

    delete p.f.project;
    p.f.project = new ProcessProject(p.f.folder, p.f.window);
    QString failed;
    QCOMPARE(p.f.project->loadProjectOrg(failed), 0);
    p.f.project->loadFileProject();
    p.mesh = p.f.makePanel<Mesh>();
    p.f.showPage(p.mesh->createForm_BlockMesh(p.f.viewer));
    QVERIFY(!p.f.pageTree());
    p.mesh->saveRow();
    p.mesh->on_btnExecBlockMesh_clicked();
    const QStringList texts = p.f.messages.texts();
    QCOMPARE(texts.size(), 4);
    const QString missing = "ERROR!! The files of the folder \"system\" have not been loaded, so this cannot be "
                            "done. Check the folder " + p.f.path("system") + " and open the project again.";
    QCOMPARE(texts, QStringList({missing, missing, "ERROR!! " + UserMsg.fileNotSaved, missing}));
    QVERIFY(!p.mesh->isStepRunning());
}

void tst_MeshBlockMesh::backTo3DKeepsCellsAcross_data()
{
    QTest::addColumn<int>("cellsOnDisk"); // 0: a new project, no file yet
    QTest::addColumn<int>("cellsAcross");
    QTest::newRow("new project: a new mesh's count") << 0 << 15;
    QTest::newRow("opened with 8 across: the file's count") << 8 << 8;
    QTest::newRow("opened as 2D: a new mesh's count") << 1 << 15;
}

// 3D to 2D and back, saved: one cell across would open again as 2D.
void tst_MeshBlockMesh::backTo3DKeepsCellsAcross()
{
    QFETCH(int, cellsOnDisk);
    QFETCH(int, cellsAcross);
    Page p(false);
    QVERIFY(p.f.createProject());
    if (cellsOnDisk > 0) {
        QVERIFY(GoldenFile::write(p.f.path("system/blockMeshDict"), OpenFoamCase::twoBlockMeshDict(cellsOnDisk)));
        QVERIFY(p.f.openProject());
    }
    QVERIFY(p.open());
    QVERIFY(p.f.pickCombo("Space Mesh", "2D"));
    QVERIFY(p.f.pickCombo("Space Mesh", "3D"));
    QCOMPARE(p.f.dumpLine("Mesh main/Ny"), QStringLiteral("Ny |  | %1 | green").arg(cellsAcross));
    p.mesh->saveRow();
    QCOMPARE(p.f.messages.texts(), QStringList());

    FileBlockMeshDict saved(p.f.folder);
    QCOMPARE(saved.load(), 0);
    QCOMPARE(saved.BlockStatic().ny, cellsAcross);
    if (cellsOnDisk == 0)
        COMPARE_GOLDEN_FILE(p.f.read("system/blockMeshDict"), DataDir + "blockMeshDict/backTo3D.expected");
    QVERIFY(p.f.openProject());
    QCOMPARE(p.f.project->spaceMesh(), QStringLiteral("3D"));
    QCOMPARE(p.projectKey("spaceMesh"), QStringLiteral("3D"));
}

// Static again after a dynamic save: the solver must not move the mesh, and
// the project opens static; dynamic once more makes it move again.
void tst_MeshBlockMesh::staticAgainStopsTheMeshMoving()
{
    Page p;
    QVERIFY(p.ready);
    p.setDynamicRoles();
    QVERIFY(p.pickDynamic());
    p.mesh->saveRow();
    COMPARE_GOLDEN_FILE(p.f.read("constant/dynamicMeshDict"), DataDir + "dynamicMeshDict/inlet.expected");

    QVERIFY(p.f.pickCombo("Type Mesh", "static"));
    p.mesh->saveRow();
    QVERIFY(p.f.read("TIDlox.log").endsWith("Modified: ~/system/blockMeshDict\nModified: ~/constant/dynamicMeshDict\n"));
    COMPARE_GOLDEN_FILE(p.f.read("constant/dynamicMeshDict"), DataDir + "dynamicMeshDict/static.expected");
    COMPARE_GOLDEN_FILE(p.f.read("system/blockMeshDict"), DataDir + "blockMeshDict/oneBlock3D-static-again.expected");
    QVERIFY(p.f.openProject());
    QCOMPARE(p.f.project->typeMesh(), QStringLiteral("static"));
    QCOMPARE(p.projectKey("typeMesh"), QStringLiteral("static"));

    QVERIFY(p.open());
    QVERIFY(p.pickDynamic());
    p.mesh->saveRow();
    QCOMPARE(p.f.messages.texts(), QStringList());
    // The same file, moving again.
    COMPARE_TEXT(p.f.read("constant/dynamicMeshDict"),
                 GoldenFile::read(DataDir + "dynamicMeshDict/static.expected")
                     .replace("staticFvMesh", "dynamicMotionSolverFvMesh"));
    QVERIFY(p.f.openProject());
    QCOMPARE(p.f.project->typeMesh(), QStringLiteral("dynamic"));
    QCOMPARE(p.f.messages.texts(), QStringList());
}

void tst_MeshBlockMesh::missingMotionNamesTheMovingPatch_data()
{
    QTest::addColumn<QString>("inletRole"); // empty: the roles not set yet
    QTest::addColumn<QString>("moving");
    QTest::newRow("roles not set yet: the mesh's inlet") << "" << "inlet";
    QTest::newRow("the inlet role's patch") << "left" << "left";
}

// The dynamicMeshDict written because it was missing names the patch that
// moves, never none ("inverseDistance ()" once came out before the roles).
void tst_MeshBlockMesh::missingMotionNamesTheMovingPatch()
{
    QFETCH(QString, inletRole);
    QFETCH(QString, moving);
    Page p(false);
    QVERIFY(p.f.createProject());
    if (!inletRole.isEmpty())
        p.setDynamicRoles(inletRole);
    QVERIFY(p.open());
    QVERIFY(p.pickDynamic());
    p.mesh->saveRow();
    QCOMPARE(p.f.messages.texts(), QStringList());
    COMPARE_TEXT(p.f.read("constant/dynamicMeshDict"),
                 GoldenFile::read(DataDir + "dynamicMeshDict/inlet.expected")
                     .replace("inverseDistance (inlet)", "inverseDistance (" + moving + ")"));
}

// Five blocks at scale 0.146, as damBreak has them: the page shows the
// scaled box and the cells blockMesh makes across it, every row disabled
// under a notice that says why; nothing the user does there and no Save changes the file.
void tst_MeshBlockMesh::fileThePageCannotShowIsReadOnly()
{
    Page p(false);
    QVERIFY(p.f.createProject());
    const QString dict = GoldenFile::read(DataDir + "blockMeshDict/fiveBlocks.input");
    QVERIFY(GoldenFile::write(p.f.path("system/blockMeshDict"), dict));
    QVERIFY(p.f.openProject());
    QVERIFY(p.open());

    COMPARE_GOLDEN_FILE(p.f.dumpPage(), DataDir + "blockMeshPage/readOnly.expected");
    const auto *notice = p.f.ui->widgetInputData->findChild<QLabel *>(QStringLiteral("lblReadOnly"));
    QVERIFY(notice && notice->isVisible());
    const QString message = QStringLiteral("system/blockMeshDict is shown read only: it has 5 blocks, and this page "
                                           "edits one or two. Save leaves it as it is; edit the file itself to change "
                                           "the mesh.");
    QCOMPARE(notice->text(), message);
    QVERIFY(p.f.clickCheck("scale"));
    QVERIFY(p.f.checkOf("scale")->isChecked());
    QVERIFY(!p.f.typeValue("Mesh main/Nx", "40"));
    QVERIFY(!p.marked());

    p.mesh->saveRow();
    QCOMPARE(p.f.messages.texts(), QStringList("WARNING!! " + message));
    QCOMPARE(GoldenFile::read(p.f.path("system/blockMeshDict")), dict);
    QVERIFY(!QFileInfo::exists(p.f.path("constant/dynamicMeshDict")));
    QCOMPARE(p.f.project->typeMesh(), QStringLiteral("static"));
}

void tst_MeshBlockMesh::screenshot()
{
    // For looking at the page: TIDLOX_SCREENSHOT_DIR=<folder> writes it, 2D and dynamic.
    const QString folder = qEnvironmentVariable("TIDLOX_SCREENSHOT_DIR");
    if (folder.isEmpty())
        QSKIP("set TIDLOX_SCREENSHOT_DIR to write a screenshot");
    Page p;
    QVERIFY(p.ready);
    QVERIFY(p.f.pickCombo("Space Mesh", "2D"));
    QVERIFY(p.f.pickCombo("Type Mesh", "dynamic"));
    QVERIFY(p.f.typeValue("Mesh main/Xmax", "30"));
    QVERIFY(p.f.typeValue("Mesh main/Xmin", "40"));
    QVERIFY(p.f.window->grab().save(QDir(folder).filePath("block-mesh-page.png")));
}

QTEST_MAIN(tst_MeshBlockMesh)
#include "tst_MeshBlockMesh.moc"
