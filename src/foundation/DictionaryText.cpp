#include "DictionaryText.h"

#include "DictionaryReading.h"
#include "IncludedFile.h"
#include "NumberText.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <QRegularExpression>
#include <QVector>

#include <algorithm>
#include <memory>
#include <string_view>


namespace {

// --- tokens, as OpenFOAM's stream reader makes them -------------------------

enum class Kind { End, Punct, Word, String, Verbatim, Variable, Label, Scalar, Bad };

struct Token
{
    Kind kind = Kind::End;
    char punct = 0;
    QByteArray text;
    int line = 1;
    int start = 0; // where its bytes begin
    int end = 0;   // the byte after them
};

bool isSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

// The bytes a word may hold (a word keeps its balanced parentheses).
bool isWordChar(char c)
{
    return c != 0 && !isSpace(c) && c != '"' && c != '\'' && c != '/' && c != ';' && c != '{' && c != '}';
}

bool isPunct(char c)
{
    switch (c) {
    case ';': case '(': case ')': case '[': case ']': case '{': case '}':
    case ':': case ',': case '=': case '+': case '*': case '/':
        return true;
    default:
        return false;
    }
}

// The tokens read on this thread so far (DictionaryText::tokensRead).
thread_local qint64 tokensReadHere = 0;

class Tokenizer
{
public:
    explicit Tokenizer(const QByteArray &bytes) : m_s(bytes) {}

    int line() const { return m_line; }

    Token next()
    {
        if (m_hasPutBack) {
            m_hasPutBack = false;
            return m_putBack;
        }
        ++tokensReadHere;
        skipBlanks();
        const int start = m_p;
        Token t = read();
        t.start = start;
        t.end = m_p;
        return t;
    }

    void putBack(const Token &t)
    {
        m_putBack = t;
        m_hasPutBack = true;
    }

    /// The rest of the current line (the condition of #if).
    void skipLine()
    {
        while (m_p < m_s.size() && m_s.at(m_p) != '\n')
            ++m_p;
    }

private:
    // The token that starts at m_p, past blanks and comments.
    Token read()
    {
        Token t;
        t.line = m_line;
        if (m_p >= m_s.size())
            return t;
        const char c = m_s.at(m_p);
        if (isPunct(c)) {
            ++m_p;
            t.kind = Kind::Punct;
            t.punct = c;
            return t;
        }
        if (c == '"')
            return readString(t);
        if (c == '#' && peek(1) == '{')
            return readVerbatim(t);
        if (c == '$' && peek(1) == '{')
            return readBracedVariable(t);
        if (c == '-' || c == '.' || (c >= '0' && c <= '9'))
            return readNumber(t);
        return readWord(t);
    }

    char peek(int ahead) const
    {
        const int at = m_p + ahead;
        return at < m_s.size() ? m_s.at(at) : '\0';
    }

    void skipBlanks()
    {
        while (m_p < m_s.size()) {
            const char c = m_s.at(m_p);
            if (isSpace(c)) {
                if (c == '\n')
                    ++m_line;
                ++m_p;
                continue;
            }
            if (c == '/' && peek(1) == '/') {
                while (m_p < m_s.size() && m_s.at(m_p) != '\n')
                    ++m_p;
                continue;
            }
            if (c == '/' && peek(1) == '*') {
                // OpenFOAM reads an unclosed comment to the end of the text.
                const int end = m_s.indexOf("*/", m_p + 2);
                const int stop = end < 0 ? m_s.size() : end + 2;
                m_line += m_s.mid(m_p, stop - m_p).count('\n');
                m_p = stop;
                continue;
            }
            return;
        }
    }

    Token bad(Token t, const QString &why)
    {
        t.kind = Kind::Bad;
        t.text = why.toUtf8();
        m_p = m_s.size();
        return t;
    }

    Token readString(Token t)
    {
        ++m_p;
        bool escaped = false;
        while (m_p < m_s.size()) {
            const char c = m_s.at(m_p++);
            if (c == '\n') {
                if (!escaped)
                    return bad(t, QStringLiteral("a quoted string runs past the end of its line"));
                ++m_line;
                escaped = false;
                continue;
            }
            if (c == '"' && !escaped) {
                t.kind = Kind::String;
                return t;
            }
            escaped = c == '\\' ? !escaped : false;
            t.text += c;
        }
        return bad(t, QStringLiteral("a quoted string is not closed"));
    }

    Token readVerbatim(Token t)
    {
        const int end = m_s.indexOf("#}", m_p + 2);
        if (end < 0)
            return bad(t, QStringLiteral("a #{ code block is not closed by #}"));
        t.text = m_s.mid(m_p + 2, end - m_p - 2);
        m_line += t.text.count('\n');
        m_p = end + 2;
        t.kind = Kind::Verbatim;
        return t;
    }

    Token readBracedVariable(Token t)
    {
        int depth = 0;
        const int start = m_p;
        for (m_p += 1; m_p < m_s.size(); ++m_p) {
            const char c = m_s.at(m_p);
            if (c == '{')
                ++depth;
            else if (c == '}' && --depth == 0) {
                ++m_p;
                t.kind = Kind::Variable;
                t.text = m_s.mid(start, m_p - start);
                return t;
            } else if (c == '\n' || isSpace(c)) {
                break;
            }
        }
        return bad(t, QStringLiteral("a ${ reference is not closed"));
    }

    Token readNumber(Token t)
    {
        const int start = m_p;
        bool asLabel = m_s.at(m_p) != '.';
        ++m_p;
        while (m_p < m_s.size()) {
            const char c = m_s.at(m_p);
            const bool digit = c >= '0' && c <= '9';
            if (!digit && c != '+' && c != '-' && c != '.' && c != 'e' && c != 'E')
                break;
            asLabel = asLabel && digit;
            ++m_p;
        }
        t.text = m_s.mid(start, m_p - start);
        if (t.text == "-") {
            t.kind = Kind::Punct;
            t.punct = '-';
            return t;
        }
        if (asLabel) {
            bool ok = false;
            t.text.toLongLong(&ok);
            if (ok) {
                t.kind = Kind::Label;
                return t;
            }
        }
        if (!NumberText::isNumber(std::string_view(t.text.constData(), std::size_t(t.text.size()))))
            return bad(t, QStringLiteral("\"%1\" is no number").arg(QString::fromLatin1(t.text)));
        t.kind = Kind::Scalar;
        return t;
    }

    Token readWord(Token t)
    {
        const int start = m_p;
        int depth = 0;
        while (m_p < m_s.size()) {
            const char c = m_s.at(m_p);
            if (!isWordChar(c))
                break;
            if (c == '(') {
                ++depth;
            } else if (c == ')') {
                if (depth == 0)
                    break;
                --depth;
            }
            ++m_p;
        }
        if (m_p == start) {
            const unsigned char c = static_cast<unsigned char>(m_s.at(m_p));
            const QString shown = c >= 0x20 && c < 0x7F ? QStringLiteral("'%1'").arg(QLatin1Char(char(c)))
                                                  : QStringLiteral("byte 0x%1").arg(int(c), 2, 16, QLatin1Char('0'));
            return bad(t, QStringLiteral("%1 starts no token").arg(shown));
        }
        t.text = m_s.mid(start, m_p - start);
        t.kind = t.text.startsWith('$') ? Kind::Variable : Kind::Word;
        return t.text == "$" ? loneDollar(t) : t;
    }

    // OpenFOAM takes the token after a "$" that stands alone as the name it
    // refers to ("$ b" reads as "$b"); before a ";" or a "}" the "$" is a word.
    Token loneDollar(Token t)
    {
        const int at = m_p;
        const int line = m_line;
        skipBlanks();
        const char c = m_p < m_s.size() ? m_s.at(m_p) : ';';
        if (c == ';' || c == '}') {
            m_p = at;
            m_line = line;
            t.kind = Kind::Word;
            return t;
        }
        const Token name = read();
        if (name.kind == Kind::Bad)
            return name;
        if (name.kind != Kind::Word || name.text.startsWith('$'))
            return bad(t, QStringLiteral("a '$' alone takes what follows it as the name of an entry, and \"%1\" is none")
                              .arg(QString::fromLatin1(m_s.mid(at, m_p - at).trimmed().left(40))));
        t.text = "$" + name.text;
        return t;
    }

    const QByteArray &m_s;
    int m_p = 0;
    int m_line = 1;
    Token m_putBack;
    bool m_hasPutBack = false;
};

// --- dictionaries, as far as a reference needs them --------------------------

struct Dict
{
    QHash<QByteArray, int> entries; // key -> child dictionary, or -1 for a value
    QHash<QByteArray, qint64> valueTokens; // key -> the tokens its value expands to
    qint64 tokens = 0;                      // what the whole dictionary expands to, keys and brackets too
    QVector<QByteArray> patterns;           // its pattern keys, in the order written
    int parent = -1;
};

// A count of tokens that stops growing at the bound, so that no sum overflows.
qint64 boundedSum(qint64 a, qint64 b)
{
    return qMin(a + b, DictionaryText::MaximumExpandedTokens + 1);
}

const QSet<QByteArray> KnownDirectives = {"calc", "codeStream", "default", "error", "eval", "if", "ifeq", "include",
                                          "includeEtc", "includeFunc", "includeIfPresent", "inputMode",
                                          "merge", "overwrite", "remove", "sinclude", "sincludeEtc", "warn"};

class Checker
{
public:
    explicit Checker(const QString &etcFolder) : m_etcFolder(etcFolder) { m_dicts.append(Dict()); }

    DictionaryText::Verdict run(const QByteArray &bytes, const QString &folder)
    {
        m_caseFolder = DictionaryText::caseFolderOf(folder);
        parseText(bytes, folder, 0, QString());
        return m_verdict;
    }

private:
    bool failed() const { return !m_verdict.reads; }

    void fail(int line, const QString &reason, const QString &file)
    {
        if (failed())
            return;
        m_verdict.reads = false;
        m_verdict.line = line;
        m_verdict.reason = reason;
        m_verdict.file = file;
    }

    void parseText(const QByteArray &bytes, const QString &folder, int dict, const QString &file)
    {
        Tokenizer tokens(bytes);
        Context context{tokens, folder, file};
        parseEntries(context, dict, false, 1);
    }

    // Counts one level of nesting for as long as it lives.
    struct Nested
    {
        explicit Nested(int &depth) : depth(depth) { ++depth; }
        ~Nested() { --depth; }
        Nested(const Nested &) = delete;
        Nested &operator=(const Nested &) = delete;
        int &depth;
    };

    struct Context
    {
        Tokenizer &tokens;
        QString folder;
        QString file;
    };

    static QString shown(const Token &t)
    {
        switch (t.kind) {
        case Kind::Punct: return QStringLiteral("'%1'").arg(QLatin1Char(t.punct));
        case Kind::End: return QStringLiteral("the end of the file");
        default: return QStringLiteral("\"%1\"").arg(QString::fromUtf8(t.text).left(40));
        }
    }

    // Entries up to the end of the text (inBlock false) or to the \a close that
    // ends a block ("}") or an unnamed list of entries (")").
    void parseEntries(Context &c, int dict, bool inBlock, int openLine = 0, char close = '}')
    {
        // Each block read is a call deeper: a bound keeps a file of nested
        // braces from using up the stack of whichever thread reads it.
        const QString deep = DictionaryText::nestingRefusal(m_nesting);
        if (!deep.isEmpty())
            return fail(openLine, deep, c.file);
        const Nested nested(m_nesting);
        while (!failed()) {
            Token key = c.tokens.next();
            while (key.kind == Kind::Punct && key.punct == ';')
                key = c.tokens.next();
            if (key.kind == Kind::Bad)
                return fail(key.line, QString::fromUtf8(key.text), c.file);
            if (key.kind == Kind::End) {
                if (inBlock)
                    fail(openLine, QStringLiteral("the block that opens here is not closed before the end of the file"),
                         c.file);
                return;
            }
            if (inBlock && key.kind == Kind::Punct && key.punct == close)
                return;
            if (key.kind == Kind::Punct && key.punct == '}')
                return fail(key.line, QStringLiteral("a } closes no block"), c.file);
            if (!inBlock && unnamedList(c, key))
                continue;
            if (key.kind == Kind::Word && key.text.startsWith('#')) {
                directive(c, dict, key);
                continue;
            }
            if (key.kind == Kind::Variable) {
                // "$name" as an entry copies a block's entries here; OpenFOAM passes over an unknown one.
                const int found = lookup(dict, variableName(key.text));
                if (found >= 0) {
                    m_dicts[dict].entries.insert(key.text, found);
                    if (!expand(c, key, m_dicts.at(found).tokens))
                        return;
                    add(dict, m_dicts.at(found).tokens);
                }
                continue;
            }
            if (key.kind != Kind::Word && key.kind != Kind::String)
                return fail(key.line, QStringLiteral("%1 stands where an entry's name was expected").arg(shown(key)),
                            c.file);
            entry(c, dict, key);
        }
    }

    // A list of entries with no name, "N ( name {...} ... )" or "( ... )", as
    // polyMesh/boundary holds its patches: OpenFOAM reads it as "entry0".
    bool unnamedList(Context &c, const Token &key)
    {
        Token open = key;
        if (key.kind == Kind::Label) {
            open = c.tokens.next();
            if (open.kind != Kind::Punct || open.punct != '(') {
                c.tokens.putBack(open);
                return false;
            }
        } else if (key.kind != Kind::Punct || key.punct != '(') {
            return false;
        }
        Dict list;
        list.parent = 0;
        m_dicts.append(list);
        parseEntries(c, m_dicts.size() - 1, true, open.line, ')');
        return true;
    }

    void entry(Context &c, int dict, const Token &key)
    {
        if (refusedAsDuplicate(c, dict, key))
            return;
        const Token first = c.tokens.next();
        if (key.kind == Kind::String)
            m_dicts[dict].patterns.append(key.text);
        if (first.kind == Kind::Punct && first.punct == '{') {
            Dict child;
            child.parent = dict;
            m_dicts.append(child);
            const int index = m_dicts.size() - 1;
            // Named only once read, as OpenFOAM adds it: "$a" inside "a { }" finds no a.
            parseEntries(c, index, true, key.line);
            m_dicts[dict].entries.insert(key.text, index);
            // Its key and its braces too, as OpenFOAM writes a copy of it.
            add(dict, boundedSum(m_dicts.at(index).tokens, 3));
            return;
        }
        c.tokens.putBack(first);
        // OpenFOAM expands a value's references before the entry replaces one
        // of the same name: "internalField uniform $:internalField.U" reads the
        // block it replaces.
        const qint64 tokens = value(c, dict, key);
        m_dicts[dict].entries.insert(key.text, -1);
        m_dicts[dict].valueTokens.insert(key.text, tokens);
        // Its key and its ";" too.
        add(dict, boundedSum(tokens, 2));
    }

    // OpenFOAM stops at a key given again while #inputMode is error, or
    // right after #error: "duplicate entry". The header is never one.
    bool refusedAsDuplicate(const Context &c, int dict, const Token &key)
    {
        const QByteArray mode = m_nextEntryMode;
        m_nextEntryMode.clear();
        const bool refuses = mode.isEmpty() ? m_refusesDuplicates : mode == "error";
        if (!refuses || key.text == "FoamFile" || !m_dicts.at(dict).entries.contains(key.text))
            return false;
        fail(key.line,
             QStringLiteral("\"%1\" is given again, which #inputMode error refuses (\"duplicate entry\")")
                 .arg(QString::fromUtf8(key.text)),
             c.file);
        return true;
    }

    // Counts an entry of \a tokens, written whole, into \a dict.
    void add(int dict, qint64 tokens)
    {
        Dict &d = m_dicts[dict];
        d.tokens = boundedSum(d.tokens, tokens);
    }

    // The tokens the reference \a token found from \a dict expands to; 1 for one the check cannot see.
    qint64 referenceTokens(int dict, const QByteArray &token) const
    {
        int in = -1;
        QByteArray key;
        const int found = lookup(dict, variableName(token), &in, &key, Keys::Literal);
        if (found >= 0)
            return boundedSum(m_dicts.at(found).tokens, 2);
        return found == -1 && in >= 0 ? m_dicts.at(in).valueTokens.value(key, 1) : 1;
    }

    // Counts the \a tokens a reference adds to what OpenFOAM holds; false,
    // the check failed, once all references of the text add more than the bound.
    bool expand(const Context &c, const Token &reference, qint64 tokens)
    {
        m_expandedTokens = boundedSum(m_expandedTokens, tokens);
        const QString refused = DictionaryText::expansionRefusal(m_expandedTokens, reference.text);
        if (refused.isEmpty())
            return true;
        fail(reference.line, refused, c.file);
        return false;
    }

    // A value: tokens up to the ";" that stands outside every bracket.
    // Returns how many tokens it holds with its references expanded.
    qint64 value(Context &c, int dict, const Token &key)
    {
        qint64 tokens = 0;
        int depth = 0;
        int braces = 0; // the dictionaries a value holds ("( box { ... } )") nest as blocks do
        int evalDepth = -1; // inside #eval{ }: its text is an expression, not tokens
        int lastLine = key.line;
        bool onKeyLine = false; // a value token stands on the key's line
        while (!failed()) {
            const Token t = c.tokens.next();
            const bool startsLine = t.line != lastLine;
            lastLine = t.line;
            onKeyLine = onKeyLine || t.line == key.line;
            if (depth == 0 && startsLine && onKeyLine && t.kind == Kind::Word && m_verdict.runOnLine == 0
                && c.file.isEmpty()) {
                m_verdict.runOnLine = key.line;
                m_verdict.runOnEntry = QString::fromUtf8(key.text);
            }
            if (t.kind == Kind::Bad) {
                fail(t.line, QString::fromUtf8(t.text), c.file);
                break;
            }
            if (t.kind == Kind::End) {
                fail(key.line,
                     QStringLiteral("the entry \"%1\" has no ';' before the end of the file")
                         .arg(QString::fromUtf8(key.text)),
                     c.file);
                break;
            }
            if (t.kind == Kind::Punct) {
                if (t.punct == ';' && depth == 0)
                    break;
                ++tokens;
                // An expression's brackets may sit inside its words ("cos(degToRad($t" then "))"):
                // OpenFOAM reads #eval's text to its closing brace.
                const bool inEval = evalDepth >= 0;
                if (t.punct == '{' || (t.punct == '(' && !inEval))
                    ++depth;
                else if (t.punct == '}' || (t.punct == ')' && !inEval))
                    --depth;
                braces += t.punct == '{' ? 1 : t.punct == '}' ? -1 : 0;
                const QString deep = DictionaryText::nestingRefusal(m_nesting + braces - 1);
                if (!deep.isEmpty()) {
                    fail(t.line, deep, c.file);
                    break;
                }
                if (depth <= evalDepth)
                    evalDepth = -1;
                continue;
            }
            if (t.kind == Kind::Variable) {
                // In an expression a name ends where the operators begin: "$radius*sin(".
                const QByteArray reference = evalDepth >= 0 ? expressionReference(t.text) : t.text;
                const QString unknown = unknownReference(dict, reference, t.text);
                if (!unknown.isEmpty()) {
                    fail(t.line, unknown, c.file);
                    break;
                }
                const qint64 expanded = referenceTokens(dict, reference);
                if (!expand(c, t, expanded - 1))
                    break;
                tokens = boundedSum(tokens, expanded);
                continue;
            }
            ++tokens;
            if (t.kind == Kind::Word && t.text.size() > 1 && t.text.startsWith('#')) {
                if (t.text == "#eval")
                    evalDepth = depth;
                if (!knownDirective(c, t))
                    break;
                continue;
            }
            if (t.kind == Kind::Word && isCompoundList(t.text))
                tokens = boundedSum(tokens, compoundList(c, t));
        }
        return tokens;
    }

    static bool isCompoundList(const QByteArray &word)
    {
        static const QRegularExpression list(QStringLiteral(
            "^List<(scalar|vector|tensor|symmTensor|sphericalTensor|label|bool|word)>$"));
        return list.match(QString::fromLatin1(word)).hasMatch();
    }

    // "List<type> N ( ... )": OpenFOAM reads exactly N elements. Returns how many tokens it holds.
    qint64 compoundList(Context &c, const Token &type)
    {
        Token t = c.tokens.next();
        qint64 count = -1;
        if (t.kind == Kind::Label) {
            count = t.text.toLongLong();
            t = c.tokens.next();
        }
        if (t.kind == Kind::Punct && t.punct == '{') {
            // N{value}: one value for every element.
            const Token v = c.tokens.next();
            if (v.kind == Kind::Punct && v.punct == '(')
                skipList(c);
            if (failed())
                return 0;
            const Token close = c.tokens.next();
            if (!(close.kind == Kind::Punct && close.punct == '}'))
                fail(close.line, QStringLiteral("a %1 list of one repeated value is not closed by '}'")
                                     .arg(QString::fromLatin1(type.text)),
                     c.file);
            return 3;
        }
        if (!(t.kind == Kind::Punct && t.punct == '(')) {
            fail(t.line, QStringLiteral("%1 follows %2 where its list was expected")
                             .arg(shown(t), QString::fromLatin1(type.text)),
                 c.file);
            return 0;
        }
        qint64 elements = 0;
        qint64 consumed = 2; // the count and the "("
        int depth = 1;
        while (depth > 0) {
            t = c.tokens.next();
            ++consumed;
            if (t.kind == Kind::Bad || t.kind == Kind::End) {
                fail(t.kind == Kind::Bad ? t.line : type.line,
                     t.kind == Kind::Bad ? QString::fromUtf8(t.text)
                                         : QStringLiteral("a %1 list is not closed").arg(QString::fromLatin1(type.text)),
                     c.file);
                return 0;
            }
            if (t.kind == Kind::Punct && t.punct == '(') {
                if (depth == 1)
                    ++elements;
                ++depth;
            } else if (t.kind == Kind::Punct && t.punct == ')') {
                --depth;
            } else if (depth == 1) {
                ++elements;
            }
        }
        if (count >= 0 && elements != count)
            fail(type.line, QStringLiteral("a %1 list holds %2 elements where its count says %3")
                                .arg(QString::fromLatin1(type.text))
                                .arg(elements)
                                .arg(count),
                 c.file);
        return consumed;
    }

    // True for a #word OpenFOAM knows; else the check fails on it.
    bool knownDirective(const Context &c, const Token &t)
    {
        if (KnownDirectives.contains(t.text.mid(1)))
            return true;
        fail(t.line, QStringLiteral("OpenFOAM knows no directive %1").arg(QString::fromUtf8(t.text)), c.file);
        return false;
    }

    void directive(Context &c, int dict, const Token &key)
    {
        if (!knownDirective(c, key))
            return;
        const QByteArray name = key.text.mid(1);
        if (name == "include" || name == "includeIfPresent" || name == "sinclude" || name == "includeEtc"
            || name == "sincludeEtc") {
            const Token file = c.tokens.next();
            if (file.kind == Kind::Bad)
                return fail(file.line, QString::fromUtf8(file.text), c.file);
            if (file.kind != Kind::String && file.kind != Kind::Word)
                return fail(key.line, QStringLiteral("%1 names no file").arg(QString::fromUtf8(key.text)), c.file);
            const bool optional = name == "includeIfPresent" || name == "sinclude" || name == "sincludeEtc";
            include(c, dict, key, QString::fromUtf8(file.text), name.contains("Etc"), optional);
            return;
        }
        if (name == "includeFunc") {
            // OpenFOAM reads one word, its arguments in brackets within it
            // ("residuals(p_rgh,U)"): what follows on the line is read on,
            // the "}" of a one-line "functions { #includeFunc residuals }" too.
            const Token function = c.tokens.next();
            if (function.kind == Kind::Bad)
                return fail(function.line, QString::fromUtf8(function.text), c.file);
            // A quoted name is taken when it is one word ("wallShearStress").
            const bool quotedWord = function.kind == Kind::String && !function.text.isEmpty()
                                    && std::all_of(function.text.cbegin(), function.text.cend(), isWordChar);
            if (function.kind != Kind::Word && function.kind != Kind::Variable && !quotedWord)
                return fail(key.line, QStringLiteral("#includeFunc names no function as one word"), c.file);
            return;
        }
        if (name == "calc" || name == "remove" || name == "inputMode") {
            const Token argument = c.tokens.next();
            if (argument.kind == Kind::Bad)
                return fail(argument.line, QString::fromUtf8(argument.text), c.file);
            if (argument.kind == Kind::Punct && argument.punct == '(')
                skipList(c);
            if (name == "inputMode")
                m_refusesDuplicates = argument.text == "error";
            return;
        }
        if (name == "codeStream") {
            const Token open = c.tokens.next();
            if (!(open.kind == Kind::Punct && open.punct == '{'))
                return fail(open.line, QStringLiteral("#codeStream is not followed by its { block"), c.file);
            Dict scratch;
            m_dicts.append(scratch);
            parseEntries(c, m_dicts.size() - 1, true, key.line);
            return;
        }
        if (name == "if" || name == "ifeq") {
            // Conditions are taken as met: what follows is read as entries.
            c.tokens.skipLine();
            return;
        }
        // #default, #merge, #overwrite, #warn, #error: the next entry in that mode.
        if (name == "default" || name == "merge" || name == "overwrite" || name == "warn" || name == "error")
            m_nextEntryMode = name;
    }

    void skipList(Context &c)
    {
        int depth = 1;
        while (depth > 0 && !failed()) {
            const Token t = c.tokens.next();
            if (t.kind == Kind::Bad || t.kind == Kind::End)
                return fail(t.line, t.kind == Kind::Bad ? QString::fromUtf8(t.text)
                                                        : QStringLiteral("a ( list is not closed"),
                            c.file);
            if (t.kind == Kind::Punct && t.punct == '(')
                ++depth;
            else if (t.kind == Kind::Punct && t.punct == ')')
                --depth;
        }
    }

    void include(Context &c, int dict, const Token &key, const QString &name, bool etc, bool optional)
    {
        const QString path = IncludedFile::path(name, c.folder, m_caseFolder, etc, m_etcFolder);
        if (path.isEmpty()) {
            // The environment OpenFOAM runs in decides: taken as found.
            m_unresolved = true;
            return;
        }
        const QString shownPath = QDir::cleanPath(path);
        const QString tooMany = DictionaryText::includeRefusal(m_includeDepth, m_includedFiles);
        if (!tooMany.isEmpty()) {
            fail(key.line, tooMany, c.file);
            return;
        }
        QByteArray text;
        const BoundedFile::Outcome read = DictionaryText::readIncluded(path, m_includedBytes, text);
        // OpenFOAM passes over an optional include that is no file, unless reading it would wait.
        if (optional && (read.fault == BoundedFile::Fault::Missing || QFileInfo(path).isDir()))
            return;
        if (!read.ok()) {
            fail(key.line, QStringLiteral("%1 \"%2\": %3").arg(QString::fromUtf8(key.text), name, read.reason), c.file);
            return;
        }
        ++m_includedFiles;
        m_includedBytes += text.size();
        const Nested nested(m_includeDepth);
        parseText(text, QFileInfo(path).absolutePath(), dict, shownPath);
    }

    // The reference at the start of an #eval expression's token: "$radius"
    // of "$radius*sin(degToRad(". Scoped and braced names are kept whole.
    static QByteArray expressionReference(const QByteArray &token)
    {
        if (token.startsWith("${"))
            return token;
        int end = 1;
        // ASCII only, as OpenFOAM's names: std::isalnum would follow the locale.
        const auto isNameChar = [](char c) {
            return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
        };
        while (end < token.size() && isNameChar(token.at(end)))
            ++end;
        return end == 1 ? token : token.left(end);
    }

    static QByteArray variableName(const QByteArray &token)
    {
        QByteArray name = token.mid(1);
        if (name.startsWith('{') && name.endsWith('}'))
            name = name.mid(1, name.size() - 2);
        return name;
    }

    // Why the reference \a token of a value, written \a shown, names nothing
    // OpenFOAM finds from \a dict; empty when it names an entry or may.
    QString unknownReference(int dict, const QByteArray &token, const QByteArray &shown) const
    {
        const QByteArray name = variableName(token);
        if (m_unresolved || lookup(dict, name, nullptr, nullptr, Keys::Literal) != -2)
            return QString();
        return DictionaryText::referenceRefusal(shown, name);
    }

    /// Which keys a name is found by: a reference in a value finds an entry
    /// by its key only, "$block;" through a pattern key too, as OpenFOAM does.
    enum class Keys { Any, Literal };

    // The entry a scoped name finds from \a dict: its child dictionary, -1
    // for a value, -2 for none. \a in and \a key, when given, get the
    // dictionary it was found in and its key there.
    int lookup(int dict, const QByteArray &scoped, int *in = nullptr, QByteArray *key = nullptr,
               Keys keys = Keys::Any) const
    {
        QByteArray name = scoped;
        int at = dict;
        bool climb = true;
        if (name.startsWith(':') || name.startsWith('/')) {
            at = 0;
            name = name.mid(1);
            climb = false;
        } else if (name.startsWith('.')) {
            int dots = 0;
            while (dots < name.size() && name.at(dots) == '.')
                ++dots;
            for (int k = 1; k < dots && at >= 0; ++k)
                at = m_dicts.at(at).parent;
            if (at < 0)
                return -2;
            name = name.mid(dots);
            climb = false;
        }
        const QList<QByteArray> parts = name.split(name.contains('/') ? '/' : '.');
        // Only a plain name is looked for in the blocks around: OpenFOAM finds
        // "a.b" and "a/b" from this block alone.
        climb = climb && parts.size() == 1;
        int found = -2;
        for (int k = 0; k < parts.size(); ++k) {
            if (at < 0)
                return -2;
            int search = at;
            found = -2;
            while (search >= 0) {
                const Dict &d = m_dicts.at(search);
                const auto it = d.entries.constFind(parts.at(k));
                if (it != d.entries.constEnd()) {
                    found = it.value();
                    if (in)
                        *in = search;
                    if (key)
                        *key = parts.at(k);
                    break;
                }
                const QByteArray pattern = keys == Keys::Any ? matchingPattern(d, parts.at(k)) : QByteArray();
                if (!pattern.isNull()) {
                    found = d.entries.value(pattern, -1);
                    if (in)
                        *in = search;
                    if (key)
                        *key = pattern;
                    break;
                }
                if (!(climb && k == 0))
                    break;
                search = d.parent;
            }
            if (found == -2)
                return -2;
            at = found;
        }
        return found;
    }

    // The last pattern key of \a d that matches \a name whole, as OpenFOAM
    // tries them; null when none does.
    QByteArray matchingPattern(const Dict &d, const QByteArray &name) const
    {
        for (int i = d.patterns.size() - 1; i >= 0; --i) {
            const QByteArray &pattern = d.patterns.at(i);
            auto compiled = m_patterns.constFind(pattern);
            if (compiled == m_patterns.constEnd())
                compiled = m_patterns.insert(pattern, DictionaryText::patternKey(QString::fromUtf8(pattern)));
            if (compiled->match(QString::fromUtf8(name)).hasMatch())
                return pattern;
        }
        return QByteArray();
    }

    QString m_etcFolder;
    QString m_caseFolder;
    QVector<Dict> m_dicts;
    /// Each pattern key compiled once.
    mutable QHash<QByteArray, QRegularExpression> m_patterns;
    DictionaryText::Verdict m_verdict;
    bool m_unresolved = false;
    /// #inputMode error: a key given again refuses the text.
    bool m_refusesDuplicates = false;
    /// The directive that sets how the next entry is taken (#default, #error, ...); empty: as #inputMode says.
    QByteArray m_nextEntryMode;
    int m_nesting = 0;
    int m_includeDepth = 0;
    int m_includedFiles = 0;
    qint64 m_includedBytes = 0;
    qint64 m_expandedTokens = 0;
};

// Where the comment or verbatim block that opens at \a from ends in \a line
// (the column after its closer), or -1 when it runs on past the line.
int closerEnd(const QString &line, int from, const QString &closer)
{
    const int end = line.indexOf(closer, from);
    return end < 0 ? -1 : end + closer.size();
}

} // namespace

DictionaryText::Verdict DictionaryText::check(const QByteArray &bytes, const QString &folder,
                                              const QString &etcFolder)
{
    Checker checker(etcFolder);
    return checker.run(bytes, folder);
}

QString DictionaryText::nestingRefusal(int nesting)
{
    return nesting > MaximumNesting ? QStringLiteral("blocks nest more than %1 deep here").arg(MaximumNesting)
                                    : QString();
}

QString DictionaryText::includeRefusal(int depth, int files)
{
    if (depth >= MaximumIncludeDepth)
        return QStringLiteral("files include each other without end");
    if (files >= MaximumIncludedFiles)
        return QStringLiteral("more than %1 files are included").arg(MaximumIncludedFiles);
    return QString();
}

QRegularExpression DictionaryText::patternKey(const QString &pattern)
{
    return QRegularExpression(QStringLiteral("(*LIMIT_MATCH=%1)").arg(PatternMatchSteps)
                              + QRegularExpression::anchoredPattern(pattern));
}

QString DictionaryText::referenceRefusal(const QByteArray &reference, const QByteArray &name)
{
    // OpenFOAM also expands the environment's variables; its own are upper case.
    static const QRegularExpression upper(QStringLiteral("^[A-Z][A-Z0-9_]*$"));
    if (name.isEmpty() || !qEnvironmentVariableIsEmpty(name.constData())
        || upper.match(QString::fromLatin1(name)).hasMatch())
        return QString();
    return QStringLiteral("the reference %1 names no entry").arg(QString::fromUtf8(reference));
}

QString DictionaryText::expansionRefusal(qint64 tokens, const QByteArray &reference)
{
    if (tokens <= MaximumExpandedTokens)
        return QString();
    return QStringLiteral("the references expand to more than %1 tokens, the last %2")
        .arg(MaximumExpandedTokens)
        .arg(QString::fromUtf8(reference));
}

BoundedFile::Outcome DictionaryText::readIncluded(const QString &path, qint64 used, QByteArray &bytes,
                                                  QString *readPath, qint64 limit)
{
    const QString twin = DictionaryReading::compressedTwin(path);
    const bool compressed = !twin.isEmpty();
    const QString read = compressed ? twin : path;
    if (readPath)
        *readPath = read;
    const qint64 room = limit - used;
    BoundedFile::Outcome outcome =
        compressed ? BoundedFile::readInflated(twin, room, bytes) : BoundedFile::read(path, room, bytes);
    if (outcome.fault == BoundedFile::Fault::TooLarge && used > 0)
        outcome.reason = QStringLiteral("%1 takes the files a dictionary includes past %2 MiB").arg(read).arg(limit >> 20);
    return outcome;
}

namespace {

// The code of \a line (see DictionaryText::code); \a open, when given,
// receives the opener of a comment or code block left open at its end.
QString lineCode(const QString &line, QString *open)
{
    // Most lines hold none of the characters that start a comment, a string or code.
    bool plain = true;
    for (const QChar c : line) {
        if (c == QLatin1Char('/') || c == QLatin1Char('#') || c == QLatin1Char('"')) {
            plain = false;
            break;
        }
    }
    if (open)
        open->clear();
    if (plain)
        return line;
    QString code = line;
    int i = 0;
    const int n = line.size();
    while (i < n) {
        const QChar c = line.at(i);
        const QChar next = i + 1 < n ? line.at(i + 1) : QChar();
        if (c == QLatin1Char('"')) {
            // A string: everything up to its closing quote stays.
            ++i;
            bool escaped = false;
            while (i < n && (line.at(i) != QLatin1Char('"') || escaped)) {
                escaped = line.at(i) == QLatin1Char('\\') ? !escaped : false;
                ++i;
            }
            ++i;
            continue;
        }
        int end = -2;
        QString opener;
        if (c == QLatin1Char('/') && next == QLatin1Char('/')) {
            end = -1;
        } else if (c == QLatin1Char('/') && next == QLatin1Char('*')) {
            end = closerEnd(line, i + 2, QStringLiteral("*/"));
            opener = QStringLiteral("/*");
        } else if (c == QLatin1Char('#') && next == QLatin1Char('{')) {
            end = closerEnd(line, i + 2, QStringLiteral("#}"));
            opener = QStringLiteral("#{");
        }
        if (end == -2) {
            ++i;
            continue;
        }
        if (end < 0 && open)
            *open = opener;
        const int stop = end < 0 ? n : end;
        for (int k = i; k < stop; ++k)
            code[k] = QLatin1Char(' ');
        i = stop;
    }
    return code;
}

} // namespace

namespace {

bool isPunctToken(const Token &t, char c)
{
    return t.kind == Kind::Punct && t.punct == c;
}

// The bytes the tokenizer reads of \a text: one per character, so that a
// token's offsets are the text's. A character beyond Latin-1 becomes '?',
// a byte of a word as any non-ASCII byte is; keys, numbers and brackets are ASCII.
QByteArray tokenBytes(const QString &text)
{
    return text.toLatin1();
}

// Reads from the token after an entry's key to its end: the brace that
// closes a sub-dictionary ("key { ... }"), else the ";" outside every
// bracket and brace ("x l{}y;" is one entry). An entry without its end stops
// before the brace of the block it stands in.
void readEntryEnd(Tokenizer &tokens, int textSize, DictionaryText::Entry &entry)
{
    int parens = 0;
    int braces = 0;
    bool subDictionary = false;
    entry.end = textSize;
    entry.valueStart = -1;
    entry.valueEnd = entry.start;
    for (;;) {
        const Token t = tokens.next();
        if (t.kind == Kind::End || t.kind == Kind::Bad)
            break;
        if (isPunctToken(t, '}') && braces == 0) {
            tokens.putBack(t);
            entry.end = t.start;
            break;
        }
        if (isPunctToken(t, ';') && parens <= 0 && braces == 0) {
            entry.end = t.end;
            if (entry.valueStart < 0)
                entry.valueEnd = t.start;
            break;
        }
        if (entry.valueStart < 0) {
            entry.valueStart = t.start;
            subDictionary = isPunctToken(t, '{');
        }
        entry.valueEnd = t.end;
        if (isPunctToken(t, '(')) {
            ++parens;
        } else if (isPunctToken(t, ')')) {
            --parens;
        } else if (isPunctToken(t, '{')) {
            ++braces;
        } else if (isPunctToken(t, '}') && --braces == 0 && subDictionary) {
            entry.end = t.end;
            break;
        }
    }
    // No value: an empty one where it would stand, before the ";".
    if (entry.valueStart < 0)
        entry.valueStart = entry.valueEnd;
}

// Past the entry whose key was just read: its value up to ";" or its block.
void skipEntry(Tokenizer &tokens, int textSize)
{
    DictionaryText::Entry ignored;
    readEntryEnd(tokens, textSize, ignored);
}

} // namespace

QList<DictionaryText::Entry> DictionaryText::blockEntries(const QString &block)
{
    const QByteArray bytes = tokenBytes(block);
    Tokenizer tokens(bytes);
    QList<Entry> found;
    tokens.next(); // the block's name
    if (!isPunctToken(tokens.next(), '{'))
        return found;
    for (;;) {
        const ::Token key = tokens.next();
        if (key.kind == Kind::End || key.kind == Kind::Bad || isPunctToken(key, '}'))
            return found;
        if (key.kind == Kind::Punct) // a stray bracket or ";": no entry OpenFOAM would read
            continue;
        Entry entry;
        entry.key = block.mid(key.start, key.end - key.start);
        entry.start = key.start;
        readEntryEnd(tokens, block.size(), entry);
        // Blanks before the block's brace are no part of an entry that lacks its end.
        while (entry.end > entry.valueEnd && block.at(entry.end - 1).isSpace())
            --entry.end;
        entry.text = block.mid(entry.start, entry.end - entry.start);
        found.append(entry);
    }
}

DictionaryText::BlockList DictionaryText::blockList(const QString &text)
{
    const QByteArray bytes = tokenBytes(text);
    Tokenizer tokens(bytes);
    BlockList list;
    // Past the entries before the list (the FoamFile header) to its "N (" or "(".
    for (;;) {
        const ::Token t = tokens.next();
        if (t.kind == Kind::Label) {
            bool isCount = false;
            list.count = t.text.toLongLong(&isCount);
            if (!isCount || !isPunctToken(tokens.next(), '('))
                return BlockList();
            break;
        }
        if (isPunctToken(t, '('))
            break;
        if (isPunctToken(t, ';'))
            continue;
        // A directive or a reference here is no layout this reading resolves.
        if ((t.kind != Kind::Word && t.kind != Kind::String) || t.text.startsWith('#'))
            return BlockList();
        skipEntry(tokens, text.size());
    }
    for (;;) {
        const ::Token name = tokens.next();
        if (isPunctToken(name, ')'))
            break;
        const ::Token open = tokens.next();
        if ((name.kind != Kind::Word && name.kind != Kind::String) || !isPunctToken(open, '{'))
            return BlockList();
        int braces = 1;
        ::Token t;
        while (braces > 0) {
            t = tokens.next();
            if (t.kind == Kind::End || t.kind == Kind::Bad)
                return BlockList();
            if (isPunctToken(t, '{'))
                ++braces;
            else if (isPunctToken(t, '}'))
                --braces;
        }
        Entry block;
        const bool quoted = name.kind == Kind::String;
        block.key = text.mid(name.start + (quoted ? 1 : 0), name.end - name.start - (quoted ? 2 : 0));
        block.start = name.start;
        block.end = t.end;
        block.text = text.mid(block.start, block.end - block.start);
        block.valueStart = open.start;
        block.valueEnd = t.end;
        list.blocks.append(block);
    }
    list.found = true;
    return list;
}

QString DictionaryText::code(const QString &line)
{
    return lineCode(line, nullptr);
}

int DictionaryText::codeEnd(const QString &line)
{
    const QString text = code(line);
    int end = text.size();
    while (end > 0 && text.at(end - 1).isSpace())
        --end;
    return end;
}

bool DictionaryText::isCommentLine(const QString &line)
{
    return !line.trimmed().isEmpty() && code(line).trimmed().isEmpty();
}

QStringList DictionaryText::continuedLines(const QStringList &lines)
{
    QStringList kept;
    kept.reserve(lines.size());
    QString open; // the opener of a comment or block that runs on, or empty
    for (const QString &line : lines) {
        const QString read = open.isEmpty() ? line : open + line;
        kept.append(read);
        lineCode(read, &open);
    }
    return kept;
}

QStringList DictionaryText::uncontinuedLines(const QStringList &lines)
{
    QStringList plain;
    plain.reserve(lines.size());
    QString open;
    for (const QString &line : lines) {
        plain.append(!open.isEmpty() && line.startsWith(open) ? line.mid(open.size()) : line);
        lineCode(line, &open);
    }
    return plain;
}

QString DictionaryText::caseFolderOf(const QString &folder)
{
    if (folder.isEmpty())
        return QString();
    QDir dir(folder);
    for (int up = 0; up < 4; ++up) {
        if (QFileInfo(dir.filePath(QStringLiteral("system"))).isDir())
            return dir.absolutePath();
        if (!dir.cdUp())
            break;
    }
    return QString();
}

struct DictionaryText::TokenStream::Reader
{
    explicit Reader(const QByteArray &bytes) : tokenizer(bytes) {}
    Tokenizer tokenizer;
    Token last;
    bool ended = false;
};

DictionaryText::TokenStream::TokenStream(const QByteArray &bytes) : m_reader(std::make_unique<Reader>(bytes)) {}

DictionaryText::TokenStream::~TokenStream() = default;

DictionaryText::Token DictionaryText::TokenStream::next()
{
    static_assert(int(Kind::Bad) == int(Token::Bad) && int(Kind::Scalar) == int(Token::Scalar),
                  "the kinds of the tokenizer and of its tokens are one list");
    if (m_reader->ended)
        return m_reader->last;
    const ::Token t = m_reader->tokenizer.next();
    Token token;
    token.kind = static_cast<Token::Kind>(t.kind);
    token.punct = t.punct;
    token.text = t.text;
    token.line = t.line;
    token.start = t.start;
    token.end = t.end;
    if (t.kind == Kind::End || t.kind == Kind::Bad) {
        m_reader->ended = true;
        m_reader->last = token;
    }
    return token;
}

qint64 DictionaryText::tokensRead()
{
    return tokensReadHere;
}

QVector<DictionaryText::Token> DictionaryText::tokens(const QByteArray &bytes)
{
    QVector<Token> found;
    TokenStream stream(bytes);
    for (;;) {
        found.append(stream.next());
        const Token::Kind kind = found.constLast().kind;
        if (kind == Token::End || kind == Token::Bad)
            return found;
    }
}
