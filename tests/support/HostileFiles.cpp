#include "HostileFiles.h"

#include <QFile>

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
    do {
        stream.next_out = reinterpret_cast<Bytef *>(piece);
        stream.avail_out = sizeof piece;
        deflate(&stream, flush);
        out.append(piece, int(sizeof piece - stream.avail_out));
    } while (stream.avail_out == 0);
    return out;
}

void putLittleEndian(QByteArray &bytes, int at, quint32 value)
{
    for (int k = 0; k < 4; ++k)
        bytes[at + k] = char((value >> (8 * k)) & 0xFF);
}

} // namespace

bool makePipe(const QString &path)
{
    return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0;
}

bool linkToZero(const QString &path)
{
    return QFile::link(QStringLiteral("/dev/zero"), path);
}

QByteArray gzipOf(const QByteArray &bytes)
{
    z_stream stream{};
    deflateInit2(&stream, 9, Z_DEFLATED, 16 + MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
    const QByteArray out = deflateAll(stream, bytes, Z_FINISH);
    deflateEnd(&stream);
    return out;
}

bool writeGzipOfZeros(const QString &path, qint64 mebibytes)
{
    const QByteArray zeros(1 << 20, '\0');
    z_stream stream{};
    deflateInit2(&stream, 9, Z_DEFLATED, 16 + MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
    // After a full flush the next piece depends on nothing before it: the
    // second piece's bytes stand for every later MiB too.
    const QByteArray first = deflateAll(stream, zeros, Z_FULL_FLUSH);
    const QByteArray again = deflateAll(stream, zeros, Z_FULL_FLUSH);
    QByteArray end = deflateAll(stream, QByteArray(), Z_FINISH);
    deflateEnd(&stream);
    // The trailer of the whole: its CRC and its length modulo 2^32.
    const uLong pieceCrc = crc32(0L, reinterpret_cast<const Bytef *>(zeros.constData()), uInt(zeros.size()));
    uLong crc = 0;
    for (qint64 k = 0; k < mebibytes; ++k)
        crc = k == 0 ? pieceCrc : crc32_combine(crc, pieceCrc, zeros.size());
    putLittleEndian(end, end.size() - 8, quint32(crc));
    putLittleEndian(end, end.size() - 4, quint32(quint64(mebibytes) << 20));

    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(first) != first.size())
        return false;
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
    return QByteArray("a{").repeated(levels) + QByteArray(levels, '}');
}

QByteArray doublingReferences(int lines)
{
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

} // namespace HostileFiles
