/*
 * Qt Test cases for FileWaveProperties, which reads and writes the waveProperties dictionary of a
 * case. It holds a wave generation block (patch, wave model, scalar wave data and the irregular
 * and stream-function lists) and an absorption block, each able to be present or not. CaseFolder
 * gives a temporary project, and WavePageKit builds the page tree and drives edits, choices and
 * ticks, each returning true when the page rejects it. save_BoundaryCondition writes the page into
 * the file, by editing existing lines where it can, and MessageRecorder collects the messages and
 * message boxes raised meanwhile. The list setters import a list from a file and return true on
 * refusal, keeping the previous list and leaving the reason in importError. load() returns 0 or -1
 * and fills readOnlyReason when a value is written as an expression rather than a number.
 */
#include "CaseFolder.h"
#include "FileWaveProperties.h"
#include "GoldenFile.h"
#include "MessageRecorder.h"
#include "WavePageKit.h"

#include <QTemporaryDir>
#include <QtTest>

namespace {

// The wave golden files sit in their own subfolder; each theory's file is named after its model.
const QString goldenDir = QStringLiteral(TIDLOX_TEST_DATA_DIR "/casefiles/physics/waves/");
// The smallest header load() accepts; test bodies are appended to it, so any line number quoted in
// a reason counts these five lines too.
const QString header = QStringLiteral("FoamFile\n{\n    version 2.0;\n    object waveProperties;\n}\n");

// Relative to the CaseFolder root; project.read and project.write take it as is.
const QString waveProperties = QStringLiteral("constant/waveProperties");

} // namespace

class TestFileWaveProperties : public QObject
{
    Q_OBJECT

private slots:
    void theoryTexts_data();
    void theoryTexts();
    void listsOfUnequalLengthAreLeftOut_data();
    void listsOfUnequalLengthAreLeftOut();
    void imports_data();
    void imports();
    void receivedIrregularListsOnSave_data();
    void receivedIrregularListsOnSave();
    void loads_data();
    void loads();
    void editInPlaceThenReload();
    void blocksAreRemovedAndInsertedByTheirBoxes();
    void entriesAModelHasNotAreAddedOnlyWhenAsked_data();
    void entriesAModelHasNotAreAddedOnlyWhenAsked();
    void reinsertedBlockWritesNoDepthItWasNotGiven();
    void pageChecks_data();
    void pageChecks();
};

// The "default" row chooses no theory and saves the page as it is after waves are turned on.
void TestFileWaveProperties::theoryTexts_data()
{
    QTest::addColumn<QString>("model");
    QTest::newRow("default") << QString();
    for (const char *model : {"StokesI", "StokesII", "StokesV", "cnoidal", "Boussinesq", "Grimshaw", "McCowan",
                                 "streamFunction", "irregularMultiDirectional"})
        QTest::newRow(model) << QString::fromLatin1(model);
}

void TestFileWaveProperties::theoryTexts()
{
    QFETCH(QString, model);
    MessageRecorder recorder;
    CaseFolder project;
    FileWaveProperties waves(project.path());
    WavePageKit page(waves);
    page.switchWavesOn();
    if (!model.isEmpty())
        QVERIFY(!chooseTheory(waves, page, project.dir(), model));
    QCOMPARE(waves.save_BoundaryCondition(&page.tree), 0);
    // A theory's own data must save without raising any message box.
    QVERIFY(recorder.boxes.isEmpty());
    const QString name = model.isEmpty() ? QStringLiteral("default") : model;
    COMPARE_GOLDEN_FILE(project.read(waveProperties), goldenDir + name + QStringLiteral(".golden"));

    // What was written reads back into the same records.
    FileWaveProperties reread(project.path());
    QCOMPARE(reread.load(), 0);
    const WaveGeneration written = waves.waveGeneration();
    const WaveGeneration read = reread.waveGeneration();
    QCOMPARE(read.waveModel, written.waveModel);
    QCOMPARE(read.Bjs, written.Bjs);
    QCOMPARE(read.Ejs, written.Ejs);
    QCOMPARE(read.wavePeriods, written.wavePeriods);
    QCOMPARE(read.waveDirs, written.waveDirs);
    QCOMPARE(read.uMean, written.uMean);
    // Both blocks are written active when waves are switched on, and load() finds both again.
    QVERIFY(read.active && reread.waveAbsorption().active);
}

void TestFileWaveProperties::listsOfUnequalLengthAreLeftOut_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<QStringList>("absentKeys");
    // Three Bjs against two Ejs do not pair up, so the stream-function lists and the values
    // derived with them (uMean, waveLength) are left out of the file.
    QTest::newRow("stream function, 3 Bjs and 2 Ejs")
        << QStringLiteral("streamFunction")
        << QStringList{QStringLiteral("uMean"), QStringLiteral("waveLength"), QStringLiteral("Bjs"),
                       QStringLiteral("Ejs")};
    // With the irregular lists left empty, the scalar height and period and the period list are
    // all left out.
    QTest::newRow("irregular without lists")
        << QStringLiteral("irregularMultiDirectional")
        << QStringList{QStringLiteral("waveHeight"), QStringLiteral("wavePeriod"), QStringLiteral("wavePeriods")};
}

void TestFileWaveProperties::listsOfUnequalLengthAreLeftOut()
{
    QFETCH(QString, model);
    QFETCH(QStringList, absentKeys);
    MessageRecorder recorder;
    CaseFolder project;
    FileWaveProperties waves(project.path());
    WavePageKit page(waves);
    page.switchWavesOn();
    page.choose(waves, page.named(waves.keys.waveModel), model);
    if (model == waves.modelStreamFunction) {
        // writeDat writes the text into the project folder and returns its path; each setter
        // returns false when it takes the list.
        QVERIFY(!waves.setVectorBjs(writeDat(project.dir(), QStringLiteral("b.dat"), QStringLiteral("1\n2\n3\n"))));
        QVERIFY(!waves.setVectorEjs(writeDat(project.dir(), QStringLiteral("e.dat"), QStringLiteral("1\n2\n"))));
    }
    // The save still returns 0: unequal lists produce an error message and are left out, and the
    // save itself does not fail.
    QCOMPARE(waves.save_BoundaryCondition(&page.tree), 0);
    QCOMPARE(recorder.texts().value(0), QStringLiteral("ERROR!! The vector size of the elements doesn't match"));
    const QString text = project.read(waveProperties);
    // A key is checked with a space after it (one-line form) and with a newline after it
    // (multi-line form), so neither layout can slip through.
    for (const QString &key : absentKeys)
        QVERIFY2(!text.contains(QStringLiteral("    ") + key + QLatin1Char(' '))
                     && !text.contains(QStringLiteral("    ") + key + QLatin1Char('\n')),
                 qPrintable(key));
    // The model line is still written, with its key padded to the usual column.
    QVERIFY(text.contains(QStringLiteral("    waveModel       ") + model + QLatin1Char(';')));
}

void TestFileWaveProperties::imports_data()
{
    // values is the list expected after the import, with an empty list meaning refusal; reason is
    // the expected importError text.
    QTest::addColumn<QString>("list");
    QTest::addColumn<QString>("fileText");
    QTest::addColumn<QStringList>("values"); // empty: refused
    QTest::addColumn<QString>("reason");
    const QString p = QStringLiteral("wavePeriods");
    // Each component of an irregular list is a list of directions, as the model reads it.
    QTest::newRow("periods") << p << QStringLiteral("wavePeriods\n3\n(\n1\n2\n  2.5\n)\n")
                             << QStringList{"(1)", "(2)", "(2.5)"} << QString();
    QTest::newRow("periods, one direction each") << p << QStringLiteral("wavePeriods\n2\n(\n(1.5)\n(2.0)\n)\n")
                                                 << QStringList{"(1.5)", "(2.0)"} << QString();
    // Spacing inside a direction list is normalised: "( 2  2 2 )" is stored as "(2 2 2)".
    QTest::newRow("periods, three directions")
        << p << QStringLiteral("wavePeriods\n2\n(\n(1.5 1.5 1.5)\n( 2  2 2 )\n)\n")
        << QStringList{"(1.5 1.5 1.5)", "(2 2 2)"} << QString();
    // The one-line form with its closing semicolon is read the same way as the multi-line form.
    QTest::newRow("periods on one line") << p << QStringLiteral("wavePeriods 3 ( 1.5 2.0 2.5 );\n")
                                         << QStringList{"(1.5)", "(2.0)", "(2.5)"} << QString();
    // The count line may be left out; the values are then taken as listed.
    QTest::newRow("periods without a count")
        << p << QStringLiteral("wavePeriods\n(\n1\n2\n)") << QStringList{"(1)", "(2)"} << QString();
    // A count that disagrees with the values is reported on the count's own line.
    QTest::newRow("periods, count too high") << p << QStringLiteral("wavePeriods\n3\n(\n1\n2\n)\n") << QStringList()
                                             << "line 2: the count 3 does not match the 2 values listed";
    QTest::newRow("periods, wrong keyword") << p << QStringLiteral("wavePeriod\n2\n(\n1\n2\n)\n") << QStringList()
                                            << "line 1: the list must start with its name wavePeriods, not "
                                               "\"wavePeriod\"";
    QTest::newRow("periods, count not a number") << p << QStringLiteral("wavePeriods\nx\n(\n1\n)\n") << QStringList()
                                                 << "line 2: \"x\" is not the number of values";
    QTest::newRow("periods, a decimal comma, after an empty line")
        << p << QStringLiteral("wavePeriods\n\n2\n(\n1,5\n2\n)\n") << QStringList()
        << "line 5: \"1,5\" is not a number";
    QTest::newRow("periods, no direction") << p << QStringLiteral("wavePeriods\n1\n(\n()\n)\n") << QStringList()
                                           << "line 4: \"()\" holds no value";
    QTest::newRow("periods, not closed") << p << QStringLiteral("wavePeriods\n2\n(\n1\n2\n") << QStringList()
                                         << "line 3: the list opened here is not closed with \")\"";
    // Anything after the closing parenthesis refuses the file, quoting the first such line.
    QTest::newRow("periods, text after the list") << p << QStringLiteral("wavePeriods\n1\n(\n1\n)\nmore\n")
                                                  << QStringList() << "line 6: \"more\" follows the end of the list";
    QTest::newRow("heights") << QStringLiteral("waveHeights") << QStringLiteral("waveHeights\n1\n(\n0.1\n)\n")
                             << QStringList{"(0.1)"} << QString();
    QTest::newRow("phases, keyword of another list")
        << QStringLiteral("wavePhases") << QStringLiteral("waveDirs\n1\n(\n0\n)\n") << QStringList()
        << "line 1: the list must start with its name wavePhases, not \"waveDirs\"";
    QTest::newRow("directions") << QStringLiteral("waveDirs") << QStringLiteral("waveDirs\n2\n(\n0\n15\n)\n")
                                << QStringList{"(0)", "(15)"} << QString();
    // Bjs and Ejs files hold one plain number per line with no keyword, count or parentheses;
    // indentation and blank lines are skipped.
    QTest::newRow("Bjs, indented and blank lines") << QStringLiteral("Bjs") << QStringLiteral("  0.05\n   \n0.001\n")
                                                   << QStringList{"0.05", "0.001"} << QString();
    QTest::newRow("Ejs, empty file") << QStringLiteral("Ejs") << QString() << QStringList()
                                     << "the file holds no value";
    // Only numbers reach the dictionary: any other value refuses the whole file.
    QTest::newRow("periods, a directive among the values")
        << p << QStringLiteral("wavePeriods\n3\n(\n1\n#codeStream { code #{ #}; }\n2\n)\n") << QStringList()
        << "line 5: \"#codeStream\" is not a number";
    QTest::newRow("heights, a value ending the entry")
        << QStringLiteral("waveHeights") << QStringLiteral("waveHeights\n2\n(\n0.1\n0.2; }\n)\n") << QStringList()
        << "line 5: \";\" is not a number";
    // Words for non-finite values, such as inf and nan below, are not accepted as numbers.
    QTest::newRow("directions, not finite") << QStringLiteral("waveDirs")
                                            << QStringLiteral("waveDirs\n2\n(\n0\ninf\n)\n") << QStringList()
                                            << "line 5: \"inf\" is not a number";
    // Exponent forms are accepted and kept as written, not reformatted.
    QTest::newRow("phases, exponents") << QStringLiteral("wavePhases")
                                       << QStringLiteral("wavePhases\n2\n(\n1e-3\n-2.5E+1\n)\n")
                                       << QStringList{"(1e-3)", "(-2.5E+1)"} << QString();
    // A non-number line is quoted whole in the reason, including its inner quotes.
    QTest::newRow("Bjs, a directive") << QStringLiteral("Bjs") << QStringLiteral("0.05\n#include \"/etc/passwd\"\n")
                                      << QStringList() << "line 2: \"#include \"/etc/passwd\"\" is not a number";
    QTest::newRow("Ejs, a word") << QStringLiteral("Ejs") << QStringLiteral("0.05\nnan\n") << QStringList()
                                 << "line 2: \"nan\" is not a number";
    // The marker is turned into an empty path below; an empty path is refused with an empty
    // reason.
    QTest::newRow("cancelled") << QStringLiteral("Bjs") << QStringLiteral("<cancel>") << QStringList() << QString();
}

void TestFileWaveProperties::imports()
{
    QFETCH(QString, list);
    QFETCH(QString, fileText);
    QFETCH(QStringList, values);
    QFETCH(QString, reason);
    const bool refused = values.isEmpty();
    CaseFolder project;
    FileWaveProperties waves(project.path());
    using Import = bool (FileWaveProperties::*)(const QString &);
    using Field = QStringList WaveGeneration::*;
    const QHash<QString, QPair<Import, Field>> imports = {
        {QStringLiteral("wavePeriods"), {&FileWaveProperties::setVectorWavePeriods, &WaveGeneration::wavePeriods}},
        {QStringLiteral("waveHeights"), {&FileWaveProperties::setVectorWaveHeights, &WaveGeneration::waveHeights}},
        {QStringLiteral("wavePhases"), {&FileWaveProperties::setVectorWavePhases, &WaveGeneration::wavePhases}},
        {QStringLiteral("waveDirs"), {&FileWaveProperties::setVectorWaveDirs, &WaveGeneration::waveDirs}},
        {QStringLiteral("Bjs"), {&FileWaveProperties::setVectorBjs, &WaveGeneration::Bjs}},
        {QStringLiteral("Ejs"), {&FileWaveProperties::setVectorEjs, &WaveGeneration::Ejs}}};
    const auto [import, field] = imports.value(list);

    // A good list first, so a refused import can show that it keeps it.
    const bool irregular = list.startsWith(QStringLiteral("wave"));
    const QString good = irregular ? list + QStringLiteral("\n1\n(\n7\n)\n") : QStringLiteral("7\n");
    const QStringList kept{irregular ? QStringLiteral("(7)") : QStringLiteral("7")};
    // The good list is imported first, so a refusal below can be seen to keep it.
    QVERIFY(!(waves.*import)(writeDat(project.dir(), QStringLiteral("good.dat"), good)));
    QCOMPARE(waves.waveGeneration().*field, kept);

    const QString path = fileText == QStringLiteral("<cancel>")
                             ? QString()
                             : writeDat(project.dir(), QStringLiteral("list.dat"), fileText);
    // The setter's return value is true exactly for the rows expected to be refused.
    QCOMPARE((waves.*import)(path), refused);
    // A refused import leaves the field at the good list; an accepted one replaces it with the
    // row's values.
    QCOMPARE(waves.waveGeneration().*field, refused ? kept : values);
    // After a successful import the reason is empty, even though an earlier import ran on the same
    // object.
    QCOMPARE(waves.importError(), reason);
}

void TestFileWaveProperties::receivedIrregularListsOnSave_data()
{
    QTest::addColumn<QString>("lists");    // the lists of the received block
    QTest::addColumn<QString>("expected"); // those of the saved one
    // The spacing, the trailing comment and the one-line waveHeights form must all come back
    // unchanged.
    const QString directions = QStringLiteral(
        "    wavePeriods\n    2\n    (\n(1.5 1.5  1.5) // three directions\n(2 2 2)\n    );\n"
        "    waveHeights 2 ((0.01 0.02 0.01) (0.02 0.01 0.02));\n"
        "    wavePhases\n    2\n    (\n(0 1 2)\n(1 2 3)\n    );\n"
        "    waveDirs\n    2\n    (\n(-10 0 10)\n(-10 0 10)\n    );\n");
    QTest::newRow("lists of directions stay as they are") << directions << directions;
    // What earlier versions wrote, which v1912 refuses: written again, one direction each.
    const QString bare = QStringLiteral("    wavePeriods\n    2\n    (\n        1.5\n        2\n    );\n");
    // Builds the expected multi-line form of a two-value list with each value wrapped as one
    // direction.
    const auto one = [](const QString &key, const QString &a, const QString &b) {
        return QStringLiteral("    %1\n    2\n    (\n        (%2)\n        (%3)\n    );\n").arg(key, a, b);
    };
    // For example the heights list 0.1 and 2 is expected back as "(0.1)" and "(2)" under the
    // waveHeights key.
    QTest::newRow("bare numbers become directions")
        << bare + QString(bare).replace("Periods", "Heights").replace("1.5", "0.1")
               + QString(bare).replace("Periods", "Phases").replace("1.5", "0")
               + QString(bare).replace("Periods", "Dirs").replace("1.5", "0")
        << one("wavePeriods", "1.5", "2") + one("waveHeights", "0.1", "2") + one("wavePhases", "0", "2")
               + one("waveDirs", "0", "2");
}

// A received irregular block keeps its lists through a save of the page;
// lists v1912 cannot read are written in the form it reads.
void TestFileWaveProperties::receivedIrregularListsOnSave()
{
    QFETCH(QString, lists);
    QFETCH(QString, expected);
    MessageRecorder recorder;
    CaseFolder project;
    // %1 takes the lists, which sit inside the inlet block after the scalar entries.
    const QString block = QStringLiteral("inlet\n{\n    alpha           alpha.water;\n"
                                         "    waveModel       irregularMultiDirectional;\n    nPaddle         1;\n"
                                         "    rampTime        4;\n    activeAbsorption yes;\n%1}\n");
    QVERIFY(project.write(waveProperties, header + block.arg(lists)));
    FileWaveProperties waves(project.path());
    QCOMPARE(waves.load(), 0);
    WavePageKit page(waves);
    // Editing rampTime makes the save rewrite this block, so the lists go through the writer
    // rather than being left untouched.
    QCOMPARE(page.edit(waves, page.named(waves.keys.rampTime), QStringLiteral("2")), false);
    QCOMPARE(waves.save_BoundaryCondition(&page.tree), 0);
    QVERIFY(recorder.boxes.isEmpty());
    const QString saved = project.read(waveProperties);
    // The inlet block is cut out up to its first "}\n"; it must match the template with only
    // rampTime changed and the lists in their expected form.
    const QString body = saved.mid(saved.indexOf(QStringLiteral("inlet")));
    COMPARE_TEXT(body.left(body.indexOf(QStringLiteral("}\n")) + 2),
                 QString(block).replace(QStringLiteral("rampTime        4"), QStringLiteral("rampTime        2"))
                     .arg(expected));
}

void TestFileWaveProperties::loads_data()
{
    QTest::addColumn<QString>("body");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("generationPatch");
    QTest::addColumn<QString>("absorptionPatch");
    QTest::addColumn<double>("waterDepth");
    QTest::addColumn<bool>("waterDepthSet");
    QTest::addColumn<bool>("activeAbsorption");
    QTest::addColumn<int>("nPaddle");
    // An empty readOnlyAt means the file holds plain values; otherwise it is a piece of
    // readOnlyReason naming the line and value that stop the page from editing.
    QTest::addColumn<QString>("readOnlyAt"); // empty: the page edits it

    // nPaddle 1.5 and "Yes" read as nPaddle 0 and activeAbsorption false in the rows that use this
    // block.
    const QString generation = QStringLiteral("left\n{\n    alpha alpha.water;\n    waveModel cnoidal;\n"
                                              "    nPaddle 1.5;\n    activeAbsorption Yes;\n%1}\n");
    const QString absorbing = QStringLiteral("right\n{\n    alpha alpha.water;\n    waveModel shallowWaterAbsorption;\n"
                                             "    nPaddle 2;\n}\n");
    // With only the header, the defaults stay: patches inlet and outlet, depth -1 and not set,
    // active absorption, and nPaddle 1.
    QTest::newRow("header only keeps the defaults") << QString() << 0 << "inlet" << "outlet" << -1.0 << false
                                                    << true << 1 << QString();
    // Without the header load() gives -1, and the held defaults are not changed by the inlet block
    // that follows.
    QTest::newRow("no header") << QStringLiteral("<no header>") << -1 << "inlet" << "outlet" << -1.0 << false
                               << true << 1 << QString();
    // The blocks take their patch names from their headings: left for generation and right for
    // absorption, the latter marked by its absorption model.
    QTest::newRow("generation without depth") << generation.arg(QString()) + absorbing << 0 << "left" << "right"
                                              << -1.0 << false << false << 0 << QString();
    // With no absorption block the absorption patch stays at its default, outlet.
    QTest::newRow("depth 1.5") << generation.arg(QStringLiteral("    waterDepth 1.5;\n")) << 0 << "left"
                               << "outlet" << 1.5 << true << false << 0 << QString();
    // The order of the blocks does not matter.
    QTest::newRow("absorption block first") << absorbing + generation.arg(QString()) << 0 << "left" << "right"
                                            << -1.0 << false << false << 0 << QString();
    // Shown as number rows, these would read 0 and a save would write it.
    QTest::newRow("rampTime computed") << generation.arg(QStringLiteral("    rampTime #eval{ 2*3.017 };\n")) << 0
                                       << "left" << "outlet" << -1.0 << false << false << 0
                                       << QStringLiteral("line 12, the value of \"rampTime\" is \"#eval{ 2*3.017 }\"");
    QTest::newRow("waterDepth reference") << QStringLiteral("depth 0.4;\n")
                                                 + generation.arg(QStringLiteral("    waterDepth $depth;\n"))
                                          << 0 << "left" << "outlet" << 0.4 << true << false << 0
                                          << QStringLiteral("line 13, the value of \"waterDepth\" is \"$depth\"");
}

void TestFileWaveProperties::loads()
{
    QFETCH(QString, body);
    QFETCH(int, status);
    CaseFolder project;
    // The no-header marker writes a bare inlet block with nothing before it.
    const QString text = body == QStringLiteral("<no header>") ? QStringLiteral("inlet\n{\n}\n") : header + body;
    QVERIFY(project.write(waveProperties, text));
    FileWaveProperties waves(project.path());
    QCOMPARE(waves.load(), status);
    const WaveGeneration g = waves.waveGeneration();
    QTEST(g.patch, "generationPatch");
    QTEST(waves.waveAbsorption().patch, "absorptionPatch");
    QTEST(g.waterDepth, "waterDepth");
    QTEST(g.waterDepthSet, "waterDepthSet");
    QTEST(g.activeAbsorption, "activeAbsorption");
    QTEST(g.nPaddle, "nPaddle");
    QFETCH(QString, readOnlyAt);
    if (readOnlyAt.isEmpty())
        QCOMPARE(waves.readOnlyReason(), QString());
    else
        QVERIFY2(waves.readOnlyReason().contains(readOnlyAt), qPrintable(waves.readOnlyReason()));
}

void TestFileWaveProperties::editInPlaceThenReload()
{
    MessageRecorder recorder;
    CaseFolder project;
    FileWaveProperties first(project.path());
    // A first object writes the default file, so the second object edits existing lines rather
    // than writing a fresh text.
    QCOMPARE(first.save(), 0);

    FileWaveProperties waves(project.path());
    QCOMPARE(waves.load(), 0);
    WavePageKit page(waves);
    QCOMPARE(page.edit(waves, page.named(QStringLiteral("waveHeight")), QStringLiteral("0.25")), false);
    QCOMPARE(page.edit(waves, page.named(QStringLiteral("rampTime")), QStringLiteral("2")), false);
    // The first child of the generation branch is its patch row, which is chosen rather than
    // typed.
    QCOMPARE(page.choose(waves, page.generation->child(0), QStringLiteral("top")), false);
    // The depth value row takes effect only once its box is ticked, so the tick comes before the
    // value is typed.
    QCOMPARE(page.tick(waves, page.named(QStringLiteral("waterDepth")), true), false);
    QCOMPARE(page.edit(waves, page.depthValue(), QStringLiteral("0.6")), false);
    // The third child of the absorption branch, which the reread shows is its nPaddle.
    QCOMPARE(page.edit(waves, page.absorption->child(2), QStringLiteral("3")), false);
    QCOMPARE(waves.save_BoundaryCondition(&page.tree), 0);
    COMPARE_GOLDEN_FILE(project.read(waveProperties), goldenDir + QStringLiteral("edited.golden"));

    FileWaveProperties reread(project.path());
    QCOMPARE(reread.load(), 0);
    const WaveGeneration g = reread.waveGeneration();
    QCOMPARE(g.patch, QStringLiteral("top"));
    QCOMPARE(g.waveHeight, 0.25);
    QCOMPARE(g.rampTime, 2.0);
    QCOMPARE(g.waterDepth, 0.6);
    QVERIFY(g.waterDepthSet);
    QCOMPARE(reread.waveAbsorption().nPaddle, 3);
}

void TestFileWaveProperties::blocksAreRemovedAndInsertedByTheirBoxes()
{
    MessageRecorder recorder;
    CaseFolder project;
    FileWaveProperties waves(project.path());
    WavePageKit page(waves);
    page.switchWavesOn();
    // Switching waves on and saving writes both blocks; this text is what reticking both boxes
    // must restore.
    QCOMPARE(waves.save_BoundaryCondition(&page.tree), 0);
    const QString full = project.read(waveProperties);
    QVERIFY(full.contains(QStringLiteral("shallowWaterAbsorption")));

    // An unticked box removes its block on the next save.
    page.boxOf(page.absorption)->setChecked(false);
    QCOMPARE(waves.save_BoundaryCondition(&page.tree), 0);
    QVERIFY(!project.read(waveProperties).contains(QStringLiteral("shallowWaterAbsorption")));
    // With the generation block removed as well, no waveModel line is left anywhere in the file.
    page.boxOf(page.generation)->setChecked(false);
    QCOMPARE(waves.save_BoundaryCondition(&page.tree), 0);
    QVERIFY(!project.read(waveProperties).contains(QStringLiteral("waveModel")));

    // Reticking inserts both blocks again from the held values, and both read back as active.
    page.boxOf(page.generation)->setChecked(true);
    page.boxOf(page.absorption)->setChecked(true);
    QCOMPARE(waves.save_BoundaryCondition(&page.tree), 0);
    // Rewrites from the line list drop the empty line under the header.
    COMPARE_TEXT(project.read(waveProperties), QString(full).replace(QStringLiteral("\n\n"), QStringLiteral("\n")));
    FileWaveProperties reread(project.path());
    QCOMPARE(reread.load(), 0);
    QVERIFY(reread.waveGeneration().active && reread.waveAbsorption().active);
}

void TestFileWaveProperties::entriesAModelHasNotAreAddedOnlyWhenAsked_data()
{
    // The edit column names what is done before saving: "" saves the page as it opened,
    // "wavePeriod" types a period, and "model" picks StokesI.
    QTest::addColumn<QString>("edit"); // "": saved as opened; a row name: edited; "model": another model chosen
    QTest::addColumn<bool>("periodWritten");
    QTest::newRow("saved as opened") << "" << false;
    QTest::newRow("period typed") << "wavePeriod" << true;
    QTest::newRow("another model chosen") << "model" << true;
}

// A solitary wave has no period: the page's period row (0) goes into the
// block only when the user types a period or picks a model that needs one.
void TestFileWaveProperties::entriesAModelHasNotAreAddedOnlyWhenAsked()
{
    QFETCH(QString, edit);
    QFETCH(bool, periodWritten);
    MessageRecorder recorder;
    CaseFolder project;
    const QString text = header + QStringLiteral("inlet\n{\n    alpha           alpha.water;\n"
                                                 "    waveModel       Boussinesq;\n    nPaddle         1;\n"
                                                 "    waveHeight      0.05;\n    waveAngle       0.0;\n"
                                                 "    activeAbsorption no;\n}\n");
    QVERIFY(project.write(waveProperties, text));
    FileWaveProperties waves(project.path());
    QCOMPARE(waves.load(), 0);
    WavePageKit page(waves);
    // The file has no absorption block; unticking its box keeps the save from adding one, so an
    // unedited save can equal the file.
    page.boxOf(page.absorption)->setChecked(false);
    if (edit == QLatin1String("wavePeriod"))
        QCOMPARE(page.edit(waves, page.named(QStringLiteral("wavePeriod")), QStringLiteral("3")), false);
    if (edit == QLatin1String("model"))
        QCOMPARE(page.choose(waves, page.named(QStringLiteral("waveModel")), QStringLiteral("StokesI")), false);
    QCOMPARE(waves.save_BoundaryCondition(&page.tree), 0);
    const QString saved = project.read(waveProperties);
    QCOMPARE(saved.contains(QStringLiteral("wavePeriod")), periodWritten);
    // With no edit, the save must reproduce the file exactly.
    if (edit.isEmpty())
        COMPARE_TEXT(saved, text);
}

// The loaded file has no waterDepth, so the depth is held as not set and must stay out when the
// block is written again from the held values.
void TestFileWaveProperties::reinsertedBlockWritesNoDepthItWasNotGiven()
{
    CaseFolder project;
    QVERIFY(project.write(waveProperties, header + QStringLiteral("inlet\n{\n    waveModel StokesI;\n"
                                                                          "    waveHeight 0.1;\n}\n")));
    FileWaveProperties waves(project.path());
    QCOMPARE(waves.load(), 0);
    WavePageKit page(waves);
    // Absorption is switched off so that only the generation block is removed and then put back.
    page.boxOf(page.absorption)->setChecked(false);
    page.boxOf(page.generation)->setChecked(false);
    // This save removes the generation block; the next save, after reticking, inserts it again.
    QCOMPARE(waves.save_BoundaryCondition(&page.tree), 0);
    page.boxOf(page.generation)->setChecked(true);
    QCOMPARE(waves.save_BoundaryCondition(&page.tree), 0);
    const QString text = project.read(waveProperties);
    QVERIFY(text.contains(QStringLiteral("waveModel       StokesI;")));
    QVERIFY(!text.contains(QStringLiteral("waterDepth")));
}

void TestFileWaveProperties::pageChecks_data()
{
    QTest::addColumn<QString>("rowPath");
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("rejected");
    // A negative mean current is accepted, while a negative height and a fractional paddle count
    // are rejected.
    QTest::newRow("uMean -5") << "uMean" << "-5" << false;
    QTest::newRow("waveHeight -0.1") << "waveHeight" << "-0.1" << true;
    QTest::newRow("nPaddle 2.5") << "nPaddle" << "2.5" << true;
    // The two patches start as inlet and outlet, so either one chosen equal to the other is
    // rejected, while a third name such as top is free.
    QTest::newRow("generation patch = absorption patch") << "generation/patch" << "outlet" << true;
    QTest::newRow("absorption patch = generation patch") << "absorption/patch" << "inlet" << true;
    QTest::newRow("absorption patch free") << "absorption/patch" << "top" << false;
    // The depth box starts unticked, so its value is not checked and -3 passes.
    QTest::newRow("depth while unticked is not checked") << "waterDepth/waterDepth" << "-3" << false;
}

void TestFileWaveProperties::pageChecks()
{
    QFETCH(QString, rowPath);
    QFETCH(QString, value);
    QFETCH(bool, rejected);
    MessageRecorder recorder;
    CaseFolder project;
    FileWaveProperties waves(project.path());
    WavePageKit page(waves);
    // Patch rows are chosen from a list and other rows are typed, so the two kinds are driven
    // through different calls.
    if (rowPath.endsWith(QStringLiteral("/patch"))) {
        QTreeWidgetItem *branch = rowPath.startsWith(QStringLiteral("generation")) ? page.generation : page.absorption;
        QCOMPARE(page.choose(waves, branch->child(0), value), rejected);
        return;
    }
    // Any path containing "/" other than a patch names the depth value row, which is reached
    // through depthValue rather than by its name.
    QTreeWidgetItem *row = rowPath.contains(QLatin1Char('/')) ? page.depthValue() : page.named(rowPath);
    QCOMPARE(page.edit(waves, row, value), rejected);
    // A rejected row is shown in red, and an accepted one is not.
    QCOMPARE(row->foreground(0).color() == QColor(Qt::red), rejected);
}

QTEST_MAIN(TestFileWaveProperties)
#include "tst_FileWaveProperties.moc"
