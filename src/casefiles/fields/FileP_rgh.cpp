/*
 * Sets up p_rgh as a scalar field offering empty, zeroGradient, fixedFluxPressure and
 * totalPressure, and ties its value row to the chosen condition.
 */
#include "FileP_rgh.h"

FileP_rgh::FileP_rgh(const QString &projectDir, QObject *parent)
    : ClassPatches(parent)
{
    const auto &t = LstTypePatches;
    setField(projectDir, TypeNamesSolvers.p_rgh, ClassName.volScalarField, HeaderLocation::None,
             {t.empty, t.zeroGradient, t.fixedFluxPressure, t.totalPressure}, false);
    setInit();
}

int FileP_rgh::setInit()
{
    setInit_Field(create_Dim(1, -1, -2), 0);
    return 1;
}

void FileP_rgh::setStyle(const QString &patchName, QTreeWidgetItem *valueRow, QString type) const
{
    switchRows(patchName, type, {{valueRow, {LstTypePatches.fixedFluxPressure}}});
}

double FileP_rgh::get_Patches_Data_Value(const QString &patchName) const
{
    // totalPressure also yields its number here, although setStyle leaves its row off.
    return patchValue(patchName, {LstTypePatches.fixedFluxPressure, LstTypePatches.totalPressure});
}
