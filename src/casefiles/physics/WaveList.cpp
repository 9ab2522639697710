/*
 * Reads OpenFOAM-style wave component lists from text lines and compares their shapes. tokensOf
 * splits the lines into words and single "(", ")" and ";" tokens, each tagged with its line
 * counted from 1. read walks those tokens with one cursor: the key, an optional count, "(",
 * entries that are finite numbers or bracketed groups of them, ")", then an optional ";". Any
 * fault returns a Read whose error names a line and a reason, with no entries. The remaining
 * helpers treat a bracketed entry's blank-separated values as directions and a bare number as one
 * direction.
 */
#include "WaveList.h"

#include <QtNumeric>

namespace {

struct Token {
    QString text;
    int line = 0; // counted from 1
};

// Words, brackets and ";" of the lines from \a first on; "//" starts a comment.
QList<Token> tokensOf(const QStringList &lines, int first)
{
    QList<Token> tokens;
    // A negative first is clamped to 0, and tokens keep the absolute line i + 1, so errors match
    // the file's own lines.
    for (int i = qMax(0, first); i < lines.size(); ++i) {
        const QString &line = lines.at(i);
        QString word;
        // The pending word is flushed at a blank, before a bracket or ";", and at the end of each
        // line, so a word never spans two lines.
        const auto endWord = [&] {
            if (!word.isEmpty())
                tokens.append({word, i + 1});
            word.clear();
        };
        for (int k = 0; k < line.size(); ++k) {
            const QChar c = line.at(k);
            // A "//" ends the line even in the middle of a word: "1.5//x" yields the token "1.5".
            if (c == QLatin1Char('/') && k + 1 < line.size() && line.at(k + 1) == QLatin1Char('/'))
                break;
            if (c.isSpace()) {
                endWord();
            } else if (c == QLatin1Char('(') || c == QLatin1Char(')') || c == QLatin1Char(';')) {
                endWord();
                tokens.append({QString(c), i + 1});
            } else {
                word += c;
            }
        }
        endWord();
    }
    return tokens;
}

bool isNumber(const QString &text)
{
    bool ok = false;
    const double value = text.toDouble(&ok);
    // Text that converts but is not finite, such as infinity or NaN, is not taken as a number.
    return ok && qIsFinite(value);
}

QString quoted(const QString &text)
{
    return QLatin1Char('"') + text + QLatin1Char('"');
}

WaveList::Read failure(int line, const QString &why)
{
    WaveList::Read read;
    read.error = QStringLiteral("line %1: %2").arg(line).arg(why);
    return read;
}

} // namespace

WaveList::Read WaveList::read(const QStringList &lines, int first, const QString &key, bool whole)
{
    const QList<Token> tokens = tokensOf(lines, first);
    const int lastLine = lines.size();
    // The line reported for empty input is first + 1, and never less than 1.
    if (tokens.isEmpty())
        return failure(qMax(1, first + 1), QStringLiteral("the file holds no list"));
    int at = 0;
    const auto end = [&] { return at >= tokens.size(); };
    // Once the tokens run out, errors point at the last line of the text.
    const auto lineHere = [&] { return end() ? lastLine : tokens.at(at).line; };
    if (tokens.at(at).text != key)
        return failure(lineHere(), QStringLiteral("the list must start with its name %1, not %2")
                                       .arg(key, quoted(tokens.at(at).text)));
    ++at;
    int count = -1;
    int countLine = 0;
    if (!end() && tokens.at(at).text != QLatin1String("(")) {
        bool ok = false;
        // Any token between the key and "(" must be a non-negative base-10 integer, so "3.0" or
        // "-1" fails here.
        count = tokens.at(at).text.toInt(&ok, 10);
        if (!ok || count < 0)
            return failure(lineHere(), QStringLiteral("%1 is not the number of values").arg(quoted(tokens.at(at).text)));
        countLine = tokens.at(at).line;
        ++at;
    }
    if (end() || tokens.at(at).text != QLatin1String("("))
        return failure(lineHere(), end() ? QStringLiteral("the values are missing: \"(\" is expected")
                                         : QStringLiteral("\"(\" is expected before the values, not %1")
                                               .arg(quoted(tokens.at(at).text)));
    const int openLine = tokens.at(at).line;
    ++at;
    Read read;
    while (!end() && tokens.at(at).text != QLatin1String(")")) {
        const Token &token = tokens.at(at);
        if (token.text == QLatin1String("(")) {
            QStringList values;
            // A group holds only numbers, so a nested "(" fails as "not a number".
            for (++at; !end() && tokens.at(at).text != QLatin1String(")"); ++at) {
                if (!isNumber(tokens.at(at).text))
                    return failure(lineHere(), QStringLiteral("%1 is not a number").arg(quoted(tokens.at(at).text)));
                values.append(tokens.at(at).text);
            }
            if (end())
                return failure(token.line, QStringLiteral("the values opened here are not closed with \")\""));
            if (values.isEmpty())
                return failure(token.line, QStringLiteral("\"()\" holds no value"));
            // Groups are normalised: tokens "(", "1.5", "2", ")" become "(1.5 2)", whatever blanks
            // or line breaks were between them.
            read.entries.append(QLatin1Char('(') + values.join(QLatin1Char(' ')) + QLatin1Char(')'));
        } else if (isNumber(token.text)) {
            read.entries.append(token.text);
        } else {
            return failure(token.line, QStringLiteral("%1 is not a number").arg(quoted(token.text)));
        }
        ++at;
    }
    if (end())
        return failure(openLine, QStringLiteral("the list opened here is not closed with \")\""));
    read.lastLine = tokens.at(at).line - 1;
    ++at;
    if (read.entries.isEmpty())
        return failure(openLine, QStringLiteral("the list holds no value"));
    // The count is checked only after the list is known to be non-empty. For "wavePeriods 3 (1 2)"
    // the error names the count's line: count 3, 2 values.
    if (count >= 0 && count != read.entries.size())
        return failure(countLine, QStringLiteral("the count %1 does not match the %2 values listed")
                                      .arg(count)
                                      .arg(read.entries.size()));
    // A trailing ";" is consumed before the whole check, so "key (1);" still passes as a whole
    // file.
    if (!end() && tokens.at(at).text == QLatin1String(";"))
        ++at;
    if (whole && !end())
        return failure(lineHere(), QStringLiteral("%1 follows the end of the list").arg(quoted(tokens.at(at).text)));
    return read;
}

QString WaveList::asDirections(const QString &entry)
{
    // "1.5" becomes "(1.5)"; an entry already in brackets is returned unchanged.
    return entry.startsWith(QLatin1Char('(')) ? entry : QLatin1Char('(') + entry + QLatin1Char(')');
}

bool WaveList::inDirections(const QList<QStringList> &lists)
{
    for (const QStringList &list : lists) {
        for (const QString &entry : list) {
            if (!entry.startsWith(QLatin1Char('(')))
                return false;
        }
    }
    return true;
}

int WaveList::directionCount(const QString &entry)
{
    if (!entry.startsWith(QLatin1Char('(')))
        return 1;
    // This strips the outer brackets and counts the values: "(1 2 3)" gives 3.
    return entry.mid(1, entry.size() - 2).split(QLatin1Char(' '), Qt::SkipEmptyParts).size();
}

bool WaveList::sameShape(const QList<QStringList> &lists)
{
    // Every list is compared with the first, entry by entry. For example, {"1", "(2 3)"} and
    // {"(4)", "(5 6)"} have the same shape, while {"(1 2)"} has a different one.
    if (lists.isEmpty() || lists.first().isEmpty())
        return false;
    const QStringList &model = lists.first();
    for (const QStringList &list : lists) {
        if (list.size() != model.size())
            return false;
        for (int i = 0; i < list.size(); ++i) {
            if (directionCount(list.at(i)) != directionCount(model.at(i)))
                return false;
        }
    }
    return true;
}
