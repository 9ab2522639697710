#pragma once

#include <QString>
#include <QStringList>

class FileSetFieldsDict;
class FileSnappyHexMeshDict;

/// The surfaces of porous zones, as the mesh sees them: a zone's cells are
/// those of the mesh inside its surface, so a surface snappyHexMesh cuts out
/// of the mesh as an obstacle gives no porous body. Nothing is shown and no
/// widget is used.
class PorousZoneSurface
{
public:
    /// The porous zones of \a regions whose surface \a snappy cuts out of the
    /// mesh as an obstacle, with why that gives no porous body and what to do
    /// instead; empty when there are none. A zone's cells are those of the
    /// mesh inside its surface: a body cut out has none, only a skin of
    /// cells in front of it.
    static QString meshedOut(const FileSetFieldsDict &regions, const FileSnappyHexMeshDict &snappy);
    /// The same for the mesh made: only the surfaces that are also patches
    /// of it (snappyHexMesh names an obstacle's patch after its surface),
    /// given the mesh's patch names \a meshPatches.
    static QString meshedOut(const FileSetFieldsDict &regions, const FileSnappyHexMeshDict &snappy,
                             const QStringList &meshPatches);

private:
    /// The zones' surfaces \a snappy meshes out; with \a inMesh, only those
    /// with a patch among \a meshPatches.
    static QString meshedOut(const FileSetFieldsDict &regions, const FileSnappyHexMeshDict &snappy,
                             const QStringList &meshPatches, bool inMesh);
};
