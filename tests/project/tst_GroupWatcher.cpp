// A step's process group outlives no window: this program, started again as
// a child "window" that runs a long command through ShellCommand, is killed
// as a crash kills a window; the command's group must end with it. A
// command that ends, or is stopped, leaves no watcher behind, and a stopped
// one's watcher ends without running the window's signal handlers.

#include "ProjectTestKit.h"
#include "RunControl.h"
#include "RunningStep.h"
#include "ShellCommand.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <thread>
#include <unistd.h>

namespace {

const char *ChildFolder = "TIDLOX_WATCHED_STEP_FOLDER";

// Where the window's SIGTERM handler leaves its mark: a watcher is a copy of
// the window, and must not run the window's handlers when its group is ended.
char handlerMark[4096];

extern "C" void markHandlerRan(int)
{
    const int fd = ::open(handlerMark, O_WRONLY | O_CREAT, 0600);
    if (fd >= 0)
        ::close(fd);
}

ShellCommand longCommand(const QString &folder)
{
    ShellCommand shell;
    shell.folder = folder;
    shell.command = QStringList{QStringLiteral("sleep"), QStringLiteral("300")};
    shell.logPath = QDir(folder).filePath(QStringLiteral("TIDlox.log"));
    return shell;
}


} // namespace

class tst_GroupWatcher : public QObject
{
    Q_OBJECT

private slots:
    void killedWindowEndsItsStep();
    void endedStepLeavesNoWatcher_data();
    void endedStepLeavesNoWatcher();
};

void tst_GroupWatcher::killedWindowEndsItsStep()
{
    QTemporaryDir project;
    QProcess window;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(ChildFolder, project.path());
    window.setProcessEnvironment(environment);
    window.start(QCoreApplication::applicationFilePath(), QStringList());
    QVERIFY(window.waitForStarted());
    const auto cleanup = qScopeGuard([&window] {
        window.kill();
        window.waitForFinished();
    });

    // The window's step runs, recorded beside the lock, watched.
    RunningStep step;
    QTRY_VERIFY_WITH_TIMEOUT((step = RunningStep::read(project.path()), step.isAlive()), 20000);
    QVERIFY(!step.isOwn());
    QTRY_COMPARE(ProjectTestKit::processesOfGroup(step.processGroup(), "sleep").size(), 1);
    QCOMPARE(ProjectTestKit::processesOfGroup(step.processGroup(), "tidlox-watch").size(), 1);

    QCOMPARE(::kill(qint64(window.processId()), SIGKILL), 0);
    QVERIFY(window.waitForFinished(5000));
    QTRY_VERIFY_WITH_TIMEOUT(!step.isAlive(), 15000);
    QCOMPARE(ProjectTestKit::processesOfGroup(step.processGroup(), "sleep"), QList<int>());
    QTRY_COMPARE(ProjectTestKit::processesOfGroup(step.processGroup(), "tidlox-watch"), QList<int>());
}

void tst_GroupWatcher::endedStepLeavesNoWatcher_data()
{
    QTest::addColumn<bool>("stopped");
    QTest::newRow("command ended") << false;
    QTest::newRow("command stopped") << true;
}

void tst_GroupWatcher::endedStepLeavesNoWatcher()
{
    QFETCH(bool, stopped);
    QTemporaryDir project;
    const QByteArray mark = QFile::encodeName(project.filePath(QStringLiteral("handler ran")));
    QVERIFY(size_t(mark.size()) < sizeof handlerMark);
    std::strcpy(handlerMark, mark.constData());
    struct sigaction handler {};
    struct sigaction before {};
    handler.sa_handler = markHandlerRan;
    QCOMPARE(::sigaction(SIGTERM, &handler, &before), 0);
    const auto restore = qScopeGuard([&before] { ::sigaction(SIGTERM, &before, nullptr); });
    ShellCommand shell = longCommand(project.path());
    // An ended command says its group itself: its record is gone by then.
    if (!stopped)
        shell.command = QStringList{QStringLiteral("sh"), QStringLiteral("-c"),
                                    QStringLiteral("cut -d' ' -f5 /proc/$$/stat > group")};
    RunControl control;
    StepResult result;
    std::thread runner([&] { result = shell.run(&control); });
    qint64 group = 0;
    if (stopped) {
        QTRY_VERIFY((group = RunningStep::read(project.path()).processGroup()) > 0);
        QTRY_COMPARE(ProjectTestKit::processesOfGroup(group, "tidlox-watch").size(), 1);
        control.stop();
    }
    runner.join();
    QCOMPARE(result.stopped, stopped);
    QCOMPARE(result.success, !stopped);
    // The record goes with the step.
    QVERIFY(RunningStep::read(project.path()).isNull());
    if (!stopped) {
        QFile said(project.filePath(QStringLiteral("group")));
        QVERIFY(said.open(QIODevice::ReadOnly));
        group = said.readAll().trimmed().toLongLong();
        QVERIFY(group > 0);
    }
    QTRY_COMPARE(ProjectTestKit::processesOfGroup(group, "tidlox-watch"), QList<int>());
    QVERIFY2(!QFileInfo::exists(project.filePath(QStringLiteral("handler ran"))),
             "the watcher ran the window's SIGTERM handler");
}

int main(int argc, char **argv)
{
    // The child "window": runs its step until it is killed.
    const QString folder = qEnvironmentVariable(ChildFolder);
    if (!folder.isEmpty()) {
        QCoreApplication application(argc, argv);
        longCommand(folder).run();
        return 0;
    }
    QCoreApplication application(argc, argv);
    tst_GroupWatcher test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_GroupWatcher.moc"
