// The step table's promises with Debian's real OpenFOAM where only the real
// utility shows them: snappyHexMesh cut off by a window killed while it
// writes the mesh, the solver killed while it writes a time, and the solver
// on a disk that fills up. The suite runs itself as the window it kills.

#include "BoxStl.h"
#include "FunctionsFOAM.h"
#include "GoldenFile.h"
#include "OpenFoamCase.h"
#include "ProcessProject.h"
#include "ProjectTestKit.h"
#include "RunningStep.h"
#include "SmallDisk.h"
#include "StepOutput.h"
#include "TimeFolders.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

#include <csignal>
#include <memory>

#include <sys/stat.h>

namespace {

const QString OpenFoamDir = QStringLiteral(TIDLOX_OPENFOAM_DIR);
const char *const WindowVariable = "TIDLOX_TEST_STEP_OPENFOAM_WINDOW";

struct Fixture
{
    explicit Fixture(const QString &root = QString())
        : folder((root.isEmpty() ? dir.path() : root) + QStringLiteral("/flume"))
    {
        ProcessProject made(folder);
        created = made.createProject() == 1 && made.loadPathOpenFoam(OpenFoamDir, true) == 0
                  && OpenFoamCase::writeBaseCaseAsProject(folder);
    }
    ~Fixture()
    {
        runner.reset();
        project.reset();
        dir.setAutoRemove(!QTest::currentTestFailed());
    }

    QString path(const QString &relative) const { return QDir(folder).filePath(relative); }
    QString log() const { return GoldenFile::read(path(QStringLiteral("TIDlox.log"))); }

    /// The solver writes every time step, each number whole, until \a endTime.
    bool writeEveryStep(const QString &endTime) const
    {
        const QString controlDict = path(QStringLiteral("system/controlDict"));
        return OpenFoamCase::replaceInFile(controlDict, "endTime         0.05;", "endTime         " + endTime + ";")
               && OpenFoamCase::replaceInFile(controlDict, "writeControl    adjustableRunTime;", "writeControl    timeStep;")
               && OpenFoamCase::replaceInFile(controlDict, "writeInterval   0.05;", "writeInterval   1;")
               && OpenFoamCase::replaceInFile(controlDict, "writePrecision  6;", "writePrecision  17;");
    }

    bool open()
    {
        runner.reset();
        project = std::make_unique<ProcessProject>(folder);
        QString failed;
        if (project->loadProject(failed) != 0)
            return false;
        project->setMapBoundaryName_static("inlet", "outlet", "front", "back", "bottom", "top");
        runner = std::make_unique<FunctionsFOAM>(project.get());
        return true;
    }
    void close()
    {
        runner.reset();
        project.reset();
    }

    StepResult run(const QString &code)
    {
        QSignalSpy spy(runner.get(), &FunctionsFOAM::finishThread);
        if (!runner->execute(code) || !spy.wait(400000)) {
            StepResult none;
            none.text = code + QStringLiteral(": no result");
            return none;
        }
        return spy.first().first().value<StepResult>();
    }

    /// Meshes and sets a finer flume whose solver writes every time step, so
    /// that its fields take a while to write. Empty when done, else why not.
    QString meshedFlumeWritingEveryStep()
    {
        if (!OpenFoamCase::replaceInFile(path(QStringLiteral("system/blockMeshDict")), "(20 1 10)", "(400 1 150)")
            || !writeEveryStep(QStringLiteral("1000")) || !open())
            return QStringLiteral("the flume could not be set up");
        for (const QString &code : {QStringLiteral("blockMesh"), QStringLiteral("setFields")}) {
            const StepResult result = run(code);
            if (!result.success)
                return result.text + log().right(2000);
        }
        return QString();
    }

    /// The window that runs \a code, killed once \a cutting says it writes;
    /// true when the kill landed while it ran.
    bool killWindowWhile(const QString &code, const std::function<bool()> &cutting)
    {
        close();
        QProcess window;
        if (!ProjectTestKit::startAsAWindow(window, WindowVariable, {folder, code}))
            return false;
        QElapsedTimer waited;
        waited.start();
        // Polled as closely as it can be: the kill lands in the write.
        while (!cutting() && window.state() == QProcess::Running && waited.elapsed() < 300000)
            QThread::usleep(100);
        const pid_t pid = pid_t(window.processId());
        // Held still, the window is where the poll saw it or later: it still
        // waits for its program while the record names the program's group
        // and does not say it ended well (a busy machine can let a poll come
        // late).
        const bool held = window.state() == QProcess::Running && ::kill(pid, SIGSTOP) == 0
                          && QTest::qWaitFor([pid] { return isStopped(pid); }, 10000);
        const RunningStep step = RunningStep::read(folder);
        const bool landed = held && cutting() && step.processGroup() > 0 && !step.keptOutput();
        ::kill(pid, SIGKILL);
        window.waitForFinished();
        return landed && QTest::qWaitFor([this] { return ProjectTestKit::processesIn(folder).isEmpty(); }, 30000);
    }

    static bool isStopped(pid_t pid)
    {
        QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
        if (!stat.open(QIODevice::ReadOnly))
            return false;
        const QByteArray text = stat.readAll();
        return text.mid(text.lastIndexOf(')') + 2, 1) == "T";
    }

    QTemporaryDir dir;
    QString folder;
    std::unique_ptr<ProcessProject> project;
    std::unique_ptr<FunctionsFOAM> runner;
    bool created = false;
};

#define RUN_OK(fixture, code) \
    do { \
        const StepResult result_ = (fixture).run(code); \
        QVERIFY2(result_.success, qPrintable(result_.text + (fixture).log().right(2000))); \
    } while (false)

// The newest time folder of the case, which a run from latestTime reads.
QString newest(const QString &folder)
{
    const QList<TimeFolder> times = listTimeFolders(folder);
    return times.isEmpty() ? QString() : times.last().name;
}

} // namespace

class tst_StepContractOpenFoam : public QObject
{
    Q_OBJECT

private slots:
    void snappyHexMeshCutOffByAKilledWindow();
    void solverCutOffByAKilledWindow();
    void solverKilledBetweenTwoFieldWritesOfItsFirstWrite();
    void solverOnAFullDisk();
};

// A mesh large enough that its points take a while to write; the window is
// killed as soon as snappyHexMesh starts writing them over. The next opening
// gives the block mesh back, whole, and says so; checkMesh reads it.
void tst_StepContractOpenFoam::snappyHexMeshCutOffByAKilledWindow()
{
    Fixture fixture;
    QVERIFY(fixture.created);
    QVERIFY(OpenFoamCase::replaceInFile(fixture.path("system/blockMeshDict"), "(20 1 10)", "(400 1 200)"));
    QVERIFY(GoldenFile::write(fixture.path("system/snappyHexMeshDict"), ProjectTestKit::castellatedSnappyDict("0.13 0.05 0.13")));
    QVERIFY(QDir().mkpath(fixture.path("constant/triSurface")));
    QVERIFY(GoldenFile::write(fixture.path("constant/triSurface/obstacle.stl"), boxStl(0.82, -1, 0.17, 1.18, 1, 0.33)));
    const QString points = fixture.path("constant/polyMesh/points");
    QStringList blockMesh;
    qint64 size = 0;
    // snappyHexMesh truncates points before it writes them anew. A poll that
    // came only once snappyHexMesh had ended is tried again.
    bool cut = false;
    for (int attempt = 0; attempt < 3 && !cut; ++attempt) {
        QVERIFY(fixture.open());
        RUN_OK(fixture, "blockMesh");
        blockMesh = ProjectTestKit::snapshot(fixture.path("constant/polyMesh"));
        size = QFileInfo(points).size();
        cut = fixture.killWindowWhile("snappyHexMesh", [&] {
            const QFileInfo now(points);
            return now.exists() && now.size() < size;
        });
    }
    QVERIFY(cut);
    QVERIFY(GoldenFile::read(points).size() < size); // cut where it stood

    QVERIFY(fixture.open());
    QCOMPARE(fixture.project->openingNotes(), QStringList());
    QCOMPARE(ProjectTestKit::snapshot(fixture.path("constant/polyMesh")), blockMesh);
    QVERIFY2(fixture.log().endsWith("\nsnappyHexMesh -overwrite was cut off when its window closed. The previous "
                                    "constant/polyMesh is back in its place.\n"),
             qPrintable(fixture.log().right(500)));
    const OpenFoamCase::Result check = OpenFoamCase::run(fixture.folder, QStringLiteral("checkMesh -time constant"));
    QVERIFY2(check.exitCode == 0 && check.output.contains("Mesh OK."), qPrintable(check.report()));
}

// The solver writes every time step on a mesh whose fields take a while to
// write; the window is killed as soon as a new time folder appears. The next
// opening removes the time it was writing when it was cut, naming it, and the
// newest time left is read whole by OpenFOAM itself (decomposePar reads every
// field).
void tst_StepContractOpenFoam::solverCutOffByAKilledWindow()
{
    Fixture fixture;
    QVERIFY(fixture.created);
    const QString unready = fixture.meshedFlumeWritingEveryStep();
    QVERIFY2(unready.isEmpty(), qPrintable(unready));

    QVERIFY(fixture.killWindowWhile("run", [&] { return listTimeFolders(fixture.folder).size() >= 3; }));
    const QString cut = newest(fixture.folder);
    const QStringList unfinished = StepOutput::unfinishedFiles(fixture.path(cut));
    qInfo("killed while writing %s: %s", qPrintable(cut), qPrintable(unfinished.join(' ')));

    QVERIFY(fixture.open());
    QCOMPARE(fixture.project->openingNotes(), QStringList());
    const QString said = fixture.log().section("\ninterFoam was cut off when its window closed. ", 1);
    QVERIFY2(!said.isEmpty(), qPrintable(fixture.log().right(1000)));
    if (said.startsWith("It was writing")) {
        QCOMPARE(said, "It was writing the time folder " + cut + ", cut short: removed, so that no run starts from it.\n");
        QVERIFY(!QFileInfo::exists(fixture.path(cut)));
    } else {
        // The kill fell between two writes: nothing was cut.
        QCOMPARE(unfinished, QStringList());
        QCOMPARE(said, "The time folders it wrote are whole; the latest is " + cut + ".\n");
    }
    QCOMPARE(StepOutput::unfinishedFiles(fixture.path(newest(fixture.folder))), QStringList());
    QVERIFY(ProjectTestKit::writeDecomposeParDict(*fixture.project, 2));
    const OpenFoamCase::Result read = OpenFoamCase::run(fixture.folder, QStringLiteral("decomposePar -latestTime"));
    QVERIFY2(read.exitCode == 0, qPrintable(read.report()));
}

// The solver's first write after the start, cut between two of its field
// writes: as soon as the new time's folder appears, the field it writes last
// there (p_rgh, after alpha.water and U) is made a named pipe, so the solver
// stops at its opening with the fields before it written whole; the window
// is killed there. The folder then holds some of the fields the solver
// writes at every write, each whole, and not p_rgh. There is no earlier
// write of the run to hold it against: the fields the run's settings make it
// write say it is not whole, and the next opening removes it, naming it.
void tst_StepContractOpenFoam::solverKilledBetweenTwoFieldWritesOfItsFirstWrite()
{
    Fixture fixture;
    QVERIFY(fixture.created);
    const QString unready = fixture.meshedFlumeWritingEveryStep();
    QVERIFY2(unready.isEmpty(), qPrintable(unready));
    QString first;
    bool caught = false;
    for (int attempt = 0; attempt < 3 && !caught; ++attempt) {
        // An attempt whose pipe came too late leaves its times: they go first.
        for (const TimeFolder &time : listTimeFolders(fixture.folder).mid(1))
            QVERIFY(QDir(fixture.path(time.name)).removeRecursively());
        fixture.close();
        QProcess window;
        QVERIFY(ProjectTestKit::startAsAWindow(window, WindowVariable, {fixture.folder, "run"}));
        QElapsedTimer started;
        started.start();
        while (listTimeFolders(fixture.folder).size() < 2 && window.state() == QProcess::Running
               && started.elapsed() < 300000)
            QThread::usleep(100);
        first = newest(fixture.folder);
        const QString pipe = fixture.path(first + "/p_rgh");
        caught = first != "0" && ::mkfifo(QFile::encodeName(pipe).constData(), 0600) == 0;
        // Held at the pipe: the fields before it written, nothing written since.
        QStringList written;
        const auto settled = [&] {
            // Names and sizes: the pipe is never opened here.
            QStringList now;
            for (const QFileInfo &file : QDir(fixture.path(first)).entryInfoList(QDir::Files | QDir::System))
                now.append(file.fileName() + " " + QString::number(file.size()));
            const bool same = now == written;
            written = now;
            return same && QFileInfo::exists(fixture.path(first + "/U")) && QFileInfo::exists(fixture.path(first + "/alpha.water"));
        };
        for (int look = 0; caught && look < 600 && !settled(); ++look)
            QThread::msleep(100);
        caught = caught && settled();
        ::kill(pid_t(window.processId()), SIGKILL);
        window.waitForFinished();
        for (const int solver : ProjectTestKit::processIdsIn(fixture.folder, "interFoam"))
            ::kill(pid_t(solver), SIGKILL);
        QVERIFY(QTest::qWaitFor([&] { return ProjectTestKit::processesIn(fixture.folder).isEmpty(); }, 30000));
        // The pipe is the test's: what the solver left is what it wrote.
        QFile::remove(pipe);
        if (!caught)
            QVERIFY(fixture.open()); // settles what the window left
    }
    QVERIFY2(caught, "the solver's first write was not held before p_rgh");
    QVERIFY(!QFileInfo::exists(fixture.path(first + "/p_rgh")));
    QCOMPARE(StepOutput::unfinishedFiles(fixture.path(first)), QStringList());
    qInfo("killed in the first write, %s, holding %s", qPrintable(first),
          qPrintable(QDir(fixture.path(first)).entryList(QDir::Files).join(' ')));

    QVERIFY(fixture.open());
    QCOMPARE(fixture.project->openingNotes(), QStringList());
    const QString said = fixture.log().section("\ninterFoam was cut off when its window closed. ", -1);
    QCOMPARE(said, "It was writing the time folder " + first + ", cut short: removed, so that no run starts from it.\n");
    QVERIFY(!QFileInfo::exists(fixture.path(first)));
    QCOMPARE(newest(fixture.folder), QStringLiteral("0"));
}

// A run that fills the disk: it fails naming the disk, and leaves no time
// folder cut or with empty fields (the fields it could not write); the newest
// time left is read whole by OpenFOAM.
void tst_StepContractOpenFoam::solverOnAFullDisk()
{
    SmallDisk disk(qint64(16) << 20);
    if (!disk.isMounted())
        QSKIP("no file system of its own can be mounted here (run as root, or in a container)");
    Fixture fixture(disk.path());
    QVERIFY(fixture.created);
    QVERIFY(fixture.writeEveryStep("5"));
    QVERIFY(fixture.open());
    RUN_OK(fixture, "blockMesh");
    RUN_OK(fixture, "setFields");
    QVERIFY(disk.fillUntil(150 * 1024));

    const StepResult run = fixture.run("run");
    QVERIFY2(!run.success, qPrintable(run.text));
    QVERIFY2(run.disk.contains("is full"), qPrintable(run.disk));
    QVERIFY2(run.afterwards.contains("; it has been removed.") || run.afterwards.contains("; they have been removed."),
             qPrintable(run.text + "\n" + run.afterwards));
    // 0 holds what the fixture wrote into 0.orig, closed or not; the run writes the others.
    for (const TimeFolder &time : listTimeFolders(fixture.folder).mid(1))
        QVERIFY2(StepOutput::unfinishedFiles(fixture.path(time.name)).isEmpty(),
                 qPrintable(time.name + ": " + StepOutput::unfinishedFiles(fixture.path(time.name)).join(' ') + "\n"
                            + run.text + "\n" + run.afterwards));
    QVERIFY(listTimeFolders(fixture.folder).size() >= 2);

    QVERIFY(QFile::remove(disk.path() + "/filler1"));
    QVERIFY(ProjectTestKit::writeDecomposeParDict(*fixture.project, 2));
    const OpenFoamCase::Result read = OpenFoamCase::run(fixture.folder, QStringLiteral("decomposePar -latestTime"));
    QVERIFY2(read.exitCode == 0, qPrintable(read.report()));
}

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    if (qEnvironmentVariableIsSet(WindowVariable))
        return argc == 3 ? ProjectTestKit::runStepAsAWindow(QString::fromLocal8Bit(argv[1]), QString::fromLocal8Bit(argv[2]))
                         : 1;
    tst_StepContractOpenFoam test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_StepContractOpenFoam.moc"
