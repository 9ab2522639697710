/*
 * Resolves the file an OpenFOAM #include names: path() takes an #includeEtc to inEtc over the etc
 * folders, maps "<case>", "<system>" and "<constant>" tags and $FOAM_CASE onto the case folder,
 * expands other variables with expand(), and joins a relative result to the including folder. The
 * etc folder list is the only shared state, guarded by a read-write lock. Any name that still
 * depends on something unknown here comes back empty.
 */
#include "IncludedFile.h"

#include <QDir>
#include <QFileInfo>
#include <QReadWriteLock>
#include <QRegularExpression>

#include <algorithm>

namespace {

QReadWriteLock etcLock;
QStringList etcSearched;

// The file of an #includeEtc as OpenFOAM's search finds it: the first
// folder that holds it, or its compressed twin.
QString inEtc(const QString &name, const QStringList &folders)
{
    // When no folder holds the file, found keeps the last folder's path, as the header describes;
    // with no folders it stays empty.
    QString found;
    for (const QString &folder : folders) {
        found = QDir::cleanPath(QDir(folder).filePath(name));
        if (QFileInfo::exists(found) || QFileInfo::exists(found + QStringLiteral(".gz")))
            break;
    }
    return found;
}

} // namespace

namespace IncludedFile {

void setEtcFolders(const QStringList &folders)
{
    const QWriteLocker locker(&etcLock);
    etcSearched = folders;
}

QStringList etcFolders()
{
    // Returned by value, so callers walk the list after the lock is released.
    const QReadLocker locker(&etcLock);
    return etcSearched;
}

bool isEtcFile(const QString &path)
{
    const QString clean = QDir::cleanPath(path);
    const QStringList folders = etcFolders();
    return std::any_of(folders.cbegin(), folders.cend(), [&clean](const QString &folder) {
        // The added slash keeps "/opt/etc" from matching "/opt/etc2/x".
        return clean.startsWith(folder + QLatin1Char('/'));
    });
}

bool expand(QString &name, const Environment &environment)
{
    // $NAME, or ${NAME} with an optional ":-word" (used when unset or empty)
    // or ":+word" (used when set and not empty).
    static const QRegularExpression variable(
        QStringLiteral("\\$(?:([A-Za-z_][A-Za-z0-9_]*)|\\{([A-Za-z_][A-Za-z0-9_]*)(?::([-+])([^}]*))?\\})"));
    // Built apart and written to name only at the end, so a false return leaves name as it was.
    QString expanded;
    int from = 0;
    QRegularExpressionMatchIterator it = variable.globalMatch(name);
    while (it.hasNext()) {
        const QRegularExpressionMatch match = it.next();
        expanded += name.mid(from, match.capturedStart() - from);
        from = match.capturedEnd();
        // Group 1 is set for "$NAME", group 2 for the braced form.
        const QString key = match.captured(1).isEmpty() ? match.captured(2) : match.captured(1);
        const auto value = environment.constFind(key);
        const bool set = value != environment.constEnd() && !value->isEmpty();
        if (match.captured(3) == QLatin1String("-")) {
            expanded += set ? *value : match.captured(4);
        } else if (match.captured(3) == QLatin1String("+")) {
            expanded += set ? match.captured(4) : QString();
        } else if (value != environment.constEnd()) {
            expanded += *value;
        } else {
            return false;
        }
    }
    expanded += name.mid(from);
    if (expanded == QLatin1String("~") || expanded.startsWith(QLatin1String("~/"))) {
        const QString home = environment.value(QStringLiteral("HOME"));
        if (home.isEmpty())
            return false;
        // With HOME "/home/a", "~/run" becomes "/home/a/run"; a bare "~" becomes "/home/a".
        expanded = home + expanded.mid(1);
    } else if (expanded.startsWith(QLatin1Char('~'))) {
        return false;
    }
    name = expanded;
    return true;
}

QString path(const QString &name, const QString &folder, const QString &caseFolder, bool etc, const QString &etcFolder,
             const Environment *environment)
{
    if (etc)
        return inEtc(name, etcFolder.isEmpty() ? etcFolders() : QStringList{etcFolder});
    static const QRegularExpression caseTag(QStringLiteral("^<(case|system|constant)>/?"));
    const QRegularExpressionMatch tag = caseTag.match(name);
    if (tag.hasMatch()) {
        if (caseFolder.isEmpty())
            return QString();
        // "<case>" maps to the case folder itself, so "<system>/controlDict" in case "/c" gives
        // "/c/system/controlDict".
        const QString sub = tag.captured(1) == QLatin1String("case") ? QString() : tag.captured(1);
        return QDir::cleanPath(QDir(QDir(caseFolder).filePath(sub)).filePath(name.mid(tag.capturedLength())));
    }
    // OpenFOAM sets FOAM_CASE to the case it runs in, whatever the environment says.
    static const QRegularExpression foamCase(QStringLiteral("\\$(\\{FOAM_CASE\\}|FOAM_CASE(?![A-Za-z0-9_]))"));
    QString path = name;
    if (path.contains(foamCase)) {
        if (caseFolder.isEmpty())
            return QString();
        // Replaced before expand(), so a FOAM_CASE in the environment is never used.
        path.replace(foamCase, caseFolder);
    }
    if (environment && !expand(path, *environment))
        return QString();
    // Reached without an environment, any "$" or leading "~" still left cannot be resolved.
    if (path.contains(QLatin1Char('$')) || path.startsWith(QLatin1Char('~')))
        return QString();
    if (QFileInfo(path).isAbsolute() || folder.isEmpty())
        return QDir::cleanPath(path);
    return QDir::cleanPath(QDir(folder).filePath(path));
}

} // namespace IncludedFile
