#pragma once

#include <QByteArray>
#include <QString>

#include <functional>
#include <string_view>

/// Follows a text file that another process appends to (the run log, a probe
/// file) and hands over each complete line once.
///
/// A last line without its line break is kept in memory for a later call,
/// since its writer may not have finished it; the next call reads only what
/// was appended after it. A line longer than lineLimit() is skipped: it is
/// counted (skippedLines()) and the lines after it are handed over as usual,
/// so no call reads more than the appended bytes plus one limit and memory
/// stays bounded whatever the file holds. When the file shrinks, is replaced
/// by another file, or is removed, the reader starts again from the
/// beginning and says so first, so that its caller can drop what it built
/// from the old file.
///
/// Used on one thread at a time; it keeps no file open between calls.
class AppendedLinesReader
{
public:
    enum class Change {
        None,     ///< no new complete line
        Appended, ///< complete lines were handed over
        Restarted ///< the old content is gone; lines (if any) start at the file's beginning
    };

    /// The longest line handed over. An OpenFOAM log line or a probe line of
    /// a hundred thousand probes stays far below it.
    static constexpr qint64 DefaultLineLimit = 16 * 1024 * 1024;

    using RestartHandler = std::function<void()>;
    /// One line without its line break (a trailing carriage return removed).
    /// The text lives until the handler returns.
    using LineHandler = std::function<void(std::string_view line)>;

    explicit AppendedLinesReader(const QString &path = QString(), qint64 lineLimit = DefaultLineLimit);

    QString path() const { return m_path; }
    qint64 lineLimit() const { return m_lineLimit; }
    /// Bytes of the file already handed over or skipped, up to its last line break read.
    qint64 offset() const { return m_offset; }
    /// Bytes of the file read so far, an unfinished last line included.
    qint64 position() const;
    /// Bytes between position() and the file's size when it was last looked
    /// at: what a read limited by \a maxBytes left for later.
    qint64 unreadBytes() const { return m_size > position() ? m_size - position() : 0; }

    /// Reads up to the file's current end, or at most \a maxBytes bytes when
    /// \a maxBytes is not negative. On a restart \a onRestart runs before any
    /// line of the new content is handed to \a onLine.
    Change read(const RestartHandler &onRestart, const LineHandler &onLine, qint64 maxBytes = -1);

    /// Lines longer than lineLimit() met since the file was first read (or last restarted).
    int skippedLines() const { return m_skippedLines; }

    /// Forgets the file: the next read starts at its beginning without a restart.
    void reset();

private:
    bool sameFile(qint64 size, quint64 device, quint64 inode) const;
    /// False when the file no longer starts with the bytes seen at its start before.
    bool sameHead(class QFile &file);
    /// Hands over the complete lines of \a bytes (after the unfinished line
    /// kept from before) and keeps what follows the last line break.
    bool takeLines(const char *bytes, qint64 count, const LineHandler &onLine);

    QString m_path;
    qint64 m_lineLimit = DefaultLineLimit;
    qint64 m_offset = 0;
    QByteArray m_unfinished; ///< bytes read after m_offset, a line not ended yet
    qint64 m_skipping = -1;  ///< bytes read of a line over the limit, -1 when none is being skipped
    int m_skippedLines = 0;
    qint64 m_size = 0;       ///< the file's size when last looked at
    bool m_known = false;    ///< the identity below belongs to the file read so far
    quint64 m_device = 0;
    quint64 m_inode = 0;
    qint64 m_modified = 0; ///< nanoseconds
    QByteArray m_head; ///< the file's first bytes, to tell a replaced file from a grown one
};
