#include "PorousZoneSurface.h"

#include "FileSetFieldsDict.h"
#include "MyFile.h"
#include "SharedConstants.h"
#include "SupportFunctions.h"

#include <QFile>
#include <QFileInfo>

PorousZoneSurface::PorousZoneSurface(const QString &source, const QString &triSurfaceFolder)
    : source(source)
    , folder(triSurfaceFolder)
    , name(QFileInfo(source).fileName())
{
    otherFileThere = !source.isEmpty() && QFileInfo::exists(target()) && !MyFile().sameContents(source, target());
}

QString PorousZoneSurface::target() const
{
    return folder + SeparatorFile + name;
}

QString PorousZoneSurface::refusal(const FileSetFieldsDict &regions) const
{
    // The name goes into setFieldsDict's quoted "file" entry: anything but one
    // word could end the text there and add entries of its own.
    const SupportFunctions support;
    if (!support.isStlNameWord(name))
        return support.stlNameNotWord(name, QStringLiteral("added"));
    if (regions.indexOfSurfacell(name) >= 0)
        return name + QStringLiteral(" cannot be added: a porous zone already uses it.");
    return QString();
}

bool PorousZoneSurface::bringIn(QString *reason) const
{
    if (!otherFileThere && QFileInfo::exists(target()))
        return true;
    QString error;
    if (!MyFile().copyFile(source, target(), &error)) {
        if (reason)
            *reason = name + QStringLiteral(" could not be copied to ") + folder + QStringLiteral(": ") + error;
        return false;
    }
    // A replaced surface must not be drawn from the old surface's OBJ twin.
    if (otherFileThere)
        QFile::remove(folder + SeparatorFile + SupportFunctions().baseNameStl(name) + Extension.obj);
    return true;
}
