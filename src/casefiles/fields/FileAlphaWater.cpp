/*
 * Handles the alpha.water field, whose patches may be empty, zeroGradient, waveAlpha or
 * inletOutlet. The constructor registers these and resets the content to defaults. setStyle and
 * get_Patches_Data_Value share one list of conditions that carry a value, so the row shown and the
 * value read agree.
 */
#include "FileAlphaWater.h"

namespace {

QStringList valueTypes()
{
    return {LstTypePatches.waveAlpha, LstTypePatches.inletOutlet};
}

} // namespace

FileAlphaWater::FileAlphaWater(const QString &projectDir, QObject *parent)
    : ClassPatches(parent)
{
    const auto &t = LstTypePatches;
    setField(projectDir, QStringLiteral("alpha.water"), ClassName.volScalarField, HeaderLocation::None,
             {t.empty, t.zeroGradient, t.waveAlpha, t.inletOutlet}, false);
    // This runs in the constructor so the content holds its defaults before any load.
    setInit();
}

int FileAlphaWater::setInit()
{
    // The field is dimensionless, with all exponents 0, and its internal value starts at 0.
    setInit_Field(create_Dim(0, 0, 0), 0);
    return 1;
}

void FileAlphaWater::setStyle(const QString &patchName, QTreeWidgetItem *valueRow, QTreeWidgetItem *inletValueRow,
                              QString type) const
{
    switchRows(patchName, type, {{valueRow, valueTypes()}, {inletValueRow, {LstTypePatches.inletOutlet}}});
}

double FileAlphaWater::get_Patches_Data_Value(const QString &patchName) const
{
    return patchValue(patchName, valueTypes());
}

double FileAlphaWater::get_Patches_Data_InletValue(const QString &patchName) const
{
    return patchInletValue(patchName);
}
