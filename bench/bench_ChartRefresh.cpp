// Cost of one run-chart refresh (sort the sampled points, then replace the
// chart's series) for a long simulation against a short one, measured in
// the same run. With O(n log n) sorting and one bulk series update the cost
// per point of 10^5 points stays close to that of 10^3 points.

#include "SupportFunctions.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QtCharts/QChartView>

#include <algorithm>
#include <cstdio>
#include <memory>

namespace {

struct Samples {
    QList<double> x;
    QList<double> y;
};

/// Times as a solver log gives them: mostly increasing, with restarts and repeats.
Samples makeSamples(int count)
{
    QRandomGenerator random(42);
    Samples samples;
    samples.x.reserve(count);
    samples.y.reserve(count);
    for (int i = 0; i < count; ++i) {
        const int time = (i % 7 == 0) ? random.bounded(count) : i;
        samples.x.append(time * 0.01);
        samples.y.append(random.generateDouble());
    }
    return samples;
}

/// The best of \a repeats refreshes, in nanoseconds.
qint64 refreshCost(QWidget *view, const SupportFunctions &support, const Samples &samples, int repeats)
{
    qint64 best = -1;
    for (int r = 0; r < repeats; ++r) {
        QList<double> x = samples.x;
        QList<double> y = samples.y;
        QElapsedTimer timer;
        timer.start();
        support.sortLst(x, y);
        support.updatePlot2D(view, QStringLiteral("deltaT"), x, x.first(), x.last(), y, 0, 1);
        const qint64 elapsed = timer.nsecsElapsed();
        best = best < 0 ? elapsed : std::min(best, elapsed);
    }
    return best;
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    SupportFunctions support;
    std::unique_ptr<QtCharts::QChartView> view(
        support.plot2D(QStringLiteral("deltaT"), QStringLiteral("Time step"), {0, 1}, 0, 1, QStringLiteral("t"),
                       {0, 1}, 0, 1, QStringLiteral("deltaT")));

    const int small = 1000;
    const int large = 100000;
    const Samples smallSamples = makeSamples(small);
    const Samples largeSamples = makeSamples(large);
    const qint64 smallCost = refreshCost(view.get(), support, smallSamples, 20);
    const qint64 largeCost = refreshCost(view.get(), support, largeSamples, 5);

    const double perPointSmall = double(smallCost) / small;
    const double perPointLarge = double(largeCost) / large;
    std::printf("chart refresh, %d points: %.3f ms (%.1f ns/point)\n", small, smallCost / 1e6, perPointSmall);
    std::printf("chart refresh, %d points: %.3f ms (%.1f ns/point)\n", large, largeCost / 1e6, perPointLarge);
    std::printf("ratio total %d/%d: %.1f (linear would be %d)\n", large, small, double(largeCost) / smallCost,
                large / small);
    std::printf("ratio per point: %.2f (1 is linear; log n growth gives about 1.7)\n", perPointLarge / perPointSmall);
    return 0;
}
