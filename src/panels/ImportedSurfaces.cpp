/*
 * Pairs each readable surface with a slot for its solid, which solid() fills once and then reuses.
 * holding() checks the surfaces in list order and rejects them cheaply by bounding box before any
 * solid is made.
 */
#include "ImportedSurfaces.h"

ImportedSurfaces::ImportedSurfaces(const QList<Geometry> &surfaces)
    : m_surfaces(surfaces)
    , m_solids(std::size_t(surfaces.size()))
{
}

const SurfaceSolid &ImportedSurfaces::solid(int index)
{
    std::unique_ptr<SurfaceSolid> &made = m_solids.at(std::size_t(index));
    if (!made)
        made = std::make_unique<SurfaceSolid>(m_surfaces.at(index).model);
    return *made;
}

QString ImportedSurfaces::holding(const MeshStartPoint::Point &point, bool strictly)
{
    for (int i = 0; i < m_surfaces.size(); ++i) {
        if (!MeshStartPoint::touches(point, boxOf(m_surfaces.at(i).model)))
            continue;
        const SurfaceSolid &surface = solid(i);
        // A point excluded by strictly does not end the search, because a later surface may still
        // hold it.
        if (surface.isClosed() && surface.contains(point) && !(strictly && surface.touches(point)))
            return m_surfaces.at(i).name;
    }
    return QString();
}

MeshStartPoint::Box ImportedSurfaces::boxOf(const Model &model)
{
    return {{model.xMin(), model.yMin(), model.zMin()}, {model.xMax(), model.yMax(), model.zMax()}};
}
