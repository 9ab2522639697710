// The run readers follow a real interFoam run while it writes: the run log,
// the probes' "U" and "p" files and the line sets' time folders are read
// every few milliseconds during the run, and must end as a reading of the
// finished output, one point per step, sample and output time.

#include "GoldenFile.h"
#include "LineSetReader.h"
#include "OpenFoamCase.h"
#include "PointProbeReader.h"
#include "ProbeFiles.h"
#include "RunLines.h"
#include "RunLogReader.h"
#include "RunStart.h"
#include "StillWater.h"
#include "TimeFolders.h"

#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

namespace {

/// The probes and line sets function objects of controlDict: point probes at
/// \a places (given with \a precision digits) sampling \a probeFields, the
/// line sets \a sets (their entries as written) sampling \a lineFields.
QString functionsBlock(const QVector<PointProbeReader::Position> &places, const QString &probeFields,
                       const QString &sets, const QString &lineFields, int precision = 6)
{
    QString locations;
    for (const PointProbeReader::Position &place : places)
        locations += QStringLiteral("            ") + ProbeFiles::placeText(place, precision) + QLatin1Char('\n');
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

// --- the history of one case through runs that change its probes and lines ---------

// A line probe as controlDict lists it: vertical, sampled along xyz as the
// pages write it, or along distance as a received case's lines may be.
struct LinePlace
{
    QString name;
    double x = 0;
    double z0 = 0;
    double z1 = 1;
    QString axis = QStringLiteral("xyz");
};

// A place with every digit the pages keep.
QString digits(double value)
{
    return QString::number(value, 'g', 15);
}

// The fields of the history's lines; OpenFOAM writes them in one file,
// "<line>_alpha.air_alpha.water_p_rgh.xy", in this order.
const QStringList LineFields{QStringLiteral("alpha.air"), QStringLiteral("alpha.water"), QStringLiteral("p_rgh")};

QString samplingBlock(const QVector<PointProbeReader::Position> &probes, const QList<LinePlace> &lines)
{
    QString sets;
    for (const LinePlace &line : lines)
        sets += "            " + line.name + " { type uniform; axis " + line.axis + "; start (" + digits(line.x)
                + " 0.05 " + digits(line.z0) + "); end (" + digits(line.x) + " 0.05 " + digits(line.z1)
                + "); nPoints 41; }\n";
    // alpha.air comes first in the files' columns, p_rgh holds a "_".
    return functionsBlock(probes, QStringLiteral("p"), sets, LineFields.join(' '), 15);
}

// The probes and lines of the runs. P has more digits than writePrecision 6 shows.
const PointProbeReader::Position P{1.12345678901234, 0.05, 0.123456789012345};
const LinePlace Wander{"wander", 0.5};
const LinePlace WanderMoved{"wander", 0.7};
const LinePlace Gauge{"gauge", 1.0};
const LinePlace GaugeRaised{"gauge", 1.0, 0.1}; // Zmin saved as 0.1 after the first run
const LinePlace Gone{"gone", 1.5};
const LinePlace Fine{"fine", 0.312345678901234};
const LinePlace Added{"added", 1.7};
// Sampled along distance: they record no place. Rise's Zmin is raised for
// the second run and saved once more after the last, with no run; drift
// moves for the second run.
const LinePlace Rise{"rise", 1.2, 0.0, 1.0, "distance"};
const LinePlace RiseRaised{"rise", 1.2, 0.1, 1.0, "distance"};
const LinePlace RiseSaved{"rise", 1.2, 0.2, 1.0, "distance"};
const LinePlace Drift{"drift", 0.4, 0.0, 1.0, "distance"};
const LinePlace DriftMoved{"drift", 0.8, 0.0, 1.0, "distance"};
// Still water: a box up to 0.47 m fills the cells up to 0.5 m.
constexpr double StillLevel = 0.5;

/// One case run four times: 0 to 0.1 s at writePrecision 6 (probes A, C,
/// B, P; lines wander, gauge, gone, fine, rise, drift); continued to 0.2 s
/// at 10 with the lists changed (C removed, A moved up, D added, B first;
/// gone removed, wander and drift moved, gauge's and rise's Zmin raised,
/// added added, the order turned); continued in parallel to 0.3 s; then run
/// from 0 to 0.05 s; rise's Zmin is saved once more after it, with no run.
/// What a run from a later time or from 0 removes first is what RunStart
/// names, as the window removes it, and each run's lines are kept as the
/// window keeps them when it starts a run (RunLines). The results of the
/// first three runs are kept in "history", those of the last in the case.
struct History
{
    QTemporaryDir dir;
    QString folder;
    QString history;    ///< postProcessing after the third run
    QString firstRun;   ///< the first run's output
    QString fromZero;   ///< the last run's output
    QString failure;    ///< why the history could not be made
    bool keep = false;  ///< a check on it failed: the folder stays for a look
    QStringList removed; ///< what each run from a later time removed first

    bool make();
    /// Removes what RunStart names for a run from \a from, then runs \a command.
    bool runFrom(const QString &from, const QString &command, QString &output, bool parallel = false);
    bool writeControl(const QString &startFrom, double endTime, int precision,
                      const QVector<PointProbeReader::Position> &probes, const QList<LinePlace> &lines);
    /// Keeps the lines of controlDict for a run from \a startTime, as the window does.
    bool recordRun(double startTime);
    QString base;
    QList<LinePlace> lines; ///< as controlDict lists them now
};

bool History::recordRun(double startTime)
{
    RunLines::Run run;
    run.startedAt = QDateTime::currentMSecsSinceEpoch();
    run.startTime = startTime;
    run.fields = LineFields;
    for (const LinePlace &line : lines)
        run.lines.append({line.name, line.axis, {line.x, 0.05, line.z0}, {line.x, 0.05, line.z1}});
    const QString why = RunLines::record(folder, run);
    if (!why.isEmpty())
        failure = why;
    return why.isEmpty();
}

bool History::writeControl(const QString &startFrom, double endTime, int precision,
                           const QVector<PointProbeReader::Position> &probes, const QList<LinePlace> &lines)
{
    this->lines = lines;
    return GoldenFile::write(folder + "/system/controlDict",
                      QString(base)
                          .replace("startFrom       startTime;", "startFrom       " + startFrom + ';')
                          .replace("endTime         0.1;", "endTime         " + digits(endTime) + ';')
                          .replace("writePrecision  6;", "writePrecision  " + QString::number(precision) + ';')
                          + samplingBlock(probes, lines));
}

bool History::runFrom(const QString &from, const QString &command, QString &output, bool parallel)
{
    RunStart::Settings settings;
    settings.caseFolder = folder;
    settings.from = from == "latestTime" ? RunStart::Settings::From::LatestTime : RunStart::Settings::From::StartTime;
    settings.parallel = parallel;
    settings.subdomains = parallel ? 2 : 1;
    const RunStart plan(settings);
    const std::optional<TimeFolder> start = plan.start();
    if (!start) {
        failure = "no time to start from for " + command;
        return false;
    }
    for (const QString &entry : plan.removedBefore(*start)) {
        removed.append(entry);
        if (!QDir(QDir(folder).filePath(entry)).removeRecursively()) {
            failure = entry + " could not be removed";
            return false;
        }
    }
    if (!recordRun(start->time))
        return false;
    const OpenFoamCase::Result run = OpenFoamCase::run(folder, command);
    output = run.output;
    if (!run.ranToEnd())
        failure = run.report();
    return run.ranToEnd();
}

bool History::make()
{
    if (!dir.isValid())
        return false;
    dir.setAutoRemove(false); // kept for a look should a row fail; removed by the suite's end
    folder = dir.filePath("case");
    if (!QDir().mkpath(folder) || !OpenFoamCase::writeBaseCase(folder)
        || !OpenFoamCase::replaceInFile(folder + "/system/setFieldsDict", "(2 0.1 0.5)", "(2 0.1 0.47)"))
        return false;
    base = GoldenFile::read(folder + "/system/controlDict")
               .replace("endTime         0.05;", "endTime         0.1;")
               .replace("writeInterval   0.05;", "writeInterval   0.02;")
               .replace("maxDeltaT       1;", "maxDeltaT       0.005;");
    if (!writeControl("startTime", 0.1, 6, {A, C, B, P}, {Wander, Gauge, Gone, Fine, Rise, Drift}) || !recordRun(0))
        return false;
    const OpenFoamCase::Result first = OpenFoamCase::runSolver(folder);
    firstRun = first.output;
    if (!first.ranToEnd()) {
        failure = first.report();
        return false;
    }
    const QVector<PointProbeReader::Position> later{B, P, AMoved, D};
    const QList<LinePlace> laterLines{Added, GaugeRaised, Fine, WanderMoved, DriftMoved, RiseRaised};
    QString output;
    if (!writeControl("latestTime", 0.2, 10, later, laterLines) || !runFrom("latestTime", "interFoam", output))
        return false;
    if (!writeControl("latestTime", 0.3, 10, later, laterLines)
        || !GoldenFile::write(folder + "/system/decomposeParDict",
                      "FoamFile\n{\n    version 2.0;\n    format ascii;\n    class dictionary;\n"
                      "    object decomposeParDict;\n}\nnumberOfSubdomains 2;\nmethod simple;\n"
                      "simpleCoeffs\n{\n    n (2 1 1);\n    delta 0.001;\n}\n"))
        return false;
    const OpenFoamCase::Result split = OpenFoamCase::run(folder, "decomposePar -latestTime");
    if (split.exitCode != 0) {
        failure = split.report();
        return false;
    }
    if (!runFrom("latestTime", "mpirun --oversubscribe -np 2 interFoam -parallel", output, true))
        return false;
    history = dir.filePath("history");
    QProcess copy;
    copy.start("cp", {"-a", folder + "/postProcessing", history});
    if (!copy.waitForFinished() || copy.exitCode() != 0) {
        failure = "postProcessing could not be copied";
        return false;
    }
    return writeControl("startTime", 0.05, 10, later, laterLines) && runFrom("startTime", "interFoam", fromZero)
           && writeControl("startTime", 0.05, 10, later, {Added, GaugeRaised, Fine, WanderMoved, DriftMoved, RiseSaved});
}

History *madeHistory = nullptr;

History &history()
{
    static History made;
    static const bool done = made.make();
    if (!done && made.failure.isEmpty())
        made.failure = "the case could not be written";
    madeHistory = &made;
    return made;
}

// The lines each run of the history listed, by the end of its span of
// times: in "history" the first three runs (a run continued from a time
// leaves that folder as the run before wrote it), else the run from 0.
QList<LinePlace> linesOfRun(double time, bool fromZero)
{
    if (!fromZero && time <= 0.1 + 1e-9)
        return {Wander, Gauge, Gone, Fine, Rise, Drift};
    return {Added, GaugeRaised, Fine, WanderMoved, DriftMoved, RiseRaised};
}

// The level of the line \a name at \a x in each time folder of \a
// lineFolder, read plainly: the file whose points stand at x (sampled along
// distance: the file of the line's name, when the run that wrote it listed
// the line at x, from the Zmin that run listed), the water from its lowest
// point up, taken where the line crosses the surface; "nan" elsewhere.
// Nothing before the first level, nor in the last folder while no file of
// the line is there (it may still come). The water fraction is the fifth
// column of a file sampled along xyz, the third of one along distance.
QString plainLevels(const QString &lineFolder, const QString &name, double x, bool fromZero)
{
    QStringList levels;
    const QList<TimeFolder> folders = listTimeFolders(lineFolder);
    const QString fields = "_" + LineFields.join('_') + ".xy";
    for (const TimeFolder &folder : folders) {
        double level = std::numeric_limits<double>::quiet_NaN();
        const QDir here(lineFolder + '/' + folder.name);
        if (folder.name == folders.last().name && here.entryList({name + "_*"}, QDir::Files).isEmpty())
            break;
        for (const QString &file : here.entryList({"*_alpha.water*"}, QDir::Files, QDir::Name)) {
            if (!file.endsWith(fields))
                continue;
            const QString owner = file.left(file.size() - fields.size());
            LinePlace sampled;
            for (const LinePlace &line : linesOfRun(folder.time, fromZero))
                sampled = line.name == owner ? line : sampled;
            const bool distance = sampled.axis == "distance";
            if (distance && (owner != name || std::abs(sampled.x - x) > 1e-9))
                continue;
            QList<QPair<double, double>> points;
            bool atX = true;
            for (const QString &row : GoldenFile::read(here.filePath(file)).split('\n', Qt::SkipEmptyParts)) {
                const QStringList cells = row.split(QRegularExpression("\\s+"), Qt::SkipEmptyParts);
                if (distance) {
                    points.append({sampled.z0 + cells.value(0).toDouble(), cells.value(2).toDouble()});
                    continue;
                }
                atX = atX && cells.size() >= 6 && std::abs(cells.at(0).toDouble() - x) < 1e-6;
                if (atX)
                    points.append({cells.at(2).toDouble(), cells.at(4).toDouble()});
            }
            if (!atX || points.isEmpty())
                continue;
            std::stable_sort(points.begin(), points.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
            if (points.first().second < 0.5 || points.last().second > 0.5)
                break;
            double water = 0;
            for (int k = 0; k + 1 < points.size(); ++k)
                water += 0.5 * (points.at(k).second + points.at(k + 1).second) * (points.at(k + 1).first - points.at(k).first);
            level = points.first().first + water - StillLevel;
            break;
        }
        if (!levels.isEmpty() || std::isfinite(level))
            levels.append(QString::number(folder.time, 'g', 10) + ' ' + QString::number(level, 'g', 9));
    }
    return levels.join('\n');
}

QString readerLevels(const LineSetReader &reader, const QString &line)
{
    QStringList levels;
    const ChartSeries &s = reader.series(line);
    for (int i = 0; i < s.size(); ++i)
        levels.append(QString::number(s.x.at(i), 'g', 10) + ' ' + QString::number(s.y.at(i), 'g', 9));
    return levels.join('\n');
}

// The times of the samples that have a value.
QList<double> timesWithValues(const QString &samples)
{
    QList<double> times;
    for (const QString &line : samples.split('\n', Qt::SkipEmptyParts)) {
        if (!line.endsWith("nan"))
            times.append(line.section(' ', 0, 0).toDouble());
    }
    return times;
}

} // namespace

class TestRunReadersOpenFoam : public QObject
{
    Q_OBJECT

private slots:
    void readersFollowARunningSolver();
    void resultsOfRunsWithAChangedProbeList();
    void historyOfChangedProbesAndLines_data();
    void historyOfChangedProbesAndLines();
    void runChartsShowTheLatestRunOnly();
    void cleanupTestCase();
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
    LineSetReader lines(lineFolder, {{QStringLiteral("gauge"), 0.0, QStringLiteral("z"), std::nullopt}, {QStringLiteral("deep"), 0.0, QStringLiteral("z"), std::nullopt}}, still);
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

void TestRunReadersOpenFoam::historyOfChangedProbesAndLines_data()
{
    QTest::addColumn<QString>("kind");    // "point probe" or "line"
    QTest::addColumn<QString>("which");   // the probe's letter or the line's name
    QTest::addColumn<QString>("results"); // "history" (the first three runs) or "from 0" (the last)
    QTest::addColumn<double>("after");    // no value at or before this time (NaN: none)
    QTest::addColumn<double>("until");    // no value after this time (NaN: none)
    QTest::addColumn<double>("through");  // a value at this time (a run's start; NaN: none)

    const double none = std::numeric_limits<double>::quiet_NaN();
    for (const QString &kind : {QStringLiteral("point probe"), QStringLiteral("line")}) {
        const bool probe = kind == QLatin1String("point probe");
        const auto row = [&](const char *change) {
            return &QTest::newRow(qPrintable(kind + ", " + change));
        };
        *row("removed") << kind << (probe ? "C" : "gone") << "history" << none << 0.1 << none;
        *row("moved") << kind << (probe ? "A moved" : "wander") << "history" << 0.1 << none << none;
        *row("added") << kind << (probe ? "D" : "added") << "history" << 0.1 << none << none;
        *row("reordered") << kind << (probe ? "B" : "fine") << "history" << none << none << none;
        *row("writePrecision changed") << kind << (probe ? "P" : "fine") << "history" << none << none << none;
        *row("continued serial") << kind << (probe ? "B" : "fine") << "history" << none << none << 0.1;
        *row("continued parallel") << kind << (probe ? "B" : "fine") << "history" << none << none << 0.2;
        *row("run from 0") << kind << (probe ? "B" : "fine") << "from 0" << none << 0.05 << none;
    }
    // Zmin saved as 0.1 after the first run: water at rest still reads 0.
    QTest::newRow("line, Zmin saved since") << "line" << "gauge" << "history" << none << none << none;
    // Files without places: each run's levels count from the Zmin that run
    // started with, neither from the one saved since nor across a move.
    QTest::newRow("line along distance, Zmin raised and saved since")
        << "line" << "rise" << "history" << none << none << none;
    QTest::newRow("line along distance, moved") << "line" << "drift" << "history" << 0.1 << none << none;
    QTest::newRow("line along distance, run from 0") << "line" << "rise" << "from 0" << none << 0.05 << none;
}

// Each probe and line charts, through runs that changed the lists, the
// writePrecision and the way they ran, exactly the samples its own place
// got in the files, read plainly; the stretches no run sampled it have no
// value; a continued run keeps the samples of its start time.
void TestRunReadersOpenFoam::historyOfChangedProbesAndLines()
{
    QFETCH(QString, kind);
    QFETCH(QString, which);
    QFETCH(QString, results);
    QFETCH(double, after);
    QFETCH(double, until);
    QFETCH(double, through);
    History &made = history();
    auto keep = qScopeGuard([&made] { made.keep = made.keep || QTest::currentTestFailed(); });
    QVERIFY2(made.failure.isEmpty(), qPrintable(made.failure));
    const QString postProcessing = results == "history" ? made.history : made.folder + "/postProcessing";

    QString expected;
    QString actual;
    if (kind == "point probe") {
        // Today's list, with the probes removed since listed again after it.
        const QVector<PointProbeReader::Position> listed{B, P, AMoved, D, A, C};
        const QStringList letters{"B", "P", "A moved", "D", "A", "C"};
        const int probe = int(letters.indexOf(which));
        QVERIFY(probe >= 0);
        PointProbeReader reader(postProcessing + "/probes", "p", listed, 10);
        reader.update();
        actual = readerSamples(reader, probe);
        expected = ProbeFiles::samplesText(postProcessing + "/probes", "p", listed.at(probe));
        PointProbeReader alone(postProcessing + "/probes", "p", listed, 10);
        alone.keepOnly(probe);
        alone.update();
        QCOMPARE(readerSamples(alone, probe), expected);
    } else {
        // Today's list, as the line page gives it, with the line removed since.
        QList<LineSetReader::Line> listed;
        double x = -1;
        for (const LinePlace &line : {Added, GaugeRaised, Fine, WanderMoved, Gone, DriftMoved, RiseSaved}) {
            listed.append({line.name, LineSetReader::positionOrigin(line.axis, line.z0), line.axis,
                           std::array<double, 2>{line.x, 0.05}});
            x = line.name == which ? line.x : x;
        }
        LineSetReader reader(postProcessing + "/line", listed, StillLevel);
        reader.setRuns(RunLines::read(made.folder));
        reader.setFieldNames(LineFields);
        reader.update();
        actual = readerLevels(reader, which);
        expected = plainLevels(postProcessing + "/line", which, x, results == "from 0");
        if (which == "gauge" || which == "rise") {
            for (double level : reader.series(which).y)
                QVERIFY2(std::abs(level) < 0.005, qPrintable(actual));
        }
    }
    COMPARE_TEXT(actual, expected);
    const QList<double> valued = timesWithValues(actual);
    QVERIFY2(valued.size() >= 2, qPrintable(actual));
    if (std::isfinite(after))
        QVERIFY2(valued.first() > after, qPrintable(actual));
    else
        QVERIFY2(valued.first() <= 0.02, qPrintable(actual)); // from the first run's start
    if (std::isfinite(until))
        QVERIFY2(valued.last() <= until + 1e-9, qPrintable(actual));
    else
        QVERIFY2(valued.last() > 0.29, qPrintable(actual)); // to the third run's end
    // Between its first and last value, every sample has one.
    for (const QString &sample : actual.split('\n')) {
        const double time = sample.section(' ', 0, 0).toDouble();
        if (time > valued.first() && time < valued.last())
            QVERIFY2(!sample.endsWith("nan"), qPrintable(sample + " in\n" + actual));
    }
    if (std::isfinite(through)) {
        // The run from there did not take away what was sampled there.
        QVERIFY2(valued.contains(through) || (kind == "point probe" && valued.first() < through && valued.last() > through),
                 qPrintable(actual));
        if (kind == "line")
            QVERIFY2(QFileInfo::exists(postProcessing + "/line/" + QString::number(through)),
                     qPrintable(made.removed.join('\n')));
    }
}

// The run charts of a log whose last run was stopped before its first time
// step show no earlier run; the runs are real, the last one's output cut
// where a Stop before its time loop leaves it.
void TestRunReadersOpenFoam::runChartsShowTheLatestRunOnly()
{
    History &made = history();
    auto keep = qScopeGuard([&made] { made.keep = made.keep || QTest::currentTestFailed(); });
    QVERIFY2(made.failure.isEmpty(), qPrintable(made.failure));
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString log = dir.filePath("TIDlox.log");
    const int loop = made.fromZero.indexOf("Starting time loop");
    QVERIFY(loop > 0 && made.fromZero.left(loop).contains("Exec   : interFoam"));
    QVERIFY(GoldenFile::write(log, made.firstRun + "Removed: " + made.removed.join(", ") + '\n'
                                       + made.fromZero.left(loop)));
    RunLogReader stopped(log);
    stopped.setSolver("interFoam");
    stopped.update();
    QCOMPARE(stopped.runs(), 2);
    QCOMPARE(stopped.steps(), 0);
    QVERIFY(stopped.deltaT().isEmpty());
    QVERIFY(stopped.executionClock().isEmpty());
    QVERIFY(stopped.residualNames().isEmpty());

    // Once the run goes on, its own steps alone.
    QVERIFY(GoldenFile::write(log, GoldenFile::read(log) + made.fromZero.mid(loop)));
    stopped.update();
    RunLogReader whole(log);
    whole.update();
    for (const RunLogReader *reader : {&stopped, &whole}) {
        QVERIFY(reader->steps() > 2);
        QCOMPARE(reader->deltaT().size(), reader->steps());
        QVERIFY(reader->deltaT().x.last() <= 0.05 + 1e-9);
        QCOMPARE(reader->executionClock().size(), reader->steps());
    }
}

void TestRunReadersOpenFoam::cleanupTestCase()
{
    // The history of the runs stays only when it could not be made or a check on it failed.
    if (madeHistory && !madeHistory->keep && madeHistory->failure.isEmpty())
        madeHistory->dir.setAutoRemove(true);
}

QTEST_GUILESS_MAIN(TestRunReadersOpenFoam)
#include "tst_RunReadersOpenFoam.moc"
