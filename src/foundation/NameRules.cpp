/*
 * Checks names against nested rules, each calling the next wider one and adding its own character
 * limits. A name that passes isKeyword therefore also passes isPlainName, isDictionaryWord and
 * isFileName. The helpers test one character each, and noneOf applies such a test to a whole
 * string.
 */
#include "NameRules.h"

namespace {

bool breaksPath(QChar c)
{
    return c.isSpace() || c == QLatin1Char('\'') || c == QLatin1Char('"');
}

bool breaksWord(QChar c)
{
    static const QString marks = QStringLiteral(";{}()[]/$#=");
    return breaksPath(c) || marks.contains(c);
}

bool isPlainChar(QChar c)
{
    // isLetterOrNumber also accepts non-ASCII letters and digits, which isKeywordChar refuses.
    return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('-') || c == QLatin1Char('.');
}

bool isAsciiLetter(QChar c)
{
    return (c >= QLatin1Char('a') && c <= QLatin1Char('z')) || (c >= QLatin1Char('A') && c <= QLatin1Char('Z'));
}

bool isKeywordChar(QChar c)
{
    return isAsciiLetter(c) || (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('_');
}

template <typename Pred>
bool noneOf(const QString &text, Pred pred)
{
    for (const QChar c : text) {
        // An empty text has no character to fail, so the result is true.
        if (pred(c))
            return false;
    }
    return true;
}

} // namespace

namespace NameRules {

bool isOpenFoamPath(const QString &path)
{
    // An empty path passes here.
    return noneOf(path, breaksPath);
}

bool isFileName(const QString &name)
{
    return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..")
           && !name.contains(QLatin1Char('/')) && !name.contains(QChar(0));
}

bool isDictionaryWord(const QString &word)
{
    return isFileName(word) && noneOf(word, breaksWord);
}

bool isPlainName(const QString &name)
{
    // Negating isPlainChar makes noneOf require every character to be plain.
    return isDictionaryWord(name) && !name.startsWith(QLatin1Char('-'))
           && noneOf(name, [](QChar c) { return !isPlainChar(c); });
}

bool isKeyword(const QString &name)
{
    // at(0) exists because isFileName, reached through isPlainName, refuses an empty name.
    return isPlainName(name) && isAsciiLetter(name.at(0))
           && noneOf(name, [](QChar c) { return !isKeywordChar(c); });
}

} // namespace NameRules
