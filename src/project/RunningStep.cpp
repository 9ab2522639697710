#include "RunningStep.h"

#include "BoundedFile.h"
#include "CaseEntry.h"
#include "MyFile.h"
#include "SharedConstants.h"
#include "TimeFolders.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QSysInfo>
#include <QThread>

#include <cerrno>
#include <csignal>
#include <sys/types.h>
#include <unistd.h>

namespace {

const QString Name = QStringLiteral(".tidlox.step");
const QString KeyGroup = QStringLiteral("group");
const QString KeyWindow = QStringLiteral("window");
const QString KeyHost = QStringLiteral("host");
const QString KeyMachine = QStringLiteral("machine");
const QString KeyBoot = QStringLiteral("boot");
const QString KeyCommand = QStringLiteral("command");
const QString KeyStep = QStringLiteral("step");
const QString KeyStarted = QStringLiteral("started");
const QString KeyAside = QStringLiteral("aside");
const QString KeyKept = QStringLiteral("kept");
const QString KeyTimes = QStringLiteral("times");
const QString KeyFields = QStringLiteral("fields");
// Its last line: a record without it was cut short.
const QString KeyWhole = QStringLiteral("whole");
const QString Yes = QStringLiteral("yes");
// A record is a few lines: anything larger is no record of ours.
const qint64 MaximumBytes = 64 * 1024;
// The case's own times, among the processor folders' ("./0.5", "processor0/0.5").
const QString CaseHolder = QStringLiteral(".");
// Entry names hold no line break; a tab parts them on their line.
const QChar AsideSeparator = QLatin1Char('\t');
const QString ProcFolder = QStringLiteral("/proc");

// A group number outlives a reboot: a record from before the last one names
// nothing, whatever runs under its number now.
QString bootId()
{
    QFile file(QStringLiteral("/proc/sys/kernel/random/boot_id"));
    return file.open(QIODevice::ReadOnly) ? QString::fromLatin1(file.readAll()).trimmed() : QString();
}

// The id the system gives this machine once, kept across boots and renames.
// A system without one is known by this boot alone: a record from before a
// reboot is then asked about, not acted on.
QString readMachineId()
{
    for (const char *path : {"/etc/machine-id", "/var/lib/dbus/machine-id"}) {
        QByteArray bytes;
        if (BoundedFile::read(QString::fromLatin1(path), 1024, bytes).ok() && !bytes.trimmed().isEmpty())
            return QString::fromLatin1(bytes).trimmed();
    }
    const QString boot = bootId();
    return boot.isEmpty() ? QString() : QStringLiteral("boot-") + boot;
}

QString pathIn(const QString &caseFolder)
{
    return QDir(caseFolder).filePath(Name);
}

// Whether /proc tells processes apart; without it only the group's number is known.
bool hasProc()
{
    return QFileInfo(ProcFolder + QStringLiteral("/self/stat")).exists();
}

// Whether process \a pid belongs to \a group and runs (a zombie, which only
// waits to be reaped, does not), from /proc.
bool runsInGroup(const QString &pid, qint64 group)
{
    QFile stat(ProcFolder + QLatin1Char('/') + pid + QStringLiteral("/stat"));
    if (!stat.open(QIODevice::ReadOnly))
        return false;
    // "pid (name) state ppid pgrp ...": the name may hold blanks and brackets.
    const QByteArray text = stat.readAll();
    const int close = text.lastIndexOf(')');
    if (close < 0)
        return false;
    const QList<QByteArray> fields = text.mid(close + 2).split(' ');
    return fields.size() > 2 && fields.at(0) != "Z" && fields.at(2).toLongLong() == group;
}

// A running process of \a group; with \a folder, one working in it.
bool groupRuns(qint64 group, const QString &folder = QString())
{
    if (group <= 0)
        return false;
    if (!hasProc())
        return ::kill(-static_cast<pid_t>(group), 0) == 0;
    const QString canonical = folder.isEmpty() ? QString() : QFileInfo(folder).canonicalFilePath();
    const QStringList entries = QDir(ProcFolder).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString &entry : entries) {
        bool number = false;
        entry.toLongLong(&number);
        if (!number || !runsInGroup(entry, group))
            continue;
        if (folder.isEmpty()
            || QFile::symLinkTarget(ProcFolder + QLatin1Char('/') + entry + QStringLiteral("/cwd")) == canonical)
            return true;
    }
    return false;
}

// "./0.5<TAB>processor0/<TAB>..." read back: the holder before the last
// slash, the newest time after it (none when empty).
QMap<QString, QString> newestTimes(const QString &value)
{
    QMap<QString, QString> newest;
    for (const QString &entry : value.split(AsideSeparator, Qt::SkipEmptyParts)) {
        const int slash = entry.lastIndexOf(QLatin1Char('/'));
        if (slash <= 0)
            continue;
        const QString holder = entry.left(slash);
        newest.insert(holder == CaseHolder ? QString() : holder, entry.mid(slash + 1));
    }
    return newest;
}

} // namespace

QString RunningStep::fileName()
{
    return Name;
}

QString RunningStep::machineId()
{
    static const QString id = readMachineId();
    return id;
}

bool RunningStep::Run::began(const QString &holder, const TimeFolder &time) const
{
    const auto found = newestAtStart.constFind(holder);
    if (found == newestAtStart.cend())
        return false;
    bool number = false;
    const double newest = found.value().toDouble(&number);
    return !number || time.time > newest;
}

bool RunningStep::record(const QString &caseFolder, qint64 group, const QString &command, const QString &step,
                         const QStringList &aside, bool kept, const Run &run, QString *why)
{
    QString text;
    const auto line = [&text](const QString &key, const QString &value) {
        text += key + QLatin1Char('=') + QString(value).replace(QLatin1Char('\n'), QLatin1Char(' '))
                + QLatin1Char('\n');
    };
    line(KeyGroup, QString::number(group));
    line(KeyWindow, QString::number(QCoreApplication::applicationPid()));
    line(KeyHost, QSysInfo::machineHostName());
    line(KeyMachine, machineId());
    line(KeyBoot, bootId());
    line(KeyCommand, command);
    if (!step.isEmpty())
        line(KeyStep, step);
    line(KeyStarted, QDateTime::currentDateTime().toString(Qt::ISODate));
    if (!aside.isEmpty())
        line(KeyAside, aside.join(AsideSeparator));
    if (kept)
        line(KeyKept, Yes);
    if (!run.isNull()) {
        QStringList times;
        for (auto holder = run.newestAtStart.cbegin(); holder != run.newestAtStart.cend(); ++holder)
            times.append((holder.key().isEmpty() ? CaseHolder : holder.key()) + QLatin1Char('/') + holder.value());
        line(KeyTimes, times.join(AsideSeparator));
        line(KeyFields, run.fields.join(AsideSeparator));
    }
    line(KeyWhole, Yes);
    return MyFile(caseFolder).writeBytes(pathIn(caseFolder), text.toUtf8(), why);
}

void RunningStep::clear(const QString &caseFolder, qint64 group)
{
    if (read(caseFolder).group == group && QFile::remove(pathIn(caseFolder)))
        removeLeftWrites(caseFolder);
}

void RunningStep::clearOwn(const QString &caseFolder)
{
    if (read(caseFolder).isOwn() && QFile::remove(pathIn(caseFolder)))
        removeLeftWrites(caseFolder);
}

RunningStep RunningStep::read(const QString &caseFolder)
{
    QByteArray bytes;
    if (!BoundedFile::read(pathIn(caseFolder), MaximumBytes, bytes).ok())
        return RunningStep();
    RunningStep step = parse(bytes);
    step.folder = caseFolder;
    return step;
}

RunningStep RunningStep::parse(const QByteArray &bytes)
{
    RunningStep step;
    QStringList damage;
    QSet<QString> given;
    const QStringList lines = QString::fromUtf8(bytes).split(QLatin1Char('\n'));
    // Written whole, a record ends with its closing line and a line break.
    if (!lines.last().isEmpty())
        damage.append(QStringLiteral("its last line is cut short"));
    for (int i = 0; i < lines.size(); ++i) {
        const QString &line = lines.at(i);
        if (line.isEmpty())
            continue;
        const QString key = line.section(QLatin1Char('='), 0, 0);
        const QString value = line.section(QLatin1Char('='), 1);
        const QString where = QStringLiteral("line %1").arg(i + 1);
        if (given.contains(key))
            damage.append(where + QStringLiteral(" gives \"") + key + QStringLiteral("\" again"));
        given.insert(key);
        bool number = true;
        if (key == KeyGroup) {
            step.group = value.toLongLong(&number);
            number = number && step.group >= 0;
        } else if (key == KeyWindow) {
            step.window = value.toLongLong(&number);
            number = number && step.window > 0;
        } else if (key == KeyHost) {
            step.host = value;
        } else if (key == KeyMachine) {
            step.machine = value;
        } else if (key == KeyBoot) {
            step.boot = value;
        } else if (key == KeyCommand) {
            step.commandLine = value;
        } else if (key == KeyStep) {
            step.stepCode = value;
        } else if (key == KeyStarted) {
            step.started = QDateTime::fromString(value, Qt::ISODate);
            number = step.started.isValid();
        } else if (key == KeyAside) {
            step.aside = value.split(AsideSeparator, Qt::SkipEmptyParts);
        } else if (key == KeyKept) {
            step.kept = value == Yes;
            number = step.kept;
        } else if (key == KeyTimes) {
            step.runStart.newestAtStart = newestTimes(value);
            number = step.runStart.newestAtStart.size() == value.split(AsideSeparator, Qt::SkipEmptyParts).size();
        } else if (key == KeyFields) {
            step.runStart.fields = value.split(AsideSeparator, Qt::SkipEmptyParts);
        } else if (key == KeyWhole) {
            number = value == Yes;
            if (lines.mid(i + 1).join(QString()).size() > 0)
                damage.append(where + QStringLiteral(", its closing line, is followed by more"));
        } else {
            damage.append(where + QStringLiteral(" is no line of a step's record (\"") + line.left(80)
                          + QStringLiteral("\")"));
            continue;
        }
        if (!number)
            damage.append(where + QStringLiteral(" gives \"") + key + QStringLiteral("\" a value out of its form (\"")
                          + value.left(80) + QStringLiteral("\")"));
    }
    for (const QString &key : {KeyGroup, KeyWindow, KeyHost, KeyCommand, KeyStarted, KeyWhole}) {
        if (!given.contains(key))
            damage.append(QStringLiteral("it lacks its line \"") + key + QLatin1Char('"'));
    }
    step.damaged = damage.join(QStringLiteral(", "));
    return step;
}

QString RunningStep::standing(const QString &caseFolder)
{
    const QString path = pathIn(caseFolder);
    if (!CaseEntry::exists(path))
        return QString();
    QByteArray bytes;
    const BoundedFile::Outcome read = BoundedFile::read(path, MaximumBytes, bytes);
    const RunningStep step = read.ok() ? parse(bytes) : RunningStep();
    if (step.isNull())
        return UserMsg.noRecordInTheWay.arg(path, read.ok() ? QStringLiteral("it holds no step") : read.why);
    RunningStep found = step;
    found.folder = caseFolder;
    if (found.isAlive())
        return UserMsg.stepRunningElsewhere.arg(found.description());
    return UserMsg.recordNotSettled.arg(found.description(), UserMsg.actOnRecord, UserMsg.forgetRecord);
}

QStringList RunningStep::removeLeftWrites(const QString &caseFolder, QStringList *left)
{
    // A write of the record goes through a temporary file beside it, named
    // as QSaveFile names it, renamed over the record when whole.
    static const QRegularExpression temporary(QLatin1Char('^') + QRegularExpression::escape(Name)
                                              + QStringLiteral("\\.[A-Za-z0-9]{6}$"));
    const QDir dir(caseFolder);
    QStringList removed;
    const QStringList names = dir.entryList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QString &name : names) {
        if (!temporary.match(name).hasMatch())
            continue;
        const QString path = dir.filePath(name);
        QByteArray bytes;
        const bool readable = !CaseEntry::isLink(path) && BoundedFile::read(path, MaximumBytes, bytes).ok();
        const RunningStep written = parse(bytes);
        // Its window gone, or this one: no write of it is under way.
        const bool windowGone = written.boot != bootId() || written.window == QCoreApplication::applicationPid()
                                || (::kill(static_cast<pid_t>(written.window), 0) != 0 && errno == ESRCH);
        // An empty file proves nothing: a user's empty file may bear such a name.
        const bool ours = readable && written.isThisMachine() && windowGone;
        if (ours && QFile::remove(path))
            removed.append(name);
        else if (left)
            left->append(name);
    }
    return removed;
}

QString RunningStep::step() const
{
    return stepCode.isEmpty() ? commandLine.section(QLatin1Char(' '), 0, 0) : stepCode;
}

bool RunningStep::isAlive() const
{
    if (isNull() || !isThisMachine() || boot != bootId())
        return false;
    // The number alone may since name another group: one of its processes
    // must work in this project.
    return groupRuns(group, folder);
}

bool RunningStep::isOwn() const
{
    return !isNull() && window == QCoreApplication::applicationPid() && isThisMachine();
}

bool RunningStep::isThisMachine() const
{
    return !machine.isEmpty() && machine == machineId() && host == QSysInfo::machineHostName();
}

QString RunningStep::description() const
{
    QString text = commandLine.isEmpty() ? QStringLiteral("a step") : commandLine;
    text += QStringLiteral(" (process group %1").arg(group);
    if (started.isValid())
        text += QStringLiteral(", started ") + started.toString(QStringLiteral("dd/MM/yyyy HH:mm"));
    if (window > 0)
        text += QStringLiteral(" by process %1").arg(window);
    return text + QLatin1Char(')');
}

bool RunningStep::stop(int graceMs) const
{
    if (!isAlive())
        return true;
    ::kill(-static_cast<pid_t>(group), SIGTERM);
    QElapsedTimer timer;
    timer.start();
    while (groupRuns(group) && timer.elapsed() < graceMs)
        QThread::msleep(20);
    if (groupRuns(group)) {
        ::kill(-static_cast<pid_t>(group), SIGKILL);
        while (groupRuns(group) && timer.elapsed() < graceMs + 2000)
            QThread::msleep(20);
    }
    return !groupRuns(group);
}
