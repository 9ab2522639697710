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

int columnOf(double x, double xMin, double xMax, int columns)
{
    return std::min(columns - 1, int((x - xMin) * columns / (xMax - xMin)));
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
    QVERIFY(points.size() <= 4 * columns);

    const double xMin = s.x.first();
    const double xMax = s.x.last();
    QVector<double> low(columns, std::numeric_limits<double>::max());
    QVector<double> high(columns, std::numeric_limits<double>::lowest());
    QVector<double> first(columns, std::nan(""));
    QVector<double> last(columns, std::nan(""));
    for (int i = 0; i < s.x.size(); ++i) {
        const int c = columnOf(s.x.at(i), xMin, xMax, columns);
        low[c] = std::min(low[c], s.y.at(i));
        high[c] = std::max(high[c], s.y.at(i));
        if (std::isnan(first[c]))
            first[c] = s.x.at(i);
        last[c] = s.x.at(i);
    }
    QVector<double> keptLow(columns, std::numeric_limits<double>::max());
    QVector<double> keptHigh(columns, std::numeric_limits<double>::lowest());
    QVector<double> keptFirst(columns, std::nan(""));
    QVector<double> keptLast(columns, std::nan(""));
    for (int i = 0; i < points.size(); ++i) {
        if (i > 0)
            QVERIFY(points.at(i).x() > points.at(i - 1).x()); // order kept, nothing twice
        const int c = columnOf(points.at(i).x(), xMin, xMax, columns);
        keptLow[c] = std::min(keptLow[c], points.at(i).y());
        keptHigh[c] = std::max(keptHigh[c], points.at(i).y());
        if (std::isnan(keptFirst[c]))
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

QTEST_GUILESS_MAIN(TestSeriesDecimation)
#include "tst_SeriesDecimation.moc"
