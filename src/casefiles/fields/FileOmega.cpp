#include "FileOmega.h"

FileOmega::FileOmega(const QString &projectDir, QObject *parent)
    : ClassTurbulence(projectDir, QStringLiteral("omega"), HeaderLocation::None, {LstTypePatches.omegaWallFunction}, 2,
                      parent)
{
    setInit();
}

int FileOmega::setInit()
{
    setInit_Field(create_Dim(0, 0, -1), 0);
    return 1;
}
