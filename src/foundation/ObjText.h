#pragma once

#include "Model.h"

#include <QString>
#include <QStringList>

class QIODevice;
class QString;

/// The Wavefront OBJ text of an STL surface, as the 3D view reads it: the
/// corners de-duplicated by their six-digit text into "v" lines numbered by
/// first appearance, one "vn" line per triangle, one "f" line per triangle,
/// with y and z swapped throughout ("x z y", corners in the order 0 2 1).
namespace ObjText {

/// Writes the whole OBJ file, headings included, to \a device in large
/// pieces, formatting on helper threads when the machine has several
/// processors. False when a write failed.
bool write(const Model &model, QIODevice &device);

/// Whether the file at \a path starts as write() starts every file it writes.
bool isOwnFile(const QString &path);

/// The "v" lines; \a keys receives each vertex's text, in numbering order.
QString vertexLines(const Model &model, QStringList &keys);
/// The "vn" lines.
QString normalLines(const Model &model);
/// The "f" lines, each corner referring to the first place of its text in \a keys (0 when absent).
QString facetLines(const Model &model, const QStringList &keys);

} // namespace ObjText
