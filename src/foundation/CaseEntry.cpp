/*
 * Removes one entry of a project folder while treating a symbolic link as the link itself, never
 * as what it names. remove() checks in a fixed order: nothing there counts as removed; then a
 * link, which is deleted through QFile with its target text recorded; then a folder, which is
 * removed recursively; then anything else, which is deleted through QFile. linkRemovedLine() turns
 * the recorded target into the log text.
 */
#include "CaseEntry.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace CaseEntry {

bool isLink(const QString &path)
{
    return QFileInfo(path).isSymLink();
}

bool exists(const QString &path)
{
    const QFileInfo entry(path);
    // exists() follows a link, so a dangling link would report false without the isSymLink()
    // check.
    return entry.exists() || entry.isSymLink();
}

Removal remove(const QString &path)
{
    Removal removal;
    const QFileInfo entry(path);
    if (!entry.exists() && !entry.isSymLink()) {
        removal.removed = true;
        return removal;
    }
    // The link is checked before isDir(), because isDir() follows links and would send a link to a
    // folder into removeRecursively().
    if (entry.isSymLink()) {
        // The link alone: QFile removes a link, never its target.
        removal.linkTarget = entry.symLinkTarget();
        QFile link(path);
        removal.removed = link.remove();
        if (!removal.removed)
            removal.error = link.errorString();
        return removal;
    }
    if (entry.isDir()) {
        // Qt removes a link met inside as the link.
        removal.removed = QDir(path).removeRecursively();
        if (!removal.removed)
            removal.error = QStringLiteral("not all of it could be removed");
        return removal;
    }
    QFile file(path);
    removal.removed = file.remove();
    if (!removal.removed)
        removal.error = file.errorString();
    return removal;
}

QString linkRemovedLine(const QString &shown, const QString &target)
{
    return shown + QStringLiteral(" was a link to ") + target
           + QStringLiteral(": the link was removed; what it leads to stays as it was.");
}

} // namespace CaseEntry
