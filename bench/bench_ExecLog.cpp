// Cost of one log-pane refresh (the tail of the run log) on a 2 MB log and
// on a 500 MB log made here, measured in the same run: reading from the
// file's end, the two cost about the same. The whole-file read the tail
// would otherwise need is timed beside it.

#include "ExecLog.h"
#include "LogTailRule.h"
#include "MachineLoad.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>

namespace {

// A solver log: time steps of a dozen lines each, until \a bytes are written.
bool writeLog(const QString &path, qint64 bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QByteArray chunk;
    for (int step = 0; chunk.size() < 1024 * 1024; ++step) {
        chunk += "Courant Number mean: 0.0123 max: 0.4567\nInterface Courant Number mean: 0 max: 0\n"
                 "deltaT = 0.00123\nTime = " + QByteArray::number(step * 0.00123) + "\n\n"
                 "PIMPLE: iteration 1\nMULES: Solving for alpha.water\n"
                 "DICPCG:  Solving for p_rgh, Initial residual = 0.0012, Final residual = 1e-08, No Iterations 12\n"
                 "time step continuity errors : sum local = 1e-09, global = 1e-12, cumulative = 1e-10\n"
                 "ExecutionTime = 12.34 s  ClockTime = 13 s\n\n";
    }
    for (qint64 written = 0; written < bytes; written += chunk.size()) {
        if (file.write(chunk) != chunk.size())
            return false;
    }
    return true;
}

// The best of \a repeats calls, in microseconds.
template <class F>
double bestMicroseconds(int repeats, F call)
{
    qint64 best = -1;
    for (int r = 0; r < repeats; ++r) {
        QElapsedTimer timer;
        timer.start();
        call();
        const qint64 elapsed = timer.nsecsElapsed();
        if (best < 0 || elapsed < best)
            best = elapsed;
    }
    return best / 1000.0;
}

QString wholeReadTail(const QString &path, int lines)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    return LogTailRule::tailOf(QString::fromUtf8(file.readAll()), lines);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const BenchSupport::MachineLoad load;
    QTemporaryDir dir;
    const QString small = dir.filePath(QStringLiteral("small.log"));
    const QString large = dir.filePath(QStringLiteral("large.log"));
    if (!writeLog(small, 2LL * 1024 * 1024) || !writeLog(large, 500LL * 1024 * 1024)) {
        std::fprintf(stderr, "bench_ExecLog: the logs could not be written in %s\n", qPrintable(dir.path()));
        return 1;
    }
    const ExecLog smallLog(small, dir.path());
    const ExecLog largeLog(large, dir.path());
    if (smallLog.tail(50) != wholeReadTail(small, 50)) {
        std::fprintf(stderr, "bench_ExecLog: the tail differs from the whole-read rule\n");
        return 1;
    }

    QString sink;
    const double tailSmall = bestMicroseconds(50, [&] { sink = smallLog.tail(50); });
    const double tailLarge = bestMicroseconds(50, [&] { sink = largeLog.tail(50); });
    const double wholeSmall = bestMicroseconds(10, [&] { sink = wholeReadTail(small, 50); });
    const double wholeLarge = bestMicroseconds(1, [&] { sink = wholeReadTail(large, 50); });

    std::printf("log refresh (tail of 51 lines), best of repeated calls\n");
    std::printf("  2 MB log:   tail read from the end %10.1f us, whole-file read %12.1f us\n", tailSmall, wholeSmall);
    std::printf("  500 MB log: tail read from the end %10.1f us, whole-file read %12.1f us\n", tailLarge, wholeLarge);
    std::printf("ratio 500 MB / 2 MB, tail from the end: %.2f (about 1: independent of the log's size)\n",
                tailLarge / tailSmall);
    std::printf("ratio whole-file read / tail from the end: 2 MB %.0f, 500 MB %.0f\n", wholeSmall / tailSmall,
                wholeLarge / tailLarge);
    return 0;
}
