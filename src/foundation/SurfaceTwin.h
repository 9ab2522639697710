#pragma once

#include "Model.h"

#include <QString>

#include <functional>

/// The OBJ twin of an STL surface of triSurface: the mesh the 3D view draws
/// for it, written beside the surface as <base>.obj. Its path, when it is
/// written and which file the view draws are decided here and nowhere else.
///
/// Only an OBJ this program wrote is ever handed to the 3D view: Qt Data
/// Visualization's OBJ loader crashes on valid files of other writers (faces
/// without normals, as OpenFOAM's surfaceConvert writes them). What this
/// program wrote is known by its record (SurfaceFiles), never by the file's
/// own first line, which any file may copy. A file of the twin's name that
/// another program wrote belongs to the user: it is left as it is, and the
/// view draws a twin made from the STL somewhere else.
namespace SurfaceTwin {

/// A twin larger than this is none of ours: the twin of a surface of ten
/// million triangles is about 1 GiB, and the 3D view draws a coarse copy of
/// it anyway.
constexpr qint64 MostBytes = qint64(1) << 30;

/// The twin of the surface file \a stlName ("reef.stl", or the base "reef")
/// of the triSurface folder \a folder: folder/reef.obj.
QString path(const QString &folder, const QString &stlName);

/// Whether this program wrote the file at \a objPath: recorded in its
/// folder as written here and unchanged since (SurfaceFiles::isRecorded),
/// begun as every twin begins, and within MostBytes.
bool isOwn(const QString &objPath);

/// Whether a twin may be written at \a objPath without asking the user:
/// nothing is there (not even a link), or a twin this program wrote.
bool mayReplace(const QString &objPath);

/// Writes the twin of \a model, the surface \a stlName of \a folder, unless a
/// file of its name is there already. False, with the system's reason in
/// \a why, when it could not be written (nothing is left at its path then).
bool writeWhenMissing(const Model &model, const QString &folder, const QString &stlName, QString *why = nullptr);

/// The OBJ file the 3D view draws for the surface file \a stlName of
/// \a folder: its twin, written first when missing; when another program's
/// OBJ has the twin's name, or no twin may be written there (a folder that
/// leads out of the project), a twin written in \a standInFolder (again once
/// the surface is newer). \a surface reads the surface, and is called only
/// when a twin must be written. Empty, with why in \a why, when the surface
/// read is unusable or the file could not be written.
QString forView(const std::function<Model()> &surface, const QString &folder, const QString &stlName,
                const QString &standInFolder, QString *why = nullptr);

} // namespace SurfaceTwin
