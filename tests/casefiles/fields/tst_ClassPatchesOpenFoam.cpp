#include "CaseFolder.h"
#include "ClassPatches.h"
#include "FieldTestKit.h"
#include "GoldenFile.h"
#include "MessageRecorder.h"
#include "OpenFoamCase.h"

#include <QDir>
#include <QFile>
#include <QtTest>

namespace {

const QString dataDir = QStringLiteral(TIDLOX_TEST_DATA_DIR "/casefiles/fields/");

bool copyFile(const QString &from, const QString &to)
{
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
};

// The file holds every condition this code writes (both totalPressure forms,
// waveMaker's fixed lines), read back and written whole again by our code.
void TestClassPatchesOpenFoam::foamDictionaryReadsEveryCondition()
{
    CaseFolder dir;
    ClassPatches model;
    const FoamFile header = model.create_CabFile(2.0, "ascii", "volVectorField", "U", QString());
    const QString source = dir.filePath(QStringLiteral("written"));
    QCOMPARE(model.save_File(source, header, GoldenFile::read(dataDir + QStringLiteral("allConditions_body.golden"))),
             0);
    QStringList lines;
    FoamFile readHeader;
    Patch content;
    QCOMPARE(model.load_File(source, lines, readHeader, content), 0);
    const QString path = dir.filePath(QStringLiteral("U"));
    QCOMPARE(model.save_File(path, readHeader, model.write_Patch(content, true)), 0);

    QString expected;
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
    u.replace(QStringLiteral("\"(inlet|outlet|bottom)\""), QStringLiteral("\"(inlet|outlet)\""));
    u.replace(QStringLiteral("boundaryField\n{\n"),
              QStringLiteral("boundaryField\n{\n    bottom\n    {\n        type            noSlip;\n    }\n"));
    QVERIFY(GoldenFile::write(dir.filePath(QStringLiteral("0/U")), u));
    QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("0.orig")));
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
        top->child(0)->setText(DataTree.value, "0");
        QVERIFY(!alpha.checkValues(top, top->child(0)));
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
        editor.field(editor.patch("front"), CboStringDefault);
        QCOMPARE(pressure.save_Patches(editor.tree.get()), 0);
    }
    QVERIFY(messages.boxes.isEmpty());
    const QString savedU = GoldenFile::read(velocity.path());
    QVERIFY(savedU.contains(QStringLiteral("    bottom\n    {\n        type            noSlip;\n    }\n")));
    QVERIFY(GoldenFile::read(pressure.path()).contains(QStringLiteral("        p0              uniform 0;\n")));

    for (const char *name : {"alpha.water", "U", "p_rgh"})
        QVERIFY(copyFile(dir.filePath(QStringLiteral("0.orig/") + name), dir.filePath(QStringLiteral("0/") + name)));
    const OpenFoamCase::Result run = OpenFoamCase::runSolver(dir.path());
    QVERIFY2(run.ranToEnd(), qPrintable(run.report()));
}

QTEST_MAIN(TestClassPatchesOpenFoam)
#include "tst_ClassPatchesOpenFoam.moc"
