/*
 * Keeps a record file in a triSurface folder listing each file this program wrote there as name,
 * size and modification time. recordCopy replaces any earlier line for a name with one describing
 * the file as it is now, and isRecorded accepts a file only while its current line matches
 * exactly. remove uses this to delete just the STL copy and OBJ twin the program wrote. It refuses
 * everything when the folder leads out of the project, and it drops the lines of the files it
 * takes. A record that would become empty is deleted.
 */
#include "SurfaceFiles.h"

#include "BoundedFile.h"
#include "MyFile.h"
#include "NameRules.h"
#include "OutsideLinks.h"
#include "SharedConstants.h"
#include "SurfaceTwin.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace {

// Upper bound, 1 MiB, on the record size read back.
const qint64 RecordBytes = 1 << 20;

// One line of the record: name, size and modification time, tab-separated.
QByteArray recordLine(const QString &name, const QFileInfo &file)
{
    // For example "duct.stl", 1234 bytes: the name, a tab, 1234, a tab, then milliseconds since
    // the epoch. Any change of size or time gives a different line.
    return name.toUtf8() + '\t' + QByteArray::number(file.size()) + '\t'
           + QByteArray::number(file.lastModified().toMSecsSinceEpoch());
}

QList<QByteArray> recordLines(const QString &folder)
{
    // A record of a few lines per surface; a larger one, or one that is no file, is no record of ours.
    QByteArray text;
    // An unreadable or oversized record reads as empty, so nothing counts as recorded.
    if (!BoundedFile::read(QDir(folder).filePath(SurfaceFiles::RecordName), RecordBytes, text).ok())
        return {};
    QList<QByteArray> lines = text.split('\n');
    // Dropping empty lines discards the piece after the final newline.
    lines.removeAll(QByteArray());
    return lines;
}

bool writeRecord(const QString &folder, const QList<QByteArray> &lines)
{
    // No copy left to remember: no record either.
    if (lines.isEmpty()) {
        QFile record(QDir(folder).filePath(SurfaceFiles::RecordName));
        // A record that is already absent counts as success.
        return !record.exists() || record.remove();
    }
    QByteArray text;
    for (const QByteArray &line : lines)
        text += line + '\n';
    // The write may not leave writeBound(folder), which is the project for a project's triSurface
    // folder.
    return MyFile(SurfaceFiles::writeBound(folder)).writeBytes(QDir(folder).filePath(SurfaceFiles::RecordName), text);
}

// The record's lines without those of \a name.
QList<QByteArray> othersThan(const QString &folder, const QString &name)
{
    QList<QByteArray> lines = recordLines(folder);
    const QByteArray key = name.toUtf8();
    // A line's name is the text before its first tab, compared byte for byte with the UTF-8 name.
    lines.erase(std::remove_if(lines.begin(), lines.end(),
                               [&key](const QByteArray &line) { return line.left(line.indexOf('\t')) == key; }),
                lines.end());
    return lines;
}

} // namespace

const QString SurfaceFiles::RecordName = QStringLiteral(".tidlox-copies");

SurfaceFiles::SurfaceFiles(const QString &projectFolder, const QString &triSurfaceFolder)
    : m_project(projectFolder)
    , m_folder(triSurfaceFolder)
{
}

bool SurfaceFiles::recordCopy(const QString &triSurfaceFolder, const QString &name)
{
    const QFileInfo copy(QDir(triSurfaceFolder).filePath(name));
    // Missing files, folders and links are never recorded.
    if (!copy.isFile() || copy.isSymLink())
        return false;
    // Any older line for the name is replaced, so a re-imported copy is judged by its new size and
    // time.
    QList<QByteArray> lines = othersThan(triSurfaceFolder, name);
    lines.append(recordLine(name, copy));
    return writeRecord(triSurfaceFolder, lines);
}

bool SurfaceFiles::isRecorded(const QString &folder, const QString &name)
{
    const QFileInfo file(QDir(folder).filePath(name));
    // A link, or a file changed since it was copied, is the user's.
    if (!file.isFile() || file.isSymLink())
        return false;
    return recordLines(folder).contains(recordLine(name, file));
}

QString SurfaceFiles::writeBound(const QString &folder)
{
    const QString clean = QDir::cleanPath(folder);
    const QString inProject = NameFolder.constant + SeparatorFile + NameFolder.triSurface;
    // The folder loses its trailing separator plus inProject part, so "<project>/" + inProject
    // yields "<project>". Any other folder is returned cleaned but otherwise unchanged.
    return clean.endsWith(SeparatorFile + inProject) ? clean.chopped(inProject.size() + 1) : clean;
}

void SurfaceFiles::forget(const QString &name) const
{
    const QList<QByteArray> lines = othersThan(m_folder, name);
    // The record is rewritten only when a line was actually dropped.
    if (lines.size() != recordLines(m_folder).size())
        writeRecord(m_folder, lines);
}

QString SurfaceFiles::shown(const QString &path) const
{
    // Paths in messages are given relative to the project.
    return QDir(m_project).relativeFilePath(path);
}

SurfaceFiles::Removal SurfaceFiles::remove(const QString &name) const
{
    Removal removal;
    // Anything but a plain file name returns an empty Removal.
    if (!NameRules::isFileName(name))
        return removal;
    const QString stl = QDir(m_folder).filePath(name);
    const QString twin = SurfaceTwin::path(m_folder, name);
    // exists follows links, so isSymLink is needed to count a dangling link as present.
    const bool stlThere = QFileInfo::exists(stl) || QFileInfo(stl).isSymLink();
    const bool twinThere = QFileInfo::exists(twin) || QFileInfo(twin).isSymLink();
    if (!stlThere && !twinThere)
        return removal;
    // Whatever lies beyond a link out of the project is someone else's.
    const QString outside = OutsideLinks::target(m_project, m_folder);
    if (!outside.isEmpty()) {
        for (const QString &path : {stl, twin}) {
            // Only paths that resolve get a "stays" line; a dangling link is passed over silently.
            if (QFileInfo::exists(path))
                removal.kept.append(shown(path) + QStringLiteral(" stays: ") + shown(m_folder)
                                    + QStringLiteral(" leads out of the project, to ") + outside);
        }
        return removal;
    }
    // Removed paths are stored in full, while failures carry the project-relative path and the
    // system's error text.
    const auto take = [&removal, this](const QString &path) {
        QFile file(path);
        if (file.remove())
            removal.removed.append(path);
        else
            removal.failed.append(shown(path) + QStringLiteral(" could not be removed: ") + file.errorString());
    };
    if (stlThere) {
        if (isRecorded(m_folder, name)) {
            take(stl);
            forget(name);
        } else {
            removal.kept.append(shown(stl) + QStringLiteral(" stays: this program did not write it (it was there "
                                                            "before its import, or was changed since)"));
        }
    }
    // Only the twin this program wrote, as it wrote it; a link named so, or
    // lines the user added since, are the user's.
    if (twinThere) {
        // The twin is recorded under its own file name, not the STL's.
        const QString twinName = QFileInfo(twin).fileName();
        if (isRecorded(m_folder, twinName) && SurfaceTwin::isOwn(twin)) {
            take(twin);
            forget(twinName);
        } else {
            removal.kept.append(shown(twin) + QStringLiteral(" stays: this program did not write it, or it was "
                                                             "changed since"));
        }
    }
    return removal;
}
