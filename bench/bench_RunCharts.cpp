// What a run-chart tick and a log-pane tick cost on a run log of 700 MB
// against one of 1 MB, each after the same 100 appended time steps, and how
// fast a whole log parses compared with only reading its bytes, and what
// drawing a series of 10^6 points costs against 2,000, all measured in one
// run. The logs are generated under /tmp and removed at the end.
//
// Usage: bench_RunCharts [big log size in MB, default 700]

#include "BenchChartDrawing.h"
#include "BenchSupport.h"
#include "ExecLog.h"
#include "RunLogReader.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtCharts/QChartView>

#include <algorithm>
#include <cstdio>
#include <memory>

using namespace BenchSupport;

namespace {

const char Banner[] =
    "/*---------------------------------------------------------------------------*\\\n"
    "| =========                 |                                                 |\n"
    "| \\\\      /  F ield         | OpenFOAM: The Open Source CFD Toolbox           |\n"
    "\\*---------------------------------------------------------------------------*/\n"
    "Build  : OPENFOAM=1912\nExec   : tiDlox\nDate   : Dec 12 2026\nTime   : 20:54:55\nPID    : 18349\n"
    "Case   : /home/user/flume\nnProcs : 1\n\nCreate time\n\nCreate mesh for time = 0\n\n"
    "PIMPLE: Operating solver in PISO mode\n\nReading field p_rgh\n\nReading field U\n\n"
    "DICPCG:  Solving for pcorr, Initial residual = 0, Final residual = 0, No Iterations 0\n\n"
    "Starting time loop\n\n";

/// One interFoam time step as it appears in the log (about 1.6 kB).
QByteArray step(int index)
{
    const double deltaT = 0.001 + (index % 17) * 1e-5;
    const double time = index * 0.001;
    const double r = 1e-3 / (1 + index % 97);
    char text[2048];
    const int n = std::snprintf(
        text, sizeof text,
        "Courant Number mean: 0.0117 max: 0.4987\n"
        "Interface Courant Number mean: 0.00112 max: 0.4491\n"
        "deltaT = %.6g\nTime = %.8g\n\n"
        "PIMPLE: iteration 1\n"
        "smoothSolver:  Solving for alpha.water, Initial residual = %.6g, Final residual = 3.2e-17, No Iterations 1\n"
        "Phase-1 volume fraction = 0.5  Min(alpha.water) = -8.13e-21  Max(alpha.water) = 1\n"
        "MULES: Correcting alpha.water\nMULES: Correcting alpha.water\n"
        "Phase-1 volume fraction = 0.5  Min(alpha.water) = -8.13e-21  Max(alpha.water) = 1\n"
        "smoothSolver:  Solving for Ux, Initial residual = %.6g, Final residual = 2.06e-12, No Iterations 1\n"
        "smoothSolver:  Solving for Uz, Initial residual = %.6g, Final residual = 2.13e-12, No Iterations 1\n"
        "DICPCG:  Solving for p_rgh, Initial residual = %.6g, Final residual = 9.03e-08, No Iterations 5\n"
        "time step continuity errors : sum local = 9.41e-07, global = 1.78e-08, cumulative = -0.000270862\n"
        "DICPCG:  Solving for p_rgh, Initial residual = %.6g, Final residual = 9.03e-08, No Iterations 3\n"
        "time step continuity errors : sum local = 9.41e-07, global = 1.78e-08, cumulative = -0.000270844\n"
        "DICPCG:  Solving for p_rgh, Initial residual = %.6g, Final residual = 6.9e-10, No Iterations 8\n"
        "time step continuity errors : sum local = 9.41e-07, global = 1.78e-08, cumulative = -0.000270826\n"
        "ExecutionTime = %.2f s  ClockTime = %d s\n\n",
        deltaT, time, r * 1e-4, r * 300, r * 200, r, r * 0.1, r * 0.01, index * 0.011, index / 80);
    return QByteArray(text, n);
}

/// Writes a log of at least \a bytes; returns the number of steps written.
int writeLog(const QString &path, qint64 bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return -1;
    file.write(Banner);
    QByteArray chunk;
    int steps = 0;
    while (file.size() + chunk.size() < bytes) {
        chunk += step(++steps);
        if (chunk.size() > 8 * 1024 * 1024) {
            file.write(chunk);
            chunk.clear();
        }
    }
    file.write(chunk);
    return steps;
}

void appendSteps(const QString &path, int first, int count)
{
    QFile file(path);
    if (!file.open(QIODevice::Append))
        return;
    QByteArray text;
    for (int i = 0; i < count; ++i)
        text += step(first + i);
    file.write(text);
}

/// The residual chart's whole tick as the panel runs it: the new lines
/// parsed, the pressure series copied out and the shown chart redrawn.
qint64 redrawTick(RunLogReader &reader, const SupportFunctions &support, QWidget *chart)
{
    return timed([&] {
        reader.update();
        const ChartSeries series = reader.residuals(QStringLiteral("p_rgh"), QStringLiteral("DICPCG:"));
        const QList<double> x = QList<double>::fromVector(series.x);
        const QList<double> y = QList<double>::fromVector(series.y);
        const auto [low, high] = std::minmax_element(y.cbegin(), y.cend());
        support.updatePlot2D(chart, QStringLiteral("p_rgh"), x, x.first(), x.last(), y, *low, *high);
        chart->repaint();
    });
}

/// \a paneNs: the log pane's tick on the same log, its last 51 lines;
/// \a redrawNs: the chart tick with its redraw.
ReadFigures measure(const QString &path, qint64 size, qint64 &paneNs, qint64 &redrawNs)
{
    ReadFigures f;
    int steps = writeLog(path, size);
    f.bytes = fileSize({path});
    readBytes({path}); // same page-cache state for both measurements
    f.readNs = readBytes({path});
    RunLogReader reader(path);
    f.parseNs = timed([&] { reader.update(); });

    // A chart tick during a run: 100 more steps reached the log since the last one.
    const ExecLog pane(path, QFileInfo(path).path());
    const SupportFunctions support;
    std::unique_ptr<QtCharts::QChartView> chart(support.plot2D(QStringLiteral("p_rgh"), QStringLiteral("View p_rgh"),
                                                               {0, 1}, 0, 1, QStringLiteral("Time (s)"), {0, 1}, 0,
                                                               1, QString()));
    chart->resize(1200, 600);
    chart->show();
    QVector<qint64> ticks;
    QVector<qint64> paneTicks;
    QVector<qint64> redrawTicks;
    for (int r = 0; r < 15; ++r) {
        appendSteps(path, steps + 1, 100);
        steps += 100;
        ticks.append(timed([&] { reader.update(); }));
        paneTicks.append(timed([&] { pane.tail(51); }));
        appendSteps(path, steps + 1, 100);
        steps += 100;
        redrawTicks.append(redrawTick(reader, support, chart.get()));
    }
    f.tickNs = median(ticks);
    paneNs = median(paneTicks);
    redrawNs = median(redrawTicks);
    f.points = reader.residuals(QStringLiteral("p_rgh"), QStringLiteral("DICPCG:")).size();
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
    QTemporaryDir dir(QStringLiteral("/tmp/bench_RunCharts-XXXXXX"));
    if (!dir.isValid())
        return 1;

    qint64 smallPane = 0;
    qint64 bigPane = 0;
    qint64 smallRedraw = 0;
    qint64 bigRedraw = 0;
    const ReadFigures small = measure(dir.filePath(QStringLiteral("small.log")), 1000000, smallPane, smallRedraw);
    const ReadFigures big = measure(dir.filePath(QStringLiteral("big.log")), bigMB * 1000000, bigPane, bigRedraw);
    QFile::remove(dir.filePath(QStringLiteral("big.log")));
    printFigures("run log", "100 steps", small, big);
    std::printf("log pane tick (last 51 lines) after 100 steps: 1 MB %.3f ms, big %.3f ms, ratio %.2f (target <= 1.5)\n",
                smallPane / 1e6, bigPane / 1e6, double(bigPane) / smallPane);
    std::printf("chart tick with the residual chart redrawn after 100 steps: 1 MB %.1f ms, big %.1f ms, ratio %.2f\n",
                smallRedraw / 1e6, bigRedraw / 1e6, double(bigRedraw) / smallRedraw);
    reportDecimation();
    reportDrawing();
    return 0;
}
