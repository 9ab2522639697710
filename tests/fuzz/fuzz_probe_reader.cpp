// libFuzzer target for the point-probe reader: any probe file, appended in
// random pieces and read with random budgets, must give the samples the whole
// file gives, and a chart series fed as the pieces came must keep the points
// of the whole series. Lines over a small line limit are skipped the same
// way both times.

#include "ChunkedReading.h"
#include "PointProbeReader.h"

#include <QDir>

using namespace ChunkedReading;

namespace {

const int Columns = 3;

// The places of the probes a fuzzed file may name in its header ("# Probe 0 (0 0 0)").
const QVector<PointProbeReader::Position> Places{{0, 0, 0}, {1, 0, 0}, {2, 0, 0}};

QString dump(const PointProbeReader &reader)
{
    QString text = QStringLiteral("components %1\ntimes").arg(reader.components());
    for (double t : reader.times())
        text += QLatin1Char(' ') + QString::number(t, 'g', 17);
    for (int probe = 0; probe < reader.probeCount(); ++probe) {
        for (int c = 0; c < reader.components(); ++c) {
            text += QStringLiteral("\nprobe %1.%2").arg(probe).arg(c);
            for (double v : reader.column(probe, c))
                text += QLatin1Char(' ') + QString::number(v, 'g', 17);
        }
    }
    return text + QStringLiteral("\nskipped ") + QString::number(reader.skippedFiles().size());
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    return FuzzSupport::startQuietCore(argc, argv);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const quint32 seed = seedOf(data, size);
    const qint64 limit = lineLimitOf(seed);
    const int probes = 1 + int(seed / 3 % 3);
    const int kept = int(seed / 9 % 3) - 1; // -1: every probe
    const QString wholeFolder = FuzzSupport::workDir().filePath("whole");
    const QString piecesFolder = FuzzSupport::workDir().filePath("pieces");
    QDir(piecesFolder).removeRecursively();

    FuzzSupport::writeFile(wholeFolder + "/0/U", data, size);
    PointProbeReader whole(wholeFolder, "U", Places.mid(0, probes), PointProbeReader::DefaultWritePrecision, limit);
    whole.keepOnly(kept);
    whole.update();
    if (whole.hasUnread())
        FuzzSupport::fail("a read without a budget reads to the end");

    PointProbeReader pieces(piecesFolder, "U", Places.mid(0, probes), PointProbeReader::DefaultWritePrecision, limit);
    pieces.keepOnly(kept);
    FedSeries fed(Columns);
    writeInPieces(
        piecesFolder + "/0/U", data, size, seed,
        [&](qint64 budget) {
            pieces.update(budget);
            fed.follow(pieces.times(), pieces.column(std::max(0, pieces.keptProbe()), 0), pieces.generation());
        },
        [&] { return pieces.hasUnread(); });

    if (dump(pieces) != dump(whole))
        FuzzSupport::fail("the probe file read in pieces gives the samples of the whole file");
    checkFed(fed, whole.times(), whole.column(std::max(0, whole.keptProbe()), 0), Columns);
    return 0;
}
