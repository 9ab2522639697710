#include "DiskSpace.h"

#include <QLocale>
#include <QStorageInfo>

namespace {

// Less than this is no room for any file a step or an import writes.
const qint64 FullBelowBytes = 1 << 20;

} // namespace

namespace DiskSpace {

QString sizeText(qint64 bytes)
{
    return QLocale::c().formattedDataSize(bytes, 1, QLocale::DataSizeTraditionalFormat);
}

QString note(const QString &path)
{
    QStorageInfo disk(path);
    disk.refresh();
    if (!disk.isValid())
        return QString();
    const qint64 free = disk.bytesAvailable();
    if (free < FullBelowBytes)
        return QStringLiteral("the disk holding ") + path + QStringLiteral(" is full (") + sizeText(free)
               + QStringLiteral(" free)");
    return sizeText(free) + QStringLiteral(" are free on the disk holding ") + path
           + QStringLiteral(" (a file may grow no larger there, or a quota is reached)");
}

} // namespace DiskSpace
