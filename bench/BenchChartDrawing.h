#pragma once

// What drawing a long series costs on a chart as the chart pages show it:
// the series replaced through the chart helpers (which keep the points worth
// drawing per pixel column) and the chart view repainted. Needs a
// QApplication and the widgets library.

#include "BenchSupport.h"
#include "SupportFunctions.h"

#include <QApplication>
#include <QList>
#include <QtCharts/QChart>
#include <QtCharts/QChartView>
#include <QtCharts/QXYSeries>

#include <cmath>
#include <cstdio>
#include <memory>

namespace BenchSupport {

/// Replacing the series of a shown 1,200 x 600 chart with 10^6 samples and
/// repainting it, against the same with 2,000 samples.
inline void reportDrawing()
{
    const auto samples = [](int count, QList<double> &x, QList<double> &y) {
        x.clear();
        y.clear();
        x.reserve(count);
        y.reserve(count);
        for (int i = 0; i < count; ++i) {
            x.append(i * 1000.0 / count);
            y.append(std::sin(i * 6.0 / count) + ((i % 13) * 7 % 13) * 0.01);
        }
    };
    SupportFunctions support;
    std::unique_ptr<QtCharts::QChartView> view(support.plot2D(QStringLiteral("p_rgh"), QStringLiteral("View p_rgh"),
                                                              {0, 1}, 0, 1, QStringLiteral("Time (s)"), {0, 1}, 0,
                                                              1, QString()));
    view->resize(1200, 600);
    view->show();
    QApplication::processEvents();

    const auto draw = [&](const QList<double> &x, const QList<double> &y, int &drawn) {
        return timed([&] {
            support.updatePlot2D(view.get(), QStringLiteral("p_rgh"), x, x.first(), x.last(), y, -1, 1.2);
            view->repaint();
            drawn = static_cast<QtCharts::QXYSeries *>(view->chart()->series().first())->count();
        });
    };
    QList<double> bigX, bigY, smallX, smallY;
    samples(1000000, bigX, bigY);
    samples(2000, smallX, smallY);
    QVector<qint64> big, small;
    int bigDrawn = 0;
    int smallDrawn = 0;
    for (int r = 0; r < 7; ++r) {
        big.append(draw(bigX, bigY, bigDrawn));
        small.append(draw(smallX, smallY, smallDrawn));
    }
    std::printf("drawing on a 1200 x 600 chart (plot %d px wide): 10^6 points (%d drawn) %.1f ms (target <= 50), "
                "2,000 points (%d drawn) %.1f ms, ratio %.2f\n",
                int(view->chart()->plotArea().width()), bigDrawn, median(big) / 1e6, smallDrawn,
                median(small) / 1e6, double(median(big)) / median(small));
}

} // namespace BenchSupport
