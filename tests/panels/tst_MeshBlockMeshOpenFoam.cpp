// The Mesh panel with Debian's real OpenFOAM: blockMesh and checkMesh from
// the action bar in a new project, 2D meshes of one and two blocks made on
// the page, and a long run stopped.

#include "FileBoundary.h"
#include "FileControlDict.h"
#include "GoldenFile.h"
#include "MainTIDLOXForm.h"
#include "Mesh.h"
#include "OpenFoamCase.h"
#include "PanelFixture.h"
#include "ProcessProject.h"
#include "ProjectTestKit.h"
#include "SharedConstants.h"

#include <QApplication>
#include <QDir>
#include <QPushButton>
#include <QtTest>

namespace {

const int StepTimeoutMs = 240000;

// The panel's buttons wired as the main window wires them.
void connectButtons(PanelFixture &f, Mesh *mesh)
{
    QObject::connect(f.ui->btnExecBlockMesh, &QPushButton::clicked, mesh, &Mesh::on_btnExecBlockMesh_clicked);
    QObject::connect(f.ui->btnExecCheckMesh, &QPushButton::clicked, mesh, &Mesh::on_btnExecCheckMesh_clicked);
}

bool waitForEnd(const ClassProcess *panel)
{
    return QTest::qWaitFor([panel] { return !panel->isStepRunning(); }, StepTimeoutMs);
}

QStringList patchTypes(const ProcessProject *project)
{
    QStringList types;
    for (const Boundary &patch : project->boundary->LstBoundary())
        types.append(patch.name + ' ' + patch.type);
    return types;
}

} // namespace

class tst_MeshBlockMeshOpenFoam : public QObject
{
    Q_OBJECT

private slots:
    void newProjectMeshesFromTheActionBar();
    void twoDimensionalMeshes_data();
    void twoDimensionalMeshes();
    void stoppedRunIsHandledOnce();
};

// A new project has no dictionary yet: blockMesh writes them first, and the
// post-step's new boundary object is made on the GUI thread.
void tst_MeshBlockMeshOpenFoam::newProjectMeshesFromTheActionBar()
{
    PanelFixture f;
    QVERIFY(f.createProject());
    Mesh *mesh = f.makePanel<Mesh>();
    connectButtons(f, mesh);
    f.showPage(mesh->createForm_BlockMesh(f.viewer));
    QVERIFY(f.ui->btnExecBlockMesh->isEnabled());
    QVERIFY(!f.ui->btnExecCheckMesh->isEnabled());
    const FileBoundary *before = f.project->boundary;

    QTest::mouseClick(f.ui->btnExecBlockMesh, Qt::LeftButton);
    QVERIFY(mesh->isStepRunning());
    QVERIFY(waitForEnd(mesh));
    QVERIFY2(f.messages.texts(MessageSink::Information) == QStringList("OK!! blockMesh End"),
             qPrintable(f.messages.texts().join('\n') + f.read("TIDlox.log").right(2000)));
    QVERIFY(f.project->boundary != before);
    QCOMPARE(f.project->boundary->thread(), qApp->thread());
    QCOMPARE(f.project->boundary->parent(), f.project);
    QCOMPARE(patchTypes(f.project).size(), 6);

    QVERIFY(f.ui->btnExecCheckMesh->isEnabled());
    QTest::mouseClick(f.ui->btnExecCheckMesh, Qt::LeftButton);
    QVERIFY(waitForEnd(mesh));
    QVERIFY2(f.messages.texts(MessageSink::Information) == QStringList({"OK!! blockMesh End", "OK!! checkMesh End"}), qPrintable(f.messages.texts().join("\n")));
    QVERIFY(f.read("TIDlox.log").contains("Mesh OK."));
    QCOMPARE(f.messages.texts(MessageSink::Critical), QStringList());
}

void tst_MeshBlockMeshOpenFoam::twoDimensionalMeshes_data()
{
    QTest::addColumn<bool>("twoBlocks");
    QTest::addColumn<QString>("types");
    QTest::newRow("one block") << false << "inlet patch, outlet patch, front empty, back empty, bottom wall, top patch";
    QTest::newRow("two blocks") << true
                                << "inlet patch, outlet patch, front1 empty, front2 empty, back1 empty, back2 empty, "
                                   "bottom1 wall, bottom2 wall, top1 patch, top2 patch";
}

// The 2D switch on the page, saved; blockMesh then makes every front and back
// patch "empty" and checkMesh finds two solution directions.
void tst_MeshBlockMeshOpenFoam::twoDimensionalMeshes()
{
    QFETCH(bool, twoBlocks);
    QFETCH(QString, types);

    PanelFixture f;
    QVERIFY(f.createProject());
    Mesh *mesh = f.makePanel<Mesh>();
    f.showPage(mesh->createForm_BlockMesh(f.viewer));
    QVERIFY(f.pickComboByKeyboard("Space Mesh", "2D"));
    if (twoBlocks) {
        QVERIFY(f.pickComboByKeyboard("Type Mesh", "dynamic"));
        QVERIFY(f.typeValue("Mesh dynamic/X", "3"));
        f.project->setMapBoundaryName_dynamic("inlet", "outlet", "front1", "front2", "back1", "back2", "bottom1",
                                              "bottom2", "top1", "top2");
    } else {
        f.project->setMapBoundaryName_static("inlet", "outlet", "front", "back", "bottom", "top");
    }
    mesh->saveRow();
    QCOMPARE(f.messages.boxes.size(), 0);

    QVERIFY(mesh->executeFuncionsFOAM(CodeExec.blockMesh));
    QVERIFY(waitForEnd(mesh));
    QCOMPARE(patchTypes(f.project).join(", "), types);
    QVERIFY(mesh->executeFuncionsFOAM(CodeExec.checkMesh));
    QVERIFY(waitForEnd(mesh));
    const QString log = f.read("TIDlox.log");
    QVERIFY2(log.contains("Mesh has 2 solution (non-empty) directions (1 0 1)"), qPrintable(log.right(3000)));
    QVERIFY(log.contains("Mesh OK."));
    QCOMPARE(f.messages.texts(MessageSink::Critical), QStringList());
}

// A run started from the panel and stopped while the solver runs: until its
// killed shell returns no step starts and every control stays disabled; then
// its result is handled once, as a stop, without a box.
void tst_MeshBlockMeshOpenFoam::stoppedRunIsHandledOnce()
{
    PanelFixture f;
    QVERIFY(f.createProject());
    QVERIFY(OpenFoamCase::writeBaseCaseAsProject(f.folder));
    QVERIFY(OpenFoamCase::replaceInFile(f.path("system/controlDict"), "application     interFoam;",
                                        "application     tiDlox;"));
    QVERIFY(OpenFoamCase::replaceInFile(f.path("system/controlDict"), "endTime         0.05;",
                                        "endTime         1000;"));
    QVERIFY(f.openProject());
    f.project->setMapBoundaryName_static("inlet", "outlet", "front", "back", "bottom", "top");
    Mesh *mesh = f.makePanel<Mesh>();
    QVERIFY(mesh->executeFuncionsFOAM(CodeExec.blockMesh));
    QVERIFY(waitForEnd(mesh));
    QVERIFY(mesh->executeFuncionsFOAM(CodeExec.setFields));
    QVERIFY(waitForEnd(mesh));
    QCOMPARE(f.messages.texts(MessageSink::Information), QStringList({"OK!! blockMesh End", "OK!! setFields End"}));

    const int logSize = f.read("TIDlox.log").size();
    QVERIFY(mesh->executeFuncionsFOAM(CodeExec.run));
    QTRY_VERIFY_WITH_TIMEOUT(f.read("TIDlox.log").mid(logSize).contains("\nTime = "), 60000);
    QVERIFY(ProjectTestKit::processesIn(f.folder).contains("interFoam"));
    f.ui->dockWidgetBtns->setEnabled(true); // as the simulation panel does during a run

    QVERIFY(mesh->executeFuncionsFOAM(CodeExec.stopSimulation));
    QVERIFY(!f.ui->dockWidgetBtns->isEnabled());
    QVERIFY(!f.ui->actionLoad->isEnabled());
    QVERIFY(!mesh->executeFuncionsFOAM(CodeExec.blockMesh));
    QVERIFY(mesh->isStepRunning());

    QVERIFY(waitForEnd(mesh));
    QTRY_COMPARE_WITH_TIMEOUT(ProjectTestKit::processesIn(f.folder), QStringList(), 10000);
    QCOMPARE(f.read("TIDlox.log").count("tiDlox stopped"), 1);
    QCOMPARE(f.messages.texts(MessageSink::Critical), QStringList());
    QCOMPARE(f.messages.boxes.size(), 2);
    QVERIFY(!f.project->running);
    QVERIFY(f.ui->dockWidgetBtns->isEnabled());
    QVERIFY(f.ui->actionLoad->isEnabled());
    QVERIFY(!QApplication::overrideCursor());
}

QTEST_MAIN(tst_MeshBlockMeshOpenFoam)
#include "tst_MeshBlockMeshOpenFoam.moc"
