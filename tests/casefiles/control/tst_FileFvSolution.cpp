/*
 * Qt Test suite for FileFvSolution, the model of a case's system/fvSolution file, run against a
 * fresh temporary case directory for each test. Some tests drive the model directly: new_Solver,
 * delete_Solver_Item, load and save, then compare the file with golden files or check the solver
 * map through dump. Others build the fvSolution page with FvSolutionPage and edit a cell or combo
 * box. They then make that row current and call checkValues, which accepts the edit, before
 * save_FvSolution writes only the accepted rows. Received-file tests check that blocks using $
 * inheritance, patterns and references are shown and written as OpenFOAM reads them.
 */
#include "FileFvSolution.h"
#include "FvSolutionPage.h"
#include "GoldenFile.h"
#include "MessageRecorder.h"
#include "MyTree.h"
#include "NumericsRows.h"
#include "PageBuilder.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QtTest>

namespace {

// FoamFile header the loader needs: the "no FoamFile" row of loadMalformed expects load to return
// -1 without it.
const QString Header = QStringLiteral("FoamFile\n{\n    version     2.0;\n    format      ascii;\n"
                                      "    class       dictionary;\n    location    \"system\";\n"
                                      "    object      fvSolution;\n}\n");
// PIMPLE values that differ from the defaults ("no", 2), so a test can tell whether this block was
// read.
const QString Pimple = QStringLiteral("PIMPLE\n{\n    momentumPredictor  yes;\n    nCorrectors  3;\n}\n");
// Quoted pattern block name; newBlockDefaults expects it to get no twin and neither a solver nor a
// second setting.
const QString AlphaAll = QStringLiteral("\"alpha.water.*\"");
// Quoted group of two fields; newBlockDefaults expects GAMG with the GaussSeidel smoother and no
// twin.
const QString CellDisplacementAll = QStringLiteral("\"(cellDisplacement|cellDisplacementFinal)\"");

// Blocks as OpenFOAM's tutorials write them: one inherits its settings
// ($p_rgh), one inherits from a pattern block found by a field's name ($U),
// the alpha.water block holds its own keys, a preconditioner has settings of
// its own, and a tolerance is a reference.
const QString Received = QStringLiteral(
    "tol 1e-06;\nsolvers\n{\n"
    "    alpha.water\n    {\n        nAlphaCorr      1;\n        nAlphaSubCycles 2;\n        cAlpha          1;\n    }\n"
    "    \"pcorr.*\"\n    {\n        solver          PCG;\n        preconditioner\n        {\n"
    "            preconditioner  GAMG;\n            tolerance       1e-05;\n            relTol          0;\n"
    "        }\n        tolerance       1e-05;\n        relTol          0;\n    }\n"
    "    p_rgh\n    {\n        solver          PCG;\n        preconditioner  DIC;\n        tolerance       1e-07;\n"
    "        relTol          0.05;\n    }\n"
    "    p_rghFinal\n    {\n        $p_rgh;\n        relTol          0;\n    }\n"
    "    \"(U|k|epsilon)\"\n    {\n        solver          smoothSolver;\n        smoother        symGaussSeidel;\n"
    "        tolerance       1e-8;\n        relTol          0.1;\n    }\n"
    "    \"(U|k|epsilon)Final\" { $U; relTol 0; }\n"
    "    nuTilda\n    {\n        solver          PBiCG;\n        preconditioner  DILU;\n"
    "        tolerance       $tol;\n        relTol          0;\n    }\n"
    "}\n");

// Builds one indented block with a fixed tolerance of 1e-06 and relTol of 0. The second key is
// padded to 14 columns, so "preconditioner" (exactly 14) is followed by the two spaces in the
// format, giving "preconditioner  DIC;".
QString ordinaryBlock(const QString &name, const QString &solver, const QString &secondKey, const QString &second)
{
    return QStringLiteral("    %1\n    {\n        solver          %2;\n        %3  %4;\n"
                          "        tolerance       1e-06;\n        relTol          0;\n    }\n")
        .arg(name, solver, secondKey.leftJustified(14, QLatin1Char(' ')), second);
}

// Drops empty lines so that texts differing only in blank lines compare equal; lines holding only
// spaces are kept, because SkipEmptyParts removes only zero-length parts.
QString nonEmptyLines(const QString &text)
{
    return text.split(QLatin1Char('\n'), Qt::SkipEmptyParts).join(QLatin1Char('\n'));
}

} // namespace

// Each private slot is one test; QtTest also calls the matching _data slot first to supply its
// rows.
class TestFileFvSolution : public QObject
{
    Q_OBJECT

private slots:
    // QtTest runs init before and cleanup after each test function, so every test starts with an
    // empty case directory.
    void init();
    void cleanup();

    void defaultFileMatchesGolden();
    void newBlockDefaults_data();
    void newBlockDefaults();
    void threeBlockKindsWithTwinsMatchGolden();
    void deletingKeepsMapGapFree();
    void groupLookup_data();
    void groupLookup();
    void loadMalformed_data();
    void loadMalformed();
    void solverChangeSwapsKey();
    void gamgBlockWrittenWhole();
    void receivedBlocksWrittenBackAsRead();
    void pageSaveWritesGreenRows();
    void correctorRange_data();
    void correctorRange();
    void rowsShowWhatOpenFoamReads_data();
    void rowsShowWhatOpenFoamReads();
    void editWritesTheEntryItsRowShows_data();
    void editWritesTheEntryItsRowShows();

private:
    // The model is expected to place its file at system/fvSolution under the case directory, as
    // defaultFileMatchesGolden checks.
    QString systemFile() const { return QDir(dir->path()).filePath(QStringLiteral("system/fvSolution")); }
    /// One "key=name solver/second setting" text per map entry, in key order.
    static QString dump(const FileFvSolution::SolverMap &map);
    /// Adds \a block (and its twin when the object asks for one) as the page does.
    void addBlock(FileFvSolution &solution, const QString &block);
    /// The fvSolution page as the panel builds it from \a solution, nothing green.
    QTreeWidget *buildPage(const FileFvSolution &solution);
    // Returns the combo box placed in the value column of a row, or null for a plain text row.
    QComboBox *combo(QTreeWidgetItem *row) const;

    // Recreated by init for every test; cleanup decides whether its files are removed.
    QScopedPointer<QTemporaryDir> dir;
    // Holds the page built by buildPage, so a rebuilt page deletes the previous one and cleanup
    // deletes the last.
    QScopedPointer<QTreeWidget> page;
    // Helper used to find a row by its block name and to add a row of its own.
    MyTree tree;
    // The data directory comes from a compile definition; adjacent string literals join into one
    // path.
    const QString goldenDir = QStringLiteral(TIDLOX_TEST_DATA_DIR "/casefiles/control/");
};

void TestFileFvSolution::init()
{
    dir.reset(new QTemporaryDir);
    // The model writes into system/, so that directory has to exist before any save.
    QVERIFY(QDir(dir->path()).mkpath(QStringLiteral("system")));
}

void TestFileFvSolution::cleanup()
{
    // The page is destroyed before the directory it was built for.
    page.reset();
    // On failure the temporary directory stays on disk, so the written fvSolution can be
    // inspected.
    dir->setAutoRemove(!QTest::currentTestFailed());
    dir.reset();
}

// Flattens the map into text such as "0=p_rgh PCG/DIC, 1=p_rghFinal PCG/DIC", in the map's
// iteration order. This lets one QCOMPARE check names, keys and the two settings together.
QString TestFileFvSolution::dump(const FileFvSolution::SolverMap &map)
{
    QStringList parts;
    for (auto it = map.cbegin(); it != map.cend(); ++it)
        parts << QStringLiteral("%1=%2 %3/%4")
                     .arg(it.key())
                     .arg(it.value().first, it.value().second.solver,
                          FileFvSolution::secondSetting(it.value().second));
    // An empty map gives an empty string.
    return parts.join(QStringLiteral(", "));
}

// new_Solver reports through its bool reference whether the block wants a "Final" twin. When it
// does, the twin is added at once, as the page would. The flag set by the second call is ignored.
void TestFileFvSolution::addBlock(FileFvSolution &solution, const QString &block)
{
    bool twin = false;
    solution.new_Solver(nullptr, block, twin);
    if (twin)
        solution.new_Solver(nullptr, block + QStringLiteral("Final"), twin);
}

QComboBox *TestFileFvSolution::combo(QTreeWidgetItem *row) const
{
    // itemWidget returns null for a row without a widget, and qobject_cast keeps it null.
    // rowsShowWhatOpenFoamReads relies on this to tell combo rows from text rows.
    return qobject_cast<QComboBox *>(row->treeWidget()->itemWidget(row, 2));
}

QTreeWidget *TestFileFvSolution::buildPage(const FileFvSolution &solution)
{
    // The solution object is passed for both parameters of build; the page is owned by the member.
    page.reset(FvSolutionPage().build(solution, solution));
    return page.data();
}

void TestFileFvSolution::defaultFileMatchesGolden()
{
    // The constructor alone writes nothing. save creates the default file, and load of that file
    // gives no solver blocks and the PIMPLE defaults "no" and 2.
    FileFvSolution solution(dir->path());
    QCOMPARE(solution.path(), systemFile());
    QCOMPARE(solution.save(), 0);
    COMPARE_GOLDEN_FILE(GoldenFile::read(systemFile()), goldenDir + QStringLiteral("fvSolution_default.golden"));
    QCOMPARE(solution.load(), 0);
    QVERIFY(solution.mapSolvers().isEmpty());
    QCOMPARE(solution.PIMPLE().momentumPredictor, QStringLiteral("no"));
    QCOMPARE(solution.PIMPLE().nCorrectors, 2);
}

void TestFileFvSolution::newBlockDefaults_data()
{
    // Each row names the block to add, whether a Final twin is expected, and the expected solver
    // and second setting.
    QTest::addColumn<QString>("block");
    QTest::addColumn<bool>("twin");
    QTest::addColumn<QString>("solver");
    QTest::addColumn<QString>("second"); // the preconditioner, or the smoother of GAMG
    QTest::newRow("p_rgh") << "p_rgh" << true << "PCG" << "DIC";
    QTest::newRow("pcorr") << "pcorr" << true << "PCG" << "DIC";
    // A name that already ends in Final is still expected to report a twin.
    QTest::newRow("p_rgh twin") << "p_rghFinal" << true << "PCG" << "DIC";
    // Convected fields give asymmetric matrices, which PCG refuses.
    QTest::newRow("U") << "U" << true << "PBiCG" << "DILU";
    QTest::newRow("U twin") << "UFinal" << true << "PBiCG" << "DILU";
    QTest::newRow("k") << "k" << true << "PBiCG" << "DILU";
    QTest::newRow("epsilon") << "epsilon" << true << "PBiCG" << "DILU";
    QTest::newRow("omega twin") << "omegaFinal" << true << "PBiCG" << "DILU";
    // These fields get the symmetric-matrix defaults PCG with DIC and, unlike p_rgh or U, no twin.
    QTest::newRow("nuTilda") << "nuTilda" << false << "PCG" << "DIC";
    QTest::newRow("R") << "R" << false << "PCG" << "DIC";
    QTest::newRow("cellDisplacement") << "cellDisplacement" << true << "PCG" << "DIC";
    QTest::newRow("alpha block") << AlphaAll << false << "" << "";
    QTest::newRow("cellDisplacement group") << CellDisplacementAll << false << "GAMG" << "GaussSeidel";
}

void TestFileFvSolution::newBlockDefaults()
{
    QFETCH(QString, block);
    QFETCH(bool, twin);
    QFETCH(QString, solver);
    QFETCH(QString, second);
    FileFvSolution solution(dir->path());
    // Starts the flag at the opposite of the expected value, so the test passes only if new_Solver
    // actually writes it.
    bool finalTwin = !twin;
    const TypeFvSolution record = solution.new_Solver(nullptr, block, finalTwin);
    QCOMPARE(finalTwin, twin);
    QCOMPARE(record.solver, solver);
    QCOMPARE(FileFvSolution::secondSetting(record), second);
    // The file did not exist: it is written whole and read back.
    QCOMPARE(dump(solution.mapSolvers()), QStringLiteral("0=%1 %2/%3").arg(block, solver, second));
    // The block's name must appear as its own header line, opened by a brace on the next line.
    QVERIFY(GoldenFile::read(systemFile()).contains(QStringLiteral("\n    ") + block + QStringLiteral("\n    {\n")));
}

// Adds one block of each kind: a pattern alpha block, a pressure and a velocity block with twins,
// and a GAMG group. The result is checked against one golden file.
void TestFileFvSolution::threeBlockKindsWithTwinsMatchGolden()
{
    FileFvSolution solution(dir->path());
    addBlock(solution, AlphaAll);
    addBlock(solution, QStringLiteral("p_rgh"));
    addBlock(solution, QStringLiteral("U"));
    addBlock(solution, CellDisplacementAll);
    COMPARE_GOLDEN_FILE(GoldenFile::read(systemFile()), goldenDir + QStringLiteral("fvSolution_blocks.golden"));

    // Names and records survive a round trip through the file.
    FileFvSolution reread(dir->path());
    QCOMPARE(reread.load(), 0);
    QCOMPARE(dump(reread.mapSolvers()), dump(solution.mapSolvers()));
    // An alpha block is expected to load with nAlphaCorr 1, cAlpha 1, nAlphaSubCycles 3 and
    // alphaOuterCorrectors off.
    const TypeFvSolution alpha = reread.getTypeFvSolution(AlphaAll);
    QCOMPARE(alpha.nAlphaCorr, 1);
    QCOMPARE(alpha.cAlpha, 1);
    QCOMPARE(alpha.nAlphaSubCycles, 3);
    QVERIFY(!alpha.alphaOuterCorrectors);
    // The GAMG group is expected to load with its own defaults: tolerance 1e-05, GaussSeidel,
    // faceAreaPair, 10 coarsest cells, mergeLevels 1, and no cached agglomeration.
    const TypeFvSolution group = reread.getTypeFvSolution(CellDisplacementAll);
    QCOMPARE(group.tolerance, 1e-05);
    QCOMPARE(group.smoother, QStringLiteral("GaussSeidel"));
    QCOMPARE(group.agglomerator, QStringLiteral("faceAreaPair"));
    QCOMPARE(group.nCellsInCoarsestLevel, 10);
    QCOMPARE(group.mergeLevels, 1);
    QVERIFY(!group.cacheAgglomeration);
    // The twin is expected to keep the default tolerance of 1e-06.
    QCOMPARE(reread.getTypeFvSolution(QStringLiteral("p_rghFinal")).tolerance, 1e-06);

    // Written in full again from the re-read model, the text is the same
    // (block insertion leaves an empty line that a full write does not have).
    QVERIFY(QFile::remove(systemFile()));
    QCOMPARE(reread.save(), 0);
    COMPARE_TEXT(nonEmptyLines(GoldenFile::read(systemFile())),
                 nonEmptyLines(GoldenFile::read(goldenDir + QStringLiteral("fvSolution_blocks.golden"))));
}

// Deleting p_rgh removes p_rghFinal too. The keys are renumbered so they stay 0 to n-1: p_rgh 0,
// p_rghFinal 1, U 2, UFinal 3, nuTilda 4 become U 0, UFinal 1, nuTilda 2.
void TestFileFvSolution::deletingKeepsMapGapFree()
{
    FileFvSolution solution(dir->path());
    addBlock(solution, QStringLiteral("p_rgh"));
    addBlock(solution, QStringLiteral("U"));
    addBlock(solution, QStringLiteral("nuTilda"));
    solution.delete_Solver_Item(QStringLiteral("p_rgh"));
    QCOMPARE(dump(solution.mapSolvers()), QStringLiteral("0=U PBiCG/DILU, 1=UFinal PBiCG/DILU, 2=nuTilda PCG/DIC"));

    // The next block takes the next position; nuTilda stays alive.
    addBlock(solution, QStringLiteral("k"));
    // k and kFinal were added at keys 3 and 4; removing nuTilda at 2 moves them down to 2 and 3.
    solution.delete_Solver_Item(QStringLiteral("nuTilda"));
    const QString expected = QStringLiteral("0=U PBiCG/DILU, 1=UFinal PBiCG/DILU, 2=k PBiCG/DILU, 3=kFinal PBiCG/DILU");
    QCOMPARE(dump(solution.mapSolvers()), expected);
    // A fresh object read from disk must see the same map, so the deletions reached the file as
    // well as the model.
    FileFvSolution reread(dir->path());
    QCOMPARE(reread.load(), 0);
    QCOMPARE(dump(reread.mapSolvers()), expected);
    QVERIFY(!GoldenFile::read(systemFile()).contains(QStringLiteral("p_rgh")));

    // A name without a block changes nothing.
    solution.delete_Solver_Item(QStringLiteral("omega"));
    QCOMPARE(dump(solution.mapSolvers()), expected);
}

void TestFileFvSolution::groupLookup_data()
{
    // Each row gives the blocks written in order, a field name, and the map key that
    // indexOfFvSolution should return, or -1 when none matches.
    QTest::addColumn<QStringList>("blocks");
    QTest::addColumn<QString>("field");
    QTest::addColumn<int>("key");
    const QStringList mixed = {QStringLiteral("p_rgh"), QStringLiteral("\"(U|k|epsilon)\""), QStringLiteral("k")};
    QTest::newRow("exact name") << mixed << "p_rgh" << 0;
    QTest::newRow("part of a group") << mixed << "epsilon" << 1;
    // k is both in the group at key 1 and an exact block at key 2; the exact name is expected to
    // win.
    QTest::newRow("later exact name wins") << mixed << "k" << 2;
    QTest::newRow("whole group name") << mixed << "\"(U|k|epsilon)\"" << 1;
    QTest::newRow("unknown") << mixed << "omega" << -1;
    // OpenFOAM matches a quoted name as a pattern, "Final" in it or not.
    QTest::newRow("group naming a Final block") << QStringList{QStringLiteral("\"(U|UFinal)\"")} << "U" << 0;
    QTest::newRow("cellDisplacement group by its whole name")
        << QStringList{CellDisplacementAll} << CellDisplacementAll << 0;
    QTest::newRow("cellDisplacement part") << QStringList{CellDisplacementAll} << "cellDisplacement" << 0;
    // When two patterns match, the later block is expected to win.
    QTest::newRow("later pattern before earlier")
        << QStringList{QStringLiteral("\"(U|k)\""), QStringLiteral("\"(k|omega)\"")} << "k" << 1;
    // An exact name is expected to win even over a pattern written after it.
    QTest::newRow("exact name before a later pattern")
        << QStringList{QStringLiteral("k"), QStringLiteral("\"(k|omega)\"")} << "k" << 0;
    // OpenFOAM reads the quoted name as a pattern; split at "|", its last part reads "epsilon.*".
    const QStringList damBreak = {QStringLiteral("p_rgh"), QStringLiteral("\"(U|k|epsilon).*\"")};
    QTest::newRow("pattern answers its last field") << damBreak << "epsilon" << 1;
    QTest::newRow("pattern answers its first field") << damBreak << "U" << 1;
    // "(U|k|epsilon)Final" matches only names ending in Final, so plain "epsilon" finds nothing.
    QTest::newRow("pattern naming Final blocks")
        << QStringList{QStringLiteral("\"(U|k|epsilon)Final\"")} << "epsilon" << -1;
}

void TestFileFvSolution::groupLookup()
{
    QFETCH(QStringList, blocks);
    QFETCH(QString, field);
    QFETCH(int, key);
    // Each block gets solver "S<index>", so the solver returned by getTypeFvSolution names the
    // block that was matched.
    QString text = Header + QStringLiteral("solvers\n{\n");
    for (int i = 0; i < blocks.size(); ++i)
        text += ordinaryBlock(blocks.at(i), QStringLiteral("S%1").arg(i), QStringLiteral("preconditioner"),
                              QStringLiteral("DIC"));
    QVERIFY(GoldenFile::write(systemFile(), text + QStringLiteral("}\n")));
    FileFvSolution solution(dir->path());
    QCOMPARE(solution.load(), 0);
    // Every written block must load, patterns included, before the lookup is judged.
    QCOMPARE(solution.mapSolvers().size(), blocks.size());
    QCOMPARE(solution.indexOfFvSolution(field), key);
    // An unmatched field is expected to give a record with an empty solver.
    QCOMPARE(solution.getTypeFvSolution(field).solver, key < 0 ? QString() : QStringLiteral("S%1").arg(key));
}

void TestFileFvSolution::loadMalformed_data()
{
    // Columns: file text, expected load result, the block names after load ("kept" meaning the map
    // held before), and the PIMPLE values expected afterwards.
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("result");
    QTest::addColumn<QString>("blocks");
    QTest::addColumn<QString>("momentumPredictor");
    QTest::addColumn<int>("nCorrectors");
    const QString p = ordinaryBlock(QStringLiteral("p_rgh"), QStringLiteral("PCG"), QStringLiteral("preconditioner"),
                                    QStringLiteral("DIC"));
    // An empty file is refused and leaves both the map and the PIMPLE defaults untouched.
    QTest::newRow("no lines") << QString() << -1 << "kept" << "no" << 2;
    QTest::newRow("no FoamFile") << QStringLiteral("solvers\n{\n}\n") << -1 << "kept" << "no" << 2;
    // Header and PIMPLE values are taken even though the file is refused.
    QTest::newRow("no solvers") << Header + Pimple << -1 << "kept" << "yes" << 3;
    // With a PIMPLE block lacking both keys, momentumPredictor is expected to be empty and
    // nCorrectors 0, not the defaults "no" and 2.
    QTest::newRow("PIMPLE without nCorrectors")
        << Header + QStringLiteral("PIMPLE\n{\n    nOuterCorrectors  1;\n}\nsolvers\n{\n") + p + QStringLiteral("}\n")
        << 0 << "p_rgh" << "" << 0;
    // A comment line inside solvers must not be taken for a block name.
    QTest::newRow("comment line inside solvers")
        << Header + QStringLiteral("solvers\n{\n    // p_rgh is next\n") + p + QStringLiteral("}\n")
        << 0 << "p_rgh" << "no" << 2;
    // The walk ends at the last line instead of reading on or starting again.
    QTest::newRow("file ends inside solvers") << Header + QStringLiteral("solvers\n{\n") + p << -1 << "p_rgh" << "no" << 2;
    QTest::newRow("block never closes")
        << Header + QStringLiteral("solvers\n{\n    U\n    {\n        solver  PBiCG;\n") << -1 << "U" << "no" << 2;
    // A top-level entry with a block's name, above solvers, must not stop the block itself from
    // loading.
    QTest::newRow("block name repeated above")
        << Header + QStringLiteral("p_rgh  1;\nsolvers\n{\n") + p + QStringLiteral("}\n") << 0 << "p_rgh" << "no" << 2;
}

void TestFileFvSolution::loadMalformed()
{
    QFETCH(QString, text);
    QFETCH(int, result);
    QFETCH(QString, blocks);
    QFETCH(QString, momentumPredictor);
    QFETCH(int, nCorrectors);
    FileFvSolution solution(dir->path());
    // A block present before load shows whether load replaced the map or kept it.
    addBlock(solution, QStringLiteral("nuTilda")); // the map held before the load
    QVERIFY(GoldenFile::write(systemFile(), text));
    QCOMPARE(solution.load(), result);
    QStringList names;
    for (const auto &entry : solution.mapSolvers())
        names << entry.first;
    // "kept" stands for the single block added above.
    QCOMPARE(names.join(QLatin1Char(',')), blocks == QLatin1String("kept") ? QStringLiteral("nuTilda") : blocks);
    QCOMPARE(solution.PIMPLE().momentumPredictor, momentumPredictor);
    QCOMPARE(solution.PIMPLE().nCorrectors, nCorrectors);
}

void TestFileFvSolution::solverChangeSwapsKey()
{
    FileFvSolution solution(dir->path());
    addBlock(solution, QStringLiteral("p_rgh"));
    QTreeWidget *view = buildPage(solution);
    // The first solver block is a top-level row at FirstSolver; its settings are children indexed
    // by NumericsRows.
    QTreeWidgetItem *block = view->topLevelItem(NumericsRows::FirstSolver);

    // PCG -> GAMG: the preconditioner line becomes the smoother line.
    combo(block->child(NumericsRows::Solver))->setCurrentText(QStringLiteral("GAMG"));
    // checkValues works on the current item, so each edit is followed by making its row current. A
    // false result means the value was accepted.
    view->setCurrentItem(block->child(NumericsRows::Solver));
    QVERIFY(!solution.checkValues(view));
    QCOMPARE(solution.getTypeFvSolution(QStringLiteral("p_rgh")).solver, QStringLiteral("GAMG"));
    QCOMPARE(solution.save_FvSolution(view), 0);
    QString text = GoldenFile::read(systemFile());
    // On a switch to GAMG the key word is swapped in place and the spacing after it is kept,
    // giving "smoother  DIC". The twin block is left unchanged.
    QVERIFY2(text.contains(QStringLiteral("    p_rgh\n    {\n        solver          GAMG;\n"
                                          "        smoother  DIC;\n")), qPrintable(text));
    QVERIFY(text.contains(QStringLiteral("    p_rghFinal\n    {\n        solver          PCG;\n"
                                         "        preconditioner  DIC;\n")));

    // GAMG -> PBiCG with DILU: the key goes back and the chosen DILU is written.
    combo(block->child(NumericsRows::Solver))->setCurrentText(QStringLiteral("PBiCG"));
    // Both the solver and the preconditioner combo are changed; only the solver row is then made
    // current and checked.
    combo(block->child(NumericsRows::Preconditioner))->setCurrentText(QStringLiteral("DILU"));
    view->setCurrentItem(block->child(NumericsRows::Solver));
    QVERIFY(!solution.checkValues(view));
    QCOMPARE(solution.save_FvSolution(view), 0);
    text = GoldenFile::read(systemFile());
    QVERIFY2(text.contains(QStringLiteral("    p_rgh\n    {\n        solver          PBiCG;\n"
                                          "        preconditioner  DILU;\n")), qPrintable(text));
    FileFvSolution reread(dir->path());
    QCOMPARE(reread.load(), 0);
    // After the switch back the block is expected to load as PBiCG with DILU, while the twin still
    // reads PCG with DIC.
    QCOMPARE(dump(reread.mapSolvers()), QStringLiteral("0=p_rgh PBiCG/DILU, 1=p_rghFinal PCG/DIC"));
}

// A file written whole from the object (a first save) gives a GAMG block its
// smoother, which the toolbox requires; reading it back keeps the choice.
void TestFileFvSolution::gamgBlockWrittenWhole()
{
    FileFvSolution solution(dir->path());
    // The blocks are added to the model without writing the file, so save_FvSolution has to write
    // it whole. The p_rghFinal twin in the dump shows a twin was added as well.
    solution.addUnwrittenBlocks({QStringLiteral("p_rgh")});
    QTreeWidget *view = buildPage(solution);
    QTreeWidgetItem *block = view->topLevelItem(NumericsRows::FirstSolver);
    combo(block->child(NumericsRows::Solver))->setCurrentText(QStringLiteral("GAMG"));
    view->setCurrentItem(block->child(NumericsRows::Solver));
    QVERIFY(!solution.checkValues(view));
    QCOMPARE(solution.save_FvSolution(view), 0);
    const QString text = GoldenFile::read(systemFile());
    // A whole write aligns the smoother value at the same column as the other keys, unlike the
    // in-place swap above.
    QVERIFY2(text.contains(QStringLiteral("    p_rgh\n    {\n        solver          GAMG;\n"
                                          "        smoother        DIC;\n")), qPrintable(text));
    FileFvSolution reread(dir->path());
    QCOMPARE(reread.load(), 0);
    QCOMPARE(dump(reread.mapSolvers()), QStringLiteral("0=p_rgh GAMG/DIC, 1=p_rghFinal PCG/DIC"));
}

// Blocks as received cases hold them: solvers the page's combo box does not
// list, smoothers under their own key, a solver taking neither. A Save of the
// untouched page gives the file back byte for byte, a full write line for line.
void TestFileFvSolution::receivedBlocksWrittenBackAsRead()
{
    // The golden file is both the input and the expected output.
    const QString golden = goldenDir + QStringLiteral("fvSolution_smoothers.golden");
    QVERIFY(QFile::copy(golden, systemFile()));
    FileFvSolution solution(dir->path());
    QCOMPARE(solution.load(), 0);
    QCOMPARE(dump(solution.mapSolvers()),
             QStringLiteral("0=p_rgh GAMG/DILU, 1=p_rghFinal PCG/DIC, 2=U smoothSolver/symGaussSeidel, "
                            "3=\"(k|epsilon).*\" smoothSolver/GaussSeidel, 4=nuTilda PBiCGStab/DILU, "
                            "5=rho diagonal/"));
    QCOMPARE(solution.getTypeFvSolution(QStringLiteral("U")).smoother, QStringLiteral("symGaussSeidel"));
    QCOMPARE(solution.getTypeFvSolution(QStringLiteral("U")).preconditioner, QString());

    QTreeWidget *view = buildPage(solution);
    // Because p_rgh is read as GAMG, its second row is labelled smoother and shows the DILU read
    // from the file.
    QTreeWidgetItem *second = view->topLevelItem(NumericsRows::FirstSolver)->child(NumericsRows::Preconditioner);
    QCOMPARE(second->text(0), QStringLiteral("smoother"));
    QCOMPARE(combo(second)->currentText(), QStringLiteral("DILU"));
    // Saving a page on which nothing was checked must reproduce the golden file exactly.
    QCOMPARE(solution.save_FvSolution(view), 0);
    COMPARE_GOLDEN_FILE(GoldenFile::read(systemFile()), golden);

    // A full write sets off the body with an empty line, which a Save drops.
    QVERIFY(QFile::remove(systemFile()));
    QCOMPARE(solution.save(), 0);
    COMPARE_TEXT(nonEmptyLines(GoldenFile::read(systemFile())), nonEmptyLines(GoldenFile::read(golden)));
}

// Only rows accepted by checkValues are written; a value typed into a row that was never checked
// stays out of the file.
void TestFileFvSolution::pageSaveWritesGreenRows()
{
    FileFvSolution solution(dir->path());
    addBlock(solution, QStringLiteral("p_rgh"));
    QTreeWidget *view = buildPage(solution);
    QTreeWidgetItem *pimple = view->topLevelItem(NumericsRows::Pimple);
    QTreeWidgetItem *p = view->topLevelItem(NumericsRows::FirstSolver);
    QTreeWidgetItem *pFinal = view->topLevelItem(NumericsRows::FirstSolver + 1);

    combo(pimple->child(NumericsRows::MomentumPredictor))->setCurrentText(QStringLiteral("yes"));
    view->setCurrentItem(pimple->child(NumericsRows::MomentumPredictor));
    QVERIFY(!solution.checkValues(view));
    QCOMPARE(solution.PIMPLE().momentumPredictor, QStringLiteral("yes"));
    // nCorrectors is a text row, so the value is typed into column 2 instead of set through a
    // combo box.
    pimple->child(NumericsRows::NCorrectors)->setText(2, QStringLiteral("3"));
    view->setCurrentItem(pimple->child(NumericsRows::NCorrectors));
    QVERIFY(!solution.checkValues(view));
    p->child(NumericsRows::Tolerance)->setText(2, QStringLiteral("1e-08"));
    view->setCurrentItem(p->child(NumericsRows::Tolerance));
    QVERIFY(!solution.checkValues(view));
    QCOMPARE(solution.getTypeFvSolution(QStringLiteral("p_rgh")).tolerance, 1e-08);
    // Typed but never checked: white, so not written.
    pFinal->child(NumericsRows::RelTol)->setText(2, QStringLiteral("0.5"));
    // A row whose block has no entry is skipped.
    tree.createItem(view, QStringLiteral("omega"), QString(), QString(), false);

    QCOMPARE(solution.save_FvSolution(view), 0);
    FileFvSolution reread(dir->path());
    QCOMPARE(reread.load(), 0);
    QCOMPARE(reread.PIMPLE().momentumPredictor, QStringLiteral("yes"));
    QCOMPARE(reread.PIMPLE().nCorrectors, 3);
    QCOMPARE(reread.getTypeFvSolution(QStringLiteral("p_rgh")).tolerance, 1e-08);
    // relTol is still 0 after the reload, so the unchecked 0.5 was not saved.
    QCOMPARE(reread.getTypeFvSolution(QStringLiteral("p_rghFinal")).relTol, 0.0);
}

void TestFileFvSolution::rowsShowWhatOpenFoamReads_data()
{
    // Each row names a block of Received, a setting row, the value it should show, and part of the
    // expected read-only reason.
    QTest::addColumn<QString>("block");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("readOnly"); // a part of the reason; empty: the row may be edited

    QTest::newRow("alpha.water's own keys") << "alpha.water" << int(NumericsRows::NAlphaSubCycles) << "2" << "";
    QTest::newRow("alpha.water's cAlpha") << "alpha.water" << int(NumericsRows::CAlpha) << "1" << "";
    // p_rghFinal takes its tolerance and preconditioner from $p_rgh, while its own relTol of 0
    // comes after the inheritance and wins.
    QTest::newRow("inherited tolerance") << "p_rghFinal" << int(NumericsRows::Tolerance) << "1e-07" << "";
    QTest::newRow("inherited preconditioner") << "p_rghFinal" << int(NumericsRows::Preconditioner) << "DIC" << "";
    QTest::newRow("own relTol after it") << "p_rghFinal" << int(NumericsRows::RelTol) << "0" << "";
    // "(U|k|epsilon)Final" inherits $U, which is matched through the "(U|k|epsilon)" pattern
    // block.
    QTest::newRow("inherited through a pattern") << "\"(U|k|epsilon)Final\"" << int(NumericsRows::Solver)
                                                 << "smoothSolver" << "";
    QTest::newRow("its smoother") << "\"(U|k|epsilon)Final\"" << int(NumericsRows::Preconditioner)
                                  << "symGaussSeidel" << "";
    QTest::newRow("its tolerance") << "\"(U|k|epsilon)Final\"" << int(NumericsRows::Tolerance) << "1e-08" << "";
    // A preconditioner given as a sub-block cannot be edited as a single value; the tolerance
    // beside it stays editable.
    QTest::newRow("preconditioner with settings") << "\"pcorr.*\"" << int(NumericsRows::Preconditioner) << "GAMG"
                                                  << "a block of settings of its own";
    QTest::newRow("the block's own tolerance beside it") << "\"pcorr.*\"" << int(NumericsRows::Tolerance)
                                                         << "1e-05" << "";
    // The reference $tol is shown resolved, 1e-06, and the row is read-only with the entry path
    // and its text as the reason.
    QTest::newRow("reference") << "nuTilda" << int(NumericsRows::Tolerance) << "1e-06"
                               << "\"solvers/nuTilda/tolerance\" is \"$tol\"";
}

void TestFileFvSolution::rowsShowWhatOpenFoamReads()
{
    QFETCH(QString, block);
    QFETCH(int, row);
    QFETCH(QString, shown);
    QFETCH(QString, readOnly);
    QVERIFY(GoldenFile::write(systemFile(), Header + Pimple + Received));
    FileFvSolution solution(dir->path());
    QCOMPARE(solution.load(), 0);
    QTreeWidget *view = buildPage(solution);
    // Rows are found by block name, so a quoted pattern is looked up with its quotes.
    QTreeWidgetItem *blockRow = tree.getItem(view, block);
    QVERIFY(blockRow);
    QTreeWidgetItem *item = blockRow->child(row);
    QVERIFY(item);
    // Combo rows are compared by their current text and text rows by column 2.
    QCOMPARE(combo(item) ? combo(item)->currentText() : item->text(2), shown);
    const QString reason = PageBuilder::readOnlyReason(item);
    // An empty expectation requires no reason at all; otherwise the reason only has to contain the
    // given part.
    QVERIFY2(readOnly.isEmpty() ? reason.isEmpty() : reason.contains(readOnly), qPrintable(reason));
}

void TestFileFvSolution::editWritesTheEntryItsRowShows_data()
{
    QTest::addColumn<QString>("block");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("before"); // in the file
    QTest::addColumn<QString>("after");

    // An inherited value edited on the Final block is added as the block's own entry after $p_rgh,
    // so it overrides the inherited one.
    QTest::newRow("inherited: a value of its own, after the inheritance")
        << "p_rghFinal" << int(NumericsRows::Tolerance) << "1e-09"
        << "        $p_rgh;\n        relTol          0;\n    }\n"
        << "        $p_rgh;\n        relTol          0;\n        tolerance       1e-09;\n    }\n";
    // In a one-line block the new entry is inserted before the closing brace on the same line.
    QTest::newRow("a block on one line") << "\"(U|k|epsilon)Final\"" << int(NumericsRows::Tolerance) << "1e-09"
                                         << "{ $U; relTol 0; }" << "{ $U; relTol 0; tolerance 1e-09; }";
    QTest::newRow("own value in place") << "p_rgh" << int(NumericsRows::RelTol) << "0.01"
                                        << "relTol          0.05;" << "relTol          0.01;";
    // The preconditioner's own tolerance comes first in the block, and stays.
    QTest::newRow("beside a preconditioner block")
        << "\"pcorr.*\"" << int(NumericsRows::Tolerance) << "1e-06"
        << "        }\n        tolerance       1e-05;" << "        }\n        tolerance       1e-06;";
}

// An edit writes the entry its row shows as OpenFOAM reads it, and nothing else.
void TestFileFvSolution::editWritesTheEntryItsRowShows()
{
    QFETCH(QString, block);
    QFETCH(int, row);
    QFETCH(QString, typed);
    QFETCH(QString, before);
    QFETCH(QString, after);
    const QString original = Header + Pimple + Received;
    // The before text must occur exactly once, so the replacement below changes the expected file
    // only at the edited entry.
    QVERIFY(original.count(before) == 1);
    QVERIFY(GoldenFile::write(systemFile(), original));
    FileFvSolution solution(dir->path());
    QCOMPARE(solution.load(), 0);
    QTreeWidget *view = buildPage(solution);
    QTreeWidgetItem *item = tree.getItem(view, block)->child(row);
    item->setText(2, typed);
    view->setCurrentItem(item);
    QVERIFY(!solution.checkValues(view));
    QCOMPARE(solution.save_FvSolution(view), 0);
    QString expected = original;
    expected.replace(before, after);
    // The whole file is compared, proving that nothing except the edited entry changed.
    COMPARE_TEXT(GoldenFile::read(systemFile()), expected);
}

void TestFileFvSolution::correctorRange_data()
{
    // Each row gives the typed nCorrectors, whether checkValues rejects it, and the value the
    // model holds afterwards.
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("rejected");
    QTest::addColumn<int>("stored");
    QTest::newRow("negative") << "-1" << true << 2;
    QTest::newRow("zero") << "0" << false << 0;
    // 99999999 is the largest accepted value; 100000000 and negatives are refused and leave the
    // default 2 in place.
    QTest::newRow("upper limit") << "99999999" << false << 99999999;
    QTest::newRow("above the limit") << "100000000" << true << 2;
}

void TestFileFvSolution::correctorRange()
{
    QFETCH(QString, typed);
    QFETCH(bool, rejected);
    QFETCH(int, stored);
    // Records the message boxes shown while it exists; a rejection is expected to show exactly
    // one.
    MessageRecorder messages;
    FileFvSolution solution(dir->path());
    QTreeWidget *view = buildPage(solution);
    QTreeWidgetItem *row = view->topLevelItem(NumericsRows::Pimple)->child(NumericsRows::NCorrectors);
    row->setText(2, typed);
    view->setCurrentItem(row);
    QCOMPARE(solution.checkValues(view), rejected);
    QCOMPARE(solution.PIMPLE().nCorrectors, stored);
    QCOMPARE(messages.boxes.size(), rejected ? 1 : 0);
    if (rejected)
        QCOMPARE(row->text(2), QStringLiteral("2"));
}

// Generates main() for the test class; the .moc include is needed because the Q_OBJECT class is
// declared in this .cpp file.
QTEST_MAIN(TestFileFvSolution)
#include "tst_FileFvSolution.moc"
