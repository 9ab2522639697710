// The run readers follow a real interFoam run while it writes: the run log,
// the probes' "U" and "p" files and the line sets' time folders are read
// every few milliseconds during the run, and must end as a reading of the
// finished output, one point per step, sample and output time.

#include "GoldenFile.h"
#include "LineSetReader.h"
#include "OpenFoamCase.h"
#include "PointProbeReader.h"
#include "ProbeFiles.h"
#include "RunLogReader.h"
#include "StillWater.h"
#include "TimeFolders.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QtTest>

namespace {

/// The probes and line sets function objects of controlDict: point probes at
/// \a places sampling \a probeFields, the line sets \a sets (their entries as
/// written) sampling \a lineFields.
QString functionsBlock(const QVector<PointProbeReader::Position> &places, const QString &probeFields,
                       const QString &sets, const QString &lineFields)
{
    QString locations;
    for (const PointProbeReader::Position &place : places)
        locations += QStringLiteral("            ") + ProbeFiles::placeText(place) + QLatin1Char('\n');
    return QStringLiteral(R"foam(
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
%1        );
        fields          (%2);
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
%3        );
        fields          (%4);
    }
}
)foam")
        .arg(locations, probeFields, sets, lineFields);
}

// The probes of Functions, in their order.
const QVector<PointProbeReader::Position> Probes{{0.5, 0.05, 0.25}, {1.5, 0.05, 0.45}};

const QString Functions = functionsBlock(Probes, QStringLiteral("U p"), QStringLiteral(R"foam(            line1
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
)foam"), QStringLiteral("alpha.water p_rgh"));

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

// The probes of the three runs of resultsOfRunsWithAChangedProbeList: the
// first run samples A, B and C; the second and third B, D and A moved up.
const PointProbeReader::Position A{0.5, 0.05, 0.25};
const PointProbeReader::Position B{1.5, 0.05, 0.45};
const PointProbeReader::Position C{1.05, 0.05, 0.0073};
const PointProbeReader::Position D{1.8, 0.05, 0.3};
const PointProbeReader::Position AMoved{0.5, 0.05, 0.35};

// A line through the surface and one under the still water.
QString probesBlock(const QVector<PointProbeReader::Position> &places)
{
    return functionsBlock(places, QStringLiteral("p"),
                          QStringLiteral("            gauge { type uniform; axis z; start (1 0.05 0); end (1 0.05 1); "
                                         "nPoints 41; }\n"
                                         "            deep { type uniform; axis z; start (0.25 0.05 0); "
                                         "end (0.25 0.05 0.3); nPoints 13; }\n"),
                          QStringLiteral("alpha.water"));
}

QString readerSamples(const PointProbeReader &reader, int probe)
{
    QStringList text;
    const QVector<double> values = reader.values(probe);
    for (int i = 0; i < reader.times().size(); ++i)
        text.append(QString::number(reader.times().at(i), 'g', 10) + ' ' + QString::number(values.at(i), 'g', 10));
    return text.join('\n');
}

} // namespace

class TestRunReadersOpenFoam : public QObject
{
    Q_OBJECT

private slots:
    void readersFollowARunningSolver();
    void resultsOfRunsWithAChangedProbeList();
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
    PointProbeReader u(results + QStringLiteral("/probes"), QStringLiteral("U"), Probes);
    PointProbeReader p(results + QStringLiteral("/probes"), QStringLiteral("p"), Probes);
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
    PointProbeReader freshU(results + QStringLiteral("/probes"), QStringLiteral("U"), Probes);
    PointProbeReader freshP(results + QStringLiteral("/probes"), QStringLiteral("p"), Probes);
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

// Three real runs of one case: 0 to 0.1 s with the probes A, B and C; the
// list then changed (C removed, D added, A moved up) and the run continued
// to 0.2 s; then decomposed and continued in parallel to 0.3 s. Each probe
// of the list charts its own place's column in every folder and nothing
// where a folder has none; the water was filled to 0.5 m by a box up to
// 0.47 m, and the still water of the line through the surface reads 0 there.
void TestRunReadersOpenFoam::resultsOfRunsWithAChangedProbeList()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    auto keep = qScopeGuard([&] { dir.setAutoRemove(!QTest::currentTestFailed()); });
    const QString folder = dir.path();
    QVERIFY(OpenFoamCase::writeBaseCase(folder));
    const QString controlDict = folder + QStringLiteral("/system/controlDict");
    const QString base = GoldenFile::read(controlDict)
                             .replace("endTime         0.05;", "endTime         0.1;")
                             .replace("writeInterval   0.05;", "writeInterval   0.02;")
                             .replace("maxDeltaT       1;", "maxDeltaT       0.005;");
    QVERIFY(GoldenFile::write(controlDict, base + probesBlock({A, B, C})));
    QVERIFY(OpenFoamCase::replaceInFile(folder + "/system/setFieldsDict", "(2 0.1 0.5)", "(2 0.1 0.47)"));
    const OpenFoamCase::Result first = OpenFoamCase::runSolver(folder);
    QVERIFY2(first.ranToEnd(), qPrintable(first.report()));

    const QString continued = QString(base).replace("startFrom       startTime;", "startFrom       latestTime;");
    QVERIFY(GoldenFile::write(controlDict, QString(continued).replace("endTime         0.1;", "endTime         0.2;")
                                               + probesBlock({B, D, AMoved})));
    const OpenFoamCase::Result second = OpenFoamCase::run(folder, QStringLiteral("interFoam"));
    QVERIFY2(second.ranToEnd(), qPrintable(second.report()));

    QVERIFY(GoldenFile::write(controlDict, QString(continued).replace("endTime         0.1;", "endTime         0.3;")
                                               + probesBlock({B, D, AMoved})));
    QVERIFY(GoldenFile::write(folder + "/system/decomposeParDict",
                              "FoamFile\n{\n    version 2.0;\n    format ascii;\n    class dictionary;\n"
                              "    object decomposeParDict;\n}\nnumberOfSubdomains 2;\nmethod simple;\n"
                              "simpleCoeffs\n{\n    n (2 1 1);\n    delta 0.001;\n}\n"));
    const OpenFoamCase::Result split = OpenFoamCase::run(folder, QStringLiteral("decomposePar -latestTime"));
    QVERIFY2(split.exitCode == 0, qPrintable(split.report()));
    const OpenFoamCase::Result parallel =
        OpenFoamCase::run(folder, QStringLiteral("mpirun --oversubscribe -np 2 interFoam -parallel"));
    QVERIFY2(parallel.ranToEnd(), qPrintable(parallel.report()));

    const QString probes = folder + QStringLiteral("/postProcessing/probes");
    QCOMPARE(QDir(probes).entryList(QDir::Dirs | QDir::NoDotAndDotDot), (QStringList{"0", "0.1", "0.2"}));
    const QVector<PointProbeReader::Position> listed{D, A, B, C, AMoved};
    PointProbeReader all(probes, QStringLiteral("p"), listed);
    all.update();
    for (int probe = 0; probe < listed.size(); ++probe) {
        const QString expected = ProbeFiles::samplesText(probes, QStringLiteral("p"), listed.at(probe));
        QCOMPARE(readerSamples(all, probe), expected);
        PointProbeReader one(probes, QStringLiteral("p"), listed);
        one.keepOnly(probe);
        one.update();
        QCOMPARE(readerSamples(one, probe), expected);
    }
    // The runs met: no stretch without samples for B, which all three sampled.
    QVERIFY(!readerSamples(all, 2).contains("nan"));

    const QString lineFolder = folder + QStringLiteral("/postProcessing/line");
    QString why;
    const std::optional<double> still = StillWater::ofResults(folder, lineFolder, &why);
    QVERIFY2(still, qPrintable(why));
    QCOMPARE(*still, 0.5);
    LineSetReader lines(lineFolder, {{QStringLiteral("gauge"), 0.0}, {QStringLiteral("deep"), 0.0}}, still);
    lines.update();
    const ChartSeries gauge = lines.series(QStringLiteral("gauge"));
    QCOMPARE(gauge.size(), listTimeFolders(lineFolder).size());
    for (int i = 0; i < gauge.size(); ++i)
        QVERIFY2(std::abs(gauge.y.at(i)) < 0.005, qPrintable(QString("%1 m at %2 s").arg(gauge.y.at(i)).arg(gauge.x.at(i))));
    // The deep line lies under the water in every folder: no level at all.
    QVERIFY(lines.series(QStringLiteral("deep")).isEmpty());
    const LineSetReader::Reading deep = lines.reading(QStringLiteral("deep"));
    QCOMPARE(deep.crossing, 0);
    QCOMPARE(deep.underWater, gauge.size());
    QVERIFY(deep.topFraction > 0.99);
}

QTEST_GUILESS_MAIN(TestRunReadersOpenFoam)
#include "tst_RunReadersOpenFoam.moc"
