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
    void narrowerSlabIsSaid_data();
    void narrowerSlabIsSaid();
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

// Front and back become empty, in no group of their former type (the
// refinement history of the mesh extruded from goes with it as the step's
// row says: tst_StepContract). Two layers stay 3D.
void tst_ExtrudedMesh::oneLayerBecomes2D()
{
    for (const int layers : {1, 2}) {
        CaseFolder mesh;
        QVERIFY(PolyMeshFiles::writeBoundary(mesh.path(), {{"inlet", "patch", 6}, {"front", "wall", 240},
                                                           {"back", "patch", 240}, {"top", "patch", 40}}));
        QCOMPARE(ExtrudedMesh::finish(mesh.path(), asked(layers)), QString());
        FileBoundary boundary(mesh.path());
        QCOMPARE(boundary.load(), 0);
        QStringList types;
        for (const Boundary &patch : boundary.LstBoundary())
            types.append(patch.name + ' ' + patch.type + (patch.groups.isEmpty() ? "" : " " + patch.groups.join(',')));
        QCOMPARE(types, layers == 1 ? QStringList({"inlet patch", "front empty", "back empty", "top patch"})
                                    : QStringList({"inlet patch", "front wall", "back patch", "top patch"}));
    }
}

Q_DECLARE_METATYPE(ExtrudedMesh::Span)

void tst_ExtrudedMesh::narrowerSlabIsSaid_data()
{
    QTest::addColumn<ExtrudedMesh::Span>("slab");
    QTest::addColumn<QString>("note");

    // Beside the 4 x 0.1 x 0.6 flume: the water box over the whole width, a
    // probe in its middle, a line near its back.
    const QString narrower = "extrudeMesh makes the mesh y 0 to 0.04 across (0.04 m), where the block mesh is y 0 to "
                             "0.1 (0.1 m): the thickness on Mesh > ExtrudeMesh is not the flume's width.";
    QTest::newRow("as wide as the block") << ExtrudedMesh::Span{0, 0.1} << QString();
    QTest::newRow("the default thickness, from the front")
        << ExtrudedMesh::Span{0, 0.04}
        << narrower + " Outside the mesh then: point probe 2 (y 0.05), the line probe gauge (y 0.09)." ;
    QTest::newRow("from the back")
        << ExtrudedMesh::Span{0.06, 0.1}
        << "extrudeMesh makes the mesh y 0.06 to 0.1 across (0.04 m), where the block mesh is y 0 to 0.1 (0.1 m): the "
           "thickness on Mesh > ExtrudeMesh is not the flume's width. Outside the mesh then: point probe 1 (y 0.01), "
           "point probe 2 (y 0.05).";
    // The water box misses a slab beside the block: it sets no water there.
    QTest::newRow("wider, beside the block")
        << ExtrudedMesh::Span{0.1, 0.3}
        << "extrudeMesh makes the mesh y 0.1 to 0.3 across (0.2 m), where the block mesh is y 0 to 0.1 (0.1 m): the "
           "thickness on Mesh > ExtrudeMesh is not the flume's width. Outside the mesh then: the water box of Initial "
           "Fields (y -1 to 0.08), point probe 1 (y 0.01), point probe 2 (y 0.05), the line probe gauge (y 0.09).";
}

// A slab narrower than the block mesh leaves what the pages placed across
// the flume's width outside the mesh: said, naming each.
void tst_ExtrudedMesh::narrowerSlabIsSaid()
{
    QFETCH(ExtrudedMesh::Span, slab);
    QFETCH(QString, note);
    const QList<ExtrudedMesh::Placed> placed = {{"the water box of Initial Fields", {-1, 0.08}, true},
                                                {"point probe 1", {0.01, 0.01}},
                                                {"point probe 2", {0.05, 0.05}},
                                                {"the line probe gauge", {0.09, 0.09}}};
    QCOMPARE(ExtrudedMesh::narrowerNote({0, 0.1}, slab, placed), note);
    // Where the page's dictionary puts the slab: from the front into the flume.
    const ExtrudedMesh::Span front = ExtrudedMesh::askedSlab({0, 0.1}, 0.04, true, true);
    const ExtrudedMesh::Span back = ExtrudedMesh::askedSlab({0, 0.1}, 0.04, false, true);
    const auto shown = [](const ExtrudedMesh::Span &span) { return QString::number(span.low) + ' ' + QString::number(span.high); };
    QCOMPARE(shown(front) + ", " + shown(back), QStringLiteral("0 0.04, 0.06 0.1"));
}

QTEST_GUILESS_MAIN(tst_ExtrudedMesh)
#include "tst_ExtrudedMesh.moc"
