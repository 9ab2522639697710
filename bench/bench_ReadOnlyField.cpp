// The memory a received field costs once it has been judged read only: a
// damBreak case whose 0.orig/U holds a nonuniform internalField of about
// 100 MB (the page shows one uniform value, so the file is shown read only)
// opened with Load Project, its box answered. Printed against the same
// opening of the case with a uniform U, in the same run, as a ratio to the
// file's size: the memory still held with the project open (the resident
// set as the system sees it, and once the allocator gave back what it
// could) and the peak while opening.
// Target: the field is not held (at most 0.5 x the file). Prints each figure
// with its verdict; the exit status is 1 when a target is not met or not
// measured.
//
// Usage: bench_ReadOnlyField [--megabytes N]

#include "BenchMemory.h"
#include "BenchVerdicts.h"
#include "FileChooserRecorder.h"
#include "MachineLoad.h"
#include "MainTIDLOX.h"
#include "MessageRecorder.h"
#include "ReceivedCase.h"
#include "TimerGap.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QTemporaryDir>

#include <cmath>
#include <cstdio>

namespace {

const double HeldTarget = 0.5;

struct Opening
{
    qint64 held = -1;    ///< bytes resident after the opening beyond those before it, as the system sees them
    qint64 trimmed = -1; ///< the same once the allocator gave back what it could
    qint64 peak = -1; ///< the resident set's peak during the opening beyond the bytes before it
};

/// Opens \a folder with Load Project in a new window, lets the window settle,
/// and measures with the project still open. Negative figures: not opened or not measured.
Opening measureOpening(const QString &folder, const QString &recentFile)
{
    Opening figures;
    MessageRecorder boxes;
    MainTIDLOX window(QString(), nullptr, recentFile);
    BenchSupport::showSettled(window);
    FileChooserRecorder picked;
    picked.answer(folder);
    auto *load = window.findChild<QPushButton *>(QStringLiteral("btnOptionsStartLoad"));
    const auto *name = window.findChild<QPushButton *>(QStringLiteral("btnNameProject"));
    if (!load || !name)
        return figures;
    const qint64 before = BenchSupport::residentBytes(true);
    const bool peakKnown = BenchSupport::resetPeak();
    load->click();
    QElapsedTimer settle;
    settle.start();
    while (settle.elapsed() < 1000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    if (name->text() != QFileInfo(folder).fileName()) {
        std::fprintf(stderr, "%s did not open: %s\n", qPrintable(folder), qPrintable(boxes.texts().join('|')));
        return figures;
    }
    const qint64 peak = BenchSupport::peakBytes();
    figures.held = BenchSupport::residentBytes(false) - before;
    figures.trimmed = BenchSupport::residentBytes(true) - before;
    if (peakKnown && peak >= 0)
        figures.peak = peak - before;
    return figures;
}

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    int megabytes = 100;
    if (application.arguments().value(1) == QLatin1String("--megabytes"))
        megabytes = application.arguments().value(2).toInt();
    const BenchSupport::MachineLoad load;
    QTemporaryDir dir;
    const ReceivedCase::SmallAndBig cases = ReceivedCase::smallAndBigDamBreak(dir.path(), megabytes * 1000000LL);
    const QString &small = cases.small;
    const QString &big = cases.big;
    const QString &field = cases.field;
    if (field.isEmpty()) {
        std::fprintf(stderr, "the projects could not be made in %s from %s\n", qPrintable(dir.path()),
                     qPrintable(ReceivedCase::TutorialsRoot));
        return 1;
    }
    const qint64 bytes = QFileInfo(field).size();
    const QString recent = dir.filePath(QStringLiteral("recentProject.dat"));
    // The small case first: what any opening costs (libraries, pages, caches) is its baseline.
    const Opening uniform = measureOpening(small, recent);
    const Opening received = measureOpening(big, recent);
    const bool measured = uniform.held >= 0 && received.held >= 0 && bytes > 0;
    const double held = measured ? double(received.held - uniform.held) / double(bytes) : std::nan("");
    const double trimmed = measured ? double(received.trimmed - uniform.trimmed) / double(bytes) : std::nan("");
    const double peak = measured && uniform.peak >= 0 && received.peak >= 0
                            ? double(received.peak - uniform.peak) / double(bytes)
                            : std::nan("");
    BenchSupport::Verdicts verdicts;
    std::printf("Load Project on the case with a U of %.0f MB shown read only: held with the project open %.2f x "
                "the file (target <= %.1f x): %s\n",
                bytes / 1e6, held, HeldTarget, verdicts.atMost(held, HeldTarget));
    std::printf("  held %.1f MB against %.1f MB opening the case with a uniform U; %.2f x once the allocator gave "
                "back what it could (%.1f MB against %.1f MB)\n",
                received.held / 1e6, uniform.held / 1e6, trimmed, received.trimmed / 1e6, uniform.trimmed / 1e6);
    std::printf("  peak while opening %.2f x the file (%.1f MB against %.1f MB)\n", peak, received.peak / 1e6,
                uniform.peak / 1e6);
    return verdicts.exitStatus();
}
