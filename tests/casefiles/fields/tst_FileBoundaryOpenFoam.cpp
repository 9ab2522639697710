#include "CaseFolder.h"
#include "FileBoundary.h"
#include "GoldenFile.h"
#include "OpenFoamCase.h"

#include <QDir>
#include <QtTest>

namespace {

QString dump(const QList<Boundary> &patches)
{
    QStringList rows;
    for (const Boundary &patch : patches)
        rows.append(QStringLiteral("%1 %2 %3 %4").arg(patch.name, patch.type).arg(patch.nFaces).arg(patch.inGroups));
    return rows.join(QLatin1Char('\n'));
}

} // namespace

class TestFileBoundaryOpenFoam : public QObject
{
    Q_OBJECT

private slots:
    void blockMeshOutput_data();
    void blockMeshOutput();
};

void TestFileBoundaryOpenFoam::blockMeshOutput_data()
{
    QTest::addColumn<QString>("blockMeshDict"); // null: the base case's one block
    QTest::addColumn<QString>("patches"); // name, type, faces, groups as blockMesh wrote them
    QTest::addColumn<QStringList>("sides"); // made empty for the 2D mesh

    QTest::newRow("one block: 6 patches")
        << QString()
        << "inlet patch 10 0\noutlet patch 10 0\nfront patch 200 0\nback patch 200 0\nbottom wall 20 1\ntop patch 20 0"
        << QStringList{"front", "back"};
    // The two-block mesh the class writes: each side patch comes in two parts.
    QTest::newRow("two blocks: 10 patches")
        << OpenFoamCase::twoBlockMeshDict(1)
        << "inlet patch 5 0\noutlet patch 5 0\nfront1 patch 50 0\nfront2 patch 50 0\nback1 patch 50 0\n"
           "back2 patch 50 0\nbottom1 wall 10 1\nbottom2 wall 10 1\ntop1 patch 10 0\ntop2 patch 10 0"
        << QStringList{"front1", "front2", "back1", "back2"};
}

// The file blockMesh writes loads, survives an unchanged save, and its 2D
// rewrite is a mesh that checkMesh accepts.
void TestFileBoundaryOpenFoam::blockMeshOutput()
{
    QFETCH(QString, blockMeshDict);
    QFETCH(QString, patches);
    QFETCH(QStringList, sides);
    CaseFolder dir;
    QVERIFY(OpenFoamCase::writeBaseCase(dir.path()));
    if (!blockMeshDict.isNull())
        QVERIFY(GoldenFile::write(dir.filePath(QStringLiteral("system/blockMeshDict")), blockMeshDict));
    const OpenFoamCase::Result mesh = OpenFoamCase::run(dir.path(), QStringLiteral("blockMesh"));
    QVERIFY2(mesh.exitCode == 0, qPrintable(mesh.output + mesh.errors));

    FileBoundary boundary(dir.path());
    QCOMPARE(boundary.load(), 0);
    QCOMPARE(dump(boundary.LstBoundary()), patches);
    QCOMPARE(boundary.save(), 0);
    FileBoundary unchanged(dir.path());
    QCOMPARE(unchanged.load(), 0);
    QCOMPARE(dump(unchanged.LstBoundary()), patches);

    for (const QString &side : sides)
        unchanged.setEmpty_BoundaryMesh_Front(side);
    QCOMPARE(unchanged.save(), 0);
    const OpenFoamCase::Result check = OpenFoamCase::run(dir.path(), QStringLiteral("checkMesh"));
    QVERIFY2(check.exitCode == 0, qPrintable(check.output + check.errors));
    QVERIFY2(check.output.contains(QStringLiteral("Mesh OK.")), qPrintable(check.output));
    QVERIFY2(check.output.contains(QStringLiteral("Mesh has 2 geometric (non-empty/wedge) directions")),
             qPrintable(check.output));

    FileBoundary twoD(dir.path());
    QCOMPARE(twoD.load(), 0);
    for (const Boundary &patch : twoD.LstBoundary())
        QCOMPARE(patch.type == QStringLiteral("empty"), sides.contains(patch.name));
}

QTEST_GUILESS_MAIN(TestFileBoundaryOpenFoam)
#include "tst_FileBoundaryOpenFoam.moc"
