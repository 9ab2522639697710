/*
 * Keeps an STL surface's triangles with a running single-precision box that every added corner
 * widens. Triangles arrive singly, as a copied block, or written in place by helpers through
 * AppendTriangles. There each range widens the box of a private Model, and these boxes are merged
 * in range order. The first range that stores fewer triangles than asked cuts the list after its
 * last stored one, so later ranges are dropped even when written. Reset must precede the first
 * corner, because it seeds the box so that any point replaces it.
 */
#include "Model.h"

#include "HugePages.h"
#include "OrderedWork.h"

#include <algorithm>
#include <limits>

namespace {

// Fewer triangles than this (about 100 kB of a binary file) per helper are
// not worth a thread.
const int MinTrianglesPerHelper = 1 << 11;

} // namespace

Model::Model()
{
    Reset();
}

void Model::Reset()
{
    name = QString();
    triangles.clear();
    initialised = false;
    // With minima at the largest float and maxima at the lowest, the first corner sets all six
    // bounds; until then each minimum exceeds its maximum.
    const float largest = std::numeric_limits<float>::max();
    const float lowest = std::numeric_limits<float>::lowest();
    m_xMin = largest;
    m_yMin = largest;
    m_zMin = largest;
    m_xMax = lowest;
    m_yMax = lowest;
    m_zMax = lowest;
}

void Model::SetName(const QString &text)
{
    name = text;
}

QString Model::GetName() const
{
    return name;
}

bool Model::isInitialized() const
{
    return initialised;
}

void Model::DeInitialize()
{
    initialised = false;
}

void Model::AddTriangle(STLTriangle triangle)
{
    initialised = true;
    for (int corner = 0; corner < 3; ++corner)
        widen(triangle.GetVertex(corner));
    triangles.append(triangle);
}

void Model::AddTriangles(const STLTriangle *added, int count)
{
    if (count <= 0)
        return;
    initialised = true;
    widen(added, count);
    // One resize and one copy: appending one by one checked the list's room each time.
    const int before = triangles.size();
    triangles.resize(before + count);
    std::copy(added, added + count, triangles.data() + before);
}

void Model::widen(const STLTriangle *first, int count)
{
    for (const STLTriangle *t = first; t != first + count; ++t) {
        for (int corner = 0; corner < 3; ++corner)
            widen(t->GetVertex(corner));
    }
}

void Model::widen(const QVector3D &point)
{
    m_xMin = std::min(m_xMin, point.x());
    m_xMax = std::max(m_xMax, point.x());
    m_yMin = std::min(m_yMin, point.y());
    m_yMax = std::max(m_yMax, point.y());
    m_zMin = std::min(m_zMin, point.z());
    m_zMax = std::max(m_zMax, point.z());
}

void Model::ReserveTriangles(int count)
{
    // Enough room already means no reserve and no page advice, so a repeated call for the same
    // count does nothing.
    if (count <= triangles.capacity())
        return;
    triangles.reserve(count);
    // Filled once, from start to end by the reader's thread: huge pages
    // spare most first-touch faults, and the helpers take the rest.
    void *const room = triangles.data() + triangles.size();
    // Only the unfilled tail is advised: with 10 triangles held and count 1000, that is 990
    // triangles' bytes.
    const size_t bytes = size_t(count - triangles.size()) * sizeof(STLTriangle);
    HugePages::advise(room, bytes);
    HugePages::prefault(room, bytes);
}

bool Model::AppendTriangles(int count, const std::function<int(int, int, STLTriangle *)> &write)
{
    if (count <= 0)
        return true;
    const int before = triangles.size();
    ReserveTriangles(before + count);
    triangles.resize(before + count);
    STLTriangle *const appended = triangles.data() + before;

    // Each range keeps its own bounds as a model of its own, merged after.
    struct Range {
        Model bounds;
        int first = 0;
        int many = 0;
        int written = 0;
    };
    // At least one part, at most one per helper and one per 2048 triangles: 5000 triangles with 8
    // helpers give min(8, 2) = 2 parts.
    const int parts = std::max(1, std::min(helperThreadCount(), count / MinTrianglesPerHelper));
    std::vector<Range> ranges(static_cast<size_t>(parts));
    runRanges(size_t(count), parts, [&](int part, size_t begin, size_t end) {
        Range &range = ranges[size_t(part)];
        range.first = int(begin);
        range.many = int(end - begin);
        range.written = write(range.first, range.many, appended + range.first);
        // Only the triangles write reports as stored are read back for the bounds.
        range.bounds.widen(appended + range.first, range.written);
    });

    for (const Range &range : ranges) {
        // An untouched range's box still has its maxima at the lowest float and its minima at the
        // largest, so merging it would stretch the model's box to the float limits; the written
        // count guards against that.
        if (range.written > 0) {
            initialised = true;
            widen(QVector3D(range.bounds.m_xMin, range.bounds.m_yMin, range.bounds.m_zMin));
            widen(QVector3D(range.bounds.m_xMax, range.bounds.m_yMax, range.bounds.m_zMax));
        }
        if (range.written < range.many) {
            // This range's kept corners are in the bounds already; ranges after it are neither
            // merged nor kept.
            triangles.resize(before + range.first + range.written);
            return false;
        }
    }
    return true;
}

QVector3D Model::GetCenter() const
{
    // Before any corner, each sum is the largest float plus its negation, 0, so the centre is the
    // origin.
    return QVector3D((m_xMin + m_xMax) / 2.0f, (m_yMin + m_yMax) / 2.0f, (m_zMin + m_zMax) / 2.0f);
}

float Model::xMin() const { return m_xMin; }
float Model::xMax() const { return m_xMax; }
float Model::yMin() const { return m_yMin; }
float Model::yMax() const { return m_yMax; }
float Model::zMin() const { return m_zMin; }
float Model::zMax() const { return m_zMax; }
