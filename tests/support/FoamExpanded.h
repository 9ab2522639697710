#pragma once

// What `foamDictionary -expand` prints, read back: plain entries and
// blocks, no directive or reference left. Its own small reader, so that the
// suites hold our reading against OpenFOAM's and not against itself.

#include <QFile>
#include <QList>
#include <QMap>
#include <QPair>
#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace FoamExpanded {

class Dictionary
{
public:
    /// Every entry by its keys joined with "/" (a key as printed: a pattern
    /// keeps its quotes), its value's tokens joined by one blank; a block
    /// is listed as "{" and its entries follow. A list of dictionaries
    /// ("regions ( boxToCell { ... } )") is listed as "(" and each item as a
    /// block under its type, a repeated type numbered ("regions/boxToCell#2").
    QMap<QString, QString> entries;
    /// The paths of entries in the order printed.
    QStringList order;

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

    /// The path OpenFOAM finds for \a path (keys as a program asks for them):
    /// at each level the key itself, else the last key in double quotes
    /// whose regular expression matches it whole. Empty when none is found.
    QStringList lookup(const QStringList &path) const
    {
        QStringList found;
        for (const QString &key : path) {
            const QString prefix = found.isEmpty() ? QString() : found.join(QLatin1Char('/')) + QLatin1Char('/');
            if (entries.contains(prefix + key)) {
                found.append(key);
                continue;
            }
            QString match;
            for (const QString &at : order) {
                if (!at.startsWith(prefix))
                    continue;
                const QString candidate = at.mid(prefix.size());
                if (candidate.contains(QLatin1Char('/')) || !candidate.startsWith(QLatin1Char('"')))
                    continue;
                const QRegularExpression pattern(QRegularExpression::anchoredPattern(candidate.mid(1).chopped(1)));
                if (pattern.isValid() && pattern.match(key).hasMatch())
                    match = candidate;
            }
            if (match.isEmpty())
                return {};
            found.append(match);
        }
        return found;
    }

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
                insert(path, QStringLiteral("{"));
                read(tokens, at, path);
                continue;
            }
            if (isItem(tokens, at + 1) && tokens.at(at) == QLatin1String("(")) {
                ++at;
                insert(path, QStringLiteral("("));
                readItems(tokens, at, path);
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
            insert(path, value.join(QLatin1Char(' ')));
        }
    }

    void insert(const QString &path, const QString &value)
    {
        if (!entries.contains(path))
            order.append(path);
        entries.insert(path, value);
    }

    static bool isItem(const QStringList &tokens, int at)
    {
        return at + 1 < tokens.size() && tokens.at(at + 1) == QLatin1String("{") && tokens.at(at).size() > 0
               && tokens.at(at).at(0).isLetter();
    }

    // The items of a list of dictionaries, up to its ")" and ";". Each is read
    // apart: a plain parse would merge two items of one type.
    void readItems(const QStringList &tokens, int &at, const QString &path)
    {
        QMap<QString, int> seen;
        while (isItem(tokens, at)) {
            const QString type = tokens.at(at);
            at += 2;
            const int count = ++seen[type];
            const QString item = path + QLatin1Char('/') + type + (count > 1 ? QStringLiteral("#%1").arg(count) : QString());
            insert(item, QStringLiteral("{"));
            read(tokens, at, item);
        }
        if (at < tokens.size() && tokens.at(at) == QLatin1String(")"))
            ++at;
        if (at < tokens.size() && tokens.at(at) == QLatin1String(";"))
            ++at;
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

/// Whether a value as we show or hold it is the one foamDictionary prints:
/// it writes numbers in its own form ("5e-3" as "0.005", "2.0" as "2", six
/// digits) and spaces inside lists ("(0 0 0)" as "( 0 0 0 )") and units
/// ("J/kg/K" as "J / kg / K").
inline bool sameValue(const QString &ours, const QString &printed)
{
    const auto split = [](QString text) {
        for (const char *mark : {"(", ")", "[", "]", "/"})
            text.replace(QLatin1String(mark), QLatin1Char(' ') + QLatin1String(mark) + QLatin1Char(' '));
        return text.simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    };
    const QStringList a = split(ours);
    const QStringList b = split(printed);
    if (a.size() != b.size())
        return false;
    for (int k = 0; k < a.size(); ++k) {
        bool x = false;
        bool y = false;
        const double u = a.at(k).toDouble(&x);
        const double v = b.at(k).toDouble(&y);
        if (x && y ? std::abs(u - v) > 1e-5 * std::max(std::abs(u), std::abs(v)) : a.at(k) != b.at(k))
            return false;
    }
    return true;
}

/// foamDictionary -expand of \a files (case folder, file relative to it),
/// run in \a workers shells that source OpenFOAM's environment once and
/// expand each file in its case folder: the printed text of each, or a
/// null text where it refused, \a errors (when given) then saying why.
inline QStringList expandAll(const QList<QPair<QString, QString>> &files, QStringList *errors = nullptr,
                             int workers = 3)
{
    QTemporaryDir out;
    std::vector<std::unique_ptr<QProcess>> shells;
    for (int w = 0; w < workers; ++w) {
        QFile list(out.filePath(QStringLiteral("list%1").arg(w)));
        if (!list.open(QIODevice::WriteOnly))
            return {};
        for (int i = w; i < files.size(); i += workers)
            list.write(QStringLiteral("%1\t%2\t%3\n").arg(i).arg(files.at(i).first, files.at(i).second).toUtf8());
        list.close();
        shells.push_back(std::make_unique<QProcess>());
        shells.back()->start(
            QStringLiteral("sh"),
            {QStringLiteral("-c"),
             QStringLiteral(". \"$1\" && tab=$(printf '\\t') && while IFS=\"$tab\" read -r i dir file; do "
                            "(cd \"$dir\" && foamDictionary -expand \"$file\" > \"$2/out$i\" 2> \"$2/err$i\"); "
                            "echo $? > \"$2/rc$i\"; done < \"$3\""),
             QStringLiteral("sh"), QStringLiteral(TIDLOX_OPENFOAM_DIR "/etc/bashrc"), out.path(), list.fileName()});
    }
    for (const auto &shell : shells)
        shell->waitForFinished(-1);
    const auto read = [&out](const QString &name) {
        QFile file(out.filePath(name));
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    };
    QStringList texts;
    for (int i = 0; i < files.size(); ++i) {
        const bool reads = read(QStringLiteral("rc%1").arg(i)).trimmed() == QLatin1String("0");
        texts.append(reads ? read(QStringLiteral("out%1").arg(i)) : QString());
        if (errors)
            errors->append(reads ? QString() : read(QStringLiteral("err%1").arg(i)).trimmed());
    }
    return texts;
}

} // namespace FoamExpanded
