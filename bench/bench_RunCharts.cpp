// What a run-chart tick and a log-pane tick cost on a run log of 700 MB
// against one of 1 MB, each after the same 100 appended time steps, how fast
// a whole log parses (against only reading its bytes and against OpenFOAM's
// foamLog script when it is installed), and what a chart of 10^6 samples
// costs per tick, all measured in one run. The logs are generated under /tmp
// and removed at the end.
//
// Usage: bench_RunCharts [--no-foamlog] [big log size in MB, default 700]
//
// Without foamLog the comparison with it is not measured and the run fails;
// --no-foamlog judges the parse speed alone (at least 300 MB/s) instead.

#include "BenchChartDrawing.h"
#include "BenchInputs.h"
#include "BenchSupport.h"
#include "ExecLog.h"
#include "LiveChart.h"
#include "MachineLoad.h"
#include "RunLogReader.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtCharts/QChartView>

#include <cmath>
#include <cstdio>
#include <memory>

using namespace BenchInputs;
using namespace BenchSupport;

namespace {

/// The residual chart's whole tick as the panel runs it: the new lines
/// parsed, the pressure series extended on the shown chart and repainted.
qint64 redrawTick(RunLogReader &reader, QtCharts::QChartView *chart)
{
    return timed([&] {
        reader.update();
        const ChartSeries *series = reader.residualSeries(QStringLiteral("p_rgh"), QStringLiteral("DICPCG:"));
        LiveChart *live = LiveChart::of(chart);
        live->follow(reader.generation());
        if (series)
            live->extend(QStringLiteral("p_rgh"), series->x.constData(), series->y.constData(), series->size());
        live->draw();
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
    std::unique_ptr<QtCharts::QChartView> chart(LiveChart::createView(
        QStringLiteral("p_rgh"), QStringLiteral("View p_rgh"), QStringLiteral("Time (s)"), QString()));
    chart->resize(1200, 600);
    chart->show();
    redrawTick(reader, chart.get()); // the chart takes what the log held
    QVector<qint64> ticks;
    QVector<qint64> paneTicks;
    QVector<qint64> redrawTicks;
    for (int r = 0; r < 15; ++r) {
        appendLogSteps(path, steps + 1, 100);
        steps += 100;
        ticks.append(timed([&] { reader.update(); }));
        paneTicks.append(timed([&] { pane.tail(51); }));
        appendLogSteps(path, steps + 1, 100);
        steps += 100;
        redrawTicks.append(redrawTick(reader, chart.get()));
    }
    f.tickNs = median(ticks);
    paneNs = median(paneTicks);
    redrawNs = median(redrawTicks);
    f.points = reader.residuals(QStringLiteral("p_rgh"), QStringLiteral("DICPCG:")).size();
    return f;
}

/// Seconds OpenFOAM's foamLog takes to pull its series out of the log at
/// \a path (an awk pass); -1 when the script is not installed.
double foamLogSeconds(const QString &path)
{
    const QString script = QStandardPaths::findExecutable(QStringLiteral("foamLog"));
    if (script.isEmpty())
        return -1;
    QProcess process;
    process.setWorkingDirectory(QFileInfo(path).path());
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    const qint64 ns = timed([&] {
        process.start(script, {QFileInfo(path).fileName()});
        process.waitForFinished(-1);
    });
    return process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0 ? ns / 1e9 : -1;
}

} // namespace

int main(int argc, char **argv)
{
    // The chart is drawn off screen unless a platform is chosen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QStringList arguments = app.arguments().mid(1);
    const bool withFoamLog = !arguments.removeAll(QStringLiteral("--no-foamlog"));
    const qint64 bigMB = arguments.isEmpty() ? 700 : arguments.first().toLongLong();
    if (arguments.size() > 1 || bigMB <= 0) {
        std::fprintf(stderr, "usage: bench_RunCharts [--no-foamlog] [big log size in MB]\n");
        return 2;
    }
    const BenchSupport::MachineLoad load;
    QTemporaryDir dir(QStringLiteral("/tmp/bench_RunCharts-XXXXXX"));
    if (!dir.isValid())
        return 1;
    Verdicts verdicts;

    qint64 smallPane = 0;
    qint64 bigPane = 0;
    qint64 smallRedraw = 0;
    qint64 bigRedraw = 0;
    const ReadFigures small = measure(dir.filePath(QStringLiteral("small.log")), 1000000, smallPane, smallRedraw);
    const QString bigLog = dir.filePath(QStringLiteral("big.log"));
    const ReadFigures big = measure(bigLog, bigMB * 1000000, bigPane, bigRedraw);
    printFigures("run log", "100 steps", small, big, verdicts);

    // A parse that found no series measured nothing worth a speed.
    const double parse = big.points > 0 ? megabytesPerSecond(big.bytes, big.parseNs) : std::nan("");
    const double foamLog = withFoamLog ? foamLogSeconds(bigLog) : -1;
    if (foamLog > 0) {
        const double ratio = foamLog / (big.parseNs / 1e9);
        std::printf("full parse %.0f MB/s, foamLog's awk pass on the same log %.2f s: ours %.1f x faster "
                    "(target >= 5): %s\n",
                    parse, foamLog, ratio, verdicts.atLeast(big.points > 0 ? ratio : std::nan(""), 5));
    } else if (withFoamLog) {
        std::printf("full parse %.0f MB/s, foamLog's awk pass (target: ours >= 5 x faster): %s (foamLog is not "
                    "installed or failed; --no-foamlog judges the parse speed alone)\n",
                    parse, verdicts.notMeasured());
    } else {
        std::printf("full parse %.0f MB/s (foamLog left out by --no-foamlog; target >= 300 MB/s): %s\n", parse,
                    verdicts.atLeast(parse, 300));
    }
    QFile::remove(bigLog);
    const double paneRatio = double(bigPane) / smallPane;
    std::printf("log pane tick (last 51 lines) after 100 steps: 1 MB %.3f ms, big %.3f ms, ratio %.2f (target <= 1.5): "
                "%s\n",
                smallPane / 1e6, bigPane / 1e6, paneRatio, verdicts.atMost(paneRatio, 1.5));
    std::printf("chart tick with the residual chart extended and repainted after 100 steps: 1 MB %.2f ms, big "
                "%.2f ms, ratio %.2f\n",
                smallRedraw / 1e6, bigRedraw / 1e6, double(bigRedraw) / smallRedraw);
    reportDecimation();
    reportDrawing(verdicts);
    return verdicts.exitStatus();
}
