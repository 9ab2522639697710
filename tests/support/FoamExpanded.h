#pragma once

// What `foamDictionary -expand` prints, read back: plain entries and
// blocks, no directive or reference left. Its own small reader, so that the
// suites hold our reading against OpenFOAM's and not against itself.

#include <QMap>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <cmath>

namespace FoamExpanded {

class Dictionary
{
public:
    /// Every entry by its keys joined with "/" (a key as printed: a pattern
    /// keeps its quotes), its value's tokens joined by one blank; a block
    /// is listed as "{" and its entries follow.
    QMap<QString, QString> entries;

    static Dictionary parse(const QString &text)
    {
        Dictionary dict;
        const QStringList tokens = tokenize(text);
        int at = 0;
        dict.read(tokens, at, QString());
        return dict;
    }

    bool has(const QStringList &path) const { return entries.contains(path.join(QLatin1Char('/'))); }
    QString value(const QStringList &path) const { return entries.value(path.join(QLatin1Char('/'))); }

private:
    void read(const QStringList &tokens, int &at, const QString &prefix)
    {
        while (at < tokens.size()) {
            const QString key = tokens.at(at++);
            if (key == QLatin1String("}"))
                return;
            if (key == QLatin1String(";"))
                continue;
            const QString path = prefix.isEmpty() ? key : prefix + QLatin1Char('/') + key;
            if (at < tokens.size() && tokens.at(at) == QLatin1String("{")) {
                ++at;
                entries.insert(path, QStringLiteral("{"));
                read(tokens, at, path);
                continue;
            }
            QStringList value;
            int depth = 0;
            while (at < tokens.size()) {
                const QString &t = tokens.at(at++);
                if (t == QLatin1String(";") && depth == 0)
                    break;
                if (t == QLatin1String("(") || t == QLatin1String("{") || t == QLatin1String("["))
                    ++depth;
                else if (t == QLatin1String(")") || t == QLatin1String("}") || t == QLatin1String("]"))
                    --depth;
                value.append(t);
            }
            entries.insert(path, value.join(QLatin1Char(' ')));
        }
    }

    static bool isPunct(QChar c)
    {
        return c == QLatin1Char(';') || c == QLatin1Char('{') || c == QLatin1Char('}') || c == QLatin1Char('(')
               || c == QLatin1Char(')') || c == QLatin1Char('[') || c == QLatin1Char(']');
    }

    // Words keep the brackets they balance ("div(phi,U)"); a bracket after a
    // blank starts a list.
    static QStringList tokenize(const QString &text)
    {
        QStringList tokens;
        int i = 0;
        const int n = text.size();
        while (i < n) {
            const QChar c = text.at(i);
            if (c.isSpace()) {
                ++i;
            } else if (text.midRef(i, 2) == QLatin1String("//")) {
                while (i < n && text.at(i) != QLatin1Char('\n'))
                    ++i;
            } else if (text.midRef(i, 2) == QLatin1String("/*")) {
                const int end = text.indexOf(QLatin1String("*/"), i + 2);
                i = end < 0 ? n : end + 2;
            } else if (c == QLatin1Char('"')) {
                const int end = text.indexOf(QLatin1Char('"'), i + 1);
                const int stop = end < 0 ? n : end + 1;
                tokens.append(text.mid(i, stop - i));
                i = stop;
            } else if (isPunct(c)) {
                tokens.append(QString(c));
                ++i;
            } else {
                const int start = i;
                int depth = 0;
                while (i < n) {
                    const QChar w = text.at(i);
                    if (w.isSpace() || w == QLatin1Char(';') || w == QLatin1Char('{') || w == QLatin1Char('}')
                        || w == QLatin1Char('"') || w == QLatin1Char('[') || w == QLatin1Char(']'))
                        break;
                    if (w == QLatin1Char('('))
                        ++depth;
                    else if (w == QLatin1Char(')') && depth-- == 0)
                        break;
                    ++i;
                }
                tokens.append(text.mid(start, i - start));
            }
        }
        return tokens;
    }
};

/// Whether a value a page shows is the one OpenFOAM prints: the same
/// tokens, numbers compared as numbers ("1e-8" is "1e-08").
inline bool sameValue(const QString &shown, const QString &printed)
{
    const auto split = [](QString text) {
        for (const char *bracket : {"(", ")", "[", "]"})
            text.replace(QLatin1String(bracket), QLatin1Char(' ') + QLatin1String(bracket) + QLatin1Char(' '));
        return text.simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    };
    const QStringList a = split(shown);
    const QStringList b = split(printed);
    if (a.size() != b.size())
        return false;
    for (int k = 0; k < a.size(); ++k) {
        bool x = false;
        bool y = false;
        const double u = a.at(k).toDouble(&x);
        const double v = b.at(k).toDouble(&y);
        if (x && y ? std::abs(u - v) > 1e-9 * std::max(std::abs(u), std::abs(v)) : a.at(k) != b.at(k))
            return false;
    }
    return true;
}

} // namespace FoamExpanded
