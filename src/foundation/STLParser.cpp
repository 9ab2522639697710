#include "STLParser.h"

#include "BoundedFile.h"
#include "MyFile.h"
#include "ObjText.h"
#include "SharedConstants.h"
#include "StlAsciiLines.h"
#include "SurfaceFiles.h"

#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QVector3D>
#include <QtEndian>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

const char *const MsgBadModel = "Something wrong with the model";

const qint64 BinaryHeaderBytes = 80;
const qint64 BinaryCountBytes = 4;
const qint64 BinaryRecordBytes = 50;
// Records decoded per read, so a large file is neither read whole nor record by record.
const int RecordsPerChunk = 4096;

void reportBadModel()
{
    qDebug("%s", MsgBadModel);
}

float floatFromLittleEndian(const uchar *bytes)
{
    const quint32 bits = qFromLittleEndian<quint32>(bytes);
    float value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

QVector3D vectorFromLittleEndian(const uchar *bytes)
{
    return QVector3D(floatFromLittleEndian(bytes),
                     floatFromLittleEndian(bytes + 4),
                     floatFromLittleEndian(bytes + 8));
}

bool isUsable(const QVector3D &point)
{
    return StlAsciiLines::isUsableCorner(point.x(), point.y(), point.z());
}

void setReason(QString *whyRefused, const QString &reason)
{
    if (whyRefused)
        *whyRefused = reason;
}

// What the user reads of a refused corner or line of triangle \a triangle (from 1).
QString faultText(StlAsciiLines::Fault fault, int triangle)
{
    using StlAsciiLines::Fault;
    const QString which = QStringLiteral("triangle ") + QString::number(triangle);
    switch (fault) {
    case Fault::NotFinite:
        return which + QStringLiteral(" has a corner that is not a finite number");
    case Fault::TooLarge:
        return which + QStringLiteral(" has a corner coordinate beyond ±")
               + QString::number(double(StlAsciiLines::MaxCoordinate), 'g', 6)
               + QStringLiteral(", so the surface's extent would overflow single-precision arithmetic");
    case Fault::LongLine:
        return QStringLiteral("it holds a line longer than %1 MiB, which no STL text has")
            .arg(StlAsciiLines::MaxLineBytes >> 20);
    case Fault::None:
    case Fault::Line:
        break;
    }
    return QStringLiteral("the text of ") + which + QStringLiteral(" is not STL (a facet, loop or vertex line of the "
                                                                    "wrong form)");
}

// OpenFOAM takes a file for ASCII text when its first 80 bytes, after white
// space, begin with "solid" in any case; a binary file whose records leave
// 46 bytes or more at its end it reads as text too.
bool openFoamSeesSolid(const QByteArray &header)
{
    // The C white space, whatever the locale.
    const auto isSpace = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
    int i = 0;
    while (i < header.size() && isSpace(header.at(i)))
        ++i;
    return header.mid(i, 5).toLower() == "solid";
}

// White space that trimming removes from the ends of a line ('\n' ends it).
bool isTrimmedSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\v' || c == '\f' || c == '\r';
}

// True when the first blank-separated word of the first line (leading white
// space skipped, cut at a zero byte) contains "solid". An ASCII file is left
// positioned after its first line. Only the first word is kept, so a binary
// file without a line feed is not read into memory whole.
bool firstLineLooksAscii(QFile &file)
{
    QByteArray word;
    bool leading = true;
    bool wordDone = false;
    bool found = false;
    char buffer[4096];
    for (;;) {
        const qint64 got = file.readLine(buffer, sizeof buffer);
        if (got <= 0)
            break;
        for (qint64 i = 0; i < got && !wordDone; ++i) {
            const char c = buffer[i];
            if (leading && isTrimmedSpace(c))
                continue;
            leading = false;
            if (c == ' ' || c == '\0' || c == '\n')
                wordDone = true;
            else
                word.append(c);
        }
        if (!found && word.contains("solid")) {
            found = true;
            word.clear();
            wordDone = true;
        }
        if (buffer[got - 1] == '\n')
            break;
        if (wordDone && !found)
            break;
    }
    return found || word.contains("solid");
}

// True when the file is exactly as long as its triangle count says a binary
// file must be. Many CAD exporters start the binary header with "solid", so
// this is asked before the first line is looked at. Leaves the file at its start.
bool hasBinaryLength(QFile &file)
{
    const qint64 size = file.size();
    uchar countBytes[BinaryCountBytes];
    const bool counted = size >= BinaryHeaderBytes + BinaryCountBytes && file.seek(BinaryHeaderBytes)
        && file.read(reinterpret_cast<char *>(countBytes), BinaryCountBytes) == BinaryCountBytes;
    file.seek(0);
    if (!counted)
        return false;
    const quint64 count = qFromLittleEndian<quint32>(countBytes);
    return quint64(size) == quint64(BinaryHeaderBytes + BinaryCountBytes) + count * quint64(BinaryRecordBytes);
}

// The bytes after the file's current position, read at any offset straight
// from the file, so helper threads read their ranges side by side. A file
// without a descriptor of its own (a resource) is read into memory first.
class RestOfFile
{
public:
    explicit RestOfFile(QFile &file)
        : descriptor(file.isSequential() ? -1 : file.handle())
        , start(file.pos())
    {
        if (descriptor < 0) {
            held = file.readAll();
            bytes = held.size();
        } else {
            bytes = std::max<qint64>(0, file.size() - start);
        }
    }

    qint64 size() const { return bytes; }

    qint64 read(qint64 offset, char *into, qint64 count) const
    {
        if (descriptor < 0) {
            const qint64 copied = std::max<qint64>(0, std::min(count, qint64(held.size()) - offset));
            std::memcpy(into, held.constData() + offset, size_t(copied));
            return copied;
        }
        qint64 done = 0;
        while (done < count) {
            const ssize_t got = ::pread(descriptor, into + done, size_t(count - done), off_t(start + offset + done));
            if (got < 0 && errno == EINTR)
                continue;
            if (got <= 0)
                return got < 0 ? -1 : done;
            done += got;
        }
        return done;
    }

private:
    int descriptor;
    qint64 start;
    qint64 bytes = 0;
    QByteArray held;
};

// Decodes records \a first to \a first + \a many - 1 of a binary STL, whose
// records start at the beginning of \a records, into \a into; returns how
// many it decoded before a record that cannot be read or has a corner that
// is not usable (see isUsableCorner).
int readBinaryRecords(const RestOfFile &records, int first, int many, STLTriangle *into)
{
    std::vector<uchar> chunk(size_t(std::min(many, RecordsPerChunk)) * size_t(BinaryRecordBytes));
    int done = 0;
    while (done < many) {
        const int count = std::min(many - done, RecordsPerChunk);
        const qint64 bytes = qint64(count) * BinaryRecordBytes;
        if (records.read(qint64(first + done) * BinaryRecordBytes, reinterpret_cast<char *>(chunk.data()), bytes) != bytes)
            return done;
        const uchar *record = chunk.data();
        for (int r = 0; r < count; ++r, ++done, record += BinaryRecordBytes) {
            STLTriangle &triangle = into[done];
            const QVector3D normal = vectorFromLittleEndian(record);
            triangle.SetNormal(normal.x(), normal.y(), normal.z());
            for (int c = 0; c < 3; ++c) {
                const QVector3D point = vectorFromLittleEndian(record + 12 * (c + 1));
                if (!isUsable(point))
                    return done;
                triangle.SetVertex(c, point);
            }
            // Bytes 48 and 49, the attribute field, carry nothing we use.
        }
    }
    return done;
}

} // namespace

Model STLParser::loadSTL(const QString &folder, const QString &name, QString *whyRefused) const
{
    Model model;
    setReason(whyRefused, QString());
    if (folder.isNull() || name.isNull()) {
        setReason(whyRefused, QStringLiteral("no file was named"));
        return model;
    }

    return loadSTLFile(folder + SeparatorFile + name + Extension.stl, whyRefused);
}

namespace {

// Opens \a path into \a file: a resource as Qt reads it; a surface of a
// project only when it is a regular file (one named like a surface may be a pipe).
QString openSurface(const QString &path, QFile &file)
{
    if (path.startsWith(QLatin1Char(':'))) {
        file.setFileName(path);
        return file.open(QIODevice::ReadOnly) ? QString() : file.errorString();
    }
    return BoundedFile::open(path, file).reason;
}

} // namespace

Model STLParser::loadSTLFile(const QString &path, QString *whyRefused) const
{
    Model model;
    setReason(whyRefused, QString());
    QFile file;
    const QString unopened = openSurface(path, file);
    if (!unopened.isEmpty()) {
        setReason(whyRefused, QStringLiteral("it cannot be read (") + unopened + QLatin1Char(')'));
        return model;
    }

    parser_status status = PARSER_OK;
    if (!hasBinaryLength(file) && firstLineLooksAscii(file))
        model = readStlFile_ASCII(file, status, whyRefused);
    else
        model = readStlFile_BINARY(file, whyRefused);

    if (status == PARSER_MALFORMED) {
        model.DeInitialize();
        reportBadModel();
    }
    file.close();
    return model;
}

QString STLParser::openFoamRefusal(const QString &path) const
{
    QFile file;
    if (!openSurface(path, file).isEmpty())
        return QString();
    const QByteArray header = file.peek(BinaryHeaderBytes);
    const bool readAsBinary = hasBinaryLength(file) || !firstLineLooksAscii(file);
    if (!readAsBinary || !openFoamSeesSolid(header))
        return QString();
    return QStringLiteral("it is a binary STL whose header begins with \"solid\", so OpenFOAM reads it as ASCII "
                          "text and fails; export it again with another header");
}

Model STLParser::readStlFile_ASCII(QFile &file, parser_status &status, QString *whyRefused) const
{
    // Ranges of the file are read and classified on helper threads; what
    // they make is applied here in file order, up to the first line refused.
    const RestOfFile text(file);
    StlAsciiLines::RangeReader ranges(
        [&text](qint64 offset, char *into, qint64 count) { return text.read(offset, into, count); }, text.size());
    StlAsciiLines::ModelBuilder builder(text.size());
    while (ranges.hasNext()) {
        StlAsciiLines::Block block = ranges.takeNext();
        const bool added = builder.add(block);
        ranges.recycle(std::move(block));
        if (!added) {
            status = PARSER_MALFORMED;
            break;
        }
    }
    if (status == PARSER_MALFORMED)
        setReason(whyRefused, faultText(builder.fault(), builder.model().GetNTriangles() + 1));
    else if (builder.model().GetNTriangles() == 0)
        setReason(whyRefused, QStringLiteral("it holds no facet"));
    return builder.model();
}

Model STLParser::readStlFile_BINARY(QFile &file, QString *whyRefused) const
{
    Model model;
    file.setTextModeEnabled(false);

    // The count is checked against the file size before anything is
    // allocated: a truncated file or a count of billions is refused at once.
    const qint64 size = file.size();
    uchar countBytes[BinaryCountBytes];
    if (size < BinaryHeaderBytes + BinaryCountBytes || !file.seek(BinaryHeaderBytes)
        || file.read(reinterpret_cast<char *>(countBytes), BinaryCountBytes) != BinaryCountBytes) {
        setReason(whyRefused, QStringLiteral("it holds %1 bytes, too few for a binary STL (84 bytes of header and "
                                             "triangle count), and does not begin with \"solid\" as an ASCII STL does")
                                  .arg(size));
        reportBadModel();
        return model;
    }
    const quint32 count = qFromLittleEndian<quint32>(countBytes);
    const quint64 needed = quint64(BinaryHeaderBytes + BinaryCountBytes) + quint64(count) * BinaryRecordBytes;
    // OpenFOAM reads the file as binary only when the records reach its last
    // 45 bytes; otherwise it takes the file for text and fails.
    const bool cutShort = needed > quint64(size);
    const bool overlong = quint64(size - BinaryHeaderBytes) / BinaryRecordBytes > count;
    if (cutShort || overlong || count > quint32(std::numeric_limits<int>::max())) {
        setReason(whyRefused, QStringLiteral("it is a binary STL whose header announces %1 triangles, which take "
                                             "84 + 50 × %1 = %2 bytes, but the file holds %3 bytes; %4")
                                  .arg(count)
                                  .arg(needed)
                                  .arg(size)
                                  .arg(cutShort ? QStringLiteral("it is cut short")
                                                : QStringLiteral("OpenFOAM reads such a file as text and fails")));
        reportBadModel();
        return model;
    }
    if (count == 0) {
        setReason(whyRefused, QStringLiteral("it holds no triangle"));
        return model;
    }

    // Ranges of records are read and decoded side by side, each straight
    // into its place in the triangle list.
    const RestOfFile records(file);
    const bool read = model.AppendTriangles(int(count), [&records](int first, int many, STLTriangle *into) {
        return readBinaryRecords(records, first, many, into);
    });
    if (!read) {
        model.DeInitialize();
        reportBadModel();
        // The first record refused: read again to say why.
        const int refused = model.GetNTriangles();
        uchar record[BinaryRecordBytes];
        StlAsciiLines::Fault fault = StlAsciiLines::Fault::Line;
        if (records.read(qint64(refused) * BinaryRecordBytes, reinterpret_cast<char *>(record), BinaryRecordBytes)
            == BinaryRecordBytes) {
            for (int c = 0; c < 3 && fault == StlAsciiLines::Fault::Line; ++c) {
                const QVector3D point = vectorFromLittleEndian(record + 12 * (c + 1));
                if (!isUsable(point))
                    fault = StlAsciiLines::cornerFault(point.x(), point.y(), point.z());
            }
        }
        setReason(whyRefused, fault == StlAsciiLines::Fault::Line
                                  ? QStringLiteral("it could not be read to its end")
                                  : faultText(fault, refused + 1));
    }
    return model;
}

bool STLParser::readVectorBinary(QFile &file, QVector3D &vector) const
{
    uchar bytes[12];
    if (file.read(reinterpret_cast<char *>(bytes), sizeof bytes) != qint64(sizeof bytes))
        return false;
    vector = vectorFromLittleEndian(bytes);
    return true;
}

bool STLParser::createOBJ_fromSTL(const Model &model, const QString &pathObj, QString *errorString) const
{
    // An existing twin is never replaced, even when the STL changed.
    if (QFileInfo::exists(pathObj))
        return true;

    // Never through a link out of the project, nor into a pipe or a device.
    QSaveFile file;
    const BoundedFile::Outcome opened =
        BoundedFile::openToReplace(pathObj, SurfaceFiles::writeBound(QFileInfo(pathObj).path()), file);
    if (!opened.ok()) {
        if (errorString)
            *errorString = opened.why;
        return false;
    }
    errno = 0;
    if (!ObjText::write(model, file)) {
        if (errorString)
            *errorString = errno != 0 ? qt_error_string(errno) : file.errorString();
        file.cancelWriting();
        return false;
    }
    return MyFile::commitSaveFile(file, errorString);
}

QString STLParser::writeVertexArray(Model model, QStringList &keys) const
{
    return ObjText::vertexLines(model, keys);
}

QString STLParser::writeNormalArray(Model model) const
{
    return ObjText::normalLines(model);
}

QString STLParser::writeFacets(Model model, const QStringList &keys) const
{
    return ObjText::facetLines(model, keys);
}
