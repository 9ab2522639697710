// The value axis of the live charts: its tick labels at round values, the
// tick at zero reading "0" (never "-0.000"), made again whenever the range moves.

#include "LiveChart.h"

#include <QtCharts/QCategoryAxis>
#include <QtCharts/QChart>
#include <QtCharts/QChartView>
#include <QtCharts/QLegend>
#include <QtCharts/QLegendMarker>
#include <QtCharts/QLineSeries>
#include <QtTest>

#include <cmath>
#include <memory>

using namespace QtCharts;

class tst_LiveChart : public QObject
{
    Q_OBJECT

private slots:
    void tickLabels_data();
    void tickLabels();
    void axisLabelsFollowTheSamples();
    void lineBreaksWhereNoSampleIs();
};

void tst_LiveChart::tickLabels_data()
{
    QTest::addColumn<double>("from");
    QTest::addColumn<double>("to");
    QTest::addColumn<int>("most");
    QTest::addColumn<QStringList>("labels");

    // -0.1 + 2 x 0.05 is -1.4e-17, not 0: summed ticks show "-0.00".
    QTest::newRow("across zero") << -0.1 << 0.1 << 7 << QStringList({"-0.10", "-0.05", "0", "0.05", "0.10"});
    QTest::newRow("a flat run at zero, padded")
        << -0.0005 << 0.0005 << 7 << QStringList({"-0.0004", "-0.0002", "0", "0.0002", "0.0004"});
    QTest::newRow("off zero, step 0.2") << 0.9995 << 2.0005 << 7
                                        << QStringList({"1.0", "1.2", "1.4", "1.6", "1.8", "2.0"});
    QTest::newRow("step 0.25") << 0.0 << 1.5 << 7 << QStringList({"0", "0.25", "0.50", "0.75", "1.00", "1.25", "1.50"});
    QTest::newRow("step 200") << 0.0 << 1000.0 << 7 << QStringList({"0", "200", "400", "600", "800", "1000"});
    QTest::newRow("negative only") << -3.0 << -1.0 << 7 << QStringList({"-3.0", "-2.5", "-2.0", "-1.5", "-1.0"});
    QTest::newRow("no range") << 1.0 << 1.0 << 7 << QStringList();
    // A short axis: fewer ticks, each with the digits its own step needs.
    QTest::newRow("three at most") << 0.0 << 1000.0 << 3 << QStringList({"0", "500", "1000"});
    QTest::newRow("two at most") << 0.0 << 1.0 << 2 << QStringList({"0", "1"});
    QTest::newRow("time of a run, five at most") << 0.0 << 19.6 << 5 << QStringList({"0", "5", "10", "15"});
}

void tst_LiveChart::tickLabels()
{
    QFETCH(double, from);
    QFETCH(double, to);
    QFETCH(int, most);
    QFETCH(QStringList, labels);
    QCOMPARE(LiveChart::tickLabels(from, to, most), labels);
}

// Samples on both sides of zero: the axis reaches 0.0005 beyond them and its
// labels are the ticks of that range; new samples move the range and the labels.
void tst_LiveChart::axisLabelsFollowTheSamples()
{
    std::unique_ptr<QChartView> view(LiveChart::createView("Ux", "Velocity U", "Time (s)", "U (m/s)"));
    LiveChart *live = LiveChart::of(view.get());
    const double times[] = {0, 1, 2, 3};
    const double values[] = {-0.0995, 0.02, 0.0995, 1.4995};
    live->extend("Ux", times, values, 3);
    QVERIFY(live->draw());
    auto *axis = qobject_cast<QCategoryAxis *>(view->chart()->axes(Qt::Vertical).value(0));
    QVERIFY(axis);
    QCOMPARE(axis->titleText(), QStringLiteral("U (m/s)"));
    QCOMPARE(axis->categoriesLabels(), QStringList({"-0.10", "-0.05", "0", "0.05", "0.10"}));
    QCOMPARE(axis->endValue("0"), 0.0);

    live->extend("Ux", times, values, 4);
    QVERIFY(live->draw());
    QCOMPARE(axis->categoriesLabels(), QStringList({"0", "0.5", "1.0", "1.5"}));
}

// A stretch without samples (no value, NaN) between two: the line breaks
// there, its parts drawn in the one colour with one legend entry, and the
// stretch is named; samples filling in join the parts again.
void tst_LiveChart::lineBreaksWhereNoSampleIs()
{
    std::unique_ptr<QChartView> view(LiveChart::createView("P", "P", "Time (s)", "p (Pa)"));
    view->show();
    QVERIFY(QTest::qWaitForWindowExposed(view.get()));
    LiveChart *live = LiveChart::of(view.get());
    const double nan = std::nan("");
    const double times[] = {0, 1, 2, 3, 4, 5, 6};
    const double values[] = {1, 2, nan, nan, 3, nan, 4};
    live->extend("P", times, values, 7);
    live->extend("Q", times, times, 7);
    QVERIFY(live->draw());
    const QList<QAbstractSeries *> series = view->chart()->series();
    QStringList parts;
    for (const QAbstractSeries *s : series) {
        const auto *line = static_cast<const QLineSeries *>(s);
        QStringList points;
        for (const QPointF &point : line->pointsVector())
            points.append(QString::number(point.x()));
        parts.append(line->name() + "[" + points.join(' ') + "]" + (line->pointsVisible() ? " dots" : ""));
        if (line->name() != "Q")
            QCOMPARE(line->pen().color(), static_cast<const QLineSeries *>(series.first())->pen().color());
    }
    QCOMPARE(parts.join(", "), QStringLiteral("P[0 1], [4] dots, [6] dots, Q[0 1 2 3 4 5 6]"));
    QCOMPARE(view->chart()->legend()->markers().size(), 4);
    const auto shown = [&view] {
        QStringList names;
        for (const QLegendMarker *marker : view->chart()->legend()->markers()) {
            if (marker->isVisible())
                names.append(marker->label());
        }
        return names;
    };
    QTRY_COMPARE(shown(), QStringList({"P", "Q"}));
    QCOMPARE(live->gaps("P"), (std::vector<std::pair<double, double>>{{1, 4}, {4, 6}}));
    QVERIFY(live->gaps("Q").empty());

    // The samples read again without the stretches (a run continued over them).
    live->restart();
    live->extend("P", times, times, 7);
    QVERIFY(live->draw());
    QCOMPARE(view->chart()->series().size(), 2);
    QVERIFY(live->gaps("P").empty());
}

QTEST_MAIN(tst_LiveChart)
#include "tst_LiveChart.moc"
