#pragma once

#include <QString>

/// The rows of the three snappyHexMeshDict pages, by position and name: their
/// builders lay them out so and the dictionary's checks and saves find them here.
namespace SnappyRows {

/// Imported geometry: one top-level row per STL surface (its file name), two
/// children: the minimum, then the maximum refinement level.
enum SurfaceChild { LevelMin, LevelMax };
inline const QString levelNames[] = {QStringLiteral("Minimum level"), QStringLiteral("Maximum level")};

/// Refinement regions: one top-level row per box (its name), two children:
/// the levels distance over the minimum corner, the level over the maximum
/// corner; each has the corner's x, y, z (m) as children.
enum RegionChild { LevelsMin, LevelsMax };
enum CornerChild { CornerX, CornerY, CornerZ };
inline const QString minSuffix = QStringLiteral(" Min");
inline const QString maxSuffix = QStringLiteral(" Max");
inline const QString axisSuffixes[] = {QStringLiteral(" X"), QStringLiteral(" Y"), QStringLiteral(" Z")};

/// Castellated-mesh controls: five integers, the zone-faces switch, the
/// location in the mesh with its x, y, z (m) as children, and the switch
/// that snaps the cut cells onto the surfaces.
enum CastellatedTop {
    MaxLocalCells,
    MaxGlobalCells,
    MinRefinementCells,
    NCellsBetweenLevels,
    ResolveFeatureAngle,
    AllowFreeStandingZoneFaces,
    LocationInMesh,
    Snap
};
enum LocationChild { LocationX, LocationY, LocationZ };
inline const QString axisNames[] = {QStringLiteral("X"), QStringLiteral("Y"), QStringLiteral("Z")};

} // namespace SnappyRows
