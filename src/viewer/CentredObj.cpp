#include "CentredObj.h"

#include "MyFile.h"
#include "NumberText.h"

#include <QFile>
#include <QHash>
#include <QSaveFile>

#include <algorithm>
#include <charconv>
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
        if (length == 0)
            return false;
        at += length;
    }
    return true;
}

bool isFaceLine(const QByteArray &line)
{
    return line.startsWith("f ") || line.startsWith("f\t");
}

bool readBounds(QFile &file, CentredObj::Bounds &bounds, qint64 &faces)
{
    faces = 0;
    bool any = false;
    double low[3] = {0, 0, 0};
    double high[3] = {0, 0, 0};
    while (!file.atEnd()) {
        const QByteArray line = file.readLine();
        faces += isFaceLine(line) ? 1 : 0;
        double xyz[3];
        if (!isVertexLine(line) || !readVertex(line, xyz))
            continue;
        for (int i = 0; i < 3; ++i) {
            low[i] = any ? qMin(low[i], xyz[i]) : xyz[i];
            high[i] = any ? qMax(high[i], xyz[i]) : xyz[i];
        }
        any = true;
    }
    bounds.low = QVector3D(float(low[0]), float(low[1]), float(low[2]));
    bounds.high = QVector3D(float(high[0]), float(high[1]), float(high[2]));
    return any;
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

bool writeMoved(QFile &source, QSaveFile &target, const double (&shift)[3])
{
    while (!source.atEnd()) {
        const QByteArray text = source.readLine();
        double xyz[3];
        QByteArray written = text;
        if (isVertexLine(text) && readVertex(text, xyz))
            written = line("v ", xyz[0] - shift[0], xyz[1] - shift[1], shift[2] - xyz[2]);
        else if (isNormalLine(text) && readVertex(text, xyz, 2))
            written = line("vn ", xyz[0], xyz[1], -xyz[2]);
        if (target.write(written) != written.size())
            return false;
    }
    return true;
}

// --- a coarser copy of a big mesh ---------------------------------------------------

// The 3D view loads a mesh and first draws it on the window's thread, with
// software OpenGL a second for some tens of thousands of faces: a bigger
// mesh is drawn from a coarser copy, its vertices merged in the cells of a
// grid this many cells along the box's longest side (a sheet keeps about
// twice its square in faces).
constexpr qint64 MostShownFaces = 25000;
constexpr int CoarseCells = 100;

/// The vertex and normal numbers (from 1) of the three corners of a face
/// line ("f a//n b//n c//n", "f a/t/n ...", "f a b c"); normals 0 when
/// missing. False for anything else.
bool readFace(const QByteArray &line, qint64 (&vertex)[3], qint64 (&normal)[3])
{
    const QList<QByteArray> words = line.mid(1).simplified().split(' ');
    if (words.size() != 3)
        return false;
    for (int i = 0; i < 3; ++i) {
        const QList<QByteArray> parts = words.at(i).split('/');
        bool ok = false;
        vertex[i] = parts.value(0).toLongLong(&ok);
        if (!ok || vertex[i] < 1)
            return false;
        normal[i] = parts.size() == 3 ? parts.at(2).toLongLong() : 0;
    }
    return true;
}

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
        const QByteArray text = source.readLine();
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
        const QByteArray read = source.readLine();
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
        text += 'f';
        for (const int corner : face.corner) {
            text += ' ' + QByteArray::number(corner + 1);
            if (n > 0)
                text += "//" + QByteArray::number(n);
        }
        text += '\n';
    }
    return target.write(text) == text.size();
}

} // namespace

bool CentredObj::write(const QString &source, const QString &target, Bounds &bounds)
{
    // Streamed in two passes: a twin may hold millions of lines.
    QFile in(source);
    qint64 faces = 0;
    if (!in.open(QIODevice::ReadOnly) || !readBounds(in, bounds, faces) || !in.seek(0))
        return false;
    const QVector3D middle = bounds.middle();
    const double shift[3] = {middle.x(), middle.y(), middle.z()};
    QSaveFile out(target);
    const bool coarse = faces > MostShownFaces;
    if (!out.open(QIODevice::WriteOnly)
        || !(coarse ? writeCoarse(in, out, bounds, shift) : writeMoved(in, out, shift))) {
        out.cancelWriting();
        return false;
    }
    // The one commit of a streamed write: a full disk at the last flush leaves no short copy.
    return MyFile::commitSaveFile(out);
}
