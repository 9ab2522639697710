// The running step's record beside the project's lock, with real process
// groups started here: alive only while a process of the group works in the
// project on this computer since its boot, and stopped as a group.

#include "GoldenFile.h"
#include "HostileFiles.h"
#include "RunningStep.h"
#include "TimeFolders.h"

#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <unistd.h>

namespace {

// A program leading a process group of its own, as a step's shell does.
class GroupLeader : public QProcess
{
public:
    ~GroupLeader() override
    {
        if (processId() > 0)
            ::kill(-static_cast<pid_t>(processId()), SIGKILL);
        waitForFinished(5000);
    }

protected:
    void setupChildProcess() override { ::setpgid(0, 0); }
};

// Replaces the line of \a key in the record of \a folder (removes it
// when \a value is null).
bool rewriteRecord(const QString &folder, const QString &key, const QString &value)
{
    const QString path = folder + "/" + RunningStep::fileName();
    QStringList lines = GoldenFile::read(path).split('\n');
    for (QString &line : lines) {
        if (line.startsWith(key + "="))
            line = value.isNull() ? QString() : key + "=" + value;
    }
    return GoldenFile::write(path, lines.join('\n'));
}

} // namespace

class tst_RunningStep : public QObject
{
    Q_OBJECT

private slots:
    void recordReadBack();
    void recordThatIsNoFileIsNone_data();
    void recordThatIsNoFileIsNone();
    void isAlive_data();
    void isAlive();
    void stopEndsAGroupThatIgnoresTerm();
    void clearLeavesAnotherGroupsRecord();
    void isThisMachine_data();
    void isThisMachine();
    void leftWritesOfTheRecord_data();
    void leftWritesOfTheRecord();
};

void tst_RunningStep::recordReadBack()
{
    QTemporaryDir project;
    QVERIFY(RunningStep::read(project.path()).isNull());
    QVERIFY(RunningStep::record(project.path(), 4242, "mpirun -np 2 interFoam -parallel"));
    const RunningStep step = RunningStep::read(project.path());
    QCOMPARE(step.processGroup(), qint64(4242));
    QCOMPARE(step.command(), QStringLiteral("mpirun -np 2 interFoam -parallel"));
    QVERIFY(step.isOwn());
    QVERIFY2(step.description().startsWith("mpirun -np 2 interFoam -parallel (process group 4242, started "),
             qPrintable(step.description()));
    QVERIFY(step.description().endsWith(QStringLiteral(" by process %1)").arg(QCoreApplication::applicationPid())));

    // Between programs, with entries set aside: a step with no group, which
    // nothing stops (kill(0) would end this very process group).
    const QStringList aside{"constant/polyMesh/points", "processor0", "0.5"};
    QVERIFY(RunningStep::record(project.path(), 0, "snappyHexMesh -overwrite", "snappyHexMesh", aside, true));
    const RunningStep between = RunningStep::read(project.path());
    QVERIFY(!between.isNull());
    QCOMPARE(between.step(), QStringLiteral("snappyHexMesh"));
    QCOMPARE(between.asideEntries(), aside);
    QVERIFY(between.keptOutput());
    QVERIFY(between.run().isNull());
    QVERIFY(!between.isAlive());
    QVERIFY(between.stop(100));
    // A run: what it found as it started, read back.
    RunningStep::Run run;
    run.newestAtStart = {{QString(), "0.5"}, {"processor0", "0.5"}, {"processor1", QString()}};
    run.fields = QStringList{"U", "p_rgh", "alpha.water"};
    QVERIFY(RunningStep::record(project.path(), 77, "interFoam", "run", {}, false, run));
    const RunningStep solver = RunningStep::read(project.path());
    QCOMPARE(solver.run().newestAtStart, run.newestAtStart);
    QCOMPARE(solver.run().fields, run.fields);
    QVERIFY(!solver.run().began(QString(), TimeFolder{"0.5", 0.5}));
    QVERIFY(solver.run().began(QString(), TimeFolder{"0.55", 0.55}));
    QVERIFY(solver.run().began("processor1", TimeFolder{"0", 0}));
    QVERIFY(!solver.run().began("processor2", TimeFolder{"1", 1})); // not there at the start
    RunningStep::clearOwn(project.path());
    QVERIFY(!QFileInfo::exists(project.filePath(RunningStep::fileName())));
}

void tst_RunningStep::recordThatIsNoFileIsNone_data()
{
    QTest::addColumn<QString>("kind");

    QTest::newRow("a named pipe") << "pipe";
    QTest::newRow("a link to /dev/zero") << "zero";
    QTest::newRow("larger than a record") << "large";
}

// A project received from elsewhere may hold anything under the record's
// name: opening the project neither waits on it nor reads it without end.
void tst_RunningStep::recordThatIsNoFileIsNone()
{
    QFETCH(QString, kind);
    QTemporaryDir project;
    const QString path = project.filePath(RunningStep::fileName());
    if (kind == "pipe")
        QVERIFY(HostileFiles::makePipe(path));
    else if (kind == "zero")
        QVERIFY(HostileFiles::linkToZero(path));
    else
        QVERIFY(HostileFiles::writeFile(path, "group=4242\n" + QByteArray(100 * 1024, '#')));
    QVERIFY(RunningStep::read(project.path()).isNull());
}

void tst_RunningStep::isAlive_data()
{
    QTest::addColumn<QString>("change"); // "key=value" of the record, or what happens to the group
    QTest::addColumn<bool>("alive");

    QTest::newRow("group working in the project") << QString() << true;
    QTest::newRow("group working in another folder") << "elsewhere" << false;
    QTest::newRow("group ended") << "ended" << false;
    QTest::newRow("record of another host") << "host=lab2.example" << false;
    QTest::newRow("record from before the last boot") << "boot=00000000-0000-0000-0000-000000000000" << false;
}

void tst_RunningStep::isAlive()
{
    QFETCH(QString, change);
    QFETCH(bool, alive);
    QTemporaryDir project;
    QTemporaryDir other;
    GroupLeader sleeper;
    sleeper.setWorkingDirectory(change == "elsewhere" ? other.path() : project.path());
    sleeper.start("sleep", {"60"});
    QVERIFY(sleeper.waitForStarted());
    QVERIFY(RunningStep::record(project.path(), sleeper.processId(), "sleep 60"));
    if (change == "ended") {
        ::kill(-static_cast<pid_t>(sleeper.processId()), SIGKILL);
        QVERIFY(sleeper.waitForFinished(5000));
    } else if (change.contains('=')) {
        QVERIFY(rewriteRecord(project.path(), change.section('=', 0, 0), change.section('=', 1)));
    }
    QCOMPARE(RunningStep::read(project.path()).isAlive(), alive);
}

// A solver busy writing may not end on SIGTERM: what is left is killed.
void tst_RunningStep::stopEndsAGroupThatIgnoresTerm()
{
    QTemporaryDir project;
    GroupLeader stubborn;
    stubborn.setWorkingDirectory(project.path());
    stubborn.start("bash", {"-c", "trap '' TERM; sleep 60 & wait; wait"});
    QVERIFY(stubborn.waitForStarted());
    QVERIFY(RunningStep::record(project.path(), stubborn.processId(), "bash"));
    const RunningStep step = RunningStep::read(project.path());
    QTRY_VERIFY(step.isAlive());
    QVERIFY(step.stop(300));
    QVERIFY(stubborn.waitForFinished(5000));
    // Only a zombie may be left, which waits to be reaped by whoever adopted it.
    QVERIFY(!step.isAlive());
}

void tst_RunningStep::clearLeavesAnotherGroupsRecord()
{
    QTemporaryDir project;
    QVERIFY(RunningStep::record(project.path(), 100, "blockMesh"));
    RunningStep::clear(project.path(), 99);
    QCOMPARE(RunningStep::read(project.path()).processGroup(), qint64(100));
    RunningStep::clear(project.path(), 100);
    QVERIFY(RunningStep::read(project.path()).isNull());
    QVERIFY(!QFileInfo::exists(project.filePath(RunningStep::fileName())));
}

void tst_RunningStep::isThisMachine_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value"); // null: the line removed
    QTest::addColumn<bool>("mine");

    QTest::newRow("as written here") << QString() << QString() << true;
    QTest::newRow("another host") << "host" << "lab2.example" << false;
    QTest::newRow("another machine of the same host name") << "machine" << "0123456789abcdef0123456789abcdef" << false;
    QTest::newRow("no machine id, as an older record") << "machine" << QString() << false;
}

// Only this machine's record is acted on: a host name alone tells a copied
// project's record from this one's no better than by chance.
void tst_RunningStep::isThisMachine()
{
    QFETCH(QString, key);
    QFETCH(QString, value);
    QFETCH(bool, mine);
    QTemporaryDir project;
    QVERIFY(!RunningStep::machineId().isEmpty());
    QVERIFY(RunningStep::record(project.path(), 0, "blockMesh -noClean", "blockMesh", {"constant/polyMesh/points"}));
    if (!key.isEmpty())
        QVERIFY(rewriteRecord(project.path(), key, value));
    const RunningStep step = RunningStep::read(project.path());
    QCOMPARE(step.isThisMachine(), mine);
    QCOMPARE(step.isOwn(), mine);
}

void tst_RunningStep::leftWritesOfTheRecord_data()
{
    QTest::addColumn<QString>("name");    // after ".tidlox.step"
    QTest::addColumn<QString>("content"); // "record": as this window wrote it; "key=value": that line changed
    QTest::addColumn<bool>("removed");

    // Empty, it may be the window killed before it wrote, or a user's file.
    QTest::newRow("empty") << ".Qx7bTz" << "" << false;
    QTest::newRow("a record of this window") << ".Qx7bTz" << "record" << true;
    QTest::newRow("a record of a window gone") << ".a1B2c3" << "window=<gone>" << true;
    QTest::newRow("a record of a window before the last boot")
        << ".a1B2c3" << "boot=00000000-0000-0000-0000-000000000000" << true;
    // Under way in that window, which still runs.
    QTest::newRow("a record of a window still running") << ".a1B2c3" << "window=<running>" << false;
    QTest::newRow("another machine's record") << ".a1B2c3" << "machine=0123456789abcdef0123456789abcdef" << false;
    QTest::newRow("a user's notes under such a name") << ".a1B2c3" << "notes" << false;
    QTest::newRow("a name of another form") << ".my-notes" << "" << false;
    QTest::newRow("a link under such a name") << ".a1B2c3" << "link" << false;
}

// A window killed while it wrote the record leaves the temporary file the
// write goes through; the record's removal takes it too, when it holds
// a record this machine wrote and no write of it is under way.
void tst_RunningStep::leftWritesOfTheRecord()
{
    QFETCH(QString, name);
    QFETCH(QString, content);
    QFETCH(bool, removed);
    QTemporaryDir project;
    GroupLeader sleeper;
    sleeper.start("sleep", {"60"});
    QVERIFY(sleeper.waitForStarted());
    // A process number that no process holds now.
    QProcess ended;
    ended.start("true", QStringList());
    QVERIFY(ended.waitForStarted());
    const qint64 gone = ended.processId();
    QVERIFY(ended.waitForFinished());
    QVERIFY(RunningStep::record(project.path(), 0, "blockMesh -noClean", "blockMesh", {"constant/polyMesh/points"}));
    const QString record = project.filePath(RunningStep::fileName());
    const QString left = record + name;
    QString text = GoldenFile::read(record);
    if (content == "link") {
        QVERIFY(QFile::link(record, left));
    } else {
        if (content.contains('=')) {
            const QString key = content.section('=', 0, 0);
            QString value = content.section('=', 1);
            value.replace("<gone>", QString::number(gone))
                .replace("<running>", QString::number(sleeper.processId()));
            text.replace(QRegularExpression("(^|\n)" + key + "=[^\n]*"), "\\1" + key + "=" + value);
        }
        QVERIFY(GoldenFile::write(left, content.isEmpty() ? QString() : content == "notes" ? "my notes\n" : text));
    }
    const QByteArray kept = GoldenFile::read(left).toUtf8();

    RunningStep::clearOwn(project.path());
    QVERIFY(!QFileInfo::exists(record));
    QCOMPARE(!QFileInfo::exists(left) && !QFileInfo(left).isSymLink(), removed);
    if (!removed && content != "link")
        QCOMPARE(GoldenFile::read(left).toUtf8(), kept);
}

QTEST_GUILESS_MAIN(tst_RunningStep)
#include "tst_RunningStep.moc"
