#include "CutTimeFolder.h"

#include "BoundedFile.h"
#include "CaseEntry.h"
#include "ProcessorFolders.h"
#include "TimeFolders.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

namespace {

// OpenFOAM ends every file it writes with this line, after the data.
const QByteArray ClosingRule = "// ************************************************************************* //";
// Enough of the end of a file to hold its closing rule and the blanks after it.
const qint64 TailBytes = 512;

} // namespace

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
    if (path.endsWith(QLatin1String(".gz"))) {
        // Inflated as far as a field may go, and no further; one that
        // inflates beyond it is not judged.
        return BoundedFile::checkInflated(path, BoundedFile::FieldBytes).fault == BoundedFile::Fault::Damaged;
    }
    const QByteArray head = file.read(TailBytes * 2);
    // Only OpenFOAM's own files close with the rule.
    if (!head.contains("FoamFile"))
        return false;
    if (file.size() > TailBytes && !file.seek(file.size() - TailBytes))
        return false;
    const QByteArray tail = file.size() > TailBytes ? file.read(TailBytes) : head;
    return !tail.trimmed().endsWith(ClosingRule);
}

QStringList CutTimeFolder::cutFilesIn(const QString &folder)
{
    QStringList cut;
    for (const QString &file : filesBelow(folder)) {
        if (isCut(QDir(folder).filePath(file)))
            cut.append(file);
    }
    return cut;
}

QString CutTimeFolder::find(const QString &folder)
{
    const QStringList cut = cutAmong(folder, listTimeFolders(folder), 1);
    return cut.isEmpty() ? QString() : cut.first();
}

QStringList CutTimeFolder::findAll(const QString &folder)
{
    return cutAmong(folder, listTimeFolders(folder), -1);
}

QStringList CutTimeFolder::cutAmong(const QString &folder, QList<TimeFolder> times, int most)
{
    QStringList cut;
    while (times.size() >= 2 && (most < 0 || cut.size() < most)) {
        if (!isNewestCut(folder, times))
            break;
        cut.append(times.takeLast().name);
    }
    return cut;
}

bool CutTimeFolder::isNewestCut(const QString &folder, const QList<TimeFolder> &times)
{
    // times holds at least the start time and one more, which no solver wrote.
    const QString newest = QDir(folder).filePath(times.last().name);
    const QStringList files = filesBelow(newest);
    for (const QString &file : files) {
        if (isCut(QDir(newest).filePath(file)))
            return true;
    }
    if (times.size() < 3)
        return false;
    // Compared with the newest earlier write of the solver (it writes
    // uniform/time with its fields): a function object that writes its own
    // fields at other times (forces, every time step) makes folders without
    // the solver's, from which no run can start. Without such a write, with
    // the time before.
    int reference = times.size() - 2;
    for (int i = times.size() - 2; i >= 1; --i) {
        if (QFileInfo::exists(QDir(folder).filePath(times.at(i).name + QStringLiteral("/uniform/time")))) {
            reference = i;
            break;
        }
    }
    const QStringList before = filesBelow(QDir(folder).filePath(times.at(reference).name));
    for (const QString &file : before) {
        if (!files.contains(file))
            return true;
    }
    return false;
}

QStringList CutTimeFolder::removeIn(const QString &caseFolder, QStringList &failed, bool untilWhole)
{
    const int most = untilWhole ? -1 : 1;
    const QDir caseDir(caseFolder);
    const QStringList processors = ProcessorFolders::in(caseFolder);
    QStringList removed;
    const auto remove = [&](const QString &relative) {
        if (CaseEntry::remove(caseDir.filePath(relative)).removed)
            removed.append(relative);
        else
            failed.append(relative);
    };
    for (const QString &cut : cutAmong(caseFolder, listTimeFolders(caseFolder), most))
        remove(cut);
    // The pieces of a parallel run are read together: a time cut in one
    // processor folder goes from all of them.
    QStringList cutTimes;
    for (const QString &processor : processors) {
        const QString folder = caseDir.filePath(processor);
        for (const QString &time : cutAmong(folder, listTimeFolders(folder), most)) {
            if (!cutTimes.contains(time))
                cutTimes.append(time);
        }
    }
    for (const QString &processor : processors) {
        for (const QString &time : qAsConst(cutTimes)) {
            const QString relative = processor + QLatin1Char('/') + time;
            const QFileInfo piece(caseDir.filePath(relative));
            if (piece.isDir() && !piece.isSymLink())
                remove(relative);
        }
    }
    return removed;
}
