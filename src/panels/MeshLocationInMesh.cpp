// The Mesh panel's hold on locationInMesh: the point snappyHexMesh meshes
// from follows the domain and keeps out of the imported surfaces.

#include "Mesh.h"

#include "FileBlockMeshDict.h"
#include "FileSnappyHexMeshDict.h"
#include "ImportedSurfaces.h"
#include "MeshStartPoint.h"
#include "ProcessProject.h"
#include "SharedConstants.h"

#include <QFileInfo>

#include <algorithm>
#include <cmath>

namespace {

const QString LocationKey = QStringLiteral("locationInMesh");

MeshStartPoint::Box domainOf(const FileBlockMeshDict &blockMesh)
{
    const VerticesStruct v = blockMesh.Vertices();
    // The vertices' minima and maxima, in x, y, z order, give the two corners.
    return {{v.xMin, v.yMin, v.zMin}, {v.xMax, v.yMax, v.zMax}};
}

bool hasVolume(const MeshStartPoint::Box &box)
{
    // A zero width on any axis means no volume: with yMin = yMax = 0, for example, this returns
    // false.
    return box.high[0] > box.low[0] && box.high[1] > box.low[1] && box.high[2] > box.low[2];
}

} // namespace

QString Mesh::keepLocationInMesh(const Geometry *imported)
{
    // A null project or dictionary gives an empty report, which means nothing was moved.
    FileSnappyHexMeshDict *dict = project ? project->snappyHexMeshDict : nullptr;
    if (!dict || !project->blockMeshDict)
        return QString();
    const MeshStartPoint::Box domain = domainOf(*project->blockMeshDict);
    // A box with no room inside is refused by blockMesh itself.
    if (!hasVolume(domain))
        return QString();
    const MeshStartPoint::Point held = dict->locationInMesh();

    QString why;
    // The domain test comes first. The box of the surface being imported is tested only when one
    // is passed and its model is initialized.
    if (!MeshStartPoint::strictlyInside(held, domain)) {
        why = QStringLiteral("it lay outside the domain ") + MeshStartPoint::text(domain);
    } else if (imported && imported->model.isInitialized()
               && MeshStartPoint::touches(held, ImportedSurfaces::boxOf(imported->model))) {
        why = QStringLiteral("it lay inside the box of the surface ") + imported->name;
    }
    if (why.isEmpty())
        return QString();

    // Only now are the surfaces read: they may be large.
    QList<MeshStartPoint::Obstacle> obstacles;
    // The full list is read only when a reason was found, and all surfaces become obstacles, not
    // just the imported one.
    const ImportedSurfaces surfaces = importedSurfaces();
    for (const Geometry &surface : surfaces.list())
        obstacles.append({surface.name, ImportedSurfaces::boxOf(surface.model)});
    const BlockMeshStruct cells = project->blockMeshDict->BlockStatic();
    // The block's static cell counts go to pointIn with the domain and the obstacles.
    const MeshStartPoint::Point moved = MeshStartPoint::pointIn(domain, {cells.nx, cells.ny, cells.nz}, obstacles);
    QString report = LocationKey + QStringLiteral(" moved from ") + MeshStartPoint::text(held) + QStringLiteral(" to ")
                     + MeshStartPoint::text(moved) + QStringLiteral(": ") + why;
    // When pointIn could find no free place, the report names the box the point still lies in.
    if (const MeshStartPoint::Obstacle *left = MeshStartPoint::obstacleAt(moved, obstacles))
        report += QStringLiteral("; the surfaces leave no room, it lies in the box of ") + left->name;
    report += QStringLiteral(".") + Separator.newLine;

    const int written = dict->moveLocationInMesh(moved);
    // A failed write returns only the save report, and the move report is dropped.
    if (written != 0)
        return dict->saveReport(written);
    // A missing file takes the point when it is first written.
    return report + (QFileInfo::exists(dict->path()) ? dict->saveReport(0) : QString());
}

QString Mesh::locationOutsideDomain() const
{
    // An empty answer means there is nothing to refuse: no block mesh, a domain without volume, or
    // a point strictly inside. A point on a face of the domain counts as outside.
    if (!project->blockMeshDict)
        return QString();
    const MeshStartPoint::Box domain = domainOf(*project->blockMeshDict);
    const MeshStartPoint::Point held = project->snappyHexMeshDict->locationInMesh();
    if (!hasVolume(domain) || MeshStartPoint::strictlyInside(held, domain))
        return QString();
    return LocationKey + QStringLiteral(" ") + MeshStartPoint::text(held)
           + QStringLiteral(" lies outside the domain ") + MeshStartPoint::text(domain)
           + QStringLiteral(", where snappyHexMesh finds no mesh to start from");
}

QString Mesh::locationInSurface()
{
    if (!project->blockMeshDict || !project->snappyHexMeshDict)
        return QString();
    const MeshStartPoint::Box domain = domainOf(*project->blockMeshDict);
    const MeshStartPoint::Point held = project->snappyHexMeshDict->locationInMesh();
    // Only a point strictly inside a domain with volume is tested against the surfaces.
    if (!hasVolume(domain) || !MeshStartPoint::strictlyInside(held, domain))
        return QString();
    // The block-mesh cell around the point: snappyHexMesh keeps the region
    // of that cell, which a surface through it leaves undecided.
    const BlockMeshStruct cells = project->blockMeshDict->BlockStatic();
    // Counts below one are raised to one, so the cell sizes never divide by zero.
    const int counts[3] = {std::max(1, cells.nx), std::max(1, cells.ny), std::max(1, cells.nz)};
    MeshStartPoint::Box cell;
    MeshStartPoint::Point size{};
    for (int axis = 0; axis < 3; ++axis) {
        // For example, x from 0 to 10 with nx = 5 gives a size of 2. A point at x = 3.5 gives
        // floor(1.75) = 1, so its cell is 2 to 4. The clamp keeps a point on the high edge in the
        // last cell.
        size[axis] = (domain.high[axis] - domain.low[axis]) / counts[axis];
        const int index =
            std::clamp(int(std::floor((held[axis] - domain.low[axis]) / size[axis])), 0, counts[axis] - 1);
        cell.low[axis] = domain.low[axis] + index * size[axis];
        cell.high[axis] = cell.low[axis] + size[axis];
    }
    const QString point = LocationKey + QStringLiteral(" ") + MeshStartPoint::text(held);
    ImportedSurfaces surfaces = importedSurfaces();
    // A surface that holds the point is named at once, before any cell test.
    const QString holding = surfaces.holding(held);
    if (!holding.isEmpty())
        return point + QStringLiteral(" lies inside the surface ") + holding
               + QStringLiteral(", whose inside snappyHexMesh would keep as the flume: give a point in the "
                                "water, outside every obstacle");
    for (int i = 0; i < surfaces.list().size(); ++i) {
        const Geometry &surface = surfaces.list().at(i);
        // Beyond a cell of its box the surface does not cut the point's cell.
        MeshStartPoint::Box reach = ImportedSurfaces::boxOf(surface.model);
        // Each box is widened by one cell size on every side.
        for (int axis = 0; axis < 3; ++axis) {
            reach.low[axis] -= size[axis];
            reach.high[axis] += size[axis];
        }
        if (!MeshStartPoint::touches(held, reach))
            continue;
        // The surface's solid is tested against the point's whole cell, not only the point.
        if (surfaces.solid(i).meetsBox(cell.low, cell.high))
            return point + QStringLiteral(" lies within a cell of the surface ") + surface.name
                   + QStringLiteral(": the block-mesh cell around it, ") + MeshStartPoint::text(cell)
                   + QStringLiteral(", is cut by it, so snappyHexMesh may keep either side; give a point at least "
                                    "a cell away from every surface");
    }
    // An empty string means no surface holds the point or cuts its cell.
    return QString();
}
