#pragma once

#include <QtGlobal>

#include <string>
#include <string_view>
#include <vector>

class QIODevice;

/// The lines of an ASCII STL file, read in large blocks and classified one
/// by one, so that blocks can be classified on helper threads while the
/// reader applies them in file order. A line is what the reader sees of it:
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

/// Reads a device in large pieces that end at a line's end (or at the end of
/// the device), so each piece holds whole lines.
class BlockReader
{
public:
    explicit BlockReader(QIODevice &device);

    /// The next piece; false once the device is exhausted.
    bool next(std::string &piece);

private:
    QIODevice &device;
    std::string pending; ///< bytes read after the last whole line
    bool ended = false;
};

} // namespace StlAsciiLines
