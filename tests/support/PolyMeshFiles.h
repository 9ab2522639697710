#pragma once

// A mesh's files as OpenFOAM writes them, small enough to write by hand:
// the boundary file, the owner file's header with its counts, the points.

#include "GoldenFile.h"

#include <QDir>
#include <QList>
#include <QPair>
#include <QString>

namespace PolyMeshFiles {

inline QString header(const QString &className, const QString &object, const QString &note = QString())
{
    return QStringLiteral("FoamFile\n{\n    version     2.0;\n    format      ascii;\n    class       %1;\n")
               .arg(className)
           + (note.isEmpty() ? QString() : QStringLiteral("    note        \"%1\";\n").arg(note))
           + QStringLiteral("    location    \"constant/polyMesh\";\n    object      %1;\n}\n").arg(object);
}

inline QString path(const QString &folder, const QString &name)
{
    return QDir(folder).filePath(QStringLiteral("constant/polyMesh/") + name);
}

/// constant/polyMesh/boundary with the patches (name, type, faces) in order.
inline bool writeBoundary(const QString &folder, const QList<std::tuple<QString, QString, int>> &patches)
{
    QString text = header(QStringLiteral("polyBoundaryMesh"), QStringLiteral("boundary"))
                   + QStringLiteral("\n%1\n(\n").arg(patches.size());
    int start = 100;
    for (const auto &[name, type, faces] : patches) {
        text += QStringLiteral("    %1\n    {\n        type            %2;\n        nFaces          %3;\n"
                               "        startFace       %4;\n    }\n")
                    .arg(name, type)
                    .arg(faces)
                    .arg(start);
        start += faces;
    }
    QDir().mkpath(QDir(folder).filePath(QStringLiteral("constant/polyMesh")));
    return GoldenFile::write(path(folder, QStringLiteral("boundary")), text + QStringLiteral(")\n"));
}

/// constant/polyMesh/owner whose header notes \a cells cells (its list is left out).
inline bool writeOwner(const QString &folder, int cells)
{
    QDir().mkpath(QDir(folder).filePath(QStringLiteral("constant/polyMesh")));
    return GoldenFile::write(path(folder, QStringLiteral("owner")),
                             header(QStringLiteral("labelList"), QStringLiteral("owner"),
                                    QStringLiteral("nPoints:8  nCells:%1  nFaces:6  nInternalFaces:0").arg(cells))
                                 + QStringLiteral("\n0\n(\n)\n"));
}

/// constant/polyMesh/points holding the corners of the box from \a low to \a high.
inline bool writePoints(const QString &folder, const QList<double> &low, const QList<double> &high)
{
    QString text = header(QStringLiteral("vectorField"), QStringLiteral("points")) + QStringLiteral("\n8\n(\n");
    for (int corner = 0; corner < 8; ++corner)
        text += QStringLiteral("(%1 %2 %3)\n")
                    .arg(corner & 1 ? high.at(0) : low.at(0))
                    .arg(corner & 2 ? high.at(1) : low.at(1))
                    .arg(corner & 4 ? high.at(2) : low.at(2));
    QDir().mkpath(QDir(folder).filePath(QStringLiteral("constant/polyMesh")));
    return GoldenFile::write(path(folder, QStringLiteral("points")), text + QStringLiteral(")\n"));
}

} // namespace PolyMeshFiles
