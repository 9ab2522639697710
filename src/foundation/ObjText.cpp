#include "ObjText.h"

#include "HugePages.h"
#include "LineBuffer.h"
#include "OrderedWork.h"
#include "StlNumbers.h"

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
// The corners are split by the hash of their codes into one part per
// processor, so equal corners fall into one part. Each part numbers its
// corners in corner order in a table small enough for the processor's
// caches, noting the corners where a vertex first appears; one pass in
// corner order over those notes then gives the vertices their numbers.
class VertexNumbering
{
public:
    explicit VertexNumbering(const Model &model)
    {
        const size_t count = size_t(model.GetNTriangles()) * 3;
        const int parts = count >= CornersPerPart ? std::min(helperThreadCount(), MaxParts) : 1;
        corners = HugePages::Array<quint32>(count);
        // The part of each corner. Read by every part while they number their
        // corners, so never written then: the corners where a vertex first
        // appears are marked in `corners`, which only the corner's part touches.
        HugePages::Array<quint8> partOf(count);
        const auto pointOf = [&model](size_t corner) {
            return model.GetTriangle(int(corner / 3)).GetVertex(int(corner % 3));
        };

        // cornersIn[range * parts + part]: the corners of a range that fall in a part.
        std::vector<size_t> cornersIn(size_t(parts) * size_t(parts), 0);
        runRanges(count, parts, [&](int range, size_t begin, size_t end) {
            RecentPoints recent;
            size_t *const counted = cornersIn.data() + size_t(range) * size_t(parts);
            for (size_t corner = begin; corner < end; ++corner) {
                const QVector3D point = pointOf(corner);
                quint32 part = 0;
                if (!recent.find(point, part)) {
                    part = quint32((quint64(hash32(swappedCodes(point))) * quint64(parts)) >> 32);
                    recent.put(point, part);
                }
                partOf[corner] = quint8(part);
                ++counted[part];
            }
        });
        std::vector<Part> numbered(static_cast<size_t>(parts));
        runEach(parts, [&](int part) {
            Part &own = numbered[size_t(part)];
            size_t owned = 0;
            for (int range = 0; range < parts; ++range)
                owned += cornersIn[size_t(range) * size_t(parts) + size_t(part)];
            own.prepare(owned);
            RecentPoints recent;
            for (size_t corner = 0; corner < count; ++corner) {
                if (partOf[corner] != part)
                    continue;
                const QVector3D point = pointOf(corner);
                quint32 local = 0;
                if (!recent.find(point, local)) {
                    bool first = false;
                    local = own.numberOf(swappedCodes(point), first);
                    recent.put(point, local);
                    if (first)
                        local |= FirstAppearance;
                }
                corners[corner] = local;
            }
        });

        // In corner order, so that vertices are numbered by first appearance:
        // each range of corners counts its first appearances, so it knows the
        // number its first one gets and can number them beside the others.
        std::vector<size_t> firstInRange(size_t(parts) + 1, 0);
        runRanges(count, parts, [&](int range, size_t begin, size_t end) {
            size_t found = 0;
            for (size_t corner = begin; corner < end; ++corner)
                found += (corners[corner] & FirstAppearance) != 0;
            firstInRange[size_t(range) + 1] = found;
        });
        for (size_t range = 1; range < firstInRange.size(); ++range)
            firstInRange[range] += firstInRange[range - 1];
        vertexCodes = HugePages::Array<Triple>(firstInRange.back());
        runRanges(count, parts, [&](int range, size_t begin, size_t end) {
            size_t number = firstInRange[size_t(range)];
            for (size_t corner = begin; corner < end; ++corner) {
                if (!(corners[corner] & FirstAppearance))
                    continue;
                corners[corner] &= ~FirstAppearance;
                Part &part = numbered[partOf[corner]];
                vertexCodes[number] = part.codes[corners[corner]];
                part.global[corners[corner]] = quint32(++number);
            }
        });
        runRanges(count, parts, [&](int, size_t begin, size_t end) {
            for (size_t corner = begin; corner < end; ++corner)
                corners[corner] = numbered[partOf[corner]].global[corners[corner]];
        });
    }

    qint64 cornerNumber(int triangle, int corner) const { return corners[size_t(triangle) * 3 + size_t(corner)]; }
    int vertexCount() const { return int(vertexCodes.size()); }
    /// The codes of the vertex numbered \a index + 1, in the OBJ's order of axes.
    const Triple &vertex(int index) const { return vertexCodes[size_t(index)]; }

private:
    // Surfaces with fewer corners are numbered on this thread alone.
    static constexpr size_t CornersPerPart = 1 << 16;
    // A part's local numbers stay far below it: a part never holds 2^31 vertices.
    static constexpr quint32 FirstAppearance = 0x80000000u;
    // A part number fits a byte.
    static constexpr int MaxParts = 64;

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
        void put(const QVector3D &point, quint32 value) { entries[slotOf(point)] = Entry{point, value, true}; }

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

    // The vertices of one part, numbered from 0 by first appearance.
    struct Part {
        /// Room for the vertices of \a corners corners, made on the part's own
        /// thread: there are never more, so nothing is moved as the part fills.
        void prepare(size_t corners)
        {
            // Mostly untouched when vertices are shared, so on plain pages.
            codes = HugePages::Array<Triple>(corners, false);
            global = HugePages::Array<quint32>(corners, false);
            // A closed surface has about one vertex per six corners.
            table.assign(tableSizeFor(corners / 6), 0);
        }

        quint32 numberOf(const Triple &key, bool &first)
        {
            const size_t mask = table.size() - 1;
            size_t i = hash32(key) & mask;
            for (; table[i] != 0; i = (i + 1) & mask) {
                if (codes[table[i] - 1] == key)
                    return table[i] - 1;
            }
            first = true;
            codes[vertices] = key;
            global[vertices] = 0;
            table[i] = quint32(++vertices);
            if (vertices * 2 > table.size())
                grow();
            return quint32(vertices - 1);
        }

        void grow()
        {
            std::vector<quint32> old(table.size() * 2);
            old.swap(table);
            const size_t mask = table.size() - 1;
            for (quint32 slot : old) {
                if (slot == 0)
                    continue;
                size_t i = hash32(codes[slot - 1]) & mask;
                while (table[i] != 0)
                    i = (i + 1) & mask;
                table[i] = slot;
            }
        }

        static size_t tableSizeFor(size_t entries)
        {
            size_t size = 16;
            while (size < entries * 2)
                size *= 2;
            return size;
        }

        std::vector<quint32> table;       ///< local number + 1; 0: empty
        HugePages::Array<Triple> codes;   ///< by local number
        HugePages::Array<quint32> global; ///< the vertex number of each local one
        size_t vertices = 0;
    };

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

bool write(const Model &model, QIODevice &device)
{
    const int triangles = model.GetNTriangles();
    ChunkedWriter out(device);
    PiecePool pool;
    out.append("# Created using TIDlox\n\n# Vertex Array\n");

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
