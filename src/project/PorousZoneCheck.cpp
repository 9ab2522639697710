/*
 * Checks, after setFields, whether each porous zone's cells lie inside the STL surface that
 * defines it. The caller runs centresCommand first so that 0/C holds the cell centres. reasons
 * reads those centres, removes every centre file, reads porosityIndex, and then tests each zone's
 * surface. For each zone it loads the triangles, builds an InsideTest and looks for a cell
 * carrying the zone's index whose centre falls inside the surface. InsideTest sorts the triangles
 * into a y-z grid and counts how many times a +x ray crosses them.
 */
#include "PorousZoneCheck.h"

#include "BoundedFile.h"
#include "NumberText.h"
#include "STLParser.h"
#include "SupportFunctions.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string_view>

namespace {

const QString ZeroFolder = QStringLiteral("0");

// The text after the header's "format" key: "binary" or "ascii".
bool isBinary(const QByteArray &text, int before)
{
    // Only a "format" entry that appears before internalField counts; 6 skips the word itself, and
    // the rest up to ';' is compared.
    const int at = text.indexOf("format", 0);
    if (at < 0 || at > before)
        return false;
    const int end = text.indexOf(';', at);
    return end > at && text.mid(at + 6, end - at - 6).trimmed() == "binary";
}

// Skips blanks, line breaks and "//" comments from \a at.
int skipSpace(const QByteArray &text, int at)
{
    while (at < text.size()) {
        const char c = text.at(at);
        if (c == ' ' || c == '\t' || c == '\n' || c == '\r') {
            ++at;
        } else if (c == '/' && at + 1 < text.size() && text.at(at + 1) == '/') {
            // A comment runs to its line break; one that ends the text ends the scan.
            at = text.indexOf('\n', at);
            if (at < 0)
                return text.size();
        } else {
            break;
        }
    }
    return at;
}

int wordEnd(const QByteArray &text, int at)
{
    // A word also ends at '(' or ';', so in "5(" the count "5" stops at the bracket.
    while (at < text.size() && !std::strchr(" \t\r\n(;", text.at(at)))
        ++at;
    return at;
}

// Reads \a count numbers from \a at, skipping brackets; false when fewer are there.
bool readNumbers(const QByteArray &text, int at, int count, QVector<double> &values)
{
    const char *p = text.constData() + at;
    const char *end = text.constData() + text.size();
    values.reserve(values.size() + count);
    for (int i = 0; i < count; ++i) {
        // Brackets and blanks between numbers are skipped, so "(1 2 3)" yields three numbers.
        while (p < end && (*p == '(' || *p == ')' || *p == ' ' || *p == '\n' || *p == '\t' || *p == '\r'))
            ++p;
        if (p >= end)
            return false;
        double value = 0.0;
        // readStart gives the characters used, 0 when no number starts at p.
        const std::size_t length = NumberText::readStart(std::string_view(p, std::size_t(end - p)), value);
        if (length == 0)
            return false;
        values.append(value);
        p += length;
    }
    return true;
}

QVector<double> trianglesOf(const QString &folder, const QString &surface)
{
    QVector<double> corners;
    // An STL that cannot be loaded gives an empty list; each triangle adds nine numbers, x y z of
    // its three corners.
    const Model model = STLParser().loadSTL(folder, SupportFunctions().baseNameStl(surface));
    if (!model.isInitialized())
        return corners;
    corners.reserve(model.GetNTriangles() * 9);
    for (int t = 0; t < model.GetNTriangles(); ++t) {
        const STLTriangle triangle = model.GetTriangle(t);
        for (int k = 0; k < 3; ++k) {
            const QVector3D corner = triangle.GetVertex(k);
            corners << corner.x() << corner.y() << corner.z();
        }
    }
    return corners;
}

} // namespace

QStringList PorousZoneCheck::centreFiles()
{
    return {QStringLiteral("C"), QStringLiteral("Cx"), QStringLiteral("Cy"), QStringLiteral("Cz")};
}

QStringList PorousZoneCheck::centresCommand()
{
    return {QStringLiteral("postProcess"), QStringLiteral("-func"), QStringLiteral("writeCellCentres"),
            QStringLiteral("-time"), ZeroFolder};
}

bool PorousZoneCheck::readInternalField(const QString &path, int components, QVector<double> &values, int cells)
{
    values.clear();
    QByteArray text;
    if (!BoundedFile::read(path, BoundedFile::FieldBytes, text).ok())
        return false;
    int at = text.indexOf("internalField");
    if (at < 0)
        return false;
    const bool binary = isBinary(text, at);
    // 13 steps over "internalField" itself.
    at = skipSpace(text, at + 13);
    int end = wordEnd(text, at);
    const QByteArray kind = text.mid(at, end - at);
    if (kind == "uniform") {
        QVector<double> one;
        if (!readNumbers(text, end, components, one))
            return false;
        // A uniform value is repeated for every cell, and at least once: a uniform vector over
        // 1000 cells gives 3000 numbers.
        for (int i = 0; i < std::max(cells, 1); ++i)
            values += one;
        return true;
    }
    if (kind != "nonuniform")
        return false;
    at = skipSpace(text, end);
    // The first word skipped here is the list type; the next word is the count before '('.
    end = wordEnd(text, at); // List<scalar> or List<vector>
    at = skipSpace(text, end);
    end = wordEnd(text, at);
    bool counted = false;
    const int count = text.mid(at, end - at).toInt(&counted);
    if (!counted || count < 0)
        return false;
    at = skipSpace(text, end);
    if (at >= text.size() || text.at(at) != '(')
        return false;
    ++at;
    // The count is the file's word: no more values are taken, nor memory
    // reserved for them, than the rest of the file can hold (an ASCII value
    // takes a character at least, a binary one eight bytes).
    const qint64 numbers = qint64(count) * components;
    const qint64 bytesPerNumber = binary ? qint64(sizeof(double)) : 1;
    // For example, 1000 binary vectors need 24000 bytes after '(', while in ASCII they need 3000
    // characters.
    if (numbers * bytesPerNumber > text.size() - at)
        return false;
    if (!binary)
        return readNumbers(text, at, int(numbers), values);
    values.resize(int(numbers));
    // Binary values are copied as raw doubles, in the machine's byte order.
    std::memcpy(values.data(), text.constData() + at, size_t(numbers * bytesPerNumber));
    return true;
}

QString PorousZoneCheck::reasons(const QString &caseFolder, const QList<Zone> &zones)
{
    const QDir zero(QDir(caseFolder).filePath(ZeroFolder));
    QVector<double> index;
    QVector<double> centres;
    const bool centresRead = readInternalField(zero.filePath(QStringLiteral("C")), 3, centres);
    // The centre files are removed whether or not they were read.
    for (const QString &name : centreFiles())
        QFile::remove(zero.filePath(name));
    // porosityIndex is given the cell count from the centres, so a uniform index fills every cell.
    // A read that fails or a count that does not match returns an empty string: no judgement,
    // rather than a reason.
    if (!centresRead || !readInternalField(zero.filePath(QStringLiteral("porosityIndex")), 1, index,
                                           centres.size() / 3)
        || index.size() * 3 != centres.size())
        return QString();

    const QString triSurface = QDir(caseFolder).filePath(QStringLiteral("constant/triSurface"));
    QStringList said;
    for (const Zone &zone : zones) {
        int cells = 0;
        bool inside = false;
        const QVector<double> triangles = trianglesOf(triSurface, zone.surface);
        if (triangles.isEmpty())
            continue; // setFields read it; a surface we cannot read is not judged
        const InsideTest test(triangles);
        for (int cell = 0; cell < index.size(); ++cell) {
            // The index is stored as a scalar, so it is rounded before comparison, e.g. 2.0000001
            // counts as zone 2.
            if (int(std::lround(index.at(cell))) != zone.index)
                continue;
            ++cells;
            // Once one centre is found inside, later cells are only counted, not tested.
            if (!inside)
                inside = test.contains(centres.at(3 * cell), centres.at(3 * cell + 1), centres.at(3 * cell + 2));
        }
        if (cells == 0)
            said.append(QStringLiteral("The porous zone %1 got no cell: its surface lies outside the mesh, or "
                                       "between cell centres.")
                            .arg(zone.surface));
        else if (!inside)
            said.append(QStringLiteral("The porous zone %1 got %2 cells, none of them inside its surface: the body "
                                       "is not in the mesh (snappyHexMesh cut it out as an obstacle), or it is "
                                       "thinner than a cell.")
                            .arg(zone.surface)
                            .arg(cells));
    }
    return said.join(QLatin1Char('\n'));
}

// --- inside a closed surface ---------------------------------------------------------

PorousZoneCheck::InsideTest::InsideTest(const QVector<double> &triangles)
    : corners(triangles)
{
    const int count = corners.size() / 9;
    if (count == 0)
        return;
    for (int axis = 0; axis < 3; ++axis) {
        // box holds a minimum and maximum per axis (x at 0 and 1, y at 2 and 3, z at 4 and 5);
        // corners are interleaved x y z, so a stride of 3 from axis visits that axis alone.
        box[2 * axis] = box[2 * axis + 1] = corners.at(axis);
        for (int k = axis; k < corners.size(); k += 3) {
            box[2 * axis] = std::min(box[2 * axis], corners.at(k));
            box[2 * axis + 1] = std::max(box[2 * axis + 1], corners.at(k));
        }
    }
    // The grid has about the square root of the triangle count bins per axis, capped at 64: 1000
    // triangles give 31 by 31 bins.
    bins = std::max(1, std::min(64, int(std::sqrt(double(count)))));
    grid.resize(bins * bins);
    for (int t = 0; t < count; ++t) {
        const double *c = corners.constData() + 9 * t;
        const int y0 = binOf(std::min({c[1], c[4], c[7]}), 1);
        const int y1 = binOf(std::max({c[1], c[4], c[7]}), 1);
        const int z0 = binOf(std::min({c[2], c[5], c[8]}), 2);
        const int z1 = binOf(std::max({c[2], c[5], c[8]}), 2);
        // A triangle is listed in every bin its y-z extent overlaps, so a ray at (y, z) only has
        // to look at the triangles of one bin.
        for (int y = y0; y <= y1; ++y) {
            for (int z = z0; z <= z1; ++z)
                grid[y * bins + z].append(t);
        }
    }
}

int PorousZoneCheck::InsideTest::binOf(double value, int axis) const
{
    const double low = box[2 * axis];
    const double span = box[2 * axis + 1] - low;
    if (span <= 0)
        return 0;
    // With low 0, span 2 and 4 bins, 1.3 maps to bin 2; the maximum itself would map to 4 and is
    // clamped to 3.
    return std::clamp(int((value - low) / span * bins), 0, bins - 1);
}

bool PorousZoneCheck::InsideTest::contains(double x, double y, double z) const
{
    // A point outside the bounding box cannot be inside, so no ray is cast.
    if (corners.isEmpty() || x < box[0] || x > box[1] || y < box[2] || y > box[3] || z < box[4] || z > box[5])
        return false;
    // A ray along +x. A centre in line with an edge of the surface would be
    // counted twice or not at all: it is moved off by far less than a cell.
    const double size = std::max({box[1] - box[0], box[3] - box[2], box[5] - box[4]});
    y += 0.61803398875e-7 * size;
    z += 0.41421356237e-7 * size;
    int crossings = 0;
    for (int t : grid.at(binOf(y, 1) * bins + binOf(z, 2))) {
        const double *c = corners.constData() + 9 * t;
        // The ray's point (y, z) within the triangle's projection on the y-z plane.
        const double d1 = (c[4] - c[1]) * (z - c[2]) - (c[5] - c[2]) * (y - c[1]);
        const double d2 = (c[7] - c[4]) * (z - c[5]) - (c[8] - c[5]) * (y - c[4]);
        const double d3 = (c[1] - c[7]) * (z - c[8]) - (c[2] - c[8]) * (y - c[7]);
        const bool negative = d1 < 0 || d2 < 0 || d3 < 0;
        const bool positive = d1 > 0 || d2 > 0 || d3 > 0;
        if (negative && positive)
            continue;
        // The plane's x at (y, z); a triangle seen edge-on from the ray is skipped.
        const double ux = c[3] - c[0], uy = c[4] - c[1], uz = c[5] - c[2];
        const double vx = c[6] - c[0], vy = c[7] - c[1], vz = c[8] - c[2];
        const double nx = uy * vz - uz * vy;
        const double ny = uz * vx - ux * vz;
        const double nz = ux * vy - uy * vx;
        // A normal with no x part means the plane contains the ray's direction, so it yields no
        // single crossing.
        if (std::abs(nx) < 1e-300)
            continue;
        // Solving the triangle's plane, n · (p − c0) = 0, for x at the ray's (y, z).
        const double xCross = c[0] - (ny * (y - c[1]) + nz * (z - c[2])) / nx;
        // Only crossings ahead of the point along +x are counted.
        if (xCross > x)
            ++crossings;
    }
    // For a closed surface, an odd number of crossings means the point is inside.
    return crossings % 2 == 1;
}
