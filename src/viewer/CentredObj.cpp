#include "CentredObj.h"

#include "NumberText.h"

#include <QFile>
#include <QSaveFile>

#include <charconv>
#include <string_view>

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

bool readBounds(QFile &file, CentredObj::Bounds &bounds)
{
    bool any = false;
    double low[3] = {0, 0, 0};
    double high[3] = {0, 0, 0};
    while (!file.atEnd()) {
        const QByteArray line = file.readLine();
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

} // namespace

bool CentredObj::write(const QString &source, const QString &target, Bounds &bounds)
{
    // Streamed in two passes: a twin may hold millions of lines.
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly) || !readBounds(in, bounds) || !in.seek(0))
        return false;
    const QVector3D middle = bounds.middle();
    const double shift[3] = {middle.x(), middle.y(), middle.z()};
    QSaveFile out(target);
    if (!out.open(QIODevice::WriteOnly) || !writeMoved(in, out, shift)) {
        out.cancelWriting();
        return false;
    }
    return out.commit();
}
