// A dictionary read as OpenFOAM reads it: the value each entry ends up with
// and where it comes from. The same kinds of text are held against
// foamDictionary on the installed tutorials by tst_PageRowsOpenFoam.
#include "DictionaryReading.h"
#include "DictionaryTexts.h"
#include "HostileDictionaries.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

using Origin = DictionaryReading::Origin;
// Registers Origin with Qt's meta-type system so that addColumn<Origin> and QFETCH(Origin, …)
// compile; QtTest stores every data cell as a QVariant.
Q_DECLARE_METATYPE(DictionaryReading::Origin)

class tst_DictionaryReading : public QObject
{
    Q_OBJECT

private slots:
    // QtTest runs each *_data slot first and then its test slot once per row it added, with QFETCH
    // reading that row's cells.
    void values_data();
    void values();
    void writtenValueLiesWhereTheEntryStands_data();
    void writtenValueLiesWhereTheEntryStands();
    void orderOfEntries();
    void itemTypesOfAList();
    void includedFiles();
    void compressedTwin();
    void boundedReading_data();
    void boundedReading();
    void refusesOnlyWhatOpenFoamRefuses_data();
    void refusesOnlyWhatOpenFoamRefuses();
    void referencesAsOpenFoamFindsThem_data();
    void referencesAsOpenFoamFindsThem();
    void indexedLookupsMatchAPlainScan_data();
    void indexedLookupsMatchAPlainScan();
    void longValuesReadAsShortOnes_data();
    void longValuesReadAsShortOnes();
};

namespace {

// Strips one pair of enclosing double quotes, and only when both ends are quotes and there are at
// least two characters: "\"a.*\"" gives "a.*", while a lone quote or an unquoted key comes back as
// it is. The scan below uses it to compare quoted keys with plain names.
QString unquotedKey(const QString &key)
{
    return key.size() >= 2 && key.startsWith(QLatin1Char('"')) && key.endsWith(QLatin1Char('"')) ? key.mid(1, key.size() - 2)
                                                                                              : key;
}

/// An entry as a look-up sees it: missing, or its key and what it holds.
QString shown(const DictionaryReading::Entry &e)
{
    // Every miss prints the same text, so two misses compare equal whatever else their Entry
    // fields hold.
    if (!e.found)
        return QStringLiteral("(none)");
    // A block shows only its key and " {}", so comparing two shown entries tells whether the same
    // entry was found without comparing block contents; a value gives e.g. "a=1".
    return e.key + (e.isBlock ? QStringLiteral(" {}") : QLatin1Char('=') + e.value());
}

/// The paths of every block of \a reading below \a path, keys as written.
QList<QStringList> blockPaths(const DictionaryReading &reading, const QStringList &path = {})
{
    // The list starts with the path itself, so the top level (the empty path) is included;
    // recursion then adds each nested block depth-first in entry order, e.g. "a { b { } } c 1;"
    // gives {}, {a}, {a,b}.
    QList<QStringList> paths = {path};
    for (const DictionaryReading::Entry &e : reading.entries(path)) {
        if (e.isBlock)
            paths += blockPaths(reading, path + QStringList{e.key});
    }
    return paths;
}

// Gives count numbers from `from` on, each taken modulo 97, so they stay within 0..96 and repeat:
// numbers(3, 95) is "95 96 0". Long values are built from it so their expected text is easy to
// rebuild.
QString numbers(int count, int from = 0)
{
    QStringList list;
    for (int i = from; i < from + count; ++i)
        list.append(QString::number(i % 97));
    return list.join(QLatin1Char(' '));
}

} // namespace

void tst_DictionaryReading::values_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("path");  // keys separated by " / "
    QTest::addColumn<bool>("asOpenFoam"); // lookup() rather than entry()
    QTest::addColumn<QString>("value"); // empty with found false: missing
    QTest::addColumn<Origin>("origin");

    // Blocks keyed by names and by quoted patterns, some opening with "$name;" to copy another
    // block and then overriding one entry.
    const QByteArray solvers = "solvers\n{\n"
                               "    p_rgh { solver PCG; preconditioner DIC; tolerance 1e-07; relTol 0.05; }\n"
                               "    p_rghFinal { $p_rgh; relTol 0; }\n"
                               "    \"(U|k|epsilon)\" { solver smoothSolver; tolerance 1e-8; relTol 0.1; }\n"
                               "    \"(U|k|epsilon)Final\" { $U; relTol 0; }\n"
                               "}\n";
    // p_rghFinal's tolerance only comes from the $p_rgh copy, hence Inherited; its relTol is
    // written after the copy and replaces the copied 0.05, hence Written.
    QTest::newRow("inherited value") << solvers << "solvers / p_rghFinal / tolerance" << false << "1e-07"
                                     << Origin::Inherited;
    QTest::newRow("own value after the inheritance") << solvers << "solvers / p_rghFinal / relTol" << false << "0"
                                                     << Origin::Written;
    // entry() names the pattern block by its key as written, quotes included; its $U copies the
    // block whose pattern matches U, so solver comes from there.
    QTest::newRow("inheritance through a pattern") << solvers << "solvers / \"(U|k|epsilon)Final\" / solver"
                                                   << false << "smoothSolver" << Origin::Inherited;
    // No block is named kFinal, so lookup() falls back to the pattern "(U|k|epsilon)Final", whose
    // tolerance was copied from the "(U|k|epsilon)" block.
    QTest::newRow("field found by a pattern") << solvers << "solvers / kFinal / tolerance" << true << "1e-8"
                                              << Origin::Inherited;
    // The same path through entry() finds nothing: entry() compares keys only as written, and no
    // key is written kFinal.
    QTest::newRow("pattern keys are no names as written") << solvers << "solvers / kFinal / tolerance" << false
                                                          << QString() << Origin::Written;
    // A key written as a plain name is answered by lookup() directly.
    QTest::newRow("the name before a pattern") << solvers << "solvers / p_rgh / relTol" << true << "0.05"
                                               << Origin::Written;

    // pcorr matches both ".*" and "p.*", and the later pattern wins with 2; U matches only ".*"
    // and gets 1; p has its own block and gets 3 even though both patterns match it.
    const QByteArray patterns = "\".*\" { a 1; }\n\"p.*\" { a 2; }\np { a 3; }\n";
    QTest::newRow("the last pattern first") << patterns << "pcorr / a" << true << "2" << Origin::Written;
    QTest::newRow("an earlier pattern") << patterns << "U / a" << true << "1" << Origin::Written;
    QTest::newRow("the name before every pattern") << patterns << "p / a" << true << "3" << Origin::Written;

    // A key given twice ends with its last value.
    QTest::newRow("a key given twice") << QByteArray("maxCo 1;\ndeltaT 2;\nmaxCo 0.5;\n") << "maxCo" << false
                                       << "0.5" << Origin::Written;
    // A second block under the same key merges into the first: x survives from the first block,
    // while y is replaced by the second.
    QTest::newRow("a block given twice merges")
        << QByteArray("a { x 1; y 2; }\na { y 3; }\n") << "a / x" << false << "1" << Origin::Written;
    QTest::newRow("its later value wins") << QByteArray("a { x 1; y 2; }\na { y 3; }\n") << "a / y" << false << "3"
                                          << Origin::Written;
    // A plain value given later under a block's key replaces the whole block.
    QTest::newRow("a value replaces a block") << QByteArray("a { x 1; }\na 4;\n") << "a" << false << "4"
                                              << Origin::Written;
    // After #inputMode protect, a repeated key keeps the value it first had.
    QTest::newRow("#inputMode protect keeps the first")
        << QByteArray("#inputMode protect\nmaxCo 1;\nmaxCo 0.5;\n") << "maxCo" << false << "1" << Origin::Written;
    // #default only sets a key that is not there yet, so the written 1 stays.
    QTest::newRow("#default keeps the value there")
        << QByteArray("maxCo 1;\n#default maxCo 0.5;\n") << "maxCo" << false << "1" << Origin::Written;
    // A null expected value means the entry must not be found; the origin column is then never
    // compared.
    QTest::newRow("#remove") << QByteArray("a 1;\nb 2;\n#remove a\n") << "a" << false << QString()
                             << Origin::Written;
    // A parenthesised list of quoted patterns removes every key the pattern matches: "a.*" removes
    // ab and ac and leaves b.
    QTest::newRow("#remove by pattern") << QByteArray("ab 1;\nac 2;\nb 3;\n#remove (\"a.*\")\n") << "ac" << false
                                        << QString() << Origin::Written;

    // A reference takes the named entry's value and marks the result Expanded.
    QTest::newRow("reference") << QByteArray("myEnd 0.4;\nendTime $myEnd;\n") << "endTime" << false << "0.4"
                               << Origin::Expanded;
    QTest::newRow("braced reference") << QByteArray("myEnd 0.4;\nendTime ${myEnd};\n") << "endTime" << false
                                      << "0.4" << Origin::Expanded;
    // Only the reference is replaced; the words around it stay in place.
    QTest::newRow("reference in a value of two words")
        << QByteArray("k 4.14e-03;\ninternalField uniform $k;\n") << "internalField" << false << "uniform 4.14e-03"
        << Origin::Expanded;
    // internalField is not in inlet or boundaryField, so the search climbs to the top level.
    QTest::newRow("reference to an entry of the same block")
        << QByteArray("internalField uniform 2;\nboundaryField { inlet { value $internalField; } }\n")
        << "boundaryField / inlet / value" << false << "uniform 2" << Origin::Expanded;
    // A dot in a reference steps into a block: sub, then its depth.
    QTest::newRow("scoped reference") << QByteArray("sub { depth 2; }\nendTime $sub.depth;\n") << "endTime" << false
                                      << "2" << Origin::Expanded;
    // "$:" starts from the top, so e gets the top-level 5 instead of the nearer 6.
    QTest::newRow("reference from the top") << QByteArray("d 5;\na { d 6; b { e $:d; } }\n") << "a / b / e" << false
                                            << "5" << Origin::Expanded;
    // "$.." starts one block up from the one holding e: from b to a, giving a's 6 instead of b's
    // own 7.
    QTest::newRow("reference to the parent") << QByteArray("d 5;\na { d 6; b { d 7; e $..d; } }\n") << "a / b / e"
                                             << false << "6" << Origin::Expanded;
    // A plain reference is searched from e's block outward: b, then a, then the top, where d is 5.
    QTest::newRow("reference found further up") << QByteArray("d 5;\na { b { e $d; } }\n") << "a / b / e" << false
                                                << "5" << Origin::Expanded;
    // The key alpha.water itself contains the dot; the reference resolves to that whole key,
    // giving 3.
    QTest::newRow("dotted key") << QByteArray("alpha.water 3;\nx $alpha.water;\n") << "x" << false << "3"
                                << Origin::Expanded;
    QTest::newRow("reference to a vector") << QByteArray("u (1 0 0);\nvalue uniform $u;\n") << "value" << false
                                           << "uniform (1 0 0)" << Origin::Expanded;
    // #calc is not worked out here: the value stays as written and is marked Computed.
    QTest::newRow("#calc") << QByteArray("a 2;\nendTime #calc \"$a*2\";\n") << "endTime" << false << "#calc \"$a*2\""
                           << Origin::Computed;
    QTest::newRow("#eval") << QByteArray("a 2;\nendTime #eval{ 2*$a };\n") << "endTime" << false
                           << "#eval{ 2*$a }" << Origin::Computed;

    // Comments are dropped and the line breaks and indentation collapse to single spaces.
    QTest::newRow("value over lines") << QByteArray("div(phi,U) Gauss DEShybrid\n    linear // one\n"
                                                    "    linearUpwind grad(U)\n    1; // two\n")
                                      << "div(phi,U)" << false << "Gauss DEShybrid linear linearUpwind grad(U) 1"
                                      << Origin::Written;
    // OpenFOAM ends an entry at its ";" only: a block in a value runs on.
    QTest::newRow("block inside a value") << QByteArray("a Gauss m\n{\n    x 1;\n}\nb Gauss linear;\nc 2;\n") << "a"
                                          << false << "Gauss m { x 1; } b Gauss linear" << Origin::Written;
    // The entry after the run-on value is still read as its own entry.
    QTest::newRow("the next entry after it") << QByteArray("a Gauss m\n{\n    x 1;\n}\nb Gauss linear;\nc 2;\n")
                                             << "c" << false << "2" << Origin::Written;
    // Both comment styles are dropped from the value.
    QTest::newRow("comments") << QByteArray("endTime /* 2 */ 3; // 4\n") << "endTime" << false << "3"
                              << Origin::Written;

    // setFieldsDict's regions: a list whose items are dictionaries, reached by their type.
    const QByteArray regions = "x0 0.5;\n"
                               "regions\n(\n"
                               "    boxToCell { box (0 0 -1) (0.1461 0.292 1); fieldValues ( volScalarFieldValue alpha.water 1 ); }\n"
                               "    sphereToCell { centre (0.5 0.5 0); radius 0.1; }\n"
                               "    boxToCell { box ($x0 0 0) (1 1 1); }\n"
                               ");\n";
    // An item of a list is reached by its type name; a bare type name picks the first item of that
    // type.
    QTest::newRow("an item's entry") << regions << "regions / boxToCell / box" << false
                                     << "(0 0 -1) (0.1461 0.292 1)" << Origin::Written;
    // A nested list is shown with its blanks made single and no blank inside its parentheses.
    QTest::newRow("an item's list") << regions << "regions / boxToCell / fieldValues" << false
                                    << "(volScalarFieldValue alpha.water 1)" << Origin::Written;
    QTest::newRow("an item of another type") << regions << "regions / sphereToCell / radius" << false << "0.1"
                                             << Origin::Written;
    // "#2" picks the second boxToCell; its $x0 is found at the top level, so it reads 0.5 and is
    // marked Expanded.
    QTest::newRow("the second item of a type") << regions << "regions / boxToCell#2 / box" << true
                                               << "(0.5 0 0) (1 1 1)" << Origin::Expanded;
    // Only two boxToCell items exist, so "#3" finds nothing.
    QTest::newRow("no third item") << regions << "regions / boxToCell#3 / box" << false << QString()
                                   << Origin::Written;
    QTest::newRow("no item of a type") << regions << "regions / cylinderToCell / radius" << false << QString()
                                       << Origin::Written;
    // box holds a list of numbers, not items, so a further step "0" below it finds nothing.
    QTest::newRow("a list of numbers has no items") << regions << "regions / boxToCell / box / 0" << false
                                                    << QString() << Origin::Written;
    // The list's own value is its items' text, blanks made single.
    QTest::newRow("the list itself") << QByteArray("a ( b { c 1; } );\n") << "a" << false << "(b { c 1; })"
                                     << Origin::Written;
}

void tst_DictionaryReading::values()
{
    QFETCH(QByteArray, text);
    QFETCH(QString, path);
    QFETCH(bool, asOpenFoam);
    QFETCH(QString, value);
    QFETCH(Origin, origin);

    // An empty folder is given; these texts contain no #include.
    const DictionaryReading reading = DictionaryReading::read(text, QString());
    // The path column separates keys with " / ", so a key such as div(phi,U) or a quoted pattern
    // stays in one piece.
    const QStringList keys = path.split(QStringLiteral(" / "));
    const DictionaryReading::Entry e = asOpenFoam ? reading.lookup(keys) : reading.entry(keys);
    // found must be true exactly when a value is expected, since a null QString marks a row where
    // nothing should be found.
    QCOMPARE(e.found, !value.isNull());
    // When nothing is found, value and origin are left unchecked.
    if (!e.found)
        return;
    QCOMPARE(e.value(), value);
    QCOMPARE(e.origin, origin);
}

void tst_DictionaryReading::writtenValueLiesWhereTheEntryStands_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QByteArray>("written"); // the bytes between valueStart and valueEnd
    QTest::addColumn<int>("line");

    QTest::newRow("the last of two") << QByteArray("maxCo 1;\nmaxCo   0.5 ;\n") << "maxCo" << QByteArray("0.5") << 2;
    QTest::newRow("in a block on one line") << QByteArray("p { $q; tolerance 1e-7; }\nq { a 1; }\n")
                                            << "p / tolerance" << QByteArray("1e-7") << 1;
    // The span holds the raw bytes, newline and indentation included; line is the line where key b
    // stands.
    QTest::newRow("over lines") << QByteArray("a\n{\n    b  x\n   y;\n}\n") << "a / b" << QByteArray("x\n   y") << 3;
    // For a block, the span runs from its opening to its closing brace, and line is the line of
    // its key, 1, not of its brace.
    QTest::newRow("a block") << QByteArray("a\n{\n    b 1;\n}\n") << "a" << QByteArray("{\n    b 1;\n}") << 1;
    QTest::newRow("in a list's item") << QByteArray("r\n(\n    t { u 1; }\n    t\n    {\n        box (0 0 0) (1 1 1);\n    }\n);\n")
                                      << "r / t#2 / box" << QByteArray("(0 0 0) (1 1 1)") << 6;
    // For a list item the span is its braces and what lies between them.
    QTest::newRow("a list's item") << QByteArray("r ( t { u 1; } );\n") << "r / t" << QByteArray("{ u 1; }") << 1;
}

void tst_DictionaryReading::writtenValueLiesWhereTheEntryStands()
{
    QFETCH(QByteArray, text);
    QFETCH(QString, path);
    QFETCH(QByteArray, written);
    QFETCH(int, line);
    const DictionaryReading::Entry e = DictionaryReading::read(text, QString()).entry(path.split(" / "));
    // The offsets are compared only after writable() holds for the entry.
    QVERIFY(e.writable());
    // mid(start, end - start) cuts out exactly the bytes between the two offsets.
    QCOMPARE(text.mid(e.valueStart, e.valueEnd - e.valueStart), written);
    QCOMPARE(e.line, line);
}

// Only a list's own items count: a dictionary nested in an item is none.
void tst_DictionaryReading::itemTypesOfAList()
{
    // The first boxToCell holds a nested sub block that must not be counted as an item.
    const DictionaryReading reading = DictionaryReading::read(
        "regions\n(\n    boxToCell { box (0 0 0) (1 1 1); sub { a 1; } }\n    sphereToCell { radius 1; }\n"
        "    boxToCell { box (1 1 1) (2 2 2); }\n);\nnumbers (1 2 3);\n",
        QString());
    // Item types are listed in order and repeats are kept.
    QCOMPARE(reading.itemTypes({"regions"}), QStringList({"boxToCell", "sphereToCell", "boxToCell"}));
    // A list of numbers and an absent key both give an empty list.
    QCOMPARE(reading.itemTypes({"numbers"}), QStringList());
    QCOMPARE(reading.itemTypes({"absent"}), QStringList());
}

// OpenFOAM keeps a key given again where it first stood, and a copied
// block's entries where "$name;" stands; the page lists them so.
void tst_DictionaryReading::orderOfEntries()
{
    // b is given twice, c copies b and then rewrites y, and a is given twice.
    const DictionaryReading reading = DictionaryReading::read(
        "b { x 1; y 2; }\nc { z 0; $b; y 3; }\na 1;\nb { w 4; }\na 2;\n", QString());
    QStringList keys;
    for (const DictionaryReading::Entry &e : reading.entries())
        keys.append(e.key);
    // At the top level each key appears once, where it first stood: b, c, a.
    QCOMPARE(keys, QStringList({"b", "c", "a"}));
    keys.clear();
    for (const DictionaryReading::Entry &e : reading.entries({"c"}))
        keys.append(e.key + QLatin1Char('=') + e.value());
    // c's copied x and y stand where "$b;" stands, y keeping its place when rewritten to 3; w is
    // absent because b's second block comes after the copy.
    QCOMPARE(keys, QStringList({"z=0", "x=1", "y=3"}));
    keys.clear();
    for (const DictionaryReading::Entry &e : reading.entries({"b"}))
        keys.append(e.key);
    // The two b blocks merge into x, y, then w.
    QCOMPARE(keys, QStringList({"x", "y", "w"}));
    // A key missing from a block given twice goes before the last closing brace.
    QCOMPARE(reading.blockClose({"b"}), QByteArray("b { x 1; y 2; }\nc { z 0; $b; y 3; }\na 1;\nb { w 4; ").size());
}

// weirOverflow's k: its values come from an included file, by reference.
void tst_DictionaryReading::includedFiles()
{
    QTemporaryDir dir;
    // A case folder with system and 0.orig/include, laid out so include paths resolve as they
    // would in a case.
    QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("system")));
    QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("0.orig/include")));
    QFile conditions(dir.filePath(QStringLiteral("0.orig/include/initialConditions")));
    QVERIFY(conditions.open(QIODevice::WriteOnly));
    conditions.write("turbulentKE 4.14e-03;\nturbulentEpsilon 4.39e-05;\n");
    conditions.close();
    const QByteArray k = "#include \"include/initialConditions\"\ninternalField uniform $turbulentKE;\n"
                         "boundaryField\n{\n    inlet { type fixedValue; value $internalField; }\n"
                         "    #includeEtc \"caseDicts/setConstraintTypes\"\n}\n";
    // The folder given is 0.orig, so "include/initialConditions" resolves against it.
    const DictionaryReading reading = DictionaryReading::read(k, dir.filePath(QStringLiteral("0.orig")));
    // A reference to an entry from the included file expands in the including text.
    QCOMPARE(reading.entry({"internalField"}).value(), QStringLiteral("uniform 4.14e-03"));
    // Entries brought in by #include are marked Included, and their source is the include's name
    // as written.
    QCOMPARE(reading.entry({"turbulentEpsilon"}).origin, Origin::Included);
    QCOMPARE(reading.entry({"turbulentEpsilon"}).source, QStringLiteral("include/initialConditions"));
    // value refers to internalField, which itself refers to turbulentKE, and the reference is
    // expanded through both steps.
    QCOMPARE(reading.entry({"boundaryField", "inlet", "value"}).value(), QStringLiteral("uniform 4.14e-03"));
    // #includeEtc is not read; it is reported with its text and its line.
    QCOMPARE(reading.unresolved(), QStringList({"#includeEtc \"caseDicts/setConstraintTypes\" (line 6)"}));

    // The case's own folders, and a file that is not there.
    const DictionaryReading tagged = DictionaryReading::read(
        "#include \"<case>/0.orig/include/initialConditions\"\n#include \"missing\"\n#sinclude \"missing\"\n",
        dir.filePath(QStringLiteral("system")));
    // The folder given is system, so <case> stands for its parent, the case folder.
    QCOMPARE(tagged.entry({"turbulentKE"}).value(), QStringLiteral("4.14e-03"));
    // A missing #include is reported, while the missing #sinclude is passed over silently.
    QCOMPARE(tagged.unresolved(), QStringList({"#include \"missing\" (line 2)"}));
}

// OpenFOAM reads system/fvSchemes.gz when system/fvSchemes is absent.
void tst_DictionaryReading::compressedTwin()
{
    QTemporaryDir dir;
    const QString plain = dir.filePath(QStringLiteral("fvSchemes"));
    QFile file(plain);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("ddtSchemes { default Euler; }\n");
    file.close();
    QProcess gzip;
    // gzip replaces the file with fvSchemes.gz, leaving no plain file behind.
    gzip.start(QStringLiteral("gzip"), {plain});
    QVERIFY(gzip.waitForFinished() && gzip.exitCode() == 0);
    QVERIFY(!QFileInfo::exists(plain));
    // With the plain file absent, the twin is the same path with ".gz" added.
    QCOMPARE(DictionaryReading::compressedTwin(plain), plain + QStringLiteral(".gz"));

    QByteArray bytes;
    QString read;
    // readFile fills bytes with the decompressed contents and read with the path it actually read.
    QVERIFY(DictionaryReading::readFile(plain, bytes, &read));
    QCOMPARE(read, plain + QStringLiteral(".gz"));
    QCOMPARE(bytes, QByteArray("ddtSchemes { default Euler; }\n"));

    // A link that leads nowhere is no file: OpenFOAM reads the twin in its
    // place, for the file and for an #include naming it (foamDictionary does).
    QVERIFY(QFile::link(dir.filePath(QStringLiteral("nowhere")), plain));
    QCOMPARE(DictionaryReading::compressedTwin(plain), plain + QStringLiteral(".gz"));
    QVERIFY(DictionaryReading::readFile(plain, bytes, &read));
    QCOMPARE(read, plain + QStringLiteral(".gz"));
    const QByteArray including = "#include \"fvSchemes\"\n";
    // The check, as well as the reading, follows the #include to the twin.
    QVERIFY(DictionaryText::check(including, dir.path()).reads);
    QCOMPARE(DictionaryReading::read(including, dir.path()).entry({"ddtSchemes", "default"}).value(),
             QStringLiteral("Euler"));
    // Removing the link leaves the plain path empty again for the last case.
    QVERIFY(QFile::remove(plain));

    // A damaged twin is said to be one.
    QFile cut(plain + QStringLiteral(".gz"));
    QVERIFY(cut.open(QIODevice::ReadWrite));
    // Cutting off the last 6 bytes leaves the gzip trailer incomplete.
    QVERIFY(cut.resize(cut.size() - 6));
    cut.close();
    QString error;
    // readFile returns false, and the error names the .gz file it tried.
    QVERIFY(!DictionaryReading::readFile(plain, bytes, &read, &error));
    QCOMPARE(error, plain + QStringLiteral(".gz is no complete gzip file"));
}

void tst_DictionaryReading::boundedReading_data()
{
    QTest::addColumn<QByteArray>("text");
    // A line of 0 means the text is expected to read; any other line is the line of the refusal.
    QTest::addColumn<int>("line"); // 0: it reads
    QTest::addColumn<QString>("reason");
    for (const HostileDictionaries::Row &row : HostileDictionaries::rows())
        QTest::newRow(row.name) << row.text << row.line << row.reason;
}

// The reading keeps the check's bounds: what the check refuses, it refuses
// at the same line for the same reason and holds nothing of; within the
// bounds it reads, to the last entry.
void tst_DictionaryReading::boundedReading()
{
    QFETCH(QByteArray, text);
    QFETCH(int, line);
    QFETCH(QString, reason);
    QTemporaryDir dir;
    // The hostile rows are read against this folder, which must first be laid out by layIncludes.
    QVERIFY(HostileDictionaries::layIncludes(dir.path()));

    const DictionaryReading reading = DictionaryReading::read(text, dir.path());
    const DictionaryText::Verdict verdict = reading.verdict();
    QVERIFY2(verdict.reads == (line == 0), qPrintable(verdict.reason));
    if (line == 0) {
        // A text that reads must yield at least one top-level entry.
        QVERIFY(!reading.entries().isEmpty());
        return;
    }
    QCOMPARE(verdict.line, line);
    QVERIFY2(verdict.reason.contains(reason), qPrintable(verdict.reason));
    // A refused text holds no entries and reports no unresolved includes.
    QVERIFY(reading.entries().isEmpty());
    QVERIFY(reading.unresolved().isEmpty());
}

void tst_DictionaryReading::refusesOnlyWhatOpenFoamRefuses_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("reason");
    for (const DictionaryTexts::Row &row : DictionaryTexts::rows())
        QTest::newRow(row.name) << DictionaryTexts::header() + row.text << row.reason;
}

// The texts are held against foamDictionary by tst_DictionaryTextOpenFoam:
// the reading refuses none that OpenFOAM reads, and one whose reference
// names nothing it refuses where OpenFOAM and the check do.
void tst_DictionaryReading::refusesOnlyWhatOpenFoamRefuses()
{
    QFETCH(QByteArray, text);
    QFETCH(QString, reason);
    const DictionaryText::Verdict check = DictionaryText::check(text);
    const DictionaryText::Verdict read = DictionaryReading::read(text, QString()).verdict();
    // Only a refusal by the reading is checked: the check must refuse too, at the same line and
    // for the same reason; texts the reading accepts need nothing more here.
    if (!read.reads) {
        QVERIFY2(!check.reads, qPrintable(read.reason));
        QCOMPARE(read.line, check.line);
        QCOMPARE(read.reason, check.reason);
    }
    // Rows the check refuses for a reference that names nothing must be refused by the reading as
    // well.
    if (reason == QLatin1String("names no entry"))
        QVERIFY(!read.reads);
}

void tst_DictionaryReading::referencesAsOpenFoamFindsThem_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("value"); // of the entry at path; empty: the text is refused
    QTest::addColumn<int>("line");      // of the refusal

    QByteArray unanswered = "\"(a+)+b\" 1;\n";
    for (int i = 0; i < 1000; ++i)
        unanswered += "x" + QByteArray::number(i) + " $" + QByteArray(25, 'a') + QByteArray::number(i) + ";\n";
    // An empty expected value means the text is refused, at the line given in the last column.
    QTest::newRow("a reference that names nothing") << QByteArray("a 1;\nb $c;\n") << "b" << QString() << 2;
    // "a.*" would match abc, but a reference is never answered through a pattern key.
    QTest::newRow("a pattern key answers no reference") << QByteArray("\"a.*\" 1;\nb $abc;\n") << "b" << QString() << 2;
    // Climbing out of b to the top level does not reach the pattern either, so the refusal is at
    // c's line, 4.
    QTest::newRow("nor one further up") << QByteArray("\"a.*\" 1;\nb\n{\n    c $abc;\n}\n") << "b" << QString() << 4;
    QTest::newRow("a pattern and 1,000 references it would backtrack on") << unanswered << "x1" << QString() << 2;
    // A block copy "$abc;" is answered by the pattern block, so b holds k 1.
    QTest::newRow("a pattern key answers a block's copy")
        << QByteArray("\"a.*\" { k 1; }\nb { $abc; }\n") << "b / k" << "1" << 0;
    // Names that are not entries but environment variables are kept as written.
    QTest::newRow("an environment variable") << QByteArray("x $HOME;\n") << "x" << "$HOME" << 0;
    QTest::newRow("a variable OpenFOAM sets") << QByteArray("x $FOAM_CASE;\n") << "x" << "$FOAM_CASE" << 0;
    // After an #includeEtc that is not read, an unanswered reference is kept as written, since the
    // include could hold it.
    QTest::newRow("what an unread include may hold")
        << QByteArray("#includeEtc \"caseDicts/setConstraintTypes\"\nx $y;\n") << "x" << "$y" << 0;
    // The units of a named value are shown with blanks around "/".
    QTest::newRow("named units, then a reference to them")
        << QByteArray("rho rho [kg/m^3] 1.2;\nrhoInf $rho;\n") << "rhoInf" << "rho [kg / m^3] 1.2" << 0;
    // Four dots climb three blocks from coeffs: to v, options, then s, where rhoInf stands.
    QTest::newRow("named units, three scopes up")
        << QByteArray("functions\n{\n    s\n    {\n        rhoInf rho [kg/m^3] 1.2;\n"
                      "        options { v { coeffs { rhoInf $....rhoInf; } } }\n    }\n}\n")
        << "functions / s / options / v / coeffs / rhoInf" << "rho [kg / m^3] 1.2" << 0;
    // A reference inside #calc is not resolved, so it cannot refuse the text.
    QTest::newRow("a value worked out by OpenFOAM") << QByteArray("x #calc \"$y*2\";\n") << "x" << "#calc \"$y*2\""
                                                   << 0;
}

// A reference in a value names an entry by its key, never through a pattern
// key (foamDictionary refuses "\"a.*\" 1; b $abc;"): one that names nothing
// refuses the text at once, as OpenFOAM refuses it.
void tst_DictionaryReading::referencesAsOpenFoamFindsThem()
{
    QFETCH(QByteArray, text);
    QFETCH(QString, path);
    QFETCH(QString, value);
    QFETCH(int, line);
    const DictionaryReading reading = DictionaryReading::read(text, QString());
    // The reading and the check must agree on whether the text reads.
    QCOMPARE(reading.verdict().reads, line == 0);
    QCOMPARE(DictionaryText::check(text).reads, line == 0);
    if (line != 0) {
        QCOMPARE(reading.verdict().line, line);
        QVERIFY2(reading.verdict().reason.contains(QStringLiteral("names no entry")), qPrintable(reading.verdict().reason));
        return;
    }
    QCOMPARE(reading.lookup(path.split(QStringLiteral(" / "))).value(), value);
}

void tst_DictionaryReading::indexedLookupsMatchAPlainScan_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QStringList>("names"); // looked up in every block besides its own keys

    QTest::newRow("solvers") << QByteArray("solvers\n{\n"
                                           "    p_rgh { solver PCG; tolerance 1e-07; relTol 0.05; }\n"
                                           "    p_rghFinal { $p_rgh; relTol 0; }\n"
                                           "    \"(U|k|epsilon)\" { solver smoothSolver; relTol 0.1; }\n"
                                           "    \"(U|k|epsilon)Final\" { $U; relTol 0; }\n"
                                           "    \"U.*\" { solver PBiCG; }\n"
                                           "}\n")
                             << QStringList{"U", "k", "kFinal", "UFinal", "Ux", "epsilon", "p", "pFinal"};
    QTest::newRow("a key given twice, and as a pattern")
        << QByteArray("a 1;\nb 2;\na 3;\n\"a\" 4;\n\"b|c\" 5;\nb 6;\n") << QStringList{"c", "d"};
    QTest::newRow("#remove, then given again")
        << QByteArray("a 1;\nb 2;\nc 3;\nca 4;\n\"c.\" 5;\n#remove b\n#remove (\"c.*\")\nd 6;\nb 7;\nc 8;\n")
        << QStringList{"ca", "cb", "b", "c"};
    QTest::newRow("merged blocks")
        << QByteArray("s { x 1; \"y.*\" 2; }\nt { w 5; }\ns { y 3; z 4; $t; }\ns { \"y.*\" 9; x 0; }\n")
        << QStringList{"yz", "y", "w", "v"};
    QTest::newRow("#inputMode and a protected key")
        << QByteArray("a 1;\n#inputMode protect\na 2;\nb 3;\n#inputMode merge\n#overwrite\nb 4;\n#default c 5;\n")
        << QStringList{"c"};
    // 3,000 keys k0 to k2999, with a pattern "kN.*" of value -i after every 500th key, N running
    // from 0 to 5.
    QByteArray many;
    for (int i = 0; i < 3000; ++i) {
        many += "k" + QByteArray::number(i) + " " + QByteArray::number(i) + ";\n";
        if (i % 500 == 0)
            many += "\"k" + QByteArray::number(i / 500) + ".*\" " + QByteArray::number(-i) + ";\n";
    }
    // Removes every key matching "k2.*0" (k20, k200, k2990 and so on), then gives k2990 and k1
    // again.
    many += "#remove (\"k2.*0\")\nk2990 again;\nk1 again;\n";
    QTest::newRow("3,000 keys, patterns among them, some removed")
        << many << QStringList{"k1x", "k2", "k20", "k2990", "k2980", "k5x", "k9"};
}

// Keys are found through an index: its answers must be those of a plain
// scan of the block's entries, key as written for entry(), OpenFOAM's order
// for lookup() (the name, else the last pattern that matches), on texts
// whose blocks change while they are read.
void tst_DictionaryReading::indexedLookupsMatchAPlainScan()
{
    QFETCH(QByteArray, text);
    QFETCH(QStringList, names);
    const DictionaryReading reading = DictionaryReading::read(text, QString());
    QVERIFY(reading.verdict().reads);
    int compared = 0;
    // Every block is probed, the top level included.
    for (const QStringList &path : blockPaths(reading)) {
        const QList<DictionaryReading::Entry> list = reading.entries(path);
        QStringList probes = names;
        // Each key is probed as written and unquoted, so a pattern key is tried both by its quoted
        // text and as a plain name.
        for (const DictionaryReading::Entry &e : list)
            probes << e.key << unquotedKey(e.key);
        probes.removeDuplicates();
        // lookup() walks the path as OpenFOAM does: only through keys that are names.
        const bool named = std::none_of(path.cbegin(), path.cend(),
                                        [](const QString &key) { return key.startsWith(QLatin1Char('"')); });
        for (const QString &name : qAsConst(probes)) {
            DictionaryReading::Entry written;
            DictionaryReading::Entry found;
            for (const DictionaryReading::Entry &e : list) {
                // The plain scan: entry() must answer with the first entry whose key equals the
                // name exactly as written.
                if (!written.found && e.key == name)
                    written = e;
                // For lookup(), a key that equals the name once its quotes are stripped answers
                // first.
                if (!found.found && unquotedKey(e.key) == name)
                    found = e;
            }
            // Otherwise the entries are scanned from the last one back, and the first pattern key
            // whose anchored expression matches the whole name answers.
            for (int i = list.size() - 1; i >= 0 && !found.found; --i) {
                const QRegularExpression pattern(QRegularExpression::anchoredPattern(unquotedKey(list.at(i).key)));
                if (list.at(i).pattern && pattern.match(name).hasMatch())
                    found = list.at(i);
            }
            // Names the failing block and probe in the failure message.
            const QString where = path.join(QLatin1Char('/')) + QLatin1Char('/') + name;
            QVERIFY2(shown(reading.entry(path + QStringList{name})) == shown(written), qPrintable(where));
            // lookup() is compared only on paths that contain no pattern keys.
            if (named)
                QVERIFY2(shown(reading.lookup(path + QStringList{name})) == shown(found), qPrintable(where));
            ++compared;
        }
    }
    // Guards that blocks were actually walked, with more probes made than the row's own names.
    QVERIFY(compared > names.size());
}

void tst_DictionaryReading::longValuesReadAsShortOnes_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("value");
    QTest::addColumn<Origin>("origin");
    QTest::addColumn<QString>("source");

    // The expected value has no blank inside its parentheses.
    const QString list = QLatin1Char('(') + numbers(10000) + QLatin1Char(')');
    // Replacing " 96 " by " 96\n" breaks the line after each 96, that is after every 97th number.
    const QByteArray big = "big\n(\n" + numbers(10000).toUtf8().replace(" 96 ", " 96\n") + "\n);\n";
    // The value as written, blanks made single.
    const QString written = QStringLiteral("( ") + numbers(10000) + QStringLiteral(" )");
    // The source is the text as written with blanks made single, so it keeps the blanks just
    // inside its parentheses.
    QTest::newRow("a list of 10,000 numbers over lines") << big << "big" << list << Origin::Written << written;
    // The entry after the long list is still found, its source "2" without the doubled blank
    // before it.
    QTest::newRow("the entry after it") << big + "next  2;\n" << "next" << "2" << Origin::Written << "2";
    // A copy's source is the reference as written.
    QTest::newRow("a reference to it") << big + "copy $big;\n" << "copy" << list << Origin::Expanded << "$big";
    // The value shows x where $n stood, while the source keeps $n.
    QTest::newRow("a reference after 5,000 numbers")
        << "n x;\nbig (" + numbers(5000).toUtf8() + " $n " + numbers(5000).toUtf8() + ");\n" << "big"
        << QLatin1Char('(') + numbers(5000) + QStringLiteral(" x ") + numbers(5000) + QLatin1Char(')') << Origin::Expanded
        << QLatin1Char('(') + numbers(5000) + QStringLiteral(" $n ") + numbers(5000) + QLatin1Char(')');
    // The comment is dropped from the value but kept in the source.
    QTest::newRow("a word, a string and a comment among them")
        << "big (" + numbers(5000).toUtf8() + " word \"a string\" /* gone */ " + numbers(5000).toUtf8() + ");\n" << "big"
        << QLatin1Char('(') + numbers(5000) + QStringLiteral(" word \"a string\" ") + numbers(5000) + QLatin1Char(')')
        << Origin::Written
        << QLatin1Char('(') + numbers(5000) + QStringLiteral(" word \"a string\" /* gone */ ") + numbers(5000)
               + QLatin1Char(')');
    // A #calc at the end of a long list keeps the list as written, marked Computed.
    const QString calc = QLatin1Char('(') + numbers(5000) + QStringLiteral(" #calc \"1+1\")");
    QTest::newRow("worked out after 5,000 numbers") << "big " + calc.toUtf8() + ";\n" << "big" << calc
                                                   << Origin::Computed << calc;
    QByteArray items = "regions\n(\n";
    for (int i = 0; i < 3000; ++i)
        items += "    boxToCell { box (" + QByteArray::number(i) + " 0 0) (1 1 1); }\n";
    items += ");\n";
    // Items are counted from 1, so the 2,500th item is the one written with i = 2499.
    QTest::newRow("the 2,500th of 3,000 items")
        << items << "regions / boxToCell#2500 / box" << "(2499 0 0) (1 1 1)" << Origin::Written << "(2499 0 0) (1 1 1)";
}

// A value of thousands of tokens is kept as the bytes it was read from until
// it is handed out: it is handed out as any other value is.
void tst_DictionaryReading::longValuesReadAsShortOnes()
{
    QFETCH(QByteArray, text);
    QFETCH(QString, path);
    QFETCH(QString, value);
    QFETCH(Origin, origin);
    QFETCH(QString, source);
    const DictionaryReading reading = DictionaryReading::read(text, QString());
    QVERIFY(reading.verdict().reads);
    const QStringList keys = path.split(QStringLiteral(" / "));
    const DictionaryReading::Entry e = reading.entry(keys);
    QCOMPARE(e.value(), value);
    QCOMPARE(e.origin, origin);
    QCOMPARE(e.source, source);
    // entry() and lookup() must agree on these paths, which hold no patterns.
    QCOMPARE(shown(reading.lookup(keys)), shown(e));
    // For a top-level key, the entry listed by entries() must carry the same tokens as the one
    // entry() returns.
    if (keys.size() == 1) {
        const QList<DictionaryReading::Entry> all = reading.entries();
        const auto listed = std::find_if(all.cbegin(), all.cend(), [&](const DictionaryReading::Entry &x) { return x.key == path; });
        QVERIFY(listed != all.cend());
        QCOMPARE(listed->tokens, e.tokens);
    }
}

// Runs the tests with a QCoreApplication, without a GUI; the moc include is needed because the
// Q_OBJECT class is declared in this .cpp.
QTEST_GUILESS_MAIN(tst_DictionaryReading)
#include "tst_DictionaryReading.moc"
