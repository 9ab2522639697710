/*
 * Builds the per-user paths of the recent-projects and consent files under the generic
 * configuration location. It also copies a recent list left beside the program into the user's own
 * list, once.
 */
#include "UserFolder.h"

#include "MyFile.h"
#include "ProcessProject.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include <unistd.h>

namespace {

const QString FolderName = QStringLiteral("tidlox");
const QString RecentProjectsName = QStringLiteral("recentProject.dat");
const QString ConsentName = QStringLiteral("confirmedPrograms.dat");

} // namespace

QString UserFolder::path()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)).filePath(FolderName);
}

bool UserFolder::make()
{
    return QDir().mkpath(path());
}

QString UserFolder::recentProjectsFile()
{
    return QDir(path()).filePath(RecentProjectsName);
}

QString UserFolder::consentFile()
{
    return QDir(path()).filePath(ConsentName);
}

bool UserFolder::adoptRecentListBeside(const QString &applicationFolder)
{
    const QFileInfo beside(QDir(applicationFolder).filePath(RecentProjectsName));
    // Nothing is carried when the user already has a list, when nothing beside the program is a
    // plain file, or when that file's owner is not the effective user.
    if (QFileInfo::exists(recentProjectsFile()) || !beside.isFile() || beside.ownerId() != ::geteuid())
        return false;
    QStringList entries = ProcessProject::loadRecentProject(beside.filePath());
    // An empty list is not carried, so the folder is made only when there is something to write;
    // saveFile returning 0 counts as success.
    return !entries.isEmpty() && make() && MyFile().saveFile(recentProjectsFile(), entries) == 0;
}
