/*
 * Tests how FileDynamicMeshDict reads constant/dynamicMeshDict, writes its default text when the
 * file is missing, and rewrites the diffusivity patch. The patch can change from the dynamic mesh
 * page or from a renamed inlet patch through save_BlockMesh. Each page test picks a patch in the
 * diffusivity combo, makes that row current and runs checkValues before save_DynamicMeshDict
 * writes. Rewrites of an existing file keep the other lines and change only the patch word, which
 * golden files and line filters verify. The last test reads every multiphase tutorial installed on
 * the system, and skips when none is found.
 */
#include "FileDynamicMeshDict.h"
#include "PhysicsKit.h"
#include "PhysicsRows.h"
#include "PhysicsTestKit.h"

#include <QComboBox>
#include <QDirIterator>
#include <QFile>
#include <QtTest>

using namespace PhysicsTestKit;

class TestFileDynamicMeshDict : public QObject
{
    Q_OBJECT

private slots:
    void defaultTextAndItsReading();
    void pageSaveRewritesOnlyThePatch();
    void pageSaveBeforeTheFileExists();
    void followingTheInletPatch_data();
    void followingTheInletPatch();
    void load_data();
    void load();
    void pointDisplacementAsTheTutorialsShipIt_data();
    void pointDisplacementAsTheTutorialsShipIt();

private:
    // TIDLOX_TEST_DATA_DIR is joined to the suffix by literal concatenation, so the macro must
    // expand to a string literal naming the folder of golden files.
    const QString goldenDir = QStringLiteral(TIDLOX_TEST_DATA_DIR "/casefiles/physics/");
};

void TestFileDynamicMeshDict::defaultTextAndItsReading()
{
    QTemporaryDir project;
    constantPath(project, QString());
    FileDynamicMeshDict dict(project.path());
    QCOMPARE(dict.path(), project.path() + QStringLiteral("/constant/dynamicMeshDict"));
    // load() answers 1 for a file not yet written; save() then writes the default text, which must
    // match the golden file byte for byte.
    QCOMPARE(dict.load(), 1);
    QCOMPARE(dict.save(), 0);
    COMPARE_GOLDEN_FILE(GoldenFile::read(dict.path()), goldenDir + QStringLiteral("dynamicMeshDict.golden"));

    // save() of a missing file reads it back.
    QCOMPARE(dict.dynamicFvMesh(), QStringLiteral("dynamicMotionSolverFvMesh"));
    QCOMPARE(dict.motionSolverLibs(), QStringLiteral("libfvMotionSolvers.so"));
    QCOMPARE(dict.solver(), QStringLiteral("displacementLaplacian"));
    // The pair is (diffusivity type, patch), and the default text gives inverseDistance on inlet.
    QCOMPARE(dict.displacementLaplacianCoeffs(), qMakePair(QStringLiteral("inverseDistance"), QStringLiteral("inlet")));
}

void TestFileDynamicMeshDict::pageSaveRewritesOnlyThePatch()
{
    QTemporaryDir project;
    constantPath(project, QString());
    FileDynamicMeshDict dict(project.path());
    QCOMPARE(dict.save(), 0);

    // The page offers these two patch names in the diffusivity combo, so only they can be picked.
    const auto page = PhysicsKit::dynamicMeshPage(dict, {QStringLiteral("inlet"), QStringLiteral("outlet")});
    QTreeWidget &widget = *page;
    QTreeWidgetItem *diffusivity =
        widget.topLevelItem(PhysicsRows::Coefficients)->child(PhysicsRows::DiffusivityPatch);
    // Rows other than the diffusivity are never checked.
    widget.setCurrentItem(widget.topLevelItem(0));
    // checkValues returns true on a refusal, so false here means nothing was refused.
    QVERIFY(!dict.checkValues(&widget));
    QCOMPARE(widget.topLevelItem(0)->foreground(0) == Colors.green, false);

    // The pick goes through the combo in the value column; checkValues looks at the current item,
    // so the diffusivity row is made current after the pick.
    MyTree().getItemCbo(diffusivity, DataTree.value)->setCurrentText(QStringLiteral("outlet"));
    widget.setCurrentItem(diffusivity);
    QVERIFY(!dict.checkValues(&widget));
    QCOMPARE(dict.save_DynamicMeshDict(&widget), 0);
    // The tab before "diffusivity" has become four blanks: saved lines are the read lines.
    COMPARE_GOLDEN_FILE(GoldenFile::read(dict.path()), goldenDir + QStringLiteral("dynamicMeshDict_outlet.golden"));

    // A fresh reader proves the patch reached the file and not only the object in memory.
    FileDynamicMeshDict reread(project.path());
    QCOMPARE(reread.load(), 0);
    QCOMPARE(reread.displacementLaplacianCoeffs().second, QStringLiteral("outlet"));
}

void TestFileDynamicMeshDict::pageSaveBeforeTheFileExists()
{
    QTemporaryDir project;
    constantPath(project, QString());
    FileDynamicMeshDict dict(project.path());
    const auto page = PhysicsKit::dynamicMeshPage(dict, {QStringLiteral("inlet"), QStringLiteral("paddle")});
    QTreeWidget &widget = *page;
    QTreeWidgetItem *diffusivity =
        widget.topLevelItem(PhysicsRows::Coefficients)->child(PhysicsRows::DiffusivityPatch);
    MyTree().getItemCbo(diffusivity, DataTree.value)->setCurrentText(QStringLiteral("paddle"));
    widget.setCurrentItem(diffusivity);
    QVERIFY(!dict.checkValues(&widget));
    // No file exists yet, so the save writes the whole default text with the picked patch and
    // keeps its tab indent, unlike the four blanks of a rewritten file.
    QCOMPARE(dict.save_DynamicMeshDict(&widget), 0);
    QVERIFY(GoldenFile::read(dict.path()).contains(QStringLiteral("\tdiffusivity         inverseDistance (paddle);\n")));
}

void TestFileDynamicMeshDict::followingTheInletPatch_data()
{
    QTest::addColumn<QString>("patch");
    QTest::addColumn<int>("result");
    QTest::addColumn<bool>("written");
    // save_BlockMesh returns 1 and writes nothing when the name equals the patch held, which is
    // inlet before any load.
    QTest::newRow("same patch: nothing written") << QStringLiteral("inlet") << 1 << false;
    // A different name creates the file from the defaults with that patch and returns 0.
    QTest::newRow("renamed inlet: file created") << QStringLiteral("wavemaker") << 0 << true;
}

void TestFileDynamicMeshDict::followingTheInletPatch()
{
    QFETCH(QString, patch);
    QFETCH(bool, written);
    QTemporaryDir project;
    constantPath(project, QString());
    FileDynamicMeshDict dict(project.path());
    QTEST(dict.save_BlockMesh(patch), "result");
    QCOMPARE(QFile::exists(dict.path()), written);
    if (!written)
        return;
    QVERIFY(GoldenFile::read(dict.path()).contains(QStringLiteral("inverseDistance (wavemaker);")));
    // The held coefficients follow the new name as well as the file does.
    QCOMPARE(dict.displacementLaplacianCoeffs().second, patch);

    // An existing file follows the next rename in place.
    QCOMPARE(dict.save_BlockMesh(QStringLiteral("paddle")), 0);
    // Filtering for diffusivity proves that exactly one such line remains, rewritten with a
    // four-blank indent.
    const QStringList lines = GoldenFile::read(dict.path()).split(QLatin1Char('\n'));
    QCOMPARE(lines.filter(QStringLiteral("diffusivity")),
             QStringList{QStringLiteral("    diffusivity         inverseDistance (paddle);")});
}

void TestFileDynamicMeshDict::load_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("result");
    QTest::addColumn<QString>("solver");
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("patch");

    // A minimal FoamFile block; text without one loads as -1, as the last two rows show.
    const QString header = QStringLiteral("FoamFile\n{\n    version 2.0;\n    object dynamicMeshDict;\n}\n");
    // A solver key inside FoamFile must not be taken as the dictionary's solver.
    QTest::newRow("keys in the header are not values")
        << QStringLiteral("FoamFile\n{\n    solver headerWord;\n}\nsolver displacementLaplacian;\n"
                          "displacementLaplacianCoeffs\n{\n    diffusivity inverseDistance (paddle);\n}\n")
        << 0 << QStringLiteral("displacementLaplacian") << QStringLiteral("inverseDistance")
        << QStringLiteral("paddle");
    // Before a load the type is empty and the patch is inlet, so whatever the text lacks keeps
    // those values.
    QTest::newRow("no coefficients section keeps type and patch")
        << header + QStringLiteral("solver displacementLaplacian;\n") << 0 << QStringLiteral("displacementLaplacian")
        << QString() << QStringLiteral("inlet");
    QTest::newRow("diffusivity without a patch keeps the patch")
        << header + QStringLiteral("displacementLaplacianCoeffs\n{\n    diffusivity uniform;\n}\n") << 0 << QString()
        << QStringLiteral("uniform") << QStringLiteral("inlet");
    // Without a FoamFile line load fails with -1 and reads nothing, not even the solver line that
    // follows.
    QTest::newRow("no FoamFile line") << QStringLiteral("solver displacementLaplacian;\n") << -1 << QString()
                                      << QString() << QStringLiteral("inlet");
    QTest::newRow("empty file") << QString() << -1 << QString() << QString() << QStringLiteral("inlet");
}

void TestFileDynamicMeshDict::load()
{
    QFETCH(QString, text);
    QTemporaryDir project;
    // constantPath with a file name gives the path under the project's constant folder that the
    // dictionary reads.
    QVERIFY(GoldenFile::write(constantPath(project, QStringLiteral("dynamicMeshDict")), text));
    FileDynamicMeshDict dict(project.path());
    QTEST(dict.load(), "result");
    QTEST(dict.solver(), "solver");
    QTEST(dict.displacementLaplacianCoeffs().first, "type");
    QTEST(dict.displacementLaplacianCoeffs().second, "patch");
}


void TestFileDynamicMeshDict::pointDisplacementAsTheTutorialsShipIt_data()
{
    QTest::addColumn<QString>("caseFolder");
    QTest::addColumn<bool>("ships"); // its initial fields hold pointDisplacement
    // The folder where Debian installs the OpenFOAM multiphase tutorials; the name filters take
    // both plain and .gz dictionaries.
    const QString multiphase = QStringLiteral("/usr/share/doc/openfoam-examples/examples/multiphase");
    QDirIterator it(multiphase, {QStringLiteral("dynamicMeshDict"), QStringLiteral("dynamicMeshDict.gz")}, QDir::Files,
                    QDirIterator::Subdirectories);
    QStringList cases;
    while (it.hasNext()) {
        const QFileInfo dict(it.next());
        // Only dictionaries directly inside a constant folder mark a case, and the case folder is
        // that constant folder's parent.
        if (dict.dir().dirName() == QLatin1String("constant"))
            cases.append(QFileInfo(dict.path()).path());
    }
    // Sorting fixes the row order, since QDirIterator gives no defined order.
    cases.sort();
    if (cases.isEmpty())
        QSKIP("Debian's openfoam-examples is not installed: its dynamic meshes are what this test reads.");
    for (const QString &folder : qAsConst(cases)) {
        // A case ships the field if either its 0.orig or its 0 folder holds it.
        const bool ships = QFileInfo::exists(folder + QStringLiteral("/0.orig/pointDisplacement"))
                           || QFileInfo::exists(folder + QStringLiteral("/0/pointDisplacement"));
        // Rows are named by the path relative to the multiphase folder, so a failure names its
        // tutorial.
        QTest::newRow(qPrintable(QDir(multiphase).relativeFilePath(folder))) << folder << ships;
    }
}

// Each multiphase tutorial with a dynamicMeshDict ships pointDisplacement
// exactly where its mesh motion reads it: a mesh that refines
// (damBreakWithObstacle) or moves as a solid body (the sloshing tanks)
// needs none, and no run should write one into such a case.
void TestFileDynamicMeshDict::pointDisplacementAsTheTutorialsShipIt()
{
    QFETCH(QString, caseFolder);
    QFETCH(bool, ships);
    FileDynamicMeshDict dict(caseFolder);
    QCOMPARE(dict.load(), 0);
    // readsPointDisplacement must agree with the shipped files both ways: true where the field is
    // shipped, false where it is not.
    QCOMPARE(dict.readsPointDisplacement(), ships);
}

QTEST_MAIN(TestFileDynamicMeshDict)
#include "tst_FileDynamicMeshDict.moc"
