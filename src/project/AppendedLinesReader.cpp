#include "AppendedLinesReader.h"

#include "BoundedFile.h"

#include <QFile>

#include <algorithm>
#include <cstring>
#include <sys/stat.h>

namespace {

// Read size: large enough that a first read of a huge log is not dominated by
// system calls, small enough not to matter next to the series it fills.
constexpr qint64 ChunkSize = 4 * 1024 * 1024;
// How much of the file's start identifies it. A replaced run log begins with
// another banner (its date and process id differ) within these bytes.
constexpr int HeadSize = 4096;

const char *nextBreak(const char *from, const char *end)
{
    return static_cast<const char *>(std::memchr(from, '\n', std::size_t(end - from)));
}

std::string_view withoutReturn(const char *begin, qint64 length)
{
    if (length > 0 && begin[length - 1] == '\r')
        --length;
    return std::string_view(begin, std::size_t(length));
}

} // namespace

AppendedLinesReader::AppendedLinesReader(const QString &path, qint64 lineLimit)
    : m_path(path)
    , m_lineLimit(std::max<qint64>(1, lineLimit))
{
}

qint64 AppendedLinesReader::position() const
{
    return m_offset + (m_skipping >= 0 ? m_skipping : m_unfinished.size());
}

void AppendedLinesReader::reset()
{
    m_offset = 0;
    m_unfinished.clear();
    m_skipping = -1;
    m_skippedLines = 0;
    m_size = 0;
    m_known = false;
    m_device = 0;
    m_inode = 0;
    m_modified = 0;
    m_head.clear();
}

bool AppendedLinesReader::sameFile(qint64 size, quint64 device, quint64 inode) const
{
    if (!m_known)
        return true;
    // Bytes read before cannot go from a file that is only appended to.
    return device == m_device && inode == m_inode && size >= position();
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

AppendedLinesReader::Change AppendedLinesReader::read(const RestartHandler &onRestart, const LineHandler &onLine,
                                                      qint64 maxBytes)
{
    struct stat status;
    if (::stat(QFile::encodeName(m_path).constData(), &status) != 0) {
        if (!m_known && position() == 0)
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
    if (m_known && size == position() && modified == m_modified)
        return result(false);

    QFile file;
    if (!BoundedFile::open(m_path, file).ok())
        return result(false);
    if (position() > 0 && !sameHead(file))
        restart();
    m_known = true;
    m_device = status.st_dev;
    m_inode = status.st_ino;
    m_modified = modified;
    m_size = size;
    if (position() == 0 && file.seek(0))
        m_head = file.read(HeadSize);
    if (size == position() || !file.seek(position()))
        return result(false);

    // Only what was there when we looked: bytes written meanwhile wait for
    // the next call, so a read never chases a fast writer.
    qint64 left = size - position();
    if (maxBytes >= 0)
        left = std::min(left, maxBytes);
    bool handed = false;
    QByteArray chunk(int(std::min(left, ChunkSize)), Qt::Uninitialized);
    while (left > 0) {
        const qint64 got = file.read(chunk.data(), std::min(left, qint64(chunk.size())));
        if (got <= 0)
            break;
        left -= got;
        handed = takeLines(chunk.constData(), got, onLine) || handed;
    }
    return result(handed);
}

bool AppendedLinesReader::takeLines(const char *bytes, qint64 count, const LineHandler &onLine)
{
    const char *p = bytes;
    const char *end = bytes + count;
    bool handed = false;
    if (m_skipping >= 0) {
        const char *brk = nextBreak(p, end);
        if (!brk) {
            m_skipping += count;
            return false;
        }
        m_offset += m_skipping + (brk - p) + 1;
        m_skipping = -1;
        p = brk + 1;
    }
    if (!m_unfinished.isEmpty()) {
        // The line kept from the last read goes on in these bytes.
        const char *brk = nextBreak(p, end);
        const qint64 piece = (brk ? brk : end) - p;
        const qint64 length = m_unfinished.size() + piece;
        if (length > m_lineLimit) {
            ++m_skippedLines;
            m_unfinished.clear();
            if (!brk) {
                m_skipping = length;
                return handed;
            }
            m_offset += length + 1;
        } else {
            m_unfinished.append(p, int(piece));
            if (!brk)
                return handed;
            onLine(withoutReturn(m_unfinished.constData(), length));
            handed = true;
            m_offset += length + 1;
            m_unfinished.clear();
        }
        p = brk + 1;
    }
    while (const char *brk = nextBreak(p, end)) {
        const qint64 length = brk - p;
        if (length > m_lineLimit) {
            ++m_skippedLines;
        } else {
            onLine(withoutReturn(p, length));
            handed = true;
        }
        m_offset += length + 1;
        p = brk + 1;
    }
    const qint64 rest = end - p;
    if (rest > m_lineLimit) {
        ++m_skippedLines;
        m_skipping = rest;
    } else if (rest > 0) {
        m_unfinished.append(p, int(rest));
    }
    return handed;
}
