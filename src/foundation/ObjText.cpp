#include "ObjText.h"

#include "OrderedWork.h"
#include "StlNumbers.h"

#include <QHash>
#include <QIODevice>
#include <QVector3D>

#include <algorithm>
#include <charconv>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace {

// Room for one OBJ line: "vn " and three numbers of at most 13 characters, or
// "f " and three references of two 10-digit numbers each.
const int LineCapacity = 128;
const size_t OutputChunkBytes = 1 << 20;

// Lines of text written straight into memory that is not cleared first;
// the owner makes sure each line fits.
class LineBuffer
{
public:
    explicit LineBuffer(size_t capacity)
        : bytes(new char[capacity])
        , capacity(capacity)
    {
    }

    char *line() { return bytes.get() + used; }
    void advance(int length) { used += size_t(length); }
    size_t room() const { return capacity - used; }
    void append(std::string_view text)
    {
        std::memcpy(line(), text.data(), text.size());
        used += text.size();
    }
    std::string_view text() const { return std::string_view(bytes.get(), used); }
    void clear() { used = 0; }

private:
    std::unique_ptr<char[]> bytes;
    size_t capacity;
    size_t used = 0;
};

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

// The lines of piece \a piece of \a items items.
template <typename Write>
LineBuffer pieceText(int piece, int items, const Write &write)
{
    return linesText(piece * ItemsPerPiece, std::min(items, (piece + 1) * ItemsPerPiece), write);
}

quint32 floatBits(float value)
{
    quint32 bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

size_t tableSizeFor(size_t entries)
{
    size_t size = 16;
    while (size < entries)
        size *= 2;
    return size;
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
// order of first appearance, in time linear in the number of corners, and
// keeps each vertex's codes for its "v" line. Corners are matched by the codes
// of their three numbers' text (equal codes, equal text), so distinct floats
// that share their six-digit text share a vertex.
//
// The table of all vertices outgrows the processor caches on large surfaces,
// so two things keep its slow look-ups few and overlapped: a small table of
// recently seen float bits answers the corners a mesh repeats within a few
// rows, and the remaining corners of a batch of triangles have their slots
// fetched while the batch is coded, before any of them is looked at.
class VertexNumbering
{
public:
    explicit VertexNumbering(const Model &model)
    {
        const int triangles = model.GetNTriangles();
        corners.reset(new quint32[size_t(triangles) * 3]); // every corner gets its number below
        table.resize(tableSizeFor(size_t(triangles)));
        for (int first = 0; first < triangles; first += BatchTriangles)
            numberBatch(model, first, std::min(first + BatchTriangles, triangles));
    }

    qint64 cornerNumber(int triangle, int corner) const { return corners[size_t(triangle) * 3 + size_t(corner)]; }
    int vertexCount() const { return int(vertexCodes.size()); }
    /// The codes of the vertex numbered \a index + 1, in the OBJ's order of axes.
    const Triple &vertex(int index) const { return vertexCodes[size_t(index)]; }

private:
    struct Slot {
        Triple key;
        quint32 number = 0; // 0: empty slot
    };
    // A slot of the vertex table: the vertex's number and 32 bits of its
    // hash, so most probes settle without reading the vertex's codes.
    struct TableSlot {
        quint32 tag = 0;
        quint32 number = 0; // 0: empty slot
    };
    struct Pending {
        size_t recentIndex;
        Triple bits;
        Triple codes;
        size_t hash;
        quint32 number;
    };
    // Marks a corner number, in the corners and the recent table, that is
    // still the index of a job of the current batch. Vertex numbers stay below
    // 2^31: a surface would need over 700 million triangles to reach it.
    static const quint32 WaitsOnJob = 0x80000000u;

    static const int BatchTriangles = 64;
    static const size_t RecentSlots = 1 << 14;

    void numberBatch(const Model &model, int first, int last)
    {
        pending.clear();
        const size_t firstCorner = size_t(first) * 3;
        const size_t endCorner = size_t(last) * 3;
        for (size_t corner = firstCorner; corner < endCorner; ++corner) {
            const QVector3D point = model.GetTriangle(int(corner / 3)).GetVertex(int(corner % 3));
            const Triple bits{floatBits(point.x()), floatBits(point.y()), floatBits(point.z())};
            const size_t recentIndex = (hashTriple(bits) >> 32) & (RecentSlots - 1);
            Slot &near = recent[recentIndex];
            // A number, or a job of this batch that the bits already wait on.
            if (near.number != 0 && near.key == bits) {
                corners[corner] = near.number;
                continue;
            }
            const Triple codes = swappedCodes(point);
            const size_t hash = hashTriple(codes);
            __builtin_prefetch(&table[hash & (table.size() - 1)]);
            const quint32 job = WaitsOnJob | quint32(pending.size());
            pending.push_back(Pending{recentIndex, bits, codes, hash, 0});
            near = Slot{bits, job};
            corners[corner] = job;
        }
        // In corner order, so new vertices are numbered by first appearance.
        for (size_t i = 0; i < pending.size(); ++i) {
            Pending &job = pending[i];
            job.number = numberOf(job.codes, job.hash);
            Slot &near = recent[job.recentIndex];
            if (near.number == (WaitsOnJob | quint32(i)))
                near.number = job.number;
        }
        for (size_t corner = firstCorner; corner < endCorner; ++corner) {
            if (corners[corner] & WaitsOnJob)
                corners[corner] = pending[corners[corner] & ~WaitsOnJob].number;
        }
    }

    quint32 numberOf(const Triple &codes, size_t hash)
    {
        const size_t mask = table.size() - 1;
        const quint32 tag = quint32(hash >> 32);
        size_t i = hash & mask;
        for (; table[i].number != 0; i = (i + 1) & mask) {
            if (table[i].tag == tag && vertexCodes[table[i].number - 1] == codes)
                return table[i].number;
        }
        vertexCodes.push_back(codes);
        const quint32 number = quint32(vertexCodes.size());
        table[i] = TableSlot{tag, number};
        if (vertexCodes.size() * 2 > table.size())
            grow();
        return number;
    }

    void grow()
    {
        std::vector<TableSlot> old(table.size() * 2);
        old.swap(table);
        const size_t mask = table.size() - 1;
        for (const TableSlot &slot : old) {
            if (slot.number == 0)
                continue;
            const size_t hash = hashTriple(vertexCodes[slot.number - 1]);
            size_t i = hash & mask;
            while (table[i].number != 0)
                i = (i + 1) & mask;
            table[i] = slot;
        }
    }

    std::unique_ptr<quint32[]> corners;
    std::vector<TableSlot> table;
    std::vector<Triple> vertexCodes; // by number - 1
    std::vector<Slot> recent = std::vector<Slot>(RecentSlots);
    std::vector<Pending> pending;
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
    out.append("# Created using TIDlox\n\n# Vertex Array\n");

    // The "vn" lines depend on nothing else: their first pieces are formatted
    // on helper threads while this thread numbers the vertices.
    OrderedPieces<LineBuffer> normals(pieceCount(triangles), [&model, triangles](int piece) {
        return pieceText(piece, triangles, [&model](LineBuffer &text, int first, int last) {
            writeNormalLines(text, model, first, last);
        });
    });
    normals.startMore();
    const VertexNumbering numbering(model);

    const int vertices = numbering.vertexCount();
    OrderedPieces<LineBuffer> vertexText(pieceCount(vertices), [&numbering, vertices](int piece) {
        return pieceText(piece, vertices, [&numbering](LineBuffer &text, int first, int last) {
            writeVertexLines(text, numbering, first, last);
        });
    });
    while (vertexText.hasNext())
        out.append(vertexText.takeNext().text());

    out.append("\n# Normal Array\n");
    while (normals.hasNext())
        out.append(normals.takeNext().text());

    out.append("\n# Facets\n");
    OrderedPieces<LineBuffer> facets(pieceCount(triangles), [&numbering, triangles](int piece) {
        return pieceText(piece, triangles, [&numbering](LineBuffer &text, int first, int last) {
            writeFacetLines(text, first, last, [&numbering](int t, int c) { return numbering.cornerNumber(t, c); });
        });
    });
    while (facets.hasNext())
        out.append(facets.takeNext().text());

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
