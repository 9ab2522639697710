#pragma once

#include <QByteArray>
#include <QString>

#include <functional>

class QFile;
class QSaveFile;

/// The one way a file of a project, or a file one of its dictionaries names,
/// is opened for reading. A project may come from anywhere (an archive, a
/// colleague's disk), so any of its names may stand for a named pipe, a
/// device or a link to one, or a file that inflates to gigabytes:
///
/// - only a regular file is read: it is opened with O_NONBLOCK, so a pipe
///   is never waited on, and looked at again with fstat once open, so a file
///   swapped for a device in between is refused too;
/// - never more than a bound is read, whatever size the file says it has
///   (a file may grow while it is read);
/// - a compressed file (".gz") is inflated in chunks, and the bound holds for
///   what it inflates to.
///
/// The write side holds the same rules for every file the window writes in a
/// project (the run log, records, twins, copies, dictionaries, the project
/// file): it is written only where it is absent or a regular file, opened
/// without waiting, and never through a link that leads out of the project
/// (writable()).
///
/// Every refusal comes with a reason that names the file. No state; any thread.
class BoundedFile
{
public:
    /// A dictionary of "system" or "constant", and what any dictionary
    /// includes: OpenFOAM's own are a few KiB, a blockMeshDict of many
    /// vertices a few MiB.
    static constexpr qint64 DictionaryBytes = qint64(64) << 20;
    /// A field, of "0.orig" or of a time folder, with a value per cell: the
    /// largest case file there is. 256 MiB hold a vector field of several
    /// million cells, beyond what a flume here is meshed with.
    static constexpr qint64 FieldBytes = qint64(256) << 20;

    enum class Fault {
        None,
        Missing,    ///< nothing is there
        NotAFile,   ///< a folder, a pipe, a device or a socket
        TooLarge,   ///< more than the bound, as stored or inflated
        Damaged,    ///< a compressed file that does not inflate whole
        Unreadable, ///< the system refused (permissions, an I/O error)
        Outside,    ///< a link, of the file or of a folder above it, leads out of the project
        Unwritable, ///< the system refused the write (permissions, a missing folder)
    };

    struct Outcome
    {
        Fault fault = Fault::None;
        /// Why it was refused, naming the file: "/p/system/controlDict is a named pipe, not a file".
        QString reason;
        /// The same without the file's name, for a text that names it already: "is a named pipe, not a file".
        QString why;
        bool ok() const { return fault == Fault::None; }
    };

    /// Opens \a path into \a file, read only, when it is a regular file; for
    /// readers that seek, or read on as a file grows.
    static Outcome open(const QString &path, QFile &file);
    /// The whole file at \a path, at most \a limit bytes.
    static Outcome read(const QString &path, qint64 limit, QByteArray &bytes);
    /// The file at \a path inflated as gzip, at most \a limit bytes of it.
    static Outcome readInflated(const QString &path, qint64 limit, QByteArray &bytes);
    /// Whether the file at \a path inflates whole as gzip within \a limit
    /// bytes, holding no more than a piece of it at a time (Damaged: it was
    /// cut short). \a inflated, when given, receives how many bytes it
    /// inflated (the work it took).
    static Outcome checkInflated(const QString &path, qint64 limit, qint64 *inflated = nullptr);
    /// read(), or readInflated() when the name ends with ".gz", as OpenFOAM
    /// reads a file of a time folder or a dictionary's compressed twin.
    static Outcome readStored(const QString &path, qint64 limit, QByteArray &bytes);
    /// What a reader is handed of a file read in pieces: true to go on.
    using Take = std::function<bool(const QByteArray &piece)>;
    /// Hands the bytes of the file at \a path to \a take piece by piece,
    /// inflated when its name ends with ".gz" (as readStored() reads it),
    /// at most \a limit of them, never holding more than a piece: for a scan
    /// of a file too large to hold. A piece lives only during its call. When
    /// \a take stops it, the outcome is fine. \a read, when given, receives
    /// the bytes handed to it.
    static Outcome readInPieces(const QString &path, qint64 limit, const Take &take, qint64 *read = nullptr);
    /// The first \a count bytes of the file at \a path (fewer when it is shorter).
    static Outcome readStart(const QString &path, qint64 count, QByteArray &bytes);
    /// The SHA-1 of the whole file at \a path, read in pieces, as long as
    /// it holds no more than \a limit bytes: a file that says it holds more
    /// is refused before a byte of it is read, and one that grows past the
    /// bound while it is read is refused there.
    static Outcome digest(const QString &path, qint64 limit, QByteArray &sha1);

    /// What a file of \a mode is, for a reason: "a named pipe", "a device", "a folder".
    static QString kindOf(unsigned mode);

    // --- the write side ---

    /// Whether the file at \a path may be written, and where the write
    /// lands (\a landing, when given: the real path, every link resolved):
    /// only where nothing is yet or a regular file is, and, with \a project
    /// given (a project's folder), only inside it. A pipe, a device, a
    /// folder, or a link to one, is refused (a write would wait, or reach
    /// something else); so is a link, of the file or of a folder above it,
    /// that leads out of \a project, and one that names nothing out there
    /// (a write would create the file there): such a link is refused as
    /// leading out, where it leads named, whatever it leads to (a device,
    /// a pipe). Nothing is opened.
    static Outcome writable(const QString &path, const QString &project, QString *landing = nullptr);
    /// Opens \a path into \a file to append to, created when missing, as
    /// writable() allows; never waits, and refuses a file swapped in between.
    static Outcome openToAppend(const QString &path, const QString &project, QFile &file);
    /// The same, emptied first: for a file written in pieces under a name
    /// of its own, before it takes its final name.
    static Outcome openToWrite(const QString &path, const QString &project, QFile &file);
    /// Opens \a file to replace the file at \a path whole, as writable()
    /// allows: the bytes go to a temporary file beside where it lands, which
    /// the commit renames over it (a failed write leaves the file as it was).
    static Outcome openToReplace(const QString &path, const QString &project, QSaveFile &file);
};
