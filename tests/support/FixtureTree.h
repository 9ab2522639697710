#pragma once

#include <QString>
#include <QStringList>

namespace FixtureTree {

/// Writes each (relative path, text) pair of \a tree below \a root, making
/// the folders on the way; a file already there is replaced. False when a
/// folder or file cannot be written.
bool write(const QString &root, const QStringList &tree);

} // namespace FixtureTree
