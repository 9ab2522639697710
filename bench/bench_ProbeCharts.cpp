// What the probe charts cost when the probe files ("U" and "p" of ten
// probes) hold 700 MB (1.3 million samples) against 1 MB, measured in one run:
// - the parse of the whole files for the chart of probe 0 (the reader keeps
//   that probe alone, as the results page does) against only reading their
//   bytes, and against numpy's loadtxt taking the same columns of the same
//   files when python3-numpy is installed; also the parse keeping all probes;
// - the readers' tick after one appended sample (ratio of the two sizes);
// - the tick of an open velocity chart: one more sample read, the probe's
//   three series extended and the chart repainted;
// - the GUI thread's share of a core while a run appends samples and the
//   chart follows it;
// - the longest gap between the ticks of a 20 ms GUI timer while the
//   Punctual Probes page opens the velocity chart of the 700 MB files, and
//   then the Residuals page opens on a 700 MB run log, both filling in.
// The files are generated under /tmp and removed at the end.
//
// Usage: bench_ProbeCharts [--no-numpy] [size of the big files in MB, default 700]
//
// Without numpy the comparison with loadtxt is not measured and the run
// fails, unless --no-numpy leaves it out.

#include "BenchChartDrawing.h"
#include "BenchInputs.h"
#include "BenchSupport.h"
#include "Elements.h"
#include "FileControlDict.h"
#include "FileFvSolution.h"
#include "LiveChart.h"
#include "MachineLoad.h"
#include "MainTIDLOXForm.h"
#include "NumericalSimulation.h"
#include "PointProbeReader.h"
#include "PostProcess.h"
#include "ProcessProject.h"
#include "SharedConstants.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QMainWindow>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QtCharts/QChart>
#include <QtCharts/QChartView>
#include <QtCharts/QXYSeries>

#include <atomic>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <memory>
#include <thread>

using namespace BenchInputs;
using namespace BenchSupport;

namespace {

const QStringList Velocity{QStringLiteral("Ux"), QStringLiteral("Uy"), QStringLiteral("Uz")};

QStringList filesOf(const QString &folder)
{
    return {folder + QStringLiteral("/U"), folder + QStringLiteral("/p")};
}

/// Seconds numpy's loadtxt takes on the two files for the time and probe 0's
/// columns (the brackets of "U" turned into blanks beforehand, outside the
/// timing); -1 without numpy.
double numpySeconds(const QStringList &files)
{
    const QString python = QStandardPaths::findExecutable(QStringLiteral("python3"), {QStringLiteral("/usr/bin")});
    if (python.isEmpty())
        return -1;
    const char *script = R"py(
import io, sys, time
try:
    import numpy
except ImportError:
    sys.exit(3)
total = 0.0
for path, columns in zip(sys.argv[1:], [(0, 1, 2, 3), (0, 1)]):
    with open(path, 'rb') as f:
        data = f.read().translate(bytes.maketrans(b'()', b'  '))
    start = time.perf_counter()
    numpy.loadtxt(io.BytesIO(data), comments='#', usecols=columns)
    total += time.perf_counter() - start
print(total)
)py";
    QProcess process;
    process.start(python, QStringList{QStringLiteral("-c"), QString::fromUtf8(script)} + files);
    if (!process.waitForFinished(-1) || process.exitCode() != 0)
        return -1;
    bool ok = false;
    const double seconds = process.readAllStandardOutput().trimmed().toDouble(&ok);
    return ok ? seconds : -1;
}

/// Thread CPU time of the calling thread, in nanoseconds.
qint64 threadCpuNs()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return qint64(now.tv_sec) * 1000000000 + now.tv_nsec;
}

/// Probe 0's velocity extended on \a view by what \a velocity read, and repainted.
void extendVelocity(QtCharts::QChartView *view, const PointProbeReader &velocity)
{
    LiveChart *live = LiveChart::of(view);
    live->follow(velocity.generation());
    for (int c = 0; c < 3; ++c)
        live->extend(Velocity.at(c), velocity.times().constData(), velocity.column(0, c).constData(),
                     velocity.column(0, c).size());
    live->draw();
    view->repaint();
}

struct Measured
{
    ReadFigures read;
    qint64 parseAllNs = 0;  ///< the whole parse keeping every probe
    qint64 chartTickNs = 0; ///< median tick of the open chart
    int chartDrawn = 0;     ///< points the chart kept of its first series
};

Measured measure(const QString &probesFolder, qint64 size)
{
    Measured m;
    ReadFigures &f = m.read;
    const QString folder = probesFolder + QStringLiteral("/0");
    QDir().mkpath(folder);
    int samples = writeProbes(folder, size);
    const QStringList files = filesOf(folder);
    f.bytes = fileSize(files);
    readBytes(files); // same page-cache state for both measurements
    f.readNs = readBytes(files);

    {
        PointProbeReader velocity(probesFolder, QStringLiteral("U"), probePlaces());
        PointProbeReader pressure(probesFolder, QStringLiteral("p"), probePlaces());
        m.parseAllNs = timed([&] {
            velocity.update();
            pressure.update();
        });
    }
    PointProbeReader velocity(probesFolder, QStringLiteral("U"), probePlaces());
    PointProbeReader pressure(probesFolder, QStringLiteral("p"), probePlaces());
    velocity.keepOnly(0);
    pressure.keepOnly(0);
    f.parseNs = timed([&] {
        velocity.update();
        pressure.update();
    });

    // A chart tick during a run: the solver wrote one more sample since the last one.
    QVector<qint64> ticks;
    for (int r = 0; r < 25; ++r) {
        appendProbeSample(folder, ++samples);
        ticks.append(timed([&] {
            velocity.update();
            pressure.update();
        }));
    }
    f.tickNs = median(ticks);
    f.points = velocity.times().size();

    // The same tick with the chart of an open results page extended and repainted.
    std::unique_ptr<QtCharts::QChartView> view(
        LiveChart::createView(Velocity.first(), QStringLiteral("Velocity U"), QStringLiteral("Time (s)"),
                              QStringLiteral("Value")));
    view->resize(1200, 600);
    view->show();
    QApplication::processEvents();
    extendVelocity(view.get(), velocity);
    ticks.clear();
    for (int r = 0; r < 15; ++r) {
        appendProbeSample(folder, ++samples);
        ticks.append(timed([&] {
            velocity.update();
            pressure.update();
            extendVelocity(view.get(), velocity);
        }));
    }
    m.chartTickNs = median(ticks);
    m.chartDrawn = static_cast<QtCharts::QXYSeries *>(view->chart()->series().first())->count();
    return m;
}

/// The GUI thread's CPU time against wall-clock time over \a seconds while a
/// writer thread appends a sample every 50 ms and the chart is extended
/// every second, as the open chart follows a run.
double followingShare(const QString &probesFolder, int firstSample, int seconds)
{
    const QString folder = probesFolder + QStringLiteral("/0");
    PointProbeReader velocity(probesFolder, QStringLiteral("U"), probePlaces());
    velocity.keepOnly(0);
    velocity.update();
    std::unique_ptr<QtCharts::QChartView> view(
        LiveChart::createView(Velocity.first(), QStringLiteral("Velocity U"), QStringLiteral("Time (s)"),
                              QStringLiteral("Value")));
    view->resize(1200, 600);
    view->show();
    extendVelocity(view.get(), velocity);
    QApplication::processEvents();

    std::atomic<bool> running{true};
    std::thread writer([&] {
        for (int sample = firstSample; running; ++sample) {
            appendProbeSample(folder, sample);
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
    });
    QTimer tick;
    QObject::connect(&tick, &QTimer::timeout, [&] {
        velocity.update();
        extendVelocity(view.get(), velocity);
    });
    tick.start(1000);
    QEventLoop loop;
    QTimer::singleShot(seconds * 1000, &loop, &QEventLoop::quit);
    const qint64 cpuStart = threadCpuNs();
    QElapsedTimer wall;
    wall.start();
    loop.exec();
    const double share = double(threadCpuNs() - cpuStart) / double(wall.nsecsElapsed());
    running = false;
    writer.join();
    return share;
}

// --- the window while the chart pages open --------------------------------------------

const QString ProbesFunction = QStringLiteral(R"foam(functions
{
    probes
    {
        type            probes;
        libs            ("libsampling.so");
        writeControl    timeStep;
        writeInterval   1;
        probeLocations
        (
%1        );
        fields (p U);
    }
})foam");

/// A project whose controlDict lists the ten probes; null when it could not be made.
std::unique_ptr<ProcessProject> makeProject(const QString &folder, QObject *parent)
{
    auto made = std::make_unique<ProcessProject>(folder, parent);
    if (made->createProject() != 1 || made->controlDict->createFile() != 0)
        return nullptr;
    QString locations;
    for (int i = 0; i < Probes; ++i)
        locations += QStringLiteral("            (%1 0.05 0.25)\n").arg(i * 0.5);
    const QString path = folder + QStringLiteral("/system/controlDict");
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return nullptr;
    QString text = QString::fromUtf8(file.readAll());
    file.close();
    text.replace(QRegularExpression(QStringLiteral("functions\\s*\\{\\s*\\}")), ProbesFunction.arg(locations));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(text.toUtf8()) < 0)
        return nullptr;
    file.close();
    auto loaded = std::make_unique<ProcessProject>(folder, parent);
    QString failed;
    if (loaded->loadProject(failed) != 0)
        return nullptr;
    // The solver blocks whose lines the residual chart takes ("DICPCG:  Solving for p_rgh").
    loaded->fvSolution->addUnwrittenBlocks({TypeNamesSolvers.p_rgh, TypeNamesSolvers.u});
    return loaded->fvSolution->save() == 0 ? std::move(loaded) : nullptr;
}

/// Runs the event loop until \a done, at most \a seconds.
void waitFor(const std::function<bool()> &done, int seconds)
{
    QEventLoop loop;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (done())
            loop.quit();
    });
    poll.start(5);
    QTimer::singleShot(seconds * 1000, &loop, &QEventLoop::quit);
    loop.exec();
}

struct Opening
{
    qint64 longestGapNs = 0; ///< between the ticks of the 20 ms timer
    qint64 fillNs = 0;       ///< from the click until the chart was filled
    int points = 0;          ///< samples of the chart's first series at the end
    bool filled = false;     ///< the page finished filling, with points, in time
};

/// Measures the gaps of a 20 ms timer from \a open (run from the event loop,
/// as a click is) until \a filled.
Opening measureOpening(const std::function<void()> &open, const std::function<bool()> &filled,
                       const std::function<int()> &points)
{
    Opening o;
    QElapsedTimer clock;
    QTimer ticker;
    qint64 last = -1;
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        const qint64 now = clock.nsecsElapsed();
        if (last >= 0)
            o.longestGapNs = std::max(o.longestGapNs, now - last);
        last = now;
    });
    clock.start();
    ticker.start(20);
    bool opened = false;
    QTimer::singleShot(40, [&] {
        open();
        opened = true;
    });
    waitFor([&] { return opened && filled(); }, 600);
    o.fillNs = clock.nsecsElapsed() - 40 * 1000000;
    o.points = points();
    // Gaps while nothing was drawn, or until the wait gave up, judge nothing.
    o.filled = opened && filled() && o.points > 0;
    return o;
}

int seriesCount(QWidget *container)
{
    const QList<QtCharts::QChartView *> charts = container->findChildren<QtCharts::QChartView *>();
    if (charts.isEmpty() || charts.first()->chart()->series().isEmpty())
        return 0;
    return static_cast<QtCharts::QXYSeries *>(charts.first()->chart()->series().first())->count();
}

/// Opens the velocity chart of probe 0 on the probe files of \a probesFolder
/// (moved into a project), then the Residuals page on a log of \a logBytes.
bool measureWindow(const QString &root, const QString &probesFolder, qint64 logBytes, Opening &probeChart,
                   Opening &residuals)
{
    QMainWindow window;
    Ui::MainTIDLOX ui;
    ui.setupUi(&window);
    window.resize(1600, 1000);
    window.show();
    const QString folder = root + QStringLiteral("/flume");
    std::unique_ptr<ProcessProject> project = makeProject(folder, &window);
    if (!project || !QDir().mkpath(folder + QStringLiteral("/postProcessing"))
        || !QDir().rename(probesFolder, project->pathPostProcessing() + QStringLiteral("/probes"))
        || writeLog(project->pathFileExecLog(), logBytes) < 0)
        return false;
    readBytes({project->pathFileExecLog()}); // the log in the page cache, as the probe files are

    PostProcess post(&ui, project.get(), &window);
    probeChart = measureOpening(
        [&] {
            ui.widgetInputData->setLayout(post.setForm_PunProbes(nullptr));
            ui.widgetInputData->findChild<QComboBox *>(ObjectNames.cboFields)->setCurrentText(
                project->controlDict->label_U);
            ui.widgetInputData->findChild<QTableWidget *>(ObjectNames.tableInput)->setCurrentCell(0, 0);
        },
        [&] { return !post.isFilling(); }, [&] { return seriesCount(ui.widgetMainData); });

    Elements().deleteWidget(ui.widgetInputData);
    NumericalSimulation simulation(&ui, project.get(), &window);
    residuals = measureOpening([&] { ui.widgetInputData->setLayout(simulation.createForm_Residuals()); },
                               [&] { return !simulation.isFilling(); },
                               [&] { return seriesCount(ui.widgetInputData); });
    Elements().deleteWidget(ui.widgetInputData);
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    // The charts are drawn off screen unless a platform is chosen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QStringList arguments = app.arguments().mid(1);
    const bool withNumpy = !arguments.removeAll(QStringLiteral("--no-numpy"));
    const qint64 bigMB = arguments.isEmpty() ? 700 : arguments.first().toLongLong();
    if (arguments.size() > 1 || bigMB <= 0) {
        std::fprintf(stderr, "usage: bench_ProbeCharts [--no-numpy] [size of the big files in MB]\n");
        return 2;
    }
    const BenchSupport::MachineLoad load;
    QTemporaryDir dir(QStringLiteral("/tmp/bench_ProbeCharts-XXXXXX"));
    if (!dir.isValid())
        return 1;
    Verdicts verdicts;

    const Measured small = measure(dir.filePath(QStringLiteral("small/probes")), 1000000);
    const Measured big = measure(dir.filePath(QStringLiteral("big/probes")), bigMB * 1000000);
    printFigures("probe files U and p", "one sample", small.read, big.read, verdicts);

    // A parse that found no samples measured nothing worth a speed.
    const double parse = big.read.points > 0 ? megabytesPerSecond(big.read.bytes, big.read.parseNs) : std::nan("");
    std::printf("probe parse (big) for the chart of probe 0: %.0f MB/s (target >= 400): %s; keeping all ten "
                "probes %.0f MB/s\n",
                parse, verdicts.atLeast(parse, 400), megabytesPerSecond(big.read.bytes, big.parseAllNs));
    const double numpy = withNumpy ? numpySeconds(filesOf(dir.filePath(QStringLiteral("big/probes/0")))) : -1;
    if (numpy > 0) {
        const double ratio = numpy / (big.read.parseNs / 1e9);
        std::printf("numpy loadtxt of the same columns of the same files: %.0f MB/s; ours / numpy %.2f "
                    "(target >= 2): %s\n",
                    megabytesPerSecond(big.read.bytes, qint64(numpy * 1e9)), ratio,
                    verdicts.atLeast(big.read.points > 0 ? ratio : std::nan(""), 2));
    } else {
        std::printf("numpy loadtxt of the same columns (target: ours >= 2 x faster): %s (%s)\n",
                    verdicts.skipped(!withNumpy),
                    withNumpy ? "python3-numpy is not installed or failed; --no-numpy leaves it out" : "--no-numpy");
    }

    std::printf("open velocity chart, tick after one sample (files read, Ux Uy Uz extended, 1200 x 600 chart "
                "repainted):\n  1 MB: %d samples a series (%d drawn) %.2f ms; big: %d samples a series (%d drawn) "
                "%.2f ms (target <= 15): %s; ratio %.2f\n",
                small.read.points, small.chartDrawn, small.chartTickNs / 1e6, big.read.points, big.chartDrawn,
                big.chartTickNs / 1e6,
                big.chartDrawn > 0 ? verdicts.atMost(big.chartTickNs / 1e6, 15) : verdicts.notMeasured(),
                double(big.chartTickNs) / small.chartTickNs);

    const double share = followingShare(dir.filePath(QStringLiteral("big/probes")), big.read.points + 100, 10);
    std::printf("following a run (a sample every 50 ms, the chart extended every second, 10 s): GUI thread "
                "%.1f%% of a core (target <= 5%%): %s\n",
                100 * share, verdicts.atMost(share, 0.05));

    Opening probeChart;
    Opening residuals;
    if (measureWindow(dir.path(), dir.filePath(QStringLiteral("big/probes")), bigMB * 1000000, probeChart,
                      residuals)) {
        const qint64 longest = std::max(probeChart.longestGapNs, residuals.longestGapNs);
        std::printf("window while the charts open (a 20 ms timer): velocity chart of the big files %s in "
                    "%.2f s (%d points drawn), longest gap %.0f ms; Residuals page on a %lld MB log %s in "
                    "%.2f s (%d points drawn), longest gap %.0f ms; longest %.0f ms (target <= 100): %s\n",
                    probeChart.filled ? "filled" : "NOT filled", probeChart.fillNs / 1e9, probeChart.points,
                    probeChart.longestGapNs / 1e6, bigMB, residuals.filled ? "filled" : "NOT filled",
                    residuals.fillNs / 1e9, residuals.points, residuals.longestGapNs / 1e6, longest / 1e6,
                    probeChart.filled && residuals.filled ? verdicts.atMost(longest / 1e6, 100)
                                                          : verdicts.notMeasured());
    } else {
        std::printf("window while the charts open (target: longest gap <= 100 ms): %s (the project could not be "
                    "made)\n",
                    verdicts.notMeasured());
    }
    reportDecimation();
    reportDrawing(verdicts);
    return verdicts.exitStatus();
}
