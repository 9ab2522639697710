#pragma once

// What drawing a long series costs on a chart as the chart pages show it: a
// series of 10^6 samples taken by a live chart (which keeps the points worth
// drawing per pixel column), then one more sample and the chart repainted.
// Needs a QApplication and the widgets library.

#include "BenchSupport.h"
#include "LiveChart.h"

#include <QApplication>
#include <QVector>
#include <QtCharts/QChart>
#include <QtCharts/QChartView>
#include <QtCharts/QXYSeries>

#include <cmath>
#include <cstdio>
#include <memory>

namespace BenchSupport {

/// A shown 1,200 x 600 chart taking a series of 10^6 samples, then the tick
/// that takes one more and repaints, against the same on 2,000 samples; the
/// big tick judged against 15 ms in \a verdicts (not measured when the chart
/// drew nothing).
inline void reportDrawing(Verdicts &verdicts)
{
    const auto samples = [](int count, QVector<double> &x, QVector<double> &y) {
        x.resize(count + 20);
        y.resize(count + 20);
        for (int i = 0; i < count + 20; ++i) {
            x[i] = i * 1000.0 / count;
            y[i] = std::sin(i * 6.0 / count) + ((i % 13) * 7 % 13) * 0.01;
        }
    };
    struct Figures
    {
        qint64 fillNs = 0;
        qint64 tickNs = 0;
        int drawn = 0;
    };
    const auto measureOn = [&](int count) {
        QVector<double> x, y;
        samples(count, x, y);
        std::unique_ptr<QtCharts::QChartView> view(LiveChart::createView(
            QStringLiteral("p_rgh"), QStringLiteral("View p_rgh"), QStringLiteral("Time (s)"), QString()));
        view->resize(1200, 600);
        view->show();
        QApplication::processEvents();
        LiveChart *live = LiveChart::of(view.get());
        Figures f;
        f.fillNs = timed([&] {
            live->extend(QStringLiteral("p_rgh"), x.constData(), y.constData(), count);
            live->draw();
            view->repaint();
        });
        QVector<qint64> ticks;
        for (int r = 1; r <= 15; ++r) {
            ticks.append(timed([&] {
                live->extend(QStringLiteral("p_rgh"), x.constData(), y.constData(), count + r);
                live->draw();
                view->repaint();
            }));
        }
        f.tickNs = median(ticks);
        f.drawn = static_cast<QtCharts::QXYSeries *>(view->chart()->series().first())->count();
        return f;
    };
    const Figures big = measureOn(1000000);
    const Figures small = measureOn(2000);
    const char *verdict = big.drawn > 0 ? verdicts.atMost(big.tickNs / 1e6, 15) : verdicts.notMeasured();
    std::printf("a 1200 x 600 chart taking 10^6 samples: %.1f ms (%d points drawn); a tick of one more sample and "
                "a repaint %.2f ms (target <= 15): %s; on 2,000 samples %.2f ms, ratio %.2f\n",
                big.fillNs / 1e6, big.drawn, big.tickNs / 1e6, verdict, small.tickNs / 1e6,
                double(big.tickNs) / small.tickNs);
}

} // namespace BenchSupport
