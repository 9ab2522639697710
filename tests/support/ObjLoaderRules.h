#pragma once

// What the 3D graph's OBJ loader (Qt Data Visualization) takes for granted
// of every file it is given, each broken promise a crash of the window: it
// splits "v ", "vn " and "f " lines at single blanks and reads three words
// after the key; without a "vt " line it splits each corner at "//" and
// reads a vertex and a normal number, and looks both up without a check.

#include <QByteArray>
#include <QList>
#include <QString>

namespace ObjLoaderRules {

/// Empty when \a obj keeps every promise; else the first line that breaks one, and why.
inline QString broken(const QByteArray &obj)
{
    qint64 vertices = 0;
    qint64 normals = 0;
    int number = 0;
    for (const QByteArray &line : obj.split('\n')) {
        ++number;
        const QList<QByteArray> words = line.split(' ');
        const auto fault = [&](const char *why) {
            return QStringLiteral("line %1 \"%2\": %3").arg(number).arg(QString::fromLatin1(line.left(80)), QLatin1String(why));
        };
        if (line.startsWith("vt "))
            return fault("a texture line makes the loader read corners as a/t/n");
        if (line.startsWith("v ") || line.startsWith("vn ")) {
            if (words.size() < 4)
                return fault("fewer than three numbers");
            ++(line.startsWith("v ") ? vertices : normals);
        } else if (line.startsWith("f ")) {
            if (words.size() < 4)
                return fault("fewer than three corners");
            for (int k = 1; k <= 3; ++k) {
                const QList<QByteArray> parts = words.at(k).split('/');
                if (parts.size() != 3 || !parts.at(1).isEmpty())
                    return fault("a corner that is not vertex//normal");
                bool vertexOk = false;
                bool normalOk = false;
                const qint64 vertex = parts.at(0).toLongLong(&vertexOk);
                const qint64 normal = parts.at(2).toLongLong(&normalOk);
                if (!vertexOk || vertex < 1 || vertex > vertices)
                    return fault("a vertex number out of range");
                if (!normalOk || normal < 1 || normal > normals)
                    return fault("a normal number out of range");
            }
        }
    }
    return QString();
}

} // namespace ObjLoaderRules
