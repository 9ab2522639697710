#include "ShellCommand.h"

#include "BoundedFile.h"
#include "CaseCode.h"
#include "CaseEntry.h"
#include "CutTimeFolder.h"
#include "ExecLog.h"
#include "GroupWatcher.h"
#include "ProcessorFolders.h"
#include "RunControl.h"
#include "RunLogReader.h"
#include "RunningStep.h"
#include "StepOutput.h"
#include "TimeFolders.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSaveFile>
#include <QScopeGuard>
#include <QStorageInfo>
#include <QThread>

#include <algorithm>
#include <csignal>
#include <sys/types.h>
#include <unistd.h>

namespace {

// The only text bash parses. $1 is the environment script, $2 "allow" when
// the case's own code may run, the rest is the command. The positional
// parameters are cleared before sourcing, because "." hands them to the
// sourced file when it is given none of its own.
//
// Unless allowed, OpenFOAM's switch for case-supplied code and system calls
// (allowSystemOperations) is turned off for the program. OpenFOAM (v1912)
// reads FOAM_CONTROLDICT, when set, in place of every controlDict of its
// installation, so it gets those files as OpenFOAM would merge them (the
// installation's, the site's, the user's, each later one overriding), or
// the one it was given, and the switch off after them: every other switch
// stays as the installation sets it.
const QString Script = QStringLiteral(
    "_tidlox_environment=$1\n"
    "_tidlox_allow=$2\n"
    "shift 2\n"
    "_tidlox_command=(\"$@\")\n"
    "set --\n"
    "if [ -n \"$_tidlox_environment\" ]; then\n"
    "    . \"$_tidlox_environment\" || exit\n"
    "fi\n"
    "if [ \"$_tidlox_allow\" != allow ]; then\n"
    "    _tidlox_switches=${FOAM_CONTROLDICT-}\n"
    "    if [ -z \"$_tidlox_switches\" ] && [ -n \"${WM_PROJECT_DIR-}\" ]; then\n"
    "        _tidlox_site=${WM_PROJECT_SITE:-$WM_PROJECT_DIR/site}\n"
    "        for _tidlox_file in \"$WM_PROJECT_DIR/etc/controlDict\" \"$_tidlox_site/etc/controlDict\" \\\n"
    "            \"$_tidlox_site/etc/${FOAM_API-}/controlDict\" \"${HOME-}/.OpenFOAM/controlDict\" \\\n"
    "            \"${HOME-}/.OpenFOAM/${FOAM_API-}/controlDict\"; do\n"
    "            if [ -f \"$_tidlox_file\" ] && [ -r \"$_tidlox_file\" ]; then\n"
    "                _tidlox_switches+=$(< \"$_tidlox_file\")$'\\n'\n"
    "            fi\n"
    "        done\n"
    "    fi\n"
    "    if [ -n \"$_tidlox_switches\" ]; then\n"
    "        export FOAM_CONTROLDICT=\"$_tidlox_switches\"$'\\n'\"InfoSwitches { allowSystemOperations 0; }\"\n"
    "    fi\n"
    "    unset _tidlox_switches _tidlox_site _tidlox_file\n"
    "fi\n"
    "\"${_tidlox_command[@]}\"\n");

// The second argument of Script that lets the case's own code run.
const QString AllowCaseCode = QStringLiteral("allow");

const QString ScriptName = QStringLiteral("tidlox");

// The dictionary every program reads first, relative to the case.
const QString ControlDict = QStringLiteral("system/controlDict");

// How much of a failed command's output is kept for its report: enough for
// the last time steps of a solver, whose lines are short.
const qint64 OutputTailBytes = 64 * 1024;
const int OutputTailLines = 400;

// The child leads a process group of its own, so that a stop reaches the
// shell and everything it started, and nothing else; a watcher in the group
// ends it when the window dies first. Its standard output is the open
// descriptor \a output: the very file that was checked, whatever its name
// holds by the time the child starts.
class GroupProcess : public QProcess
{
public:
    GroupProcess(const GroupWatcher &watcher, int output) : watcher(watcher), output(output) {}

protected:
    void setupChildProcess() override
    {
        ::setpgid(0, 0);
        // dup2 leaves the copy open across exec; the descriptor itself is closed there.
        if (::dup2(output, STDOUT_FILENO) < 0)
            ::_exit(127);
        watcher.startInChild();
    }

private:
    const GroupWatcher &watcher;
    const int output;
};

// After a stop the shell may end before the rest of its group: waits until
// the group is gone, killing what is left after a grace time.
void waitForGroupToEnd(qint64 group)
{
    if (group <= 0)
        return;
    QElapsedTimer timer;
    timer.start();
    bool killed = false;
    while (::kill(-static_cast<pid_t>(group), 0) == 0) {
        if (!killed && timer.elapsed() > 5000) {
            ::kill(-static_cast<pid_t>(group), SIGKILL);
            killed = true;
        }
        if (timer.elapsed() > 10000)
            return;
        QThread::msleep(10);
    }
}

// The text a symbolic link holds, as it was written (a relative target stays relative).
QByteArray linkText(const QString &path)
{
    QByteArray target(4096, Qt::Uninitialized);
    const ssize_t size = ::readlink(QFile::encodeName(path).constData(), target.data(), size_t(target.size()));
    return size > 0 ? target.left(int(size)) : QByteArray();
}

bool copyLink(const QString &from, const QString &to)
{
    const QByteArray target = linkText(from);
    return !target.isEmpty() && ::symlink(target.constData(), QFile::encodeName(to).constData()) == 0;
}

enum class CopyEnd { Copied, Failed, Stopped };

// Folders are copied entry by entry and a link as a link, so a link to a
// folder above (a loop) or outside the project is never followed; only
// regular files are read. A stop is seen between entries.
CopyEnd copyFolder(const QString &from, const QString &to, const RunControl *control, QString &why)
{
    if (!QDir().mkpath(to))
        return CopyEnd::Failed;
    const QFileInfoList entries =
        QDir(from).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
    for (const QFileInfo &entry : entries) {
        if (control && control->stopRequested())
            return CopyEnd::Stopped;
        const QString target = QDir(to).filePath(entry.fileName());
        if (entry.isSymLink()) {
            if (!copyLink(entry.filePath(), target))
                return CopyEnd::Failed;
        } else if (entry.isDir()) {
            const CopyEnd inner = copyFolder(entry.filePath(), target, control, why);
            if (inner != CopyEnd::Copied)
                return inner;
        } else if (!entry.isFile()) {
            return CopyEnd::Failed;
        } else {
            QFile source(entry.filePath());
            if (!source.copy(target)) {
                why = source.errorString();
                return CopyEnd::Failed;
            }
        }
    }
    return CopyEnd::Copied;
}

// One entry as copyFolder copies the entries of a folder.
CopyEnd copyEntry(const QString &from, const QString &to, const RunControl *control, QString &why)
{
    const QFileInfo entry(from);
    if (entry.isSymLink())
        return copyLink(from, to) ? CopyEnd::Copied : CopyEnd::Failed;
    if (entry.isDir())
        return copyFolder(from, to, control, why);
    if (!entry.isFile())
        return CopyEnd::Failed;
    QFile source(from);
    if (source.copy(to))
        return CopyEnd::Copied;
    why = source.errorString();
    return CopyEnd::Failed;
}

// The later the start, the longer bash may take to load: but a start that
// never comes is no step (a system out of processes).
const int StartWaitMs = 60000;

QString quoted(const QString &name)
{
    return QLatin1Char('"') + name + QLatin1Char('"');
}

// A stop is the user's own doing: said as such, never as a failure.
void markStopped(StepResult &result, const QString &name)
{
    result.stopped = true;
    // The run charts find a run stopped before it printed anything by this line.
    result.text = RunLogReader::stoppedReport(name);
}

} // namespace

QStringList ShellCommand::outputLinesHolding(qint64 from, const QStringList &texts, qint64 maxBytes,
                                             bool firstOnly) const
{
    QStringList found;
    if (texts.isEmpty())
        return found;
    QFile log;
    if (!BoundedFile::open(logPath, log).ok() || !log.seek(from))
        return found;
    while (!log.atEnd() && (maxBytes < 0 || log.pos() - from < maxBytes)) {
        const QString line = QString::fromUtf8(log.readLine()).trimmed();
        const bool holds = std::any_of(texts.cbegin(), texts.cend(),
                                       [&line](const QString &text) { return line.contains(text); });
        if (!holds)
            continue;
        found.append(line);
        if (firstOnly)
            break;
    }
    return found;
}

QString ShellCommand::outputTail(qint64 from) const
{
    QFile log;
    if (!BoundedFile::open(logPath, log).ok())
        return QString();
    const qint64 start = std::max(from, log.size() - OutputTailBytes);
    if (start >= log.size() || !log.seek(start))
        return QString();
    QStringList lines = QString::fromUtf8(log.read(OutputTailBytes)).split(QLatin1Char('\n'));
    // A line cut by the window's start is not a line of the output.
    if (start > from && !lines.isEmpty())
        lines.removeFirst();
    if (lines.size() > OutputTailLines)
        lines = lines.mid(lines.size() - OutputTailLines);
    return lines.join(QLatin1Char('\n'));
}

QString ShellCommand::title() const
{
    return shownAs.isEmpty() ? command.join(QLatin1Char(' ')) : shownAs;
}

IncludedFile::Environment ShellCommand::environment(int waitMs) const
{
    IncludedFile::Environment variables;
    QProcess process;
    process.setWorkingDirectory(folder);
    process.setStandardInputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    // The script the programs run in, with env as the program: no name is parsed by the shell.
    process.start(QStringLiteral("bash"), QStringList{QStringLiteral("-c"), Script, ScriptName, environmentScript,
                                                      AllowCaseCode, QStringLiteral("env"), QStringLiteral("-0")});
    if (!process.waitForFinished(waitMs) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        process.kill();
        process.waitForFinished(1000);
        // The nearest a program would find: what this process hands on.
        const QProcessEnvironment own = QProcessEnvironment::systemEnvironment();
        for (const QString &key : own.keys())
            variables.insert(key, own.value(key));
        return variables;
    }
    for (const QByteArray &line : process.readAllStandardOutput().split('\0')) {
        const int equals = line.indexOf('=');
        if (equals > 0)
            variables.insert(QString::fromLocal8Bit(line.left(equals)), QString::fromLocal8Bit(line.mid(equals + 1)));
    }
    return variables;
}

QStringList ShellCommand::refusedCode(qint64 from, const QString &errors) const
{
    if (caseCodeAllowed)
        return {};
    // A program that stops there says so on its standard error; one that
    // goes on without it (a function object), in its output as it reads the case.
    QString output = errors;
    QFile log;
    if (BoundedFile::open(logPath, log).ok() && log.seek(from)) {
        output += QLatin1Char('\n') + QString::fromUtf8(log.read(WarningScanBytes));
        if (log.size() - from > WarningScanBytes)
            output += QLatin1Char('\n') + outputTail(from);
    }
    return CaseCode::refusedIn(output, folder);
}

bool ShellCommand::prepareFolder(QString &error, const RunControl *control, const QStringList &aside) const
{
    const QDir dir(folder);
    QString why;
    // What the program reads of what it makes anew: the ones set aside stay
    // as they were, whatever it writes over the copies.
    for (const QString &entry : readBack) {
        if (!aside.contains(entry))
            continue;
        const CopyEnd copy = copyEntry(dir.filePath(asideName(entry)), dir.filePath(entry), control, why);
        if (copy == CopyEnd::Stopped)
            return false;
        if (copy == CopyEnd::Failed) {
            error = quoted(entry) + QStringLiteral(" could not be copied for the program to read")
                    + (why.isEmpty() ? QString() : QStringLiteral(": ") + why);
            return false;
        }
    }
    if (copyFrom.isEmpty())
        return writeStartFromZero(aside, error);
    const CopyEnd copy = QFileInfo(dir.filePath(copyFrom)).isDir()
                             ? copyFolder(dir.filePath(copyFrom), dir.filePath(copyTo), control, why)
                             : CopyEnd::Failed;
    if (copy == CopyEnd::Stopped)
        return false;
    if (copy == CopyEnd::Failed) {
        error = quoted(copyFrom) + QStringLiteral(" could not be copied to ") + quoted(copyTo)
                + (why.isEmpty() ? QString() : QStringLiteral(": ") + why);
        // Qt's words ("Cannot create ... for output") do not say that room
        // ran out: the disk is named when it cannot hold the copy.
        QStorageInfo disk(dir.filePath(copyTo));
        disk.refresh();
        if (disk.isValid() && disk.bytesAvailable() < StepOutput::sizeOf(dir.filePath(copyFrom)))
            error += QStringLiteral("; ") + StepOutput::diskNote(folder);
        return false;
    }
    return writeStartFromZero(aside, error);
}

bool ShellCommand::writeStartFromZero(const QStringList &aside, QString &error) const
{
    if (!startsFromZero || !aside.contains(ControlDict))
        return true;
    const QDir dir(folder);
    QByteArray text;
    const BoundedFile::Outcome read =
        BoundedFile::read(dir.filePath(asideName(ControlDict)), BoundedFile::DictionaryBytes, text);
    if (!read.ok()) {
        error = quoted(ControlDict) + QStringLiteral(" could not be read: ") + read.why;
        return false;
    }
    // OpenFOAM keeps the last of two entries of a name: the user's file
    // whole, then where to start.
    text += "\n\nstartFrom startTime;\nstartTime 0;\n";
    QSaveFile file;
    const BoundedFile::Outcome opened = BoundedFile::openToReplace(dir.filePath(ControlDict), folder, file);
    const QString cannot = quoted(ControlDict) + QStringLiteral(" that starts from 0 could not be written for the step: ");
    if (!opened.ok()) {
        error = cannot + opened.why;
        return false;
    }
    if (file.write(text) == text.size() && file.commit())
        return true;
    error = cannot + file.errorString() + QStringLiteral("; ") + StepOutput::diskNote(folder);
    return false;
}

QString ShellCommand::asideName(const QString &entry)
{
    const QFileInfo info(entry);
    const QString hidden = QStringLiteral(".tidlox-aside-") + info.fileName();
    return info.path() == QLatin1String(".") ? hidden : info.path() + QLatin1Char('/') + hidden;
}

QStringList ShellCommand::keptOutAlways() const
{
    return startsFromZero ? keptOut + QStringList{ControlDict} : keptOut;
}

QStringList ShellCommand::keptOutNow() const
{
    QStringList entries = keptOutAlways();
    if (laterTimesKeptOut) {
        for (const TimeFolder &time : listTimeFolders(folder)) {
            if (time.name != QLatin1String("0"))
                entries.append(time.name);
        }
    }
    if (laterTimesKeptOut || linkedTimesKeptOut) {
        entries += linkedTimeFolders(folder);
        // Processor folders made anew are set aside whole, what is in them with them.
        const QStringList pieces = removeProcessorFolders ? QStringList() : ProcessorFolders::in(folder);
        for (const QString &piece : pieces) {
            for (const QString &time : linkedTimeFolders(QDir(folder).filePath(piece)))
                entries.append(piece + QLatin1Char('/') + time);
        }
    }
    // An entry the command makes anew is set aside as such.
    entries.erase(std::remove_if(entries.begin(), entries.end(),
                                 [this](const QString &entry) { return makesAnew(entry); }),
                  entries.end());
    entries.removeDuplicates();
    return entries;
}

bool ShellCommand::makesAnew(const QString &entry) const
{
    return replaced.contains(entry) || (removeProcessorFolders && ProcessorFolders::isName(entry));
}

QStringList ShellCommand::piecesNow() const
{
    return removeProcessorFolders ? ProcessorFolders::in(folder) + ProcessorFolders::linked(folder) : QStringList();
}

bool removeCaseEntry(const QString &path)
{
    return CaseEntry::remove(path).removed;
}

StepResult ShellCommand::run(RunControl *control) const
{
    StepResult result;
    const QString name = title();
    if (control && !control->beginStart()) {
        markStopped(result, name);
        return result;
    }
    const auto endRun = qScopeGuard([control] {
        if (control)
            control->ended();
    });

    // A record standing unsettled is the user's to answer: this step would
    // write over it, and what it names would be no one's.
    const QString standing = RunningStep::standing(folder);
    if (!standing.isEmpty()) {
        result.text = name + QStringLiteral(" did not start: ") + standing;
        return result;
    }
    if (before) {
        const QString refused = before();
        if (!refused.isEmpty()) {
            result.text = name + QStringLiteral(" failed: ") + refused;
            return result;
        }
    }
    // What one step's checks read, in all: the scan's before it, its output's and the time folders'.
    CutTimeFolder::Bound bound(CutTimeFolder::StepCheckBytes, checkedBefore);
    QString error;
    QStringList aside;
    // What a run found as it started: only the time folders it began are judged after it.
    const RunningStep::Run runStart = recordsRun ? CutTimeFolder::startOf(folder, solverFields) : RunningStep::Run();
    // Recorded from before the first entry moves until the last is back, and
    // a run's until what it cut is gone.
    const auto endRecord = qScopeGuard([this, &aside, &runStart] {
        if (!aside.isEmpty() || !runStart.isNull())
            RunningStep::clearOwn(folder);
    });
    const bool setOk = setAside(aside, runStart, error);
    if (!setOk || !prepareFolder(error, control, aside)) {
        // A set-aside refused before anything moved leaves all in its place.
        const QString notPut = !setOk && aside.isEmpty() ? QString() : putBack(aside, false);
        if (error.isEmpty())
            markStopped(result, name);
        else
            result.text = name + QStringLiteral(" failed: ") + error;
        result.afterwards = notPut;
        return result;
    }
    const qint64 outputStart = QFileInfo(logPath).size();
    result = runPrograms(control, aside, runStart);
    // A failed program's standard error is its result's text.
    result.refusedCode = refusedCode(outputStart, result.success ? QString() : result.text);
    // Said before what it set aside goes. Unsaid, the record goes first: what
    // is left aside then is no one's, never put back over what the step made.
    if (result.success && !aside.isEmpty() && !RunningStep::record(folder, 0, name, step, aside, true, runStart))
        RunningStep::clearOwn(folder);
    result.afterwards = putBack(aside, result.success, nullptr,
                                result.stopped ? QStringLiteral("as it was stopped") : QStringLiteral("as it failed"));
    // Judged here, on the running thread, before the result is given.
    if (!runStart.isNull() && !result.success) {
        const QString removed = CutTimeFolder::removeAfterRun(folder, runStart, !result.stopped);
        if (result.stopped)
            result.text += removed;
        else
            result.afterwards += removed;
    }
    if (!bound.unjudged().isEmpty())
        result.afterwards += (result.afterwards.isEmpty() ? QString() : QStringLiteral("\n")) + bound.report();
    return result;
}

StepResult ShellCommand::runPrograms(RunControl *control, const QStringList &aside,
                                     const RunningStep::Run &runStart) const
{
    StepResult result;
    const QString name = title();
    // Where this command's output starts in the log.
    const qint64 outputStart = QFileInfo(logPath).size();
    const QList<QStringList> programs = QList<QStringList>{command} + followedBy;
    for (const QStringList &program : programs) {
        if (control && control->stopRequested()) {
            markStopped(result, name);
            return result;
        }
        if (!runProgram(program, control, outputStart, aside, runStart, result))
            return result;
    }
    QString failing = outputLinesHolding(outputStart, failWhenOutputHolds, -1, true).value(0);
    if (failing.isEmpty() && judge)
        failing = judge(outputLinesHolding(outputStart, judgedOutput, WarningScanBytes, false));
    if (failing.isEmpty() && verify)
        failing = verify();
    result.success = failing.isEmpty();
    result.text = result.success ? name + QStringLiteral(" End") : name + QStringLiteral(" failed: ") + failing;
    if (result.success)
        result.warning = outputLinesHolding(outputStart, warnWhenOutputHolds, WarningScanBytes, false)
                             .join(QLatin1Char('\n'));
    return result;
}

bool ShellCommand::setAside(QStringList &aside, const RunningStep::Run &runStart, QString &error) const
{
    const QDir dir(folder);
    QStringList present;
    for (const QString &entry : keptOutNow() + replaced + piecesNow()) {
        if (CaseEntry::exists(dir.filePath(entry)))
            present.append(entry);
    }
    present.removeDuplicates();
    // A name no record of this machine's listed (the opening settled those)
    // is the user's, or a received project's: never moved or removed.
    QStringList taken;
    for (const QString &entry : qAsConst(present)) {
        if (CaseEntry::exists(dir.filePath(asideName(entry))))
            taken.append(asideName(entry));
    }
    if (!taken.isEmpty()) {
        const bool one = taken.size() == 1;
        error = taken.join(QStringLiteral(", "))
                + QLatin1String(one ? " is in the way: it bears the name" : " are in the way: they bear the names")
                + QStringLiteral(" under which the step sets aside what it replaces, and no record of a step names ")
                + QLatin1String(one ? "it. Rename or remove it" : "them. Rename or remove them")
                + QStringLiteral(", then run the step again.");
        return false;
    }
    aside = present;
    // Said before the first moves: an entry of the list not under its hidden
    // name is the case's own, whenever the window dies. Without the record,
    // nothing is moved: what was set aside would be no one's.
    if (!aside.isEmpty() || !runStart.isNull()) {
        QString why;
        if (!RunningStep::record(folder, 0, title(), step, aside, false, runStart, &why)) {
            aside.clear();
            error = QStringLiteral("the record of the running step, ") + QDir(folder).filePath(RunningStep::fileName())
                    + QStringLiteral(", could not be written (") + why + QStringLiteral("), so nothing was set aside; ")
                    + StepOutput::diskNote(folder);
            return false;
        }
    }
    for (const QString &entry : qAsConst(aside)) {
        if (!QDir().rename(dir.filePath(entry), dir.filePath(asideName(entry)))) {
            error = quoted(entry) + QStringLiteral(" could not be set aside");
            return false;
        }
        moved(Move::SetAside, entry);
    }
    return true;
}

void ShellCommand::moved(Move move, const QString &entry) const
{
    if (afterEntryMoved)
        afterEntryMoved(move, entry);
}

QString ShellCommand::putBack(const QStringList &aside, bool kept, QStringList *failed, const QString &because) const
{
    const QDir dir(folder);
    QStringList lines;
    bool previousBack = false;
    bool leftRemoved = false;
    QStringList went;
    QStringList links;
    // An entry of the list with nothing under its hidden name is in its
    // place: not yet set aside, or put back already.
    const auto held = [&dir](const QString &entry) { return CaseEntry::exists(dir.filePath(asideName(entry))); };
    const QStringList cleared = kept ? QStringList() : replaced + piecesNow();
    for (const QString &entry : cleared) {
        const QFileInfo left(dir.filePath(entry));
        if ((!left.exists() && !left.isSymLink()) || (aside.contains(entry) && !held(entry)))
            continue;
        if (!removeCaseEntry(left.filePath()))
            lines.append(left.filePath() + QStringLiteral(" could not be removed"));
        else if (!aside.contains(entry))
            leftRemoved = true;
    }
    for (const QString &entry : aside) {
        if (!held(entry))
            continue;
        const QString heldPath = dir.filePath(asideName(entry));
        const auto moveDone = qScopeGuard([this, &entry] { moved(Move::PutBack, entry); });
        if (kept && makesAnew(entry)) {
            const CaseEntry::Removal removal = CaseEntry::remove(heldPath);
            if (!removal.removed)
                lines.append(heldPath + QStringLiteral(" (the previous ") + entry
                             + QStringLiteral(") could not be removed"));
            else if (!removal.linkTarget.isEmpty())
                links.append(CaseEntry::linkRemovedLine(entry, removal.linkTarget));
            else if (replaced.contains(entry) && !CaseEntry::exists(dir.filePath(entry)))
                went.append(entry);
            continue;
        }
        // What the command left of it goes: the one set aside is whole.
        if (!removeCaseEntry(dir.filePath(entry)) || !QDir().rename(heldPath, dir.filePath(entry)))
            lines.append(heldPath + QStringLiteral(" could not be put back as ") + entry);
        else if (makesAnew(entry))
            previousBack = true;
    }
    const QString title = replacedTitle.isEmpty() ? replaced.join(QStringLiteral(", ")) : replacedTitle;
    if (failed)
        *failed = lines;
    if (previousBack)
        lines.prepend(QStringLiteral("The previous ") + title + QStringLiteral(" is back in its place."));
    else if (leftRemoved)
        lines.prepend(QStringLiteral("What the step wrote of ") + title + QStringLiteral(" was removed")
                      + (because.isEmpty() ? QString() : QStringLiteral(", ") + because) + QLatin1Char('.'));
    // An old mesh's refinement history, say, that the new one has no use for.
    if (!went.isEmpty())
        lines.prepend(QStringLiteral("Gone with the previous ") + title + QStringLiteral(" (the new one has none of them): ")
                      + went.join(QStringLiteral(", ")) + QLatin1Char('.'));
    return (links + lines).join(QLatin1Char('\n'));
}

bool ShellCommand::runProgram(const QStringList &program, RunControl *control, qint64 outputStart,
                              const QStringList &aside, const RunningStep::Run &runStart, StepResult &result) const
{
    const QString name = title();
    // Opened once, here, and handed to the child open: a log that is a pipe
    // would hold this thread for ever, one linked out of the project take the
    // output there, and a name opened again could meanwhile be either.
    QFile log;
    const BoundedFile::Outcome opened = BoundedFile::openToAppend(logPath, folder, log);
    if (!opened.ok()) {
        result.text = name + QStringLiteral(" failed: ") + opened.reason;
        return false;
    }
    if (afterLogOpened)
        afterLogOpened();
    GroupWatcher watcher;
    GroupProcess process(watcher, log.handle());
    process.setWorkingDirectory(folder);
    process.setStandardInputFile(QProcess::nullDevice());
    // No pipe of its own: the child's output goes to the log (setupChildProcess).
    process.setStandardOutputFile(QProcess::nullDevice());
    process.start(QStringLiteral("bash"), QStringList{QStringLiteral("-c"), Script, ScriptName, environmentScript,
                                                      caseCodeAllowed ? AllowCaseCode : QString()}
                                              + program);
    watcher.childStarted();
    if (!process.waitForStarted(StartWaitMs)) {
        result.text = name + QStringLiteral(" failed: ") + process.errorString();
        return false;
    }
    const qint64 group = process.processId(); // the child leads its group
    // A window opened on the project meanwhile (this one died) finds it here;
    // a folder that takes no record loses only that, not the step.
    RunningStep::record(folder, group, program.join(QLatin1Char(' ')), step, aside, false, runStart);
    if (control)
        control->started(group);
    process.waitForFinished(-1);
    watcher.release();
    if (control && control->stopRequested())
        waitForGroupToEnd(group);
    // What is set aside stays recorded until it is back, and what a run
    // began until it is judged (run()).
    if (aside.isEmpty() && runStart.isNull())
        RunningStep::clear(folder, group);

    const QString errors = QString::fromUtf8(process.readAllStandardError());
    const bool exitedNormally = process.exitStatus() == QProcess::NormalExit;
    if (exitedNormally && process.exitCode() == 0) {
        if (!errors.isEmpty())
            ExecLog(logPath, folder).append(errors);
        return true;
    }
    if (control && control->stopRequested()) {
        markStopped(result, name);
        return false;
    }
    if (exitedNormally) {
        // bash reports a program ended by signal n as 128 + n.
        const int status = process.exitCode();
        if (status > 128 && status < 128 + 65)
            result.signal = status - 128;
    } else {
        result.signal = process.exitCode(); // Qt gives the signal of a crashed child
    }
    result.outputTail = outputTail(outputStart);
    const QString programName = program == command ? name : program.join(QLatin1Char(' '));
    if (!errors.trimmed().isEmpty())
        result.text = errors;
    else if (exitedNormally)
        result.text = programName + QStringLiteral(" failed (exit status %1)").arg(process.exitCode());
    else
        result.text = programName + QStringLiteral(" failed (ended by a signal)");
    return false;
}
