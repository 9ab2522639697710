#pragma once

#include <QString>
#include <QStringList>

namespace FixtureTree {

/// Writes each (relative path, text) pair of \a tree below \a root, making
/// the folders on the way; a file already there is replaced. False when a
/// folder or file cannot be written.
bool write(const QString &root, const QStringList &tree);

/// Copies every file below \a from to the same place below \a to, making
/// the folders on the way. False when one cannot be copied.
bool copy(const QString &from, const QString &to);

} // namespace FixtureTree
