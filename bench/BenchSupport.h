#pragma once

// Measuring helpers shared by the chart benchmarks: a baseline of reading the
// same bytes, medians of repeated ticks, and the decimation of a long series.

#include "BenchVerdicts.h"
#include "SeriesDecimation.h"

#include <QElapsedTimer>
#include <QFile>
#include <QStringList>
#include <QVector>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <utility>

namespace BenchSupport {

/// Nanoseconds taken by \a work.
inline qint64 timed(const std::function<void()> &work)
{
    QElapsedTimer timer;
    timer.start();
    work();
    return timer.nsecsElapsed();
}

inline qint64 median(QVector<qint64> values)
{
    std::sort(values.begin(), values.end());
    return values.isEmpty() ? 0 : values.at(values.size() / 2);
}

/// Reads every byte of \a paths in large slices and does nothing with them:
/// the least any reader of these files has to spend.
inline qint64 readBytes(const QStringList &paths, qint64 *total = nullptr)
{
    QByteArray buffer(4 * 1024 * 1024, Qt::Uninitialized);
    qint64 bytes = 0;
    const qint64 ns = timed([&] {
        for (const QString &path : paths) {
            QFile file(path);
            if (!file.open(QIODevice::ReadOnly))
                continue;
            qint64 got = 0;
            while ((got = file.read(buffer.data(), buffer.size())) > 0)
                bytes += got;
        }
    });
    if (total)
        *total = bytes;
    return ns;
}

inline qint64 fileSize(const QStringList &paths)
{
    qint64 size = 0;
    for (const QString &path : paths)
        size += QFile(path).size();
    return size;
}

inline double megabytesPerSecond(qint64 bytes, qint64 ns)
{
    return ns > 0 ? bytes / 1e6 / (ns / 1e9) : 0.0;
}

/// What one reader cost on one set of generated files.
struct ReadFigures
{
    qint64 bytes = 0;
    qint64 readNs = 0;  ///< reading the bytes only
    qint64 parseNs = 0; ///< the reader's first update, which reads everything
    qint64 tickNs = 0;  ///< median update after one tick's worth was appended
    int points = 0;     ///< points of one series at the end
};

/// Prints the figures of the small and the big files and their ratios, the
/// tick ratio judged in \a verdicts: not measured when a reader took no
/// point from its files.
inline void printFigures(const char *files, const char *tick, const ReadFigures &small, const ReadFigures &big,
                         Verdicts &verdicts)
{
    for (const auto &[name, f] : {std::pair<const char *, ReadFigures>{"1 MB", small}, {"big", big}}) {
        std::printf("%-4s %s (%.1f MB, %d points a series): read %.1f ms (%.0f MB/s), full parse %.1f ms (%.0f MB/s), "
                    "tick after %s %.3f ms\n",
                    name, files, f.bytes / 1e6, f.points, f.readNs / 1e6, megabytesPerSecond(f.bytes, f.readNs),
                    f.parseNs / 1e6, megabytesPerSecond(f.bytes, f.parseNs), tick, f.tickNs / 1e6);
    }
    const double ratio = double(big.tickNs) / small.tickNs;
    std::printf("tick ratio big/1 MB: %.2f (target <= 1.5): %s\n", ratio,
                small.points > 0 && big.points > 0 ? verdicts.atMost(ratio, 1.5) : verdicts.notMeasured());
    std::printf("full parse against reading the bytes (big): %.2f x the read time, %.0f MB/s\n",
                double(big.parseNs) / big.readNs, megabytesPerSecond(big.bytes, big.parseNs));
    std::printf("a tick that parsed the big files again would take %.0f ms, %.0f x the incremental tick\n",
                big.parseNs / 1e6, double(big.parseNs) / big.tickNs);
}

/// The points a chart widget receives for a series of \a count samples on a
/// plot 2,000 pixels wide, against 2,000 samples. Drawing them is measured by
/// reportDrawing (BenchChartDrawing.h), which needs the widgets library.
inline void reportDecimation()
{
    const int columns = 2000;
    auto series = [](int count, QVector<double> &x, QVector<double> &y) {
        x.resize(count);
        y.resize(count);
        for (int i = 0; i < count; ++i) {
            x[i] = i * 0.001;
            y[i] = std::sin(i * 0.0001) + ((i % 13) * 7 % 13) * 0.01;
        }
    };
    QVector<double> bigX, bigY, smallX, smallY;
    series(1000000, bigX, bigY);
    series(columns, smallX, smallY);
    QVector<qint64> big, small;
    int kept = 0;
    for (int r = 0; r < 7; ++r) {
        big.append(timed([&] { kept = decimateForDrawing(bigX, bigY, columns).size(); }));
        small.append(timed([&] { decimateForDrawing(smallX, smallY, columns); }));
    }
    std::printf("decimation for a %d-pixel plot: 10^6 points -> %d points in %.2f ms; %d points in %.3f ms\n",
                columns, kept, median(big) / 1e6, columns, median(small) / 1e6);
    std::printf("  (the chart then draws at most %d points however long the series)\n", 4 * columns);
}

} // namespace BenchSupport
