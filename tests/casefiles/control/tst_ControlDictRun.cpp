// A real interFoam run (through the tiDlox stand-in) on a case whose
// controlDict this code wrote, sampling through every function object the
// pages can add, the residuals too: the results must land where the
// post-process pages read them, and the solver must drop none of them.

#include "CaseFolder.h"
#include "ControlDictKit.h"
#include "FileBlockMeshDict.h"
#include "FileControlDict.h"
#include "FoamExpanded.h"
#include "GoldenFile.h"
#include "MessageRecorder.h"
#include "OpenFoamCase.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QtTest>

using namespace ControlDictKit;

namespace {

// The base case: x 0..2, y 0..0.1, z 0..1, water below z = 0.5.
const VerticesStruct CaseBox{0, 0, 0, 2, 0.1, 1};

// Every file under folder at any depth, as a sorted path relative to folder with "/" between
// parts; the checks after the run look these up by exact path, such as "probes/0/U".
QStringList filesBelow(const QString &folder)
{
    QStringList files;
    QDirIterator it(folder, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        files.append(QDir(folder).relativeFilePath(it.next()));
    files.sort();
    return files;
}

// A received controlDict whose lines run every way: vertical (the table's
// own shape), along x, and damBreak's gauge along y sampled at faces.
const QString ReceivedLines = QStringLiteral(
    "FoamFile\n{\n    version     2.0;\n    format      ascii;\n    class       dictionary;\n"
    "    object      controlDict;\n}\n\napplication     interFoam;\nstartFrom       startTime;\nstartTime       0;\n"
    "stopAt          endTime;\nendTime         1;\ndeltaT          0.001;\nwriteControl    timeStep;\n"
    "writeInterval   100;\n\nfunctions\n{\n    line\n    {\n        type            sets;\n"
    "        libs            (sampling);\n        writeControl    writeTime;\n"
    "        interpolationScheme cellPoint;\n        setFormat       raw;\n        sets\n        (\n"
    "            lineV\n            {\n                type            uniform;\n"
    "                axis            distance;\n                start           ( 2 0.05 0.0 );\n"
    "                end             ( 2 0.05 0.7 );\n                nPoints         101;\n            }\n\n"
    "            lineX\n            {\n                type    uniform;\n                axis    distance;\n"
    "                start   ( 1 0.05 0.2 );\n                end     ( 9 0.05 0.2 );\n"
    "                nPoints 81;\n            }\n\n"
    "            gauge_1\n            {\n                type    face;\n                axis    y;\n"
    "                start   (0.02 0.20 0.005);\n                end     (0.02 0.25 0.005);\n"
    "                nPoints 100;\n            }\n        );\n        fields          (alpha.water);\n    }\n}\n");

/// Every entry of controlDict as foamDictionary reads it, numbers with 15 digits.
QMap<QString, QString> readByOpenFoam(const QString &folder, QString &error)
{
    // With -expand and 15 digits, the map's keys are entry paths such as
    // "functions/line/sets/lineV/nPoints", and values are compared as text, so a change in the
    // fifteenth digit shows.
    const OpenFoamCase::Result read =
        OpenFoamCase::run(folder, QStringLiteral("foamDictionary -expand -precision 15 system/controlDict"));
    // On a failing exit the report goes to error and the map holds whatever parse makes of the
    // output; callers check error before using the map.
    if (read.exitCode != 0)
        error = read.report();
    return FoamExpanded::Dictionary::parse(read.output).entries;
}

} // namespace

class TestControlDictRun : public QObject
{
    Q_OBJECT

private slots:
    void solverSamplesThroughWrittenFunctionObjects();
    void oneLineEditedTheOthersAsReceived_data();
    void oneLineEditedTheOthersAsReceived();
};

void TestControlDictRun::solverSamplesThroughWrittenFunctionObjects()
{
    MessageRecorder recorder;
    CaseFolder dir;
    // The base case's controlDict is removed, so FileControlDict has to build one of its own;
    // load() is expected to give 1 for the missing file and 0 once the pages have written it.
    QVERIFY(OpenFoamCase::writeBaseCase(dir.path()));
    QVERIFY(QFile::remove(dir.filePath(QStringLiteral("system/controlDict"))));

    FileControlDict c(dir.path());
    QCOMPARE(c.load(), 1);

    // A short run: the Parameters page, its residuals ticked, then the whole file is written.
    auto parameters = parametersPage(c, true);
    // Row 0 is startFrom; its combo is set to startTime and the row made current, and a false from
    // the check is expected, here and after each edit.
    comboOf(parameters->topLevelItem(0))->setCurrentText(QStringLiteral("startTime"));
    parameters->setCurrentItem(parameters->topLevelItem(0));
    QVERIFY(!c.checkValues_Parameters(parameters.get()));
    // Top-level indices of parametersPage: 1 endTime, 2 deltaT, 4 writeInterval, 14 maxDeltaT. An
    // endTime of 0.02 with a deltaT of 0.001 keeps the solver run short.
    const QList<QPair<int, QString>> edits = {{1, QStringLiteral("0.02")}, {2, QStringLiteral("0.001")},
                                              {4, QStringLiteral("0.01")}, {14, QStringLiteral("0.005")}};
    for (const auto &edit : edits) {
        editItem(parameters->topLevelItem(edit.first), edit.second);
        // Each edit is checked on its own, so a refused value fails at the edit that made it.
        QVERIFY(!c.checkValues_Parameters(parameters.get()));
    }
    QCOMPARE(c.save_Parameters(parameters.get()), 0);

    // Row 0 of the table is the new probe; its cells become (1, 0.05, 0.25), inside CaseBox's x
    // 0..2, y 0..0.1, z 0..1.
    c.newItem_PunProbes(0);
    auto probes = probeTable(c);
    const QStringList point = {QStringLiteral("1"), QStringLiteral("0.05"), QStringLiteral("0.25")};
    for (int column = 0; column < 3; ++column) {
        editCell(*probes, 0, column, point.at(column));
        QVERIFY(!c.checkValues_PunProbes(probes.get(), CaseBox));
    }
    // U and p are ticked; the run's check looks for probes/0/U.
    Boxes probeFields(c, {QStringLiteral("chkFieldsU"), QStringLiteral("chkFieldsP")});
    QCOMPARE(c.save_PunProbes(probes.get(), probeFields.list), 0);

    // The new line runs from the box's z min to z max; only its x and y cells are set (columns 0
    // and 1, to 1 and 0.05), which places it upright through the middle of the box.
    const Sets line = c.newItem_Lines(QStringLiteral("line1"), CaseBox.zMin, CaseBox.zMax);
    auto lines = lineTable(c);
    editCell(*lines, 0, 0, QStringLiteral("1"));
    QVERIFY(!c.checkValues_Lines(lines.get(), CaseBox));
    editCell(*lines, 0, 1, QStringLiteral("0.05"));
    QVERIFY(!c.checkValues_Lines(lines.get(), CaseBox));
    Boxes lineFields(c, {QStringLiteral("chkFieldsU"), QStringLiteral("chkFieldsAlphaWater")});
    QCOMPARE(c.save_Lines(lines.get(), lineFields.list), 0);

    // The free surface, forces on bottom and pressure on outlet are added; the post-processing
    // folders checked later are named after the forces and pressure names.
    QCOMPARE(c.save_FreeSurfaces(true), 0);
    const Forces forces = c.newItem_Forces(QStringLiteral("forcesbottom_1"), QStringLiteral("bottom"));
    const Press press = c.newItem_Press(QStringLiteral("pressoutlet_1"), QStringLiteral("outlet"));
    // Any message box recorded so far fails the test, its texts shown.
    QVERIFY2(recorder.boxes.isEmpty(), qPrintable(recorder.texts().join(QLatin1Char('\n'))));

    // A fresh object loads the file, so the checks read what reached disk; its endTime must be the
    // 0.02 typed on the Parameters page.
    FileControlDict written(dir.path());
    QCOMPARE(written.load(), 0);
    QCOMPARE(written.endTime(), 0.02);

    const OpenFoamCase::Result run = OpenFoamCase::runSolver(dir.path(), written.application());
    QVERIFY2(run.ranToEnd(), qPrintable(run.report()));

    const QString results = dir.filePath(QStringLiteral("postProcessing"));
    const QStringList files = filesBelow(results);
    const QString listing = files.join(QLatin1Char('\n'));
    QVERIFY2(files.contains(QStringLiteral("probes/0/U")), qPrintable(listing));
    bool lineFile = false;
    for (const QString &file : files) {
        const QStringList parts = file.split(QLatin1Char('/'));
        if (parts.size() == 3 && parts.at(0) == QLatin1String("line") && parts.at(2).contains(QStringLiteral("alpha.water"))
            && parts.at(2).startsWith(line.name + QLatin1Char('_')))
            lineFile = true;
    }
    QVERIFY2(lineFile, qPrintable(listing));
    // For freeSurface and the pressure object, any file at all counts.
    QVERIFY2(!filesBelow(dir.filePath(QStringLiteral("postProcessing/freeSurface"))).isEmpty(), qPrintable(listing));
    QVERIFY2(files.contains(forces.name + QStringLiteral("/0/force.dat")), qPrintable(listing));
    QVERIFY2(!filesBelow(dir.filePath(QStringLiteral("postProcessing/") + press.name)).isEmpty(),
             qPrintable(listing));
    QVERIFY2(files.contains(QStringLiteral("residuals/0/solverInfo.dat")), qPrintable(listing));
    // Every block we wrote is a function object the toolbox knows, written
    // with the keys it reads without a warning.
    for (const QString &said : {QStringLiteral("Unknown function type"), QStringLiteral("Using deprecated")})
        QVERIFY2(!run.output.contains(said), qPrintable(run.output.right(3000)));
    // The solver's error stream is checked separately from its output.
    QVERIFY2(!run.errors.contains(QStringLiteral("deemed to be")), qPrintable(run.errors));
}

void TestControlDictRun::oneLineEditedTheOthersAsReceived_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("typed");         // into lineV's row
    QTest::addColumn<QStringList>("changes");   // what OpenFOAM then reads otherwise
    QTest::addColumn<QStringList>("rewritten"); // the bytes of the file that change: before, after, ...

    const QString sets = QStringLiteral("functions/line/sets/lineV/");
    // Column 4 is nPoints: only that entry changes in what OpenFOAM reads, and only its line of
    // text changes.
    QTest::newRow("nPoints") << 4 << "121" << QStringList{sets + "nPoints: 121"}
                             << QStringList{"nPoints         101;", "nPoints         121;"};
    // Column 0 is x, which the table shares between start and end, so both change. The changes
    // come in key order, end before start, and the text keeps "0.0" where OpenFOAM reads 0.
    QTest::newRow("X with every digit typed")
        << 0 << "3.0000004" << QStringList{sets + "end: ( 3.0000004 0.05 0.7 )", sets + "start: ( 3.0000004 0.05 0 )"}
        << QStringList{"( 2 0.05 0.0 )", "( 3.0000004 0.05 0.0 )", "( 2 0.05 0.7 )", "( 3.0000004 0.05 0.7 )"};
    // Column 3 is end z; all 15 typed digits must survive, which the -precision 15 read can show.
    QTest::newRow("Zmax with 15 digits") << 3 << "0.612345678901234"
                                         << QStringList{sets + "end: ( 2 0.05 0.612345678901234 )"}
                                         << QStringList{"( 2 0.05 0.7 )", "( 2 0.05 0.612345678901234 )"};
}

// One cell of the vertical line edited and the table saved: OpenFOAM reads
// every entry as before but the one edited, with the digits typed, and the
// lines the table cannot show (along x, along y by faces) are as received,
// byte for byte.
void TestControlDictRun::oneLineEditedTheOthersAsReceived()
{
    QFETCH(int, column);
    QFETCH(QString, typed);
    QFETCH(QStringList, changes);
    QFETCH(QStringList, rewritten);
    MessageRecorder recorder;
    CaseFolder dir;
    QVERIFY(dir.write(QStringLiteral("system/controlDict"), ReceivedLines));
    QString error;
    const QMap<QString, QString> before = readByOpenFoam(dir.path(), error);
    QVERIFY2(error.isEmpty(), qPrintable(error));

    FileControlDict c(dir.path());
    QCOMPARE(c.load(), 0);
    auto lines = lineTable(c);
    // Three sets give three rows, and only row 0, the vertical line, is expected to be editable.
    QCOMPARE(lines->rowCount(), 3);
    QVERIFY(bool(lines->item(0, 0)->flags() & Qt::ItemIsEditable));
    for (int row : {1, 2})
        QVERIFY(!(lines->item(row, 0)->flags() & Qt::ItemIsEditable));
    editCell(*lines, 0, column, typed);
    // The box is widened to x 0..10 and y 0..1 so the received lines fit inside it: lineX reaches
    // x 9 and gauge_1 reaches y 0.25.
    QVERIFY(!c.checkValues_Lines(lines.get(), VerticesStruct{0, 0, 0, 10, 1, 1}));
    Boxes fields(c, {QStringLiteral("chkFieldsAlphaWater")});
    QCOMPARE(c.save_Lines(lines.get(), fields.list), 0);
    QVERIFY2(recorder.boxes.isEmpty(), qPrintable(recorder.texts().join(QLatin1Char('\n'))));

    const QMap<QString, QString> after = readByOpenFoam(dir.path(), error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QStringList changed;
    // Entries that are new or differ are listed first, in the map's key order, then vanished ones
    // as "gone", so the rows' changes must follow that order.
    for (auto it = after.cbegin(); it != after.cend(); ++it) {
        if (before.value(it.key()) != it.value())
            changed.append(it.key() + QStringLiteral(": ") + it.value());
    }
    for (auto it = before.cbegin(); it != before.cend(); ++it) {
        if (!after.contains(it.key()))
            changed.append(it.key() + QStringLiteral(": gone"));
    }
    QCOMPARE(changed, changes);
    QString expected = ReceivedLines;
    // The rewritten texts are taken in before/after pairs, and replace changes every occurrence;
    // each "before" text appears once in ReceivedLines.
    for (int k = 0; k + 1 < rewritten.size(); k += 2)
        expected.replace(rewritten.at(k), rewritten.at(k + 1));
    COMPARE_TEXT(dir.read(QStringLiteral("system/controlDict")), expected);
}

QTEST_MAIN(TestControlDictRun)
#include "tst_ControlDictRun.moc"
