/*
 * Lists a folder's sub-folders whose names read as finite numbers, ordered by the time they read
 * as. It also lists, apart from these, the symbolic links whose names read that way. Both listings
 * use one rule for what counts as a time name.
 */
#include "TimeFolders.h"

#include "NumberText.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <cmath>

namespace {

bool isTimeName(const QString &name, double &time)
{
    // A name that reads as an infinite or NaN value is not taken as a time.
    return NumberText::read(name, time) && std::isfinite(time);
}

} // namespace

QList<TimeFolder> listTimeFolders(const QString &folder)
{
    QList<TimeFolder> folders;
    // NoSymLinks keeps linked folders out of this list; linkedTimeFolders reports them.
    const QStringList names = QDir(folder).entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks);
    for (const QString &name : names) {
        double time = 0;
        if (isTimeName(name, time))
            folders.append({name, time});
    }
    // A stable sort keeps names of equal value, such as "1" and "1.0", in the order the listing
    // gave them.
    std::stable_sort(folders.begin(), folders.end(), [](const TimeFolder &a, const TimeFolder &b) {
        return a.time < b.time;
    });
    return folders;
}

QStringList linkedTimeFolders(const QString &folder)
{
    QStringList links;
    // QDir::System is included so that a link whose target is missing is still listed.
    const QFileInfoList entries =
        QDir(folder).entryInfoList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    for (const QFileInfo &entry : entries) {
        double time = 0;
        if (entry.isSymLink() && isTimeName(entry.fileName(), time))
            links.append(entry.fileName());
    }
    return links;
}
