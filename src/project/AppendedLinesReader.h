#pragma once

#include <QByteArray>
#include <QString>

#include <functional>
#include <string_view>

/// Follows a text file that another process appends to (the run log, a probe
/// file) and hands over each complete line once.
///
/// It keeps the offset after the last line break it has read. A last line
/// without its line break is left for a later call, since its writer may not
/// have finished it. When the file shrinks, is replaced by another file, or
/// is removed, the reader starts again from the beginning and says so first,
/// so that its caller can drop what it built from the old file.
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

    using RestartHandler = std::function<void()>;
    /// One line without its line break (a trailing carriage return removed).
    /// The text lives until the handler returns.
    using LineHandler = std::function<void(std::string_view line)>;

    explicit AppendedLinesReader(const QString &path = QString());

    QString path() const { return m_path; }
    /// Bytes of the file already handed over, up to its last line break read.
    qint64 offset() const { return m_offset; }

    /// Reads up to the file's current end. On a restart \a onRestart runs
    /// before any line of the new content is handed to \a onLine.
    Change read(const RestartHandler &onRestart, const LineHandler &onLine);

    /// Forgets the file: the next read starts at its beginning without a restart.
    void reset();

private:
    bool sameFile(qint64 size, quint64 device, quint64 inode);
    /// False when the file no longer starts with the bytes seen at its start before.
    bool sameHead(class QFile &file);

    QString m_path;
    qint64 m_offset = 0;
    bool m_known = false; ///< the identity below belongs to the file read so far
    quint64 m_device = 0;
    quint64 m_inode = 0;
    qint64 m_modified = 0; ///< nanoseconds
    QByteArray m_head; ///< the file's first bytes, to tell a replaced file from a grown one
};
