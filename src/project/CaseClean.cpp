/*
 * Clean's kinds live in one table, kinds(): each row pairs the words the question shows with a
 * finder that lists that kind's entries in the case folder. question() walks the rows to build its
 * sentence, and entries() walks them to gather paths relative to the case, dropping any under a
 * kept-out entry. linksAmong() and removeLeft() each call entries() again, so each sees the folder
 * as it is at that call.
 */
#include "CaseClean.h"

#include "BoundedFile.h"
#include "CaseEntry.h"
#include "ProcessorFolders.h"
#include "SharedConstants.h"
#include "ShellCommand.h"
#include "TimeFolders.h"

#include <QDir>
#include <QFileInfo>
#include <QList>
#include <QRegularExpression>

#include <algorithm>
#include <functional>

namespace {

const QString PostProcessing = QStringLiteral("postProcessing");
const QString BlockMeshDict = QStringLiteral("blockMeshDict");
const QString MeshFolder = NameFolder.constant + SeparatorFile + NameFolder.polyMesh;
// As cleanCase matches them: by case, plain files and links to files.
const QStringList LogPatterns = {QStringLiteral("log"), QStringLiteral("log.*"), QStringLiteral("*.log")};

// One row of the table; only question() fills a %1 in shown, and the finder's paths are relative
// to the folder it is given.
struct Kind {
    /// How the question names the kind; %1 the run log's name.
    QString shown;
    /// Its entries in the case folder, relative to it.
    std::function<QStringList(const QDir &)> find;
};

// Links named so among them, removed as links.
QStringList timeFolders(const QDir &folder)
{
    QStringList names;
    for (const TimeFolder &time : listTimeFolders(folder.path()))
        names.append(time.name);
    return names + linkedTimeFolders(folder.path());
}

QStringList processorFolders(const QDir &folder)
{
    return ProcessorFolders::in(folder.path()) + ProcessorFolders::linked(folder.path());
}

QStringList postProcessing(const QDir &folder)
{
    const QFileInfo entry(folder.filePath(PostProcessing));
    // exists() is false for a broken link, so isSymLink() keeps a dangling postProcessing link in
    // the list, to be removed as a link.
    return entry.exists() || entry.isSymLink() ? QStringList(PostProcessing) : QStringList();
}

QStringList logFiles(const QDir &folder)
{
    // The wildcards are compiled on each call; Files lists no folders, so a folder named "log" is
    // never matched.
    QList<QRegularExpression> patterns;
    for (const QString &pattern : LogPatterns)
        patterns.append(QRegularExpression(QRegularExpression::wildcardToRegularExpression(pattern)));
    QStringList names;
    for (const QString &name : folder.entryList(QDir::Files | QDir::Hidden)) {
        if (std::any_of(patterns.cbegin(), patterns.cend(),
                        [&name](const QRegularExpression &pattern) { return pattern.match(name).hasMatch(); }))
            names.append(name);
    }
    return names;
}

QStringList meshFiles(const QDir &folder)
{
    // A linked mesh is not emptied, as cleanCase leaves it.
    if (QFileInfo(folder.filePath(MeshFolder)).isSymLink())
        return {};
    QStringList names;
    const QDir mesh(folder.filePath(MeshFolder));
    // System also lists broken links and special files, and subfolders come as one entry each;
    // blockMeshDict alone stays.
    for (const QString &name : mesh.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)) {
        if (name != BlockMeshDict)
            names.append(MeshFolder + SeparatorFile + name);
    }
    return names;
}

// Joins with commas and a last "and": {"a", "b", "c"} gives "a, b and c", one item gives itself.
// Takes the last item first, so the list must not be empty.
QString listed(QStringList items)
{
    const QString last = items.takeLast();
    return items.isEmpty() ? last : items.join(QStringLiteral(", ")) + QStringLiteral(" and ") + last;
}

const QList<Kind> &kinds()
{
    // Built once, on the first call; C++ makes that first construction safe when threads race.
    static const QList<Kind> table = {
        {QStringLiteral("the time folders (0 among them; 0.orig stays)"), timeFolders},
        {QStringLiteral("the processor folders"), processorFolders},
        {PostProcessing, postProcessing},
        {QStringLiteral("the log files (") + listed(LogPatterns) + QStringLiteral(", %1 among them)"), logFiles},
        {QStringLiteral("the mesh (all of ") + MeshFolder + QStringLiteral(" but ") + BlockMeshDict
             + QLatin1Char(')'),
         meshFiles},
    };
    return table;
}

bool isKeptOut(const QString &entry, const QStringList &keptOut)
{
    return std::any_of(keptOut.cbegin(), keptOut.cend(), [&entry](const QString &kept) {
        // The separator keeps a prefix from matching a sibling: kept "processor0" covers
        // "processor0" and "processor0/x" but not "processor01".
        return entry == kept || entry.startsWith(kept + SeparatorFile);
    });
}

} // namespace

QString CaseClean::question(const QString &runLogName)
{
    QStringList shown;
    // arg() is applied only where the text holds %1, so the other rows are shown as written.
    for (const Kind &kind : kinds())
        shown.append(kind.shown.contains(QStringLiteral("%1")) ? kind.shown.arg(runLogName) : kind.shown);
    return QStringLiteral("Clean removes from the project folder ") + listed(shown)
           + QStringLiteral(". Clean the case?");
}

QStringList CaseClean::entries(const QString &caseFolder, const QStringList &keptOut)
{
    const QDir folder(caseFolder);
    QStringList found;
    for (const Kind &kind : kinds()) {
        for (const QString &entry : kind.find(folder)) {
            if (!isKeptOut(entry, keptOut))
                found.append(entry);
        }
    }
    // Sorted after filtering, so the order is by path, not by kind.
    found.sort();
    return found;
}

QStringList CaseClean::linksAmong(const QString &caseFolder, const QStringList &keptOut)
{
    const QDir folder(caseFolder);
    QStringList lines;
    for (const QString &entry : entries(caseFolder, keptOut)) {
        const QFileInfo link(folder.filePath(entry));
        if (link.isSymLink())
            lines.append(CaseEntry::linkRemovedLine(entry, link.symLinkTarget()));
    }
    return lines;
}

QStringList CaseClean::removeLeft(const QString &caseFolder, const QStringList &keptOut)
{
    const QDir folder(caseFolder);
    QStringList failed;
    for (const QString &entry : entries(caseFolder, keptOut)) {
        // Each entry is joined to the case folder for the removal; a failure is reported by its
        // relative path, and the rest still go.
        if (!removeCaseEntry(folder.filePath(entry)))
            failed.append(entry);
    }
    return failed;
}

QString CaseClean::removeUnwritableLogLink(const QString &caseFolder, const QString &runLog)
{
    // Nothing is done unless the run log is a link that no write may go through.
    if (!CaseEntry::isLink(runLog) || BoundedFile::writable(runLog, caseFolder).ok())
        return QString();
    const QString shown = QDir(caseFolder).relativeFilePath(runLog);
    const CaseEntry::Removal removal = CaseEntry::remove(runLog);
    if (!removal.removed)
        return shown + QStringLiteral(" could not be removed: ") + removal.error;
    // Removed as the link alone; the line names the path relative to the case and where the link
    // led.
    return CaseEntry::linkRemovedLine(shown, removal.linkTarget);
}
