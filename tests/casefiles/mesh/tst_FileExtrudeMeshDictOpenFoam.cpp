/*
 * Runs the real blockMesh and then extrudeMesh on a base case, so OpenFOAM itself reads the
 * extrudeMeshDict this class writes. One row keeps the default dictionary. The other edits the
 * source patch and the layer count through the page after a first save, so both edits are written
 * into the existing file. In each row, extrudeMesh's report has to name the extruded patch and
 * reach its final "End".
 */
#include "CaseFolder.h"
#include "ExtrudeMeshRows.h"
#include "FileBoundary.h"
#include "FileExtrudeMeshDict.h"
#include "MyTree.h"
#include "OpenFoamCase.h"
#include "PhysicsKit.h"
#include "SharedConstants.h"

#include <QComboBox>
#include <QTreeWidget>
#include <QtTest>

class TestFileExtrudeMeshDictOpenFoam : public QObject
{
    Q_OBJECT

private slots:
    void extrudeMeshRuns_data();
    void extrudeMeshRuns();
};

void TestFileExtrudeMeshDictOpenFoam::extrudeMeshRuns_data()
{
    // true saves first and then edits through the page, so save_ExtrudeMesh changes the existing
    // file's lines.
    QTest::addColumn<bool>("editInPlace");
    // Searched for in extrudeMesh's output; "1(front)" is a one-element list holding the default
    // source patch.
    QTest::addColumn<QString>("expected"); // a line of extrudeMesh's report
    QTest::newRow("default dictionary") << false << "Extruding patches 1(front)";
    // The edited source patch is written into the existing file: it must stay a list.
    QTest::newRow("source patch and layers edited in place") << true << "Extruding patches 1(inlet)";
}

// extrudeMesh reads the dictionary this class writes and builds the layers.
void TestFileExtrudeMeshDictOpenFoam::extrudeMeshRuns()
{
    QFETCH(bool, editInPlace);
    QFETCH(QString, expected);
    CaseFolder dir;
    QVERIFY(OpenFoamCase::writeBaseCase(dir.path()));
    // extrudeMesh needs an existing mesh and its boundary file, so blockMesh runs first. Its
    // output is printed if it fails.
    const OpenFoamCase::Result mesh = OpenFoamCase::run(dir.path(), QStringLiteral("blockMesh"));
    QVERIFY2(mesh.exitCode == 0, qPrintable(mesh.output + mesh.errors));

    FileExtrudeMeshDict dict(dir.path());
    // This save writes the default dictionary. Both rows run extrudeMesh on it, and the edit row
    // changes it in place.
    QCOMPARE(dict.save(), 0);
    if (editInPlace) {
        // The page offers the patches of the mesh just built.
        FileBoundary boundary(dir.path());
        QCOMPARE(boundary.load(), 0);
        // The combo offers the patches read from the boundary file blockMesh just wrote, so
        // "inlet" is a patch the mesh really has.
        const std::unique_ptr<QTreeWidget> page = PhysicsKit::extrudePage(dict, boundary.LstNameBoundary());
        QTreeWidgetItem *source = page->topLevelItem(ExtrudeMeshRows::SourcePatches);
        MyTree().getItemCbo(source, DataTree.value)->setCurrentText(QStringLiteral("inlet"));
        page->setCurrentItem(source);
        // false means the row was accepted and stored.
        QVERIFY(!dict.checkValues(page.get()));
        QTreeWidgetItem *layers = page->topLevelItem(ExtrudeMeshRows::NLayers);
        layers->setText(DataTree.value, QStringLiteral("3"));
        page->setCurrentItem(layers);
        QVERIFY(!dict.checkValues(page.get()));
        // Writes both edited rows into the file saved above.
        QCOMPARE(dict.save_ExtrudeMesh(page.get()), 0);
    }

    const OpenFoamCase::Result extrude = OpenFoamCase::run(dir.path(), QStringLiteral("extrudeMesh"));
    QVERIFY2(extrude.exitCode == 0, qPrintable(extrude.output + extrude.errors));
    QVERIFY2(extrude.output.contains(expected), qPrintable(extrude.output));
    // Finding "End" as well as a zero exit code shows extrudeMesh ran to the end of its report.
    QVERIFY2(extrude.output.contains(QStringLiteral("\nEnd")), qPrintable(extrude.output));
}

QTEST_MAIN(TestFileExtrudeMeshDictOpenFoam)
#include "tst_FileExtrudeMeshDictOpenFoam.moc"
