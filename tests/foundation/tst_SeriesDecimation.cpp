#include "PlainDecimation.h"
#include "SeriesDecimation.h"

#include <QRandomGenerator>
#include <QtTest>

#include <cmath>
#include <limits>

namespace {

struct Series
{
    QVector<double> x;
    QVector<double> y;
};

/// A wave with noise, sampled at uneven steps as an adaptive time step gives them.
Series noisyWave(int count, quint32 seed)
{
    QRandomGenerator random(seed);
    Series s;
    double t = 0.0;
    for (int i = 0; i < count; ++i) {
        t += 0.5 + random.generateDouble();
        s.x.append(t);
        s.y.append(std::sin(t / 500.0) + 0.1 * random.generateDouble());
    }
    return s;
}

/// The column of \a x: columns are as wide as the smallest power of two for
/// which the range spans at most \a columns of them, counted from the first x.
int columnOf(double x, double xFirst, double xMin, double xMax, int columns)
{
    double width = 1.0;
    while (xMax - xMin > columns * width)
        width *= 2;
    while (xMax - xMin <= columns * width / 2)
        width /= 2;
    return int(std::floor((x - xFirst) / width));
}

} // namespace

class TestSeriesDecimation : public QObject
{
    Q_OBJECT

private slots:
    void keepsEveryColumnsExtremes_data();
    void keepsEveryColumnsExtremes();
    void keepsAOnePointSpike_data();
    void keepsAOnePointSpike();
    void shortSeriesComesBackWhole();
    void leavesOutPointsThatCannotBeDrawn();
    void allPointsAtOneTime();
    void breaksWhereASampleHasNoValue_data();
    void breaksWhereASampleHasNoValue();
    void piecesKeepTheWholeSeriesPoints_data();
    void piecesKeepTheWholeSeriesPoints();
};

void TestSeriesDecimation::keepsEveryColumnsExtremes_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("columns");
    QTest::newRow("a million points on 2000 columns") << 1000000 << 2000;
    QTest::newRow("barely more points than kept") << 9000 << 2000;
    QTest::newRow("one column") << 5000 << 1;
}

void TestSeriesDecimation::keepsEveryColumnsExtremes()
{
    // The drawn line covers the same pixels when each column keeps its lowest
    // and highest point and its first and last (which join it to its neighbours).
    QFETCH(int, count);
    QFETCH(int, columns);
    const Series s = noisyWave(count, 11);
    const QVector<QPointF> points = decimateForDrawing(s.x, s.y, columns);
    QVERIFY(points.size() <= 4 * (columns + 1));

    const double xMin = s.x.first();
    const double xMax = s.x.last();
    // The last x may fall at the start of one more column.
    QVector<double> low(columns + 1, std::numeric_limits<double>::max());
    QVector<double> high(columns + 1, std::numeric_limits<double>::lowest());
    // Columns may stay empty; x is never negative here.
    QVector<double> first(columns + 1, -1.0);
    QVector<double> last(columns + 1, -1.0);
    for (int i = 0; i < s.x.size(); ++i) {
        const int c = columnOf(s.x.at(i), xMin, xMin, xMax, columns);
        low[c] = std::min(low[c], s.y.at(i));
        high[c] = std::max(high[c], s.y.at(i));
        if (first[c] < 0)
            first[c] = s.x.at(i);
        last[c] = s.x.at(i);
    }
    QVector<double> keptLow(columns + 1, std::numeric_limits<double>::max());
    QVector<double> keptHigh(columns + 1, std::numeric_limits<double>::lowest());
    QVector<double> keptFirst(columns + 1, -1.0);
    QVector<double> keptLast(columns + 1, -1.0);
    for (int i = 0; i < points.size(); ++i) {
        if (i > 0)
            QVERIFY(points.at(i).x() > points.at(i - 1).x()); // order kept, nothing twice
        const int c = columnOf(points.at(i).x(), xMin, xMin, xMax, columns);
        keptLow[c] = std::min(keptLow[c], points.at(i).y());
        keptHigh[c] = std::max(keptHigh[c], points.at(i).y());
        if (keptFirst[c] < 0)
            keptFirst[c] = points.at(i).x();
        keptLast[c] = points.at(i).x();
    }
    QCOMPARE(keptLow, low);
    QCOMPARE(keptHigh, high);
    QCOMPARE(keptFirst, first);
    QCOMPARE(keptLast, last);
}

void TestSeriesDecimation::keepsAOnePointSpike_data()
{
    QTest::addColumn<double>("spike");
    QTest::newRow("up") << 50.0;
    QTest::newRow("down") << -50.0;
}

void TestSeriesDecimation::keepsAOnePointSpike()
{
    // One sample in a million off its neighbours (a breaking wave at a probe)
    // must still show, wherever it lies in its column.
    QFETCH(double, spike);
    Series s = noisyWave(1000000, 3);
    const int at = 654321;
    s.y[at] = spike;
    const QVector<QPointF> points = decimateForDrawing(s.x, s.y, 800);
    QVERIFY(points.contains(QPointF(s.x.at(at), spike)));
}

void TestSeriesDecimation::shortSeriesComesBackWhole()
{
    const Series s = noisyWave(400, 5);
    const QVector<QPointF> points = decimateForDrawing(s.x, s.y, 100);
    QCOMPARE(points.size(), 400);
    QCOMPARE(points.at(123), QPointF(s.x.at(123), s.y.at(123)));
}

void TestSeriesDecimation::leavesOutPointsThatCannotBeDrawn()
{
    const double nan = std::nan("");
    const double inf = std::numeric_limits<double>::infinity();
    const QVector<QPointF> points =
        decimateForDrawing({0, 1, 2, 3, nan}, {5, nan, inf, 6, 7}, 100);
    QCOMPARE(points, (QVector<QPointF>{{0, 5}, {3, 6}}));
}

void TestSeriesDecimation::allPointsAtOneTime()
{
    QVector<double> x(1000, 2.0);
    QVector<double> y;
    for (int i = 0; i < 1000; ++i)
        y.append(i % 7);
    const QVector<QPointF> points = decimateForDrawing(x, y, 10);
    QCOMPARE(points, (QVector<QPointF>{{2, 0}, {2, 6}, {2, 5}})); // first (also lowest), highest, last
}

void TestSeriesDecimation::breaksWhereASampleHasNoValue_data()
{
    const double nan = std::nan("");
    QTest::addColumn<QVector<double>>("x");
    QTest::addColumn<QVector<double>>("y");
    QTest::addColumn<QString>("expected"); // the parts, then the gaps
    QTest::newRow("one stretch without samples")
        << QVector<double>{0, 1, 2, 3, 4} << QVector<double>{5, 6, nan, 7, 8} << "(0,5) (1,6) | (3,7) (4,8) ; 1..3";
    QTest::newRow("several samples without value, and one at each end")
        << QVector<double>{0, 1, 2, 3, 4, 5, 6} << QVector<double>{nan, 5, nan, nan, 7, 8, nan}
        << "(1,5) | (4,7) (5,8) ; 1..4";
    QTest::newRow("a sample alone between two stretches")
        << QVector<double>{0, 1, 2, 3, 4} << QVector<double>{5, nan, 6, nan, 7} << "(0,5) | (2,6) | (4,7) ; 0..2 2..4";
    QTest::newRow("no break without a value missing")
        << QVector<double>{0, 10, 11} << QVector<double>{1, 2, 3} << "(0,1) (10,2) (11,3) ; ";
}

// A chart never joins samples across a stretch without any: the decimator
// parts the series there and names the stretch.
void TestSeriesDecimation::breaksWhereASampleHasNoValue()
{
    QFETCH(QVector<double>, x);
    QFETCH(QVector<double>, y);
    QFETCH(QString, expected);
    SeriesDecimator decimator(100);
    decimator.append(x.constData(), y.constData(), x.size());
    QStringList parts;
    for (const QVector<QPointF> &part : decimator.segments()) {
        QStringList points;
        for (const QPointF &p : part)
            points.append(QStringLiteral("(%1,%2)").arg(p.x()).arg(p.y()));
        parts.append(points.join(' '));
    }
    QStringList gaps;
    for (const auto &gap : decimator.gaps())
        gaps.append(QStringLiteral("%1..%2").arg(gap.first).arg(gap.second));
    QCOMPARE(parts.join(" | ") + " ; " + gaps.join(' '), expected);
}

void TestSeriesDecimation::piecesKeepTheWholeSeriesPoints_data()
{
    QTest::addColumn<QVector<double>>("x");
    QTest::addColumn<QVector<double>>("y");
    const Series wave = noisyWave(200000, 9);
    QTest::newRow("a long wave") << wave.x << wave.y;
    // A run continued from an earlier time, and x standing still before it grows.
    Series back = noisyWave(30000, 4);
    for (int i = 15000; i < 30000; ++i)
        back.x[i] -= back.x.at(14999) / 2;
    QTest::newRow("x going back") << back.x << back.y;
    QVector<double> still(5000, 3.0);
    QVector<double> stillY(5000, 0.0);
    for (int i = 0; i < 5000; ++i) {
        stillY[i] = (i * 7919) % 23;
        if (i >= 2500)
            still[i] = 3.0 + (i - 2500) * 1e-3;
    }
    QTest::newRow("x standing still, then growing") << still << stillY;
    // Stretches without a value, one inside a column and one across many:
    // no column's run may join the samples on either side.
    Series broken = noisyWave(200000, 11);
    for (int i : {1000, 1001, 50000, 50001, 50002})
        broken.y[i] = std::nan("");
    for (int i = 120000; i < 150000; ++i)
        broken.y[i] = std::nan("");
    QTest::newRow("a long wave with stretches without a value") << broken.x << broken.y;
}

// A chart following a run takes the samples as they come, its columns
// widening as the range grows: in pieces of any size it must keep exactly
// the points of the whole series at the final width.
void TestSeriesDecimation::piecesKeepTheWholeSeriesPoints()
{
    QFETCH(QVector<double>, x);
    QFETCH(QVector<double>, y);
    const int columns = 100;
    const QVector<QPointF> whole = PlainDecimation::points(x, y, columns);
    QVERIFY(whole.size() < x.size());
    QRandomGenerator random(17);
    SeriesDecimator pieces(columns);
    for (int taken = 0; taken < x.size();) {
        const int piece = std::min(x.size() - taken, 1 + int(random.bounded(3000)));
        pieces.append(x.constData() + taken, y.constData() + taken, piece);
        taken += piece;
    }
    QCOMPARE(pieces.taken(), qint64(x.size()));
    const QVector<QPointF> got = pieces.points();
    QCOMPARE(got.size(), whole.size());
    for (int i = 0; i < got.size(); ++i) {
        QCOMPARE(got.at(i).x(), whole.at(i).x());
        QCOMPARE(got.at(i).y(), whole.at(i).y());
    }
    QCOMPARE(pieces.segments(), PlainDecimation::segments(x, y, columns));
}

QTEST_GUILESS_MAIN(TestSeriesDecimation)
#include "tst_SeriesDecimation.moc"
