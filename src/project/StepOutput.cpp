/*
 * Checks what an OpenFOAM step left on disk, and whether the disk can hold a new mesh. The reason
 * functions sort files into missing, empty and cut-short lists, judging "cut" by
 * CutTimeFolder::isCut. They hand those lists to unfinishedText, which joins them into one
 * sentence and appends the disk's free room from DiskSpace. writtenReason looks only at files
 * modified at or after a given time, and passes over files that match their set-aside copy.
 * roomReason, sizeOf and meshBytes size a mesh before a step replaces it, and checkMeshVerdict
 * turns checkMesh's own closing lines into a failure text.
 */
#include "StepOutput.h"

#include "BoundedFile.h"
#include "CutTimeFolder.h"
#include "DiskSpace.h"
#include "ShellCommand.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStorageInfo>

namespace {

// The order here is the order in which meshReason names the files.
const QStringList MeshFiles = {QStringLiteral("points"), QStringLiteral("faces"), QStringLiteral("owner"),
                               QStringLiteral("neighbour"), QStringLiteral("boundary")};
// A low guess per cell of a hexahedral mesh in ASCII: about one point of
// 30 bytes, three faces of 35 bytes and their owner and neighbour labels.
const qint64 BytesPerCell = 150;

// Empty, or begun by OpenFOAM and not finished (a gzipped file cut short).
bool isUnfinished(const QString &path)
{
    const QFileInfo file(path);
    // A zero-byte file counts as unfinished without the cut test, so a file a full disk left empty
    // is still reported.
    return file.size() == 0 || CutTimeFolder::isCut(path);
}

// The file \a relative (to \a root) lies in one of \a givenBack, copied back
// for the step to read from the entry set aside, and holds what that entry
// holds: the step left it as it was.
bool givenBackUnchanged(const QDir &root, const QString &relative, const QStringList &givenBack)
{
    // Only the first entry that holds relative decides, since the loop returns there. An entry
    // holds relative when they are equal or when relative continues with '/', so "sets" does not
    // hold "setsOld/a".
    for (const QString &entry : givenBack) {
        if (relative != entry && !relative.startsWith(entry + QLatin1Char('/')))
            continue;
        // The set-aside twin keeps the path below the entry: entry "constant/sets" and relative
        // "constant/sets/a" give asideName("constant/sets") + "/a".
        const QString original = ShellCommand::asideName(entry) + relative.mid(entry.size());
        QByteArray now;
        QByteArray before;
        // When either read fails (missing or above FieldBytes), the file counts as changed and is
        // judged like any other output.
        return BoundedFile::read(root.filePath(relative), BoundedFile::FieldBytes, now).ok()
               && BoundedFile::read(root.filePath(original), BoundedFile::FieldBytes, before).ok() && now == before;
    }
    return false;
}

QString joined(const QStringList &names)
{
    return names.join(QStringLiteral(", "));
}

// "a, b are empty; c was cut short: <the disk>", after \a parts said first.
QString unfinishedText(QStringList parts, const QStringList &empty, const QStringList &cut, const QString &folder)
{
    // The verb follows the count: one name "is empty", two or more "are empty".
    if (!empty.isEmpty())
        parts.append(joined(empty) + QLatin1String(empty.size() > 1 ? " are empty" : " is empty"));
    if (!cut.isEmpty())
        parts.append(joined(cut) + QLatin1String(cut.size() > 1 ? " were cut short" : " was cut short"));
    // Nothing to report gives an empty string, which every caller tests with isEmpty.
    if (parts.isEmpty())
        return QString();
    // The free room is looked up only when something is wrong, and follows the list after ": ".
    const QString disk = StepOutput::diskNote(folder);
    return parts.join(QStringLiteral("; ")) + (disk.isEmpty() ? QString() : QStringLiteral(": ") + disk);
}

} // namespace

namespace StepOutput {

QString diskNote(const QString &path)
{
    return DiskSpace::note(path);
}

QStringList unfinishedFiles(const QString &folder)
{
    QStringList found;
    // Hidden files and all subfolders are walked; names are made relative to folder and sorted,
    // the form filesReason compares against before.
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        if (isUnfinished(path))
            found.append(QDir(folder).relativeFilePath(path));
    }
    found.sort();
    return found;
}

QString meshReason(const QString &caseFolder, const QString &meshFolder)
{
    const QDir mesh(meshFolder);
    const QDir root(caseFolder);
    QStringList missing;
    QStringList empty;
    QStringList cut;
    for (const QString &name : MeshFiles) {
        QString path = mesh.filePath(name);
        // The .gz name is used only when the plain file is absent and the .gz exists, so the plain
        // file wins when both are there.
        if (!QFileInfo::exists(path) && QFileInfo::exists(path + QStringLiteral(".gz")))
            path += QStringLiteral(".gz");
        const QFileInfo file(path);
        const QString shown = root.relativeFilePath(path);
        // Each file lands in at most one list, tested in the order missing, empty, cut.
        if (!file.exists())
            missing.append(shown);
        else if (file.size() == 0)
            empty.append(shown);
        else if (CutTimeFolder::isCut(path))
            cut.append(shown);
    }
    QStringList parts;
    // Missing files open the sentence, e.g. "points was not written; owner is empty: <disk>".
    if (!missing.isEmpty())
        parts.append(joined(missing) + QLatin1String(missing.size() > 1 ? " were not written" : " was not written"));
    const QString unfinished = unfinishedText(parts, empty, cut, meshFolder);
    return unfinished.isEmpty() ? QString() : QStringLiteral("the mesh is not whole: ") + unfinished;
}

QString filesReason(const QString &caseFolder, const QString &folder, const QStringList &before)
{
    QStringList empty;
    QStringList cut;
    const QDir root(caseFolder);
    // before holds names relative to folder, as unfinishedFiles gives them; the names reported are
    // relative to caseFolder instead.
    for (const QString &file : unfinishedFiles(folder)) {
        if (before.contains(file))
            continue;
        const QString path = QDir(folder).filePath(file);
        (QFileInfo(path).size() == 0 ? empty : cut).append(root.relativeFilePath(path));
    }
    return unfinishedText({}, empty, cut, folder);
}

QString writtenReason(const QString &caseFolder, const QStringList &entries, const QDateTime &since,
                      const QStringList &mayBeEmpty, const QStringList &givenBack)
{
    const QDir root(caseFolder);
    QStringList empty;
    QStringList cut;
    // An empty file whose name matches a mayBeEmpty wildcard is a valid result; a cut one of that
    // name is still reported, since the test needs size 0.
    const auto emptyIsAnswer = [&mayBeEmpty](const QFileInfo &file) {
        return file.size() == 0 && QDir::match(mayBeEmpty, file.fileName());
    };
    const auto judge = [&](const QFileInfo &file) {
        // Passed over: files older than since, allowed empties, whole files, and given-back copies
        // equal to their set-aside source.
        if (file.lastModified() < since || emptyIsAnswer(file) || !isUnfinished(file.filePath())
            || givenBackUnchanged(root, root.relativeFilePath(file.filePath()), givenBack))
            return;
        (file.size() == 0 ? empty : cut).append(root.relativeFilePath(file.filePath()));
    };
    QFileInfoList found;
    for (const QString &entry : entries) {
        const QFileInfo named(root.filePath(entry));
        // A wildcard name stands for the files of its folder it matches.
        if (named.fileName().contains(QLatin1Char('*')))
            found += QDir(named.path()).entryInfoList({named.fileName()}, QDir::AllEntries | QDir::Hidden | QDir::System);
        else
            found.append(named);
    }
    // Links are skipped as files and as folders. A file is judged directly, a folder is walked
    // with its subfolders, and a name that does not exist is neither and adds nothing.
    for (const QFileInfo &info : qAsConst(found)) {
        if (info.isSymLink())
            continue;
        if (info.isFile())
            judge(info);
        if (!info.isDir())
            continue;
        QDirIterator it(info.filePath(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            it.next();
            judge(it.fileInfo());
        }
    }
    return unfinishedText({}, empty, cut, caseFolder);
}

QString roomReason(const QString &caseFolder, qint64 bytes)
{
    QStorageInfo disk(caseFolder);
    // Refreshed so the free bytes are read now and not as cached when the object was made.
    disk.refresh();
    // No reason is given when the disk cannot be queried or no size is known (bytes <= 0), so an
    // unknown size never holds a step back.
    if (!disk.isValid() || bytes <= 0 || disk.bytesAvailable() >= bytes)
        return QString();
    return QStringLiteral("the disk holding ") + caseFolder + QStringLiteral(" has ")
           + DiskSpace::sizeText(disk.bytesAvailable()) + QStringLiteral(" free, and the new mesh needs about ")
           + DiskSpace::sizeText(bytes)
           + QStringLiteral(", so the step was not started. The mesh there is kept; free some space, then run it "
                            "again.");
}

qint64 sizeOf(const QString &folder)
{
    qint64 bytes = 0;
    // A missing folder yields no files, hence 0; hidden files in subfolders count too.
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        bytes += it.fileInfo().size();
    }
    return bytes;
}

qint64 meshBytes(qint64 cells)
{
    // For example, 200000 cells give 200000 * 150 = 30000000 bytes.
    return cells * BytesPerCell;
}

const QStringList &checkMeshVerdictLines()
{
    // The prefixes of the lines checkMeshVerdict reads: failed checks begin "***", the count line
    // "Failed ".
    static const QStringList lines{QStringLiteral("***"), QStringLiteral("Failed ")};
    return lines;
}

QString checkMeshVerdict(const QStringList &lines)
{
    // "Failed 1 mesh checks." closes the output of a mesh that failed any.
    static const QRegularExpression failed(QStringLiteral("^Failed (\\d+) mesh checks\\.?$"));
    // E.g. " ***High aspect ratio cells found" and "Failed 1 mesh checks." give "Failed 1 mesh
    // checks: High aspect ratio cells found.".
    QString verdict;
    QStringList checks;
    for (const QString &line : lines) {
        const QString trimmed = line.trimmed();
        // The "***" and the blanks around the rest are dropped from each check's name.
        if (trimmed.startsWith(QLatin1String("***")))
            checks.append(trimmed.mid(3).trimmed());
        else if (failed.match(trimmed).hasMatch())
            verdict = trimmed;
    }
    // Without a count line no failure is told, even when "***" lines were seen.
    if (verdict.isEmpty())
        return QString();
    // The count line's own period is chopped so that the checks can follow before the one final
    // period.
    if (verdict.endsWith(QLatin1Char('.')))
        verdict.chop(1);
    return checks.isEmpty() ? verdict + QLatin1Char('.')
                            : verdict + QStringLiteral(": ") + checks.join(QStringLiteral("; ")) + QLatin1Char('.');
}

} // namespace StepOutput
