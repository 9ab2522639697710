/*
 * Tests RunLogReader, which turns a solver run log into chart series. The series are time step
 * against time, execution time against clock time, and one initial-residual series per solver key
 * and field. Each test writes a log into a temporary directory made fresh by init, calls update
 * and compares a text dump of the series with the expected text. cleanup keeps the directory when
 * the test failed. The tables cover the line rules: which time a value belongs to, the 0.5
 * residual limit, unfinished last lines, several runs and utilities in one log, and the banner
 * that starts the latest run. Later tests feed a real log whole and in random pieces, and replace
 * or delete the file between updates to make the reader start over.
 */
#include "GoldenFile.h"
#include "RunLogReader.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>

namespace {

// The data directory comes from the TIDLOX_TEST_DATA_DIR macro at compile time.
const QString LogFixture = QStringLiteral(TIDLOX_TEST_DATA_DIR "/project/runlog/interFoam.log");

// Prints each point with 6 significant digits, e.g. x 0.1 and y 0.3 give "(0.1,0.3)". An empty
// series gives an empty string, so its dump line ends in ": ".
QString pointsText(const ChartSeries &series)
{
    QStringList points;
    for (int i = 0; i < series.size(); ++i)
        points.append(QStringLiteral("(%1,%2)").arg(series.x.at(i), 0, 'g', 6).arg(series.y.at(i), 0, 'g', 6));
    return points.join(QLatin1Char(' '));
}

/// Every series of the reader, one per line, residuals in the order met.
QString dump(const RunLogReader &reader)
{
    // The deltaT and clock lines are written even when empty, while residual lines appear only for
    // names the reader found, so "deltaT: \nclock: \n" is the dump of a log with no series.
    QString text = QStringLiteral("deltaT: ") + pointsText(reader.deltaT()) + QLatin1Char('\n');
    text += QStringLiteral("clock: ") + pointsText(reader.executionClock()) + QLatin1Char('\n');
    const auto names = reader.residualNames();
    // Each name is a pair of solver key (first) and field (second), while residuals takes the
    // field first.
    for (const auto &name : names)
        text += name.first + QLatin1Char(' ') + name.second + QStringLiteral(": ")
                + pointsText(reader.residuals(name.second, name.first)) + QLatin1Char('\n');
    return text;
}

QByteArray readAll(const QString &path)
{
    QFile file(path);
    // An unreadable fixture gives an empty array, which realLogGivesNothing-style checks catch
    // through isEmpty.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The default WriteOnly mode replaces the file's contents; piecesCutAnywhereGiveTheFullParse
// passes Append to grow the file instead.
bool writeFile(const QString &path, const QByteArray &bytes, QIODevice::OpenMode mode = QIODevice::WriteOnly)
{
    QFile file(path);
    return file.open(mode) && file.write(bytes) == bytes.size();
}

// Builds a solver line in the printed form with a fixed final residual and iteration count; only
// the key, the field and the initial residual vary.
QString solverLine(const QString &key, const QString &field, const QString &initial)
{
    return key + QStringLiteral("  Solving for ") + field + QStringLiteral(", Initial residual = ") + initial
           + QStringLiteral(", Final residual = 1e-08, No Iterations 2\n");
}

QString pRgh(const QString &initial)
{
    return solverLine(QStringLiteral("DICPCG:"), QStringLiteral("p_rgh"), initial);
}

// Series are taken only after this line, as the "no time loop, no series" row shows.
const QString Start = QStringLiteral("Starting time loop\n");

} // namespace

class TestRunLogReader : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void series_data();
    void series();
    void latestRunFromItsBanner_data();
    void latestRunFromItsBanner();
    void realLogGivesOnePointPerStep();
    void piecesCutAnywhereGiveTheFullParse();
    void changedLogRestarts_data();
    void changedLogRestarts();
    void missingLogGivesNothing();

private:
    // The path lies in the directory made by init, so each test function and each data row starts
    // without a log.
    QString logPath() const { return dir->filePath(QStringLiteral("TIDlox.log")); }

    std::unique_ptr<QTemporaryDir> dir;
};

void TestRunLogReader::init()
{
    dir = std::make_unique<QTemporaryDir>();
    QVERIFY(dir->isValid());
}

void TestRunLogReader::cleanup()
{
    // A failed test's directory is left on disk so its log can be inspected.
    dir->setAutoRemove(!QTest::currentTestFailed());
    dir.reset();
}

void TestRunLogReader::series_data()
{
    QTest::addColumn<QString>("log");
    QTest::addColumn<QString>("expected");

    // The dump of a log that gives no deltaT or clock point.
    const QString none = QStringLiteral("deltaT: \nclock: \n");
    // A time step is plotted at the time of the Time line after it: deltaT 0.002 before Time =
    // 0.003 gives (0.003,0.002).
    QTest::newRow("time step at the time line after it")
        << Start + "deltaT = 0.001\nTime = 0.001\ndeltaT = 0.002\nTime = 0.003\n"
        << "deltaT: (0.001,0.001) (0.003,0.002)\nclock: \n";
    // x is ClockTime and y is ExecutionTime.
    QTest::newRow("run time against clock time")
        << Start + "ExecutionTime = 12.5 s  ClockTime = 14 s\n"
        << "deltaT: \nclock: (14,12.5)\n";
    // An ExecutionTime line without ClockTime gives no point.
    QTest::newRow("run-time line with one number")
        << Start + "ExecutionTime = 12.5 s\nExecutionTime = 13 s  ClockTime = 15 s\n"
        << "deltaT: \nclock: (15,13)\n";
    // The limit is inclusive: 0.7 is dropped and 0.5 is drawn.
    QTest::newRow("residual above 0.5 left out, 0.5 kept")
        << Start + "Time = 0.1\n" + pRgh("0.7") + "Time = 0.2\n" + pRgh("0.5")
        << none + "DICPCG: p_rgh: (0.2,0.5)\n";
    // Only the first p_rgh line of a step counts, so the later 0.02 and 0.001 are ignored.
    QTest::newRow("a step's three p_rgh lines give its first residual at its time")
        << Start + "Time = 0.1\n" + pRgh("0.3") + pRgh("0.02") + pRgh("0.001") + "Time = 0.2\n" + pRgh("0.2")
               + pRgh("0.01")
        << none + "DICPCG: p_rgh: (0.1,0.3) (0.2,0.2)\n";
    // A first residual above the limit is not replaced by the step's later line, so step 0.1 has
    // no point.
    QTest::newRow("a dropped first residual drops the step")
        << Start + "Time = 0.1\n" + pRgh("0.9") + pRgh("0.02")
        << none + "DICPCG: p_rgh: \n";
    QTest::newRow("the last step at its own time")
        << Start + "Time = 0.1\n" + pRgh("0.3") + "Time = 0.2\n" + pRgh("0.25") + "ExecutionTime = 1 s  ClockTime = 1 s\n"
        << "deltaT: \nclock: (1,1)\nDICPCG: p_rgh: (0.1,0.3) (0.2,0.25)\n";
    // "Time   :" with a colon is a banner line, not a time line.
    QTest::newRow("banner time is no time line")
        << Start + "deltaT = 0.01\nTime   : 20:00:41\nTime = 0.01\n" + pRgh("0.1")
        << "deltaT: (0.01,0.01)\nclock: \nDICPCG: p_rgh: (0.01,0.1)\n";
    // The last deltaT has no time line after it yet, so it gives no point.
    QTest::newRow("a time step waits for its time line")
        << Start + "deltaT = 0.01\nTime = 0.01\ndeltaT = 0.02\n"
        << "deltaT: (0.01,0.01)\nclock: \n";
    // A last line without a newline is not parsed until it is finished.
    QTest::newRow("a cut last line waits")
        << Start + "deltaT = 0.01\nTime = 0.01\ndeltaT = 0.02\nTime = 0.03"
        << "deltaT: (0.01,0.01)\nclock: \n";
    QTest::newRow("a cut solver line waits")
        << Start + "Time = 0.01\nDICPCG:  Solving for p_rgh, Initial residual = 0.2"
        << none;
    QTest::newRow("solvers and fields apart")
        << Start + "Time = 0.1\n" + solverLine("smoothSolver:", "Ux", "0.3") + solverLine("smoothSolver:", "Uz", "0.2")
               + pRgh("0.1") + solverLine("GAMG:", "p_rgh", "0.05")
        << none + "smoothSolver: Ux: (0.1,0.3)\nsmoothSolver: Uz: (0.1,0.2)\nDICPCG: p_rgh: (0.1,0.1)\n"
                  "GAMG: p_rgh: (0.1,0.05)\n";
    // Solver lines before the first time line are dropped, so pcorr gets no series at all.
    QTest::newRow("solver lines before the first time line")
        << Start + pRgh("0.01") + solverLine("DICPCG:", "pcorr", "0") + "Time = 0.1\n" + pRgh("0.02")
        << none + "DICPCG: p_rgh: (0.1,0.02)\n";
    // A second start of the time loop replaces everything the first run gave.
    QTest::newRow("two runs give the last")
        << Start + "deltaT = 0.1\nTime = 0.1\n" + pRgh("0.1") + "ExecutionTime = 1 s  ClockTime = 1 s\nEnd\n"
               + "Exec   : interFoam\nTime   : 10:00:00\n" + Start + "deltaT = 0.2\nTime = 0.2\n" + pRgh("0.2")
               + "ExecutionTime = 2 s  ClockTime = 3 s\n"
        << "deltaT: (0.2,0.2)\nclock: (3,2)\nDICPCG: p_rgh: (0.2,0.2)\n";
    // Lines before the loop start and after End, including a utility's deltaT and Time lines, give
    // no point.
    QTest::newRow("utilities before and after a run left out")
        << "ExecutionTime = 0.5 s  ClockTime = 1 s\nEnd\n" + Start + "deltaT = 0.1\nTime = 0.1\n"
               + "ExecutionTime = 1 s  ClockTime = 1 s\nEnd\n"
               + "Exec   : decomposePar\ndeltaT = 9\nTime = 0\nExecutionTime = 2 s  ClockTime = 2 s\n"
        << "deltaT: (0.1,0.1)\nclock: (1,1)\n";
    // A new program's Exec banner ends the run even without an End line.
    QTest::newRow("a failed run ends at the next program's banner")
        << Start + "Time = 0.1\n" + pRgh("0.1") + "Exec   : setFields\nTime = 0\n" + pRgh("0.2")
        << none + "DICPCG: p_rgh: (0.1,0.1)\n";
    QTest::newRow("no time loop, no series")
        << "deltaT = 0.1\nTime = 0.1\n" + pRgh("0.1") + "ExecutionTime = 1 s  ClockTime = 1 s\n"
        << none;
    // A leading tab, a trailing space and a carriage return are tolerated.
    QTest::newRow("tabs and a carriage return")
        << Start + "\tdeltaT = 0.1\r\nTime = 0.1 \r\n" << "deltaT: (0.1,0.1)\nclock: \n";
}

void TestRunLogReader::series()
{
    QFETCH(QString, log);
    QFETCH(QString, expected);
    QVERIFY(writeFile(logPath(), log.toUtf8()));
    RunLogReader reader(logPath());
    reader.update();
    COMPARE_TEXT(dump(reader), expected);
}

// solver is passed to setSolver. Each expected text starts with the run and step counts, and every
// residual line ends with its LeftOut counts.
void TestRunLogReader::latestRunFromItsBanner_data()
{
    QTest::addColumn<QString>("log");
    QTest::addColumn<QString>("solver"); // controlDict's application
    QTest::addColumn<QString>("expected");

    // The Exec line names the program, and the other banner lines are there as a log holds them.
    const QString banner = QStringLiteral("Build  : v1912\nExec   : %1\nDate   : Jan 01 2024\nTime   : 10:00:00\n");
    const QString earlier = banner.arg("interFoam") + "Create time\n" + Start + "deltaT = 0.1\nTime = 9.1\n" + pRgh("0.3")
                            + "ExecutionTime = 1 s  ClockTime = 1 s\nEnd\n";
    // "Remove them and run", then Stop before the first "Time =": the
    // removed run's series must not stand for the new one's.
    QTest::newRow("a run stopped before its time loop")
        << earlier + "Removed: postProcessing/probes: 1 time folder (9)\n" + banner.arg("interFoam")
               + "Create time\nCreate mesh for time = 0\n"
        << "interFoam" << "runs 2, steps 0\ndeltaT: \nclock: \n";
    // Stopped before it printed even its banner: the window's report alone shows it.
    QTest::newRow("a run stopped before its banner")
        << earlier + "Removed before the run from t = 0 s:\n- postProcessing/line: 60 time folders (0.05 … 3)\n"
               + RunLogReader::stoppedReport("tiDlox") + '\n'
        << "tiDlox" << "runs 2, steps 0\ndeltaT: \nclock: \n";
    // A stop report whose command line wraps the solver in mpirun still counts as a run of tiDlox.
    QTest::newRow("a parallel run stopped before its banner")
        << earlier + RunLogReader::stoppedReport("mpirun -np 2 tiDlox -parallel") + '\n'
        << "tiDlox" << "runs 2, steps 0\ndeltaT: \nclock: \n";
    // Stopped halfway: its steps stay the latest run's.
    QTest::newRow("a run stopped after a step")
        << earlier + banner.arg("interFoam") + Start + "deltaT = 0.2\nTime = 0.2\n" + RunLogReader::stoppedReport("tiDlox")
               + "\n"
        << "tiDlox" << "runs 2, steps 1\ndeltaT: (0.2,0.2)\nclock: \n";
    // A stop report naming a program other than the solver starts no run, so the earlier run stays
    // the latest.
    QTest::newRow("a utility stopped after the run")
        << earlier + RunLogReader::stoppedReport("blockMesh") + '\n'
        << "tiDlox" << "runs 1, steps 1\ndeltaT: (9.1,0.1)\nclock: (1,1)\nDICPCG: p_rgh: (9.1,0.3) of 1\n";
    // A banner with no time loop after it still counts as a run; the foamDictionary banner after
    // the failure does not bring the earlier run back.
    QTest::newRow("a run that failed before its time loop")
        << earlier + banner.arg("interFoam") + "Create time\n--> FOAM FATAL ERROR:\ncannot find file\n"
               + banner.arg("foamDictionary")
        << "interFoam" << "runs 2, steps 0\ndeltaT: \nclock: \n";
    // A utility's banner after End does not count as a run, and its deltaT and Time lines are
    // ignored.
    QTest::newRow("a utility after the run leaves it the latest")
        << earlier + banner.arg("setFields") + "deltaT = 7\nTime = 0\nExecutionTime = 2 s  ClockTime = 2 s\nEnd\n"
        << "interFoam" << "runs 1, steps 1\ndeltaT: (9.1,0.1)\nclock: (1,1)\nDICPCG: p_rgh: (9.1,0.3) of 1\n";
    // The solver is recognised with "-parallel" after its name on the Exec line.
    QTest::newRow("the case's own solver, a parallel run")
        << earlier + banner.arg("tiDlox -parallel") + Start + "deltaT = 0.2\nTime = 0.2\n"
        << "tiDlox" << "runs 2, steps 1\ndeltaT: (0.2,0.2)\nclock: \n";
    // Not named as the case's solver, yet it runs a time loop.
    QTest::newRow("a solver of another name")
        << earlier + banner.arg("olaFlow") + Start + "deltaT = 0.2\nTime = 0.2\n"
        << "interFoam" << "runs 2, steps 1\ndeltaT: (0.2,0.2)\nclock: \n";
    // A diverging run: the chart draws what is at or below 0.5, and counts the rest.
    QTest::newRow("residuals left out, counted")
        << banner.arg("interFoam") + Start + "Time = 0.1\n" + pRgh("0.7") + pRgh("0.1") + "Time = 0.2\n" + pRgh("0.5")
               + "Time = 0.3\n" + pRgh("nan") + "Time = 0.4\n" + pRgh("1e+12") + "Time = 0.5\n" + pRgh("-nan")
        << "interFoam" << "runs 1, steps 5\ndeltaT: \nclock: \nDICPCG: p_rgh: (0.2,0.5) of 5, 2 above 0.5, 2 not numbers\n";
}

// The run charts show the run the log shows last, from its banner on, even
// one that made no step; a residual the chart leaves out is counted.
void TestRunLogReader::latestRunFromItsBanner()
{
    QFETCH(QString, log);
    QFETCH(QString, solver);
    QFETCH(QString, expected);
    QVERIFY(writeFile(logPath(), log.toUtf8()));
    RunLogReader reader(logPath());
    // The solver must be set before update for the banner rules to use it.
    reader.setSolver(solver);
    reader.update();
    QString text = QStringLiteral("runs %1, steps %2\ndeltaT: ").arg(reader.runs()).arg(reader.steps())
                   + pointsText(reader.deltaT()) + QStringLiteral("\nclock: ") + pointsText(reader.executionClock())
                   + QLatin1Char('\n');
    for (const auto &name : reader.residualNames()) {
        // leftOut gives the step count and, for that series, the counts above the limit and not
        // numbers; the last two are printed only when nonzero. In the last row, 5 steps give one
        // point (0.5); 0.7 and 1e+12 are above the limit, and nan and -nan are not numbers.
        const RunLogReader::LeftOut left = reader.leftOut(name.second, name.first);
        text += name.first + QLatin1Char(' ') + name.second + QStringLiteral(": ")
                + pointsText(reader.residuals(name.second, name.first)) + QStringLiteral(" of %1").arg(left.steps)
                + (left.aboveLimit ? QStringLiteral(", %1 above 0.5").arg(left.aboveLimit) : QString())
                + (left.notNumber ? QStringLiteral(", %1 not numbers").arg(left.notNumber) : QString()) + QLatin1Char('\n');
    }
    COMPARE_TEXT(text, expected);
    // Told the solver afterwards, the reader reads the log again.
    RunLogReader later(logPath());
    later.update();
    later.setSolver(solver);
    later.update();
    QCOMPARE(later.deltaT().x, reader.deltaT().x);
    QCOMPARE(later.runs(), reader.runs());
}

void TestRunLogReader::realLogGivesOnePointPerStep()
{
    // blockMesh, setFields and a 0.2 s interFoam run, as the runner appends them.
    const QByteArray log = readAll(LogFixture);
    // Guards against a missing fixture, which would make every later count zero.
    QVERIFY(!log.isEmpty());
    QVERIFY(writeFile(logPath(), log));
    RunLogReader reader(logPath());
    QVERIFY(reader.update());

    const QString text = QString::fromUtf8(log);
    const int run = text.indexOf(QStringLiteral("Starting time loop"));
    // Counts the time lines that start a line after the loop start, which is the number of steps
    // the log made.
    const int steps = text.mid(run).count(QRegularExpression(QStringLiteral("(^|\n)Time = ")));
    QVERIFY(steps > 10);
    // Each step gives one time-step point and one clock point.
    QCOMPARE(reader.deltaT().size(), steps);
    QCOMPARE(reader.executionClock().size(), steps);
    const ChartSeries p = reader.residuals(QStringLiteral("p_rgh"), QStringLiteral("DICPCG:"));
    // The first step's residuals are 1 and stay out; every later step has its point.
    QCOMPARE(p.size(), steps - 1);
    // The residual points fall at the same times as the time steps, less the first.
    QCOMPARE(p.x, reader.deltaT().x.mid(1));
    QCOMPARE(reader.deltaT().x.last(), 0.2);
    QVERIFY(std::is_sorted(p.x.cbegin(), p.x.cend()));
    QCOMPARE(reader.residuals(QStringLiteral("Ux"), QStringLiteral("smoothSolver:")).size(), steps - 1);
    QVERIFY(reader.residuals(QStringLiteral("pcorr"), QStringLiteral("DICPCG:")).isEmpty());
    // A second update with nothing appended returns false.
    QVERIFY(!reader.update());
}

void TestRunLogReader::piecesCutAnywhereGiveTheFullParse()
{
    const QByteArray log = readAll(LogFixture);
    QVERIFY(writeFile(logPath(), log));
    RunLogReader full(logPath());
    full.update();
    const QString expected = dump(full);

    // Fixed seeds make the cut offsets the same on every run.
    for (quint32 seed : {1u, 2u, 3u}) {
        QRandomGenerator random(seed);
        QList<int> cuts;
        // Sixty random offsets, sorted, with the log size added so the last piece ends the file;
        // equal offsets only append empty pieces.
        for (int i = 0; i < 60; ++i)
            cuts.append(random.bounded(log.size()));
        std::sort(cuts.begin(), cuts.end());
        cuts.append(log.size());

        const QString path = dir->filePath(QStringLiteral("pieces%1.log").arg(seed));
        QVERIFY(writeFile(path, QByteArray()));
        RunLogReader pieces(path);
        int written = 0;
        for (int cut : qAsConst(cuts)) {
            // Each piece is appended and read before the next one, so the cuts fall anywhere,
            // including inside a line.
            QVERIFY(writeFile(path, log.mid(written, cut - written), QIODevice::Append));
            written = cut;
            pieces.update();
        }
        COMPARE_TEXT(dump(pieces), expected);
        // Growing the file piece by piece never counts as a new log, so the generation matches the
        // one-pass read.
        QCOMPARE(pieces.generation(), full.generation());
    }
}

void TestRunLogReader::changedLogRestarts_data()
{
    QTest::addColumn<QString>("change");
    QTest::newRow("truncated to a shorter log") << "truncate";
    QTest::newRow("replaced by a longer log") << "replace";
    QTest::newRow("replaced by a log of the same size") << "same size";
}

void TestRunLogReader::changedLogRestarts()
{
    // A clean deletes the log; the next steps write a new one. The new text
    // shares no series with the old: whatever the reader kept must go.
    QFETCH(QString, change);
    // The first log has two steps, two p_rgh points and a clock point.
    const QByteArray first = (Start + "deltaT = 0.1\nTime = 0.1\n" + pRgh("0.1") + "deltaT = 0.1\nTime = 0.2\n"
                              + pRgh("0.2") + "ExecutionTime = 1 s  ClockTime = 2 s\n")
                                 .toUtf8();
    QByteArray second;
    if (change == QLatin1String("truncate"))
        second = (Start + "deltaT = 0.5\nTime = 0.5\n").toUtf8();
    else if (change == QLatin1String("replace"))
        second = first + (Start + "deltaT = 0.3\nTime = 0.3\n" + pRgh("0.3")).toUtf8();
    else
        second = QByteArray(first).replace("0.2", "0.4").replace("0.1", "0.3");
    // A replacement equal to the first log would prove nothing.
    QVERIFY(second != first);

    QVERIFY(writeFile(logPath(), first));
    RunLogReader reader(logPath());
    reader.update();
    const int generation = reader.generation();
    if (change == QLatin1String("truncate")) {
        // Writing over the file shortens it, so the reader must notice the size dropping.
        QVERIFY(writeFile(logPath(), second)); // truncates in place
    } else {
        // Removing the file, then renaming a new one onto its path, replaces the file rather than
        // changing it in place.
        QVERIFY(QFile::remove(logPath()));
        QVERIFY(writeFile(logPath() + ".new", second));
        QVERIFY(QFile::rename(logPath() + ".new", logPath()));
    }
    // File times are coarse: make the new log visibly younger, as the next tick would see it.
    QFile log(logPath());
    QVERIFY(log.open(QIODevice::ReadWrite));
    QVERIFY(log.setFileTime(QDateTime::currentDateTime().addSecs(2), QFileDevice::FileModificationTime));
    log.close();
    // The update reports a change and raises the generation, which marks a read from the start.
    QVERIFY(reader.update());
    QVERIFY(reader.generation() > generation);

    // A reader that only ever saw the new log gives the reference, so nothing from the first log
    // may remain.
    RunLogReader fresh(logPath());
    fresh.update();
    COMPARE_TEXT(dump(reader), dump(fresh));
}

void TestRunLogReader::missingLogGivesNothing()
{
    RunLogReader reader(logPath());
    // Without a file the update reports no change.
    QVERIFY(!reader.update());
    QVERIFY(writeFile(logPath(), (Start + "deltaT = 0.1\nTime = 0.1\n").toUtf8()));
    QVERIFY(reader.update());
    QCOMPARE(reader.deltaT().size(), 1);
    // Deleting the log must count as a change, and every series empties.
    QVERIFY(QFile::remove(logPath())); // a clean
    QVERIFY(reader.update());
    COMPARE_TEXT(dump(reader), QStringLiteral("deltaT: \nclock: \n"));
}

QTEST_GUILESS_MAIN(TestRunLogReader)
#include "tst_RunLogReader.moc"
