/*
 * Reads what a case's mesh holds of its domain and compares two such reads to tell whether a
 * meshing step kept only a cut-off part. read takes the faces of each patch from the boundary file
 * through FileBoundary and the cell count from the note in the owner file's header. A caller reads
 * the mesh before and after the step, then passes both to lostRegion, which returns a sentence
 * naming the loss or an empty string.
 */
#include "MeshRegion.h"

#include "BoundedFile.h"
#include "FileBoundary.h"
#include "SharedConstants.h"

#include <QFile>
#include <QRegularExpression>
#include <QStringList>

namespace {

// The header of a mesh file, where OpenFOAM notes its counts, is in its
// first lines whatever the size of the mesh.
constexpr qint64 HeaderBytes = 4096;

qint64 cellsNoted(const QString &ownerPath)
{
    QByteArray header;
    // A file that cannot be read gives -1, the same as a header without the note.
    if (!BoundedFile::readStart(ownerPath, HeaderBytes, header).ok())
        return -1;
    static const QRegularExpression noted(QStringLiteral("nCells:\\s*(\\d+)"));
    const QRegularExpressionMatch match = noted.match(QString::fromLatin1(header));
    return match.hasMatch() ? match.captured(1).toLongLong() : -1;
}

} // namespace

MeshRegion MeshRegion::read(const QString &projectFolder)
{
    MeshRegion region;
    FileBoundary boundary(projectFolder);
    // Only a load that returns 0 fills faces; otherwise faces stays empty, and an after read like
    // that reports every patch that had faces as lost.
    if (boundary.load() == 0) {
        for (const Boundary &patch : boundary.LstBoundary())
            region.faces.insert(patch.name, patch.nFaces);
    }
    region.cells = cellsNoted(projectFolder + SeparatorFile + NameFolder.constant + SeparatorFile
                              + NameFolder.polyMesh + SeparatorFile + QStringLiteral("owner"));
    return region;
}

QString MeshRegion::lostRegion(const MeshRegion &before, const MeshRegion &after)
{
    QStringList lost;
    // Only patches that had faces before are judged; a patch missing from after counts as having 0
    // faces.
    for (auto it = before.faces.cbegin(); it != before.faces.cend(); ++it) {
        if (it.value() > 0 && after.faces.value(it.key(), 0) == 0)
            lost.append(it.key());
    }
    if (!lost.isEmpty())
        return QStringLiteral("the mesh it kept has no face left on %1 %2 of the mesh it started from")
            .arg(lost.size() == 1 ? QStringLiteral("the patch") : QStringLiteral("the patches"),
                 lost.join(QStringLiteral(", ")));
    // With 100000 cells before, 4000 kept is reported (80000 < 100000) while 5000 is not; an
    // unknown count (-1) on either side skips this test.
    if (before.cells > 0 && after.cells >= 0 && after.cells * 20 < before.cells)
        return QStringLiteral("the mesh it kept holds %1 of the %2 cells it started from")
            .arg(after.cells)
            .arg(before.cells);
    return QString();
}
