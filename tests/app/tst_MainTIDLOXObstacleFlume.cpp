// A 3D flume with an obstacle and a porous body, made by clicks with Debian's
// real OpenFOAM as the README tells it: the block mesh, the obstacle's STL
// imported and meshed out by snappyHexMesh without snapping, a porous zone on
// a second surface that stays in the mesh, setFields, decomposePar into two
// subdomains and a parallel run to its end. The cells setFields gave the zone
// are checked against the zone's box by their centres.

#include "BoxStl.h"
#include "FileBoundary.h"
#include "FlumeJourney.h"
#include "GoldenFile.h"
#include "OpenFoamCase.h"
#include "PorousZoneCheck.h"

#include <QtTest>

#include <algorithm>
#include <memory>

using Access = MainTIDLOXTestAccess;

namespace {

const int StepTimeoutMs = 300000;

struct Box {
    double x0, y0, z0, x1, y1, z1;
    bool holds(double x, double y, double z, double margin = 0) const
    {
        return x > x0 - margin && x < x1 + margin && y > y0 - margin && y < y1 + margin && z > z0 - margin
               && z < z1 + margin;
    }
};

} // namespace

class tst_MainTIDLOXObstacleFlume : public QObject
{
    Q_OBJECT

private slots:
    void obstacleAndPorousBodyRunInParallel();
};

void tst_MainTIDLOXObstacleFlume::obstacleAndPorousBodyRunInParallel()
{
    FlumeJourney j(StepTimeoutMs);
    QVERIFY(j.open());
    std::unique_ptr<MainTIDLOX> &window = j.window;
    Ui::MainTIDLOX *ui = j.ui;
    PanelFixture *user = j.user.get();
    MessageRecorder &messages = j.messages();
    FileChooserRecorder &files = j.files;
    QTemporaryDir &dir = j.dir;
    const QString &folder = j.folder;

    // A flume 4 x 0.4 x 0.6 m in cells of 0.1 x 0.1 x 0.05 m; an obstacle
    // across it on the floor at x 1.5 to 1.9 m, a porous body at 2.6 to 3.2 m,
    // both 0.2 m high, their faces on cell faces.
    const Box obstacle{1.5, -0.1, -0.1, 1.9, 0.5, 0.2};
    const Box porous{2.6, -0.1, -0.1, 3.2, 0.5, 0.2};
    const QString obstacleStl = dir.filePath(QStringLiteral("surfaces/obstacle.stl"));
    const QString porousStl = dir.filePath(QStringLiteral("surfaces/rubble.stl"));
    QVERIFY(QDir().mkpath(dir.filePath(QStringLiteral("surfaces"))));
    QVERIFY(GoldenFile::write(obstacleStl, boxStl(obstacle.x0, obstacle.y0, obstacle.z0, obstacle.x1, obstacle.y1,
                                                  obstacle.z1)));
    QVERIFY(GoldenFile::write(porousStl,
                              boxStl(porous.x0, porous.y0, porous.z0, porous.x1, porous.y1, porous.z1)));

    // New Project; its preferences page: the OpenFOAM folder, Save.
    QVERIFY(j.newProject());
    QTest::mouseClick(ui->btnSave, Qt::LeftButton);

    // Mesh > BlockMesh: the 3D flume, Save, blockMesh.
    QVERIFY(Access::clickRow(*window, QStringLiteral("btnBlockMesh")));
    for (const auto &[row, value] : {std::pair<QString, QString>{"Mesh main/Xmax", "4"}, {"Mesh main/Ymax", "0.4"},
                                     {"Mesh main/Zmax", "0.6"}, {"Mesh main/Nx", "40"}, {"Mesh main/Ny", "4"},
                                     {"Mesh main/Nz", "12"}})
        QVERIFY2(user->typeValue(row, value), qPrintable(row));
    QTest::mouseClick(ui->btnSave, Qt::LeftButton);
    QVERIFY2(j.step(ui->btnExecBlockMesh, "blockMesh"), j.failure());

    // Edit > Set Name Patches.
    const QStringList patches = {"inlet", "outlet", "front", "back", "bottom", "top"};
    QVERIFY(j.setRoles(patches, patches));

    // Mesh > Import Geometry: the obstacle. Castellated Controls: a point in
    // the water away from the obstacle, no snapping (the obstacle stays a
    // staircase of whole cells). Then surfaceFeatureExtract and snappyHexMesh.
    QVERIFY(Access::clickRow(*window, QStringLiteral("btnImpGeo")));
    files.answer(obstacleStl);
    QVERIFY(user->clickRowButton(QStringLiteral("Add Row")));
    QVERIFY(Access::clickRow(*window, QStringLiteral("btnCastellatedMeshControls")));
    for (const auto &[row, value] : {std::pair<QString, QString>{"locationInMesh/X", "0.53"},
                                     {"locationInMesh/Y", "0.17"}, {"locationInMesh/Z", "0.41"}})
        QVERIFY2(user->typeValue(row, value), qPrintable(row));
    QVERIFY(user->clickCheck(QStringLiteral("snap")));
    QTest::mouseClick(ui->btnSave, Qt::LeftButton);
    QVERIFY2(GoldenFile::read(j.path("system/snappyHexMeshDict")).contains(QRegularExpression("\\nsnap\\s+false;")),
             qPrintable(GoldenFile::read(j.path("system/snappyHexMeshDict"))));
    QVERIFY2(j.step(ui->btnExecSurfaceExtract, "surfaceFeatureExtract"), j.failure());
    QVERIFY2(j.step(ui->btnExecSnappyHexMesh, "snappyHexMesh -overwrite"), j.failure());
    FileBoundary meshed(folder);
    QCOMPARE(meshed.load(), 0);
    QVERIFY2(meshed.LstNameBoundary().contains(QStringLiteral("obstacle")), qPrintable(meshed.LstNameBoundary().join(' ')));

    // Mesh > Patches: a closed flume with an open top (the obstacle's new
    // patch got a wall's conditions when the mesh changed).
    QVERIFY(Access::clickRow(*window, QStringLiteral("btnPatches")));
    for (const QString side : {"inlet", "outlet", "front", "back", "bottom"}) {
        QVERIFY2(user->pickCombo(side + "/alpha.water", "zeroGradient"), qPrintable(side));
        QVERIFY2(user->pickCombo(side + "/U", "fixedValue"), qPrintable(side));
        QVERIFY2(user->pickCombo(side + "/p_rgh", "fixedFluxPressure"), qPrintable(side));
    }
    QVERIFY(user->pickCombo(QStringLiteral("top/alpha.water"), QStringLiteral("inletOutlet")));
    QVERIFY(user->pickCombo(QStringLiteral("top/U"), QStringLiteral("pressureInletOutletVelocity")));
    QVERIFY(user->pickCombo(QStringLiteral("top/p_rgh"), QStringLiteral("totalPressure")));
    QTest::mouseClick(ui->btnSave, Qt::LeftButton);

    // Numerical Setup > Porous: the rubble body, its coefficients and a point
    // outside it, Save: no warning, it is not meshed out.
    QVERIFY(Access::clickRow(*window, QStringLiteral("btnPorous")));
    files.answer(porousStl);
    QVERIFY(user->clickRowButton(QStringLiteral("Add Row")));
    for (const auto &[row, value] :
         {std::pair<QString, QString>{"rubble.stl/porosity", "0.45"}, {"rubble.stl/D50", "0.02"},
          {"rubble.stl/a", "50"}, {"rubble.stl/b", "1.2"}, {"rubble.stl/outsidePoints/outsidePoints X", "0.53"},
          {"rubble.stl/outsidePoints/outsidePoints Y", "0.17"}, {"rubble.stl/outsidePoints/outsidePoints Z", "0.41"}})
        QVERIFY2(user->typeValue(row, value), qPrintable(row));
    const int warnings = messages.texts(MessageSink::Warning).size();
    QTest::mouseClick(ui->btnSave, Qt::LeftButton);
    QCOMPARE(messages.texts(MessageSink::Warning).size(), warnings);

    // Numerical Setup > Initial Fields: water up to 0.3 m, Save, setFields.
    QVERIFY(Access::clickRow(*window, QStringLiteral("btnInitFields")));
    for (const auto &[row, value] : {std::pair<QString, QString>{"water/box xMin", "-1"}, {"water/box xMax", "5"},
                                     {"water/box yMin", "-1"}, {"water/box yMax", "1"}, {"water/box zMin", "-1"},
                                     {"water/box zMax", "0.3"}})
        QVERIFY2(user->typeValue(row, value), qPrintable(row));
    QTest::mouseClick(ui->btnSave, Qt::LeftButton);
    QVERIFY2(j.step(ui->btnExecSetFields, "setFields"), j.failure());

    // Numerical Simulation > Parameters: a short run. Simulation: parallel,
    // two pieces along x (the page proposes no more than the mesh holds).
    QVERIFY(Access::clickRow(*window, QStringLiteral("btnParameters")));
    QVERIFY(user->typeValue(QStringLiteral("endTime"), QStringLiteral("0.1")));
    QVERIFY(user->typeValue(QStringLiteral("writeInterval"), QStringLiteral("0.05")));
    QTest::mouseClick(ui->btnSave, Qt::LeftButton);
    QVERIFY(Access::clickRow(*window, QStringLiteral("btnSimulation")));
    QVERIFY(user->pickCombo(QStringLiteral("Execution Type"), QStringLiteral("Parallel")));
    // Proposed from the mesh: 4 pieces along its length, y and z whole (to be saved).
    for (const auto &[row, pieces] : {std::pair<QString, QString>{"Decompose X", "4"}, {"Decompose Y", "1"},
                                      {"Decompose Z", "1"}})
        QCOMPARE(user->dumpLine("Execution Type/" + row).section(" | ", 2, 2), pieces);
    QVERIFY(user->typeValue(QStringLiteral("Execution Type/Decompose X"), QStringLiteral("2")));
    QCOMPARE(user->dumpLine(QStringLiteral("Execution Type/numberOfSubdomains")).section(" | ", 2, 2),
             QStringLiteral("2"));
    QTest::mouseClick(ui->btnSave, Qt::LeftButton);
    QVERIFY2(j.step(ui->btnExecDecomposePar, "decomposePar"), j.failure());
    QVERIFY(QFileInfo(j.path("processor1/constant/polyMesh/owner")).isFile());
    QElapsedTimer run;
    run.start();
    QVERIFY2(j.step(ui->btnExecRun, "mpirun -np 2 tiDlox -parallel"), j.failure());
    qInfo("the parallel run took %.1f s", run.elapsed() / 1000.0);
    QVERIFY(QFileInfo(j.path("processor0/0.1/U")).isFile());
    QCOMPARE(messages.texts(MessageSink::Critical), QStringList());

    // The zone's cells, by their centres: inside the rubble's box (or in a
    // cell it cuts), many of them; no cell is left inside the obstacle.
    const OpenFoamCase::Result centres =
        OpenFoamCase::run(folder, QStringLiteral("postProcess -func writeCellCentres -time 0"));
    QVERIFY2(centres.exitCode == 0, qPrintable(centres.report()));
    QVector<double> xyz;
    QVector<double> index;
    QVERIFY(PorousZoneCheck::readInternalField(j.path("0/C"), 3, xyz));
    QVERIFY(PorousZoneCheck::readInternalField(j.path("0/porosityIndex"), 1, index, xyz.size() / 3));
    QCOMPARE(index.size() * 3, xyz.size());
    int zoneCells = 0;
    for (int cell = 0; cell < index.size(); ++cell) {
        const double x = xyz.at(3 * cell), y = xyz.at(3 * cell + 1), z = xyz.at(3 * cell + 2);
        QVERIFY2(!obstacle.holds(x, y, z), qPrintable(QString("a cell at (%1 %2 %3) in the obstacle").arg(x).arg(y).arg(z)));
        if (index.at(cell) != 1)
            continue;
        ++zoneCells;
        QVERIFY2(porous.holds(x, y, z, 0.1), qPrintable(QString("a zone cell at (%1 %2 %3)").arg(x).arg(y).arg(z)));
    }
    // 6 x 4 x 4 cells lie inside the rubble's box.
    QVERIFY2(zoneCells >= 96, qPrintable(QString::number(zoneCells)));
}

QTEST_MAIN(tst_MainTIDLOXObstacleFlume)
#include "tst_MainTIDLOXObstacleFlume.moc"
