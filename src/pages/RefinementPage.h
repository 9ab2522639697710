#pragma once

#include "PageBuilder.h"

class FileSnappyHexMeshDict;
struct RefinemenRegions;

/// The refinement-regions page (rows: SnappyRows): one row per box region
/// with its levels over the minimum and the maximum corner.
class RefinementPage : public PageBuilder
{
public:
    QTreeWidget *build(const FileSnappyHexMeshDict &dict, const FileSnappyHexMeshDict &onDisk) const;
    /// Appends the rows of \a region (nothing unless it is a box), named by
    /// the dictionary's keys; a value is green when the region of that name
    /// on disk holds another.
    void addRegion(QTreeWidget *tree, const RefinemenRegions &region, const FileSnappyHexMeshDict &dict,
                   const FileSnappyHexMeshDict &onDisk) const;
};
