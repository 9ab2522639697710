// The one opener of a project's files: what it reads, what it refuses and
// why, each refusal naming the file. A pipe that was opened would hang this
// suite; a bomb read whole would take gigabytes.
#include "BoundedFile.h"
#include "GoldenFile.h"
#include "HostileFiles.h"
#include "OwnProcess.h"

#include <QCryptographicHash>
#include <QFile>
#include <QSaveFile>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>

using Fault = BoundedFile::Fault;

Q_DECLARE_METATYPE(BoundedFile::Fault)

class tst_BoundedFile : public QObject
{
    Q_OBJECT

private slots:
    void read_data();
    void read();
    void openKeepsAFileToReadOn();
    void startAndDigestRefuseAPipe();
    void digestRefusesPastItsBoundWithoutReadingOn_data();
    void digestRefusesPastItsBoundWithoutReadingOn();
    void everyOpenerRefusesTheHostileKinds_data();
    void everyOpenerRefusesTheHostileKinds();
    void writesFollowLinksInsideTheProject_data();
    void writesFollowLinksInsideTheProject();
};

namespace {

const QByteArray Text = "a 1;\nb 2;\n";

// Makes the file named by a row in \a dir; the path to read.
QString make(const QTemporaryDir &dir, const QString &kind)
{
    const QString path = dir.filePath(QStringLiteral("file"));
    if (kind.startsWith(QLatin1Char('/')))
        return kind;
    if (kind == QLatin1String("text"))
        HostileFiles::writeFile(path, Text);
    else if (kind == QLatin1String("folder"))
        QDir(dir.path()).mkdir(QStringLiteral("file"));
    else if (kind == QLatin1String("pipe"))
        HostileFiles::makePipe(path);
    else if (kind == QLatin1String("zero"))
        HostileFiles::linkToZero(path);
    else if (kind == QLatin1String("gzip"))
        HostileFiles::writeFile(path + QStringLiteral(".gz"), HostileFiles::gzipOf(Text));
    else if (kind == QLatin1String("two members"))
        HostileFiles::writeFile(path + QStringLiteral(".gz"),
                                HostileFiles::gzipOf("a 1;\n") + HostileFiles::gzipOf("b 2;\n"));
    else if (kind == QLatin1String("cut gzip"))
        HostileFiles::writeFile(path + QStringLiteral(".gz"), HostileFiles::gzipOf(Text).chopped(6));
    else if (kind == QLatin1String("bomb"))
        HostileFiles::writeGzipOfZeros(path + QStringLiteral(".gz"), 2);
    else if (kind == QLatin1String("empty members"))
        HostileFiles::writeFile(path + QStringLiteral(".gz"), HostileFiles::gzipOf(QByteArray()).repeated(4000));
    return kind.contains(QLatin1String("gzip")) || kind == QLatin1String("two members") || kind == QLatin1String("bomb")
                   || kind == QLatin1String("empty members")
               ? path + QStringLiteral(".gz")
               : path;
}

} // namespace

void tst_BoundedFile::read_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<qint64>("limit");
    QTest::addColumn<Fault>("fault");
    QTest::addColumn<QString>("reason"); // after the file's path
    QTest::addColumn<QByteArray>("bytes");

    QTest::newRow("a file") << "text" << qint64(100) << Fault::None << QString() << Text;
    QTest::newRow("a file of exactly the bound") << "text" << qint64(Text.size()) << Fault::None << QString() << Text;
    QTest::newRow("a file a byte past the bound")
        << "text" << qint64(Text.size() - 1) << Fault::TooLarge << " holds more than 9 bytes" << QByteArray();
    // It says it holds nothing, as a file that grows while it is read may.
    QTest::newRow("a file larger than it says") << "/proc/self/status" << qint64(100) << Fault::TooLarge
                                                << " holds more than 100 bytes" << QByteArray();
    QTest::newRow("nothing there") << "missing" << qint64(100) << Fault::Missing << " does not exist" << QByteArray();
    QTest::newRow("a folder") << "folder" << qint64(100) << Fault::NotAFile << " is a folder, not a file"
                              << QByteArray();
    QTest::newRow("a named pipe") << "pipe" << qint64(100) << Fault::NotAFile << " is a named pipe, not a file"
                                  << QByteArray();
    QTest::newRow("a link to /dev/zero") << "zero" << qint64(1 << 20) << Fault::NotAFile
                                         << " is a device, not a file" << QByteArray();
    QTest::newRow("a gzip file") << "gzip" << qint64(100) << Fault::None << QString() << Text;
    QTest::newRow("gzip members one after the other") << "two members" << qint64(100) << Fault::None << QString()
                                                       << Text;
    QTest::newRow("a gzip file cut short") << "cut gzip" << qint64(100) << Fault::Damaged
                                           << " is no complete gzip file" << QByteArray();
    // 2 MiB on a 1 MiB bound: the rest is never inflated.
    QTest::newRow("a gzip bomb") << "bomb" << qint64(1 << 20) << Fault::TooLarge << " inflates to more than 1 MiB"
                                 << QByteArray();
    // About 80 KB of members that inflate to nothing: read on, gigabytes of them would be read whole.
    QTest::newRow("many empty gzip members") << "empty members" << qint64(1 << 16) << Fault::TooLarge
                                             << " holds more than 65536 bytes" << QByteArray();
}

void tst_BoundedFile::read()
{
    QFETCH(QString, kind);
    QFETCH(qint64, limit);
    QFETCH(Fault, fault);
    QFETCH(QString, reason);
    QFETCH(QByteArray, bytes);
    QTemporaryDir dir;
    const QString path = make(dir, kind);

    QByteArray read = "left over";
    const BoundedFile::Outcome outcome = BoundedFile::readStored(path, limit, read);
    QCOMPARE(outcome.fault, fault);
    QCOMPARE(outcome.reason, reason.isEmpty() ? QString() : path + reason);
    QCOMPARE(read, bytes);

    // Read in pieces, never held whole: the same bytes, the same refusal.
    QByteArray pieces;
    qint64 handed = -1;
    const BoundedFile::Outcome inPieces = BoundedFile::readInPieces(
        path, limit,
        [&pieces](const QByteArray &piece) {
            pieces += piece;
            return true;
        },
        &handed);
    QCOMPARE(inPieces.fault, fault);
    QCOMPARE(inPieces.reason, outcome.reason);
    if (inPieces.ok()) {
        QCOMPARE(pieces, bytes);
        QCOMPARE(handed, qint64(bytes.size()));
    }
    // A reader that has seen enough stops it: no refusal for what it did not read.
    int calls = 0;
    const BoundedFile::Outcome stopped = BoundedFile::readInPieces(path, limit, [&calls](const QByteArray &) {
        ++calls;
        return false;
    });
    QVERIFY(calls <= 1);
    if (outcome.ok())
        QVERIFY(stopped.ok());
}

// A reader that reads on as the file grows keeps the file it opened.
void tst_BoundedFile::openKeepsAFileToReadOn()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("log"));
    QVERIFY(HostileFiles::writeFile(path, "one\n"));
    QFile file;
    QVERIFY(BoundedFile::open(path, file).ok());
    QCOMPARE(file.readAll(), QByteArray("one\n"));
    QFile more(path);
    QVERIFY(more.open(QIODevice::Append));
    more.write("two\n");
    more.close();
    QCOMPARE(file.readAll(), QByteArray("two\n"));
}

// The start of a file (an OBJ twin's first line) and its digest: neither waits on a pipe.
void tst_BoundedFile::startAndDigestRefuseAPipe()
{
    QTemporaryDir dir;
    const QString pipe = dir.filePath(QStringLiteral("reef.obj"));
    QVERIFY(HostileFiles::makePipe(pipe));
    QByteArray bytes;
    QCOMPARE(BoundedFile::readStart(pipe, 64, bytes).fault, Fault::NotAFile);
    QCOMPARE(BoundedFile::digest(pipe, 100, bytes).fault, Fault::NotAFile);
    QVERIFY(bytes.isEmpty());

    const QString file = dir.filePath(QStringLiteral("reef.stl"));
    QVERIFY(HostileFiles::writeFile(file, Text));
    QVERIFY(BoundedFile::readStart(file, 4, bytes).ok());
    QCOMPARE(bytes, QByteArray("a 1;"));
    QVERIFY(BoundedFile::digest(file, 100, bytes).ok());
    QCOMPARE(bytes, QCryptographicHash::hash(Text, QCryptographicHash::Sha1));
}

void tst_BoundedFile::digestRefusesPastItsBoundWithoutReadingOn_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<qint64>("size"); // made sparse when the file is larger than the text
    QTest::addColumn<qint64>("limit");
    QTest::addColumn<QString>("reason"); // after the file's path; empty: digested
    QTest::addColumn<qint64>("mostRead");

    QTest::newRow("a file") << "text" << qint64(Text.size()) << qint64(100) << QString() << qint64(Text.size());
    QTest::newRow("a file of exactly the bound")
        << "text" << qint64(Text.size()) << qint64(Text.size()) << QString() << qint64(Text.size());
    QTest::newRow("a file a byte past the bound")
        << "text" << qint64(Text.size()) << qint64(Text.size() - 1) << " holds more than 9 bytes" << qint64(0);
    // A received dictionary of 16 GiB that takes no disk: hashed whole, it held the window for a minute.
    QTest::newRow("a sparse file far past the bound")
        << "text" << (qint64(16) << 30) << qint64(64) * 1024 * 1024 << " holds more than 64 MiB" << qint64(0);
    // It says it holds nothing, as a file that grows while it is hashed may.
    QTest::newRow("a file larger than it says")
        << "/proc/self/status" << qint64(0) << qint64(100) << " holds more than 100 bytes" << qint64(101);
}

// A digest is bounded as the reading is: a file past the bound is refused
// before a byte of it is read, one that grows past it while it is hashed is
// refused there. The bytes this process read say so (no clock is looked at).
void tst_BoundedFile::digestRefusesPastItsBoundWithoutReadingOn()
{
    QFETCH(QString, kind);
    QFETCH(qint64, size);
    QFETCH(qint64, limit);
    QFETCH(QString, reason);
    QFETCH(qint64, mostRead);
    QTemporaryDir dir;
    const QString path = make(dir, kind);
    if (size > Text.size()) {
        QFile grown(path);
        QVERIFY(grown.resize(size));
    }

    QByteArray sha1 = "left over";
    const qint64 before = OwnProcess::bytesRead();
    const BoundedFile::Outcome outcome = BoundedFile::digest(path, limit, sha1);
    const qint64 read = OwnProcess::bytesRead() - before;
    QVERIFY(before >= 0);
    QCOMPARE(outcome.reason, reason.isEmpty() ? QString() : path + reason);
    QCOMPARE(outcome.fault, reason.isEmpty() ? Fault::None : Fault::TooLarge);
    QCOMPARE(sha1, reason.isEmpty() ? QCryptographicHash::hash(Text, QCryptographicHash::Sha1) : QByteArray());
    // Reading the figures costs a few hundred bytes of /proc/self/io.
    QVERIFY2(read <= mostRead + 4096, qPrintable(QStringLiteral("%1 bytes read").arg(read)));
}

void tst_BoundedFile::everyOpenerRefusesTheHostileKinds_data()
{
    QTest::addColumn<int>("kind"); // in HostileFiles::kinds()
    QTest::addColumn<QString>("opener");
    const QStringList readers = {"read", "open", "readStart", "digest", "readInPieces"};
    const QStringList writers = {"writable", "openToAppend", "openToReplace"};
    const QList<HostileFiles::Kind> kinds = HostileFiles::kinds();
    for (int k = 0; k < kinds.size(); ++k) {
        for (const QString &opener : readers + writers)
            QTest::newRow(qPrintable(QStringLiteral("%1, %2").arg(QLatin1String(kinds.at(k).name), opener))) << k << opener;
    }
}

// Each opener, to read or to write, on each kind a received project may
// hold: refused by name and never waited on (a pipe opened would hang the
// suite), and nothing out of the project changes.
void tst_BoundedFile::everyOpenerRefusesTheHostileKinds()
{
    QFETCH(int, kind);
    QFETCH(QString, opener);
    const HostileFiles::Kind hostile = HostileFiles::kinds().at(kind);
    QTemporaryDir dir;
    const HostileFiles::Placed placed = HostileFiles::placeInProject(dir.path(), hostile, QStringLiteral("TIDlox.log"));
    QVERIFY(!placed.path.isEmpty());
    const auto &[outside, project, path, before] = placed;

    const bool writer = opener == QLatin1String("writable") || opener.startsWith(QLatin1String("openTo"));
    BoundedFile::Outcome outcome;
    QByteArray bytes;
    QFile file;
    QSaveFile replaced;
    if (opener == QLatin1String("read"))
        outcome = BoundedFile::read(path, 100, bytes);
    else if (opener == QLatin1String("open"))
        outcome = BoundedFile::open(path, file);
    else if (opener == QLatin1String("readStart"))
        outcome = BoundedFile::readStart(path, 4, bytes);
    else if (opener == QLatin1String("digest"))
        outcome = BoundedFile::digest(path, 1 << 20, bytes);
    else if (opener == QLatin1String("readInPieces"))
        outcome = BoundedFile::readInPieces(path, 100, [](const QByteArray &) { return true; });
    else if (opener == QLatin1String("writable"))
        outcome = BoundedFile::writable(path, project);
    else if (opener == QLatin1String("openToAppend"))
        outcome = BoundedFile::openToAppend(path, project, file);
    else
        outcome = BoundedFile::openToReplace(path, project, replaced);
    QCOMPARE(outcome.fault, writer ? hostile.writeFault : hostile.readFault);
    QCOMPARE(outcome.reason,
             HostileFiles::reasonFor(writer ? hostile.writeReason : hostile.readReason, path, outside));
    QCOMPARE(outcome.why.isEmpty(), outcome.ok());
    if (outcome.ok() && writer) {
        file.write("lost\n");
        file.close();
        replaced.write("lost\n");
        replaced.commit();
    }
    QCOMPARE(HostileFiles::contents(outside), before);
}

void tst_BoundedFile::writesFollowLinksInsideTheProject_data()
{
    QTest::addColumn<QString>("layout"); // what stands at project/system/controlDict
    QTest::addColumn<QString>("writtenAt"); // where the bytes land, below the temporary folder; empty: refused
    QTest::addColumn<QString>("reason");

    QTest::newRow("nothing yet") << "absent" << "project/system/controlDict" << QString();
    QTest::newRow("a file") << "file" << "project/system/controlDict" << QString();
    QTest::newRow("a link to a file of the project") << "link inside" << "project/common/controlDict" << QString();
    // system is a link to deep/system: "..", as the system resolves it, is deep.
    QTest::newRow("a relative link in a folder that is a link of the project")
        << "relative link" << "project/deep/common/controlDict" << QString();
    // system itself leads out: the file would land out there, new or not.
    QTest::newRow("in a folder that is a link out of the project")
        << "folder out" << "" << " leads out of the project, to <outside>/system/controlDict";
    QTest::newRow("in a folder that is missing") << "no folder" << "" << " cannot be written: No such file or directory";
}

// A link within the project is written through, as OpenFOAM does, and lands
// in its target whether the writer appends or replaces; no write lands
// outside it.
void tst_BoundedFile::writesFollowLinksInsideTheProject()
{
    QFETCH(QString, layout);
    QFETCH(QString, writtenAt);
    QFETCH(QString, reason);
    for (const bool append : {false, true}) {
        QTemporaryDir dir;
        const QString outside = HostileFiles::makeOutside(dir.path());
        const QString project = dir.filePath(QStringLiteral("project"));
        const QString system = QDir(project).filePath(QStringLiteral("system"));
        const QString path = QDir(system).filePath(QStringLiteral("controlDict"));
        QVERIFY(QDir().mkpath(QDir(project).filePath(QStringLiteral("common"))));
        const QString common = QDir(project).filePath(QStringLiteral("common/controlDict"));
        QVERIFY(HostileFiles::writeFile(common, "common\n"));
        if (layout == QLatin1String("folder out")) {
            QVERIFY(QDir().mkpath(QDir(outside).filePath(QStringLiteral("system"))));
            QVERIFY(QFile::link(QDir(outside).filePath(QStringLiteral("system")), system));
        } else if (layout == QLatin1String("relative link")) {
            QVERIFY(QDir().mkpath(QDir(project).filePath(QStringLiteral("deep/system")))
                    && QDir().mkpath(QDir(project).filePath(QStringLiteral("deep/common"))));
            QVERIFY(HostileFiles::writeFile(QDir(project).filePath(QStringLiteral("deep/common/controlDict")), ""));
            QVERIFY(QFile::link(QStringLiteral("deep/system"), system));
        } else if (layout != QLatin1String("no folder")) {
            QVERIFY(QDir().mkpath(system));
        }
        if (layout == QLatin1String("file"))
            QVERIFY(HostileFiles::writeFile(path, "old\n"));
        else if (layout == QLatin1String("link inside"))
            QVERIFY(QFile::link(common, path));
        else if (layout == QLatin1String("relative link"))
            QVERIFY(QFile::link(QStringLiteral("../common/controlDict"), path));
        const QString before = HostileFiles::contents(outside);

        BoundedFile::Outcome outcome;
        QFile file;
        QSaveFile replaced;
        if (append) {
            outcome = BoundedFile::openToAppend(QDir(project).filePath(QStringLiteral("system/controlDict")), project, file);
            if (outcome.ok())
                QVERIFY(file.write("new\n") == 4 && file.flush());
        } else {
            outcome = BoundedFile::openToReplace(path, project, replaced);
            if (outcome.ok())
                QVERIFY(replaced.write("new\n") == 4 && replaced.commit());
        }
        QCOMPARE(outcome.reason, HostileFiles::reasonFor(reason, path, outside));
        QCOMPARE(HostileFiles::contents(outside), before);
        if (writtenAt.isEmpty())
            continue;
        const QByteArray old = layout == QLatin1String("file") ? "old\n" : layout == QLatin1String("link inside") ? "common\n" : "";
        QCOMPARE(GoldenFile::read(dir.filePath(writtenAt)).toUtf8(), append ? old + "new\n" : QByteArray("new\n"));
        // A link stays a link.
        QCOMPARE(QFileInfo(path).isSymLink(), layout.contains("link"));
    }
}

QTEST_GUILESS_MAIN(tst_BoundedFile)
#include "tst_BoundedFile.moc"
