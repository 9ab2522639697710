// The runner with Debian's real OpenFOAM, on projects this code made in a
// folder whose name holds shell metacharacters: every step a panel starts,
// the parallel run on four ranks (the last of a count given twice), a stopped
// run and the clean.

#include "BoxStl.h"
#include "FileBlockMeshDict.h"
#include "FileBoundary.h"
#include "FileControlDict.h"
#include "FileDynamicMeshDict.h"
#include "FileExtrudeMeshDict.h"
#include "FileFvSchemes.h"
#include "FileFvSolution.h"
#include "FileSetFieldsDict.h"
#include "FileSnappyHexMeshDict.h"
#include "FunctionsFOAM.h"
#include "GoldenFile.h"
#include "MessageRecorder.h"
#include "OpenFoamCase.h"
#include "ProcessProject.h"
#include "ProjectTestKit.h"
#include "StepFailure.h"
#include "TimeFolders.h"

#include <QDir>
#include <QElapsedTimer>
#include <QThread>
#include <QFileInfo>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

namespace {

const QString OpenFoamDir = QStringLiteral(TIDLOX_OPENFOAM_DIR);
const QString OddName = QStringLiteral("a$(id>INJECTED)ü;b&c");

struct Fixture
{
    Fixture()
        : folder(dir.filePath(OddName))
    {
        ProcessProject made(folder);
        created = made.createProject() == 1 && made.loadPathOpenFoam(OpenFoamDir, true) == 0;
    }
    ~Fixture()
    {
        runner.reset();
        project.reset();
        dir.setAutoRemove(!QTest::currentTestFailed());
    }

    QString path(const QString &relative) const { return QDir(folder).filePath(relative); }
    QString log() const { return GoldenFile::read(path("TIDlox.log")); }

    /// Opens the project afresh, as the main window does.
    bool open()
    {
        runner.reset();
        project = std::make_unique<ProcessProject>(folder);
        QString failed;
        if (project->loadProject(failed) != 0)
            return false;
        runner = std::make_unique<FunctionsFOAM>(project.get());
        return true;
    }

    StepResult run(const QString &code, int timeoutMs = 240000)
    {
        QSignalSpy spy(runner.get(), &FunctionsFOAM::finishThread);
        if (!runner->execute(code) || !spy.wait(timeoutMs))
        {
            StepResult none;
            none.text = code + QStringLiteral(": no result");
            return none;
        }
        return spy.first().first().value<StepResult>();
    }

    QStringList patchTypes() const
    {
        QStringList types;
        for (const Boundary &patch : project->boundary->LstBoundary())
            types.append(patch.name + QLatin1Char(' ') + patch.type);
        return types;
    }

    QTemporaryDir dir;
    QString folder;
    std::unique_ptr<ProcessProject> project;
    std::unique_ptr<FunctionsFOAM> runner;
    bool created = false;
};

// The cells OpenFOAM noted in the header of a mesh's owner file; -1 when none.
int cellsOf(const QString &meshFolder)
{
    const QRegularExpression note(QStringLiteral("nCells:\\s*(\\d+)"));
    const QRegularExpressionMatch match = note.match(GoldenFile::read(meshFolder + "/owner"));
    return match.hasMatch() ? match.captured(1).toInt() : -1;
}

#define RUN_OK(fixture, code) \
    do { \
        const StepResult result_ = (fixture).run(code); \
        QVERIFY2(result_.success, qPrintable(result_.text + (fixture).log().right(2000))); \
    } while (false)

} // namespace

class tst_FunctionsFOAMOpenFoam : public QObject
{
    Q_OBJECT

private slots:
    void blockMeshAndCheckMesh_data();
    void blockMeshAndCheckMesh();
    void stepsRunStopAndClean();
    void stopLeavesNoTimeFolderCutOff();
    void surfaceFeatureExtractThatExtractsNothingFails();
    void porousZoneWithoutCellsInsideFailsSetFields_data();
    void porousZoneWithoutCellsInsideFailsSetFields();
    void blockMeshWithDebianFolder();
    void snappyHexMeshOutsideTheExtrudedSlab();
    void meshStepsAfterARunToALaterTime_data();
    void meshStepsAfterARunToALaterTime();
    void setFieldsSetsZeroWhateverTheStart_data();
    void setFieldsSetsZeroWhateverTheStart();
    void blockMeshKeepsWhatOpenFoamKeeps_data();
    void blockMeshKeepsWhatOpenFoamKeeps();
    void refinementHistoryGoesWithItsMesh();
    void extrusionNarrowerThanTheFlumeIsSaid();
};

void tst_FunctionsFOAMOpenFoam::blockMeshAndCheckMesh_data()
{
    QTest::addColumn<QString>("layout");
    QTest::addColumn<QString>("types");

    QTest::newRow("3D untouched") << "3D"
                                  << "inlet patch, outlet patch, front patch, back patch, bottom wall, top patch";
    QTest::newRow("2D static") << "2D static"
                               << "inlet patch, outlet patch, front empty, back empty, bottom wall, top patch";
    QTest::newRow("2D dynamic") << "2D dynamic"
                                << "inlet patch, outlet patch, front1 empty, front2 empty, back1 empty, back2 empty, "
                                   "bottom1 wall, bottom2 wall, top1 patch, top2 patch";
}

// The dictionaries are written by this code; the roles name the patches.
void tst_FunctionsFOAMOpenFoam::blockMeshAndCheckMesh()
{
    QFETCH(QString, layout);
    QFETCH(QString, types);

    Fixture fixture;
    QVERIFY(fixture.created);
    QVERIFY(fixture.open());
    ProcessProject &p = *fixture.project;
    QCOMPARE(p.controlDict->createFile(), 0);
    QCOMPARE(p.fvSchemes->createFile(), 0);
    QCOMPARE(p.fvSolution->createFile(), 0);
    QCOMPARE(p.blockMeshDict->save(), 0);
    const QString dict = p.blockMeshDict->path();
    if (layout == "2D static")
        QVERIFY(GoldenFile::write(dict, GoldenFile::read(dict).replace("(10 15 5)", "(10 1 5)")));
    if (layout == "2D dynamic") {
        QVERIFY(GoldenFile::write(dict, OpenFoamCase::twoBlockMeshDict(1)));
        // The paddle moves: the case's dynamicMeshDict says so.
        QCOMPARE(p.dynamicMeshDict->save(), 0);
        p.setMapBoundaryName_dynamic("inlet", "outlet", "front1", "front2", "back1", "back2", "bottom1", "bottom2",
                                     "top1", "top2");
    } else {
        p.setMapBoundaryName_static("inlet", "outlet", "front", "back", "bottom", "top");
    }
    QVERIFY(fixture.open());
    QCOMPARE(fixture.project->spaceMesh(), layout == "3D" ? QStringLiteral("3D") : QStringLiteral("2D"));

    RUN_OK(fixture, "blockMesh");
    QCOMPARE(fixture.patchTypes().join(", "), types);
    FileBoundary written(fixture.folder);
    QCOMPARE(written.load(), 0);
    QCOMPARE(written.LstBoundary().size(), fixture.patchTypes().size());
    RUN_OK(fixture, "checkMesh");
    QVERIFY(fixture.log().contains("Mesh OK."));
    QCOMPARE(QDir(fixture.dir.path()).entryList({"INJECTED"}), QStringList());
}

// One project through the steps of a run: mesh, fields, decomposition, a
// four-rank run, a serial run stopped while a same-named process elsewhere
// lives on, and the clean.
void tst_FunctionsFOAMOpenFoam::stepsRunStopAndClean()
{
    Fixture fixture;
    QVERIFY(fixture.created);
    QVERIFY(OpenFoamCase::writeBaseCaseAsProject(fixture.folder));
    QVERIFY(OpenFoamCase::replaceInFile(fixture.path("system/controlDict"), "application     interFoam;",
                                        "application     tiDlox;"));
    QVERIFY(fixture.open());
    ProcessProject &p = *fixture.project;
    QCOMPARE(p.spaceMesh(), QStringLiteral("2D"));
    p.setMapBoundaryName_static("inlet", "outlet", "front", "back", "bottom", "top");

    RUN_OK(fixture, "blockMesh");
    RUN_OK(fixture, "checkMesh");
    RUN_OK(fixture, "setFields");
    QVERIFY(QFileInfo::exists(fixture.path("0/alpha.water")));
    QVERIFY(GoldenFile::read(fixture.path("0/alpha.water")).contains("nonuniform"));
    // As received: the count given twice. decomposePar cuts as many pieces as
    // the last says, and the run must start as many processes.
    QVERIFY(GoldenFile::write(p.decomposeParDict->path(),
                              "FoamFile\n{\n    version 2.0;\n    format ascii;\n    class dictionary;\n"
                              "    object decomposeParDict;\n}\nnumberOfSubdomains 2;\nmethod simple;\n"
                              "coeffs { n (4 1 1); delta 0.001; }\nnumberOfSubdomains 4;\n"));
    QCOMPARE(p.decomposeParDict->load(), 0);
    RUN_OK(fixture, "decomposePar");
    QVERIFY(QFileInfo::exists(fixture.path("processor3")));
    p.loadExecutionType("Parallel", true);
    const StepResult parallel = fixture.run("run");
    QVERIFY2(parallel.success, qPrintable(parallel.text + fixture.log().right(3000)));
    QCOMPARE(parallel.text, QStringLiteral("mpirun -np 4 tiDlox -parallel End"));
    QVERIFY(fixture.log().contains("nProcs : 4"));
    QVERIFY(QFileInfo::exists(fixture.path("processor3/0.05/alpha.water")));

    // A long serial run, stopped.
    p.loadExecutionType("Serial", true);
    QVERIFY(OpenFoamCase::replaceInFile(fixture.path("system/controlDict"), "endTime         0.05;",
                                        "endTime         1000;"));
    const QString decoyFolder = fixture.dir.filePath("decoy");
    QVERIFY(QDir().mkpath(decoyFolder));
    QVERIFY(GoldenFile::write(decoyFolder + "/tiDlox", "#!/bin/sh\nsleep 300\n"));
    QVERIFY(QFile::setPermissions(decoyFolder + "/tiDlox", QFile::ReadOwner | QFile::ExeOwner));
    QProcess decoy;
    decoy.setWorkingDirectory(decoyFolder);
    decoy.start(decoyFolder + "/tiDlox", QStringList());
    QVERIFY(decoy.waitForStarted());
    const auto endDecoy = qScopeGuard([&decoy] {
        decoy.kill();
        decoy.waitForFinished();
    });
    QSignalSpy spy(fixture.runner.get(), &FunctionsFOAM::finishThread);
    const int logSize = fixture.log().size();
    QVERIFY(fixture.runner->execute("run"));
    QTRY_VERIFY_WITH_TIMEOUT(fixture.log().mid(logSize).contains("\nTime = "), 60000);
    QVERIFY(ProjectTestKit::processesIn(fixture.folder).contains("interFoam"));
    QVERIFY(fixture.runner->executeStop());
    QVERIFY(spy.wait(10000));
    const StepResult stopped = spy.first().first().value<StepResult>();
    QVERIFY(stopped.stopped);
    QVERIFY2(stopped.text.startsWith(QStringLiteral("tiDlox stopped")), qPrintable(stopped.text));
    QTRY_COMPARE_WITH_TIMEOUT(ProjectTestKit::processesIn(fixture.folder), QStringList(), 10000);
    QCOMPARE(decoy.state(), QProcess::Running);

    MessageRecorder recorder;
    const StepResult clean = p.cleanCaseFoam(nullptr, nullptr);
    QVERIFY2(clean.success, qPrintable(clean.text));
    QStringList left = QDir(fixture.folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    QCOMPARE(left, QStringList({"0.orig", OddName + ".foam", "constant", "system"}));
    QCOMPARE(QDir(fixture.path("constant/polyMesh")).entryList(QDir::Files), QStringList());
}

// A run that writes every time step, on a mesh whose fields take a while to
// write, stopped as soon as a new time folder appears: the solver is killed
// while it writes. Whatever the stop cut off is gone, and the newest time
// left is read whole by OpenFOAM itself (decomposePar reads every field).
void tst_FunctionsFOAMOpenFoam::stopLeavesNoTimeFolderCutOff()
{
    Fixture fixture;
    QVERIFY(fixture.created);
    QVERIFY(OpenFoamCase::writeBaseCaseAsProject(fixture.folder));
    QVERIFY(OpenFoamCase::replaceInFile(fixture.path("system/blockMeshDict"), "(20 1 10)", "(400 1 150)"));
    QVERIFY(OpenFoamCase::replaceInFile(fixture.path("system/controlDict"), "endTime         0.05;",
                                        "endTime         1000;"));
    QVERIFY(OpenFoamCase::replaceInFile(fixture.path("system/controlDict"), "writeControl    adjustableRunTime;",
                                        "writeControl    timeStep;"));
    QVERIFY(OpenFoamCase::replaceInFile(fixture.path("system/controlDict"), "writeInterval   0.05;",
                                        "writeInterval   1;"));
    QVERIFY(OpenFoamCase::replaceInFile(fixture.path("system/controlDict"), "writePrecision  6;",
                                        "writePrecision  17;"));
    QVERIFY(fixture.open());
    ProcessProject &p = *fixture.project;
    p.setMapBoundaryName_static("inlet", "outlet", "front", "back", "bottom", "top");
    RUN_OK(fixture, "blockMesh");
    RUN_OK(fixture, "setFields");

    QSignalSpy spy(fixture.runner.get(), &FunctionsFOAM::finishThread);
    QVERIFY(fixture.runner->execute("run"));
    // The stop follows the folder of the second written step as closely as
    // a poll can: the solver is in the middle of filling it.
    QElapsedTimer waited;
    waited.start();
    while (listTimeFolders(fixture.folder).size() < 3 && waited.elapsed() < 120000)
        QThread::usleep(200);
    const QList<TimeFolder> times = listTimeFolders(fixture.folder);
    QVERIFY2(times.size() >= 3, qPrintable(fixture.log().right(2000)));
    QVERIFY(fixture.runner->executeStop());
    QVERIFY(spy.wait(20000));
    const StepResult stopped = spy.first().first().value<StepResult>();
    QVERIFY(stopped.stopped);
    qInfo("%s", qPrintable(stopped.text));
    QVERIFY(stopped.text.startsWith(QStringLiteral("interFoam stopped")));
    // On a loaded machine the solver may be past the second folder when the
    // stop lands: the folder removed is the one the message names.
    const QRegularExpression removed(QStringLiteral("cut off the time folder (\\S+) while it was written; it has been removed"));
    const QRegularExpressionMatch cut = removed.match(stopped.text);
    if (cut.hasMatch())
        QVERIFY2(!QFileInfo::exists(fixture.path(cut.captured(1))), qPrintable(stopped.text));
    else
        QVERIFY2(!stopped.text.contains(QStringLiteral("has been removed")), qPrintable(stopped.text));

    QVERIFY(ProjectTestKit::writeDecomposeParDict(p, 2));
    const OpenFoamCase::Result read = OpenFoamCase::run(fixture.folder, QStringLiteral("decomposePar -latestTime"));
    QVERIFY2(read.exitCode == 0, qPrintable(read.report()));
}

// The utility ends well on a dictionary that names no surface: the step is
// no success and says why.
void tst_FunctionsFOAMOpenFoam::surfaceFeatureExtractThatExtractsNothingFails()
{
    Fixture fixture;
    QVERIFY(fixture.created);
    QVERIFY(OpenFoamCase::writeBaseCaseAsProject(fixture.folder));
    QVERIFY(fixture.open());
    const QString dict = fixture.path("system/surfaceFeatureExtractDict");
    QVERIFY(GoldenFile::write(dict, "FoamFile\n{\n    version 2.0;\n    format ascii;\n    class dictionary;\n"
                                    "    object surfaceFeatureExtractDict;\n}\n"));
    const StepResult nothing = fixture.run("surfaceFeatureExtract");
    QVERIFY(!nothing.success);
    QCOMPARE(nothing.text, "surfaceFeatureExtract extracted nothing: " + dict + " lists no surface.");
}

void tst_FunctionsFOAMOpenFoam::porousZoneWithoutCellsInsideFailsSetFields_data()
{
    QTest::addColumn<QList<double>>("body"); // x0 y0 z0 x1 y1 z1 of the zone's box
    QTest::addColumn<QString>("failure");    // empty: setFields ends

    // The base case's mesh: 2 x 0.1 x 0.5 m in cells of 0.1 x 0.1 x 0.05 m.
    QTest::newRow("a body in the mesh") << QList<double>{0.5, -1, -1, 0.9, 1, 0.2} << QString();
    QTest::newRow("a body beside the mesh")
        << QList<double>{5, -1, -1, 6, 1, 1}
        << "setFields failed: The porous zone reef.stl got no cell: its surface lies outside the mesh, or between "
           "cell centres.";
    // It cuts the cells on either side of x = 0.5 and holds none of their centres (0.45, 0.55).
    QTest::newRow("a body thinner than a cell")
        << QList<double>{0.47, -1, -1, 0.53, 1, 0.2}
        << "setFields failed: The porous zone reef.stl got 6 cells, none of them inside its surface: the body is "
           "not in the mesh (snappyHexMesh cut it out as an obstacle), or it is thinner than a cell.";
}

// setFields with a porous zone also writes the cells' centres and fails when
// the zone got no cell inside its surface; the centres never stay in 0.
void tst_FunctionsFOAMOpenFoam::porousZoneWithoutCellsInsideFailsSetFields()
{
    QFETCH(QList<double>, body);
    QFETCH(QString, failure);
    Fixture fixture;
    QVERIFY(fixture.created);
    QVERIFY(OpenFoamCase::writeBaseCaseAsProject(fixture.folder));
    QVERIFY(QDir().mkpath(fixture.path("constant/triSurface")));
    QVERIFY(GoldenFile::write(fixture.path("constant/triSurface/reef.stl"),
                              boxStl(body[0], body[1], body[2], body[3], body[4], body[5])));
    QVERIFY(OpenFoamCase::replaceInFile(
        fixture.path("system/setFieldsDict"), "    volScalarFieldValue alpha.water 0\n",
        "    volScalarFieldValue alpha.water 0\n    volScalarFieldValue porosityIndex 0\n"));
    QVERIFY(OpenFoamCase::replaceInFile(fixture.path("system/setFieldsDict"), "    }\n);",
                                        "    }\n    surfaceToCell\n    {\n"
                                        "        file            \"./constant/triSurface/reef.stl\";\n"
                                        "        outsidePoints   ((1.5 0.05 0.45));\n        includeCut      true;\n"
                                        "        includeInside   true;\n        includeOutside  false;\n"
                                        "        nearDistance    -1;\n        curvature       -100;\n"
                                        "        fieldValues\n        (\n"
                                        "            volScalarFieldValue porosityIndex 1\n        );\n    }\n);"));
    QString porosity = GoldenFile::read(fixture.path("0.orig/alpha.water"));
    porosity.replace("object      alpha.water;", "object      porosityIndex;");
    porosity.replace(QRegularExpression("top\\s*\\{[^}]*\\}"), "top\n    {\n        type            zeroGradient;\n    }");
    QVERIFY(GoldenFile::write(fixture.path("0.orig/porosityIndex"), porosity));
    QVERIFY(fixture.open());
    QCOMPARE(fixture.project->setFieldsDict->regions().surfaces.size(), 1);
    fixture.project->setMapBoundaryName_static("inlet", "outlet", "front", "back", "bottom", "top");
    RUN_OK(fixture, "blockMesh");

    const StepResult set = fixture.run("setFields");
    QVERIFY2(set.success == failure.isEmpty(), qPrintable(set.text + fixture.log().right(3000)));
    if (!failure.isEmpty())
        QCOMPARE(set.text, failure);
    else
        QVERIFY(GoldenFile::read(fixture.path("0/porosityIndex")).contains("nonuniform"));
    QCOMPARE(QDir(fixture.path("0")).entryList({"C", "Cx", "Cy", "Cz", "V"}), QStringList());
}

// Debian's own environment script is noisy on standard error but succeeds:
// the step succeeds and the noise is in the run log.
void tst_FunctionsFOAMOpenFoam::blockMeshWithDebianFolder()
{
    Fixture fixture;
    QVERIFY(fixture.created);
    QVERIFY(fixture.open());
    ProcessProject &p = *fixture.project;
    QCOMPARE(p.loadPathOpenFoam("/usr/share/openfoam", true), 0);
    QCOMPARE(p.controlDict->createFile(), 0);
    QCOMPARE(p.blockMeshDict->save(), 0);
    const StepResult result = fixture.run("blockMesh");
    QVERIFY2(result.success, qPrintable(result.text));
    QCOMPARE(result.text, QStringLiteral("blockMesh End"));
    QVERIFY(QFileInfo::exists(fixture.path("constant/polyMesh/boundary")));
    QCOMPARE(p.boundary->LstBoundary().size(), 6);
}

void tst_FunctionsFOAMOpenFoam::meshStepsAfterARunToALaterTime_data()
{
    QTest::addColumn<QString>("location"); // locationInMesh
    QTest::addColumn<bool>("solved");      // the later time written by interFoam; else a moving paddle's 7.5 made here
    QTest::addColumn<QString>("failure");  // empty: snappyHexMesh ends well

    // The base case's mesh: 2 x 0.1 x 0.5 m in 20 x 1 x 10 cells; the
    // obstacle takes about the 4 x 4 cells of x 0.8..1.2, z 0.15..0.35.
    QTest::newRow("locationInMesh in the water, after interFoam") << "0.13 0.05 0.13" << true << QString();
    QTest::newRow("locationInMesh in the water, a paddle's mesh in 7.5") << "0.13 0.05 0.13" << false << QString();
    QTest::newRow("locationInMesh inside the obstacle")
        << "1.03 0.05 0.23" << false << "snappyHexMesh -overwrite failed: snappyHexMesh kept the wrong region: ";
}

// A run to a later time with controlDict's startFrom latestTime: OpenFOAM's
// utilities would read and write the mesh and fields of that time (and of
// its polyMesh, where a moving paddle wrote one). The mesh steps and
// setFields work on constant/polyMesh and 0, the region check sees the mesh
// snappyHexMesh made, and the later time is left as the run wrote it.
void tst_FunctionsFOAMOpenFoam::meshStepsAfterARunToALaterTime()
{
    QFETCH(QString, location);
    QFETCH(bool, solved);
    QFETCH(QString, failure);
    Fixture fixture;
    QVERIFY(fixture.created);
    QVERIFY(OpenFoamCase::writeBaseCaseAsProject(fixture.folder));
    QVERIFY(OpenFoamCase::replaceInFile(fixture.path("system/controlDict"), "startFrom       startTime;",
                                        "startFrom       latestTime;"));
    QVERIFY(GoldenFile::write(fixture.path("system/snappyHexMeshDict"), ProjectTestKit::castellatedSnappyDict(location)));
    QVERIFY(QDir().mkpath(fixture.path("constant/triSurface")));
    QVERIFY(GoldenFile::write(fixture.path("constant/triSurface/obstacle.stl"), boxStl(0.82, -1, 0.17, 1.18, 1, 0.33)));
    QVERIFY(fixture.open());
    fixture.project->setMapBoundaryName_static("inlet", "outlet", "front", "back", "bottom", "top");
    RUN_OK(fixture, "blockMesh");
    const QString later = solved ? QStringLiteral("0.05") : QStringLiteral("7.5");
    if (solved) {
        RUN_OK(fixture, "setFields");
        RUN_OK(fixture, "run");
        QVERIFY(QFileInfo(fixture.path(later + "/alpha.water")).isFile());
        // The steps as a user takes them again: the block mesh first.
        RUN_OK(fixture, "blockMesh");
    } else {
        QVERIFY(QDir().mkpath(fixture.path("7.5/polyMesh")));
        for (const QString &field : QDir(fixture.path("0.orig")).entryList(QDir::Files))
            QVERIFY(QFile::copy(fixture.path("0.orig/" + field), fixture.path("7.5/" + field)));
        QVERIFY(QFile::copy(fixture.path("constant/polyMesh/points"), fixture.path("7.5/polyMesh/points")));
    }
    const QStringList run = ProjectTestKit::snapshot(fixture.path(later));

    const StepResult snappy = fixture.run("snappyHexMesh");
    QVERIFY2(snappy.success == failure.isEmpty(), qPrintable(snappy.text + fixture.log().right(3000)));
    QCOMPARE(ProjectTestKit::snapshot(fixture.path(later)), run);
    QCOMPARE(QDir(fixture.dir.path()).entryList({"INJECTED"}), QStringList());
    if (!failure.isEmpty()) {
        QVERIFY2(snappy.text.startsWith(failure), qPrintable(snappy.text));
        // The obstacle's inside is not kept: the block mesh is back.
        QCOMPARE(cellsOf(fixture.path("constant/polyMesh")), 200);
        QCOMPARE(snappy.afterwards, QStringLiteral("The previous constant/polyMesh is back in its place."));
        return;
    }
    const int cells = cellsOf(fixture.path("constant/polyMesh"));
    QVERIFY2(cells >= 180 && cells < 200, qPrintable(QString::number(cells)));
    RUN_OK(fixture, "checkMesh");
    QVERIFY(fixture.log().contains("Create mesh for time = constant"));
    // The obstacle's walls, in the fields setFields copies from 0.orig.
    for (const QString &field : QDir(fixture.path("0.orig")).entryList(QDir::Files))
        QVERIFY(OpenFoamCase::replaceInFile(fixture.path("0.orig/" + field), "boundaryField\n{",
                                            "boundaryField\n{\n    obstacle { type zeroGradient; }"));
    RUN_OK(fixture, "setFields");
    QVERIFY(GoldenFile::read(fixture.path("0/alpha.water")).contains(QStringLiteral("nonuniform List<scalar> \n%1\n").arg(cells)));
    QCOMPARE(ProjectTestKit::snapshot(fixture.path(later)), run);
}

void tst_FunctionsFOAMOpenFoam::setFieldsSetsZeroWhateverTheStart_data()
{
    QTest::addColumn<QString>("start");  // controlDict's startFrom and startTime lines
    QTest::addColumn<bool>("laterTime"); // a run's time 9 stands in the case

    const QString startTime9 = QStringLiteral("startFrom       startTime;\nstartTime       9;");
    QTest::newRow("startTime 9, a time 9 there") << startTime9 << true;
    QTest::newRow("startTime 9, no time 9") << startTime9 << false;
    QTest::newRow("latestTime, a time 9 there") << QStringLiteral("startFrom       latestTime;\nstartTime       0;") << true;
    QTest::newRow("firstTime") << QStringLiteral("startFrom       firstTime;\nstartTime       9;") << true;
}

// setFields works on the fields of the time controlDict starts from, and
// has no option to choose another: it sets 0 however controlDict starts,
// and controlDict keeps its bytes (OpenFOAM's setFields reads it).
void tst_FunctionsFOAMOpenFoam::setFieldsSetsZeroWhateverTheStart()
{
    QFETCH(QString, start);
    QFETCH(bool, laterTime);
    Fixture fixture;
    QVERIFY(fixture.created);
    QVERIFY(OpenFoamCase::writeBaseCaseAsProject(fixture.folder));
    QVERIFY(OpenFoamCase::replaceInFile(fixture.path("system/controlDict"),
                                        "startFrom       startTime;\nstartTime       0;", start));
    QVERIFY(fixture.open());
    fixture.project->setMapBoundaryName_static("inlet", "outlet", "front", "back", "bottom", "top");
    RUN_OK(fixture, "blockMesh");
    if (laterTime) {
        QVERIFY(QDir().mkpath(fixture.path("9")));
        for (const QString &field : QDir(fixture.path("0.orig")).entryList(QDir::Files))
            QVERIFY(QFile::copy(fixture.path("0.orig/" + field), fixture.path("9/" + field)));
    }
    const QStringList later = ProjectTestKit::snapshot(fixture.path("9"));
    const QStringList system = ProjectTestKit::snapshot(fixture.path("system"));
    const QByteArray controlDict = GoldenFile::read(fixture.path("system/controlDict")).toUtf8();

    RUN_OK(fixture, "setFields");
    QVERIFY2(fixture.log().contains("Create mesh for time = 0\n"), qPrintable(fixture.log().right(3000)));
    // Water below z = 0.5: half the 200 cells hold 1.
    const QString alpha = GoldenFile::read(fixture.path("0/alpha.water"));
    QVERIFY2(alpha.contains(QStringLiteral("nonuniform List<scalar> \n200\n")), qPrintable(alpha.left(800)));
    QCOMPARE(alpha.count(QStringLiteral("\n1\n")), 100);
    QCOMPARE(GoldenFile::read(fixture.path("system/controlDict")).toUtf8(), controlDict);
    QCOMPARE(ProjectTestKit::snapshot(fixture.path("system")), system);
    QCOMPARE(ProjectTestKit::snapshot(fixture.path("9")), later);
}

void tst_FunctionsFOAMOpenFoam::blockMeshKeepsWhatOpenFoamKeeps_data()
{
    QTest::addColumn<bool>("oldLocation"); // blockMeshDict in constant/polyMesh
    QTest::addColumn<int>("cells");        // of the mesh made

    QTest::newRow("blockMeshDict in constant/polyMesh") << true << 50;
    // OpenFOAM removes the whole folder then, the notes with it: the step keeps them.
    QTest::newRow("blockMeshDict in system") << false << 200;
}

// The user's files beside the mesh stay, as OpenFOAM's own blockMesh keeps
// them on the same folder (its old dictionary location): only the mesh files
// and the sets go, and the mesh is made from the dictionary OpenFOAM reads.
void tst_FunctionsFOAMOpenFoam::blockMeshKeepsWhatOpenFoamKeeps()
{
    QFETCH(bool, oldLocation);
    QFETCH(int, cells);
    Fixture fixture;
    QVERIFY(fixture.created);
    QVERIFY(OpenFoamCase::writeBaseCaseAsProject(fixture.folder));
    QVERIFY(fixture.open());
    fixture.project->setMapBoundaryName_static("inlet", "outlet", "front", "back", "bottom", "top");
    RUN_OK(fixture, "blockMesh");
    const QDir mesh(fixture.path("constant/polyMesh"));
    QVERIFY(mesh.mkpath("sets") && GoldenFile::write(mesh.filePath("sets/mySet"), "set\n"));
    QVERIFY(GoldenFile::write(mesh.filePath("my-notes.txt"), "notes\n"));
    QVERIFY(GoldenFile::write(mesh.filePath("cellZones"), "zones\n"));
    if (oldLocation) {
        const QString dict = GoldenFile::read(fixture.path("system/blockMeshDict"));
        QVERIFY(dict.contains("(20 1 10)"));
        QVERIFY(GoldenFile::write(mesh.filePath("blockMeshDict"), QString(dict).replace("(20 1 10)", "(10 1 5)")));
    }
    const QString twin = fixture.dir.filePath("twin");
    QCOMPARE(QProcess::execute("cp", {"-a", fixture.folder, twin}), 0);
    const OpenFoamCase::Result own = OpenFoamCase::run(twin, "blockMesh");
    QVERIFY2(own.exitCode == 0, qPrintable(own.report()));

    RUN_OK(fixture, "blockMesh");
    QCOMPARE(cellsOf(mesh.path()), cells);
    // The boundary file is the one the roles made 2D afterwards.
    QStringList expected = ProjectTestKit::snapshot(twin + "/constant/polyMesh").filter(QRegularExpression("^(?!boundary: )"));
    if (!oldLocation)
        expected = QStringList{"my-notes.txt: notes\n"} + expected;
    expected.sort();
    QStringList made = ProjectTestKit::snapshot(mesh.path()).filter(QRegularExpression("^(?!boundary: )"));
    made.sort();
    QCOMPARE(made, expected);
}

// After an extrusion the mesh is the slab, thinner than the block box: a
// locationInMesh inside the box but beside the slab fails snappyHexMesh, and
// the hint names the mesh and its bounds, not the box it is already in.
void tst_FunctionsFOAMOpenFoam::snappyHexMeshOutsideTheExtrudedSlab()
{
    Fixture fixture;
    QVERIFY(fixture.created);
    QVERIFY(OpenFoamCase::writeBaseCaseAsProject(fixture.folder));
    QVERIFY(fixture.open());
    ProcessProject &p = *fixture.project;
    p.setMapBoundaryName_static("inlet", "outlet", "front", "back", "bottom", "top");
    RUN_OK(fixture, "blockMesh");
    // front (y = 0) extruded 0.04 m into the 0.1 m deep box.
    QCOMPARE(p.extrudeMeshDict->save(), 0);
    RUN_OK(fixture, "extrudeMesh");
    QCOMPARE(p.snappyHexMeshDict->save(), 0);
    QCOMPARE(p.snappyHexMeshDict->moveLocationInMesh({1.0, 0.07, 0.25}), 0);

    const StepResult snapped = fixture.run("snappyHexMesh");
    QVERIFY(!snapped.success);
    const StepFailure failure(snapped, QStringLiteral("snappyHexMesh"));
    QCOMPARE(failure.headline(), QStringLiteral("FOAM FATAL ERROR: Point (1 0.07 0.25) is not inside the mesh or on "
                                                "a face or edge.\nBounding box of the mesh:(0 0 0) (2 0.04 1)"));
    QCOMPARE(failure.hint(), QStringLiteral("Set locationInMesh on Mesh > Castellated Controls to a point inside the "
                                            "mesh that blockMesh or extrudeMesh made last (x 0 to 2, y 0 to 0.04 and "
                                            "z 0 to 1) and outside every obstacle, save, then run snappyHexMesh again "
                                            "(after blockMesh, when the box changed since the mesh was made)"));
}

// snappyHexMesh keeps its refinement history beside the mesh it made and
// reads it again; v1912's blockMesh -noClean and extrudeMesh keep it too,
// beside a mesh it does not fit. Here a new mesh replaces the history with
// the old mesh (the log names it), and snappyHexMesh refines the new one.
void tst_FunctionsFOAMOpenFoam::refinementHistoryGoesWithItsMesh()
{
    Fixture fixture;
    QVERIFY(fixture.created);
    QVERIFY(OpenFoamCase::writeBaseCaseAsProject(fixture.folder));
    QVERIFY(GoldenFile::write(fixture.path("system/snappyHexMeshDict"), ProjectTestKit::castellatedSnappyDict("0.13 0.05 0.13")));
    QVERIFY(QDir().mkpath(fixture.path("constant/triSurface")));
    QVERIFY(GoldenFile::write(fixture.path("constant/triSurface/obstacle.stl"), boxStl(0.82, -1, 0.17, 1.18, 1, 0.33)));
    QVERIFY(fixture.open());
    fixture.project->setMapBoundaryName_static("inlet", "outlet", "front", "back", "bottom", "top");
    const QDir mesh(fixture.path("constant/polyMesh"));
    const QStringList history = {"cellLevel", "level0Edge", "pointLevel", "surfaceIndex"};
    const QString gone = "Gone with the previous constant/polyMesh (the new one has none of them): "
                         "constant/polyMesh/pointZones, constant/polyMesh/faceZones, constant/polyMesh/cellZones, "
                         "constant/polyMesh/cellLevel, constant/polyMesh/pointLevel, constant/polyMesh/level0Edge, "
                         "constant/polyMesh/surfaceIndex.";
    QVERIFY(GoldenFile::write(mesh.filePath("my-notes.txt"), "mine\n"));

    RUN_OK(fixture, "blockMesh");
    RUN_OK(fixture, "snappyHexMesh");
    const int snapped = cellsOf(mesh.path());
    QCOMPARE(mesh.entryList(history, QDir::Files), history);
    const StepResult block = fixture.run("blockMesh");
    QVERIFY2(block.success, qPrintable(block.text));
    QCOMPARE(block.afterwards, gone);
    QCOMPARE(mesh.entryList(history, QDir::Files), QStringList());
    QCOMPARE(cellsOf(mesh.path()), 200);
    // Once aborted: "Number of cells in mesh:200 does not equal size of cellLevel".
    RUN_OK(fixture, "snappyHexMesh");
    QCOMPARE(cellsOf(mesh.path()), snapped);
    QCOMPARE(mesh.entryList(history, QDir::Files), history);

    // The slab extruded from the refined mesh fits none of it either.
    QCOMPARE(fixture.project->extrudeMeshDict->save(), 0);
    const StepResult slab = fixture.run("extrudeMesh");
    QVERIFY2(slab.success, qPrintable(slab.text + fixture.log().right(2000)));
    QCOMPARE(slab.afterwards, QString(gone).replace("constant/polyMesh/pointZones, constant/polyMesh/faceZones, "
                                                    "constant/polyMesh/cellZones, ", ""));
    QCOMPARE(mesh.entryList(history, QDir::Files), QStringList());
    QCOMPARE(GoldenFile::read(mesh.filePath("my-notes.txt")), QStringLiteral("mine\n"));
    RUN_OK(fixture, "checkMesh");
}

// The page's default thickness (0.04 m) on a flume 0.1 m wide: extrudeMesh
// ends well, with a mesh narrower than the pages' flume; its report says
// so, naming the probe and the line that lie outside it.
void tst_FunctionsFOAMOpenFoam::extrusionNarrowerThanTheFlumeIsSaid()
{
    Fixture fixture;
    QVERIFY(fixture.created);
    QVERIFY(OpenFoamCase::writeBaseCaseAsProject(fixture.folder));
    const QString controlDict = fixture.path("system/controlDict");
    QVERIFY(GoldenFile::write(
        controlDict,
        GoldenFile::read(controlDict)
            + "functions\n{\n    probes\n    {\n        type probes;\n        libs (\"libsampling.so\");\n"
              "        writeControl writeTime;\n        probeLocations\n        (\n            (1 0.02 0.5)\n"
              "            (1 0.05 0.5)\n        );\n        fields (p U);\n    }\n"
              "    line\n    {\n        type sets;\n        libs (\"libsampling.so\");\n        writeControl writeTime;\n"
              "        interpolationScheme cellPoint;\n        setFormat raw;\n        sets\n        (\n"
              "            gauge\n            {\n                type uniform;\n                axis distance;\n"
              "                start (1 0.08 0);\n                end (1 0.08 1);\n                nPoints 11;\n"
              "            }\n        );\n        fields (alpha.water);\n    }\n}\n"));
    QVERIFY(fixture.open());
    QCOMPARE(fixture.project->controlDict->functions().locations.size(), 2);
    fixture.project->setMapBoundaryName_static("inlet", "outlet", "front", "back", "bottom", "top");
    RUN_OK(fixture, "blockMesh");
    QCOMPARE(fixture.project->extrudeMeshDict->thickness(), 0.04);
    QCOMPARE(fixture.project->extrudeMeshDict->save(), 0);

    const StepResult slab = fixture.run("extrudeMesh");
    QVERIFY2(slab.success, qPrintable(slab.text + fixture.log().right(2000)));
    QVERIFY(fixture.log().contains("Mesh bounding box : (0 0 0) (2 0.04 1)"));
    QCOMPARE(slab.warning, QStringLiteral("extrudeMesh makes the mesh y 0 to 0.04 across (0.04 m), where the block mesh "
                                          "is y 0 to 0.1 (0.1 m): the thickness on Mesh > ExtrudeMesh is not the "
                                          "flume's width. Outside the mesh then: point probe 2 (y 0.05), the line "
                                          "probe gauge (y 0.08)."));
}

QTEST_MAIN(tst_FunctionsFOAMOpenFoam)
#include "tst_FunctionsFOAMOpenFoam.moc"
