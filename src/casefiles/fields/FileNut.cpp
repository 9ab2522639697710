/*
 * Sets up the nut field with the smooth and rough wall functions and calculated, and ties the
 * page's rows to the chosen condition. The Ks and Cs getters read the rough-wall coefficients only
 * while the patch's condition is nutkRoughWallFunction.
 */
#include "FileNut.h"

#include "TurbulenceRows.h"

FileNut::FileNut(const QString &projectDir, QObject *parent)
    : ClassTurbulence(projectDir, QStringLiteral("nut"), HeaderLocation::Folder,
                      {LstTypePatches.nutkWallFunction, LstTypePatches.nutkRoughWallFunction,
                       LstTypePatches.calculated},
                      TurbulenceRows::Nut, parent)
{
    setInit();
}

int FileNut::setInit()
{
    setInit_Field(create_Dim(0, 2, -1), 0);
    return 1;
}

void FileNut::setStyle(const QString &patchName, QTreeWidgetItem *valueRow, QTreeWidgetItem *inletValueRow,
                       QTreeWidgetItem *ksRow, QTreeWidgetItem *csRow, QString type) const
{
    const QStringList rough = {LstTypePatches.nutkRoughWallFunction};
    // Each row is paired with the conditions that switch it on: value with valueTypes(),
    // inletValue with inletOutlet only, and Ks and Cs with the rough wall function alone.
    switchRows(patchName, type,
               {{valueRow, valueTypes()}, {inletValueRow, {LstTypePatches.inletOutlet}}, {ksRow, rough},
                {csRow, rough}});
}

double FileNut::get_Patches_Data_KsValue(const QString &patchName) const
{
    const DataPatches record = get_Patches_Data(patchName, fieldContent.patches);
    // A record of any other condition yields 0, whatever its Ks field holds.
    return get_Patch_Type(record) == LstTypePatches.nutkRoughWallFunction ? record.nutkRoughWallFunctionKs : 0;
}

double FileNut::get_Patches_Data_CsValue(const QString &patchName) const
{
    const DataPatches record = get_Patches_Data(patchName, fieldContent.patches);
    return get_Patch_Type(record) == LstTypePatches.nutkRoughWallFunction ? record.nutkRoughWallFunctionCs : 0;
}
