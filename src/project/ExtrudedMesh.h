#pragma once

#include <QString>

#include <array>

/// The mesh extrudeMesh leaves in constant/polyMesh, held against what the
/// extrusion page asked for: a slab of nLayers cells from the source patch
/// to the exposed one, inside the flume's box. A slab of one layer is the
/// flume's 2D mesh: its two faces become "empty", and the refinement levels
/// snappyHexMesh left beside the former mesh go, as they fit it no more.
/// Reads and writes files only: usable on any thread.
class ExtrudedMesh
{
public:
    /// What the page asked for, as the dictionary on disk says.
    struct Asked {
        QString source;
        QString exposed;
        int layers = 1;
        bool flipNormals = false;
        /// The flume's box, low corner then high corner; no check when it has no volume.
        std::array<double, 6> box{};
    };

    /// Why the mesh of \a projectFolder is not the slab \a asked for; empty
    /// when it is.
    static QString mismatch(const QString &projectFolder, const Asked &asked);
    /// Makes a one-layer slab 2D and takes away the stale refinement levels;
    /// what could not be done, with the reason, or empty.
    static QString finish(const QString &projectFolder, const Asked &asked);

    /// The files snappyHexMesh writes beside a mesh it refined.
    static const QStringList &levelFiles();
};
