/*
 * Tests FileDecomposeParDict, which reads and writes system/decomposeParDict in a temporary case
 * folder, checks the values typed on the Simulation page's decomposition rows, and fits the pieces
 * to the mesh's cell counts. Most tests build a dictionary on a QTemporaryDir, call load or save,
 * and compare the written text with a golden file or with expected lines. Page tests go through
 * ParallelPage, which wraps the tree that ControlDictKit builds from the dictionary. They type
 * into rows, call checkValues, and read the result back from the dictionary, from the row text and
 * colour, and from the messages the MessageRecorder caught.
 */
#include "ControlDictKit.h"
#include "FileDecomposeParDict.h"
#include "GoldenFile.h"
#include "MessageRecorder.h"
#include "SimulationRows.h"

#include <QComboBox>
#include <QDir>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QtTest>

namespace {

// Adjacent string literals join the compile-time data folder with this subfolder, so the path is
// fixed when the test is built.
const QString goldenDir = QStringLiteral(TIDLOX_TEST_DATA_DIR "/casefiles/control/");

// The Simulation page of a parallel run, its decomposition rows under the
// execution type, and the edits a user makes there.
struct ParallelPage {
    // The page owns the tree, and the row pointers it hands out are valid only while the page
    // lives.
    std::unique_ptr<QTreeWidget> tree;

    // The tree is built from the dictionary's values at this moment, so later changes to the
    // dictionary do not show on an existing page.
    explicit ParallelPage(const FileDecomposeParDict &dict)
        : tree(ControlDictKit::parallelPage(dict))
    {
    }

    // Decomposition rows are children of the ExecutionType top-level item, indexed by
    // SimulationRows values such as DecomposeX or Method.
    QTreeWidgetItem *row(int child) const
    {
        return tree->topLevelItem(SimulationRows::ExecutionType)->child(child);
    }

    // Types a value into a row and makes it the current item, as an edit does.
    void edit(int child, const QString &text) const { ControlDictKit::editItem(row(child), text); }

    // Picks a method and enables the rows it lets the user type, as the panel does.
    void chooseMethod(const QString &method) const
    {
        // Setting the combo text alone does not enable the method's rows; showDecomposition
        // enables them for the parallel execution type.
        ControlDictKit::comboOf(row(SimulationRows::Method))->setCurrentText(method);
        SimulationPage::showDecomposition(tree.get(), ExecTypeValues.parallel, method);
        // Making the method row current last mirrors a user's edit of it, in the same way edit()
        // makes a typed row current.
        tree->setCurrentItem(row(SimulationRows::Method));
    }
};

// Tests that write this file must first create the system folder, because only the temporary root
// exists.
QString dictPath(const QTemporaryDir &dir)
{
    return dir.filePath(QStringLiteral("system/decomposeParDict"));
}

} // namespace

// Each _data slot feeds rows to the slot of the same name, which QtTest runs once per row.
class TestFileDecomposeParDict : public QObject
{
    Q_OBJECT

private slots:
    void defaultFileMatchesGolden();
    void loadReadsTheFileNotTheProduct();
    void loadStatus_data();
    void loadStatus();
    void headerLocationIsDropped();
    void piecesAndCountAreWholePositiveNumbers_data();
    void piecesAndCountAreWholePositiveNumbers();
    void savedPiecesAndCountReachTheFile();
    void metisCountIsValidatedAndWritten();
    void anyMethodAndCoefficientsBlock_data();
    void anyMethodAndCoefficientsBlock();
    void piecesFitTheMesh_data();
    void piecesFitTheMesh();
    void morePiecesThanCellsAreRefused();
};

// With an empty system folder there is no file, so load returns 1 and the defaults stay: 64
// subdomains, which is the (4 4 4) cut; save then writes the default text.
void TestFileDecomposeParDict::defaultFileMatchesGolden()
{
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("system")));
    FileDecomposeParDict dict(dir.path());
    QCOMPARE(dict.load(), 1);
    QCOMPARE(dict.numberOfSubdomains(), 64);
    QCOMPARE(dict.save(), 0);
    COMPARE_GOLDEN_FILE(GoldenFile::read(dictPath(dir)), goldenDir + QStringLiteral("decomposeParDict.golden"));
}

// The file gives 8 subdomains while its pieces (4 4 4) multiply to 64: load keeps the 8 it read,
// and it takes the pieces, delta and order from a block named "coeffs" even for metis.
void TestFileDecomposeParDict::loadReadsTheFileNotTheProduct()
{
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("system")));
    QVERIFY(GoldenFile::write(dictPath(dir), QStringLiteral("FoamFile\n{\n    version 2.0;\n}\n"
                                                            "numberOfSubdomains 8;\nmethod metis;\n"
                                                            "coeffs\n{\n    n (4 4 4);\n    delta 0.01;\n"
                                                            "    order zyx;\n}\n")));
    FileDecomposeParDict dict(dir.path());
    QCOMPARE(dict.load(), 0);
    QCOMPARE(dict.numberOfSubdomains(), 8);
    QCOMPARE(dict.method(), QStringLiteral("metis"));
    const HierarchicalCoeffs coeffs = dict.hierarchicalCoeffs();
    QCOMPARE(coeffs.n[0], 4);
    QCOMPARE(coeffs.n[2], 4);
    QCOMPARE(coeffs.delta, 0.01);
    QCOMPARE(coeffs.order, QStringLiteral("zyx"));
}

// Status is -1 for an empty file or one without a FoamFile header and 0 once the header is there;
// no method line and no coefficients block are needed.
void TestFileDecomposeParDict::loadStatus_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("status");
    QTest::newRow("empty file") << QString() << -1;
    QTest::newRow("no header") << QStringLiteral("numberOfSubdomains 2;\ncoeffs\n{\n n (2 1 1);\n}\n") << -1;
    // scotch and metis need no coefficients.
    QTest::newRow("metis without coeffs") << QStringLiteral("FoamFile\n{\n}\nnumberOfSubdomains 2;\nmethod metis;\n")
                                          << 0;
    QTest::newRow("complete") << QStringLiteral("FoamFile\n{\n}\nnumberOfSubdomains 2;\ncoeffs\n{\n n (2 1 1);\n}\n")
                              << 0;
}

// Each row writes its text to a fresh case and loads it with a new dictionary.
void TestFileDecomposeParDict::loadStatus()
{
    QFETCH(QString, text);
    QFETCH(int, status);
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("system")));
    QVERIFY(GoldenFile::write(dictPath(dir), text));
    FileDecomposeParDict dict(dir.path());
    QCOMPARE(dict.load(), status);
}

// The header's location line is read, but it is not written back when the file is created from the
// dictionary's values.
void TestFileDecomposeParDict::headerLocationIsDropped()
{
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("system")));
    QVERIFY(GoldenFile::write(dictPath(dir), QStringLiteral("FoamFile\n{\n    version 2.0;\n    location \"system\";\n"
                                                            "    object decomposeParDict;\n}\n"
                                                            "numberOfSubdomains 2;\ncoeffs\n{\n n (2 1 1);\n}\n")));
    FileDecomposeParDict dict(dir.path());
    QCOMPARE(dict.load(), 0);
    // Written from the values (not the text read, which a file gone since gets back).
    QVERIFY(QFile::remove(dictPath(dir)));
    QCOMPARE(dict.createFile(), 0);
    QVERIFY(!GoldenFile::read(dictPath(dir)).contains(QStringLiteral("location")));
}

// Columns: the SimulationRows row typed into, the text typed, whether it is refused, and the
// expected message box text (empty means the message is not checked). 200000000 is refused by the
// upper bound of 1e+08, and 2.5 because it is not whole.
void TestFileDecomposeParDict::piecesAndCountAreWholePositiveNumbers_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("rejected");
    QTest::addColumn<QString>("message");
    QTest::newRow("z = 2 accepted") << int(SimulationRows::DecomposeZ) << QStringLiteral("2") << false << QString();
    QTest::newRow("z = -3 refused") << int(SimulationRows::DecomposeZ) << QStringLiteral("-3") << true
                                    << QStringLiteral("ERROR!! Execution Type / Decompose Z: The value is out of "
                                                      "range. (The value must be > 0)");
    QTest::newRow("x = 0 refused") << int(SimulationRows::DecomposeX) << QStringLiteral("0") << true
                                   << QStringLiteral("ERROR!! Execution Type / Decompose X: The value is out of "
                                                     "range. (The value must be > 0)");
    QTest::newRow("y = 2e8 refused") << int(SimulationRows::DecomposeY) << QStringLiteral("200000000") << true
                                     << QStringLiteral("ERROR!! Execution Type / Decompose Y: The value is out of "
                                                       "range. (The value must be < 1e+08)");
    QTest::newRow("x = 2.5 refused") << int(SimulationRows::DecomposeX) << QStringLiteral("2.5") << true << QString();
    QTest::newRow("count 0 refused") << int(SimulationRows::NumberOfSubdomains) << QStringLiteral("0") << true
                                     << QStringLiteral("ERROR!! Execution Type / numberOfSubdomains: The value is out "
                                                       "of range. (The value must be > 0)");
}

// For a piece row the refusal shows in the data: the coefficient keeps its default 4 and the row
// text in column 2 goes back to "4". Column 0 turns red when a value is refused and green when it
// is accepted.
void TestFileDecomposeParDict::piecesAndCountAreWholePositiveNumbers()
{
    QFETCH(int, row);
    QFETCH(QString, typed);
    QFETCH(bool, rejected);
    QFETCH(QString, message);
    // The recorder is made before any edit so that every message box raised during the check is
    // caught.
    MessageRecorder recorder;
    QTemporaryDir dir;
    // No system folder is made here; nothing is written to disk.
    FileDecomposeParDict dict(dir.path());
    ParallelPage page(dict);
    // The count is typed only for a method other than hierarchical.
    if (row == SimulationRows::NumberOfSubdomains)
        page.chooseMethod(QStringLiteral("metis"));
    page.edit(row, typed);
    if (row == SimulationRows::NumberOfSubdomains) {
        // checkValues returns true when it refused the count.
        QCOMPARE(dict.checkValues(page.tree.get()), rejected);
    } else {
        dict.checkValues(page.tree.get());
        const HierarchicalCoeffs coeffs = dict.hierarchicalCoeffs();
        // row - DecomposeX indexes n, so DecomposeX, DecomposeY and DecomposeZ must be consecutive
        // in SimulationRows: X maps to n[0] and Z to n[2].
        QCOMPARE(coeffs.n[row - SimulationRows::DecomposeX], rejected ? 4 : typed.toInt());
        QCOMPARE(page.row(row)->text(2), rejected ? QStringLiteral("4") : typed);
    }
    QCOMPARE(page.row(row)->foreground(0).color(), rejected ? QColor(Qt::red) : QColor(Qt::green));
    if (!message.isEmpty())
        QCOMPARE(recorder.texts(), QStringList{message});
}

// The default file is saved first so that save_Simulation has a file to update.
void TestFileDecomposeParDict::savedPiecesAndCountReachTheFile()
{
    MessageRecorder recorder;
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("system")));
    FileDecomposeParDict dict(dir.path());
    QCOMPARE(dict.save(), 0);

    ParallelPage page(dict);
    page.edit(SimulationRows::DecomposeX, QStringLiteral("2"));
    // The panel puts the product of the pieces shown into the count row first.
    const HierarchicalCoeffs shown = dict.get_HierarchicalCoeffs_Current(page.tree.get());
    QCOMPARE(shown.n[0], 2);
    // Pieces (2 4 4) multiply to 2 * 4 * 4 = 32, and that product is what the file must then carry
    // as numberOfSubdomains.
    page.row(SimulationRows::NumberOfSubdomains)->setText(2, QString::number(shown.n[0] * shown.n[1] * shown.n[2]));
    // false here means the check accepted every value.
    QCOMPARE(dict.checkValues(page.tree.get()), false);
    QCOMPARE(dict.save_Simulation(page.tree.get()), 0);

    const QString text = GoldenFile::read(dictPath(dir));
    QVERIFY(text.contains(QStringLiteral("\nnumberOfSubdomains 32;\n")));
    // The written n line pads the key to a fixed width, which this exact match depends on.
    QVERIFY(text.contains(QStringLiteral("\n    n           (2 4 4);\n")));
    FileDecomposeParDict reread(dir.path());
    QCOMPARE(reread.load(), 0);
    QCOMPARE(reread.numberOfSubdomains(), dict.numberOfSubdomains());
}

// For metis the count row is typed directly: 6 is accepted, kept by the dictionary, saved, and
// read back together with the method.
void TestFileDecomposeParDict::metisCountIsValidatedAndWritten()
{
    MessageRecorder recorder;
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("system")));
    FileDecomposeParDict dict(dir.path());
    QCOMPARE(dict.save(), 0);
    ParallelPage page(dict);
    page.chooseMethod(QStringLiteral("metis"));
    QCOMPARE(dict.checkValues(page.tree.get()), false);
    page.edit(SimulationRows::NumberOfSubdomains, QStringLiteral("6"));
    QCOMPARE(dict.checkValues(page.tree.get()), false);
    QCOMPARE(dict.numberOfSubdomains(), 6);
    QCOMPARE(dict.save_Simulation(page.tree.get()), 0);

    FileDecomposeParDict reread(dir.path());
    QCOMPARE(reread.load(), 0);
    QCOMPARE(reread.method(), QStringLiteral("metis"));
    QCOMPARE(reread.numberOfSubdomains(), 6);
}

// Each row gives a body after a shared header, the method load must report, the pieces it must
// read, and the exact body expected after 3 is typed for Decompose X and saved.
void TestFileDecomposeParDict::anyMethodAndCoefficientsBlock_data()
{
    QTest::addColumn<QString>("body");
    QTest::addColumn<QString>("method");
    QTest::addColumn<QList<int>>("pieces");
    QTest::addColumn<QString>("saved"); // the body once 3 was typed for Decompose X and saved

    // simple cuts by the pieces as hierarchical does (waveMakerPiston's); the others show them disabled.
    QTest::newRow("simple, coeffs") << "method simple;\ncoeffs\n{\n    n (4 1 1);\n}\n" << "simple"
                                    << QList<int>{4, 1, 1} << "method simple;\ncoeffs\n{\n    n (3 1 1);\n}\n";
    QTest::newRow("hierarchical, hierarchicalCoeffs")
        << "method hierarchical;\nhierarchicalCoeffs\n{\n    n (2 1 1);\n    delta 0.001;\n    order xyz;\n}\n"
        << "hierarchical" << QList<int>{2, 1, 1}
        << "method hierarchical;\nhierarchicalCoeffs\n{\n    n (3 1 1);\n    delta 0.001;\n    order xyz;\n}\n";
    // When both blocks exist, the block named after the method is read and edited: (2 2 1) becomes
    // (3 2 1), while the coeffs block (8 8 8) is written back unchanged.
    QTest::newRow("the method's block before coeffs")
        << "method hierarchical;\ncoeffs\n{\n    n (8 8 8);\n}\nhierarchicalCoeffs\n{\n    n (2 2 1);\n}\n"
        << "hierarchical" << QList<int>{2, 2, 1}
        << "method hierarchical;\ncoeffs\n{\n    n (8 8 8);\n}\nhierarchicalCoeffs\n{\n    n (3 2 1);\n}\n";
    // scotch has no block: the pieces stay at the default (4 4 4), and the typed 3 leaves the body
    // unchanged.
    QTest::newRow("scotch, no block") << "method scotch;\n" << "scotch" << QList<int>{4, 4, 4} << "method scotch;\n";
}

// decomposePar reads the coefficients of the block named after the method or
// "coeffs", and scotch none: each loads, shows its method and keeps its block.
void TestFileDecomposeParDict::anyMethodAndCoefficientsBlock()
{
    QFETCH(QString, body);
    QFETCH(QString, method);
    QFETCH(QList<int>, pieces);
    QFETCH(QString, saved);
    MessageRecorder recorder;
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("system")));
    // Comparing against head + saved also checks that the header and count before the body come
    // back byte for byte.
    const QString head = QStringLiteral("FoamFile\n{\n    version 2.0;\n}\nnumberOfSubdomains 2;\n");
    QVERIFY(GoldenFile::write(dictPath(dir), head + body));

    FileDecomposeParDict dict(dir.path());
    QCOMPARE(dict.load(), 0);
    QCOMPARE(dict.method(), method);
    // The method read must be one of the methods the combo offers, so the page can show it.
    QVERIFY(dict.methods().contains(method));
    const HierarchicalCoeffs read = dict.hierarchicalCoeffs();
    QCOMPARE(QList<int>({read.n[0], read.n[1], read.n[2]}), pieces);

    ParallelPage page(dict);
    QCOMPARE(ControlDictKit::comboOf(page.row(SimulationRows::Method))->currentText(), method);
    page.edit(SimulationRows::DecomposeX, QStringLiteral("3"));
    dict.checkValues(page.tree.get());
    QCOMPARE(dict.save_Simulation(page.tree.get()), 0);
    QCOMPARE(GoldenFile::read(dictPath(dir)), head + saved);
}

namespace {

// Formats pieces and count as "(x y z) count", for example "(4 4 4) 64", so a single comparison
// covers all four numbers.
QString piecesOf(const FileDecomposeParDict &dict)
{
    const HierarchicalCoeffs coeffs = dict.hierarchicalCoeffs();
    return QStringLiteral("(%1 %2 %3) %4").arg(coeffs.n[0]).arg(coeffs.n[1]).arg(coeffs.n[2]).arg(dict.numberOfSubdomains());
}

} // namespace

// Columns: mesh cells along x, y and z (0 0 0 means no mesh), whether the default dictionary is
// saved first, the pieces proposed, the reason cutBeyondMesh gives before fitting, and the pieces
// after fitting.
void TestFileDecomposeParDict::piecesFitTheMesh_data()
{
    QTest::addColumn<QList<int>>("cells");
    QTest::addColumn<bool>("written");  // the default dictionary (4 4 4) is on disk
    QTest::addColumn<QString>("proposed");
    QTest::addColumn<QString>("why");   // cutBeyondMesh() before fitting
    QTest::addColumn<QString>("fitted");

    QTest::newRow("no mesh: the default cut") << QList<int>{0, 0, 0} << false << "(4 4 4) 64" << "" << "(4 4 4) 64";
    // 200 x 5 x 25: a flume five cells wide is cut along its length only.
    QTest::newRow("a long flume, not written") << QList<int>{200, 5, 25} << false << "(4 1 1) 4" << "" << "(4 1 1) 4";
    QTest::newRow("a flume of 3 cells") << QList<int>{3, 2, 2} << false << "(3 1 1) 3" << "" << "(3 1 1) 3";
    QTest::newRow("a vertical column") << QList<int>{2, 2, 50} << false << "(1 1 4) 4" << "" << "(1 1 4) 4";
    // What the user wrote is not proposed over; a cut the mesh cannot hold says why, and fits.
    QTest::newRow("written, two cells wide")
        << QList<int>{200, 2, 25} << true << "(4 4 4) 64"
        << "cuts the mesh into 4 pieces along y, where it has 2 cells: set fewer on Numerical Simulation > "
           "Simulation and save."
        << "(4 2 4) 32";
    QTest::newRow("written, it fits") << QList<int>{20, 10, 10} << true << "(4 4 4) 64" << "" << "(4 4 4) 64";
}

// The order is set cells, propose, report, fit. fitPiecesToMesh returns true only when it changed
// the pieces, and after fitting cutBeyondMesh reports nothing.
void TestFileDecomposeParDict::piecesFitTheMesh()
{
    QFETCH(QList<int>, cells);
    QFETCH(bool, written);
    QFETCH(QString, proposed);
    QFETCH(QString, why);
    QFETCH(QString, fitted);
    MessageRecorder recorder;
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("system")));
    FileDecomposeParDict dict(dir.path());
    if (written)
        QCOMPARE(dict.save(), 0);
    dict.setMeshCells(cells.at(0), cells.at(1), cells.at(2));
    dict.proposeFromMesh();
    QCOMPARE(piecesOf(dict), proposed);
    // A non-empty reason starts with the dictionary's path and a space.
    QCOMPARE(dict.cutBeyondMesh(), why.isEmpty() ? QString() : dictPath(dir) + QLatin1Char(' ') + why);
    QCOMPARE(dict.fitPiecesToMesh(), proposed != fitted);
    QCOMPARE(piecesOf(dict), fitted);
    QCOMPARE(dict.cutBeyondMesh(), QString());
}

// Typed on the page: no more pieces along y than the mesh's 5 cells.
void TestFileDecomposeParDict::morePiecesThanCellsAreRefused()
{
    MessageRecorder recorder;
    QTemporaryDir dir;
    FileDecomposeParDict dict(dir.path());
    dict.setMeshCells(200, 5, 25);
    ParallelPage page(dict);
    // 6 pieces along y exceed the 5 cells, so n[1] keeps its default 4 and the row turns red.
    page.edit(SimulationRows::DecomposeY, QStringLiteral("6"));
    dict.checkValues(page.tree.get());
    QCOMPARE(dict.hierarchicalCoeffs().n[1], 4);
    QCOMPARE(page.row(SimulationRows::DecomposeY)->foreground(0).color(), QColor(Qt::red));
    // 5 pieces, equal to the cell count, are accepted.
    page.edit(SimulationRows::DecomposeY, QStringLiteral("5"));
    dict.checkValues(page.tree.get());
    QCOMPARE(dict.hierarchicalCoeffs().n[1], 5);
}

// QTEST_MAIN supplies main(), and the .moc include is needed because the Q_OBJECT class is
// declared in this .cpp file.
QTEST_MAIN(TestFileDecomposeParDict)
#include "tst_FileDecomposeParDict.moc"
