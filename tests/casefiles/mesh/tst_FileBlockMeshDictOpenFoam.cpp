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

} // namespace

class TestFileBlockMeshDictOpenFoam : public QObject
{
    Q_OBJECT

private slots:
    void blockMeshAcceptsWrittenFile_data();
    void blockMeshAcceptsWrittenFile();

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

QTEST_MAIN(TestFileBlockMeshDictOpenFoam)
#include "tst_FileBlockMeshDictOpenFoam.moc"
