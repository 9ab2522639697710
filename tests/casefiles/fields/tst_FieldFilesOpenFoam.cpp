// The field files as this code writes them, read by the real toolbox: an
// interFoam run (laminar and RAS) on a mesh made from our blockMeshDict, the
// wave maker's mesh motion, and a regenerated porosityIndex.

#include "BlockMeshKit.h"
#include "CaseFolder.h"
#include "FieldFilesKit.h"
#include "FileBoundary.h"
#include "FileDynamicMeshDict.h"
#include "GoldenFile.h"
#include "MessageRecorder.h"
#include "OpenFoamCase.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QtTest>

using namespace FieldFilesKit;

namespace {

const QStringList meshPatches = {"inlet", "outlet", "front", "back", "bottom", "top"};

// The shared case's box (2 x 0.1 x 1 m, 20 x 1 x 10 cells) as the Mesh page
// writes it: our blockMeshDict, 2D.
bool writeBlockMeshDict(const QString &folder)
{
    QFile::remove(folder + QStringLiteral("/system/blockMeshDict"));
    FileBlockMeshDict dict(folder);
    BlockMeshKit::Page page(dict);
    using namespace BlockMeshKit;
    const QList<QPair<int, QString>> edits = {{Xmax, "2"}, {Ymax, "0.1"}, {Zmax, "1"}, {Nx, "20"}, {Nz, "10"}};
    for (const auto &edit : edits)
        if (page.edit(dict, Main, edit.first, edit.second))
            return false;
    page.setTwoDimensional();
    return dict.save_BlockMesh(&page.tree) == 0;
}

// What the runner does before a run: the fields of "0.orig" become the case's "0".
bool copyToZero(const QString &folder, const QStringList &names)
{
    for (const QString &name : names) {
        const QString target = folder + QStringLiteral("/0/") + name;
        QFile::remove(target);
        if (!QFile::copy(folder + QStringLiteral("/0.orig/") + name, target))
            return false;
    }
    return true;
}

// A patch editor row per mesh patch, each condition picked through the edit
// check as on the Patches page; \a vector rows hold the three-part editor.
bool pickConditions(ClassPatches &field, PatchEditor &editor, const QMap<QString, QString> &conditions, bool vector)
{
    for (const QString &patch : meshPatches) {
        QTreeWidgetItem *row = editor.field(editor.patch(patch), conditions.value(patch), vector);
        if (field.checkValues(row, nullptr))
            return false;
    }
    return true;
}

QMap<QString, QString> flumeConditions(const QString &walls, const QString &top)
{
    return {{"inlet", walls},    {"outlet", walls}, {"bottom", walls},
            {"top", top},        {"front", "empty"}, {"back", "empty"}};
}

// Only porosityIndex: a porous block over the left half, below z = 0.5.
const char *porousFields = R"foam(FoamFile
{
    version     2.0;
    format      ascii;
    class       dictionary;
    object      setFieldsDict;
}
defaultFieldValues
(
    volScalarFieldValue porosityIndex 0
);
regions
(
    boxToCell
    {
        box (0 0 0) (1 0.1 0.5);
        fieldValues
        (
            volScalarFieldValue porosityIndex 1
        );
    }
);
)foam";

} // namespace

class TestFieldFilesOpenFoam : public QObject
{
    Q_OBJECT

private slots:
    void interFoamRunsOnWrittenFields_data();
    void interFoamRunsOnWrittenFields();
    void moveDynamicMeshAcceptsWaveMaker();
    void porosityIndexRegeneratedForTheMesh();

private:
    MessageRecorder messages; // no test may block on a real message box
};

void TestFieldFilesOpenFoam::interFoamRunsOnWrittenFields_data()
{
    QTest::addColumn<QString>("model");
    QTest::newRow("laminar") << QString();
    QTest::newRow("RAS kOmegaSST") << QStringLiteral("kOmegaSST");
    QTest::newRow("RAS kEpsilon") << QStringLiteral("kEpsilon");
}

// alpha.water, U and p_rgh are written whole from the records the edit
// checks made; the turbulence files are written as defaults first and then
// get their patches and internal values from the turbulence page's save.
void TestFieldFilesOpenFoam::interFoamRunsOnWrittenFields()
{
    QFETCH(QString, model);
    CaseFolder dir;
    const QString folder = dir.path();
    QVERIFY(OpenFoamCase::writeBaseCase(folder));
    QVERIFY(writeBlockMeshDict(folder));
    QVERIFY(QDir().mkpath(folder + QStringLiteral("/0.orig")));
    // Two steps of 0.005 s.
    const QString controlDict = folder + QStringLiteral("/system/controlDict");
    QVERIFY(OpenFoamCase::replaceInFile(controlDict, QStringLiteral("endTime         0.05;"),
                                        QStringLiteral("endTime         0.01;")));
    QVERIFY(OpenFoamCase::replaceInFile(controlDict, QStringLiteral("adjustTimeStep  yes;"),
                                        QStringLiteral("adjustTimeStep  no;")));

    FileAlphaWater alpha(folder);
    FileU velocity(folder);
    FileP_rgh pressure(folder);
    {
        PatchEditor editor(alpha.name());
        QVERIFY(pickConditions(alpha, editor, flumeConditions("zeroGradient", "inletOutlet"), false));
        QCOMPARE(alpha.save_Patches(editor.tree.get()), 0);
    }
    {
        PatchEditor editor(velocity.name());
        QVERIFY(pickConditions(velocity, editor, flumeConditions("fixedValue", "pressureInletOutletVelocity"), true));
        QCOMPARE(velocity.save_Patches(editor.tree.get()), 0);
    }
    {
        PatchEditor editor(pressure.name());
        QVERIFY(pickConditions(pressure, editor, flumeConditions("fixedFluxPressure", "totalPressure"), false));
        QCOMPARE(pressure.save_Patches(editor.tree.get()), 0);
    }
    QStringList written = {"alpha.water", "U", "p_rgh"};

    if (!model.isEmpty()) {
        QVERIFY(OpenFoamCase::writeRasProperties(folder, model));
        const bool omegaModel = model == QLatin1String("kOmegaSST");
        FileK k(folder);
        FileNut nut(folder);
        FileOmega omega(folder);
        FileEpsilon epsilon(folder);
        QList<ClassTurbulence *> fields = {&k, omegaModel ? static_cast<ClassTurbulence *>(&omega) : &epsilon, &nut};

        TurbulencePageKit page;
        // omega's default internal value 0 would make nut infinite: the user sets 1.
        QTreeWidgetItem *omegaInternal = page.internal(QStringLiteral("omega"));
        omegaInternal->setText(DataTree.value, QStringLiteral("1"));
        QVERIFY(!omega.checkValues_InternalField(omegaInternal));
        const QMap<QString, QString> wall = {{"k", "kqRWallFunction"},
                                             {"epsilon", "epsilonWallFunction"},
                                             {"omega", "omegaWallFunction"},
                                             {"nut", "nutkWallFunction"}};
        const QMap<QString, QString> open = {{"k", "inletOutlet"},
                                             {"epsilon", "inletOutlet"},
                                             {"omega", "inletOutlet"},
                                             {"nut", "calculated"}};
        const QMap<QString, QString> side = {{"k", "zeroGradient"},
                                             {"epsilon", "zeroGradient"},
                                             {"omega", "zeroGradient"},
                                             {"nut", "calculated"}};
        const QMap<QString, QString> empty = {{"k", "empty"}, {"epsilon", "empty"}, {"omega", "empty"}, {"nut", "empty"}};
        const QMap<QString, QString> values = {{"k", "0.0001"}, {"epsilon", "0.0001"}, {"omega", "1"}, {"nut", "0"}};
        for (const QString &patch : meshPatches) {
            const auto &conditions = patch == QLatin1String("bottom") ? wall
                                     : patch == QLatin1String("top")  ? open
                                     : patch == QLatin1String("front") || patch == QLatin1String("back") ? empty
                                                                                                         : side;
            QTreeWidgetItem *row = page.patch(patch, conditions);
            for (const QString &field : page.fieldNames)
                for (int child : {0, 1})
                    TurbulencePageKit::fieldRow(row, field)->child(child)->setText(DataTree.value, values.value(field));
        }
        for (ClassTurbulence *field : fields) {
            QCOMPARE(field->save(), 0); // the default file, read back
            QCOMPARE(field->save_Turb(&page.tree), 0);
            written.append(field->name());
        }
    }
    QVERIFY2(messages.boxes.isEmpty(), qPrintable(messages.texts().join(QLatin1Char('\n'))));
    QVERIFY(copyToZero(folder, written));

    const OpenFoamCase::Result run = OpenFoamCase::runSolver(folder);
    QVERIFY2(run.ranToEnd(), qPrintable(run.report()));
    QCOMPARE(run.output.count(QRegularExpression(QStringLiteral("\\nTime = "))), 2);
    if (!model.isEmpty())
        QVERIFY(run.output.contains(QStringLiteral("Selecting RAS turbulence model ") + model));
}

// The Patches page's wave maker on the inlet moves the mesh: the motion
// solver reads every entry of the generated file, the seven fixed wave lines included.
void TestFieldFilesOpenFoam::moveDynamicMeshAcceptsWaveMaker()
{
    CaseFolder dir;
    const QString folder = dir.path();
    QVERIFY(OpenFoamCase::writeBaseCase(folder));
    QVERIFY(writeBlockMeshDict(folder));
    QVERIFY(QDir().mkpath(folder + QStringLiteral("/0.orig")));
    QVERIFY(OpenFoamCase::enableWaveMakerMotion(folder));
    FileDynamicMeshDict dynamicMesh(folder);
    QCOMPARE(dynamicMesh.save(), 0);

    FilePointDisplacement displacement(folder);
    PatchEditor editor(displacement.name());
    QMap<QString, QString> conditions = flumeConditions("zeroGradient", "zeroGradient");
    conditions.insert("inlet", "waveMaker");
    conditions.insert("outlet", "fixedValue");
    QVERIFY(pickConditions(displacement, editor, conditions, true));
    QTreeWidgetItem *inlet = editor.tree->topLevelItem(meshPatches.indexOf("inlet"))->child(0);
    editor.helper.getItemCbo(inlet->child(1), DataTree.value)->setCurrentText(displacement.piston);
    QVERIFY(!displacement.checkValues(inlet, inlet->child(1)));
    QCOMPARE(displacement.save_Patches(editor.tree.get()), 0);
    QCOMPARE(displacement.get_Patches_Data_MotionType(QStringLiteral("inlet")), QStringLiteral("piston"));
    QVERIFY(messages.boxes.isEmpty());
    QVERIFY(copyToZero(folder, {displacement.name()}));

    const OpenFoamCase::Result run = OpenFoamCase::runSolver(folder, QStringLiteral("moveDynamicMesh"));
    QVERIFY2(run.ranToEnd(), qPrintable(run.report()));
    const QString before = GoldenFile::read(folder + QStringLiteral("/constant/polyMesh/points"));
    const QString after = GoldenFile::read(folder + QStringLiteral("/0.05/polyMesh/points"));
    QVERIFY(!after.isEmpty());
    QVERIFY2(after.section(QStringLiteral("\n(\n"), 1) != before.section(QStringLiteral("\n(\n"), 1),
             "the paddle did not move the mesh");
}

// The Porous page's road: every patch of the mesh's boundary file gets a
// zeroGradient entry, the file is regenerated, and the toolbox reads it.
void TestFieldFilesOpenFoam::porosityIndexRegeneratedForTheMesh()
{
    CaseFolder dir;
    const QString folder = dir.path();
    QVERIFY(OpenFoamCase::writeBaseCase(folder));
    QVERIFY(writeBlockMeshDict(folder));
    QVERIFY(QDir().mkpath(folder + QStringLiteral("/0.orig")));
    const OpenFoamCase::Result mesh = OpenFoamCase::run(folder, QStringLiteral("blockMesh"));
    QVERIFY2(mesh.exitCode == 0, qPrintable(mesh.output + mesh.errors));

    FileBoundary boundary(folder);
    QCOMPARE(boundary.load(), 0);
    FilePorosityIndex porosity(folder);
    QVERIFY(porosity.LstDataPatches().isEmpty());
    for (int pass = 0; pass < 2; ++pass)
        for (const QString &name : boundary.LstNameBoundary())
            porosity.setBoundaryType(name);
    QCOMPARE(porosity.createFile(), 0);

    const OpenFoamCase::Result types = OpenFoamCase::run(
        folder, QStringLiteral("for p in $(foamDictionary 0.orig/porosityIndex -entry boundaryField -keywords); do "
                               "echo \"$p $(foamDictionary 0.orig/porosityIndex -entry boundaryField/$p/type -value)\"; "
                               "done"));
    QVERIFY2(types.exitCode == 0, qPrintable(types.errors));
    QVERIFY2(types.errors.trimmed().isEmpty(), qPrintable(types.errors));
    COMPARE_TEXT(types.output, meshPatches.join(QStringLiteral(" zeroGradient\n")) + QStringLiteral(" zeroGradient\n"));

    // setFields fills the regenerated field: 10 x 5 cells of the 20 x 10 lie in the box.
    QVERIFY(GoldenFile::write(folder + QStringLiteral("/system/setFieldsDict"), QString::fromLatin1(porousFields)));
    QVERIFY(copyToZero(folder, {porosity.name()}));
    OpenFoamCase::Result fields = OpenFoamCase::run(folder, QStringLiteral("setFields"));
    QVERIFY2(fields.exitCode == 0, qPrintable(folder + QLatin1Char('\n') + fields.output + fields.errors));
    QCOMPARE(GoldenFile::read(folder + QStringLiteral("/0/porosityIndex")).count(QStringLiteral("\n1\n")), 50);

    // The 2D flume: the runner has made front and back empty, and the page
    // regenerates the file from the boundary file as it now stands.
    QVERIFY(OpenFoamCase::setPatchesEmpty(folder, {QStringLiteral("front"), QStringLiteral("back")}));
    FileBoundary twoD(folder);
    QCOMPARE(twoD.load(), 0);
    FilePorosityIndex regenerated(folder);
    for (const Boundary &patch : twoD.LstBoundary())
        regenerated.setBoundaryType(patch.name, patch.type);
    QCOMPARE(regenerated.createFile(), 0);
    QVERIFY(copyToZero(folder, {regenerated.name()}));
    fields = OpenFoamCase::run(folder, QStringLiteral("setFields"));
    QVERIFY2(fields.exitCode == 0, qPrintable(fields.output + fields.errors));
    QCOMPARE(GoldenFile::read(folder + QStringLiteral("/0/porosityIndex")).count(QStringLiteral("\n1\n")), 50);
}

QTEST_MAIN(TestFieldFilesOpenFoam)
#include "tst_FieldFilesOpenFoam.moc"
