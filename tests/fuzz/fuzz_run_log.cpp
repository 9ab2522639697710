// libFuzzer target for the run-log reader: any log, appended in random pieces
// and read with random budgets, must give the series the whole log gives, and
// a chart series fed as the pieces came must keep the points of the whole
// series. Lines over a small line limit are skipped the same way both times.

#include "ChunkedReading.h"
#include "RunLogReader.h"

using namespace ChunkedReading;

namespace {

const int Columns = 3;

QString pointsText(const ChartSeries &series)
{
    QString text;
    for (int i = 0; i < series.size(); ++i)
        text += QString::number(series.x[i], 'g', 17) + QLatin1Char(' ') + QString::number(series.y[i], 'g', 17) + ';';
    return text;
}

QString dump(const RunLogReader &reader)
{
    QString text = QStringLiteral("deltaT ") + pointsText(reader.deltaT()) + QStringLiteral("\nclock ")
                   + pointsText(reader.executionClock()) + QLatin1Char('\n');
    for (const auto &[key, field] : reader.residualNames())
        text += key + QLatin1Char(' ') + field + QLatin1Char(' ') + pointsText(reader.residuals(field, key)) + '\n';
    return text + QStringLiteral("skipped ") + reader.skippedFiles().join(QLatin1Char(','));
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
    const QString wholePath = FuzzSupport::workDir().filePath("whole.log");
    const QString piecesPath = FuzzSupport::workDir().filePath("pieces.log");

    FuzzSupport::writeFile(wholePath, data, size);
    RunLogReader whole(wholePath, limit);
    whole.update();
    if (whole.hasUnread())
        FuzzSupport::fail("a read without a budget reads to the end");

    RunLogReader pieces(piecesPath, limit);
    FedSeries fed(Columns);
    writeInPieces(
        piecesPath, data, size, seed,
        [&](qint64 budget) {
            pieces.update(budget);
            fed.follow(pieces.deltaT().x, pieces.deltaT().y, pieces.generation());
        },
        [&] { return pieces.hasUnread(); });

    QString expected = dump(whole);
    expected.replace(wholePath, piecesPath);
    if (dump(pieces) != expected)
        FuzzSupport::fail("the log read in pieces gives the series of the whole log");
    checkFed(fed, whole.deltaT().x, whole.deltaT().y, Columns);
    return 0;
}
