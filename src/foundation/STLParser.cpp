#include "STLParser.h"

#include "SharedConstants.h"

#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSaveFile>
#include <QVector3D>
#include <QtEndian>

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

namespace {

const char *const MsgBadModel = "Something wrong with the model";

const qint64 BinaryHeaderBytes = 80;
const qint64 BinaryRecordBytes = 50;
// Records decoded per read, so a large file is neither read whole nor record by record.
const int RecordsPerChunk = 4096;
// Room for one OBJ line: "vn " and three numbers of at most 13 characters, or
// "f " and three references of two 10-digit numbers each.
const int LineCapacity = 128;
const size_t OutputChunkBytes = 1 << 20;

void reportBadModel()
{
    qDebug("%s", MsgBadModel);
}

float floatFromLittleEndian(const uchar *bytes)
{
    const quint32 bits = qFromLittleEndian<quint32>(bytes);
    float value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

QVector3D vectorFromLittleEndian(const uchar *bytes)
{
    return QVector3D(floatFromLittleEndian(bytes),
                     floatFromLittleEndian(bytes + 4),
                     floatFromLittleEndian(bytes + 8));
}

bool isFinite(const QVector3D &point)
{
    return std::isfinite(point.x()) && std::isfinite(point.y()) && std::isfinite(point.z());
}

// White space that trimming removes from the ends of a line ('\n' ends it).
bool isTrimmedSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\v' || c == '\f' || c == '\r';
}

// True when the first blank-separated word of the first line (leading white
// space skipped, cut at a zero byte) contains "solid". An ASCII file is left
// positioned after its first line. Only the first word is kept, so a binary
// file without a line feed is not read into memory whole.
bool firstLineLooksAscii(QFile &file)
{
    QByteArray word;
    bool leading = true;
    bool wordDone = false;
    bool found = false;
    char buffer[4096];
    for (;;) {
        const qint64 got = file.readLine(buffer, sizeof buffer);
        if (got <= 0)
            break;
        for (qint64 i = 0; i < got && !wordDone; ++i) {
            const char c = buffer[i];
            if (leading && isTrimmedSpace(c))
                continue;
            leading = false;
            if (c == ' ' || c == '\0' || c == '\n')
                wordDone = true;
            else
                word.append(c);
        }
        if (!found && word.contains("solid")) {
            found = true;
            word.clear();
            wordDone = true;
        }
        if (buffer[got - 1] == '\n')
            break;
        if (wordDone && !found)
            break;
    }
    return found || word.contains("solid");
}

int copyText(char *out, const char *text)
{
    const size_t length = std::strlen(text);
    std::memcpy(out, text, length);
    return int(length);
}

// Writes \a value exactly as QString::number(value, 'g', 6) does (six
// significant digits, ties away from zero, "nan", "inf", "0" for -0), several
// times faster. Returns the number of characters written (at most 13).
int formatNumber(char *out, double value)
{
    if (std::isnan(value))
        return copyText(out, "nan");
    if (std::isinf(value))
        return copyText(out, value < 0 ? "-inf" : "inf");
    if (value == 0.0) {
        out[0] = '0';
        return 1;
    }

    // 17 correctly rounded digits: [-]d.dddddddddddddddde(+|-)dd[d]
    char scientific[40];
    const std::to_chars_result result =
        std::to_chars(scientific, scientific + sizeof scientific, value, std::chars_format::scientific, 16);
    const char *p = scientific;
    const bool negative = *p == '-';
    if (negative)
        ++p;
    char digits[17];
    digits[0] = p[0];
    std::memcpy(digits + 1, p + 2, 16);
    const char *e = p + 18;
    int exponent = 0;
    for (const char *d = e + 2; d < result.ptr; ++d)
        exponent = exponent * 10 + (*d - '0');
    if (e[1] == '-')
        exponent = -exponent;

    // Digits 7 to 17 reading exactly one half may come from a value just below
    // the tie; Qt settles those rare cases from the exact binary value.
    if (std::memcmp(digits + 6, "50000000000", 11) == 0) {
        const QByteArray text = QString::number(value, 'g', 6).toLatin1();
        std::memcpy(out, text.constData(), size_t(text.size()));
        return text.size();
    }

    char kept[6];
    std::memcpy(kept, digits, sizeof kept);
    if (digits[6] >= '5') {
        int i = 5;
        while (i >= 0 && kept[i] == '9') {
            kept[i] = '0';
            --i;
        }
        if (i < 0) {
            kept[0] = '1';
            ++exponent;
        } else {
            ++kept[i];
        }
    }
    int count = 6;
    while (count > 1 && kept[count - 1] == '0')
        --count;

    char *o = out;
    if (negative)
        *o++ = '-';
    if (exponent < -4 || exponent >= 6) {
        *o++ = kept[0];
        if (count > 1) {
            *o++ = '.';
            std::memcpy(o, kept + 1, size_t(count - 1));
            o += count - 1;
        }
        *o++ = 'e';
        *o++ = exponent < 0 ? '-' : '+';
        int magnitude = std::abs(exponent);
        if (magnitude >= 100) {
            *o++ = char('0' + magnitude / 100);
            magnitude %= 100;
        }
        *o++ = char('0' + magnitude / 10);
        *o++ = char('0' + magnitude % 10);
    } else if (exponent >= 0) {
        for (int i = 0; i <= exponent; ++i)
            *o++ = i < count ? kept[i] : '0';
        if (count > exponent + 1) {
            *o++ = '.';
            for (int i = exponent + 1; i < count; ++i)
                *o++ = kept[i];
        }
    } else {
        *o++ = '0';
        *o++ = '.';
        for (int i = 0; i < -exponent - 1; ++i)
            *o++ = '0';
        std::memcpy(o, kept, size_t(count));
        o += count;
    }
    return int(o - out);
}

// The OBJ carries y and z swapped: "x z y".
int formatSwapped(char *out, const QVector3D &v)
{
    char *o = out;
    o += formatNumber(o, double(v.x()));
    *o++ = ' ';
    o += formatNumber(o, double(v.z()));
    *o++ = ' ';
    o += formatNumber(o, double(v.y()));
    return int(o - out);
}

int formatNormalLine(char *out, const QVector3D &normal)
{
    char *o = out;
    *o++ = 'v';
    *o++ = 'n';
    *o++ = ' ';
    o += formatSwapped(o, normal);
    *o++ = '\n';
    return int(o - out);
}

char *appendReference(char *o, qint64 vertex, qint64 triangle)
{
    o = std::to_chars(o, o + 24, vertex).ptr;
    *o++ = '/';
    *o++ = '/';
    return std::to_chars(o, o + 24, triangle).ptr;
}

// "f a//t c//t b//t": corners 0, 2, 1, so the swapped axes keep the facet's orientation.
int formatFacetLine(char *out, const qint64 vertices[3], qint64 triangle)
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

// Numbers the corners of a model by the text of their OBJ vertex, from 1 in
// order of first appearance, in time linear in the number of corners. Corners
// with identical float bits are matched without formatting; a new bit pattern
// is formatted once and matched by its text, since distinct floats can share
// their six-digit text.
class VertexNumbering
{
public:
    explicit VertexNumbering(const Model &model)
    {
        const int triangles = model.GetNTriangles();
        corners.resize(size_t(triangles) * 3);
        bitsTable.resize(tableSizeFor(size_t(triangles)));
        textTable.resize(tableSizeFor(size_t(triangles)));
        for (int t = 0; t < triangles; ++t) {
            // The table outgrows the caches on large surfaces: ask for the
            // slots of a triangle a little ahead while this one is numbered.
            if (t + PrefetchDistance < triangles)
                prefetch(model.GetTriangle(t + PrefetchDistance));
            const STLTriangle triangle = model.GetTriangle(t);
            for (int c = 0; c < 3; ++c)
                corners[size_t(t) * 3 + size_t(c)] = numberOf(triangle.GetVertex(c));
        }
    }

    /// "v <key>\n" per vertex, in numbering order.
    const std::string &vertexLines() const { return lines; }
    int vertexCount() const { return int(lineStarts.size()); }
    /// The text of vertex \a number (from 1).
    std::string_view key(quint32 number) const
    {
        const size_t start = lineStarts[number - 1] + 2;
        const size_t end = number < lineStarts.size() ? lineStarts[number] - 1 : lines.size() - 1;
        return std::string_view(lines).substr(start, end - start);
    }
    qint64 cornerNumber(int triangle, int corner) const { return corners[size_t(triangle) * 3 + size_t(corner)]; }

private:
    struct BitsSlot {
        quint32 x = 0;
        quint32 y = 0;
        quint32 z = 0;
        quint32 number = 0; // 0: empty slot
    };
    struct TextSlot {
        quint32 number = 0; // 0: empty slot
        quint32 hash = 0;
    };

    static size_t hashBits(quint32 x, quint32 y, quint32 z)
    {
        quint64 h = quint64(x) * 0x9E3779B97F4A7C15ull;
        h = (h ^ (h >> 29)) + quint64(y) * 0xC2B2AE3D27D4EB4Full;
        h = (h ^ (h >> 31)) + quint64(z) * 0x165667B19E3779F9ull;
        h ^= h >> 32;
        h *= 0xD6E8FEB86659FD93ull;
        h ^= h >> 32;
        return size_t(h);
    }

    static quint32 hashText(const char *text, int length)
    {
        quint32 h = 2166136261u;
        for (int i = 0; i < length; ++i) {
            h ^= uchar(text[i]);
            h *= 16777619u;
        }
        return h;
    }

    static const int PrefetchDistance = 16;

    void prefetch(const STLTriangle &triangle) const
    {
        const size_t mask = bitsTable.size() - 1;
        for (int c = 0; c < 3; ++c) {
            const QVector3D point = triangle.GetVertex(c);
            const size_t i = hashBits(floatBits(point.x()), floatBits(point.y()), floatBits(point.z())) & mask;
            __builtin_prefetch(&bitsTable[i]);
        }
    }

    quint32 numberOf(const QVector3D &point)
    {
        const quint32 x = floatBits(point.x());
        const quint32 y = floatBits(point.y());
        const quint32 z = floatBits(point.z());
        const size_t mask = bitsTable.size() - 1;
        size_t i = hashBits(x, y, z) & mask;
        for (; bitsTable[i].number != 0; i = (i + 1) & mask) {
            const BitsSlot &slot = bitsTable[i];
            if (slot.x == x && slot.y == y && slot.z == z)
                return slot.number;
        }
        const quint32 number = numberOfText(point);
        bitsTable[i] = BitsSlot{x, y, z, number};
        if (++bitsUsed * 2 > bitsTable.size())
            growBits();
        return number;
    }

    quint32 numberOfText(const QVector3D &point)
    {
        char text[LineCapacity];
        const int length = formatSwapped(text, point);
        const std::string_view wanted(text, size_t(length));
        const quint32 hash = hashText(text, length);
        const size_t mask = textTable.size() - 1;
        size_t i = hash & mask;
        for (; textTable[i].number != 0; i = (i + 1) & mask) {
            const TextSlot &slot = textTable[i];
            if (slot.hash == hash && key(slot.number) == wanted)
                return slot.number;
        }
        lineStarts.push_back(lines.size());
        lines.append("v ", 2);
        lines.append(text, size_t(length));
        lines.push_back('\n');
        const quint32 number = quint32(lineStarts.size());
        textTable[i] = TextSlot{number, hash};
        if (++textUsed * 2 > textTable.size())
            growText();
        return number;
    }

    void growBits()
    {
        std::vector<BitsSlot> old(bitsTable.size() * 2);
        old.swap(bitsTable);
        const size_t mask = bitsTable.size() - 1;
        for (const BitsSlot &slot : old) {
            if (slot.number == 0)
                continue;
            size_t i = hashBits(slot.x, slot.y, slot.z) & mask;
            while (bitsTable[i].number != 0)
                i = (i + 1) & mask;
            bitsTable[i] = slot;
        }
    }

    void growText()
    {
        std::vector<TextSlot> old(textTable.size() * 2);
        old.swap(textTable);
        const size_t mask = textTable.size() - 1;
        for (const TextSlot &slot : old) {
            if (slot.number == 0)
                continue;
            size_t i = slot.hash & mask;
            while (textTable[i].number != 0)
                i = (i + 1) & mask;
            textTable[i] = slot;
        }
    }

    std::string lines;
    std::vector<size_t> lineStarts;
    std::vector<quint32> corners;
    std::vector<BitsSlot> bitsTable;
    std::vector<TextSlot> textTable;
    size_t bitsUsed = 0;
    size_t textUsed = 0;
};

// Collects output in large pieces so a big OBJ is written in few calls.
class ChunkedWriter
{
public:
    explicit ChunkedWriter(QIODevice &device)
        : device(device)
    {
        buffer.reserve(OutputChunkBytes + LineCapacity);
    }

    void append(const char *text, size_t length)
    {
        if (length >= OutputChunkBytes) {
            flush();
            writeOut(text, length);
            return;
        }
        buffer.append(text, length);
        if (buffer.size() >= OutputChunkBytes)
            flush();
    }

    void append(const char *text) { append(text, std::strlen(text)); }

    /// False when any write failed.
    bool finish()
    {
        flush();
        return ok;
    }

private:
    void flush()
    {
        writeOut(buffer.data(), buffer.size());
        buffer.clear();
    }

    void writeOut(const char *text, size_t length)
    {
        if (ok && length > 0)
            ok = device.write(text, qint64(length)) == qint64(length);
    }

    QIODevice &device;
    std::string buffer;
    bool ok = true;
};

} // namespace

Model STLParser::loadSTL(const QString &folder, const QString &name) const
{
    Model model;
    if (folder.isNull() || name.isNull())
        return model;

    QFile file(folder + SeparatorFile + name + Extension.stl);
    if (!file.open(QIODevice::ReadOnly))
        return model;

    parser_status status = PARSER_OK;
    if (firstLineLooksAscii(file))
        model = readStlFile_ASCII(file, status);
    else
        model = readStlFile_BINARY(file);

    if (status == PARSER_MALFORMED) {
        model.DeInitialize();
        reportBadModel();
    }
    file.close();
    return model;
}

Model STLParser::readStlFile_ASCII(QFile &file, parser_status &status) const
{
    Model model;
    STLTriangle triangle;
    int corner = 0;

    const auto readPoint = [&status](const QStringList &words, QVector3D &point) {
        bool okX = false;
        bool okY = false;
        bool okZ = false;
        point = QVector3D(words.at(1).toFloat(&okX), words.at(2).toFloat(&okY), words.at(3).toFloat(&okZ));
        if (!okX || !okY || !okZ)
            status = PARSER_MALFORMED;
        return status != PARSER_MALFORMED;
    };

    while (!file.atEnd() && status != PARSER_MALFORMED) {
        QByteArray bytes = file.readLine().trimmed();
        const int zero = bytes.indexOf('\0');
        if (zero >= 0)
            bytes.truncate(zero);
        const QString line = QString::fromLatin1(bytes);
        const QStringList words = line.split(Separator.blank, Qt::SkipEmptyParts);
        if (words.isEmpty())
            continue;

        const QString &first = words.first();
        if (first == QLatin1String("solid")) {
            if (words.size() > 1)
                model.SetName(words.mid(1).join(Separator.blank));
        } else if (line.startsWith(QLatin1String("facet normal"))) {
            QVector3D normal;
            if (words.size() != 5 || !readPoint(words.mid(1), normal)) {
                status = PARSER_MALFORMED;
                return model;
            }
            triangle.Reset();
            triangle.SetNormal(normal.x(), normal.y(), normal.z());
        } else if (line.startsWith(QLatin1String("outer loop"))) {
            corner = 0;
        } else if (first == QLatin1String("vertex")) {
            QVector3D point;
            // A corner that is not a finite number would poison the bounds and the OBJ.
            if (words.size() != 4 || !readPoint(words, point) || !isFinite(point) || corner > 2) {
                status = PARSER_MALFORMED;
                return model;
            }
            triangle.SetVertex(corner, point);
            ++corner;
        } else if (first == QLatin1String("endloop")) {
            if (words.size() != 1) {
                status = PARSER_MALFORMED;
                return model;
            }
        } else if (first == QLatin1String("endfacet")) {
            if (words.size() != 1) {
                status = PARSER_MALFORMED;
                return model;
            }
            model.AddTriangle(triangle);
            triangle.Reset();
        }
    }
    return model;
}

Model STLParser::readStlFile_BINARY(QFile &file) const
{
    Model model;
    file.setTextModeEnabled(false);

    // The count is checked against the file size before anything is
    // allocated: a truncated file or a count of billions is refused at once.
    const qint64 size = file.size();
    uchar countBytes[4];
    if (size < BinaryHeaderBytes + 4 || !file.seek(BinaryHeaderBytes)
        || file.read(reinterpret_cast<char *>(countBytes), 4) != 4) {
        reportBadModel();
        return model;
    }
    const quint32 count = qFromLittleEndian<quint32>(countBytes);
    const quint64 available = quint64(size - BinaryHeaderBytes - 4) / BinaryRecordBytes;
    if (count > available || count > quint32(std::numeric_limits<int>::max())) {
        reportBadModel();
        return model;
    }
    if (count == 0)
        return model;

    model.ReserveTriangles(int(count));
    QByteArray chunk;
    quint32 remaining = count;
    STLTriangle triangle;
    while (remaining > 0) {
        const int records = int(qMin<quint32>(remaining, RecordsPerChunk));
        chunk.resize(records * int(BinaryRecordBytes));
        if (file.read(chunk.data(), chunk.size()) != chunk.size()) {
            model.DeInitialize();
            reportBadModel();
            return model;
        }
        const uchar *record = reinterpret_cast<const uchar *>(chunk.constData());
        for (int r = 0; r < records; ++r, record += BinaryRecordBytes) {
            const QVector3D normal = vectorFromLittleEndian(record);
            triangle.SetNormal(normal.x(), normal.y(), normal.z());
            for (int c = 0; c < 3; ++c) {
                const QVector3D point = vectorFromLittleEndian(record + 12 * (c + 1));
                if (!isFinite(point)) {
                    model.DeInitialize();
                    reportBadModel();
                    return model;
                }
                triangle.SetVertex(c, point);
            }
            // Bytes 48 and 49, the attribute field, carry nothing we use.
            model.AddTriangle(triangle);
            triangle.Reset();
        }
        remaining -= quint32(records);
    }
    return model;
}

bool STLParser::readVectorBinary(QFile &file, QVector3D &vector) const
{
    uchar bytes[12];
    if (file.read(reinterpret_cast<char *>(bytes), sizeof bytes) != qint64(sizeof bytes))
        return false;
    vector = vectorFromLittleEndian(bytes);
    return true;
}

void STLParser::createOBJ_fromSTL(const Model &model, const QString &pathObj) const
{
    // An existing twin is never replaced, even when the STL changed.
    if (QFileInfo::exists(pathObj))
        return;

    QSaveFile file(pathObj);
    if (!file.open(QIODevice::WriteOnly))
        return;

    // Same text as the three write*Array functions give, streamed in pieces so
    // a surface of millions of triangles never holds its OBJ text in memory.
    ChunkedWriter out(file);
    out.append("# Created using TIDlox\n\n# Vertex Array\n");
    {
        const VertexNumbering numbering(model);
        out.append(numbering.vertexLines().data(), numbering.vertexLines().size());
        out.append("\n# Normal Array\n");

        char line[LineCapacity];
        const int triangles = model.GetNTriangles();
        for (int t = 0; t < triangles; ++t)
            out.append(line, size_t(formatNormalLine(line, model.GetTriangle(t).GetNormal())));
        out.append("\n# Facets\n");

        for (int t = 0; t < triangles; ++t) {
            const qint64 vertices[3] = {numbering.cornerNumber(t, 0), numbering.cornerNumber(t, 1),
                                        numbering.cornerNumber(t, 2)};
            out.append(line, size_t(formatFacetLine(line, vertices, t + 1)));
        }
    }
    out.append("\n\n# Thankyou for using TIDlox\n");

    if (out.finish())
        file.commit();
    else
        file.cancelWriting();
}

QString STLParser::writeVertexArray(Model model, QStringList &keys) const
{
    keys.clear();
    const VertexNumbering numbering(model);
    keys.reserve(numbering.vertexCount());
    for (int number = 1; number <= numbering.vertexCount(); ++number) {
        const std::string_view key = numbering.key(quint32(number));
        keys.append(QString::fromLatin1(key.data(), int(key.size())));
    }
    const std::string &lines = numbering.vertexLines();
    return QString::fromLatin1(lines.data(), int(lines.size()));
}

QString STLParser::writeNormalArray(Model model) const
{
    std::string text;
    char line[LineCapacity];
    for (int t = 0; t < model.GetNTriangles(); ++t)
        text.append(line, size_t(formatNormalLine(line, model.GetTriangle(t).GetNormal())));
    return QString::fromLatin1(text.data(), int(text.size()));
}

QString STLParser::writeFacets(Model model, const QStringList &keys) const
{
    // First position of each key, as a search from the start of the list finds it.
    QHash<QString, int> positions;
    positions.reserve(keys.size());
    for (int i = 0; i < keys.size(); ++i) {
        if (!positions.contains(keys.at(i)))
            positions.insert(keys.at(i), i);
    }

    std::string text;
    char line[LineCapacity];
    char key[LineCapacity];
    for (int t = 0; t < model.GetNTriangles(); ++t) {
        const STLTriangle triangle = model.GetTriangle(t);
        qint64 vertices[3];
        for (int c = 0; c < 3; ++c) {
            const int length = formatSwapped(key, triangle.GetVertex(c));
            vertices[c] = positions.value(QString::fromLatin1(key, length), -1) + 1;
        }
        text.append(line, size_t(formatFacetLine(line, vertices, t + 1)));
    }
    return QString::fromLatin1(text.data(), int(text.size()));
}
