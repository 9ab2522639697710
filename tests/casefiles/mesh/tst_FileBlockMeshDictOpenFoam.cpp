// The real blockMesh and checkMesh read what FileBlockMeshDict writes: the
// default texts of both layouts and 2D, and a file after tree edits and
// layout switches. A dictionary whose vertices, blocks and boundary list
// disagree fails here even when its text looks right.

#include "BlockMeshKit.h"
#include "CaseFolder.h"
#include "FileBlockMeshDict.h"
#include "GoldenFile.h"
#include "MessageRecorder.h"
#include "OpenFoamCase.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QtTest>

using namespace BlockMeshKit;

namespace {

enum Scenario { OneBlock, TwoD, TwoBlocks, EditedAndSwitched, SwitchedBack };

/// The number of patches in the mesh's boundary file, or -1.
int patchCount(const QString &caseFolder)
{
    const QString text = GoldenFile::read(caseFolder + QStringLiteral("/constant/polyMesh/boundary"));
    const QRegularExpressionMatch match =
        QRegularExpression(QStringLiteral("^(\\d+)\\s*\\n\\("), QRegularExpression::MultilineOption).match(text);
    return match.hasMatch() ? match.captured(1).toInt() : -1;
}

/// Writes system/blockMeshDict of the scenario the way the Mesh page does.
bool writeDictionary(const QString &caseFolder, Scenario scenario)
{
    QFile::remove(caseFolder + QStringLiteral("/system/blockMeshDict"));
    FileBlockMeshDict dict(caseFolder);
    Page page(dict);
    switch (scenario) {
    case OneBlock:
        return dict.save() == 0;
    case TwoD:
        page.setTwoDimensional();
        return dict.save_BlockMesh(&page.tree) == 0;
    case TwoBlocks:
        dict.saveFields_Dynamic();
        return !page.edit(dict, Dynamic, SplitX, QStringLiteral("5")) && dict.save() == 0;
    case EditedAndSwitched:
    case SwitchedBack: {
        if (dict.save() != 0)
            return false;
        FileBlockMeshDict edited(caseFolder);
        if (edited.load() != 0)
            return false;
        Page mainPage(edited);
        if (mainPage.edit(edited, Main, Xmax, QStringLiteral("12")) || mainPage.edit(edited, Main, Zmax, QStringLiteral("4"))
            || mainPage.edit(edited, Main, Nx, QStringLiteral("24")) || edited.save_BlockMesh(&mainPage.tree) != 0)
            return false;
        edited.saveFields_Dynamic();
        Page dynamicPage(edited);
        if (dynamicPage.edit(edited, Dynamic, SplitX, QStringLiteral("4"))
            || dynamicPage.edit(edited, Dynamic, DynamicNx, QStringLiteral("16"))
            || dynamicPage.edit(edited, Dynamic, DynamicNz, QStringLiteral("5"))
            || edited.save_BlockMesh(&dynamicPage.tree) != 0)
            return false;
        // The switch changes the text in memory; the page's Save writes it.
        if (scenario == SwitchedBack)
            edited.saveFields_Static();
        return edited.save() == 0;
    }
    }
    return false;
}

const QString Tutorials = QStringLiteral("/usr/share/doc/openfoam-examples/examples/multiphase/interFoam/laminar/");

/// How many different x, y and z the points of the mesh blockMesh made hold.
QList<int> distinctCoordinates(const QString &caseFolder)
{
    QSet<QString> seen[3];
    const QString text = GoldenFile::read(caseFolder + QStringLiteral("/constant/polyMesh/points"));
    const QRegularExpression point(QStringLiteral("^\\((\\S+) (\\S+) ([^\\s)]+)\\)$"),
                                   QRegularExpression::MultilineOption);
    for (auto match = point.globalMatch(text); match.hasNext();) {
        const QRegularExpressionMatch m = match.next();
        for (int axis = 0; axis < 3; ++axis)
            seen[axis].insert(m.captured(axis + 1));
    }
    return {seen[0].size(), seen[1].size(), seen[2].size()};
}

} // namespace

class TestFileBlockMeshDictOpenFoam : public QObject
{
    Q_OBJECT

private slots:
    void blockMeshAcceptsWrittenFile_data();
    void blockMeshAcceptsWrittenFile();
    void boxCellsAreThoseBlockMeshMakes_data();
    void boxCellsAreThoseBlockMeshMakes();

private:
    MessageRecorder messages; // no test may block on a real message box
};

void TestFileBlockMeshDictOpenFoam::blockMeshAcceptsWrittenFile_data()
{
    QTest::addColumn<int>("scenario");
    QTest::addColumn<int>("patches");
    QTest::addColumn<int>("cells");
    QTest::newRow("one block") << int(OneBlock) << 6 << 10 * 15 * 5;
    QTest::newRow("2D") << int(TwoD) << 6 << 10 * 1 * 5;
    QTest::newRow("two blocks") << int(TwoBlocks) << 10 << 2 * 10 * 15 * 5;
    QTest::newRow("tree edits, then two blocks") << int(EditedAndSwitched) << 10 << (24 + 16) * 15 * 5;
    QTest::newRow("tree edits, two blocks and back") << int(SwitchedBack) << 6 << 24 * 15 * 5;
}

void TestFileBlockMeshDictOpenFoam::blockMeshAcceptsWrittenFile()
{
    QFETCH(int, scenario);
    QFETCH(int, patches);
    QFETCH(int, cells);

    CaseFolder dir;
    const QString caseFolder = dir.path();
    QVERIFY(OpenFoamCase::writeBaseCase(caseFolder));
    QVERIFY(writeDictionary(caseFolder, Scenario(scenario)));
    QVERIFY2(messages.boxes.isEmpty(), qPrintable(messages.texts().join(QLatin1Char('\n'))));

    const OpenFoamCase::Result mesh = OpenFoamCase::run(caseFolder, QStringLiteral("blockMesh"));
    QVERIFY2(mesh.exitCode == 0, qPrintable(mesh.output + mesh.errors));
    QCOMPARE(patchCount(caseFolder), patches);
    if (scenario == TwoD)
        QVERIFY(OpenFoamCase::setPatchesEmpty(caseFolder, {QStringLiteral("front"), QStringLiteral("back")}));

    const OpenFoamCase::Result check = OpenFoamCase::run(caseFolder, QStringLiteral("checkMesh"));
    QVERIFY2(check.exitCode == 0, qPrintable(check.output + check.errors));
    QVERIFY2(check.output.contains(QStringLiteral("Mesh OK.")), qPrintable(check.output));
    QVERIFY2(check.output.contains(QStringLiteral("cells:            %1\n").arg(cells)), qPrintable(check.output));
}

void TestFileBlockMeshDictOpenFoam::boxCellsAreThoseBlockMeshMakes_data()
{
    QTest::addColumn<QString>("text");       // the blockMeshDict
    QTest::addColumn<QList<int>>("counts");  // along x, y, z; -1: no one count
    QTest::addColumn<QString>("why");        // why not, along the axes of -1

    const auto tutorial = [](const char *name) {
        return GoldenFile::read(Tutorials + QLatin1String(name) + QStringLiteral("/system/blockMeshDict"));
    };
    // 100 cells from x 0 to 2, then 300 to 4: the page used to show 100 for the whole box.
    QTest::newRow("waveMakerPiston") << tutorial("waves/waveMakerPiston") << QList<int>{400, 1, 140} << QString();
    // Five blocks around the obstacle, three along x and two along y, at scale 0.146.
    QTest::newRow("damBreak") << tutorial("damBreak/damBreak") << QList<int>{46, 50, 1} << QString();
    const auto dictText = [](const QString &scale, const QStringList &vertices, const QStringList &blocks) {
        return QStringLiteral("FoamFile\n{\n    version 2.0;\n    format ascii;\n    class dictionary;\n"
                              "    object blockMeshDict;\n}\n")
               + scale + QStringLiteral("\nvertices\n(\n") + vertices.join(QLatin1Char('\n'))
               + QStringLiteral("\n);\nblocks\n(\n") + blocks.join(QLatin1Char('\n'))
               + QStringLiteral("\n);\nedges\n(\n);\nboundary\n(\n    inlet\n    {\n        type patch;\n"
                                "        faces\n        (\n            (0 4 7 3)\n        );\n    }\n);\n");
    };
    const QStringList box = {"(0 0 0)", "(10 0 0)", "(10 10 0)", "(0 10 0)", "(0 0 5)", "(10 0 5)", "(10 10 5)",
                             "(0 10 5)"};
    QTest::newRow("one block at scale 0.001")
        << dictText("scale 0.001;", box, {"hex (0 1 2 3 4 5 6 7) (10 15 5) simpleGrading (1 1 1)"})
        << QList<int>{10, 15, 5} << QString();
    // Two blocks with a gap between them along x.
    QTest::newRow("blocks apart")
        << dictText("", {"(0 0 0)", "(1 0 0)", "(1 1 0)", "(0 1 0)", "(0 0 1)", "(1 0 1)", "(1 1 1)", "(0 1 1)",
                         "(2 0 0)", "(3 0 0)", "(3 1 0)", "(2 1 0)", "(2 0 1)", "(3 0 1)", "(3 1 1)", "(2 1 1)"},
                    {"hex (0 1 2 3 4 5 6 7) (4 2 3) simpleGrading (1 1 1)",
                     "hex (8 9 10 11 12 13 14 15) (5 2 3) simpleGrading (1 1 1)"})
        << QList<int>{-1, 2, 3} << QStringLiteral("its blocks do not lie end to end along x");
}

// The cells a page shows for a whole box of several blocks are those
// blockMesh makes: one more distinct coordinate along each axis than cells.
void TestFileBlockMeshDictOpenFoam::boxCellsAreThoseBlockMeshMakes()
{
    QFETCH(QString, text);
    QFETCH(QList<int>, counts);
    QFETCH(QString, why);
    if (text.isEmpty())
        QSKIP("Debian's openfoam-examples is not installed: its tutorials are what this row reads.");
    CaseFolder dir;
    QVERIFY(OpenFoamCase::writeBaseCase(dir.path()));
    QVERIFY(GoldenFile::write(dir.filePath(QStringLiteral("system/blockMeshDict")), text));
    FileBlockMeshDict dict(dir.path());
    QCOMPARE(dict.load(), 0);
    const BoxCells cells = dict.boxCells();
    QCOMPARE(QList<int>({cells.count[0], cells.count[1], cells.count[2]}), counts);
    for (int axis = 0; axis < 3; ++axis)
        QCOMPARE(cells.why[axis], counts.at(axis) < 0 ? why : QString());

    const OpenFoamCase::Result mesh = OpenFoamCase::run(dir.path(), QStringLiteral("blockMesh"));
    QVERIFY2(mesh.exitCode == 0, qPrintable(mesh.report()));
    const QList<int> coordinates = distinctCoordinates(dir.path());
    for (int axis = 0; axis < 3; ++axis) {
        if (counts.at(axis) >= 0)
            QCOMPARE(coordinates.at(axis) - 1, counts.at(axis));
    }
}

QTEST_MAIN(TestFileBlockMeshDictOpenFoam)
#include "tst_FileBlockMeshDictOpenFoam.moc"
