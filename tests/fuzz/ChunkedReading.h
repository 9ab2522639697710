#pragma once

// What the fuzz targets of the run readers share: an input handed to a reader
// whole and in random pieces (cut where a writer may stop, read with random
// budgets), and the check that a chart series fed as the pieces came keeps
// the points its whole series gives.

#include "FuzzSupport.h"
#include "PlainDecimation.h"
#include "SeriesDecimation.h"

#include <QVector>

#include <algorithm>
#include <cmath>
#include <functional>
#include <random>

namespace ChunkedReading {

/// A seed drawn from the input, so that a crashing input replays the same pieces.
inline quint32 seedOf(const uint8_t *data, size_t size)
{
    quint32 h = 2166136261u;
    for (size_t i = 0; i < size; ++i)
        h = (h ^ data[i]) * 16777619u;
    return h;
}

/// Line limits to run with: a small one makes long lines common.
inline qint64 lineLimitOf(quint32 seed)
{
    static const qint64 limits[] = {16 * 1024 * 1024, 40, 200};
    return limits[seed % 3];
}

/// Appends the input to \a path in random pieces; after each, \a update runs
/// with a random budget (negative: none) one or more times. At the end
/// \a update runs without a budget until \a hasUnread is false.
inline void writeInPieces(const QString &path, const uint8_t *data, size_t size, quint32 seed,
                          const std::function<void(qint64)> &update, const std::function<bool()> &hasUnread)
{
    std::minstd_rand random(seed | 1u);
    FuzzSupport::writeFile(path, data, 0);
    size_t written = 0;
    while (written < size) {
        const size_t piece = std::min(size - written, size_t(1 + random() % (size / 4 + 8)));
        QFile file(path);
        if (!file.open(QIODevice::Append)
            || file.write(reinterpret_cast<const char *>(data + written), qint64(piece)) != qint64(piece))
            FuzzSupport::fail("the input can be appended to the working folder");
        file.close();
        written += piece;
        for (int reads = 1 + int(random() % 2); reads > 0; --reads)
            update(random() % 3 == 0 ? -1 : qint64(1 + random() % 64));
    }
    update(-1);
    for (int guard = 0; hasUnread() && guard < 1000; ++guard)
        update(-1);
}

/// A chart series fed the samples of a growing series as they come.
class FedSeries
{
public:
    explicit FedSeries(int columns)
        : decimator(columns)
    {
    }
    /// Takes what \a x and \a y gained; \a generation changes when they were emptied or cut back.
    void follow(const QVector<double> &x, const QVector<double> &y, int generation)
    {
        if (generation != seen || x.size() < decimator.taken())
            decimator.clear();
        seen = generation;
        const int count = std::min(x.size(), y.size());
        const int from = int(decimator.taken());
        if (count > from)
            decimator.append(x.constData() + from, y.constData() + from, count - from);
    }
    QVector<QPointF> points() const { return decimator.points(); }

private:
    SeriesDecimator decimator;
    int seen = -1;
};

/// The points of a series fed in pieces must be those of its whole series.
inline void checkFed(const FedSeries &fed, const QVector<double> &x, const QVector<double> &y, int columns)
{
    const QVector<QPointF> expected = PlainDecimation::points(x, y, columns);
    const QVector<QPointF> got = fed.points();
    if (got.size() != expected.size())
        FuzzSupport::fail("a series fed in pieces keeps as many points as its whole series gives");
    for (int i = 0; i < got.size(); ++i) {
        if (got[i].x() != expected[i].x() || got[i].y() != expected[i].y())
            FuzzSupport::fail("a series fed in pieces keeps the points its whole series gives");
    }
}

} // namespace ChunkedReading
