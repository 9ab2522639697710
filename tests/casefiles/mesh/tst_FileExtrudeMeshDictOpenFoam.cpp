#include "FileExtrudeMeshDict.h"
#include "MyTree.h"
#include "OpenFoamCase.h"
#include "SharedConstants.h"

#include <QComboBox>
#include <QTemporaryDir>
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
    QTest::addColumn<bool>("editInPlace");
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
    QTemporaryDir dir;
    dir.setAutoRemove(false);
    QVERIFY(OpenFoamCase::writeBaseCase(dir.path()));
    const OpenFoamCase::Result mesh = OpenFoamCase::run(dir.path(), QStringLiteral("blockMesh"));
    QVERIFY2(mesh.exitCode == 0, qPrintable(mesh.output + mesh.errors));

    FileExtrudeMeshDict dict(dir.path());
    QCOMPARE(dict.save(), 0);
    if (editInPlace) {
        MyTree helper;
        QTreeWidget tree;
        tree.setColumnCount(3);
        for (const QString &key : {dict.keySourcePatches, dict.keyExposedPatchName}) {
            auto *combo = new QComboBox;
            combo->addItems({QStringLiteral("inlet"), QStringLiteral("front"), QStringLiteral("back")});
            helper.createItemCbo(&tree, key, combo, false, QString(), false);
        }
        helper.createItem(&tree, dict.keyNLayers, dict.nLayers(), false, QString(), false);
        helper.createItem(&tree, dict.keyExpansionRatio, dict.expansionRatio(), false, QString(), false);
        helper.createItem(&tree, dict.keyThickness, dict.thickness(), false, QString(), false);

        helper.getItemCbo(tree.topLevelItem(0), DataTree.value)->setCurrentText(QStringLiteral("inlet"));
        tree.setCurrentItem(tree.topLevelItem(0));
        QVERIFY(!dict.checkValues(&tree));
        tree.topLevelItem(2)->setText(DataTree.value, QStringLiteral("3"));
        tree.setCurrentItem(tree.topLevelItem(2));
        QVERIFY(!dict.checkValues(&tree));
        QCOMPARE(dict.save_ExtrudeMesh(&tree), 0);
    }

    const OpenFoamCase::Result extrude = OpenFoamCase::run(dir.path(), QStringLiteral("extrudeMesh"));
    QVERIFY2(extrude.exitCode == 0, qPrintable(extrude.output + extrude.errors));
    QVERIFY2(extrude.output.contains(expected), qPrintable(extrude.output));
    QVERIFY2(extrude.output.contains(QStringLiteral("\nEnd")), qPrintable(extrude.output));
    dir.setAutoRemove(!QTest::currentTestFailed());
}

QTEST_MAIN(TestFileExtrudeMeshDictOpenFoam)
#include "tst_FileExtrudeMeshDictOpenFoam.moc"
