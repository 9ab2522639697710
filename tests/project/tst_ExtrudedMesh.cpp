// The slab extrudeMesh made, held against what the page asked for, and
// made the flume's 2D mesh when it is one layer thick.
#include "CaseFolder.h"
#include "ExtrudedMesh.h"
#include "FileBoundary.h"
#include "PolyMeshFiles.h"

#include <QFile>
#include <QtTest>

using Patches = QList<std::tuple<QString, QString, int>>;
Q_DECLARE_METATYPE(Patches)

namespace {

// The page's request: front to back, one layer, in the 4 x 0.4 x 0.6 m flume.
ExtrudedMesh::Asked asked(int layers = 1, bool flipNormals = true)
{
    ExtrudedMesh::Asked request;
    request.source = QStringLiteral("front");
    request.exposed = QStringLiteral("back");
    request.layers = layers;
    request.flipNormals = flipNormals;
    request.box = {0, 0, 0, 4, 0.4, 0.6};
    return request;
}

const Patches Slab = {{"inlet", "patch", 6}, {"outlet", "patch", 6}, {"front", "patch", 240},
                      {"back", "patch", 240}, {"bottom", "wall", 40}, {"top", "patch", 40}};

} // namespace

class tst_ExtrudedMesh : public QObject
{
    Q_OBJECT

private slots:
    void mismatch_data();
    void mismatch();
    void oneLayerBecomes2D();
};

void tst_ExtrudedMesh::mismatch_data()
{
    QTest::addColumn<Patches>("patches");
    QTest::addColumn<int>("cells");
    QTest::addColumn<double>("yLow");
    QTest::addColumn<double>("yHigh");
    QTest::addColumn<bool>("flipNormals");
    QTest::addColumn<QString>("reason");
    QTest::newRow("one layer in the flume") << Slab << 240 << 0.0 << 0.1 << true << QString();
    QTest::newRow("as deep as the flume") << Slab << 240 << 0.0 << 0.4 << true << QString();
    // The slab: extruded along front's outward normal.
    QTest::newRow("outside the box") << Slab << 240 << -0.1 << 0.0 << false
                                     << "the mesh it wrote lies at y -0.1 to 0, outside the flume's box, y 0 to 0.4: "
                                        "it extruded front away from the flume (flipNormals false in "
                                        "system/extrudeMeshDict; true extrudes into it)";
    QTest::newRow("no exposed patch")
        << Patches{{"inlet", "patch", 6}, {"front", "patch", 240}, {"top", "patch", 40}} << 240 << 0.0 << 0.1 << true
        << "the two sides of the slab do not match: front has 240 faces, back is not in the mesh";
    QTest::newRow("more cells than one layer") << Slab << 480 << 0.0 << 0.1 << true
                                               << "the mesh it wrote has 480 cells, not 1 layers of the 240 faces of "
                                                  "front";
}

void tst_ExtrudedMesh::mismatch()
{
    QFETCH(Patches, patches);
    QFETCH(int, cells);
    QFETCH(double, yLow);
    QFETCH(double, yHigh);
    QFETCH(bool, flipNormals);
    QFETCH(QString, reason);
    CaseFolder mesh;
    QVERIFY(PolyMeshFiles::writeBoundary(mesh.path(), patches));
    QVERIFY(PolyMeshFiles::writeOwner(mesh.path(), cells));
    QVERIFY(PolyMeshFiles::writePoints(mesh.path(), {0, yLow, 0}, {4, yHigh, 0.6}));
    QCOMPARE(ExtrudedMesh::mismatch(mesh.path(), asked(1, flipNormals)), reason);
}

// Front and back become empty, in no group of their former type; the
// refinement levels of the mesh extruded from go. Two layers stay 3D.
void tst_ExtrudedMesh::oneLayerBecomes2D()
{
    for (const int layers : {1, 2}) {
        CaseFolder mesh;
        QVERIFY(PolyMeshFiles::writeBoundary(mesh.path(), {{"inlet", "patch", 6}, {"front", "wall", 240},
                                                           {"back", "patch", 240}, {"top", "patch", 40}}));
        for (const QString &level : ExtrudedMesh::levelFiles())
            QVERIFY(mesh.write("constant/polyMesh/" + level, "4160\n(\n)\n"));
        QCOMPARE(ExtrudedMesh::finish(mesh.path(), asked(layers)), QString());
        for (const QString &level : ExtrudedMesh::levelFiles())
            QVERIFY2(!QFile::exists(PolyMeshFiles::path(mesh.path(), level)), qPrintable(level));
        FileBoundary boundary(mesh.path());
        QCOMPARE(boundary.load(), 0);
        QStringList types;
        for (const Boundary &patch : boundary.LstBoundary())
            types.append(patch.name + ' ' + patch.type + (patch.groups.isEmpty() ? "" : " " + patch.groups.join(',')));
        QCOMPARE(types, layers == 1 ? QStringList({"inlet patch", "front empty", "back empty", "top patch"})
                                    : QStringList({"inlet patch", "front wall", "back patch", "top patch"}));
    }
}

QTEST_GUILESS_MAIN(tst_ExtrudedMesh)
#include "tst_ExtrudedMesh.moc"
