#pragma once

#include "BoundedFile.h"

#include <QByteArray>
#include <QList>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QVector>

#include <memory>

/// OpenFOAM's rules for what a dictionary's text is, in one place: which
/// bytes are comments, strings, verbatim code, lists, blocks, references and
/// directives, and whether the text as a whole is a dictionary that OpenFOAM
/// reads. The line engine MyFile reads values through code(); every case file
/// checks its text with check() when it reads it and before it writes it.
///
/// No state: every function works on the text it is given.
class DictionaryText
{
public:
    /// Bounds on what one check or one reading of a dictionary goes through.
    /// OpenFOAM's own files nest a few levels and include a few files; a
    /// text past these is refused rather than read, so that no project can
    /// use up the stack, the memory or the time of whichever thread reads it.
    static constexpr int MaximumNesting = 100;
    /// Files that include each other, or one that includes itself twice, would otherwise multiply.
    static constexpr int MaximumIncludeDepth = 20;
    static constexpr int MaximumIncludedFiles = 1000;
    /// Tokens that references add to a text as they are expanded ("a1 $a0 $a0;" doubles a0).
    static constexpr qint64 MaximumExpandedTokens = qint64(1) << 20;
    /// Steps a pattern key may take to match one name: one written to
    /// backtrack without end matches nothing rather than hold a reader.
    static constexpr int PatternMatchSteps = 100000;

    /// Whether OpenFOAM reads a text, and where and why not.
    struct Verdict
    {
        bool reads = true;
        /// 1-based line of the fault (the line of the entry that never ends,
        /// the line of a stray bracket or of bytes that are no token).
        int line = 0;
        QString reason;
        /// The included file the fault lies in; empty when it is in the text itself.
        QString file;
        /// The first entry OpenFOAM reads on past its own line because its
        /// ";" is missing ("endTime 1" then "deltaT 0.001;" reads as endTime
        /// "1 deltaT 0.001"): its line (0 when none) and name. The text reads,
        /// but no line-by-line reading of it says what OpenFOAM reads.
        int runOnLine = 0;
        QString runOnEntry;
    };

    /// Checks \a bytes as OpenFOAM reads a dictionary: tokens (numbers,
    /// words, quoted strings, verbatim #{ #} code, $references), entries each
    /// ended by ";" or a { } block, brackets that close, references to
    /// entries that exist (a value's by their keys, never through a pattern
    /// key), directives OpenFOAM knows. Files named by
    /// #include are read from \a folder (the checked file's folder), those of
    /// #includeEtc from \a etcFolder when given. A reference or include the
    /// check cannot resolve (an unknown etc folder) is taken as OpenFOAM
    /// would find it.
    static Verdict check(const QByteArray &bytes, const QString &folder = QString(),
                         const QString &etcFolder = QString());

    /// One token of a text as OpenFOAM's reader splits it, and where it stands.
    struct Token
    {
        enum Kind { End, Punct, Word, String, Verbatim, Variable, Label, Scalar, Bad };
        Kind kind = End;
        /// The character of a punctuation token.
        char punct = 0;
        /// Its text: a string's without its quotes, verbatim code's without
        /// "#{" and "#}", a bad token's the reason it is none.
        QByteArray text;
        /// 1-based line of its first byte; the byte offsets of its first byte and the one after its last.
        int line = 1;
        int start = 0;
        int end = 0;
    };
    /// A pattern key ("(U|k|epsilon)Final" in double quotes) compiled as
    /// OpenFOAM matches it against a name: whole, within PatternMatchSteps.
    static QRegularExpression patternKey(const QString &pattern);

    /// The tokens of \a bytes, ended by an End token or by the first Bad one.
    static QVector<Token> tokens(const QByteArray &bytes);
    /// How many tokens every check, reading and stream has read on the
    /// calling thread so far: what a thread that must stay free (the
    /// window's) spent on dictionary text.
    static qint64 tokensRead();
    /// The same tokens one at a time, for a reader that keeps only those it
    /// is at: a list of millions of numbers is never held as tokens whole.
    /// \a bytes must outlive the stream.
    class TokenStream
    {
    public:
        explicit TokenStream(const QByteArray &bytes);
        ~TokenStream();
        TokenStream(const TokenStream &) = delete;
        TokenStream &operator=(const TokenStream &) = delete;
        /// The next token; after an End or a Bad one, that one again.
        Token next();

    private:
        struct Reader;
        std::unique_ptr<Reader> m_reader;
    };
    /// Why a text past a bound is refused, in one wording for the check and
    /// the reading; empty within it. \a nesting blocks open at once; \a depth
    /// includes deep with \a files included so far; \a tokens added by the
    /// references, the last of them \a reference.
    static QString nestingRefusal(int nesting);
    static QString includeRefusal(int depth, int files);
    static QString expansionRefusal(qint64 tokens, const QByteArray &reference);
    /// Why the reference \a reference, to the entry \a name that the text
    /// does not hold, refuses the text as OpenFOAM refuses it; empty when
    /// OpenFOAM may find it in the environment instead (a variable set now,
    /// or an upper-case one it sets itself).
    static QString referenceRefusal(const QByteArray &reference, const QByteArray &name);

    /// The bytes of the file \a path an #include names, as OpenFOAM reads
    /// it: the file, or its compressed twin (DictionaryReading::compressedTwin);
    /// read as BoundedFile reads (a pipe or a device is refused), within the
    /// \a limit the files a dictionary includes share, of which \a used are
    /// taken. \a readPath gets the file read.
    static BoundedFile::Outcome readIncluded(const QString &path, qint64 used, QByteArray &bytes,
                                             QString *readPath = nullptr,
                                             qint64 limit = BoundedFile::DictionaryBytes);
    /// The case a file read from \a folder belongs to, where <case>,
    /// <system> and <constant> in an #include lead: the nearest folder up
    /// that holds a "system" folder; empty when there is none.
    static QString caseFolderOf(const QString &folder);

    /// One entry of a block: its key and its whole text as written, from the
    /// key to its ";" or to the brace that closes its sub-dictionary, and
    /// where it stands in the text it was read from (character offsets).
    struct Entry
    {
        QString key;
        QString text;
        int start = 0; ///< the key's first character
        int end = 0; ///< the character after the entry
        /// The value's first character and the one after its last, the ";"
        /// left out: "patch" of "type patch;", "{ ... }" of a sub-dictionary.
        int valueStart = 0;
        int valueEnd = 0;
    };
    /// The entries of the one block \a block holds ("name { key value; ... }"),
    /// read as OpenFOAM reads them: comments skipped, a quoted string and a
    /// bracketed list one value. An entry that lacks its end runs to the
    /// block's closing brace.
    static QList<Entry> blockEntries(const QString &block);

    /// The list of named blocks a text holds among its entries, as a mesh's
    /// boundary file holds its patches: "N ( name { ... } ... )", N optional.
    struct BlockList
    {
        /// A list was found, closed, and held nothing but named blocks.
        bool found = false;
        /// Its N; -1 when it has none.
        qint64 count = -1;
        /// Each block with its name as key and "name { ... }" as text.
        QList<Entry> blocks;
    };
    static BlockList blockList(const QString &text);

    /// The code of one line: comments ("//" to the line's end, "/* */", an
    /// unclosed "/*" to the line's end) and verbatim "#{ #}" code replaced by
    /// blanks, so columns stay where they were; quoted strings kept whole.
    static QString code(const QString &line);
    /// Where the line's code ends: the column after its last code character
    /// (0 for a line of comment only).
    static int codeEnd(const QString &line);
    /// True for a line that holds a comment or verbatim code and no code.
    static bool isCommentLine(const QString &line);

    /// The lines of a file as the engine keeps them: the same count, each
    /// line that starts inside a "/* */" comment or a "#{ #}" block opened on
    /// an earlier line prefixed with that opener, so that each line read on
    /// its own says what it is.
    static QStringList continuedLines(const QStringList &lines);
    /// The lines continuedLines() made, as written in the file: each opener
    /// it put in front of a line taken off again.
    static QStringList uncontinuedLines(const QStringList &lines);
};
