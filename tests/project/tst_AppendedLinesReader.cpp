/*
 * Tests AppendedLinesReader, which follows a file that another writer keeps appending to and hands
 * over each complete line once, through two callbacks: one for a restart, one per line. readFrom
 * gathers both into one ordered list, "restart" before any line, together with the Change that
 * read() returns. Each test writes its file into its own temporary folder made in init; cleanup
 * removes that folder only when the test passed, so a failed run's file stays for a look. The
 * cases cover a writer stopped mid-line, a file shrunk, rewritten or replaced, a file missing or
 * removed, and a line longer than one read slice.
 */
#include "AppendedLinesReader.h"

#include <QDateTime>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

bool writeFile(const QString &path, const QByteArray &bytes, QIODevice::OpenMode mode = QIODevice::WriteOnly)
{
    QFile file(path);
    // A short write counts as a failure, not only a failed open.
    return file.open(mode) && file.write(bytes) == bytes.size();
}

/// File times are coarse; a change a tick later shows a later time.
bool touchLater(const QString &path)
{
    QFile file(path);
    // The file has to be open before setFileTime can set its time. Two seconds ahead makes the
    // change show even when the new content has the old size, as in the rows of
    // changedFileStartsAgain that rewrite 13 bytes with 13 bytes.
    return file.open(QIODevice::ReadWrite)
           && file.setFileTime(QDateTime::currentDateTime().addSecs(2), QFileDevice::FileModificationTime);
}

/// What one read handed over: "restart" first when it came, then the lines.
struct Reading
{
    AppendedLinesReader::Change change = AppendedLinesReader::Change::None;
    QStringList events;
};

Reading readFrom(AppendedLinesReader &reader)
{
    Reading reading;
    // The restart callback writes into the same list as the lines, so the tests check that it
    // comes first.
    reading.change = reader.read([&] { reading.events.append(QStringLiteral("restart")); },
                                 [&](std::string_view line) {
                                     // The string_view is not null-terminated, so its length is
                                     // passed explicitly.
                                     reading.events.append(QString::fromUtf8(line.data(), int(line.size())));
                                 });
    return reading;
}

using Change = AppendedLinesReader::Change;

} // namespace

// Registers the enum with Qt's meta-type system so that it can be held in a QVariant.
Q_DECLARE_METATYPE(AppendedLinesReader::Change)

class TestAppendedLinesReader : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void completeLinesOnce();
    void changedFileStartsAgain_data();
    void changedFileStartsAgain();
    void missingFile();
    void lineLongerThanOneRead();

private:
    QString path() const { return dir->filePath(QStringLiteral("log")); }

    std::unique_ptr<QTemporaryDir> dir;
};

void TestAppendedLinesReader::init()
{
    dir = std::make_unique<QTemporaryDir>();
    QVERIFY(dir->isValid());
}

void TestAppendedLinesReader::cleanup()
{
    // A failed test keeps its folder and file.
    dir->setAutoRemove(!QTest::currentTestFailed());
    dir.reset();
}

void TestAppendedLinesReader::completeLinesOnce()
{
    // The writer stops anywhere, mid-line included; each line comes once, whole.
    QVERIFY(writeFile(path(), "one\r\ntw"));
    AppendedLinesReader reader(path());
    Reading r = readFrom(reader);
    // "one\r\n" is a whole line, which arrives without its \r. "tw" has no newline yet, so it is
    // held back.
    QCOMPARE(r.change, Change::Appended);
    QCOMPARE(r.events, QStringList{"one"});
    // 5 is the length of "one\r\n": the offset counts only the bytes consumed as whole lines, not
    // the 2 bytes held.
    QCOMPARE(reader.offset(), qint64(5));

    r = readFrom(reader);
    QCOMPARE(r.change, Change::None);
    QVERIFY(r.events.isEmpty());

    // The held "tw" and the appended "o" make "two"; then comes an empty line, and "three" waits
    // for its newline.
    QVERIFY(writeFile(path(), "o\n\nthree", QIODevice::Append));
    r = readFrom(reader);
    QCOMPARE(r.change, Change::Appended);
    QCOMPARE(r.events, (QStringList{"two", ""}));

    QVERIFY(writeFile(path(), "\n", QIODevice::Append));
    QCOMPARE(readFrom(reader).events, QStringList{"three"});
    // Once the last newline arrives, every byte has been consumed and the offset equals the file's
    // size.
    QCOMPARE(reader.offset(), QFile(path()).size());
}

void TestAppendedLinesReader::changedFileStartsAgain_data()
{
    QTest::addColumn<QByteArray>("replacement");
    QTest::addColumn<bool>("inPlace");

    QTest::newRow("shrunk in place") << QByteArray("new\n") << true;
    QTest::newRow("replaced by a longer file") << QByteArray("other first\nsecond\nthird line\n") << false;
    QTest::newRow("replaced by a file of the same size") << QByteArray("FIRST\nSECOND\n") << false;
    QTest::newRow("rewritten in place, same size") << QByteArray("first\nsecon\n\n") << true;
}

void TestAppendedLinesReader::changedFileStartsAgain()
{
    QFETCH(QByteArray, replacement);
    QFETCH(bool, inPlace);
    QVERIFY(writeFile(path(), "first\nsecond\n"));
    AppendedLinesReader reader(path());
    QCOMPARE(readFrom(reader).events, (QStringList{"first", "second"}));

    if (inPlace) {
        QVERIFY(writeFile(path(), replacement));
    } else {
        QVERIFY(QFile::remove(path()));
        QVERIFY(writeFile(path(), replacement));
    }
    QVERIFY(touchLater(path()));

    const Reading r = readFrom(reader);
    QCOMPARE(r.change, Change::Restarted);
    QStringList expected{"restart"};
    // Splitting on '\n' leaves a piece after the last newline; keeping count('\n') pieces drops
    // it. "first\nsecon\n\n" splits into 4 pieces, 3 are kept: "first", "secon", "".
    for (const QByteArray &line : replacement.split('\n').mid(0, replacement.count('\n')))
        expected.append(QString::fromUtf8(line));
    QCOMPARE(r.events, expected);
    // The restart is reported once; the next read finds nothing new.
    QCOMPARE(readFrom(reader).change, Change::None);
}

void TestAppendedLinesReader::missingFile()
{
    AppendedLinesReader reader(path());
    // A file that was never there is no change, and no restart is reported.
    QCOMPARE(readFrom(reader).change, Change::None);

    QVERIFY(writeFile(path(), "a\n"));
    QCOMPARE(readFrom(reader).events, QStringList{"a"});
    QVERIFY(QFile::remove(path()));
    const Reading r = readFrom(reader);
    // The removal of a file already read is a restart with no lines.
    QCOMPARE(r.change, Change::Restarted);
    QCOMPARE(r.events, QStringList{"restart"});
    QCOMPARE(readFrom(reader).change, Change::None);

    QVERIFY(writeFile(path(), "b\n"));
    // A file made again is read from its start.
    QCOMPARE(readFrom(reader).events, QStringList{"b"});
}

void TestAppendedLinesReader::lineLongerThanOneRead()
{
    // The file is read in slices of a few MB; a line across a slice's end stays whole.
    const QByteArray longLine(5 * 1024 * 1024 + 17, 'x');
    QVERIFY(writeFile(path(), "start\n" + longLine + "\nend\n"));
    AppendedLinesReader reader(path());
    QList<int> lengths;
    reader.read([] {}, [&](std::string_view line) { lengths.append(int(line.size())); });
    // The long line is 5 MiB and 17 bytes, longer than one slice, and it still comes as one line
    // of its full length.
    QCOMPARE(lengths, (QList<int>{5, longLine.size(), 3}));
}

QTEST_GUILESS_MAIN(TestAppendedLinesReader)
#include "tst_AppendedLinesReader.moc"
