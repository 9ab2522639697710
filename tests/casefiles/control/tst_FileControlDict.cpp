// controlDict: the default file, every function-object block, the loaders and
// the page operations (tables of probes and lines, trees of forces, pressures
// and run parameters), checked against whole files written by hand.

#include "CaseFolder.h"
#include "ControlDictKit.h"
#include "FileBlockMeshDict.h"
#include "FileControlDict.h"
#include "GoldenFile.h"
#include "LineProbesPage.h"
#include "MessageRecorder.h"
#include "PageBuilder.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QtTest>

#include <memory>

namespace {

// Every golden file name is appended to this folder, so it must end in a slash. The macro is glued
// to the literal at compile time, which puts the test data folder in the binary.
const QString DataDir = QStringLiteral(TIDLOX_TEST_DATA_DIR "/casefiles/control/");
// The case box that the range checks measure against. The checks below read it as X and Y from 0
// to 10 and Z from 0 to 5: X -1 is refused with "> 0", Y 10.5 with "< 10", Z 6 with "< 5", while X
// 0 and X 10 pass, so both ends are allowed.
const VerticesStruct DefaultBox{0, 0, 0, 10, 10, 5};

QString golden(const QString &name)
{
    // Reads the named file from the data folder. Each helper below rebuilds its text from these
    // files, so a change to a golden file reaches every expected text built from it.
    return GoldenFile::read(DataDir + name);
}

// The default file as the text engine rewrites it: empty lines are dropped.
QString withoutEmptyLines(QString text)
{
    // A single replace is not enough. The pairs are matched without overlap, so three newlines
    // become two after one pass and one only after the second. The loop runs until no pair is
    // left.
    while (text.contains(QStringLiteral("\n\n")))
        text.replace(QStringLiteral("\n\n"), QStringLiteral("\n"));
    return text;
}

// Banner and header of every controlDict we write.
QString headerText()
{
    // Splitting on newlines drops them, and joining puts them back between the lines only. The
    // header is taken as the first 17 lines of the default file, and the trailing newline added
    // after the join makes it end like a full line.
    const QStringList lines = golden(QStringLiteral("controlDict_default.golden")).split(QLatin1Char('\n'));
    return lines.mid(0, 17).join(QLatin1Char('\n')) + QLatin1Char('\n');
}

// The default run parameters, the lines between the header and "functions".
QString parameterText()
{
    const QString text = golden(QStringLiteral("controlDict_default.golden"));
    // The parameters start at the "application" key and run up to, but not including, the
    // "functions" line. Passing the length as the difference of the two positions keeps the text
    // between them as written.
    const int from = text.indexOf(QStringLiteral("application"));
    return text.mid(from, text.indexOf(QStringLiteral("functions\n")) - from);
}

QString closingRule()
{
    // The last line of every file these tests build or expect.
    return QStringLiteral("// ************************************************************************* //\n");
}

QString fileWith(const QString &parameters, const QString &functionsBody)
{
    // Assembles a whole controlDict: header, run parameters, the functions dictionary with the
    // given body between its braces, then the closing rule. An empty body gives an empty functions
    // dictionary, which is not the same as a file with no functions entry.
    return headerText() + parameters + QStringLiteral("functions\n{\n") + functionsBody + QStringLiteral("}\n")
           + closingRule();
}

QString allBlocks()
{
    // All six blocks in the order that the expected texts assume. The residuals block comes last,
    // so the default text, which leaves residuals out, can be compared against the five before it.
    return golden(QStringLiteral("block_probes.golden")) + golden(QStringLiteral("block_line.golden"))
           + golden(QStringLiteral("block_freeSurface.golden")) + golden(QStringLiteral("block_forces.golden"))
           + golden(QStringLiteral("block_press.golden")) + golden(QStringLiteral("block_residuals.golden"));
}

// Relative to the case folder, for both CaseFolder reads and writes and the files FileControlDict
// touches.
const QString controlDict = QStringLiteral("system/controlDict");

QString rangeMessage(const QString &bound, const QString &rowName = QString())
{
    // With a row name the refusal names the row first. For example, "deltaT" and "> 0" give
    // "ERROR!! deltaT: The value is out of range. (The value must be > 0)". Without a row name the
    // "ERROR!! " prefix is followed directly by the sentence.
    const QString row = rowName.isEmpty() ? QString() : rowName + QStringLiteral(": ");
    return QStringLiteral("ERROR!! ") + row + QStringLiteral("The value is out of range. (The value must be ") + bound
           + QStringLiteral(")");
}

} // namespace

using namespace ControlDictKit;

// Each slot builds its own CaseFolder, so no test sees another's files. Qt Test pairs every slot
// with the slot of the same name ending in "_data", whatever their order in the declaration.
class TestFileControlDict : public QObject
{
    Q_OBJECT

private slots:
    // Whole files and single blocks compared against the golden texts, and what adding and
    // deleting each function object writes.
    void defaultFileMatchesGolden();
    void blockTexts_data();
    void blockTexts();
    void loadedBlocksGiveTheRecord();
    void everyFunctionObjectAddedThenDeleted();
    void addingToMissingFileWritesCompleteFileFirst_data();
    void addingToMissingFileWritesCompleteFileFirst();

    // Loading: which texts are accepted, how run parameters and switches are read, and that the
    // block walks end on broken input.
    void loadResult_data();
    void loadResult();
    void loadedParameter_data();
    void valueAPageCannotShowKeepsItReadOnly();
    void valueAPageCannotShowKeepsItReadOnly_data();
    void keyGivenTwiceShowsAndEditsTheLast();
    void loadedParameter();
    void applicationIsAPlainWord_data();
    void applicationIsAPlainWord();
    void functionsEntryGovernsTheRecord();
    void forcesAndPressureLoaders();
    void walksEndOnAnyInput_data();
    void walksEndOnAnyInput();

    // Page operations on tables and trees: adds, copies, deletes, range refusals and saves, each
    // checked against the file on disk.
    void probesFollowTheirRowsAfterDeleteAndCopy();
    void probeFieldsAndRanges();
    void fieldSwitchesSetBeforeTheSave();
    void lineNamesStayUniqueAndEditsReachTheFile();
    void lineRanges();
    void linesTheTableCannotShowStayAsRead_data();
    void linesTheTableCannotShowStayAsRead();
    void forcesAndPressureOperations();
    void olderOutputKeysReadAndEditedInPlace();
    void forcesAndPressureRanges_data();
    void forcesAndPressureRanges();
    void entriesRenamed_data();
    void entriesRenamed();
    void parameterChecks_data();
    void parameterChecks();
    void parameterSaveTouchesOnlyEditedLines();
    void fieldNamesWithoutABoxAreKept_data();
    void fieldNamesWithoutABoxAreKept();
    void switchesWrittenInTheFilesWords_data();
    void switchesWrittenInTheFilesWords();
    void residualsSwitch();
    void applicationEdits();
};

// --- golden texts ------------------------------------------------------------

void TestFileControlDict::defaultFileMatchesGolden()
{
    CaseFolder project;
    // Without a file, load reports 1. createFile writes the default file and returns 0, after
    // which load reads it and returns 0.
    FileControlDict c(project.path());
    QCOMPARE(c.load(), 1);
    QCOMPARE(c.createFile(), 0);
    COMPARE_GOLDEN_FILE(project.read(controlDict), DataDir + QStringLiteral("controlDict_default.golden"));
    QCOMPARE(c.load(), 0);
    const Functions f = c.functions();
    // The default file has every function object off, the residuals included.
    QVERIFY(!f.probesOn && !f.linesOn && !f.freeSurfaceOn && !f.forcesOn && !f.pressOn && !f.residualsOn);
}

void TestFileControlDict::blockTexts_data()
{
    // Residuals has no row here because only these five blocks have a createString method.
    QTest::addColumn<QString>("block");
    QTest::newRow("probes") << QStringLiteral("probes");
    QTest::newRow("line") << QStringLiteral("line");
    QTest::newRow("freeSurface") << QStringLiteral("freeSurface");
    QTest::newRow("forces") << QStringLiteral("forces");
    QTest::newRow("press") << QStringLiteral("press");
}

// A file holding every block reads back into a record that writes each block
// again byte for byte.
void TestFileControlDict::blockTexts()
{
    QFETCH(QString, block);
    CaseFolder project;
    // The same file serves each row. Only the block asked for is compared, so a row failing points
    // at one block's writer.
    QVERIFY(project.write(controlDict, fileWith(parameterText(), allBlocks())));
    FileControlDict c(project.path());
    QCOMPARE(c.load(), 0);

    QString text;
    if (block == QLatin1String("probes"))
        text = c.createString_Probes();
    else if (block == QLatin1String("line"))
        text = c.createString_Line();
    else if (block == QLatin1String("freeSurface"))
        text = c.createString_FreeSurface();
    else if (block == QLatin1String("forces"))
        text = c.createString_Forces();
    else
        text = c.createString_Press();
    // The golden name is built from the row's block name, e.g. "forces" gives
    // "block_forces.golden".
    COMPARE_GOLDEN_FILE(text, DataDir + QStringLiteral("block_") + block + QStringLiteral(".golden"));
}

void TestFileControlDict::loadedBlocksGiveTheRecord()
{
    CaseFolder project;
    // The file holds all six blocks, so every switch should read as on.
    QVERIFY(project.write(controlDict, fileWith(parameterText(), allBlocks())));
    FileControlDict c(project.path());
    QCOMPARE(c.load(), 0);
    const Functions f = c.functions();

    QVERIFY(f.probesOn && f.linesOn && f.freeSurfaceOn && f.forcesOn && f.pressOn && f.residualsOn);
    // The probes block holds the one location (2 0.5 0.25). x and z are checked here, and the z of
    // 0.25 guards against a y/z swap.
    QCOMPARE(f.locations.size(), 1);
    QCOMPARE(f.locations.at(0).x, 2.0);
    QCOMPARE(f.locations.at(0).z, 0.25);
    QVERIFY(f.probeFields.p && f.probeFields.U && !f.probeFields.k);
    QCOMPARE(f.sets.size(), 1);
    QCOMPARE(f.sets.at(0).name, QStringLiteral("line1"));
    // The line runs up to Z 5, the top of the default box, with 101 points.
    QCOMPARE(f.sets.at(0).end[2], 5.0);
    QCOMPARE(f.sets.at(0).nPoints, 101);
    QVERIFY(f.lineFields.U && f.lineFields.alphaWater && !f.lineFields.p);
    // The free-surface block keeps its own writeControl and the iso value 0.5 it samples at.
    QCOMPARE(f.freeSurface.writeControl, QStringLiteral("outputTime"));
    QCOMPARE(f.isoValue, 0.5);
    QCOMPARE(f.forcesList.size(), 1);
    QCOMPARE(f.forcesList.at(0).patches, QStringLiteral("inlet"));
    QCOMPARE(f.pressList.size(), 1);
    QCOMPARE(f.pressList.at(0).patches, QStringLiteral("outlet"));
    // The field reader knows no "omega": the residuals switches read back without it.
    QVERIFY(f.residualFields.p_rgh && f.residualFields.alphaWater && !f.residualFields.omega && !f.residualFields.p);

    // The default text puts every block that is on inside "functions", the
    // residuals block excepted.
    const QString expected = parameterText() + QStringLiteral("functions\n{\n")
                             + golden(QStringLiteral("block_probes.golden"))
                             + golden(QStringLiteral("block_line.golden"))
                             + golden(QStringLiteral("block_freeSurface.golden"))
                             + golden(QStringLiteral("block_forces.golden"))
                             + golden(QStringLiteral("block_press.golden")) + QStringLiteral("}\n");
    // The default text is only the parameters and the functions dictionary. There is no header and
    // no closing rule, and the residuals block is left out although it is on.
    COMPARE_TEXT(c.createString_FileDefault(), expected);
}

// Starting without a file: each function object is added through the page
// operations, then each is deleted again.
void TestFileControlDict::everyFunctionObjectAddedThenDeleted()
{
    // Collects every message box the operations raise. The test ends by asserting that none
    // appeared, so each edit here is one the checks accept.
    MessageRecorder recorder;
    CaseFolder project;
    FileControlDict c(project.path());

    // Probe operations work on a FileControlDict that was never loaded and has no file yet.
    c.newItem_PunProbes(0);
    auto probes = probeTable(c);
    // The columns are X, Y and Z. checkValues returns false when it accepts the edit and true when
    // it refuses it, so every assertion here expects false.
    editCell(*probes, 0, 0, QStringLiteral("2"));
    QVERIFY(!c.checkValues_PunProbes(probes.get(), DefaultBox));
    editCell(*probes, 0, 1, QStringLiteral("0.5"));
    QVERIFY(!c.checkValues_PunProbes(probes.get(), DefaultBox));
    editCell(*probes, 0, 2, QStringLiteral("0.25"));
    QVERIFY(!c.checkValues_PunProbes(probes.get(), DefaultBox));
    // Only the boxes named are ticked. The fields written for the probes come from these, not from
    // any earlier record.
    Boxes probeBoxes(c, {QStringLiteral("chkFieldsU"), QStringLiteral("chkFieldsP")});
    QCOMPARE(c.save_PunProbes(probes.get(), probeBoxes.list), 0);

    // The name asked for is free, so the new set keeps it.
    QCOMPARE(c.newItem_Lines(QStringLiteral("line1"), 0, 5).name, QStringLiteral("line1"));
    auto lines = lineTable(c);
    // Column 0 is X and column 1 is Y of the vertical line. 1 and 0.4 are the values the golden
    // file expects for this line.
    editCell(*lines, 0, 0, QStringLiteral("1"));
    QVERIFY(!c.checkValues_Lines(lines.get(), DefaultBox));
    editCell(*lines, 0, 1, QStringLiteral("0.4"));
    QVERIFY(!c.checkValues_Lines(lines.get(), DefaultBox));
    Boxes lineBoxes(c, {QStringLiteral("chkFieldsU"), QStringLiteral("chkFieldsAlphaWater")});
    QCOMPARE(c.save_Lines(lines.get(), lineBoxes.list), 0);

    // True turns the free-surface block on and writes it at once.
    QCOMPARE(c.save_FreeSurfaces(true), 0);
    // Forces and pressure entries are written to disk by newItem itself; no save follows.
    c.newItem_Forces(QStringLiteral("forcesinlet_1"), QStringLiteral("inlet"));
    c.newItem_Press(QStringLiteral("pressoutlet_1"), QStringLiteral("outlet"));
    // The second argument ticks the residuals box, so this save also adds the residuals block.
    auto parameters = parametersPage(c, true);
    QCOMPARE(c.save_Parameters(parameters.get()), 0);
    QVERIFY(recorder.boxes.isEmpty());

    COMPARE_GOLDEN_FILE(project.read(controlDict), DataDir + QStringLiteral("controlDict_allAdded.golden"));
    // A second object reads the file from disk. This shows the six switches come from the file and
    // not from c's memory.
    FileControlDict reread(project.path());
    QCOMPARE(reread.load(), 0);
    const Functions f = reread.functions();
    QVERIFY(f.probesOn && f.linesOn && f.freeSurfaceOn && f.forcesOn && f.pressOn && f.residualsOn);

    c.deleteItem_PunProbes(0);
    c.deleteItem_Lines(QStringLiteral("line1"));
    QCOMPARE(c.save_FreeSurfaces(false), 0);
    auto forces = forcesPage(c);
    // Forces and pressure are deleted through a tree item, so each page is built from the record
    // that is current at that moment.
    c.deleteItem_Forces(forces->topLevelItem(0));
    auto press = pressPage(c);
    c.deleteItem_Press(press->topLevelItem(0));
    // A page built with the residuals box unticked removes the residuals block when saved.
    parameters = parametersPage(c, false);
    QCOMPARE(c.save_Parameters(parameters.get()), 0);
    // With every block gone, the file is the default file as the text engine rewrites it, its
    // empty lines dropped.
    COMPARE_TEXT(project.read(controlDict), withoutEmptyLines(golden(QStringLiteral("controlDict_default.golden"))));
}

void TestFileControlDict::addingToMissingFileWritesCompleteFileFirst_data()
{
    QTest::addColumn<QString>("kind");
    // One row for each function object, the residuals switch included.
    for (const char *kind : {"probe", "line", "freeSurface", "forces", "press", "residuals"})
        QTest::newRow(kind) << QString::fromLatin1(kind);
}

void TestFileControlDict::addingToMissingFileWritesCompleteFileFirst()
{
    QFETCH(QString, kind);
    CaseFolder project;
    // No file exists. Each operation must write the whole default file before adding its one
    // block.
    FileControlDict c(project.path());
    if (kind == QLatin1String("probe")) {
        c.newItem_PunProbes(0);
    } else if (kind == QLatin1String("line")) {
        c.newItem_Lines(QStringLiteral("line1"), 0, 5);
    } else if (kind == QLatin1String("freeSurface")) {
        QCOMPARE(c.save_FreeSurfaces(true), 0);
    } else if (kind == QLatin1String("forces")) {
        c.newItem_Forces(QStringLiteral("forcesinlet_1"), QStringLiteral("inlet"));
    } else if (kind == QLatin1String("press")) {
        c.newItem_Press(QStringLiteral("pressoutlet_1"), QStringLiteral("outlet"));
    } else {
        // Residuals have no newItem; the parameters save with the box ticked is what adds them.
        auto page = parametersPage(c, true);
        QCOMPARE(c.save_Parameters(page.get()), 0);
    }

    const QString text = project.read(controlDict);
    // The header as the engine writes it, with its doubled newlines taken out. Up to 200
    // characters of the file are shown if the start differs.
    QVERIFY2(text.startsWith(headerText().remove(QStringLiteral("\n\n"))), qPrintable(text.left(200)));
    // maxDeltaT 0.05 must be the last parameter, directly before the functions dictionary.
    QVERIFY(text.contains(QStringLiteral("\nmaxDeltaT       0.05;\nfunctions\n{\n")));
    // The functions dictionary is closed, then the file ends with the closing rule.
    QVERIFY(text.endsWith(QStringLiteral("}\n") + closingRule()));

    FileControlDict reread(project.path());
    QCOMPARE(reread.load(), 0);
    const Functions f = reread.functions();
    // Adding the switches as integers asserts that exactly one block is on, the one this row
    // added.
    QCOMPARE(int(f.probesOn) + int(f.linesOn) + int(f.freeSurfaceOn) + int(f.forcesOn) + int(f.pressOn)
                 + int(f.residualsOn),
             1);
}

// --- loading -------------------------------------------------------------------

void TestFileControlDict::loadResult_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("result");
    // A null text means no file is written at all. The results are 1 for no file, -1 for a text
    // that is not read as a controlDict, and 0 for a read.
    QTest::newRow("missing file") << QString() << 1;
    // An empty string is not null, so an empty file is written, and it is refused like any text
    // without a header.
    QTest::newRow("empty file") << QStringLiteral("") << -1;
    QTest::newRow("no header") << parameterText() << -1;
    // The header keyword must start its line. Two leading blanks are enough for a refusal.
    QTest::newRow("header line with leading blanks") << QStringLiteral("  FoamFile\n{\n}\n") + parameterText() << -1;
    // OpenFOAM reads these: read, and kept read only (ClassFileText).
    QTest::newRow("brace on the header line") << QStringLiteral("FoamFile {\n}\n") + parameterText() << 0;
    // Windows line ends are still a header the loader accepts.
    QTest::newRow("carriage return") << QStringLiteral("FoamFile\r\n{\r\n}\r\n") + parameterText() << 0;
    // A functions entry is not required for a successful load.
    QTest::newRow("without functions") << headerText() + parameterText() << 0;
    QTest::newRow("default file") << golden(QStringLiteral("controlDict_default.golden")) << 0;
}

void TestFileControlDict::loadResult()
{
    QFETCH(QString, text);
    QFETCH(int, result);
    CaseFolder project;
    // isNull, not isEmpty, tells the missing-file row from the empty-file row.
    if (!text.isNull())
        QVERIFY(project.write(controlDict, text));
    FileControlDict c(project.path());
    QCOMPARE(c.load(), result);
}

void TestFileControlDict::loadedParameter_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<QString>("accessor");
    QTest::addColumn<QString>("expected");
    // Each row swaps one piece of the parameter text, then reads one accessor. The expected value
    // is kept as a string so numbers and switches share one column.
    const auto row = [](const char *name, const char *from, const char *to, const char *accessor,
                        const char *expected) {
        QTest::newRow(name) << QString::fromLatin1(from) << QString::fromLatin1(to) << QString::fromLatin1(accessor)
                            << QString::fromLatin1(expected);
    };
    // Switches read as OpenFOAM reads them.
    row("writeCompression yes", "writeCompression off", "writeCompression yes", "writeCompression", "true");
    // Words such as "compressed" and "uncompressed" count as switch values for writeCompression,
    // on top of on/off and yes/no.
    row("writeCompression on", "writeCompression off", "writeCompression on", "writeCompression", "true");
    row("writeCompression compressed", "writeCompression off", "writeCompression compressed", "writeCompression",
        "true");
    row("writeCompression uncompressed", "writeCompression off", "writeCompression uncompressed",
        "writeCompression", "false");
    row("adjustTimeStep yes", "adjustTimeStep  on", "adjustTimeStep  yes", "adjustTimeStep", "true");
    row("adjustTimeStep true", "adjustTimeStep  on", "adjustTimeStep  true", "adjustTimeStep", "true");
    row("adjustTimeStep no", "adjustTimeStep  on", "adjustTimeStep  no", "adjustTimeStep", "false");
    row("adjustTimeStep false", "adjustTimeStep  on", "adjustTimeStep  false", "adjustTimeStep", "false");
    // A word that is no switch reads as false, not as the previous value.
    row("adjustTimeStep maybe is no switch", "adjustTimeStep  on", "adjustTimeStep  maybe", "adjustTimeStep",
        "false");
    row("runTimeModifiable on", "runTimeModifiable yes", "runTimeModifiable on", "runTimeModifiable", "true");
    row("runTimeModifiable false", "runTimeModifiable yes", "runTimeModifiable false", "runTimeModifiable",
        "false");
    // startTime is held as an integer, so 0.5 reads as 0. The parameter checks below cast it to
    // double for the same reason.
    row("startTime 0.5 reads 0", "startTime       0", "startTime       0.5", "startTime", "0");
    // Exponent notation is read as a number: 1e+03 reads as 1000, and QString::number prints it
    // without the exponent.
    row("endTime 1e+03", "endTime         100", "endTime         1e+03", "endTime", "1000");
    // Replacing the whole line with nothing removes the key; the value then reads 0.
    row("missing maxCo", "maxCo           0.65;\n", "", "maxCo", "0");
    // A value that is not a number reads 0, not the text.
    row("deltaT not a number", "deltaT          0.1", "deltaT          fast", "deltaT", "0");
    // A block's own writeControl is none of the run's.
    row("writeControl only in a block further down", "writeControl    adjustableRunTime;\n", "", "writeControl", "");
    row("writePrecision", "writePrecision  6", "writePrecision  8", "writePrecision", "8");
    // startFrom is returned as the word in the file.
    row("startFrom", "startFrom       latestTime", "startFrom       startTime", "startFrom", "startTime");
}

void TestFileControlDict::loadedParameter()
{
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(QString, accessor);
    QFETCH(QString, expected);
    CaseFolder project;
    QString parameters = parameterText();
    // Guards the replacement. If the default file no longer holds this text, the row fails here
    // instead of testing an unchanged file.
    QVERIFY(parameters.contains(from));
    parameters.replace(from, to);
    // The probes block is added so that keys inside a block, such as its writeControl, follow the
    // run parameters in the file.
    QVERIFY(project.write(controlDict, fileWith(parameters, golden(QStringLiteral("block_probes.golden")))));
    FileControlDict c(project.path());
    QCOMPARE(c.load(), 0);

    // Every accessor is called for every row; only the one named by the row is compared.
    const QMap<QString, QString> values = {
        {QStringLiteral("writeCompression"), c.writeCompression() ? QStringLiteral("true") : QStringLiteral("false")},
        {QStringLiteral("adjustTimeStep"), c.adjustTimeStep() ? QStringLiteral("true") : QStringLiteral("false")},
        {QStringLiteral("runTimeModifiable"),
         c.runTimeModifiable() ? QStringLiteral("true") : QStringLiteral("false")},
        {QStringLiteral("startTime"), QString::number(c.startTime())},
        {QStringLiteral("endTime"), QString::number(c.endTime())},
        {QStringLiteral("maxCo"), QString::number(c.maxCo())},
        {QStringLiteral("deltaT"), QString::number(c.deltaT())},
        {QStringLiteral("writeControl"), c.writeControl()},
        {QStringLiteral("writePrecision"), QString::number(c.writePrecision())},
        {QStringLiteral("startFrom"), c.startFrom()},
    };
    QCOMPARE(values.value(accessor), expected);
}

void TestFileControlDict::valueAPageCannotShowKeepsItReadOnly_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<int>("row");     // the Parameters row that shows the entry
    QTest::addColumn<QString>("value"); // the value it shows, as OpenFOAM reads it
    QTest::addColumn<QString>("shown"); // what the reason quotes; empty: the page edits the entry
    // $end resolves through the "end 7;" entry that the test puts ahead of the parameters, so the
    // row shows 7.
    QTest::newRow("endTime reference") << QStringLiteral("endTime         100;") << QStringLiteral("endTime         $end;")
                                       << int(SimulationRows::EndTime) << "7"
                                       << QStringLiteral("the value of \"endTime\" is \"$end\"");
    // The scoped reference points at the top-level deltaT, so the row shows deltaT's 0.1.
    QTest::newRow("scoped reference") << QStringLiteral("writeInterval   0.33;")
                                      << QStringLiteral("writeInterval   ${/deltaT};") << int(SimulationRows::WriteInterval)
                                      << "0.1" << QStringLiteral("the value of \"writeInterval\" is \"${/deltaT}\"");
    // The expression is shown as its own text, not as a number worked out from it.
    QTest::newRow("eval expression") << QStringLiteral("deltaT          0.1;")
                                     << QStringLiteral("deltaT          #eval{ 0.05*2 };") << int(SimulationRows::DeltaT)
                                     << "#eval{ 0.05*2 }"
                                     << QStringLiteral("the value of \"deltaT\" is \"#eval{ 0.05*2 }\"");
    // Only the value counts: a "$" in a comment after it is no reference.
    QTest::newRow("reference in a comment") << QStringLiteral("endTime         100;")
                                            << QStringLiteral("endTime         100; // was $end")
                                            << int(SimulationRows::EndTime) << "100" << QString();
    // An exponent needs no working out, so the row is shown as 1000 and stays editable.
    QTest::newRow("number") << QStringLiteral("endTime         100;") << QStringLiteral("endTime         1e+03;")
                            << int(SimulationRows::EndTime) << "1000" << QString();
}

// A value OpenFOAM works out shows what it reads, 0 never in its place; its
// row is read only and says which entry and why, and the page's other rows
// are saved as ever while that entry stays as written.
void TestFileControlDict::valueAPageCannotShowKeepsItReadOnly()
{
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(int, row);
    QFETCH(QString, value);
    QFETCH(QString, shown);
    MessageRecorder recorder;
    CaseFolder project;
    // The entry that $end names. Without it the reference would name nothing.
    QString parameters = QStringLiteral("end 7;\n") + parameterText();
    QVERIFY(parameters.contains(from));
    parameters.replace(from, to);
    // An empty functions body keeps the file short, so the whole file can be compared after the
    // save.
    const QString original = fileWith(parameters, QString());
    QVERIFY(project.write(controlDict, original));
    FileControlDict c(project.path());
    QCOMPARE(c.load(), 0);
    // The file as a whole stays editable; only the one row is read only.
    QCOMPARE(c.readOnlyReason(), QString());

    auto page = parametersPage(c, false);
    QTreeWidgetItem *item = page->topLevelItem(row);
    QCOMPARE(item->text(DataTree.value), value);
    const QString reason = PageBuilder::readOnlyReason(item);
    // The notice is owned here and is null when no row of the page is read only.
    std::unique_ptr<QLabel> notice(PageBuilder::readOnlyRowsNotice(page.get()));
    if (shown.isEmpty()) {
        QCOMPARE(reason, QString());
        QVERIFY(!notice);
        return;
    }
    QVERIFY2(reason.contains(shown), qPrintable(reason));
    // The read-only row is disabled, not merely not editable.
    QVERIFY(!(item->flags() & Qt::ItemIsEnabled));
    QVERIFY(notice && notice->text().contains(shown));

    const int maxCo = SimulationRows::MaxCo;
    // Another row is edited and saved to show the page still writes. Only the maxCo line changes
    // and the reference entry stays as written.
    editItem(page->topLevelItem(maxCo), QStringLiteral("0.9"));
    QVERIFY(!c.checkValues_Parameters(page.get()));
    QCOMPARE(c.save_Parameters(page.get()), 0);
    QString expected = original;
    expected.replace(QStringLiteral("maxCo           0.65;"), QStringLiteral("maxCo           0.9;"));
    QCOMPARE(project.read(controlDict), expected);
}

// A key given twice: OpenFOAM reads the last, so the page shows and edits that one.
void TestFileControlDict::keyGivenTwiceShowsAndEditsTheLast()
{
    MessageRecorder recorder;
    CaseFolder project;
    // maxCo now appears twice: the default 0.65, then 0.5 at the end of the parameters.
    const QString original = fileWith(parameterText() + QStringLiteral("maxCo 0.5;\n"), QString());
    QVERIFY(project.write(controlDict, original));
    FileControlDict c(project.path());
    QCOMPARE(c.load(), 0);
    // The last entry wins: 0.5, not 0.65.
    QCOMPARE(c.maxCo(), 0.5);
    auto page = parametersPage(c, false);
    QCOMPARE(page->topLevelItem(SimulationRows::MaxCo)->text(DataTree.value), QStringLiteral("0.5"));

    editItem(page->topLevelItem(SimulationRows::MaxCo), QStringLiteral("0.8"));
    QVERIFY(!c.checkValues_Parameters(page.get()));
    QCOMPARE(c.save_Parameters(page.get()), 0);
    QString expected = original;
    // Only the second entry is rewritten. The first "maxCo 0.65" line stays in the file untouched.
    expected.replace(QStringLiteral("maxCo 0.5;"), QStringLiteral("maxCo 0.8;"));
    QCOMPARE(project.read(controlDict), expected);
}

void TestFileControlDict::applicationIsAPlainWord_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<bool>("refused");
    QTest::addColumn<QString>("note"); // applicationNote()
    // Columns: the value put after "application", the value read back, whether a message box
    // refuses it, and the note for a missing entry.
    QTest::newRow("interFoam") << QStringLiteral("interFoam") << QStringLiteral("interFoam") << false << QString();
    QTest::newRow("dots, dashes, underscores") << QStringLiteral("my_solver-2.1") << QStringLiteral("my_solver-2.1")
                                               << false << QString();
    // OpenFOAM ends the entry at its ";": the rest of the line is entries of their own.
    QTest::newRow("command list after the entry") << QStringLiteral("interFoam; rm -rf ~")
                                                  << QStringLiteral("interFoam") << false << QString();
    // Quoted, the semicolon sits inside the value. It is refused with one message box, and the
    // default application is read instead.
    QTest::newRow("command list in a string") << QStringLiteral("\"interFoam; rm -rf ~\"")
                                              << QStringLiteral("tiDlox") << true << QString();
    // OpenFOAM refuses the whole file over a reference that names nothing:
    // it is kept read only, and the word never reaches a run.
    QTest::newRow("substitution") << QStringLiteral("$(reboot)") << QStringLiteral("tiDlox") << false << QString();
    // A path is no plain word: refused, and the default is kept.
    QTest::newRow("path") << QStringLiteral("/tmp/x") << QStringLiteral("tiDlox") << true << QString();
    // No entry is no wrong word: it is noted for the opening to tell, with the solver run instead.
    QTest::newRow("missing") << QString() << QStringLiteral("tiDlox") << false
                             << "system/controlDict has no \"application\" entry: a run starts tiDlox instead, the "
                                "solver shown on Numerical Simulation > Simulation.";
}

void TestFileControlDict::applicationIsAPlainWord()
{
    QFETCH(QString, value);
    QFETCH(QString, expected);
    QFETCH(bool, refused);
    QFETCH(QString, note);
    MessageRecorder recorder;
    CaseFolder project;
    QString parameters = parameterText();
    // A null value removes the application line altogether; any other value replaces the default
    // word.
    parameters.replace(QStringLiteral("application     tiDlox;\n"),
                       value.isNull() ? QString() : QStringLiteral("application     ") + value + QStringLiteral(";\n"));
    QVERIFY(project.write(controlDict, fileWith(parameters, QString())));
    FileControlDict c(project.path());
    QCOMPARE(c.load(), 0);
    QCOMPARE(c.application(), expected);
    // Refused values raise exactly one box; accepted and missing values raise none.
    QCOMPARE(recorder.boxes.size(), refused ? 1 : 0);
    if (refused)
        QVERIFY(recorder.texts().first().startsWith(QStringLiteral("ERROR!! The solver application must be")));
    QCOMPARE(c.applicationNote(), note);
    // Of these rows only the "$" substitution makes the file read only. The other refusals fall
    // back to the default and leave the file editable.
    QCOMPARE(c.readOnlyReason().isEmpty(), !value.startsWith(QLatin1Char('$')));
}

void TestFileControlDict::functionsEntryGovernsTheRecord()
{
    CaseFolder project;
    QVERIFY(project.write(controlDict, fileWith(parameterText(), allBlocks())));
    // One object is loaded three times, so each load shows what it does to the record the previous
    // load left.
    FileControlDict c(project.path());
    QCOMPARE(c.load(), 0);

    // Without a functions entry the function objects stay as they were.
    QVERIFY(project.write(controlDict, headerText() + parameterText() + closingRule()));
    QCOMPARE(c.load(), 0);
    QVERIFY(c.functions().probesOn);
    QCOMPARE(c.functions().forcesList.size(), 1);

    // An empty functions dictionary resets every block but the residuals.
    QVERIFY(project.write(controlDict, fileWith(parameterText(), QString())));
    QCOMPARE(c.load(), 0);
    const Functions f = c.functions();
    QVERIFY(!f.probesOn && !f.linesOn && !f.freeSurfaceOn && !f.forcesOn && !f.pressOn);
    QVERIFY(f.locations.isEmpty() && f.sets.isEmpty() && f.forcesList.isEmpty() && f.pressList.isEmpty());
    QVERIFY(f.residualsOn);
}

void TestFileControlDict::forcesAndPressureLoaders()
{
    // Two forces blocks and one surfaces block between the free-surface and press golden blocks.
    // forcesA uses the full set of keys, forcesB a partial one with a fractional rhoInf.
    const QString blocks = QStringLiteral(
        "    forcesA\n    {\n        type forces;\n        libs (\"libforces.so\");\n"
        "        patches (inlet outlet);\n        rhoInf 1000;\n        CofR (0.5 0 1.25);\n"
        "        outputControl timeStep;\n        outputInterval 5;\n        pName p_rgh;\n        uName U;\n"
        "        log true;\n        writeFields no;\n    }\n"
        "    forcesB\n    {\n        type forces;\n        patches (bottom);\n        rhoInf 1025.5;\n"
        "        CofR (1 2 3);\n        outputControl outputTime;\n        outputInterval 2;\n    }\n"
        "    pressure_1\n    {\n        type surfaces;\n        outputControl timeStep;\n        outputInterval 3;\n"
        "        surfaceFormat raw;\n        interpolationScheme cellPoint;\n        surfaces\n        (\n"
        "            pder\n            {\n                type patch;\n                patches (top);\n"
        "                triangulate true;\n            }\n        );\n    }\n");
    CaseFolder project;
    const QString functions =
        golden(QStringLiteral("block_freeSurface.golden")) + blocks + golden(QStringLiteral("block_press.golden"));
    QVERIFY(project.write(controlDict, fileWith(parameterText(), functions)));
    FileControlDict c(project.path());
    QCOMPARE(c.load(), 0);
    const Functions f = c.functions();

    QCOMPARE(f.forcesList.size(), 2);
    const Forces a = f.forcesList.at(0);
    QCOMPARE(a.name, QStringLiteral("forcesA"));
    // The patch list is joined with single blanks.
    QCOMPARE(a.patches, QStringLiteral("inlet outlet"));
    QCOMPARE(a.rhoInf, 1000);
    QCOMPARE(a.CofR[0], 0.5);
    QCOMPARE(a.CofR[2], 1.25);
    QCOMPARE(a.outputInterval, 5);
    // The word "p_rgh" and "U" for the field names become flags. "log true" and "writeFields no"
    // read as switches.
    QVERIFY(a.pNameIsP_rgh && a.uNameIsU && a.log && !a.writeFields);
    const Forces b = f.forcesList.at(1);
    QCOMPARE(b.rhoInf, 0); // 1025.5 is no integer
    QCOMPARE(b.CofR[1], 2.0);
    QCOMPARE(b.outputControl, QStringLiteral("outputTime"));

    // The free surface is of type surfaces too, but is no pressure entry.
    QCOMPARE(f.pressList.size(), 2);
    QCOMPARE(f.pressList.at(0).name, QStringLiteral("pressure_1"));
    // The patch comes from the surface inside the surfaces list, not from the block's top level.
    QCOMPARE(f.pressList.at(0).patches, QStringLiteral("top"));
    QVERIFY(f.pressList.at(0).triangulate);
    QCOMPARE(f.pressList.at(0).surfaceFormat, QStringLiteral("raw"));
    QCOMPARE(f.pressList.at(1).patches, QStringLiteral("outlet"));
    QCOMPARE(f.pressList.at(1).outputInterval, 0);

    // Lookups of a name or id that does not exist return an empty record: empty name, zero
    // interval, zero coordinates, zero points.
    QCOMPARE(c.get_Forces(QStringLiteral("nothing")).name, QString());
    QCOMPARE(c.get_Press(QStringLiteral("nothing")).outputInterval, 0);
    QCOMPARE(c.get_PunProbes(7).x, 0.0);
    QCOMPARE(c.get_Lines(QStringLiteral("nothing")).nPoints, 0);
}

void TestFileControlDict::walksEndOnAnyInput_data()
{
    QTest::addColumn<QString>("functionsBody");
    QTest::addColumn<int>("forces");
    // Each body is cut off where it stands. The functions dictionary is never closed and the file
    // has no closing rule.
    QTest::newRow("two blocks of one name")
        << QStringLiteral("    twin\n    {\n        type forces;\n    }\n    twin\n    {\n        type forces;\n    }\n")
        << 2;
    QTest::newRow("block named like a run parameter")
        << QStringLiteral("    startTime\n    {\n        type forces;\n    }\n    other\n    {\n        type forces;\n    }\n")
        << 2;
    // A block with no closing brace is still counted.
    QTest::newRow("unclosed block") << QStringLiteral("    open\n    {\n        type forces;\n") << 1;
    QTest::newRow("unclosed lists")
        << QStringLiteral("    probes\n    {\n        type probes;\n        probeLocations\n        (\n"
                          "            (1 2 3)\n    line\n    {\n        sets\n        (\n            a\n"
                          "            {\n                type uniform;\n        fields (\n            U\n")
        << 0;
    QTest::newRow("short vectors")
        << QStringLiteral("    probes\n    {\n        probeLocations\n        (\n            (1)\n        );\n"
                          "    }\n    f\n    {\n        type forces;\n        CofR (1);\n    }\n")
        << 1;
}

void TestFileControlDict::walksEndOnAnyInput()
{
    QFETCH(QString, functionsBody);
    QFETCH(int, forces);
    CaseFolder project;
    const QString text = headerText() + parameterText() + QStringLiteral("functions\n{\n") + functionsBody;
    QVERIFY(project.write(controlDict, text));
    FileControlDict c(project.path());
    // Load must return, and return 0, for every body. A walk that never ended would hang here.
    QCOMPARE(c.load(), 0);
    QCOMPARE(c.functions().forcesList.size(), forces);
}

// --- point probes --------------------------------------------------------------------

void TestFileControlDict::probesFollowTheirRowsAfterDeleteAndCopy()
{
    MessageRecorder recorder;
    CaseFolder project;
    QString probes = golden(QStringLiteral("block_probes.golden"));
    // The golden block indents its locations with a tab and blanks. The one location is replaced
    // by three, written in the same style.
    probes.replace(QStringLiteral("\t      (2 0.5 0.25)\n"),
                   QStringLiteral("\t      (1 1 1)\n\t      (2 2 2)\n\t      (3 3 3)\n"));
    QVERIFY(project.write(controlDict, fileWith(parameterText(), probes)));
    FileControlDict c(project.path());
    QCOMPARE(c.load(), 0);

    // The first probe is deleted. The probe that is now second carries id 1, its row on the table.
    c.deleteItem_PunProbes(0);
    QCOMPARE(c.functions().locations.size(), 2);
    QCOMPARE(c.functions().locations.at(1).id, 1);
    // A deletion is written to the file at once, without a save.
    QVERIFY(!project.read(controlDict).contains(QStringLiteral("(1 1 1)")));
    // An id past the last probe is ignored.
    c.deleteItem_PunProbes(5); // no such probe: nothing changes
    QCOMPARE(c.functions().locations.size(), 2);

    // The row shown second after the deletion is the probe (3 3 3).
    auto table = probeTable(c);
    // Row 1, column 0 is X of (3 3 3), making it (4 3 3).
    editCell(*table, 1, 0, QStringLiteral("4"));
    QVERIFY(!c.checkValues_PunProbes(table.get(), DefaultBox));
    Boxes boxes(c, {QStringLiteral("chkFieldsU")});
    QCOMPARE(c.save_PunProbes(table.get(), boxes.list), 0);
    // The save rewrites the location list, and the edited probe follows (2 2 2).
    QVERIFY(project.read(controlDict).contains(QStringLiteral("(2 2 2)\n          (4 3 3)\n        );")));

    // A copy is appended as the last row and its edits reach its own line.
    table->setCurrentCell(-1, -1);
    c.copy_PunProbes(table.get());
    QCOMPARE(c.functions().locations.size(), 2);
    table->setCurrentCell(0, 0);
    // The copy of row 0, (2 2 2), is appended with the next id, 2.
    const ProbeLocations copy = c.copy_PunProbes(table.get());
    QCOMPARE(copy.id, 2);
    QCOMPARE(copy.x, 2.0);
    // The new probe takes the id it is given, 3, and starts at (0 0 0).
    QCOMPARE(c.newItem_PunProbes(3).id, 3);
    // The table is rebuilt so that it shows the copy and the new probe.
    table = probeTable(c);
    // Row 2 is the copy. Its Z becomes 0.5, giving (2 2 0.5), while (2 2 2) in row 0 stays.
    editCell(*table, 2, 2, QStringLiteral("0.5"));
    QVERIFY(!c.checkValues_PunProbes(table.get(), DefaultBox));
    QCOMPARE(c.save_PunProbes(table.get(), boxes.list), 0);
    QVERIFY(project.read(controlDict)
                .contains(QStringLiteral("(4 3 3)\n          (2 2 0.5)\n          (0 0 0)\n        );")));
    QVERIFY(recorder.boxes.isEmpty());

    FileControlDict reread(project.path());
    QCOMPARE(reread.load(), 0);
    QCOMPARE(reread.functions().locations.size(), 4);
    QCOMPARE(reread.functions().locations.at(2).z, 0.5);

    // Deleting row 0 four times empties the list. With no probe left the whole block goes, but the
    // functions dictionary stays, empty.
    for (int k = 0; k < 4; ++k)
        c.deleteItem_PunProbes(0);
    QCOMPARE(c.functions().locations.size(), 0);
    QVERIFY(!project.read(controlDict).contains(QStringLiteral("probes")));
    QVERIFY(project.read(controlDict).contains(QStringLiteral("functions\n{\n}\n")));
}

void TestFileControlDict::probeFieldsAndRanges()
{
    MessageRecorder recorder;
    CaseFolder project;
    QVERIFY(project.write(controlDict, fileWith(parameterText(), golden(QStringLiteral("block_probes.golden")))));
    FileControlDict c(project.path());
    QCOMPARE(c.load(), 0);
    auto table = probeTable(c);

    editCell(*table, 0, 0, QStringLiteral("-1"));
    QVERIFY(c.checkValues_PunProbes(table.get(), DefaultBox));
    QCOMPARE(table->item(0, 0)->text(), QStringLiteral("2"));
    editCell(*table, 0, 2, QStringLiteral("6"));
    QVERIFY(c.checkValues_PunProbes(table.get(), DefaultBox));
    // Two refusals, each without a row name, in the order the edits were made.
    QCOMPARE(recorder.texts(), QStringList({rangeMessage(QStringLiteral("> 0")), rangeMessage(QStringLiteral("< 5"))}));
    // X 10 sits on the box's edge and is accepted.
    editCell(*table, 0, 0, QStringLiteral("10"));
    QVERIFY(!c.checkValues_PunProbes(table.get(), DefaultBox));
    QCOMPARE(c.get_PunProbes_Current(table.get()).x, 10.0);

    Boxes boxes(c, {QStringLiteral("chkFieldsU"), QStringLiteral("chkFieldsP"), QStringLiteral("chkFieldsK"),
                 QStringLiteral("chkFieldsDissipation"), QStringLiteral("chkFieldsViscosity"),
                 QStringLiteral("chkFieldsAlphaWater")});
    // The field list is written in its own fixed order, p first, though the boxes list U first. A
    // blank follows the last name.
    QCOMPARE(c.save_PunProbes(table.get(), boxes.list), 0);
    const QString text = project.read(controlDict);
    QVERIFY(text.contains(QStringLiteral("\n          (10 0.5 0.25)\n")));
    QVERIFY(text.contains(QStringLiteral("        fields (\n            p U k epsilon omg nut \n        );\n")));

    FileControlDict reread(project.path());
    QCOMPARE(reread.load(), 0);
    const Fields f = reread.functions().probeFields;
    // Reading the file back shows which of the ticked boxes reached the probes' switches.
    QVERIFY(f.p && f.U && f.k && f.epsilon && f.nut && !f.alphaWater);
}

// A page that is no longer displayed has no boxes: Save All saves the
// switches the boxes set while it was.
void TestFileControlDict::fieldSwitchesSetBeforeTheSave()
{
    CaseFolder project;
    QVERIFY(project.write(controlDict, fileWith(parameterText(), golden(QStringLiteral("block_probes.golden"))
                                                                     + golden(QStringLiteral("block_line.golden")))));
    FileControlDict c(project.path());
    QCOMPARE(c.load(), 0);
    {
        Boxes ticked(c, {QStringLiteral("chkFieldsU"), QStringLiteral("chkFieldsAlphaWater")});
        c.setFields_PunProbes(ticked.list);
        c.setFields_Lines(ticked.list);
    }
    // Empty box lists stand for a page no longer displayed: the saves write the switches set
    // above.
    QCOMPARE(c.save_PunProbes(probeTable(c).get(), {}), 0);
    QCOMPARE(c.save_Lines(lineTable(c).get(), {}), 0);

    FileControlDict reread(project.path());
    QCOMPARE(reread.load(), 0);
    const Fields probes = reread.functions().probeFields;
    const Fields lines = reread.functions().lineFields;
    // The same two ticked boxes give the probes U alone, and the lines U and alpha.water.
    QVERIFY(probes.U && !probes.p && !probes.alphaWater);
    QVERIFY(lines.U && lines.alphaWater && !lines.p);
}

void TestFileControlDict::fieldNamesWithoutABoxAreKept_data()
{
    QTest::addColumn<QString>("names");       // the line set's "fields" list in the file
    QTest::addColumn<QStringList>("ticked");  // the boxes the page shows ticked at Save
    QTest::addColumn<QStringList>("written"); // the list read back

    const QStringList asRead = {"chkFieldsP", "chkFieldsU", "chkFieldsAlphaWater"};
    // p_rgh has no box, yet it stays in place between p and U.
    QTest::newRow("unedited, p_rgh has no box") << "p p_rgh U alpha.water" << asRead
                                                << QStringList{"p", "p_rgh", "U", "alpha.water"};
    // Unticking U removes just that name; the order of the rest is kept.
    QTest::newRow("U unticked") << "p p_rgh U alpha.water" << QStringList{"chkFieldsP", "chkFieldsAlphaWater"}
                                << QStringList{"p", "p_rgh", "alpha.water"};
    // T has no box and stays. The newly ticked k is appended after the names already there.
    QTest::newRow("k ticked, another tool's field") << "alpha.water T" << QStringList{"chkFieldsAlphaWater", "chkFieldsK"}
                                                    << QStringList{"alpha.water", "T", "k"};
}

// The line set's field list keeps its order and the names no box stands for
// (mangroveInteraction samples p_rgh); the boxes add and remove theirs.
void TestFileControlDict::fieldNamesWithoutABoxAreKept()
{
    QFETCH(QString, names);
    QFETCH(QStringList, ticked);
    QFETCH(QStringList, written);
    CaseFolder project;
    // The golden field list "U alpha.water " is swapped for the row's names, which are kept in the
    // order given.
    const QString block = golden(QStringLiteral("block_line.golden")).replace("U alpha.water ", names);
    QVERIFY(project.write(controlDict, fileWith(parameterText(), block)));
    FileControlDict c(project.path());
    QCOMPARE(c.load(), 0);
    Boxes boxes(c, ticked);
    // The page table is built from the loaded record; only the boxes change between rows.
    QCOMPARE(c.save_Lines(lineTable(c).get(), boxes.list), 0);

    FileControlDict reread(project.path());
    QCOMPARE(reread.load(), 0);
    QCOMPARE(reread.functions().lineFields.names, written);
}

// --- line probes ---------------------------------------------------------------------

void TestFileControlDict::lineNamesStayUniqueAndEditsReachTheFile()
{
    MessageRecorder recorder;
    CaseFolder project;
    QVERIFY(project.write(controlDict, fileWith(parameterText(), golden(QStringLiteral("block_probes.golden")))));
    FileControlDict c(project.path());
    QCOMPARE(c.load(), 0);

    // Two sets are added, then line1 is deleted, leaving only line2.
    c.newItem_Lines(QStringLiteral("line1"), 0, 5);
    c.newItem_Lines(QStringLiteral("line2"), 0, 5);
    c.deleteItem_Lines(QStringLiteral("line1"));
    // The page names a new set after its row count: "line2" again.
    const Sets added = c.newItem_Lines(QStringLiteral("line2"), 0, 5);
    // line2 is taken, so the set is given the next free name, line3, and no type.
    QCOMPARE(added.name, QStringLiteral("line3"));
    QVERIFY(added.type.isEmpty());

    auto table = lineTable(c);
    // A table just built has no current row, so nothing is copied.
    QCOMPARE(c.copy_Lines(table.get()).name, QString()); // no current row: nothing copied
    table->setCurrentCell(1, 0);
    // Row 1 is line3. Its copy is named line4, the next free name.
    QCOMPARE(c.copy_Lines(table.get()).name, QStringLiteral("line4"));
    table = lineTable(c);
    QCOMPARE(table->rowCount(), 3);

    // In row 2, line4, X becomes 3 (column 0) and nPoints 50 (column 4).
    editCell(*table, 2, 0, QStringLiteral("3"));
    QVERIFY(!c.checkValues_Lines(table.get(), DefaultBox));
    editCell(*table, 2, 4, QStringLiteral("50"));
    QVERIFY(!c.checkValues_Lines(table.get(), DefaultBox));
    QCOMPARE(c.get_Lines_Current(table.get()).nPoints, 50);
    Boxes boxes(c, {QStringLiteral("chkFieldsAlphaWater")});
    QCOMPARE(c.save_Lines(table.get(), boxes.list), 0);
    QVERIFY(recorder.boxes.isEmpty());

    FileControlDict reread(project.path());
    QCOMPARE(reread.load(), 0);
    const Functions f = reread.functions();
    QCOMPARE(f.sets.size(), 3);
    QCOMPARE(f.sets.at(0).name, QStringLiteral("line2"));
    QCOMPARE(f.sets.at(1).name, QStringLiteral("line3"));
    QCOMPARE(f.sets.at(2).name, QStringLiteral("line4"));
    // X is the same at both ends: the table edits vertical lines.
    QCOMPARE(f.sets.at(2).start[0], 3.0);
    QCOMPARE(f.sets.at(2).end[0], 3.0);
    QCOMPARE(f.sets.at(2).nPoints, 50);
    // line3, not edited, keeps X 0.
    QCOMPARE(f.sets.at(1).start[0], 0.0);
    QVERIFY(f.lineFields.alphaWater && !f.lineFields.U);
    // Saving the lines leaves the probes block in the file as it was.
    QVERIFY(f.probesOn); // the probes block is untouched

    // Deleting every set removes the line block, so the file equals the one first written.
    for (const QString &name : {QStringLiteral("line2"), QStringLiteral("line3"), QStringLiteral("line4")})
        c.deleteItem_Lines(name);
    // Every line it kept is written as it was read, blank lines and tabs included.
    COMPARE_TEXT(project.read(controlDict), fileWith(parameterText(), golden(QStringLiteral("block_probes.golden"))));
}

void TestFileControlDict::lineRanges()
{
    MessageRecorder recorder;
    CaseFolder project;
    QVERIFY(project.write(controlDict, fileWith(parameterText(), golden(QStringLiteral("block_line.golden")))));
    FileControlDict c(project.path());
    QCOMPARE(c.load(), 0);
    auto table = lineTable(c);

    // Columns are X, Y, Zmin, Zmax and nPoints. Zmin is checked against the row's Zmax of 5, hence
    // "< 5".
    editCell(*table, 0, 2, QStringLiteral("5.5")); // above the row's Zmax
    QVERIFY(c.checkValues_Lines(table.get(), DefaultBox));
    // Zmax is checked against the row's Zmin of 0, hence "> 0".
    editCell(*table, 0, 3, QStringLiteral("-0.5")); // below the row's Zmin
    QVERIFY(c.checkValues_Lines(table.get(), DefaultBox));
    // Y 11 is past the box's 10.
    editCell(*table, 0, 1, QStringLiteral("11"));
    QVERIFY(c.checkValues_Lines(table.get(), DefaultBox));
    // nPoints must be positive.
    editCell(*table, 0, 4, QStringLiteral("-3"));
    QVERIFY(c.checkValues_Lines(table.get(), DefaultBox));
    QCOMPARE(recorder.texts(), QStringList({rangeMessage(QStringLiteral("< 5")), rangeMessage(QStringLiteral("> 0")),
                                            rangeMessage(QStringLiteral("< 10")), rangeMessage(QStringLiteral("> 0"))}));
    // Every refusal leaves the stored set as read: Z from 0 to 5, Y 0.4, 101 points.
    const Sets stored = c.get_Lines(QStringLiteral("line1"));
    QCOMPARE(stored.start[2], 0.0);
    QCOMPARE(stored.end[2], 5.0);
    QCOMPARE(stored.start[1], 0.4);
    QCOMPARE(stored.nPoints, 101);
}

namespace {

// A set of the line block as received: "name { ... }".
QString setText(const QString &name, const QString &type, const QString &start, const QString &end,
                const QString &points, const QString &axis = QStringLiteral("distance"))
{
    // %1 to %6 are filled in the order the arguments are passed, so axis comes third to match its
    // place in the text.
    return QStringLiteral("            %1\n            {\n                type    %2;\n                axis    %3;\n"
                          "                start   %4;\n                end     %5;\n                nPoints %6;\n"
                          "            }\n")
        .arg(name, type, axis, start, end, points);
}

// block_line.golden, its one vertical line1 followed by \a set.
QString lineBlockWith(const QString &set)
{
    QString block = golden(QStringLiteral("block_line.golden"));
    // The sets list closes just before the fields list. Inserting the new set there puts it after
    // line1.
    const QString close = QStringLiteral("        );\n        fields (");
    // A length of zero makes replace insert the set without removing anything.
    return block.replace(block.indexOf(close), 0, set);
}

} // namespace

void TestFileControlDict::linesTheTableCannotShowStayAsRead_data()
{
    QTest::addColumn<QString>("set");     // beside line1, a vertical line the table edits
    QTest::addColumn<QString>("cells");   // its row as the table shows it
    QTest::addColumn<QString>("reason");  // why it is read only; empty: it is edited as line1
    QTest::addColumn<QString>("written"); // the set after a save that finds its row edited (green, X 3)

    // The reason for a line that is not vertical and upward. It quotes both ends as the table read
    // them.
    const QString runs = QStringLiteral("line %1: it runs from %2 to %3, and this table shows vertical lines, from "
                                        "Zmin up to Zmax");
    const QString vertical = setText("lineV", "uniform", "( 2 0.05 0.0 )", "( 2 0.05 0.7 )", "101");
    // A vertical upward line is edited like line1. The X of 3 goes into both ends, and the file's
    // "0.0" is written back as "0" in the file's own "( " spacing.
    QTest::newRow("vertical") << vertical << "2|0.05|0|0.7|101" << ""
                              << setText("lineV", "uniform", "( 3 0.05 0 )", "( 3 0.05 0.7 )", "101");
    const QString alongX = setText("lineX", "uniform", "( 1 0.05 0.2 )", "( 9 0.05 0.2 )", "81");
    // X varies along the line, so its cell shows "1 to 9" and the row is read only.
    QTest::newRow("along x") << alongX << "1 to 9|0.05|0.2|0.2|81" << runs.arg("lineX", "(1 0.05 0.2)", "(9 0.05 0.2)")
                             << alongX;
    // damBreak's gauges: along y, sampled at the faces.
    const QString gauge = setText("gauge_1", "face", "(0.02 0.20 0.005)", "(0.02 0.25 0.005)", "100", "y");
    // The type is what is refused here, though the line also runs along y: only the type reason is
    // quoted.
    QTest::newRow("along y, by faces") << gauge << "0.02|0.2 to 0.25|0.005|0.005|100"
                                       << "line gauge_1: it samples by type \"face\", and this table shows uniform "
                                          "lines of nPoints points"
                                       << gauge;
    const QString slanted = setText("lineD", "uniform", "(0 0 0)", "(1 2 3)", "11");
    // A line that is not along an axis shows a range in every coordinate that varies.
    QTest::newRow("any direction") << slanted << "0 to 1|0 to 2|0|3|11" << runs.arg("lineD", "(0 0 0)", "(1 2 3)")
                                   << slanted;
    const QString down = setText("lineDown", "uniform", "(2 0 0.7)", "(2 0 0)", "101");
    // Vertical but downward: Zmin 0.7 above Zmax 0 is not the table's shape either.
    QTest::newRow("downwards") << down << "2|0|0.7|0|101" << runs.arg("lineDown", "(2 0 0.7)", "(2 0 0)") << down;
}

// A received line the table cannot show in its own shape (X, Y, Zmin, Zmax
// of a vertical line) is shown as it runs, read only, and no save writes it,
// not even over cells painted edited; the save of another line's edit
// changes only that line's entry. Whole files: every other byte stays.
void TestFileControlDict::linesTheTableCannotShowStayAsRead()
{
    QFETCH(QString, set);
    QFETCH(QString, cells);
    QFETCH(QString, reason);
    QFETCH(QString, written);
    MessageRecorder recorder;
    CaseFolder project;
    const QString text = fileWith(parameterText(), lineBlockWith(set));
    QVERIFY(project.write(controlDict, text));
    FileControlDict c(project.path());
    QCOMPARE(c.load(), 0);
    QCOMPARE(c.lineNotShown(QStringLiteral("line1")), QString());
    // The second set's name comes from the record, since each row names its set differently.
    QCOMPARE(c.lineNotShown(c.functions().sets.at(1).name), reason);

    auto table = lineTable(c);
    QCOMPARE(table->rowCount(), 2);
    QStringList shown;
    for (int column = 0; column < table->columnCount(); ++column) {
        const QTableWidgetItem *cell = table->item(1, column);
        shown.append(cell->text());
        // The cells of the second row are editable exactly when no reason is given, and their
        // tooltip quotes the reason.
        QCOMPARE(bool(cell->flags() & Qt::ItemIsEditable), reason.isEmpty());
        QCOMPARE(cell->toolTip(), reason.isEmpty() ? QString() : QStringLiteral("Read only: ") + reason);
    }
    QCOMPARE(shown.join(QLatin1Char('|')), cells);
    // The notice is null when every line is shown in the table's own shape.
    const std::unique_ptr<QLabel> notice(LineProbesPage::readOnlyLinesNotice(table.get()));
    QCOMPARE(notice ? notice->text() : QString(),
             reason.isEmpty() ? QString()
                              : QStringLiteral("Shown read only, and saved as the file has them (edit the file itself "
                                               "to change them): ")
                                    + reason + QLatin1Char('.'));

    // line1's nPoints edited; the other row painted as edited, its X at 3.
    editCell(*table, 0, 4, QStringLiteral("50"));
    QVERIFY(!c.checkValues_Lines(table.get(), DefaultBox));
    // Painting the row green and setting its X to 3 makes it look edited. A read-only line must
    // still be written as read.
    for (int column = 0; column < table->columnCount(); ++column)
        table->item(1, column)->setForeground(Colors.green);
    table->item(1, 0)->setText(QStringLiteral("3"));
    Boxes boxes(c, {QStringLiteral("chkFieldsU"), QStringLiteral("chkFieldsAlphaWater")});
    QCOMPARE(c.save_Lines(table.get(), boxes.list), 0);
    QVERIFY(recorder.boxes.isEmpty());
    QString expected = fileWith(parameterText(), lineBlockWith(written));
    // The pattern matches line1's nPoints 101 followed by the closing brace and the second set's
    // name. That picks out line1 even when the second set also has nPoints 101.
    expected.replace(QStringLiteral("nPoints 101;\n            }\n            %1").arg(c.functions().sets.at(1).name),
                     QStringLiteral("nPoints 50;\n            }\n            %1").arg(c.functions().sets.at(1).name));
    COMPARE_TEXT(project.read(controlDict), expected);
}

// --- forces and pressure ---------------------------------------------------------------

// A received file may name the output control of its blocks by the keys
// OpenFOAM read before 2016: they are read, and an edit goes to the key the
// block holds, not to a second entry of the new name.
void TestFileControlDict::olderOutputKeysReadAndEditedInPlace()
{
    MessageRecorder recorder;
    CaseFolder project;
    // The forces and residuals blocks use outputControl and outputInterval, not the newer key
    // names.
    const QString forces = QStringLiteral("    forcesbottom_1\n    {\n        type forces;\n        libs (\"libforces.so\");\n"
                                          "        patches (bottom);\n        rhoInf 1000;\n        CofR (1 0 0.5);\n"
                                          "        outputControl outputTime;\n        outputInterval 3;\n"
                                          "        writeFields yes;\n    }\n");
    const QString residuals = QStringLiteral("    residuals\n    {\n        type residuals;\n        outputControl timeStep;\n"
                                             "        outputInterval 2;\n        fields (p_rgh U);\n    }\n");
    QVERIFY(project.write(controlDict, fileWith(parameterText(), forces + residuals)));
    FileControlDict c(project.path());
    QCOMPARE(c.load(), 0);
    const Functions f = c.functions();
    QCOMPARE(f.forcesList.size(), 1);
    QCOMPARE(f.forcesList.at(0).outputControl, QStringLiteral("outputTime"));
    QCOMPARE(f.forcesList.at(0).outputInterval, 3);
    // In the residuals record the older key is read into writeControl and interval.
    QCOMPARE(f.residuals.writeControl, QStringLiteral("timeStep"));
    QCOMPARE(f.residuals.interval, 2);

    auto tree = forcesPage(c);
    // Child 1 of a forces item is its outputInterval.
    editItem(tree->topLevelItem(0)->child(1), QStringLiteral("5"));
    QVERIFY(!c.checkValues_Forces(tree.get(), DefaultBox));
    QCOMPARE(c.save_Forces(tree.get()), 0);
    // The save changes the one value in place. No writeInterval entry is added, and the residuals
    // block stays as written.
    COMPARE_TEXT(project.read(controlDict),
                 fileWith(parameterText(), QString(forces).replace("outputInterval 3;", "outputInterval 5;") + residuals));
    QVERIFY(recorder.boxes.isEmpty());
}

void TestFileControlDict::forcesAndPressureOperations()
{
    MessageRecorder recorder;
    CaseFolder project;
    QVERIFY(project.write(controlDict, fileWith(parameterText(), golden(QStringLiteral("block_probes.golden")))));
    FileControlDict c(project.path());
    QCOMPARE(c.load(), 0);

    // Nothing is current: nothing to copy, nothing added.
    QTreeWidget emptyPage;
    QCOMPARE(c.copy_Forces(&emptyPage, QStringLiteral("inlet_1")).name, QString());
    QCOMPARE(c.copy_Press(&emptyPage, QStringLiteral("inlet_1")).name, QString());
    QCOMPARE(c.get_Forces_Current(&emptyPage).name, QString());
    QVERIFY(c.functions().forcesList.isEmpty() && c.functions().pressList.isEmpty());

    // A new entry writes no fields: at every time step each write would be a time folder.
    c.newItem_Forces(QStringLiteral("forcesinlet_1"), QStringLiteral("inlet"));
    // The new entry is the golden forces block with writeFields set to no, written straight to the
    // file.
    COMPARE_TEXT(project.read(controlDict), fileWith(parameterText(), golden(QStringLiteral("block_probes.golden"))
                                                               + golden(QStringLiteral("block_forces.golden")))
                                     .replace(QStringLiteral("writeFields yes;"), QStringLiteral("writeFields no;")));
    // The page names entries after its item count, so names can repeat.
    QCOMPARE(c.newItem_Forces(QStringLiteral("forcesinlet_1"), QStringLiteral("inlet")).name,
             QStringLiteral("forcesinlet_2"));

    auto tree = forcesPage(c);
    QTreeWidgetItem *first = tree->topLevelItem(0);
    // On a forces item, child 1 is outputInterval and child 3 is CofR with X, Y and Z below it.
    // Each edit is checked on its own.
    editItem(first->child(1), QStringLiteral("5"));
    QVERIFY(!c.checkValues_Forces(tree.get(), DefaultBox));
    editItem(first->child(3)->child(0), QStringLiteral("0.5"));
    QVERIFY(!c.checkValues_Forces(tree.get(), DefaultBox));
    editItem(first->child(3)->child(2), QStringLiteral("1.25"));
    QVERIFY(!c.checkValues_Forces(tree.get(), DefaultBox));
    // The check box on child 2 is unticked, and that row is made current before the check.
    checkOf(first->child(2))->setChecked(false);
    tree->setCurrentItem(first->child(2));
    QVERIFY(!c.checkValues_Forces(tree.get(), DefaultBox));
    QCOMPARE(c.save_Forces(tree.get()), 0);

    // The copy is named "forces" followed by the given suffix, and takes its patches and switches
    // from the current entry. It is taken after the save, so it carries the edited interval 5.
    const Forces copy = c.copy_Forces(tree.get(), QStringLiteral("inlet_3"));
    QCOMPARE(copy.name, QStringLiteral("forcesinlet_3"));
    QCOMPARE(copy.patches, QStringLiteral("inlet"));
    QVERIFY(!copy.writeFields);

    c.newItem_Press(QStringLiteral("pressoutlet_1"), QStringLiteral("outlet"));
    // Asked again as pressoutlet_1, the second entry becomes pressoutlet_2; its patch is bottom.
    c.newItem_Press(QStringLiteral("pressoutlet_1"), QStringLiteral("bottom"));
    auto press = pressPage(c);
    // Child 2 of a pressure item is a combo for the surface format.
    comboOf(press->topLevelItem(1)->child(2))->setCurrentText(QStringLiteral("raw"));
    press->setCurrentItem(press->topLevelItem(1)->child(2));
    QVERIFY(!c.checkValues_Press(press.get()));
    QCOMPARE(c.save_Press(press.get()), 0);
    press->setCurrentItem(press->topLevelItem(1));
    // The copy of the current pressure entry keeps its patch and its format, and is named "press"
    // followed by the suffix.
    QCOMPARE(c.copy_Press(press.get(), QStringLiteral("bottom_3")).patches, QStringLiteral("bottom"));
    QVERIFY(recorder.boxes.isEmpty());

    FileControlDict reread(project.path());
    QCOMPARE(reread.load(), 0);
    const Functions f = reread.functions();
    QCOMPARE(f.forcesList.size(), 3);
    QCOMPARE(f.forcesList.at(0).outputInterval, 5);
    QCOMPARE(f.forcesList.at(0).CofR[0], 0.5);
    QCOMPARE(f.forcesList.at(0).CofR[2], 1.25);
    QVERIFY(!f.forcesList.at(0).writeFields);
    QCOMPARE(f.forcesList.at(1).name, QStringLiteral("forcesinlet_2"));
    // The second forces entry was never edited and keeps interval 0.
    QCOMPARE(f.forcesList.at(1).outputInterval, 0);
    QCOMPARE(f.forcesList.at(2).outputInterval, 5);
    QCOMPARE(f.pressList.size(), 3);
    QCOMPARE(f.pressList.at(1).name, QStringLiteral("pressoutlet_2"));
    QCOMPARE(f.pressList.at(1).surfaceFormat, QStringLiteral("raw"));
    QCOMPARE(f.pressList.at(2).name, QStringLiteral("pressbottom_3"));
    QCOMPARE(f.pressList.at(2).surfaceFormat, QStringLiteral("raw"));

    tree = forcesPage(c);
    // The page is built once, and its three items are deleted one after another without rebuilding
    // the tree.
    for (int k = 0; k < 3; ++k)
        c.deleteItem_Forces(tree->topLevelItem(k));
    press = pressPage(c);
    for (int k = 0; k < 3; ++k)
        c.deleteItem_Press(press->topLevelItem(k));
    QVERIFY(c.functions().forcesList.isEmpty() && c.functions().pressList.isEmpty());
    // Every line it kept is written as it was read, blank lines and tabs included.
    COMPARE_TEXT(project.read(controlDict), fileWith(parameterText(), golden(QStringLiteral("block_probes.golden"))));
}

void TestFileControlDict::forcesAndPressureRanges_data()
{
    QTest::addColumn<int>("child");
    QTest::addColumn<int>("grandchild");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("message");
    // A grandchild of -1 means the child row itself. Child 3 with a grandchild is a CofR
    // coordinate, child 1 is outputInterval.
    QTest::addColumn<QString>("rowName"); // the forces page's row, as the refusal names it
    const QString cofr = QStringLiteral("forcesinlet_1 / CofR / CofR ");
    const QString interval = QStringLiteral("forcesinlet_1 / outputInterval");
    QTest::newRow("CofR X -1") << 3 << 0 << QStringLiteral("-1") << QStringLiteral("> 0") << cofr + 'X';
    // 0 and 10 lie on the box's edges and are accepted.
    QTest::newRow("CofR X 0") << 3 << 0 << QStringLiteral("0") << QString() << QString();
    QTest::newRow("CofR X 10") << 3 << 0 << QStringLiteral("10") << QString() << QString();
    QTest::newRow("CofR Y 10.5") << 3 << 1 << QStringLiteral("10.5") << QStringLiteral("< 10") << cofr + 'Y';
    QTest::newRow("CofR Z 6") << 3 << 2 << QStringLiteral("6") << QStringLiteral("< 5") << cofr + 'Z';
    // The interval may be 0 but not negative.
    QTest::newRow("outputInterval -1") << 1 << -1 << QStringLiteral("-1") << QStringLiteral("> -1") << interval;
    // 1000000000 is past the upper bound, printed as "1e+08".
    QTest::newRow("outputInterval 1e9") << 1 << -1 << QStringLiteral("1000000000") << QStringLiteral("< 1e+08")
                                        << interval;
    QTest::newRow("outputInterval 7") << 1 << -1 << QStringLiteral("7") << QString() << QString();
}

void TestFileControlDict::forcesAndPressureRanges()
{
    QFETCH(int, child);
    QFETCH(int, grandchild);
    QFETCH(QString, value);
    QFETCH(QString, message);
    QFETCH(QString, rowName);
    MessageRecorder recorder;
    CaseFolder project;
    QVERIFY(project.write(controlDict, fileWith(parameterText(), golden(QStringLiteral("block_forces.golden"))
                                                + golden(QStringLiteral("block_press.golden")))));
    FileControlDict c(project.path());
    QCOMPARE(c.load(), 0);

    auto forces = forcesPage(c);
    QTreeWidgetItem *item = forces->topLevelItem(0)->child(child);
    if (grandchild >= 0)
        item = item->child(grandchild);
    editItem(item, value);
    QCOMPARE(c.checkValues_Forces(forces.get(), DefaultBox), !message.isEmpty());
    // An outputInterval row also tries the same value on the pressure page, whose child 1 is its
    // interval.
    if (child == 1) {
        auto press = pressPage(c);
        editItem(press->topLevelItem(0)->child(1), value);
        QCOMPARE(c.checkValues_Press(press.get()), !message.isEmpty());
        // An accepted value is stored; a refused one leaves the stored interval at 0.
        QCOMPARE(c.functions().pressList.at(0).outputInterval, message.isEmpty() ? value.toInt() : 0);
    }
    QStringList expected;
    if (!message.isEmpty())
        expected.append(rangeMessage(message, rowName));
    // Refusals come in order: the forces one first, then the pressure one, each naming its own
    // row.
    if (child == 1 && !message.isEmpty())
        expected.append(rangeMessage(message, QStringLiteral("pressoutlet_1 / outputInterval")));
    QCOMPARE(recorder.texts(), expected);
    const Forces stored = c.get_Forces(QStringLiteral("forcesinlet_1"));
    // A CofR row reads the coordinate it edited; an interval row reads outputInterval.
    const double held = child == 3 ? stored.CofR[grandchild] : stored.outputInterval;
    QCOMPARE(held, message.isEmpty() ? value.toDouble() : 0.0);
    // Column 2 holds the value. A refused cell is set back to the stored 0.
    QCOMPARE(item->text(2), message.isEmpty() ? value : QStringLiteral("0"));
}

// --- run parameters and application ---------------------------------------------------

void TestFileControlDict::entriesRenamed_data()
{
    QTest::addColumn<bool>("pressure");
    QTest::addColumn<QString>("newName");
    QTest::addColumn<QString>("refusal");

    // The refusal for any name that is not a plain word: blanks, braces, a leading digit or an
    // empty name.
    const QString notAWord = QStringLiteral("The name must be a plain word: a letter, then letters, digits or \"_\".");
    QTest::newRow("forces plain word") << false << "left_wall2" << "";
    // Renaming to the name the entry already has is accepted and changes nothing.
    QTest::newRow("forces same name") << false << "forcesinlet_1" << "";
    QTest::newRow("forces blank") << false << "left wall" << notAWord;
    QTest::newRow("forces brace") << false << "left{" << notAWord;
    QTest::newRow("forces digit first") << false << "2left" << notAWord;
    QTest::newRow("forces empty") << false << "" << notAWord;
    QTest::newRow("forces other entry") << false << "pressoutlet_1" << "The name \"pressoutlet_1\" is already used in controlDict.";
    // A name is refused when another entry or a key of the file already uses it.
    QTest::newRow("forces a key") << false << "probes" << "The name \"probes\" is already used in controlDict.";
    QTest::newRow("pressure with press") << true << "pressLeft" << "";
    // A pressure entry's new name must contain "press".
    QTest::newRow("pressure without press") << true << "left" << "The name of a pressure entry must contain \"press\".";
    QTest::newRow("pressure other entry") << true << "forcesinlet_1" << "The name \"forcesinlet_1\" is already used in controlDict.";
}

// A renamed entry is the same entry under its new name, in the list, the
// file on disk and the next load; a refused name changes nothing.
void TestFileControlDict::entriesRenamed()
{
    QFETCH(bool, pressure);
    QFETCH(QString, newName);
    QFETCH(QString, refusal);
    CaseFolder project;
    QVERIFY(project.write(controlDict, fileWith(parameterText(), golden(QStringLiteral("block_probes.golden")))));
    FileControlDict c(project.path());
    QCOMPARE(c.load(), 0);
    c.newItem_Forces(QStringLiteral("forcesinlet_1"), QStringLiteral("inlet"));
    c.newItem_Press(QStringLiteral("pressoutlet_1"), QStringLiteral("outlet"));
    const QString before = project.read(controlDict);
    const QString name = pressure ? QStringLiteral("pressoutlet_1") : QStringLiteral("forcesinlet_1");

    // The rename returns its refusal text, or an empty string when it is done.
    const QString answer = pressure ? c.rename_Press(name, newName) : c.rename_Forces(name, newName);
    QCOMPARE(answer, refusal);
    const QString expectedName = refusal.isEmpty() ? newName : name;
    if (refusal.isEmpty() && newName != name) {
        QString renamed = before;
        // Only the entry's own name line changes. Every other byte of the file stays.
        renamed.replace(QStringLiteral("\n    ") + name + QStringLiteral("\n"),
                        QStringLiteral("\n    ") + newName + QStringLiteral("\n"));
        COMPARE_TEXT(project.read(controlDict), renamed);
    } else {
        COMPARE_TEXT(project.read(controlDict), before);
    }
    FileControlDict reread(project.path());
    QCOMPARE(reread.load(), 0);
    // The new name shows both in c's record and after a fresh load of the file.
    for (const FileControlDict *dict : {&c, &reread}) {
        const Functions f = dict->functions();
        QCOMPARE(pressure ? f.pressList.at(0).name : f.forcesList.at(0).name, expectedName);
        QCOMPARE(f.forcesList.size() + f.pressList.size(), 2);
    }
}

void TestFileControlDict::parameterChecks_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("message"); // "row: bound" of the refusal
    // A row of -1 means child 0 of the first item, startTime under startFrom. endTime is 100, so
    // 150 is refused with "< 101" while 100 itself passes.
    QTest::newRow("startTime above endTime") << -1 << QStringLiteral("150")
                                             << QStringLiteral("startFrom / startTime: < 101");
    QTest::newRow("startTime at endTime") << -1 << QStringLiteral("100") << QString();
    QTest::newRow("deltaT negative") << 2 << QStringLiteral("-0.1") << QStringLiteral("deltaT: > 0");
    QTest::newRow("endTime too large") << 1 << QStringLiteral("2e8") << QStringLiteral("endTime: < 1e+08");
    QTest::newRow("endTime 200") << 1 << QStringLiteral("200") << QString();
    // The row numbers index the page's top-level items: 1 endTime, 2 deltaT, 9 timePrecision, 12
    // maxCo.
    QTest::newRow("maxCo") << 12 << QStringLiteral("0.9") << QString();
    QTest::newRow("timePrecision negative") << 9 << QStringLiteral("-2") << QStringLiteral("timePrecision: > -1");
}

void TestFileControlDict::parameterChecks()
{
    QFETCH(int, row);
    QFETCH(QString, value);
    QFETCH(QString, message);
    MessageRecorder recorder;
    CaseFolder project;
    // No file and no load: the page shows the default values.
    FileControlDict c(project.path());
    auto page = parametersPage(c, false);
    QTreeWidgetItem *item = row < 0 ? page->topLevelItem(0)->child(0) : page->topLevelItem(row);
    const QString before = item->text(2);
    editItem(item, value);
    QCOMPARE(c.checkValues_Parameters(page.get()), !message.isEmpty());
    // The message is split at ": " into the row name and the bound. "deltaT: > 0" gives "deltaT"
    // and "> 0".
    const QString rowName = message.section(QStringLiteral(": "), 0, 0);
    const QString bound = message.section(QStringLiteral(": "), 1);
    QCOMPARE(recorder.texts(), message.isEmpty() ? QStringList() : QStringList(rangeMessage(bound, rowName)));
    // A refused value is put back to the cell's earlier text.
    QCOMPARE(item->text(2), message.isEmpty() ? value : before);
    // The stored value for each row. A refusal leaves it at the earlier value.
    const QMap<int, double> held = {{-1, double(c.startTime())}, {1, c.endTime()}, {2, c.deltaT()},
                                    {9, double(c.timePrecision())}, {12, c.maxCo()}};
    QCOMPARE(held.value(row), message.isEmpty() ? value.toDouble() : before.toDouble());

    // The residuals row is no value row.
    page->setCurrentItem(page->topLevelItem(15));
    QVERIFY(!c.checkValues_Parameters(page.get()));

    // A page shorter than the full one writes what it has.
    while (page->topLevelItemCount() > 3)
        delete page->takeTopLevelItem(3);
    editItem(page->topLevelItem(2), QStringLiteral("0.2"));
    QVERIFY(!c.checkValues_Parameters(page.get()));
    QCOMPARE(c.save_Parameters(page.get()), 0);
    QVERIFY(project.read(controlDict).contains(QStringLiteral("\ndeltaT          0.2;\n")));
}

void TestFileControlDict::parameterSaveTouchesOnlyEditedLines()
{
    MessageRecorder recorder;
    CaseFolder project;
    QString parameters = parameterText();
    // The file spells the switch "on". An edit must keep the on/off pair.
    parameters.replace(QStringLiteral("writeCompression off"), QStringLiteral("writeCompression on"));
    const QString original = fileWith(parameters, QString());
    QVERIFY(project.write(controlDict, original));
    FileControlDict c(project.path());
    QCOMPARE(c.load(), 0);

    auto page = parametersPage(c, false);
    editItem(page->topLevelItem(1), QStringLiteral("200"));
    QVERIFY(!c.checkValues_Parameters(page.get()));
    // "uncompressed" is written as "off", the word of the file's own pair. A combo change needs no
    // current row or check to be saved.
    comboOf(page->topLevelItem(7))->setCurrentText(QStringLiteral("uncompressed"));
    QCOMPARE(c.save_Parameters(page.get()), 0);

    QString expected = original;
    // Only the two edited lines differ from the file as read.
    expected.replace(QStringLiteral("endTime         100;"), QStringLiteral("endTime         200;"));
    expected.replace(QStringLiteral("writeCompression on"), QStringLiteral("writeCompression off"));
    COMPARE_TEXT(project.read(controlDict), expected);
    QVERIFY(recorder.boxes.isEmpty());

    // A new project: the whole file is written with the values held then.
    CaseFolder fresh;
    FileControlDict d(fresh.path());
    auto freshPage = parametersPage(d, false);
    editItem(freshPage->topLevelItem(2), QStringLiteral("0.01"));
    QVERIFY(!d.checkValues_Parameters(freshPage.get()));
    QCOMPARE(d.save_Parameters(freshPage.get()), 0);
    QString freshExpected = golden(QStringLiteral("controlDict_default.golden"));
    freshExpected.replace(QStringLiteral("deltaT          0.1;"), QStringLiteral("deltaT          0.01;"));
    // A save with no file writes the whole default file, empty lines included, with the one edited
    // value.
    COMPARE_TEXT(fresh.read(controlDict), freshExpected);
}

void TestFileControlDict::switchesWrittenInTheFilesWords_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("read");
    QTest::addColumn<QString>("toggled"); // the word once the user switched it

    // Each row gives the word read and the word the switched row must write, from the same pair:
    // yes/no, false/true, on/off, compressed/uncompressed.
    QTest::newRow("adjustTimeStep yes") << int(SimulationRows::AdjustTimeStep) << "adjustTimeStep" << "yes" << "no";
    QTest::newRow("adjustTimeStep false") << int(SimulationRows::AdjustTimeStep) << "adjustTimeStep" << "false"
                                          << "true";
    QTest::newRow("adjustTimeStep on") << int(SimulationRows::AdjustTimeStep) << "adjustTimeStep" << "on" << "off";
    QTest::newRow("runTimeModifiable true") << int(SimulationRows::RunTimeModifiable) << "runTimeModifiable"
                                            << "true" << "false";
    QTest::newRow("runTimeModifiable off") << int(SimulationRows::RunTimeModifiable) << "runTimeModifiable"
                                           << "off" << "on";
    QTest::newRow("writeCompression uncompressed") << int(SimulationRows::WriteCompression) << "writeCompression"
                                                   << "uncompressed" << "compressed";
    QTest::newRow("writeCompression no") << int(SimulationRows::WriteCompression) << "writeCompression" << "no"
                                         << "yes";
}

// A save without an edit writes every switch back as it was read; a switch
// the user changes keeps the file's pair of words.
void TestFileControlDict::switchesWrittenInTheFilesWords()
{
    QFETCH(int, row);
    QFETCH(QString, key);
    QFETCH(QString, read);
    QFETCH(QString, toggled);
    MessageRecorder recorder;
    CaseFolder project;
    QString parameters = parameterText();
    // The captured blanks let the replacement keep the file's spacing after the key.
    const QRegularExpression line(QStringLiteral("\\n") + key + QStringLiteral("(\\s+)\\w+;"));
    QVERIFY(parameters.contains(line));
    parameters.replace(line, QStringLiteral("\n") + key + QStringLiteral("\\1") + read + QStringLiteral(";"));
    // Empty lines are dropped up front, so the rewritten file can be compared byte for byte.
    const QString original = withoutEmptyLines(fileWith(parameters, QString()));
    QVERIFY(project.write(controlDict, original));

    FileControlDict c(project.path());
    QCOMPARE(c.load(), 0);
    auto page = parametersPage(c, false);
    // A save with no edit must leave the file identical.
    QCOMPARE(c.save_Parameters(page.get()), 0);
    COMPARE_TEXT(project.read(controlDict), original);

    QTreeWidgetItem *item = page->topLevelItem(row);
    page->setCurrentItem(item);
    // A switch row is either a check box, which is flipped, or a two-entry combo, which 1 minus
    // the index moves to the other entry.
    if (QCheckBox *check = checkOf(item))
        check->setChecked(!check->isChecked());
    else
        comboOf(item)->setCurrentIndex(1 - comboOf(item)->currentIndex());
    QVERIFY(!c.checkValues_Parameters(page.get()));
    QCOMPARE(c.save_Parameters(page.get()), 0);
    QString expected = original;
    expected.replace(QRegularExpression(QStringLiteral("\\n") + key + QStringLiteral("(\\s+)\\w+;")),
                     QStringLiteral("\n") + key + QStringLiteral("\\1") + toggled + QStringLiteral(";"));
    COMPARE_TEXT(project.read(controlDict), expected);
    QVERIFY(recorder.boxes.isEmpty());
}

void TestFileControlDict::residualsSwitch()
{
    CaseFolder project;
    QVERIFY(project.write(controlDict, fileWith(parameterText(), golden(QStringLiteral("block_probes.golden")))));
    FileControlDict c(project.path());
    QCOMPARE(c.load(), 0);
    const QString probes = golden(QStringLiteral("block_probes.golden"));

    auto on = parametersPage(c, true);
    // The ticked box appends the residuals block after the probes block.
    QCOMPARE(c.save_Parameters(on.get()), 0);
    const QString withResiduals = fileWith(parameterText(), probes + golden(QStringLiteral("block_residuals.golden")));
    COMPARE_TEXT(project.read(controlDict), withResiduals);
    QVERIFY(c.functions().residualsOn);
    // Saving again with the box still ticked adds no second block.
    QCOMPARE(c.save_Parameters(on.get()), 0); // unchanged box: unchanged block
    COMPARE_TEXT(project.read(controlDict), withResiduals);

    auto off = parametersPage(c, false);
    // The unticked box removes the block and leaves the probes as they were.
    QCOMPARE(c.save_Parameters(off.get()), 0);
    COMPARE_TEXT(project.read(controlDict), fileWith(parameterText(), probes));
    QVERIFY(!c.functions().residualsOn);

    // A file without a functions dictionary gets one for the block.
    QVERIFY(project.write(controlDict, headerText() + parameterText() + closingRule()));
    FileControlDict bare(project.path());
    QCOMPARE(bare.load(), 0);
    auto bareOn = parametersPage(bare, true);
    QCOMPARE(bare.save_Parameters(bareOn.get()), 0);
    FileControlDict reread(project.path());
    QCOMPARE(reread.load(), 0);
    QVERIFY(reread.functions().residualsOn);
}

void TestFileControlDict::applicationEdits()
{
    MessageRecorder recorder;
    CaseFolder project;
    QVERIFY(project.write(controlDict, golden(QStringLiteral("controlDict_default.golden"))));
    FileControlDict c(project.path());
    QCOMPARE(c.load(), 0);

    const auto built = simulationPage(c);
    QTreeWidget &page = *built;
    // The application row holds a combo of solver names.
    QTreeWidgetItem *solver = page.topLevelItem(SimulationRows::Application);
    comboOf(solver)->setCurrentText(QStringLiteral("interFoam"));

    // A white row is not written.
    QCOMPARE(c.save_Application(&page), 0);
    QVERIFY(project.read(controlDict).contains(QStringLiteral("application     tiDlox;")));

    page.setCurrentItem(solver);
    // Checking the current row accepts and stores the name. Only then does the save write it.
    QVERIFY(!c.checkValues_Application(&page));
    QCOMPARE(c.application(), QStringLiteral("interFoam"));
    QCOMPARE(c.save_Application(&page), 0);
    QVERIFY(project.read(controlDict).contains(QStringLiteral("application     interFoam;")));

    // Anything but a plain command name is refused and never stored or written.
    comboOf(solver)->setEditable(true); // a text only another tool could put there
    comboOf(solver)->setCurrentText(QStringLiteral("interFoam && reboot"));
    // The command text is refused with one box. The stored name and the file keep interFoam.
    QVERIFY(c.checkValues_Application(&page));
    QCOMPARE(c.application(), QStringLiteral("interFoam"));
    QCOMPARE(recorder.boxes.size(), 1);
    QCOMPARE(c.save_Application(&page), 0);
    QVERIFY(project.read(controlDict).contains(QStringLiteral("application     interFoam;")));

    // With another row current, the check finds nothing to refuse.
    page.setCurrentItem(page.topLevelItem(1));
    QVERIFY(!c.checkValues_Application(&page));
}

// Builds the application object and runs every slot. The moc include below is needed because the
// class with Q_OBJECT is declared in this file.
QTEST_MAIN(TestFileControlDict)
#include "tst_FileControlDict.moc"
