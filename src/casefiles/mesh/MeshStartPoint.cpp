#include "MeshStartPoint.h"

#include "MyFile.h"

#include <QStringList>

#include <algorithm>
#include <cmath>

namespace {

// Fractions of the domain tried along each axis, in order: the wave maker's
// end is kept clear of obstacles, so x starts there; z and y start mid-way.
const double AlongX[] = {0.1, 0.3, 0.5, 0.7, 0.9};
const double AlongZ[] = {0.5, 0.7, 0.9, 0.3, 0.1};
const double AlongY[] = {0.5, 0.3, 0.7};
// How far into its cell the point lies: not a dyadic fraction, so no
// refinement (each halves the cells) puts a face through it.
constexpr double IntoCell = 0.3;

double alongAxis(double low, double high, int cells, double fraction)
{
    const int n = std::max(cells, 1);
    const int cell = std::clamp(int(std::floor(fraction * n)), 0, n - 1);
    const double value = low + (cell + IntoCell) * (high - low) / n;
    // Stored as the file holds it, so the page and the file agree.
    return MyFile::numberText(value).toDouble();
}

} // namespace

bool MeshStartPoint::strictlyInside(const Point &point, const Box &box)
{
    for (int axis = 0; axis < 3; ++axis) {
        if (!(point[axis] > box.low[axis] && point[axis] < box.high[axis]))
            return false;
    }
    return true;
}

bool MeshStartPoint::touches(const Point &point, const Box &box)
{
    for (int axis = 0; axis < 3; ++axis) {
        if (!(point[axis] >= box.low[axis] && point[axis] <= box.high[axis]))
            return false;
    }
    return true;
}

const MeshStartPoint::Obstacle *MeshStartPoint::obstacleAt(const Point &point, const QList<Obstacle> &obstacles)
{
    for (const Obstacle &obstacle : obstacles) {
        if (touches(point, obstacle.box))
            return &obstacle;
    }
    return nullptr;
}

MeshStartPoint::Point MeshStartPoint::pointIn(const Box &domain, const std::array<int, 3> &cells,
                                              const QList<Obstacle> &obstacles)
{
    const auto at = [&](double fx, double fy, double fz) {
        return Point{alongAxis(domain.low[0], domain.high[0], cells[0], fx),
                     alongAxis(domain.low[1], domain.high[1], cells[1], fy),
                     alongAxis(domain.low[2], domain.high[2], cells[2], fz)};
    };
    for (const double fx : AlongX) {
        for (const double fz : AlongZ) {
            for (const double fy : AlongY) {
                const Point candidate = at(fx, fy, fz);
                if (!obstacleAt(candidate, obstacles))
                    return candidate;
            }
        }
    }
    return at(AlongX[0], AlongY[0], AlongZ[0]);
}

QString MeshStartPoint::text(const Point &point)
{
    return QStringLiteral("(%1 %2 %3)")
        .arg(MyFile::numberText(point[0]), MyFile::numberText(point[1]), MyFile::numberText(point[2]));
}

QString MeshStartPoint::text(const Box &box)
{
    return text(box.low) + QStringLiteral(" to ") + text(box.high);
}
