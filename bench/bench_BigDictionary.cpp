// Opening a received case whose 0.orig/U holds a nonuniform internalField
// of millions of vectors (as after a run; by default about 100 MB) with Load
// Project on a 1366 x 768 window. Target: the window answers throughout, a
// 20 ms timer's longest gap until 2 s after the opening at most 1 s; printed against
// the same gap opening the case with a uniform U. Also printed: the time the
// project model takes to read the case, against reading the file's bytes
// and the case with a uniform U. Prints each figure with its verdict; the
// exit status is 1 when the target is not met or not measured.
//
// Usage: bench_BigDictionary [--megabytes N]

#include "BenchVerdicts.h"
#include "FileChooserRecorder.h"
#include "MachineLoad.h"
#include "MainTIDLOX.h"
#include "MessageRecorder.h"
#include "ProcessProject.h"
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

const qint64 GapTargetMs = 1000;

/// Milliseconds ProcessProject takes to read the project in \a folder; -1 when it fails.
qint64 timeLoad(const QString &folder)
{
    QElapsedTimer clock;
    clock.start();
    ProcessProject loaded(folder);
    QString failed;
    if (loaded.loadProject(failed) != 0) {
        std::fprintf(stderr, "%s did not load: %s\n", qPrintable(folder), qPrintable(failed + ' ' + loaded.loadError()));
        return -1;
    }
    return clock.elapsed();
}

/// Milliseconds reading the bytes of \a path takes; -1 when it cannot be read.
qint64 timeBytes(const QString &path)
{
    QElapsedTimer clock;
    clock.start();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.readAll().size() != file.size())
        return -1;
    return clock.elapsed();
}

/// The longest gap in ms of a 20 ms timer while Load Project opens \a folder
/// in a new window, until 2 s after the click returned (after \a openedMs);
/// -1 when it did not open.
qint64 longestGapOpening(const QString &folder, const QString &recentFile, qint64 &openedMs)
{
    MessageRecorder boxes;
    MainTIDLOX window(QString(), nullptr, recentFile);
    BenchSupport::showSettled(window);
    FileChooserRecorder picked;
    picked.answer(folder);
    auto *load = window.findChild<QPushButton *>(QStringLiteral("btnOptionsStartLoad"));
    const auto *name = window.findChild<QPushButton *>(QStringLiteral("btnNameProject"));
    if (!load || !name)
        return -1;
    BenchSupport::TimerGap gap;
    gap.start();
    load->click();
    // What the opening leaves to the event loop is timed too.
    openedMs = gap.elapsed();
    gap.runUntil(openedMs + 2000);
    const qint64 longestGap = gap.stop();
    // The big U is shown read only (a page shows one uniform value): that box is expected.
    if (name->text() != QFileInfo(folder).fileName()) {
        std::fprintf(stderr, "%s did not open: %s\n", qPrintable(folder), qPrintable(boxes.texts().join('|')));
        return -1;
    }
    return longestGap;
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
    const qint64 bytesMs = timeBytes(field);
    const qint64 smallMs = timeLoad(small);
    const qint64 bigMs = timeLoad(big);
    const QString recent = dir.filePath(QStringLiteral("recentProject.dat"));
    qint64 smallOpenedMs = -1;
    qint64 bigOpenedMs = -1;
    const qint64 smallGap = longestGapOpening(small, recent, smallOpenedMs);
    const qint64 bigGap = longestGapOpening(big, recent, bigOpenedMs);
    const auto ratio = [](qint64 a, qint64 b) { return a >= 0 && b > 0 ? double(a) / double(b) : std::nan(""); };
    BenchSupport::Verdicts verdicts;
    std::printf("Load Project on the case with a U of %.0f MB: longest gap of a 20 ms timer until 2 s after %lld ms "
                "(target <= %lld ms): %s\n",
                bytes / 1e6, static_cast<long long>(bigGap), static_cast<long long>(GapTargetMs),
                bigGap < 0 || smallGap < 0 ? verdicts.notMeasured() : verdicts.judge(bigGap <= GapTargetMs));
    std::printf("  %.1f x the longest gap opening the case with a uniform U (%lld ms); the opening took %.2f s "
                "(uniform U: %.2f s)\n",
                ratio(bigGap, smallGap), static_cast<long long>(smallGap), bigOpenedMs / 1e3, smallOpenedMs / 1e3);
    std::printf("the project model reads the case in %.2f s, %.0f x reading the file's bytes (%lld ms), %.0f x the "
                "case with a uniform U (%lld ms)\n",
                bigMs / 1e3, ratio(bigMs, bytesMs), static_cast<long long>(bytesMs), ratio(bigMs, smallMs),
                static_cast<long long>(smallMs));
    return verdicts.exitStatus();
}
