#include "DictionaryReading.h"

#include "DictionaryText.h"
#include "IncludedFile.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>
#include <optional>


using Token = DictionaryText::Token;

namespace {

bool isPunct(const Token &t, char c)
{
    return t.kind == Token::Punct && t.punct == c;
}

QString unquoted(const QString &key)
{
    return key.size() >= 2 && key.startsWith(QLatin1Char('"')) && key.endsWith(QLatin1Char('"'))
               ? key.mid(1, key.size() - 2)
               : key;
}

// A token's text as OpenFOAM writes it back.
QString tokenText(const Token &t)
{
    switch (t.kind) {
    case Token::Punct: return QString(QLatin1Char(t.punct));
    case Token::String: return QLatin1Char('"') + QString::fromUtf8(t.text) + QLatin1Char('"');
    case Token::Verbatim: return QStringLiteral("#{") + QString::fromUtf8(t.text) + QStringLiteral("#}");
    default: return QString::fromUtf8(t.text);
    }
}

// The name a reference token stands for: "$a" and "${a}" name "a".
QString referenceName(const QByteArray &token)
{
    QByteArray name = token.mid(1);
    if (name.startsWith('{') && name.endsWith('}'))
        name = name.mid(1, name.size() - 2);
    return QString::fromUtf8(name);
}

// A value of more tokens than this is kept as the bytes it was read from
// until it is handed out: a list of millions of numbers is not held as
// millions of strings by a reading that never gives it out.
constexpr int PackedFromTokens = 4096;

// A token a packed value may hold: one the reading keeps as it is read
// (no reference, which is expanded, and nothing that is worked out).
bool isPlainToken(const Token &t)
{
    return t.kind != Token::Variable
           && !(t.kind == Token::Word && (t.text == "#calc" || t.text == "#eval" || t.text == "#codeStream"));
}

// The tokens of the plain value in bytes \a first to \a last of \a text,
// each as the reading keeps it: the same tokens read again. At most \a most
// of them (-1: all); \a cut, when given, says whether more followed.
QStringList plainTokens(const QByteArray &text, int first, int last, int most = -1, bool *cut = nullptr)
{
    QStringList tokens;
    if (cut)
        *cut = false;
    if (first < 0)
        return tokens;
    const QByteArray value = QByteArray::fromRawData(text.constData() + first, last - first);
    DictionaryText::TokenStream stream(value);
    for (Token t = stream.next(); t.kind != Token::End && t.kind != Token::Bad; t = stream.next()) {
        if (most >= 0 && tokens.size() >= most) {
            if (cut)
                *cut = true;
            break;
        }
        tokens.append(tokenText(t));
    }
    return tokens;
}

} // namespace

// --- entries -------------------------------------------------------------------

QString DictionaryReading::Entry::value() const
{
    QString text;
    QString previous;
    for (const QString &token : tokens) {
        const bool glued = previous.isEmpty() || previous == QLatin1String("(") || previous == QLatin1String("[")
                           || token == QLatin1String(")") || token == QLatin1String("]")
                           || token == QLatin1String(";");
        if (!glued)
            text += QLatin1Char(' ');
        text += token;
        previous = token;
    }
    return text;
}

bool DictionaryReading::Entry::number(double &out) const
{
    if (!found || isBlock || tokens.size() != 1)
        return false;
    bool ok = false;
    const double read = tokens.first().toDouble(&ok);
    if (ok)
        out = read;
    return ok;
}

bool DictionaryReading::Entry::single(QString &out) const
{
    if (!found || isBlock || tokens.size() != 1)
        return false;
    out = tokens.first();
    return true;
}

QString DictionaryReading::Entry::whyNotWritable(const QString &name) const
{
    if (!found || writable())
        return QString();
    switch (origin) {
    case Origin::Inherited:
        return QStringLiteral("\"%1\" is copied from %2").arg(name, source);
    case Origin::Included:
        return QStringLiteral("\"%1\" is read from %2").arg(name, source);
    case Origin::Expanded:
        return QStringLiteral("the value of \"%1\" is \"%2\", which OpenFOAM reads as \"%3\"")
            .arg(name, source, value());
    case Origin::Computed:
        return QStringLiteral("the value of \"%1\" is \"%2\", which OpenFOAM works out when it reads the file")
            .arg(name, source);
    case Origin::Written:
        break;
    }
    return QStringLiteral("\"%1\" does not stand in the file as it is read").arg(name);
}

// --- the reader ------------------------------------------------------------------

/// Reads one text and the files it includes into a DictionaryReading, as
/// OpenFOAM's dictionary reader does.
class DictionaryReader
{
public:
    DictionaryReader(DictionaryReading &reading, const QString &etcFolder, const IncludedFile::Environment *environment)
        : r(reading)
        , etc(etcFolder)
        , environment(environment)
    {
    }

    void readText(const QByteArray &bytes, const QString &folder)
    {
        caseFolder = DictionaryText::caseFolderOf(folder);
        parse(bytes, folder, 0, QString());
    }

private:
    using Origin = DictionaryReading::Origin;
    using Entry = DictionaryReading::Entry;

    /// How a key given again is taken (#inputMode and the one-entry directives).
    enum class Mode { Merge, Overwrite, Protect };

    /// The tokens of one text, read as the reading goes: only those from the
    /// last one read back to the place a rewind may return to (kept) are held.
    struct Cursor
    {
        Cursor(const QByteArray &text, const QString &textFolder, const QString &textFile)
            : stream(text), bytes(text), folder(textFolder), file(textFile)
        {
        }
        DictionaryText::TokenStream stream;
        const QByteArray &bytes;
        QString folder;
        QString file; ///< empty: the text read
        /// The text's index among the reading's texts once a value of it is packed.
        int text = -1;
        int at = 0; ///< the next token's number in the text
        /// The first token that must stay readable (a rewind to it); -1: none.
        int kept = -1;

        Token token(int number)
        {
            while (!ended && base + held.size() <= number) {
                held.append(stream.next());
                ended = held.constLast().kind == Token::End || held.constLast().kind == Token::Bad;
            }
            return held.at(qMin(number - base, held.size() - 1));
        }
        Token next()
        {
            const Token t = token(at);
            ++at;
            forget();
            return t;
        }
        Token peek() { return token(at); }
        bool done()
        {
            const Token t = peek();
            return t.kind == Token::End || t.kind == Token::Bad;
        }

    private:
        // Drops the tokens no one returns to, a slice at a time.
        void forget()
        {
            const int first = kept < 0 ? at : qMin(at, kept);
            const int drop = qMin(first - base, held.size() - 1);
            if (drop < 1024)
                return;
            held.remove(0, drop);
            base += drop;
        }
        QVector<Token> held;
        int base = 0; ///< the number of held's first token
        bool ended = false;
    };

    void parse(const QByteArray &bytes, const QString &folder, int block, const QString &file)
    {
        Cursor c(bytes, folder, file);
        entries(c, block);
    }

    bool refused() const { return !r.m_verdict.reads; }

    // Stops the reading at \a line of the file the cursor reads, as the check would.
    void refuse(const Cursor &c, int line, const QString &reason)
    {
        if (refused())
            return;
        r.m_verdict.reads = false;
        r.m_verdict.line = line;
        r.m_verdict.reason = reason;
        r.m_verdict.file = c.file;
    }

    // Counts the \a tokens a reference adds; false, the reading refused, past the bound.
    bool expand(const Cursor &c, const Token &reference, qint64 tokens)
    {
        expandedTokens = qMin(expandedTokens + tokens, DictionaryText::MaximumExpandedTokens + 1);
        const QString refused = DictionaryText::expansionRefusal(expandedTokens, reference.text);
        if (refused.isEmpty())
            return true;
        refuse(c, reference.line, refused);
        return false;
    }

    // Entries up to the end of the text or to the "}" that closes \a block,
    // whose name stands on \a openLine.
    void entries(Cursor &c, int block, int openLine = 0)
    {
        // A block is a call deeper: the bound keeps the stack of the reading thread.
        const QString deep = DictionaryText::nestingRefusal(nesting);
        if (!deep.isEmpty()) {
            refuse(c, openLine, deep);
            return;
        }
        ++nesting;
        readEntries(c, block);
        --nesting;
    }

    void readEntries(Cursor &c, int block)
    {
        while (!c.done() && !refused()) {
            const Token key = c.next();
            if (key.kind == Token::Punct) {
                if (key.punct == '}' && block != 0) {
                    if (c.file.isEmpty())
                        r.m_blocks[block].close = key.start;
                    return;
                }
                if (key.punct == '(')
                    skipList(c);
                continue;
            }
            if (key.kind == Token::Label && isPunct(c.peek(), '(')) {
                c.next();
                skipList(c); // an unnamed list of entries, as polyMesh/boundary holds them
                continue;
            }
            if (key.kind == Token::Word && key.text.startsWith('#')) {
                directive(c, block, key);
                continue;
            }
            if (key.kind == Token::Variable) {
                copyBlock(c, block, key);
                continue;
            }
            if (key.kind == Token::Word || key.kind == Token::String)
                entry(c, block, key);
        }
    }

    void skipList(Cursor &c)
    {
        int depth = 1;
        while (depth > 0 && !c.done()) {
            const Token t = c.next();
            if (isPunct(t, '(') || isPunct(t, '{'))
                ++depth;
            else if (isPunct(t, ')') || isPunct(t, '}'))
                --depth;
        }
    }

    Origin originHere(const Cursor &c, Origin origin) const
    {
        return c.file.isEmpty() ? origin : Origin::Included;
    }

    void entry(Cursor &c, int block, const Token &key)
    {
        Entry e;
        e.found = true;
        e.key = tokenText(key);
        e.pattern = key.kind == Token::String;
        e.origin = originHere(c, Origin::Written);
        e.source = c.file;
        const bool here = c.file.isEmpty();
        e.line = here ? key.line : 0;
        e.keyStart = here ? key.start : -1;
        const Mode mode = takeMode();
        if (isPunct(c.peek(), '{')) {
            const Token open = c.next();
            e.isBlock = true;
            e.block = newBlock(block);
            entries(c, e.block, key.line);
            if (here) {
                e.valueStart = open.start;
                const int close = r.m_blocks.at(e.block).close;
                e.valueEnd = close < 0 ? -1 : close + 1;
            }
            add(block, e, mode);
            return;
        }
        readValue(c, block, e);
        add(block, e, mode);
    }

    // The tokens up to the ";" outside every () and {}, references expanded.
    // A "[" opens nothing, as in OpenFOAM: "[kg/m^3]" ends in the word "m^3]".
    void readValue(Cursor &c, int block, Entry &e)
    {
        const int from = c.at;
        // A list that opens with an item is read again as items: its tokens stay until then.
        const bool items = isPunct(c.token(from), '(') && c.token(from + 1).kind == Token::Word
                           && isPunct(c.token(from + 2), '{');
        const int keptBefore = c.kept;
        if (items && (c.kept < 0 || c.kept > from))
            c.kept = from;
        int depth = 0;
        int first = -1;
        int last = -1;
        bool expanded = false;
        bool computed = false;
        bool packed = false;
        while (!c.done()) {
            const Token t = c.next();
            if (t.kind == Token::Punct) {
                if (t.punct == ';' && depth == 0)
                    break;
                if (t.punct == '(' || t.punct == '{')
                    ++depth;
                else if (t.punct == ')' || t.punct == '}')
                    --depth;
            }
            if (packed && !isPlainToken(t)) {
                // Not all plain after all: its tokens so far as they were read.
                e.tokens = plainTokens(c.bytes, first, last);
                packed = false;
            }
            if (first < 0)
                first = t.start;
            last = t.end;
            if (t.kind == Token::Variable && !computed) {
                expanded = true;
                const QStringList tokens = expansion(c, block, t);
                if (refused() || !expand(c, t, tokens.size() - 1))
                    return restoreKept(c, keptBefore);
                e.tokens += tokens;
                continue;
            }
            if (t.kind == Token::Word && (t.text == "#calc" || t.text == "#eval" || t.text == "#codeStream")) {
                computed = true;
                if (t.text == "#eval" && isPunct(c.peek(), '{'))
                    last = expression(c); // its brackets may sit inside its words
            }
            if (packed)
                continue;
            e.tokens.append(tokenText(t));
            if (e.tokens.size() > PackedFromTokens && !expanded && !computed) {
                packed = true;
                e.tokens.clear();
            }
        }
        if (packed) {
            pack(c, e, first, last);
        } else {
            // The value as written, for a page to show what it cannot work out.
            const QString raw =
                first < 0 ? QString() : QString::fromUtf8(c.bytes.mid(first, last - first)).simplified();
            if (computed) {
                e.origin = originHere(c, Origin::Computed);
                e.tokens = QStringList{raw};
            } else if (expanded) {
                e.origin = originHere(c, Origin::Expanded);
            }
            if (e.origin != Origin::Included)
                e.source = raw;
        }
        if (c.file.isEmpty() && first >= 0) {
            e.valueStart = first;
            e.valueEnd = last;
        }
        if (!computed && items)
            readItems(c, block, e, from);
        restoreKept(c, keptBefore);
    }

    static void restoreKept(Cursor &c, int kept) { c.kept = kept; }

    // Keeps a long plain value as its bytes \a first to \a last of the cursor's text.
    void pack(Cursor &c, Entry &e, int first, int last)
    {
        if (c.text < 0) {
            r.m_texts.append(c.bytes);
            c.text = r.m_texts.size() - 1;
        }
        e.packedText = c.text;
        e.packedStart = first;
        e.packedEnd = last;
        e.packedSource = e.origin != Origin::Included;
    }

    // A list of dictionaries ("regions ( boxToCell { ... } )"), whose value
    // was just read from token \a from: each item is read again as a block of
    // its own, so that a path reaches its entries.
    void readItems(Cursor &c, int block, Entry &e, int from)
    {
        const int to = c.at;
        // Only a list that opens with an item (readValue() saw it): a long list of numbers is not gone through twice.
        if (from + 2 >= to)
            return;
        c.at = from + 1;
        ++inItems;
        while (c.at < to && !c.done()) {
            const Token t = c.next();
            if (isPunct(t, ')'))
                break;
            if (t.kind == Token::Word && isPunct(c.peek(), '{')) {
                const Token open = c.next();
                const int item = newBlock(block);
                entries(c, item, t.line);
                Entry &itemEntry = r.m_blocks[item].item;
                itemEntry.found = true;
                itemEntry.key = tokenText(t);
                itemEntry.isBlock = true;
                itemEntry.block = item;
                itemEntry.origin = originHere(c, Origin::Written);
                itemEntry.source = c.file;
                if (c.file.isEmpty()) {
                    itemEntry.line = t.line;
                    itemEntry.keyStart = t.start;
                    itemEntry.valueStart = open.start;
                    const int close = r.m_blocks.at(item).close;
                    itemEntry.valueEnd = close < 0 ? -1 : close + 1;
                }
                e.items.append(item);
            } else if (isPunct(t, '(') || isPunct(t, '{')) {
                skipList(c);
            }
        }
        --inItems;
        c.at = to;
    }

    // The text of an #eval expression from its "{" to the "}" that closes
    // it, counting braces only; returns the end of its last byte.
    int expression(Cursor &c)
    {
        int braces = 0;
        int end = c.peek().end;
        while (!c.done()) {
            const Token t = c.next();
            end = t.end;
            if (isPunct(t, '{'))
                ++braces;
            else if (isPunct(t, '}') && --braces == 0)
                break;
        }
        return end;
    }

    // What OpenFOAM puts in place of the reference \a t read in \a block:
    // the entry it names by its key (a pattern key answers no reference).
    // One that names nothing refuses the text, as OpenFOAM refuses it,
    // unless what the reading cannot know may hold it.
    QStringList expansion(const Cursor &c, int block, const Token &t)
    {
        const QString name = referenceName(t.text);
        const Entry target = findScoped(block, name, false);
        if (!target.found) {
            const QString unknown = inItems > 0 || includesUnknown
                                        ? QString()
                                        : DictionaryText::referenceRefusal(t.text, name.toUtf8());
            if (!unknown.isEmpty())
                refuse(c, t.line, unknown);
            return {tokenText(t)};
        }
        if (!target.isBlock)
            return r.unpacked(target).tokens;
        QStringList tokens = {QStringLiteral("{")};
        appendBlockTokens(target.block, tokens);
        tokens.append(QStringLiteral("}"));
        return tokens;
    }

    // The tokens appendBlockTokens() would write for \a block.
    qint64 tokenCount(int block) const
    {
        qint64 count = 0;
        for (const Entry &e : r.m_blocks.at(block).entries)
            count += 1 + (e.isBlock ? 2 + tokenCount(e.block) : valueTokens(e) + 1);
        return count;
    }

    qint64 valueTokens(const Entry &e) const
    {
        if (e.packedText < 0)
            return e.tokens.size();
        const QByteArray text = r.m_texts.at(e.packedText);
        const QByteArray value = QByteArray::fromRawData(text.constData() + e.packedStart, e.packedEnd - e.packedStart);
        DictionaryText::TokenStream stream(value);
        qint64 count = 0;
        for (Token t = stream.next(); t.kind != Token::End && t.kind != Token::Bad; t = stream.next())
            ++count;
        return count;
    }

    void appendBlockTokens(int block, QStringList &tokens) const
    {
        for (const Entry &e : r.m_blocks.at(block).entries) {
            tokens.append(e.key);
            if (e.isBlock) {
                tokens.append(QStringLiteral("{"));
                appendBlockTokens(e.block, tokens);
                tokens.append(QStringLiteral("}"));
            } else {
                tokens += r.unpacked(e).tokens;
                tokens.append(QStringLiteral(";"));
            }
        }
    }

    // "$name;" as an entry: the entries of the block it names, copied here.
    void copyBlock(Cursor &c, int block, const Token &key)
    {
        const QString name = referenceName(key.text);
        const Entry source = findScoped(block, name);
        const Mode mode = takeMode();
        if (!source.found || !source.isBlock)
            return;
        if (!expand(c, key, tokenCount(source.block)))
            return;
        const QString from = QStringLiteral("$") + name;
        const QVector<Entry> copied = r.m_blocks.at(source.block).entries;
        for (const Entry &e : copied)
            add(block, copyOf(e, block, c.file.isEmpty() ? from : c.file, c.file.isEmpty()), mode);
    }

    Entry copyOf(const Entry &e, int parent, const QString &source, bool inherited)
    {
        Entry copy = e;
        copy.origin = inherited ? Origin::Inherited : Origin::Included;
        copy.source = source;
        copy.packedSource = false;
        copy.line = 0;
        copy.keyStart = copy.valueStart = copy.valueEnd = -1;
        // Its items stand where the original is written; a copy is read only as a whole.
        copy.items.clear();
        if (e.isBlock) {
            copy.block = newBlock(parent);
            const QVector<Entry> inner = r.m_blocks.at(e.block).entries;
            for (const Entry &child : inner) {
                // Copied first: a nested block adds blocks, which moves them in memory.
                const Entry copied = copyOf(child, copy.block, source, inherited);
                appendEntry(copy.block, copied);
            }
        }
        return copy;
    }

    int newBlock(int parent)
    {
        DictionaryReading::Block b;
        b.parent = parent;
        r.m_blocks.append(b);
        return r.m_blocks.size() - 1;
    }

    // A key given again: blocks merge, a value replaces the old one in its place.
    void add(int block, const Entry &e, Mode mode)
    {
        const int old = r.indexIn(block, unquoted(e.key), false);
        if (old < 0) {
            appendEntry(block, e);
            return;
        }
        if (mode == Mode::Protect)
            return;
        Entry &existing = r.m_blocks[block].entries[old];
        if (mode == Mode::Merge && existing.isBlock && e.isBlock) {
            const QVector<Entry> added = r.m_blocks.at(e.block).entries;
            const int into = existing.block;
            if (r.m_blocks.at(e.block).close >= 0)
                r.m_blocks[into].close = r.m_blocks.at(e.block).close;
            for (const Entry &child : added)
                add(into, child, Mode::Merge);
            return;
        }
        const bool wasPattern = existing.pattern;
        existing = e;
        if (wasPattern != e.pattern)
            indexPatterns(block);
        compile(e);
    }

    // Every entry of a block goes in through here, so the block's index holds it.
    void appendEntry(int block, const Entry &e)
    {
        DictionaryReading::Block &b = r.m_blocks[block];
        b.index.insert(unquoted(e.key), b.entries.size());
        if (e.pattern)
            b.patterns.append(b.entries.size());
        b.entries.append(e);
        compile(e);
    }

    void indexPatterns(int block)
    {
        DictionaryReading::Block &b = r.m_blocks[block];
        b.patterns.clear();
        for (int i = 0; i < b.entries.size(); ++i) {
            if (b.entries.at(i).pattern)
                b.patterns.append(i);
        }
    }

    void reindex(int block)
    {
        DictionaryReading::Block &b = r.m_blocks[block];
        b.index.clear();
        for (int i = 0; i < b.entries.size(); ++i)
            b.index.insert(unquoted(b.entries.at(i).key), i);
        indexPatterns(block);
    }

    void compile(const Entry &e)
    {
        if (e.pattern)
            compile(unquoted(e.key));
    }

    void compile(const QString &pattern)
    {
        QHash<QString, QRegularExpression> &compiled = *r.m_expressions;
        if (!compiled.contains(pattern))
            compiled.insert(pattern, DictionaryText::patternKey(pattern));
    }

    Mode takeMode()
    {
        const Mode mode = pendingMode ? *pendingMode : inputMode;
        pendingMode.reset();
        return mode;
    }

    void directive(Cursor &c, int block, const Token &key)
    {
        const QByteArray name = key.text.mid(1);
        if (name == "include" || name == "includeIfPresent" || name == "sinclude" || name == "includeEtc"
            || name == "sincludeEtc") {
            const Token file = c.next();
            if (file.kind == Token::String || file.kind == Token::Word)
                include(c, block, key, QString::fromUtf8(file.text), name.contains("Etc"),
                        name == "includeIfPresent" || name.startsWith("sinclude"));
            return;
        }
        if (name == "includeFunc") {
            // One word, as the check reads it: the rest of the line is entries.
            r.m_unresolved.append(QStringLiteral("#includeFunc (line %1)").arg(key.line));
            c.next();
            return;
        }
        if (name == "remove") {
            removeEntries(c, block);
            return;
        }
        if (name == "inputMode") {
            const QByteArray mode = c.next().text;
            inputMode = mode == "overwrite" ? Mode::Overwrite
                        : mode == "protect" || mode == "warn" || mode == "error" ? Mode::Protect
                                                                                 : Mode::Merge;
            return;
        }
        if (name == "default" || name == "warn" || name == "error") {
            pendingMode = Mode::Protect;
            return;
        }
        if (name == "overwrite") {
            pendingMode = Mode::Overwrite;
            return;
        }
        if (name == "merge") {
            pendingMode = Mode::Merge;
            return;
        }
        if (name == "codeStream") {
            r.m_unresolved.append(QStringLiteral("#codeStream (line %1)").arg(key.line));
            if (isPunct(c.peek(), '{')) {
                // Read as the check reads it, into a block no entry names: its nesting counts.
                c.next();
                entries(c, newBlock(block), key.line);
            }
            return;
        }
        if (name == "calc") {
            // It stands for entries that only the compiled code knows.
            r.m_unresolved.append(QStringLiteral("#calc (line %1)").arg(key.line));
            c.next();
            return;
        }
        if (name == "if" || name == "ifeq") {
            // Conditions are taken as met: what follows is read as entries.
            skipRestOfLine(c, key.line);
        }
    }

    void skipRestOfLine(Cursor &c, int line)
    {
        while (!c.done() && c.peek().line == line)
            c.next();
    }

    void removeEntries(Cursor &c, int block)
    {
        QStringList names;
        const Token first = c.next();
        if (isPunct(first, '(')) {
            while (!c.done()) {
                const Token t = c.next();
                if (isPunct(t, ')'))
                    break;
                names.append(unquoted(tokenText(t)));
            }
        } else {
            names.append(unquoted(tokenText(first)));
        }
        for (const QString &name : qAsConst(names))
            compile(name);
        QVector<Entry> &list = r.m_blocks[block].entries;
        const int before = list.size();
        for (int i = list.size() - 1; i >= 0; --i) {
            const QString key = unquoted(list.at(i).key);
            for (const QString &name : qAsConst(names)) {
                if (key == name || r.matches(name, key)) {
                    list.removeAt(i);
                    break;
                }
            }
        }
        if (list.size() != before)
            reindex(block);
    }

    void include(Cursor &c, int block, const Token &key, const QString &name, bool fromEtc, bool optional)
    {
        const QString path = includedPath(c, name, fromEtc);
        if (!path.isEmpty())
            r.m_included.append(path);
        const auto unknown = [&] {
            includesUnknown = true;
            r.m_unresolved.append(QStringLiteral("%1 \"%2\" (line %3)")
                                      .arg(QString::fromUtf8(key.text), name)
                                      .arg(key.line));
        };
        if (path.isEmpty())
            return unknown();
        const QString tooMany = DictionaryText::includeRefusal(depth, includedFiles);
        if (!tooMany.isEmpty()) {
            refuse(c, key.line, tooMany);
            return;
        }
        QByteArray bytes;
        const BoundedFile::Outcome read = DictionaryText::readIncluded(path, includedBytes, bytes);
        // OpenFOAM reads nothing in place of an optional file that is absent.
        if (optional && (read.fault == BoundedFile::Fault::Missing || QFileInfo(path).isDir()))
            return;
        // One that cannot be read leaves its entries unknown; one that would never end is refused.
        if (read.fault == BoundedFile::Fault::Missing || read.fault == BoundedFile::Fault::Unreadable)
            return unknown();
        if (!read.ok()) {
            refuse(c, key.line, QStringLiteral("%1 \"%2\": %3").arg(QString::fromUtf8(key.text), name, read.reason));
            return;
        }
        ++includedFiles;
        includedBytes += bytes.size();
        ++depth;
        const QString shown = c.file.isEmpty() && !c.folder.isEmpty() ? QDir(c.folder).relativeFilePath(path) : path;
        parse(bytes, QFileInfo(path).absolutePath(), block, QDir::cleanPath(shown));
        --depth;
    }

    // The file an #include names, as OpenFOAM finds it; empty when it
    // depends on what the reading cannot know (the etc folder, the
    // environment, a text read from no folder).
    QString includedPath(const Cursor &c, const QString &name, bool fromEtc) const
    {
        const QString path = IncludedFile::path(name, c.folder, caseFolder, fromEtc, etc, environment);
        return QFileInfo(path).isRelative() ? QString() : path;
    }

    // The entry a reference names, found from \a block as OpenFOAM finds it:
    // ":a" from the top, ".a" from this block and "..a" from its parent, "a"
    // in this block or the nearest one up; "a.b", from this block only, is b
    // in a, unless a is no block and "a.b" itself is a key ("alpha.water").
    Entry findScoped(int block, const QString &scoped, bool patterns = true) const
    {
        QString name = scoped;
        int at = block;
        bool climb = true;
        if (name.startsWith(QLatin1Char(':')) || name.startsWith(QLatin1Char('/'))) {
            at = 0;
            name = name.mid(1);
            climb = false;
        } else if (name.startsWith(QLatin1Char('.'))) {
            int dots = 0;
            while (dots < name.size() && name.at(dots) == QLatin1Char('.'))
                ++dots;
            for (int k = 1; k < dots && at >= 0; ++k)
                at = r.m_blocks.at(at).parent;
            if (at < 0)
                return Entry();
            name = name.mid(dots);
            climb = false;
        }
        const QChar separator = name.contains(QLatin1Char('/')) ? QLatin1Char('/') : QLatin1Char('.');
        const QStringList parts = name.split(separator);
        // Only a plain name is looked for in the blocks around: OpenFOAM finds
        // "a.b" and "a/b" from this block alone.
        climb = climb && parts.size() == 1;
        int from = 0;
        Entry found;
        while (from < parts.size()) {
            found = Entry();
            for (int to = from + 1; to <= parts.size(); ++to) {
                const QString key = parts.mid(from, to - from).join(separator);
                const Entry candidate = findIn(at, key, climb && from == 0, patterns);
                if (!candidate.found)
                    continue;
                if (to == parts.size() || candidate.isBlock) {
                    found = candidate;
                    from = to;
                    break;
                }
            }
            if (!found.found)
                return Entry();
            if (from < parts.size())
                at = found.block;
        }
        return found;
    }

    Entry findIn(int block, const QString &key, bool climb, bool patterns) const
    {
        for (int at = block; at >= 0; at = climb ? r.m_blocks.at(at).parent : -1) {
            const int i = r.indexIn(at, key, patterns);
            if (i >= 0)
                return r.m_blocks.at(at).entries.at(i);
        }
        return Entry();
    }

    DictionaryReading &r;
    QString etc;
    const IncludedFile::Environment *environment;
    QString caseFolder;
    Mode inputMode = Mode::Merge;
    std::optional<Mode> pendingMode;
    int depth = 0; ///< of the includes being read
    int nesting = 0;
    int includedFiles = 0;
    qint64 includedBytes = 0;
    qint64 expandedTokens = 0;
    int inItems = 0; ///< a list's items read again as blocks: their references were judged as the list was read
    bool includesUnknown = false; ///< an #include the reading could not read may hold what a reference names
};

DictionaryReading DictionaryReading::read(const QByteArray &bytes, const QString &folder, const QString &etcFolder,
                                         const IncludedFile::Environment *environment)
{
    DictionaryReading reading;
    reading.m_blocks.append(Block());
    reading.m_expressions = std::make_shared<QHash<QString, QRegularExpression>>();
    DictionaryReader reader(reading, etcFolder, environment);
    reader.readText(bytes, folder);
    if (!reading.m_verdict.reads) {
        // Nothing of a text refused: a page shows no part of it as if it were all.
        reading.m_blocks = {Block()};
        reading.m_unresolved.clear();
        reading.m_texts.clear();
    }
    return reading;
}

// --- look-ups --------------------------------------------------------------------

int DictionaryReading::indexIn(int block, const QString &key, bool asOpenFoam) const
{
    if (block < 0 || block >= m_blocks.size())
        return -1;
    const Block &b = m_blocks.at(block);
    const auto found = b.index.constFind(key);
    if (found != b.index.constEnd())
        return *found;
    if (!asOpenFoam)
        return -1;
    // OpenFOAM tries the pattern keys last to first.
    for (int k = b.patterns.size() - 1; k >= 0; --k) {
        const int i = b.patterns.at(k);
        if (matches(unquoted(b.entries.at(i).key), key))
            return i;
    }
    return -1;
}

bool DictionaryReading::matches(const QString &pattern, const QString &name) const
{
    // Every pattern of the text read was compiled while it was read.
    const QRegularExpression expression =
        m_expressions && m_expressions->contains(pattern) ? m_expressions->value(pattern) : DictionaryText::patternKey(pattern);
    return expression.isValid() && expression.match(name).hasMatch();
}

DictionaryReading::Entry DictionaryReading::unpacked(Entry e, int words) const
{
    if (e.packedText < 0) {
        if (words >= 0 && e.tokens.size() > words) {
            e.tokens = e.tokens.mid(0, words);
            e.cut = true;
        }
        return e;
    }
    const QByteArray &text = m_texts.at(e.packedText);
    e.tokens = plainTokens(text, e.packedStart, e.packedEnd, words, &e.cut);
    // The value as written is the whole of it, or nothing of it.
    if (e.packedSource)
        e.source = e.cut ? QString()
                         : QString::fromUtf8(text.constData() + e.packedStart, e.packedEnd - e.packedStart).simplified();
    e.packedText = -1;
    e.packedSource = false;
    return e;
}

DictionaryReading::Entry DictionaryReading::walk(const QStringList &path, bool asOpenFoam, int words) const
{
    if (m_blocks.isEmpty() || path.isEmpty())
        return Entry();
    Entry at;
    at.found = true;
    at.isBlock = true;
    at.block = 0;
    for (const QString &key : path) {
        if (!at.isBlock) {
            at = itemOf(at, key);
            if (!at.found)
                return Entry();
            continue;
        }
        const QVector<Entry> &list = m_blocks.at(at.block).entries;
        const int i = indexIn(at.block, asOpenFoam ? key : unquoted(key), asOpenFoam);
        // entry() takes a key as written: a pattern key by its quotes.
        if (i < 0 || (!asOpenFoam && list.at(i).key != key))
            return Entry();
        at = list.at(i);
    }
    return unpacked(at, words);
}

DictionaryReading::Entry DictionaryReading::itemOf(const Entry &list, const QString &name) const
{
    const QString type = name.section(QLatin1Char('#'), 0, 0);
    bool numbered = true;
    const int nth = name.contains(QLatin1Char('#')) ? name.section(QLatin1Char('#'), 1).toInt(&numbered) : 1;
    if (!numbered || nth < 1)
        return Entry();
    int seen = 0;
    for (const int block : list.items) {
        if (m_blocks.at(block).item.key != type || ++seen < nth)
            continue;
        Entry item = m_blocks.at(block).item;
        item.key = name;
        return item;
    }
    return Entry();
}

DictionaryReading::Entry DictionaryReading::entry(const QStringList &path) const
{
    return walk(path, false, -1);
}

DictionaryReading::Entry DictionaryReading::entryStart(const QStringList &path, int words) const
{
    return walk(path, false, qMax(words, 0));
}

DictionaryReading::Entry DictionaryReading::lookup(const QStringList &path) const
{
    return walk(path, true, -1);
}

QStringList DictionaryReading::itemTypes(const QStringList &path) const
{
    QStringList types;
    for (const int block : lookup(path).items)
        types.append(m_blocks.at(block).item.key);
    return types;
}

QList<DictionaryReading::Entry> DictionaryReading::entries(const QStringList &path, int words) const
{
    if (m_blocks.isEmpty())
        return {};
    const Entry block = path.isEmpty() ? Entry() : entryStart(path, 0);
    if (!path.isEmpty() && !block.isBlock)
        return {};
    QList<Entry> list;
    for (const Entry &e : m_blocks.at(path.isEmpty() ? 0 : block.block).entries)
        list.append(unpacked(e, words < 0 ? -1 : words));
    return list;
}

QVector<QPair<int, int>> DictionaryReading::longValues() const
{
    QVector<QPair<int, int>> spans;
    for (const Block &b : m_blocks) {
        for (const Entry &e : b.entries) {
            if (e.packedText >= 0 && e.valueStart >= 0 && e.origin == Origin::Written)
                spans.append({e.valueStart, e.valueEnd});
        }
    }
    std::sort(spans.begin(), spans.end());
    return spans;
}

int DictionaryReading::blockClose(const QStringList &path) const
{
    const Entry block = entryStart(path, 0);
    return block.isBlock ? m_blocks.at(block.block).close : -1;
}

// --- files -----------------------------------------------------------------------

QString DictionaryReading::compressedTwin(const QString &path)
{
    const QString twin = path + QStringLiteral(".gz");
    return !QFileInfo::exists(path) && QFileInfo(twin).isFile() ? twin : QString();
}

bool DictionaryReading::readFile(const QString &path, QByteArray &bytes, QString *readPath, QString *error,
                                 qint64 limit)
{
    const BoundedFile::Outcome read = DictionaryText::readIncluded(path, 0, bytes, readPath, limit);
    if (error)
        *error = read.reason;
    return read.ok();
}
