/*
 * Checks and adjusts the mesh that extrudeMesh wrote. mismatch() compares it with what was asked:
 * the two patches' face counts, a cell count of faces times layers, and the points against the
 * flume's box. finish() makes a one-layer mesh 2D by setting its source and exposed patches empty.
 * placed() gathers the y spans of the water box and the probes. askedSlab(), meshAcross(),
 * narrowerNote(), outside() and outsideMeshNote() compare those spans with the slab across y, so a
 * note can name what falls outside the mesh.
 */
#include "ExtrudedMesh.h"

#include "BoundedFile.h"
#include "FileBoundary.h"
#include "FileControlDict.h"
#include "FileSetFieldsDict.h"
#include "MyFile.h"
#include "MeshRegion.h"
#include "SharedConstants.h"

#include <QByteArray>
#include <QFile>
#include <QStringList>

#include <algorithm>
#include <limits>
#include <optional>

namespace {

// Joins the project folder, the constant folder, the polyMesh folder and \a name with the shared
// separator.
QString polyMeshPath(const QString &projectFolder, const QString &name)
{
    return projectFolder + SeparatorFile + NameFolder.constant + SeparatorFile + NameFolder.polyMesh + SeparatorFile
           + name;
}

// A slab is a few points per face of its source patch: a larger file is no
// slab, and its bounds are not looked at.
constexpr qint64 PointsLimit = 256 * 1024 * 1024;

using Bounds = std::array<double, 6>;

// The box around the points of an ASCII points file; none for a binary or
// unreadable one.
std::optional<Bounds> pointBounds(const QString &path)
{
    QByteArray text;
    // A file past PointsLimit, or one that cannot be read, gives no box rather than a partial one.
    if (!BoundedFile::read(path, PointsLimit, text).ok())
        return std::nullopt;
    const int header = text.indexOf("FoamFile");
    const int headerEnd = header < 0 ? -1 : text.indexOf('}', header);
    // The header runs from "FoamFile" to its first '}'. A "binary" in the text before that '}'
    // means the points are not written as text.
    if (headerEnd < 0 || text.left(headerEnd).contains("binary"))
        return std::nullopt;
    // The list opens at the first '(' after the header; each point inside it is a "(x y z)" found
    // by the loop below.
    const int listOpen = text.indexOf('(', headerEnd);
    if (listOpen < 0)
        return std::nullopt;
    // Minima sit at 0 to 2 and maxima at 3 to 5, seeded with the extremes so the first point sets
    // both.
    Bounds bounds = {std::numeric_limits<double>::max(), std::numeric_limits<double>::max(),
                     std::numeric_limits<double>::max(), std::numeric_limits<double>::lowest(),
                     std::numeric_limits<double>::lowest(), std::numeric_limits<double>::lowest()};
    bool any = false;
    int at = listOpen + 1;
    while (true) {
        const int open = text.indexOf('(', at);
        if (open < 0)
            break;
        const int close = text.indexOf(')', open);
        if (close < 0)
            return std::nullopt;
        // A point that does not split into exactly three numbers makes the whole file unreadable,
        // so no box is given.
        const QList<QByteArray> xyz = text.mid(open + 1, close - open - 1).simplified().split(' ');
        if (xyz.size() != 3)
            return std::nullopt;
        for (int axis = 0; axis < 3; ++axis) {
            bool ok = false;
            const double value = xyz.at(axis).toDouble(&ok);
            if (!ok)
                return std::nullopt;
            bounds[axis] = std::min(bounds[axis], value);
            bounds[axis + 3] = std::max(bounds[axis + 3], value);
        }
        any = true;
        at = close + 1;
    }
    // A list with no points gives no box, never the seeded extremes.
    return any ? std::optional<Bounds>(bounds) : std::nullopt;
}

QString range(double low, double high)
{
    return QString::number(low, 'g', 6) + QStringLiteral(" to ") + QString::number(high, 'g', 6);
}

} // namespace

QString ExtrudedMesh::mismatch(const QString &projectFolder, const Asked &asked)
{
    FileBoundary boundary(projectFolder);
    if (boundary.load() != 0)
        return QStringLiteral("the mesh it wrote has no boundary file that can be read");
    int sourceFaces = -1;
    int exposedFaces = -1;
    for (const Boundary &patch : boundary.LstBoundary()) {
        if (patch.name == asked.source)
            sourceFaces = patch.nFaces;
        if (patch.name == asked.exposed)
            exposedFaces = patch.nFaces;
    }
    // The source must exist with at least one face, and the exposed side must have the same count.
    // For example, source 120 faces with exposed missing reads "is not in the mesh".
    if (sourceFaces <= 0 || exposedFaces != sourceFaces) {
        const auto faces = [](int count) {
            return count < 0 ? QStringLiteral("is not in the mesh") : QStringLiteral("has %1 faces").arg(count);
        };
        return QStringLiteral("the two sides of the slab do not match: %1 %2, %3 %4")
            .arg(asked.source, faces(sourceFaces), asked.exposed, faces(exposedFaces));
    }
    const qint64 cells = MeshRegion::read(projectFolder).cellCount();
    // A negative count means the cells could not be read, so the check is skipped. For 120 source
    // faces and 4 layers, 480 cells are expected.
    if (cells >= 0 && cells != qint64(sourceFaces) * asked.layers)
        return QStringLiteral("the mesh it wrote has %1 cells, not %2 layers of the %3 faces of %4")
            .arg(cells)
            .arg(asked.layers)
            .arg(sourceFaces)
            .arg(asked.source);
    const Bounds &box = asked.box;
    // A box without positive extent on every axis (unset, or NaN) gives no box check.
    if (!(box[3] > box[0] && box[4] > box[1] && box[5] > box[2]))
        return QString();
    const std::optional<Bounds> bounds = pointBounds(polyMeshPath(projectFolder, QStringLiteral("points")));
    if (!bounds)
        return QString();
    static const char *const axes[] = {"x", "y", "z"};
    for (int axis = 0; axis < 3; ++axis) {
        // Rounding in the written points is no departure from the box.
        const double slack = 1e-6 * (box[axis + 3] - box[axis]);
        if ((*bounds)[axis] >= box[axis] - slack && (*bounds)[axis + 3] <= box[axis + 3] + slack)
            continue;
        QString reason = QStringLiteral("the mesh it wrote lies at %1 %2, outside the flume's box, %1 %3")
                             .arg(QLatin1String(axes[axis]), range((*bounds)[axis], (*bounds)[axis + 3]),
                                  range(box[axis], box[axis + 3]));
        // Points outside the box with flipNormals false mean the slab grew outward from the source
        // patch.
        if (!asked.flipNormals)
            reason += QStringLiteral(": it extruded %1 away from the flume (flipNormals false in "
                                     "system/extrudeMeshDict; true extrudes into it)")
                          .arg(asked.source);
        return reason;
    }
    return QString();
}

QString ExtrudedMesh::finish(const QString &projectFolder, const Asked &asked)
{
    QStringList failed;
    // Only a single layer makes the 2D mesh; with more layers the boundary file is left as
    // written.
    if (asked.layers == 1) {
        // One cell across: the flume's 2D mesh, whose front and back OpenFOAM leaves out.
        FileBoundary boundary(projectFolder);
        if (boundary.load() == 0) {
            boundary.setEmpty_BoundaryMesh_Front(asked.source);
            boundary.setEmpty_BoundaryMesh_Back(asked.exposed);
            const int written = boundary.save();
            // A nonzero result from save() is a failure, and its report becomes one line of the
            // returned text.
            if (written != 0)
                failed.append(boundary.saveReport(written).trimmed());
        } else {
            failed.append(boundary.path() + QStringLiteral(" could not be read"));
        }
    }
    return failed.join(QLatin1Char('\n'));
}

QList<ExtrudedMesh::Placed> ExtrudedMesh::placed(const FileSetFieldsDict *setFields, const FileControlDict *control)
{
    QList<Placed> found;
    if (setFields) {
        const BoxToCell &box = setFields->regions().box;
        // The water box is a region (third member true), with its two y values put in order.
        found.append({QStringLiteral("the water box of Initial Fields"), {std::min(box.y0, box.y1), std::max(box.y0, box.y1)}, true});
    }
    if (!control)
        return found;
    const Functions functions = control->functions();
    for (const ProbeLocations &probe : functions.locations)
        found.append({QStringLiteral("point probe %1").arg(probe.id + 1), {probe.y, probe.y}});
    for (const Sets &line : functions.sets)
        found.append({QStringLiteral("the line probe ") + line.name,
                      {std::min(line.start[1], line.end[1]), std::max(line.start[1], line.end[1])}, false, true});
    return found;
}

ExtrudedMesh::Span ExtrudedMesh::askedSlab(const Span &block, double thickness, bool fromLow, bool flipNormals)
{
    // The source patch's outward normal leaves the block; flipped it enters it.
    const bool up = fromLow == flipNormals;
    const double side = fromLow ? block.low : block.high;
    return up ? Span{side, side + thickness} : Span{side - thickness, side};
}

std::optional<ExtrudedMesh::Span> ExtrudedMesh::meshAcross(const QString &projectFolder)
{
    const std::optional<Bounds> bounds = pointBounds(polyMeshPath(projectFolder, QStringLiteral("points")));
    if (!bounds)
        return std::nullopt;
    // Index 1 is the lowest y and index 4 the highest.
    return Span{(*bounds)[1], (*bounds)[4]};
}

namespace {

QString acrossText(const ExtrudedMesh::Span &span)
{
    // A span of one value, such as a point probe's, is shown as a single y.
    return span.low == span.high ? QStringLiteral("y ") + MyFile::numberText(span.low)
                                 : QStringLiteral("y ") + MyFile::numberText(span.low) + QStringLiteral(" to ")
                                       + MyFile::numberText(span.high);
}

// Rounding in the written points is no departure.
double slackOf(const ExtrudedMesh::Span &a, const ExtrudedMesh::Span &b)
{
    return 1e-6 * std::max(a.high - a.low, b.high - b.low);
}

} // namespace

QString ExtrudedMesh::narrowerNote(const Span &block, const Span &slab, const QList<Placed> &placed)
{
    const double width = block.high - block.low;
    // Widths within the slack count as equal, so no note is given.
    if (std::abs((slab.high - slab.low) - width) <= slackOf(block, slab))
        return QString();
    QString note = QStringLiteral("extrudeMesh makes the mesh ") + acrossText(slab) + QStringLiteral(" across (")
                   + MyFile::numberText(slab.high - slab.low) + QStringLiteral(" m), where the block mesh is ")
                   + acrossText(block) + QStringLiteral(" (") + MyFile::numberText(width)
                   + QStringLiteral(" m): the thickness on Mesh > ExtrudeMesh is not the flume's width.");
    const QStringList out = outside(slab, placed);
    if (!out.isEmpty())
        note += QStringLiteral(" Outside the mesh then: ") + out.join(QStringLiteral(", ")) + QLatin1Char('.');
    return note;
}

QStringList ExtrudedMesh::outside(const Span &mesh, const QList<Placed> &placed)
{
    const double slack = slackOf(mesh, mesh);
    QStringList found;
    for (const Placed &thing : placed) {
        // A region is outside only when it lies wholly beyond the mesh; anything else is outside
        // when any part of it is. Mesh 0 to 0.1: a water box from -0.05 to 0.02 is not outside,
        // while a line probe with the same span is.
        const bool out = thing.region ? thing.across.high < mesh.low - slack || thing.across.low > mesh.high + slack
                                      : thing.across.low < mesh.low - slack || thing.across.high > mesh.high + slack;
        if (out)
            found.append(thing.name + QStringLiteral(" (") + acrossText(thing.across) + QLatin1Char(')'));
    }
    return found;
}

QString ExtrudedMesh::outsideMeshNote(const Span &mesh, const QList<Placed> &placed)
{
    const QStringList out = outside(mesh, placed);
    if (out.isEmpty())
        return QString();
    QString names = out.join(QStringLiteral(", "));
    // The first name starts the sentence, so "the water box" becomes "The water box".
    if (!names.isEmpty())
        names[0] = names.at(0).toUpper();
    const bool one = out.size() == 1;
    return names + (one ? QStringLiteral(" lies") : QStringLiteral(" lie"))
           + QStringLiteral(" outside the mesh of constant/polyMesh, which spans ") + acrossText(mesh)
           + QStringLiteral(" across: OpenFOAM finds no cell there and writes no values for ")
           + (one ? QStringLiteral("it.") : QStringLiteral("them."));
}
