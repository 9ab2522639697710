// A window killed while its solver runs, as a crash or a kill -9 ends it:
// this program, started again as a child window on a flume, clicks Run and
// is killed. Its solver ends with it; where the system could not end it
// (its watcher killed too), opening the project again finds the solver,
// offers to stop it or to open read only, and never starts a second one.

#include "RunAgainKit.h"
#include "RunningStep.h"

#include <QProcess>

using namespace RunAgainKit;

namespace {

const char *ChildProject = "TIDLOX_CHILD_WINDOW_PROJECT";
const QString Solver = QStringLiteral("interFoam");

enum class Kill { WindowOnly, WatcherTooThenStop, WatcherTooThenReadOnly };


// The child window: opens the project, clicks Run, and waits to be killed.
int childWindow(int argc, char **argv, const QString &projectFile)
{
    QApplication application(argc, argv);
    MessageRecorder messages;
    const QString recent = QFileInfo(projectFile).dir().filePath("../childRecent.dat");
    std::unique_ptr<MainTIDLOX> window = MainTIDLOXTestAccess::makeWindow(recent, projectFile);
    if (!window || !MainTIDLOXTestAccess::clickRow(*window, QStringLiteral("btnSimulation")))
        return 1;
    QTest::mouseClick(MainTIDLOXTestAccess::form(*window)->btnExecRun, Qt::LeftButton);
    return application.exec();
}

} // namespace

Q_DECLARE_METATYPE(Kill)

class tst_MainTIDLOXLeftRunning : public QObject
{
    Q_OBJECT

private slots:
    void killedWindow_data();
    void killedWindow();
};

void tst_MainTIDLOXLeftRunning::killedWindow_data()
{
    QTest::addColumn<Kill>("kill");
    QTest::newRow("the solver ends with its window") << Kill::WindowOnly;
    QTest::newRow("left running, stopped on reopening") << Kill::WatcherTooThenStop;
    QTest::newRow("left running, opened read only") << Kill::WatcherTooThenReadOnly;
}

void tst_MainTIDLOXLeftRunning::killedWindow()
{
    QFETCH(Kill, kill);
    Flume f;
    QVERIFY2(f.make(), f.failure());
    // A run of hours: steps of 1 ms at most.
    QVERIFY(Access::clickRow(*f.window, QStringLiteral("btnParameters")));
    QVERIFY(f.typeRows({{"endTime", "100"}, {"writeInterval", "0.05"}, {"maxDeltaT", "0.001"}}));
    QTest::mouseClick(f.ui->btnSave, Qt::LeftButton);
    const FailedStepsKit::SolversEnded solversEnded(f.folder);
    f.user.reset();
    f.window.reset();

    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(ChildProject, f.path("flume.foam"));
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(), QStringList());
    QVERIFY(child.waitForStarted());
    const auto childEnded = qScopeGuard([&child] {
        child.kill();
        child.waitForFinished();
    });
    QTRY_COMPARE_WITH_TIMEOUT(ProjectTestKit::processIdsIn(f.folder, Solver).size(), 1, 120000);
    const RunningStep step = RunningStep::read(f.folder);
    QVERIFY(step.isAlive());
    QCOMPARE(step.command(), QStringLiteral("tiDlox"));

    if (kill != Kill::WindowOnly) {
        // What no system may prevent: the watcher killed first.
        const QList<int> watchers = ProjectTestKit::processesOfGroup(step.processGroup(), "tidlox-watch");
        QCOMPARE(watchers.size(), 1);
        QCOMPARE(::kill(watchers.first(), SIGKILL), 0);
    }
    QCOMPARE(::kill(qint64(child.processId()), SIGKILL), 0);
    QVERIFY(child.waitForFinished(5000));
    if (kill == Kill::WindowOnly) {
        QTRY_VERIFY_WITH_TIMEOUT(ProjectTestKit::processIdsIn(f.folder, Solver).isEmpty(), 20000);
    } else {
        QTest::qWait(2000);
        QCOMPARE(ProjectTestKit::processIdsIn(f.folder, Solver).size(), 1);
    }

    // Open again in a window of this program.
    QVERIFY(f.open());
    // Stopped, the project is run again from the start over the stopped run's times.
    f.user->messages.choiceAnswers = {kill == Kill::WatcherTooThenReadOnly ? 1 : 0, 0};
    f.files.answer(f.folder);
    QTest::mouseClick(f.window->findChild<QPushButton *>(QStringLiteral("btnOptionsStartLoad")), Qt::LeftButton);
    ProcessProject *project = Access::project(*f.window);
    QVERIFY(project);
    f.project = project;
    const QList<QStringList> offered = f.user->messages.offered;
    if (kill == Kill::WindowOnly) {
        QCOMPARE(offered, QList<QStringList>());
        QVERIFY(!project->isReadOnly());
        return;
    }
    QCOMPARE(offered, QList<QStringList>{(QStringList{"Stop it and open", "Open read only"})});
    const QString question = f.user->messages.texts(MessageSink::Question).value(0);
    QVERIFY2(question.startsWith("A step is still running in this project from an earlier window (one that was "
                                 "closed or died): tiDlox (process group "),
             qPrintable(question));
    QCOMPARE(project->isReadOnly(), kill == Kill::WatcherTooThenReadOnly);
    QCOMPARE(ProjectTestKit::processIdsIn(f.folder, Solver).size(), kill == Kill::WatcherTooThenReadOnly ? 1 : 0);
    QVERIFY(Access::clickRow(*f.window, QStringLiteral("btnSimulation")));
    QTest::mouseClick(f.ui->btnExecRun, Qt::LeftButton);
    if (kill == Kill::WatcherTooThenReadOnly) {
        // Refused: the solver of the killed window goes on alone.
        QTest::qWait(3000);
        QCOMPARE(ProjectTestKit::processIdsIn(f.folder, Solver).size(), 1);
        QVERIFY(!Access::numericalSimulation(*f.window)->isStepRunning());
        return;
    }
    QVERIFY2(GoldenFile::read(f.path("TIDlox.log")).contains("Stopped the step an earlier window left running: tiDlox"),
             qPrintable(GoldenFile::read(f.path("TIDlox.log")).right(2000)));
    // This window's own run, alone.
    QTRY_COMPARE_WITH_TIMEOUT(ProjectTestKit::processIdsIn(f.folder, Solver).size(), 1, 60000);
    QTest::mouseClick(f.ui->btnExecStopSimulation, Qt::LeftButton);
    QVERIFY(f.waitForSteps());
    QVERIFY(ProjectTestKit::processIdsIn(f.folder, Solver).isEmpty());
}

int main(int argc, char **argv)
{
    const QString projectFile = qEnvironmentVariable(ChildProject);
    if (!projectFile.isEmpty())
        return childWindow(argc, argv, projectFile);
    QApplication application(argc, argv);
    application.setAttribute(Qt::AA_Use96Dpi, true);
    tst_MainTIDLOXLeftRunning test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_MainTIDLOXLeftRunning.moc"
