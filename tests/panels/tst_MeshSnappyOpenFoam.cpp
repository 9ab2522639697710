// The Mesh panel's pages with Debian's real OpenFOAM: a case written through
// the pages is meshed around an STL obstacle and refined in a box from the
// action bar, a 2D flume is extruded, and the patches page's field files let
// interFoam run.

#include "BoxStl.h"
#include "FileBoundary.h"
#include "FileChooserRecorder.h"
#include "Mesh.h"
#include "MeshPageKit.h"
#include "OpenFoamCase.h"
#include "ProcessProject.h"

#include <QRegularExpression>

using namespace MeshPageKit;

namespace {

const int StepTimeoutMs = 240000;

// The Mesh buttons of the action bar wired as the main window wires them.
void connectButtons(PanelFixture &f, Mesh *mesh)
{
    QObject::connect(f.ui->btnExecBlockMesh, &QPushButton::clicked, mesh, &Mesh::on_btnExecBlockMesh_clicked);
    QObject::connect(f.ui->btnExecSurfaceExtract, &QPushButton::clicked, mesh,
                     &Mesh::on_btnExecSurfaceExtract_clicked);
    QObject::connect(f.ui->btnExecSnappyHexMesh, &QPushButton::clicked, mesh, &Mesh::on_btnExecSnappyHexMesh_clicked);
    QObject::connect(f.ui->btnExecCheckMesh, &QPushButton::clicked, mesh, &Mesh::on_btnExecCheckMesh_clicked);
    QObject::connect(f.ui->btnExecExtrudeMesh, &QPushButton::clicked, mesh, &Mesh::on_btnExecExtrudeMesh_clicked);
}

// Clicks an action-bar button and waits for its step's end; false when it did not start or failed.
/// The Mesh panel of the project of \a f, its patch roles set and its step
/// buttons connected.
Mesh *meshPanel(PanelFixture &f)
{
    f.project->setMapBoundaryName_static("inlet", "outlet", "front", "back", "bottom", "top");
    Mesh *mesh = f.makePanel<Mesh>();
    connectButtons(f, mesh);
    return mesh;
}

bool runStep(PanelFixture &f, Mesh *mesh, QPushButton *button)
{
    if (!button->isEnabled())
        return false;
    const int errors = f.messages.boxes.size();
    QTest::mouseClick(button, Qt::LeftButton);
    if (!mesh->isStepRunning())
        return false;
    if (!QTest::qWaitFor([mesh] { return !mesh->isStepRunning(); }, StepTimeoutMs))
        return false;
    for (int k = errors; k < f.messages.boxes.size(); ++k) {
        if (f.messages.boxes.at(k).icon == MessageSink::Critical)
            return false;
    }
    return true;
}

int lastCellCount(const QString &log)
{
    const QRegularExpression cells(QStringLiteral("\\n\\s*cells:\\s+(\\d+)"));
    int count = -1;
    for (QRegularExpressionMatchIterator it = cells.globalMatch(log); it.hasNext();)
        count = it.next().captured(1).toInt();
    return count;
}

} // namespace

class tst_MeshSnappyOpenFoam : public QObject
{
    Q_OBJECT

private slots:
    void obstacleAndRefinementBox();
    void boxChangedThenMeshedWithoutTheCastellatedPage();
    void surfaceFeatureExtractNeedsASurface();
    void twoDimensionalFlumeExtruded();
    void patchFilesRunInterFoam();
};

// Box 2 x 1 x 1 in 10 x 5 x 5 cells, an obstacle at level 0 (it only cuts
// cells away) and a box of level 1 over the inlet end: the obstacle becomes a
// patch and only the box can add cells.
void tst_MeshSnappyOpenFoam::obstacleAndRefinementBox()
{
    PanelFixture f(false);
    FileChooserRecorder files;
    QVERIFY(f.createProject());
    Mesh *mesh = meshPanel(f);

    f.showPage(mesh->createForm_BlockMesh(nullptr));
    for (const auto &value : QList<QPair<QString, QString>>{{"Xmax", "2"}, {"Ymax", "1"}, {"Zmax", "1"},
                                                            {"Nx", "10"}, {"Ny", "5"}, {"Nz", "5"}})
        QVERIFY(f.typeValue("Mesh main/" + value.first, value.second));
    mesh->saveRow();

    f.showPage(mesh->createForm_ImportGeometry(nullptr));
    const QString stl = f.dir.filePath("reef.stl");
    QVERIFY(GoldenFile::write(stl, boxStl(0.8, 0.3, 0.2, 1.2, 0.7, 0.6)));
    files.answer(stl);
    QVERIFY(f.clickRowButton("Add Row"));

    f.showPage(mesh->createForm_Refinement(nullptr));
    QVERIFY(f.clickRowButton("Add Row"));
    QVERIFY(f.typeValue("Refinement1/levels Min", "1"));
    QVERIFY(f.typeValue("Refinement1/levels Max", "1"));
    // From the corner at the origin: a new box starts in the middle of the flume.
    QVERIFY(f.typeValue("Refinement1/levels Min/min X", "0"));
    QVERIFY(f.typeValue("Refinement1/levels Min/min Y", "0"));
    QVERIFY(f.typeValue("Refinement1/levels Min/min Z", "0"));
    QVERIFY(f.typeValue("Refinement1/levels Max/max X", "0.6"));
    QVERIFY(f.typeValue("Refinement1/levels Max/max Y", "1"));
    QVERIFY(f.typeValue("Refinement1/levels Max/max Z", "1"));
    mesh->saveRow();

    f.showPage(mesh->createForm_CastellatedMeshControls());
    QVERIFY(f.typeValue("locationInMesh/X", "0.13"));
    QVERIFY(f.typeValue("locationInMesh/Y", "0.17"));
    QVERIFY(f.typeValue("locationInMesh/Z", "0.11"));
    mesh->saveRow();
    QCOMPARE(f.messages.boxes.size(), 0);

    QVERIFY(runStep(f, mesh, f.ui->btnExecBlockMesh));
    QVERIFY(runStep(f, mesh, f.ui->btnExecSurfaceExtract));
    // The dictionary the step wrote names the surface, whose edges it extracted.
    QVERIFY(f.read("system/surfaceFeatureExtractDict").contains("\nreef.stl\n{\n"));
    QVERIFY(QFileInfo::exists(f.path("constant/triSurface/reef.eMesh")));
    QVERIFY2(runStep(f, mesh, f.ui->btnExecSnappyHexMesh), qPrintable(f.read("TIDlox.log").right(3000)));
    QVERIFY(runStep(f, mesh, f.ui->btnExecCheckMesh));
    QCOMPARE(f.messages.texts(MessageSink::Information), QStringList({"OK!! blockMesh End", "OK!! surfaceFeatureExtract End",
                                               "OK!! snappyHexMesh -overwrite End", "OK!! checkMesh End"}));
    const QString log = f.read("TIDlox.log");
    QVERIFY(log.contains("Mesh OK."));

    FileBoundary mesh3D(f.folder);
    QCOMPARE(mesh3D.load(), 0);
    QVERIFY2(mesh3D.LstNameBoundary().contains("reef"), qPrintable(mesh3D.LstNameBoundary().join(' ')));
    // 250 block cells, fewer once the obstacle is cut out: more only through the box.
    QVERIFY2(lastCellCount(log) > 250, qPrintable(QString::number(lastCellCount(log))));
}

// A 3D flume whose obstacle came in first (the dictionary written with the
// new project's point), then the box made 20 x 0.5 x 1 m: snappyHexMesh
// meshes it with the point the box change moved, the castellated page never
// opened.
void tst_MeshSnappyOpenFoam::boxChangedThenMeshedWithoutTheCastellatedPage()
{
    PanelFixture f(false);
    FileChooserRecorder files;
    QVERIFY(f.createProject());
    Mesh *mesh = meshPanel(f);

    f.showPage(mesh->createForm_ImportGeometry(nullptr));
    const QString stl = f.dir.filePath("dike.stl");
    // Across the whole width and into the floor, as a dike stands in a flume.
    QVERIFY(GoldenFile::write(stl, boxStl(8.1, -0.1, -0.1, 11.9, 0.6, 0.4)));
    files.answer(stl);
    QVERIFY(f.clickRowButton("Add Row"));
    QVERIFY(f.read("system/snappyHexMeshDict").contains("locationInMesh (1.3 5.1 2.3);"));

    f.showPage(mesh->createForm_BlockMesh(nullptr));
    for (const auto &value : QList<QPair<QString, QString>>{{"Xmax", "20"}, {"Ymax", "0.5"}, {"Zmax", "1"},
                                                            {"Nx", "40"}, {"Ny", "2"}, {"Nz", "4"}})
        QVERIFY(f.typeValue("Mesh main/" + value.first, value.second));
    mesh->saveRow();
    QCOMPARE(f.messages.boxes.size(), 0);

    QVERIFY(runStep(f, mesh, f.ui->btnExecBlockMesh));
    QVERIFY(runStep(f, mesh, f.ui->btnExecSurfaceExtract));
    QVERIFY2(runStep(f, mesh, f.ui->btnExecSnappyHexMesh), qPrintable(f.read("TIDlox.log").right(3000)));
    QVERIFY(runStep(f, mesh, f.ui->btnExecCheckMesh));
    QVERIFY(f.read("TIDlox.log").contains("Mesh OK."));
    FileBoundary meshed(f.folder);
    QCOMPARE(meshed.load(), 0);
    QVERIFY2(meshed.LstNameBoundary().contains("dike"), qPrintable(meshed.LstNameBoundary().join(' ')));
    // 320 block cells less the dike's: the flume was kept, not the dike's inside.
    const int cells = lastCellCount(f.read("TIDlox.log"));
    QVERIFY2(cells > 200 && cells < 320, qPrintable(QString::number(cells)));
}

// Without an imported surface there is nothing to extract: the step does not
// start and says why.
void tst_MeshSnappyOpenFoam::surfaceFeatureExtractNeedsASurface()
{
    PanelFixture f(false);
    QVERIFY(f.createProject());
    Mesh *mesh = meshPanel(f);
    f.showPage(mesh->createForm_CastellatedMeshControls());
    mesh->saveRow();
    QVERIFY(runStep(f, mesh, f.ui->btnExecBlockMesh));
    f.showPage(mesh->createForm_ImportGeometry(nullptr));
    f.messages.clear();

    QVERIFY(f.ui->btnExecSurfaceExtract->isEnabled());
    QTest::mouseClick(f.ui->btnExecSurfaceExtract, Qt::LeftButton);
    QVERIFY(!mesh->isStepRunning());
    QCOMPARE(f.messages.texts(), QStringList("ERROR!! No STL surface has been imported (Import Geometry): "
                                             "surfaceFeatureExtract would extract nothing."));
    QVERIFY(!QFileInfo::exists(f.path("system/surfaceFeatureExtractDict")));
}

// A 2D flume meshed with blockMesh (front and back empty), then extruded from
// its front by one layer 0.1 thick: checkMesh finds two directions and the new depth.
void tst_MeshSnappyOpenFoam::twoDimensionalFlumeExtruded()
{
    PanelFixture f(false);
    QVERIFY(f.createProject());
    Mesh *mesh = meshPanel(f);
    f.showPage(mesh->createForm_BlockMesh(nullptr));
    QVERIFY(f.pickCombo("Space Mesh", "2D"));
    mesh->saveRow();
    // The extrusion step waits for the snappyHexMesh dictionary, as the action bar does.
    f.showPage(mesh->createForm_CastellatedMeshControls());
    mesh->saveRow();
    QVERIFY(runStep(f, mesh, f.ui->btnExecBlockMesh));

    f.showPage(mesh->createForm_ExtrudeMesh());
    QVERIFY(f.pickCombo("sourcePatches", "front"));
    QVERIFY(f.pickCombo("exposedPatchName", "back"));
    QVERIFY(f.typeValue("thickness", "0.1"));
    mesh->saveRow();
    QVERIFY2(runStep(f, mesh, f.ui->btnExecExtrudeMesh), qPrintable(f.read("TIDlox.log").right(3000)));
    QVERIFY(runStep(f, mesh, f.ui->btnExecCheckMesh));
    const QString log = f.read("TIDlox.log");
    QVERIFY2(log.contains("Mesh has 2 solution (non-empty) directions (1 0 1)"), qPrintable(log.right(3000)));
    QVERIFY(log.contains("Overall domain bounding box (0 -0.1 0)"));
    QVERIFY(log.contains("Mesh OK."));
}

// The base case of the test fixture without its fields; the patches page
// writes alpha.water, U and p_rgh (front and back empty, their rows disabled)
// and interFoam runs two time steps on them after setFields.
void tst_MeshSnappyOpenFoam::patchFilesRunInterFoam()
{
    PanelFixture f(false);
    QVERIFY(f.createProject());
    QVERIFY(OpenFoamCase::writeBaseCase(f.folder));
    QVERIFY(QDir(f.path("0")).removeRecursively());
    QVERIFY(OpenFoamCase::replaceInFile(f.path("system/controlDict"), "endTime         0.05;",
                                        "endTime         0.01;"));
    QVERIFY(OpenFoamCase::replaceInFile(f.path("system/controlDict"), "adjustTimeStep  yes;", "adjustTimeStep  no;"));
    QVERIFY(f.openProject());
    f.project->loadSpaceMesh("2D", true);
    f.project->setMapBoundaryName_static("inlet", "outlet", "front", "back", "bottom", "top");
    Mesh *mesh = f.makePanel<Mesh>();
    QVERIFY(mesh->executeFuncionsFOAM(CodeExec.blockMesh));
    QVERIFY(QTest::qWaitFor([mesh] { return !mesh->isStepRunning(); }, StepTimeoutMs));

    f.showPage(mesh->createForm_Patches());
    QVERIFY(f.pageTree());
    for (const QString patch : {"inlet", "outlet", "bottom"}) {
        QVERIFY(f.pickCombo(patch + "/alpha.water", "zeroGradient"));
        QVERIFY(f.pickCombo(patch + "/U", "fixedValue"));
        QVERIFY(f.pickCombo(patch + "/p_rgh", "fixedFluxPressure"));
    }
    QVERIFY(f.pickCombo("top/alpha.water", "inletOutlet"));
    QVERIFY(f.pickCombo("top/U", "pressureInletOutletVelocity"));
    QVERIFY(f.pickCombo("top/p_rgh", "totalPressure"));
    mesh->saveRow();
    QVERIFY(!f.ui->btnPatches->text().contains(KeySave));

    QVERIFY(mesh->executeFuncionsFOAM(CodeExec.setFields));
    QVERIFY(QTest::qWaitFor([mesh] { return !mesh->isStepRunning(); }, StepTimeoutMs));
    QCOMPARE(f.messages.texts(MessageSink::Information), QStringList({"OK!! blockMesh End", "OK!! setFields End"}));
    const OpenFoamCase::Result run = OpenFoamCase::run(f.folder, "interFoam");
    QVERIFY2(run.exitCode == 0, qPrintable(run.output.right(3000) + run.errors));
    QVERIFY(run.output.contains("\nTime = 0.01\n"));
    QVERIFY(run.output.contains("\nEnd\n"));
}

QTEST_MAIN(tst_MeshSnappyOpenFoam)
#include "tst_MeshSnappyOpenFoam.moc"
