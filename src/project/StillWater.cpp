/*
 * Finds the height of still water in a case: the highest point of any mesh face that bounds a cell
 * whose 0/alpha.water is at least 0.5. findFilled chains the stages. readWater flags filled cells,
 * facesOfFilledCells carries the flags to faces through owner and neighbour, pointHeights keeps
 * each point's z, and highestPoint walks the corners of flagged faces. Every stage reads its file
 * through load and Scan, ASCII or little-endian binary, and on failure sets why and stops the
 * chain. ofResults first gives nothing when the water field or the points were written after the
 * oldest file of the first result time.
 */
#include "StillWater.h"

#include "FieldFileScan.h"
#include "NumberText.h"
#include "TimeFolders.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QtEndian>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

namespace {

// Paths relative to the case folder, used both to read and to name files in why.
const QString ZeroFolder = QStringLiteral("0");
const QString MeshFolder = QStringLiteral("constant/polyMesh");
const QString WaterField = QStringLiteral("alpha.water");
// From this water fraction a cell counts as filled.
constexpr double Filled = 0.5;

/// One OpenFOAM file as read: its bytes, where its data starts after the
/// FoamFile header, and how the header says its numbers are written.
struct FoamData
{
    // The whole file; start is the offset just past the header's '}', and className tells
    // highestPoint how faces are stored.
    QByteArray bytes;
    int start = 0;
    bool binary = false;
    // Widths in bytes; 4 and 8 stand when the header's arch does not give them.
    int labelBytes = 4;
    int scalarBytes = 8;
    QString className;
};

// Fills data and returns true, or sets why and returns false. The header is the text from the
// first '{' after "FoamFile" to the next '}'.
bool load(const QString &folder, const QString &name, FoamData &data, QString &why)
{
    const QString path = FieldFileScan::pathOf(folder, name);
    if (path.isEmpty()) {
        why = QDir(folder).filePath(name) + QStringLiteral(" is missing");
        return false;
    }
    data.bytes = FieldFileScan::read(path, &why);
    const int head = data.bytes.indexOf("FoamFile");
    const int open = head < 0 ? -1 : data.bytes.indexOf('{', head);
    const int close = open < 0 ? -1 : data.bytes.indexOf('}', open);
    if (close < 0) {
        // A reason FieldFileScan::read gave is kept; only without one is the header blamed.
        if (why.isEmpty())
            why = path + QStringLiteral(" has no FoamFile header");
        return false;
    }
    const QString header = QString::fromLatin1(data.bytes.mid(open, close - open));
    data.start = close + 1;
    // Without "format binary;" in the header, the data is read as ASCII.
    data.binary = QRegularExpression(QStringLiteral("\\bformat\\s+binary\\s*;")).match(header).hasMatch();
    data.className = QRegularExpression(QStringLiteral("\\bclass\\s+(\\w+)\\s*;")).match(header).captured(1);
    const QRegularExpressionMatch arch =
        QRegularExpression(QStringLiteral("\\barch\\s+\"([^\"]*)\"")).match(header);
    if (arch.hasMatch()) {
        const QString text = arch.captured(1);
        const auto size = [&text](const QString &key, int fallback) {
            const QRegularExpressionMatch m = QRegularExpression(key + QStringLiteral("=(\\d+)")).match(text);
            // arch gives bits, so "LSB;label=32;scalar=64" yields labels of 4 bytes and scalars of
            // 8; a key not there keeps its default.
            return m.hasMatch() ? m.captured(1).toInt() / 8 : fallback;
        };
        data.labelBytes = size(QStringLiteral("label"), 4);
        data.scalarBytes = size(QStringLiteral("scalar"), 8);
        // Only little-endian binary is read; an MSB file is refused.
        if (text.contains(QLatin1String("MSB"))) {
            why = path + QStringLiteral(" holds big-endian numbers");
            return false;
        }
    }
    // binaryNumber reads only 4 or 8 bytes, so e.g. label=16 (2 bytes) is refused here.
    if ((data.labelBytes != 4 && data.labelBytes != 8) || (data.scalarBytes != 4 && data.scalarBytes != 8)) {
        why = path + QStringLiteral(" holds numbers of an unknown width");
        return false;
    }
    return true;
}

/// Reads the data of a FoamData from a position on: blanks and comments
/// stepped over, numbers in the C form, binary blocks by their width.
class Scan
{
public:
    // A cursor over one FoamData; d and text point into data, which must outlive the Scan. pos is
    // public so a caller can keep where reading stopped.
    Scan(const FoamData &data, int at)
        : d(data)
        , text(data.bytes.constData())
        , size(data.bytes.size())
        , pos(at)
    {
    }

    void skip()
    {
        while (pos < size) {
            const char c = text[pos];
            if (c == ' ' || c == '\t' || c == '\n' || c == '\r') {
                ++pos;
            } else if (c == '/' && pos + 1 < size && text[pos + 1] == '/') {
                while (pos < size && text[pos] != '\n')
                    ++pos;
            } else if (c == '/' && pos + 1 < size && text[pos + 1] == '*') {
                const int end = d.bytes.indexOf("*/", pos + 2);
                pos = end < 0 ? size : end + 2;
            } else {
                return;
            }
        }
    }

    bool expect(char c)
    {
        skip();
        if (pos >= size || text[pos] != c)
            return false;
        ++pos;
        return true;
    }

    bool number(double &value)
    {
        skip();
        // readStart gives the bytes it consumed; 0 means no number, and pos then stays put.
        const std::size_t length =
            NumberText::readStart(std::string_view(text + pos, std::size_t(size - pos)), value);
        pos += int(length);
        return length > 0;
    }

    bool count(qint64 &value)
    {
        double read = 0;
        // Refuses a negative, fractional or beyond-int value, e.g. "-1" or "12.5", so a count can
        // size a vector.
        if (!number(read) || read < 0 || read != std::floor(read) || read > double(std::numeric_limits<int>::max()))
            return false;
        value = qint64(read);
        return true;
    }

    /// The next word (letters, digits and <>), for keys and kinds.
    QByteArray word()
    {
        skip();
        const int from = pos;
        while (pos < size && (std::isalnum(uchar(text[pos])) || text[pos] == '<' || text[pos] == '>'))
            ++pos;
        return QByteArray(text + from, pos - from);
    }

    /// Moves to just after the word \a key; false when it is not there.
    bool find(const char *key)
    {
        // A plain byte search from pos, not a token match: the first occurrence wins, even one
        // inside a comment.
        const int at = d.bytes.indexOf(key, pos);
        if (at < 0)
            return false;
        pos = at + int(std::strlen(key));
        return true;
    }

    /// A list of \a count items of \a width numbers each, labels or
    /// scalars, ASCII or binary, "(...)" or one item for all "{...}":
    /// \a take(index, numbers) for each. False when it does not read or the
    /// file is too short for it.
    template<typename Take>
    bool list(qint64 count, bool labels, int width, Take take)
    {
        skip();
        if (pos >= size)
            return false;
        // "{v}" is one item repeated count times; "(...)" holds count items.
        const bool uniform = text[pos] == '{';
        if (!uniform && text[pos] != '(')
            return false;
        ++pos;
        const qint64 items = uniform ? 1 : count;
        // Room for three numbers, so width can be at most 3.
        double values[3] = {};
        if (d.binary && items > 0) {
            const int bytes = labels ? d.labelBytes : d.scalarBytes;
            // Counted against what the file holds before anything is taken.
            if (qint64(size - pos) < items * width * bytes)
                return false;
            for (qint64 i = 0; i < items; ++i) {
                // Binary items follow each other with no separators; pos moves on by the width of
                // each number.
                for (int k = 0; k < width; ++k, pos += bytes)
                    values[k] = binaryNumber(labels, bytes);
                if (!uniform)
                    take(i, values);
            }
        } else {
            // Each item takes at least two bytes of text.
            if (qint64(size - pos) < items * 2 * width)
                return false;
            for (qint64 i = 0; i < items; ++i) {
                // Items of more than one number are in parentheses, as "(0 0 0.5)".
                if (width > 1 && !expect('('))
                    return false;
                for (int k = 0; k < width; ++k) {
                    if (!number(values[k]))
                        return false;
                }
                if (width > 1 && !expect(')'))
                    return false;
                if (!uniform)
                    take(i, values);
            }
        }
        if (uniform) {
            // The uniform item reaches take once for each index 0 to count - 1.
            for (qint64 i = 0; i < count; ++i)
                take(i, values);
        }
        return expect(uniform ? '}' : ')');
    }

private:
    // Reads at pos without moving it; list advances pos. Scalars take their bits through memcpy,
    // labels are turned into doubles.
    double binaryNumber(bool label, int bytes) const
    {
        const uchar *p = reinterpret_cast<const uchar *>(text + pos);
        if (label)
            return bytes == 4 ? double(qFromLittleEndian<qint32>(p)) : double(qFromLittleEndian<qint64>(p));
        if (bytes == 4) {
            const quint32 bits = qFromLittleEndian<quint32>(p);
            float value = 0;
            std::memcpy(&value, &bits, sizeof value);
            return value;
        }
        const quint64 bits = qFromLittleEndian<quint64>(p);
        double value = 0;
        std::memcpy(&value, &bits, sizeof value);
        return value;
    }

    const FoamData &d;
    const char *text;
    int size;

public:
    int pos;
};

/// A label from a list, as an index below \a bound; -1 when it is none.
qint64 index(double value, qint64 bound)
{
    // E.g. 3.0 below bound 10 gives 3; 10, -1 or 2.5 give -1.
    return value >= 0 && value < double(bound) && value == std::floor(value) ? qint64(value) : -1;
}

/// The cells of 0/alpha.water with water: \a filled one flag per cell, or
/// \a all when the field is one value (\a filled then empty).
bool readWater(const QString &caseFolder, std::vector<char> &filled, bool &all, QString &why)
{
    FoamData data;
    const QString zero = QDir(caseFolder).filePath(ZeroFolder);
    if (!load(zero, WaterField, data, why))
        return false;
    Scan scan(data, data.start);
    const QString path = QDir(zero).filePath(WaterField);
    // The first "internalField" after the header is taken.
    if (!scan.find("internalField")) {
        why = path + QStringLiteral(" has no internalField");
        return false;
    }
    const QByteArray kind = scan.word();
    all = false;
    // A uniform field sets all from its one value and leaves filled as the caller gave it.
    if (kind == "uniform") {
        double value = 0;
        if (!scan.number(value)) {
            why = path + QStringLiteral(": its internalField does not read");
            return false;
        }
        all = value >= Filled;
        return true;
    }
    qint64 cells = 0;
    // Only "nonuniform List<scalar> N (...)" is read; any other form is refused.
    if (kind != "nonuniform" || scan.word() != "List<scalar>" || !scan.count(cells)) {
        why = path + QStringLiteral(": its internalField does not read");
        return false;
    }
    // Sized from the count before reading, so each index take gets is below filled.size().
    filled.assign(std::size_t(cells), 0);
    if (!scan.list(cells, false, 1, [&filled](qint64 i, const double *v) { filled[std::size_t(i)] = v[0] >= Filled; })) {
        why = path + QStringLiteral(": its internalField does not read");
        return false;
    }
    return true;
}

/// Opens a list file of the mesh and reads its count.
bool openList(const QString &meshFolder, const QString &name, FoamData &data, qint64 &count, QString &why)
{
    if (!load(meshFolder, name, data, why))
        return false;
    Scan scan(data, data.start);
    if (!scan.count(count)) {
        why = QDir(meshFolder).filePath(name) + QStringLiteral(" does not read");
        return false;
    }
    // start moves past the count, so the next Scan starts at the list's opening bracket.
    data.start = scan.pos;
    return true;
}

/// Per face of the mesh in \a meshFolder: whether a cell it bounds is
/// filled. False when the lists do not read or do not fit \a cells.
bool facesOfFilledCells(const QString &meshFolder, const std::vector<char> &filled, bool all,
                        std::vector<char> &faceFilled, QString &why)
{
    // With all, there are no per-cell flags, so any label from 0 up to the int maximum passes as a
    // cell.
    const qint64 cells = all ? std::numeric_limits<int>::max() : qint64(filled.size());
    bool fits = true;
    for (const QString &name : {QStringLiteral("owner"), QStringLiteral("neighbour")}) {
        FoamData data;
        qint64 count = 0;
        if (!openList(meshFolder, name, data, count, why))
            return false;
        if (name == QLatin1String("owner"))
            faceFilled.assign(std::size_t(count), all ? 1 : 0);
        else if (count > qint64(faceFilled.size()))
            fits = false;
        Scan scan(data, data.start);
        const bool read = scan.list(count, true, 1, [&](qint64 face, const double *v) {
            const qint64 cell = index(v[0], cells);
            // A label out of range leaves fits false but reading goes on, so a read failure is
            // still told before a misfit.
            if (cell < 0 || face >= qint64(faceFilled.size())) {
                fits = false;
                return;
            }
            if (!all && filled[std::size_t(cell)])
                faceFilled[std::size_t(face)] = 1;
        });
        if (!read) {
            why = QDir(meshFolder).filePath(name) + QStringLiteral(" does not read");
            return false;
        }
    }
    // A misfit sets why and returns false; the face flags are not used then.
    if (!fits)
        why = ZeroFolder + QLatin1Char('/') + WaterField + QStringLiteral(" does not fit the mesh of ") + meshFolder;
    return fits;
}

/// The heights of the mesh's points.
bool pointHeights(const QString &meshFolder, std::vector<double> &heights, QString &why)
{
    FoamData data;
    qint64 count = 0;
    if (!openList(meshFolder, QStringLiteral("points"), data, count, why))
        return false;
    heights.assign(std::size_t(count), 0.0);
    Scan scan(data, data.start);
    // The height is each point's third coordinate, z.
    if (!scan.list(count, false, 3, [&heights](qint64 i, const double *v) { heights[std::size_t(i)] = v[2]; })) {
        why = QDir(meshFolder).filePath(QStringLiteral("points")) + QStringLiteral(" does not read");
        return false;
    }
    return true;
}

/// The highest point of the faces marked in \a faceFilled; false when the
/// faces do not read or do not fit the points.
bool highestPoint(const QString &meshFolder, const std::vector<char> &faceFilled, const std::vector<double> &heights,
                  double &top, QString &why)
{
    FoamData data;
    qint64 count = 0;
    const QString path = QDir(meshFolder).filePath(QStringLiteral("faces"));
    if (!openList(meshFolder, QStringLiteral("faces"), data, count, why))
        return false;
    const qint64 points = qint64(heights.size());
    bool fits = true;
    bool any = false;
    // Notes one corner of face; out-of-range labels clear fits, and unflagged faces are passed
    // over.
    const auto corner = [&](qint64 face, double label) {
        const qint64 point = index(label, points);
        if (point < 0 || face >= qint64(faceFilled.size())) {
            fits = false;
            return;
        }
        if (!faceFilled[std::size_t(face)])
            return;
        // The first flagged corner sets top; each later one keeps the larger height.
        top = any ? std::max(top, heights[std::size_t(point)]) : heights[std::size_t(point)];
        any = true;
    };
    Scan scan(data, data.start);
    bool read = true;
    qint64 faces = count;
    // E.g. offsets (0 3 6) and 6 corners make two triangles: corners 0 to 2 are face 0, corners 3
    // to 5 face 1.
    if (data.className == QLatin1String("faceCompactList")) {
        // The offset of each face's first corner (and one past the last
        // face's), then the corners of all.
        faces = count - 1;
        std::vector<qint64> offsets(std::size_t(count), 0);
        read = scan.list(count, true, 1, [&offsets](qint64 i, const double *v) { offsets[std::size_t(i)] = qint64(v[0]); });
        qint64 corners = 0;
        read = read && faces >= 0 && scan.count(corners);
        qint64 face = 0;
        read = read && scan.list(corners, true, 1, [&](qint64 i, const double *v) {
            // Moves to the face whose offset range holds corner i.
            while (face + 1 < faces && offsets[std::size_t(face + 1)] <= i)
                ++face;
            corner(face, v[0]);
        });
        // The last offset must equal the number of corners.
        fits = fits && read && offsets.back() == corners;
    } else {
        // Each face as "n(a b c ...)".
        read = scan.expect('(');
        for (qint64 face = 0; read && face < count; ++face) {
            qint64 n = 0;
            read = scan.count(n) && scan.expect('(');
            for (qint64 k = 0; read && k < n; ++k) {
                double label = 0;
                read = scan.number(label);
                corner(face, label);
            }
            read = read && scan.expect(')');
        }
        read = read && scan.expect(')');
    }
    if (!read) {
        why = path + QStringLiteral(" does not read");
        return false;
    }
    // Faces must number as many as owner's entries, so every face has a flag.
    if (!fits || faces != qint64(faceFilled.size())) {
        why = path + QStringLiteral(" does not fit the owner list or the points");
        return false;
    }
    // No flagged face had a corner: the water field and the mesh give no height.
    if (!any)
        why = ZeroFolder + QLatin1Char('/') + WaterField + QStringLiteral(" holds no water");
    return any;
}

/// The oldest time a file in \a folder was written.
QDateTime oldestFile(const QString &folder)
{
    QDateTime oldest;
    // Only files directly in folder count; an invalid time when it holds none.
    for (const QFileInfo &file : QDir(folder).entryInfoList(QDir::Files)) {
        if (!oldest.isValid() || file.lastModified() < oldest)
            oldest = file.lastModified();
    }
    return oldest;
}

} // namespace

namespace {

bool findFilled(const QString &caseFolder, double &top, QString &why)
{
    std::vector<char> cells;
    bool all = false;
    if (!readWater(caseFolder, cells, all, why))
        return false;
    // Checked before any mesh file is read; a uniform field of water skips it.
    if (!all && std::find(cells.cbegin(), cells.cend(), 1) == cells.cend()) {
        why = ZeroFolder + QLatin1Char('/') + WaterField + QStringLiteral(" holds no water");
        return false;
    }
    const QString mesh = QDir(caseFolder).filePath(MeshFolder);
    std::vector<char> faceFilled;
    std::vector<double> heights;
    // The chain stops at the first stage that fails, whose why stands.
    return facesOfFilledCells(mesh, cells, all, faceFilled, why) && pointHeights(mesh, heights, why)
           && highestPoint(mesh, faceFilled, heights, top, why);
}

} // namespace

std::optional<double> StillWater::filled(const QString &caseFolder, QString *why)
{
    QString reason;
    double top = 0.0;
    const bool found = findFilled(caseFolder, top, reason);
    // On success why is cleared, so a caller's earlier text does not stay.
    if (why)
        *why = found ? QString() : reason;
    return found ? std::optional<double>(top) : std::nullopt;
}

std::optional<double> StillWater::ofResults(const QString &caseFolder, const QString &resultsFolder, QString *why)
{
    // The first folder listTimeFolders gives stands for the results' start.
    const QList<TimeFolder> times = listTimeFolders(resultsFolder);
    const QDateTime first = times.isEmpty() ? QDateTime()
                                            : oldestFile(QDir(resultsFolder).filePath(times.first().name));
    if (first.isValid()) {
        const QDir dir(caseFolder);
        const QString water = FieldFileScan::pathOf(dir.filePath(ZeroFolder), WaterField);
        const QString points = FieldFileScan::pathOf(dir.filePath(MeshFolder), QStringLiteral("points"));
        for (const QString &path : {water, points}) {
            // A water field or points newer than the results mean the run started from another
            // water or mesh, so no height is given.
            if (!path.isEmpty() && QFileInfo(path).lastModified() > first) {
                if (why)
                    *why = path + QStringLiteral(" was written after the results the run began with");
                return std::nullopt;
            }
        }
    }
    // With no time folder, or no file in the first one, the case's own files alone decide.
    return filled(caseFolder, why);
}
