/*
 * Sets up the epsilon field as a turbulence file whose wall condition is epsilonWallFunction, and
 * fills it with its defaults at construction.
 */
#include "FileEpsilon.h"

#include "TurbulenceRows.h"

FileEpsilon::FileEpsilon(const QString &projectDir, QObject *parent)
    : ClassTurbulence(projectDir, QStringLiteral("epsilon"), HeaderLocation::None,
                      {LstTypePatches.epsilonWallFunction}, TurbulenceRows::Epsilon, parent)
{
    setInit();
}

int FileEpsilon::setInit()
{
    // The 0.0001 default pairs with k's 0.0001 to give omega's 11.1 = 0.0001 / (0.09 × 0.0001).
    setInit_Field(create_Dim(0, 2, -3), 0.0001);
    return 1;
}
