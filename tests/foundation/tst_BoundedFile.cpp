// The one opener of a project's files: what it reads, what it refuses and
// why, each refusal naming the file. A pipe that was opened would hang this
// suite; a bomb read whole would take gigabytes.
#include "BoundedFile.h"
#include "HostileFiles.h"

#include <QCryptographicHash>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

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
    return kind.contains(QLatin1String("gzip")) || kind == QLatin1String("two members") || kind == QLatin1String("bomb")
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
    QCOMPARE(BoundedFile::digest(pipe, bytes).fault, Fault::NotAFile);
    QVERIFY(bytes.isEmpty());

    const QString file = dir.filePath(QStringLiteral("reef.stl"));
    QVERIFY(HostileFiles::writeFile(file, Text));
    QVERIFY(BoundedFile::readStart(file, 4, bytes).ok());
    QCOMPARE(bytes, QByteArray("a 1;"));
    QVERIFY(BoundedFile::digest(file, bytes).ok());
    QCOMPARE(bytes, QCryptographicHash::hash(Text, QCryptographicHash::Sha1));
}

QTEST_GUILESS_MAIN(tst_BoundedFile)
#include "tst_BoundedFile.moc"
