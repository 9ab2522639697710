#include "ObjText.h"

#include "BoundedFile.h"
#include "HugePages.h"
#include "LineBuffer.h"
#include "OrderedWork.h"
#include "StlNumbers.h"

#include <QFile>
#include <QHash>
#include <QIODevice>
#include <QVector3D>

#include <algorithm>
#include <charconv>
#include <cstring>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace {

// Room for one OBJ line: "vn " and three numbers of at most 13 characters, or
// "f " and three references of two 10-digit numbers each.
const int LineCapacity = 128;
const size_t OutputChunkBytes = 1 << 20;

// Collects text in large pieces and writes each full piece to a device, so a
// big OBJ is written in few calls and never held whole in memory.
class ChunkedWriter
{
public:
    explicit ChunkedWriter(QIODevice &device)
        : device(device)
    {
    }

    /// Copies a short \a text, writes a long one directly (after what was collected).
    void append(std::string_view text)
    {
        const bool direct = text.size() >= OutputChunkBytes / 4;
        if (direct || buffer.room() < text.size())
            flush();
        if (direct)
            writeOut(text);
        else
            buffer.append(text);
    }

    /// False when any write failed.
    bool finish()
    {
        flush();
        return ok;
    }

private:
    void flush()
    {
        writeOut(buffer.text());
        buffer.clear();
    }

    void writeOut(std::string_view text)
    {
        if (ok && !text.empty())
            ok = device.write(text.data(), qint64(text.size())) == qint64(text.size());
    }

    QIODevice &device;
    LineBuffer buffer{OutputChunkBytes};
    bool ok = true;
};

// Three 32-bit words of a point: its float bits, or the codes of its text.
struct Triple {
    quint32 a = 0;
    quint32 b = 0;
    quint32 c = 0;
    bool operator==(const Triple &other) const { return a == other.a && b == other.b && c == other.c; }
};

// The OBJ carries y and z swapped: a point (x, y, z) is written "x z y".
Triple swappedCodes(const QVector3D &v)
{
    return {StlNumbers::textCode(v.x()), StlNumbers::textCode(v.z()), StlNumbers::textCode(v.y())};
}

int formatLine(char *out, const char *prefix, const Triple &codes)
{
    char *o = out;
    while (*prefix != '\0')
        *o++ = *prefix++;
    o += StlNumbers::formatCode(o, codes.a);
    *o++ = ' ';
    o += StlNumbers::formatCode(o, codes.b);
    *o++ = ' ';
    o += StlNumbers::formatCode(o, codes.c);
    *o++ = '\n';
    return int(o - out);
}

// The decimal text of a number that goes up by one at a time, kept as text
// so that each facet line copies its triangle number instead of converting it.
class DecimalCounter
{
public:
    explicit DecimalCounter(qint64 start)
    {
        char text[24];
        digits.assign(text, std::to_chars(text, text + sizeof text, start).ptr);
    }

    void increment()
    {
        for (size_t i = digits.size(); i-- > 0;) {
            if (digits[i] != '9') {
                ++digits[i];
                return;
            }
            digits[i] = '0';
        }
        digits.insert(digits.begin(), '1');
    }
    std::string_view text() const { return digits; }

private:
    std::string digits;
};

char *appendReference(char *o, qint64 vertex, std::string_view triangle)
{
    o = std::to_chars(o, o + 24, vertex).ptr;
    *o++ = '/';
    *o++ = '/';
    std::memcpy(o, triangle.data(), triangle.size());
    return o + triangle.size();
}

// "f a//t c//t b//t": corners 0, 2, 1, so the swapped axes keep the facet's orientation.
int formatFacetLine(char *out, const qint64 vertices[3], std::string_view triangle)
{
    char *o = out;
    *o++ = 'f';
    *o++ = ' ';
    o = appendReference(o, vertices[0], triangle);
    *o++ = ' ';
    o = appendReference(o, vertices[2], triangle);
    *o++ = ' ';
    o = appendReference(o, vertices[1], triangle);
    *o++ = '\n';
    return int(o - out);
}

template <typename Out>
void writeNormalLines(Out &out, const Model &model, int first, int last)
{
    for (int t = first; t < last; ++t)
        out.advance(formatLine(out.line(), "vn ", swappedCodes(model.GetTriangle(t).GetNormal())));
}

// The "f" lines of triangles first to last - 1; \a vertexOf(triangle, corner)
// gives a corner's vertex number.
template <typename Out, typename VertexOf>
void writeFacetLines(Out &out, int first, int last, const VertexOf &vertexOf)
{
    DecimalCounter triangleNumber(first);
    for (int t = first; t < last; ++t) {
        triangleNumber.increment();
        const qint64 vertices[3] = {vertexOf(t, 0), vertexOf(t, 1), vertexOf(t, 2)};
        out.advance(formatFacetLine(out.line(), vertices, triangleNumber.text()));
    }
}

// The lines of items first to last - 1 that \a write puts on a line buffer
// with room for a full line per item (pages never written cost no memory).
template <typename Write>
LineBuffer linesText(int first, int last, const Write &write)
{
    LineBuffer text(size_t(last - first) * LineCapacity);
    write(text, first, last);
    return text;
}

// Items are formatted in pieces of this many on helper threads.
const int ItemsPerPiece = 1 << 14;

int pieceCount(int items)
{
    return (items + ItemsPerPiece - 1) / ItemsPerPiece;
}

// Buffers for the lines of one piece, used again once written out: a fresh
// buffer per piece cost a page fault per 4 kB of text, a good part of a
// large import. Shared by the helper threads.
using PiecePool = Recycled<LineBuffer>;

// The lines of piece \a piece of \a items items, in a buffer of \a pool.
template <typename Write>
LineBuffer pieceText(PiecePool &pool, int piece, int items, const Write &write)
{
    LineBuffer text = pool.take([] { return LineBuffer(size_t(ItemsPerPiece) * LineCapacity); });
    text.clear();
    write(text, piece * ItemsPerPiece, std::min(items, (piece + 1) * ItemsPerPiece));
    return text;
}

// Writes the pieces of \a pieces in order, each buffer going back to \a pool.
void writePieces(ChunkedWriter &out, OrderedPieces<LineBuffer> &pieces, PiecePool &pool)
{
    while (pieces.hasNext()) {
        LineBuffer text = pieces.takeNext();
        out.append(text.text());
        pool.giveBack(std::move(text));
    }
}

size_t hashTriple(const Triple &t)
{
    quint64 h = quint64(t.a) * 0x9E3779B97F4A7C15ull;
    h = (h ^ (h >> 29)) + quint64(t.b) * 0xC2B2AE3D27D4EB4Full;
    h = (h ^ (h >> 31)) + quint64(t.c) * 0x165667B19E3779F9ull;
    h ^= h >> 32;
    h *= 0xD6E8FEB86659FD93ull;
    h ^= h >> 32;
    return size_t(h);
}

// Numbers the corners of a model by the text of their OBJ vertex, from 1 in
// order of first appearance, and keeps each vertex's codes for its "v" line.
// Corners are matched by the codes of their three numbers' text (equal codes,
// equal text), so distinct floats that share their six-digit text share a
// vertex.
//
// Design. The corners are cut into R ranges and the vertices into R parts
// (by the high bits of their hash), one thread per range or part:
//  1. each range numbers its vertices from 0 in its own Table (the "local"
//     numbers; corners[] holds them meanwhile), looking a repeated corner up
//     first in RecentPoints, a small cache by float bits;
//  2. each part merges, in range order, the local vertices that fall in it
//     into a second Table, and records one mark per local vertex: its number
//     in the part, with FirstAppearance set where no earlier range had it;
//  3. the marked vertices get their final numbers, range after range;
//  4. corners[] is rewritten from local numbers to final ones.
// Invariants, checked by assertions in debug builds:
//  - a number the cache gives back is a vertex of the same range's table with
//    the codes of the point looked up (equal bits, equal text);
//  - a table never holds more vertices than it was prepared for, and its
//    buckets name only vertices it holds;
//  - a part's marks list each of its range vertices once, in range order, and
//    a part number never reaches the FirstAppearance bit;
//  - every corner ends with a number from 1 to vertexCount().
// Cutting the work so lets each thread read only its share of the triangle
// list (read whole by every thread, it cost more than the numbering), in
// tables small enough for the processor's caches.
class VertexNumbering
{
public:
    explicit VertexNumbering(const Model &model)
    {
        const size_t count = size_t(model.GetNTriangles()) * 3;
        Split split(count >= CornersPerRange ? std::min(helperThreadCount(), MaxRanges) : 1);
        corners = HugePages::Array<quint32>(count);
        runRanges(count, split.ranges, [&](int range, size_t begin, size_t end) {
            numberRange(model, begin, end, split.local[size_t(range)]);
            const Table &own = split.local[size_t(range)];
            for (size_t v = 0; v < own.vertices; ++v)
                ++split.verticesIn(range, split.partOf(own.hashes[v]));
        });
        runEach(split.ranges, [&split](int part) { mergePart(split, part); });
        numberFirstAppearances(split);
        runRanges(count, split.ranges, [&](int range, size_t begin, size_t end) {
            const std::vector<quint32> numberOf = split.vertexNumbers(range);
            for (size_t corner = begin; corner < end; ++corner) {
                Q_ASSERT_X(corners[corner] < numberOf.size(), "VertexNumbering",
                           "a corner names a vertex its range does not hold");
                corners[corner] = numberOf[corners[corner]];
                Q_ASSERT_X(corners[corner] >= 1 && corners[corner] <= vertexCodes.size(), "VertexNumbering",
                           "a corner's final number is outside 1 to vertexCount()");
            }
        });
    }

    qint64 cornerNumber(int triangle, int corner) const { return corners[size_t(triangle) * 3 + size_t(corner)]; }
    int vertexCount() const { return int(vertexCodes.size()); }
    /// The codes of the vertex numbered \a index + 1, in the OBJ's order of axes.
    const Triple &vertex(int index) const { return vertexCodes[size_t(index)]; }

private:
    // Surfaces with fewer corners are numbered on this thread alone.
    static constexpr size_t CornersPerRange = 1 << 16;
    // Numbers stay far below it: a table never holds 2^31 vertices.
    static constexpr quint32 FirstAppearance = 0x80000000u;
    static constexpr int MaxRanges = 64;

    static quint32 hash32(const Triple &codes)
    {
        const size_t hash = hashTriple(codes);
        return quint32(hash ^ (hash >> 32));
    }

    // The last points seen, by their float bits: a mesh repeats a corner
    // within a few rows, and equal bits give equal text without working the
    // text out again.
    class RecentPoints
    {
    public:
        bool find(const QVector3D &point, quint32 &value) const
        {
            const Entry &entry = entries[slotOf(point)];
            if (!entry.used || !sameBits(entry.point, point))
                return false;
            value = entry.value;
            return true;
        }
        void put(const QVector3D &point, quint32 value)
        {
            // Field by field: a whole Entry built first was stored in pieces
            // and read back at once, which the processor cannot forward.
            Entry &entry = entries[slotOf(point)];
            entry.point = point;
            entry.value = value;
            entry.used = true;
        }

    private:
        struct Entry {
            QVector3D point;
            quint32 value = 0;
            bool used = false;
        };
        static const size_t Slots = 1 << 12;
        static quint32 bitsOf(float value)
        {
            quint32 bits;
            std::memcpy(&bits, &value, sizeof bits);
            return bits;
        }
        static bool sameBits(const QVector3D &a, const QVector3D &b)
        {
            return bitsOf(a.x()) == bitsOf(b.x()) && bitsOf(a.y()) == bitsOf(b.y()) && bitsOf(a.z()) == bitsOf(b.z());
        }
        static size_t slotOf(const QVector3D &point)
        {
            const size_t hash = hashTriple({bitsOf(point.x()), bitsOf(point.y()), bitsOf(point.z())});
            return (hash >> 40) & (Slots - 1);
        }
        std::vector<Entry> entries = std::vector<Entry>(Slots);
    };

    // Vertices numbered from 0 by first appearance, with their hashes.
    struct Table {
        /// Room for at most \a entries vertices, so nothing is moved as the
        /// table fills, and buckets for \a expected of them.
        void prepare(size_t entries, size_t expected)
        {
            // Mostly untouched when vertices are shared, so on plain pages.
            codes = HugePages::Array<Triple>(entries, false);
            hashes = HugePages::Array<quint32>(entries, false);
            buckets.assign(tableSizeFor(expected), 0);
        }

        quint32 numberOf(const Triple &key, quint32 hash, bool &first)
        {
            const size_t mask = buckets.size() - 1;
            size_t i = hash & mask;
            for (; buckets[i] != 0; i = (i + 1) & mask) {
                Q_ASSERT_X(buckets[i] <= vertices, "VertexNumbering", "a bucket names a vertex the table lacks");
                if (codes[buckets[i] - 1] == key)
                    return buckets[i] - 1;
            }
            Q_ASSERT_X(vertices < codes.size(), "VertexNumbering", "a table holds more vertices than prepared for");
            first = true;
            codes[vertices] = key;
            hashes[vertices] = hash;
            buckets[i] = quint32(++vertices);
            if (vertices * 2 > buckets.size())
                grow();
            return quint32(vertices - 1);
        }

        void grow()
        {
            std::vector<quint32> old(buckets.size() * 2);
            old.swap(buckets);
            const size_t mask = buckets.size() - 1;
            for (quint32 bucket : old) {
                if (bucket == 0)
                    continue;
                size_t i = hashes[bucket - 1] & mask;
                while (buckets[i] != 0)
                    i = (i + 1) & mask;
                buckets[i] = bucket;
            }
        }

        static size_t tableSizeFor(size_t entries)
        {
            size_t size = 16;
            while (size < entries * 2)
                size *= 2;
            return size;
        }

        std::vector<quint32> buckets;     ///< number + 1; 0: empty
        HugePages::Array<Triple> codes;   ///< by number
        HugePages::Array<quint32> hashes; ///< by number
        size_t vertices = 0;
    };

    // The corners split into as many ranges as the vertices into parts.
    struct Split {
        explicit Split(int ranges)
            : ranges(ranges)
            , local(size_t(ranges))
            , merged(size_t(ranges))
            , numbers(size_t(ranges))
            , marks(size_t(ranges))
            , counts(size_t(ranges) * size_t(ranges), 0)
            , firsts(size_t(ranges) * size_t(ranges), 0)
        {
        }

        /// The part of a vertex: from its hash's high bits, while a table's
        /// bucket comes from its low ones.
        quint32 partOf(quint32 hash) const { return quint32((quint64(hash) * quint64(ranges)) >> 32); }
        /// The vertices of a range that fall in a part.
        size_t &verticesIn(int range, quint32 part) { return counts[size_t(range) * size_t(ranges) + part]; }
        /// The vertices that appear first in a range and fall in a part.
        size_t &firstsIn(int range, quint32 part) { return firsts[size_t(range) * size_t(ranges) + part]; }

        /// Calls \a visit(vertex, part, mark) for each vertex of \a range in
        /// order, with its part and its mark there.
        template <typename Visit>
        void eachMark(int range, const Visit &visit) const
        {
            // Where the range's marks begin in each part's list.
            std::vector<size_t> at(size_t(ranges), 0);
            for (int before = 0; before < range; ++before) {
                for (int part = 0; part < ranges; ++part)
                    at[size_t(part)] += counts[size_t(before) * size_t(ranges) + size_t(part)];
            }
            const Table &own = local[size_t(range)];
            for (size_t v = 0; v < own.vertices; ++v) {
                const quint32 part = partOf(own.hashes[v]);
                Q_ASSERT_X(at[part] < marks[part].size(), "VertexNumbering", "a range vertex has no mark in its part");
                visit(v, part, marks[part][at[part]++]);
            }
        }

        /// The final number of each of a range's vertices, once all are numbered.
        std::vector<quint32> vertexNumbers(int range) const
        {
            std::vector<quint32> numberOf(local[size_t(range)].vertices);
            eachMark(range, [&](size_t v, quint32 part, quint32 mark) {
                numberOf[v] = numbers[part][mark & ~FirstAppearance];
            });
            return numberOf;
        }

        const int ranges;
        std::vector<Table> local;                     ///< by range
        std::vector<Table> merged;                    ///< by part
        std::vector<HugePages::Array<quint32>> numbers; ///< by part: the final number of each vertex
        /// By part, in range order: the part's number of each range vertex
        /// that falls in it, marked where the vertex appears first.
        std::vector<std::vector<quint32>> marks;
        std::vector<size_t> counts;
        std::vector<size_t> firsts;
    };

    // Numbers corners begin to end - 1 in \a own, from 0.
    void numberRange(const Model &model, size_t begin, size_t end, Table &own)
    {
        // A closed surface has about one vertex per six corners.
        own.prepare(end - begin, (end - begin) / 6);
        RecentPoints recent;
        for (size_t corner = begin; corner < end; ++corner) {
            const QVector3D point = model.GetTriangle(int(corner / 3)).GetVertex(int(corner % 3));
            quint32 number = 0;
            if (!recent.find(point, number)) {
                const Triple codes = swappedCodes(point);
                bool first = false;
                number = own.numberOf(codes, hash32(codes), first);
                recent.put(point, number);
            }
            Q_ASSERT_X(number < own.vertices && own.codes[number] == swappedCodes(point), "VertexNumbering",
                       "the recent-points cache gave a vertex other than the point's in this range");
            corners[corner] = number;
        }
    }

    // Takes the vertices of every range that fall in \a part, in range order,
    // so the first range to bring a vertex is where it appears first.
    static void mergePart(Split &split, int part)
    {
        size_t entries = 0;
        for (int range = 0; range < split.ranges; ++range)
            entries += split.verticesIn(range, quint32(part));
        Table &own = split.merged[size_t(part)];
        // Vertices shared by several ranges are few.
        own.prepare(entries, entries);
        split.numbers[size_t(part)] = HugePages::Array<quint32>(entries, false);
        std::vector<quint32> &marks = split.marks[size_t(part)];
        marks.reserve(entries);
        for (int range = 0; range < split.ranges; ++range) {
            const Table &from = split.local[size_t(range)];
            size_t firsts = 0;
            for (size_t v = 0; v < from.vertices; ++v) {
                if (split.partOf(from.hashes[v]) != quint32(part))
                    continue;
                bool first = false;
                const quint32 number = own.numberOf(from.codes[v], from.hashes[v], first);
                Q_ASSERT_X(number < FirstAppearance, "VertexNumbering", "a part number reaches the mark bit");
                marks.push_back(first ? number | FirstAppearance : number);
                firsts += first;
            }
            split.firstsIn(range, quint32(part)) = firsts;
        }
        Q_ASSERT_X(marks.size() == entries, "VertexNumbering", "a part's marks differ from its counted vertices");
    }

    // The vertices that appear first in a range are numbered after those of
    // the ranges before it, in the range's own order.
    void numberFirstAppearances(Split &split)
    {
        std::vector<size_t> firstNumber(size_t(split.ranges) + 1, 0);
        for (int range = 0; range < split.ranges; ++range) {
            size_t firsts = 0;
            for (int part = 0; part < split.ranges; ++part)
                firsts += split.firstsIn(range, quint32(part));
            firstNumber[size_t(range) + 1] = firstNumber[size_t(range)] + firsts;
        }
        vertexCodes = HugePages::Array<Triple>(firstNumber.back());
        runEach(split.ranges, [&](int range) {
            const Table &own = split.local[size_t(range)];
            size_t number = firstNumber[size_t(range)];
            split.eachMark(range, [&](size_t v, quint32 part, quint32 mark) {
                if (!(mark & FirstAppearance))
                    return;
                Q_ASSERT_X(number < firstNumber[size_t(range) + 1], "VertexNumbering",
                           "a range marks more first appearances than it counted");
                vertexCodes[number] = own.codes[v];
                split.numbers[part][mark & ~FirstAppearance] = quint32(++number);
            });
        });
    }

    HugePages::Array<quint32> corners;
    HugePages::Array<Triple> vertexCodes; // by number - 1
};

void writeVertexLines(LineBuffer &out, const VertexNumbering &numbering, int first, int last)
{
    for (int v = first; v < last; ++v)
        out.advance(formatLine(out.line(), "v ", numbering.vertex(v)));
}

} // namespace

namespace ObjText {

namespace {
const char OwnHeader[] = "# Created using TIDlox\n";
} // namespace

bool isOwnFile(const QString &path)
{
    QByteArray start;
    return BoundedFile::readStart(path, qint64(sizeof OwnHeader) - 1, start).ok() && start == OwnHeader;
}

bool write(const Model &model, QIODevice &device)
{
    const int triangles = model.GetNTriangles();
    ChunkedWriter out(device);
    PiecePool pool;
    out.append(OwnHeader);
    out.append("\n# Vertex Array\n");

    // The "vn" lines depend on nothing else: their first pieces are formatted
    // on helper threads while this thread numbers the vertices.
    OrderedPieces<LineBuffer> normals(pieceCount(triangles), [&model, &pool, triangles](int piece) {
        return pieceText(pool, piece, triangles, [&model](LineBuffer &text, int first, int last) {
            writeNormalLines(text, model, first, last);
        });
    });
    normals.startMore();
    const VertexNumbering numbering(model);

    const int vertices = numbering.vertexCount();
    OrderedPieces<LineBuffer> vertexText(pieceCount(vertices), [&numbering, &pool, vertices](int piece) {
        return pieceText(pool, piece, vertices, [&numbering](LineBuffer &text, int first, int last) {
            writeVertexLines(text, numbering, first, last);
        });
    });
    writePieces(out, vertexText, pool);

    out.append("\n# Normal Array\n");
    writePieces(out, normals, pool);

    out.append("\n# Facets\n");
    OrderedPieces<LineBuffer> facets(pieceCount(triangles), [&numbering, &pool, triangles](int piece) {
        return pieceText(pool, piece, triangles, [&numbering](LineBuffer &text, int first, int last) {
            writeFacetLines(text, first, last, [&numbering](int t, int c) { return numbering.cornerNumber(t, c); });
        });
    });
    writePieces(out, facets, pool);

    out.append("\n\n# Thankyou for using TIDlox\n");
    return out.finish();
}

QString vertexLines(const Model &model, QStringList &keys)
{
    const VertexNumbering numbering(model);
    const int vertices = numbering.vertexCount();
    const LineBuffer lines = linesText(0, vertices, [&numbering](LineBuffer &text, int first, int last) {
        writeVertexLines(text, numbering, first, last);
    });
    keys.clear();
    keys.reserve(vertices);
    char key[LineCapacity];
    for (int v = 0; v < vertices; ++v)
        keys.append(QString::fromLatin1(key, formatLine(key, "", numbering.vertex(v)) - 1)); // without "\n"
    return QString::fromLatin1(lines.text().data(), int(lines.text().size()));
}

QString normalLines(const Model &model)
{
    const LineBuffer lines = linesText(0, model.GetNTriangles(), [&model](LineBuffer &out, int first, int last) {
        writeNormalLines(out, model, first, last);
    });
    return QString::fromLatin1(lines.text().data(), int(lines.text().size()));
}

QString facetLines(const Model &model, const QStringList &keys)
{
    // First position of each key, as a search from the start of the list finds it.
    QHash<QString, int> positions;
    positions.reserve(keys.size());
    for (int i = 0; i < keys.size(); ++i) {
        if (!positions.contains(keys.at(i)))
            positions.insert(keys.at(i), i);
    }
    const auto vertexOf = [&](int t, int c) {
        char key[LineCapacity];
        const int length = formatLine(key, "", swappedCodes(model.GetTriangle(t).GetVertex(c))) - 1;
        return qint64(positions.value(QString::fromLatin1(key, length), -1) + 1);
    };
    const LineBuffer lines = linesText(0, model.GetNTriangles(), [&](LineBuffer &out, int first, int last) {
        writeFacetLines(out, first, last, vertexOf);
    });
    return QString::fromLatin1(lines.text().data(), int(lines.text().size()));
}

} // namespace ObjText
