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
/// that a surface would show mirrored front to back.
///
/// The graph's OBJ loader trusts every line it reads: a face naming a vertex
/// or a normal past the last crashes the window, and so do a face without
/// normals and a texture line. So the copy holds only what it reads safely:
/// comments, blank lines, "v" and "vn" lines of three numbers, and faces of
/// three corners "f a//n b//n c//n", each naming a vertex and a normal given
/// before it; any other line is left out, and a twin with a "v", "vn" or "f"
/// line that is none of these is refused whole.
namespace CentredObj {

/// The longest line of a twin read: an OBJ line of ours is below 128 bytes.
constexpr qint64 MostLineBytes = 4096;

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
/// copy), with why in \a why, when \a source is no regular file or larger
/// than SurfaceTwin::MostBytes, holds a line the graph cannot read safely
/// (above) or no vertex, or when \a target cannot be written. Nothing is
/// written before the whole of \a source was judged.
bool write(const QString &source, const QString &target, Bounds &bounds, QString *why = nullptr);

} // namespace CentredObj
