#pragma once

#include "DictionaryReading.h"

#include <QList>
#include <QString>
#include <QStringList>

/// The values of one reading of a dictionary, each found as OpenFOAM finds
/// it (DictionaryReading::lookup: the last of a key given twice, a pattern
/// key that matches, a block or list on one line, "$" expanded), in the
/// kinds a case file holds. Each getter takes the value to keep when the
/// entry is missing or is not of that kind, so that a loader keeps what it
/// held, as it does for an entry it never read.
class EntryValues
{
public:
    explicit EntryValues(DictionaryReading reading)
        : m_reading(std::move(reading))
    {
    }

    /// The entry OpenFOAM finds for \a path in \a reading (DictionaryReading::lookup);
    /// a path through a pattern key as written ("\"alpha.water.*\"") is
    /// found as written, as the entries of such a block are listed.
    static DictionaryReading::Entry find(const DictionaryReading &reading, const QStringList &path);

    const DictionaryReading &reading() const { return m_reading; }
    DictionaryReading::Entry entry(const QStringList &path) const { return find(m_reading, path); }
    bool has(const QStringList &path) const { return entry(path).found; }
    bool isBlock(const QStringList &path) const { return entry(path).isBlock; }

    /// One word as written (a string keeps its quotes), else the value's tokens as one text.
    QString text(const QStringList &path, const QString &otherwise = QString()) const;
    double number(const QStringList &path, double otherwise) const;
    /// A whole number; a real number is no count.
    int count(const QStringList &path, int otherwise) const;
    /// A switch word as OpenFOAM reads it (yes, on, true, ...).
    bool on(const QStringList &path, bool otherwise) const;
    /// The numbers of a value, brackets left out ("(1 2 3)" and "[1 2 3]" give 1, 2, 3);
    /// empty when a token is neither a number nor a bracket.
    QList<double> numbers(const QStringList &path) const;

private:
    DictionaryReading m_reading;
};
