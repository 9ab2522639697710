// The step runner against a stand-in OpenFOAM folder whose etc/bashrc puts
// small scripts first on PATH: each stands for a utility that fails silently,
// warns and succeeds, sleeps until stopped, or writes a boundary file.

#include "CaseEntry.h"
#include "DiskChangeRecorder.h"
#include "FileAlphaWater.h"
#include "FileBlockMeshDict.h"
#include "FileBoundary.h"
#include "FileControlDict.h"
#include "FileDecomposeParDict.h"
#include "FileG.h"
#include "FilePorosityIndex.h"
#include "FileSizeLimit.h"
#include "FunctionsFOAM.h"
#include "GoldenFile.h"
#include "OwnProcess.h"
#include "HostileFiles.h"
#include "MessageRecorder.h"
#include "ProcessProject.h"
#include "ProjectTestKit.h"
#include "ShellCommand.h"
#include "StandInOpenFoam.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

#include <QApplication>

#include <csignal>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QString BoundaryInput = QStringLiteral(TIDLOX_TEST_DATA_DIR "/casefiles/fields/boundary_blockMesh.input");
// The other files of a mesh, empty but whole, as the mesh steps must leave them.
// Set in the environment of the test run again as a window that runs a step.
const char *const StepWindowVariable = "TIDLOX_TEST_STEP_WINDOW";
const QString StandInMesh = QStringLiteral(TIDLOX_TEST_DATA_DIR "/project/standInMesh");

const char *const Bashrc = R"sh(# stand-in environment: records its arguments, puts the stand-ins first
echo "$#" > bashrc.arguments
PATH="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)/bin:$PATH"
)sh";

struct StandIn {
    const char *name;
    const char *script;
};

const StandIn StandIns[] = {
    {"checkMesh", "exit 1\n"},
    {"topoSet", "echo 'Warning: no cell set given' >&2\necho 'topoSet output'\n"},
    {"extrudeMesh", "echo 'End of input reached too early' >&2\nexit 2\n"},
    {"mpirun", "echo \"mpirun $*\"\n"},
    // Sleeps when asked to, so that a run can be stopped; reports its process group.
    {"tiDlox",
     "echo \"tiDlox $* group $(cut -d' ' -f5 /proc/$$/stat)\"\n"
     // What it sees of the case, and a failure when asked for one.
     "ls -a > tiDlox.saw\n"
     "if [ -f sleep.request ]; then sleep 300; fi\n"
     "if [ -f fail.request ]; then echo 'FOAM FATAL ERROR: cannot find file \"1e9/p_rgh\"' >&2; exit 1; fi\n"},
    // The utilities that end in a post-step lift a file-size limit the test
    // sets for the application only (a child may raise its soft limit).
    // Asked to, it waits for the test's go once it runs (the record of the
    // running step written before it).
    {"blockMesh", "ulimit -f unlimited\n"
                  "if [ -f blockMesh.wait ]; then touch blockMesh.running; while [ ! -f blockMesh.go ]; do sleep 0.05; done; fi\n"},
    // Asked to, it waits for the test's go once it runs (the copy of the mesh
    // it reads made before it).
    {"snappyHexMesh", "ulimit -f unlimited\necho 'snappyHexMesh output'\n"
                      "if [ -f snappy.wait ]; then touch snappy.running; while [ ! -f snappy.go ]; do sleep 0.05; done; fi\n"},
    // Warns on standard output for each field the dictionary names that has no file, as setFields does.
    {"setFields",
     "echo ran > setFields.ran\n"
     // Waits to be cut off; with setFields.deaf, deaf to SIGTERM (the shell and its sleep).
     "if [ -f setFields.deaf ]; then trap '' TERM; fi\n"
     "if [ -f setFields.sleep ]; then sleep 300; fi\n"
     "for f in alpha.water porosityIndex; do\n"
     "    [ -f \"0/$f\" ] || printf -- '--> FOAM Warning :\\n    Field %s not found\\n' \"$f\"\n"
     "done\necho End\n"},
    {"decomposePar", "echo ran > decomposePar.ran\n"},
};

bool writeScript(const QString &path, const QString &text)
{
    return GoldenFile::write(path, text)
           && QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

// The stand-in folder, under a name with a blank.
bool writeStandIn(const QString &folder)
{
    if (!QDir().mkpath(folder + "/etc") || !QDir().mkpath(folder + "/bin"))
        return false;
    if (!GoldenFile::write(folder + "/etc/bashrc", QString::fromUtf8(Bashrc)))
        return false;
    for (const StandIn &standIn : StandIns) {
        const QString mesh = QLatin1String(standIn.name) == "blockMesh" ? StandInOpenFoam::meshScript() : QString();
        if (!writeScript(folder + "/bin/" + standIn.name, QStringLiteral("#!/bin/sh\n") + standIn.script + mesh))
            return false;
    }
    return true;
}

QStringList filesNamed(const QString &root, const QString &name)
{
    QStringList found;
    QDirIterator it(root, {name}, QDir::AllEntries | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        found.append(it.next());
    return found;
}

struct Fixture
{
    explicit Fixture(const QString &name = QStringLiteral("flume1"))
        : folder(dir.filePath(name))
        , openFoam(dir.filePath(QStringLiteral("open foam")))
        , project(new ProcessProject(folder))
    {
        StandInOpenFoam::setMeshEnvironment();
        ready = writeStandIn(openFoam) && project->createProject() == 1
                && project->loadPathOpenFoam(openFoam, true) == 0;
    }
    ~Fixture()
    {
        runner.reset();
        project.reset();
        dir.setAutoRemove(!QTest::currentTestFailed());
    }

    QString log() const { return GoldenFile::read(project->pathFileExecLog()); }

    // Runs \a code and waits for its one result.
    StepResult run(const QString &code)
    {
        if (!runner)
            runner = std::make_unique<FunctionsFOAM>(project.get());
        QSignalSpy spy(runner.get(), &FunctionsFOAM::finishThread);
        if (!runner->execute(code) || !spy.wait(60000) || spy.size() != 1)
        {
            StepResult none;
            none.text = QStringLiteral("no result");
            return none;
        }
        return spy.first().first().value<StepResult>();
    }

    QTemporaryDir dir;
    QString folder;
    QString openFoam;
    std::unique_ptr<ProcessProject> project;
    std::unique_ptr<FunctionsFOAM> runner;
    bool ready = false;
};

} // namespace

class tst_FunctionsFOAM : public QObject
{
    Q_OBJECT

private slots:
    void results_data();
    void results();
    void folderIsNeverParsedByTheShell();
    void hostileLogRefusesTheStep_data();
    void hostileLogRefusesTheStep();
    void logSwappedOnceOpenTakesNoOutput_data();
    void logSwappedOnceOpenTakesNoOutput();
    void refusedWithoutOpenFoamOrWhileRunning();
    void blockMeshPostStepRunsOnGuiThread();
    void blockMeshPostStepMakesTheFieldsFollow_data();
    void blockMeshPostStepMakesTheFieldsFollow();
    void setFieldsWithoutTheWaterFileFails_data();
    void setFieldsWithoutTheWaterFileFails();
    void failedPostStepFailsTheStep_data();
    void failedPostStepFailsTheStep();
    void stopEndsThisRunOnly();
    void destroyingTheModelStopsTheStep();
    void destroyingTheRunnerStopsTheStep();
    void foldersPreparedWithoutFollowingLinks_data();
    void foldersPreparedWithoutFollowingLinks();
    void copyOfZeroOrigCanBeStopped();
    void caseFilesWrittenByAStepAreReadAgain();
    void meshWithEmptyFilesFailsBlockMesh();
    void setFieldsCutOffByAKilledWindow_data();
    void setFieldsCutOffByAKilledWindow();
    void linkedTimeFolderIsNeverWrittenOrRemovedThrough_data();
    void linkedTimeFolderIsNeverWrittenOrRemovedThrough();
};

void tst_FunctionsFOAM::results_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("executionType");
    QTest::addColumn<bool>("success");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("logged");

    QTest::newRow("exit 1 without standard error") << "checkMesh" << "Serial" << false
                                                   << "checkMesh failed (exit status 1)" << "";
    QTest::newRow("warning with exit 0") << "topoSet" << "Serial" << true << "topoSet End"
                                         << "topoSet output\nWarning: no cell set given\n";
    QTest::newRow("standard error holding End") << "extrudeMesh" << "Serial" << false
                                                << "End of input reached too early\n" << "";
    QTest::newRow("serial run") << "run" << "Serial" << true << "tiDlox End" << "tiDlox  group";
    QTest::newRow("parallel run") << "run" << "Parallel" << true << "mpirun -np 4 tiDlox -parallel End"
                                  << "mpirun -np 4 tiDlox -parallel\n";
}

void tst_FunctionsFOAM::results()
{
    QFETCH(QString, code);
    QFETCH(QString, executionType);
    QFETCH(bool, success);
    QFETCH(QString, text);
    QFETCH(QString, logged);

    Fixture fixture;
    QVERIFY(fixture.ready);
    fixture.project->loadExecutionType(executionType, true);
    QVERIFY(ProjectTestKit::writeDecomposeParDict(*fixture.project, 4));
    QCOMPARE(fixture.project->decomposeParDict->load(), 0);

    const StepResult result = fixture.run(code);
    QCOMPARE(result.success, success);
    QCOMPARE(result.stopped, false);
    QCOMPARE(result.text, text);
    QVERIFY2(fixture.log().contains(logged), qPrintable(fixture.log()));
    // The environment script is sourced with no positional arguments.
    QCOMPARE(GoldenFile::read(fixture.folder + "/bashrc.arguments"), QStringLiteral("0\n"));
}

// Every character of this name means something to a shell; the step must
// run in that folder and nothing of the name may be executed.
void tst_FunctionsFOAM::folderIsNeverParsedByTheShell()
{
    Fixture fixture(QStringLiteral("a$(id>INJECTED)ü;b&c"));
    QVERIFY(fixture.ready);
    const StepResult result = fixture.run("topoSet");
    QVERIFY2(result.success, qPrintable(result.text));
    QVERIFY(fixture.log().startsWith("topoSet output\n"));
    QCOMPARE(filesNamed(fixture.dir.path(), "INJECTED"), QStringList());
    QCOMPARE(filesNamed(QDir::currentPath(), "INJECTED"), QStringList());
    QVERIFY(QFileInfo::exists(fixture.folder + "/bashrc.arguments"));
}

void tst_FunctionsFOAM::hostileLogRefusesTheStep_data()
{
    QTest::addColumn<int>("kind"); // in HostileFiles::kinds()
    const QList<HostileFiles::Kind> kinds = HostileFiles::kinds();
    for (int k = 0; k < kinds.size(); ++k)
        QTest::newRow(kinds.at(k).name) << k;
}

// A step's output goes to the run log, opened for the shell on the step's
// thread: a log that is a pipe held it for ever, one linked out of the
// project took the output there. The step fails at once, naming the log,
// and runs nothing.
void tst_FunctionsFOAM::hostileLogRefusesTheStep()
{
    QFETCH(int, kind);
    const HostileFiles::Kind hostile = HostileFiles::kinds().at(kind);
    Fixture fixture;
    QVERIFY(fixture.ready);
    const QString outside = HostileFiles::makeOutside(fixture.dir.path());
    const QString log = fixture.project->pathFileExecLog();
    QFile::remove(log);
    QVERIFY(hostile.make(log, outside));
    const QString before = HostileFiles::contents(outside);

    const StepResult result = fixture.run("topoSet");
    QVERIFY(!result.success);
    QCOMPARE(result.text, QStringLiteral("topoSet failed: ") + HostileFiles::reasonFor(hostile.writeReason, log, outside));
    QVERIFY(!QFileInfo::exists(fixture.folder + "/bashrc.arguments"));
    QCOMPARE(HostileFiles::contents(outside), before);
}

void tst_FunctionsFOAM::logSwappedOnceOpenTakesNoOutput_data()
{
    hostileLogRefusesTheStep_data();
}

// The log is checked and opened once, and the program is given that open
// file: a hostile kind put at the log's name after the check (the hook sits
// exactly there) gets none of the output. A log opened again by its name
// would write through the link, into the pipe or the device, or fail.
void tst_FunctionsFOAM::logSwappedOnceOpenTakesNoOutput()
{
    QFETCH(int, kind);
    const HostileFiles::Kind hostile = HostileFiles::kinds().at(kind);
    Fixture fixture;
    QVERIFY(fixture.ready);
    const QString outside = HostileFiles::makeOutside(fixture.dir.path());
    const QString log = fixture.project->pathFileExecLog();
    const QString checked = log + QStringLiteral(".checked");
    QVERIFY(GoldenFile::write(log, "before\n"));
    QString before; // the outside folder once the kind is made

    int pipeReader = -1;
    const auto closeReader = qScopeGuard([&pipeReader] {
        if (pipeReader >= 0)
            ::close(pipeReader);
    });
    bool swapped = false;
    ShellCommand command;
    command.folder = fixture.folder;
    command.command = QStringList{QStringLiteral("echo"), QStringLiteral("program output")};
    command.logPath = log;
    command.afterLogOpened = [&] {
        swapped = QFile::rename(log, checked) && hostile.make(log, outside);
        before = HostileFiles::contents(outside);
        // A reader, so that a writer opening the pipe by its name would not wait but fill it.
        struct stat status;
        if (swapped && ::stat(QFile::encodeName(log).constData(), &status) == 0 && S_ISFIFO(status.st_mode))
            pipeReader = ::open(QFile::encodeName(log).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    };
    const StepResult result = command.run();
    QVERIFY(swapped);
    QVERIFY2(result.success, qPrintable(result.text));
    QCOMPARE(GoldenFile::read(checked), QStringLiteral("before\nprogram output\n"));
    QCOMPARE(HostileFiles::contents(outside), before);
    if (pipeReader >= 0) {
        char piece[64];
        QCOMPARE(::read(pipeReader, piece, sizeof piece), ssize_t(0));
    }
}

void tst_FunctionsFOAM::refusedWithoutOpenFoamOrWhileRunning()
{
    QTemporaryDir dir;
    ProcessProject project(dir.filePath("flume1"));
    QCOMPARE(project.createProject(), 1);
    FunctionsFOAM runner(&project);
    QVERIFY(!runner.execute("checkMesh")); // no OpenFOAM folder
    QVERIFY(!runner.executeStop());

    Fixture fixture;
    QVERIFY(fixture.ready);
    QVERIFY(GoldenFile::write(fixture.folder + "/sleep.request", "\n"));
    fixture.runner = std::make_unique<FunctionsFOAM>(fixture.project.get());
    QSignalSpy spy(fixture.runner.get(), &FunctionsFOAM::finishThread);
    QVERIFY(!fixture.runner->execute("stopSimulation"));
    QVERIFY(!fixture.runner->execute("rm"));
    QVERIFY(!fixture.project->isCommandRunning());
    QVERIFY(fixture.runner->execute("run"));
    QVERIFY(fixture.runner->isRunning());
    QVERIFY(fixture.project->isCommandRunning()); // from the start, before the worker picks it up
    QVERIFY(!fixture.runner->execute("checkMesh"));
    QVERIFY(fixture.runner->executeStop());
    QVERIFY(spy.wait(20000));
    QVERIFY(!fixture.runner->isRunning());
    QVERIFY(!fixture.project->isCommandRunning());
}

// After blockMesh the model gets a new boundary object, made on the GUI
// thread, whose front and back roles' patches are "empty" on a 2D mesh.
void tst_FunctionsFOAM::blockMeshPostStepRunsOnGuiThread()
{
    Fixture fixture;
    QVERIFY(fixture.ready);
    ProcessProject &p = *fixture.project;
    QCOMPARE(p.blockMeshDict->save(), 0);
    QCOMPARE(p.blockMeshDict->load(), 0);
    p.loadSpaceMesh("2D", true);
    p.setMapBoundaryName_static("inlet", "outlet", "front", "back", "bottom", "top");
    // The sets of the mesh that goes go with it; the user's notes stay.
    QVERIFY(QDir(fixture.folder).mkpath("constant/polyMesh/sets/stale"));
    QVERIFY(GoldenFile::write(fixture.folder + "/constant/polyMesh/my-notes.txt", "mine\n"));
    const QPointer<FileBoundary> old = p.boundary;

    const StepResult result = fixture.run("blockMesh");
    QVERIFY2(result.success, qPrintable(result.text));
    QCOMPARE(result.text, QStringLiteral("blockMesh End"));
    QVERIFY(p.boundary != old.data());
    QCOMPARE(p.boundary->thread(), QThread::currentThread());
    QCOMPARE(p.boundary->parent(), &p);
    QStringList types;
    for (const Boundary &patch : p.boundary->LstBoundary())
        types.append(patch.name + " " + patch.type);
    QCOMPARE(types.join(", "),
             QStringLiteral("inlet patch, outlet patch, front empty, back empty, bottom wall, top patch"));
    FileBoundary reread(fixture.folder);
    QCOMPARE(reread.load(), 0);
    QCOMPARE(reread.LstBoundary().at(2).type, QStringLiteral("empty"));
    QVERIFY(p.blockMeshDict->isEmpty_BoundaryMesh_Front("front"));
    QVERIFY(p.blockMeshDict->isEmpty_BoundaryMesh_Back("back"));
    QVERIFY(!QFileInfo::exists(fixture.folder + "/constant/polyMesh/sets"));
    QCOMPARE(GoldenFile::read(fixture.folder + "/constant/polyMesh/my-notes.txt"), QStringLiteral("mine\n"));
    QTRY_VERIFY(old.isNull()); // released once the event loop ran
}

// A 3D flume's field file, meshed again in 2D: the post-step gives its front
// and back "empty" as the mesh now has them. A field it cannot write fails
// the step with the reason, and the file stays as it was.
void tst_FunctionsFOAM::blockMeshPostStepMakesTheFieldsFollow_data()
{
    QTest::addColumn<bool>("writable");
    QTest::newRow("written") << true;
    QTest::newRow("not written") << false;
}

void tst_FunctionsFOAM::blockMeshPostStepMakesTheFieldsFollow()
{
    QFETCH(bool, writable);
    Fixture fixture;
    QVERIFY(fixture.ready);
    ProcessProject &p = *fixture.project;
    p.loadSpaceMesh("2D", true);
    p.setMapBoundaryName_static("inlet", "outlet", "front", "back", "bottom", "top");
    QString field = "FoamFile\n{\n    version     2.0;\n    format      ascii;\n    class       volScalarField;\n"
                    "    object      alpha.water;\n}\n";
    // Longer than the file-size limit below, which the boundary file is not.
    field += QString("// padding\n").repeated(2000);
    field += "dimensions      [0 0 0 0 0 0 0];\ninternalField   uniform 0;\nboundaryField\n{\n";
    for (const char *patch : {"inlet", "outlet", "front", "back", "bottom", "top"})
        field += QString("    %1\n    {\n        type            zeroGradient;\n    }\n").arg(patch);
    field += "}\n";
    QVERIFY(GoldenFile::write(p.alphaWater->path(), field));
    QCOMPARE(p.alphaWater->load(), 0);

    std::unique_ptr<FileSizeLimit> limit;
    if (!writable) {
        limit = std::make_unique<FileSizeLimit>(8000);
        QVERIFY(limit->isActive());
    }
    const StepResult result = fixture.run("blockMesh");
    limit.reset();
    QCOMPARE(FileBoundary(fixture.folder).load(), 0);
    QCOMPARE(p.boundary->LstBoundary().at(2).type, QStringLiteral("empty"));
    QString followed = field;
    for (const char *side : {"front", "back"})
        followed.replace(QString("    %1\n    {\n        type            zeroGradient;").arg(side),
                         QString("    %1\n    {\n        type            empty;").arg(side));
    if (writable) {
        QVERIFY2(result.success, qPrintable(result.text));
        QCOMPARE(GoldenFile::read(p.alphaWater->path()), followed);
        return;
    }
    QVERIFY(!result.success);
    QCOMPARE(result.text, "The file has not been saved. " + p.alphaWater->path() + ": File too large\n");
    QCOMPARE(GoldenFile::read(p.alphaWater->path()), field);
}

// setFields ends with status 0 when a field it must set has no file; only the
// water counts: porosityIndex is named by every dictionary, porous zones or not.
void tst_FunctionsFOAM::setFieldsWithoutTheWaterFileFails_data()
{
    QTest::addColumn<QStringList>("fieldFiles");
    QTest::addColumn<bool>("success");
    QTest::addColumn<QString>("text");

    QTest::newRow("no field file") << QStringList() << false
                                   << "setFields failed: Field alpha.water not found";
    QTest::newRow("no porosityIndex") << QStringList{"alpha.water"} << true << "setFields End";
    QTest::newRow("both") << QStringList{"alpha.water", "porosityIndex"} << true << "setFields End";
}

void tst_FunctionsFOAM::setFieldsWithoutTheWaterFileFails()
{
    QFETCH(QStringList, fieldFiles);
    QFETCH(bool, success);
    QFETCH(QString, text);

    Fixture fixture;
    QVERIFY(fixture.ready);
    // Output of an earlier step, which must not count.
    QVERIFY(GoldenFile::write(fixture.project->pathFileExecLog(), "    Field alpha.water not found\n"));
    for (const QString &name : fieldFiles)
        QVERIFY(GoldenFile::write(fixture.folder + "/0.orig/" + name, "field\n"));

    const StepResult result = fixture.run("setFields");
    QCOMPARE(result.success, success);
    QCOMPARE(result.text, text);
    QVERIFY(fixture.log().endsWith("End\n"));
}

void tst_FunctionsFOAM::failedPostStepFailsTheStep_data()
{
    QTest::addColumn<QString>("code");
    QTest::newRow("blockMesh") << "blockMesh";
    QTest::newRow("snappyHexMesh") << "snappyHexMesh";
}

// The utility succeeds, the application's own writes after it do not (the
// limit holds for the application, not for the utility): the case is not
// what the step promises, so the step failed and says which files and why.
void tst_FunctionsFOAM::failedPostStepFailsTheStep()
{
    QFETCH(QString, code);
    Fixture fixture;
    QVERIFY(fixture.ready);
    ProcessProject &p = *fixture.project;
    QCOMPARE(p.blockMeshDict->save(), 0);
    p.loadSpaceMesh("2D", true);
    p.setMapBoundaryName_static("inlet", "outlet", "front", "back", "bottom", "top");
    const QString boundary = fixture.folder + "/constant/polyMesh/boundary";
    QVERIFY(GoldenFile::write(boundary, GoldenFile::read(BoundaryInput)));
    for (const QString &name : QDir(StandInMesh).entryList(QDir::Files))
        QVERIFY(QFile::copy(StandInMesh + "/" + name, fixture.folder + "/constant/polyMesh/" + name));
    QCOMPARE(p.porosityIndex->createFile(), 0);
    const QString porosity = GoldenFile::read(p.porosityIndex->path());

    // The limit from the moment the utility runs: the record of the running
    // step is written before, and snappyHexMesh gets a copy of the mesh it
    // refines before.
    const QString hook = fixture.folder + (code == "blockMesh" ? "/blockMesh" : "/snappy");
    QVERIFY(GoldenFile::write(hook + ".wait", ""));
    fixture.runner = std::make_unique<FunctionsFOAM>(fixture.project.get());
    QSignalSpy spy(fixture.runner.get(), &FunctionsFOAM::finishThread);
    QVERIFY(fixture.runner->execute(code));
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(hook + ".running"), 30000);
    StepResult result;
    {
        const FileSizeLimit limit(64);
        QVERIFY(limit.isActive());
        QVERIFY(GoldenFile::write(hook + ".go", ""));
        QVERIFY(spy.wait(30000));
        result = spy.first().first().value<StepResult>();
    }
    QVERIFY(!result.success);
    QVERIFY(!result.stopped);
    QCOMPARE(result.text, "The file has not been saved. " + boundary + ": File too large\n"
                          "The file has not been saved. " + p.porosityIndex->path() + ": File too large\n");
    QCOMPARE(GoldenFile::read(boundary), GoldenFile::read(BoundaryInput));
    QCOMPARE(GoldenFile::read(p.porosityIndex->path()), porosity);
}

// A decoy carrying the solver's name, in another folder, survives the stop.
void tst_FunctionsFOAM::stopEndsThisRunOnly()
{
    Fixture fixture;
    QVERIFY(fixture.ready);
    QVERIFY(GoldenFile::write(fixture.folder + "/sleep.request", "\n"));
    const QString decoyFolder = fixture.dir.filePath("decoy");
    QVERIFY(QDir().mkpath(decoyFolder) && GoldenFile::write(decoyFolder + "/sleep.request", "\n"));
    QProcess decoy;
    decoy.setWorkingDirectory(decoyFolder);
    decoy.start(fixture.openFoam + "/bin/tiDlox", QStringList());
    QVERIFY(decoy.waitForStarted());
    const auto endDecoy = qScopeGuard([&decoy] {
        decoy.kill();
        decoy.waitForFinished();
    });

    fixture.runner = std::make_unique<FunctionsFOAM>(fixture.project.get());
    QSignalSpy spy(fixture.runner.get(), &FunctionsFOAM::finishThread);
    QVERIFY(fixture.runner->execute("run"));
    QTRY_VERIFY(ProjectTestKit::processesIn(fixture.folder).contains("sleep"));
    const QString group = fixture.log().section("group ", 1).trimmed();
    QVERIFY(group.toLongLong() != ::getpgrp());

    QVERIFY(fixture.runner->executeStop());
    QVERIFY(spy.wait(20000));
    const StepResult result = spy.first().first().value<StepResult>();
    QVERIFY(!result.success);
    QVERIFY(result.stopped);
    QCOMPARE(result.text, QStringLiteral("tiDlox stopped"));
    QTRY_COMPARE(ProjectTestKit::processesIn(fixture.folder), QStringList());
    QCOMPARE(decoy.state(), QProcess::Running);
    QCOMPARE(ProjectTestKit::processesIn(decoyFolder), QStringList({"sleep", "tiDlox"}));
}

void tst_FunctionsFOAM::destroyingTheModelStopsTheStep()
{
    Fixture fixture;
    QVERIFY(fixture.ready);
    QVERIFY(GoldenFile::write(fixture.folder + "/sleep.request", "\n"));
    fixture.runner = std::make_unique<FunctionsFOAM>(fixture.project.get());
    QSignalSpy spy(fixture.runner.get(), &FunctionsFOAM::finishThread);
    QVERIFY(fixture.runner->execute("run"));
    QTRY_VERIFY(ProjectTestKit::processesIn(fixture.folder).contains("sleep"));

    fixture.project.reset();
    QCOMPARE(ProjectTestKit::processesIn(fixture.folder), QStringList()); // the destructor waited for the shell
    QVERIFY(spy.wait(20000));
    QVERIFY(spy.first().first().value<StepResult>().stopped);
}

void tst_FunctionsFOAM::destroyingTheRunnerStopsTheStep()
{
    Fixture fixture;
    QVERIFY(fixture.ready);
    QVERIFY(GoldenFile::write(fixture.folder + "/sleep.request", "\n"));
    fixture.runner = std::make_unique<FunctionsFOAM>(fixture.project.get());
    QVERIFY(fixture.runner->execute("run"));
    QTRY_VERIFY(ProjectTestKit::processesIn(fixture.folder).contains("sleep"));
    fixture.runner.reset();
    QCOMPARE(ProjectTestKit::processesIn(fixture.folder), QStringList());
    // Starting and destroying at once: the queued job never starts its shell.
    fixture.runner = std::make_unique<FunctionsFOAM>(fixture.project.get());
    QVERIFY(fixture.runner->execute("run"));
    fixture.runner.reset();
    QCOMPARE(ProjectTestKit::processesIn(fixture.folder), QStringList());
}

void tst_FunctionsFOAM::foldersPreparedWithoutFollowingLinks_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QStringList>("made"); // "name/", "name -> target", "name: content"; <outside> beside the case
    QTest::addColumn<QStringList>("after"); // the entries of the case below the names made, as snapshot() lists them
    QTest::addColumn<QString>("said");      // the result's afterwards

    // The old copy followed "loop" without end and read "shared" out of the
    // project; the old removal emptied what "0" pointed to.
    QTest::newRow("setFields copies 0.orig with its links as links")
        << "setFields"
        << QStringList{"0 -> <outside>/zero", "0.orig/loop -> ..", "0.orig/shared -> <outside>/zero",
                       "0.orig/U -> <outside>/zero/U", "0.orig/alpha.water: a\n", "0.orig/p_rgh: p\n",
                       "0.orig/porosityIndex: i\n", "0.orig/uniform/", "0.orig/uniform/time: 0\n"}
        << QStringList{"0.orig/", "0.orig/U -> <outside>/zero/U", "0.orig/alpha.water: a\n", "0.orig/loop -> ..",
                       "0.orig/p_rgh: p\n", "0.orig/porosityIndex: i\n", "0.orig/shared -> <outside>/zero",
                       "0.orig/uniform/", "0.orig/uniform/time: 0\n", "0/", "0/U -> <outside>/zero/U",
                       "0/alpha.water: a\n", "0/loop -> ..", "0/p_rgh: p\n", "0/porosityIndex: i\n",
                       "0/shared -> <outside>/zero",
                       "0/uniform/", "0/uniform/time: 0\n"}
        << "0 was a link to <outside>/zero: the link was removed; what it leads to stays as it was.";
    // Only folders of "processor" and digits are processor folders; the
    // others, and a plain file of such a name, are the user's.
    QTest::newRow("decomposePar removes the processor folders, links as links")
        << "decomposePar"
        << QStringList{"processor0/", "processor0/boundary: b\n", "processor1 -> <outside>/results",
                       "processor12/", "processor5: mine\n", "processors.txt: x\n", "processorA/",
                       "processorA/n: keep\n", "ProcessorNotes/", "ProcessorNotes/n: keep\n", "PROCESSOR_results/"}
        << QStringList{"PROCESSOR_results/", "ProcessorNotes/", "ProcessorNotes/n: keep\n", "processor5: mine\n",
                       "processorA/", "processorA/n: keep\n", "processors.txt: x\n"}
        << "processor1 was a link to <outside>/results: the link was removed; what it leads to stays as it was.";
}

void tst_FunctionsFOAM::foldersPreparedWithoutFollowingLinks()
{
    QFETCH(QString, code);
    QFETCH(QStringList, made);
    QFETCH(QStringList, after);
    QFETCH(QString, said);

    Fixture fixture;
    QVERIFY(fixture.ready);
    const QString outside = fixture.dir.filePath(QStringLiteral("outside"));
    QVERIFY(ProjectTestKit::writeSentinelTree(outside));
    const QStringList outsideBefore = ProjectTestKit::snapshot(outside);
    const QDir folder(fixture.folder);
    QStringList tops;
    for (QString entry : made) {
        entry.replace(QStringLiteral("<outside>"), outside);
        const QString name = entry.section(QRegularExpression(QStringLiteral("(/$| -> |: )")), 0, 0);
        tops.append(name.section(QLatin1Char('/'), 0, 0));
        if (entry.endsWith(QLatin1Char('/')))
            QVERIFY(folder.mkpath(name));
        else if (entry.contains(QStringLiteral(" -> ")))
            QVERIFY(QFile::link(entry.section(QStringLiteral(" -> "), 1), folder.filePath(name)));
        else
            QVERIFY(GoldenFile::write(folder.filePath(name), entry.section(QStringLiteral(": "), 1)));
    }
    tops.append(QStringLiteral("0"));

    const StepResult result = fixture.run(code);
    QVERIFY2(result.success, qPrintable(result.text));
    QVERIFY(QFileInfo::exists(folder.filePath(code + QStringLiteral(".ran"))));
    QStringList shown;
    for (const QString &entry : ProjectTestKit::snapshot(fixture.folder)) {
        if (tops.contains(entry.section(QRegularExpression(QStringLiteral("(/| -> |: )")), 0, 0)))
            shown.append(QString(entry).replace(outside, QStringLiteral("<outside>")));
    }
    QCOMPARE(shown, after);
    QCOMPARE(ProjectTestKit::snapshot(outside), outsideBefore);
    QCOMPARE(QString(result.afterwards).replace(outside, QStringLiteral("<outside>")), said);
}

// The copy runs before the shell: a stop must end it too, and then no
// utility starts.
void tst_FunctionsFOAM::copyOfZeroOrigCanBeStopped()
{
    Fixture fixture;
    QVERIFY(fixture.ready);
    const int files = 3000;
    for (int i = 0; i < files; ++i)
        QVERIFY(GoldenFile::write(fixture.folder + QStringLiteral("/0.orig/f%1").arg(i), QStringLiteral("x\n")));
    fixture.runner = std::make_unique<FunctionsFOAM>(fixture.project.get());
    QSignalSpy spy(fixture.runner.get(), &FunctionsFOAM::finishThread);
    QVERIFY(fixture.runner->execute(QStringLiteral("setFields")));
    const QDir zero(fixture.folder + QStringLiteral("/0"));
    QVERIFY(QTest::qWaitFor([&] { return !zero.isEmpty() || !spy.isEmpty(); }, 20000));
    QVERIFY(fixture.runner->executeStop());
    QVERIFY(spy.wait(20000));

    const StepResult result = spy.first().first().value<StepResult>();
    QVERIFY(result.stopped);
    QCOMPARE(result.text, QStringLiteral("setFields stopped"));
    QVERIFY(zero.entryList(QDir::Files).size() < files);
    QVERIFY(!QFileInfo::exists(fixture.folder + QStringLiteral("/setFields.ran")));
}

// What a step writes of the case files is the step's: read again when it
// ends, so the next save neither asks about it as another writer's change nor
// writes it over from the old values. A file the step left alone keeps what
// its object holds, unsaved edits included.
void tst_FunctionsFOAM::caseFilesWrittenByAStepAreReadAgain()
{
    Fixture fixture;
    QVERIFY(fixture.ready);
    ProcessProject &p = *fixture.project;
    QCOMPARE(p.controlDict->save(), 0);
    QCOMPARE(p.g->save(), 0);
    QVERIFY(p.controlDict->endTime() != 42.0);
    // A big case file the step leaves as it is: whether the step wrote it is
    // told aside, the window's thread reads none of it.
    const qint64 bigBytes = 8 << 20;
    QVERIFY(GoldenFile::write(p.g->path(), GoldenFile::read(p.g->path())
                                                  + QString("// " + QString(76, 'x') + "\n").repeated(bigBytes / 80)));
    p.g->load();
    // topoSet stands for any step that rewrites a case file.
    QVERIFY(writeScript(fixture.openFoam + "/bin/topoSet",
                        "#!/bin/sh\nsed -i 's/^endTime .*/endTime         42;/' system/controlDict\n"));
    DiskChangeRecorder question;
    QSignalSpy readAgain(&p, &ProcessProject::caseFileReadAgain);

    const qint64 windowReadBefore = OwnProcess::threadBytesRead();
    const StepResult result = fixture.run(QStringLiteral("topoSet"));
    const qint64 windowRead = OwnProcess::threadBytesRead() - windowReadBefore;
    QVERIFY2(result.success, qPrintable(result.text));
    QVERIFY2(windowRead < bigBytes / 4, qPrintable(QString::number(windowRead)));
    QCOMPARE(p.controlDict->endTime(), 42.0);
    QCOMPARE(p.controlDict->save(), 0);
    QCOMPARE(p.g->save(), 0);
    QCOMPARE(question.asked, QStringList());
    QVERIFY(GoldenFile::read(p.controlDict->path()).contains(QStringLiteral("\nendTime         42;\n")));
    // Read again by the step's end, not by a Reload: no page is told.
    QCOMPARE(readAgain.size(), 0);
}

// blockMesh ends well having written owner and neighbour empty, none of its
// files cut short: the step fails naming the empty ones, and removes them.
void tst_FunctionsFOAM::meshWithEmptyFilesFailsBlockMesh()
{
    Fixture fixture;
    QVERIFY(fixture.ready);
    const QString written = fixture.dir.filePath("written");
    QVERIFY(QDir().mkpath(written));
    for (const QString &name : QDir(StandInMesh).entryList(QDir::Files)) {
        const bool empty = name == "owner" || name == "neighbour";
        QVERIFY(GoldenFile::write(written + "/" + name, empty ? QString() : GoldenFile::read(StandInMesh + "/" + name)));
    }
    const QByteArray mesh = qgetenv("STANDIN_MESH");
    qputenv("STANDIN_MESH", written.toLocal8Bit());
    const auto restore = qScopeGuard([mesh] { qputenv("STANDIN_MESH", mesh); });

    const StepResult result = fixture.run("blockMesh");
    QVERIFY(!result.success);
    const QString reason = "blockMesh failed: the mesh is not whole: constant/polyMesh/owner, "
                           "constant/polyMesh/neighbour are empty: ";
    QVERIFY2(result.text.startsWith(reason), qPrintable(result.text));
    QCOMPARE(result.afterwards, QStringLiteral("What the step wrote of constant/polyMesh was removed, as it failed."));
    QCOMPARE(QDir(fixture.folder + "/constant/polyMesh").entryList(QDir::Files), QStringList());
}

void tst_FunctionsFOAM::setFieldsCutOffByAKilledWindow_data()
{
    QTest::addColumn<bool>("deaf"); // the step's processes ignore SIGTERM

    QTest::newRow("ends on SIGTERM") << false;
    QTest::newRow("ignores SIGTERM, killed after the grace time") << true;
}

// A second setFields, its window killed while the program runs: the step's
// processes end with the window, and the next opening puts the earlier 0
// (with its water) back in place of the plain copy of 0.orig, and says so.
void tst_FunctionsFOAM::setFieldsCutOffByAKilledWindow()
{
    QFETCH(bool, deaf);
    Fixture fixture;
    QVERIFY(fixture.ready);
    const QDir folder(fixture.folder);
    QVERIFY(GoldenFile::write(folder.filePath("0.orig/alpha.water"), "plain\n"));
    QVERIFY(folder.mkpath("0") && GoldenFile::write(folder.filePath("0/alpha.water"), "with water\n"));
    QVERIFY(GoldenFile::write(folder.filePath("setFields.sleep"), ""));
    if (deaf)
        QVERIFY(GoldenFile::write(folder.filePath("setFields.deaf"), ""));
    fixture.project.reset();

    QProcess window;
    QVERIFY(ProjectTestKit::startAsAWindow(window, StepWindowVariable, {fixture.folder}));
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(folder.filePath("setFields.ran")), 30000);
    QVERIFY(QFileInfo::exists(folder.filePath(ShellCommand::asideName("0"))));
    QCOMPARE(GoldenFile::read(folder.filePath("0/alpha.water")), QStringLiteral("plain\n"));
    QVERIFY(::kill(pid_t(window.processId()), SIGKILL) == 0);
    QVERIFY(window.waitForFinished());
    // The grace time before SIGKILL is 10 s.
    QTRY_COMPARE_WITH_TIMEOUT(ProjectTestKit::processesIn(fixture.folder), QStringList(), 20000);

    ProcessProject opened(fixture.folder);
    QString failed;
    QCOMPARE(opened.loadProject(failed), 0);
    QCOMPARE(opened.openingNotes(), QStringList());
    QCOMPARE(GoldenFile::read(folder.filePath("0/alpha.water")), QStringLiteral("with water\n"));
    QVERIFY(!QFileInfo::exists(folder.filePath(ShellCommand::asideName("0"))));
    QVERIFY2(GoldenFile::read(opened.pathFileExecLog())
                 .endsWith("\nsetFields was cut off when its window closed. The previous 0 is back in its place.\n"),
             qPrintable(GoldenFile::read(opened.pathFileExecLog()).right(500)));
}

void tst_FunctionsFOAM::linkedTimeFolderIsNeverWrittenOrRemovedThrough_data()
{
    QTest::addColumn<QString>("end");
    QTest::addColumn<QString>("said"); // what the log gained, "<outside>" beside the case

    QTest::newRow("a failed run") << "failed" << "";
    QTest::newRow("a stopped run") << "stopped" << "";
    QTest::newRow("a run whose window was killed, and the next opening")
        << "killed" << "\nThe time folders 1e9 that a step cut off had kept out of its sight have their names again.\n"
                       "tiDlox was cut off when its window closed. It had written no time folder yet.\n";
    QTest::newRow("a clean") << "clean"
                             << "1e9 was a link to <outside>/results: the link was removed; what it leads to stays as "
                                "it was.\n";
}

// A time folder 1e9 that is a link to a folder elsewhere: no run sees it
// (it is kept out while the solver runs), nothing is removed through it at
// the end of a failed or stopped run or at the opening after a killed
// window, and Clean removes the link alone, saying so. The folder it leads to
// is whole afterwards.
void tst_FunctionsFOAM::linkedTimeFolderIsNeverWrittenOrRemovedThrough()
{
    QFETCH(QString, end);
    QFETCH(QString, said);
    Fixture fixture;
    QVERIFY(fixture.ready);
    const QDir folder(fixture.folder);
    const QString outside = fixture.dir.filePath(QStringLiteral("outside"));
    QVERIFY(QDir().mkpath(outside + "/results/sub") && folder.mkpath("0") && folder.mkpath("0.5"));
    QVERIFY(GoldenFile::write(outside + "/results/precious.txt", "precious\n"));
    QVERIFY(GoldenFile::write(outside + "/results/sub/thesis.tex", "thesis\n"));
    QVERIFY(GoldenFile::write(folder.filePath("0/U"), "U\n") && GoldenFile::write(folder.filePath("0.5/U"), "U\n"));
    // An earlier run's times.
    QVERIFY(ProjectTestKit::backdate(folder.filePath("0"), 60) && ProjectTestKit::backdate(folder.filePath("0.5"), 60));
    QVERIFY(QFile::link(outside + "/results", folder.filePath("1e9")));
    const QStringList outsideBefore = ProjectTestKit::snapshot(outside);
    const int logged = fixture.log().size();
    // What the log gained, but the stand-in solver's own line.
    const auto gained = [&] {
        QString log = end == "clean" ? fixture.log() : fixture.log().mid(logged);
        return log.replace(QRegularExpression("tiDlox  group \\d+\n"), QString()).replace(outside, "<outside>");
    };
    QVERIFY(GoldenFile::write(folder.filePath(end == "failed" ? "fail.request" : "sleep.request"), "\n"));

    if (end == "clean") {
        QVERIFY(QDir().mkpath(fixture.openFoam + "/bin/tools"));
        QVERIFY(GoldenFile::write(fixture.openFoam + "/bin/tools/CleanFunctions",
                                  ". \"" TIDLOX_OPENFOAM_DIR "/bin/tools/CleanFunctions\"\n"));
        MessageRecorder boxes;
        const StepResult clean = fixture.project->cleanCaseFoam(nullptr, nullptr);
        QVERIFY2(clean.success, qPrintable(clean.text));
        QVERIFY(!CaseEntry::exists(folder.filePath("1e9")));
    } else if (end == "killed") {
        fixture.project.reset();
        QProcess window;
        QVERIFY(ProjectTestKit::startAsAWindow(window, StepWindowVariable, {fixture.folder, QStringLiteral("run")}));
        // The file is there as soon as the shell opens it: killed before ls
        // wrote it, the run would leave it empty.
        QTRY_VERIFY_WITH_TIMEOUT(GoldenFile::read(folder.filePath("tiDlox.saw")).split('\n').contains("0.5"), 30000);
        QVERIFY(::kill(pid_t(window.processId()), SIGKILL) == 0);
        QVERIFY(window.waitForFinished());
        QTRY_COMPARE_WITH_TIMEOUT(ProjectTestKit::processesIn(fixture.folder), QStringList(), 20000);
        fixture.project = std::make_unique<ProcessProject>(fixture.folder);
        QString failed;
        QCOMPARE(fixture.project->loadProject(failed), 0);
        QCOMPARE(fixture.project->openingNotes(), QStringList());
    } else {
        fixture.runner = std::make_unique<FunctionsFOAM>(fixture.project.get());
        QSignalSpy spy(fixture.runner.get(), &FunctionsFOAM::finishThread);
        QVERIFY(fixture.runner->execute("run"));
        if (end == "stopped") {
            QTRY_VERIFY_WITH_TIMEOUT(ProjectTestKit::processesIn(fixture.folder).contains("sleep"), 30000);
            QVERIFY(fixture.runner->executeStop());
        }
        QVERIFY(spy.wait(30000));
        const StepResult result = spy.first().first().value<StepResult>();
        QVERIFY(!result.success);
        QVERIFY2(result.afterwards.isEmpty(), qPrintable(result.afterwards));
    }
    if (end != "clean") {
        // The solver never saw it, and it is back as it was.
        const QStringList saw = GoldenFile::read(folder.filePath("tiDlox.saw")).split('\n');
        QVERIFY2(saw.contains("0.5") && !saw.contains("1e9"), qPrintable(saw.join(' ')));
        QCOMPARE(ProjectTestKit::linkText(folder.filePath("1e9")), outside + "/results");
    }
    QCOMPARE(ProjectTestKit::snapshot(outside), outsideBefore);
    QCOMPARE(gained(), said);
}

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    if (qEnvironmentVariableIsSet(StepWindowVariable)) {
        // The window whose death a test plays: setFields unless a step is given.
        const QString code = argc == 3 ? QString::fromLocal8Bit(argv[2]) : QStringLiteral("setFields");
        return argc >= 2 ? ProjectTestKit::runStepAsAWindow(QString::fromLocal8Bit(argv[1]), code) : 1;
    }
    tst_FunctionsFOAM test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_FunctionsFOAM.moc"
