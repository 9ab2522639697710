// A 2 GB STL file of zero bytes after "solid x" (a sparse file: it takes no
// disk) picked on the Import Geometry page, as a user picks it: it must be
// refused with the reason while the window answers a 20 ms timer throughout
// (longest gap at most 1 s) and the process's peak memory stays within 2.5
// times the file. Prints the gap, the peak memory and its ratio to the file,
// each with its verdict; the exit status is 1 when a target is not met or
// not measured.

#include "BenchVerdicts.h"
#include "FileChooserRecorder.h"
#include "MachineLoad.h"
#include "MainTIDLOXForm.h"
#include "Mesh.h"
#include "MessageRecorder.h"
#include "OwnProcess.h"
#include "ProcessProject.h"
#include "TimerGap.h"

#include <QApplication>
#include <QFile>
#include <QMainWindow>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

const qint64 FileBytes = qint64(2) << 30;
const qint64 GapTargetMs = 1000;
const double MemoryTarget = 2.5;

} // namespace

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    const BenchSupport::MachineLoad load;
    QTemporaryDir dir;
    const QString stl = dir.filePath(QStringLiteral("zeros.stl"));
    {
        QFile file(stl);
        if (!file.open(QIODevice::WriteOnly) || file.write("solid x\n") != 8 || !file.resize(FileBytes)) {
            std::fprintf(stderr, "cannot make the sparse file %s\n", qPrintable(stl));
            return 1;
        }
    }

    QMainWindow window;
    Ui::MainTIDLOX ui;
    ui.setupUi(&window);
    window.show();
    ProcessProject project(dir.filePath(QStringLiteral("flume")));
    if (project.createProject() != 1)
        return 1;
    Mesh mesh(&ui, &project, &window);
    ui.widgetInputData->setLayout(mesh.createForm_ImportGeometry(nullptr));
    QCoreApplication::processEvents();

    // The file dialog answers with the file; the boxes are kept.
    FileChooserRecorder picked;
    picked.answer(stl);
    MessageRecorder boxes;

    BenchSupport::TimerGap gap;
    const qint64 memoryBefore = OwnProcess::peakMemory();
    gap.start();
    mesh.setRow_ImportGeometry_Default();
    const qint64 tookMs = gap.elapsed();
    // The gap still open when the page returned counts too.
    const qint64 longestGap = gap.stop();
    const qint64 memoryPeak = OwnProcess::peakMemory();

    const bool refused = boxes.texts().size() == 1 && boxes.texts().first().contains(QStringLiteral("cannot be imported"))
                         && !QFileInfo::exists(project.pathTriSurface() + QStringLiteral("/zeros.stl"));
    // No peak memory read: the ratio is not a number and the run fails.
    const double ratio = memoryPeak > 0 ? double(memoryPeak) / double(FileBytes) : std::nan("");
    BenchSupport::Verdicts verdicts;
    std::printf("2 GB STL of zero bytes after \"solid x\" refused in %.2f s: %s\n  box: %s\n", tookMs / 1e3,
                verdicts.judge(refused), qPrintable(boxes.texts().join(QStringLiteral(" | "))));
    std::printf("longest gap of a 20 ms timer while it was read: %lld ms (target <= %lld ms): %s\n",
                static_cast<long long>(longestGap), static_cast<long long>(GapTargetMs),
                verdicts.judge(longestGap <= GapTargetMs));
    std::printf("peak memory %.1f MB (%.1f MB before the import), %.3f x the file (target <= %.1f): %s\n",
                memoryPeak / 1e6, memoryBefore / 1e6, ratio, MemoryTarget, verdicts.atMost(ratio, MemoryTarget));
    return verdicts.exitStatus();
}
