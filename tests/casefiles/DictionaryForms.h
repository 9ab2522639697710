#pragma once

// The forms in which a dictionary may give the same entries, each made from a
// plain text: a key given twice, a block given twice, blocks and lists on one
// line, pattern keys, values and blocks taken from elsewhere by "$". OpenFOAM
// reads each form to the same values as the plain text (or, given twice, to
// the last); a case-file class must too.

#include "DictionaryReading.h"

#include <QList>
#include <QMap>
#include <QPair>
#include <QRegularExpression>
#include <QSet>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <functional>

namespace DictionaryForms {

/// One value a case file holds, by the entry OpenFOAM reads it from.
struct Held
{
    enum Kind {
        Number, ///< numbers (a vector too): compared as numbers
        Word,   ///< compared as text
        Switch, ///< "on"/"off": compared with the switch word's meaning
    };
    QStringList path;
    QString value;
    Kind kind = Number;
};

inline Held number(const QStringList &path, double value)
{
    return {path, QString::number(value, 'g', 15), Held::Number};
}
inline Held numbers(const QStringList &path, const QList<double> &values)
{
    QStringList texts;
    for (double v : values)
        texts.append(QString::number(v, 'g', 15));
    return {path, QStringLiteral("(") + texts.join(QLatin1Char(' ')) + QStringLiteral(")"), Held::Number};
}
inline Held word(const QStringList &path, const QString &value)
{
    return {path, value, Held::Word};
}
inline Held onOff(const QStringList &path, bool on)
{
    return {path, on ? QStringLiteral("on") : QStringLiteral("off"), Held::Switch};
}

/// A text with its entries: what a form needs to find them.
class Text
{
public:
    explicit Text(const QString &text)
        : m_text(text)
        , m_read(DictionaryReading::read(text.toUtf8(), QString()))
    {
        // Every form changes the body only: a header on one line is a form of its own.
        const int header = text.indexOf(QLatin1String("FoamFile"));
        m_bodyStart = header < 0 ? 0 : text.indexOf(QLatin1Char('}'), header) + 1;
    }

    QString text() const { return m_text; }
    int bodyStart() const { return m_bodyStart; }
    DictionaryReading::Entry entry(const QStringList &path) const { return m_read.entry(path); }
    /// The entries at the top of the text, in order.
    QList<DictionaryReading::Entry> topEntries() const { return m_read.entries(); }

    /// The entry at \a path as written in the text, from its key to its ";"; empty when not so.
    bool written(const QStringList &path, DictionaryReading::Entry &e) const
    {
        e = m_read.entry(path);
        return e.found && e.origin == DictionaryReading::Origin::Written && e.keyStart >= 0 && e.valueEnd > 0;
    }
    /// The start of the line that holds byte \a at.
    int lineStart(int at) const { return m_text.lastIndexOf(QLatin1Char('\n'), at - 1) + 1; }
    /// The blanks that indent the line of byte \a at.
    QString indentOf(int at) const
    {
        const int start = lineStart(at);
        int end = start;
        while (end < m_text.size() && (m_text.at(end) == QLatin1Char(' ') || m_text.at(end) == QLatin1Char('\t')))
            ++end;
        return m_text.mid(start, end - start);
    }
    /// The byte after the ";" that ends the entry whose value ends at \a valueEnd.
    int afterEntry(int valueEnd) const
    {
        const int semicolon = m_text.indexOf(QLatin1Char(';'), valueEnd);
        return semicolon < 0 ? valueEnd : semicolon + 1;
    }

private:
    QString m_text;
    DictionaryReading m_read;
    int m_bodyStart = 0;
};

/// Texts put in at byte offsets of one text, applied from the last.
class Edits
{
public:
    void insert(int at, const QString &text) { m_edits.append({at, at, text}); }
    void replace(int from, int to, const QString &text) { m_edits.append({from, to, text}); }
    QString applyTo(QString text) const
    {
        QList<Edit> sorted = m_edits;
        std::stable_sort(sorted.begin(), sorted.end(), [](const Edit &a, const Edit &b) { return a.from > b.from; });
        for (const Edit &e : sorted)
            text.replace(e.from, e.to - e.from, e.text);
        return text;
    }
    bool isEmpty() const { return m_edits.isEmpty(); }

private:
    struct Edit
    {
        int from;
        int to;
        QString text;
    };
    QList<Edit> m_edits;
};

/// Another value of the same kind as \a e's: a number changed, others none.
inline QString decoyOf(const DictionaryReading::Entry &e)
{
    QStringList out;
    bool changed = false;
    for (const QString &token : e.tokens) {
        bool isInt = false;
        const qlonglong whole = token.toLongLong(&isInt);
        bool isNumber = false;
        const double real = token.toDouble(&isNumber);
        if (isInt) {
            out.append(QString::number(whole + 3));
            changed = true;
        } else if (isNumber) {
            out.append(QString::number(real * 2 + 0.5, 'g', 12));
            changed = true;
        } else {
            out.append(token);
        }
    }
    return changed ? out.join(QLatin1Char(' ')) : QString();
}

inline bool isPlainKey(const QString &key)
{
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z_][A-Za-z0-9_.]*$"));
    return plain.match(key).hasMatch();
}

/// The blocks (their paths) that directly hold one of \a held.
inline QList<QStringList> heldBlocks(const QList<Held> &held)
{
    QList<QStringList> blocks;
    for (const Held &h : held) {
        const QStringList parent = h.path.mid(0, h.path.size() - 1);
        if (!parent.isEmpty() && !blocks.contains(parent))
            blocks.append(parent);
    }
    return blocks;
}

/// Each held number given a first time before it, with another value: OpenFOAM reads the last.
inline QString keyTwice(const Text &t, const QList<Held> &held)
{
    Edits edits;
    for (const Held &h : held) {
        DictionaryReading::Entry e;
        if (h.kind != Held::Number || !t.written(h.path, e) || e.isBlock)
            continue;
        const QString decoy = decoyOf(e);
        if (!decoy.isEmpty())
            edits.insert(t.lineStart(e.keyStart), t.indentOf(e.keyStart) + e.key + QLatin1Char(' ') + decoy + ";\n");
    }
    return edits.isEmpty() ? QString() : edits.applyTo(t.text());
}

/// The held values written directly in \a block as entries of other values
/// (" key decoy;" each), a word decoy taken from \a decoyWords.
inline QString decoyEntries(const Text &t, const QList<Held> &held, const QStringList &block,
                            const QMap<QString, QString> &decoyWords)
{
    QString inner;
    for (const Held &h : held) {
        DictionaryReading::Entry e;
        if (h.path.mid(0, h.path.size() - 1) != block || !t.written(h.path, e) || e.isBlock)
            continue;
        QString decoy = h.kind == Held::Number ? decoyOf(e) : QString();
        if (h.kind == Held::Word && decoyWords.contains(e.key) && decoyWords.value(e.key) != h.value)
            decoy = decoyWords.value(e.key);
        if (!decoy.isEmpty())
            inner += QLatin1Char(' ') + e.key + QLatin1Char(' ') + decoy + QLatin1Char(';');
    }
    return inner;
}

/// Each block that holds held values given a first time before it, holding
/// other values for them (and \a decoyWords' words): OpenFOAM merges the two,
/// the last block's entries winning.
inline QString blockTwice(const Text &t, const QList<Held> &held, const QMap<QString, QString> &decoyWords)
{
    Edits edits;
    for (const QStringList &block : heldBlocks(held)) {
        DictionaryReading::Entry b;
        if (!t.written(block, b) || !b.isBlock)
            continue;
        const QString inner = decoyEntries(t, held, block, decoyWords);
        if (!inner.isEmpty())
            edits.insert(t.lineStart(b.keyStart), t.indentOf(b.keyStart) + b.key + QStringLiteral(" {") + inner
                                                      + QStringLiteral(" }\n"));
    }
    return edits.isEmpty() ? QString() : edits.applyTo(t.text());
}

/// The body without comments, then every line break inside the brackets
/// \a open and \a close made a blank: blocks or lists on one line each.
inline QString oneLine(const Text &t, QChar open, QChar close)
{
    const QString text = t.text();
    QString out = text.left(t.bodyStart());
    int depth = 0;
    bool changed = false;
    for (int i = t.bodyStart(); i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('"')) {
            const int end = text.indexOf(QLatin1Char('"'), i + 1);
            const int stop = end < 0 ? text.size() : end + 1;
            out += text.mid(i, stop - i);
            i = stop - 1;
            continue;
        }
        if (text.midRef(i, 2) == QLatin1String("//")) {
            const int end = text.indexOf(QLatin1Char('\n'), i);
            i = (end < 0 ? text.size() : end) - 1;
            continue;
        }
        if (text.midRef(i, 2) == QLatin1String("/*")) {
            const int end = text.indexOf(QLatin1String("*/"), i + 2);
            i = (end < 0 ? text.size() : end + 2) - 1;
            continue;
        }
        if (c == open)
            ++depth;
        else if (c == close)
            depth = qMax(0, depth - 1);
        if (c == QLatin1Char('\n') && depth > 0) {
            if (!out.endsWith(QLatin1Char(' ')))
                out += QLatin1Char(' ');
            changed = true;
            continue;
        }
        if ((c == QLatin1Char(' ') || c == QLatin1Char('\t')) && depth > 0 && out.endsWith(QLatin1Char(' ')))
            continue;
        out += c;
    }
    return changed ? out : QString();
}

/// Each held key written as a pattern that matches it alone: "(nu)".
inline QString patternKeys(const Text &t, const QList<Held> &held)
{
    Edits edits;
    for (const Held &h : held) {
        DictionaryReading::Entry e;
        if (!t.written(h.path, e) || e.isBlock || !isPlainKey(e.key))
            continue;
        edits.replace(e.keyStart, e.keyStart + e.key.size(), QStringLiteral("\"(") + e.key + QStringLiteral(")\""));
    }
    return edits.isEmpty() ? QString() : edits.applyTo(t.text());
}

/// Replaces each held value written in \a t by a "$" reference to an entry
/// named \a prefix and its number, and returns those entries' lines.
inline QString valuesAsReferences(const Text &t, const QList<Held> &held, const QString &prefix, Edits &edits)
{
    QString defined;
    int n = 0;
    for (const Held &h : held) {
        DictionaryReading::Entry e;
        if (!t.written(h.path, e) || e.isBlock)
            continue;
        const QString name = prefix + QString::number(n++);
        defined += name + QLatin1Char(' ') + t.text().mid(e.valueStart, e.valueEnd - e.valueStart) + ";\n";
        edits.replace(e.valueStart, e.valueEnd, QLatin1Char('$') + name);
    }
    return defined;
}

/// Each held value written as a "$" reference to a top-level entry holding it.
inline QString valueMacros(const Text &t, const QList<Held> &held)
{
    Edits edits;
    const QString defined = valuesAsReferences(t, held, QStringLiteral("macroValue"), edits);
    if (edits.isEmpty())
        return QString();
    edits.insert(t.bodyStart(), QStringLiteral("\n") + defined);
    return edits.applyTo(t.text());
}

/// The held entries of each block moved into a top-level block that the
/// block takes in with "$name;" as its first entry.
inline QString blockMacros(const Text &t, const QList<Held> &held)
{
    Edits edits;
    QString defined;
    int n = 0;
    for (const QStringList &block : heldBlocks(held)) {
        DictionaryReading::Entry b;
        if (!t.written(block, b) || !b.isBlock)
            continue;
        QString moved;
        Edits removed;
        for (const Held &h : held) {
            DictionaryReading::Entry e;
            if (h.path.mid(0, h.path.size() - 1) != block || !t.written(h.path, e) || e.isBlock)
                continue;
            const int end = t.afterEntry(e.valueEnd);
            moved += QStringLiteral("    ") + t.text().mid(e.keyStart, end - e.keyStart) + QLatin1Char('\n');
            edits.replace(e.keyStart, end, QString());
        }
        if (moved.isEmpty())
            continue;
        const QString name = QStringLiteral("macroBlock%1").arg(n++);
        defined += name + QStringLiteral("\n{\n") + moved + QStringLiteral("}\n");
        edits.insert(b.valueStart + 1, QStringLiteral(" $") + name + QLatin1Char(';'));
    }
    if (edits.isEmpty())
        return QString();
    edits.insert(t.bodyStart(), QStringLiteral("\n") + defined);
    return edits.applyTo(t.text());
}

/// Each held value written as a "$" reference to an entry of a file the text
/// includes at its start by the name \a named ("<constant>/heldValues"):
/// the text, and the text of the included file. Empty when no held value
/// stands written.
inline QPair<QString, QString> includedMacros(const Text &t, const QList<Held> &held, const QString &named)
{
    Edits edits;
    const QString defined = valuesAsReferences(t, held, QStringLiteral("includedValue"), edits);
    if (edits.isEmpty())
        return {};
    edits.insert(t.bodyStart(), QStringLiteral("\n#include \"") + named + QStringLiteral("\"\n"));
    return {edits.applyTo(t.text()), defined};
}

/// The first value at the top of the text given a first time before it, the
/// whole under "#inputMode error", which makes OpenFOAM refuse a key given
/// again ("duplicate entry"). Empty when the top holds no value as written.
inline QString keyTwiceUnderInputModeError(const Text &t)
{
    for (const DictionaryReading::Entry &e : t.topEntries()) {
        if (e.isBlock || e.origin != DictionaryReading::Origin::Written || e.keyStart < t.bodyStart() || e.valueEnd <= 0)
            continue;
        Edits edits;
        edits.insert(t.lineStart(e.keyStart), e.key + QLatin1Char(' ')
                                                  + t.text().mid(e.valueStart, e.valueEnd - e.valueStart) + ";\n");
        edits.insert(t.bodyStart(), QStringLiteral("\n#inputMode error\n"));
        return edits.applyTo(t.text());
    }
    return QString();
}

/// Each block within another that holds held values (a patch of
/// boundaryField, a solver of solvers) given by a pattern that matches it
/// alone ("(inlet)"), after a ".*" block that holds other values for them
/// (and \a decoyWords' words): OpenFOAM tries the patterns from the last
/// to the first, so the block's own pattern wins. (At the top, ".*" would
/// answer for every key a program looks for and a file lacks.)
inline QString patternsAfterAll(const Text &t, const QList<Held> &held, const QMap<QString, QString> &decoyWords)
{
    Edits edits;
    QList<QStringList> parents;
    for (const QStringList &block : heldBlocks(held)) {
        DictionaryReading::Entry b;
        if (block.size() < 2 || !t.written(block, b) || !b.isBlock || !isPlainKey(b.key))
            continue;
        const QString inner = decoyEntries(t, held, block, decoyWords);
        if (inner.isEmpty())
            continue;
        edits.replace(b.keyStart, b.keyStart + b.key.size(), QStringLiteral("\"(") + b.key + QStringLiteral(")\""));
        const QStringList parent = block.mid(0, block.size() - 1);
        if (parents.contains(parent))
            continue;
        parents.append(parent);
        edits.insert(t.lineStart(b.keyStart), t.indentOf(b.keyStart) + QStringLiteral("\".*\" {") + inner
                                                  + QStringLiteral(" }\n"));
    }
    return edits.isEmpty() ? QString() : edits.applyTo(t.text());
}

/// A form a dictionary of one class may take: the text to put in place of
/// another, and the path each held value is then read from.
struct Variant
{
    QString name;
    QString from;
    QString to;
    /// A held value's path, as the plain text names it, mapped to the path it
    /// has in this form (a key OpenFOAM reads under another name).
    QMap<QStringList, QStringList> moved;
};

} // namespace DictionaryForms
