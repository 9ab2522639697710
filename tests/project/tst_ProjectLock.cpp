// Who may write a project: the lock file in its folder, claimed by one
// window, refused while a live one holds it, taken over without a question
// when its holder is gone, and shown as it is, for the user to take it over,
// when it proves nothing.

#include "FileSizeLimit.h"
#include "GoldenFile.h"
#include "OwnProcess.h"
#include "ProjectLock.h"

#include <QDateTime>
#include <QDir>
#include <QProcess>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QScopeGuard>
#include <QtTest>

#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QString Since = QStringLiteral("2024-03-05T10:15:00Z");

QString sinceShown()
{
    return QDateTime::fromString(Since, Qt::ISODate).toLocalTime().toString(QStringLiteral("dd/MM/yyyy hh:mm"));
}

// A lock as this program writes it.
QString lockText(qint64 pid, const QString &host, const QString &folder)
{
    return QStringLiteral("pid=%1\nprogram=tidlox\nuser=ana\nhost=%2\nfolder=%3\nsince=%4\n")
        .arg(pid)
        .arg(host, folder, Since);
}

QString here()
{
    return QSysInfo::machineHostName();
}

// A process that ran and is gone: its number names nobody.
qint64 endedProcess()
{
    QProcess gone;
    gone.start(QStringLiteral("true"), QStringList());
    gone.waitForStarted();
    const qint64 pid = gone.processId();
    gone.waitForFinished();
    return pid;
}

// Whether a process holds \a path with flock (flock(1) -n fails then).
bool isHeld(const QString &path)
{
    QProcess probe;
    probe.start(QStringLiteral("flock"), {QStringLiteral("-n"), path, QStringLiteral("true")});
    return probe.waitForFinished() && probe.exitCode() != 0;
}

} // namespace

class tst_ProjectLock : public QObject
{
    Q_OBJECT

private slots:
    void claimedByOneAndNamed();
    void lockFound_data();
    void lockFound();
    void liveHolderIsNeverBroken();
    void takeOverSetsTheLockAside_data();
    void takeOverSetsTheLockAside();
    void takeOverLooksAgain();
    void noLockCanBeMade();
    void anotherUser_data();
    void anotherUser();
};

// A second claim in the same process is another window's: refused while the
// first holds it, granted once it went. The lock names this folder.
void tst_ProjectLock::claimedByOneAndNamed()
{
    QTemporaryDir dir;
    auto first = std::make_unique<ProjectLock>(dir.path());
    QCOMPARE(first->claim(), ProjectLock::Claim::Taken);
    QVERIFY(first->isHeld());
    QCOMPARE(first->claim(), ProjectLock::Claim::Taken);
    const QString text = GoldenFile::read(dir.filePath(ProjectLock::fileName()));
    QVERIFY2(text.startsWith(QStringLiteral("pid=%1\nprogram=tst_ProjectLock\n").arg(QCoreApplication::applicationPid())),
             qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("\nhost=") + here() + QStringLiteral("\nfolder=")
                           + QFileInfo(dir.path()).canonicalFilePath() + QStringLiteral("\nsince=")),
             qPrintable(text));
    QCOMPARE(QDir(dir.path()).entryList(QDir::Hidden | QDir::Files), QStringList(ProjectLock::fileName()));

    ProjectLock second(dir.path());
    QCOMPARE(second.claim(), ProjectLock::Claim::HeldElsewhere);
    QVERIFY(!second.isHeld());
    const QString holder = second.holder();
    QVERIFY2(holder.startsWith(QStringLiteral("process %1 (tst_ProjectLock) of user ").arg(QCoreApplication::applicationPid())),
             qPrintable(holder));
    QVERIFY2(holder.contains(QStringLiteral(" on host ") + here() + QStringLiteral(", since ")), qPrintable(holder));

    first.reset();
    QVERIFY(!QFileInfo::exists(dir.filePath(ProjectLock::fileName())));
    QCOMPARE(second.claim(), ProjectLock::Claim::Taken);

    ProjectLock nowhere(dir.filePath(QStringLiteral("missing")));
    QCOMPARE(nowhere.claim(), ProjectLock::Claim::Unavailable);
    QCOMPARE(nowhere.reason(), QStringLiteral("the folder ") + dir.filePath("missing") + " does not exist");
}

void tst_ProjectLock::lockFound_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<int>("claim");
    QTest::addColumn<QString>("shown"); // found(); <lock> its path, <dir> the folder, <pid>, <since>

    const int taken = int(ProjectLock::Claim::Taken);
    const int doubtful = int(ProjectLock::Claim::Doubtful);
    QTest::newRow("a crashed window's") << "crashed" << taken << "";
    QTest::newRow("a crashed window's of an older version") << "older" << taken << "";
    QTest::newRow("another host's") << "host" << doubtful
                                    << "<lock> was made on another host by process <pid> (tidlox) of user ana on "
                                       "host lab2, since <since>; whether that window still writes the project "
                                       "cannot be seen from here";
    // cp -a of an open project: the copy's lock names the window holding the original.
    QTest::newRow("a copy's, naming the original") << "copy" << doubtful
                                                   << "<lock> names the project folder /cases/original, not this one "
                                                      "(a copy of a project open there?); it was made by process "
                                                      "<pid> (tidlox) of user ana on host <host>, since <since>";
    QTest::newRow("a running process's that does not hold it")
        << "unheld" << doubtful
        << "<lock> was made by process <pid> (tidlox) of user ana on host <host>, since <since>, which does not "
           "hold it (a process of that number runs)";
    QTest::newRow("random bytes") << "random" << doubtful
                                  << "<lock> holds 12 bytes that are no lock of this program: \"?x?z?=?\"";
    QTest::newRow("empty") << "empty" << doubtful << "<lock> is empty";
    QTest::newRow("a folder") << "folder" << doubtful << "<lock> is a folder, not a lock file";
    QTest::newRow("a dangling link") << "link" << doubtful
                                     << "<lock> is a link to <dir>/gone, not a lock file of this program";
    QTest::newRow("a sparse file of 3 GB") << "huge" << doubtful
                                           << "<lock> holds 3221225472 bytes, far more than a lock file of this program";
}

// Lock files as other processes left them. Only a holder that is surely
// gone (this host, this folder, its process ended) is taken over without a
// word; every other is shown as it is, read within a few kilobytes.
void tst_ProjectLock::lockFound()
{
    QFETCH(QString, form);
    QFETCH(int, claim);
    QFETCH(QString, shown);

    QTemporaryDir dir;
    const QString folder = QFileInfo(dir.path()).canonicalFilePath();
    const QString lock = dir.filePath(ProjectLock::fileName());
    qint64 pid = endedProcess();
    QProcess running;
    const auto stop = qScopeGuard([&running] {
        running.kill();
        running.waitForFinished();
    });
    if (form == "crashed") {
        QVERIFY(GoldenFile::write(lock, lockText(pid, here(), folder)));
    } else if (form == "older") {
        QVERIFY(GoldenFile::write(lock, QStringLiteral("%1\ntidlox\n%2\n").arg(pid).arg(here())));
    } else if (form == "host") {
        QVERIFY(GoldenFile::write(lock, lockText(pid, QStringLiteral("lab2"), folder)));
    } else if (form == "copy") {
        pid = QCoreApplication::applicationPid();
        QVERIFY(GoldenFile::write(lock, lockText(pid, here(), "/cases/original")));
    } else if (form == "unheld") {
        running.start(QStringLiteral("sleep"), {QStringLiteral("60")});
        QVERIFY(running.waitForStarted());
        pid = running.processId();
        QVERIFY(GoldenFile::write(lock, lockText(pid, here(), folder)));
    } else if (form == "random") {
        QFile bytes(lock);
        QVERIFY(bytes.open(QIODevice::WriteOnly));
        bytes.write(QByteArray("\x01x\xffz\x00=\x7f", 7) + QByteArray("\n\n\n\n\n", 5));
    } else if (form == "empty") {
        QVERIFY(GoldenFile::write(lock, QString()));
    } else if (form == "folder") {
        QVERIFY(QDir().mkdir(lock));
    } else if (form == "link") {
        QVERIFY(QFile::link(dir.filePath("gone"), lock));
    } else if (form == "huge") {
        QFile sparse(lock);
        QVERIFY(sparse.open(QIODevice::WriteOnly) && sparse.resize(qint64(3) << 30));
    }

    const qint64 readBefore = OwnProcess::bytesRead();
    ProjectLock found(dir.path());
    QCOMPARE(int(found.claim()), claim);
    QVERIFY2(OwnProcess::bytesRead() - readBefore < 64 * 1024, "the lock was read beyond its bound");
    const QString expected = QString(shown)
                                 .replace("<lock>", lock)
                                 .replace("<dir>", dir.path())
                                 .replace("<pid>", QString::number(pid))
                                 .replace("<host>", here())
                                 .replace("<since>", sinceShown());
    QCOMPARE(found.found(), expected);
    if (claim == int(ProjectLock::Claim::Taken))
        QVERIFY(GoldenFile::read(lock).contains(QStringLiteral("folder=") + folder));
}

// A window that holds its lock (here a process holding it with flock(1),
// as a window of this program or of an older version does) is never taken
// over, whatever its lock says.
void tst_ProjectLock::liveHolderIsNeverBroken()
{
    QTemporaryDir dir;
    const QString lock = dir.filePath(ProjectLock::fileName());
    const qint64 pid = endedProcess();
    QVERIFY(GoldenFile::write(lock, lockText(pid, QStringLiteral("lab2"), "/cases/original")));
    QProcess holder;
    holder.start(QStringLiteral("flock"), {lock, QStringLiteral("sleep"), QStringLiteral("60")});
    QVERIFY(holder.waitForStarted());
    QVERIFY(QTest::qWaitFor([&] { return isHeld(lock); }, 5000));

    ProjectLock second(dir.path());
    QCOMPARE(second.claim(), ProjectLock::Claim::HeldElsewhere);
    QCOMPARE(second.holder(), QStringLiteral("process %1 (tidlox) of user ana on host lab2, since %2").arg(pid).arg(sinceShown()));
    QCOMPARE(second.takeOver(), ProjectLock::Claim::HeldElsewhere);
    QCOMPARE(GoldenFile::read(lock), lockText(pid, QStringLiteral("lab2"), "/cases/original"));
    holder.kill();
    holder.waitForFinished();
}

void tst_ProjectLock::takeOverSetsTheLockAside_data()
{
    QTest::addColumn<QString>("form");
    QTest::newRow("random bytes") << "random";
    QTest::newRow("a copy's") << "copy";
    QTest::newRow("a dangling link") << "link";
    QTest::newRow("a folder with a file") << "folder";
}

// The user takes the project over: the lock found goes (a folder is only
// renamed, with what it holds) and this window's lock takes its place.
void tst_ProjectLock::takeOverSetsTheLockAside()
{
    QFETCH(QString, form);
    QTemporaryDir dir;
    const QString lock = dir.filePath(ProjectLock::fileName());
    if (form == "random")
        QVERIFY(GoldenFile::write(lock, QStringLiteral("\x02garbage")));
    else if (form == "copy")
        QVERIFY(GoldenFile::write(lock, lockText(QCoreApplication::applicationPid(), here(), "/cases/original")));
    else if (form == "link")
        QVERIFY(QFile::link(dir.filePath("gone"), lock));
    else
        QVERIFY(QDir().mkdir(lock) && GoldenFile::write(lock + "/notes.txt", "mine\n"));

    ProjectLock lockOf(dir.path());
    QCOMPARE(lockOf.claim(), ProjectLock::Claim::Doubtful);
    QCOMPARE(lockOf.takeOver(), ProjectLock::Claim::Taken);
    QVERIFY(lockOf.isHeld());
    QVERIFY(GoldenFile::read(lock).startsWith(QStringLiteral("pid=%1\n").arg(QCoreApplication::applicationPid())));
    const QStringList entries = QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    if (form == "folder") {
        QCOMPARE(entries.size(), 2);
        const QString aside = dir.filePath(entries.at(0) == ProjectLock::fileName() ? entries.at(1) : entries.at(0));
        QVERIFY2(aside.startsWith(lock + "."), qPrintable(aside));
        QCOMPARE(GoldenFile::read(aside + "/notes.txt"), QStringLiteral("mine\n"));
    } else {
        QCOMPARE(entries, QStringList(ProjectLock::fileName()));
    }
}

// What the user was shown changed before the answer: a window claimed the
// project meanwhile. Its lock is judged as it is now, never removed.
void tst_ProjectLock::takeOverLooksAgain()
{
    QTemporaryDir dir;
    const QString lock = dir.filePath(ProjectLock::fileName());
    QVERIFY(GoldenFile::write(lock, QString()));
    ProjectLock late(dir.path());
    QCOMPARE(late.claim(), ProjectLock::Claim::Doubtful);

    QVERIFY(QFile::remove(lock));
    ProjectLock quick(dir.path());
    QCOMPARE(quick.claim(), ProjectLock::Claim::Taken);
    QCOMPARE(late.takeOver(), ProjectLock::Claim::HeldElsewhere);
    QVERIFY(quick.isHeld());
    QVERIFY(GoldenFile::read(lock).startsWith(QStringLiteral("pid=")));
}

// A disk that takes no byte more: the lock cannot be made, the window is
// told why, and no half-written lock or temporary file stays behind.
void tst_ProjectLock::noLockCanBeMade()
{
    QTemporaryDir dir;
    ProjectLock lock(dir.path());
    {
        const FileSizeLimit full(0);
        QVERIFY(full.isActive());
        QCOMPARE(lock.claim(), ProjectLock::Claim::Unavailable);
    }
    // A file that may grow no larger is told with the room on its disk.
    const QRegularExpression told(QRegularExpression::anchoredPattern(
        QStringLiteral("no lock file can be made in ") + QRegularExpression::escape(dir.path())
        + QStringLiteral(": File too large; [0-9.]+ [KMGT]?B are free on the disk holding ")
        + QRegularExpression::escape(dir.path()) + QStringLiteral(" \\(a file may grow no larger there, or a quota is reached\\)")));
    QVERIFY2(told.match(lock.reason()).hasMatch(), qPrintable(lock.reason()));
    QVERIFY(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).isEmpty());
    QCOMPARE(lock.claim(), ProjectLock::Claim::Taken);
}

void tst_ProjectLock::anotherUser_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("expected"); // the probe's two lines; <dir>, <lock>

    QTest::newRow("a project folder the user cannot write")
        << "folder" << "NotWritable\nyou cannot write the folder <dir> (owner <owner>: Permission denied)";
    QTest::newRow("a lock the user cannot read") << "lock" << "Doubtful\n<lock> cannot be read: Permission denied";
}

// As another user than the project's owner (root's tests run the claim as
// "nobody"): a project that user cannot write opens read only, and a lock
// that user cannot read is shown, not taken for a holder.
void tst_ProjectLock::anotherUser()
{
    QFETCH(QString, form);
    QFETCH(QString, expected);
    QTemporaryDir dir;
    const QString lock = dir.filePath(ProjectLock::fileName());
    QVERIFY(::chmod(QFile::encodeName(dir.path()).constData(), form == "folder" ? 0755 : 0777) == 0);
    if (form == "lock") {
        QVERIFY(GoldenFile::write(lock, lockText(endedProcess(), here(), dir.path())));
        QVERIFY(::chmod(QFile::encodeName(lock).constData(), 0600) == 0);
    }
    QStringList probe = {QStringLiteral(TIDLOX_LOCK_PROBE), dir.path()};
    if (::geteuid() == 0)
        probe = QStringList{QStringLiteral("setpriv"), QStringLiteral("--reuid=65534"), QStringLiteral("--regid=65534"),
                            QStringLiteral("--clear-groups")}
                + probe;
    else if (form == "folder")
        QVERIFY(::chmod(QFile::encodeName(dir.path()).constData(), 0555) == 0);
    else
        QSKIP("a lock this user cannot read needs another user: run as root");
    QProcess run;
    run.start(probe.takeFirst(), probe);
    QVERIFY(run.waitForFinished());
    ::chmod(QFile::encodeName(dir.path()).constData(), 0700);
    QCOMPARE(run.exitCode(), 0);
    QCOMPARE(QString::fromUtf8(run.readAllStandardOutput()).trimmed(),
             QString(expected).replace("<dir>", dir.path()).replace("<lock>", lock).replace("<owner>", QFileInfo(dir.path()).owner()));
}

QTEST_GUILESS_MAIN(tst_ProjectLock)
#include "tst_ProjectLock.moc"
