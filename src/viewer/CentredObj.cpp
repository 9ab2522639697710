#include "CentredObj.h"

#include "BoundedFile.h"
#include "MyFile.h"
#include "NumberText.h"
#include "SurfaceTwin.h"

#include <QFile>
#include <QHash>
#include <QSaveFile>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace {

bool isVertexLine(const QByteArray &line)
{
    return line.startsWith("v ") || line.startsWith("v\t");
}

bool isNormalLine(const QByteArray &line)
{
    return line.startsWith("vn ") || line.startsWith("vn\t");
}

/// The three numbers of a "v" or "vn" line after its \a keyLength
/// characters; false when it does not hold three.
bool readVertex(const QByteArray &line, double (&xyz)[3], int keyLength = 1)
{
    const char *at = line.constData() + keyLength;
    const char *end = line.constData() + line.size();
    for (double &value : xyz) {
        while (at < end && (*at == ' ' || *at == '\t'))
            ++at;
        const std::size_t length = NumberText::readStart(std::string_view(at, std::size_t(end - at)), value);
        if (length == 0 || !std::isfinite(value))
            return false;
        at += length;
    }
    return true;
}

bool isFaceLine(const QByteArray &line)
{
    return line.startsWith("f ") || line.startsWith("f\t");
}

bool isCommentOrBlank(const QByteArray &line)
{
    const QByteArray trimmed = line.trimmed();
    return trimmed.isEmpty() || trimmed.startsWith('#');
}

/// The vertex and normal numbers (from 1) of the three corners of a face
/// line: "f a//n b//n c//n", or "f a/t/n ..." (its texture left out). False
/// for anything else: a face without normals, or of more or fewer corners.
bool readFace(const QByteArray &line, qint64 (&vertex)[3], qint64 (&normal)[3])
{
    const QList<QByteArray> words = line.mid(1).simplified().split(' ');
    if (words.size() != 3)
        return false;
    for (int i = 0; i < 3; ++i) {
        const QList<QByteArray> parts = words.at(i).split('/');
        if (parts.size() != 3)
            return false;
        bool vertexOk = false;
        bool normalOk = false;
        vertex[i] = parts.at(0).toLongLong(&vertexOk);
        normal[i] = parts.at(2).toLongLong(&normalOk);
        if (!vertexOk || !normalOk || vertex[i] < 1 || normal[i] < 1)
            return false;
    }
    return true;
}

// Reads the next line of \a file, at most CentredObj::MostLineBytes of it;
// false at the end, or (\a tooLong set) at a longer line.
bool nextLine(QFile &file, QByteArray &line, bool &tooLong)
{
    tooLong = false;
    if (file.atEnd())
        return false;
    line = file.readLine(CentredObj::MostLineBytes + 2);
    tooLong = line.size() > CentredObj::MostLineBytes;
    return !tooLong;
}

/// What the first pass finds: the box of the vertices and the counts, or
/// why the twin is refused.
struct Survey {
    CentredObj::Bounds bounds;
    qint64 vertices = 0;
    qint64 normals = 0;
    qint64 faces = 0;
    QString refusal;
};

// Judges every line of \a file, the twin \a source, before anything is
// written (see the header).
Survey survey(QFile &file, const QString &source)
{
    Survey found;
    double low[3] = {0, 0, 0};
    double high[3] = {0, 0, 0};
    QByteArray line;
    bool tooLong = false;
    qint64 number = 0;
    const auto refuse = [&](const QString &why) {
        found.refusal = QStringLiteral("in %1, line %2 %3").arg(source).arg(number).arg(why);
        return found;
    };
    while (nextLine(file, line, tooLong)) {
        ++number;
        double xyz[3];
        if (isVertexLine(line)) {
            if (!readVertex(line, xyz))
                return refuse(QStringLiteral("is a vertex without three numbers"));
            for (int i = 0; i < 3; ++i) {
                low[i] = found.vertices > 0 ? qMin(low[i], xyz[i]) : xyz[i];
                high[i] = found.vertices > 0 ? qMax(high[i], xyz[i]) : xyz[i];
            }
            ++found.vertices;
        } else if (isNormalLine(line)) {
            if (!readVertex(line, xyz, 2))
                return refuse(QStringLiteral("is a normal without three numbers"));
            ++found.normals;
        } else if (isFaceLine(line)) {
            qint64 vertex[3];
            qint64 normal[3];
            if (!readFace(line, vertex, normal))
                return refuse(QStringLiteral("is no face of three corners \"vertex//normal\""));
            for (int i = 0; i < 3; ++i) {
                if (vertex[i] > found.vertices)
                    return refuse(QStringLiteral("names vertex %1 of %2").arg(vertex[i]).arg(found.vertices));
                if (normal[i] > found.normals)
                    return refuse(QStringLiteral("names normal %1 of %2").arg(normal[i]).arg(found.normals));
            }
            ++found.faces;
        }
    }
    if (tooLong) {
        ++number;
        return refuse(QStringLiteral("is longer than %1 bytes").arg(CentredObj::MostLineBytes));
    }
    if (file.error() != QFileDevice::NoError)
        found.refusal = source + QStringLiteral(" cannot be read: ") + file.errorString();
    else if (found.vertices == 0)
        found.refusal = source + QStringLiteral(" holds no vertex");
    found.bounds.low = QVector3D(float(low[0]), float(low[1]), float(low[2]));
    found.bounds.high = QVector3D(float(high[0]), float(high[1]), float(high[2]));
    return found;
}

// Nine digits: a float's precision, all the graph keeps of a vertex.
QByteArray number(double value)
{
    char text[32];
    const std::to_chars_result written =
        std::to_chars(text, text + sizeof text, value, std::chars_format::general, 9);
    return QByteArray(text, int(written.ptr - text));
}

QByteArray line(const char *key, double x, double y, double z)
{
    return QByteArray(key) + number(x) + ' ' + number(y) + ' ' + number(z) + '\n';
}

QByteArray faceLine(const qint64 (&vertex)[3], const qint64 (&normal)[3])
{
    QByteArray text = "f";
    for (int i = 0; i < 3; ++i)
        text += ' ' + QByteArray::number(vertex[i]) + "//" + QByteArray::number(normal[i]);
    return text + '\n';
}

// The lines of a twin survey() accepted, as the graph reads them.
bool writeMoved(QFile &source, QSaveFile &target, const double (&shift)[3])
{
    QByteArray text;
    bool tooLong = false;
    while (nextLine(source, text, tooLong)) {
        double xyz[3];
        qint64 vertex[3];
        qint64 normal[3];
        QByteArray written;
        if (isVertexLine(text) && readVertex(text, xyz))
            written = line("v ", xyz[0] - shift[0], xyz[1] - shift[1], shift[2] - xyz[2]);
        else if (isNormalLine(text) && readVertex(text, xyz, 2))
            written = line("vn ", xyz[0], xyz[1], -xyz[2]);
        else if (isFaceLine(text) && readFace(text, vertex, normal))
            written = faceLine(vertex, normal);
        else if (isCommentOrBlank(text))
            written = text;
        if (target.write(written) != written.size())
            return false;
    }
    return !tooLong;
}

// --- a coarser copy of a big mesh ---------------------------------------------------

// The 3D view loads a mesh and first draws it on the window's thread, with
// software OpenGL a second for some tens of thousands of faces: a bigger
// mesh is drawn from a coarser copy, its vertices merged in the cells of a
// grid this many cells along the box's longest side (a sheet keeps about
// twice its square in faces).
constexpr qint64 MostShownFaces = 25000;
constexpr int CoarseCells = 100;

struct Coarse {
    struct Cluster {
        double sum[3] = {0, 0, 0};
        qint64 count = 0;
    };
    std::vector<Cluster> clusters;
    std::vector<int> clusterOfVertex;
    struct Face {
        int corner[3];
        qint64 normal;
    };
    std::vector<Face> faces;
    std::vector<qint64> newNormal; // 0: not used
};

/// Merges the vertices of \a source cell by cell and keeps each face whose
/// corners stay apart, once.
Coarse coarsen(QFile &source, const CentredObj::Bounds &bounds)
{
    Coarse coarse;
    const QVector3D size = bounds.high - bounds.low;
    const double longest = std::max({double(size.x()), double(size.y()), double(size.z())});
    const double cell = longest > 0 ? longest / CoarseCells : 1.0;
    const qint64 side = CoarseCells + 1;
    QHash<qint64, int> clusterOfCell;
    std::unordered_set<quint64> kept;
    qint64 normals = 0;
    while (!source.atEnd()) {
        const QByteArray text = source.readLine(CentredObj::MostLineBytes + 2);
        double xyz[3];
        if (isVertexLine(text) && readVertex(text, xyz)) {
            qint64 index = 0;
            for (int i = 0; i < 3; ++i)
                index = index * side + qBound<qint64>(0, qint64((xyz[i] - bounds.low[i]) / cell), side - 1);
            auto found = clusterOfCell.constFind(index);
            if (found == clusterOfCell.cend()) {
                found = clusterOfCell.insert(index, int(coarse.clusters.size()));
                coarse.clusters.emplace_back();
            }
            Coarse::Cluster &cluster = coarse.clusters[std::size_t(*found)];
            for (int i = 0; i < 3; ++i)
                cluster.sum[i] += xyz[i];
            ++cluster.count;
            coarse.clusterOfVertex.push_back(*found);
        } else if (isNormalLine(text)) {
            ++normals;
        } else if (isFaceLine(text)) {
            qint64 vertex[3];
            qint64 normal[3];
            if (!readFace(text, vertex, normal))
                continue;
            int corner[3];
            bool known = true;
            for (int i = 0; i < 3; ++i) {
                known = known && vertex[i] <= qint64(coarse.clusterOfVertex.size());
                corner[i] = known ? coarse.clusterOfVertex[std::size_t(vertex[i] - 1)] : 0;
            }
            if (!known || corner[0] == corner[1] || corner[1] == corner[2] || corner[0] == corner[2])
                continue;
            int sorted[3] = {corner[0], corner[1], corner[2]};
            std::sort(sorted, sorted + 3);
            const quint64 key = (quint64(sorted[0]) << 42) | (quint64(sorted[1]) << 21) | quint64(sorted[2]);
            if (!kept.insert(key).second)
                continue;
            coarse.faces.push_back({{corner[0], corner[1], corner[2]}, normal[0]});
        }
    }
    coarse.newNormal.assign(std::size_t(normals + 1), 0);
    qint64 next = 0;
    for (Coarse::Face &face : coarse.faces) {
        if (face.normal < 1 || face.normal > normals)
            continue;
        qint64 &renumbered = coarse.newNormal[std::size_t(face.normal)];
        if (renumbered == 0)
            renumbered = ++next;
    }
    return coarse;
}

/// The coarse copy of \a source, moved by \a shift as writeMoved moves it.
bool writeCoarse(QFile &source, QSaveFile &target, const CentredObj::Bounds &bounds, const double (&shift)[3])
{
    const Coarse coarse = coarsen(source, bounds);
    if (coarse.clusters.empty() || !source.seek(0))
        return false;
    QByteArray text;
    for (const Coarse::Cluster &cluster : coarse.clusters) {
        const double n = double(cluster.count);
        text += line("v ", cluster.sum[0] / n - shift[0], cluster.sum[1] / n - shift[1], shift[2] - cluster.sum[2] / n);
    }
    // The normals the kept faces use, in their new order (their old order).
    qint64 normal = 0;
    while (!source.atEnd()) {
        const QByteArray read = source.readLine(CentredObj::MostLineBytes + 2);
        double xyz[3];
        if (!isNormalLine(read))
            continue;
        ++normal;
        if (normal < qint64(coarse.newNormal.size()) && coarse.newNormal[std::size_t(normal)] > 0
            && readVertex(read, xyz, 2))
            text += line("vn ", xyz[0], xyz[1], -xyz[2]);
    }
    for (const Coarse::Face &face : coarse.faces) {
        const qint64 n = face.normal > 0 && face.normal < qint64(coarse.newNormal.size())
                             ? coarse.newNormal[std::size_t(face.normal)]
                             : 0;
        // A face without a normal would crash the graph's loader.
        if (n <= 0)
            continue;
        text += 'f';
        for (const int corner : face.corner)
            text += ' ' + QByteArray::number(corner + 1) + "//" + QByteArray::number(n);
        text += '\n';
    }
    return target.write(text) == text.size();
}

} // namespace

bool CentredObj::write(const QString &source, const QString &target, Bounds &bounds, QString *why)
{
    const auto fail = [why](const QString &reason) {
        if (why)
            *why = reason;
        return false;
    };
    // Streamed in two passes: a twin may hold millions of lines. The first
    // judges it whole, so nothing of a twin refused is copied anywhere.
    QFile in;
    const BoundedFile::Outcome opened = BoundedFile::open(source, in);
    if (!opened.ok())
        return fail(opened.reason);
    if (in.size() > SurfaceTwin::MostBytes)
        return fail(QStringLiteral("%1 holds more than %2 MiB, more than a twin of this program")
                        .arg(source)
                        .arg(SurfaceTwin::MostBytes >> 20));
    const Survey found = survey(in, source);
    if (!found.refusal.isEmpty())
        return fail(found.refusal);
    if (!in.seek(0))
        return fail(source + QStringLiteral(" cannot be read: ") + in.errorString());
    bounds = found.bounds;
    const QVector3D middle = bounds.middle();
    const double shift[3] = {middle.x(), middle.y(), middle.z()};
    QSaveFile out;
    const BoundedFile::Outcome made = BoundedFile::openToReplace(target, QString(), out);
    if (!made.ok())
        return fail(made.reason);
    const bool coarse = found.faces > MostShownFaces;
    if (!(coarse ? writeCoarse(in, out, bounds, shift) : writeMoved(in, out, shift))) {
        out.cancelWriting();
        return fail(target + QStringLiteral(" cannot be written: ") + out.errorString());
    }
    // The one commit of a streamed write: a full disk at the last flush leaves no short copy.
    QString error;
    return MyFile::commitSaveFile(out, &error) || fail(target + QStringLiteral(" cannot be written: ") + error);
}
