// The real snappyHexMesh and checkMesh read what FileSnappyHexMeshDict writes
// on a block mesh FileBlockMeshDict wrote: the default dictionary, one with an
// STL obstacle and one with a refinement box, both set through the pages.
// A levels pair without its outer brackets, a broken entry or an unknown
// keyword stops snappyHexMesh here even when the text looks right.

#include "BoxStl.h"
#include "CaseFolder.h"
#include "FileBlockMeshDict.h"
#include "FileSnappyHexMeshDict.h"
#include "GoldenFile.h"
#include "MessageRecorder.h"
#include "OpenFoamCase.h"
#include "SnappyKit.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QtTest>

using namespace SnappyKit;

namespace {

enum Scenario { DefaultDictionary, StlObstacle, RefinementBox };

/// The "cells:" count of checkMesh's report, or -1.
int cellCount(const QString &checkMeshOutput)
{
    const QRegularExpressionMatch match =
        QRegularExpression(QStringLiteral("^\\s*cells:\\s+(\\d+)"), QRegularExpression::MultilineOption)
            .match(checkMeshOutput);
    return match.hasMatch() ? match.captured(1).toInt() : -1;
}

/// Writes system/snappyHexMeshDict of the scenario the way the Mesh pages do.
bool writeDictionary(const QString &caseFolder, Scenario scenario)
{
    FileSnappyHexMeshDict dict(caseFolder);
    CastellatedPageKit castellated(dict);
    // The default location (5 0.8 5) lies on the domain's top face; the pages
    // move it into a cell, away from the obstacle and the box.
    if (scenario != DefaultDictionary && castellated.setLocation(dict, 8.3, 8.3, 4.3))
        return false;
    if (dict.save_CastellatedMC(&castellated.tree) != 0)
        return false;

    if (scenario == StlObstacle) {
        const QString surfaces = QDir(caseFolder).filePath(QStringLiteral("constant/triSurface"));
        if (!GoldenFile::write(QDir(surfaces).filePath(QStringLiteral("reef.block.stl")), boxStl(4, 4, 1, 6, 6, 3)))
            return false;
        GeometryPageKit page(dict);
        page.addRow(dict.new_Geometry_Import(QStringLiteral("reef.block.stl"), surfaces));
        if (page.edit(dict, 0, 1, QStringLiteral("1")) || page.edit(dict, 0, 0, QStringLiteral("1")))
            return false;
        return dict.save_Geometry(&page.tree) == 0;
    }
    if (scenario == RefinementBox) {
        RefinementPageKit page(dict);
        page.addRow(dict.new_MeshRefiment(1));
        if (page.setBox(dict, 0, {0, 0, 0, 3, 3, 2}, 0, 1))
            return false;
        return dict.save_MeshRefiment(&page.tree) == 0;
    }
    return true;
}

} // namespace

class TestFileSnappyHexMeshDictOpenFoam : public QObject
{
    Q_OBJECT

private slots:
    void snappyHexMeshAcceptsWrittenFile_data();
    void snappyHexMeshAcceptsWrittenFile();
};

void TestFileSnappyHexMeshDictOpenFoam::snappyHexMeshAcceptsWrittenFile_data()
{
    QTest::addColumn<int>("scenario");
    QTest::addColumn<QString>("patch");    // a patch the mesh must have afterwards
    QTest::addColumn<QString>("cellRule"); // how the cell count compares with the block mesh's 750
    QTest::newRow("default dictionary") << int(DefaultDictionary) << "inlet" << "equal";
    // Cells inside the box are removed; its surface becomes the patch named by the base name.
    QTest::newRow("STL obstacle") << int(StlObstacle) << "reef.block" << "different";
    QTest::newRow("refinement box") << int(RefinementBox) << "inlet" << "more";
}

void TestFileSnappyHexMeshDictOpenFoam::snappyHexMeshAcceptsWrittenFile()
{
    QFETCH(int, scenario);
    QFETCH(QString, patch);
    QFETCH(QString, cellRule);
    CaseFolder dir;
    MessageRecorder messages;
    QVERIFY(OpenFoamCase::writeBaseCase(dir.path()));
    QFile::remove(QDir(dir.path()).filePath(QStringLiteral("system/blockMeshDict")));
    FileBlockMeshDict blockMesh(dir.path()); // box 10 x 10 x 5 m, 10 x 15 x 5 cells
    QCOMPARE(blockMesh.save(), 0);
    const OpenFoamCase::Result block = OpenFoamCase::run(dir.path(), QStringLiteral("blockMesh"));
    QVERIFY2(block.exitCode == 0, qPrintable(block.output + block.errors));

    QVERIFY(writeDictionary(dir.path(), Scenario(scenario)));
    QCOMPARE(messages.texts(), QStringList());
    const OpenFoamCase::Result snappy = OpenFoamCase::run(dir.path(), QStringLiteral("snappyHexMesh -overwrite"));
    QVERIFY2(snappy.exitCode == 0, qPrintable(snappy.output.right(3000) + snappy.errors));
    QVERIFY2(snappy.output.contains(QStringLiteral("Finished meshing")), qPrintable(snappy.output.right(3000)));

    const OpenFoamCase::Result check = OpenFoamCase::run(dir.path(), QStringLiteral("checkMesh"));
    QVERIFY2(check.exitCode == 0, qPrintable(check.output + check.errors));
    QVERIFY2(check.output.contains(QStringLiteral("Mesh OK.")), qPrintable(check.output));
    const int cells = cellCount(check.output);
    if (cellRule == QLatin1String("equal"))
        QCOMPARE(cells, 750);
    else if (cellRule == QLatin1String("more"))
        QVERIFY2(cells > 750, qPrintable(QString::number(cells)));
    else
        QVERIFY2(cells > 0 && cells != 750, qPrintable(QString::number(cells)));
    const QString boundary = GoldenFile::read(QDir(dir.path()).filePath(QStringLiteral("constant/polyMesh/boundary")));
    QVERIFY2(QRegularExpression(QStringLiteral("\\n\\s*%1\\s*\\n\\s*\\{").arg(QRegularExpression::escape(patch)))
                 .match(boundary)
                 .hasMatch(),
             qPrintable(boundary));
}

QTEST_MAIN(TestFileSnappyHexMeshDictOpenFoam)
#include "tst_FileSnappyHexMeshDictOpenFoam.moc"
