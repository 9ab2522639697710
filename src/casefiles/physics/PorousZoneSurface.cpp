/*
 * Builds a warning about porous zones whose setFields surface is also imported into snappyHexMesh
 * as a triSurfaceMesh geometry, whose body snappyHexMesh removes from the mesh. The two public
 * overloads forward to one private worker: without patch names every such surface is reported, and
 * with them only surfaces matching a patch of the made mesh. The result is empty when no surface
 * qualifies; otherwise it is one message naming the files, joined by ", ".
 */
#include "PorousZoneSurface.h"

#include "FileSetFieldsDict.h"
#include "FileSnappyHexMeshDict.h"
#include "MyFile.h"
#include "SharedConstants.h"
#include "SupportFunctions.h"

#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <algorithm>

QString PorousZoneSurface::meshedOut(const FileSetFieldsDict &regions, const FileSnappyHexMeshDict &snappy)
{
    return meshedOut(regions, snappy, QStringList(), false);
}

QString PorousZoneSurface::meshedOut(const FileSetFieldsDict &regions, const FileSnappyHexMeshDict &snappy,
                                     const QStringList &meshPatches)
{
    return meshedOut(regions, snappy, meshPatches, true);
}

QString PorousZoneSurface::meshedOut(const FileSetFieldsDict &regions, const FileSnappyHexMeshDict &snappy,
                                     const QStringList &meshPatches, bool inMesh)
{
    const SupportFunctions support;
    QStringList both;
    for (const SurfaceToCell &region : regions.regions().surfaces) {
        const Geometry obstacle = snappy.getGeometry(region.file);
        // Regions without a file are skipped, and so are files that snappy does not hold as a
        // triSurfaceMesh geometry.
        if (region.file.isEmpty() || obstacle.type != LstTypeGeometry.triSurfaceMesh)
            continue;
        // The patch is the surface's name, or starts with it and a region's name.
        const QString patch = support.baseNameStl(region.file);
        // With patch "reef", the names "reef" and "reef_top" match, but "reefs" does not.
        const bool cut = std::any_of(meshPatches.cbegin(), meshPatches.cend(), [&patch](const QString &name) {
            return name == patch || name.startsWith(patch + QLatin1Char('_'));
        });
        // Without inMesh every triSurfaceMesh surface is kept; with it, an empty meshPatches
        // reports nothing.
        if (!inMesh || cut)
            both.append(region.file);
    }
    if (both.isEmpty())
        return QString();
    // The joined names appear twice in the message: once in the finding and once in the remedy.
    const QString names = both.join(QStringLiteral(", "));
    return QStringLiteral("The porous zone of ") + names
           + QStringLiteral(" uses a surface that snappyHexMesh cuts out of the mesh as an obstacle (Mesh > Import "
                            "Geometry): the zone's cells would lie outside the body, a skin of cells in front of "
                            "it, and the body would be solid. To make the body porous, keep it in the mesh: remove ")
           + names
           + QStringLiteral(" from Mesh > Import Geometry (a refinement box can refine the mesh around it), run "
                            "blockMesh and snappyHexMesh again, then setFields.");
}
