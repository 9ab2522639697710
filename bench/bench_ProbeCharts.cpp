// What a probe-chart tick costs when the probe files ("U" and "p" of ten
// probes) hold 700 MB against 1 MB, each after one more sample was appended,
// and how fast the files parse compared with only reading their bytes, all
// measured in one run. The files are generated under /tmp and removed at the end.
//
// Usage: bench_ProbeCharts [size of the big files in MB, default 700]

#include "BenchSupport.h"
#include "PointProbeReader.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>

using namespace BenchSupport;

namespace {

constexpr int Probes = 10;

QByteArray header()
{
    QByteArray text;
    for (int i = 0; i < Probes; ++i)
        text += "# Probe " + QByteArray::number(i) + " (" + QByteArray::number(i * 0.5) + " 0.05 0.25)\n";
    text += "#       Probe";
    for (int i = 0; i < Probes; ++i)
        text += "             " + QByteArray::number(i);
    return text + "\n#        Time\n";
}

/// One sample line of each file, as the probes function object writes them at writePrecision 6.
void sample(int index, QByteArray &u, QByteArray &p)
{
    char cell[128];
    const double time = index * 0.00125;
    std::snprintf(cell, sizeof cell, "%13.6g", time);
    u += cell;
    p += cell;
    for (int i = 0; i < Probes; ++i) {
        const double phase = index * 0.01 + i;
        std::snprintf(cell, sizeof cell, "             (%.6g %.6g %.6g)", 0.3 * std::sin(phase), 0.0,
                      0.1 * std::cos(phase));
        u += cell;
        std::snprintf(cell, sizeof cell, "%14.6g", 2447.54 + 50 * std::sin(phase));
        p += cell;
    }
    u += '\n';
    p += '\n';
}

/// Writes "U" and "p" of at least \a bytes together; returns the samples written.
int writeProbes(const QString &folder, qint64 bytes)
{
    QFile u(folder + QStringLiteral("/U"));
    QFile p(folder + QStringLiteral("/p"));
    if (!u.open(QIODevice::WriteOnly) || !p.open(QIODevice::WriteOnly))
        return -1;
    u.write(header());
    p.write(header());
    QByteArray uText, pText;
    int samples = 0;
    while (u.size() + p.size() + uText.size() + pText.size() < bytes) {
        sample(++samples, uText, pText);
        if (uText.size() > 8 * 1024 * 1024) {
            u.write(uText);
            p.write(pText);
            uText.clear();
            pText.clear();
        }
    }
    u.write(uText);
    p.write(pText);
    return samples;
}

void appendSample(const QString &folder, int index)
{
    QByteArray uText, pText;
    sample(index, uText, pText);
    QFile u(folder + QStringLiteral("/U"));
    QFile p(folder + QStringLiteral("/p"));
    if (u.open(QIODevice::Append) && p.open(QIODevice::Append)) {
        u.write(uText);
        p.write(pText);
    }
}

ReadFigures measure(const QString &probesFolder, qint64 size)
{
    ReadFigures f;
    const QString folder = probesFolder + QStringLiteral("/0");
    QDir().mkpath(folder);
    int samples = writeProbes(folder, size);
    const QStringList files{folder + QStringLiteral("/U"), folder + QStringLiteral("/p")};
    f.bytes = fileSize(files);
    readBytes(files); // same page-cache state for both measurements
    f.readNs = readBytes(files);

    PointProbeReader velocity(probesFolder, QStringLiteral("U"), Probes);
    PointProbeReader pressure(probesFolder, QStringLiteral("p"), Probes);
    f.parseNs = timed([&] {
        velocity.update();
        pressure.update();
    });

    // A chart tick during a run: the solver wrote one more sample since the last one.
    QVector<qint64> ticks;
    for (int r = 0; r < 25; ++r) {
        appendSample(folder, ++samples);
        ticks.append(timed([&] {
            velocity.update();
            pressure.update();
        }));
    }
    f.tickNs = median(ticks);
    f.points = velocity.times().size();
    return f;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const qint64 bigMB = argc > 1 ? QByteArray(argv[1]).toLongLong() : 700;
    QTemporaryDir dir(QStringLiteral("/tmp/bench_ProbeCharts-XXXXXX"));
    if (!dir.isValid())
        return 1;

    const ReadFigures small = measure(dir.filePath(QStringLiteral("small/probes")), 1000000);
    const ReadFigures big = measure(dir.filePath(QStringLiteral("big/probes")), bigMB * 1000000);
    QDir(dir.filePath(QStringLiteral("big"))).removeRecursively();
    printFigures("probe files U and p", "one sample", small, big);
    reportDecimation();
    return 0;
}
