// Where locationInMesh goes when it must move: inside the domain, out of the
// obstacles' boxes, and on no cell face however often the cells are halved.

#include "MeshStartPoint.h"

#include <QtTest>

#include <cmath>

using Box = MeshStartPoint::Box;
using Point = MeshStartPoint::Point;
using Cells = std::array<int, 3>;
using Obstacles = QList<MeshStartPoint::Obstacle>;

Q_DECLARE_METATYPE(Box)
Q_DECLARE_METATYPE(Cells)
Q_DECLARE_METATYPE(Obstacles)

class tst_MeshStartPoint : public QObject
{
    Q_OBJECT

private slots:
    void pointIn_data();
    void pointIn();
    void strictlyInside_data();
    void strictlyInside();
};

void tst_MeshStartPoint::pointIn_data()
{
    QTest::addColumn<Box>("domain");
    QTest::addColumn<Cells>("cells");
    QTest::addColumn<Obstacles>("obstacles");
    QTest::addColumn<QString>("expected");

    const Box flume{{0, 0, 0}, {20, 0.5, 1}};
    const Cells flumeCells{500, 1, 50};
    // Near the inlet, mid height, mid width: 0.3 into cells 50, 0 and 25.
    QTest::newRow("flume without obstacles") << flume << flumeCells << Obstacles() << "(2.012 0.15 0.506)";
    QTest::newRow("breakwater at mid length")
        << flume << flumeCells << Obstacles{{"dike.stl", {{8, 0, 0}, {12, 0.5, 0.6}}}} << "(2.012 0.15 0.506)";
    QTest::newRow("low obstacle at the inlet: higher up")
        << flume << flumeCells << Obstacles{{"reef.stl", {{0, 0, 0}, {5, 0.5, 0.6}}}} << "(2.012 0.15 0.706)";
    QTest::newRow("obstacle over the inlet end: further along")
        << flume << flumeCells << Obstacles{{"pier.stl", {{0, 0, 0}, {5, 0.5, 1}}}} << "(6.012 0.15 0.506)";
    QTest::newRow("domain off the origin")
        << Box{{-10, -1, -2}, {10, 1, 0}} << Cells{20, 4, 4} << Obstacles() << "(-7.7 0.15 -0.85)";
    QTest::newRow("cell counts unknown: one cell each")
        << Box{{0, 0, 0}, {10, 10, 5}} << Cells{0, 0, 0} << Obstacles() << "(3 3 1.5)";
    // No room left: inside the domain all the same, where it is tried first.
    QTest::newRow("obstacle fills the domain")
        << flume << flumeCells << Obstacles{{"block.stl", flume}} << "(2.012 0.15 0.506)";
}

void tst_MeshStartPoint::pointIn()
{
    QFETCH(Box, domain);
    QFETCH(Cells, cells);
    QFETCH(Obstacles, obstacles);
    QFETCH(QString, expected);

    const Point point = MeshStartPoint::pointIn(domain, cells, obstacles);
    QCOMPARE(MeshStartPoint::text(point), expected);
    QVERIFY(MeshStartPoint::strictlyInside(point, domain));
    // A point on a face has no cell of its own: refinement halves the cells
    // (faces at multiples of the cell size over 2^level), so check ten levels.
    for (int axis = 0; axis < 3; ++axis) {
        const int n = std::max(cells[axis], 1);
        const double inCells = (point[axis] - domain.low[axis]) / ((domain.high[axis] - domain.low[axis]) / n);
        for (int level = 0; level <= 10; ++level) {
            const double scaled = inCells * std::pow(2.0, level);
            QVERIFY2(std::abs(scaled - std::round(scaled)) > 1e-6,
                     qPrintable(QStringLiteral("axis %1 on a face at level %2").arg(axis).arg(level)));
        }
    }
}

void tst_MeshStartPoint::strictlyInside_data()
{
    QTest::addColumn<double>("z");
    QTest::addColumn<bool>("inside");
    QTest::addColumn<bool>("touches");

    QTest::newRow("inside") << 2.3 << true << true;
    QTest::newRow("on the top (a new project's old default)") << 5.0 << false << true;
    QTest::newRow("on the bottom") << 0.0 << false << true;
    QTest::newRow("above") << 5.5 << false << false;
}

void tst_MeshStartPoint::strictlyInside()
{
    QFETCH(double, z);
    QFETCH(bool, inside);
    QFETCH(bool, touches);
    const Box domain{{0, 0, 0}, {10, 10, 5}};
    QCOMPARE(MeshStartPoint::strictlyInside({5, 0.8, z}, domain), inside);
    QCOMPARE(MeshStartPoint::touches({5, 0.8, z}, domain), touches);
}

QTEST_GUILESS_MAIN(tst_MeshStartPoint)
#include "tst_MeshStartPoint.moc"
