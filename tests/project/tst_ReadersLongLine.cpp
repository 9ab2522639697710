// A run log or results file holding a line of 2.2 GB without a line break, as
// a broken writer leaves it (a sparse file here: it costs no disk). Every
// reader keeps going: it names the file once, later updates read no more
// than what was appended (the line is not read again, nor held in memory),
// and the lines after it are read. Before, the log tail read the whole file
// and aborted, the line reader overflowed an int buffer size past 2 GB, and
// each update read the unfinished line again.

#include "AppendedLinesReader.h"
#include "ExecLog.h"
#include "LineSetReader.h"
#include "OwnProcess.h"
#include "PointProbeReader.h"
#include "RunLogReader.h"
#include "SharedConstants.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>
#include <memory>

namespace {

const qint64 LineBytes = 2200LL * 1024 * 1024;
// What an update reads besides the appended bytes: the file's first 4 kB
// (which tell a replaced file from a grown one) and read buffering.
const qint64 Slack = 64 * 1024;

/// \a head, then zero bytes up to \a head's size plus LineBytes, as a hole.
bool writeSparse(const QString &path, const QByteArray &head)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(head) == head.size() && file.resize(head.size() + LineBytes);
}

bool append(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::Append) && file.write(bytes) == bytes.size();
}

QString pointsOf(const QVector<double> &x, const QVector<double> &y)
{
    QStringList points;
    for (int i = 0; i < x.size() && i < y.size(); ++i)
        points.append(QStringLiteral("(%1 %2)").arg(x.at(i)).arg(y.at(i)));
    return points.join(QLatin1Char(' '));
}

/// One reader as the table drives it.
struct Reader
{
    QString file;                       ///< the file holding the long line
    QByteArray head;                    ///< its lines before the long line
    QByteArray after;                   ///< appended after the long line
    std::function<void()> update;
    std::function<QStringList()> skipped;
    std::function<QString()> read;      ///< what the reader made of the lines
};

} // namespace

class tst_ReadersLongLine : public QObject
{
    Q_OBJECT

private slots:
    void readersSkipTheLine_data();
    void readersSkipTheLine();
    void logTailStopsAtTheLine();
    void lineSetFileIsLeftOut();
};

void tst_ReadersLongLine::readersSkipTheLine_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("expected");
    QTest::newRow("run log") << "run log" << "(0.1 0.01)" << "(0.1 0.01) (0.2 0.02)";
    QTest::newRow("point probes") << "probes" << "(0.1 2)" << "(0.1 2) (0.2 5)";
}

void tst_ReadersLongLine::readersSkipTheLine()
{
    QFETCH(QString, kind);
    QFETCH(QString, before);
    QFETCH(QString, expected);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    Reader r;
    std::unique_ptr<RunLogReader> log;
    std::unique_ptr<PointProbeReader> probes;
    if (kind == QLatin1String("run log")) {
        r.file = dir.filePath(QStringLiteral("TIDlox.log"));
        r.head = "Starting time loop\n\ndeltaT = 0.01\nTime = 0.1\n";
        r.after = "\ndeltaT = 0.02\nTime = 0.2\nEnd\n";
        log = std::make_unique<RunLogReader>(r.file);
        r.update = [&] { log->update(); };
        r.skipped = [&] { return log->skippedFiles(); };
        r.read = [&] { return pointsOf(log->deltaT().x, log->deltaT().y); };
    } else {
        r.file = dir.filePath(QStringLiteral("probes/0/U"));
        r.head = "# Probe 0 (0.5 0.05 0.25)\n0.1 (1 2 3)\n";
        r.after = "\n0.2 (4 5 6)\n";
        probes = std::make_unique<PointProbeReader>(dir.filePath(QStringLiteral("probes")), QStringLiteral("U"),
                                                    QVector<PointProbeReader::Position>{{0.5, 0.05, 0.25}});
        r.update = [&] { probes->update(); };
        r.skipped = [&] { return probes->skippedFiles(); };
        r.read = [&] { return pointsOf(probes->times(), probes->column(0, 1)); };
    }
    QVERIFY(writeSparse(r.file, r.head));

    // The first update reads the file once; the line is not kept.
    qint64 start = OwnProcess::bytesRead();
    r.update();
    QVERIFY(OwnProcess::bytesRead() - start <= r.head.size() + LineBytes + Slack);
    QCOMPARE(r.skipped(), QStringList{r.file});
    QCOMPARE(r.read(), before);

    start = OwnProcess::bytesRead();
    r.update();
    QVERIFY2(OwnProcess::bytesRead() - start <= Slack, "nothing appended: nothing read again");

    QVERIFY(append(r.file, r.after));
    start = OwnProcess::bytesRead();
    r.update();
    QVERIFY2(OwnProcess::bytesRead() - start <= r.after.size() + Slack, "only the appended bytes read");
    QCOMPARE(r.read(), expected);
    QCOMPARE(r.skipped(), QStringList{r.file});
}

void tst_ReadersLongLine::logTailStopsAtTheLine()
{
    // The log pane reads the log's end backwards: it stops one line limit
    // into the long line and shows the lines after it behind a note.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("TIDlox.log"));
    QVERIFY(writeSparse(path, "blockMesh\nEnd\n"));
    const ExecLog log(path, dir.path());
    const QString note = QLatin1Char('\n') + UserMsg.longLineSkipped + QStringLiteral("TIDlox.log");
    // The limit and the block of 64 kB in which it runs out.
    const qint64 bound = AppendedLinesReader::DefaultLineLimit + 2 * Slack;

    qint64 start = OwnProcess::bytesRead();
    QCOMPARE(log.tail(50), note);
    QVERIFY(OwnProcess::bytesRead() - start <= bound);

    QVERIFY(append(path, "\nsetFields\nEnd\n"));
    start = OwnProcess::bytesRead();
    QCOMPARE(log.tail(50), note + QStringLiteral("\nsetFields\nEnd"));
    QVERIFY(OwnProcess::bytesRead() - start <= bound);
}

void tst_ReadersLongLine::lineSetFileIsLeftOut()
{
    // A set's file is read whole; one of 2.2 GB is not read at all.
    QTemporaryDir dir;
    const QString line = dir.filePath(QStringLiteral("line"));
    const QString huge = line + QStringLiteral("/0.1/line1_alpha.water.xy");
    QVERIFY(writeSparse(huge, "0 1\n"));
    QVERIFY(QDir().mkpath(line + QStringLiteral("/0.2")));
    QVERIFY(append(line + QStringLiteral("/0.2/line1_alpha.water.xy"), "0 1\n0.5 1\n1 0\n"));
    LineSetReader reader(line, {QStringLiteral("line1")});
    const qint64 start = OwnProcess::bytesRead();
    QVERIFY(reader.update());
    QVERIFY(OwnProcess::bytesRead() - start <= Slack);
    QCOMPARE(reader.skippedFiles(), QStringList{huge});
    const ChartSeries levels = reader.freeSurface(QStringLiteral("line1"));
    QCOMPARE(pointsOf(levels.x, levels.y), QStringLiteral("(0.2 0)"));
    QVERIFY(!reader.update());
    QCOMPARE(reader.skippedFiles(), QStringList{huge});
}

QTEST_GUILESS_MAIN(tst_ReadersLongLine)
#include "tst_ReadersLongLine.moc"
