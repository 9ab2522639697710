/*
 * Loads an STL surface and writes its OBJ twin beside it when none is there yet. It also strips
 * the STL extension from a name, builds the message refusing a name that is not one word, and
 * widens a running bounding box by one model's extent.
 */
#include "SupportFunctions.h"

#include "STLParser.h"
#include "SharedConstants.h"
#include "SurfaceTwin.h"

Model SupportFunctions::convertSTLtoOBJ(const QString &folder, const QString &name) const
{
    // A model that failed to load is returned uninitialized, and no twin is attempted for it.
    const Model model = STLParser().loadSTL(folder, name);
    QString reason;
    // The surface stays usable without its twin; only the 3D view lacks it.
    if (model.isInitialized() && !SurfaceTwin::writeWhenMissing(model, folder, name, &reason))
        msgError(UserMsg.fileNotSaved + Separator.blank + SurfaceTwin::path(folder, name) + QStringLiteral(": ")
                 + reason);
    return model;
}

QString SupportFunctions::baseNameStl(const QString &fileName) const
{
    // The match ignores case, so "Duct.STL" and "duct.stl" both lose the extension; a name without
    // it comes back unchanged.
    return fileName.endsWith(Extension.stl, Qt::CaseInsensitive) ? fileName.chopped(Extension.stl.size()) : fileName;
}

QString SupportFunctions::stlNameNotWord(const QString &fileName, const QString &action) const
{
    return fileName + QStringLiteral(" cannot be ") + action
           + QStringLiteral(": the name before \".stl\" must be one word, without blanks or any of "
                            "; { } ( ) [ ] \" ' / = $ #");
}

// Each bound only ever widens. The caller seeds the minima high and the maxima low so the first
// model sets them. For example, xMin 0 with a model whose xMin is -2 becomes -2, while xMax 5
// against a model xMax of 3 stays 5.
void SupportFunctions::searchMaxMinSTL(Model model, double &xMin, double &xMax, double &yMin,
                                       double &yMax, double &zMin, double &zMax) const
{
    if (model.xMin() < xMin)
        xMin = model.xMin();
    if (model.xMax() > xMax)
        xMax = model.xMax();
    if (model.yMin() < yMin)
        yMin = model.yMin();
    if (model.yMax() > yMax)
        yMax = model.yMax();
    if (model.zMin() < zMin)
        zMin = model.zMin();
    if (model.zMax() > zMax)
        zMax = model.zMax();
}
