// What a probe-chart tick costs when the probe files ("U" and "p" of ten
// probes) hold 700 MB against 1 MB, each after one more sample was appended,
// and how fast the files parse compared with only reading their bytes, all
// measured in one run. Then the whole tick of an open velocity chart (the
// files read, the probe's three series drawn on a shown chart) on both, the
// big one drawing about 10^6 samples a series. The files are generated under
// /tmp and removed at the end.
//
// Usage: bench_ProbeCharts [size of the big files in MB, default 700]

#include "BenchChartDrawing.h"
#include "BenchSupport.h"
#include "PointProbeReader.h"
#include "SupportFunctions.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtCharts/QChart>
#include <QtCharts/QChartView>
#include <QtCharts/QXYSeries>

#include <algorithm>
#include <cstdio>
#include <memory>

using namespace BenchSupport;

namespace {

constexpr int Probes = 10;

QByteArray header()
{
    QByteArray text;
    for (int i = 0; i < Probes; ++i)
        text += "# Probe " + QByteArray::number(i) + " (" + QByteArray::number(i * 0.5) + " 0.05 0.25)\n";
    text += "#       Probe";
    for (int i = 0; i < Probes; ++i)
        text += "             " + QByteArray::number(i);
    return text + "\n#        Time\n";
}

/// One sample line of each file, as the probes function object writes them at writePrecision 6.
void sample(int index, QByteArray &u, QByteArray &p)
{
    char cell[128];
    const double time = index * 0.00125;
    std::snprintf(cell, sizeof cell, "%13.6g", time);
    u += cell;
    p += cell;
    for (int i = 0; i < Probes; ++i) {
        const double phase = index * 0.01 + i;
        std::snprintf(cell, sizeof cell, "             (%.6g %.6g %.6g)", 0.3 * std::sin(phase), 0.0,
                      0.1 * std::cos(phase));
        u += cell;
        std::snprintf(cell, sizeof cell, "%14.6g", 2447.54 + 50 * std::sin(phase));
        p += cell;
    }
    u += '\n';
    p += '\n';
}

/// Writes "U" and "p" of at least \a bytes together; returns the samples written.
int writeProbes(const QString &folder, qint64 bytes)
{
    QFile u(folder + QStringLiteral("/U"));
    QFile p(folder + QStringLiteral("/p"));
    if (!u.open(QIODevice::WriteOnly) || !p.open(QIODevice::WriteOnly))
        return -1;
    u.write(header());
    p.write(header());
    QByteArray uText, pText;
    int samples = 0;
    while (u.size() + p.size() + uText.size() + pText.size() < bytes) {
        sample(++samples, uText, pText);
        if (uText.size() > 8 * 1024 * 1024) {
            u.write(uText);
            p.write(pText);
            uText.clear();
            pText.clear();
        }
    }
    u.write(uText);
    p.write(pText);
    return samples;
}

void appendSample(const QString &folder, int index)
{
    QByteArray uText, pText;
    sample(index, uText, pText);
    QFile u(folder + QStringLiteral("/U"));
    QFile p(folder + QStringLiteral("/p"));
    if (u.open(QIODevice::Append) && p.open(QIODevice::Append)) {
        u.write(uText);
        p.write(pText);
    }
}

/// The open velocity chart's tick after one appended sample: both files
/// read, then probe 0's three components drawn as the results page draws them.
struct ChartTick
{
    qint64 ns = 0;
    int samples = 0; ///< samples of each series
    int drawn = 0;   ///< points the chart kept of the first series
};

void drawVelocity(QtCharts::QChartView *view, const PointProbeReader &velocity)
{
    SupportFunctions support;
    const QList<double> times = QList<double>::fromVector(velocity.times());
    const auto [first, last] = std::minmax_element(times.cbegin(), times.cend());
    support.updatePlot2D(view, QStringLiteral("Ux"), times, *first, *last,
                         QList<double>::fromVector(velocity.values(0, 0)), velocity.minimum(), velocity.maximum());
    support.plot2DHoldOn(view, QStringLiteral("Uy"), times, QList<double>::fromVector(velocity.values(0, 1)));
    support.plot2DHoldOn(view, QStringLiteral("Uz"), times, QList<double>::fromVector(velocity.values(0, 2)));
    view->repaint();
}

ReadFigures measure(const QString &probesFolder, qint64 size, ChartTick &chart)
{
    ReadFigures f;
    const QString folder = probesFolder + QStringLiteral("/0");
    QDir().mkpath(folder);
    int samples = writeProbes(folder, size);
    const QStringList files{folder + QStringLiteral("/U"), folder + QStringLiteral("/p")};
    f.bytes = fileSize(files);
    readBytes(files); // same page-cache state for both measurements
    f.readNs = readBytes(files);

    PointProbeReader velocity(probesFolder, QStringLiteral("U"), Probes);
    PointProbeReader pressure(probesFolder, QStringLiteral("p"), Probes);
    f.parseNs = timed([&] {
        velocity.update();
        pressure.update();
    });

    // A chart tick during a run: the solver wrote one more sample since the last one.
    QVector<qint64> ticks;
    for (int r = 0; r < 25; ++r) {
        appendSample(folder, ++samples);
        ticks.append(timed([&] {
            velocity.update();
            pressure.update();
        }));
    }
    f.tickNs = median(ticks);
    f.points = velocity.times().size();

    // The same tick with the chart of an open results page redrawn.
    SupportFunctions support;
    std::unique_ptr<QtCharts::QChartView> view(support.plot2D(QStringLiteral("Ux"), QStringLiteral("Velocity U"), {0, 1},
                                                              0, 1, QStringLiteral("Time (s)"), {0, 1}, 0, 1,
                                                              QStringLiteral("Value")));
    view->resize(1200, 600);
    view->show();
    QApplication::processEvents();
    drawVelocity(view.get(), velocity);
    ticks.clear();
    for (int r = 0; r < 7; ++r) {
        appendSample(folder, ++samples);
        ticks.append(timed([&] {
            velocity.update();
            pressure.update();
            drawVelocity(view.get(), velocity);
        }));
    }
    chart.ns = median(ticks);
    chart.samples = velocity.times().size();
    chart.drawn = static_cast<QtCharts::QXYSeries *>(view->chart()->series().first())->count();
    return f;
}

} // namespace

int main(int argc, char **argv)
{
    // The chart is drawn off screen unless a platform is chosen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const qint64 bigMB = argc > 1 ? QByteArray(argv[1]).toLongLong() : 700;
    QTemporaryDir dir(QStringLiteral("/tmp/bench_ProbeCharts-XXXXXX"));
    if (!dir.isValid())
        return 1;

    ChartTick smallChart;
    ChartTick bigChart;
    const ReadFigures small = measure(dir.filePath(QStringLiteral("small/probes")), 1000000, smallChart);
    const ReadFigures big = measure(dir.filePath(QStringLiteral("big/probes")), bigMB * 1000000, bigChart);
    QDir(dir.filePath(QStringLiteral("big"))).removeRecursively();
    printFigures("probe files U and p", "one sample", small, big);
    std::printf("open velocity chart, tick after one sample (files read, Ux Uy Uz drawn on a 1200 x 600 chart):\n"
                "  1 MB: %d samples a series (%d drawn) %.1f ms; big: %d samples a series (%d drawn) %.1f ms "
                "(target <= 50), ratio %.2f\n",
                smallChart.samples, smallChart.drawn, smallChart.ns / 1e6, bigChart.samples, bigChart.drawn,
                bigChart.ns / 1e6, double(bigChart.ns) / smallChart.ns);
    reportDecimation();
    reportDrawing();
    return 0;
}
