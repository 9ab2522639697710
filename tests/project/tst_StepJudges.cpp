// Every judge that removes or puts back what a step made, held against who
// made what it judges:
// - this window: its step ends badly, and the judge undoes what it made;
// - the user: a file or folder of the same look or name (an empty file in
//   a time folder, a name like the runner's hidden ones, a set without
//   OpenFOAM's closing line) with no record of a step: left as it is, at
//   the opening and by the step;
// - a received project: what a window killed mid-step left, its record
//   written on another machine: left as it is, the record too, and asked
//   about;
// - a window killed mid-step on this machine: the next opening undoes it.
// And every step, with the record a window killed mid-step left, as the
// opening leaves it: settled, in doubt and left as it is (Cancel), damaged
// though of this machine, or with its temporary file beside it: a step
// starts only once the record is settled, and otherwise writes nothing.
// Stand-in utilities write what the real ones do, from a real mesh and real
// fields. The case is compared whole before and after (nothing outside the
// project's own files changes unless the judge acts on what the step
// made). A new judge is a new row of judges().

#include "FunctionsFOAM.h"
#include "GoldenFile.h"
#include "MessageRecorder.h"
#include "OpenFoamCase.h"
#include "ProcessProject.h"
#include "ProjectTestKit.h"
#include "RunningStep.h"
#include "ShellCommand.h"
#include "StandInOpenFoam.h"
#include "StepContract.h"

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QProcess>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <functional>

namespace {

const char *const WindowVariable = "TIDLOX_TEST_STEP_JUDGES_WINDOW";
const char *const StandInVariable = "JUDGES_STANDIN";
const QString Rule = QStringLiteral("// ************************************************************************* //\n");

// Each stand-in says it ran, writes the lines of its plan ("case path<TAB>source"), the
// last one cut in half when "cut" says so, then ends as "end" says: done,
// failed, or waiting to be stopped or killed.
const char *const StandIn = R"sh(
echo "${0##*/}" >> "$JUDGES_STANDIN/ran"
plan="$JUDGES_STANDIN/plan"
end=$(cat "$JUDGES_STANDIN/end")
cut=$(cat "$JUDGES_STANDIN/cut")
count=$(wc -l < "$plan")
n=0
while IFS='	' read -r target source; do
    n=$((n + 1))
    mkdir -p "$(dirname "$target")"
    if [ "$n" -eq "$count" ] && [ "$cut" = yes ]; then
        head -c $(( $(wc -c < "$source") / 2 )) "$source" > "$target"
    else
        cat "$source" > "$target"
    fi
done < "$plan"
case $end in
    failed) echo "FOAM FATAL ERROR: stand-in" >&2; exit 1 ;;
    wait) touch "$JUDGES_STANDIN/waiting"; exec sleep 300 ;;
esac
exit 0
)sh";

// cleanCase of the stand-in folder's CleanFunctions: it says it ran.
const char *const CleanFunctions = "cleanCase() { echo cleanCase >> \"$JUDGES_STANDIN/ran\"; }\n";

enum class Maker { ThisWindow, User, Received, KilledWindow };

// The record a window killed mid-step left, as the opening leaves it.
enum class RecordState { Settled, DoubtedAndCancelled, DamagedOfThisMachine, TemporaryLeft };

QString stateName(RecordState state)
{
    switch (state) {
    case RecordState::Settled:
        return QStringLiteral("settled");
    case RecordState::DoubtedAndCancelled:
        return QStringLiteral("doubted and cancelled");
    case RecordState::DamagedOfThisMachine:
        return QStringLiteral("damaged of this machine");
    case RecordState::TemporaryLeft:
        return QStringLiteral("temporary left");
    }
    return QString();
}

QString makerName(Maker maker)
{
    switch (maker) {
    case Maker::ThisWindow:
        return QStringLiteral("this window");
    case Maker::User:
        return QStringLiteral("the user");
    case Maker::Received:
        return QStringLiteral("a received project");
    case Maker::KilledWindow:
        return QStringLiteral("a window killed mid-step");
    }
    return QString();
}

/// One judge: the step whose end it judges, what the step writes when
/// this window or a killed one runs it, and what the user makes that
/// looks the same.
struct Judge
{
    QString name;
    QString code;
    /// "case path" -> source ("mesh:points", "field:U", "time", "set", "empty").
    QList<QPair<QString, QString>> plan;
    /// The last file of the plan is cut in half (a full disk, a kill in the write).
    bool cutLast = true;
    /// How the step ends in this window: "stopped", "failed" or "done".
    QString end;
    /// This window's step is judged to have left nothing usable: all it made
    /// goes and what it set aside comes back. False for a step that ends
    /// well, what it wrote kept (an empty sample is an answer).
    bool acts = true;
    /// Killed or received, a window dies mid-step; not for a judge of a
    /// step's output alone.
    bool killable = true;
    /// What the user makes of the same look, in the case at \a folder.
    std::function<bool(const QDir &folder)> userMade;
    /// With the user's thing there, this window's step does not start,
    /// naming it (it has a name only a record of ours may own).
    bool userRefused = false;
};

QString foamFile(const QString &className, const QString &object, const QString &body, bool closed = true)
{
    return QStringLiteral("FoamFile\n{\n    version     2.0;\n    format      ascii;\n    class       %1;\n"
                          "    object      %2;\n}\n%3\n")
               .arg(className, object, body)
           + (closed ? Rule : QString());
}

bool writeIn(const QDir &folder, const QString &relative, const QString &text)
{
    return folder.mkpath(QFileInfo(folder.filePath(relative)).path()) && GoldenFile::write(folder.filePath(relative), text);
}

QList<Judge> judges()
{
    const QList<QPair<QString, QString>> mesh = {{"constant/polyMesh/boundary", "mesh:boundary"},
                                                 {"constant/polyMesh/faces", "mesh:faces"},
                                                 {"constant/polyMesh/owner", "mesh:owner"},
                                                 {"constant/polyMesh/neighbour", "mesh:neighbour"},
                                                 {"constant/polyMesh/points", "mesh:points"}};
    QList<Judge> all;
    Judge judge;

    // The run continues from 1; a stop ends it in its write of 1.05.
    judge = {};
    judge.name = "the time a stopped run was writing";
    judge.code = "run";
    judge.plan = {{"1.05/uniform/time", "time"}, {"1.05/U", "field:U"}, {"1.05/p_rgh", "field:p_rgh"}};
    judge.end = "stopped";
    // An empty file of the user's in the time the run started from.
    judge.userMade = [](const QDir &folder) { return writeIn(folder, "1/checked", QString()); };
    all.append(judge);

    // Ended between two field writes of its first write: every field whole,
    // one of those it writes at every write missing.
    judge = {};
    judge.name = "a time the run began without one of its fields";
    judge.code = "run";
    judge.plan = {{"1.05/uniform/time", "time"}, {"1.05/U", "field:U"}, {"1.05/alpha.water", "field:alpha.water"}};
    judge.cutLast = false;
    judge.end = "failed";
    // The user's own time without a field, the one the run starts from.
    judge.userMade = [](const QDir &folder) { return QFile::remove(folder.filePath("1/p_rgh")); };
    all.append(judge);

    judge = {};
    judge.name = "the mesh blockMesh set aside";
    judge.code = "blockMesh";
    judge.plan = mesh;
    judge.end = "failed";
    judge.userMade = [](const QDir &folder) {
        return writeIn(folder, "constant/polyMesh/" + ShellCommand::asideName("points"), "notes\n");
    };
    judge.userRefused = true;
    all.append(judge);

    // setFields keeps the later time 1 out of its sight too.
    judge = {};
    judge.name = "0 setFields set aside";
    judge.code = "setFields";
    judge.plan = {{"0/U", "field:U"}, {"0/p_rgh", "field:p_rgh"}, {"0/alpha.water", "field:alpha.water"}};
    judge.end = "failed";
    judge.userMade = [](const QDir &folder) {
        return writeIn(folder, ShellCommand::asideName("0") + "/U", foamFile("volVectorField", "U", "mine"));
    };
    judge.userRefused = true;
    all.append(judge);

    judge = {};
    judge.name = "the processor folders decomposePar set aside";
    judge.code = "decomposePar";
    judge.plan = {{"processor0/0/U", "field:U"}};
    for (const auto &file : mesh)
        judge.plan.append({"processor0/" + file.first, file.second});
    judge.end = "failed";
    judge.userMade = [](const QDir &folder) {
        return writeIn(folder, ShellCommand::asideName("processor0") + "/0/U", foamFile("volVectorField", "U", "mine"));
    };
    judge.userRefused = true;
    all.append(judge);

    // checkMesh ends well whatever it wrote; its output check finds the set cut.
    judge = {};
    judge.name = "the sets checkMesh wrote";
    judge.code = "checkMesh";
    judge.plan = {{"constant/polyMesh/sets/faceSet", "set"}};
    judge.end = "done";
    // A set written by hand, without OpenFOAM's closing line, given back to
    // checkMesh to read and left as it was.
    judge.userMade = [](const QDir &folder) {
        return writeIn(folder, "constant/polyMesh/sets/mySet", foamFile("cellSet", "mySet", "2\n(\n0\n1\n)", false));
    };
    all.append(judge);

    // A line wholly outside the mesh is sampled as an empty file: an answer.
    judge = {};
    judge.name = "a run's empty sample";
    judge.code = "run";
    judge.plan = {{"1.05/uniform/time", "time"},          {"1.05/U", "field:U"},
                  {"1.05/p_rgh", "field:p_rgh"},          {"1.05/alpha.water", "field:alpha.water"},
                  {"postProcessing/sets/1.05/line_U.xy", "empty"}};
    judge.cutLast = false;
    judge.end = "done";
    judge.acts = false;
    judge.killable = false;
    // The user's own empty file among the results, from before the run.
    judge.userMade = [](const QDir &folder) { return writeIn(folder, "postProcessing/notes/0/todo", QString()); };
    all.append(judge);
    return all;
}

Judge judgeNamed(const QString &name)
{
    for (const Judge &judge : judges()) {
        if (judge.name == name)
            return judge;
    }
    return {};
}

/// The case's entries as snapshot() gives them, the project's own records
/// and log left out (and the record of the running step, unless \a withRecord).
QStringList caseState(const QString &folder, bool withRecord = false)
{
    QStringList state;
    for (const QString &entry : ProjectTestKit::snapshot(folder)) {
        const bool own = entry.startsWith("TIDlox.log") || entry.startsWith("flume.foam")
                         || (entry.startsWith(".tidlox") && !entry.startsWith(".tidlox-aside"));
        if (!own || (withRecord && entry.startsWith(RunningStep::fileName())))
            state.append(entry.left(300));
    }
    return state;
}

QString diff(const QStringList &before, const QStringList &after)
{
    QStringList lines;
    for (const QString &entry : before) {
        if (!after.contains(entry))
            lines.append("- " + entry.left(120));
    }
    for (const QString &entry : after) {
        if (!before.contains(entry))
            lines.append("+ " + entry.left(120));
    }
    return lines.join('\n');
}

} // namespace

Q_DECLARE_METATYPE(Maker)
Q_DECLARE_METATYPE(RecordState)

class tst_StepJudges : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void judgeActsOnlyOnWhatThisMachineRecorded_data();
    void judgeActsOnlyOnWhatThisMachineRecorded();
    void stepWaitsForTheRecordToBeSettled_data();
    void stepWaitsForTheRecordToBeSettled();

public:
    /// Writes the stand-in's plan for \a judge (empty with \a nothing) and its end.
    bool writePlan(const Judge &judge, const QString &end, bool nothing = false) const;

private:
    /// A case as a run continued to 1 left it, with a mesh, sets and a piece.
    bool writeCase(const QString &folder) const;
    /// The source file of a plan entry.
    QString source(const QString &kind) const;
    /// Kills, in \a folder (a case writeCase() made), a window whose
    /// setFields waits; the case as it was before, in \a before.
    bool killInSetFields(const QString &folder, QStringList &before);

    QTemporaryDir m_dir;
    QString m_standIn;
    QString m_mesh;   ///< a real mesh, as blockMesh wrote it
    QString m_fields; ///< fields as OpenFOAM writes them, closed by its rule
    QString m_killed; ///< a case a window was killed in mid-setFields, made once
    QStringList m_beforeKill; ///< that case before, as caseState() shows it
    QString m_controlDict;    ///< the user's controlDict in it
};

void tst_StepJudges::initTestCase()
{
    QVERIFY(m_dir.isValid());
    const QString base = m_dir.filePath("base");
    QVERIFY(OpenFoamCase::writeBaseCase(base));
    const OpenFoamCase::Result mesh = OpenFoamCase::run(base, "blockMesh");
    QVERIFY2(mesh.exitCode == 0, qPrintable(mesh.report()));
    m_mesh = base + "/constant/polyMesh";
    m_fields = m_dir.filePath("fields");
    QVERIFY(QDir().mkpath(m_fields));
    for (const QString &name : QDir(base + "/0").entryList(QDir::Files))
        QVERIFY(GoldenFile::write(m_fields + "/" + name, GoldenFile::read(base + "/0/" + name) + "\n" + Rule));
    QVERIFY(QDir().mkpath(m_dir.filePath("sources")));
    QVERIFY(GoldenFile::write(m_dir.filePath("sources/time"), foamFile("dictionary", "time", "value 1.05;")));
    QVERIFY(GoldenFile::write(m_dir.filePath("sources/set"), foamFile("faceSet", "faceSet", "1\n(\n0\n)")));
    QVERIFY(GoldenFile::write(m_dir.filePath("sources/empty"), QString()));

    m_standIn = m_dir.filePath("open foam");
    QList<QPair<QString, QString>> utilities;
    for (const char *program : {"blockMesh", "checkMesh", "setFields", "decomposePar", "interFoam", "snappyHexMesh",
                                "extrudeMesh", "topoSet", "surfaceFeatureExtract"})
        utilities.append({QLatin1String(program), QString::fromUtf8(StandIn)});
    QVERIFY(StandInOpenFoam::write(m_standIn, utilities));
    QVERIFY(QDir().mkpath(m_standIn + "/bin/tools")
            && GoldenFile::write(m_standIn + "/bin/tools/CleanFunctions", CleanFunctions));
    qputenv(StandInVariable, QFile::encodeName(m_standIn));
}

QString tst_StepJudges::source(const QString &kind) const
{
    if (kind.startsWith("mesh:"))
        return m_mesh + "/" + kind.mid(5);
    if (kind.startsWith("field:"))
        return m_fields + "/" + kind.mid(6);
    return m_dir.filePath("sources/" + kind);
}

bool tst_StepJudges::writePlan(const Judge &judge, const QString &end, bool nothing) const
{
    QString plan;
    for (const auto &line : judge.plan)
        plan += line.first + "\t" + source(line.second) + "\n";
    QFile::remove(m_standIn + "/waiting");
    return GoldenFile::write(m_standIn + "/plan", nothing ? QString() : plan) && GoldenFile::write(m_standIn + "/end", end)
           && GoldenFile::write(m_standIn + "/cut", judge.cutLast ? "yes" : "no");
}

bool tst_StepJudges::writeCase(const QString &folder) const
{
    if (!ProjectTestKit::writeProjectRunning(folder, m_standIn))
        return false;
    const QDir dir(folder);
    const auto copy = [&dir](const QString &from, const QString &to) { return ProjectTestKit::copyInto(dir, from, to); };
    bool ok = true;
    for (const QString &name : QDir(m_mesh).entryList(QDir::Files)) {
        ok = ok && copy(m_mesh + "/" + name, "constant/polyMesh/" + name)
             && copy(m_mesh + "/" + name, "processor0/constant/polyMesh/" + name);
    }
    for (const QString &name : QDir(m_fields).entryList(QDir::Files)) {
        ok = ok && copy(m_fields + "/" + name, "0/" + name) && copy(m_fields + "/" + name, "1/" + name)
             && copy(m_fields + "/" + name, "processor0/0/" + name);
    }
    return ok && writeIn(dir, "1/uniform/time", foamFile("dictionary", "time", "value 1;"))
           && writeIn(dir, "constant/polyMesh/sets/old", foamFile("cellSet", "old", "0\n(\n)"))
           && writeIn(dir, "notes.txt", "the user's\n");
}

void tst_StepJudges::judgeActsOnlyOnWhatThisMachineRecorded_data()
{
    QTest::addColumn<QString>("judge");
    QTest::addColumn<Maker>("maker");
    for (const Judge &judge : judges()) {
        for (const Maker maker : {Maker::ThisWindow, Maker::User, Maker::Received, Maker::KilledWindow}) {
            if (!judge.killable && (maker == Maker::Received || maker == Maker::KilledWindow))
                continue;
            QTest::newRow(qPrintable(judge.name + " x " + makerName(maker))) << judge.name << maker;
        }
    }
}

void tst_StepJudges::judgeActsOnlyOnWhatThisMachineRecorded()
{
    QFETCH(QString, judge);
    QFETCH(Maker, maker);
    const Judge row = judgeNamed(judge);
    QTemporaryDir local;
    const auto keep = qScopeGuard([&local] { local.setAutoRemove(!QTest::currentTestFailed()); });
    const QString folder = local.filePath("flume");
    QVERIFY(writeCase(folder));
    const QDir dir(folder);
    if (maker == Maker::User)
        QVERIFY(row.userMade(dir));
    // Everything there was written before the step, the user's files too.
    QDirIterator written(folder, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (written.hasNext())
        QVERIFY(ProjectTestKit::backdate(written.next(), 3600));
    const QStringList before = caseState(folder);
    MessageRecorder boxes;

    if (maker == Maker::ThisWindow || maker == Maker::User) {
        // The opening leaves what no record names.
        ProcessProject project(folder);
        QCOMPARE(project.recordedStepQuestion(), QString());
        QString failed;
        QCOMPARE(project.loadProject(failed), 0);
        QCOMPARE(caseState(folder), before);
        project.setMapBoundaryName_static("inlet", "outlet", "front", "back", "bottom", "top");
        // The user's case: the step writes nothing, and ends as this window's.
        const QString end = row.end == "stopped" ? "wait" : row.end;
        QVERIFY(writePlan(row, end, maker == Maker::User));
        FunctionsFOAM runner(&project);
        QSignalSpy spy(&runner, &FunctionsFOAM::finishThread);
        QVERIFY(runner.execute(row.code));
        if (row.end == "stopped") {
            QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(m_standIn + "/waiting") || !spy.isEmpty(), 60000);
            QVERIFY(runner.executeStop());
        }
        QVERIFY(spy.wait(60000) || !spy.isEmpty());
        const StepResult result = spy.first().first().value<StepResult>();
        const QString said = result.text + "\n" + result.afterwards;
        const QStringList after = caseState(folder);
        if (maker == Maker::User) {
            if (row.userRefused) {
                QVERIFY2(!result.success && said.contains(ShellCommand::asideName("x").chopped(1)) && said.contains(" is in the way: it bears the name ")
                             && said.contains("Rename or remove it, then run the step again."),
                         qPrintable(said));
            } else {
                QVERIFY2(result.success == (row.end == "done"), qPrintable(said));
            }
            QVERIFY2(after == before, qPrintable(diff(before, after) + "\n--\n" + said));
        } else if (row.acts) {
            QVERIFY2(!result.success, qPrintable(said));
            QVERIFY2(after == before, qPrintable(diff(before, after) + "\n--\n" + said));
        } else {
            QVERIFY2(result.success, qPrintable(said));
            for (const auto &line : row.plan)
                QCOMPARE(GoldenFile::read(dir.filePath(line.first)), GoldenFile::read(source(line.second)));
            for (const QString &entry : before)
                QVERIFY2(after.contains(entry), qPrintable(entry));
        }
        return;
    }

    // A window dies in the step, its program waiting; the group goes with it.
    QVERIFY(writePlan(row, "wait"));
    QProcess window;
    QVERIFY(ProjectTestKit::startAsAWindow(window, WindowVariable, {folder, row.code}));
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(m_standIn + "/waiting") || window.state() != QProcess::Running, 60000);
    QCOMPARE(window.state(), QProcess::Running);
    QVERIFY(::kill(pid_t(window.processId()), SIGKILL) == 0);
    QVERIFY(window.waitForFinished());
    QTRY_COMPARE_WITH_TIMEOUT(ProjectTestKit::processesIn(folder), QStringList(), 20000);
    QVERIFY(QFileInfo::exists(dir.filePath(RunningStep::fileName())));
    if (maker == Maker::Received) {
        // As another machine's window left it, the project copied here.
        QVERIFY(ProjectTestKit::makeRecordReceived(folder));
    }
    const QStringList left = caseState(folder, true);
    const QString log = folder + "/TIDlox.log";
    const int logged = GoldenFile::read(log).size();
    ProcessProject opened(folder);
    const QString question = opened.recordedStepQuestion();
    QString failed;
    QCOMPARE(opened.loadProject(failed), 0);
    QCOMPARE(opened.openingNotes(), QStringList());
    const QString said = GoldenFile::read(log).mid(logged);
    if (maker == Maker::Received) {
        QVERIFY2(question.contains("\"lab2.example\""), qPrintable(question));
        QVERIFY2(said.contains("was left as it is"), qPrintable(said));
        const QStringList after = caseState(folder, true);
        QVERIFY2(after == left, qPrintable(diff(left, after) + "\n--\n" + said));
    } else {
        QCOMPARE(question, QString());
        QVERIFY(!QFileInfo::exists(dir.filePath(RunningStep::fileName())));
        const QStringList after = caseState(folder);
        QVERIFY2(after == before, qPrintable(diff(before, after) + "\n--\n" + said));
    }
}

bool tst_StepJudges::killInSetFields(const QString &folder, QStringList &before)
{
    if (!writeCase(folder))
        return false;
    const QDir dir(folder);
    // The user's own line, which only their controlDict holds.
    const QString controlDict = dir.filePath("system/controlDict");
    m_controlDict = GoldenFile::read(controlDict) + "// run to 1 s, then refined\n";
    if (!GoldenFile::write(controlDict, m_controlDict))
        return false;
    QDirIterator written(folder, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (written.hasNext())
        ProjectTestKit::backdate(written.next(), 3600);
    before = caseState(folder);
    if (!writePlan(judgeNamed("0 setFields set aside"), "wait"))
        return false;
    QProcess window;
    if (!ProjectTestKit::startAsAWindow(window, WindowVariable, {folder, "setFields"}))
        return false;
    QElapsedTimer clock;
    clock.start();
    while (!QFileInfo::exists(m_standIn + "/waiting") && window.state() == QProcess::Running && clock.elapsed() < 60000)
        QTest::qWait(50);
    if (window.state() != QProcess::Running || ::kill(pid_t(window.processId()), SIGKILL) != 0 || !window.waitForFinished())
        return false;
    while (!ProjectTestKit::processesIn(folder).isEmpty() && clock.elapsed() < 80000)
        QTest::qWait(50);
    return ProjectTestKit::processesIn(folder).isEmpty() && QFileInfo::exists(dir.filePath(RunningStep::fileName()));
}

void tst_StepJudges::stepWaitsForTheRecordToBeSettled_data()
{
    QTest::addColumn<RecordState>("state");
    QTest::addColumn<QString>("step");
    for (const RecordState state : {RecordState::Settled, RecordState::DoubtedAndCancelled,
                                     RecordState::DamagedOfThisMachine, RecordState::TemporaryLeft}) {
        for (const StepContract &row : StepContract::rows())
            QTest::newRow(qPrintable(stateName(state) + " x " + row.code)) << state << row.code;
    }
}

// A window killed while setFields ran left the user's controlDict, the later
// time and 0 under hidden names, with the record naming them. Each step then
// starts only once the record is settled: in doubt and left as it is, or
// damaged, it stands, and the step writes nothing (the record neither), so
// that doing what the record says afterwards still gives back every file as
// it was. A temporary file of the record goes once it is settled.
void tst_StepJudges::stepWaitsForTheRecordToBeSettled()
{
    QFETCH(RecordState, state);
    QFETCH(QString, step);
    if (m_killed.isEmpty()) {
        const QString killed = m_dir.filePath("killed/flume");
        QVERIFY(QDir().mkpath(m_dir.filePath("killed")));
        QVERIFY(killInSetFields(killed, m_beforeKill));
        m_killed = killed;
    }
    QTemporaryDir local;
    const auto keep = qScopeGuard([&local] { local.setAutoRemove(!QTest::currentTestFailed()); });
    const QString folder = local.filePath("flume");
    QCOMPARE(QProcess::execute("cp", {"-a", m_killed, folder}), 0);
    const QDir dir(folder);
    const QString recordPath = dir.filePath(RunningStep::fileName());
    const QString record = GoldenFile::read(recordPath);
    QVERIFY2(record.contains("\naside=system/controlDict\t1\t0\n"), qPrintable(record));
    const QString temporary = dir.filePath(RunningStep::fileName() + ".Qx7bTz");
    if (state == RecordState::DoubtedAndCancelled) {
        QVERIFY(ProjectTestKit::makeRecordReceived(folder));
    } else if (state == RecordState::DamagedOfThisMachine) {
        // Cut short before its closing line.
        QVERIFY(GoldenFile::write(recordPath, record.left(record.lastIndexOf("whole="))));
    } else if (state == RecordState::TemporaryLeft) {
        // A rewrite of the record the kill cut off before its rename.
        QVERIFY(GoldenFile::write(temporary, record));
    }
    const bool stands = state == RecordState::DoubtedAndCancelled || state == RecordState::DamagedOfThisMachine;

    MessageRecorder boxes;
    auto opened = std::make_unique<ProcessProject>(folder);
    QCOMPARE(opened->recordedStepQuestion().isEmpty(), !stands);
    QString failed;
    QCOMPARE(opened->loadProject(failed), 0);
    QCOMPARE(QFileInfo::exists(recordPath), stands);
    QCOMPARE(QFileInfo::exists(temporary), false);
    const QStringList opening = caseState(folder, true);
    if (!stands)
        QVERIFY2(opening == caseState(folder) && opening == m_beforeKill, qPrintable(diff(m_beforeKill, opening)));
    QFile::remove(m_standIn + "/ran");
    QVERIFY(writePlan(Judge(), "done", true));

    StepResult result;
    if (StepContract::of(step).cleanCase()) {
        result = opened->cleanCaseFoam(nullptr, nullptr);
    } else {
        FunctionsFOAM runner(opened.get());
        QSignalSpy spy(&runner, &FunctionsFOAM::finishThread);
        QVERIFY(runner.execute(step));
        QVERIFY(spy.wait(60000) || !spy.isEmpty());
        result = spy.first().first().value<StepResult>();
    }
    const QString said = result.text + "\n" + result.afterwards;
    if (!stands) {
        QVERIFY2(QFileInfo::exists(m_standIn + "/ran"), qPrintable(said));
        QCOMPARE(dir.entryList({RunningStep::fileName() + "*"}, QDir::Files | QDir::Hidden), QStringList());
        // Whatever the step did, the user's controlDict is theirs.
        QCOMPARE(GoldenFile::read(dir.filePath("system/controlDict")), m_controlDict);
        return;
    }
    QVERIFY2(!result.success && said.contains("did not start: The project holds the record of a step that did not "
                                              "end, and it is not settled: setFields (process group ")
                 && said.contains("answer the question about the record: \"Do what the record says\", or \"Leave "
                                  "everything, remove the record\"."),
             qPrintable(said));
    QVERIFY(!QFileInfo::exists(m_standIn + "/ran"));
    const QStringList after = caseState(folder, true);
    QVERIFY2(after == opening, qPrintable(diff(opening, after)));

    // The record still does what it says: every file back as it was.
    opened.reset();
    ProcessProject settled(folder);
    settled.answerRecordedStep(StepContract::RecordAnswer::Act);
    QCOMPARE(settled.loadProject(failed), 0);
    QCOMPARE(dir.entryList({RunningStep::fileName() + "*"}, QDir::Files | QDir::Hidden), QStringList());
    const QStringList back = caseState(folder);
    QVERIFY2(back == m_beforeKill, qPrintable(diff(m_beforeKill, back)));
    QCOMPARE(GoldenFile::read(dir.filePath("system/controlDict")), m_controlDict);
}

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    if (qEnvironmentVariableIsSet(WindowVariable)) {
        if (argc != 3)
            return 1;
        return ProjectTestKit::runStepAsAWindow(
            QString::fromLocal8Bit(argv[1]), QString::fromLocal8Bit(argv[2]), [](ProcessProject &project) {
                project.setMapBoundaryName_static("inlet", "outlet", "front", "back", "bottom", "top");
            });
    }
    tst_StepJudges test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_StepJudges.moc"
