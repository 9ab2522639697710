/*
 * Builds the refinement-regions tree from the snappyHexMesh dictionary. Each box region becomes a
 * row named after its geometry, with two children: one for the levels distance with the minimum
 * corner's three coordinates beneath it, and one for the levels level with the maximum corner's
 * coordinates. Each value is passed together with its counterpart from the region of the same name
 * read from disk, so the builder can mark the values that differ.
 */
#include "RefinementPage.h"

#include "FileSnappyHexMeshDict.h"
#include "SharedConstants.h"
#include "SnappyRows.h"

#include <QTreeWidget>

QTreeWidget *RefinementPage::build(const FileSnappyHexMeshDict &dict, const FileSnappyHexMeshDict &onDisk) const
{
    QTreeWidget *tree = createTree();
    for (const RefinemenRegions &region : dict.CastellatedMeshControls().refinementRegions)
        addRegion(tree, region, dict, onDisk);
    finish(tree);
    return tree;
}

void RefinementPage::addRegion(QTreeWidget *tree, const RefinemenRegions &region, const FileSnappyHexMeshDict &dict,
                               const FileSnappyHexMeshDict &onDisk) const
{
    // Only searchableBox regions are listed; a region of any other geometry type adds no rows.
    if (region.geometry.type != LstTypeGeometry.searchableBox)
        return;
    // A region not on disk yet is not marked.
    const RefinemenRegions stored = onDisk.get_RefinemenRegions(region.geometry.name);
    // An empty name means that get_RefinemenRegions found no region of that name on disk, so the
    // region is compared with itself.
    const RefinemenRegions &read = stored.geometry.name.isEmpty() ? region : stored;
    const SnappyHexMeshKeys &keys = dict.keys;

    QTreeWidgetItem *row = text(tree, region.geometry.name);
    QTreeWidgetItem *low = number(row, keys.levels + SnappyRows::minSuffix, region.levelsDistance, read.levelsDistance);
    // geometry.v holds the minimum corner at v[axis] and the maximum at v[3 + axis], for each axis
    // from CornerX to CornerZ.
    for (int axis = SnappyRows::CornerX; axis <= SnappyRows::CornerZ; ++axis)
        number(low, keys.min + SnappyRows::axisSuffixes[axis], region.geometry.v[axis], read.geometry.v[axis], Units.m);
    QTreeWidgetItem *high = number(row, keys.levels + SnappyRows::maxSuffix, region.levelsLevel, read.levelsLevel);
    for (int axis = SnappyRows::CornerX; axis <= SnappyRows::CornerZ; ++axis)
        number(high, keys.max + SnappyRows::axisSuffixes[axis], region.geometry.v[3 + axis],
               read.geometry.v[3 + axis], Units.m);
    // finish runs here as well as in build, so a region appended to a tree that build has already
    // finished is finished too.
    finish(tree);
}
