/*
 * Builds on disk the hostile things a test suite points a reader or writer at: named pipes, links
 * to /dev/zero or out of a project, small gzip files that inflate to many mebibytes, and
 * dictionary texts that nest or expand without bound. Gzip output comes from zlib's deflate with a
 * gzip wrapper, and writeGzipOfZeros repeats one deflated mebibyte rather than deflating them all.
 * kinds() pairs each maker with the fault and reason a bounded opener must give. placeInProject
 * makes one kind beside an "outside" folder and keeps a contents() snapshot of that folder, so a
 * test can check afterwards that nothing out there changed.
 */
#include "HostileFiles.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>
#include <unistd.h>

#include <zlib.h>

namespace HostileFiles {

namespace {

// Deflates \a input into \a stream's output with \a flush; the bytes made.
QByteArray deflateAll(z_stream &stream, const QByteArray &input, int flush)
{
    QByteArray out;
    stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(input.constData()));
    stream.avail_in = uInt(input.size());
    char piece[1 << 16];
    // Keeps deflating while deflate fills the whole 64 KiB piece, since a full output buffer means
    // more output may still be pending; a piece left partly empty ends the loop for this flush.
    do {
        stream.next_out = reinterpret_cast<Bytef *>(piece);
        stream.avail_out = sizeof piece;
        deflate(&stream, flush);
        out.append(piece, int(sizeof piece - stream.avail_out));
    } while (stream.avail_out == 0);
    return out;
}

// Stores value in four bytes from at, lowest byte first, which is how the gzip trailer lays out
// its CRC and its length.
void putLittleEndian(QByteArray &bytes, int at, quint32 value)
{
    for (int k = 0; k < 4; ++k)
        bytes[at + k] = char((value >> (8 * k)) & 0xFF);
}

} // namespace

bool makePipe(const QString &path)
{
    // Mode 0600 gives the owner read and write only; false when mkfifo fails, for instance when
    // something already stands at the path.
    return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0;
}

bool linkToZero(const QString &path)
{
    return QFile::link(QStringLiteral("/dev/zero"), path);
}

QByteArray gzipOf(const QByteArray &bytes)
{
    z_stream stream{};
    // Window bits of 16 + MAX_WBITS make zlib write a gzip header and trailer instead of a zlib
    // wrapper.
    deflateInit2(&stream, 9, Z_DEFLATED, 16 + MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
    const QByteArray out = deflateAll(stream, bytes, Z_FINISH);
    deflateEnd(&stream);
    return out;
}

bool writeGzipOfZeros(const QString &path, qint64 mebibytes, char fill)
{
    // One mebibyte of fill; every deflated piece written below inflates to exactly this.
    const QByteArray zeros(1 << 20, fill);
    z_stream stream{};
    deflateInit2(&stream, 9, Z_DEFLATED, 16 + MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
    // After a full flush the next piece depends on nothing before it: the
    // second piece's bytes stand for every later MiB too.
    const QByteArray first = deflateAll(stream, zeros, Z_FULL_FLUSH);
    // The first piece also carries the gzip header, so only this second piece can be repeated for
    // the later mebibytes.
    const QByteArray again = deflateAll(stream, zeros, Z_FULL_FLUSH);
    // Z_FINISH on empty input closes the stream and adds the 8-byte trailer, but that trailer
    // describes only the two mebibytes actually deflated; its last 8 bytes are overwritten below.
    QByteArray end = deflateAll(stream, QByteArray(), Z_FINISH);
    deflateEnd(&stream);
    // The trailer of the whole: its CRC and its length modulo 2^32.
    const uLong pieceCrc = crc32(0L, reinterpret_cast<const Bytef *>(zeros.constData()), uInt(zeros.size()));
    // crc32_combine folds the CRC of one more mebibyte onto the running CRC, so the CRC of N
    // mebibytes comes without producing them: for 3, combine(combine(p, p), p).
    uLong crc = 0;
    for (qint64 k = 0; k < mebibytes; ++k)
        crc = k == 0 ? pieceCrc : crc32_combine(crc, pieceCrc, zeros.size());
    putLittleEndian(end, end.size() - 8, quint32(crc));
    // The length field holds only 32 bits: 65 MiB is 65 << 20 = 68157440, while 4096 MiB would
    // wrap to 0.
    putLittleEndian(end, end.size() - 4, quint32(quint64(mebibytes) << 20));

    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(first) != first.size())
        return false;
    // k starts at 1 because first already holds one mebibyte: 40 MiB is first plus 39 copies of
    // again, then end.
    for (qint64 k = 1; k < mebibytes; ++k) {
        if (file.write(again) != again.size())
            return false;
    }
    return file.write(end) == end.size();
}

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

QByteArray deepNesting(int levels)
{
    // For 2 levels the text is "a{a{}}".
    return QByteArray("a{").repeated(levels) + QByteArray(levels, '}');
}

QByteArray doublingReferences(int lines)
{
    // For 3 lines: "a0 1; a1 $a0 $a0; a2 $a1 $a1;", so entry k expands to 2^k tokens.
    QByteArray text = "a0 1;\n";
    for (int k = 1; k < lines; ++k)
        text += "a" + QByteArray::number(k) + " $a" + QByteArray::number(k - 1) + " $a" + QByteArray::number(k - 1)
                + ";\n";
    return text;
}

QByteArray binaryFieldWithHugeCount()
{
    // 2305843009213693953 x 8 bytes is 2^64 + 8.
    return "FoamFile{format binary;}\ninternalField nonuniform List<scalar> 2305843009213693953(12345678);\n";
}

QList<Kind> kinds()
{
    using Fault = BoundedFile::Fault;
    // Shared by the pipe and the link to a pipe, for reading and writing alike; reasonFor puts the
    // path in front.
    const QString pipe = QStringLiteral(" is a named pipe, not a file");
    // Each entry holds name, maker, read fault, read reason, write fault and write reason, in the
    // field order of Kind.
    return {
        // Opened to read or write, a pipe without a partner waits for ever.
        {"a named pipe", [](const QString &path, const QString &) { return makePipe(path); }, Fault::NotAFile, pipe,
         Fault::NotAFile, pipe},
        // Read, it never ends; written, it takes anything. Written, a link is
        // named as a link: where it leads is the reason.
        {"a link to /dev/zero", [](const QString &path, const QString &) { return linkToZero(path); },
         Fault::NotAFile, QStringLiteral(" is a device, not a file"), Fault::Outside,
         QStringLiteral(" leads out of the project, to /dev/zero")},
        {"a folder", [](const QString &path, const QString &) { return QDir().mkdir(path); }, Fault::NotAFile,
         QStringLiteral(" is a folder, not a file"), Fault::NotAFile, QStringLiteral(" is a folder, not a file")},
        {"a link to a named pipe out of the project",
         [](const QString &path, const QString &outside) {
             // Kinds can share one outside folder, so the pipe there is made only when absent;
             // mkfifo on an existing path would fail.
             const QString fifo = QDir(outside).filePath(QStringLiteral("fifo"));
             return (QFileInfo::exists(fifo) || makePipe(fifo)) && QFile::link(fifo, path);
         },
         Fault::NotAFile, pipe, Fault::Outside, QStringLiteral(" leads out of the project, to <outside>/fifo")},
        // A case may read a file it shares with others; it never writes there.
        {"a link to a file out of the project",
         [](const QString &path, const QString &outside) {
             // The link leads to the precious.txt that makeOutside writes; comparing contents()
             // before and after shows whether a write went through.
             return QFile::link(QDir(outside).filePath(QStringLiteral("precious.txt")), path);
         },
         Fault::None, QString(), Fault::Outside, QStringLiteral(" leads out of the project, to <outside>/precious.txt")},
        // Written through, it would make the file out there.
        {"a link to nothing out of the project",
         [](const QString &path, const QString &outside) {
             // Nothing named absent is ever made, so the link dangles.
             return QFile::link(QDir(outside).filePath(QStringLiteral("absent")), path);
         },
         Fault::Missing, QStringLiteral(" does not exist"), Fault::Outside,
         QStringLiteral(" leads out of the project, to <outside>/absent")},
        {"a link in a loop",
         [](const QString &path, const QString &) { return QFile::link(QFileInfo(path).fileName(), path); },
         Fault::Unreadable, QStringLiteral(" cannot be read: Too many levels of symbolic links"), Fault::NotAFile,
         QStringLiteral(" is a link in a loop, not a file")},
    };
}

QString reasonFor(const QString &reason, const QString &path, const QString &outside)
{
    // A kind that reads without a fault carries an empty reason, and the test then expects an
    // empty string rather than the bare path.
    if (reason.isEmpty())
        return QString();
    // canonicalFilePath resolves links, so "<outside>" becomes the real path a reader would
    // report.
    return path + QString(reason).replace(QStringLiteral("<outside>"), QFileInfo(outside).canonicalFilePath());
}

QString makeOutside(const QString &parent)
{
    const QString outside = QDir(parent).filePath(QStringLiteral("outside"));
    // mkpath also succeeds when the folder exists, and precious.txt is rewritten on every call, so
    // repeated calls on one parent give the same state.
    return QDir().mkpath(outside) && writeFile(QDir(outside).filePath(QStringLiteral("precious.txt")), "precious\n")
               ? outside
               : QString();
}

Placed placeInProject(const QString &parent, const Kind &kind, const QString &name)
{
    Placed placed;
    placed.outside = makeOutside(parent);
    const QString project = QDir(parent).filePath(QStringLiteral("project"));
    const QString path = QDir(project).filePath(name);
    // On any failure project and path stay empty, and outside too when it could not be made;
    // callers take an empty path as could not be made.
    if (placed.outside.isEmpty() || !QDir().mkpath(project) || !kind.make(path, placed.outside))
        return placed;
    placed.project = project;
    placed.path = path;
    // The snapshot is taken after the kind is made, so what its maker put in outside (a pipe) is
    // not counted as a change.
    placed.before = contents(placed.outside);
    return placed;
}

QString contents(const QString &folder)
{
    QStringList lines;
    // Hidden and System bring in dotfiles, pipes and devices; without FollowSymlinks, a linked
    // folder is listed but not entered.
    QDirIterator it(folder, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QFileInfo info(path);
        QString line = QDir(folder).relativeFilePath(path) + QStringLiteral(": ");
        // Links come first because isDir and isFile follow a link, so a link to a folder would
        // otherwise be listed as a folder.
        if (info.isSymLink())
            line += QStringLiteral("-> ") + info.symLinkTarget();
        else if (info.isDir())
            line += QStringLiteral("folder");
        else if (!info.isFile())
            line += QStringLiteral("special");
        else {
            QFile file(path);
            // Percent-encoded with blanks kept, so newlines and binary bytes stay on one line:
            // "a\nb" becomes "a%0Ab".
            line += file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll().toPercentEncoding(" "))
                                                  : QStringLiteral("unreadable");
        }
        lines.append(line);
    }
    // Sorting makes the iterator's order irrelevant, so equal folders give equal strings.
    lines.sort();
    return lines.join(QLatin1Char('\n'));
}

} // namespace HostileFiles
