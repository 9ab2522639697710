// Who may write a project: the lock file in its folder, claimed by one
// window, refused to others, and taken over when its holder is gone.

#include "GoldenFile.h"
#include "ProjectLock.h"

#include <QDir>
#include <QProcess>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

class tst_ProjectLock : public QObject
{
    Q_OBJECT

private slots:
    void claimedByOneAndNamed();
    void lockLeftBehind_data();
    void lockLeftBehind();
};

// A second claim in the same process is another window's: refused while the
// first holds it, granted once it went.
void tst_ProjectLock::claimedByOneAndNamed()
{
    QTemporaryDir dir;
    auto first = std::make_unique<ProjectLock>(dir.path());
    QCOMPARE(first->claim(), ProjectLock::Claim::Taken);
    QVERIFY(first->isHeld());
    QCOMPARE(first->claim(), ProjectLock::Claim::Taken);
    QVERIFY(QFileInfo::exists(dir.filePath(ProjectLock::fileName())));

    ProjectLock second(dir.path());
    QCOMPARE(second.claim(), ProjectLock::Claim::HeldElsewhere);
    QVERIFY(!second.isHeld());
    const QString holder = second.holder();
    QVERIFY2(holder.startsWith(QStringLiteral("process %1 (").arg(QCoreApplication::applicationPid())),
             qPrintable(holder));
    QVERIFY2(holder.contains(QStringLiteral(" on host ") + QSysInfo::machineHostName()), qPrintable(holder));
    QVERIFY2(holder.contains(QStringLiteral(" of user ")), qPrintable(holder));

    first.reset();
    QVERIFY(!QFileInfo::exists(dir.filePath(ProjectLock::fileName())));
    QCOMPARE(second.claim(), ProjectLock::Claim::Taken);

    ProjectLock nowhere(dir.filePath(QStringLiteral("missing")));
    QCOMPARE(nowhere.claim(), ProjectLock::Claim::Unavailable);
}

void tst_ProjectLock::lockLeftBehind_data()
{
    QTest::addColumn<QString>("holder"); // "crashed": its process is gone; "running": alive
    QTest::addColumn<QString>("host");   // "here" or another host's name
    QTest::addColumn<bool>("takenOver");

    QTest::newRow("a crashed window's lock is stale") << "crashed" << "here" << true;
    QTest::newRow("a running window's lock holds") << "running" << "here" << false;
    // Its process cannot be looked at: only a live holder may end it.
    QTest::newRow("another host's lock holds") << "crashed" << "lab2" << false;
}

// Lock files as another process wrote them: a stand-in "window" (sleep)
// whose process runs or was killed.
void tst_ProjectLock::lockLeftBehind()
{
    QFETCH(QString, holder);
    QFETCH(QString, host);
    QFETCH(bool, takenOver);

    QTemporaryDir dir;
    QProcess window;
    window.start(QStringLiteral("sleep"), {QStringLiteral("60")});
    QVERIFY(window.waitForStarted());
    const qint64 pid = window.processId();
    if (holder == QLatin1String("crashed")) {
        window.kill();
        QVERIFY(window.waitForFinished());
    }
    const QString hostName = host == QLatin1String("here") ? QSysInfo::machineHostName() : host;
    QVERIFY(GoldenFile::write(dir.filePath(ProjectLock::fileName()),
                              QStringLiteral("%1\nsleep\n%2\n").arg(pid).arg(hostName)));

    ProjectLock lock(dir.path());
    QCOMPARE(lock.claim(), takenOver ? ProjectLock::Claim::Taken : ProjectLock::Claim::HeldElsewhere);
    if (!takenOver) {
        QVERIFY2(lock.holder().startsWith(QStringLiteral("process %1 (sleep)").arg(pid)), qPrintable(lock.holder()));
        QVERIFY2(lock.holder().contains(QStringLiteral(" on host ") + hostName), qPrintable(lock.holder()));
    }
    window.kill();
    window.waitForFinished();
}

QTEST_GUILESS_MAIN(tst_ProjectLock)
#include "tst_ProjectLock.moc"
