// The nine field files of "0.orig": their default texts, which parameter
// rows each condition switches on, the values the pages read per condition,
// the turbulence page's save and porosityIndex's regeneration.

#include "CaseFolder.h"
#include "CommitCounter.h"
#include "FieldFilesKit.h"
#include "GoldenFile.h"
#include "FileTurbulenceProperties.h"
#include "MessageRecorder.h"
#include "PageBuilder.h"
#include "TurbulencePage.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QtTest>

#include <memory>

using namespace FieldFilesKit;

// Tests the case's field classes against an "0.orig" folder: each test loads a shared input
// written under every field's name, drives the class the way its editor page would, and checks the
// result against golden files under dataDir or against expected strings. The anonymous-namespace
// helpers pick the concrete class by qobject_cast (getter, applyStyle), build stand-alone
// parameter rows that mimic an editor (StyleRows), and turn "name:type" words into mesh patches
// (meshOf). MessageRecorder is cleared before every test so message checks see only that test's
// output. CommitCounter watches "0.orig" to prove that a repeated followMesh or an empty
// followWave writes nothing. PaddleWave is registered as a metatype so it can be a QTest data
// column.
Q_DECLARE_METATYPE(PaddleWave)

namespace {

// Built by string-literal concatenation with the build-supplied macro; the trailing slash lets
// file names be appended directly.
const QString dataDir = QStringLiteral(TIDLOX_TEST_DATA_DIR "/casefiles/fields/fieldFiles/");

// Joins values with single spaces in QString::number's shortest form, e.g. {0.1, 0.2, 0.3} gives
// "0.1 0.2 0.3"; an empty list gives "", which is what the vector getters are expected to produce
// for a condition without a vector.
QString numbers(const QList<double> &values)
{
    QStringList words;
    for (double value : values)
        words.append(QString::number(value));
    return words.join(QLatin1Char(' '));
}

// A project folder with "0.orig" holding \a input under every field's name.
bool writeProject(const QString &projectDir, const QString &input)
{
    // Creates "0.orig" (and any missing parents) first; any failed mkpath or write returns false
    // at once.
    const QString folder = projectDir + QStringLiteral("/0.orig");
    if (!QDir().mkpath(folder))
        return false;
    const QString text = GoldenFile::read(dataDir + input);
    for (const QString &name : fieldNames())
        if (!GoldenFile::write(folder + QLatin1Char('/') + name, text))
            return false;
    // An empty input text is only reported after every file has been written, so the caller's
    // QVERIFY fails even though the files exist.
    return !text.isEmpty();
}

// The page's getter, by name, as text.
QString getter(ClassPatches *field, const QString &name, const QString &patch)
{
    // alpha.water and the turbulence fields have two scalar getters: "inletValue" picks the inlet
    // one, and any other name reads the value.
    if (auto *f = qobject_cast<FileAlphaWater *>(field))
        return QString::number(name == QLatin1String("inletValue") ? f->get_Patches_Data_InletValue(patch)
                                                                   : f->get_Patches_Data_Value(patch));
    // Only "Ks" and "Cs" are answered here; any other name for nut falls through to the casts
    // below, which is how nut's "value" rows are read.
    if (auto *f = qobject_cast<FileNut *>(field)) {
        if (name == QLatin1String("Ks"))
            return QString::number(f->get_Patches_Data_KsValue(patch));
        if (name == QLatin1String("Cs"))
            return QString::number(f->get_Patches_Data_CsValue(patch));
    }
    if (auto *f = qobject_cast<ClassTurbulence *>(field))
        return QString::number(name == QLatin1String("inletValue") ? f->get_Patches_Data_InletValue(patch)
                                                                   : f->get_Patches_Data_Value(patch));
    if (auto *f = qobject_cast<FileP_rgh *>(field))
        return QString::number(f->get_Patches_Data_Value(patch));
    if (auto *f = qobject_cast<FileU *>(field))
        return numbers(f->get_Patches_Data_Value(patch));
    // pointDisplacement returns its motion type as text for "motionType", otherwise its vector
    // value joined by numbers().
    if (auto *f = qobject_cast<FilePointDisplacement *>(field))
        return name == QLatin1String("motionType") ? f->get_Patches_Data_MotionType(patch)
                                                   : numbers(f->get_Patches_Data_Value(patch));
    // A field and name pair that no branch handles yields this text, so it shows up as a mismatch
    // in the QCOMPARE instead of crashing.
    return QStringLiteral("no getter");
}

// The parameter rows a page hands to setStyle, as the field's editor shows
// them: the motionType row holds a combo box, U's value row its three-part editor.
struct StyleRows {
    // Owns every row and every item widget set on it, so they all go when a StyleRows goes out of
    // scope.
    QTreeWidget tree;
    QTreeWidgetItem *fieldRow = nullptr;
    // The parameter rows in creation order; applyStyle hands them to setStyle by position, so this
    // order must match each setStyle's parameter order.
    QList<QTreeWidgetItem *> rows;

    // Rows are always created in the order value, inletValue, Ks, Cs, motionType, keeping only
    // those the field has; e.g. "nut" gets four rows and "porosityIndex" only value.
    explicit StyleRows(const QString &field)
    {
        // Three columns so both the name column and the value column used by DataTree exist for
        // the rows and their widgets.
        tree.setColumnCount(3);
        auto *patchRow = new QTreeWidgetItem(&tree);
        // The field row sits under an unnamed patch row, so the parameter rows are grandchildren
        // of a top-level item, as in the editor's tree.
        fieldRow = new QTreeWidgetItem(patchRow);
        fieldRow->setText(DataTree.name, field);
        QStringList names = {QStringLiteral("value")};
        if (QStringList{"alpha.water", "k", "epsilon", "omega", "nut"}.contains(field))
            names.append(QStringLiteral("inletValue"));
        if (field == QLatin1String("nut"))
            names.append({QStringLiteral("Ks"), QStringLiteral("Cs")});
        if (field == QLatin1String("pointDisplacement"))
            names.append(QStringLiteral("motionType"));
        for (const QString &name : names) {
            auto *row = new QTreeWidgetItem(fieldRow);
            row->setText(DataTree.name, name);
            if (name == QLatin1String("motionType"))
                tree.setItemWidget(row, DataTree.value, new QComboBox);
            // U's single value row gets a line edit, so its widget's enabled state is checked
            // along with the row's flag.
            if (field == QLatin1String("U"))
                tree.setItemWidget(row, DataTree.value, new QLineEdit);
            rows.append(row);
        }
    }

    // Sets only ItemIsEnabled, leaving the other flags untouched, so dump can catch a setStyle
    // that clears more than it should.
    void setAll(bool enabled)
    {
        for (QTreeWidgetItem *row : rows) {
            row->setFlags(enabled ? row->flags() | Qt::ItemIsEnabled : row->flags() & ~Qt::ItemIsEnabled);
            if (QWidget *widget = tree.itemWidget(row, DataTree.value))
                widget->setEnabled(enabled);
        }
    }

    // "value:on inletValue:off"; a widget's state follows a "/".
    QString dump() const
    {
        QStringList items;
        for (QTreeWidgetItem *row : rows) {
            QString item = row->text(DataTree.name) + QLatin1Char(':')
                           + QLatin1String(row->flags() & Qt::ItemIsEnabled ? "on" : "off");
            // Marks a row that setStyle left unselectable; the expected strings never contain this
            // marker, so such a change fails the comparison.
            if (!(row->flags() & Qt::ItemIsSelectable))
                item += QStringLiteral("!lost selectable");
            // Only rows carrying a widget get the "/on" or "/off" suffix, e.g. "motionType:on/on".
            if (QWidget *widget = tree.itemWidget(row, DataTree.value))
                item += QLatin1String(widget->isEnabled() ? "/on" : "/off");
            items.append(item);
        }
        return items.join(QLatin1Char(' '));
    }
};

// Passes the rows by position: nut takes four rows, alpha.water, the turbulence fields and
// pointDisplacement take two, and porosityIndex, p_rgh and U take one; a field matching no branch
// is left unstyled, so the rows keep their starting state.
void applyStyle(ClassPatches *field, const QString &patch, const QString &type, const QList<QTreeWidgetItem *> &r)
{
    if (auto *f = qobject_cast<FileAlphaWater *>(field))
        f->setStyle(patch, r.at(0), r.at(1), type);
    else if (auto *f = qobject_cast<FileNut *>(field))
        f->setStyle(patch, r.at(0), r.at(1), r.at(2), r.at(3), type);
    else if (auto *f = qobject_cast<ClassTurbulence *>(field))
        f->setStyle(patch, r.at(0), r.at(1), type);
    else if (auto *f = qobject_cast<FilePointDisplacement *>(field))
        f->setStyle(patch, r.at(0), r.at(1), type);
    else if (auto *f = qobject_cast<FilePorosityIndex *>(field))
        f->setStyle(patch, r.at(0), type);
    else if (auto *f = qobject_cast<FileP_rgh *>(field))
        f->setStyle(patch, r.at(0), type);
    else if (auto *f = qobject_cast<FileU *>(field))
        f->setStyle(patch, r.at(0), type);
}

} // namespace

// Qt Test runs each private slot as a test, feeds every slot from its "_data" slot's rows, and
// calls init before each one; the comments above the test slots state the behaviour each test pins
// down.
class TestFieldFiles : public QObject
{
    Q_OBJECT

private slots:
    // Clears what earlier tests recorded, so every message comparison covers only the current
    // test.
    void init() { messages.clear(); }
    void defaultText_data();
    void defaultText();
    void setStyleSwitchesRows_data();
    void setStyleSwitchesRows();
    void gettersByType_data();
    void gettersByType();
    void roughParametersFollowTheCondition();
    void internalValueRange_data();
    void internalValueRange();
    void saveTurbUnloadedWritesTheContent();
    void saveTurbLoadedRewritesInPlace();
    void saveTurbReportsFailedWrites_data();
    void saveTurbReportsFailedWrites();
    void porosityIndexRegeneratedFromRecords();
    void followMeshRewritesOnlyWhatTheMeshImposes_data();
    void followMeshRewritesOnlyWhatTheMeshImposes();
    void completedFieldHasAnEntryPerPatch();
    void newTurbulencePatchesTakeTheConditionOfTheirKind_data();
    void newTurbulencePatchesTakeTheConditionOfTheirKind();
    void paddleMakesTheWaveItIsTold_data();
    void paddleMakesTheWaveItIsTold();
    void turbulenceRowsShowWhatOpenFoamReads_data();
    void turbulenceRowsShowWhatOpenFoamReads();

private:
    MessageRecorder messages; // no test may block on a real message box
};

// A new object saved while its file is missing writes its whole default text.
void TestFieldFiles::defaultText_data()
{
    // One row per field name, named after the field so a failure points at it.
    QTest::addColumn<QString>("name");
    for (const QString &name : fieldNames())
        QTest::newRow(qPrintable(name)) << name;
}

void TestFieldFiles::defaultText()
{
    QFETCH(QString, name);
    CaseFolder dir;
    QVERIFY(dir.isValid()); // 0.orig made with it
    const auto field = makeField(name, dir.path());
    QCOMPARE(field->name(), name);
    QCOMPARE(field->path(), dir.path() + QStringLiteral("/0.orig/") + name);
    // The file must not exist yet, so the save below writes the class's default text rather than
    // editing an existing one.
    QVERIFY(!QFile::exists(field->path()));

    // A status of 0 means the save succeeded; the failure tests below expect 1.
    QCOMPARE(field->save(), 0);
    COMPARE_GOLDEN_FILE(GoldenFile::read(field->path()), dataDir + QStringLiteral("default_") + name + ".golden");

    // The written default reads back as the defaults.
    const auto reread = makeField(name, dir.path());
    // The second object reads what the first wrote, proving the default text parses back to the
    // same internal value with no patch entries.
    QCOMPARE(reread->load(), 0);
    QCOMPARE(reread->patch().internalValue, field->patch().internalValue);
    QCOMPARE(reread->patch().internalType, QStringLiteral("uniform"));
    QVERIFY(reread->patch().patches.isEmpty());
}

void TestFieldFiles::setStyleSwitchesRows_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("patch");
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("rows");

    // Rows default to the patch "inlet"; the rows with an empty type pass a patch instead. In
    // conditions.input, patches appear to be named after their condition, so the patch "waveAlpha"
    // carries a waveAlpha record.
    const auto row = [](const char *name, const char *field, const char *type, const char *rows,
                        const char *patch = "inlet") {
        QTest::newRow(name) << field << patch << type << rows;
    };
    row("alpha.water waveAlpha", "alpha.water", "waveAlpha", "value:on inletValue:off");
    row("alpha.water inletOutlet", "alpha.water", "inletOutlet", "value:on inletValue:on");
    row("alpha.water zeroGradient", "alpha.water", "zeroGradient", "value:off inletValue:off");
    // An empty type makes setStyle use the condition in the patch's loaded record, so this row
    // must match the waveAlpha row above.
    row("alpha.water no type: the record's", "alpha.water", "", "value:on inletValue:off", "waveAlpha");
    // "nowhere" has no record, so with no type every row is switched off.
    row("alpha.water no type, no record", "alpha.water", "", "value:off inletValue:off", "nowhere");
    row("k kqRWallFunction", "k", "kqRWallFunction", "value:on inletValue:off");
    row("k inletOutlet", "k", "inletOutlet", "value:on inletValue:on");
    // A wall function meant for another field counts as unknown for k, and both rows go off.
    row("k another field's wall function", "k", "epsilonWallFunction", "value:off inletValue:off");
    row("k no type: the record's", "k", "", "value:on inletValue:off", "kqRWallFunction");
    row("epsilon epsilonWallFunction", "epsilon", "epsilonWallFunction", "value:on inletValue:off");
    row("epsilon inletOutlet", "epsilon", "inletOutlet", "value:on inletValue:on");
    row("epsilon slip", "epsilon", "slip", "value:off inletValue:off");
    row("omega omegaWallFunction", "omega", "omegaWallFunction", "value:on inletValue:off");
    row("omega no type, no record", "omega", "", "value:off inletValue:off", "nowhere");
    row("nut nutkWallFunction", "nut", "nutkWallFunction", "value:on inletValue:off Ks:off Cs:off");
    row("nut nutkRoughWallFunction", "nut", "nutkRoughWallFunction", "value:on inletValue:off Ks:on Cs:on");
    row("nut calculated", "nut", "calculated", "value:on inletValue:off Ks:off Cs:off");
    row("nut inletOutlet", "nut", "inletOutlet", "value:on inletValue:on Ks:off Cs:off");
    row("nut zeroGradient", "nut", "zeroGradient", "value:off inletValue:off Ks:off Cs:off");
    row("nut no type: the record's", "nut", "", "value:on inletValue:off Ks:on Cs:on", "nutkRoughWallFunction");
    // The combo box in motionType's value cell follows the row's state, shown by "/on" after the
    // flag.
    row("pointDisplacement waveMaker", "pointDisplacement", "waveMaker", "value:on motionType:on/on");
    row("pointDisplacement fixedValue", "pointDisplacement", "fixedValue", "value:off motionType:off/off");
    row("pointDisplacement no type: the record's", "pointDisplacement", "", "value:on motionType:on/on",
        "waveMaker");
    row("porosityIndex fixedValue", "porosityIndex", "fixedValue", "value:on");
    row("porosityIndex zeroGradient", "porosityIndex", "zeroGradient", "value:off");
    row("p_rgh fixedFluxPressure", "p_rgh", "fixedFluxPressure", "value:on");
    row("p_rgh totalPressure", "p_rgh", "totalPressure", "value:off");
    row("p_rgh no type: the record's", "p_rgh", "", "value:off", "totalPressure");
    // The four conditions that carry a velocity vector all enable U's row and its line edit; the
    // row name is built at run time, hence qPrintable.
    for (const char *type : {"waveVelocity", "movingWallVelocity", "fixedValue", "pressureInletOutletVelocity"})
        QTest::newRow(qPrintable(QStringLiteral("U ") + type)) << "U" << "inlet" << type << "value:on/on";
    row("U slip", "U", "slip", "value:off/off");
    row("U zeroGradient", "U", "zeroGradient", "value:off/off");
    row("U no type: the record's", "U", "", "value:on/on", "fixedValue");
}

// Each case runs on rows that start switched off and on rows that start on,
// so a switch that only ever sets or only ever clears shows.
void TestFieldFiles::setStyleSwitchesRows()
{
    QFETCH(QString, field);
    QFETCH(QString, patch);
    QFETCH(QString, type);
    QFETCH(QString, rows);
    CaseFolder dir;
    // Every field file in the project holds the same conditions.input text, so each field class
    // reads the same patch records.
    QVERIFY(writeProject(dir.path(), QStringLiteral("conditions.input")));
    const auto object = makeField(field, dir.path());
    QCOMPARE(object->load(), 0);

    // The rows are created once and reused for both starting states; setAll resets them before
    // each pass.
    StyleRows page(field);
    for (bool startOn : {false, true}) {
        page.setAll(startOn);
        // The rows go in by position, so the constructor's row order decides which parameter each
        // one stands for.
        applyStyle(object.get(), patch, type, page.rows);
        QCOMPARE(page.dump(), rows);
    }
}

void TestFieldFiles::gettersByType_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("getter");
    QTest::addColumn<QString>("patch");
    QTest::addColumn<QString>("expected");

    // Rows are named "field getter of patch", e.g. "k inletValue of inletOutlet".
    const auto row = [](const char *field, const char *getter, const char *patch, const char *expected) {
        QTest::newRow(qPrintable(QStringLiteral("%1 %2 of %3").arg(field, getter, patch)))
            << field << getter << patch << expected;
    };
    row("alpha.water", "value", "waveAlpha", "0.3");
    row("alpha.water", "value", "inletOutlet", "0.2");
    row("alpha.water", "inletValue", "inletOutlet", "0.7");
    // The inlet value of a condition that has no inlet value reads 0.
    row("alpha.water", "inletValue", "waveAlpha", "0");
    // A patch whose condition belongs to another field reads 0 rather than that record's number.
    row("alpha.water", "value", "kqRWallFunction", "0");
    row("alpha.water", "value", "zeroGradient", "0");
    // A patch with no record also reads 0, so an absent record and a zero value look the same
    // through the getters.
    row("alpha.water", "value", "nowhere", "0");
    row("k", "value", "kqRWallFunction", "0.11");
    row("k", "value", "inletOutlet", "0.2");
    row("k", "inletValue", "inletOutlet", "0.7");
    row("k", "value", "epsilonWallFunction", "0");
    row("epsilon", "value", "epsilonWallFunction", "0.12");
    row("epsilon", "value", "inletOutlet", "0.2");
    row("epsilon", "value", "zeroGradient", "0");
    row("omega", "value", "omegaWallFunction", "0.13");
    row("omega", "inletValue", "omegaWallFunction", "0");
    row("omega", "value", "kqRWallFunction", "0");
    row("nut", "value", "nutkWallFunction", "0.14");
    row("nut", "value", "nutkRoughWallFunction", "0.15");
    row("nut", "value", "calculated", "0.16");
    row("nut", "value", "inletOutlet", "0.2");
    row("nut", "value", "waveAlpha", "0");
    row("nut", "Ks", "nutkRoughWallFunction", "0.5");
    row("nut", "Cs", "nutkRoughWallFunction", "0.6");
    row("nut", "Ks", "calculated", "0");
    row("nut", "Cs", "nowhere", "0");
    row("p_rgh", "value", "fixedFluxPressure", "0.17");
    row("p_rgh", "value", "totalPressure", "100");
    row("p_rgh", "value", "waveAlpha", "0");
    row("U", "value", "waveVelocity", "1 2 3");
    row("U", "value", "movingWallVelocity", "4 5 6");
    row("U", "value", "fixedValue", "7 8 9");
    row("U", "value", "pressureInletOutletVelocity", "0.1 0.2 0.3");
    // For a condition without a velocity vector, U's getter gives an empty list, which numbers()
    // turns into "".
    row("U", "value", "waveMaker", "");
    row("U", "value", "zeroGradient", "");
    row("pointDisplacement", "value", "waveMaker", "0.5 0 0");
    row("pointDisplacement", "motionType", "waveMaker", "flap");
    row("pointDisplacement", "value", "fixedValue", "");
    row("pointDisplacement", "motionType", "fixedValue", "");
    // The motion type is empty both for a non-waveMaker condition and for a patch with no record.
    row("pointDisplacement", "motionType", "nowhere", "");
}

void TestFieldFiles::gettersByType()
{
    QFETCH(QString, field);
    QFETCH(QString, getter);
    QFETCH(QString, patch);
    QFETCH(QString, expected);
    CaseFolder dir;
    QVERIFY(writeProject(dir.path(), QStringLiteral("conditions.input")));
    const auto object = makeField(field, dir.path());
    QCOMPARE(object->load(), 0);
    // The global qualifier is needed because the fetched QString named getter hides the helper
    // function of the same name.
    QCOMPARE(::getter(object.get(), getter, patch), expected);
}

// A rough wall switched to the smooth one in the editor keeps its Ks and Cs
// in the record, but the page must no longer read them.
void TestFieldFiles::roughParametersFollowTheCondition()
{
    CaseFolder dir;
    QVERIFY(writeProject(dir.path(), QStringLiteral("conditions.input")));
    FileNut nut(dir.path());
    QCOMPARE(nut.load(), 0);
    PatchEditor editor(QStringLiteral("nut"));
    // Builds an editor row that shows the rough-wall patch switched to the smooth wall function.
    QTreeWidgetItem *fieldRow = editor.field(editor.patch(QStringLiteral("nutkRoughWallFunction")),
                                             QStringLiteral("nutkWallFunction"));
    // The check returns false when it accepts the row; here it stores the new condition in the
    // patch record.
    QVERIFY(!nut.checkValues_patchField(fieldRow, nullptr));

    QCOMPARE(nut.get_Patch_Type(QStringLiteral("nutkRoughWallFunction")), QStringLiteral("nutkWallFunction"));
    // The record itself still holds the rough-wall Ks of 0.5 after the switch.
    QCOMPARE(nut.get_Patches_Data(QStringLiteral("nutkRoughWallFunction"), nut.patch().patches)
                 .nutkRoughWallFunctionKs,
             0.5);
    // The typed getters go by the current condition, so Ks and Cs read 0 once the wall is no
    // longer rough.
    QCOMPARE(nut.get_Patches_Data_KsValue(QStringLiteral("nutkRoughWallFunction")), 0.0);
    QCOMPARE(nut.get_Patches_Data_CsValue(QStringLiteral("nutkRoughWallFunction")), 0.0);
    // After the switch the value also reads 0.
    QCOMPARE(nut.get_Patches_Data_Value(QStringLiteral("nutkRoughWallFunction")), 0.0);
}

void TestFieldFiles::internalValueRange_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("rejected");
    QTest::addColumn<double>("stored");
    QTest::addColumn<QString>("message");
    // The accepted range is open at ±1e8: ±99999999 pass and are stored as typed.
    QTest::newRow("lowest accepted") << "-99999999" << false << -99999999.0 << QString();
    QTest::newRow("highest accepted") << "99999999" << false << 99999999.0 << QString();
    // A rejected value stores 0.0001, resets the row's text to "0.0001" and records one error
    // message naming the field and the violated bound.
    QTest::newRow("one below") << "-100000000" << true << 0.0001
                               << "ERROR!! internalField / epsilon: The value is out of range. (The value must be > -1e+08)";
    QTest::newRow("one above") << "100000000" << true << 0.0001
                               << "ERROR!! internalField / epsilon: The value is out of range. (The value must be < 1e+08)";
}

void TestFieldFiles::internalValueRange()
{
    QFETCH(QString, typed);
    QFETCH(bool, rejected);
    QFETCH(double, stored);
    QFETCH(QString, message);
    // The path is never opened; only the internal-field check runs, and it needs no file.
    FileEpsilon epsilon(QStringLiteral("/nonexistent"));
    TurbulencePageKit page;
    QTreeWidgetItem *row = page.internal(QStringLiteral("epsilon"));
    row->setText(DataTree.value, typed);
    // Here the check's return value is true exactly when the value was rejected.
    QCOMPARE(epsilon.checkValues_InternalField(row), rejected);
    QCOMPARE(epsilon.patch().internalValue, stored);
    QCOMPARE(messages.texts().join(QLatin1Char('\n')), message);
    // An accepted row keeps its text exactly as typed.
    QCOMPARE(row->text(DataTree.value), rejected ? QStringLiteral("0.0001") : typed);
}

// Never loaded: the page's rows are not applied to any text; the file is
// written from what the edit checks stored, so rows typed after the last
// check (value 0.5, internal 7) do not reach it.
void TestFieldFiles::saveTurbUnloadedWritesTheContent()
{
    CaseFolder dir;
    QVERIFY(dir.isValid()); // 0.orig made with it
    FileK k(dir.path());
    TurbulencePageKit page;
    QTreeWidgetItem *internal = page.internal(QStringLiteral("k"));
    // "2" goes through the check and is stored; the "7" typed afterwards is never checked, so the
    // file must show 2.
    internal->setText(DataTree.value, QStringLiteral("2"));
    QVERIFY(!k.checkValues_InternalField(internal));
    internal->setText(DataTree.value, QStringLiteral("7"));

    QTreeWidgetItem *bottom = TurbulencePageKit::fieldRow(
        page.patch(QStringLiteral("bottom"), {{"k", "kqRWallFunction"}}), QStringLiteral("k"));
    // A check with no parameter row only takes the condition picked for the patch; a check with a
    // child row stores that row's value.
    QVERIFY(!k.checkValues_patchField(bottom, nullptr));
    bottom->child(0)->setText(DataTree.value, QStringLiteral("0.3"));
    QVERIFY(!k.checkValues_patchField(bottom, bottom->child(0)));
    // Typed after the last check, so 0.3 and not 0.5 is expected in the written file.
    bottom->child(0)->setText(DataTree.value, QStringLiteral("0.5"));
    QTreeWidgetItem *top = TurbulencePageKit::fieldRow(page.patch(QStringLiteral("top"), {{"k", "inletOutlet"}}),
                                                    QStringLiteral("k"));
    QVERIFY(!k.checkValues_patchField(top, nullptr));
    // The second parameter row of the inletOutlet patch, checked right after it is typed, so its
    // 0.01 reaches the file.
    top->child(1)->setText(DataTree.value, QStringLiteral("0.01"));
    QVERIFY(!k.checkValues_patchField(top, top->child(1)));
    // A patch the page shows but never edited has no record and no entry.
    page.patch(QStringLiteral("outlet"), {{"k", "slip"}});

    // save_Turb gets the whole tree even though unloaded saves ignore its rows, as the comment
    // above the test states.
    QCOMPARE(k.save_Turb(&page.tree), 0);
    COMPARE_GOLDEN_FILE(GoldenFile::read(k.path()), dataDir + QStringLiteral("saveTurb_unloaded_k.golden"));
    // A successful save must show no message box.
    QVERIFY(messages.boxes.isEmpty());
}

// Loaded: k's internal row is green and replaces the internal value, as
// typed; epsilon's row is white and leaves its line alone. The patches of
// the page are rewritten in place or added; the rest of the text stays.
void TestFieldFiles::saveTurbLoadedRewritesInPlace()
{
    CaseFolder dir;
    QVERIFY(writeProject(dir.path(), QStringLiteral("turbulence.input")));
    FileK k(dir.path());
    FileEpsilon epsilon(dir.path());
    QCOMPARE(k.load(), 0);
    QCOMPARE(epsilon.load(), 0);

    TurbulencePageKit page;
    QTreeWidgetItem *internal = page.internal(QStringLiteral("k"));
    // "0.0020" has a trailing zero, which shows whether the save writes the text as typed or a
    // reformatted number.
    internal->setText(DataTree.value, QStringLiteral("0.0020"));
    QVERIFY(!k.checkValues_InternalField(internal));
    // Typed without a check, so the row stays unmarked and the loaded file's internal line must
    // stay as it was.
    page.internal(QStringLiteral("epsilon"))->setText(DataTree.value, QStringLiteral("5"));

    QTreeWidgetItem *bottom = page.patch(QStringLiteral("bottom"),
                                         {{"k", "kqRWallFunction"},
                                          {"epsilon", "epsilonWallFunction"},
                                          {"nut", "nutkWallFunction"}});
    // Picking a condition for a patch that has a record goes through the edit check, as on the page.
    QVERIFY(!k.checkValues_patchField(TurbulencePageKit::fieldRow(bottom, QStringLiteral("k")), nullptr));
    QVERIFY(!epsilon.checkValues_patchField(TurbulencePageKit::fieldRow(bottom, QStringLiteral("epsilon")), nullptr));
    // After the condition check, values are only typed, not checked again; in a loaded save the
    // tree rows themselves are read.
    TurbulencePageKit::fieldRow(bottom, QStringLiteral("k"))->child(0)->setText(DataTree.value, QStringLiteral("0.25"));
    TurbulencePageKit::fieldRow(bottom, QStringLiteral("epsilon"))->child(0)->setText(DataTree.value,
                                                                                    QStringLiteral("0.03"));
    QTreeWidgetItem *top = page.patch(QStringLiteral("top"), {{"k", "inletOutlet"}, {"epsilon", "inletOutlet"}});
    // Top's values are typed without any check; the loaded save still writes them, either in place
    // or as a new entry.
    for (const char *field : {"k", "epsilon"}) {
        QTreeWidgetItem *row = TurbulencePageKit::fieldRow(top, QString::fromLatin1(field));
        row->child(0)->setText(DataTree.value, QStringLiteral("0.1"));
        row->child(1)->setText(DataTree.value, QStringLiteral("0.2"));
    }

    QCOMPARE(k.save_Turb(&page.tree), 0);
    QCOMPARE(epsilon.save_Turb(&page.tree), 0);
    COMPARE_GOLDEN_FILE(GoldenFile::read(k.path()), dataDir + QStringLiteral("saveTurb_loaded_k.golden"));
    COMPARE_GOLDEN_FILE(GoldenFile::read(epsilon.path()), dataDir + QStringLiteral("saveTurb_loaded_epsilon.golden"));
    // The save also updates the in-memory records: bottom's k now reads the 0.25 typed in its
    // first row.
    QCOMPARE(k.get_Patches_Data_Value(QStringLiteral("bottom")), 0.25);
    // Epsilon's inlet value on top is 0.2, the number typed in the second row, so on this page the
    // second row holds inletValue.
    QCOMPARE(epsilon.get_Patches_Data_InletValue(QStringLiteral("top")), 0.2);

    // A page whose "internalField" row lacks nut's child still saves nut's patches.
    FileNut nut(dir.path());
    QCOMPARE(nut.load(), 0);
    // Nut's bottom record is made through the edit check before its internal row is removed.
    QVERIFY(!nut.checkValues_patchField(TurbulencePageKit::fieldRow(bottom, QStringLiteral("nut")), nullptr));
    // Deleting the item also removes it from its parent, so the page's internal-field row has no
    // nut child during the save.
    delete page.internal(QStringLiteral("nut"));
    QCOMPARE(nut.save_Turb(&page.tree), 0);
    const QString nutText = GoldenFile::read(nut.path());
    // The internal value stays at the 0.001 read from the file, since there was no row to take one
    // from.
    QVERIFY(nutText.contains(QStringLiteral("internalField   uniform 0.001;\n")));
    QVERIFY(nutText.contains(
        QStringLiteral("    bottom\n    {\n        type            nutkWallFunction;\n        value           uniform 0;\n")));
    // The placeholder on top writes no entry.
    QVERIFY(!nutText.contains(QStringLiteral("    top\n")));
}

// The page reports "Modified" from this status: a write that failed must say so.
void TestFieldFiles::saveTurbReportsFailedWrites_data()
{
    QTest::addColumn<bool>("loaded");
    QTest::addColumn<bool>("folderInPlaceOfFile");
    QTest::newRow("never loaded, folder removed") << false << false;
    QTest::newRow("loaded, folder removed") << true << false;
    QTest::newRow("loaded, a folder in place of the file") << true << true;
}

void TestFieldFiles::saveTurbReportsFailedWrites()
{
    QFETCH(bool, loaded);
    QFETCH(bool, folderInPlaceOfFile);
    CaseFolder dir;
    QVERIFY(writeProject(dir.path(), QStringLiteral("turbulence.input")));
    FileOmega omega(dir.path());
    if (loaded)
        QCOMPARE(omega.load(), 0);
    // Removing the folder after loading makes the save fail even though the object already holds
    // text.
    QVERIFY(QDir(dir.filePath(QStringLiteral("0.orig"))).removeRecursively());
    if (folderInPlaceOfFile)
        QVERIFY(QDir().mkpath(omega.path()));

    TurbulencePageKit page;
    page.patch(QStringLiteral("bottom"), {{"omega", "omegaWallFunction"}});
    // A status of 1 signals the failed write.
    QCOMPARE(omega.save_Turb(&page.tree), 1);
    // Nothing may be left at the path as a regular file, whatever the case.
    QCOMPARE(QFileInfo(omega.path()).isFile(), false);
}

// The Porous page gives every mesh patch a zeroGradient entry once; asking
// twice for one patch must not write its entry twice. The regeneration
// replaces the file on disk whole, comments and all, and keeps a wildcard
// entry as it stands.
void TestFieldFiles::porosityIndexRegeneratedFromRecords()
{
    CaseFolder dir;
    QVERIFY(writeProject(dir.path(), QStringLiteral("porosityIndex.input")));
    FilePorosityIndex porosity(dir.path());
    QCOMPARE(porosity.load(), 0);
    // "inlet" and "bottom" are asked for twice each; the list below must hold each of them once.
    for (const char *patch : {"inlet", "bottom", "inlet", "top", "bottom"})
        porosity.setBoundaryType(QString::fromLatin1(patch));
    QStringList names;
    for (const DataPatches &record : porosity.LstDataPatches())
        names.append(record.name + QLatin1Char(':') + porosity.get_Patch_Type(record));
    // The wildcard entry read from the file stays first and unchanged, followed by the new records
    // in the order they were first asked for.
    QCOMPARE(names.join(QLatin1Char(' ')),
             QStringLiteral("\"(inlet|outlet)\":zeroGradient inlet:zeroGradient bottom:zeroGradient "
                            "top:zeroGradient"));

    QCOMPARE(porosity.createFile(), 0);
    COMPARE_GOLDEN_FILE(GoldenFile::read(porosity.path()), dataDir + QStringLiteral("porosityIndex_regenerated.golden"));
    FilePorosityIndex reread(dir.path());
    QCOMPARE(reread.load(), 0);
    // Four records read back: the wildcard plus inlet, bottom and top, each once.
    QCOMPARE(reread.LstDataPatches().size(), 4);

    QVERIFY(QDir(dir.filePath(QStringLiteral("0.orig"))).removeRecursively());
    // With the folder gone, createFile returns 1.
    QCOMPARE(porosity.createFile(), 1);
}

namespace {

// A mesh's patches from "name:type" words.
QList<Boundary> meshOf(const QStringList &patches)
{
    QList<Boundary> mesh;
    for (const QString &word : patches) {
        Boundary patch;
        // Everything before the first colon is the name, and everything after it the type; a word
        // without a colon gets an empty type.
        patch.name = word.section(QLatin1Char(':'), 0, 0);
        patch.type = word.section(QLatin1Char(':'), 1);
        mesh.append(patch);
    }
    return mesh;
}

// The two meshes differ only in front and back: "patch" in 3D, "empty" in 2D.
const QStringList mesh3D = {"inlet:patch", "front:patch", "back:patch", "bottom:wall", "top:patch"};
const QStringList mesh2D = {"inlet:patch", "front:empty", "back:empty", "bottom:wall", "top:patch"};

} // namespace

// The mesh decides the sides: meshed again in 2D, front and back are empty and
// the toolbox accepts only an "empty" entry there; meshed again in 3D,
// porosityIndex (zeroGradient everywhere) opens them again while the other
// fields wait for the user's choice. Nothing else of the text changes, and
// porosityIndex alone gets an entry for a patch the mesh gained.
void TestFieldFiles::followMeshRewritesOnlyWhatTheMeshImposes_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("input");
    QTest::addColumn<QStringList>("mesh");
    QTest::addColumn<QString>("expected");

    // Meshed in 2D, both fields must come out equal to the 2D input, so the 2D input doubles as
    // the expected text.
    QTest::newRow("alpha.water of a 3D flume meshed in 2D")
        << "alpha.water" << "followMesh_3D.input" << mesh2D << "followMesh_2D.input";
    QTest::newRow("porosityIndex of a 3D flume meshed in 2D")
        << "porosityIndex" << "followMesh_3D.input" << mesh2D << "followMesh_2D.input";
    // alpha.water meshed in 3D is left exactly as the 2D input: its empty sides wait for the user.
    QTest::newRow("alpha.water of a 2D flume meshed in 3D")
        << "alpha.water" << "followMesh_2D.input" << mesh3D << "followMesh_2D.input";
    QTest::newRow("porosityIndex of a 2D flume meshed in 3D")
        << "porosityIndex" << "followMesh_2D.input" << mesh3D << "followMesh_porosityIndex_3D.golden";
    // The obstacle patch gets an entry only in porosityIndex; alpha.water's text stays as the
    // input.
    QTest::newRow("porosityIndex, a patch added")
        << "porosityIndex" << "followMesh_2D.input" << (mesh2D + QStringList{"obstacle:wall"})
        << "followMesh_porosityIndex_obstacle.golden";
    QTest::newRow("alpha.water, a patch added")
        << "alpha.water" << "followMesh_2D.input" << (mesh2D + QStringList{"obstacle:wall"})
        << "followMesh_2D.input";
}

void TestFieldFiles::followMeshRewritesOnlyWhatTheMeshImposes()
{
    QFETCH(QString, name);
    QFETCH(QString, input);
    QFETCH(QStringList, mesh);
    QFETCH(QString, expected);

    CaseFolder dir;
    QVERIFY(dir.isValid()); // 0.orig made with it
    const auto field = makeField(name, dir.path());
    // The input is written under the field's own name only, so each field class reads just its
    // file.
    QVERIFY(GoldenFile::write(field->path(), GoldenFile::read(dataDir + input)));
    QCOMPARE(field->load(), 0);

    // The Constraints mode changes only what the mesh imposes, as the comment above the _data slot
    // states.
    QCOMPARE(field->followMesh(meshOf(mesh), MeshFollowing::Constraints), 0);
    COMPARE_GOLDEN_FILE(GoldenFile::read(field->path()), dataDir + expected);
    for (const Boundary &patch : meshOf(mesh)) {
        // Every empty mesh patch must end up with the empty condition, whichever field is tested.
        if (patch.type == BoundaryValue.empty)
            QCOMPARE(field->get_Patch_Type(patch.name), LstTypePatches.empty);
    }
    // Once it fits, nothing more changes: the file is not written again.
    CommitCounter commits(dir.filePath(QStringLiteral("0.orig")));
    QVERIFY(commits.isWatching());
    QCOMPARE(field->followMesh(meshOf(mesh), MeshFollowing::Constraints), 0);
    QCOMPARE(commits.commits(name), 0);
}

// A field file a step writes before the user chose its conditions: the
// toolbox needs an entry for every patch, and "empty" only on empty ones.
void TestFieldFiles::completedFieldHasAnEntryPerPatch()
{
    CaseFolder dir;
    QVERIFY(dir.isValid()); // 0.orig made with it
    FileU u(dir.path());
    // No file is loaded; calling twice with EveryPatch must leave one entry per patch, which the
    // golden file pins down.
    u.followMesh(meshOf(mesh2D), MeshFollowing::EveryPatch);
    u.followMesh(meshOf(mesh2D), MeshFollowing::EveryPatch);
    QCOMPARE(u.save(), 0);
    COMPARE_GOLDEN_FILE(GoldenFile::read(u.path()), dataDir + QStringLiteral("completed_U.golden"));
}

// A turbulence field written before anyone chose its conditions: the
// toolbox needs an entry for every patch, a wall function only on a wall and
// "empty" only on an empty patch; the open top and the ends get inletOutlet
// (nut: calculated), as in the toolbox's own free-surface RAS cases. A
// condition the user set stays.
void TestFieldFiles::newTurbulencePatchesTakeTheConditionOfTheirKind_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("input"); // a file read first; empty: none
    QTest::addColumn<QString>("types");

    // %1 marks the two wall patches, bottom and obstacle, which take the field's wall function.
    const QString fresh = "inlet=inletOutlet outlet=inletOutlet front=empty back=empty bottom=%1 top=inletOutlet "
                          "obstacle=%1";
    QTest::newRow("k") << "k" << "" << fresh.arg("kqRWallFunction");
    QTest::newRow("epsilon") << "epsilon" << "" << fresh.arg("epsilonWallFunction");
    QTest::newRow("omega") << "omega" << "" << fresh.arg("omegaWallFunction");
    // The copy is needed because replace works in place and fresh is const; inletOutlet becomes
    // calculated for nut before the wall function is filled in.
    QTest::newRow("nut") << "nut" << "" << QString(fresh).replace("inletOutlet", "calculated").arg("nutkWallFunction");
    // The read file's zeroGradient on inlet and bottom survives, while the patches it lacks take
    // the conditions of their kind.
    QTest::newRow("k read: the user's conditions kept")
        << "k" << "turbulence.input"
        << "inlet=zeroGradient outlet=inletOutlet front=empty back=empty bottom=zeroGradient top=inletOutlet "
           "obstacle=kqRWallFunction";
}

void TestFieldFiles::newTurbulencePatchesTakeTheConditionOfTheirKind()
{
    QFETCH(QString, name);
    QFETCH(QString, input);
    QFETCH(QString, types);

    CaseFolder dir;
    QVERIFY(dir.isValid()); // 0.orig made with it
    const auto field = makeField(name, dir.path());
    // With no input, followMesh starts from a field that has no file at all.
    if (!input.isEmpty()) {
        QVERIFY(GoldenFile::write(field->path(), GoldenFile::read(dataDir + input)));
        QCOMPARE(field->load(), 0);
    }
    // Seven patches: four open ends and top, two empty sides, and two walls.
    const QList<Boundary> mesh =
        meshOf({"inlet:patch", "outlet:patch", "front:empty", "back:empty", "bottom:wall", "top:patch", "obstacle:wall"});
    QCOMPARE(field->followMesh(mesh, MeshFollowing::EveryPatch), 0);
    QStringList shown;
    for (const Boundary &patch : mesh)
        shown.append(patch.name + QLatin1Char('=') + field->get_Patch_Type(patch.name));
    QCOMPARE(shown.join(QLatin1Char(' ')), types);
    // The read case only checks the conditions, since its file text is not under test here.
    if (!input.isEmpty())
        return;
    // The values are the internal value, as the toolbox's cases write $internalField.
    QCOMPARE(field->save(), 0);
    COMPARE_GOLDEN_FILE(GoldenFile::read(field->path()), dataDir + QStringLiteral("completed_") + name + ".golden");
}

// The wave page's wave reaches the paddle: each value set replaces its line
// of every wave maker entry (a missing one is added), the entry's other lines
// stay as they came, and a wave with nothing set leaves the file unwritten.
void TestFieldFiles::paddleMakesTheWaveItIsTold_data()
{
    QTest::addColumn<QString>("input"); // empty: a new wave maker, no file yet
    QTest::addColumn<PaddleWave>("wave");
    QTest::addColumn<QString>("expected"); // empty: the input, not written again

    PaddleWave regular;
    regular.waveHeight = 0.05;
    regular.wavePeriod = 1.5;
    regular.rampTime = 1;
    // The same wave with an initial depth added, to show that a line missing from the received
    // entry is added.
    PaddleWave withDepth = regular;
    withDepth.initialDepth = 0.3;
    QTest::newRow("new wave maker: the page's wave, the default depth")
        << "" << regular << "paddle_new.golden";
    QTest::newRow("received entry: its other lines kept, a missing one added")
        << "paddle_received.input" << withDepth << "paddle_received.golden";
    // A default PaddleWave sets nothing, so nothing may be written, and the expected name is
    // empty.
    QTest::newRow("nothing set: nothing written") << "paddle_received.input" << PaddleWave() << "";
}

void TestFieldFiles::paddleMakesTheWaveItIsTold()
{
    QFETCH(QString, input);
    QFETCH(PaddleWave, wave);
    QFETCH(QString, expected);

    CaseFolder dir;
    QVERIFY(dir.isValid()); // 0.orig made with it
    FilePointDisplacement field(dir.path());
    if (!input.isEmpty()) {
        QVERIFY(GoldenFile::write(field.path(), GoldenFile::read(dataDir + input)));
        QCOMPARE(field.load(), 0);
    }
    // Counting starts before followWave, so the count covers only the writes this call makes.
    CommitCounter commits(dir.filePath(QStringLiteral("0.orig")));
    QVERIFY(commits.isWatching());
    // Starts as true so the call has to clear it when it writes nothing.
    bool written = true;
    QCOMPARE(field.followWave(wave, &written), 0);
    if (input.isEmpty()) {
        // No file to edit: the wave waits for the entry's first write, the
        // patches page's save of a piston on the inlet.
        QVERIFY(!written);
        QVERIFY(!QFileInfo::exists(field.path()));
        PatchEditor editor(field.name());
        // The third argument appears to create the waveMaker field row with its parameter rows,
        // whose second child holds the motion-type combo box.
        QTreeWidgetItem *paddle = editor.field(editor.patch("inlet"), "waveMaker", true);
        QVERIFY(!field.checkValues(paddle, nullptr));
        // Picking the piston in the combo before its check is what stores the motion type in the
        // record.
        editor.helper.getItemCbo(paddle->child(1), DataTree.value)->setCurrentText(field.piston);
        QVERIFY(!field.checkValues(paddle, paddle->child(1)));
        // The floor gets a plain fixedValue entry, so the paddle is not the only patch saved.
        QTreeWidgetItem *floor = editor.field(editor.patch("bottom"), "fixedValue", true);
        QVERIFY(!field.checkValues(floor, nullptr));
        // The first write of the entry, which must carry the wave that followWave held back.
        QCOMPARE(field.save_Patches(editor.tree.get()), 0);
    } else {
        // written and the commit count both follow whether an expected file is given: one write,
        // or none.
        QCOMPARE(written, !expected.isEmpty());
        QCOMPARE(commits.commits(field.name()), expected.isEmpty() ? 0 : 1);
    }
    // With nothing expected, the file must still be the input text.
    COMPARE_GOLDEN_FILE(GoldenFile::read(field.path()), dataDir + (expected.isEmpty() ? input : expected));

    // Read back, the entry holds the wave and writes it again unchanged.
    FilePointDisplacement reread(dir.path());
    QCOMPARE(reread.load(), 0);
    // Called without the out-parameter; the file must stay identical, showing the reread entry
    // already holds the wave.
    reread.followWave(wave);
    COMPARE_GOLDEN_FILE(GoldenFile::read(field.path()), dataDir + (expected.isEmpty() ? input : expected));
}

void TestFieldFiles::turbulenceRowsShowWhatOpenFoamReads_data()
{
    QTest::addColumn<QStringList>("row");   // row names from the page's top
    QTest::addColumn<QString>("shown");     // the combo box's choice or the value cell
    QTest::addColumn<QString>("readOnly");  // a part of the reason; empty: the row may be edited

    QTest::newRow("internal value by reference")
        << QStringList{"internalField", "k"} << "4.14e-03" << "\"internalField\" is \"uniform $turbulentKE\"";
    QTest::newRow("epsilon's") << QStringList{"internalField", "epsilon"} << "4.39e-05" << "$turbulentEpsilon";
    QTest::newRow("a condition the page does not offer for k") << QStringList{"inlet", "k"} << "fixedValue" << "";
    QTest::newRow("its value by reference") << QStringList{"inlet", "k", "value"} << "4.14e-03" << "$internalField";
    QTest::newRow("inletOutlet") << QStringList{"outlet", "k"} << "inletOutlet" << "";
    QTest::newRow("its inlet value") << QStringList{"outlet", "k", "inletValue"} << "4.14e-03" << "$internalField";
    QTest::newRow("wall function") << QStringList{"lowerWall", "k"} << "kqRWallFunction" << "";
    QTest::newRow("epsilon's wall function") << QStringList{"lowerWall", "epsilon"} << "epsilonWallFunction" << "";
    QTest::newRow("a value written as it is") << QStringList{"lowerWall", "epsilon", "value"} << "1e-05" << "";
    // A patch the file lacks is given the internal value OpenFOAM reads, never 0.
    QTest::newRow("a patch the file lacks") << QStringList{"atmosphere", "k", "value"} << "0.00414" << "";
}

// weirOverflow's k and epsilon: values from an included file, by reference.
void TestFieldFiles::turbulenceRowsShowWhatOpenFoamReads()
{
    QFETCH(QStringList, row);
    QFETCH(QString, shown);
    QFETCH(QString, readOnly);
    CaseFolder dir;
    QVERIFY(dir.isValid());
    // %1 is the FoamFile class and %2 the object name.
    const QString header = QStringLiteral("FoamFile\n{\n    version 2.0;\n    format ascii;\n    class %1;\n"
                                          "    object %2;\n}\n");
    QVERIFY(dir.write(QStringLiteral("constant/turbulenceProperties"),
                      header.arg(QStringLiteral("dictionary"), QStringLiteral("turbulenceProperties"))
                          + QStringLiteral("simulationType RAS;\nRAS\n{\n    RASModel kEpsilon;\n    turbulence on;\n"
                                           "    printCoeffs on;\n}\n")));
    QVERIFY(dir.dir().mkpath(QStringLiteral("0.orig/include")));
    QVERIFY(dir.write(QStringLiteral("0.orig/include/initialConditions"),
                      QStringLiteral("turbulentKE 4.14e-03;\nturbulentEpsilon 4.39e-05;\n")));
    // %1 is the time exponent of the dimensions, %2 the variable the internal field refers to, %3
    // the wall condition and %4 the wall's value text, which is a reference for k and a literal
    // for epsilon.
    const QString body = QStringLiteral(
        "#include \"include/initialConditions\"\ndimensions [0 2 -%1 0 0 0 0];\ninternalField uniform $%2;\n"
        "boundaryField\n{\n"
        "    inlet\n    {\n        type fixedValue;\n        value $internalField;\n    }\n"
        "    outlet\n    {\n        type inletOutlet;\n        inletValue $internalField;\n        value $internalField;\n    }\n"
        "    lowerWall\n    {\n        type %3;\n        value %4;\n    }\n"
        "}\n");
    QVERIFY(dir.write(QStringLiteral("0.orig/k"), header.arg(QStringLiteral("volScalarField"), QStringLiteral("k"))
                                                       + body.arg(QStringLiteral("2"), QStringLiteral("turbulentKE"),
                                                                  QStringLiteral("kqRWallFunction"),
                                                                  QStringLiteral("$internalField"))));
    QVERIFY(dir.write(QStringLiteral("0.orig/epsilon"),
                      header.arg(QStringLiteral("volScalarField"), QStringLiteral("epsilon"))
                          + body.arg(QStringLiteral("3"), QStringLiteral("turbulentEpsilon"),
                                     QStringLiteral("epsilonWallFunction"), QStringLiteral("uniform 1e-05"))));
    // Only turbulenceProperties, k and epsilon are loaded; omega and nut have no files here.
    FileTurbulenceProperties turbulence(dir.path());
    FileK k(dir.path());
    FileEpsilon epsilon(dir.path());
    FileOmega omega(dir.path());
    FileNut nut(dir.path());
    for (ClassFileText *file : std::initializer_list<ClassFileText *>{&turbulence, &k, &epsilon})
        QCOMPARE(file->load(), 0);
    QList<Boundary> mesh;
    for (const char *patch : {"inlet", "outlet", "lowerWall", "atmosphere"})
        mesh.append({QLatin1String(patch), QStringLiteral("patch")});
    // Only k follows the mesh; the atmosphere patch, missing from the file, gets an entry, whose
    // value the last data row expects as a plain number.
    QCOMPARE(k.followMesh(mesh, MeshFollowing::EveryPatch), 0);
    const TurbulenceFields fields{&k, &epsilon, &omega, &nut};
    // The returned tree is owned by the unique_ptr and freed at the end of the test.
    std::unique_ptr<QTreeWidget> page(TurbulencePage().build(turbulence, turbulence, fields, fields,
                                                             {"inlet", "outlet", "lowerWall", "atmosphere"}));
    // Walks the path of names from the top level down, matching column 0 text at each level; the
    // first match per level wins.
    QTreeWidgetItem *item = nullptr;
    for (const QString &name : row) {
        QTreeWidgetItem *next = nullptr;
        const int count = item ? item->childCount() : page->topLevelItemCount();
        for (int i = 0; i < count && !next; ++i) {
            QTreeWidgetItem *candidate = item ? item->child(i) : page->topLevelItem(i);
            if (candidate->text(0) == name)
                next = candidate;
        }
        // A missing name fails the test and prints which name was not found.
        QVERIFY2(next, qPrintable(name));
        item = next;
    }
    // A combo box in column 2 gives its current choice; otherwise the cell's text is compared.
    auto *combo = qobject_cast<QComboBox *>(page->itemWidget(item, 2));
    QCOMPARE(combo ? combo->currentText() : item->text(2), shown);
    const QString reason = PageBuilder::readOnlyReason(item);
    // A row that may be edited must have no reason; otherwise the reason only has to contain the
    // expected part.
    QVERIFY2(readOnly.isEmpty() ? reason.isEmpty() : reason.contains(readOnly), qPrintable(reason));
}

QTEST_MAIN(TestFieldFiles)
#include "tst_FieldFiles.moc"
