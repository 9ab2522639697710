#pragma once

// The log pane's tail rule applied to a whole log text, as written down,
// piece by piece: the reference the end-reading tail is checked and timed
// against.

#include <QString>
#include <QStringList>

namespace LogTailRule {

/// \a content split at "\n" into pieces; with fewer than \a lines + 3 pieces
/// the whole content, otherwise the pieces count - lines - 2 to count - 2,
/// each preceded by "\n".
inline QString tailOf(const QString &content, int lines)
{
    const QStringList pieces = content.split(QLatin1Char('\n'));
    const int count = pieces.size();
    if (count < lines + 3)
        return content;
    QString tail;
    for (int i = count - lines - 2; i <= count - 2; ++i)
        tail += QLatin1Char('\n') + pieces.at(i);
    return tail;
}

} // namespace LogTailRule
