/*
 * Finds the etc folders an OpenFOAM installation searches by sourcing its etc/bashrc in a child sh
 * and reading four variables the shell prints back. Answers are cached per bashrc path together
 * with the script's modification time, and a changed time makes the next call ask again. The mutex
 * guards only the cache. It is released while the shell runs, so two threads may ask at once, and
 * the later insert wins.
 */
#include "OpenFoamEtc.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <QProcess>

namespace {

// An installation's script sets its environment in well under a second.
constexpr int ScriptMs = 20000;

// A cached answer, valid only while the script's modification time still equals scriptChanged.
struct Known
{
    QDateTime scriptChanged;
    QStringList folders;
};

QMutex knownLock;
QHash<QString, Known> known;

// Empty on timeout, or when WM_PROJECT_DIR comes back empty or relative. Otherwise it keeps only
// the candidates that exist as folders, each once, in search order.
QStringList asked(const QString &bashrc)
{
    QProcess shell;
    shell.setProgram(QStringLiteral("sh"));
    // The path stays an argument: no shell reads it as words.
    shell.setArguments({QStringLiteral("-c"),
                        QStringLiteral(". \"$1\" >/dev/null 2>&1; printf '%s\\n%s\\n%s\\n%s\\n' "
                                       "\"$WM_PROJECT_DIR\" \"$FOAM_API\" \"$WM_PROJECT_SITE\" \"$HOME\""),
                        QStringLiteral("sh"), bashrc});
    // A script that reads input then meets end of file instead of waiting for it.
    shell.setStandardInputFile(QProcess::nullDevice());
    shell.start();
    if (!shell.waitForFinished(ScriptMs)) {
        // The wait after kill reaps the child before returning.
        shell.kill();
        shell.waitForFinished();
        return {};
    }
    // value() gives an empty string past the end, so missing lines read as unset variables.
    const QStringList lines = QString::fromLocal8Bit(shell.readAllStandardOutput()).split(QLatin1Char('\n'));
    const QString project = lines.value(0);
    const QString api = lines.value(1);
    const QString site = lines.value(2);
    const QString home = lines.value(3);
    if (project.isEmpty() || !QFileInfo(project).isAbsolute())
        return {};
    // v1912 looks in ~/.OpenFOAM/<api>, ~/.OpenFOAM, <site>/etc/<api>,
    // <site>/etc and the installation's etc, in that order (the version
    // name, "v1912", is no folder it looks in).
    QStringList candidates;
    if (!home.isEmpty()) {
        const QDir user(QDir(home).filePath(QStringLiteral(".OpenFOAM")));
        if (!api.isEmpty())
            candidates.append(user.filePath(api));
        candidates.append(user.path());
    }
    // With WM_PROJECT_SITE unset, the site is <project>/site: project /opt/of and api 2312 give
    // /opt/of/site/etc/2312, then /opt/of/site/etc.
    const QDir group(QDir(site.isEmpty() ? QDir(project).filePath(QStringLiteral("site")) : site)
                         .filePath(QStringLiteral("etc")));
    if (!api.isEmpty())
        candidates.append(group.filePath(api));
    candidates.append(group.path());
    candidates.append(QDir(project).filePath(QStringLiteral("etc")));
    QStringList folders;
    for (const QString &candidate : qAsConst(candidates)) {
        // Cleaning first makes spellings such as a trailing slash compare equal, so contains()
        // drops them.
        const QString clean = QDir::cleanPath(candidate);
        if (QFileInfo(clean).isDir() && !folders.contains(clean))
            folders.append(clean);
    }
    return folders;
}

} // namespace

namespace OpenFoamEtc {

QStringList folders(const QString &openFoamFolder)
{
    if (openFoamFolder.isEmpty())
        return {};
    const QString bashrc = QDir(openFoamFolder).filePath(QStringLiteral("etc/bashrc"));
    // A missing script gives an invalid time, which compares equal to itself, so its empty answer
    // stays cached until the file appears.
    const QDateTime changed = QFileInfo(bashrc).lastModified();
    {
        const QMutexLocker locker(&knownLock);
        const auto it = known.constFind(bashrc);
        if (it != known.cend() && it->scriptChanged == changed)
            return it->folders;
    }
    const QStringList found = QFileInfo(bashrc).isFile() ? asked(bashrc) : QStringList();
    const QMutexLocker locker(&knownLock);
    known.insert(bashrc, {changed, found});
    return found;
}

} // namespace OpenFoamEtc
