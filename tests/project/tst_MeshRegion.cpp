// The region snappyHexMesh kept, held against the mesh it started from: the
// flume keeps its patches and most of its cells; an obstacle's inside does not.
#include "CaseFolder.h"
#include "MeshRegion.h"
#include "PolyMeshFiles.h"

#include <QtTest>

using Patches = QList<std::tuple<QString, QString, int>>;
// Registering the tuple list lets QFETCH carry each row's patches (name, type and face count) as
// one value.
Q_DECLARE_METATYPE(Patches)

class tst_MeshRegion : public QObject
{
    Q_OBJECT

private slots:
    void lostRegion_data();
    void lostRegion();
};

void tst_MeshRegion::lostRegion_data()
{
    QTest::addColumn<Patches>("after");
    QTest::addColumn<int>("cells"); // -1: no owner file
    // An empty reason means lostRegion reports nothing lost. Otherwise its text must match
    // exactly, wording and patch order included.
    QTest::addColumn<QString>("reason");
    // The dike is a patch the block mesh never had, and front had no faces before, so neither can
    // count as lost.
    QTest::newRow("the flume, less the obstacle")
        << Patches{{"inlet", "patch", 12}, {"outlet", "patch", 12}, {"front", "patch", 70}, {"bottom", "wall", 60},
                   {"top", "patch", 80}, {"dike", "wall", 40}}
        << 300 << QString();
    // The mesh: kept from a point inside the dike, 88 cells.
    QTest::newRow("the obstacle's inside")
        << Patches{{"inlet", "patch", 0}, {"outlet", "patch", 0}, {"front", "patch", 8}, {"bottom", "wall", 20},
                   {"top", "patch", 0}, {"dike", "wall", 40}}
        << 88 << "the mesh it kept has no face left on the patches inlet, outlet, top of the mesh it started from";
    // Outlet is left out of the list altogether, and lostRegion names it just as it names a patch
    // left with zero faces.
    QTest::newRow("one patch gone from the file")
        << Patches{{"inlet", "patch", 12}, {"front", "patch", 70}, {"bottom", "wall", 60}, {"top", "patch", 80}}
        << 300 << "the mesh it kept has no face left on the patch outlet of the mesh it started from";
    // Every patch keeps a face here, so only the cell count is held against the start: 15 of 320
    // is reported.
    QTest::newRow("a small region with every patch")
        << Patches{{"inlet", "patch", 1}, {"outlet", "patch", 1}, {"front", "patch", 1}, {"bottom", "wall", 1},
                   {"top", "patch", 1}}
        << 15 << "the mesh it kept holds 15 of the 320 cells it started from";
    // 16 is exactly 320 / 20 and passes, while 15 in the row above fails, which pins where the
    // cell check starts to complain.
    QTest::newRow("a twentieth of the cells") << Patches{{"inlet", "patch", 12}, {"outlet", "patch", 12},
                                                        {"front", "patch", 70}, {"bottom", "wall", 60},
                                                        {"top", "patch", 80}}
                                              << 16 << QString();
    // No owner file is written for the kept mesh, so its cells cannot be counted, and the row
    // expects no complaint about them.
    QTest::newRow("cells not noted") << Patches{{"inlet", "patch", 12}, {"outlet", "patch", 12},
                                                {"front", "patch", 70}, {"bottom", "wall", 60}, {"top", "patch", 80}}
                                     << -1 << QString();
}

// The block mesh: 320 cells; "front" had no faces to lose.
void tst_MeshRegion::lostRegion()
{
    QFETCH(Patches, after);
    QFETCH(int, cells);
    QFETCH(QString, reason);
    // The block mesh is the same in every row. Its front patch has zero faces, so front is never
    // named in a reason.
    CaseFolder blocks;
    QVERIFY(PolyMeshFiles::writeBoundary(blocks.path(), {{"inlet", "patch", 16}, {"outlet", "patch", 16},
                                                         {"front", "patch", 0}, {"bottom", "wall", 80},
                                                         {"top", "patch", 80}}));
    QVERIFY(PolyMeshFiles::writeOwner(blocks.path(), 320));
    // read takes the cell count from the owner file written just above, which the next check holds
    // at 320.
    const MeshRegion before = MeshRegion::read(blocks.path());
    QCOMPARE(before.cellCount(), 320);

    // A second folder keeps the two meshes apart. Its owner file is written only when the row
    // gives a count.
    CaseFolder kept;
    QVERIFY(PolyMeshFiles::writeBoundary(kept.path(), after));
    if (cells >= 0)
        QVERIFY(PolyMeshFiles::writeOwner(kept.path(), cells));
    // The start mesh goes first and the kept mesh second, and the result is held against the row's
    // reason as plain text.
    QCOMPARE(MeshRegion::lostRegion(before, MeshRegion::read(kept.path())), reason);
}

// Runs the slots without a GUI application. The moc include below supplies the meta-object that
// the private slots need.
QTEST_GUILESS_MAIN(tst_MeshRegion)
#include "tst_MeshRegion.moc"
