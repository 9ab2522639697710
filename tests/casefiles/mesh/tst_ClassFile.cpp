/*
 * Checks the ClassFile header helpers against fixed text: the banner's line widths, the FoamFile
 * block from create_CabFile with and without a location, save_File's output and failure code,
 * read_file's line clean-up and load_Dim's parsing of a dimensions line. The single member base
 * serves every test, and each test that touches the disk makes its own QTemporaryDir, which is
 * removed when the test returns. Text is built by createString_CabFile and createString_FoamFile
 * and written by save_File. It is read back in this order: read_file, then indexOf_CabFile, then
 * load_CabFile.
 */
#include "ClassFile.h"
#include "GoldenFile.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

class TestClassFile : public QObject
{
    Q_OBJECT

private slots:
    void bannerLinesKeepTheirWidths();
    void savedFileMatchesGolden();
    void locationLine_data();
    void locationLine();
    void headerRoundTrip_data();
    void headerRoundTrip();
    void emptyBodyClosesRightAfterHeader();
    void saveFailsWithoutTouchingAnything();
    void readFileNormalisesLines();
    void dimensions_data();
    void dimensions();

private:
    ClassFile base;
    // Golden files sit under the build-time test data folder; the trailing slash lets a file name
    // be appended directly.
    const QString goldenDir = QStringLiteral(TIDLOX_TEST_DATA_DIR "/casefiles/mesh/");
};

void TestClassFile::bannerLinesKeepTheirWidths()
{
    // The banner ends with a line end, so splitting on '\n' leaves an empty last element: seven
    // banner lines give eight elements.
    const QStringList lines = base.createString_CabFile().split(QLatin1Char('\n'));
    QCOMPARE(lines.size(), 8);
    QVERIFY(lines.last().isEmpty());
    // Each banner row is compared on its own width, so a change of padding in any single row fails
    // the test even when the total length holds.
    const QList<int> widths = {78, 79, 77, 77, 77, 77, 79};
    for (int i = 0; i < widths.size(); ++i)
        QCOMPARE(lines.at(i).size(), widths.at(i));
    // Only the start and the closing bar of this row are pinned, so the text between them may
    // change as long as the row keeps its width.
    QVERIFY(lines.at(4).startsWith(QStringLiteral("|   \\\\  /    A nd           | Web:      ")));
    QVERIFY(lines.at(4).endsWith(QLatin1Char('|')));
}

void TestClassFile::savedFileMatchesGolden()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("controlDict"));
    const FoamFile header = base.create_CabFile(2.0, QStringLiteral("ascii"), QStringLiteral("dictionary"),
                                                QStringLiteral("controlDict"), QStringLiteral("system"));
    // save_File returns 0 on success; the body is written as given, blank line included, after the
    // banner and header.
    QCOMPARE(base.save_File(path, header, QStringLiteral("application     tiDlox;\n\n")), 0);
    COMPARE_GOLDEN_FILE(GoldenFile::read(path), goldenDir + QStringLiteral("classfile_controlDict.golden"));
}

void TestClassFile::locationLine_data()
{
    QTest::addColumn<QString>("location");
    QTest::addColumn<QString>("expectedLine");
    // A null QString and an empty one are separate cases: null leaves out the location line
    // entirely, while empty still writes it with empty quotes.
    QTest::newRow("null location: no line") << QString() << QString();
    QTest::newRow("empty location: empty quotes") << QStringLiteral("") << QStringLiteral("    location    \"\";");
    QTest::newRow("folder") << QStringLiteral("0.orig") << QStringLiteral("    location    \"0.orig\";");
}

void TestClassFile::locationLine()
{
    QFETCH(QString, location);
    QFETCH(QString, expectedLine);
    // The version is passed as the int 2 here, yet the header must still print it as 2.0.
    const FoamFile header = base.create_CabFile(2, QStringLiteral("ascii"), QStringLiteral("volScalarField"),
                                                QStringLiteral("k"), location);
    const QStringList lines = base.createString_FoamFile(header).split(QLatin1Char('\n'));
    QCOMPARE(lines.at(2), QStringLiteral("    version     2.0;"));
    // filter keeps every line containing "location", so this also proves that no other header line
    // mentions it.
    const QStringList locationLines = lines.filter(QStringLiteral("location"));
    if (expectedLine.isNull()) {
        QVERIFY(locationLines.isEmpty());
        // The split count includes the empty element after the final line end, so a location adds
        // exactly one line: 10 without, 11 with.
        QCOMPARE(lines.size(), 10);
    } else {
        QCOMPARE(locationLines, QStringList{expectedLine});
        QCOMPARE(lines.size(), 11);
    }
}

void TestClassFile::headerRoundTrip_data()
{
    QTest::addColumn<bool>("withLocation");
    QTest::newRow("with location") << true;
    QTest::newRow("without location") << false;
}

void TestClassFile::headerRoundTrip()
{
    QFETCH(bool, withLocation);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("U"));
    const FoamFile written = base.create_CabFile(2.0, QStringLiteral("ascii"), QStringLiteral("volVectorField"),
                                                 QStringLiteral("U"), QStringLiteral("0.orig"));
    // The header is always written with location "0.orig"; only the reading side varies with
    // withLocation.
    QCOMPARE(base.save_File(path, written, QStringLiteral("dimensions      [0 1 -1 0 0 0 0];\n")), 0);

    const QStringList lines = base.read_file(path);
    // The banner comes before the header, so the FoamFile index must be above 0.
    const int index = base.indexOf_CabFile(lines);
    QVERIFY(index > 0);
    // load_CabFile parses from the header index; withLocation decides whether the location line is
    // taken or skipped.
    const FoamFile read = base.load_CabFile(lines, index, withLocation);
    QCOMPARE(read.version, 2.0);
    QCOMPARE(read.format, written.format);
    QCOMPARE(read.className, written.className);
    QCOMPARE(read.object, written.object);
    QCOMPARE(read.hasLocation, withLocation);
    QCOMPARE(read.location, withLocation ? QStringLiteral("0.orig") : QString());
    // A skipped location must be a null string, not an empty one, because createString_FoamFile
    // writes an empty one as empty quotes.
    QCOMPARE(read.location.isNull(), !withLocation);

    // A header read without its location is written back without one.
    QVERIFY(base.createString_FoamFile(read).contains(QStringLiteral("location")) == withLocation);
}

void TestClassFile::emptyBodyClosesRightAfterHeader()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("g"));
    const FoamFile header = base.create_CabFile(2.0, QStringLiteral("ascii"), QStringLiteral("dictionary"),
                                                QStringLiteral("g"), QString());
    // With a null body, nothing is written between the header and the closing line.
    QCOMPARE(base.save_File(path, header, QString()), 0);
    // The expected text is built from the same helpers, so only the joining of banner, header and
    // closing line is under test.
    const QString expected = base.createString_CabFile() + base.createString_FoamFile(header)
        + QStringLiteral("// ************************************************************************* //\n");
    COMPARE_TEXT(GoldenFile::read(path), expected);
}

void TestClassFile::saveFailsWithoutTouchingAnything()
{
    QTemporaryDir dir;
    const QString missingFolder = dir.filePath(QStringLiteral("no/such/folder/file"));
    // The parent folders are missing and save_File does not create them, so it returns 1 and
    // leaves no file behind.
    QCOMPARE(base.save_File(missingFolder, base.setEmpty_CabFile(), QStringLiteral("x 1;\n")), 1);
    QVERIFY(!QFile::exists(missingFolder));
}

void TestClassFile::readFileNormalisesLines()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("dict"));
    // Tabs, an empty line and a whitespace-only line exercise the clean-up: as the expected list
    // shows, tabs become four spaces and both kinds of blank line are dropped, as is the empty
    // piece after the final line end.
    QVERIFY(GoldenFile::write(path, QStringLiteral("FoamFile\n{\n\tversion 2.0;\n}\n\n \nkey\tvalue;\n")));
    const QStringList expected = {QStringLiteral("FoamFile"), QStringLiteral("{"),
                                  QStringLiteral("    version 2.0;"), QStringLiteral("}"),
                                  QStringLiteral("key    value;")};
    QCOMPARE(base.read_file(path), expected);
    // A missing file reads as an empty list rather than an error.
    QVERIFY(base.read_file(dir.filePath(QStringLiteral("missing"))).isEmpty());
}

void TestClassFile::dimensions_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QList<int>>("expected");
    QTest::newRow("seven exponents") << QStringLiteral("dimensions      [1 -1 -2 0 0 0 0];")
                                     << QList<int>{1, -1, -2, 0, 0, 0, 0};
    // Exponents missing at the end of the list read as 0.
    QTest::newRow("fewer numbers") << QStringLiteral("dimensions [0 2 -1];") << QList<int>{0, 2, -1, 0, 0, 0, 0};
    // Tokens that are not integers read as 0 but keep their place: "[0 x 1.5 3 0 0 0]" gives 3 at
    // the fourth position.
    QTest::newRow("not integers") << QStringLiteral("dimensions [0 x 1.5 3 0 0 0];")
                                  << QList<int>{0, 0, 0, 3, 0, 0, 0};
}

void TestClassFile::dimensions()
{
    QFETCH(QString, line);
    QFETCH(QList<int>, expected);
    // The 9s given to create_Dim must be replaced by the parsed values, so an exponent the parse
    // skipped would show up.
    DimensionsPatches read = base.create_Dim(9, 9, 9);
    // Index 1 points past the comment line to the dimensions line; a successful parse returns 0.
    QCOMPARE(base.load_Dim(read, {QStringLiteral("// dims"), line}, 1), 0);
    const QList<int> actual = {read.mass, read.length, read.time, read.temperature,
                               read.quantity, read.current, read.luminousIntensity};
    QCOMPARE(actual, expected);

    DimensionsPatches untouched = base.create_Dim(1, 2, 3);
    // An index of -1 makes load_Dim return 1 and leave the struct as it was, so length keeps the 2
    // given to create_Dim.
    QCOMPARE(base.load_Dim(untouched, {line}, -1), 1);
    QCOMPARE(untouched.length, 2);
}

QTEST_MAIN(TestClassFile)
#include "tst_ClassFile.moc"
