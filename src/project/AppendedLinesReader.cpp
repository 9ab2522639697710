#include "AppendedLinesReader.h"

#include <QFile>

#include <cstring>
#include <sys/stat.h>

namespace {

// Read size: large enough that a first read of a huge log is not dominated by
// system calls, small enough not to matter next to the series it fills.
constexpr qint64 ChunkSize = 4 * 1024 * 1024;
// How much of the file's start identifies it. A replaced run log begins with
// another banner (its date and process id differ) within these bytes.
constexpr int HeadSize = 4096;

} // namespace

AppendedLinesReader::AppendedLinesReader(const QString &path)
    : m_path(path)
{
}

void AppendedLinesReader::reset()
{
    m_offset = 0;
    m_known = false;
    m_device = 0;
    m_inode = 0;
    m_modified = 0;
    m_head.clear();
}

bool AppendedLinesReader::sameFile(qint64 size, quint64 device, quint64 inode)
{
    if (!m_known)
        return true;
    return device == m_device && inode == m_inode && size >= m_offset;
}

bool AppendedLinesReader::sameHead(QFile &file)
{
    if (m_head.isEmpty())
        return true;
    file.seek(0);
    const QByteArray head = file.read(HeadSize);
    if (!head.startsWith(m_head))
        return false;
    m_head = head;
    return true;
}

AppendedLinesReader::Change AppendedLinesReader::read(const RestartHandler &onRestart, const LineHandler &onLine)
{
    struct stat status;
    if (::stat(QFile::encodeName(m_path).constData(), &status) != 0) {
        if (!m_known && m_offset == 0)
            return Change::None;
        reset();
        onRestart();
        return Change::Restarted;
    }

    bool restarted = false;
    const auto restart = [&] {
        reset();
        onRestart();
        restarted = true;
    };
    const auto result = [&](bool handed) {
        return restarted ? Change::Restarted : handed ? Change::Appended : Change::None;
    };
    const qint64 size = status.st_size;
    const qint64 modified = qint64(status.st_mtim.tv_sec) * 1000000000 + status.st_mtim.tv_nsec;
    if (!sameFile(size, status.st_dev, status.st_ino))
        restart();
    // Same size and time: nothing was written. Same size at another time: the
    // file may have been replaced by one as long (its inode can be reused).
    if (m_known && size == m_offset && modified == m_modified)
        return result(false);

    QFile file(m_path);
    if (!file.open(QIODevice::ReadOnly))
        return result(false);
    if (m_offset > 0 && !sameHead(file))
        restart();
    m_known = true;
    m_device = status.st_dev;
    m_inode = status.st_ino;
    m_modified = modified;
    if (m_offset == 0 && file.seek(0))
        m_head = file.read(HeadSize);
    if (size == m_offset || !file.seek(m_offset))
        return result(false);

    // Only what was there when we looked: bytes written meanwhile wait for
    // the next call, so a read never chases a fast writer.
    qint64 left = size - m_offset;
    bool handed = false;
    QByteArray buffer;
    qint64 carried = 0; // bytes of an unfinished line kept at the buffer's start
    while (left > 0) {
        const qint64 want = std::min(left, ChunkSize);
        buffer.resize(int(carried + want));
        const qint64 got = file.read(buffer.data() + carried, want);
        if (got <= 0)
            break;
        left -= got;
        const char *begin = buffer.constData();
        const char *end = begin + carried + got;
        const char *lineStart = begin;
        while (const char *brk = static_cast<const char *>(std::memchr(lineStart, '\n', std::size_t(end - lineStart)))) {
            std::size_t length = std::size_t(brk - lineStart);
            if (length > 0 && lineStart[length - 1] == '\r')
                --length;
            onLine(std::string_view(lineStart, length));
            handed = true;
            m_offset += (brk - lineStart) + 1;
            lineStart = brk + 1;
        }
        carried = end - lineStart;
        if (carried > 0 && lineStart != begin)
            std::memmove(buffer.data(), lineStart, std::size_t(carried));
    }
    return result(handed);
}
