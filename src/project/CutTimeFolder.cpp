#include "CutTimeFolder.h"

#include "BoundedFile.h"
#include "CaseEntry.h"
#include "ProcessorFolders.h"
#include "TimeFolders.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <algorithm>

namespace {

// OpenFOAM ends every file it writes with this line, after the data.
const QByteArray ClosingRule = "// ************************************************************************* //";
// Enough of the end of a file to hold its closing rule and the blanks after it.
const qint64 TailBytes = 512;
const QString Gz = QStringLiteral(".gz");
// The solver writes it with every write; a function object writing at other times does not.
const QString SolverWrite = QStringLiteral("uniform/time");

thread_local CutTimeFolder::Bound *currentBound = nullptr;

// A file's name as OpenFOAM reads it, compressed or not.
QString plainName(const QString &file)
{
    return file.endsWith(Gz) ? file.chopped(Gz.size()) : file;
}

QSet<QString> plainNames(const QStringList &files)
{
    QSet<QString> names;
    for (const QString &file : files)
        names.insert(plainName(file));
    return names;
}

} // namespace

CutTimeFolder::Bound::Bound(qint64 bytes, qint64 used)
    : m_bytes(bytes)
    , m_used(used)
    , m_outer(currentBound)
{
    currentBound = this;
}

CutTimeFolder::Bound::~Bound()
{
    currentBound = m_outer;
}

qint64 CutTimeFolder::Bound::left(const QString &path)
{
    const qint64 room = m_bytes - m_used;
    if (room <= 0)
        skip(path);
    return room;
}

QString CutTimeFolder::Bound::report() const
{
    if (m_unjudged.isEmpty())
        return QString();
    const int shown = 5;
    QString names = m_unjudged.mid(0, shown).join(QStringLiteral(", "));
    if (m_unjudged.size() > shown)
        names += QStringLiteral(" and %1 more").arg(m_unjudged.size() - shown);
    return QStringLiteral("Not checked for a cut: ") + names + QStringLiteral(" (the checks of one step read at most ")
           + QString::number(m_bytes >> 20) + QStringLiteral(" MiB, and these would take more).");
}

CutTimeFolder::Bound *CutTimeFolder::Bound::current()
{
    return currentBound;
}

QStringList CutTimeFolder::filesBelow(const QString &folder)
{
    QStringList files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        files.append(QDir(folder).relativeFilePath(it.next()));
    return files;
}

bool CutTimeFolder::isCut(const QString &path)
{
    // A pipe named like a field is no file OpenFOAM wrote: never waited on.
    QFile file;
    if (!BoundedFile::open(path, file).ok())
        return false;
    // OpenFOAM writes no empty file: this one was opened and never written
    // (a full disk, a kill).
    if (file.size() == 0)
        return true;
    Bound *bound = Bound::current();
    if (path.endsWith(Gz)) {
        // Stored larger than a field may inflate to: not judged, and not read.
        if (file.size() > BoundedFile::FieldBytes)
            return false;
        // Inflated as far as a field may go, and no further; one that
        // inflates beyond it is not judged.
        qint64 limit = BoundedFile::FieldBytes;
        if (bound)
            limit = std::min(limit, bound->left(path));
        if (limit <= 0)
            return false;
        qint64 inflated = 0;
        const BoundedFile::Outcome checked = BoundedFile::checkInflated(path, limit, &inflated);
        if (bound) {
            // Stopped at the room left, not at a field's bound: not judged for want of it.
            const bool stopped = checked.fault == BoundedFile::Fault::TooLarge;
            bound->take(file.size() + (stopped ? limit : inflated));
            if (stopped && limit < BoundedFile::FieldBytes)
                bound->skip(path);
        }
        return checked.fault == BoundedFile::Fault::Damaged;
    }
    if (bound && bound->left(path) <= 0)
        return false;
    const QByteArray head = file.read(TailBytes * 2);
    if (bound)
        bound->take(head.size());
    // Only OpenFOAM's own files close with the rule.
    if (!head.contains("FoamFile"))
        return false;
    if (file.size() > TailBytes && !file.seek(file.size() - TailBytes))
        return false;
    const QByteArray tail = file.size() > TailBytes ? file.read(TailBytes) : head;
    if (bound && file.size() > TailBytes)
        bound->take(tail.size());
    return !tail.trimmed().endsWith(ClosingRule);
}

RunningStep::Run CutTimeFolder::startOf(const QString &caseFolder, const QStringList &fields)
{
    RunningStep::Run run;
    run.fields = fields;
    const auto newest = [](const QString &folder) {
        const QList<TimeFolder> times = listTimeFolders(folder);
        return times.isEmpty() ? QString() : times.last().name;
    };
    run.newestAtStart.insert(QString(), newest(caseFolder));
    for (const QString &piece : ProcessorFolders::in(caseFolder))
        run.newestAtStart.insert(piece, newest(QDir(caseFolder).filePath(piece)));
    return run;
}

QStringList CutTimeFolder::find(const QString &folder, const QString &holder, const RunningStep::Run &run,
                                bool untilWhole)
{
    QList<TimeFolder> times = listTimeFolders(folder);
    QStringList cut;
    while (!times.isEmpty() && (untilWhole || cut.isEmpty())) {
        if (!isNewestCut(folder, holder, times, run))
            break;
        cut.append(times.takeLast().name);
    }
    return cut;
}

bool CutTimeFolder::isNewestCut(const QString &folder, const QString &holder, const QList<TimeFolder> &times,
                                const RunningStep::Run &run)
{
    // A folder there before the run is someone's: never judged.
    if (!run.began(holder, times.last()))
        return false;
    const QString newest = QDir(folder).filePath(times.last().name);
    const QStringList files = filesBelow(newest);
    for (const QString &file : files) {
        if (isCut(QDir(newest).filePath(file)))
            return true;
    }
    // The solver writes the same files at every write: those of its newest
    // earlier write in this run (with uniform/time: a function object that
    // writes its own fields at other times makes folders without the
    // solver's, from which no run can start); for its first write, the
    // fields its settings make it write.
    QSet<QString> needed = plainNames(run.fields);
    for (int i = times.size() - 2; i >= 0 && run.began(holder, times.at(i)); --i) {
        const QString earlier = QDir(folder).filePath(times.at(i).name);
        if (QFileInfo::exists(QDir(earlier).filePath(SolverWrite))
            || QFileInfo::exists(QDir(earlier).filePath(SolverWrite + Gz))) {
            needed = plainNames(filesBelow(earlier));
            break;
        }
    }
    const QSet<QString> held = plainNames(files);
    return std::any_of(needed.cbegin(), needed.cend(), [&held](const QString &file) { return !held.contains(file); });
}

QStringList CutTimeFolder::removeIn(const QString &caseFolder, const RunningStep::Run &run, QStringList &failed,
                                    bool untilWhole)
{
    const QDir caseDir(caseFolder);
    const QStringList processors = ProcessorFolders::in(caseFolder);
    QStringList removed;
    const auto remove = [&](const QString &relative) {
        if (CaseEntry::remove(caseDir.filePath(relative)).removed)
            removed.append(relative);
        else
            failed.append(relative);
    };
    for (const QString &cut : find(caseFolder, QString(), run, untilWhole))
        remove(cut);
    // The pieces of a parallel run are read together: a time cut in one
    // processor folder goes from all of them.
    QStringList cutTimes;
    for (const QString &processor : processors) {
        for (const QString &time : find(caseDir.filePath(processor), processor, run, untilWhole)) {
            if (!cutTimes.contains(time))
                cutTimes.append(time);
        }
    }
    for (const QString &processor : processors) {
        const QList<TimeFolder> times = listTimeFolders(caseDir.filePath(processor));
        for (const TimeFolder &time : times) {
            if (cutTimes.contains(time.name) && run.began(processor, time))
                remove(processor + QLatin1Char('/') + time.name);
        }
    }
    return removed;
}

QString CutTimeFolder::removeAfterRun(const QString &caseFolder, const RunningStep::Run &run, bool failed)
{
    // A stopped solver was killed where it stood, maybe in the middle of a
    // write; a failed one may have left a folder without its fields. Either
    // would break a restart from the latest time, or decomposePar.
    QStringList kept;
    const QStringList removed = removeIn(caseFolder, run, kept, failed);
    const QString cause = failed ? QStringLiteral("The failed run left the time folder ")
                                 : QStringLiteral("The stop cut off the time folder ");
    const QString state = failed ? QStringLiteral(" without the fields a run starts from")
                                 : QStringLiteral(" while it was written");
    QString text;
    // A run that wrote a folder at every step may leave hundreds: one line then.
    if (removed.size() > 3) {
        text += QStringLiteral("\n") + (failed ? QStringLiteral("The failed run left ") : QStringLiteral("The stop cut off "))
                + QString::number(removed.size()) + QStringLiteral(" time folders (") + removed.first()
                + QStringLiteral(" ... ") + removed.last() + QStringLiteral(")") + state
                + QStringLiteral("; they have been removed.");
    } else {
        for (const QString &folder : qAsConst(removed))
            text += QStringLiteral("\n") + cause + folder + state + QStringLiteral("; it has been removed.");
    }
    for (const QString &folder : qAsConst(kept))
        text += QStringLiteral("\n") + cause + folder + state
                + QStringLiteral(", and it could not be removed: remove it before you go on.");
    return text;
}
