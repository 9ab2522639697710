/*
 * Reads typed values out of one DictionaryReading. find() picks the entry a path names, and every
 * getter goes through it. Each getter hands back the caller's value when the entry is missing or
 * cannot be read as its kind.
 */
#include "EntryValues.h"

#include "MyFile.h"
#include "NumberText.h"

#include <algorithm>

DictionaryReading::Entry EntryValues::find(const DictionaryReading &reading, const QStringList &path)
{
    // A pattern key named as written is that entry, not one a pattern
    // before it (".*") answers for its text.
    const bool asWritten = std::any_of(path.cbegin(), path.cend(), [](const QString &key) {
        return key.size() >= 2 && key.startsWith(QLatin1Char('"')) && key.endsWith(QLatin1Char('"'));
    });
    // When some key in the path is quoted and an entry is found under those exact keys, that entry
    // wins over whatever a pattern lookup would give.
    if (asWritten) {
        const DictionaryReading::Entry written = reading.entry(path);
        if (written.found)
            return written;
    }
    const DictionaryReading::Entry found = reading.lookup(path);
    // The lookup is tried first. If it finds nothing, the result of the plain keyed entry() is
    // returned, found or not.
    return found.found ? found : reading.entry(path);
}

QString EntryValues::text(const QStringList &path, const QString &otherwise) const
{
    const DictionaryReading::Entry e = entry(path);
    if (!e.found || e.isBlock)
        return otherwise;
    QString word;
    // A one-word value comes back as written. A longer one comes back as its tokens joined by
    // value(), e.g. "(1 2 3)".
    return e.single(word) ? word : e.value();
}

double EntryValues::number(const QStringList &path, double otherwise) const
{
    double value = 0.0;
    const DictionaryReading::Entry e = entry(path);
    QString word;
    // The value is taken only when single() gives one word and NumberText reads that word. A list,
    // for example, gives \a otherwise.
    return e.single(word) && NumberText::read(word, value) ? value : otherwise;
}

int EntryValues::count(const QStringList &path, int otherwise) const
{
    QString word;
    if (!entry(path).single(word))
        return otherwise;
    bool ok = false;
    // The word is read in base 10, so "1.5" and "1e3" both fail and give \a otherwise.
    const int value = word.toInt(&ok, 10);
    return ok ? value : otherwise;
}

bool EntryValues::on(const QStringList &path, bool otherwise) const
{
    QString word;
    if (!entry(path).single(word))
        return otherwise;
    bool ok = false;
    const bool value = MyFile::switchValue(word, &ok);
    return ok ? value : otherwise;
}

QList<double> EntryValues::numbers(const QStringList &path) const
{
    const DictionaryReading::Entry e = entry(path);
    QList<double> values;
    if (!e.found || e.isBlock)
        return values;
    for (const QString &token : e.tokens) {
        if (token == QLatin1String("(") || token == QLatin1String(")") || token == QLatin1String("[")
            || token == QLatin1String("]"))
            continue;
        double value = 0.0;
        // One unreadable token empties the whole result, so "(1 a 3)" gives an empty list rather
        // than 1 and 3.
        if (!NumberText::read(token, value))
            return {};
        values.append(value);
    }
    return values;
}
