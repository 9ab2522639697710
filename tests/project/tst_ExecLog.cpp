// The run log's tail is read from the file's end; it must be the text the
// whole-read rule gives, for every shape of log, however the read blocks fall.

#include "ExecLog.h"
#include "GoldenFile.h"
#include "HostileFiles.h"
#include "LogTailRule.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Lines of \a width characters (a UTF-8 letter in each), \a count of them.
QByteArray lines(int count, int width, const QByteArray &ending = "\n")
{
    QByteArray text;
    for (int i = 0; i < count; ++i) {
        QByteArray line = "line " + QByteArray::number(i) + " \xc3\xbc ";
        line += QByteArray(qMax(0, width - line.size()), 'x');
        text += line + ending;
    }
    return text;
}

} // namespace

class tst_ExecLog : public QObject
{
    Q_OBJECT

private slots:
    void tailEqualsWholeReadRule_data();
    void tailEqualsWholeReadRule();
    void missingLogIsUnreadable();
    void appendAbbreviatesTheFolder();
    void hostileLogIsRefusedByName_data();
    void hostileLogIsRefusedByName();
};

void tst_ExecLog::tailEqualsWholeReadRule_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<int>("lineCount");

    const int block = 64 * 1024;
    QTest::newRow("empty") << QByteArray() << 50;
    QTest::newRow("one line without line break") << QByteArray("blockMesh \xc3\xbc") << 50;
    QTest::newRow("52 pieces") << lines(51, 10) << 50;
    QTest::newRow("53 pieces") << lines(52, 10) << 50;
    QTest::newRow("no final line break") << lines(80, 10) + "partial" << 50;
    QTest::newRow("only line breaks") << QByteArray(200, '\n') << 50;
    QTest::newRow("lines longer than a read block") << lines(60, block + 100) << 50;
    QTest::newRow("1000 lines asked") << lines(3000, 30) << 1000;
    // Long lines so that the tail reaches into the second block from the end,
    // and a two-byte letter whose bytes the block boundary separates.
    QByteArray split = lines(200, 2000);
    const QByteArray end = lines(40, 2000);
    const QByteArray filler(block - end.size() - 1, 'y');
    split += "\xc3\xbc" + filler + end; // the boundary lies after \xc3
    QTest::newRow("UTF-8 letter across a read block") << split << 50;
}

void tst_ExecLog::tailEqualsWholeReadRule()
{
    QFETCH(QByteArray, content);
    QFETCH(int, lineCount);

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("TIDlox.log"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly) && file.write(content) == content.size());
    file.close();

    bool readable = false;
    const QString tail = ExecLog(path, dir.path()).tail(lineCount, &readable);
    QVERIFY(readable);
    QCOMPARE(tail, LogTailRule::tailOf(QString::fromUtf8(content), lineCount));
}

void tst_ExecLog::missingLogIsUnreadable()
{
    QTemporaryDir dir;
    bool readable = true;
    QCOMPARE(ExecLog(dir.filePath(QStringLiteral("TIDlox.log")), dir.path()).tail(50, &readable), QString());
    QVERIFY(!readable);
}

void tst_ExecLog::appendAbbreviatesTheFolder()
{
    QTemporaryDir dir;
    const ExecLog log(dir.filePath(QStringLiteral("TIDlox.log")), dir.path());
    QVERIFY(log.append(QStringLiteral("first\n")));
    QVERIFY(log.append(QStringLiteral("Modified: ") + dir.path() + QStringLiteral("/system/ü\n")));
    QCOMPARE(GoldenFile::read(log.path()), QStringLiteral("first\nModified: ~/system/ü\n"));
    const ExecLog unwritable(dir.filePath(QStringLiteral("missing/TIDlox.log")), dir.path());
    QVERIFY(!unwritable.append(QStringLiteral("lost")));
}

void tst_ExecLog::hostileLogIsRefusedByName_data()
{
    QTest::addColumn<int>("kind"); // in HostileFiles::kinds()
    const QList<HostileFiles::Kind> kinds = HostileFiles::kinds();
    for (int k = 0; k < kinds.size(); ++k)
        QTest::newRow(kinds.at(k).name) << k;
}

// The log of a received project may be anything: appending to a pipe held
// the window's opening for ever, a log linked to /dev/zero took every report.
// Each is refused by name at once, and nothing out of the project changes.
void tst_ExecLog::hostileLogIsRefusedByName()
{
    QFETCH(int, kind);
    const HostileFiles::Kind hostile = HostileFiles::kinds().at(kind);
    QTemporaryDir dir;
    const HostileFiles::Placed placed = HostileFiles::placeInProject(dir.path(), hostile, QStringLiteral("TIDlox.log"));
    QVERIFY(!placed.path.isEmpty());
    const auto &[outside, project, path, before] = placed;

    const ExecLog log(path, project);
    QString why;
    QVERIFY(!log.append(QStringLiteral("Saved ") + project + QStringLiteral("/system/controlDict\n"), &why));
    QCOMPARE(why, HostileFiles::reasonFor(hostile.writeReason, path, outside));
    bool readable = true;
    const QString tail = log.tail(50, &readable);
    QCOMPARE(readable, hostile.readFault == BoundedFile::Fault::None);
    QCOMPARE(tail, readable ? QStringLiteral("precious\n") : QString());
    QCOMPARE(HostileFiles::contents(outside), before);
}

QTEST_GUILESS_MAIN(tst_ExecLog)
#include "tst_ExecLog.moc"
