#include "StlAsciiLines.h"

#include "StlNumbers.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// Bytes first read past a range's end to finish its last line.
const qint64 TailBytes = 4096;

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
        while (p < end && *p != ' ')
            ++p;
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

// Sets \a lines to the lines of a text of \a size bytes that start in
// [\a begin, \a end), the last one read to its end, as read into \a text.
// False when a read failed.
bool readLinesStartingIn(const StlAsciiLines::ReadAt &readAt, qint64 begin, qint64 end, qint64 size,
                         LineBuffer &text, std::string_view &lines)
{
    // From the byte before the range: a line starts at begin only when that byte ends one.
    const qint64 from = std::max<qint64>(begin - 1, 0);
    if (!readExactly(readAt, from, end - from, text))
        return false;
    size_t first = 0;
    if (begin > 0) {
        const size_t feed = text.text().substr(0, size_t(end - 1 - from)).find('\n');
        if (feed == std::string_view::npos) {
            lines = std::string_view(); // the range lies inside a line that started before it
            return true;
        }
        first = feed + 1;
    }

    // The last line is read to its end, in growing steps for a long one.
    size_t stop = text.text().size();
    qint64 step = TailBytes;
    for (qint64 at = end; text.text().back() != '\n' && at < size; step *= 2) {
        const size_t had = text.text().size();
        const qint64 count = std::min(step, size - at);
        if (!readExactly(readAt, at, count, text))
            return false;
        at += count;
        const size_t feed = text.text().find('\n', had);
        stop = feed == std::string_view::npos ? text.text().size() : feed + 1;
        if (feed != std::string_view::npos)
            break;
    }
    lines = text.text().substr(first, stop - first);
    return true;
}

// What \a text (one cleaned line) asks; false for a line the reader passes over.
bool classifyLine(std::string_view text, StlAsciiLines::Block &block)
{
    Words words;
    splitWords(text, words);
    if (words.count == 0)
        return false;

    // Filled in place: a line built aside and copied in cost a stall per line.
    StlAsciiLines::Line &line = block.lines.emplace_back(StlAsciiLines::Line{Kind::Malformed});
    const std::string_view first = words.word[0];
    if (first == "vertex") {
        // A corner that is not a finite number would poison the bounds and the OBJ.
        if (words.count == 4 && readNumbers(words, 1, line) && std::isfinite(line.x) && std::isfinite(line.y)
            && std::isfinite(line.z))
            line.kind = Kind::Vertex;
    } else if (first == "solid") {
        line.kind = Kind::Solid;
        block.names.push_back(words.count > 1 ? wordsAfterFirst(text) : std::string());
    } else if (text.substr(0, 12) == "facet normal") {
        if (words.count == 5 && readNumbers(words, 2, line))
            line.kind = Kind::Normal;
    } else if (text.substr(0, 10) == "outer loop") {
        line.kind = Kind::OuterLoop;
    } else if (first == "endfacet") {
        if (words.count == 1)
            line.kind = Kind::EndFacet;
    } else if (first != "endloop" || words.count == 1) {
        block.lines.pop_back(); // endloop, endsolid lines, comments, other words
        return false;
    }
    return true;
}

} // namespace

namespace StlAsciiLines {

Block classify(std::string_view text)
{
    Block block;
    classifyInto(text, block);
    return block;
}

void classifyInto(std::string_view text, Block &block)
{
    block.bytes = text.size();
    block.lines.reserve(text.size() / 16);
    while (!text.empty()) {
        const size_t feed = text.find('\n');
        const size_t length = feed == std::string_view::npos ? text.size() : feed;
        classifyLine(cleanLine(text.substr(0, length)), block);
        text.remove_prefix(feed == std::string_view::npos ? text.size() : feed + 1);
    }
}

RangeReader::RangeReader(ReadAt readAt, qint64 size, qint64 rangeBytes)
    : readAt(std::move(readAt))
    , size(std::max<qint64>(size, 0))
    , rangeBytes(std::max<qint64>(rangeBytes, 1))
    , pieces(int((this->size + this->rangeBytes - 1) / this->rangeBytes), [this](int range) {
        const qint64 begin = qint64(range) * this->rangeBytes;
        return readRange(begin, std::min(begin + this->rangeBytes, this->size));
    })
{
}

void RangeReader::recycle(Block &&block)
{
    block.lines.clear();
    lineLists.giveBack(std::move(block.lines));
}

Block RangeReader::readRange(qint64 begin, qint64 end)
{
    // Room for a range, the byte before it and the usual end of its last line.
    LineBuffer text = texts.take([this] { return LineBuffer(size_t(rangeBytes + 1 + TailBytes)); });
    text.clear();
    Block block;
    block.lines = lineLists.take([] { return std::vector<Line>(); });
    std::string_view lines;
    if (readLinesStartingIn(readAt, begin, end, size, text, lines))
        classifyInto(lines, block);
    else
        block.lines.push_back(Line{Kind::Malformed});
    texts.giveBack(std::move(text));
    return block;
}

} // namespace StlAsciiLines
