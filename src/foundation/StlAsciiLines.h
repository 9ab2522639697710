#pragma once

#include "LineBuffer.h"
#include "Model.h"
#include "OrderedWork.h"
#include "STLTriangle.h"

#include <QtGlobal>

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

/// The lines of an ASCII STL file, read in ranges that helper threads read,
/// classify and turn into facets side by side, while the reader builds the
/// surface from them in file order. A line is what the reader sees of it:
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

/// Why a line was refused.
enum class Fault : quint8 {
    None,
    Line,      ///< a keyword line of the wrong form, or a fourth corner
    NotFinite, ///< a corner that is not a finite number
    TooLarge,  ///< a corner coordinate beyond MaxCoordinate
    LongLine   ///< a line longer than MaxLineBytes
};

/// The largest coordinate a corner may have. The squared extent of a surface
/// within it stays finite in single precision (OpenFOAM's surface tools fail
/// on coordinates of about 2e19 and above).
constexpr float MaxCoordinate = 1e18f;
/// The longest line read: no STL text has longer ones, and a longer one is
/// refused before it is read whole.
constexpr qint64 MaxLineBytes = 1 << 20;

/// True when every coordinate of the corner is a number within MaxCoordinate.
inline bool isUsableCorner(float x, float y, float z)
{
    // A NaN fails each comparison.
    return x <= MaxCoordinate && x >= -MaxCoordinate && y <= MaxCoordinate && y >= -MaxCoordinate
        && z <= MaxCoordinate && z >= -MaxCoordinate;
}

/// The fault of a corner that isUsableCorner refuses.
Fault cornerFault(float x, float y, float z);

struct Line {
    Kind kind;
    Fault fault = Fault::None; ///< why a Malformed line was refused
    float x = 0; ///< the numbers of a Normal or Vertex line
    float y = 0;
    float z = 0;
};

/// The reader's state between lines: the facet being read and the corner
/// its next vertex sets.
struct FacetState {
    STLTriangle triangle;
    int corner = 0;
};

/// What a line did to the state.
enum class Step : quint8 {
    Nothing,  ///< the state changed, or nothing did
    Facet,    ///< a facet was completed
    Refused   ///< the file is refused
};

/// Applies \a line to \a state; a completed facet is put in \a done. The one
/// rule for every line, on the helper threads and on the reader's.
Step advance(const Line &line, FacetState &state, STLTriangle &done);

/// What the lines of a piece of text make of the surface, worked out
/// without knowing the state at the piece's start: the lines up to the point
/// where the state stops depending on it (the lead, which the reader applies
/// in its own state), then the facets completed from there on.
struct Block {
    std::vector<Line> lines;           ///< the lead, in order (blank lines, "endloop", names and other words left out)
    std::vector<STLTriangle> facets;   ///< completed after the lead
    std::string name;                  ///< the last name a "solid" line after the lead gives, empty when none
    /// The names "solid" lines give among the lead, each with the number of
    /// lead lines before it: the reader takes those before a line it refuses.
    std::vector<std::pair<std::size_t, std::string>> leadNames;
    bool settled = false;              ///< the state became known; `state` holds it at the end
    bool refused = false;              ///< a line after the lead was refused
    Fault fault = Fault::None;         ///< why, when refused
    FacetState state;
    std::size_t bytes = 0;             ///< the length of the text classified

    /// Empty again, keeping the memory of the lists.
    void clear();
};

/// Classifies every line of \a text ("\n" ends a line; a last line needs
/// none) into \a block, whose lists may hold memory to use again.
/// \a startKnown: the state at the start is a fresh one (the start of the file).
void classifyInto(std::string_view text, Block &block, bool startKnown);

/// Builds a surface from the blocks of its text, given in text order.
class ModelBuilder
{
public:
    /// \a textBytes: the size of the text, to size the triangle list once.
    explicit ModelBuilder(qint64 textBytes);

    /// Applies \a block; false once the file is refused.
    bool add(const Block &block);
    const Model &model() const { return built; }
    /// Why the file was refused; None while it was not.
    Fault fault() const { return refusal; }

private:
    void reserveFrom(const Block &block);

    bool refuse(Fault why);

    Model built;
    FacetState state;
    Fault refusal = Fault::None;
    qint64 bytesLeft;
    bool sized = false;
};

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
    /// The next range's block; a failed read refuses the file.
    Block takeNext() { return pieces.takeNext(); }
    /// Gives a block's memory back for the ranges still to be read.
    void recycle(Block &&block);

private:
    Block readRange(qint64 begin, qint64 end);

    const ReadAt readAt;
    const qint64 size;
    const qint64 rangeBytes;
    Recycled<LineBuffer> texts;
    Recycled<Block> blocks;
    OrderedPieces<Block> pieces; // last, so its helpers are done before the rest goes
};

} // namespace StlAsciiLines
