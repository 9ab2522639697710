#pragma once

// Figures Linux keeps about this process, for the tests and benchmarks that
// bound what a reader reads or holds.

#include <QByteArray>
#include <QFile>
#include <QString>

namespace OwnProcess {

/// The number after "\a key:" in the file at \a path, or -1 when the file
/// or the key is missing.
inline qint64 figureAt(const QString &path, const QByteArray &key)
{
    QFile figures(path);
    if (!figures.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray prefix = key + ':';
    for (const QByteArray &line : figures.readAll().split('\n')) {
        if (line.startsWith(prefix))
            return line.mid(prefix.size()).trimmed().split(' ').first().toLongLong();
    }
    return -1;
}

/// The number after "\a key:" in /proc/self/\a file, or -1 when the file or
/// the key is missing.
inline qint64 figure(const char *file, const QByteArray &key)
{
    return figureAt(QStringLiteral("/proc/self/") + QLatin1String(file), key);
}

/// Bytes this process has read from files so far (rchar), or -1.
inline qint64 bytesRead()
{
    return figure("io", "rchar");
}

/// Bytes the calling thread has read from files so far (its own rchar), or -1:
/// what a thread read while others read aside.
inline qint64 threadBytesRead()
{
    return figureAt(QStringLiteral("/proc/thread-self/io"), "rchar");
}

/// The peak resident memory of this process in bytes (VmHWM), or -1.
inline qint64 peakMemory()
{
    const qint64 kB = figure("status", "VmHWM");
    return kB < 0 ? -1 : kB * 1024;
}

} // namespace OwnProcess
