#pragma once

#include "MeshStartPoint.h"
#include "SnappyHexMeshRecords.h"
#include "SurfaceSolid.h"

#include <QList>
#include <QString>

#include <memory>
#include <vector>

/// The STL surfaces of Import Geometry that could be read, each with its
/// model, and the solid each bounds (SurfaceSolid), made the first time a
/// check needs it: making one of a surface of millions of triangles takes
/// seconds and much memory, so every point checked against a surface (each
/// probe of a page, locationInMesh) shares one. Made and used on one thread.
class ImportedSurfaces
{
public:
    explicit ImportedSurfaces(const QList<Geometry> &surfaces);
    ImportedSurfaces(ImportedSurfaces &&) = default;
    ImportedSurfaces &operator=(ImportedSurfaces &&) = default;

    const QList<Geometry> &list() const { return m_surfaces; }
    /// The solid of surface \a index of list(), made at the first call.
    const SurfaceSolid &solid(int index);
    /// The one that closes around \a point, whose inside snappyHexMesh cuts
    /// out of the flume; empty when none does. With \a strictly, a point on
    /// the surface is not held: it lies on a face of the mesh left around
    /// the surface, where OpenFOAM finds a cell. Only the solids of
    /// surfaces whose box holds the point are made.
    QString holding(const MeshStartPoint::Point &point, bool strictly = false);

    /// The box around \a model.
    static MeshStartPoint::Box boxOf(const Model &model);

private:
    QList<Geometry> m_surfaces;
    std::vector<std::unique_ptr<SurfaceSolid>> m_solids;
};
