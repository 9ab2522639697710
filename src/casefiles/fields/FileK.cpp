#include "FileK.h"

FileK::FileK(const QString &projectDir, QObject *parent)
    : ClassTurbulence(projectDir, QStringLiteral("k"), HeaderLocation::None, {LstTypePatches.kqRWallFunction}, 0,
                      parent)
{
    setInit();
}

int FileK::setInit()
{
    setInit_Field(create_Dim(0, 2, -2), 0.0001);
    return 1;
}
