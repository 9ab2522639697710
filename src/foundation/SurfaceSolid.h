#pragma once

#include <array>
#include <vector>

class Model;

/// An STL surface as the region it bounds: whether it closes on itself,
/// whether a point lies inside it and whether it passes through a box. Pure
/// geometry in double precision on a copy of the surface's corners; usable on
/// any thread.
class SurfaceSolid
{
public:
    using Point = std::array<double, 3>;

    explicit SurfaceSolid(const Model &model);

    /// True when the surface bounds a region: after joining corners at equal
    /// positions, every edge is shared by an even number of facets (two for a
    /// plain solid). An empty surface is not closed.
    bool isClosed() const;
    /// Whether \a point lies inside the region: a ray from it crosses the
    /// surface an odd number of times. Meaningful for a closed surface only.
    bool contains(const Point &point) const;
    /// Whether a facet of the surface passes through the box from \a low to
    /// \a high (its faces included).
    bool meetsBox(const Point &low, const Point &high) const;
    /// Whether \a point lies on the surface: a facet passes within the
    /// precision of the corners (a float's, for the surface's size) of it.
    bool touches(const Point &point) const;

private:
    struct Facet {
        Point corner[3];
    };
    std::vector<Facet> facets;
    bool closed = false;
    double size = 0.0; ///< the largest magnitude of a corner's coordinate
};
