/*
 * Checks five name predicates against one shared table: rules_data builds one row per sample name,
 * giving the verdict each predicate must return for it. The QtTest framework then runs rules once
 * per row. Each run fetches that row's columns and compares them with what NameRules returns.
 * QTEST_APPLESS_MAIN runs this without creating any application object.
 */
#include "NameRules.h"

#include <QtTest>

// One table for every rule: a row shows where a name is accepted, so a rule
// loosened or tightened by mistake shows as a changed column, and the rules
// stay nested (a keyword is a plain name, a plain name a dictionary word, a
// dictionary word a file name).
class tst_NameRules : public QObject
{
    Q_OBJECT

private slots:
    void rules_data();
    void rules();
};

void tst_NameRules::rules_data()
{
    // The columns are added in the same order as the values in each newRow below, so a value moved
    // between columns lands in the wrong predicate's check.
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("path");
    QTest::addColumn<bool>("file");
    QTest::addColumn<bool>("word");
    QTest::addColumn<bool>("plain");
    QTest::addColumn<bool>("keyword");

    //                                              path   file   word   plain  keyword
    QTest::newRow("keyword") << "forces_1" << true << true << true << true << true;
    QTest::newRow("keyword of one letter") << "p" << true << true << true << true << true;
    // A leading digit or underscore is accepted by every rule but the keyword one, so only
    // keywords restrict the first character.
    QTest::newRow("leading digit") << "2forces" << true << true << true << true << false;
    QTest::newRow("leading underscore") << "_p" << true << true << true << true << false;
    QTest::newRow("dot and dash") << "my-flume.v2" << true << true << true << true << false;
    QTest::newRow("solver") << "interFoam" << true << true << true << true << true;
    QTest::newRow("accented letter") << QString::fromUtf8("canal_é") << true << true << true << true << false;
    // A dash at the start is refused by the plain-name rule but kept as a dictionary word, the
    // first column where the rules split apart.
    QTest::newRow("leading dash") << "-help" << true << true << true << false << false;
    QTest::newRow("plus sign") << "reef+1" << true << true << true << false << false;
    QTest::newRow("colon") << "a:b" << true << true << true << false << false;
    QTest::newRow("semicolon") << "reef;x" << true << true << false << false << false;
    QTest::newRow("brace") << "reef}" << true << true << false << false << false;
    QTest::newRow("parenthesis") << "reef(1)" << true << true << false << false << false;
    QTest::newRow("bracket") << "reef[1]" << true << true << false << false << false;
    QTest::newRow("dollar") << "$reef" << true << true << false << false << false;
    QTest::newRow("hash") << "#include" << true << true << false << false << false;
    QTest::newRow("equals") << "a=b" << true << true << false << false << false;
    // The blank, tab and quote rows are the only ones refused as a path yet accepted as a file
    // name, so the path rule is not part of the nesting.
    QTest::newRow("blank") << "my reef" << false << true << false << false << false;
    QTest::newRow("tab") << "my\treef" << false << true << false << false << false;
    QTest::newRow("single quote") << "reef'" << false << true << false << false << false;
    QTest::newRow("double quote") << "reef\"" << false << true << false << false << false;
    // A slash, a zero character, "." and ".." and the empty name are refused as file names while
    // the path rule accepts them.
    QTest::newRow("slash") << "../reef" << true << false << false << false << false;
    QTest::newRow("zero character") << QString(QStringLiteral("reef") + QChar(0)) << true << false << false << false << false;
    QTest::newRow("dot") << "." << true << false << false << false << false;
    QTest::newRow("dot dot") << ".." << true << false << false << false << false;
    // Three dots pass every rule but the keyword one, so the file-name rule refuses exactly "."
    // and "..", not any name made only of dots.
    QTest::newRow("three dots") << "..." << true << true << true << true << false;
    QTest::newRow("empty") << "" << true << false << false << false << false;
}

void tst_NameRules::rules()
{
    QFETCH(QString, name);
    QFETCH(bool, path);
    QFETCH(bool, file);
    QFETCH(bool, word);
    QFETCH(bool, plain);
    QFETCH(bool, keyword);

    // QCOMPARE returns at the first mismatch, so a failing row reports only the first wrong column
    // in the order path, file, word, plain, keyword.
    QCOMPARE(NameRules::isOpenFoamPath(name), path);
    QCOMPARE(NameRules::isFileName(name), file);
    QCOMPARE(NameRules::isDictionaryWord(name), word);
    QCOMPARE(NameRules::isPlainName(name), plain);
    QCOMPARE(NameRules::isKeyword(name), keyword);
}

QTEST_APPLESS_MAIN(tst_NameRules)
#include "tst_NameRules.moc"
