#include "StlAsciiLines.h"

#include "StlNumbers.h"

#include <QtAlgorithms>
#include <QtEndian>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace {

using StlAsciiLines::Fault;

// Bytes first read past a range's end to finish its last line.
const qint64 TailBytes = 4096;
// Blocks each helper may have ready: the reader stops once to make room for
// the whole surface (see Model::ReserveTriangles), and the helpers read on
// meanwhile.
const int BlocksAheadPerHelper = 4;

bool isSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

std::string_view cleanLine(std::string_view line)
{
    while (!line.empty() && isSpace(line.front()))
        line.remove_prefix(1);
    while (!line.empty() && isSpace(line.back()))
        line.remove_suffix(1);
    const size_t zero = line.find('\0');
    return zero == std::string_view::npos ? line : line.substr(0, zero);
}

// The words of a line: all counted, the first few kept (no rule reads more).
struct Words {
    static const int Kept = 5;
    std::string_view word[Kept];
    int count = 0;
};

// The first blank at or after \a p, or \a end. Eight bytes at a time: most
// words are numbers of a dozen characters, and a byte at a time the scan
// took a sixth of the reading.
const char *wordEnd(const char *p, const char *end)
{
    constexpr quint64 Ones = 0x0101010101010101ull;
    constexpr quint64 Blanks = 0x2020202020202020ull;
    constexpr quint64 Highs = 0x8080808080808080ull;
    for (; end - p >= 8; p += 8) {
        const quint64 x = qFromLittleEndian<quint64>(p) ^ Blanks; // a zero byte where a blank is
        // The lowest byte flagged is the first zero byte (bytes above it may be flagged wrongly).
        const quint64 zero = (x - Ones) & ~x & Highs;
        if (zero != 0)
            return p + (qCountTrailingZeroBits(zero) >> 3);
    }
    while (p < end && *p != ' ')
        ++p;
    return p;
}

void splitWords(std::string_view line, Words &words)
{
    words.count = 0;
    const char *p = line.data();
    const char *const end = p + line.size();
    while (p < end) {
        if (*p == ' ') {
            ++p;
            continue;
        }
        const char *const start = p;
        p = wordEnd(p, end);
        if (words.count < Words::Kept)
            words.word[words.count] = std::string_view(start, size_t(p - start));
        ++words.count;
    }
}

// Words \a first to \a first + 2 as the numbers of \a line.
bool readNumbers(const Words &words, int first, StlAsciiLines::Line &line)
{
    return StlNumbers::readFloat(words.word[first], line.x) && StlNumbers::readFloat(words.word[first + 1], line.y)
        && StlNumbers::readFloat(words.word[first + 2], line.z);
}

// The words of \a line after its first, joined by single blanks.
std::string wordsAfterFirst(std::string_view line)
{
    std::string text;
    int word = 0;
    for (size_t i = 0; i < line.size(); ++i) {
        if (line[i] == ' ')
            continue;
        if (i == 0 || line[i - 1] == ' ')
            ++word;
        if (word < 2)
            continue;
        if (!text.empty() && line[i - 1] == ' ')
            text.push_back(' ');
        text.push_back(line[i]);
    }
    return text;
}

using StlAsciiLines::Kind;

// Appends the \a count bytes at \a offset to \a text; false when they could
// not all be read (the file failed or shrank while it was being read).
bool readExactly(const StlAsciiLines::ReadAt &readAt, qint64 offset, qint64 count, LineBuffer &text)
{
    text.ensureRoom(size_t(count));
    const qint64 got = readAt(offset, text.line(), count);
    text.advance(size_t(std::max<qint64>(got, 0)));
    return got == count;
}

enum class RangeRead { Read, Failed, LineTooLong };

// Sets \a lines to the lines of a text of \a size bytes that start in
// [\a begin, \a end), the last one read to its end, as read into \a text.
// A last line longer than MaxLineBytes is left out and told by the result,
// so a file of one endless line is neither read nor held whole.
RangeRead readLinesStartingIn(const StlAsciiLines::ReadAt &readAt, qint64 begin, qint64 end, qint64 size,
                              LineBuffer &text, std::string_view &lines)
{
    // From the byte before the range: a line starts at begin only when that byte ends one.
    const qint64 from = std::max<qint64>(begin - 1, 0);
    if (!readExactly(readAt, from, end - from, text))
        return RangeRead::Failed;
    size_t first = 0;
    if (begin > 0) {
        const size_t feed = text.text().substr(0, size_t(end - 1 - from)).find('\n');
        if (feed == std::string_view::npos) {
            lines = std::string_view(); // the range lies inside a line that started before it
            return RangeRead::Read;
        }
        first = feed + 1;
    }

    // The last line is read to its end, in growing steps for a long one.
    const size_t lastFeed = text.text().rfind('\n');
    const size_t lastLine = lastFeed == std::string_view::npos || lastFeed < first ? first : lastFeed + 1;
    size_t stop = text.text().size();
    qint64 step = TailBytes;
    for (qint64 at = end; text.text().back() != '\n' && at < size; step *= 2) {
        if (qint64(text.text().size() - lastLine) > StlAsciiLines::MaxLineBytes) {
            lines = text.text().substr(first, lastLine - first);
            return RangeRead::LineTooLong;
        }
        const size_t had = text.text().size();
        const qint64 count = std::min(step, size - at);
        if (!readExactly(readAt, at, count, text))
            return RangeRead::Failed;
        at += count;
        const size_t feed = text.text().find('\n', had);
        stop = feed == std::string_view::npos ? text.text().size() : feed + 1;
        if (feed != std::string_view::npos)
            break;
    }
    if (qint64(stop - lastLine) > StlAsciiLines::MaxLineBytes + 1) {
        lines = text.text().substr(first, lastLine - first);
        return RangeRead::LineTooLong;
    }
    lines = text.text().substr(first, stop - first);
    return RangeRead::Read;
}

// The lines most files are made of: "vertex" or "facet normal" and three
// numbers in C's "%e" form one blank apart, with blanks before and at most a
// "\r" after, read without splitting the line into words. False for any
// other line, which classifyLine() reads.
bool readCommonLine(std::string_view text, StlAsciiLines::Line &line)
{
    const size_t start = text.find_first_not_of(' ');
    if (start == std::string_view::npos)
        return false;
    text.remove_prefix(start);
    if (text.back() == '\r')
        text.remove_suffix(1);
    Kind kind = Kind::Vertex;
    if (text.substr(0, 7) == "vertex ") {
        text.remove_prefix(7);
    } else if (text.substr(0, 13) == "facet normal ") {
        kind = Kind::Normal;
        text.remove_prefix(13);
    } else {
        return false;
    }
    float values[3];
    for (int i = 0; i < 3; ++i) {
        const size_t length = !text.empty() && text.front() == '-' ? 13 : 12;
        if (text.size() < length || !StlNumbers::readPrintfFloat(text.substr(0, length), values[i]))
            return false;
        text.remove_prefix(length);
        if (i < 2) {
            if (text.empty() || text.front() != ' ')
                return false;
            text.remove_prefix(1);
        }
    }
    if (!text.empty())
        return false;
    // A corner out of bounds is left to classifyLine, which says why.
    if (kind == Kind::Vertex && !StlAsciiLines::isUsableCorner(values[0], values[1], values[2]))
        return false;
    line = StlAsciiLines::Line{kind, Fault::None, values[0], values[1], values[2]};
    return true;
}

// What \a text (one cleaned line) asks, with the name of a Solid line; false
// for a line the reader passes over. \a words is room for the line's words,
// kept from line to line: clearing it for each line cost a fifth of the
// classification.
bool classifyLine(std::string_view text, StlAsciiLines::Line &line, std::string &name, Words &words)
{
    splitWords(text, words);
    if (words.count == 0)
        return false;

    line = StlAsciiLines::Line{Kind::Malformed, Fault::Line};
    const std::string_view first = words.word[0];
    if (first == "vertex") {
        // A corner that is not a finite number, or one so far out that the
        // extent overflows, would poison the bounds, the OBJ and OpenFOAM.
        if (words.count == 4 && readNumbers(words, 1, line)) {
            if (StlAsciiLines::isUsableCorner(line.x, line.y, line.z)) {
                line.kind = Kind::Vertex;
                line.fault = Fault::None;
            } else {
                line.fault = StlAsciiLines::cornerFault(line.x, line.y, line.z);
            }
        }
    } else if (first == "solid") {
        line.kind = Kind::Solid;
        name = words.count > 1 ? wordsAfterFirst(text) : std::string();
    } else if (text.substr(0, 12) == "facet normal") {
        if (words.count == 5 && readNumbers(words, 2, line)) {
            line.kind = Kind::Normal;
            line.fault = Fault::None;
        }
    } else if (text.substr(0, 10) == "outer loop") {
        line.kind = Kind::OuterLoop;
        line.fault = Fault::None;
    } else if (first == "endloop") {
        return words.count != 1; // a second word is refused
    } else if (first == "endfacet") {
        if (words.count == 1) {
            line.kind = Kind::EndFacet;
            line.fault = Fault::None;
        }
    } else {
        return false; // endsolid lines, comments, other words
    }
    return true;
}

// Whether the state a lead is applied to still shows through it: the
// triangle is known again after a "facet normal" or an "endfacet", the
// corner after an "outer loop"; a vertex set at an unknown corner makes the
// triangle unknown again.
class LeadWatch
{
public:
    explicit LeadWatch(bool startKnown)
        : triangleKnown(startKnown)
        , cornerKnown(startKnown)
    {
    }

    /// True once the state no longer depends on the one at the start.
    bool settledBy(Kind kind)
    {
        switch (kind) {
        case Kind::Normal:
        case Kind::EndFacet:
            triangleKnown = true;
            break;
        case Kind::OuterLoop:
            cornerKnown = true;
            break;
        case Kind::Vertex:
            triangleKnown = triangleKnown && cornerKnown;
            break;
        default:
            break;
        }
        return triangleKnown && cornerKnown;
    }

private:
    bool triangleKnown;
    bool cornerKnown;
};

} // namespace

namespace StlAsciiLines {

Fault cornerFault(float x, float y, float z)
{
    if (!std::isfinite(x) || !std::isfinite(y) || !std::isfinite(z))
        return Fault::NotFinite;
    return isUsableCorner(x, y, z) ? Fault::None : Fault::TooLarge;
}

Step advance(const Line &line, FacetState &state, STLTriangle &done)
{
    switch (line.kind) {
    case Kind::Solid:
        break;
    case Kind::Normal:
        state.triangle.Reset();
        state.triangle.SetNormal(line.x, line.y, line.z);
        break;
    case Kind::OuterLoop:
        state.corner = 0;
        break;
    case Kind::Vertex:
        if (state.corner > 2)
            return Step::Refused;
        state.triangle.SetVertex(state.corner, QVector3D(line.x, line.y, line.z));
        ++state.corner;
        break;
    case Kind::EndFacet:
        done = state.triangle;
        state.triangle.Reset();
        return Step::Facet;
    case Kind::Malformed:
        return Step::Refused;
    }
    return Step::Nothing;
}

void Block::clear()
{
    lines.clear();
    facets.clear();
    name.clear();
    leadNames.clear();
    settled = false;
    refused = false;
    fault = Fault::None;
    state = FacetState();
    bytes = 0;
}

void classifyInto(std::string_view text, Block &block, bool startKnown)
{
    block.bytes = text.size();
    block.facets.reserve(text.size() / 128); // a facet takes 200 bytes or more
    block.settled = startKnown;
    LeadWatch lead(startKnown);
    Line line{Kind::Malformed};
    std::string name;
    Words words;
    STLTriangle done;
    while (!text.empty()) {
        const size_t feed = text.find('\n');
        const size_t length = feed == std::string_view::npos ? text.size() : feed;
        const std::string_view raw = text.substr(0, length);
        const bool counts = readCommonLine(raw, line) || classifyLine(cleanLine(raw), line, name, words);
        text.remove_prefix(feed == std::string_view::npos ? text.size() : feed + 1);
        if (!counts)
            continue;
        if (line.kind == Kind::Solid) {
            // The last name before the end, or before a line refused, counts.
            if (name.empty())
                continue;
            if (block.settled)
                block.name = name;
            else
                block.leadNames.emplace_back(block.lines.size(), name);
            continue;
        }
        if (!block.settled) {
            // The reader applies the lead in its own state; this one follows
            // along so that it holds the same state once settled.
            block.lines.push_back(line);
            if (line.kind == Kind::Malformed)
                return;
            advance(line, block.state, done);
            block.settled = lead.settledBy(line.kind);
            continue;
        }
        const Step step = advance(line, block.state, done);
        if (step == Step::Facet)
            block.facets.push_back(done);
        if (step == Step::Refused) {
            block.refused = true;
            block.fault = line.kind == Kind::Malformed ? line.fault : Fault::Line;
            return;
        }
    }
}

ModelBuilder::ModelBuilder(qint64 textBytes)
    : bytesLeft(textBytes)
{
}

bool ModelBuilder::add(const Block &block)
{
    if (!sized)
        reserveFrom(block);
    STLTriangle done;
    // Whether the lead holds a line refused depends on the state the block
    // starts in: a name counts only when it stands before that line, as a
    // reading of the whole file line by line would have it.
    auto leadName = block.leadNames.cbegin();
    const auto nameUpTo = [&](std::size_t lines) {
        for (; leadName != block.leadNames.cend() && leadName->first <= lines; ++leadName)
            built.SetName(QString::fromLatin1(leadName->second.data(), int(leadName->second.size())));
    };
    for (std::size_t i = 0; i < block.lines.size(); ++i) {
        nameUpTo(i);
        const Line &line = block.lines[i];
        const Step step = advance(line, state, done);
        if (step == Step::Facet)
            built.AddTriangle(done);
        if (step == Step::Refused)
            return refuse(line.kind == Kind::Malformed ? line.fault : Fault::Line);
    }
    nameUpTo(block.lines.size());
    built.AddTriangles(block.facets.data(), int(block.facets.size()));
    if (!block.name.empty())
        built.SetName(QString::fromLatin1(block.name.data(), int(block.name.size())));
    if (block.settled)
        state = block.state;
    return !block.refused || refuse(block.fault);
}

bool ModelBuilder::refuse(Fault why)
{
    refusal = why == Fault::None ? Fault::Line : why;
    return false;
}

// The number of triangles is not written in the file: judged from the first
// block that holds some, the list is sized once, not grown by doubling.
void ModelBuilder::reserveFrom(const Block &block)
{
    const auto facets = block.facets.size() + size_t(std::count_if(block.lines.cbegin(), block.lines.cend(), [](const Line &line) {
                            return line.kind == Kind::EndFacet;
                        }));
    if (facets > 0 && block.bytes > 0) {
        const double estimate = double(facets) / double(block.bytes) * double(bytesLeft) * 1.02 + 64;
        built.ReserveTriangles(int(std::min(estimate, double(std::numeric_limits<int>::max() / 2))));
        sized = true;
    }
    bytesLeft -= qint64(block.bytes);
}

RangeReader::RangeReader(ReadAt readAt, qint64 size, qint64 rangeBytes)
    : readAt(std::move(readAt))
    , size(std::max<qint64>(size, 0))
    , rangeBytes(std::max<qint64>(rangeBytes, 1))
    , pieces(int((this->size + this->rangeBytes - 1) / this->rangeBytes), [this](int range) {
        const qint64 begin = qint64(range) * this->rangeBytes;
        return readRange(begin, std::min(begin + this->rangeBytes, this->size));
    }, BlocksAheadPerHelper)
{
}

void RangeReader::recycle(Block &&block)
{
    blocks.giveBack(std::move(block));
}

Block RangeReader::readRange(qint64 begin, qint64 end)
{
    // Room for a range, the byte before it and the usual end of its last line.
    LineBuffer text = texts.take([this] { return LineBuffer(size_t(rangeBytes + 1 + TailBytes)); });
    text.clear();
    Block block = blocks.take([] { return Block(); });
    block.clear();
    std::string_view lines;
    const RangeRead read = readLinesStartingIn(readAt, begin, end, size, text, lines);
    if (read == RangeRead::Failed) {
        block.lines.push_back(Line{Kind::Malformed, Fault::Line});
    } else {
        classifyInto(lines, block, begin == 0);
        // The long line stands where the lines read stop: refused there,
        // unless a line before it was refused already.
        const bool refusedBefore =
            block.refused || (!block.lines.empty() && block.lines.back().kind == Kind::Malformed);
        if (read == RangeRead::LineTooLong && !refusedBefore) {
            if (block.settled) {
                block.refused = true;
                block.fault = Fault::LongLine;
            } else {
                block.lines.push_back(Line{Kind::Malformed, Fault::LongLine});
            }
        }
    }
    texts.giveBack(std::move(text));
    return block;
}

} // namespace StlAsciiLines
