/*
 * Builds test folder trees, either from path and text pairs written through GoldenFile::write or
 * by copying an existing tree. Both stop at the first failure and leave whatever was already
 * written.
 */
#include "FixtureTree.h"

#include <QDirIterator>

#include "GoldenFile.h"

#include <QDir>
#include <QFileInfo>

namespace FixtureTree {

bool write(const QString &root, const QStringList &tree)
{
    // Pairs are read two at a time, so an odd last element has no text and is skipped.
    for (int i = 0; i + 1 < tree.size(); i += 2) {
        const QString path = root + QLatin1Char('/') + tree.at(i);
        if (!QDir().mkpath(QFileInfo(path).path()) || !GoldenFile::write(path, tree.at(i + 1)))
            return false;
    }
    return true;
}

bool copy(const QString &from, const QString &to)
{
    QDirIterator it(from, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString source = it.next();
        const QString target = QDir(to).filePath(QDir(from).relativeFilePath(source));
        // QFile::copy does not overwrite, so a target that already exists makes the copy fail.
        if (!QDir().mkpath(QFileInfo(target).path()) || !QFile::copy(source, target))
            return false;
    }
    return true;
}

} // namespace FixtureTree
