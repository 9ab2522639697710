#pragma once

#include <QList>
#include <QString>

#include <array>

/// Where snappyHexMesh starts to mesh: the point locationInMesh. It must lie
/// inside the block mesh, or snappyHexMesh stops ("is not inside the mesh"),
/// and outside every obstacle, or the obstacle's inside is kept as the
/// flume. Pure geometry in the flume's x, y, z; no file, no widget.
class MeshStartPoint
{
public:
    using Point = std::array<double, 3>;

    /// A box from its low corner to its high corner.
    struct Box
    {
        Point low{};
        Point high{};
    };

    /// An obstacle by name with the box around it.
    struct Obstacle
    {
        QString name;
        Box box;
    };

    /// Whether \a point lies strictly inside \a box: a point on the domain's
    /// boundary is outside the mesh.
    static bool strictlyInside(const Point &point, const Box &box);
    /// Whether \a point lies in \a box or on its boundary.
    static bool touches(const Point &point, const Box &box);
    /// The first obstacle whose box holds \a point; null when none does.
    static const Obstacle *obstacleAt(const Point &point, const QList<Obstacle> &obstacles);

    /// A point inside \a domain and outside every obstacle's box when the
    /// domain leaves room for one (else inside the domain all the same),
    /// tried near the inlet first, at mid height and mid width. It lies 0.3
    /// of a cell into a cell of the block mesh of \a cells cells along x, y,
    /// z, which no refinement level puts on a face, and reads back as
    /// written (six significant digits).
    static Point pointIn(const Box &domain, const std::array<int, 3> &cells, const QList<Obstacle> &obstacles);

    /// "(x y z)" as the dictionary writes it.
    static QString text(const Point &point);
    /// "(x y z) to (x y z)".
    static QString text(const Box &box);
};
