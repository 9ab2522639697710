// The reading of dictionary text shared by every loader: what is code and
// what is comment on a line, and OpenFOAM's verdict on a whole text. The
// same texts are held against foamDictionary in tst_DictionaryTextOpenFoam.
#include "DictionaryText.h"
#include "DictionaryTexts.h"
#include "HostileDictionaries.h"

#include <QTemporaryDir>
#include <QtTest>


class tst_DictionaryText : public QObject
{
    Q_OBJECT

private slots:
    void code_data();
    void code();
    void continuedLines();
    void verdict_data();
    void verdict();
    void includedFiles();
    void boundedReading_data();
    void boundedReading();
    void blockList_data();
    void blockList();
};

void tst_DictionaryText::code_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("code");

    QTest::newRow("plain") << "endTime 1;" << "endTime 1;";
    QTest::newRow("comment after the semicolon") << "writeInterval 100; // every 0.001s" << "writeInterval 100;";
    QTest::newRow("comment right after the semicolon") << "rampTime 3.017;//6.034;" << "rampTime 3.017;";
    QTest::newRow("comment inside the value") << "startFrom latestTime//startTime" << "startFrom latestTime";
    QTest::newRow("block comment inside") << "endTime /* was 2 */ 3;" << "endTime             3;";
    QTest::newRow("unclosed block comment") << "deltaT 0.1; /* runs on" << "deltaT 0.1;";
    QTest::newRow("slashes in a string") << "libs (\"a//b.so\"); // c" << "libs (\"a//b.so\");";
    QTest::newRow("verbatim code") << "code #{ int a; // x #};" << "code                  ;";
    QTest::newRow("comment of stars") << "//****// x" << "";
    QTest::newRow("division is no comment") << "a 1/2;" << "a 1/2;";
}

void tst_DictionaryText::code()
{
    QFETCH(QString, line);
    QFETCH(QString, code);
    const QString read = DictionaryText::code(line);
    QCOMPARE(read.size(), line.size()); // columns stay where they were
    QCOMPARE(QString(read).remove(QRegularExpression(QStringLiteral("\\s+$"))), code);
    QCOMPARE(DictionaryText::isCommentLine(line), code.trimmed().isEmpty());
}

// A line inside a comment or a code block opened on an earlier line says so
// by itself once continued: no key inside it is found.
void tst_DictionaryText::continuedLines()
{
    const QStringList lines = {"a 1; /* off:", "endTime 5;", "*/ deltaT 2;", "code #{", "  type x;", "#};",
                               "b 2;"};
    const QStringList continued = DictionaryText::continuedLines(lines);
    QCOMPARE(continued, QStringList({"a 1; /* off:", "/*endTime 5;", "/**/ deltaT 2;", "code #{", "#{  type x;",
                                     "#{#};", "b 2;"}));
    QStringList code;
    for (const QString &line : continued)
        code.append(DictionaryText::code(line).simplified());
    QCOMPARE(code, QStringList({"a 1;", "", "deltaT 2;", "code", "", ";", "b 2;"}));
}

void tst_DictionaryText::verdict_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<int>("line"); // 0: OpenFOAM reads it
    QTest::addColumn<QString>("reason");
    for (const DictionaryTexts::Row &row : DictionaryTexts::rows())
        QTest::newRow(row.name) << row.text << row.line << row.reason;
}

void tst_DictionaryText::verdict()
{
    QFETCH(QByteArray, text);
    QFETCH(int, line);
    QFETCH(QString, reason);
    const DictionaryText::Verdict verdict = DictionaryText::check(DictionaryTexts::header() + text);
    QCOMPARE(verdict.reads, line == 0);
    if (line == 0)
        return;
    QCOMPARE(verdict.line, line + DictionaryTexts::headerLines());
    QVERIFY2(verdict.reason.contains(reason), qPrintable(verdict.reason));
}

// An include is read from the including file's folder; a missing one is a
// fault, an optional one is not, and its entries are there for references.
void tst_DictionaryText::includedFiles()
{
    QTemporaryDir dir;
    QFile values(dir.filePath(QStringLiteral("values")));
    QVERIFY(values.open(QIODevice::WriteOnly));
    values.write("depth 0.4;\nbroken (1 2;\n");
    values.close();
    QFile fine(dir.filePath(QStringLiteral("fine")));
    QVERIFY(fine.open(QIODevice::WriteOnly));
    fine.write("depth 0.4;\n");
    fine.close();

    DictionaryText::Verdict v = DictionaryText::check("#include \"fine\"\nh $depth;\n", dir.path());
    QVERIFY(v.reads);
    v = DictionaryText::check("#includeIfPresent \"none\"\nh 1;\n", dir.path());
    QVERIFY(v.reads);
    v = DictionaryText::check("a 1;\n#include \"none\"\n", dir.path());
    QVERIFY(!v.reads);
    QCOMPARE(v.line, 2);
    v = DictionaryText::check("a 1;\n#include \"values\"\n", dir.path());
    QVERIFY(!v.reads);
    QCOMPARE(v.file, QDir::cleanPath(values.fileName()));
    QCOMPARE(v.line, 2);
    // Where OpenFOAM would look it up (an etc folder not known here) it is taken as found.
    v = DictionaryText::check("#includeEtc \"caseDicts/x\"\nh $anything;\n", dir.path());
    QVERIFY(v.reads);
    // <case>, <system> and <constant> name folders of the case the file is in.
    QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("case/system")));
    QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("case/constant")));
    QVERIFY(QFile::copy(fine.fileName(), dir.filePath(QStringLiteral("case/constant/settings"))));
    const QString system = dir.filePath(QStringLiteral("case/system"));
    const QString constant = dir.filePath(QStringLiteral("case/constant"));
    QVERIFY(DictionaryText::check("#include \"<constant>/settings\"\nh $depth;\n", system).reads);
    QVERIFY(DictionaryText::check("#include \"<case>/constant/settings\"\nh $depth;\n", constant).reads);
    v = DictionaryText::check("a 1;\n#include \"<system>/settings\"\n", constant);
    QVERIFY(!v.reads);
    QVERIFY2(v.reason.contains(QDir::cleanPath(system + QStringLiteral("/settings"))), qPrintable(v.reason));
    // Outside a case the folder is not known: taken as found.
    QVERIFY(DictionaryText::check("#include \"<system>/settings\"\nh $anything;\n", dir.path()).reads);
    // An included block named as the entry that takes its value: the value's
    // reference is read before the entry replaces the block.
    QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("case/0/include")));
    QFile settings(dir.filePath(QStringLiteral("case/0/include/caseSettings")));
    QVERIFY(settings.open(QIODevice::WriteOnly));
    settings.write("internalField\n{\n    U (0 0 0);\n}\n");
    settings.close();
    v = DictionaryText::check("#include \"include/caseSettings\"\ninternalField uniform $:internalField.U;\n",
                              dir.filePath(QStringLiteral("case/0")));
    QVERIFY2(v.reads, qPrintable(v.reason));
}

void tst_DictionaryText::boundedReading_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<int>("line"); // 0: it reads
    QTest::addColumn<QString>("reason");
    for (const HostileDictionaries::Row &row : HostileDictionaries::rows())
        QTest::newRow(row.name) << row.text << row.line << row.reason;
}

// Received cases may hold any text: the check ends, within bounds of stack,
// memory and time, and says where it stopped.
void tst_DictionaryText::boundedReading()
{
    QFETCH(QByteArray, text);
    QFETCH(int, line);
    QFETCH(QString, reason);
    QTemporaryDir dir;
    QVERIFY(HostileDictionaries::layIncludes(dir.path()));

    const DictionaryText::Verdict verdict = DictionaryText::check(text, dir.path());
    QVERIFY2(verdict.reads == (line == 0), qPrintable(verdict.reason));
    if (line == 0)
        return;
    QCOMPARE(verdict.line, line);
    QVERIFY2(verdict.reason.contains(reason), qPrintable(verdict.reason));
}

void tst_DictionaryText::blockList_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("blocks"); // "name|text|value" per block; empty when no list is found
    QTest::addColumn<qint64>("count");

    const QString header = QStringLiteral("FoamFile { version 2.0; format ascii; class polyBoundaryMesh; }\n");
    QTest::newRow("blocks over lines, a comment, a count")
        << header + "// rule\n2\n(\n    inlet\n    {\n        type patch;\n    }\n    out /* } */ { type wall; }\n)\n"
        << "inlet|inlet\n    {\n        type patch;\n    }|{\n        type patch;\n    }\n"
           "out|out /* } */ { type wall; }|{ type wall; }\n"
        << qint64(2);
    QTest::newRow("no count, a quoted name") << header + "(\"a b\" { type patch; })"
                                              << "a b|\"a b\" { type patch; }|{ type patch; }\n" << qint64(-1);
    QTest::newRow("an empty list") << header + "0()" << "" << qint64(0);
    QTest::newRow("a word in the list") << header + "1(inlet)" << "-" << qint64(-1);
    QTest::newRow("a block never closed") << header + "1(inlet { type patch; )" << "-" << qint64(-1);
    QTest::newRow("a list never closed") << header + "1(inlet { type patch; }" << "-" << qint64(-1);
    QTest::newRow("no list") << header + "a 1;" << "-" << qint64(-1);
}

// The patch list of a boundary file, read by tokens: a brace inside a
// comment is none, and every offset points into the text as given.
void tst_DictionaryText::blockList()
{
    QFETCH(QString, text);
    QFETCH(QString, blocks);
    QFETCH(qint64, count);
    const DictionaryText::BlockList list = DictionaryText::blockList(text);
    QCOMPARE(list.found, blocks != QLatin1String("-"));
    if (!list.found)
        return;
    QString read;
    for (const DictionaryText::Entry &block : list.blocks) {
        QCOMPARE(text.mid(block.start, block.end - block.start), block.text);
        read += block.key + '|' + block.text + '|' + text.mid(block.valueStart, block.valueEnd - block.valueStart)
                + '\n';
    }
    QCOMPARE(read, blocks);
    QCOMPARE(list.count, count);
}

QTEST_GUILESS_MAIN(tst_DictionaryText)
#include "tst_DictionaryText.moc"
