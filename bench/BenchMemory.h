#pragma once

// The memory of this process as the system sees it: what is resident now,
// and the peak since a chosen moment.

#include <QByteArray>
#include <QFile>

#include <malloc.h>

namespace BenchSupport {

/// The kB of the line \a key ("VmRSS:", "VmHWM:") of /proc/self/status; -1 when absent.
inline qint64 statusKilobytes(const QByteArray &key)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith(key))
            return line.mid(key.size()).trimmed().split(' ').value(0).toLongLong();
    }
    return -1;
}

/// The bytes resident, as the system sees them or (\a trimmed) once the
/// allocator has given back every free page it can.
inline qint64 residentBytes(bool trimmed)
{
    if (trimmed)
        malloc_trim(0);
    const qint64 kb = statusKilobytes("VmRSS:");
    return kb < 0 ? -1 : kb * 1024;
}

/// Starts a new peak of the resident set at what it is now; false when the system cannot.
inline bool resetPeak()
{
    QFile refs(QStringLiteral("/proc/self/clear_refs"));
    return refs.open(QIODevice::WriteOnly) && refs.write("5") == 1;
}

/// The peak of the resident set since resetPeak(), in bytes; -1 when the system does not say.
inline qint64 peakBytes()
{
    const qint64 kb = statusKilobytes("VmHWM:");
    return kb < 0 ? -1 : kb * 1024;
}

} // namespace BenchSupport
