#include "TimeFolders.h"

#include <QDir>

#include <algorithm>
#include <cmath>

QList<TimeFolder> listTimeFolders(const QString &folder)
{
    QList<TimeFolder> folders;
    const QStringList names = QDir(folder).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString &name : names) {
        bool ok = false;
        const double time = name.toDouble(&ok);
        if (ok && std::isfinite(time))
            folders.append({name, time});
    }
    std::stable_sort(folders.begin(), folders.end(), [](const TimeFolder &a, const TimeFolder &b) {
        return a.time < b.time;
    });
    return folders;
}
