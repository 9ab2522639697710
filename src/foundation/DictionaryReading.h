#pragma once

#include "DictionaryText.h"
#include "IncludedFile.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QPair>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QVector>

#include <memory>

/// A dictionary as OpenFOAM holds it once it has read it: every entry with
/// the value OpenFOAM reads for it. References in values ("$name") are
/// expanded, "$block;" copies a block's entries into the block that names
/// it, #include reads its file in place, a key given twice leaves the last
/// value (a block given twice is merged), #remove removes, and a key in
/// double quotes is a regular expression that answers the names it matches
/// (a look-up's and a "$block;"'s, never a reference's in a value, as
/// OpenFOAM finds them). A reference that names nothing refuses the text,
/// as OpenFOAM refuses it, unless an #include the reading could not read
/// or the environment may hold it.
///
/// Reading costs stay near OpenFOAM's: keys are found through an index, a
/// pattern is compiled once and matched within a bound, and a long value
/// (a list of millions of numbers) is kept as the bytes it was read from
/// until an entry holding it is handed out.
/// Each entry also tells where it comes from, so that a page can say which
/// values it may write back in place and which it may not (a value worked
/// out by #calc, copied from another block, read from another file).
///
/// The reading keeps no file open and no state beyond the text it read.
/// Whether OpenFOAM reads the text at all is DictionaryText::check's
/// question; the reading takes what it can of a damaged text, within the
/// check's bounds (nesting, includes, what references expand to): a text
/// past them is refused whole, and verdict() says where and why.
class DictionaryReading
{
public:
    /// Where an entry's value comes from.
    enum class Origin {
        Written,   ///< its key and value stand in the text read, as they are
        Inherited, ///< copied into its block by "$block;" (Entry::source names it)
        Included,  ///< read from a file named by #include (Entry::source)
        Expanded,  ///< its value holds $references, expanded (Entry::source: the value as written)
        Computed,  ///< #calc, #eval or #codeStream: OpenFOAM works it out (Entry::source: as written)
    };

    struct Entry
    {
        bool found = false;
        /// The key as written; a pattern key keeps its double quotes.
        QString key;
        bool pattern = false;
        bool isBlock = false;
        /// The value's tokens as OpenFOAM reads them, references expanded; empty for a block.
        QStringList tokens;
        Origin origin = Origin::Written;
        QString source;
        /// 1-based line of the key in the text read, and its first byte; 0 and -1 when it is not in it.
        int line = 0;
        int keyStart = -1;
        /// Bytes of the text read that hold the value as written (a block:
        /// from its "{" to after its "}"); -1 when it is not in that text.
        int valueStart = -1;
        int valueEnd = -1;
        /// tokens holds only the value's first words (entryStart()); its
        /// source is then empty.
        bool cut = false;

        /// The tokens as one text: blanks between them, none inside brackets' edges.
        QString value() const;
        /// The value when it is exactly one number.
        bool number(double &out) const;
        /// The value when it is exactly one word, number or string.
        bool single(QString &out) const;
        /// The value stands in the text read as OpenFOAM reads it, so it may be written in place.
        bool writable() const { return found && origin == Origin::Written && valueStart >= 0; }
        /// Why a page cannot write this entry in place, naming it by \a name;
        /// empty when it can (writable()) or when it is missing.
        QString whyNotWritable(const QString &name) const;

        int block = -1; ///< the block a block entry opens (internal)
        /// The blocks of a list of dictionaries ("regions ( boxToCell { ... } )"), one per item (internal).
        QVector<int> items;
        /// A long value kept as the bytes it was read from until an entry is
        /// handed out: its text among the reading's, and where (internal).
        int packedText = -1;
        int packedStart = 0;
        int packedEnd = 0;
        bool packedSource = false; ///< source is the value as written, taken from those bytes too
    };

    /// Reads \a bytes, the text of a file in \a folder: #include names files
    /// from there (none are read when it is empty), #includeEtc from \a etcFolder,
    /// the variables in their names from \a environment when given (the
    /// environment of the program that reads the file: IncludedFile::path).
    static DictionaryReading read(const QByteArray &bytes, const QString &folder,
                                  const QString &etcFolder = QString(),
                                  const IncludedFile::Environment *environment = nullptr);

    /// The entry at \a path (a key per level), each key matched as written:
    /// a pattern key by its text in quotes. Past a list of dictionaries
    /// ("regions ( boxToCell { ... } sphereToCell { ... } )") a key names an
    /// item by its type, a repeated type numbered from its second
    /// ("boxToCell#2"): {"regions", "boxToCell", "box"}.
    Entry entry(const QStringList &path) const;
    /// entry(), its tokens no more than the value's first \a words: what a
    /// value is (one number, a list given cell by cell) is told by them,
    /// and a list of millions of numbers is not gone through to tell it.
    Entry entryStart(const QStringList &path, int words) const;
    /// The entry OpenFOAM finds for \a path: at each level the key itself,
    /// else the last pattern key that matches it (a list's item as entry() names it).
    Entry lookup(const QStringList &path) const;
    /// The type of each item of the list of dictionaries at \a path (found
    /// as lookup() finds it), in order: {"boxToCell", "sphereToCell", "boxToCell"}.
    QStringList itemTypes(const QStringList &path) const;
    /// The entries of the block at \a path (the top level when empty), in
    /// the order OpenFOAM keeps them; each value's tokens no more than its
    /// first \a words when given (entryStart()).
    QList<Entry> entries(const QStringList &path = QStringList(), int words = -1) const;
    /// The bytes of the text read that hold each long value (a list of more
    /// than a few thousand words, kept as the bytes it was read from) of
    /// the entries written in it, in the order they stand.
    QVector<QPair<int, int>> longValues() const;
    /// The byte of the "}" that closes the block at \a path in the text read
    /// (the last such block when it was given twice); -1 when none is there.
    int blockClose(const QStringList &path) const;
    /// Directives whose entries the reading cannot know, one text each
    /// ("#includeEtc \"caseDicts/setConstraintTypes\" (line 20)").
    QStringList unresolved() const { return m_unresolved; }
    /// Every file an #include of the text read named, as the reading looked
    /// for it (there or not, read or refused), in order: the same text reads
    /// the same while these are as they were.
    QStringList includedPaths() const { return m_included; }
    /// Whether the text was read (reads), or where and why it was refused,
    /// as DictionaryText::check says it; a refused reading holds no entry.
    DictionaryText::Verdict verdict() const { return m_verdict; }

    /// The bytes OpenFOAM reads for the file \a path: the file itself, or,
    /// when it is absent, its compressed twin \a path + ".gz" decompressed;
    /// at most \a limit bytes. False when neither can be read (\a error says
    /// why, naming the file). \a readPath gets the file actually read.
    static bool readFile(const QString &path, QByteArray &bytes, QString *readPath = nullptr,
                         QString *error = nullptr, qint64 limit = BoundedFile::DictionaryBytes);
    /// The compressed twin OpenFOAM reads in place of \a path: \a path + ".gz"
    /// when nothing stands at \a path (a link that leads nowhere neither) and
    /// that twin is a regular file; empty otherwise. The one rule for every
    /// reader, the check's includes among them.
    static QString compressedTwin(const QString &path);

private:
    friend class DictionaryReader;

    struct Block
    {
        QVector<Entry> entries;
        int parent = -1;
        int close = -1; ///< byte of its "}" in the text read
        /// For an item of a list of dictionaries: the item as an entry, its key the item's type.
        Entry item;
        /// Each entry's index by its key without quotes, which is one entry's
        /// only (a key given again replaces or merges), and the pattern keys'
        /// indices in order: a look-up never goes through the entries.
        QHash<QString, int> index;
        QVector<int> patterns;
    };

    int indexIn(int block, const QString &key, bool asOpenFoam) const;
    /// Whether the pattern key \a pattern (without its quotes) matches \a name whole.
    bool matches(const QString &pattern, const QString &name) const;
    /// \a e as it is handed out: a packed value's tokens (and source) made
    /// from its bytes, no more than \a words of them (-1: all).
    Entry unpacked(Entry e, int words = -1) const;
    /// The entry \a path reaches, each key found as entry() (\a asOpenFoam
    /// false) or lookup() finds it, handed out with \a words of its tokens (-1: all).
    Entry walk(const QStringList &path, bool asOpenFoam, int words) const;
    /// The item \a name of \a list, a list of dictionaries: its type, "#n" for the n-th of that type.
    Entry itemOf(const Entry &list, const QString &name) const;

    QVector<Block> m_blocks;
    /// The texts packed values were read from (the text read, included files).
    QVector<QByteArray> m_texts;
    /// Each pattern key and #remove name, compiled once with a bound on its
    /// matching; filled while reading only, so a reading may be read from any thread.
    std::shared_ptr<QHash<QString, QRegularExpression>> m_expressions;
    QStringList m_unresolved;
    QStringList m_included;
    DictionaryText::Verdict m_verdict;
};
