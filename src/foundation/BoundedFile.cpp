#include "BoundedFile.h"

#include "OutsideLinks.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>
#include <climits>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <zlib.h>

namespace {

// Read and inflated in pieces of this size: what a refusal may cost at most.
constexpr qint64 PieceBytes = 1 << 16;
const QString Gz = QStringLiteral(".gz");

using Fault = BoundedFile::Fault;
using Outcome = BoundedFile::Outcome;

// A name followed through more links than this is a loop, as the system counts.
constexpr int MostLinksFollowed = 40;

Outcome refused(Fault fault, const QString &path, const QString &why)
{
    return Outcome{fault, path + QLatin1Char(' ') + why, why};
}

// The system's own words are why: a caller's text names the file already.
Outcome unwritable(const QString &path, const QString &why)
{
    return Outcome{Fault::Unwritable, path + QStringLiteral(" cannot be written: ") + why, why};
}

Outcome systemError(const QString &path, int error)
{
    if (error == ENOENT || error == ENOTDIR)
        return refused(Fault::Missing, path, QStringLiteral("does not exist"));
    return refused(Fault::Unreadable, path,
                   QStringLiteral("cannot be read: ") + qt_error_string(error));
}

Outcome unreadable(const QFile &file, const QString &path)
{
    return refused(Fault::Unreadable, path, QStringLiteral("cannot be read: ") + file.errorString());
}

Outcome notAFile(const QString &path, unsigned mode)
{
    return refused(Fault::NotAFile, path, QStringLiteral("is %1, not a file").arg(BoundedFile::kindOf(mode)));
}

QString mebibytes(qint64 bytes)
{
    return bytes >= (qint64(1) << 20) ? QStringLiteral("%1 MiB").arg(bytes >> 20)
                                      : QStringLiteral("%1 bytes").arg(bytes);
}

Outcome tooLarge(const QString &path, qint64 limit, bool inflated)
{
    return refused(Fault::TooLarge, path,
                   (inflated ? QStringLiteral("inflates to more than ") : QStringLiteral("holds more than "))
                       + mebibytes(limit));
}

// Reads pieces of \a file into \a bytes until its end, never more than
// \a limit: one byte past it says the file is larger.
Outcome readPieces(QFile &file, const QString &path, qint64 limit, QByteArray &bytes)
{
    bytes.clear();
    // What the file says it holds; it may grow or shrink meanwhile.
    bytes.reserve(int(qBound<qint64>(0, file.size(), limit)));
    for (;;) {
        const qint64 room = limit - bytes.size() + 1;
        const QByteArray piece = file.read(qMin(PieceBytes, room));
        if (piece.isEmpty()) {
            return file.error() != QFileDevice::NoError ? unreadable(file, path) : Outcome();
        }
        bytes += piece;
        if (bytes.size() > limit) {
            bytes.clear();
            return tooLarge(path, limit, false);
        }
    }
}

// Inflates the gzip members read from \a file, handing each inflated piece
// to \a take, at most \a limit bytes of them in all; \a take returns false
// to stop there (the outcome is then fine).
template <typename Take>
Outcome inflateStream(QFile &file, const QString &path, qint64 limit, Take take)
{
    z_stream stream{};
    // 16 + MAX_WBITS: a gzip header and trailer around the deflated data.
    if (inflateInit2(&stream, 16 + MAX_WBITS) != Z_OK)
        return refused(Fault::Unreadable, path, QStringLiteral("cannot be inflated: the inflater did not start"));
    const auto damaged = [&] {
        inflateEnd(&stream);
        return refused(Fault::Damaged, path, QStringLiteral("is no complete gzip file"));
    };
    QByteArray in;
    char out[PieceBytes];
    bool ended = false; // the last member read ended
    qint64 compressed = 0;
    qint64 inflated = 0;
    for (;;) {
        if (stream.avail_in == 0) {
            in = file.read(PieceBytes);
            if (in.isEmpty()) {
                inflateEnd(&stream);
                if (file.error() != QFileDevice::NoError)
                    return unreadable(file, path);
                return ended ? Outcome() : damaged();
            }
            compressed += in.size();
            // Never more compressed bytes either: a file of gigabytes of empty members inflates to nothing.
            if (compressed > limit) {
                inflateEnd(&stream);
                return tooLarge(path, limit, false);
            }
            stream.next_in = reinterpret_cast<Bytef *>(in.data());
            stream.avail_in = uInt(in.size());
        }
        if (ended) {
            // Another member follows, as gzip writes appended files.
            if (inflateReset(&stream) != Z_OK)
                return damaged();
            ended = false;
        }
        stream.next_out = reinterpret_cast<Bytef *>(out);
        stream.avail_out = uInt(sizeof out);
        const int status = ::inflate(&stream, Z_NO_FLUSH);
        if (status != Z_OK && status != Z_STREAM_END && status != Z_BUF_ERROR)
            return damaged();
        const qint64 made = qint64(sizeof out) - stream.avail_out;
        if (inflated + made > limit) {
            inflateEnd(&stream);
            return tooLarge(path, limit, true);
        }
        inflated += made;
        if (!take(out, made)) {
            inflateEnd(&stream);
            return Outcome();
        }
        ended = status == Z_STREAM_END;
        if (status == Z_BUF_ERROR && stream.avail_in != 0)
            return damaged();
    }
}

// Inflates the gzip members read from \a file into \a bytes, at most \a limit of them.
Outcome inflatePieces(QFile &file, const QString &path, qint64 limit, QByteArray &bytes)
{
    bytes.clear();
    const Outcome outcome =
        inflateStream(file, path, limit, [&bytes](const char *piece, qint64 size) {
            bytes.append(piece, int(size));
            return true;
        });
    if (!outcome.ok())
        bytes.clear();
    return outcome;
}

// Opens \a path, \a out emptied first, and hands the open file to \a use;
// a file refused is the outcome.
template <typename Use>
Outcome withFile(const QString &path, QByteArray &out, Use use)
{
    out.clear();
    QFile file;
    const Outcome opened = BoundedFile::open(path, file);
    return opened.ok() ? use(file) : opened;
}

} // namespace

QString BoundedFile::kindOf(unsigned mode)
{
    if (S_ISDIR(mode))
        return QStringLiteral("a folder");
    if (S_ISFIFO(mode))
        return QStringLiteral("a named pipe");
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return QStringLiteral("a device");
    if (S_ISSOCK(mode))
        return QStringLiteral("a socket");
    return QStringLiteral("no regular file");
}

BoundedFile::Outcome BoundedFile::open(const QString &path, QFile &file)
{
    const QByteArray name = QFile::encodeName(path);
    struct stat before;
    if (::stat(name.constData(), &before) != 0)
        return systemError(path, errno);
    // Looked at before opening: opening a pipe or a device may wait, or have effects of its own.
    if (!S_ISREG(before.st_mode))
        return notAFile(path, before.st_mode);
    const int descriptor = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0)
        return systemError(path, errno);
    // Again once open: the name may have been given to a pipe in between.
    struct stat opened;
    if (::fstat(descriptor, &opened) != 0 || !S_ISREG(opened.st_mode)) {
        const unsigned mode = opened.st_mode;
        ::close(descriptor);
        return notAFile(path, mode);
    }
    if (!file.open(descriptor, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(descriptor);
        return unreadable(file, path);
    }
    return Outcome();
}

BoundedFile::Outcome BoundedFile::read(const QString &path, qint64 limit, QByteArray &bytes)
{
    return withFile(path, bytes, [&](QFile &file) {
        return file.size() > limit ? tooLarge(path, limit, false) : readPieces(file, path, limit, bytes);
    });
}

BoundedFile::Outcome BoundedFile::readInflated(const QString &path, qint64 limit, QByteArray &bytes)
{
    return withFile(path, bytes, [&](QFile &file) { return inflatePieces(file, path, limit, bytes); });
}

BoundedFile::Outcome BoundedFile::checkInflated(const QString &path, qint64 limit, qint64 *inflated)
{
    QByteArray none;
    qint64 made = 0;
    const Outcome outcome = withFile(path, none, [&](QFile &file) {
        return inflateStream(file, path, limit, [&made](const char *, qint64 size) {
            made += size;
            return true;
        });
    });
    if (inflated)
        *inflated = made;
    return outcome;
}

BoundedFile::Outcome BoundedFile::readStored(const QString &path, qint64 limit, QByteArray &bytes)
{
    return path.endsWith(Gz) ? readInflated(path, limit, bytes) : read(path, limit, bytes);
}

BoundedFile::Outcome BoundedFile::readInPieces(const QString &path, qint64 limit, const Take &take, qint64 *read)
{
    QByteArray none;
    qint64 handed = 0;
    const auto hand = [&take, &handed](const char *piece, qint64 size) {
        handed += size;
        return take(QByteArray::fromRawData(piece, int(size)));
    };
    const Outcome outcome = withFile(path, none, [&](QFile &file) {
        if (path.endsWith(Gz))
            return inflateStream(file, path, limit, hand);
        if (file.size() > limit)
            return tooLarge(path, limit, false);
        char piece[PieceBytes];
        for (;;) {
            const qint64 size = file.read(piece, qMin(PieceBytes, limit - handed + 1));
            if (size < 0)
                return unreadable(file, path);
            if (size == 0)
                return Outcome();
            if (handed + size > limit)
                return tooLarge(path, limit, false);
            if (!hand(piece, size))
                return Outcome();
        }
    });
    if (read)
        *read = handed;
    return outcome;
}

BoundedFile::Outcome BoundedFile::readStart(const QString &path, qint64 count, QByteArray &bytes)
{
    return withFile(path, bytes, [&](QFile &file) {
        bytes = file.read(count);
        return bytes.isEmpty() && file.error() != QFileDevice::NoError ? unreadable(file, path) : Outcome();
    });
}

BoundedFile::Outcome BoundedFile::digest(const QString &path, qint64 limit, QByteArray &sha1)
{
    return withFile(path, sha1, [&](QFile &file) {
        // Sized past the bound, a file is refused as its reading is: hashing
        // a sparse file of gigabytes would read them all first.
        if (file.size() > limit)
            return tooLarge(path, limit, false);
        QCryptographicHash hash(QCryptographicHash::Sha1);
        qint64 hashed = 0;
        for (;;) {
            const QByteArray piece = file.read(qMin(PieceBytes, limit - hashed + 1));
            if (piece.isEmpty())
                break;
            hashed += piece.size();
            if (hashed > limit)
                return tooLarge(path, limit, false);
            hash.addData(piece);
        }
        if (file.error() != QFileDevice::NoError)
            return unreadable(file, path);
        sha1 = hash.result();
        return Outcome();
    });
}

namespace {

// Where a write to \a path reaches: the links of its last component
// followed, each against the real folder it lies in (as the system resolves
// ".." in a link); \a reached is that path, absent or no link.
Outcome followLinks(const QString &path, QString &reached)
{
    QString current = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    for (int followed = 0; followed <= MostLinksFollowed; ++followed) {
        const QByteArray name = QFile::encodeName(current);
        struct stat status;
        if (::lstat(name.constData(), &status) != 0) {
            if (errno != ENOENT)
                return systemError(path, errno);
            reached = current;
            return Outcome();
        }
        if (!S_ISLNK(status.st_mode)) {
            reached = current;
            return Outcome();
        }
        char target[PATH_MAX];
        const ssize_t length = ::readlink(name.constData(), target, sizeof target);
        if (length < 0)
            return systemError(path, errno);
        const QString link = QFile::decodeName(QByteArray(target, int(length)));
        const QString folder = QDir(QFileInfo(current).absolutePath()).canonicalPath();
        current = QDir::cleanPath(QDir::isAbsolutePath(link) ? link : folder + QLatin1Char('/') + link);
    }
    return refused(Fault::NotAFile, path, QStringLiteral("is a link in a loop, not a file"));
}

} // namespace

BoundedFile::Outcome BoundedFile::writable(const QString &path, const QString &project, QString *landing)
{
    QString reached;
    const Outcome followed = followLinks(path, reached);
    if (!followed.ok())
        return followed;
    const QByteArray name = QFile::encodeName(reached);
    struct stat status;
    const bool exists = ::stat(name.constData(), &status) == 0;
    const QFileInfo reachedInfo(reached);
    const QString folder = QDir(reachedInfo.absolutePath()).canonicalPath();
    // A link out of the project is named as one, whatever it leads to (a
    // device, a pipe): where it leads is what the user must see.
    if (!project.isEmpty() && !folder.isEmpty()) {
        // A file not there yet lands where its folder really is.
        const QString outside = exists ? OutsideLinks::target(project, reachedInfo.canonicalFilePath())
                                       : OutsideLinks::target(project, folder);
        if (!outside.isEmpty())
            return refused(Fault::Outside, path,
                           QStringLiteral("leads out of the project, to %1")
                               .arg(exists ? outside : outside + QLatin1Char('/') + reachedInfo.fileName()));
    }
    // Written, a pipe would wait for a reader and a device take the bytes elsewhere.
    if (exists && !S_ISREG(status.st_mode))
        return notAFile(path, status.st_mode);
    if (folder.isEmpty())
        return unwritable(path, qt_error_string(ENOENT));
    const QString real = exists ? reachedInfo.canonicalFilePath() : folder + QLatin1Char('/') + reachedInfo.fileName();
    if (landing)
        *landing = real;
    return Outcome();
}

namespace {

// Opens \a path to write as writable() allows, with \a mode (append, or emptied).
Outcome openWriting(const QString &path, const QString &project, QFile &file, QIODevice::OpenMode mode)
{
    QString landing;
    const Outcome allowed = BoundedFile::writable(path, project, &landing);
    if (!allowed.ok())
        return allowed;
    const QByteArray name = QFile::encodeName(landing);
    // Without waiting, and without following a link put there meanwhile.
    const int flags = (mode & QIODevice::Append) ? O_APPEND : O_TRUNC;
    const int descriptor = ::open(name.constData(), O_WRONLY | flags | O_CREAT | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (descriptor < 0) {
        const int error = errno;
        struct stat status;
        // A pipe without a reader refuses a writer that does not wait.
        if (error == ENXIO && ::lstat(name.constData(), &status) == 0)
            return notAFile(path, status.st_mode);
        return unwritable(path, qt_error_string(error));
    }
    struct stat opened {};
    if (::fstat(descriptor, &opened) != 0 || !S_ISREG(opened.st_mode)) {
        ::close(descriptor);
        return notAFile(path, opened.st_mode);
    }
    if (!file.open(descriptor, mode, QFileDevice::AutoCloseHandle)) {
        ::close(descriptor);
        return unwritable(path, file.errorString());
    }
    return Outcome();
}

} // namespace

BoundedFile::Outcome BoundedFile::openToAppend(const QString &path, const QString &project, QFile &file)
{
    return openWriting(path, project, file, QIODevice::WriteOnly | QIODevice::Append);
}

BoundedFile::Outcome BoundedFile::openToWrite(const QString &path, const QString &project, QFile &file)
{
    return openWriting(path, project, file, QIODevice::WriteOnly | QIODevice::Truncate);
}

BoundedFile::Outcome BoundedFile::openToReplace(const QString &path, const QString &project, QSaveFile &file)
{
    QString landing;
    const Outcome allowed = writable(path, project, &landing);
    if (!allowed.ok())
        return allowed;
    // The real path: the temporary file is made beside it and renamed over
    // it, so no link is followed at the commit either.
    file.setFileName(landing);
    if (!file.open(QIODevice::WriteOnly))
        return unwritable(path, file.errorString());
    return Outcome();
}
