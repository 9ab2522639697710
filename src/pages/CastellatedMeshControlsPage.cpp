/*
 * Builds the castellated-mesh controls page as a tree of rows, each showing the value the edited
 * dictionary holds and marked against the value read from disk. The rows appear in the order they
 * are added here: five counts, the zone-faces check box, a location group with one child per axis,
 * then the snap check box.
 */
#include "CastellatedMeshControlsPage.h"

#include "FileSnappyHexMeshDict.h"
#include "SharedConstants.h"
#include "SnappyRows.h"

#include <QTreeWidget>

QTreeWidget *CastellatedMeshControlsPage::build(const FileSnappyHexMeshDict &dict,
                                                const FileSnappyHexMeshDict &onDisk) const
{
    QTreeWidget *tree = createTree();
    // held is the edited object and read is the file as on disk; each row compares the two.
    const CastellatedControls held = dict.CastellatedMeshControls();
    const CastellatedControls read = onDisk.CastellatedMeshControls();
    const SnappyHexMeshKeys &keys = dict.keys;
    integer(tree, keys.maxLocalCells, held.maxLocalCells, read.maxLocalCells);
    integer(tree, keys.maxGlobalCells, held.maxGlobalCells, read.maxGlobalCells);
    integer(tree, keys.minRefinementCells, held.minRefinementCells, read.minRefinementCells);
    integer(tree, keys.nCellsBetweenLevels, held.nCellsBetweenLevels, read.nCellsBetweenLevels);
    integer(tree, keys.resolveFeatureAngle, held.resolveFeatureAngle, read.resolveFeatureAngle);
    check(tree, keys.allowFreeStandingZoneFaces, held.allowFreeStandingZoneFaces, false, false,
          ObjectNames.chkZoneFaces);
    QTreeWidgetItem *location = text(tree, keys.locationInMesh);
    const double heldLocation[] = {held.locationInMeshX, held.locationInMeshY, held.locationInMeshZ};
    const double readLocation[] = {read.locationInMeshX, read.locationInMeshY, read.locationInMeshZ};
    // The arrays are indexed by the row enum, so LocationX to LocationZ must be 0 to 2, in x, y, z
    // order.
    for (int axis = SnappyRows::LocationX; axis <= SnappyRows::LocationZ; ++axis)
        number(location, SnappyRows::axisNames[axis], heldLocation[axis], readLocation[axis], Units.m);
    // The snap switch comes from snapOn() and has no disk value beside it.
    check(tree, keys.snap, dict.snapOn(), false, false, QStringLiteral("chkSnap"));
    finish(tree);
    return tree;
}
