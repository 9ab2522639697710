#include "SurfaceTwin.h"

#include "BoundedFile.h"
#include "ObjText.h"
#include "STLParser.h"
#include "SharedConstants.h"
#include "SurfaceFiles.h"
#include "SupportFunctions.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QFile>

namespace SurfaceTwin {

QString path(const QString &folder, const QString &stlName)
{
    return folder + SeparatorFile + SupportFunctions().baseNameStl(stlName) + Extension.obj;
}

bool isOwn(const QString &objPath)
{
    const QFileInfo twin(objPath);
    return SurfaceFiles::isRecorded(twin.path(), twin.fileName()) && twin.size() <= MostBytes
           && ObjText::isOwnFile(objPath);
}

bool mayReplace(const QString &objPath)
{
    // A link is something there too, whatever it names (or fails to).
    const QFileInfo there(objPath);
    return (!there.exists() && !there.isSymLink()) || isOwn(objPath);
}

bool writeWhenMissing(const Model &model, const QString &folder, const QString &stlName, QString *why)
{
    const QString twin = path(folder, stlName);
    if (QFileInfo::exists(twin) || QFileInfo(twin).isSymLink())
        return true;
    if (!STLParser().createOBJ_fromSTL(model, twin, why))
        return false;
    // Without the record the twin stays when its surface goes, as a file of the user's.
    SurfaceFiles::recordCopy(folder, QFileInfo(twin).fileName());
    return true;
}

QString forView(const std::function<Model()> &surface, const QString &folder, const QString &stlName,
                const QString &standInFolder, QString *why)
{
    const auto fail = [why](const QString &reason) {
        if (why)
            *why = reason;
        return QString();
    };
    const QString twin = path(folder, stlName);
    if (isOwn(twin))
        return twin;
    // A twin refused there (its folder a link out of the project) is drawn
    // from the viewer's folder too: the import said why already.
    const BoundedFile::Outcome writable = BoundedFile::writable(twin, SurfaceFiles::writeBound(folder));
    const bool ownTwin = mayReplace(twin) && writable.ok();
    if (!ownTwin && standInFolder.isEmpty())
        return fail(writable.ok() ? twin + QStringLiteral(" was written by another program") : writable.why);
    const QString standIn = path(standInFolder, stlName);
    // A twin of the viewer's own stays while the surface is older: whole, as
    // its record says, since it outlasts the window that wrote it.
    const QFileInfo drawnBefore(standIn);
    if (!ownTwin && isOwn(standIn)
        && drawnBefore.lastModified() > QFileInfo(folder + SeparatorFile + stlName).lastModified())
        return standIn;
    const Model model = surface();
    if (!model.isInitialized())
        return fail(QStringLiteral("the surface holds no triangle this program can read"));
    if (ownTwin)
        return writeWhenMissing(model, folder, stlName, why) ? twin : QString();
    if (!QDir().mkpath(standInFolder) || (drawnBefore.exists() && !QFile::remove(standIn)))
        return fail(QStringLiteral("the folder ") + standInFolder + QStringLiteral(" cannot be written"));
    if (!STLParser().createOBJ_fromSTL(model, standIn, why))
        return QString();
    // Recorded as any twin of ours is, or the view would not draw it.
    if (!SurfaceFiles::recordCopy(standInFolder, QFileInfo(standIn).fileName()))
        return fail(QStringLiteral("the folder ") + standInFolder + QStringLiteral(" cannot be written"));
    return standIn;
}

} // namespace SurfaceTwin
