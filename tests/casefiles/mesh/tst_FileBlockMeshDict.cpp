/*
 * Qt Test suite for FileBlockMeshDict, the object that reads, edits and writes a case's
 * blockMeshDict. Each test gets a fresh temporary case folder with a system subfolder from init().
 * It writes or builds a dictionary text, loads it, drives edits through a Page built on the
 * object, and saves with save() or save_BlockMesh(). The result is checked against golden files in
 * DataDir, against values read back by a second object, or line by line with the text helpers in
 * the anonymous namespace. MessageRecorder collects every message the object raises so tests can
 * compare their texts, and cleanup() keeps the folder of a failed test.
 */
#include "BlockMeshKit.h"
#include "FileBlockMeshDict.h"
#include "GoldenFile.h"
#include "MessageRecorder.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

using namespace BlockMeshKit;

namespace {

// Input and golden files for these tests. The macro is joined to the literal by string-literal
// concatenation, so it must expand to a string literal.
const QString DataDir = QStringLiteral(TIDLOX_TEST_DATA_DIR "/casefiles/mesh/blockMeshDict/");
// Start of the refusal text of a range check. checkValues fills %1 with the row name and appends
// the limit and ")", e.g. "Mesh main / Xmin" and "< 10" give "ERROR!! Mesh main / Xmin: The value
// is out of range. (The value must be < 10)".
const QString RangeMessage = QStringLiteral("ERROR!! %1: The value is out of range. (The value must be ");

QString trimmed(const QString &line)
{
    return line.trimmed();
}

/// The vertex lines of a dictionary text in file order, comment lines left out.
QStringList vertexLines(const QString &text)
{
    // Finds the first line whose trimmed text is exactly "vertices" and assumes the opening "(" is
    // on the next line, hence the i += 2 below. Without a "vertices" line, i ends past the end and
    // the result is empty. Collecting stops at the first line starting with ");". Empty lines
    // inside the list are kept; only lines starting with "//" are dropped.
    const QStringList lines = text.split(QLatin1Char('\n'));
    QStringList vertices;
    int i = 0;
    while (i < lines.size() && trimmed(lines.at(i)) != QStringLiteral("vertices"))
        ++i;
    for (i += 2; i < lines.size() && !trimmed(lines.at(i)).startsWith(QStringLiteral(");")); ++i) {
        if (!trimmed(lines.at(i)).startsWith(QStringLiteral("//")))
            vertices.append(lines.at(i));
    }
    return vertices;
}

/// The text without its vertex lines and without empty lines (which every
/// rewrite of an existing file drops).
QString withoutVertexLines(const QString &text)
{
    // Empty parts are skipped here, so empty vertex lines cannot be removed below and need not be.
    // removeOne drops the first equal line, so each vertex line removes one copy even when two
    // vertices share the same text.
    QStringList lines = text.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (const QString &vertex : vertexLines(text))
        lines.removeOne(vertex);
    return lines.join(QLatin1Char('\n'));
}

// Turns a written vertex line into its numbers, e.g. "   (10 0 5)" gives {10, 0, 5}. It drops
// parentheses and splits on spaces only, so it is meant for lines as the object writes them.
QList<double> coordinates(const QString &vertexLine)
{
    QString clean = vertexLine;
    clean.remove(QLatin1Char('(')).remove(QLatin1Char(')'));
    QList<double> values;
    for (const QString &token : clean.split(QLatin1Char(' '), Qt::SkipEmptyParts))
        values.append(token.toDouble());
    return values;
}

// Counts lines whose trimmed text starts with start; layoutSwitchRoundTrip uses it with "hex" to
// count blocks.
int countLines(const QString &text, const QString &start)
{
    int count = 0;
    for (const QString &line : text.split(QLatin1Char('\n')))
        count += trimmed(line).startsWith(start) ? 1 : 0;
    return count;
}

// A fixed FoamFile header ending in "}\n". dictText appends the scale line right after it.
const QString Header = QStringLiteral("FoamFile\n{\n    version     2.0;\n    format      ascii;\n"
                                      "    class       dictionary;\n    object      blockMeshDict;\n}\n");
// A boundary list with the single patch "inlet". Every file built by dictText therefore loads with
// exactly that one boundary name, which loadReadsValues checks.
const QString OneEntryBoundary = QStringLiteral("boundary\n(\n    inlet\n    {\n        type patch;\n"
                                                "        faces\n        (\n            (0 4 7 3)\n        );\n"
                                                "    }\n);\n");

// Builds a whole dictionary with an empty edges list. The scale line sits between the header and
// "\nvertices". An empty scaleLine therefore leaves "}\n\nvertices", a blank line that
// scaleGoesIntoAFileWithoutOne relies on, while "scale 1;" gives "}\nscale 1;\nvertices".
QString dictText(const QString &scaleLine, const QStringList &vertices, const QStringList &blocks)
{
    return Header + scaleLine + QStringLiteral("\nvertices\n(\n") + vertices.join(QLatin1Char('\n'))
           + QStringLiteral("\n);\nblocks\n(\n") + blocks.join(QLatin1Char('\n'))
           + QStringLiteral("\n);\nedges\n(\n);\n") + OneEntryBoundary;
}

// Corners of the 10 x 10 x 5 box: indices 0 to 3 at z = 0 and 4 to 7 at z = 5, each ring running
// (0,0), (10,0), (10,10), (0,10) in x and y.
const QStringList BoxVertices = {"(0 0 0)", "(10 0 0)", "(10 10 0)", "(0 10 0)",
                                 "(0 0 5)", "(10 0 5)", "(10 10 5)", "(0 10 5)"};
// The single block over BoxVertices: 10, 15 and 5 cells along x, y and z with uniform grading.
const QString FirstBlock = QStringLiteral("hex (0 1 2 3 4 5 6 7) (10 15 5) simpleGrading (1 1 1)");

// What a user may do to a file shown read only: a page edit saved, both
// layout switches and a plain save. The first save's refusal; "written"
// when any of them wrote.
QString refusalOfEverySave(FileBlockMeshDict &dict)
{
    // The Nx row is filled and its name painted green by hand, without Page::edit, so it looks
    // like an accepted edit waiting to be saved. Only the first refusal text is returned; the
    // switches and the final save() are judged by their effect on the file, which callers compare.
    Page page(dict);
    page.row(Main, Nx)->setText(DataTree.value, QStringLiteral("99"));
    page.row(Main, Nx)->setForeground(DataTree.name, Colors.green);
    if (dict.save_BlockMesh(&page.tree) != 1)
        return QStringLiteral("written");
    const QString refusal = dict.writeError();
    dict.saveFields_Dynamic();
    dict.saveFields_Static();
    // Both layout switches run before this save(), so a switch that rearranged the text in memory
    // would be written here and change the file.
    return dict.save() == 1 ? refusal : QStringLiteral("written");
}

} // namespace

// One test object; QTest runs every private slot in turn, calling init() before and cleanup()
// after each one, and each _data slot supplies the rows of the slot with the same name without the
// suffix.
class TestFileBlockMeshDict : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void defaultText_data();
    void defaultText();
    void staticFlagWithSplitWritesOneBlock();
    void refusesDynamicLayoutWithoutSplit_data();
    void refusesDynamicLayoutWithoutSplit();
    void defaultFileReadsBack_data();
    void defaultFileReadsBack();
    void loadStatus_data();
    void loadStatus();
    void loadReadsValues_data();
    void loadReadsValues();
    void loadTwiceKeepsOneBoundaryList();
    void emptyMarksLiveInMemoryOnly();
    void handEditedFileKeepsItsText();

    void checkValues_data();
    void checkValues();
    void editChangesExactlyItsVertexLines_data();
    void editChangesExactlyItsVertexLines();
    void countAndScaleEdits();
    void rowsNotAcceptedLeaveTextAlone();
    void hiddenSplitRowLeavesOneBlockAlone();
    void twoDimensionalChoiceReachesFile_data();
    void twoDimensionalChoiceReachesFile();
    void saveReadsAnUnreadFileFirst();
    void layoutSwitchRoundTrip();
    void savePageRefusesTwoBlocksWithoutSplit();
    void switchesLeaveOtherLayoutsAlone();
    void switchWithoutFileChangesOnlyTheFlag();
    void readOnlyWhenThePageCannotShowIt_data();
    void readOnlyWhenThePageCannotShowIt();
    void scaleGoesIntoAFileWithoutOne_data();
    void scaleGoesIntoAFileWithoutOne();
    void readsTheFileBlockMeshReads_data();
    void readsTheFileBlockMeshReads();

private:
    // Root of the temporary case; FileBlockMeshDict is constructed on this folder, not on the
    // file.
    QString folder() const { return dir->path(); }
    QString dictPath() const { return dir->filePath(QStringLiteral("system/blockMeshDict")); }
    // Reads the dictionary the object writes under system; the tests compare this text before and
    // after saves to prove which saves leave the file untouched.
    QString fileText() const { return GoldenFile::read(dictPath()); }
    /// Writes the default file: one block, or two blocks split at x = 5.
    QString writeDefault(bool twoBlocks);

    // Replaced in init() so every test starts from an empty folder; the QTemporaryDir removes its
    // folder when deleted, unless cleanup() turned that off.
    QScopedPointer<QTemporaryDir> dir;
    // Cleared in init(), so texts() and boxes only hold messages of the running test.
    MessageRecorder messages; // no test may block on a real message box
};

void TestFileBlockMeshDict::init()
{
    // Resetting deletes the previous test's QTemporaryDir, which removes its folder unless
    // cleanup() kept it.
    dir.reset(new QTemporaryDir);
    // The object writes system/blockMeshDict; without the system folder every save in these tests
    // would fail.
    QVERIFY(QDir(folder()).mkpath(QStringLiteral("system")));
    messages.clear();
}

void TestFileBlockMeshDict::cleanup()
{
    // A failed test's case folder is kept and its path printed so the written files can be
    // inspected.
    dir->setAutoRemove(!QTest::currentTestFailed());
    if (QTest::currentTestFailed())
        qInfo("case kept in %s", qPrintable(folder()));
}

// Returns an empty string on any failure, which callers turn into a failed QVERIFY. The dynamic
// switch comes before the split edit because, with no file, the switch only sets the flag.
// Page::edit returns true when it refuses the value. The split is stored by the edit itself, since
// save() takes no tree.
QString TestFileBlockMeshDict::writeDefault(bool twoBlocks)
{
    QFile::remove(dictPath());
    FileBlockMeshDict dict(folder());
    if (twoBlocks) {
        dict.saveFields_Dynamic(); // no file yet: only the flag changes
        Page page(dict);
        if (page.edit(dict, Dynamic, SplitX, QStringLiteral("5")))
            return QString();
    }
    if (dict.save() != 0)
        return QString();
    return fileText();
}

// --- default text --------------------------------------------------------------

void TestFileBlockMeshDict::defaultText_data()
{
    // Rows build the three default layouts: one block, two blocks split at x = 5, and a 2D
    // one-block mesh.
    QTest::addColumn<bool>("twoBlocks");
    QTest::addColumn<bool>("twoDimensional");
    QTest::addColumn<QString>("golden");
    QTest::newRow("one block") << false << false << "oneBlock.golden";
    QTest::newRow("two blocks split at 5") << true << false << "twoBlocks.golden";
    QTest::newRow("2D, one cell along y") << false << true << "twoD.golden";
}

void TestFileBlockMeshDict::defaultText()
{
    QFETCH(bool, twoBlocks);
    QFETCH(bool, twoDimensional);
    QFETCH(QString, golden);

    FileBlockMeshDict dict(folder());
    if (twoBlocks)
        dict.saveFields_Dynamic();
    Page page(dict);
    if (twoBlocks)
        QVERIFY(!page.edit(dict, Dynamic, SplitX, QStringLiteral("5")));
    if (twoDimensional)
        page.setTwoDimensional();
    // The page save of a missing file writes the whole default text.
    QCOMPARE(dict.save_BlockMesh(&page.tree), 0);
    // COMPARE_GOLDEN_FILE compares the whole written text with the named file in DataDir.
    COMPARE_GOLDEN_FILE(fileText(), DataDir + golden);
}

void TestFileBlockMeshDict::staticFlagWithSplitWritesOneBlock()
{
    // A split left over from a dynamic mesh must not bring back its vertices
    // and second block while the boundary list is the one-block list.
    FileBlockMeshDict dict(folder());
    Page page(dict);
    // The split is accepted while the type flag stays static, and save() must still write the
    // one-block golden text.
    QVERIFY(!page.edit(dict, Dynamic, SplitX, QStringLiteral("5")));
    QCOMPARE(dict.save(), 0);
    COMPARE_GOLDEN_FILE(fileText(), DataDir + QStringLiteral("oneBlock.golden"));
}

void TestFileBlockMeshDict::refusesDynamicLayoutWithoutSplit_data()
{
    // A null string means no page edit at all; 0 and 10 are the box's own Xmin and Xmax, so no
    // second block of any length exists.
    QTest::addColumn<QString>("split");
    QTest::newRow("no split set") << QString();
    QTest::newRow("split at xMin") << QStringLiteral("0");
    QTest::newRow("split at xMax") << QStringLiteral("10");
}

void TestFileBlockMeshDict::refusesDynamicLayoutWithoutSplit()
{
    // Without a second block of some length the one-block vertices would be
    // written with the ten-patch boundary list: blockMesh stops at "Point label 8".
    QFETCH(QString, split);
    FileBlockMeshDict dict(folder());
    dict.saveFields_Dynamic();
    // isNull, not isEmpty: the first row's QString() skips the page entirely.
    if (!split.isNull()) {
        Page page(dict);
        QVERIFY(!page.edit(dict, Dynamic, SplitX, split)); // the range check itself accepts the bounds
    }
    // save() returns 1 and leaves no file behind, and exactly one message is raised.
    QCOMPARE(dict.save(), 1);
    QVERIFY(!QFile::exists(dictPath()));
    QCOMPARE(messages.texts(),
             QStringList{QStringLiteral("ERROR!! The dynamic mesh needs the split position X of \"Mesh dynamic\" "
                                        "strictly between Xmin and Xmax.")});
}

// --- reading -------------------------------------------------------------------

void TestFileBlockMeshDict::defaultFileReadsBack_data()
{
    QTest::addColumn<bool>("twoBlocks");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QString>("lastPatch");
    QTest::addColumn<QString>("lastFace");
    // Boundary names in file order, the last patch and its four vertex labels, e.g. the two-block
    // top2 face joins vertices 5 9 10 6.
    QTest::newRow("one block") << false
                               << QStringList{"inlet", "outlet", "front", "back", "bottom", "top"} << "top"
                               << "4 5 6 7";
    QTest::newRow("two blocks")
        << true
        << QStringList{"inlet", "outlet", "front1", "front2", "back1", "back2", "bottom1", "bottom2", "top1", "top2"}
        << "top2" << "5 9 10 6";
}

void TestFileBlockMeshDict::defaultFileReadsBack()
{
    QFETCH(bool, twoBlocks);
    QFETCH(QStringList, names);
    QFETCH(QString, lastPatch);
    QFETCH(QString, lastFace);
    QVERIFY(!writeDefault(twoBlocks).isEmpty());

    FileBlockMeshDict dict(folder());
    QCOMPARE(dict.load(), 0);
    const VerticesStruct box = dict.Vertices();
    // The box read back is the whole domain, xMax 10 for both layouts, with BlockStatic holding
    // the first block's 10 15 5 counts.
    QCOMPARE(QList<double>({box.xMin, box.yMin, box.zMin, box.xMax, box.yMax, box.zMax}),
             QList<double>({0, 0, 0, 10, 10, 5}));
    QCOMPARE(dict.BlockStatic().nx, 10);
    QCOMPARE(dict.BlockStatic().ny, 15);
    QCOMPARE(dict.BlockStatic().nz, 5);
    QVERIFY(dict.scale());
    QCOMPARE(dict.getTypeMesh_LstBoundaryMesh(), twoBlocks ? QStringLiteral("dynamic") : QStringLiteral("static"));
    QCOMPARE(dict.getSpaceMesh_LstBoundaryMesh(), QStringLiteral("3D"));
    // The split position reads as 0 for a one-block file and as 5, where writeDefault put it, for
    // two blocks.
    QCOMPARE(dict.xVerticesDynamic(), twoBlocks ? 5.0 : 0.0);
    QCOMPARE(dict.LstNameBoundaryMesh(), names);
    QCOMPARE(dict.boundaryMesh(names.first()).type, QStringLiteral("patch"));
    QCOMPARE(dict.boundaryMesh(twoBlocks ? "bottom2" : "bottom").type, QStringLiteral("wall"));
    const BoundaryMesh last = dict.boundaryMesh(lastPatch);
    // Compares the face as text so a mismatch shows all four labels at once.
    QCOMPARE(QStringLiteral("%1 %2 %3 %4").arg(last.face[0]).arg(last.face[1]).arg(last.face[2]).arg(last.face[3]),
             lastFace);
}

void TestFileBlockMeshDict::loadStatus_data()
{
    // from is replaced by to in the text written with Xmax 20. "*" as from removes the file, and a
    // non-null to, even "", is then written as the whole file.
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<int>("status");
    QTest::addColumn<double>("xMax"); // 20 read, 0 cleared, 10 never reached

    QTest::newRow("file as written") << QString() << QString() << 0 << 20.0;
    QTest::newRow("missing file") << "*" << QString() << 1 << 10.0;
    // "" is not null, so this row writes an empty file, while the row above leaves no file at all.
    QTest::newRow("empty file") << "*" << "" << -1 << 10.0;
    QTest::newRow("no FoamFile line") << "FoamFile\n" << "FoamFileX\n" << -1 << 10.0;
    // xMax tells how far load() got: 20 for rows that fail after the vertices, 0 where vertex
    // reading itself cleared the box, and 10 where load() stopped before the vertices.
    QTest::newRow("no vertices") << "\nvertices\n" << "\nvertexes\n" << -1 << 0.0;
    QTest::newRow("no blocks") << "\nblocks\n" << "\nblock\n" << -1 << 20.0;
    QTest::newRow("no edges") << "\nedges\n" << "\nedge\n" << -1 << 20.0;
    QTest::newRow("no boundary") << "\nboundary\n" << "\npatches\n" << -1 << 20.0;
    // This is the exact spacing the object writes its first vertex with; the contains check in
    // loadStatus fails the row if that spacing ever changes.
    QTest::newRow("vertex with two numbers") << "   (0       0       0)" << "   (0 0)" << -1 << 0.0;
    QTest::newRow("vertex list runs into blocks") << ");\nblocks" << "blocks" << -1 << 0.0;
    QTest::newRow("first block without counts") << "   (10 15 5) simpleGrading" << " simpleGrading" << -1
                                                 << 20.0;
    QTest::newRow("patch without faces") << "        faces\n" << "        facets\n" << -1 << 20.0;
}

void TestFileBlockMeshDict::loadStatus()
{
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(int, status);
    QFETCH(double, xMax);

    FileBlockMeshDict writer(folder());
    Page page(writer);
    // The box is widened to Xmax 20 so a value read from the file differs from the object's
    // starting value of 10.
    QVERIFY(!page.edit(writer, Main, Xmax, QStringLiteral("20")));
    QCOMPARE(writer.save(), 0);
    QString text = fileText();
    if (from == QStringLiteral("*")) {
        QVERIFY(QFile::remove(dictPath()));
        if (!to.isNull())
            QVERIFY(GoldenFile::write(dictPath(), to));
    } else if (!from.isNull()) {
        // Guards each row: if from were not in the written text, replace would change nothing and
        // the row would test an intact file.
        QVERIFY2(text.contains(from), qPrintable(from));
        QVERIFY(GoldenFile::write(dictPath(), text.replace(from, to)));
    }

    FileBlockMeshDict dict(folder());
    QCOMPARE(dict.load(), status);
    // Values read before the failing step keep their new values.
    QCOMPARE(dict.Vertices().xMax, xMax);
}

void TestFileBlockMeshDict::loadReadsValues_data()
{
    QTest::addColumn<QString>("text");
    // Expected xMin, yMin, zMin, xMax, yMax, zMax of the box read, after any scaling.
    QTest::addColumn<QList<double>>("box");
    QTest::addColumn<bool>("scale");
    QTest::addColumn<QString>("spaceMesh");
    QTest::addColumn<QString>("typeMesh");
    QTest::addColumn<double>("split");

    const QList<double> box = {0, 0, 0, 10, 10, 5};
    const QString hex2 = QStringLiteral("hex (1 8 11 2 5 9 10 6) (10 15 5) simpleGrading (1 1 1)");
    // The box is in metres: scaled, unless the scale is the page's 0 or 1.
    QTest::newRow("scale 0.001")
        << dictText("scale 0.001;", BoxVertices, {FirstBlock}) << QList<double>{0, 0, 0, 0.01, 0.01, 0.005} << true
        << "3D" << "static" << 0.0;
    // A scale that does not parse as a number leaves the box unscaled and reads as unticked.
    QTest::newRow("scale true is no number") << dictText("scale true;", BoxVertices, {FirstBlock}) << box << false
                                             << "3D" << "static" << 0.0;
    QTest::newRow("scale 2") << dictText("scale 2;", BoxVertices, {FirstBlock}) << QList<double>{0, 0, 0, 20, 20, 10}
                             << true << "3D" << "static" << 0.0;
    // Scale 0 leaves the box unscaled and the scale reads as unticked, false.
    QTest::newRow("scale 0") << dictText("scale 0;", BoxVertices, {FirstBlock}) << box << false << "3D" << "static"
                             << 0.0;
    // blockMesh takes a file without a scale at scale 1.
    QTest::newRow("no scale key") << dictText(QString(), BoxVertices, {FirstBlock}) << box << true << "3D"
                                  << "static" << 0.0;
    // The box is the minimum and maximum over all nine vertices, e.g. xMin -4 from the second and
    // xMax 12 from the third, whatever their order.
    QTest::newRow("vertices in another order, one extra")
        << dictText("scale 1;", {"(3 -1 2)", "(-4 2 0.5)", "(12 0 1)", "(1 7 9)", "(0 0 0)", "(2 2 2)",
                                 "(1 1 1)", "(5 5 5)", "(6 6 -3)"},
                    {FirstBlock})
        << QList<double>{-4, -1, -3, 12, 7, 9} << true << "3D" << "static" << 0.0;
    QTest::newRow("one cell along y is 2D")
        << dictText("scale 1;", BoxVertices, {"hex (0 1 2 3 4 5 6 7) (10 1 5) simpleGrading (1 1 1)"}) << box
        << true << "2D" << "static" << 0.0;
    // Only the first block's ny decides 2D: its ny is 2, so the file reads as 3D even though the
    // second block has ny 1. The split, 10, is vertex 1's x, and xMax 12 comes from the four
    // outlet vertices.
    QTest::newRow("second block's ny does not count")
        << dictText("scale 1;", BoxVertices + QStringList{"(12 0 0)", "(12 0 5)", "(12 10 5)", "(12 10 0)"},
                    {"hex (0 1 2 3 4 5 6 7) (10 2 5) simpleGrading (1 1 1)",
                     "hex (1 8 11 2 5 9 10 6) (10 1 5) simpleGrading (1 1 1)"})
        << QList<double>{0, 0, 0, 12, 10, 5} << true << "3D" << "dynamic" << 10.0;
    // Vertex 1 is (4 0 0), so the split reads as 4 while the box runs to x = 10.
    QTest::newRow("split at 4")
        << dictText("scale 1;",
                    {"(0 0 0)", "(4 0 0)", "(4 1 0)", "(0 1 0)", "(0 0 2)", "(4 0 2)", "(4 1 2)", "(0 1 2)",
                     "(10 0 0)", "(10 0 2)", "(10 1 2)", "(10 1 0)"},
                    {FirstBlock, hex2})
        << QList<double>{0, 0, 0, 10, 1, 2} << true << "3D" << "dynamic" << 4.0;
    // Tutorials number their vertices in trailing comments; a comment is no value.
    QTest::newRow("numbered vertices and commented block")
        << dictText("scale 1;",
                    {"// bottom face", "(0 0 0)   // 0", "(10 0 0)  // 1", "(10 10 0) // 2", "(0 10 0)  // 3",
                     "", "(0 0 5)   // 4", "(10 0 5)  // 5", "(10 10 5) // 6", "(0 10 5)  // 7", "// end"},
                    {FirstBlock + QStringLiteral("  // the flume")})
        << box << true << "3D" << "static" << 0.0;
    // The second block names vertices 8 to 11, which this file does not have; load still returns
    // 0, reads the layout as dynamic and the split as 0.
    QTest::newRow("second block without inner vertices")
        << dictText("scale 1;", BoxVertices, {FirstBlock, hex2}) << box << true << "3D" << "dynamic" << 0.0;
}

void TestFileBlockMeshDict::loadReadsValues()
{
    QFETCH(QString, text);
    QFETCH(QList<double>, box);
    QFETCH(bool, scale);
    QFETCH(QString, spaceMesh);
    QFETCH(QString, typeMesh);
    QFETCH(double, split);
    // GoldenFile::write puts the row's text in place of any file the object would write, so load()
    // reads exactly this text.
    QVERIFY(GoldenFile::write(dictPath(), text));

    FileBlockMeshDict dict(folder());
    QCOMPARE(dict.load(), 0);
    const VerticesStruct read = dict.Vertices();
    QCOMPARE(QList<double>({read.xMin, read.yMin, read.zMin, read.xMax, read.yMax, read.zMax}), box);
    QCOMPARE(dict.scale(), scale);
    QCOMPARE(dict.getSpaceMesh_LstBoundaryMesh(), spaceMesh);
    QCOMPARE(dict.getTypeMesh_LstBoundaryMesh(), typeMesh);
    QCOMPARE(dict.xVerticesDynamic(), split);
    QCOMPARE(dict.LstNameBoundaryMesh(), QStringList{QStringLiteral("inlet")});
}

void TestFileBlockMeshDict::loadTwiceKeepsOneBoundaryList()
{
    // A one-block default file has six boundaries, so a second load that appended instead of
    // replacing would give twelve.
    QVERIFY(!writeDefault(false).isEmpty());
    FileBlockMeshDict dict(folder());
    QCOMPARE(dict.load(), 0);
    QCOMPARE(dict.load(), 0);
    QCOMPARE(dict.LstNameBoundaryMesh().size(), 6);
}

void TestFileBlockMeshDict::emptyMarksLiveInMemoryOnly()
{
    const QString written = writeDefault(false);
    FileBlockMeshDict dict(folder());
    QCOMPARE(dict.load(), 0);
    QVERIFY(!dict.isEmpty_BoundaryMesh_Front(QStringLiteral("front")));
    // The empty marks live only in the object: an unknown name such as "nowhere" is ignored, and
    // boundaryMesh of an unknown name returns an entry with an empty name.
    dict.setEmpty_BoundaryMesh_Front(QStringLiteral("front"));
    dict.setEmpty_BoundaryMesh_Back(QStringLiteral("back"));
    dict.setEmpty_BoundaryMesh_Back(QStringLiteral("nowhere"));
    QVERIFY(dict.isEmpty_BoundaryMesh_Front(QStringLiteral("front")));
    QVERIFY(dict.isEmpty_BoundaryMesh_Back(QStringLiteral("back")));
    QVERIFY(!dict.isEmpty_BoundaryMesh_Back(QStringLiteral("top")));
    QVERIFY(!dict.isEmpty_BoundaryMesh_Front(QStringLiteral("nowhere")));
    QCOMPARE(dict.boundaryMesh(QStringLiteral("nowhere")).name, QString());
    // Setting the marks writes nothing, and the load below rebuilds the boundaries without them.
    QCOMPARE(fileText(), written);
    QCOMPARE(dict.load(), 0);
    QVERIFY(!dict.isEmpty_BoundaryMesh_Front(QStringLiteral("front")));
}

void TestFileBlockMeshDict::handEditedFileKeepsItsText()
{
    // Tabs, comments inside and around the lists and free spacing: the edit
    // reaches the right vertices and the rest of the text survives.
    QVERIFY(QFile::copy(DataDir + QStringLiteral("handEdited.input"), dictPath()));
    // Makes the copy readable and writable by its owner so the save below can write it.
    QFile::setPermissions(dictPath(), QFile::ReadOwner | QFile::WriteOwner);
    FileBlockMeshDict dict(folder());
    QCOMPARE(dict.load(), 0);
    const VerticesStruct box = dict.Vertices();
    // This hand-edited input reads as a 30 x 1.5 x 2 box with 300 cells along x and is 2D, with
    // six boundaries.
    QCOMPARE(QList<double>({box.xMin, box.yMin, box.zMin, box.xMax, box.yMax, box.zMax}),
             QList<double>({0, 0, 0, 30, 1.5, 2}));
    QCOMPARE(dict.BlockStatic().nx, 300);
    QCOMPARE(dict.getSpaceMesh_LstBoundaryMesh(), QStringLiteral("2D"));
    QCOMPARE(dict.LstNameBoundaryMesh().size(), 6);
    QCOMPARE(dict.boundaryMesh(QStringLiteral("bottom")).type, QStringLiteral("wall"));

    Page page(dict);
    // Only Zmax changes; the golden file holds the input with just the top vertices' z changed to
    // 2.5 and the rest of its text intact.
    QVERIFY(!page.edit(dict, Main, Zmax, QStringLiteral("2.5")));
    QCOMPARE(dict.save_BlockMesh(&page.tree), 0);
    COMPARE_GOLDEN_FILE(fileText(), DataDir + QStringLiteral("handEdited_Zmax.golden"));
}

// --- tree checks and edits ---------------------------------------------------------

void TestFileBlockMeshDict::checkValues_data()
{
    // top and child select the row, text is typed into it, limit is the bound quoted in the
    // refusal and is empty when accepted, and shown is what the row holds afterwards.
    QTest::addColumn<bool>("twoBlocks");
    QTest::addColumn<int>("top");
    QTest::addColumn<int>("child");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("limit"); // empty when accepted
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("rowName"); // as a refusal names it

    // Box (0 0 0) to (10 10 5); the two-block layout is split at 5.
    QTest::newRow("Xmin above Xmax") << false << int(Main) << int(Xmin) << "12" << "< 10" << "0" << "Mesh main / Xmin";
    // Equal bounds are accepted: only Xmin above Xmax is refused, so 10 stays shown.
    QTest::newRow("Xmin equal to Xmax") << false << int(Main) << int(Xmin) << "10" << "" << "10" << "Mesh main / Xmin";
    QTest::newRow("Xmax equal to Xmin") << false << int(Main) << int(Xmax) << "0" << "" << "0" << "Mesh main / Xmax";
    QTest::newRow("Xmax below Xmin") << false << int(Main) << int(Xmax) << "-1" << "> 0" << "10" << "Mesh main / Xmax";
    QTest::newRow("Zmin above Zmax") << false << int(Main) << int(Zmin) << "5.5" << "< 5" << "0" << "Mesh main / Zmin";
    QTest::newRow("Ymax below Ymin") << false << int(Main) << int(Ymax) << "-0.5" << "> 0" << "10" << "Mesh main / Ymax";
    QTest::newRow("no cells") << false << int(Main) << int(Nx) << "0" << "> 0" << "10" << "Mesh main / Nx";
    QTest::newRow("negative cells") << false << int(Main) << int(Ny) << "-1" << "> 0" << "15" << "Mesh main / Ny";
    // The bound is exclusive: exactly 1e+08 cells is refused with "< 1e+08".
    QTest::newRow("too many cells") << false << int(Main) << int(Nz) << "100000000" << "< 1e+08" << "5" << "Mesh main / Nz";
    QTest::newRow("two blocks: Xmin beyond the split") << true << int(Main) << int(Xmin) << "6" << "< 5" << "0" << "Mesh main / Xmin";
    QTest::newRow("two blocks: Xmax before the split") << true << int(Main) << int(Xmax) << "4" << "> 5" << "10" << "Mesh main / Xmax";
    QTest::newRow("two blocks: split beyond Xmax") << true << int(Dynamic) << int(SplitX) << "11" << "< 10" << "5" << "Mesh dynamic / X";
    // The range check accepts the split at a bound; only the save refuses a dynamic layout whose
    // split equals Xmin or Xmax.
    QTest::newRow("two blocks: split at Xmin") << true << int(Dynamic) << int(SplitX) << "0" << "" << "0" << "Mesh dynamic / X";
    QTest::newRow("two blocks: second block cells") << true << int(Dynamic) << int(DynamicNy) << "-2" << "> 0" << "15" << "Mesh dynamic / Ny";
    // Child -1 picks the group row itself: editing it raises no message and leaves it white.
    QTest::newRow("group row") << false << int(Main) << -1 << "" << "" << "" << "";
    QTest::newRow("mesh type row") << false << int(TypeMesh) << -1 << "static" << "" << "static" << "";
}

void TestFileBlockMeshDict::checkValues()
{
    QFETCH(bool, twoBlocks);
    QFETCH(int, top);
    QFETCH(int, child);
    QFETCH(QString, text);
    QFETCH(QString, limit);
    QFETCH(QString, shown);
    QFETCH(QString, rowName);

    FileBlockMeshDict dict(folder());
    if (twoBlocks)
        dict.saveFields_Dynamic();
    Page page(dict);
    if (twoBlocks)
        QVERIFY(!page.edit(dict, Dynamic, SplitX, QStringLiteral("5")));
    // Page::edit returns true when it refuses a value, and a row has a refusal exactly when its
    // limit is non-empty.
    const bool rejected = limit.isEmpty() ? false : true;
    QCOMPARE(page.edit(dict, top, child, text), rejected);
    QCOMPARE(page.row(top, child)->text(DataTree.value), shown);
    if (child < 0) {
        QVERIFY(messages.boxes.isEmpty());
        QCOMPARE(page.colour(top, child), QStringLiteral("white"));
        return;
    }
    // An accepted edit paints the row green and raises no message; a refused one paints it red and
    // raises one range message.
    QCOMPARE(page.colour(top, child), rejected ? QStringLiteral("red") : QStringLiteral("green"));
    QCOMPARE(messages.texts(),
             rejected ? QStringList{RangeMessage.arg(rowName) + limit + QStringLiteral(")")} : QStringList());

    // The field follows the row: a fresh page shows the stored value.
    Page after(dict);
    QCOMPARE(after.row(top, child)->text(DataTree.value), shown);
}

void TestFileBlockMeshDict::editChangesExactlyItsVertexLines_data()
{
    QTest::addColumn<bool>("twoBlocks");
    QTest::addColumn<int>("top");
    QTest::addColumn<int>("child");
    QTest::addColumn<double>("value");
    QTest::addColumn<QList<int>>("vertices");

    // Each row lists the vertex indices whose lines must change: for one block, Xmin moves 0, 3,
    // 4, 7 and Xmax moves 1, 2, 5, 6.
    QTest::newRow("one block Xmin") << false << int(Main) << int(Xmin) << -2.0 << QList<int>{0, 3, 4, 7};
    QTest::newRow("one block Xmax") << false << int(Main) << int(Xmax) << 12.0 << QList<int>{1, 2, 5, 6};
    QTest::newRow("one block Ymin") << false << int(Main) << int(Ymin) << -1.0 << QList<int>{0, 1, 4, 5};
    QTest::newRow("one block Ymax") << false << int(Main) << int(Ymax) << 2.5 << QList<int>{2, 3, 6, 7};
    QTest::newRow("one block Zmin") << false << int(Main) << int(Zmin) << -1.0 << QList<int>{0, 1, 2, 3};
    QTest::newRow("one block Zmax") << false << int(Main) << int(Zmax) << 3.0 << QList<int>{4, 5, 6, 7};
    QTest::newRow("two blocks Xmin") << true << int(Main) << int(Xmin) << -2.0 << QList<int>{0, 3, 4, 7};
    // With two blocks, Xmax moves the outlet vertices 8 to 11, while 1, 2, 5, 6 stay at the split.
    QTest::newRow("two blocks Xmax") << true << int(Main) << int(Xmax) << 12.0 << QList<int>{8, 9, 10, 11};
    QTest::newRow("two blocks Ymin") << true << int(Main) << int(Ymin) << -1.0 << QList<int>{0, 1, 4, 5, 8, 9};
    QTest::newRow("two blocks Ymax") << true << int(Main) << int(Ymax) << 2.5 << QList<int>{2, 3, 6, 7, 10, 11};
    // The second block's bottom vertices are 8 and 11 at z = 0, so Zmin moves six vertex lines.
    QTest::newRow("two blocks Zmin") << true << int(Main) << int(Zmin) << -1.0 << QList<int>{0, 1, 2, 3, 8, 11};
    QTest::newRow("two blocks Zmax") << true << int(Main) << int(Zmax) << 3.0 << QList<int>{4, 5, 6, 7, 9, 10};
    // The split moves the shared face 1, 2, 5, 6 along x only.
    QTest::newRow("two blocks split") << true << int(Dynamic) << int(SplitX) << 4.0 << QList<int>{1, 2, 5, 6};
}

void TestFileBlockMeshDict::editChangesExactlyItsVertexLines()
{
    QFETCH(bool, twoBlocks);
    QFETCH(int, top);
    QFETCH(int, child);
    QFETCH(double, value);
    QFETCH(QList<int>, vertices);

    const QString before = writeDefault(twoBlocks);
    QVERIFY(!before.isEmpty());
    FileBlockMeshDict dict(folder());
    QCOMPARE(dict.load(), 0);
    Page page(dict);
    QVERIFY(!page.edit(dict, top, child, QString::number(value)));
    QCOMPARE(dict.save_BlockMesh(&page.tree), 0);

    const QString after = fileText();
    // Apart from vertex lines and empty lines, the text is unchanged by the edit.
    QCOMPARE(withoutVertexLines(after), withoutVertexLines(before));
    const QStringList oldLines = vertexLines(before);
    const QStringList newLines = vertexLines(after);
    QCOMPARE(newLines.size(), twoBlocks ? 12 : 8);
    // Relies on child / 2 giving 0 for the X rows, 1 for Y and 2 for Z; the split always changes
    // x.
    const int column = top == Dynamic ? 0 : child / 2;
    for (int vertex = 0; vertex < newLines.size(); ++vertex) {
        QList<double> expected = coordinates(oldLines.at(vertex));
        if (vertices.contains(vertex))
            expected[column] = value;
        // A listed vertex's line must differ and any other must be byte-for-byte the same, which
        // is why every row's value differs from the default coordinate it replaces.
        QVERIFY2(vertices.contains(vertex) != (newLines.at(vertex) == oldLines.at(vertex)),
                 qPrintable(QStringLiteral("vertex %1: %2").arg(vertex).arg(newLines.at(vertex))));
        QCOMPARE(coordinates(newLines.at(vertex)), expected);
    }
}

void TestFileBlockMeshDict::countAndScaleEdits()
{
    QVERIFY(!writeDefault(true).isEmpty());
    FileBlockMeshDict dict(folder());
    QCOMPARE(dict.load(), 0);
    Page page(dict);
    QVERIFY(!page.edit(dict, Main, Nx, QStringLiteral("20")));
    // Nx goes to the first block and DynamicNz to the second; toggleScale returns true on refusal,
    // like edit.
    QVERIFY(!page.edit(dict, Dynamic, DynamicNz, QStringLiteral("7")));
    QVERIFY(!page.toggleScale(dict, false));
    QCOMPARE(page.colour(Scale, -1), QStringLiteral("green"));
    QCOMPARE(dict.save_BlockMesh(&page.tree), 0);

    const QString text = fileText();
    QVERIFY(text.contains(QStringLiteral("\nscale 0;\n")));
    // The block lines are rewritten with three spaces before the counts; only the edited count
    // changes in each.
    QVERIFY(text.contains(QStringLiteral("\n    hex (0 1 2 3 4 5 6 7)   (20 15 5) simpleGrading (1 1 1)\n")));
    QVERIFY(text.contains(QStringLiteral("\n    hex (1 8 11 2 5 9 10 6)   (10 15 7) simpleGrading (1 1 1)\n")));
    FileBlockMeshDict reread(folder());
    QCOMPARE(reread.load(), 0);
    QVERIFY(!reread.scale());
    QCOMPARE(reread.BlockStatic().nx, 20);
    QCOMPARE(reread.BlockDynamic().nz, 7);

    Page again(reread);
    // Ticking again on a file that now says "scale 0;" writes "scale 1;", the page's ticked value.
    QVERIFY(!again.toggleScale(reread, true));
    QCOMPARE(reread.save_BlockMesh(&again.tree), 0);
    QVERIFY(fileText().contains(QStringLiteral("\nscale 1;\n")));
}

void TestFileBlockMeshDict::rowsNotAcceptedLeaveTextAlone()
{
    const QString before = writeDefault(false);
    FileBlockMeshDict dict(folder());
    QCOMPARE(dict.load(), 0);
    Page page(dict);
    // Refused, so the row is red; the Zmax row is changed without edit and stays unchecked.
    // Neither reaches the file, which must stay identical.
    QVERIFY(page.edit(dict, Main, Xmin, QStringLiteral("12"))); // red
    page.row(Main, Zmax)->setText(DataTree.value, QStringLiteral("3")); // white, never checked
    QCOMPARE(dict.save_BlockMesh(&page.tree), 0);
    QCOMPARE(fileText(), before);
}

void TestFileBlockMeshDict::hiddenSplitRowLeavesOneBlockAlone()
{
    // The "Mesh dynamic" row may still be green from before a switch back to
    // one block; its split must not move the outlet corners of the box.
    const QString before = writeDefault(false);
    FileBlockMeshDict dict(folder());
    QCOMPARE(dict.load(), 0);
    Page page(dict);
    // The split row is accepted on a one-block file, yet the save must leave every vertex where it
    // was.
    QVERIFY(!page.edit(dict, Dynamic, SplitX, QStringLiteral("4")));
    QCOMPARE(dict.save_BlockMesh(&page.tree), 0);
    QCOMPARE(fileText(), before);
}

void TestFileBlockMeshDict::twoDimensionalChoiceReachesFile_data()
{
    // With no file, load() returns 1 and the page save writes the whole default text; with a file,
    // the existing text is edited.
    QTest::addColumn<bool>("fileExists");
    QTest::newRow("existing file") << true;
    QTest::newRow("missing file") << false;
}

void TestFileBlockMeshDict::twoDimensionalChoiceReachesFile()
{
    QFETCH(bool, fileExists);
    if (fileExists)
        QVERIFY(!writeDefault(false).isEmpty());
    FileBlockMeshDict dict(folder());
    QCOMPARE(dict.load(), fileExists ? 0 : 1);
    Page page(dict);
    page.setTwoDimensional();
    // The 2D choice changes the object's flag at save and is written as ny 1, which a fresh read
    // sees.
    QCOMPARE(dict.save_BlockMesh(&page.tree), 0);
    QCOMPARE(dict.getSpaceMesh_LstBoundaryMesh(), QStringLiteral("2D"));

    FileBlockMeshDict reread(folder());
    QCOMPARE(reread.load(), 0);
    QCOMPARE(reread.BlockStatic().ny, 1);
    QCOMPARE(reread.getSpaceMesh_LstBoundaryMesh(), QStringLiteral("2D"));
}

void TestFileBlockMeshDict::saveReadsAnUnreadFileFirst()
{
    // The file appeared after the object was made: saving must not replace
    // it with the object's empty line list.
    const QString before = writeDefault(false);
    FileBlockMeshDict dict(folder());
    // This object never loaded, so save() must read the file first; the text must stay as
    // writeDefault wrote it.
    QCOMPARE(dict.save(), 0);
    QCOMPARE(fileText(), before);

    FileBlockMeshDict editor(folder());
    Page page(editor);
    QVERIFY(!page.edit(editor, Main, Xmin, QStringLiteral("-2")));
    // A page edit on an unread object must also keep the file's six boundaries and change only
    // Xmin.
    QCOMPARE(editor.save_BlockMesh(&page.tree), 0);
    FileBlockMeshDict reread(folder());
    QCOMPARE(reread.load(), 0);
    QCOMPARE(reread.Vertices().xMin, -2.0);
    QCOMPARE(reread.LstNameBoundaryMesh().size(), 6);
}

void TestFileBlockMeshDict::layoutSwitchRoundTrip()
{
    QVERIFY(!writeDefault(false).isEmpty());
    FileBlockMeshDict dict(folder());
    QCOMPARE(dict.load(), 0);

    // A switch rearranges the text in memory; the file changes on the next save.
    const QString oneBlockText = fileText();
    dict.saveFields_Dynamic();
    QCOMPARE(dict.getTypeMesh_LstBoundaryMesh(), QStringLiteral("dynamic"));
    QCOMPARE(fileText(), oneBlockText);
    QCOMPARE(dict.save(), 0);
    // Switching to dynamic adds the second block's vertices and the ten-patch boundary list; the
    // golden file holds the result.
    COMPARE_GOLDEN_FILE(fileText(), DataDir + QStringLiteral("switchedToTwoBlocks.golden"));

    Page page(dict);
    QVERIFY(!page.edit(dict, Dynamic, SplitX, QStringLiteral("4")));
    QCOMPARE(dict.save_BlockMesh(&page.tree), 0);
    const QStringList twoBlocks = vertexLines(fileText());
    QCOMPARE(twoBlocks.size(), 12);
    // After a split at 4, the shared face 1, 2, 5, 6 is at x = 4 and the outlet vertices 8 to 11
    // stay at the box's Xmax of 10.
    for (int vertex : {1, 2, 5, 6})
        QCOMPARE(coordinates(twoBlocks.at(vertex)).first(), 4.0);
    for (int vertex : {8, 9, 10, 11})
        QCOMPARE(coordinates(twoBlocks.at(vertex)).first(), 10.0);
    FileBlockMeshDict dynamicRead(folder());
    QCOMPARE(dynamicRead.load(), 0);
    QCOMPARE(dynamicRead.getTypeMesh_LstBoundaryMesh(), QStringLiteral("dynamic"));
    QCOMPARE(dynamicRead.xVerticesDynamic(), 4.0);
    QCOMPARE(dynamicRead.LstNameBoundaryMesh().size(), 10);

    // Switching back drops vertices 8 to 11 and the second block, and moves the face 1, 2, 5, 6
    // out to xMax 10, not to the split 4.
    dict.saveFields_Static();
    QCOMPARE(dict.getTypeMesh_LstBoundaryMesh(), QStringLiteral("static"));
    QCOMPARE(dict.save(), 0);
    COMPARE_GOLDEN_FILE(fileText(), DataDir + QStringLiteral("switchedBackToOneBlock.golden"));
    const QStringList oneBlock = vertexLines(fileText());
    QCOMPARE(oneBlock.size(), 8);
    for (int vertex : {1, 2, 5, 6})
        QCOMPARE(coordinates(oneBlock.at(vertex)).first(), 10.0);
    QCOMPARE(countLines(fileText(), QStringLiteral("hex")), 1);
    FileBlockMeshDict staticRead(folder());
    QCOMPARE(staticRead.load(), 0);
    QCOMPARE(staticRead.getTypeMesh_LstBoundaryMesh(), QStringLiteral("static"));
    QCOMPARE(staticRead.LstNameBoundaryMesh().size(), 6);
    QCOMPARE(staticRead.Vertices().xMax, 10.0);
}

void TestFileBlockMeshDict::savePageRefusesTwoBlocksWithoutSplit()
{
    QVERIFY(!writeDefault(false).isEmpty());
    FileBlockMeshDict dict(folder());
    QCOMPARE(dict.load(), 0);
    dict.saveFields_Dynamic();
    // The switch changed only memory, so this is still the one-block text on disk.
    const QString switched = fileText();

    Page page(dict);
    QVERIFY(!page.edit(dict, Main, Zmax, QStringLiteral("3")));
    // The page save refuses the dynamic layout with no split, raises one message naming the split
    // position X, and writes nothing, not even the Zmax edit.
    QCOMPARE(dict.save_BlockMesh(&page.tree), 1);
    QCOMPARE(messages.boxes.size(), 1);
    QVERIFY(messages.texts().first().contains(QStringLiteral("split position X")));
    QCOMPARE(fileText(), switched);
}

void TestFileBlockMeshDict::switchesLeaveOtherLayoutsAlone()
{
    // Switching to the layout the file already has must not cut rows out of a
    // one-block file nor add a third block to a two-block one.
    const QString oneBlock = writeDefault(false);
    FileBlockMeshDict first(folder());
    QCOMPARE(first.load(), 0);
    first.saveFields_Static();
    QCOMPARE(first.getTypeMesh_LstBoundaryMesh(), QStringLiteral("static"));
    QCOMPARE(first.save(), 0);
    QCOMPARE(fileText(), oneBlock);

    const QString twoBlocks = writeDefault(true);
    FileBlockMeshDict second(folder());
    QCOMPARE(second.load(), 0);
    second.saveFields_Dynamic();
    QCOMPARE(second.getTypeMesh_LstBoundaryMesh(), QStringLiteral("dynamic"));
    QCOMPARE(second.save(), 0);
    QCOMPARE(fileText(), twoBlocks);
}

void TestFileBlockMeshDict::switchWithoutFileChangesOnlyTheFlag()
{
    FileBlockMeshDict dict(folder());
    // With no file, a switch changes only the type flag and creates no file; each switch is
    // checked through getTypeMesh_LstBoundaryMesh.
    dict.saveFields_Dynamic();
    QCOMPARE(dict.getTypeMesh_LstBoundaryMesh(), QStringLiteral("dynamic"));
    QVERIFY(!QFile::exists(dictPath()));
    dict.saveFields_Static();
    QCOMPARE(dict.getTypeMesh_LstBoundaryMesh(), QStringLiteral("static"));
    QVERIFY(!QFile::exists(dictPath()));
    // The static flag is last, so the first save writes the one-block default.
    QCOMPARE(dict.save(), 0);
    COMPARE_GOLDEN_FILE(fileText(), DataDir + QStringLiteral("oneBlock.golden"));
}

void TestFileBlockMeshDict::readOnlyWhenThePageCannotShowIt_data()
{
    QTest::addColumn<QString>("text");
    // Empty when the page may edit the file, otherwise the reason readOnlyReason() gives; box is
    // what load() reads, in metres.
    QTest::addColumn<QString>("reason"); // empty: the page edits it
    QTest::addColumn<QList<double>>("box");

    const QList<double> box = {0, 0, 0, 10, 10, 5};
    // The second block adds the outlet vertices 8 to 11 at x = 12, matching the page's order: 8
    // (12 0 0), 9 (12 0 5), 10 (12 10 5), 11 (12 10 0).
    const QStringList twoBlockVertices = BoxVertices + QStringList{"(12 0 0)", "(12 0 5)", "(12 10 5)", "(12 10 0)"};
    const QString hex2 = QStringLiteral("hex (1 8 11 2 5 9 10 6) (10 15 5) simpleGrading (1 1 1)");
    const QString scaleReason = QStringLiteral("its scale is %1, and this page shows the box at scale 1");

    QTest::newRow("one block at scale 1") << dictText("scale 1;", BoxVertices, {FirstBlock}) << "" << box;
    QTest::newRow("two blocks in the page's order")
        << dictText("scale 1;", twoBlockVertices, {FirstBlock, hex2}) << "" << QList<double>{0, 0, 0, 12, 10, 5};
    QTest::newRow("no scale") << dictText(QString(), BoxVertices, {FirstBlock}) << "" << box;
    // Scale 0 is the page's unticked state, so the file stays editable and its box is read
    // unscaled.
    QTest::newRow("scale 0, the page's unticked box") << dictText("scale 0;", BoxVertices, {FirstBlock}) << ""
                                                      << box;
    // Worked number: 10 x 0.146 = 1.46 and 5 x 0.146 = 0.73; any scale other than absent, 0 or 1
    // makes the file read only.
    QTest::newRow("scale 0.146 (damBreak)") << dictText("scale 0.146;", BoxVertices, {FirstBlock})
                                            << scaleReason.arg("0.146")
                                            << QList<double>{0, 0, 0, 1.46, 1.46, 0.73};
    // convertToMeters is read like scale: 0.001 scales the box and makes the file read only.
    QTest::newRow("convertToMeters 0.001") << dictText("convertToMeters 0.001;", BoxVertices, {FirstBlock})
                                           << scaleReason.arg("0.001")
                                           << QList<double>{0, 0, 0, 0.01, 0.01, 0.005};
    QTest::newRow("scale that is no number") << dictText("scale true;", BoxVertices, {FirstBlock})
                                             << "its scale is not a number" << box;
    QTest::newRow("three blocks")
        << dictText("scale 1;", twoBlockVertices + QStringList{"(14 0 0)", "(14 0 5)", "(14 10 5)", "(14 10 0)"},
                    {FirstBlock, hex2, "hex (8 12 15 11 9 13 14 10) (2 15 5) simpleGrading (1 1 1)"})
        << "it has 3 blocks, and this page edits one or two" << QList<double>{0, 0, 0, 14, 10, 5};
    // waveMakerFlap numbers its corners bottom, top, bottom, top.
    QTest::newRow("corners in another order")
        << dictText("scale 1;", {"(0 0 0)", "(10 0 0)", "(10 0 5)", "(0 0 5)", "(0 10 0)", "(10 10 0)", "(10 10 5)",
                                 "(0 10 5)"},
                    {"hex (0 1 5 4 3 2 6 7) (10 15 5) simpleGrading (1 1 1)"})
        << "its vertices are not the corners this page writes, in its order" << box;
    // Same vertices as the editable two-block row, but the second block lists 1 8 9 2 instead of 1
    // 8 11 2, so the file is read only.
    QTest::newRow("second block joined in another order")
        << dictText("scale 1;", twoBlockVertices, {FirstBlock, "hex (1 8 9 2 5 11 10 6) (10 15 5) simpleGrading (1 1 1)"})
        << "its blocks join the vertices in another order than this page writes them"
        << QList<double>{0, 0, 0, 12, 10, 5};
    QTest::newRow("curved edge")
        << dictText("scale 1;", BoxVertices, {FirstBlock}).replace("edges\n(\n", "edges\n(\n    arc 0 1 (5 -1 0)\n")
        << "it has curved edges" << box;
}

// A file the page cannot show as it is: its box is the domain in metres, no
// save or layout switch of the page changes a byte of it.
void TestFileBlockMeshDict::readOnlyWhenThePageCannotShowIt()
{
    QFETCH(QString, text);
    QFETCH(QString, reason);
    QFETCH(QList<double>, box);
    QVERIFY(GoldenFile::write(dictPath(), text));

    FileBlockMeshDict dict(folder());
    QCOMPARE(dict.load(), 0);
    QCOMPARE(dict.readOnlyReason(), reason);
    const VerticesStruct read = dict.Vertices();
    QCOMPARE(QList<double>({read.xMin, read.yMin, read.zMin, read.xMax, read.yMax, read.zMax}), box);
    // An editable file's box check is all this row needs; the save paths are covered by the other
    // tests.
    if (reason.isEmpty())
        return;
    // Every save path must be refused with the reason itself and leave the file as written.
    QCOMPARE(refusalOfEverySave(dict), reason); // a file shown read only is never written
    QCOMPARE(fileText(), text);
}

void TestFileBlockMeshDict::scaleGoesIntoAFileWithoutOne_data()
{
    QTest::addColumn<bool>("ticked");
    QTest::addColumn<QString>("line");
    // The line written depends on the final state of the box: unticked writes "scale 0;", ticked
    // writes "scale 1;".
    QTest::newRow("unticked") << false << "scale 0;";
    QTest::newRow("ticked again") << true << "scale 1;";
}

// Without a scale line the box shows ticked (blockMesh's scale 1); the box
// the user changes needs a line, which goes before the vertices.
void TestFileBlockMeshDict::scaleGoesIntoAFileWithoutOne()
{
    QFETCH(bool, ticked);
    QFETCH(QString, line);
    const QString text = dictText(QString(), BoxVertices, {FirstBlock});
    QVERIFY(GoldenFile::write(dictPath(), text));
    FileBlockMeshDict dict(folder());
    QCOMPARE(dict.load(), 0);
    // A file with no scale line loads with the box ticked.
    QVERIFY(dict.scale());
    Page page(dict);
    // Ticking an already ticked box would change nothing, so the ticked row first unticks it and
    // then ticks it back, and both rows end with a changed box.
    if (ticked)
        QVERIFY(!page.toggleScale(dict, false));
    QVERIFY(!page.toggleScale(dict, ticked));
    QCOMPARE(dict.save_BlockMesh(&page.tree), 0);
    // The blank line before the vertices stays before them.
    QCOMPARE(fileText(), QString(text).replace("\n\nvertices\n", "\n" + line + "\n\nvertices\n"));
}

void TestFileBlockMeshDict::readsTheFileBlockMeshReads_data()
{
    QTest::addColumn<bool>("inSystem");  // system/blockMeshDict, 10 m long
    QTest::addColumn<QString>("older");  // constant/polyMesh/blockMeshDict (20 m long): "", "file", "gz", "folder"
    QTest::addColumn<double>("xMax");    // of the box read
    QTest::addColumn<QString>("reason"); // readOnlyReason, %1 the older path, %2 system's; empty: editable

    // The text of readOnlyReason for a plain file in the older place, %1 and %2 filled in the
    // test.
    const QString shown = QStringLiteral("OpenFOAM reads %1 in its place, and the rows show that file; move it to "
                                         "%2 and open the project again to edit it here");
    QTest::newRow("system only") << true << "" << 10.0 << "";
    QTest::newRow("both: blockMesh takes the older") << true << "file" << 20.0 << shown;
    QTest::newRow("older only") << false << "file" << 20.0 << shown;
    QTest::newRow("older, compressed")
        << true << "gz" << 20.0
        << "OpenFOAM reads %1.gz in its place, and the rows show that file; decompress it with gunzip into %2 and "
           "open the project again to edit it here";
    // blockMesh stops on it; the page shows no box of system's.
    QTest::newRow("a folder in the older place") << true << "folder" << 10.0
                                                 << "OpenFOAM reads %1 in its place, which cannot be read: ";
}

// v1912's blockMesh reads constant/polyMesh/blockMeshDict whenever anything
// stands there, system/blockMeshDict only otherwise. The object reads what
// blockMesh reads, and a file read in the older place is never written:
// nothing of the page's reaches a file blockMesh ignores.
void TestFileBlockMeshDict::readsTheFileBlockMeshReads()
{
    QFETCH(bool, inSystem);
    QFETCH(QString, older);
    QFETCH(double, xMax);
    QFETCH(QString, reason);
    QStringList longer = BoxVertices;
    // Only the "(10 " at the start of a line is replaced, so "(10 10 0)" becomes "(20 10 0)" and
    // the y and z coordinates keep their values.
    longer.replaceInStrings(QStringLiteral("(10 "), QStringLiteral("(20 "));
    const QString olderText = dictText("scale 1;", longer, {FirstBlock});
    // nx 12 marks system's file: a box read with nx 12 can only come from it, since the older file
    // keeps FirstBlock's 10.
    const QString systemText = dictText("scale 1;", BoxVertices, {"hex (0 1 2 3 4 5 6 7) (12 15 5) simpleGrading (1 1 1)"});
    const QString olderPath = dir->filePath(QStringLiteral("constant/polyMesh/blockMeshDict"));
    QVERIFY(QDir(folder()).mkpath(QStringLiteral("constant/polyMesh")));
    if (inSystem)
        QVERIFY(GoldenFile::write(dictPath(), systemText));
    if (older == "file" || older == "gz")
        QVERIFY(GoldenFile::write(olderPath, olderText));
    if (older == "gz")
        QCOMPARE(QProcess::execute(QStringLiteral("gzip"), {olderPath}), 0);
    if (older == "folder")
        QVERIFY(QDir().mkpath(olderPath));
    // Top-level entries before any object exists; the final check proves no save created or
    // removed a file or folder there.
    const QStringList before = QDir(folder()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);

    FileBlockMeshDict dict(folder());
    // A folder in the older place makes load() fail with -1; every other row loads 0.
    QCOMPARE(dict.load(), older == "folder" ? -1 : 0);
    const QString expected = reason.isEmpty() ? QString() : reason.arg(olderPath, dictPath());
    // startsWith because the folder row's reason continues with a read error; the emptiness check
    // also stops an empty expected text from matching a non-empty reason.
    QVERIFY2(dict.readOnlyReason().startsWith(expected) && dict.readOnlyReason().isEmpty() == reason.isEmpty(),
             qPrintable(dict.readOnlyReason()));
    QCOMPARE(dict.Vertices().xMax, xMax);
    // 12 only when system's file is the one read, i.e. no older entry; otherwise 10, from the
    // older file or, for the folder, the value never replaced.
    QCOMPARE(dict.BlockStatic().nx, older == "folder" ? 10 : inSystem && older.isEmpty() ? 12 : 10);
    // True in every row: something stands in one of the two places blockMesh looks.
    QVERIFY(dict.existsForOpenFoam());
    if (reason.isEmpty())
        return;
    // The refusal must be the same reason readOnlyReason gives; the checks below prove that
    // neither file was changed.
    QCOMPARE(refusalOfEverySave(dict), dict.readOnlyReason());
    QCOMPARE(QFileInfo::exists(dictPath()), inSystem);
    if (inSystem)
        QCOMPARE(fileText(), systemText);
    if (older == "file")
        QCOMPARE(GoldenFile::read(olderPath), olderText);
    QCOMPARE(QDir(folder()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), before);
}

// QTEST_MAIN supplies main(): it creates the application object and runs every test slot of
// TestFileBlockMeshDict.
QTEST_MAIN(TestFileBlockMeshDict)
#include "tst_FileBlockMeshDict.moc"
