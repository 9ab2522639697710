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
    // Not 0: the omega models divide by it and the solver stops at its first
    // step. epsilon / (0.09 k) of the k and epsilon defaults.
    setInit_Field(create_Dim(0, 0, -1), 11.1);
    return 1;
}
