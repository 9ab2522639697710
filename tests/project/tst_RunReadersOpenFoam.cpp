// The run readers follow a real interFoam run while it writes: the run log,
// the probes' "U" and "p" files and the line sets' time folders are read
// every few milliseconds during the run, and must end as a reading of the
// finished output, one point per step, sample and output time.

#include "GoldenFile.h"
#include "LineSetReader.h"
#include "OpenFoamCase.h"
#include "PointProbeReader.h"
#include "RunLogReader.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QtTest>

namespace {

const QString Functions = QStringLiteral(R"foam(
functions
{
    probes
    {
        type            probes;
        libs            ("libsampling.so");
        writeControl    timeStep;
        writeInterval   1;
        probeLocations
        (
            (0.5 0.05 0.25)
            (1.5 0.05 0.45)
        );
        fields          (U p);
    }
    line
    {
        type            sets;
        libs            ("libsampling.so");
        writeControl    writeTime;
        interpolationScheme cellPoint;
        setFormat       raw;
        sets
        (
            line1
            {
                type uniform;
                axis distance;
                start   (1 0.05 0);
                end     (1 0.05 1);
                nPoints 11;
            }
            my_line
            {
                type uniform;
                axis distance;
                start   (0.5 0.05 0);
                end     (0.5 0.05 1);
                nPoints 6;
            }
        );
        fields          (alpha.water p_rgh);
    }
}
)foam");

QString seriesText(const QVector<double> &x, const QVector<double> &y)
{
    QStringList points;
    for (int i = 0; i < x.size(); ++i)
        points.append(QStringLiteral("(%1,%2)").arg(x.at(i), 0, 'g', 10).arg(y.at(i), 0, 'g', 10));
    return points.join(QLatin1Char(' '));
}

QString dump(const RunLogReader &log, const PointProbeReader &u, const PointProbeReader &p, const LineSetReader &lines)
{
    QString text = QStringLiteral("deltaT ") + seriesText(log.deltaT().x, log.deltaT().y) + QLatin1Char('\n');
    text += QStringLiteral("clock ") + seriesText(log.executionClock().x, log.executionClock().y) + QLatin1Char('\n');
    for (const auto &name : log.residualNames()) {
        const ChartSeries s = log.residuals(name.second, name.first);
        text += name.first + name.second + QLatin1Char(' ') + seriesText(s.x, s.y) + QLatin1Char('\n');
    }
    for (const PointProbeReader *reader : {&u, &p}) {
        for (int probe = 0; probe < reader->probeCount(); ++probe) {
            for (int c = 0; c < reader->components(); ++c)
                text += QStringLiteral("probe %1.%2 ").arg(probe).arg(c)
                        + seriesText(reader->times(), reader->values(probe, c)) + QLatin1Char('\n');
        }
    }
    for (const QString &set : lines.setNames()) {
        const ChartSeries s = lines.freeSurface(set);
        text += set + QLatin1Char(' ') + seriesText(s.x, s.y) + QLatin1Char('\n');
    }
    return text;
}

int dataLines(const QString &path)
{
    int count = 0;
    for (const QString &line : GoldenFile::read(path).split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        count += line.contains(QLatin1Char('#')) ? 0 : 1;
    return count;
}

} // namespace

class TestRunReadersOpenFoam : public QObject
{
    Q_OBJECT

private slots:
    void readersFollowARunningSolver();
};

void TestRunReadersOpenFoam::readersFollowARunningSolver()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    auto keep = qScopeGuard([&] { dir.setAutoRemove(!QTest::currentTestFailed()); });
    const QString folder = dir.path();
    QVERIFY(OpenFoamCase::writeBaseCase(folder));
    const QString controlDict = folder + QStringLiteral("/system/controlDict");
    QVERIFY(OpenFoamCase::replaceInFile(controlDict, QStringLiteral("endTime         0.05;"),
                                        QStringLiteral("endTime         0.4;")));
    // Small steps: enough of them for the readers to meet the run halfway many times.
    QVERIFY(OpenFoamCase::replaceInFile(controlDict, QStringLiteral("maxDeltaT       1;"),
                                        QStringLiteral("maxDeltaT       0.005;")));
    QVERIFY(GoldenFile::write(controlDict, GoldenFile::read(controlDict) + Functions));
    QVERIFY(OpenFoamCase::replaceInFile(folder + QStringLiteral("/system/fvSolution"),
                                        QStringLiteral("momentumPredictor no;"), QStringLiteral("momentumPredictor yes;")));
    const OpenFoamCase::Result mesh = OpenFoamCase::prepareMesh(folder);
    QVERIFY2(mesh.exitCode == 0, qPrintable(mesh.errors));

    const QString log = folder + QStringLiteral("/TIDlox.log");
    const QString results = folder + QStringLiteral("/postProcessing");
    RunLogReader logReader(log);
    PointProbeReader u(results + QStringLiteral("/probes"), QStringLiteral("U"), 2);
    PointProbeReader p(results + QStringLiteral("/probes"), QStringLiteral("p"), 2);
    LineSetReader lines(results + QStringLiteral("/line"), {QStringLiteral("line1"), QStringLiteral("my_line")});

    // The solver appends to the log as the runner's shell does.
    QProcess solver;
    solver.setWorkingDirectory(folder);
    solver.setProgram(QStringLiteral("bash"));
    solver.setArguments({QStringLiteral("-c"), QStringLiteral(". \"$1\" && interFoam >> TIDlox.log"),
                         QStringLiteral("bash"), QStringLiteral(TIDLOX_OPENFOAM_DIR "/etc/bashrc")});
    solver.start();
    QVERIFY(solver.waitForStarted());
    QSet<int> stepsSeen; // time steps the log reader held at each tick of the run
    QElapsedTimer clock;
    clock.start();
    while (solver.state() != QProcess::NotRunning && clock.elapsed() < 300000) {
        logReader.update();
        u.update();
        p.update();
        lines.update();
        stepsSeen.insert(logReader.deltaT().size());
        QTest::qWait(5);
    }
    QCOMPARE(solver.exitStatus(), QProcess::NormalExit);
    QVERIFY2(solver.exitCode() == 0, solver.readAllStandardError().constData());
    logReader.update();
    u.update();
    p.update();
    lines.update();

    RunLogReader freshLog(log);
    PointProbeReader freshU(results + QStringLiteral("/probes"), QStringLiteral("U"), 2);
    PointProbeReader freshP(results + QStringLiteral("/probes"), QStringLiteral("p"), 2);
    LineSetReader freshLines(results + QStringLiteral("/line"), lines.setNames());
    freshLog.update();
    freshU.update();
    freshP.update();
    freshLines.update();
    COMPARE_TEXT(dump(logReader, u, p, lines), dump(freshLog, freshU, freshP, freshLines));

    const int steps = GoldenFile::read(log).count(QRegularExpression(QStringLiteral("(^|\n)Time = ")));
    QVERIFY(steps > 10);
    // Some ticks met the run halfway, so the pieces were read as they were written.
    stepsSeen.remove(0);
    stepsSeen.remove(steps);
    QVERIFY2(!stepsSeen.isEmpty(), "the readers never met the run while it was going");
    qInfo("steps %d, ticks met %d distinct partial step counts", steps, int(stepsSeen.size()));
    QCOMPARE(logReader.deltaT().size(), steps);
    QCOMPARE(logReader.deltaT().x.last(), 0.4);
    QCOMPARE(logReader.executionClock().size(), steps);
    QCOMPARE(u.times().size(), dataLines(results + QStringLiteral("/probes/0/U")));
    QCOMPARE(u.times().size(), steps);
    QCOMPARE(p.times(), u.times());
    QCOMPARE(u.components(), 3);
    QCOMPARE(p.components(), 1);
    const int outputTimes = QDir(results + QStringLiteral("/line")).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size();
    QVERIFY(outputTimes >= 8);
    for (const QString &set : lines.setNames())
        QCOMPARE(lines.freeSurface(set).size(), outputTimes);
}

QTEST_GUILESS_MAIN(TestRunReadersOpenFoam)
#include "tst_RunReadersOpenFoam.moc"
