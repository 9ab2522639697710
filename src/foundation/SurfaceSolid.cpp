#include "SurfaceSolid.h"

#include "Model.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <unordered_map>

namespace {

using Point = SurfaceSolid::Point;

Point minus(const Point &a, const Point &b)
{
    return {a[0] - b[0], a[1] - b[1], a[2] - b[2]};
}

Point cross(const Point &a, const Point &b)
{
    return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}

double dot(const Point &a, const Point &b)
{
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
}

// The bits of a corner as the file gave it, -0 taken as 0, so that corners
// at one position are one corner.
struct CornerKey {
    std::uint32_t bits[3];
    bool operator==(const CornerKey &other) const { return std::memcmp(bits, other.bits, sizeof bits) == 0; }
};

struct CornerHash {
    std::size_t operator()(const CornerKey &key) const
    {
        std::uint64_t h = 1469598103934665603ULL;
        for (std::uint32_t b : key.bits)
            h = (h ^ b) * 1099511628211ULL;
        return std::size_t(h);
    }
};

CornerKey keyOf(float x, float y, float z)
{
    CornerKey key{};
    const float values[3] = {x == 0.0f ? 0.0f : x, y == 0.0f ? 0.0f : y, z == 0.0f ? 0.0f : z};
    std::memcpy(key.bits, values, sizeof key.bits);
    return key;
}

// Möller and Trumbore: true when the ray from \a origin along \a direction
// crosses the facet in front of the origin.
bool rayCrosses(const Point &origin, const Point &direction, const Point corner[3])
{
    const Point edge1 = minus(corner[1], corner[0]);
    const Point edge2 = minus(corner[2], corner[0]);
    const Point p = cross(direction, edge2);
    const double determinant = dot(edge1, p);
    if (std::abs(determinant) < 1e-300)
        return false;
    const double inverse = 1.0 / determinant;
    const Point t = minus(origin, corner[0]);
    const double u = dot(t, p) * inverse;
    if (u < 0.0 || u > 1.0)
        return false;
    const Point q = cross(t, edge1);
    const double v = dot(direction, q) * inverse;
    if (v < 0.0 || u + v > 1.0)
        return false;
    return dot(edge2, q) * inverse > 0.0;
}

// Separating axes of a facet and a box centred on the origin with half
// sizes \a half: the box's three normals, the facet's normal and the nine
// products of their edges.
bool facetMeetsCentredBox(const Point corner[3], const Point &half)
{
    const Point edges[3] = {minus(corner[1], corner[0]), minus(corner[2], corner[1]), minus(corner[0], corner[2])};
    std::vector<Point> axes = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, cross(edges[0], edges[1])};
    for (const Point &edge : edges) {
        for (const Point &unit : {Point{1, 0, 0}, Point{0, 1, 0}, Point{0, 0, 1}})
            axes.push_back(cross(unit, edge));
    }
    for (const Point &axis : axes) {
        if (dot(axis, axis) == 0.0)
            continue;
        const double p[3] = {dot(axis, corner[0]), dot(axis, corner[1]), dot(axis, corner[2])};
        const double radius = half[0] * std::abs(axis[0]) + half[1] * std::abs(axis[1]) + half[2] * std::abs(axis[2]);
        if (std::min({p[0], p[1], p[2]}) > radius || std::max({p[0], p[1], p[2]}) < -radius)
            return false;
    }
    return true;
}

} // namespace

SurfaceSolid::SurfaceSolid(const Model &model)
{
    const int count = model.GetNTriangles();
    facets.reserve(std::size_t(std::max(0, count)));
    std::unordered_map<CornerKey, std::uint32_t, CornerHash> corners;
    std::unordered_map<std::uint64_t, int> edgeUses;
    for (int i = 0; i < count; ++i) {
        const STLTriangle triangle = model.GetTriangle(i);
        Facet facet;
        std::uint32_t ids[3];
        for (int k = 0; k < 3; ++k) {
            const QVector3D v = triangle.GetVertex(k);
            facet.corner[k] = {v.x(), v.y(), v.z()};
            size = std::max({size, std::abs(double(v.x())), std::abs(double(v.y())), std::abs(double(v.z()))});
            ids[k] = corners.emplace(keyOf(v.x(), v.y(), v.z()), std::uint32_t(corners.size())).first->second;
        }
        facets.push_back(facet);
        // A facet with two corners at one place has no area and no edges.
        if (ids[0] == ids[1] || ids[1] == ids[2] || ids[2] == ids[0])
            continue;
        for (int k = 0; k < 3; ++k) {
            const std::uint64_t a = std::min(ids[k], ids[(k + 1) % 3]);
            const std::uint64_t b = std::max(ids[k], ids[(k + 1) % 3]);
            ++edgeUses[(a << 32) | b];
        }
    }
    closed = !edgeUses.empty()
             && std::all_of(edgeUses.cbegin(), edgeUses.cend(), [](const auto &use) { return use.second % 2 == 0; });
}

bool SurfaceSolid::isClosed() const
{
    return closed;
}

bool SurfaceSolid::contains(const Point &point) const
{
    // A direction along no axis and no plane a flume's surfaces keep to, so
    // that the ray meets no edge of a facet but by a coincidence of measure zero.
    const double y = 0.3183098861837907;
    const double z = 0.1112625136590653;
    const double length = std::sqrt(1.0 + y * y + z * z);
    const Point direction = {1.0 / length, y / length, z / length};
    int crossings = 0;
    for (const Facet &facet : facets) {
        if (rayCrosses(point, direction, facet.corner))
            ++crossings;
    }
    return crossings % 2 == 1;
}

bool SurfaceSolid::touches(const Point &point) const
{
    // A float holds seven digits: a point typed as 0.3 and a corner stored
    // as 0.300000012 are one place.
    const double tolerance = 1e-6 * std::max(1.0, size);
    return meetsBox({point[0] - tolerance, point[1] - tolerance, point[2] - tolerance},
                    {point[0] + tolerance, point[1] + tolerance, point[2] + tolerance});
}

bool SurfaceSolid::meetsBox(const Point &low, const Point &high) const
{
    const Point centre = {(low[0] + high[0]) / 2, (low[1] + high[1]) / 2, (low[2] + high[2]) / 2};
    const Point half = {(high[0] - low[0]) / 2, (high[1] - low[1]) / 2, (high[2] - low[2]) / 2};
    for (const Facet &facet : facets) {
        const Point moved[3] = {minus(facet.corner[0], centre), minus(facet.corner[1], centre),
                                minus(facet.corner[2], centre)};
        if (facetMeetsCentredBox(moved, half))
            return true;
    }
    return false;
}
