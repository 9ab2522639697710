/*
 * Tests FileSampleDict against files written into a temporary case folder. Each case writes
 * system/sampleDict through writeCase, builds a FileSampleDict on the folder, and checks three
 * things: the status load() returns, the values fieldText() and sets() expose, and the text save()
 * writes. The cases cover a default file compared to a golden file, a save that a reread and
 * second save must reproduce exactly, and a table of file shapes. In that table, files without a
 * FoamFile header must be refused and the rest must still open.
 */
#include "FileSampleDict.h"
#include "GoldenFile.h"

#include <QDir>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Adjacent string literals join at compile time, so the macro's directory and this suffix form one
// path; the trailing slash lets file names be appended directly.
const QString goldenDir = QStringLiteral(TIDLOX_TEST_DATA_DIR "/casefiles/control/");
// The smallest header the reader accepts. The "no header" and "empty file" rows show that text
// without it loads as -1.
const QString header = QStringLiteral("FoamFile\n{\n    version 2.0;\n    object sampleDict;\n}\n");

// Returns the path of system/sampleDict after writing the given text there. The mkdir result is
// not checked, so an existing system folder is fine. Callers that need a missing file delete it
// afterwards.
QString writeCase(const QTemporaryDir &dir, const QString &text)
{
    QDir(dir.path()).mkdir(QStringLiteral("system"));
    const QString path = dir.filePath(QStringLiteral("system/sampleDict"));
    GoldenFile::write(path, text);
    return path;
}

} // namespace

class TestFileSampleDict : public QObject
{
    Q_OBJECT

private slots:
    void defaultFileMatchesGolden();
    void savedFileReadsBackAndSavesAgainUnchanged();
    void differentlyShapedFilesStillOpen_data();
    void differentlyShapedFilesStillOpen();
    void setLineIsReadInOrder();
};

// Starts from no file at all, so save() must produce the defaults on its own, and that output is
// pinned by the golden file.
void TestFileSampleDict::defaultFileMatchesGolden()
{
    QTemporaryDir dir;
    const QString path = writeCase(dir, QString());
    // writeCase is used here only to create system/ and learn the path. Removing the file leaves
    // the folder in place for save() to write into.
    QVERIFY(QFile::remove(path));
    FileSampleDict dict(dir.path());
    // Status 1 means no file was found. Compare -1 for text that cannot be read and 0 for a file
    // read.
    QCOMPARE(dict.load(), 1);
    QCOMPARE(dict.save(), 0);
    COMPARE_GOLDEN_FILE(GoldenFile::read(path), goldenDir + QStringLiteral("sampleDict.golden"));
}

void TestFileSampleDict::savedFileReadsBackAndSavesAgainUnchanged()
{
    QTemporaryDir dir;
    const QString path = writeCase(dir, QString());
    FileSampleDict dict(dir.path());
    // No load() comes first, so this writes the built-in defaults over the empty file.
    QCOMPARE(dict.save(), 0);
    const QString first = GoldenFile::read(path);

    FileSampleDict reread(dir.path());
    QCOMPARE(reread.load(), 0);
    // An empty field text is written as the name alone and stays empty.
    QCOMPARE(reread.fieldText(QStringLiteral("U")), QString());
    // The s6 defaults from the first save (start x of 4, 1001 points) must come back from the
    // reread unchanged.
    QCOMPARE(reread.sets().s6.start[0], 4.0);
    QCOMPARE(reread.sets().s6.nPoints, 1001);
    QCOMPARE(reread.save(), 0);
    // The second save must equal the first exactly, so the writer and reader agree on every line.
    COMPARE_TEXT(GoldenFile::read(path), first);
}

void TestFileSampleDict::differentlyShapedFilesStillOpen_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("status");
    // status is what load() must return: -1 when the FoamFile header is missing, 0 otherwise.
    QTest::newRow("no header") << QStringLiteral("setFormat raw;\nfields (U);\n") << -1;
    QTest::newRow("empty file") << QString() << -1;
    // This file names only its own set, probe1. The test body still expects s3 at its default
    // start, so sets the file does not mention keep their defaults.
    QTest::newRow("fields on one line, own sets")
        << header + QStringLiteral("setFormat csv;\nfields (U p_rgh alpha1);\nsets\n(\n    probe1\n    {\n"
                                   "        type uniform;\n    }\n);\n")
        << 0;
    QTest::newRow("no fields, no sets") << header + QStringLiteral("setFormat raw;\n") << 0;
    // Read as the key itself, the next save wrote "setFormat setFormat;".
    QTest::newRow("setFormat without a value") << header + QStringLiteral("setFormat ;\nfields\n(\n   U\n);\n") << 0;
}

void TestFileSampleDict::differentlyShapedFilesStillOpen()
{
    QFETCH(QString, text);
    QFETCH(int, status);
    QTemporaryDir dir;
    writeCase(dir, text);
    FileSampleDict dict(dir.path());
    QCOMPARE(dict.load(), status);
    // Refused files stop here, because nothing was read for them to check.
    if (status != 0)
        return;
    // Each accepted row leaves U with an empty text, whether U is listed or absent.
    QCOMPARE(dict.fieldText(QStringLiteral("U")), QString());
    QCOMPARE(dict.sets().s3.start[0], 1.0);

    // Saved and read again: setFormat keeps the value it had, and a second
    // save changes nothing.
    QCOMPARE(dict.save(), 0);
    const QString saved = GoldenFile::read(dir.filePath(QStringLiteral("system/sampleDict")));
    // The capture stops at the first ';' or newline. "setFormat csv;" yields "csv", and "setFormat
    // ;" yields a space that trims to empty, so the saved file must keep an empty value there too.
    const QRegularExpression setFormat(QStringLiteral("setFormat ([^;\\n]*);"));
    QCOMPARE(setFormat.match(saved).captured(1).trimmed(), setFormat.match(text).captured(1).trimmed());
    FileSampleDict reread(dir.path());
    QCOMPARE(reread.load(), 0);
    QCOMPARE(reread.save(), 0);
    // A reread followed by a second save must not change the first save's text.
    COMPARE_TEXT(GoldenFile::read(dir.filePath(QStringLiteral("system/sampleDict"))), saved);
}

void TestFileSampleDict::setLineIsReadInOrder()
{
    QTemporaryDir dir;
    // The set keys are padded with runs of spaces and "U" has trailing blanks, so the reader must
    // split on whitespace rather than fixed columns.
    writeCase(dir, header + QStringLiteral("fields\n(\n   U  \n);\nsets\n(\n    s2\n    {\n        type    uniform;\n"
                                           "        axis    xyz;\n        start   ( 1 0.4 0 );\n"
                                           "        end     ( 1 0.4 3 );\n        nPoints 51;\n    }\n);\n"));
    FileSampleDict dict(dir.path());
    QCOMPARE(dict.load(), 0);
    const TypeSampleDict set = dict.sets().s2;
    QCOMPARE(set.type, QStringLiteral("uniform"));
    QCOMPARE(set.axis, QStringLiteral("xyz"));
    // The components are compared as lists so that a failure prints all three at once.
    QCOMPARE(QList<double>({set.start[0], set.start[1], set.start[2]}), QList<double>({1, 0.4, 0}));
    QCOMPARE(QList<double>({set.end[0], set.end[1], set.end[2]}), QList<double>({1, 0.4, 3}));
    QCOMPARE(set.nPoints, 51);
}

// QTEST_MAIN supplies main(). The moc include is needed because the Q_OBJECT class is declared in
// this .cpp.
QTEST_MAIN(TestFileSampleDict)
#include "tst_FileSampleDict.moc"
