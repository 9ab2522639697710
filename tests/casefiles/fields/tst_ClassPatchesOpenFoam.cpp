/*
 * Qt tests that check fields written by ClassPatches and the patch editor against OpenFOAM's own
 * tools. The first test writes every condition and reads it back with foamDictionary, the second
 * runs interFoam on edited fields, and the third confirms a tutorial p_rgh keeps its settings
 * after a save. Each test works in its own CaseFolder, loads and saves through ClassPatches or
 * TestField, and then runs shell commands through OpenFoamCase and compares their output. The
 * third test is skipped when the tutorial file is absent.
 */
#include "CaseFolder.h"
#include "ClassPatches.h"
#include "FieldTestKit.h"
#include "GoldenFile.h"
#include "MessageRecorder.h"
#include "OpenFoamCase.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtTest>

namespace {

// The trailing slash lets file names be appended directly.
const QString dataDir = QStringLiteral(TIDLOX_TEST_DATA_DIR "/casefiles/fields/");

/// A received field whose fixedFluxPressure entries carry a setting no row shows ("phi phiAbs;").
const QString ReceivedPressure = QStringLiteral(
    "/usr/share/doc/openfoam-examples/examples/multiphase/interFoam/laminar/damBreakWithObstacle/0.orig/p_rgh");

/// Every setting of every patch entry of \a file as foamDictionary reads it,
/// a line "patch key value" each.
OpenFoamCase::Result settingsOf(const QString &folder, const QString &file)
{
    // All three %1 placeholders take the same file name, relative to folder, since the commands
    // run there. Output order follows the keyword order foamDictionary reports, patch by patch.
    return OpenFoamCase::run(
        folder, QStringLiteral("for p in $(foamDictionary %1 -entry boundaryField -keywords); do "
                               "for k in $(foamDictionary %1 -entry boundaryField/$p -keywords); do "
                               "echo \"$p $k $(foamDictionary %1 -entry boundaryField/$p/$k -value)\"; done; done")
                    .arg(file));
}

bool copyFile(const QString &from, const QString &to)
{
    // QFile::copy fails when the target exists, so any earlier copy is removed first.
    QFile::remove(to);
    return QFile::copy(from, to);
}

} // namespace

class TestClassPatchesOpenFoam : public QObject
{
    Q_OBJECT

private slots:
    void foamDictionaryReadsEveryCondition();
    void interFoamRunsOnTreeSavedFields();
    void receivedSettingsReadAlikeAfterASave();
};

// The file holds every condition this code writes (both totalPressure forms,
// waveMaker's fixed lines), read back and written whole again by our code.
void TestClassPatchesOpenFoam::foamDictionaryReadsEveryCondition()
{
    CaseFolder dir;
    ClassPatches model;
    const FoamFile header = model.create_CabFile(2.0, "ascii", "volVectorField", "U", QString());
    const QString source = dir.filePath(QStringLiteral("written"));
    // A zero return means the save succeeded; the golden body is written under the header just
    // created.
    QCOMPARE(model.save_File(source, header, GoldenFile::read(dataDir + QStringLiteral("allConditions_body.golden"))),
             0);
    QStringList lines;
    FoamFile readHeader;
    Patch content;
    // Reading the file back and writing it whole again makes foamDictionary see a file that has
    // passed through both the reader and the writer.
    QCOMPARE(model.load_File(source, lines, readHeader, content), 0);
    const QString path = dir.filePath(QStringLiteral("U"));
    QCOMPARE(model.save_File(path, readHeader, model.write_Patch(content, true)), 0);

    QString expected;
    // The expected text is built in the order of content.patches, which must match the keyword
    // order foamDictionary lists for boundaryField.
    for (const DataPatches &record : content.patches)
        expected += record.name + QLatin1Char(' ') + model.get_Patch_Type(record) + QLatin1Char('\n');
    expected.replace(QStringLiteral(" -- Select --\n"), QStringLiteral(" empty\n")); // written as empty

    const OpenFoamCase::Result types = OpenFoamCase::run(
        dir.path(), QStringLiteral("for p in $(foamDictionary U -entry boundaryField -keywords); do "
                                   "echo \"$p $(foamDictionary U -entry boundaryField/$p/type -value)\"; done"));
    QCOMPARE(types.exitCode, 0);
    QVERIFY2(types.errors.trimmed().isEmpty(), qPrintable(types.errors));
    COMPARE_TEXT(types.output, expected);

    const OpenFoamCase::Result values = OpenFoamCase::run(
        dir.path(), QStringLiteral("foamDictionary U -entry internalField -value && "
                                   "foamDictionary U -entry boundaryField/pInletOutlet/inletValue -value && "
                                   "foamDictionary U -entry boundaryField/pTotalFull/gamma -value && "
                                   "foamDictionary U -entry boundaryField/pWaveMaker/wavePeriod -value"));
    QCOMPARE(values.exitCode, 0);
    // Each command prints one value and a newline. Because of the && chain, the first failing
    // lookup stops the rest and sets a nonzero exit code.
    COMPARE_TEXT(values.output, QStringLiteral("uniform ( 0.5 0.5 0.5 )\nuniform 1\n-1\n2\n"));
}

// The shared case's alpha.water, U and p_rgh go through our reader and a
// patch editor save (entries replaced, inserted, kept) and interFoam runs on
// them. U's bottom is a noSlip wall, a type this editor does not offer: it
// must reach the solver as written.
void TestClassPatchesOpenFoam::interFoamRunsOnTreeSavedFields()
{
    CaseFolder dir;
    QVERIFY(OpenFoamCase::writeBaseCase(dir.path()));
    QString u = GoldenFile::read(dir.filePath(QStringLiteral("0/U")));
    // Bottom is taken out of the regex group and given its own noSlip entry at the top of
    // boundaryField, so the editor meets a type it does not offer.
    u.replace(QStringLiteral("\"(inlet|outlet|bottom)\""), QStringLiteral("\"(inlet|outlet)\""));
    u.replace(QStringLiteral("boundaryField\n{\n"),
              QStringLiteral("boundaryField\n{\n    bottom\n    {\n        type            noSlip;\n    }\n"));
    QVERIFY(GoldenFile::write(dir.filePath(QStringLiteral("0/U")), u));
    QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("0.orig")));
    // The fields are copied into 0.orig, where the edits are saved. They are copied back over 0
    // before the solver runs.
    for (const char *name : {"alpha.water", "U", "p_rgh"})
        QVERIFY(copyFile(dir.filePath(QStringLiteral("0/") + name), dir.filePath(QStringLiteral("0.orig/") + name)));

    MessageRecorder messages;
    TestField alpha(dir.path(), false, QStringLiteral("alpha.water"));
    TestField velocity(dir.path(), true, QStringLiteral("U"));
    TestField pressure(dir.path(), false, QStringLiteral("p_rgh"));
    for (TestField *field : {&alpha, &velocity, &pressure})
        QCOMPARE(field->load(), 0);

    {
        PatchEditor editor(QStringLiteral("alpha.water"));
        QTreeWidgetItem *top = editor.field(editor.patch("top"), alpha.get_Patch_Type(QStringLiteral("top")));
        // The first row's value is changed to 0, and checkValues returning false means the row was
        // accepted.
        top->child(0)->setText(DataTree.value, "0");
        QVERIFY(!alpha.checkValues(top, top->child(0)));
        // Passing CboStringDefault opens the patch with no condition, and setCondition then
        // chooses one, as a user picking from the list would.
        QTreeWidgetItem *inlet = editor.field(editor.patch("inlet"), CboStringDefault);
        editor.setCondition(inlet, "zeroGradient");
        QVERIFY(!alpha.checkValues(inlet, nullptr));
        QCOMPARE(alpha.save_Patches(editor.tree.get()), 0);
    }
    {
        PatchEditor editor(QStringLiteral("U"));
        QTreeWidgetItem *inlet = editor.field(editor.patch("inlet"), CboStringDefault, true);
        editor.setCondition(inlet, "fixedValue");
        QVERIFY(!velocity.checkValues(inlet, nullptr));
        // Top and bottom enter the tree with their loaded types, so the save keeps them; bottom
        // carries the noSlip that must survive.
        editor.field(editor.patch("top"), velocity.get_Patch_Type(QStringLiteral("top")), true);
        editor.field(editor.patch("bottom"), velocity.get_Patch_Type(QStringLiteral("bottom")), true);
        QCOMPARE(velocity.save_Patches(editor.tree.get()), 0);
    }
    {
        PatchEditor editor(QStringLiteral("p_rgh"));
        editor.field(editor.patch("top"), pressure.get_Patch_Type(QStringLiteral("top")));
        QTreeWidgetItem *bottom = editor.field(editor.patch("bottom"), CboStringDefault);
        editor.setCondition(bottom, "fixedFluxPressure");
        QVERIFY(!pressure.checkValues(bottom, nullptr));
        // Front is added with no condition chosen.
        editor.field(editor.patch("front"), CboStringDefault);
        QCOMPARE(pressure.save_Patches(editor.tree.get()), 0);
    }
    // No message box may appear during any of the three saves.
    QVERIFY(messages.boxes.isEmpty());
    const QString savedU = GoldenFile::read(velocity.path());
    QVERIFY(savedU.contains(QStringLiteral("    bottom\n    {\n        type            noSlip;\n    }\n")));
    // The saved p_rgh must contain a p0 line with uniform 0.
    QVERIFY(GoldenFile::read(pressure.path()).contains(QStringLiteral("        p0              uniform 0;\n")));

    for (const char *name : {"alpha.water", "U", "p_rgh"})
        QVERIFY(copyFile(dir.filePath(QStringLiteral("0.orig/") + name), dir.filePath(QStringLiteral("0/") + name)));
    const OpenFoamCase::Result run = OpenFoamCase::runSolver(dir.path());
    // On failure, the solver report is shown.
    QVERIFY2(run.ranToEnd(), qPrintable(run.report()));
}

// A received p_rgh saved from the patch editor with one value changed:
// every setting the received file gives, shown by a row or not, reads the
// same to foamDictionary afterwards, but the value typed.
void TestClassPatchesOpenFoam::receivedSettingsReadAlikeAfterASave()
{
    if (!QFileInfo::exists(ReceivedPressure))
        QSKIP("OpenFOAM's tutorials (openfoam-examples) are not installed");
    CaseFolder dir;
    TestField pressure(dir.path(), false, QStringLiteral("p_rgh"));
    // The field's folder may not exist yet inside the case folder.
    QVERIFY(QFileInfo(pressure.path()).dir().mkpath(QStringLiteral(".")));
    QVERIFY(QFile::copy(ReceivedPressure, pressure.path()));
    // An untouched copy stays beside the edited one, so foamDictionary can read both.
    QVERIFY(QFile::copy(ReceivedPressure, dir.filePath(QStringLiteral("received"))));
    QCOMPARE(pressure.load(), 0);

    MessageRecorder messages;
    PatchEditor editor(QStringLiteral("p_rgh"));
    for (const char *name : {"walls", "obstacle", "atmosphere"})
        editor.field(editor.patch(name), pressure.get_Patch_Type(QString::fromLatin1(name)));
    // Walls was the first patch added, so it is the first child of the first top-level item, and
    // its first row holds the value.
    QTreeWidgetItem *walls = editor.tree->topLevelItem(0)->child(0);
    walls->child(0)->setText(DataTree.value, "5");
    QVERIFY(!pressure.checkValues(walls, walls->child(0)));
    QCOMPARE(pressure.save_Patches(editor.tree.get()), 0);
    QVERIFY(messages.boxes.isEmpty());

    const OpenFoamCase::Result received = settingsOf(dir.path(), QStringLiteral("received"));
    QCOMPARE(received.exitCode, 0);
    // This guards that the received file really has a setting no row shows; otherwise the test
    // would not cover it.
    QVERIFY(received.output.contains(QStringLiteral("walls phi phiAbs\n")));
    QString expected = received.output;
    expected.replace(QStringLiteral("walls value uniform 0\n"), QStringLiteral("walls value uniform 5\n"));
    // The replace must have matched, or the typed value would go unchecked.
    QVERIFY(expected != received.output);

    // settingsOf runs inside the case folder, so the saved file is named relative to it.
    const OpenFoamCase::Result saved = settingsOf(dir.path(), QDir(dir.path()).relativeFilePath(pressure.path()));
    QCOMPARE(saved.exitCode, 0);
    QVERIFY2(saved.errors.trimmed().isEmpty(), qPrintable(saved.errors));
    // The rows may add what OpenFOAM would take by default (totalPressure's
    // U, phi, rho...); each setting received must read as it did.
    const QStringList savedLines = saved.output.split(QLatin1Char('\n'));
    // Only inclusion is checked: extra saved lines are allowed and order is ignored, but every
    // received line, with walls' value changed to 5, must appear.
    for (const QString &line : expected.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        QVERIFY2(savedLines.contains(line), qPrintable(line + QStringLiteral("\n--- saved:\n") + saved.output));
}

// The moc include is needed because the Q_OBJECT class is declared in this source file.
QTEST_MAIN(TestClassPatchesOpenFoam)
#include "tst_ClassPatchesOpenFoam.moc"
