#pragma once

#include <QMap>
#include <QString>

/// What a case's mesh (constant/polyMesh) holds of its domain: the faces of
/// each patch and the number of cells. snappyHexMesh keeps the region of
/// the mesh around locationInMesh; from a point inside an obstacle that is
/// the obstacle's inside, which touches none of the flume's own patches and
/// holds a small part of its cells. Reads files only: usable on any thread.
class MeshRegion
{
public:
    /// The mesh of the case in \a projectFolder; no patches and no cell count
    /// when it has none, or a file cannot be read.
    static MeshRegion read(const QString &projectFolder);

    /// Faces of each patch, by name.
    QMap<QString, int> patchFaces() const { return faces; }
    /// The number of cells, from the note OpenFOAM writes in the owner
    /// file's header; -1 when it cannot be told.
    qint64 cellCount() const { return cells; }

    /// Why the mesh \a after, made from \a before, is not the flume but a
    /// region cut off from it: patches of \a before with faces that have
    /// none left, or under a twentieth of its cells kept. Empty when it is whole.
    static QString lostRegion(const MeshRegion &before, const MeshRegion &after);

private:
    QMap<QString, int> faces;
    qint64 cells = -1;
};
