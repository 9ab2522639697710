// Programs started for real and not waited for (ParaView, the file manager):
// one that cannot start says why at once, one that ends with an error in its
// first seconds is reported with its exit status, one that runs or ends well
// is not, and each runs in a session of its own and is reaped when it ends.
#include "ProgramStarter.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

class tst_ProgramStarter : public QObject
{
    Q_OBJECT

private slots:
    void earlyEndsAreReported_data();
    void earlyEndsAreReported();
    void programOutlivesTheWatchInItsOwnSession();
    void reportDroppedWithItsReceiver();
};

void tst_ProgramStarter::earlyEndsAreReported_data()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("started");
    QTest::addColumn<QString>("said"); // the start's error, or the early report; empty: nothing

    QTest::newRow("ends well") << "/bin/true" << QStringList() << true << "";
    QTest::newRow("ends with an error") << "/bin/false" << QStringList() << true << "exit status 1";
    QTest::newRow("its own exit status") << "/bin/sh" << QStringList{"-c", "exit 3"} << true << "exit status 3";
    QTest::newRow("killed") << "/bin/sh" << QStringList{"-c", "kill -9 $$"} << true << "ended by signal 9";
    QTest::newRow("found on PATH") << "false" << QStringList() << true << "exit status 1";
    QTest::newRow("no such program") << "/nonexistent/paraview" << QStringList() << false
                                     << "No such file or directory";
    QTest::newRow("not a program") << "/etc/passwd" << QStringList() << false << "Permission denied";
}

void tst_ProgramStarter::earlyEndsAreReported()
{
    QFETCH(QString, program);
    QFETCH(QStringList, arguments);
    QFETCH(bool, started);
    QFETCH(QString, said);

    QTemporaryDir folder;
    QObject receiver;
    QStringList reports;
    ProgramStarter::EarlyExit earlyExit{&receiver, [&reports](const QString &what) { reports.append(what); }};
    QString error;
    QCOMPARE(ProgramStarter::current().startDetached(program, arguments, folder.path(), &error, earlyExit), started);
    if (!started) {
        QCOMPARE(error, said);
        return;
    }
    QVERIFY(error.isEmpty());
    if (said.isEmpty()) {
        // Past the time a failure is reported in, nothing was.
        QTest::qWait(ProgramStarter::EarlyExitMs + 500);
        QCOMPARE(reports, QStringList());
    } else {
        QTRY_COMPARE_WITH_TIMEOUT(reports, QStringList(said), ProgramStarter::EarlyExitMs);
    }
}

// A program still running when its first seconds are over is never
// reported, lives in a session of its own (a signal to the application's
// group does not reach it), and is reaped when it ends, leaving no zombie.
void tst_ProgramStarter::programOutlivesTheWatchInItsOwnSession()
{
    QTemporaryDir folder;
    const QString pidFile = folder.filePath(QStringLiteral("pid"));
    QObject receiver;
    QStringList reports;
    ProgramStarter::EarlyExit earlyExit{&receiver, [&reports](const QString &what) { reports.append(what); }};
    // The shell writes its own pid, then waits to be killed.
    const QString script = QStringLiteral("echo $$ > pid; exec sleep 60");
    QString error;
    QVERIFY(ProgramStarter::current().startDetached(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), script},
                                                    folder.path(), &error, earlyExit));
    QTRY_VERIFY(QFile(pidFile).size() > 0);
    QFile file(pidFile);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const pid_t pid = file.readAll().trimmed().toInt();
    QVERIFY(pid > 0);
    auto cleanup = qScopeGuard([pid] { ::kill(pid, SIGKILL); });
    QCOMPARE(::getsid(pid), pid);
    QVERIFY(::getpgid(pid) != ::getpgrp());

    QTest::qWait(ProgramStarter::EarlyExitMs + 500);
    QCOMPARE(::kill(pid, 0), 0);
    // Killed now, after its first seconds: no report, and it is reaped.
    QCOMPARE(::kill(pid, SIGKILL), 0);
    QTRY_VERIFY_WITH_TIMEOUT(::kill(pid, 0) != 0 && errno == ESRCH, 10000);
    QCOMPARE(reports, QStringList());
}

// The window that asked may be gone by the time the program fails.
void tst_ProgramStarter::reportDroppedWithItsReceiver()
{
    auto *receiver = new QObject;
    bool reported = false;
    ProgramStarter::EarlyExit earlyExit{receiver, [&reported](const QString &) { reported = true; }};
    QVERIFY(ProgramStarter::current().startDetached(QStringLiteral("/bin/false"), {}, QDir::tempPath(), nullptr,
                                                    earlyExit));
    delete receiver;
    QTest::qWait(ProgramStarter::EarlyExitMs);
    QVERIFY(!reported);
}

QTEST_GUILESS_MAIN(tst_ProgramStarter)
#include "tst_ProgramStarter.moc"
