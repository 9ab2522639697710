#pragma once

// Cases made elsewhere, as a user receives them: OpenFOAM's own tutorials
// copied out of the documentation folder and given the mesh patches the
// pages read.

#include "GoldenFile.h"
#include "OpenFoamCase.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QtGlobal>

namespace ReceivedCase {

/// Where Debian's OpenFOAM keeps the interFoam tutorials.
inline const QString TutorialsRoot =
    QStringLiteral("/usr/share/doc/openfoam-examples/examples/multiphase/interFoam/laminar");

/// Copies the tutorial \a source into \a target as a user unpacks it: the
/// gzipped files decompressed. False when something could not be copied.
inline bool copyTutorial(const QString &source, const QString &target)
{
    QDirIterator it(source, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString from = it.next();
        QString to = QDir(target).filePath(QDir(source).relativeFilePath(from));
        if (!QDir().mkpath(QFileInfo(to).path()))
            return false;
        if (!to.endsWith(QLatin1String(".gz"))) {
            if (!QFile::copy(from, to))
                return false;
            continue;
        }
        to.chop(3);
        QProcess gzip;
        gzip.setStandardOutputFile(to);
        gzip.start(QStringLiteral("gzip"), {QStringLiteral("-dc"), from});
        if (!gzip.waitForFinished() || gzip.exitStatus() != QProcess::NormalExit || gzip.exitCode() != 0)
            return false;
    }
    return true;
}

/// OpenFOAM's damBreak tutorial copied into \a target as a received case:
/// its initial fields in 0.orig. False when it could not be made.
inline bool receivedDamBreak(const QString &target)
{
    return copyTutorial(TutorialsRoot + QStringLiteral("/damBreak/damBreak"), target)
           && QDir(target).rename(QStringLiteral("0"), QStringLiteral("0.orig"));
}

/// constant/polyMesh/boundary of \a folder as blockMesh writes it, made
/// from a copy in \a scratch with one cell per block: the same patches,
/// which is all the patch and extrusion pages read, at a fraction of the time.
inline bool meshPatches(const QString &folder, const QString &scratch)
{
    for (const char *sub : {"system", "constant"}) {
        if (!copyTutorial(QDir(folder).filePath(QLatin1String(sub)), QDir(scratch).filePath(QLatin1String(sub))))
            return false;
    }
    const QString dict = scratch + QStringLiteral("/system/blockMeshDict");
    QString text = GoldenFile::read(dict);
    text.replace(QRegularExpression(QStringLiteral("(hex\\s*\\([^)]*\\)\\s*)\\([^)]*\\)")),
                 QStringLiteral("\\1(1 1 1)"));
    if (!GoldenFile::write(dict, text))
        return false;
    const OpenFoamCase::Result mesh = OpenFoamCase::run(scratch, QStringLiteral("blockMesh"));
    if (mesh.exitCode != 0) {
        qWarning("%s", qPrintable(mesh.report()));
        return false;
    }
    const QString boundary = QStringLiteral("/constant/polyMesh/boundary");
    return QDir().mkpath(folder + QStringLiteral("/constant/polyMesh"))
           && QFile::copy(scratch + boundary, folder + boundary);
}

/// Gives the vector field file at \a path a nonuniform internalField of at
/// least \a bytes, as a run leaves it. False when it cannot.
inline bool growVectorField(const QString &path, qint64 bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    QByteArray text = file.readAll();
    file.close();
    const int at = text.indexOf("internalField");
    const int end = text.indexOf(';', at);
    if (at < 0 || end < 0)
        return false;
    const QByteArray entry = "(0.1234567 -0.0234567 0.00345678)\n";
    const qint64 count = (bytes + entry.size() - 1) / entry.size();
    QByteArray list = "internalField   nonuniform List<vector>\n" + QByteArray::number(count) + "\n(\n";
    list.reserve(int(count * entry.size() + 100));
    for (qint64 i = 0; i < count; ++i)
        list += entry;
    list += ")\n";
    text.replace(at, end - at, list);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    return file.write(text) == text.size();
}

/// Two received damBreaks in \a folder, "small" as the tutorial holds it
/// and "big" with its 0.orig/U grown to about \a bytes: the pair the
/// big-field benchmarks compare. Empty paths when they could not be made.
struct SmallAndBig
{
    QString small;
    QString big;
    QString field; ///< the big one's grown U
};

inline SmallAndBig smallAndBigDamBreak(const QString &folder, qint64 bytes)
{
    const SmallAndBig made{folder + QStringLiteral("/small"), folder + QStringLiteral("/big"),
                           folder + QStringLiteral("/big/0.orig/U")};
    if (receivedDamBreak(made.small) && receivedDamBreak(made.big) && growVectorField(made.field, bytes))
        return made;
    return {};
}

} // namespace ReceivedCase
