/*
 * Plain records and keyword names for snappyHexMeshDict. Geometry, RefinemenRegions and Layers
 * hold single list entries, and the four *Controls structs hold the values of their dictionary
 * blocks. All numeric and bool fields start at zero or false, and every string starts empty, until
 * something fills them. SnappyHexMeshKeys gathers the keyword spellings in one place so that code
 * writing and searching the dictionary uses the same text.
 */
#pragma once

#include "Model.h"

#include <QList>
#include <QString>

#include <array>

/// One entry of snappyHexMeshDict's "geometry" list: an STL surface
/// ("triSurfaceMesh", named by its file name, v[0] and v[3] its refinement
/// levels) or the box of a refinement region ("searchableBox", v[0..2] the
/// minimum corner, v[3..5] the maximum corner).
struct Geometry
{
    // The text in the comment above decides how v is read: triSurfaceMesh or searchableBox.
    QString type;
    QString name;
    // Starts as six zeros. For a searchableBox, v[0..2] pair with the "min" key and v[3..5] with
    // the "max" key.
    std::array<double, 6> v{};
    Model model;
};

/// A box refinement region: its "levels" pair and its box.
struct RefinemenRegions
{
    // Held as text and paired with the "mode" key.
    QString mode;
    // This value and levelsLevel are the single (distance level) pair of the region's "levels"
    // entry. SnappyText::regionLevels wraps that pair in double brackets as "((distance level))".
    double levelsDistance = 0.0;
    double levelsLevel = 0.0;
    // The region's box, as a searchableBox Geometry entry.
    Geometry geometry;
};

/// One entry of the "layers" list of "addLayersControls".
struct Layers
{
    QString name;
    // Pairs a surface name with its "nSurfaceLayers" value in the "layers" list.
    int nSurfaceLayers = 0;
};

struct CastellatedControls
{
    int maxLocalCells = 0;
    int maxGlobalCells = 0;
    int minRefinementCells = 0;
    int nCellsBetweenLevels = 0;
    int resolveFeatureAngle = 0;
    // A list, so a dictionary can hold any number of regions, including none.
    QList<RefinemenRegions> refinementRegions;
    // locationInMesh is held as three separate doubles rather than as a point. Their names match
    // the locationInMesh_X, _Y and _Z keys.
    double locationInMeshX = 0.0;
    double locationInMeshY = 0.0;
    double locationInMeshZ = 0.0;
    bool allowFreeStandingZoneFaces = false;
};

struct SnapControls
{
    int nSmoothPatch = 0;
    int nSolveIter = 0;
    int nRelaxIter = 0;
    int nFeatureSnapIter = 0;
    // The only floating-point value in the snapControls block. The other four are whole counts.
    double tolerance = 0.0;
};

struct AddLayersControls
{
    bool relativeSizes = false;
    // The same element type as the "layers" list entries, one per named surface.
    QList<Layers> layers;
    double expansionRatio = 0.0;
    double finalLayerThickness = 0.0;
    double minThickness = 0.0;
    double maxFaceThicknessRatio = 0.0;
    double maxThicknessToMedialRatio = 0.0;
    int nGrow = 0;
    int featureAngle = 0;
    // SnappyHexMeshKeys holds a single "nRelaxIter" string, which has the same spelling as the
    // SnapControls field of that name.
    int nRelaxIter = 0;
    int nSmoothSurfaceNormals = 0;
    int nSmoothNormals = 0;
    int nSmoothThickness = 0;
    int minMedianAxisAngle = 0;
    int nBufferCellsNoExtrude = 0;
    int nLayerIter = 0;
    // Paired with the "nRelaxedIter" key, which differs from nRelaxIter by only a "d".
    int nRelaxedIter = 0;
};

struct MeshQualityControls
{
    int maxNonOrtho = 0;
    int maxBoundarySkewness = 0;
    int maxInternalSkewness = 0;
    int maxConcave = 0;
    int nSmoothScale = 0;
    double minVol = 0.0;
    double minTetQuality = 0.0;
    double minArea = 0.0;
    double minTwist = 0.0;
    double minDeterminant = 0.0;
    double minFaceWeight = 0.0;
    double minVolRatio = 0.0;
    double minTriangleTwist = 0.0;
    // This value and the fields above it are read from the top level of the meshQualityControls
    // block.
    double errorReduction = 0.0;
    /// "maxNonOrtho" of the "relaxed" sub-block.
    int relaxedMaxNonOrtho = 0;
};

/// Every keyword snappyHexMeshDict's class writes or searches; the Mesh page
/// names its castellated rows with them.
struct SnappyHexMeshKeys
{
    // Every member is a const QString, so a SnappyHexMeshKeys object cannot be assigned to after
    // it is built. Each instance holds its own copies of these strings.
    const QString castellatedMesh = QStringLiteral("castellatedMesh");
    const QString snap = QStringLiteral("snap");
    const QString addLayers = QStringLiteral("addLayers");
    const QString geometry = QStringLiteral("geometry");
    const QString castellatedMeshControls = QStringLiteral("castellatedMeshControls");
    const QString maxLocalCells = QStringLiteral("maxLocalCells");
    const QString maxGlobalCells = QStringLiteral("maxGlobalCells");
    const QString minRefinementCells = QStringLiteral("minRefinementCells");
    const QString nCellsBetweenLevels = QStringLiteral("nCellsBetweenLevels");
    const QString resolveFeatureAngle = QStringLiteral("resolveFeatureAngle");
    const QString allowFreeStandingZoneFaces = QStringLiteral("allowFreeStandingZoneFaces");
    const QString debug = QStringLiteral("debug");
    const QString mergeTolerance = QStringLiteral("mergeTolerance");
    const QString features = QStringLiteral("features");
    const QString refinementSurfaces = QStringLiteral("refinementSurfaces");
    const QString refinementRegions = QStringLiteral("refinementRegions");
    const QString locationInMesh = QStringLiteral("locationInMesh");
    const QString locationInMesh_X = QStringLiteral("locationInMesh_X");
    const QString locationInMesh_Y = QStringLiteral("locationInMesh_Y");
    const QString locationInMesh_Z = QStringLiteral("locationInMesh_Z");
    const QString snapControls = QStringLiteral("snapControls");
    const QString nSmoothPatch = QStringLiteral("nSmoothPatch");
    const QString tolerance = QStringLiteral("tolerance");
    const QString nSolveIter = QStringLiteral("nSolveIter");
    const QString nRelaxIter = QStringLiteral("nRelaxIter");
    const QString nFeatureSnapIter = QStringLiteral("nFeatureSnapIter");
    const QString addLayersControls = QStringLiteral("addLayersControls");
    const QString relativeSizes = QStringLiteral("relativeSizes");
    const QString layers = QStringLiteral("layers");
    const QString expansionRatio = QStringLiteral("expansionRatio");
    const QString finalLayerThickness = QStringLiteral("finalLayerThickness");
    const QString minThickness = QStringLiteral("minThickness");
    const QString nGrow = QStringLiteral("nGrow");
    const QString featureAngle = QStringLiteral("featureAngle");
    const QString nSmoothNormals = QStringLiteral("nSmoothNormals");
    const QString nSmoothSurfaceNormals = QStringLiteral("nSmoothSurfaceNormals");
    const QString nSmoothThickness = QStringLiteral("nSmoothThickness");
    const QString maxFaceThicknessRatio = QStringLiteral("maxFaceThicknessRatio");
    const QString maxThicknessToMedialRatio = QStringLiteral("maxThicknessToMedialRatio");
    const QString minMedianAxisAngle = QStringLiteral("minMedianAxisAngle");
    const QString nBufferCellsNoExtrude = QStringLiteral("nBufferCellsNoExtrude");
    const QString nLayerIter = QStringLiteral("nLayerIter");
    const QString nRelaxedIter = QStringLiteral("nRelaxedIter");
    const QString meshQualityControls = QStringLiteral("meshQualityControls");
    const QString maxNonOrtho = QStringLiteral("maxNonOrtho");
    const QString maxBoundarySkewness = QStringLiteral("maxBoundarySkewness");
    const QString maxInternalSkewness = QStringLiteral("maxInternalSkewness");
    const QString maxConcave = QStringLiteral("maxConcave");
    const QString minVol = QStringLiteral("minVol");
    const QString minTetQuality = QStringLiteral("minTetQuality");
    const QString minArea = QStringLiteral("minArea");
    const QString minTwist = QStringLiteral("minTwist");
    const QString minDeterminant = QStringLiteral("minDeterminant");
    const QString minFaceWeight = QStringLiteral("minFaceWeight");
    const QString minVolRatio = QStringLiteral("minVolRatio");
    const QString nSurfaceLayers = QStringLiteral("nSurfaceLayers");
    const QString minTriangleTwist = QStringLiteral("minTriangleTwist");
    const QString nSmoothScale = QStringLiteral("nSmoothScale");
    const QString errorReduction = QStringLiteral("errorReduction");
    // The name of the sub-block that relaxedMaxNonOrtho is read from.
    const QString relaxed = QStringLiteral("relaxed");
    const QString level = QStringLiteral("level");
    const QString levels = QStringLiteral("levels");
    // "min" and "max" name a searchableBox's two corners, matching v[0..2] and v[3..5] of
    // Geometry.
    const QString min = QStringLiteral("min");
    const QString max = QStringLiteral("max");
    // "level", "levels" and "mode" belong to RefinemenRegions entries.
    const QString mode = QStringLiteral("mode");
};
