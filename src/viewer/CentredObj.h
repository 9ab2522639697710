#pragma once

#include <QString>
#include <QVector3D>

/// A copy of a Wavefront OBJ mesh, in graph axes (x, up, depth), moved so
/// that the middle of its vertices lies at the origin. The graph draws a
/// custom item only while the item's place lies inside the axis ranges, and
/// places the mesh's vertices around that place: an STL twin, whose vertices
/// carry the surface's own coordinates, is drawn at the middle of its bounds
/// from such a copy.
///
/// The graph turns a mesh's depth the other way round from its depth axis,
/// so the copy's depths (and the depth of its normals) are negated: without
/// that a surface would show mirrored front to back. Only "v" and "vn" lines
/// change; every other line is copied as it is.
namespace CentredObj {

/// The box of the vertices of one mesh, in the file's own axes.
struct Bounds {
    QVector3D low;
    QVector3D high;
    QVector3D middle() const { return (low + high) * 0.5f; }
};

/// Reads the vertices of \a source and writes the moved copy to \a target
/// (of a mesh of more than 25 000 faces a coarser one, vertices merged on a
/// grid of 100 cells along the longest side, as the view draws a big mesh
/// only slowly);
/// \a bounds receives the box of the vertices before the move. False (and no
/// copy) when \a source cannot be read, holds no vertex, or \a target cannot
/// be written.
bool write(const QString &source, const QString &target, Bounds &bounds);

} // namespace CentredObj
