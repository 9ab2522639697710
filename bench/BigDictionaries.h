#pragma once

// The big dictionaries the reading benchmarks give a received damBreak, well
// inside the size bound: many plain keys, one long list of numbers.

#include "ReceivedCase.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>

namespace BigDictionaries {

inline const QString DamBreak = ReceivedCase::TutorialsRoot + QStringLiteral("/damBreak/damBreak");

/// \a count entries "k000000 0;" one a line (16 bytes each).
inline QByteArray plainKeys(int count)
{
    QByteArray text;
    text.reserve(count * 16);
    for (int i = 0; i < count; ++i)
        text += "k" + QByteArray::number(i).rightJustified(6, '0') + ' ' + QByteArray::number(i) + ";\n";
    return text;
}

/// One entry "big" holding a list of \a numbers one-digit numbers, 20 a line (2 bytes each).
inline QByteArray longList(qint64 numbers)
{
    QByteArray line;
    for (int i = 0; i < 20; ++i)
        line += QByteArray::number(i % 10) + (i == 19 ? "\n" : " ");
    QByteArray text = "big\n(\n";
    text.reserve(int(numbers * 2 + 100));
    for (qint64 n = 0; n < numbers; n += 20)
        text += line;
    return text + ");\n";
}

/// damBreak as a received project in \a folder, its controlDict holding \a extra too.
inline bool makeCase(const QString &folder, const QByteArray &extra)
{
    if (!ReceivedCase::copyTutorial(DamBreak, folder) || !QDir(folder).rename(QStringLiteral("0"), QStringLiteral("0.orig")))
        return false;
    QFile dict(folder + QStringLiteral("/system/controlDict"));
    return dict.open(QIODevice::Append) && dict.write(extra) == extra.size();
}

} // namespace BigDictionaries
