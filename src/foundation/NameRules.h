#pragma once

#include <QString>

/// What a name may hold, by where it goes. Each rule is the one before it
/// narrowed: a keyword is a plain name, a plain name is a dictionary word, a
/// dictionary word is a file name. Pick the widest rule the name's uses allow.
namespace NameRules {

/// A path OpenFOAM's utilities accept: without white space or quotes, which
/// make every utility stop in such a case folder.
bool isOpenFoamPath(const QString &path);

/// One entry of one folder and nothing else: not empty, not "." or "..",
/// without "/" or a zero character. A name read from a file is joined to a
/// folder only then.
bool isFileName(const QString &name);

/// A file name that stands in a dictionary as one word: besides, without
/// blanks, quotes, ";", braces, brackets, parentheses, "/" (comments), "$"
/// and "#" (directives) or "=" (which the line reader strips).
bool isDictionaryWord(const QString &word);

/// A word of letters, digits, "_", "-" and ".", not starting with "-": a
/// folder, a file and a command name on every system, never read as an
/// option or a path.
bool isPlainName(const QString &name);

/// A dictionary keyword that also names an output folder: an ASCII letter,
/// then ASCII letters, digits or "_" (a leading digit reads as a number).
bool isKeyword(const QString &name);

} // namespace NameRules
