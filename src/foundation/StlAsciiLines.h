#pragma once

#include "LineBuffer.h"
#include "OrderedWork.h"

#include <QtGlobal>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

/// The lines of an ASCII STL file, read in large blocks and classified one
/// by one, so that blocks can be read and classified on helper threads while
/// the reader applies them in file order. A line is what the reader sees of it:
/// white space trimmed from both ends, cut at its first zero byte, and split
/// at blanks into words (a tab is part of a word).
namespace StlAsciiLines {

/// What one line asks of the reader.
enum class Kind : quint8 {
    Solid,     ///< first word "solid"; the name is the words after it, when any
    Normal,    ///< "facet normal" and three numbers
    OuterLoop, ///< begins with "outer loop"
    Vertex,    ///< "vertex" and three finite numbers
    EndFacet,  ///< "endfacet" alone
    Malformed  ///< a "facet normal", "vertex", "endloop" or "endfacet" line the reader refuses
};

struct Line {
    Kind kind;
    float x = 0; ///< the numbers of a Normal or Vertex line
    float y = 0;
    float z = 0;
};

/// The lines of a block that matter, in order (blank lines, "endloop" and
/// lines of other words are left out), and the names of its "solid" lines.
struct Block {
    std::vector<Line> lines;
    std::vector<std::string> names; ///< one per Solid line, empty when it has no name
    std::size_t bytes = 0;          ///< the length of the text classified
};

/// Classifies every line of \a text ("\n" ends a line; a last line needs none).
Block classify(std::string_view text);
/// The same into \a block, whose line list may hold memory to use again.
void classifyInto(std::string_view text, Block &block);

/// Reads up to \a count bytes of the text at \a offset into \a into; gives
/// the number read (fewer only at the text's end), or -1 when reading failed.
using ReadAt = std::function<qint64(qint64 offset, char *into, qint64 count)>;

/// Reads a text of a known size in ranges, each read and classified on a
/// helper thread, and hands out their blocks in text order. A range gives
/// the lines that start in it, the last read to its end even beyond the
/// range, so every line comes exactly once. Memory goes from range to range,
/// since fresh pages are slow to fault in.
class RangeReader
{
public:
    static constexpr qint64 DefaultRangeBytes = 1 << 20;

    RangeReader(ReadAt readAt, qint64 size, qint64 rangeBytes = DefaultRangeBytes);
    RangeReader(const RangeReader &) = delete;
    RangeReader &operator=(const RangeReader &) = delete;

    bool hasNext() const { return pieces.hasNext(); }
    /// The next range's block; a failed read gives a Malformed line, so a
    /// file that cannot be read is refused.
    Block takeNext() { return pieces.takeNext(); }
    /// Gives a block's memory back for the ranges still to be read.
    void recycle(Block &&block);

private:
    Block readRange(qint64 begin, qint64 end);

    const ReadAt readAt;
    const qint64 size;
    const qint64 rangeBytes;
    Recycled<LineBuffer> texts;
    Recycled<std::vector<Line>> lineLists;
    OrderedPieces<Block> pieces; // last, so its helpers are done before the rest goes
};

} // namespace StlAsciiLines
