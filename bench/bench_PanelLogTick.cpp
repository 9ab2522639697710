// What one log tick of a panel costs while a step runs: the log pane shows
// the last 51 lines of the run log. On a 100 MB log it must cost about what
// it costs on a 1 MB log (the tick reads the log's end only) and stay well
// under the 50 ms a user would notice at ten ticks a second.

#include "BenchSupport.h"
#include "ClassProcess.h"
#include "MachineLoad.h"
#include "MainTIDLOXForm.h"
#include "ProcessProject.h"

#include <QApplication>
#include <QFile>
#include <QMainWindow>
#include <QTemporaryDir>

#include <cstdio>

using namespace BenchSupport;

namespace {

bool writeLog(const QString &path, qint64 bytes)
{
    QFile log(path);
    if (!log.open(QIODevice::WriteOnly))
        return false;
    QByteArray block;
    for (int i = 0; i < 16384; ++i)
        block += "Courant Number mean: 0.0123 max: 0.4567 time step " + QByteArray::number(i) + '\n';
    while (log.size() < bytes) {
        if (log.write(block) != block.size())
            return false;
    }
    return true;
}

// The median of 50 ticks of a panel of a project whose log is \a bytes long.
qint64 tickNs(QWidget *window, Ui::MainTIDLOX *ui, const QString &folder, qint64 bytes)
{
    ProcessProject project(folder);
    if (!writeLog(project.pathFileExecLog(), bytes))
        return -1;
    ClassProcess panel(ui, &project, window);
    panel.slotRealTimeData(); // the first read warms the file cache
    QVector<qint64> ticks;
    for (int i = 0; i < 50; ++i)
        ticks.append(timed([&] { panel.slotRealTimeData(); }));
    return median(ticks);
}

} // namespace

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    const BenchSupport::MachineLoad load;
    QTemporaryDir dir;
    QMainWindow window;
    Ui::MainTIDLOX ui;
    ui.setupUi(&window);
    const QString small = dir.filePath("small");
    const QString big = dir.filePath("big");
    if (!QDir().mkpath(small) || !QDir().mkpath(big))
        return 1;
    const qint64 smallNs = tickNs(&window, &ui, small, 1024 * 1024);
    const qint64 bigNs = tickNs(&window, &ui, big, 100 * 1024 * 1024);
    Verdicts verdicts;
    if (smallNs < 0 || bigNs < 0) {
        std::printf("panel log tick (targets: ratio 100 MB / 1 MB <= 1.5, 100 MB tick <= 50 ms): %s (the logs "
                    "could not be written)\n",
                    verdicts.notMeasured());
        return verdicts.exitStatus();
    }
    const double ratio = double(bigNs) / double(smallNs);
    std::printf("panel log tick (last 51 lines): 1 MB %.3f ms, 100 MB %.3f ms, ratio %.2f (target <= 1.5): %s\n",
                smallNs / 1e6, bigNs / 1e6, ratio, verdicts.atMost(ratio, 1.5));
    std::printf("100 MB tick %.1f%% of the 50 ms a user would notice (target <= 100%%): %s\n", 100.0 * bigNs / 50e6,
                verdicts.atMost(bigNs / 1e6, 50));
    return verdicts.exitStatus();
}
