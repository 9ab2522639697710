/*
 * Tests MyFile, which reads dictionary-style text into line lists, finds keys, values and
 * bracketed blocks by line index, edits values in place, inserts and deletes blocks, and reads and
 * writes key=value project files. Most search tests share SearchFixture, whose index comments let
 * each expected number be traced. init gives every test a fresh QTemporaryDir, and cleanup keeps
 * it on disk when the test failed. writeRaw and readRaw compare exact bytes. FileSizeLimit and
 * LocaleCodecScope change process-wide state for one scope, and HostileFiles builds the file kinds
 * that every writer must refuse.
 */
#include "FileSizeLimit.h"
#include "GoldenFile.h"
#include "HostileFiles.h"
#include "MyFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTextCodec>
#include <QtTest>

namespace {

QStringList linesOf(const QString &text)
{
    // Empty pieces are dropped, so SearchFixture, which has no blank lines, gives exactly the 30
    // entries its index comments number.
    return text.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

QString textOf(const QStringList &lines)
{
    // Adds the final newline so the text matches a file written line by line.
    return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

// One dictionary that holds every trap of key matching and bracket counting:
// a commented key, a longer word starting with a key, a key with a
// semicolon attached, a key in the middle of a line, a block with nested
// blocks, a one-line block and a one-line vector.
const QString SearchFixture = QStringLiteral(
    "FoamFile\n"                            //  0
    "{\n"                                   //  1
    "    version     2.0;\n"                //  2
    "    object      blockMeshDict;\n"      //  3
    "}\n"                                   //  4
    "// type commented;\n"                  //  5
    "scale 1;\n"                            //  6
    "vertices\n"                            //  7
    "(\n"                                   //  8
    "    (0 0 0)\n"                         //  9
    "    (1 0 0)\n"                         // 10
    "    (1 1 0)\n"                         // 11
    ");\n"                                  // 12
    "boundary\n"                            // 13
    "{\n"                                   // 14
    "    inlet\n"                           // 15
    "    {\n"                               // 16
    "        type            patch;\n"      // 17
    "        inletValue      uniform 0;\n"  // 18
    "        valueFraction   1;\n"          // 19
    "        value           uniform (0 0 0);\n" // 20
    "    }\n"                               // 21
    "    outlet { type wall; }\n"           // 22
    "}\n"                                   // 23
    "gravity (0 0 -9.81);\n"                // 24
    "type;\n"                               // 25
    "typeName x;\n"                         // 26
    "    //type slip;\n"                    // 27
    "startTime 0;   // after the value\n"   // 28
    "\tdeltaT\t0.1;\n");                    // 29

// Sets the locale codec for its lifetime and restores the previous one in the destructor, even
// when a failed QVERIFY returns from the test early.
class LocaleCodecScope
{
public:
    explicit LocaleCodecScope(const char *name)
        : m_previous(QTextCodec::codecForLocale())
    {
        QTextCodec::setCodecForLocale(QTextCodec::codecForName(name));
    }
    ~LocaleCodecScope() { QTextCodec::setCodecForLocale(m_previous); }

private:
    QTextCodec *m_previous;
};

} // namespace

class tst_MyFile : public QObject
{
    Q_OBJECT

private slots:
    // init and cleanup run around each test function and around each data row.
    void init();
    void cleanup();

    void readFileDropsEmptyLines();
    void saveFileWritesEveryLineAndNormalisesTheList();
    void saveFileFailureKeepsFileAndList_data();
    void saveFileFailureKeepsFileAndList();
    void utf8RoundTripWhateverTheLocale();
    void rawTokens();

    void indexOfValue_data();
    void indexOfValue();
    void checkLineComment_data();
    void checkLineComment();
    void blockExtents_data();
    void blockExtents();
    void positionIndexValue_data();
    void positionIndexValue();

    void getValue_data();
    void listsSideBySideStayApart();
    void valueOfKey_data();
    void valueOfKey();
    void getValue();
    void getValuePureKeepsBracketsAndSkipsComments();
    void commentsAreNoPartOfValues_data();
    void commentsAreNoPartOfValues();

    void setValueKeepsLayout();
    void setValueNumberText_data();
    void setValueNumberText();
    void setValueAtPosition_data();
    void setValueAtPosition();
    void setValueLine_data();
    void setValueLine();
    void setValueVectorRows();

    void insertFields();
    void structureEditsInMemory();
    void deleteBlocks();
    void deleteFunctionWithoutKeyDoesNotSave();
    void deleteValueVectorColumn();

    void varFileRead();
    void varFileRoundTripKeepsEqualsInValues();
    void varFileDelete();
    void varFileFailureSaysWhy_data();
    void varFileFailureSaysWhy();
    void varFileCheckState_data();
    void varFileCheckState();

    void everyWriterRefusesTheHostileKinds_data();
    void everyWriterRefusesTheHostileKinds();

private:
    QString path(const QString &name) const { return m_dir->filePath(name); }
    bool writeRaw(const QString &name, const QByteArray &bytes) const;
    QByteArray readRaw(const QString &name) const;

    MyFile m_file;
    // Null between tests; init and cleanup create and delete it.
    QTemporaryDir *m_dir = nullptr;
};

void tst_MyFile::init()
{
    m_dir = new QTemporaryDir;
    QVERIFY(m_dir->isValid());
}

void tst_MyFile::cleanup()
{
    // The directory is removed only when the test passed.
    m_dir->setAutoRemove(!QTest::currentTestFailed());
    if (QTest::currentTestFailed())
        qInfo("files kept in %s", qPrintable(m_dir->path()));
    delete m_dir;
    m_dir = nullptr;
}

bool tst_MyFile::writeRaw(const QString &name, const QByteArray &bytes) const
{
    QFile file(path(name));
    // Succeeds only if every byte was written.
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

QByteArray tst_MyFile::readRaw(const QString &name) const
{
    QFile file(path(name));
    // A file that cannot be read gives a marker text, so a comparison fails visibly instead of
    // matching an empty expectation.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

// --- file input and output ---------------------------------------------------

void tst_MyFile::readFileDropsEmptyLines()
{
    // A stray zero byte ended the text there, and the next save lost the rest.
    static const char raw[] = "a\n\nb\n   \n\tc\r\nzero\0byte\nlast";
    // sizeof raw - 1 drops the literal's closing null but keeps the zero byte inside it. Building
    // the array from the pointer alone would stop at that inner zero.
    QVERIFY(writeRaw("dict", QByteArray(raw, sizeof raw - 1)));
    // Empty lines go, but a whitespace-only line, a trailing "\r", the inner zero byte and a last
    // line without a newline all stay.
    QCOMPARE(m_file.readFile(path("dict")),
             QStringList({"a", "b", "   ", "\tc\r", QString::fromLatin1("zero\0byte", 9), "last"}));
    // A missing file reads as an empty list.
    QCOMPARE(m_file.readFile(path("missing")), QStringList());
}

void tst_MyFile::saveFileWritesEveryLineAndNormalisesTheList()
{
    QStringList lines = {"a\tb", "c\t\nd", "", " ", "e"};
    // 0 means saved.
    QCOMPARE(m_file.saveFile(path("dict"), lines), 0);
    // On disk every entry is written as given, tabs, inner line break, empty and blank entries
    // included, each followed by '\n'.
    QCOMPARE(readRaw("dict"), QByteArray("a\tb\nc\t\nd\n\n \ne\n"));
    // The pieces of a split line lose their tabs too, so the list is what the
    // file reads back as, and saving it again writes the same bytes twice.
    QCOMPARE(lines, QStringList({"a    b", "c    ", "d", "e"}));
    // Re-reading and cleaning the saved file gives the same list that saveFile left behind.
    QCOMPARE(m_file.setFormatCleanFields(m_file.readFile(path("dict"))), lines);
    QCOMPARE(m_file.saveFile(path("dict"), lines), 0);
    const QByteArray saved = readRaw("dict");
    // Saving the same list again writes the same bytes.
    QCOMPARE(m_file.saveFile(path("dict"), lines), 0);
    QCOMPARE(readRaw("dict"), saved);
}

void tst_MyFile::saveFileFailureKeepsFileAndList_data()
{
    QTest::addColumn<bool>("diskFull");
    QTest::addColumn<QString>("reason");
    QTest::newRow("folder missing") << false << "No such file or directory";
    QTest::newRow("disk full while writing") << true << "File too large";
}

// A failed save must report 1 and why, and leave both the user's file and the
// list in memory exactly as they were (no truncated file, no stray temporary file).
void tst_MyFile::saveFileFailureKeepsFileAndList()
{
    QFETCH(bool, diskFull);
    QFETCH(QString, reason);

    const QByteArray original = "original\ncontent\n";
    QVERIFY(writeRaw("dict", original));
    QStringList lines;
    // 200 lines of text are far more than the 64-byte limit below, so the write fails partway.
    for (int i = 0; i < 200; ++i)
        lines.append(QStringLiteral("\tkey%1 value;").arg(i));
    const QStringList before = lines;

    int result = -1;
    QString error;
    if (diskFull) {
        // While limit exists, writing beyond 64 bytes fails with the system's "File too large".
        const FileSizeLimit limit(64);
        QVERIFY(limit.isActive());
        result = m_file.saveFile(path("dict"), lines, &error);
    } else {
        // The parent folder does not exist, so the file cannot be created at all.
        result = m_file.saveFile(path("missing/dict"), lines, &error);
    }
    QCOMPARE(result, 1);
    QVERIFY2(error.contains(reason), qPrintable(error));
    QCOMPARE(lines, before);
    QCOMPARE(readRaw("dict"), original);
    // Only the original file is left in the folder, so no temporary file remains after the
    // failure.
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files | QDir::Hidden), QStringList("dict"));
}

void tst_MyFile::utf8RoundTripWhateverTheLocale()
{
    // A Latin-1 locale makes any read or write that went through the locale codec mangle the
    // multi-byte text below.
    const LocaleCodecScope latin1("ISO-8859-1");
    const QByteArray utf8 = "location    \"façade à 20 °C\";\nnote        \"水槽 ñandú\";\n";
    QVERIFY(writeRaw("dict", utf8));

    QStringList lines = m_file.readFile(path("dict"));
    QCOMPARE(lines.size(), 2);
    QCOMPARE(m_file.getValue(lines, QStringLiteral("note"), 0, QString()), QString::fromUtf8("水槽 ñandú"));
    QCOMPARE(m_file.saveFile(path("copy"), lines), 0);
    // The copy must be byte-identical to the UTF-8 source.
    QCOMPARE(readRaw("copy"), utf8);

    m_file.saveVarFile(path("project.foam"), QString::fromUtf8("José Ñúñez"), QStringLiteral("author"));
    // The key=value file is also written as UTF-8.
    QCOMPARE(readRaw("project.foam"), QByteArray("author=José Ñúñez\n"));
    QCOMPARE(m_file.readVarFileString(path("project.foam"), QStringLiteral("author")),
             QString::fromUtf8("José Ñúñez"));
}

void tst_MyFile::rawTokens()
{
    // Tabs and runs of blanks both separate tokens and leading indentation is dropped, but
    // brackets and the semicolon stay attached to their tokens.
    QCOMPARE(m_file.setFormatLine(QStringLiteral("\tvalue\tuniform  (0 0 0);")),
             QStringList({"value", "uniform", "(0", "0", "0);"}));
    const QStringList lines = linesOf(SearchFixture);
    QCOMPARE(m_file.getLinePure(lines, 24), QStringList({"gravity", "(0", "0", "-9.81);"}));
    // An index past the end gives an empty list.
    QCOMPARE(m_file.getLinePure(lines, 99), QStringList());
    // Entries are split at '\n' with empty pieces kept and tabs left alone, unlike the list
    // saveFile leaves behind.
    QCOMPARE(m_file.setFormatField({"a\n\nb", "c\td"}), QStringList({"a", "", "b", "c\td"}));
}

// --- search ----------------------------------------------------------------

void tst_MyFile::indexOfValue_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<int>("start");
    // stop is a closing text that ends the search; empty means search to the end.
    QTest::addColumn<QString>("stop");
    QTest::addColumn<int>("index");

    // Index 5 is a comment and index 22 has "type" mid-line, so the first key line is index 17.
    QTest::newRow("first word only") << "type" << 0 << "" << 17;
    // "uniform" appears only after a key (indexes 18 and 20), never as the first word.
    QTest::newRow("word in the middle is no key") << "uniform" << 0 << "" << -1;
    // "inletValue" and "valueFraction" are not "value", so index 20 is the first match.
    QTest::newRow("longer word is no key") << "value" << 0 << "" << 20;
    // From 18: 22 has it mid-line, 25 has the semicolon attached, 26 is a longer word and 27 is
    // commented.
    QTest::newRow("comment, semicolon and longer word skipped") << "type" << 18 << "" << -1;
    QTest::newRow("trailing comment is an ordinary key line") << "startTime" << 0 << "" << 28;
    QTest::newRow("tab-indented key") << "deltaT" << 0 << "" << 29;
    QTest::newRow("key of a list") << "vertices" << 0 << "" << 7;
    // The line at the start, 21, is already the stop line, and the key at 20 lies before the
    // start.
    QTest::newRow("stop before the key") << "value" << 21 << "}" << -1;
    // From 15 the key at 20 comes before the first "}" at 21.
    QTest::newRow("stop after the key") << "value" << 15 << "}" << 20;
    // The key line itself holds "}", and it counts as the stop.
    QTest::newRow("stop on the key line itself") << "outlet" << 22 << "}" << -1;
    // "}" at index 4 stops the search before "scale" at 6.
    QTest::newRow("stop inside the header") << "scale" << 0 << "}" << -1;
    QTest::newRow("case-sensitive") << "Scale" << 0 << "" << -1;
    QTest::newRow("negative start") << "scale" << -1 << "" << -1;
    QTest::newRow("start past the end") << "deltaT" << 30 << "" << -1;
}

void tst_MyFile::indexOfValue()
{
    QFETCH(QString, key);
    QFETCH(int, start);
    QFETCH(QString, stop);
    QFETCH(int, index);
    const QStringList lines = linesOf(SearchFixture);
    // Guards the fixture: any change to its line count would shift every expected index.
    QCOMPARE(lines.size(), 30);
    QCOMPARE(m_file.indexOfValue(lines, key, start, stop), index);
    // An extra fifth argument must not change the result.
    QCOMPARE(m_file.indexOfValue(lines, key, start, stop, QStringLiteral("ignored")), index);
}

void tst_MyFile::checkLineComment_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<bool>("comment");

    QTest::newRow("comment") << "// type x;" << true;
    QTest::newRow("indented comment") << "    //type slip;" << true;
    QTest::newRow("comment after a value") << "startTime 0; // x" << false;
    QTest::newRow("comment right after the first word") << "a//b c" << false;
    QTest::newRow("block comment") << "/* x */" << true;
    QTest::newRow("line inside a comment over lines, continued") << "/*    endTime 5;" << true;
    QTest::newRow("empty") << "" << false;
}

void tst_MyFile::checkLineComment()
{
    QFETCH(QString, line);
    QFETCH(bool, comment);
    QCOMPARE(m_file.checkLineComment(line), comment);
}

void tst_MyFile::blockExtents_data()
{
    QTest::addColumn<QString>("operation");
    QTest::addColumn<int>("from");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("bracket");
    QTest::addColumn<int>("index");

    // From the key at 7 the list closes at the ")" on 12.
    QTest::newRow("list closes at its own bracket line") << "end" << 7 << "" << ")" << 12;
    QTest::newRow("one-line vector closes itself") << "end" << 24 << "" << ")" << 24;
    // From "boundary" (13) the nested blocks 16 to 21 and the one-line block on 22 balance, so the
    // closing brace is 23.
    QTest::newRow("nested blocks and a one-line block") << "end" << 13 << "" << "}" << 23;
    QTest::newRow("inner block") << "end" << 15 << "" << "}" << 21;
    QTest::newRow("end by key") << "endKey" << 0 << "boundary" << "}" << 23;
    QTest::newRow("end by missing key") << "endKey" << 0 << "missing" << "}" << -1;
    QTest::newRow("end from negative line") << "end" << -1 << "" << ")" << -1;
    QTest::newRow("end from past the end") << "end" << 30 << "" << ")" << -1;
    QTest::newRow("start of inner block") << "start" << 19 << "" << "{" << 16;
    // From 22, that line's own block closes on itself and 21 closes the block opened on 16, so the
    // first brace still open is 14.
    QTest::newRow("start skips a closed block") << "start" << 22 << "" << "{" << 14;
    QTest::newRow("start of the header") << "start" << 3 << "" << "{" << 1;
    // From index 0 nothing lies above, so there is no start.
    QTest::newRow("start below line 1") << "start" << 0 << "" << "{" << -1;
    // The key is found at 19, and its enclosing block opens at 16.
    QTest::newRow("start by key") << "startKey" << 0 << "valueFraction" << "{" << 16;
}

void tst_MyFile::blockExtents()
{
    QFETCH(QString, operation);
    QFETCH(int, from);
    QFETCH(QString, key);
    QFETCH(QString, bracket);
    QFETCH(int, index);

    const QStringList lines = linesOf(SearchFixture);
    // -2 is not a possible result, so an operation that set nothing fails the comparison.
    int result = -2;
    if (operation == QLatin1String("end"))
        result = m_file.searchIndexEndFunc(lines, from, bracket);
    else if (operation == QLatin1String("endKey"))
        result = m_file.searchIndexEndFunc(lines, key, bracket);
    else if (operation == QLatin1String("start"))
        result = m_file.searchIndexStartFunc(lines, from, bracket);
    else
        result = m_file.searchIndexStartFunc(lines, key, bracket);
    QCOMPARE(result, index);
}

void tst_MyFile::positionIndexValue_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<QString>("open");
    QTest::addColumn<QString>("close");
    QTest::addColumn<int>("to");

    // positionIndexValue moves i from a key line to its first value line. From 7 it passes the
    // lone "(" on 8 and stops at 9.
    QTest::newRow("key, then a bracket line") << 7 << "(" << ")" << 9;
    // A plain key line moves to the next line, 6 to 7, whatever that line holds.
    QTest::newRow("key, then a plain line") << 6 << "(" << ")" << 7;
    QTest::newRow("bracket line that opens a block") << 8 << "(" << ")" << 9;
    // A line that opens and closes its bracket itself holds its own value, so i stays at 24.
    QTest::newRow("block closing on its own line") << 24 << "(" << ")" << 24;
    // From "inlet" (15), the brace on 16 is passed, ending at 17.
    QTest::newRow("block key and brace line") << 15 << "{" << "}" << 17;
    // Past the last line i becomes the count, 30, not an index.
    QTest::newRow("last line moves to the count") << 29 << "(" << ")" << 30;
    QTest::newRow("negative stays") << -1 << "(" << ")" << -1;
}

void tst_MyFile::positionIndexValue()
{
    QFETCH(int, from);
    QFETCH(QString, open);
    QFETCH(QString, close);
    QFETCH(int, to);
    const QStringList lines = linesOf(SearchFixture);
    int i = from;
    m_file.positionIndexValue(lines, i, open, close);
    QCOMPARE(i, to);
}

// --- read ------------------------------------------------------------------

void tst_MyFile::getValue_data()
{
    QTest::addColumn<int>("line");
    QTest::addColumn<QString>("marker");
    QTest::addColumn<QString>("value");

    // getValue at a line joins the words after the key: "scale 1;" gives "1".
    QTest::newRow("key and one word") << 6 << "" << "1";
    QTest::newRow("key and words") << 18 << "" << "uniform 0";
    // Brackets and the semicolon are removed: "value uniform (0 0 0);" gives "uniform 0 0 0".
    QTest::newRow("brackets cleared") << 20 << "" << "uniform 0 0 0";
    QTest::newRow("one-word line is its own value") << 0 << "" << "FoamFile";
    // Starting at the comment on 5, the read moves to "scale 1;" on 6.
    QTest::newRow("comment line skipped") << 5 << "" << "1";
    // When the line holds the marker word the result is empty.
    QTest::newRow("marker hit") << 17 << "patch" << "";
    QTest::newRow("closing line only") << 12 << "" << "";
    QTest::newRow("not found") << -1 << "" << "";
    QTest::newRow("past the end") << 30 << "" << "";
}

void tst_MyFile::getValue()
{
    QFETCH(int, line);
    QFETCH(QString, marker);
    QFETCH(QString, value);
    const QStringList lines = linesOf(SearchFixture);
    QCOMPARE(m_file.getValue(lines, line, marker), value);
}

void tst_MyFile::valueOfKey_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("written"); // the line after setValue(key, "raw")

    QTest::newRow("key and value") << "setFormat       csv;" << "csv" << "setFormat       raw;";
    // Read as the key itself, every save wrote "setFormat setFormat;".
    QTest::newRow("key without value") << "setFormat       ;" << "" << "setFormat       raw;";
    // An attached semicolon does not count as a key line, so setValue finds no key and leaves the
    // line.
    QTest::newRow("key and semicolon only") << "setFormat;" << "" << "setFormat;"; // no key line
    QTest::newRow("key alone") << "setFormat" << "" << "setFormat";
    // A value spelled like the key is still read as the value and replaced.
    QTest::newRow("value equal to the key") << "setFormat setFormat;" << "setFormat" << "setFormat raw;";
    // Empty quotes read as empty, and the written value replaces them, quotes included.
    QTest::newRow("quoted empty value") << "setFormat \"\";" << "" << "setFormat raw;";
}

// snappyHexMeshDict's searchBox holds two lists with nothing between them.
void tst_MyFile::listsSideBySideStayApart()
{
    // Two lists with nothing between them read as six numbers, and a key made of brackets and a
    // comma matches as one whole first word.
    const QStringList lines = {QStringLiteral("box (0 0 0)(0.01 0.01 0.01);"),
                               QStringLiteral("div(phi,U) Gauss linear;")};
    QCOMPARE(m_file.getValue(lines, QStringLiteral("box"), 0, QString()), QStringLiteral("0 0 0 0.01 0.01 0.01"));
    QCOMPARE(m_file.getValue(lines, QStringLiteral("div(phi,U)"), 0, QString()), QStringLiteral("Gauss linear"));
}

// An empty value stays empty when read, and a value written into it lands
// before the semicolon.
void tst_MyFile::valueOfKey()
{
    QFETCH(QString, line);
    QFETCH(QString, value);
    QFETCH(QString, written);
    const QString key = QStringLiteral("setFormat");
    // The key line sits between other lines, so the test also checks that only index 1 changes.
    QStringList lines = {QStringLiteral("FoamFile"), line, QStringLiteral("fields (U);")};
    QCOMPARE(m_file.getValue(lines, key, 0, QString()), value);
    m_file.setValue(lines, key, QStringLiteral("raw"), 0, QString(), QString());
    QCOMPARE(lines.at(1), written);
}

void tst_MyFile::getValuePureKeepsBracketsAndSkipsComments()
{
    const QStringList lines = linesOf(SearchFixture);
    // The key form also clears the brackets and semicolon.
    QCOMPARE(m_file.getValue(lines, QStringLiteral("gravity"), 0, QString()), QStringLiteral("0 0 -9.81"));
    QCOMPARE(m_file.getValue(lines, QStringLiteral("value"), 15, QStringLiteral("}")),
             QStringLiteral("uniform 0 0 0"));
    // getLineclear gives the key and its value tokens with brackets and the semicolon stripped; a
    // missing key gives an empty list.
    QCOMPARE(m_file.getLineclear(lines, QStringLiteral("gravity")), QStringList({"gravity", "0", "0", "-9.81"}));
    QCOMPARE(m_file.getLineclear(lines, QStringLiteral("missing")), QStringList());

    int i = 24;
    // getValuePure keeps the raw text after the key, brackets and semicolon included, and leaves i
    // alone when the line at i has a value.
    QCOMPARE(m_file.getValuePure(lines, i, QString()), QStringLiteral("(0 0 -9.81);"));
    QCOMPARE(i, 24);
    i = 5;
    // From the comment on 5, i moves on to 6 and the value is read there.
    QCOMPARE(m_file.getValuePure(lines, i, QString()), QStringLiteral("1;"));
    QCOMPARE(i, 6);
    i = 27; // the next line's comment follows its value: that line holds the value
    QCOMPARE(m_file.getValuePure(lines, i, QString()), QStringLiteral("0;"));
    QCOMPARE(i, 28);
    i = -1;
    // A negative index gives an empty text.
    QCOMPARE(m_file.getValuePure(lines, i, QString()), QString());
}

// Each form of comment the tutorials put after or inside a value: read,
// the value alone; written, only the value changes and the comment stays.
void tst_MyFile::commentsAreNoPartOfValues_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("written"); // after setValue(key, "7")

    // Only the value changes; a comment after the semicolon stays exactly as it was.
    QTest::newRow("after the semicolon") << "writeInterval 100; // every 100 steps" << "100"
                                         << "writeInterval 7; // every 100 steps";
    QTest::newRow("right after the semicolon") << "writeInterval 3.017;//6.034;" << "3.017"
                                               << "writeInterval 7;//6.034;";
    // Without a semicolon, "//" still ends the value, and the comment after it is kept.
    QTest::newRow("inside the value") << "writeInterval latestTime//startTime" << "latestTime"
                                      << "writeInterval 7//startTime";
    QTest::newRow("block comment before the value") << "writeInterval /* 5 */ 9;" << "9"
                                                    << "writeInterval /* 5 */ 7;";
    // "//" inside quotes belongs to the value. Reading drops the quotes, and writing replaces the
    // quoted value as a whole.
    QTest::newRow("word of a string") << "writeInterval \"a//b\"; // c" << "a//b" << "writeInterval 7; // c";
}

void tst_MyFile::commentsAreNoPartOfValues()
{
    QFETCH(QString, line);
    QFETCH(QString, value);
    QFETCH(QString, written);
    const QString key = QStringLiteral("writeInterval");
    // The commented key line on 1 must be skipped, so the real key is found on 2.
    QStringList lines = {QStringLiteral("FoamFile"), QStringLiteral("// writeInterval 1;"), line};
    QCOMPARE(m_file.indexOfValue(lines, key, 0, QString()), 2);
    QCOMPARE(m_file.getValue(lines, key, 0, QString()), value);
    m_file.setValue(lines, key, QStringLiteral("7"), 0, QString(), QString());
    QCOMPARE(lines.at(2), written);
}

// --- write in place ----------------------------------------------------------

// Only the value changes: indentation, the blank run before the value and
// the semicolon stay, and a key whose name contains the value keeps its name.
void tst_MyFile::setValueKeepsLayout()
{
    QStringList lines = linesOf(QStringLiteral("application     interFoam;\n"
                                               "startTime       0;\n"
                                               "    endTime     20;\n"
                                               "x0 0;\n"
                                               "    y10     10;\n"
                                               "gravity         (0 0 -9.81);\n"
                                               "adjustTimeStep  yes;\n"
                                               "maxCo\n"
                                               "(\n"
                                               "    0.5\n"
                                               ");\n"));
    // The int, double, string and bool overloads are all used below.
    m_file.setValue(lines, QStringLiteral("startTime"), 5, 0, QString(), QString());
    m_file.setValue(lines, QStringLiteral("endTime"), 12.5, 0, QString(), QString());
    // "x0 0;" keeps the key's own "0" and replaces only the value.
    m_file.setValue(lines, QStringLiteral("x0"), 7, 0, QString(), QString());
    m_file.setValue(lines, QStringLiteral("y10"), 1, 0, QString(), QString());
    m_file.setValue(lines, QStringLiteral("gravity"), QStringLiteral("(0 0 -10)"), 0, QString(), QString());
    // The bool overload writes the true or false word: false gives "no".
    m_file.setValue(lines, QStringLiteral("adjustTimeStep"), false, QStringLiteral("yes"), QStringLiteral("no"), 0,
                    QString(), QString());
    // With "(" passed, the value is written on the line inside the block, the "0.5" below "maxCo".
    m_file.setValue(lines, QStringLiteral("maxCo"), QStringLiteral("0.9"), 0, QStringLiteral("("), QString());
    // A missing key changes nothing and adds no line.
    m_file.setValue(lines, QStringLiteral("missing"), 3, 0, QString(), QString());
    // The key on the first line is found before the stop text "startTime", so it is written.
    m_file.setValue(lines, QStringLiteral("application"), QStringLiteral("tiDlox"), 0, QString(),
                    QStringLiteral("startTime"));

    COMPARE_TEXT(textOf(lines), QStringLiteral("application     tiDlox;\n"
                                               "startTime       5;\n"
                                               "    endTime     12.5;\n"
                                               "x0 7;\n"
                                               "    y10     1;\n"
                                               "gravity         (0 0 -10);\n"
                                               "adjustTimeStep  no;\n"
                                               "maxCo\n"
                                               "(\n"
                                               "    0.9\n"
                                               ");\n"));
}

void tst_MyFile::setValueNumberText_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");

    // Doubles are written with six significant digits, in exponent form when shorter or needed:
    // 1234567 gives "1.23457e+06" and 2.0 gives "2".
    QTest::newRow("1e-06") << 0.000001 << "1e-06";
    QTest::newRow("0.001") << 0.001 << "0.001";
    QTest::newRow("2.0") << 2.0 << "2";
    QTest::newRow("seven digits") << 1234567.0 << "1.23457e+06";
    QTest::newRow("nine digits") << 123456789.0 << "1.23457e+08";
    QTest::newRow("negative") << -9.81 << "-9.81";
}

void tst_MyFile::setValueNumberText()
{
    QFETCH(double, value);
    QFETCH(QString, text);
    QStringList lines = {QStringLiteral("    deltaT      0.1;")};
    m_file.setValue(lines, QStringLiteral("deltaT"), value, 0, QString(), QString());
    QCOMPARE(lines.first(), QStringLiteral("    deltaT      ") + text + QLatin1Char(';'));
}

void tst_MyFile::setValueAtPosition_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("expected");

    // The position counts the numbers inside the brackets from 0.
    QTest::newRow("middle") << "    point (1 2 3);" << 1 << "    point (1 5.5 3);";
    QTest::newRow("last before the bracket") << "    point (1 2 3);" << 2 << "    point (1 2 5.5);";
    QTest::newRow("first") << "    point (1 2 3);" << 0 << "    point (5.5 2 3);";
    // The empty piece between the two blanks counts as a position, so position 2 lands on the "2"
    // and not on the "3".
    QTest::newRow("double blank shifts the count") << "point (1  2 3);" << 2 << "point (1  5.5 3);";
    // A position past the numbers leaves the line unchanged.
    QTest::newRow("position past the numbers") << "point (1 2 3);" << 5 << "point (1 2 3);";
}

void tst_MyFile::setValueAtPosition()
{
    QFETCH(QString, line);
    QFETCH(int, position);
    QFETCH(QString, expected);
    // The "other" line comes first, so the test shows the search goes to the key line and leaves
    // the rest.
    QStringList lines = {QStringLiteral("other (9 9 9);"), line};
    m_file.setValue(lines, QStringLiteral("point"), position, 5.5, 0, QString());
    QCOMPARE(lines, QStringList({QStringLiteral("other (9 9 9);"), expected}));
}

void tst_MyFile::setValueLine_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("value");
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("group");
    QTest::addColumn<QString>("expected");

    // setValueLine replaces number `column` of bracket group `group`, both counted from 0.
    QTest::newRow("tight group") << "(1 2 3)" << "9" << 1 << 0 << "(1 9 3)";
    QTest::newRow("blank inside keeps blanks") << "( 1 2 3 )" << "9" << 0 << 0 << "( 9 2 3 )";
    // A whole number written over a value with a decimal point gets ".0", so "3" becomes "3.0".
    QTest::newRow("3 over 1.0 writes 3.0") << "(1.0 2.0)" << "3" << 0 << 0 << "(3.0 2.0)";
    QTest::newRow("3.5 over 1.0") << "(1.0 2.0)" << "3.5" << 0 << 0 << "(3.5 2.0)";
    // Only a whole number takes the ".0": "1e-07.0" is no number.
    QTest::newRow("1e-07 over 0.0") << "(0.0 2.0)" << "1e-07" << 0 << 0 << "(1e-07 2.0)";
    // Group 1 is the second bracketed group on the line, the cell counts.
    QTest::newRow("second group of a block line")
        << "    hex (0 1 2 3 4 5 6 7) (4 1 2) simpleGrading (1 1 1)" << "40" << 0 << 1
        << "    hex (0 1 2 3 4 5 6 7) (40 1 2) simpleGrading (1 1 1)";
    // Only the chosen group changes, even where a later group holds the same text.
    QTest::newRow("an equal later group keeps its values") << "a (1 1 1) b (1 1 1)" << "5" << 0 << 0 << "a (5 1 1) b (1 1 1)";
    // With nested brackets, the innermost group is the one counted.
    QTest::newRow("nested brackets: the inner group") << "outsidePoints ((0 0 0));" << "2.5" << 1 << 0 << "outsidePoints ((0 2.5 0));";
    // A missing group, an empty group or a column past the end leave the line as it was.
    QTest::newRow("missing group") << "(1 2)" << "9" << 0 << 1 << "(1 2)";
    QTest::newRow("empty group") << "x ()" << "9" << 0 << 0 << "x ()";
    QTest::newRow("column past the group") << "(1 2)" << "9" << 5 << 0 << "(1 2)";
}

void tst_MyFile::setValueLine()
{
    QFETCH(QString, line);
    QFETCH(QString, value);
    QFETCH(int, column);
    QFETCH(int, group);
    QFETCH(QString, expected);
    m_file.setValueLine(line, value, column, group);
    QCOMPARE(line, expected);
}

void tst_MyFile::setValueVectorRows()
{
    const QStringList original = linesOf(QStringLiteral("vertices\n"
                                                        "(\n"
                                                        "    (0 0 0)\n"
                                                        "    // second vertex\n"
                                                        "    (10.0 0 0)\n"
                                                        "    (10 1 0)\n"
                                                        ");\n"));
    QStringList lines = original;
    // Per the expected text, the call with row -1 changes the first vertex and rows 1 skip the
    // comment line to reach the second vertex.
    m_file.setValueVector(lines, QStringLiteral("vertices"), 2.5, 0, 0, QStringLiteral("("), 0, -1);
    m_file.setValueVector(lines, QStringLiteral("vertices"), 7, 2, 0, QStringLiteral("("), 0, 1);
    // 3 written over "10.0" keeps the decimal form, so it becomes "3.0".
    m_file.setValueVector(lines, QStringLiteral("vertices"), 3, 0, 0, QStringLiteral("("), 0, 1);
    // Row 40 does not exist, and nothing changes.
    m_file.setValueVector(lines, QStringLiteral("vertices"), 3, 0, 0, QStringLiteral("("), 0, 40);
    COMPARE_TEXT(textOf(lines), QStringLiteral("vertices\n"
                                               "(\n"
                                               "    (2.5 0 0)\n"
                                               "    // second vertex\n"
                                               "    (3.0 0 7)\n"
                                               "    (10 1 0)\n"
                                               ");\n"));

    // Rows count the lines after the key that are not comments: 1 and 3 are
    // the first and the last vertex; negative and missing rows are skipped.
    lines = original;
    m_file.setValueVector_MultiRows(lines, QStringLiteral("vertices"), 4.0, {1, 3, -1, 40}, 1);
    COMPARE_TEXT(textOf(lines), QStringLiteral("vertices\n"
                                               "(\n"
                                               "    (0 4 0)\n"
                                               "    // second vertex\n"
                                               "    (10.0 0 0)\n"
                                               "    (10 4 0)\n"
                                               ");\n"));
}

// --- structure edits -----------------------------------------------------------

void tst_MyFile::insertFields()
{
    QStringList lines = linesOf(QStringLiteral("boundary\n{\n    inlet\n    {\n        type patch;\n    }\n}\n"));

    // The block goes just before the closing "}" of "boundary", after "inlet", and the file is
    // saved.
    m_file.insertFields(path("dict"), lines, QStringLiteral("    outlet\n    {\n        type wall;\n    }"),
                        QStringLiteral("boundary"), QStringLiteral("}"));
    // Position 0 puts the text before the first line.
    m_file.insertFields(path("dict"), lines, QStringLiteral("// header"), 0);
    // Position -1 appends at the end.
    m_file.insertFields(path("dict"), lines, QStringLiteral("scale 1;\n"), -1);
    // A text ending in a line break leaves an empty line in the file, not in the list.
    COMPARE_TEXT(GoldenFile::read(path("dict")), QStringLiteral("// header\n"
                                                                "boundary\n{\n"
                                                                "    inlet\n    {\n        type patch;\n    }\n"
                                                                "    outlet\n    {\n        type wall;\n    }\n"
                                                                "}\n"
                                                                "scale 1;\n"
                                                                "\n"));
    // 7 original lines, 4 for outlet, the header and "scale 1;" make 13; the trailing line break
    // adds no entry to the list.
    QCOMPARE(lines.size(), 13);
    QCOMPARE(lines.last(), QStringLiteral("scale 1;"));

    // When the key is missing the text is appended at the end.
    m_file.insertFields(path("dict"), lines, QStringLiteral("end 1;"), QStringLiteral("missing"),
                        QStringLiteral("}"));
    QCOMPARE(lines.last(), QStringLiteral("end 1;"));
}

// The edits without a path change the list as a save would leave it, and
// touch no file: an operation of several edits writes its file once.
void tst_MyFile::structureEditsInMemory()
{
    QVERIFY(writeRaw("dict", "on disk\n"));
    QStringList lines = linesOf(SearchFixture);
    // The overload without a path edits only the list.
    m_file.insertFields(lines, QStringLiteral("    outlet2\n    {\n        type wall;\n    }\n"),
                        QStringLiteral("boundary"), QStringLiteral("}"));
    QVERIFY(!lines.contains(QString()));
    // Four entries after "    outlet2" comes boundary's own closing brace, which shows the block
    // went in just before it.
    QCOMPARE(lines.at(lines.indexOf(QStringLiteral("    outlet2")) + 4), QStringLiteral("}"));
    // The in-memory deletes return true when they removed something and false for a missing key.
    QVERIFY(m_file.deleteFunction(lines, QStringLiteral("inlet"), 0, QStringLiteral("{"), QStringLiteral("}")));
    QVERIFY(!m_file.deleteFunction(lines, QStringLiteral("missing"), 0, QStringLiteral("{"), QStringLiteral("}")));
    QVERIFY(m_file.deleteValue(lines, QStringLiteral("scale"), 0, QStringLiteral("{"), QStringLiteral("}")));
    QVERIFY(m_file.deleteValueVector(lines, QStringLiteral("vertices"), 0, QStringLiteral(")")));
    QVERIFY(!lines.contains(QStringLiteral("    inlet")));
    QVERIFY(!lines.contains(QStringLiteral("scale 1;")));
    QVERIFY(!lines.contains(QStringLiteral("vertices")));
    // The file on disk is untouched by all of the above.
    QCOMPARE(readRaw("dict"), QByteArray("on disk\n"));
}

void tst_MyFile::deleteBlocks()
{
    QStringList lines = linesOf(SearchFixture);

    // deleteFunction removes the key line and its whole block, one-line blocks like "outlet"
    // included.
    m_file.deleteFunction(path("dict"), lines, QStringLiteral("inlet"), 0, QStringLiteral("{"), QStringLiteral("}"));
    m_file.deleteFunction(path("dict"), lines, QStringLiteral("outlet"), 0, QStringLiteral("{"),
                          QStringLiteral("}"));
    // The key and its list down to ");" are removed.
    m_file.deleteValueVector(path("dict"), lines, QStringLiteral("vertices"), 0, QStringLiteral(")"));
    m_file.deleteValue(path("dict"), lines, QStringLiteral("scale"), 0, QStringLiteral("{"), QStringLiteral("}"));
    m_file.deleteValue(path("dict"), lines, QStringLiteral("startTime"), 0, QStringLiteral("{"),
                       QStringLiteral("}"));

    // "boundary" keeps its empty braces, and the deltaT line's tabs come back as four spaces each
    // in both the list and the file.
    const QString expected = QStringLiteral("FoamFile\n{\n    version     2.0;\n    object      blockMeshDict;\n}\n"
                                            "// type commented;\n"
                                            "boundary\n{\n}\n"
                                            "gravity (0 0 -9.81);\n"
                                            "type;\n"
                                            "typeName x;\n"
                                            "    //type slip;\n"
                                            "    deltaT    0.1;\n");
    COMPARE_TEXT(textOf(lines), expected);
    COMPARE_TEXT(GoldenFile::read(path("dict")), expected);

    // A key line that opens a block is kept by deleteValue.
    lines = linesOf(QStringLiteral("outlet { type wall; }\nnext 1;\n"));
    // deleteValue keeps a key line that opens a block.
    m_file.deleteValue(path("dict"), lines, QStringLiteral("outlet"), 0, QStringLiteral("{"), QStringLiteral("}"));
    QCOMPARE(lines, QStringList({"outlet { type wall; }", "next 1;"}));

    // One row of a list: the row after the first value line, as its callers count.
    lines = linesOf(QStringLiteral("points\n(\n    (0 0 0)\n    (1 0 0)\n    (2 0 0)\n);\n"));
    m_file.deleteValueVector(path("dict"), lines, QStringLiteral("points"), 1, 0, QStringLiteral("("),
                             QStringLiteral(")"));
    QCOMPARE(lines, QStringList({"points", "(", "    (0 0 0)", "    (1 0 0)", ");"}));
}

void tst_MyFile::deleteFunctionWithoutKeyDoesNotSave()
{
    QVERIFY(writeRaw("dict", "on disk\n"));
    QStringList lines = {QStringLiteral("in memory")};
    // A missing key makes each delete leave both the list and the file untouched.
    m_file.deleteFunction(path("dict"), lines, QStringLiteral("missing"), 0, QStringLiteral("{"),
                          QStringLiteral("}"));
    m_file.deleteValue(path("dict"), lines, QStringLiteral("missing"), 0, QStringLiteral("{"), QStringLiteral("}"));
    m_file.deleteValueVector(path("dict"), lines, QStringLiteral("missing"), 0, QStringLiteral(")"));
    QCOMPARE(readRaw("dict"), QByteArray("on disk\n"));
    QCOMPARE(lines, QStringList(QStringLiteral("in memory")));
}

void tst_MyFile::deleteValueVectorColumn()
{
    QStringList lines = {QStringLiteral("    layers 3(1 2 3);"), QStringLiteral("    other 3(1 2 3);")};
    // Column 1 is removed from "layers" only, the count before the bracket drops from 3 to 2, and
    // the blanks around the removed number stay.
    m_file.deleteValueVectorColumn(path("dict"), lines, QStringLiteral("layers"), 1, 3, 0, QString());
    QCOMPARE(lines, QStringList({"    layers 2(1  3);", "    other 3(1 2 3);"}));
    // The edit is also saved.
    QCOMPARE(readRaw("dict"), QByteArray("    layers 2(1  3);\n    other 3(1 2 3);\n"));
}

// --- key=value files -------------------------------------------------------------

void tst_MyFile::varFileRead()
{
    // The content has a header line, a repeated key, a leading blank, a blank before "=", a key
    // without "=", a value holding "=" and a key alone after its key=value line.
    QVERIFY(writeRaw("project.foam", "TIDLOX v2.3\nauthor=Ana\nauthor=Bea\n key=x\nkey =y\nempty\n"
                                     "formula=a=b\nlast=1\nlast\n"));
    const QString file = path("project.foam");
    // The last of two equal keys wins.
    QCOMPARE(m_file.readVarFileString(file, QStringLiteral("author")), QStringLiteral("Bea"));
    // " key=x" and "key =y" do not match; the key must run from the line's start right up to the
    // "=".
    QCOMPARE(m_file.readVarFileString(file, QStringLiteral("key")), QString());
    QCOMPARE(m_file.readVarFileString(file, QStringLiteral("empty")), QString());
    // The line is split at the first "=" only, so the value keeps "a=b".
    QCOMPARE(m_file.readVarFileString(file, QStringLiteral("formula")), QStringLiteral("a=b"));
    QCOMPARE(m_file.readVarFileString(file, QStringLiteral("last")), QStringLiteral("1")); // "last" alone is no key line
    QCOMPARE(m_file.readVarFileString(file, QStringLiteral("missing")), QString());
    // A missing file reads as empty.
    QCOMPARE(m_file.readVarFileString(path("missing.foam"), QStringLiteral("author")), QString());
}

// The whole text after the first "=" is the value, in both directions.
void tst_MyFile::varFileRoundTripKeepsEqualsInValues()
{
    const QString file = path("project.foam");
    m_file.saveVarFile(file, QStringLiteral("x=1"), QStringLiteral("expr")); // created when missing
    QCOMPARE(readRaw("project.foam"), QByteArray("expr=x=1\n"));
    QCOMPARE(m_file.readVarFileString(file, QStringLiteral("expr")), QStringLiteral("x=1"));

    // The file ends without a newline, and "exprs" is a longer key that starts with "expr".
    QVERIFY(writeRaw("project.foam", "TIDLOX v2.3\nexpr=old=tail\n\nexprs=keep\nlast=1"));
    // Only the "expr" line is replaced; "exprs" is left as it was.
    m_file.saveVarFile(file, QStringLiteral("a=b=c"), QStringLiteral("expr"));
    // A new key goes at the end on its own line, after a newline is supplied for the unterminated
    // last line.
    m_file.saveVarFile(file, QStringLiteral("/home/user/OpenFOAM"), QStringLiteral("openfoam"));
    COMPARE_TEXT(QString::fromUtf8(readRaw("project.foam")),
                 QStringLiteral("TIDLOX v2.3\nexpr=a=b=c\n\nexprs=keep\nlast=1\nopenfoam=/home/user/OpenFOAM\n"));
    QCOMPARE(m_file.readVarFileString(file, QStringLiteral("expr")), QStringLiteral("a=b=c"));

    // A folder path makes the write fail, and the folder is left in place.
    m_file.saveVarFile(m_dir->path(), QStringLiteral("1"), QStringLiteral("k")); // a folder cannot be opened
    QVERIFY(QFileInfo(m_dir->path()).isDir());
}

void tst_MyFile::varFileDelete()
{
    QVERIFY(writeRaw("project.foam", "TIDLOX v2.3\nfront=p1\nfront1=p2\n\nback=p3\nfront2=a=front\nmyfront=x\n"));
    m_file.deleteVarFile(path("project.foam"), QStringLiteral("front"));
    // Every line holding "front" anywhere goes, including "myfront=x", and so does the blank line;
    // only the header and "back=p3" stay.
    QCOMPARE(readRaw("project.foam"), QByteArray("TIDLOX v2.3\nback=p3\n"));
}

void tst_MyFile::varFileFailureSaysWhy_data()
{
    QTest::addColumn<bool>("deleting");
    QTest::newRow("set a value") << false;
    QTest::newRow("delete lines") << true;
}

// Preferences are written line by line into the project file; a line that
// could not be written must say so, and the file must stay whole.
void tst_MyFile::varFileFailureSaysWhy()
{
    QFETCH(bool, deleting);
    // 64 '#' make the file larger than the 32-byte limit below, so rewriting it must fail.
    const QByteArray original = "TIDLOX v2.3\nauthor=Ana\nfront=p1\n" + QByteArray(64, '#') + "\n";
    QVERIFY(writeRaw("project.foam", original));
    QString error;
    bool written = true;
    {
        const FileSizeLimit limit(32);
        QVERIFY(limit.isActive());
        written = deleting ? m_file.deleteVarFile(path("project.foam"), QStringLiteral("front"), &error)
                           : m_file.saveVarFile(path("project.foam"), QStringLiteral("Bea"), QStringLiteral("author"),
                                                &error);
    }
    QVERIFY(!written);
    // The error is the system's text alone.
    QCOMPARE(error, QStringLiteral("File too large"));
    QCOMPARE(readRaw("project.foam"), original);
    // No temporary file is left beside the project file.
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files | QDir::Hidden), QStringList("project.foam"));
}

void tst_MyFile::varFileCheckState_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<int>("state");

    // Only "1" gives Checked; any other value and a missing key give Unchecked.
    QTest::newRow("1") << QByteArray("chk=1\n") << int(Qt::Checked);
    QTest::newRow("0") << QByteArray("chk=0\n") << int(Qt::Unchecked);
    QTest::newRow("word") << QByteArray("chk=yes\n") << int(Qt::Unchecked);
    QTest::newRow("2") << QByteArray("chk=2\n") << int(Qt::Unchecked);
    QTest::newRow("missing key") << QByteArray("other=1\n") << int(Qt::Unchecked);
}

void tst_MyFile::varFileCheckState()
{
    QFETCH(QByteArray, content);
    QFETCH(int, state);
    QVERIFY(writeRaw("project.foam", content));
    QCOMPARE(int(m_file.readVarFileCheckState(path("project.foam"), QStringLiteral("chk"))), state);
}

void tst_MyFile::everyWriterRefusesTheHostileKinds_data()
{
    // kind is an index, looked up again in the test function.
    QTest::addColumn<int>("kind"); // in HostileFiles::kinds()
    QTest::addColumn<QString>("writer");
    const QList<HostileFiles::Kind> kinds = HostileFiles::kinds();
    for (int k = 0; k < kinds.size(); ++k) {
        // Every hostile kind is crossed with each of the five writers, one row per pair named
        // "kind, writer".
        for (const char *writer : {"writeBytes", "saveFile", "copyFile", "saveVarFile", "replaceVarLines"})
            QTest::newRow(qPrintable(QStringLiteral("%1, %2").arg(QLatin1String(kinds.at(k).name), QLatin1String(writer))))
                << k << QString::fromLatin1(writer);
    }
}

// Every whole-file write of a project goes through the one writer: what a
// received project holds at the file's name is refused by name, the window
// does not wait on it, and nothing out of the project changes.
void tst_MyFile::everyWriterRefusesTheHostileKinds()
{
    QFETCH(int, kind);
    QFETCH(QString, writer);
    const HostileFiles::Kind hostile = HostileFiles::kinds().at(kind);
    // outside is a place beyond the project folder; make builds the hostile kind of entry at
    // target with its help.
    const QString outside = HostileFiles::makeOutside(m_dir->path());
    const QString project = path("project");
    QVERIFY(QDir().mkpath(project));
    const QString target = QDir(project).filePath(QStringLiteral("project.foam"));
    QVERIFY(hostile.make(target, outside));
    QVERIFY(writeRaw("source", "author=Ana\n"));
    // Snapshots of both trees taken before the write are compared after it, so any change outside
    // or inside the project fails.
    const QString before = HostileFiles::contents(outside);
    const QString beforeHere = HostileFiles::contents(project);

    // The MyFile is given the project folder; the other tests use the default m_file.
    const MyFile file(project);
    QString error;
    bool written = true;
    QStringList lines{QStringLiteral("author=Ana")};
    if (writer == QLatin1String("writeBytes"))
        written = file.writeBytes(target, "author=Ana\n", &error);
    else if (writer == QLatin1String("saveFile"))
        written = file.saveFile(target, lines, &error) == 0;
    else if (writer == QLatin1String("copyFile"))
        written = file.copyFile(path("source"), target, &error);
    else if (writer == QLatin1String("saveVarFile"))
        written = file.saveVarFile(target, QStringLiteral("Ana"), QStringLiteral("author"), &error);
    else
        written = file.replaceVarLines(target, {QStringLiteral("front")}, {{QStringLiteral("author"), QStringLiteral("Ana")}}, &error);
    QVERIFY(!written);
    // The reason, or (from the write) the reason without the path, which the caller's text names.
    const QString expected = HostileFiles::reasonFor(hostile.writeReason, target, outside);
    QVERIFY2(error == expected || target + QLatin1Char(' ') + error == expected, qPrintable(error));
    QCOMPARE(HostileFiles::contents(outside), before);
    QCOMPARE(HostileFiles::contents(project), beforeHere);
}

// The GUI-less main is enough, since no test here makes a widget.
QTEST_GUILESS_MAIN(tst_MyFile)
#include "tst_MyFile.moc"
