#include "StlAsciiLines.h"

#include "StlNumbers.h"

#include <QIODevice>

#include <cmath>
#include <cstring>

namespace {

// Bytes read per call; a piece holds about this much text.
const size_t BlockBytes = 1 << 20;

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

// What \a text (one cleaned line) asks; false for a line the reader passes over.
bool classifyLine(std::string_view text, StlAsciiLines::Block &block)
{
    Words words;
    splitWords(text, words);
    if (words.count == 0)
        return false;

    StlAsciiLines::Line line{Kind::Malformed};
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
    } else if (first == "endloop") {
        if (words.count == 1)
            return false;
    } else if (first == "endfacet") {
        if (words.count == 1)
            line.kind = Kind::EndFacet;
    } else {
        return false; // endsolid lines, comments, other words
    }
    block.lines.push_back(line);
    return true;
}

} // namespace

namespace StlAsciiLines {

Block classify(std::string_view text)
{
    Block block;
    block.bytes = text.size();
    block.lines.reserve(text.size() / 16);
    while (!text.empty()) {
        const size_t feed = text.find('\n');
        const size_t length = feed == std::string_view::npos ? text.size() : feed;
        classifyLine(cleanLine(text.substr(0, length)), block);
        text.remove_prefix(feed == std::string_view::npos ? text.size() : feed + 1);
    }
    return block;
}

BlockReader::BlockReader(QIODevice &device)
    : device(device)
{
}

bool BlockReader::next(std::string &piece)
{
    for (;;) {
        if (ended) {
            if (pending.empty())
                return false;
            piece.clear();
            piece.swap(pending);
            return true;
        }
        const size_t searched = pending.size();
        pending.resize(searched + BlockBytes);
        const qint64 got = device.read(&pending[searched], qint64(BlockBytes));
        pending.resize(searched + size_t(qMax<qint64>(got, 0)));
        if (got <= 0) {
            ended = true;
            continue;
        }
        const size_t lastFeed = pending.rfind('\n');
        if (lastFeed == std::string::npos || lastFeed < searched)
            continue; // a line longer than what was read: read on
        piece.clear();
        piece.swap(pending);
        pending.assign(piece, lastFeed + 1, std::string::npos);
        piece.resize(lastFeed + 1);
        return true;
    }
}

} // namespace StlAsciiLines
