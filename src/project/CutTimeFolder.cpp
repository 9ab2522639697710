#include "CutTimeFolder.h"

#include "ProcessorFolders.h"
#include "TimeFolders.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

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
    if (path.endsWith(QLatin1String(".gz"))) {
        QProcess gzip;
        gzip.start(QStringLiteral("gzip"), {QStringLiteral("-t"), path});
        // Without a verdict (no gzip, a crash) the file is left alone.
        if (!gzip.waitForFinished(-1) || gzip.exitStatus() != QProcess::NormalExit)
            return false;
        return gzip.exitCode() != 0;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray head = file.read(TailBytes * 2);
    // Only OpenFOAM's own files close with the rule.
    if (!head.contains("FoamFile"))
        return false;
    if (file.size() > TailBytes && !file.seek(file.size() - TailBytes))
        return false;
    const QByteArray tail = file.size() > TailBytes ? file.read(TailBytes) : head;
    return !tail.trimmed().endsWith(ClosingRule);
}

QString CutTimeFolder::find(const QString &folder)
{
    const QList<TimeFolder> times = listTimeFolders(folder);
    if (times.size() < 2)
        return QString(); // only the start time, which no solver wrote
    const QString newest = QDir(folder).filePath(times.last().name);
    const QStringList files = filesBelow(newest);
    for (const QString &file : files) {
        if (isCut(QDir(newest).filePath(file)))
            return times.last().name;
    }
    if (times.size() < 3)
        return QString();
    const QStringList before = filesBelow(QDir(folder).filePath(times.at(times.size() - 2).name));
    for (const QString &file : before) {
        if (!files.contains(file))
            return times.last().name;
    }
    return QString();
}

QStringList CutTimeFolder::removeIn(const QString &caseFolder, QStringList &failed)
{
    const QDir caseDir(caseFolder);
    const QStringList processors = ProcessorFolders::in(caseFolder);
    QStringList removed;
    const auto remove = [&](const QString &relative) {
        if (QDir(caseDir.filePath(relative)).removeRecursively())
            removed.append(relative);
        else
            failed.append(relative);
    };
    const QString cut = find(caseFolder);
    if (!cut.isEmpty())
        remove(cut);
    // The pieces of a parallel run are read together: a time cut in one
    // processor folder goes from all of them.
    QStringList cutTimes;
    for (const QString &processor : processors) {
        const QString time = find(caseDir.filePath(processor));
        if (!time.isEmpty() && !cutTimes.contains(time))
            cutTimes.append(time);
    }
    for (const QString &processor : processors) {
        for (const QString &time : qAsConst(cutTimes)) {
            const QString relative = processor + QLatin1Char('/') + time;
            if (QFileInfo(caseDir.filePath(relative)).isDir())
                remove(relative);
        }
    }
    return removed;
}
