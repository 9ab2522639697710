// Opening received cases that hold big case files with Load Project on a
// 1366 x 768 window, and the page of a big controlDict, while a 20 ms timer
// of the window's thread ticks. Each case is a received damBreak:
//   - its 0.orig/U holding a nonuniform internalField of millions of
//     vectors, as after a run (by default about 100 MB), against the same
//     case with the tutorial's uniform U;
//   - its constant/transportProperties a sparse file of 20 GB, and its
//     system/controlDict holding 200,000 keys or one list of 20 M numbers
//     (40 MB), each against the case whose controlDict holds 1,000 keys;
//     the Parameters page of each controlDict is opened too.
// Targets: the window answers throughout: the longest gap of the timer until
// 2 s after the opening, and until 2 s after the page opened, at most 1 s;
// the peak memory the opening of the big U adds at most 2.5 x the file.
// Also printed: the time the project model takes to read the case with the
// big U, against reading the file's bytes and the case with a uniform U.
// Prints each figure with its verdict; the exit status is 1 when a target
// is not met or not measured.
//
// Usage: bench_BigDictionary [--megabytes N] [--keys N] [--numbers N]

#include "BenchMemory.h"
#include "BenchVerdicts.h"
#include "BigDictionaries.h"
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
#include <QThread>
#include <QTreeWidget>

#include <cmath>
#include <cstdio>

namespace {

const qint64 GapTargetMs = 1000;
const double MemoryTarget = 2.5;
const qint64 SparseBytes = qint64(20) << 30;
/// A file read within this time of being written is read again by the next
/// reader (its times may not yet tell a change); the cases are older when opened.
const int SettleMs = 2100;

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

/// One received case and what was measured on it; -1 where it was not.
struct Case
{
    const char *name;
    QString folder;
    /// The big file, whose size the peak memory is judged against.
    QString file;
    /// Its controlDict is big: the Parameters page is opened too.
    bool page = false;
    qint64 openedMs = -1;
    qint64 gapMs = -1;
    qint64 gapEndedMs = -1; ///< when the longest gap ended, after the click
    qint64 pageMs = -1;
    qint64 pageGapMs = -1;
    qint64 pageGapEndedMs = -1;
    qint64 peak = -1; ///< the peak memory of the opening beyond the memory before it
};

/// Opens the case with Load Project in a new window, and then its
/// Parameters page when it has a big controlDict, each timed from the click
/// until 2 s after it returned.
void measure(Case &c, const QString &recentFile)
{
    MessageRecorder boxes;
    MainTIDLOX window(QString(), nullptr, recentFile);
    BenchSupport::showSettled(window);
    FileChooserRecorder picked;
    picked.answer(c.folder);
    auto *load = window.findChild<QPushButton *>(QStringLiteral("btnOptionsStartLoad"));
    const auto *name = window.findChild<QPushButton *>(QStringLiteral("btnNameProject"));
    if (!load || !name)
        return;
    const qint64 before = BenchSupport::residentBytes(true);
    const bool peakKnown = BenchSupport::resetPeak();
    BenchSupport::TimerGap gap;
    gap.start();
    load->click();
    // What the opening leaves to the event loop is timed too.
    c.openedMs = gap.elapsed();
    gap.runUntil(c.openedMs + 2000);
    const qint64 longest = gap.stop();
    const qint64 longestEnded = gap.longestEndedAt();
    const qint64 peak = BenchSupport::peakBytes();
    // A case file shown read only, or taken as defaults, is told in a box: that box is expected.
    if (name->text() != QFileInfo(c.folder).fileName()) {
        std::fprintf(stderr, "%s did not open: %s\n", qPrintable(c.folder), qPrintable(boxes.texts().join('|')));
        return;
    }
    c.gapMs = longest;
    c.gapEndedMs = longestEnded;
    if (peakKnown && peak >= 0 && before >= 0)
        c.peak = peak - before;
    if (!c.page)
        return;
    auto *parameters = window.findChild<QPushButton *>(QStringLiteral("btnParameters"));
    if (!parameters)
        return;
    gap.start();
    parameters->click();
    c.pageMs = gap.elapsed();
    gap.runUntil(c.pageMs + 2000);
    const qint64 pageGap = gap.stop();
    const qint64 pageGapEnded = gap.longestEndedAt();
    const auto *tree = window.findChild<QTreeWidget *>(QStringLiteral("treeInput"));
    if (!tree || tree->topLevelItemCount() == 0) {
        std::fprintf(stderr, "the Parameters page of %s did not open\n", qPrintable(c.folder));
        return;
    }
    c.pageGapMs = pageGap;
    c.pageGapEndedMs = pageGapEnded;
}

double ratio(qint64 a, qint64 b)
{
    return a >= 0 && b > 0 ? double(a) / double(b) : std::nan("");
}

/// The gap's line: its verdict, when it ended, and its ratio to \a baseline's.
void printGap(BenchSupport::Verdicts &verdicts, const char *what, const Case &c, qint64 gap, qint64 ended,
              qint64 took, const Case &baseline, qint64 baselineGap)
{
    std::printf("%s, %s: longest gap of a 20 ms timer until 2 s after %lld ms (target <= %lld ms): %lld ms (ended "
                "%lld ms after the click), %s\n",
                c.name, what, static_cast<long long>(took), static_cast<long long>(GapTargetMs),
                static_cast<long long>(gap), static_cast<long long>(ended),
                gap < 0 ? verdicts.notMeasured() : verdicts.judge(gap <= GapTargetMs));
    std::printf("  %.1f x the gap of %s (%lld ms)\n", ratio(gap, baselineGap), baseline.name,
                static_cast<long long>(baselineGap));
}

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    int megabytes = 100;
    int keys = 200000;
    qint64 numbers = 20000000;
    const QStringList arguments = application.arguments();
    for (int i = 1; i + 1 < arguments.size(); i += 2) {
        if (arguments.at(i) == QLatin1String("--megabytes"))
            megabytes = arguments.at(i + 1).toInt();
        else if (arguments.at(i) == QLatin1String("--keys"))
            keys = arguments.at(i + 1).toInt();
        else if (arguments.at(i) == QLatin1String("--numbers"))
            numbers = arguments.at(i + 1).toLongLong();
    }
    const BenchSupport::MachineLoad load;
    QTemporaryDir dir(QDir::tempPath() + QStringLiteral("/bench_BigDictionary-XXXXXX"));
    const ReceivedCase::SmallAndBig fields = ReceivedCase::smallAndBigDamBreak(dir.path(), megabytes * 1000000LL);
    const QString transport = dir.filePath(QStringLiteral("sparse"));
    const QString sparse = transport + QStringLiteral("/constant/transportProperties");
    bool made = !fields.field.isEmpty() && BigDictionaries::makeCase(transport, QByteArray())
                && QFile(sparse).resize(SparseBytes);
    QList<Case> cases = {{"the case with a uniform U", fields.small, QString()},
                         {"the case with a U given cell by cell", fields.big, fields.field},
                         {"the controlDict of 1,000 keys", dir.filePath(QStringLiteral("keys1000")), QString(), true},
                         {"the sparse transportProperties of 20 GB", transport, sparse},
                         {"the controlDict of many keys", dir.filePath(QStringLiteral("keys")), QString(), true},
                         {"the controlDict of one long list", dir.filePath(QStringLiteral("list")), QString(), true}};
    made = made && BigDictionaries::makeCase(cases[2].folder, BigDictionaries::plainKeys(1000))
           && BigDictionaries::makeCase(cases[4].folder, BigDictionaries::plainKeys(keys))
           && BigDictionaries::makeCase(cases[5].folder, BigDictionaries::longList(numbers));
    if (!made) {
        std::fprintf(stderr, "the projects could not be made in %s from %s\n", qPrintable(dir.path()),
                     qPrintable(ReceivedCase::TutorialsRoot));
        return 1;
    }
    for (Case &c : cases) {
        if (c.page)
            c.file = c.folder + QStringLiteral("/system/controlDict");
    }
    const qint64 bytes = QFileInfo(fields.field).size();
    const qint64 bytesMs = timeBytes(fields.field);
    const qint64 smallMs = timeLoad(fields.small);
    const qint64 bigMs = timeLoad(fields.big);
    QThread::msleep(SettleMs);
    const QString recent = dir.filePath(QStringLiteral("recentProject.dat"));
    for (Case &c : cases)
        measure(c, recent);

    BenchSupport::Verdicts verdicts;
    const Case &uniform = cases.at(0);
    const Case &field = cases.at(1);
    const Case &thousand = cases.at(2);
    std::printf("%s (%.0f MB), Load Project: the opening took %.2f s (uniform U: %.2f s)\n", field.name, bytes / 1e6,
                field.openedMs / 1e3, uniform.openedMs / 1e3);
    printGap(verdicts, "Load Project", field, uniform.gapMs < 0 ? -1 : field.gapMs, field.gapEndedMs, field.openedMs,
             uniform, uniform.gapMs);
    const double peak = field.peak >= 0 && uniform.peak >= 0 ? double(field.peak - uniform.peak) / bytes
                                                             : std::nan("");
    std::printf("  peak memory the opening adds %.0f MB, against %.0f MB opening the case with a uniform U: %.2f x "
                "the file (target <= %.1f): %s\n",
                field.peak / 1e6, uniform.peak / 1e6, peak, MemoryTarget, verdicts.atMost(peak, MemoryTarget));
    std::printf("  the project model reads the case in %.2f s, %.0f x reading the file's bytes (%lld ms), %.0f x the "
                "case with a uniform U (%lld ms)\n",
                bigMs / 1e3, ratio(bigMs, bytesMs), static_cast<long long>(bytesMs), ratio(bigMs, smallMs),
                static_cast<long long>(smallMs));
    for (int i = 3; i < cases.size(); ++i) {
        const Case &c = cases.at(i);
        std::printf("\n%s (%.1f MB on disk as its size says), Load Project took %.2f s; %s's %.2f s\n", c.name,
                    QFileInfo(c.file).size() / 1e6, c.openedMs / 1e3, thousand.name, thousand.openedMs / 1e3);
        printGap(verdicts, "Load Project", c, thousand.gapMs < 0 ? -1 : c.gapMs, c.gapEndedMs, c.openedMs, thousand,
                 thousand.gapMs);
        if (c.page)
            printGap(verdicts, "its Parameters page", c, thousand.pageGapMs < 0 ? -1 : c.pageGapMs, c.pageGapEndedMs,
                     c.pageMs, thousand, thousand.pageGapMs);
    }
    return verdicts.exitStatus();
}
