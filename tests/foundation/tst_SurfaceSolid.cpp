// A surface as the region it bounds: closed or not, a point inside or not,
// a box it passes through or not; the cases a flume's obstacles give.
#include "Model.h"
#include "SurfaceSolid.h"

#include <QtTest>

Q_DECLARE_METATYPE(SurfaceSolid::Point)

namespace {

using Point = SurfaceSolid::Point;

// The box from (x0 y0 z0) to (x1 y1 z1) as 12 facets; \a left facets of
// them, taken from the end (the last two form the face x = x1).
Model boxModel(double x0, double y0, double z0, double x1, double y1, double z1, int left = 12)
{
    const double p[8][3] = {{x0, y0, z0}, {x1, y0, z0}, {x1, y1, z0}, {x0, y1, z0},
                            {x0, y0, z1}, {x1, y0, z1}, {x1, y1, z1}, {x0, y1, z1}};
    const int faces[12][3] = {{0, 2, 1}, {0, 3, 2}, {4, 5, 6}, {4, 6, 7}, {0, 1, 5}, {0, 5, 4},
                              {3, 7, 6}, {3, 6, 2}, {0, 4, 7}, {0, 7, 3}, {1, 2, 6}, {1, 6, 5}};
    Model model;
    for (int f = 0; f < left; ++f) {
        STLTriangle triangle;
        for (int k = 0; k < 3; ++k) {
            const double *corner = p[faces[f][k]];
            triangle.SetVertex(k, QVector3D(float(corner[0]), float(corner[1]), float(corner[2])));
        }
        model.AddTriangle(triangle);
    }
    return model;
}

// One sloping facet, a beach from (0 0 0) up to (4 0 1) across y 0 .. 1.
Model slope()
{
    Model model;
    STLTriangle triangle;
    triangle.SetVertex(0, QVector3D(0, 0, 0));
    triangle.SetVertex(1, QVector3D(4, 0, 1));
    triangle.SetVertex(2, QVector3D(4, 1, 1));
    model.AddTriangle(triangle);
    return model;
}

} // namespace

class tst_SurfaceSolid : public QObject
{
    Q_OBJECT

private slots:
    void closed_data();
    void closed();
    void inside_data();
    void inside();
    void meetsBox_data();
    void meetsBox();
};

void tst_SurfaceSolid::closed_data()
{
    QTest::addColumn<int>("facets");
    QTest::addColumn<bool>("closed");
    QTest::newRow("a whole box") << 12 << true;
    QTest::newRow("a box without one face") << 10 << false;
    QTest::newRow("a box without one facet") << 11 << false;
    QTest::newRow("nothing") << 0 << false;
}

void tst_SurfaceSolid::closed()
{
    QFETCH(int, facets);
    QTEST(SurfaceSolid(boxModel(3, 0, 0, 4, 0.4, 0.2, facets)).isClosed(), "closed");
}

void tst_SurfaceSolid::inside_data()
{
    QTest::addColumn<Point>("point");
    QTest::addColumn<bool>("inside");
    // A dike across the flume, into the floor: the obstacle.
    QTest::newRow("in the middle") << Point{3.5, 0.2, 0.1} << true;
    QTest::newRow("near a corner") << Point{3.01, 0.39, 0.19} << true;
    // The ray from it goes in through one face and out through another.
    QTest::newRow("in front of it, low") << Point{2.5, 0.01, 0.01} << false;
    QTest::newRow("above it") << Point{3.5, 0.2, 0.3} << false;
    QTest::newRow("behind it") << Point{5, 0.2, 0.1} << false;
}

void tst_SurfaceSolid::inside()
{
    QFETCH(Point, point);
    const SurfaceSolid dike(boxModel(3, 0, 0, 4, 0.4, 0.2));
    QTEST(dike.contains(point), "inside");
}

void tst_SurfaceSolid::meetsBox_data()
{
    QTest::addColumn<bool>("beach");
    QTest::addColumn<Point>("low");
    QTest::addColumn<Point>("high");
    QTest::addColumn<bool>("meets");
    QTest::newRow("a cell across the dike's front face") << false << Point{2.9, 0.1, 0} << Point{3.1, 0.2, 0.1} << true;
    QTest::newRow("a cell touching the front face") << false << Point{2.8, 0.1, 0} << Point{3, 0.2, 0.1} << true;
    QTest::newRow("a cell in front of it") << false << Point{2.5, 0.1, 0} << Point{2.9, 0.2, 0.1} << false;
    QTest::newRow("a cell deep inside it, crossed by no facet") << false << Point{3.4, 0.1, 0.05}
                                                                << Point{3.6, 0.3, 0.15} << false;
    QTest::newRow("a cell the slope passes through") << true << Point{1.9, 0.4, 0.4} << Point{2.1, 0.6, 0.6} << true;
    // Within the box around the slope, but above it: no facet passes through.
    QTest::newRow("a cell above the slope") << true << Point{1.9, 0.6, 0.8} << Point{2.1, 0.8, 0.95} << false;
    QTest::newRow("a cell below the slope") << true << Point{3.5, 0.1, 0.2} << Point{3.7, 0.3, 0.4} << false;
}

void tst_SurfaceSolid::meetsBox()
{
    QFETCH(bool, beach);
    QFETCH(Point, low);
    QFETCH(Point, high);
    const SurfaceSolid surface(beach ? slope() : boxModel(3, 0, 0, 4, 0.4, 0.2));
    QTEST(surface.meetsBox(low, high), "meets");
}

QTEST_GUILESS_MAIN(tst_SurfaceSolid)
#include "tst_SurfaceSolid.moc"
