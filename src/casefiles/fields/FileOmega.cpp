#include "FileOmega.h"

#include "TurbulenceRows.h"

FileOmega::FileOmega(const QString &projectDir, QObject *parent)
    : ClassTurbulence(projectDir, QStringLiteral("omega"), HeaderLocation::None,
                      {LstTypePatches.omegaWallFunction}, TurbulenceRows::Omega, parent)
{
    setInit();
}

int FileOmega::setInit()
{
    setInit_Field(create_Dim(0, 0, -1), 0);
    return 1;
}
