/*
 * Tests ClassPatches, the boundary-condition model of a field file, at three levels. The first is
 * the record model: which condition a DataPatches record reports, how a reset leaves one
 * condition, and how quoted patterns expand over mesh patches. The second is field text written to
 * and read from temporary case folders. The third is the patch editor tree, whose combo and value
 * rows go through checkValues and are written by save_Patches. The helpers build records by name
 * and type, fill several condition slots at once, and summarise a record list as "name:type"
 * strings. Most cases write a file under 0.orig, load it through TestField, and compare the saved
 * text to the input, a golden file, or an edited copy of the input.
 */
#include "CaseFolder.h"
#include "ClassPatches.h"
#include "DictionaryText.h"
#include "EntryRows.h"
#include "FieldTestKit.h"
#include "GoldenFile.h"
#include "MessageRecorder.h"
#include "MyTree.h"
#include "SharedConstants.h"

#include <QComboBox>
#include <QDir>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QtTest>

#include <memory>

namespace {

// Golden and fixture files for this test sit here. The trailing slash lets file names be appended
// directly.
const QString dataDir = QStringLiteral(TIDLOX_TEST_DATA_DIR "/casefiles/fields/");

// Every field of a record but the kept text, to compare records whole.
QString fields(const DataPatches &r)
{
    // Vectors print as "(a b c)" and numbers through QString::number, so two records give the same
    // string only when every slot's type text and parameters agree.
    const auto v = [](const QList<double> &list) {
        QStringList words;
        for (double d : list)
            words.append(QString::number(d));
        return QStringLiteral("(") + words.join(QLatin1Char(' ')) + QStringLiteral(")");
    };
    const auto n = [](double d) { return QString::number(d); };
    // Joining with '|' keeps each slot at a fixed position, so a mismatch shows where it lies.
    // keptLines is left out because built records and records read back differ in it.
    return QStringList{r.name, r.zeroGradient, r.slip, r.waveAlpha, n(r.waveAlphaValue), r.kqRWallFunction,
                       n(r.kqRWallFunctionValue), r.epsilonWallFunction, n(r.epsilonWallFunctionValue),
                       r.omegaWallFunction, n(r.omegaWallFunctionValue), r.fixedFluxPressure,
                       n(r.fixedFluxPressureValue), r.nutkWallFunction, n(r.nutkWallFunctionValue), r.calculated,
                       n(r.calculatedValue), r.inletOutlet, n(r.inletOutletValue), n(r.inletOutletInletValue),
                       r.waveVelocity, v(r.waveVelocityVector), r.movingWallVelocity, v(r.movingWallVelocityVector),
                       r.fixedValue, v(r.fixedValueVector), r.pressureInletOutletVelocity,
                       v(r.pressureInletOutletVelocityVector), r.totalPressure, n(r.totalPressureValue),
                       n(r.totalPressureU), n(r.totalPressurePhi), n(r.totalPressureRho), n(r.totalPressurePsi),
                       n(r.totalPressureGamma), n(r.totalPressureP0), r.nutkRoughWallFunction,
                       n(r.nutkRoughWallFunctionValue), n(r.nutkRoughWallFunctionKs), n(r.nutkRoughWallFunctionCs),
                       r.waveMaker, v(r.waveMakerVector), r.waveMakerMotionType, r.otherType}
        .join(QLatin1Char('|'));
}

// "name:type" per record; a "*" marks an entry kept as the file wrote it.
QString summary(const ClassPatches &model, const QList<DataPatches> &records)
{
    // Example: a read record named "bottom" holding noSlip with kept lines gives "bottom:noSlip*".
    // A record built here has no kept lines and gets no star.
    QStringList items;
    for (const DataPatches &r : records)
        items.append(r.name + QLatin1Char(':') + model.get_Patch_Type(r)
                     + (r.keptLines.isEmpty() ? QString() : QStringLiteral("*")));
    return items.join(QStringLiteral(", "));
}

// setInit_Patches_Data resets the record to the given condition's defaults. A record made this way
// reports that type alone, and the name is set first.
DataPatches named(const ClassPatches &model, const QString &name, const QString &type)
{
    DataPatches record;
    record.name = name;
    model.setInit_Patches_Data(record, type);
    return record;
}

// Each mesh patch gets type "patch", zero counts and an empty last member. Only the names matter
// to the expansion tests.
QList<Boundary> meshPatches(const QStringList &names)
{
    QList<Boundary> list;
    for (const QString &name : names)
        list.append({name, QStringLiteral("patch"), 0, 0, 0, {}});
    return list;
}

// Fills one slot with made-up parameters without emptying the others, as the setters do.
void fill(const ClassPatches &m, DataPatches &r, const QString &type)
{
    // Each load_ call fills one condition's slot with distinct made-up values, so later checks can
    // see which slots a reset touched. The inletOutlet call leaves 0.5 in inletOutletValue, which
    // resetDefaults relies on. Types with no slot, "empty" included, go to otherType.
    const auto &t = LstTypePatches;
    if (type == t.zeroGradient)
        m.load_Patch_ZeroGradient(r, type);
    else if (type == t.slip)
        m.load_Patch_Slip(r, type);
    else if (type == t.waveAlpha)
        m.load_Patch_WaveAlpha(r, type, 0.1);
    else if (type == t.kqRWallFunction)
        m.load_Patch_KqRWallFunction(r, type, 0.2);
    else if (type == t.epsilonWallFunction)
        m.load_Patch_EpsilonWallFunction(r, type, 0.3);
    else if (type == t.omegaWallFunction)
        m.load_Patch_OmegaWallFunction(r, type, 0.4);
    else if (type == t.fixedFluxPressure)
        m.load_Patch_FixedFluxPressure(r, type, 0.5);
    else if (type == t.nutkWallFunction)
        m.load_Patch_NutkWallFunction(r, type, 0.6);
    else if (type == t.calculated)
        m.load_Patch_Calculated(r, type, 0.7);
    else if (type == t.inletOutlet)
        m.load_Patch_InletOutlet(r, type, 0.7, 0.5);
    else if (type == t.waveVelocity)
        m.load_Patch_WaveVelocity(r, type, 1, 2, 3);
    else if (type == t.movingWallVelocity)
        m.load_Patch_MovingWallVelocity(r, type, 1, 2, 3);
    else if (type == t.fixedValue)
        m.load_Patch_FixedValue(r, type, 1, 2, 3);
    else if (type == t.pressureInletOutletVelocity)
        m.load_Patch_PressureInletOutlet(r, type, 1, 2, 3);
    else if (type == t.totalPressure)
        m.load_Patch_TotalPressure(r, type, false, false, false, true, 5, 7, 9);
    else if (type == t.nutkRoughWallFunction)
        m.load_Patch_NutkRoughWallFunction(r, type, 1, 2, 3);
    else if (type == t.waveMaker)
        m.load_Patch_WaveMaker(r, type, 1, 2, 3, QStringLiteral("flap"));
    else
        r.otherType = type;
}

const QString header = QStringLiteral("FoamFile\n"
                                      "{\n"
                                      "    version     2.0;\n"
                                      "    format      ascii;\n"
                                      "    class       volScalarField;\n"
                                      "    object      alpha.water;\n"
                                      "}\n");

// Tests change the internal field by replacing the "uniform 0;" this inserts.
QString fieldText(const QString &body)
{
    return header + QStringLiteral("dimensions      [0 0 0 0 0 0 0];\ninternalField   uniform 0;\n") + body;
}

// The file a TestField with the default name reads under its project folder. The load faults quote
// this path.
QString fieldPath(const CaseFolder &dir)
{
    return dir.filePath(QStringLiteral("0.orig/alpha.water"));
}

// The && stops before writing when 0.orig cannot be created, and either failure returns false.
bool writeField(const CaseFolder &dir, const QString &text)
{
    return QDir(dir.path()).mkpath(QStringLiteral("0.orig")) && GoldenFile::write(fieldPath(dir), text);
}

} // namespace

class TestClassPatches : public QObject
{
    Q_OBJECT

private slots:
    void typeOrder_data();
    void typeOrder();
    void resetDefaults_data();
    void resetDefaults();
    void wildcardExpansion_data();
    void wildcardExpansion();
    void lookupFindsFirstRecord();

    void bodyLines();
    void everyConditionRoundTrips();
    void readerLayouts_data();
    void readerLayouts();
    void internalFieldKnownFromItsFirstWords_data();
    void internalFieldKnownFromItsFirstWords();
    void bigFieldGivenCellByCellIsNeverWritten_data();
    void bigFieldGivenCellByCellIsNeverWritten();
    void totalPressureReadsIntegers();
    void fileWithoutHeaderKeepsLines();
    void unreadFileIsNotEmptiedBySave();

    void keptEntriesSurviveLoadAndSave();
    void pickingAConditionReplacesAKeptEntry();
    void treeSaveWritesChosenConditions();
    void newFileIsWrittenFromRecords();
    void editChecks_data();
    void editChecks();
    void comboChangeResetsRecord();
    void firstEditCreatesRecord();
    void waveMakerSettingsSurviveSaves();
    void unshownSettingsSurviveSaves();
    void emptyPatchWithoutAnEntryIsLeftToOpenFoam();
    void readOnlyConditionIsLeftAsItStands();
    void patchWithoutTypeIsNotWritten();
};

// --- model --------------------------------------------------------------------------

void TestClassPatches::typeOrder_data()
{
    // filled lists condition types put into one record, in order. expected is the single type
    // get_Patch_Type reports for the result.
    QTest::addColumn<QStringList>("filled");
    QTest::addColumn<QString>("expected");

    QTest::newRow("new record") << QStringList{} << "empty";
    // The reported type follows a fixed order of slots, not the order they were filled: slip was
    // set first, yet zeroGradient is reported.
    QTest::newRow("slip then zeroGradient") << QStringList{"slip", "zeroGradient"} << "zeroGradient";
    QTest::newRow("waveAlpha then kqR") << QStringList{"waveAlpha", "kqRWallFunction"} << "kqRWallFunction";
    QTest::newRow("fixedValue before totalPressure") << QStringList{"totalPressure", "fixedValue"} << "fixedValue";
    QTest::newRow("calculated before nutkRough") << QStringList{"nutkRoughWallFunction", "calculated"}
                                                  << "calculated";
    // A foreign type held in otherType loses to any known slot that holds a value, and is reported
    // only when no slot is filled.
    QTest::newRow("a known slot before a foreign type") << QStringList{"noSlip", "waveMaker"} << "waveMaker";
    QTest::newRow("foreign type alone") << QStringList{"noSlip"} << "noSlip";
}

// A default-constructed record with nothing filled reports "empty", as the first data row expects.
void TestClassPatches::typeOrder()
{
    QFETCH(QStringList, filled);
    QFETCH(QString, expected);
    ClassPatches model;
    DataPatches record;
    for (const QString &type : filled)
        fill(model, record, type);
    QCOMPARE(model.get_Patch_Type(record), expected);
}

void TestClassPatches::resetDefaults_data()
{
    // type is what the reset is given; expectedEntry is the full text write_Patches_Data must
    // produce for record "p".
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("expectedType");
    QTest::addColumn<QString>("expectedEntry");

    const QString head = QStringLiteral("    p\n    {\n        type            %1;\n");
    const QString tail = QStringLiteral("    }\n");
    // Example: entry("slip", "") gives "    p\n    {\n        type            slip;\n    }\n", the
    // same 16-column key alignment the writer uses.
    const auto entry = [&](const QString &type, const QString &lines) { return head.arg(type) + lines + tail; };

    QTest::newRow("empty") << "empty" << "empty" << entry("empty", "");
    QTest::newRow("zeroGradient") << "zeroGradient" << "zeroGradient" << entry("zeroGradient", "");
    QTest::newRow("slip") << "slip" << "slip" << entry("slip", "");
    for (const char *type : {"waveAlpha", "kqRWallFunction", "epsilonWallFunction", "omegaWallFunction",
                             "fixedFluxPressure", "nutkWallFunction", "calculated"})
        QTest::newRow(type) << type << type << entry(type, "        value           uniform 0;\n");
    QTest::newRow("inletOutlet") << "inletOutlet" << "inletOutlet"
                                 << entry("inletOutlet", "        inletValue      uniform 0;\n"
                                                         "        value           uniform 0;\n");
    // Vector conditions reset to a value of three zeros, written as "uniform (0 0 0)", where
    // scalar conditions write "uniform 0".
    for (const char *type : {"waveVelocity", "movingWallVelocity", "fixedValue", "pressureInletOutletVelocity"})
        QTest::newRow(type) << type << type << entry(type, "        value           uniform (0 0 0);\n");
    // gamma as v1912 writes it back while psi is none (it takes 1, whatever the file says).
    QTest::newRow("totalPressure: gamma 1") << "totalPressure" << "totalPressure"
                                            << entry("totalPressure", "        U               U;\n"
                                                                      "        phi             phi;\n"
                                                                      "        rho             rho;\n"
                                                                      "        psi             none;\n"
                                                                      "        gamma           1;\n"
                                                                      "        p0              uniform 0;\n"
                                                                      "        value           uniform 0;\n");
    QTest::newRow("nutkRoughWallFunction") << "nutkRoughWallFunction" << "nutkRoughWallFunction"
                                           << entry("nutkRoughWallFunction", "        value           uniform 0;\n"
                                                                             "        Ks              0;\n"
                                                                             "        Cs              0;\n");
    QTest::newRow("waveMaker: vector back to three zeros")
        << "waveMaker" << "waveMaker"
        << entry("waveMaker", "        value           uniform (0 0 0);\n"
                              "        motionType      ;\n"
                              "        x0              (0 0 0);\n"
                              "        n               (1 0 0);\n"
                              "        waveHeight      0.06;\n"
                              "        initialDepth    0.25;\n"
                              "        wavePeriod      2.0;\n"
                              "        rampTime        2.0;\n"
                              "        wavePhase       0;\n");
    // The placeholder is kept as the record's type, but no condition is written for it, so its
    // entry comes out as empty.
    QTest::newRow("placeholder: held, written as empty") << CboStringDefault << CboStringDefault
                                                         << entry("empty", "");
}

void TestClassPatches::resetDefaults()
{
    QFETCH(QString, type);
    QFETCH(QString, expectedType);
    QFETCH(QString, expectedEntry);
    ClassPatches model;
    // A record that held everything: the reset must leave exactly one condition.
    DataPatches record;
    record.name = QStringLiteral("p");
    for (const QString &other : LstTypePatches.all())
        fill(model, record, other == LstTypePatches.empty ? QStringLiteral("noSlip") : other);
    // With kept lines present, the exact entry compare below also proves that a reset writes the
    // condition afresh instead of the kept text.
    record.keptLines = QStringList{QStringLiteral("    {"), QStringLiteral("    }")};

    model.setInit_Patches_Data(record, type);
    QCOMPARE(model.get_Patch_Type(record), expectedType);
    COMPARE_TEXT(model.write_Patches_Data(record), expectedEntry);
    QCOMPARE(record.name, QStringLiteral("p"));
    if (type != LstTypePatches.inletOutlet)
        QCOMPARE(record.inletOutletValue, 0.5); // parameters of other conditions are left alone
    if (type == LstTypePatches.waveMaker)
        QCOMPARE(record.waveMakerVector, (QList<double>{0, 0, 0}));
}

void TestClassPatches::wildcardExpansion_data()
{
    // Each record is given as "name:type". Quoted names are patterns and unquoted names are patch
    // entries, as the rows show.
    QTest::addColumn<QStringList>("records"); // "name:type"
    QTest::addColumn<QStringList>("mesh");
    QTest::addColumn<QString>("expected");

    // The pattern record itself is replaced by one record per matched mesh patch, listed in mesh
    // order.
    QTest::newRow("all patches") << QStringList{"\".*\":zeroGradient"} << QStringList{"inlet", "outlet"}
                                 << "inlet:zeroGradient, outlet:zeroGradient";
    // OpenFOAM tries the patterns from the last written to the first.
    QTest::newRow("a later pattern wins over an earlier one")
        << QStringList{"\"wall.*\":slip", "\".*\":zeroGradient"} << QStringList{"wallA", "inlet"}
        << "wallA:zeroGradient, inlet:zeroGradient";
    // Written last, "wall.*" takes wallA, while ".*" still takes inlet, because wallA's name does
    // not match "wall.*"... rather, inlet does not match "wall.*".
    QTest::newRow("a pattern after \".*\" wins over it")
        << QStringList{"\".*\":zeroGradient", "\"wall.*\":slip"} << QStringList{"wallA", "inlet"}
        << "wallA:slip, inlet:zeroGradient";
    // mixerVesselAMI's U: ".*" first, then a patch of its own and a pattern without a star.
    QTest::newRow("a pattern of alternatives after \".*\"")
        << QStringList{"\".*\":fixedValue", "gasInlet:fixedValue", "outlet:pressureInletOutletVelocity",
                       "\"(shaftRotating|stirrer)\":slip", "\"AMI.*\":zeroGradient"}
        << QStringList{"gasInlet", "outlet", "shaftRotating", "stirrer", "vessel", "AMI1"}
        << "gasInlet:fixedValue, outlet:pressureInletOutletVelocity, shaftRotating:slip, stirrer:slip, "
           "vessel:fixedValue, AMI1:zeroGradient";
    // A record named after a mesh patch keeps that patch, and the pattern fills only the patches
    // left over.
    QTest::newRow("an entry of the patch's own name wins over patterns")
        << QStringList{"inlet:fixedValue", "\".*\":zeroGradient"} << QStringList{"inlet", "outlet"}
        << "inlet:fixedValue, outlet:zeroGradient";
    // "(front|back).*" takes backside too, and sea, matched by nothing, gets no record. Records
    // named after patches stay first, and expansions follow them.
    QTest::newRow("a regular expression matches the whole name")
        << QStringList{"\"(front|back).*\":empty", "top:slip"} << QStringList{"front", "back", "backside", "sea"}
        << "top:slip, front:empty, back:empty, backside:empty";
    // A pattern must match the whole name, so "frontier" is not taken by "(front|back)".
    QTest::newRow("a pattern without a star") << QStringList{"\"(front|back)\":empty"}
                                              << QStringList{"front", "back", "frontier"} << "front:empty, back:empty";
    QTest::newRow("case-sensitive") << QStringList{"\"Wall.*\":slip"} << QStringList{"wall"} << "";
    // With no mesh patches, patterns leave nothing behind, while a plain named entry stays even
    // though the mesh lacks it.
    QTest::newRow("no mesh patches") << QStringList{"\".*\":slip", "inlet:slip"} << QStringList{}
                                     << "inlet:slip";
    // A pattern that matches no mesh patch is dropped from the list, not kept as written.
    QTest::newRow("a pattern that matches nothing goes")
        << QStringList{"\"x.*\":slip", "\"in.*\":zeroGradient"} << QStringList{"inlet"} << "inlet:zeroGradient";
    // The copy made for mesh patch "wall*" is that patch's own entry, not a
    // pattern to expand again (which never ended).
    QTest::newRow("mesh patch named wall*")
        << QStringList{"\"wall.*\":slip"} << QStringList{"wall*", "wallB", "inlet"} << "wall*:slip, wallB:slip";
    // A word without quotes is no pattern to OpenFOAM, a star or not.
    QTest::newRow("entry named after mesh patch wall* is kept")
        << QStringList{"wall*:slip", "\".*\":zeroGradient"} << QStringList{"wall*"} << "wall*:slip";
}

void TestClassPatches::wildcardExpansion()
{
    QFETCH(QStringList, records);
    QFETCH(QStringList, mesh);
    QFETCH(QString, expected);
    ClassPatches model;
    QList<DataPatches> list;
    for (const QString &item : records) {
        // The split is at the last colon. "\".*\":zeroGradient" gives the name "\".*\"", quotes
        // included, as a field file writes it.
        const int colon = item.lastIndexOf(QLatin1Char(':'));
        list.append(named(model, item.left(colon), item.mid(colon + 1)));
    }
    // The second pass below must give the same summary, so expanded records are final.
    model.checkPatchBoundary(list, meshPatches(mesh));
    QCOMPARE(summary(model, list), expected);
    // Expanded records expand to themselves: a second pass changes nothing.
    model.checkPatchBoundary(list, meshPatches(mesh));
    QCOMPARE(summary(model, list), expected);
}

void TestClassPatches::lookupFindsFirstRecord()
{
    ClassPatches model;
    const QList<DataPatches> list = {named(model, "outlet", "slip"), named(model, "inlet", "fixedValue"),
                                     named(model, "inlet", "zeroGradient")};
    // "inlet" appears twice, and the first record, at index 1, is the one found.
    QCOMPARE(model.indexOf_Patches_data("inlet", list), 1);
    QCOMPARE(model.get_Patch_Type(model.get_Patches_Data("inlet", list)), QStringLiteral("fixedValue"));
    // The lookup is case-sensitive. A missing name gives -1, and get_Patches_Data then yields a
    // record that reports "empty".
    QCOMPARE(model.indexOf_Patches_data("Inlet", list), -1);
    QCOMPARE(model.get_Patch_Type(model.get_Patches_Data("Inlet", list)), QStringLiteral("empty"));
}

// --- body text ------------------------------------------------------------------------

void TestClassPatches::bodyLines()
{
    ClassPatches model;
    // The three arguments fill the first three dimensions and the other four stay 0, as the
    // written "[1 -1 -2 0 0 0 0]" shows.
    DimensionsPatches pressure = model.create_Dim(1, -1, -2);
    COMPARE_TEXT(model.write_Patches_Dimensions(pressure), QStringLiteral("dimensions      [1 -1 -2 0 0 0 0];\n"));
    COMPARE_TEXT(model.write_InternalField("uniform", 0, false), QStringLiteral("internalField   uniform 0;\n"));
    // For a vector field, the single value is repeated in all three components.
    COMPARE_TEXT(model.write_InternalField("uniform", 0.5, true),
                 QStringLiteral("internalField   uniform (0.5 0.5 0.5);\n"));
    // QString::number writes 1e-05 in that form. A content with no records still writes an empty
    // boundaryField block.
    COMPARE_TEXT(model.write_Patch(model.createPatch(pressure, 1e-05, QString()), false),
                 QStringLiteral("dimensions      [1 -1 -2 0 0 0 0];\n"
                                "internalField   uniform 1e-05;\n"
                                "boundaryField\n{\n}\n"));
}

// One record of every condition, both totalPressure forms, a placeholder and
// a nameless record: the golden file holds the exact entry texts, and the
// reader must give the records back.
void TestClassPatches::everyConditionRoundTrips()
{
    ClassPatches model;
    Patch content = model.createPatch(model.create_Dim(0, 1, -1), 0.5, QString());
    QList<DataPatches> &r = content.patches;
    // Returns a reference into r so each load_ call fills the record just appended. The reference
    // is used before the next append can move the list's storage.
    const auto add = [&](const QString &name, const QString &type) -> DataPatches & {
        r.append(named(model, name, type));
        return r.last();
    };
    add("pEmpty", "empty");
    add("pZeroGradient", "zeroGradient");
    add("pSlip", "slip");
    model.load_Patch_WaveAlpha(add("pWaveAlpha", "waveAlpha"), "waveAlpha", 0.5);
    model.load_Patch_KqRWallFunction(add("pKqR", "kqRWallFunction"), "kqRWallFunction", 0.1);
    model.load_Patch_InletOutlet(add("pInletOutlet", "inletOutlet"), "inletOutlet", 1, 0);
    model.load_Patch_EpsilonWallFunction(add("pEpsilon", "epsilonWallFunction"), "epsilonWallFunction", 0.0001);
    model.load_Patch_OmegaWallFunction(add("pOmega", "omegaWallFunction"), "omegaWallFunction", 2);
    model.load_Patch_WaveVelocity(add("pWaveVelocity", "waveVelocity"), "waveVelocity", 0, 0, 0);
    model.load_Patch_MovingWallVelocity(add("pMovingWall", "movingWallVelocity"), "movingWallVelocity", 1, 0, 0);
    model.load_Patch_FixedValue(add("pFixedValue", "fixedValue"), "fixedValue", 1, 2.5, -3);
    model.load_Patch_PressureInletOutlet(add("pPressureInletOutlet", "pressureInletOutletVelocity"),
                                         "pressureInletOutletVelocity", 0, 0, 0);
    model.load_Patch_FixedFluxPressure(add("pFixedFlux", "fixedFluxPressure"), "fixedFluxPressure", 0);
    // The two totalPressure records differ only in the last number, -1 here against 0 below. -1
    // gives the short form that carries only p0.
    model.load_Patch_TotalPressure(add("pTotalShort", "totalPressure"), "totalPressure", true, true, true, false, -1,
                                   0, -1);
    model.load_Patch_TotalPressure(add("pTotalFull", "totalPressure"), "totalPressure", true, true, true, false, -1,
                                   0, 0);
    model.load_Patch_NutkWallFunction(add("pNutk", "nutkWallFunction"), "nutkWallFunction", 0);
    model.load_Patch_NutkRoughWallFunction(add("pNutkRough", "nutkRoughWallFunction"), "nutkRoughWallFunction", 0.1,
                                           0.001, 0.5);
    model.load_Patch_Calculated(add("pCalculated", "calculated"), "calculated", 0);
    model.load_Patch_WaveMaker(add("pWaveMaker", "waveMaker"), "waveMaker", 1, 0, 0, "piston");
    // The placeholder is index 19 and the nameless record index 20. Counting from pEmpty at 0,
    // pTotalShort is 13, which the expected list below relies on.
    add("pPlaceholder", CboStringDefault);
    r.append(DataPatches()); // no name: no text

    const QString body = model.write_Patch(content, true);
    COMPARE_GOLDEN_FILE(body, dataDir + QStringLiteral("allConditions_body.golden"));

    CaseFolder dir;
    const QString path = dir.filePath(QStringLiteral("U"));
    const FoamFile written = model.create_CabFile(2.0, "ascii", "volVectorField", "U", QString());
    // The header says volVectorField and object U, and the reader must give that class back.
    QCOMPARE(model.save_File(path, written, body), 0);
    QStringList lines;
    FoamFile header;
    Patch read = model.createEmptyPatch();
    QCOMPARE(model.load_File(path, lines, header, read), 0);
    QCOMPARE(header.className, QStringLiteral("volVectorField"));
    QCOMPARE(read.internalType, QStringLiteral("uniform"));
    QCOMPARE(read.internalValue, 0.5);
    // create_Dim(0, 1, -1) put 1 in length and -1 in time.
    QCOMPARE(read.dimensions.length, 1);
    QCOMPARE(read.dimensions.time, -1);

    // What the file cannot carry: the short totalPressure form has only p0,
    // and a placeholder is written as empty; the nameless record has no entry.
    QList<DataPatches> expected = r.mid(0, r.size() - 1);
    DataPatches &shortForm = expected[13];
    // Read back, the short form holds neither the U, phi and rho flags nor the first numbers: they
    // become false and 0, with -1 still in the last one.
    model.load_Patch_TotalPressure(shortForm, "totalPressure", false, false, false, false, 0, 0, -1);
    expected[19] = named(model, "pPlaceholder", "empty");
    QCOMPARE(read.patches.size(), expected.size());
    for (int i = 0; i < expected.size(); ++i)
        QCOMPARE(fields(read.patches.at(i)), fields(expected.at(i)));
    // Written again, the text is the same, kept totalPressure entries included.
    COMPARE_TEXT(model.write_Patch(read, true), body);
}

void TestClassPatches::readerLayouts_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("expected");

    // %1 takes the entries, so field("") is a boundaryField block with nothing inside.
    const QString withBody = QStringLiteral("boundaryField\n{\n%1}\n");
    const auto field = [&](const QString &entries) { return fieldText(withBody.arg(entries)); };

    QTest::newRow("empty block") << field("") << 0 << "";
    // A file that has dimensions and internalField but no boundaryField is refused.
    QTest::newRow("no boundaryField") << fieldText("") << -1 << "";
    QTest::newRow("no dimensions") << header + "internalField   uniform 0;\nboundaryField\n{\n}\n" << -1 << "";
    // The page shows one number, so a vector internal field whose components differ, has only two
    // components, or has no value is refused with -1.
    QTest::newRow("vector internal of differing components")
        << QString(field("")).replace("uniform 0;", "uniform (0 0 1);") << -1 << "";
    QTest::newRow("vector internal of two components")
        << QString(field("")).replace("uniform 0;", "uniform (1 1);") << -1 << "";
    QTest::newRow("internal without a value") << QString(field("")).replace("uniform 0;", "uniform;") << -1 << "";
    // Kept as written, and shown with the condition OpenFOAM reads, never "empty" in its place.
    QTest::newRow("kqR without value line: kept, reads its type")
        << field("    wall\n    {\n        type            kqRWallFunction;\n    }\n") << 0 << "wall:kqRWallFunction*";
    QTest::newRow("nutkRough without Cs: kept, reads its type")
        << field("    wall\n    {\n        type nutkRoughWallFunction;\n        value uniform 0;\n        Ks 0.1;\n    }\n")
        << 0 << "wall:nutkRoughWallFunction*";
    QTest::newRow("value from a macro: kept")
        << field("    top\n    {\n        type inletOutlet;\n        inletValue $internalField;\n"
                 "        value $internalField;\n    }\n")
        << 0 << "top:inletOutlet*";
    QTest::newRow("value line without uniform: kept")
        << field("    wall\n    {\n        type fixedFluxPressure;\n        value 0;\n    }\n") << 0
        << "wall:fixedFluxPressure*";
    QTest::newRow("unknown type: kept under its own name")
        << field("    bottom\n    {\n        type noSlip;\n    }\n") << 0 << "bottom:noSlip*";
    // Without a type line the entry is reported as empty, yet it is kept, so the starred text is
    // what gets written back.
    QTest::newRow("entry without type: kept")
        << field("    inlet\n    {\n        value uniform 0;\n    }\n    outlet\n    {\n        type slip;\n    }\n")
        << 0 << "inlet:empty*, outlet:slip";
    QTest::newRow("one-line entry: read, the next too")
        << field("    inlet { type zeroGradient; }\n    outlet\n    {\n        type slip;\n    }\n") << 0
        << "inlet:zeroGradient, outlet:slip";
    // A type no slot holds, such as wedge, is reported under its own name and the entry is kept as
    // written.
    QTest::newRow("one-line entry of a type the slots cannot hold: its type")
        << field("    wedge1 {type wedge;}\n") << 0 << "wedge1:wedge*";
    QTest::newRow("bracket on the name line")
        << field("    inlet {\n        type fixedValue;\n        value uniform (1 0 0);\n    }\n") << 0
        << "inlet:fixedValue";
    QTest::newRow("comments and directives are no entries")
        << field("    #includeEtc \"caseDicts/setConstraintTypes\"\n    // the inlet\n    inlet\n    {\n"
                 "        type waveAlpha; // generated\n        value uniform 0;\n    }\n"
                 "    outlet\n    {\n        type zeroGradient;\n    }\n")
        << 0 << "inlet:waveAlpha, outlet:zeroGradient";
    QTest::newRow("type with a trailing comment")
        << field("    inlet\n    {\n        type slip; // wall\n    }\n") << 0 << "inlet:slip";
    // OpenFOAM merges the two: one patch, the last's values.
    QTest::newRow("two entries of one name: one, the last's, wildcard kept as written")
        << field("    \".*\"\n    {\n        type zeroGradient;\n    }\n    inlet\n    {\n        type slip;\n    }\n"
                 "    inlet\n    {\n        type zeroGradient;\n    }\n")
        << 0 << "\".*\":zeroGradient, inlet:zeroGradient";
    // The unterminated outlet entry is dropped and inlet is still read. The load still returns 0.
    QTest::newRow("unterminated entry ends the list")
        << fieldText("boundaryField\n{\n    inlet\n    {\n        type slip;\n    }\n    outlet\n    {\n") << 0
        << "inlet:slip";
}

void TestClassPatches::readerLayouts()
{
    QFETCH(QString, text);
    QFETCH(int, status);
    QFETCH(QString, expected);
    CaseFolder dir;
    QVERIFY(writeField(dir, text));
    TestField field(dir.path());
    QCOMPARE(field.load(), status);
    // The records are compared only when the load succeeded, because refused files have no list
    // worth checking.
    if (status == 0)
        QCOMPARE(summary(field, field.patch().patches), expected);
}

void TestClassPatches::internalFieldKnownFromItsFirstWords_data()
{
    // The text that replaces "uniform 0" as the value of internalField.
    QTest::addColumn<QString>("internal"); // the value of internalField
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("fault"); // the end of loadFault(); empty: read

    QString vectors;
    QString scalars;
    // 6000 cells make each list long. i % 7 keeps every scalar a single digit, so the one-line
    // list stays compact.
    for (int i = 0; i < 6000; ++i) {
        vectors += QStringLiteral("(0.%1 -0.2 0.03)\n").arg(i);
        scalars += QStringLiteral("%1 ").arg(i % 7);
    }
    const QString cannot = "which this page cannot show (one uniform number, for a vector the same in all three components)";
    QTest::newRow("a vector per cell") << "nonuniform List<vector>\n6000\n(\n" + vectors + ")\n" << -1
                                       << "the value of \"internalField\" is \"nonuniform List<vector>\", " + cannot;
    // Named by its start: the message names a line of megabytes no more than a short one.
    QTest::newRow("a number per cell, on one line")
        << "nonuniform List<scalar> 6000(" + scalars + ")" << -1
        << "the value of \"internalField\" is \"" + ("nonuniform List<scalar> 6000(" + scalars).left(80) + " ...\", "
               + cannot;
    QTest::newRow("one number") << "uniform 0.5" << 0 << "";
    QTest::newRow("one vector, its three components the same") << "uniform (2 2 2)" << 0 << "";
}

// A field given cell by cell is no value a page shows, and its first words
// say so: the check and the reading each go through the text once, and
// nothing goes through its list again to learn what it is.
void TestClassPatches::internalFieldKnownFromItsFirstWords()
{
    QFETCH(QString, internal);
    QFETCH(int, status);
    QFETCH(QString, fault);
    CaseFolder dir;
    const QString text = QString(fieldText("boundaryField\n{\n    inlet\n    {\n        type waveAlpha;\n"
                                          "        value uniform 1;\n    }\n}\n"))
                             .replace("uniform 0;", internal + ";");
    QVERIFY(writeField(dir, text));
    const qint64 inText = DictionaryText::tokens(text.toUtf8()).size();

    TestField field(dir.path());
    // tokensRead() is a running count, so only the difference across load() is measured.
    const qint64 before = DictionaryText::tokensRead();
    QCOMPARE(field.load(), status);
    const qint64 read = DictionaryText::tokensRead() - before;
    // Reading may pass over the text about twice, with 100 tokens of slack, and no more. A second
    // walk through a 6000-cell list would exceed this.
    QVERIFY2(read <= 2 * inText + 100, qPrintable(QStringLiteral("%1 tokens read of a text of %2").arg(read).arg(inText)));
    QCOMPARE(field.loadFault(), fault.isEmpty() ? QString() : "in " + fieldPath(dir) + ", line 9, " + fault);
    // Even when the internal field is refused, the inlet patch is still read.
    QCOMPARE(summary(field, field.patch().patches), QStringLiteral("inlet:waveAlpha"));
}

void TestClassPatches::bigFieldGivenCellByCellIsNeverWritten_data()
{
    QTest::addColumn<QString>("inletValue"); // the inlet's value
    QTest::addColumn<QString>("records");
    QTest::addColumn<QString>("shownInlet"); // what the reading gives for it

    // When the inlet's value is a plain uniform one, that record is read normally and carries no
    // star.
    QTest::newRow("its internalField") << "uniform 1" << "inlet:waveAlpha, outlet:zeroGradient" << "uniform 1";
    // A run leaves a list of a value per face on the patches too.
    QTest::newRow("its internalField and a patch's value")
        << "nonuniform List<scalar> 7000(" + QStringLiteral("0.5 ").repeated(7000).trimmed() + ")"
        << "inlet:waveAlpha*, outlet:zeroGradient" << "nonuniform List<scalar> 7000 (\u2026)";
}

// A big field given cell by cell is read without its long lists, which no
// page shows: it is read only, with the reason the opening names, however it
// is loaded; its patches are read; and nothing writes it, the lines it holds
// lacking those lists.
void TestClassPatches::bigFieldGivenCellByCellIsNeverWritten()
{
    QFETCH(QString, inletValue);
    QFETCH(QString, records);
    QFETCH(QString, shownInlet);
    CaseFolder dir;
    QString values;
    // Each line is "0.ddd\n", six characters, because i % 1000 is zero-padded to three digits (i =
    // 7 gives "0.007"). Lines are added until the text reaches bigFileBytes.
    for (int i = 0; values.size() < ClassFileText::bigFileBytes; ++i)
        values += QStringLiteral("0.%1\n").arg(i % 1000, 3, 10, QLatin1Char('0'));
    const int count = values.count(QLatin1Char('\n'));
    const QString text =
        QString(fieldText("boundaryField\n{\n    inlet\n    {\n        type waveAlpha;\n        value " + inletValue
                          + ";\n    }\n    outlet\n    {\n        type zeroGradient;\n    }\n}\n"))
            .replace("uniform 0;", "nonuniform List<scalar>\n" + QString::number(count) + "\n(\n" + values + ")\n;");
    QVERIFY(writeField(dir, text));

    TestField field(dir.path());
    // Even so large a list gives -1, with the lists left out, and the patches are still read.
    QCOMPARE(field.load(), -1);
    QVERIFY(field.listsNotHeld());
    const QString reason = "in " + fieldPath(dir) + ", line 9, the value of \"internalField\" is \"nonuniform "
                           "List<scalar>\", which this page cannot show (one uniform number, for a vector the same in "
                           "all three components)";
    QCOMPARE(field.loadFault(), reason);
    QCOMPARE(field.readOnlyReason(), reason);
    QCOMPARE(summary(field, field.patch().patches), records);
    const DictionaryReading read = field.reading();
    // The reading shows the internal list only as its count and an ellipsis.
    QCOMPARE(read.entry({"internalField"}).value(),
             "nonuniform List<scalar> " + QString::number(count) + " (\u2026)");
    QCOMPARE(read.entry({"boundaryField", "inlet", "value"}).value(), shownInlet);

    // save() and followMesh() both return 1 for such a file. The final compare proves neither
    // touched the text on disk.
    QCOMPARE(field.save(), 1);
    QCOMPARE(field.writeError(), reason);
    QCOMPARE(field.followMesh({{"inlet", "patch", 0, 0, 0, {}}, {"outlet", "empty", 0, 0, 0, {}}},
                              MeshFollowing::Constraints),
             1);
    QCOMPARE(GoldenFile::read(fieldPath(dir)), text);
}

void TestClassPatches::totalPressureReadsIntegers()
{
    CaseFolder dir;
    QVERIFY(writeField(dir, fieldText("boundaryField\n{\n    outlet\n    {\n        type            totalPressure;\n"
                                      "        psi             none;\n        gamma           1.4;\n"
                                      "        p0              uniform 100;\n    }\n}\n")));
    TestField field(dir.path());
    QCOMPARE(field.load(), 0);
    const DataPatches record = field.patch().patches.value(0);
    QCOMPARE(field.get_Patch_Type(record), QStringLiteral("totalPressure"));
    // Only whole numbers are taken. The file's gamma 1.4 leaves totalPressureGamma at 0, while the
    // 100 of p0 is read.
    QCOMPARE(record.totalPressureGamma, 0);
    QCOMPARE(record.totalPressureP0, 100);
    // With no value line in the entry, the record holds -1 there. "psi none" leaves the psi flag
    // false.
    QCOMPARE(record.totalPressureValue, -1.0);
    QVERIFY(!record.totalPressureU && !record.totalPressurePsi);
}

void TestClassPatches::fileWithoutHeaderKeepsLines()
{
    CaseFolder dir;
    QVERIFY(writeField(dir, QStringLiteral("dimensions [0 0 0 0 0 0 0];\ninternalField uniform 0;\n")));
    TestField field(dir.path());
    // The file is refused for lacking its header, yet its two lines are held, with no line
    // endings.
    QCOMPARE(field.load(), -1);
    QCOMPARE(field.fileLines(), (QStringList{"dimensions [0 0 0 0 0 0 0];", "internalField uniform 0;"}));

    // The project folder does not exist, so load() reports 1 and holds no lines.
    TestField missing(dir.filePath(QStringLiteral("nowhere")));
    QCOMPARE(missing.load(), 1);
    QVERIFY(missing.fileLines().isEmpty());
}

void TestClassPatches::unreadFileIsNotEmptiedBySave()
{
    CaseFolder dir;
    QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("0.orig")));
    TestField field(dir.path());
    const QString text = fieldText(QStringLiteral("boundaryField\n{\n    inlet\n    {\n        type            slip;\n"
                                                  "    }\n}\n"));
    QVERIFY(GoldenFile::write(fieldPath(dir), text)); // appears after the object was made
    // The file was never loaded. save() returns 0 and leaves the text as written, instead of
    // writing the object's empty record list over it.
    QCOMPARE(field.save(), 0);
    COMPARE_TEXT(GoldenFile::read(fieldPath(dir)), text);
}

// --- patch editor ------------------------------------------------------------------------

// Entries the model cannot hold (types of other tools, values it cannot
// read, totalPressure with reals) come through a load and a tree save that
// shows them as the pages would. The fixture has no empty line: the text
// engine drops those.
void TestClassPatches::keptEntriesSurviveLoadAndSave()
{
    const QString input = GoldenFile::read(dataDir + QStringLiteral("keptEntries.input"));
    QVERIFY(!input.isEmpty());
    CaseFolder dir;
    QVERIFY(writeField(dir, input));
    TestField field(dir.path());
    QCOMPARE(field.load(), 0);
    QCOMPARE(summary(field, field.patch().patches),
             QStringLiteral("inlet:waveAlpha, bottom:noSlip*, front:symmetryPlane*, sides:codedFixedValue*, "
                            "top:inletOutlet*, outlet:totalPressure*, \"back.*\":noSlip*"));
    // After the mesh is followed, back1 and back2 each have a record of their own, which the
    // editor rows below include.
    field.checkPatchBoundary(meshPatches({"inlet", "bottom", "front", "sides", "top", "outlet", "back1", "back2"}));

    PatchEditor editor;
    for (const DataPatches &record : field.patch().patches) {
        // One patch row and one field row per record, each showing the condition the model reports
        // by name.
        QTreeWidgetItem *fieldRow = editor.field(editor.patch(record.name), field.get_Patch_Type(record.name));
        if (record.name == QLatin1String("inlet"))
            fieldRow->child(0)->setText(DataTree.value, QStringLiteral("1"));
    }
    // Saving must reproduce the fixture exactly. Kept entries and the quoted pattern stay as
    // written, though the tree now lists back1 and back2 separately.
    QCOMPARE(field.save_Patches(editor.tree.get()), 0);
    COMPARE_TEXT(GoldenFile::read(fieldPath(dir)), input);

    // Written whole from the records (as a missing file would be), the kept
    // entries come out as read, each expansion under its patch name.
    COMPARE_GOLDEN_FILE(field.write_Patch(field.patch(), false),
                        dataDir + QStringLiteral("keptEntries_regenerated.golden"));
}

void TestClassPatches::pickingAConditionReplacesAKeptEntry()
{
    const QString input = GoldenFile::read(dataDir + QStringLiteral("keptEntries.input"));
    CaseFolder dir;
    QVERIFY(writeField(dir, input));
    TestField field(dir.path());
    QCOMPARE(field.load(), 0);

    PatchEditor editor;
    QTreeWidgetItem *bottom = editor.field(editor.patch(QStringLiteral("bottom")), QStringLiteral("noSlip"));
    QTreeWidgetItem *outlet = editor.field(editor.patch(QStringLiteral("outlet")), QStringLiteral("totalPressure"));
    editor.setCondition(bottom, QStringLiteral("zeroGradient"));
    // A null second argument means the combo changed. A false result means the change was accepted
    // and the record now holds zeroGradient.
    QCOMPARE(field.checkValues(bottom, nullptr), false);
    // Picked again (the combo went away and back): the fixed values are written.
    QCOMPARE(field.checkValues(outlet, nullptr), false);
    QCOMPARE(field.save_Patches(editor.tree.get()), 0);

    QString expected = input;
    expected.replace(QStringLiteral("        type            noSlip;\n    }\n    front"),
                     QStringLiteral("        type            zeroGradient;\n    }\n    front"));
    // The outlet block runs from its name line to the next "    }\n". The +6 is that closing
    // line's length, so the whole block is replaced.
    const int start = expected.indexOf(QStringLiteral("    outlet\n"));
    const int end = expected.indexOf(QStringLiteral("    }\n"), start) + 6;
    expected.replace(start, end - start,
                     QStringLiteral("    outlet\n    {\n        type            totalPressure;\n"
                                    "        U               U;\n        phi             phi;\n"
                                    "        rho             rho;\n        psi             none;\n"
                                    "        gamma           1;\n        p0              uniform 0;\n"
                                    "        value           uniform 0;\n    }\n"));
    COMPARE_TEXT(GoldenFile::read(fieldPath(dir)), expected);
}

// A user session on the patch editor: combo changes and value edits go
// through the edit check, then the tree save. The fixture exposes in-place
// replacement, insertion before the block's "}", a wildcard's expansion,
// the placeholder and a missing field row.
void TestClassPatches::treeSaveWritesChosenConditions()
{
    CaseFolder dir;
    QVERIFY(writeField(dir, GoldenFile::read(dataDir + QStringLiteral("patchEditor.input"))));
    TestField field(dir.path());
    QCOMPARE(field.load(), 0);
    field.checkPatchBoundary(meshPatches({"inlet", "outlet", "top", "bottom1", "front", "back", "wall", "rough"}));

    PatchEditor editor;
    MessageRecorder messages;
    // pick builds the rows with the condition the model currently reports, switches the combo, and
    // runs the combo-change check, just as a user choosing a condition would.
    const auto pick = [&](const QString &patch, const QString &condition, bool vector = false) {
        QTreeWidgetItem *row = editor.field(editor.patch(patch), field.get_Patch_Type(patch), vector);
        editor.setCondition(row, condition);
        field.checkValues(row, nullptr);
        return row;
    };
    // Edits one child row of a field row and checks only that row. It returns the check's result:
    // true means the value was refused.
    const auto type = [&](QTreeWidgetItem *fieldRow, int row, const QString &text) {
        fieldRow->child(row)->setText(DataTree.value, text);
        return field.checkValues(fieldRow, fieldRow->child(row));
    };

    QTreeWidgetItem *inlet = pick("inlet", "inletOutlet");
    // Rows 0 and 1 of a scalar field row are value and inletValue, in the order PatchEditor.field
    // creates them.
    QVERIFY(!type(inlet, 0, "0.2"));
    QVERIFY(!type(inlet, 1, "1"));
    QTreeWidgetItem *outlet = pick("outlet", "kqRWallFunction");
    QVERIFY(!type(outlet, 0, "0.1"));
    pick("top", "totalPressure");
    QTreeWidgetItem *bottom = pick("bottom1", "fixedValue", true);
    editor.setVector(bottom->child(0), {"1", "0", "0"});
    QVERIFY(!field.checkValues(bottom, bottom->child(0)));
    // The placeholder record is written as empty, yet the summary still names it by the
    // placeholder text.
    pick("front", CboStringDefault);
    // A patch row with no field row beneath it raises the one message box checked at the end, and
    // the patch still gets an empty record.
    editor.patch("back"); // no row for this field
    // No record yet: the tree save alone creates them, reading the rows as they stand.
    QTreeWidgetItem *wall = editor.field(editor.patch("wall"), "waveMaker", true);
    editor.setVector(wall->child(0), {"1", "0", "0"});
    editor.helper.getItemCbo(wall->child(1), DataTree.value)->setCurrentText("piston");
    QTreeWidgetItem *rough = editor.field(editor.patch("rough"), "nutkRoughWallFunction");
    rough->child(0)->setText(DataTree.value, "0.1");
    // Rows 2 and 3 are Ks and Cs. Row 1 is the inletValue row, which editChecks shows
    // nutkRoughWallFunction does not read.
    rough->child(1)->setText(DataTree.value, "9");
    rough->child(2)->setText(DataTree.value, "0.2");
    rough->child(3)->setText(DataTree.value, "0.5");

    QCOMPARE(field.save_Patches(editor.tree.get()), 0);
    COMPARE_GOLDEN_FILE(GoldenFile::read(fieldPath(dir)), dataDir + QStringLiteral("patchEditor_saved.golden"));
    QCOMPARE(summary(field, field.patch().patches),
             QStringLiteral("inlet:inletOutlet, outlet:kqRWallFunction, top:totalPressure, front:-- Select --, "
                            "back:empty, bottom1:fixedValue, wall:waveMaker, rough:nutkRoughWallFunction"));
    // Only the missing field row of back raised a message; none of the values typed was refused.
    QCOMPARE(messages.boxes.size(), 1); // the missing row of "back"
    QVERIFY(messages.texts().first().endsWith(UserMsg.itemEmpty));
}

// Never loaded: the tree is not applied to text and the file is written
// whole from the records the edit checks filled.
void TestClassPatches::newFileIsWrittenFromRecords()
{
    CaseFolder dir;
    QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("0.orig")));
    // true makes a vector field. No file exists and load() is never called, so save_Patches writes
    // the whole file from the records the checks made.
    TestField field(dir.path(), true);
    PatchEditor editor;
    QTreeWidgetItem *inlet = editor.field(editor.patch("inlet"), CboStringDefault, true);
    editor.setCondition(inlet, "waveVelocity");
    QVERIFY(!field.checkValues(inlet, nullptr));
    QTreeWidgetItem *top = editor.field(editor.patch("top"), CboStringDefault, true);
    editor.setCondition(top, "pressureInletOutletVelocity");
    QVERIFY(!field.checkValues(top, nullptr));
    editor.setVector(top->child(0), {"0", "0", "0.5"});
    // Only the edited vector row is checked here. The record then holds (0 0 0.5) for top.
    QVERIFY(!field.checkValues(top, top->child(0)));

    QCOMPARE(field.save_Patches(editor.tree.get()), 0);
    COMPARE_GOLDEN_FILE(GoldenFile::read(fieldPath(dir)), dataDir + QStringLiteral("newField.golden"));
    QVERIFY(!field.fileLines().isEmpty()); // read back after the first write
}

// Each row picks a condition, types into one child row, then checks the result, the row text left,
// the line the record writes, and the number of range messages.
void TestClassPatches::editChecks_data()
{
    QTest::addColumn<QString>("condition");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("input"); // a vector row takes three words
    QTest::addColumn<bool>("rejected");
    QTest::addColumn<QString>("shown");     // the row's text afterwards
    QTest::addColumn<QString>("entryLine"); // the record's parameter, as the writer puts it
    QTest::addColumn<int>("boxes");         // range messages shown

    QTest::newRow("waveAlpha value") << "waveAlpha" << 0 << "0.5" << false << "0.5"
                                     << "value           uniform 0.5;" << 0;
    QTest::newRow("negative value refused") << "waveAlpha" << 0 << "-1" << true << "0"
                                            << "value           uniform 0;" << 1;
    // 1e9 lies above the accepted range and is refused like a negative value. A refused row falls
    // back to 0.
    QTest::newRow("above the range refused") << "calculated" << 0 << "1e9" << true << "0"
                                             << "value           uniform 0;" << 1;
    // 99999999 is accepted. QString::number keeps six significant digits, so the writer gives it
    // as 1e+08.
    QTest::newRow("upper bound accepted") << "epsilonWallFunction" << 0 << "99999999" << false << "99999999"
                                          << "value           uniform 1e+08;" << 0;
    QTest::newRow("inletOutlet value") << "inletOutlet" << 0 << "0.2" << false << "0.2"
                                       << "value           uniform 0.2;" << 0;
    QTest::newRow("inletOutlet inletValue") << "inletOutlet" << 1 << "1" << false << "1"
                                            << "inletValue      uniform 1;" << 0;
    QTest::newRow("nutkRough value") << "nutkRoughWallFunction" << 0 << "0.3" << false << "0.3"
                                     << "value           uniform 0.3;" << 0;
    QTest::newRow("nutkRough Ks") << "nutkRoughWallFunction" << 2 << "0.001" << false << "0.001"
                                  << "Ks              0.001;" << 0;
    QTest::newRow("nutkRough Cs") << "nutkRoughWallFunction" << 3 << "0.5" << false << "0.5"
                                  << "Cs              0.5;" << 0;
    QTest::newRow("nutkRough row 1 is not checked") << "nutkRoughWallFunction" << 1 << "-7" << false << "-7"
                                                    << "Ks              0;" << 0;
    QTest::newRow("fixedValue vector") << "fixedValue" << 0 << "1 2 3" << false << "1 2 3"
                                       << "value           uniform (1 2 3);" << 0;
    // A refused component alone is set back to 0, so "1 0 -0.5" is shown as "1 0 0".
    QTest::newRow("negative z refused") << "waveVelocity" << 0 << "1 0 -0.5" << true << "1 0 0"
                                        << "value           uniform (1 0 0);" << 1;
    // Each component is refused on its own; the result is that of the last one.
    QTest::newRow("negative x refused, result of z") << "movingWallVelocity" << 0 << "-0.5 0 2" << false
                                                     << "0 0 2" << "value           uniform (0 0 2);" << 1;
    QTest::newRow("waveMaker vector") << "waveMaker" << 0 << "1 0 0" << false << "1 0 0"
                                      << "value           uniform (1 0 0);" << 0;
    QTest::newRow("waveMaker motion type") << "waveMaker" << 1 << "solitary" << false << "solitary"
                                           << "motionType      solitary;" << 0;
    // The row text -5 stays, yet p0 is still written as 0, because no check reads it into the
    // record.
    QTest::newRow("totalPressure has no check") << "totalPressure" << 0 << "-5" << false << "-5"
                                                << "p0              uniform 0;" << 0;
}

void TestClassPatches::editChecks()
{
    QFETCH(QString, condition);
    QFETCH(int, row);
    QFETCH(QString, input);
    QFETCH(bool, rejected);
    QFETCH(QString, shown);
    QFETCH(QString, entryLine);
    QFETCH(int, boxes);
    // Example: waveVelocity, movingWallVelocity and pressureInletOutletVelocity contain
    // "Velocity". With fixedValue and waveMaker they get the three-edit value row and the
    // motionType combo.
    const bool vector = condition.contains("Velocity") || condition == "fixedValue" || condition == "waveMaker";

    ClassPatches model;
    QList<DataPatches> records;
    PatchEditor editor;
    MessageRecorder messages;
    QTreeWidgetItem *fieldRow = editor.field(editor.patch("inlet"), condition, vector);
    // The combo check runs first and creates the record for the condition shown, so the parameter
    // check has a record of the same type to fill.
    QVERIFY(!model.checkValues_patchField(fieldRow, nullptr, records));
    QTreeWidgetItem *param = fieldRow->child(row);
    // For the vector editor, row 0 is the three-edit value row and row 1 the motionType combo.
    // Every other case types into the row text.
    if (vector && row == 0)
        editor.setVector(param, input.split(' '));
    else if (vector && row == 1)
        editor.helper.getItemCbo(param, DataTree.value)->setCurrentText(input);
    else
        param->setText(DataTree.value, input);

    QCOMPARE(model.checkValues_patchField(fieldRow, param, records), rejected);
    // For the motionType combo, the input itself is compared, since that row carries a widget in
    // place of text.
    QCOMPARE(vector && row == 0 ? editor.vectorText(param) : vector ? input : param->text(DataTree.value), shown);
    QCOMPARE(records.size(), 1);
    QCOMPARE(model.get_Patch_Type(records.first()), condition);
    QVERIFY2(model.write_Patches_Data(records.first()).contains(entryLine),
             qPrintable(model.write_Patches_Data(records.first())));
    QCOMPARE(messages.boxes.size(), boxes);
    if (!messages.boxes.isEmpty())
        QVERIFY(messages.texts().first().contains("The value is out of range"));
}

void TestClassPatches::comboChangeResetsRecord()
{
    ClassPatches model;
    QList<DataPatches> records;
    records.append(named(model, "inlet", "inletOutlet"));
    model.load_Patch_InletOutlet(records.first(), "inletOutlet", 0.7, 0.5);
    PatchEditor editor;
    QTreeWidgetItem *fieldRow = editor.field(editor.patch("inlet"), "inletOutlet");

    editor.setCondition(fieldRow, "waveAlpha");
    QVERIFY(!model.checkValues_patchField(fieldRow, nullptr, records));
    QCOMPARE(model.get_Patch_Type(records.first()), QStringLiteral("waveAlpha"));
    QCOMPARE(records.first().waveAlphaValue, 0.0);
    // A combo change that resets the record also colours the field row's name green.
    QCOMPARE(fieldRow->foreground(DataTree.name).color(), QColor(Qt::green));

    fieldRow->child(0)->setText(DataTree.value, "0.5");
    QVERIFY(!model.checkValues_patchField(fieldRow, fieldRow->child(0), records));
    QCOMPARE(records.first().waveAlphaValue, 0.5);

    // A parameter edit under a combo that disagrees with the record empties it.
    editor.setCondition(fieldRow, "calculated");
    fieldRow->child(0)->setText(DataTree.value, "3");
    QVERIFY(!model.checkValues_patchField(fieldRow, fieldRow->child(0), records));
    QCOMPARE(model.get_Patch_Type(records.first()), QStringLiteral("empty"));
    // The value lands in the calculated slot while the record reports empty, so the new condition
    // is not taken up.
    QCOMPARE(records.first().calculatedValue, 3.0);
}

void TestClassPatches::firstEditCreatesRecord()
{
    ClassPatches model;
    QList<DataPatches> records;
    PatchEditor editor;
    MessageRecorder messages;
    QTreeWidgetItem *fieldRow = editor.field(editor.patch("outlet"), "waveAlpha");
    fieldRow->child(0)->setText(DataTree.value, "-2");
    // The value -2 is refused, yet the check still adds a record named after the patch, which
    // reports empty.
    QVERIFY(model.checkValues_patchField(fieldRow, fieldRow->child(0), records));
    QCOMPARE(records.size(), 1);
    QCOMPARE(records.first().name, QStringLiteral("outlet"));
    QCOMPARE(model.get_Patch_Type(records.first()), QStringLiteral("empty"));
}

// A wave maker holds settings no page shows (height, depth, period, ramp,
// paddles, angle): they go back as read through every save, edits of the
// rows the page shows included; a new wave maker gets the default ones.
void TestClassPatches::waveMakerSettingsSurviveSaves()
{
    const QString settings = QStringLiteral("        x0              (0 0 0);\n"
                                            "        n               (1 0 0);\n"
                                            "        waveHeight      0.1;\n"
                                            "        initialDepth    0.2;\n"
                                            "        wavePeriod      1.0;\n"
                                            "        rampTime        1.0;\n"
                                            "        wavePhase       0;\n"
                                            "        nPaddle         4;\n"
                                            "        waveAngle       45;\n");
    const QString input = header + QStringLiteral("dimensions      [0 1 -1 0 0 0 0];\n"
                                                  "internalField   uniform (0 0 0);\n"
                                                  "boundaryField\n{\n    paddle\n    {\n"
                                                  "        type            waveMaker;\n"
                                                  "        value           uniform (0 0 0);\n"
                                                  "        motionType      piston;\n")
                          + settings
                          + QStringLiteral("    }\n    wall\n    {\n        type            fixedValue;\n"
                                           "        value           uniform (0 0 0);\n    }\n}\n");
    CaseFolder dir;
    QVERIFY(writeField(dir, input));
    TestField field(dir.path(), true);
    QCOMPARE(field.load(), 0);

    PatchEditor editor;
    QTreeWidgetItem *paddle = editor.field(editor.patch("paddle"), "waveMaker", true);
    QComboBox *motion = editor.helper.getItemCbo(paddle->child(1), DataTree.value);
    motion->setCurrentText("piston");
    QTreeWidgetItem *wall = editor.field(editor.patch("wall"), "fixedValue", true);
    QCOMPARE(field.save_Patches(editor.tree.get()), 0);
    // A save whose rows match the file leaves the text identical, the unshown wave settings
    // included.
    COMPARE_TEXT(GoldenFile::read(fieldPath(dir)), input);

    // Only the motion type changes on the paddle; the following save must keep its other settings.
    motion->setCurrentText("flap");
    QVERIFY(!field.checkValues(paddle, paddle->child(1)));
    editor.setCondition(wall, "waveMaker");
    // wall becomes a wave maker through the combo check. Its motion combo was never set, so it
    // holds flap, the first item PatchEditor adds. The default settings follow it.
    QVERIFY(!field.checkValues(wall, nullptr));
    QCOMPARE(field.save_Patches(editor.tree.get()), 0);
    QString expected = input;
    expected.replace("motionType      piston", "motionType      flap");
    expected.replace("        type            fixedValue;\n        value           uniform (0 0 0);\n    }\n}",
                     "        type            waveMaker;\n        value           uniform (0 0 0);\n"
                     "        motionType      flap;\n        x0              (0 0 0);\n        n               (1 0 0);\n"
                     "        waveHeight      0.06;\n        initialDepth    0.25;\n        wavePeriod      2.0;\n"
                     "        rampTime        2.0;\n        wavePhase       0;\n    }\n}");
    COMPARE_TEXT(GoldenFile::read(fieldPath(dir)), expected);
}

// A received p_rgh: the rows show each wall's condition and value, not the
// flux it names nor a note in the entry. An edited value keeps them where
// they stand; another condition picked drops them with the old one.
void TestClassPatches::unshownSettingsSurviveSaves()
{
    const QString input = header + QStringLiteral("dimensions      [1 -1 -2 0 0 0 0];\n"
                                                  "internalField   uniform 0;\n"
                                                  "boundaryField\n{\n"
                                                  "    walls\n    {\n"
                                                  "        type            fixedFluxPressure;\n"
                                                  "        phi             phiAbs;\n"
                                                  "        value           uniform 0;\n    }\n"
                                                  "    obstacle\n    {\n"
                                                  "        type            fixedFluxPressure;\n"
                                                  "        // from the moving mesh\n"
                                                  "        phi             phiAbs;\n\n"
                                                  "        value           uniform 0;\n    }\n"
                                                  "    outlet\n    {\n"
                                                  "        type            zeroGradient;\n"
                                                  "        patchType       outflow;\n    }\n}\n");
    CaseFolder dir;
    QVERIFY(writeField(dir, input));
    TestField field(dir.path());
    QCOMPARE(field.load(), 0);

    PatchEditor editor;
    QTreeWidgetItem *walls = editor.field(editor.patch("walls"), "fixedFluxPressure");
    QTreeWidgetItem *obstacle = editor.field(editor.patch("obstacle"), "fixedFluxPressure");
    editor.field(editor.patch("outlet"), "zeroGradient");
    walls->child(0)->setText(DataTree.value, "5");
    // Only walls changes value. The obstacle row is set to the 0 it already held.
    QVERIFY(!field.checkValues(walls, walls->child(0)));
    obstacle->child(0)->setText(DataTree.value, "0");
    QVERIFY(!field.checkValues(obstacle, obstacle->child(0)));
    QCOMPARE(field.save_Patches(editor.tree.get()), 0);
    // Each row's line takes the place of the line of its key.
    QString expected = input;
    // The blank line in obstacle's entry keeps this pattern from matching there, so only walls
    // gets the new value. The comment and the outlet's patchType line stay.
    expected.replace("        phi             phiAbs;\n        value           uniform 0;",
                     "        phi             phiAbs;\n        value           uniform 5;");
    COMPARE_TEXT(GoldenFile::read(fieldPath(dir)), expected);

    // A different condition replaces the entry's lines, so walls loses phi along with its value,
    // and its new entry has the type line only.
    editor.setCondition(walls, "zeroGradient");
    QVERIFY(!field.checkValues(walls, nullptr));
    QCOMPARE(field.save_Patches(editor.tree.get()), 0);
    expected.replace("        type            fixedFluxPressure;\n        phi             phiAbs;\n"
                     "        value           uniform 5;\n",
                     "        type            zeroGradient;\n");
    COMPARE_TEXT(GoldenFile::read(fieldPath(dir)), expected);
}

// A received field that names no entry for its empty patch (OpenFOAM makes
// it empty itself): following the mesh and saving add none.
void TestClassPatches::emptyPatchWithoutAnEntryIsLeftToOpenFoam()
{
    const QString input = header + QStringLiteral("dimensions      [0 1 -1 0 0 0 0];\n"
                                                  "internalField   uniform (0 0 0);\n"
                                                  "boundaryField\n{\n"
                                                  "    inlet\n    {\n        type            fixedValue;\n"
                                                  "        value           uniform (0 0 0);\n    }\n"
                                                  "    defaultFaces\n    {\n        type            empty;\n    }\n}\n");
    CaseFolder dir;
    QVERIFY(writeField(dir, input));
    TestField field(dir.path(), true);
    QCOMPARE(field.load(), 0);
    QList<Boundary> mesh = meshPatches({"inlet"});
    // frontAndBack is an empty patch with no entry in the file. The file's defaultFaces entry
    // names no mesh patch.
    mesh.append({QStringLiteral("frontAndBack"), QStringLiteral("empty"), 0, 0, 0, {}});
    QCOMPARE(field.followMesh(mesh, MeshFollowing::Constraints), 0);
    QCOMPARE(field.followMesh(mesh, MeshFollowing::EveryPatch), 0);
    // Both follow modes and the save must leave the text unchanged. defaultFaces stays, and no
    // frontAndBack entry is added.
    QCOMPARE(field.save(), 0);
    COMPARE_TEXT(GoldenFile::read(fieldPath(dir)), input);
}

// A patch whose condition a group entry gives ("wall") is shown read only:
// saving the tree writes no entry of its own for it, which would take the
// group's place, even after the record was made for the page.
void TestClassPatches::readOnlyConditionIsLeftAsItStands()
{
    const QString input = fieldText(QStringLiteral("boundaryField\n{\n"
                                                   "    inlet\n    {\n        type            zeroGradient;\n    }\n"
                                                   "    wall\n    {\n        type            inletOutlet;\n"
                                                   "        inletValue      uniform 0;\n        value           uniform 0;\n"
                                                   "    }\n}\n"));
    CaseFolder dir;
    QVERIFY(writeField(dir, input));
    TestField field(dir.path());
    QCOMPARE(field.load(), 0);
    // The mesh has bottom and no wall, so the wall entry names no mesh patch.
    QCOMPARE(field.followMesh(meshPatches({"inlet", "bottom"}), MeshFollowing::EveryPatch), 0);

    PatchEditor editor;
    editor.field(editor.patch("inlet"), "zeroGradient");
    QTreeWidgetItem *bottom = editor.field(editor.patch("bottom"), "inletOutlet");
    // The read-only reason is stored on the patch name column. A row marked this way is left out
    // of the save.
    bottom->setData(DataTree.name, EntryRows::ReadOnlyRole, QStringLiteral("the entry wall gives bottom its condition"));
    QCOMPARE(field.save_Patches(editor.tree.get()), 0);
    COMPARE_TEXT(GoldenFile::read(fieldPath(dir)), input);
}

// OpenFOAM reads every dictionary text, but a field whose patch it reads no
// type for stops the solver: a save that would leave one writes nothing and
// says which. The fixture's "side" entry takes a block that lacks the type.
void TestClassPatches::patchWithoutTypeIsNotWritten()
{
    // wallBC sits outside boundaryField and holds a value but no type. side's only line is
    // "$wallBC;".
    const QString input = QStringLiteral(
        "FoamFile\n{\n    version 2.0;\n    format ascii;\n    class volScalarField;\n    object alpha.water;\n}\n"
        "wallBC { value uniform 0; }\ndimensions [0 0 0 0 0 0 0];\ninternalField uniform 0;\nboundaryField\n{\n"
        "    inlet\n    {\n        type zeroGradient;\n    }\n    side\n    {\n        $wallBC;\n    }\n}\n");
    CaseFolder dir;
    QVERIFY(writeField(dir, input));
    TestField field(dir.path());
    QCOMPARE(field.load(), 0);
    PatchEditor editor;
    QTreeWidgetItem *inlet = editor.field(editor.patch(QStringLiteral("inlet")), QStringLiteral("fixedValue"));
    // The check accepts inlet's change to fixedValue. The save then refuses the whole file and
    // leaves the text on disk unchanged.
    QCOMPARE(field.checkValues(inlet, nullptr), false);
    QCOMPARE(field.save_Patches(editor.tree.get()), 1);
    // The write error names the patch left without a type, quoted as "side".
    QVERIFY2(field.writeError().contains(QStringLiteral("\"side\"")), qPrintable(field.writeError()));
    QCOMPARE(GoldenFile::read(fieldPath(dir)), input);
}

// QTEST_MAIN supplies main(). The moc include builds the Q_OBJECT class declared in this file.
QTEST_MAIN(TestClassPatches)
#include "tst_ClassPatches.moc"
