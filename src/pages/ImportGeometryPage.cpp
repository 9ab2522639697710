/*
 * Builds the imported-geometry page. build passes each geometry to addSurface, which adds rows
 * only for triSurfaceMesh surfaces and compares their levels with the on-disk surface of the same
 * name.
 */
#include "ImportGeometryPage.h"

#include "FileSnappyHexMeshDict.h"
#include "SnappyRows.h"

#include <QTreeWidget>

QTreeWidget *ImportGeometryPage::build(const FileSnappyHexMeshDict &dict, const FileSnappyHexMeshDict &onDisk) const
{
    QTreeWidget *tree = createTree();
    for (const Geometry &surface : dict.LstGeometry())
        addSurface(tree, surface, onDisk);
    finish(tree);
    return tree;
}

void ImportGeometryPage::addSurface(QTreeWidget *tree, const Geometry &surface,
                                    const FileSnappyHexMeshDict &onDisk) const
{
    if (surface.type != LstTypeGeometry.triSurfaceMesh)
        return;
    // A surface not on disk yet is not marked.
    const Geometry read = onDisk.existsGeometry(surface.name) ? onDisk.getGeometry(surface.name) : surface;
    QTreeWidgetItem *row = text(tree, surface.name);
    // v[0] is shown as the minimum level and v[3] as the maximum.
    number(row, SnappyRows::levelNames[SnappyRows::LevelMin], surface.v[0], read.v[0]);
    number(row, SnappyRows::levelNames[SnappyRows::LevelMax], surface.v[3], read.v[3]);
    finish(tree);
}
