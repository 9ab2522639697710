/*
 * Both paths are resolved through links; a sibling such as /p/ab does not count as inside /p/a,
 * because of the appended '/'.
 */
#include "OutsideLinks.h"

#include <QFileInfo>

QString OutsideLinks::target(const QString &projectFolder, const QString &path)
{
    const QString project = QFileInfo(projectFolder).canonicalFilePath();
    const QString real = QFileInfo(path).canonicalFilePath();
    if (project.isEmpty() || real.isEmpty())
        return QString();
    return real == project || real.startsWith(project + QLatin1Char('/')) ? QString() : real;
}
