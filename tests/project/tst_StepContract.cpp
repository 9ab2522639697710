// Every row of the step table at every end a step may have: done, failed,
// stopped, killed mid-write with its window, and on a disk that filled up.
// Each row's programs are stand-ins that write what the real utility writes
// (a real mesh made once by blockMesh, fields, sets, times), the last file cut
// short where the end cuts the step; the case they run on holds what earlier
// steps left (a mesh refined by snappyHexMesh with its history, sets, 0, a
// run's time, processor folders, results) and links out of the project. After
// each end (and, for a killed window, the next opening) the case is whole:
// the mesh is read by the real checkMesh, no file of the mesh or of a time
// folder is cut, a time folder gone is named, nothing the row does not name
// changed, what it sets aside is back as it was when it did not end well,
// and nothing outside the project changed. A new row is tested here as it is.

#include "CaseClean.h"
#include "CaseEntry.h"
#include "FunctionsFOAM.h"
#include "GoldenFile.h"
#include "MessageRecorder.h"
#include "OpenFoamCase.h"
#include "ProcessProject.h"
#include "ProcessorFolders.h"
#include "ProjectTestKit.h"
#include "ShellCommand.h"
#include "SmallDisk.h"
#include "StandInOpenFoam.h"
#include "StepContract.h"
#include "StepOutput.h"
#include "TimeFolders.h"

#include <QApplication>
#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <memory>

namespace {

const QString OpenFoamDir = QStringLiteral(TIDLOX_OPENFOAM_DIR);
// Set when the suite runs itself as the window whose death a row plays.
const char *const WindowVariable = "TIDLOX_TEST_STEP_CONTRACT_WINDOW";
// Where the stand-ins find their plan and end; the filler of a small disk.
const char *const StandInVariable = "STEPS_STANDIN";
const char *const FillerVariable = "STEPS_FILLER";
const QString CleanCode = QStringLiteral("cleanCase");
const QString Rule = QStringLiteral("// ************************************************************************* //\n");

// Each stand-in writes the lines of its plan ("case path<TAB>source"), the
// last one cut in half unless the step ends well, then ends as told.
const char *const StandIn = R"sh(
plan="$STEPS_STANDIN/plan"
end=$(cat "$STEPS_STANDIN/end")
if [ "$end" = full ]; then
    if [ -n "$STEPS_FILLER" ]; then cat /dev/zero > "$STEPS_FILLER" 2>/dev/null; else ulimit -f 0; trap '' XFSZ; fi
fi
count=$(wc -l < "$plan")
n=0
while IFS='	' read -r target source; do
    n=$((n + 1))
    mkdir -p "$(dirname "$target")" 2>/dev/null
    if [ "$n" -eq "$count" ] && [ "$end" != done ] && [ "$end" != full ]; then
        head -c $(( $(wc -c < "$source") / 2 )) "$source" > "$target"
    else
        cat "$source" > "$target" 2>/dev/null
    fi
done < "$plan"
case $end in
    failed) echo "FOAM FATAL ERROR: stand-in" >&2; exit 1 ;;
    stopped | killed) touch "$STEPS_STANDIN/waiting"; exec sleep 300 ;;
esac
exit 0
)sh";

// cleanCase of the platform, ended as told.
const char *const CleanFunctions = R"sh(
. "%1/bin/tools/CleanFunctions"
eval "_steps_cleanCase() $(declare -f cleanCase | tail -n +2)"
cleanCase()
{
    case $(cat "$STEPS_STANDIN/end") in
        failed) rm -rf postProcessing; echo "cleanCase: stand-in failure" >&2; return 1 ;;
        killed) rm -rf postProcessing; touch "$STEPS_STANDIN/waiting"; sleep 300 ;;
        *) _steps_cleanCase ;;
    esac
}
)sh";

QString foamFile(const QString &className, const QString &object, const QString &body)
{
    return QStringLiteral("FoamFile\n{\n    version     2.0;\n    format      ascii;\n    class       %1;\n"
                          "    object      %2;\n}\n%3\n")
               .arg(className, object, body)
           + Rule;
}

const QStringList EndNames = {"done", "failed", "stopped", "killed", "full"};

// A window killed in the runner's own moves, not in a program: the stand-in's
// end, and the move after which the window dies.
struct MoveEnd
{
    QString name;
    QString standInEnd;
    ShellCommand::Move move;
};
const QList<MoveEnd> MoveEnds = {
    {"killed setting aside", "done", ShellCommand::Move::SetAside},
    {"killed putting back", "failed", ShellCommand::Move::PutBack},
    {"killed keeping", "done", ShellCommand::Move::PutBack},
};

MoveEnd moveEnd(const QString &name)
{
    for (const MoveEnd &end : MoveEnds) {
        if (end.name == name)
            return end;
    }
    return {};
}

// The row moves something of the case the suite writes before its program.
bool movesEntries(const StepContract &row)
{
    return !row.cleanCase()
           && (!row.replaced.isEmpty() || !row.mayKeepOut.isEmpty() || row.removesProcessorFolders
               || row.time == StepContract::Time::LaterTimesKeptOut || row.time == StepContract::Time::ControlDict);
}

} // namespace

class tst_StepContract : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void endsLeaveTheCaseWhole_data();
    void endsLeaveTheCaseWhole();

private:
    /// A file of the stand-ins' own, for the plans.
    QString made(const QString &name, const QString &text);
    /// What the stand-in of \a row writes: "case path" -> source file.
    QList<QPair<QString, QString>> planOf(const StepContract &row);
    /// A case as earlier steps left it, at \a folder; \a outside beside it.
    bool writeCase(const QString &folder, const QString &outside);

    QTemporaryDir m_dir;
    QString m_standIn;
    QString m_mesh; ///< a real mesh, as blockMesh wrote it
    QString m_fields; ///< 0.orig of the base case
};

QString tst_StepContract::made(const QString &name, const QString &text)
{
    const QString path = m_dir.filePath(QStringLiteral("sources/") + name);
    return QDir().mkpath(QFileInfo(path).path()) && GoldenFile::write(path, text) ? path : QString();
}

void tst_StepContract::initTestCase()
{
    QVERIFY(m_dir.isValid());
    const QString base = m_dir.filePath(QStringLiteral("base"));
    QVERIFY(OpenFoamCase::writeBaseCase(base));
    const OpenFoamCase::Result mesh = OpenFoamCase::run(base, QStringLiteral("blockMesh"));
    QVERIFY2(mesh.exitCode == 0, qPrintable(mesh.report()));
    m_mesh = base + QStringLiteral("/constant/polyMesh");
    // The fields as OpenFOAM writes them, closed by its rule.
    m_fields = m_dir.filePath(QStringLiteral("fields"));
    QVERIFY(QDir().mkpath(m_fields));
    for (const QString &name : QDir(base + QStringLiteral("/0")).entryList(QDir::Files))
        QVERIFY(GoldenFile::write(m_fields + QLatin1Char('/') + name,
                                  GoldenFile::read(base + QStringLiteral("/0/") + name) + QLatin1Char('\n') + Rule));

    m_standIn = m_dir.filePath(QStringLiteral("open foam"));
    QList<QPair<QString, QString>> utilities;
    for (const char *program : {"blockMesh", "surfaceFeatureExtract", "snappyHexMesh", "checkMesh", "extrudeMesh",
                                   "topoSet", "setFields", "decomposePar", "interFoam"})
        utilities.append({QLatin1String(program), QString::fromUtf8(StandIn)});
    QVERIFY(StandInOpenFoam::write(m_standIn, utilities));
    QVERIFY(QDir().mkpath(m_standIn + QStringLiteral("/bin/tools")));
    QVERIFY(GoldenFile::write(m_standIn + QStringLiteral("/bin/tools/CleanFunctions"),
                              QString::fromUtf8(CleanFunctions).arg(OpenFoamDir)));
    qputenv(StandInVariable, QFile::encodeName(m_standIn));
}

QList<QPair<QString, QString>> tst_StepContract::planOf(const StepContract &row)
{
    // What each utility writes, as Debian's v1912 does, whatever the row says.
    const QString polyMesh = QStringLiteral("constant/polyMesh/");
    const QString level = foamFile(QStringLiteral("labelList"), QStringLiteral("cellLevel"), QStringLiteral("200\n(\n)\n"));
    const QString set = foamFile(QStringLiteral("cellSet"), QStringLiteral("box"), QStringLiteral("1\n(\n0\n)\n"));
    QList<QPair<QString, QString>> plan;
    const auto meshInto = [&](const QString &prefix) {
        // points last: the file cut where a step is cut.
        for (const QString &name : QStringList{"boundary", "faces", "owner", "neighbour", "points"})
            plan.append({prefix + name, m_mesh + QLatin1Char('/') + name});
    };
    const auto fieldsInto = [&](const QString &prefix) {
        for (const QString &name : QStringList{"U", "p_rgh", "alpha.water"})
            plan.append({prefix + name, m_fields + QLatin1Char('/') + name});
    };
    const QString code = row.code;
    if (code == CodeExec.blockMesh || code == CodeExec.extrudeMesh) {
        meshInto(polyMesh);
    } else if (code == CodeExec.snappyHexMesh) {
        for (const QString &name : QStringList{"cellLevel", "pointLevel", "level0Edge", "surfaceIndex"})
            plan.append({polyMesh + name, made("level", level)});
        meshInto(polyMesh);
    } else if (code == CodeExec.surfaceFeatureExtract) {
        plan.append({QStringLiteral("constant/extendedFeatureEdgeMesh/obstacle.extendedFeatureEdgeMesh"),
                     made("extended", foamFile("extendedFeatureEdgeMesh", "obstacle", "0\n(\n)\n"))});
        plan.append({QStringLiteral("constant/triSurface/obstacle.eMesh"),
                     made("eMesh", foamFile("featureEdgeMesh", "obstacle.eMesh", "0\n(\n)\n0\n(\n)\n"))});
    } else if (code == CodeExec.checkMesh || code == CodeExec.topoSet) {
        plan.append({polyMesh + QStringLiteral("sets/box"), made("set", set)});
    } else if (code == CodeExec.setFields) {
        fieldsInto(QStringLiteral("0/"));
    } else if (code == CodeExec.decomposePar) {
        plan.append({QStringLiteral("processor0/0/U"), m_fields + QStringLiteral("/U")});
        meshInto(QStringLiteral("processor0/constant/polyMesh/"));
    } else if (code == CodeExec.run) {
        plan.append({QStringLiteral("postProcessing/probes/0/p"), made("probes", "# Time p\n0.1 0\n")});
        plan.append({QStringLiteral("0.1/uniform/time"), made("time", foamFile("dictionary", "time", "value 0.1;"))});
        fieldsInto(QStringLiteral("0.1/"));
    } else if (!row.cleanCase()) {
        qWarning("%s: no model of what it writes; its ends run with a stand-in that writes nothing", qPrintable(code));
    }
    return plan;
}

bool tst_StepContract::writeCase(const QString &folder, const QString &outside)
{
    if (!ProjectTestKit::writeProjectRunning(folder, m_standIn))
        return false;
    const QDir dir(folder);
    const auto copy = [&dir](const QString &from, const QString &to) { return ProjectTestKit::copyInto(dir, from, to); };
    const auto write = [&](const QString &to, const QString &text) {
        return dir.mkpath(QFileInfo(dir.filePath(to)).path()) && GoldenFile::write(dir.filePath(to), text);
    };
    bool ok = true;
    for (const QString &name : QDir(m_mesh).entryList(QDir::Files)) {
        ok = ok && copy(m_mesh + "/" + name, "constant/polyMesh/" + name)
             && copy(m_mesh + "/" + name, "processor0/constant/polyMesh/" + name);
    }
    // As snappyHexMesh left it: its history and a set; the user's notes beside.
    for (const QString &name : QStringList{"cellLevel", "pointLevel", "level0Edge", "surfaceIndex"})
        ok = ok && write("constant/polyMesh/" + name, foamFile("labelList", name, "0\n(\n)\n"));
    ok = ok && write("constant/polyMesh/sets/old", foamFile("cellSet", "old", "0\n(\n)\n"))
         && write("constant/polyMesh/my-notes.txt", "mine\n")
         && write("constant/triSurface/obstacle.eMesh", foamFile("featureEdgeMesh", "obstacle.eMesh", "0()\n0()\n"))
         && write("system/surfaceFeatureExtractDict",
                  foamFile("dictionary", "surfaceFeatureExtractDict",
                           "obstacle.stl\n{\n    extractionMethod extractFromSurface;\n"
                           "    extractFromSurfaceCoeffs { includedAngle 150; }\n    writeObj no;\n}\n"));
    for (const QString &name : QDir(m_fields).entryList(QDir::Files)) {
        ok = ok && copy(m_fields + "/" + name, "0/" + name) && copy(m_fields + "/" + name, "0.05/" + name)
             && copy(m_fields + "/" + name, "processor0/0/" + name);
    }
    ok = ok && write("0.05/uniform/time", foamFile("dictionary", "time", "value 0.05;"))
         && write("postProcessing/probes/0/p", "# Time p\n0.05 0\n") && write("notes.txt", "the user's\n");
    // Links out of the project, named like a time and a piece.
    ok = ok && ProjectTestKit::writeSentinelTree(outside)
         && QFile::link(outside + QStringLiteral("/results"), dir.filePath(QStringLiteral("1e9")))
         && QFile::link(outside + QStringLiteral("/zero"), dir.filePath(QStringLiteral("processor1")));
    return ok;
}

void tst_StepContract::endsLeaveTheCaseWhole_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("end");
    for (const StepContract &row : StepContract::rows()) {
        for (const QString &end : EndNames) {
            // A clean runs on the GUI thread with no stop, and writes nothing.
            if (row.cleanCase() && (end == "stopped" || end == "full"))
                continue;
            QTest::newRow(qPrintable(row.code + QStringLiteral(" ") + end)) << row.code << end;
        }
        if (!movesEntries(row))
            continue;
        for (const MoveEnd &end : MoveEnds)
            QTest::newRow(qPrintable(row.code + QStringLiteral(" ") + end.name)) << row.code << end.name;
    }
}

void tst_StepContract::endsLeaveTheCaseWhole()
{
    QFETCH(QString, code);
    QFETCH(QString, end);
    const StepContract row = StepContract::of(code);
    const bool killed = end == QLatin1String("killed");
    const MoveEnd killedMoving = moveEnd(end);
    const QString standInEnd = killedMoving.name.isEmpty() ? end : killedMoving.standInEnd;
    // Done ends well, failed, stopped and killed do not; a full disk may
    // leave nothing cut (a file it could not even make). A window killed
    // while it drops what it had set aside ended well.
    bool endsWell = end == QLatin1String("done") || end == QLatin1String("killed keeping");

    // A disk that fills up while the step runs: the case on a small one.
    std::unique_ptr<SmallDisk> disk;
    QTemporaryDir local;
    QString root = local.path();
    if (end == QLatin1String("full")) {
        disk = std::make_unique<SmallDisk>(qint64(24) << 20);
        if (disk->isMounted())
            root = disk->path();
    }
    const QString folder = root + QStringLiteral("/flume");
    const QString outside = local.path() + QStringLiteral("/outside");
    const auto keep = qScopeGuard([&local] { local.setAutoRemove(!QTest::currentTestFailed()); });
    QVERIFY(writeCase(folder, outside));
    const QList<QPair<QString, QString>> plan = planOf(row);
    QString planText;
    for (const auto &line : plan)
        planText += line.first + QLatin1Char('\t') + line.second + QLatin1Char('\n');
    QVERIFY(GoldenFile::write(m_standIn + QStringLiteral("/plan"), planText));
    QVERIFY(GoldenFile::write(m_standIn + QStringLiteral("/end"), standInEnd));
    QFile::remove(m_standIn + QStringLiteral("/waiting"));
    const QByteArray filler = disk && disk->isMounted() ? QFile::encodeName(root + QStringLiteral("/filler")) : QByteArray();
    qputenv(FillerVariable, filler);

    const QStringList outsideBefore = ProjectTestKit::snapshot(outside);
    const QStringList before = ProjectTestKit::snapshot(folder);
    const QStringList cleaned = row.cleanCase() ? CaseClean::entries(folder) : QStringList();
    MessageRecorder boxes;
    QString said; // what the step and the opening said: the result, the log

    if (killed) {
        QProcess window;
        QVERIFY(ProjectTestKit::startAsAWindow(window, WindowVariable, {folder, code}));
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(m_standIn + QStringLiteral("/waiting")) || window.state() != QProcess::Running,
                                 60000);
        QCOMPARE(window.state(), QProcess::Running);
        QVERIFY(::kill(pid_t(window.processId()), SIGKILL) == 0);
        QVERIFY(window.waitForFinished());
        QTRY_COMPARE_WITH_TIMEOUT(ProjectTestKit::processesIn(folder), QStringList(), 20000);
    } else if (!killedMoving.name.isEmpty()) {
        QProcess window;
        QVERIFY(ProjectTestKit::startAsAWindow(window, WindowVariable, {folder, code, end}));
        QVERIFY(window.waitForFinished(120000));
        QCOMPARE(window.exitStatus(), QProcess::CrashExit); // it died in the move
        QTRY_COMPARE_WITH_TIMEOUT(ProjectTestKit::processesIn(folder), QStringList(), 20000);
    } else {
        ProcessProject project(folder);
        QString failed;
        QCOMPARE(project.loadProject(failed), 0);
        project.setMapBoundaryName_static("inlet", "outlet", "front", "back", "bottom", "top");
        if (row.cleanCase()) {
            const StepResult result = project.cleanCaseFoam(nullptr, nullptr);
            if (end != QLatin1String("full"))
                QCOMPARE(result.success, endsWell);
            endsWell = result.success;
            said = result.text + QLatin1Char('\n') + result.afterwards;
        } else {
            FunctionsFOAM runner(&project);
            QSignalSpy spy(&runner, &FunctionsFOAM::finishThread);
            QVERIFY(runner.execute(code));
            if (end == QLatin1String("stopped")) {
                QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(m_standIn + QStringLiteral("/waiting")) || !spy.isEmpty(), 60000);
                QVERIFY(runner.executeStop());
            }
            QVERIFY(spy.wait(60000) || !spy.isEmpty());
            const StepResult result = spy.first().first().value<StepResult>();
            said = result.text + QLatin1Char('\n') + result.afterwards;
            QVERIFY2(result.success == endsWell || end == QLatin1String("full"), qPrintable(said));
            endsWell = result.success;
            QCOMPARE(result.stopped, end == QLatin1String("stopped"));
        }
    }
    QFile::remove(QString::fromLocal8Bit(filler));
    // The next opening settles what a window that died left.
    {
        const QString log = folder + QStringLiteral("/TIDlox.log");
        const int logged = GoldenFile::read(log).size();
        ProcessProject opened(folder);
        QString failed;
        QCOMPARE(opened.loadProject(failed), 0);
        QCOMPARE(opened.openingNotes(), QStringList());
        said += QLatin1Char('\n') + GoldenFile::read(log).mid(logged);
    }

    // A step that had ended well is not said to be cut off.
    if (end == QLatin1String("killed keeping"))
        QVERIFY2(!said.contains(QStringLiteral("was cut off when its window closed")), qPrintable(said));

    // Nothing outside the project changed, whatever the end.
    QCOMPARE(ProjectTestKit::snapshot(outside), outsideBefore);
    // The mesh reads.
    const QDir dir(folder);
    if (QFileInfo::exists(dir.filePath(QStringLiteral("constant/polyMesh/points")))) {
        const OpenFoamCase::Result check = OpenFoamCase::run(folder, QStringLiteral("checkMesh -time constant"));
        QVERIFY2(check.exitCode == 0 && check.output.contains(QStringLiteral("Mesh OK.")), qPrintable(check.report()));
        QCOMPARE(StepOutput::unfinishedFiles(dir.filePath(QStringLiteral("constant/polyMesh"))), QStringList());
    }
    // The time folders and pieces are whole; those gone are named.
    QStringList holders{QString()};
    holders += ProcessorFolders::in(folder);
    for (const QString &holder : qAsConst(holders)) {
        const QString path = holder.isEmpty() ? folder : dir.filePath(holder);
        if (!holder.isEmpty())
            QCOMPARE(StepOutput::unfinishedFiles(path), QStringList());
        for (const TimeFolder &time : listTimeFolders(path)) {
            const QStringList cut = StepOutput::unfinishedFiles(QDir(path).filePath(time.name));
            QVERIFY2(cut.isEmpty(), qPrintable(time.name + ": " + cut.join(' ') + "\n--\n" + said));
        }
    }
    // A time folder that was there, or that the step wrote, and is gone, is
    // named (what Clean removes its question named).
    QStringList times;
    for (const QString &holder : QStringList{QString(), QStringLiteral("processor0/")}) {
        static const QRegularExpression timeEntry(QStringLiteral("^([0-9][0-9.e+-]*)(/|: )"));
        for (const QString &entry : before) {
            if (!entry.startsWith(holder))
                continue;
            const QRegularExpressionMatch match = timeEntry.match(entry.mid(holder.size()));
            if (match.hasMatch())
                times.append(holder + match.captured(1));
        }
    }
    // (A window killed before the program ran wrote none.)
    if (row.output == StepContract::Output::NewTimes && end != QLatin1String("killed setting aside"))
        times.append(QStringLiteral("0.1"));
    times.removeDuplicates();
    for (const QString &time : qAsConst(times)) {
        if (!row.cleanCase() && !CaseEntry::exists(dir.filePath(time)))
            QVERIFY2(said.contains(time), qPrintable(time + QStringLiteral(" gone unnamed: ") + said));
    }
    const QStringList after = ProjectTestKit::snapshot(folder);

    // Nothing the row does not name changed; what it sets aside is as it was
    // unless it ended well. Clean names what it removes.
    const auto under = [](const QString &entry, const QStringList &roots) {
        return std::any_of(roots.cbegin(), roots.cend(), [&entry](const QString &root) {
            QString pattern = QRegularExpression::wildcardToRegularExpression(root);
            pattern.chop(2); // "\z": whatever follows the root
            return QRegularExpression(pattern + QStringLiteral("(/|$| -> |: )")).match(entry).hasMatch();
        });
    };
    QStringList named = row.writes + row.mayKeepOut + cleaned;
    if (endsWell || row.cleanCase())
        named += row.replaced;
    if (!row.copyTo.isEmpty() && endsWell)
        named.append(row.copyTo);
    if (row.removesProcessorFolders)
        named += QStringList{QStringLiteral("processor*")};
    if (row.output == StepContract::Output::NewTimes)
        named += QStringList{QStringLiteral("0.1")};
    // The run log, the records of the window and of the running step.
    const QStringList own = {QStringLiteral("TIDlox.log"), QStringLiteral(".tidlox*"), QStringLiteral("flume.foam")};
    QStringList changed;
    for (const QString &entry : before + after) {
        if (before.contains(entry) != after.contains(entry) && !under(entry, named + own))
            changed.append(entry.left(200));
    }
    changed.removeDuplicates();
    QVERIFY2(changed.isEmpty(), qPrintable(changed.join(QLatin1Char('\n')) + QStringLiteral("\n--\n") + said));
    // Done, what it wrote is there (the boundary as the roles made it).
    if (endsWell && end != QLatin1String("full")) {
        for (const auto &line : plan) {
            if (!line.first.endsWith(QLatin1String("/boundary")))
                QCOMPARE(GoldenFile::read(dir.filePath(line.first)), GoldenFile::read(line.second));
        }
    }
}

// The window whose death a row plays: opens the project and runs the step
// until it is killed.
int runAsAWindow(const QString &folder, const QString &code)
{
    const auto namePatches = [](ProcessProject &project) {
        project.setMapBoundaryName_static("inlet", "outlet", "front", "back", "bottom", "top");
    };
    if (code != CleanCode)
        return ProjectTestKit::runStepAsAWindow(folder, code, namePatches);
    ProcessProject project(folder);
    QString failed;
    if (project.loadProject(failed) != 0 || project.acceptOpenFoamFolder() != 0)
        return 1;
    namePatches(project);
    MessageRecorder boxes;
    project.cleanCaseFoam(nullptr, nullptr);
    return 0;
}

// The window that dies right after the first \a end.move of an entry the
// step makes anew (of any entry, for a step that makes none): the runner's
// own moves are cut, not its program, with entries of the case on both sides.
int runAsAWindowUntilMoved(const QString &folder, const QString &code, const MoveEnd &end)
{
    const StepContract row = StepContract::of(code);
    const bool anyEntry = row.replaced.isEmpty() && !row.removesProcessorFolders;
    ProcessProject project(folder);
    QString failed;
    if (project.loadProject(failed) != 0 || project.acceptOpenFoamFolder() != 0)
        return 1;
    project.setMapBoundaryName_static("inlet", "outlet", "front", "back", "bottom", "top");
    FunctionsFOAM runner(&project);
    ShellCommand command = runner.commandOf(code);
    const ShellCommand::Move deadly = end.move;
    command.afterEntryMoved = [deadly, row, anyEntry](ShellCommand::Move move, const QString &entry) {
        const bool madeAnew = row.replaced.contains(entry) || (row.removesProcessorFolders && ProcessorFolders::isName(entry));
        if (move == deadly && (anyEntry || madeAnew))
            ::raise(SIGKILL);
    };
    command.run();
    return 0;
}

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    if (qEnvironmentVariableIsSet(WindowVariable)) {
        if (argc == 4)
            return runAsAWindowUntilMoved(QString::fromLocal8Bit(argv[1]), QString::fromLocal8Bit(argv[2]),
                                          moveEnd(QString::fromLocal8Bit(argv[3])));
        return argc == 3 ? runAsAWindow(QString::fromLocal8Bit(argv[1]), QString::fromLocal8Bit(argv[2])) : 1;
    }
    tst_StepContract test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_StepContract.moc"
