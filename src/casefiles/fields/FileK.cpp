/*
 * Sets up the k field as a turbulence file whose wall condition is kqRWallFunction, and fills it
 * with its defaults at construction.
 */
#include "FileK.h"

#include "TurbulenceRows.h"

FileK::FileK(const QString &projectDir, QObject *parent)
    : ClassTurbulence(projectDir, QStringLiteral("k"), HeaderLocation::None, {LstTypePatches.kqRWallFunction},
                      TurbulenceRows::K, parent)
{
    setInit();
}

int FileK::setInit()
{
    setInit_Field(create_Dim(0, 2, -2), 0.0001);
    return 1;
}
