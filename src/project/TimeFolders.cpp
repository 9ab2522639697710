#include "TimeFolders.h"

#include "NumberText.h"

#include <QDir>

#include <algorithm>
#include <cmath>

QList<TimeFolder> listTimeFolders(const QString &folder)
{
    QList<TimeFolder> folders;
    const QStringList names = QDir(folder).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString &name : names) {
        double time = 0;
        if (NumberText::read(name, time) && std::isfinite(time))
            folders.append({name, time});
    }
    std::stable_sort(folders.begin(), folders.end(), [](const TimeFolder &a, const TimeFolder &b) {
        return a.time < b.time;
    });
    return folders;
}
