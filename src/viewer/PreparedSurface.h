#pragma once

#include "CentredObj.h"

#include <QString>

#include <optional>

/// What the 3D view draws for a surface, prepared once for each state of
/// its twin and kept in the user's cache folder, so that opening a project
/// again draws its surfaces without going through them again: the centred
/// copy of the twin (CentredObj) and the box of the twin's vertices. A copy
/// stands for the twin as it was when it was made (size, modification and
/// change times, inode); a twin changed since has none, and a copy is never
/// replaced under its name (the graph keeps a mesh by its file's name). The
/// copy of a twin as it was before a change stays a day, for the windows
/// that draw it, and goes at a preparation after that.
///
/// Also kept there: the view's own twins of surfaces whose twin's name
/// another program's OBJ holds (standInFolder()), and which surfaces (STL
/// files) read, as they were then, so that a surface that has not changed
/// is not read again to know that it reads.
///
/// Files only, no state: any thread. Two windows preparing one twin each
/// write a whole copy and record, and the last stays.
namespace PreparedSurface {

/// The drawn copy of a twin and the box of the twin's own vertices.
struct Copy {
    QString path;
    CentredObj::Bounds bounds;
};

/// The copies and records kept at least: past them the least recently
/// prepared go, once a day old.
constexpr int MostKept = 40;

/// The user's folder for them: "tidlox/view" in the cache folder
/// ($XDG_CACHE_HOME, else ~/.cache); not made here.
QString defaultFolder();

/// The folder within \a folder for the view's own twin of the surface file
/// \a surface, where another program's OBJ holds the twin's name: one per
/// surface, kept while a copy record names its twin, and a day after, so
/// that opening the project again does not write it again.
QString standInFolder(const QString &surface, const QString &folder);

/// The copy made in \a folder for \a twin as the twin is now; none when
/// none was made or the twin changed since.
std::optional<Copy> find(const QString &twin, const QString &folder);

/// Makes the copy of \a twin in \a folder and records it (seconds for a
/// twin of millions of faces: it is read whole); none when the twin cannot
/// be read or the copy cannot be written.
std::optional<Copy> make(const QString &twin, const QString &folder, QString *why = nullptr);

/// Records in \a folder that the surface file \a surface, as it is now, reads.
void noteReadable(const QString &surface, const QString &folder);
/// Whether \a surface is as it was when noteReadable() last recorded it.
bool knownReadable(const QString &surface, const QString &folder);

} // namespace PreparedSurface
