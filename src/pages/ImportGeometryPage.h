#pragma once

#include "PageBuilder.h"

class FileSnappyHexMeshDict;
struct Geometry;

/// The imported-geometry page (rows: SnappyRows): one row per STL surface,
/// named by its file, with its minimum and maximum refinement level.
class ImportGeometryPage : public PageBuilder
{
public:
    QTreeWidget *build(const FileSnappyHexMeshDict &dict, const FileSnappyHexMeshDict &onDisk) const;
    /// Appends the rows of \a surface (nothing unless it is an STL surface);
    /// a level is green when the surface of that name on disk holds another.
    void addSurface(QTreeWidget *tree, const Geometry &surface, const FileSnappyHexMeshDict &onDisk) const;
};
