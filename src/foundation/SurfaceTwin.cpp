#include "SurfaceTwin.h"

#include "ObjText.h"
#include "STLParser.h"
#include "SharedConstants.h"
#include "SupportFunctions.h"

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
    return ObjText::isOwnFile(objPath);
}

bool mayReplace(const QString &objPath)
{
    return !QFileInfo::exists(objPath) || isOwn(objPath);
}

bool writeWhenMissing(const Model &model, const QString &folder, const QString &stlName, QString *why)
{
    return STLParser().createOBJ_fromSTL(model, path(folder, stlName), why);
}

QString forView(const Model &model, const QString &folder, const QString &stlName, const QString &standInFolder,
                QString *why)
{
    if (!model.isInitialized()) {
        if (why)
            *why = QStringLiteral("the surface holds no triangle this program can read");
        return QString();
    }
    const QString twin = path(folder, stlName);
    if (mayReplace(twin))
        return writeWhenMissing(model, folder, stlName, why) ? twin : QString();
    if (standInFolder.isEmpty()) {
        if (why)
            *why = twin + QStringLiteral(" was written by another program");
        return QString();
    }
    // Written again at every call: the surface may have changed since.
    const QString standIn = path(standInFolder, stlName);
    if (!QDir().mkpath(standInFolder) || (QFileInfo::exists(standIn) && !QFile::remove(standIn))) {
        if (why)
            *why = QStringLiteral("the folder ") + standInFolder + QStringLiteral(" cannot be written");
        return QString();
    }
    return STLParser().createOBJ_fromSTL(model, standIn, why) ? standIn : QString();
}

} // namespace SurfaceTwin
