/*
 * Watches one folder through a non-blocking inotify descriptor and counts the files created or
 * moved into it, by file name. Counts change only when commits() or reset() drain the pending
 * events, so reset() also drops events queued before it.
 */
#include "CommitCounter.h"

#include <QFile>

#include <sys/inotify.h>
#include <unistd.h>

#include <climits>
#include <cstring>

CommitCounter::CommitCounter(const QString &folder)
    : m_fd(inotify_init1(IN_NONBLOCK | IN_CLOEXEC))
{
    if (m_fd >= 0)
        m_watch = inotify_add_watch(m_fd, QFile::encodeName(folder).constData(), IN_MOVED_TO | IN_CREATE);
}

CommitCounter::~CommitCounter()
{
    if (m_fd >= 0)
        close(m_fd);
}

void CommitCounter::readEvents()
{
    alignas(inotify_event) char buffer[16 * (sizeof(inotify_event) + NAME_MAX + 1)];
    for (;;) {
        const ssize_t length = read(m_fd, buffer, sizeof buffer);
        // With a non-blocking descriptor, read fails once the queue is empty, and this ends the
        // drain; it fails the same way when inotify could not be opened.
        if (length <= 0)
            return;
        for (ssize_t offset = 0; offset < length;) {
            const auto *event = reinterpret_cast<const inotify_event *>(buffer + offset);
            if (event->len > 0)
                ++m_counts[QFile::decodeName(event->name)];
            // Each record is the fixed header followed by len bytes of padded name, so the next
            // record starts here.
            offset += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
        }
    }
}

int CommitCounter::commits(const QString &fileName)
{
    readEvents();
    return m_counts.value(fileName);
}

void CommitCounter::reset()
{
    readEvents();
    m_counts.clear();
}
