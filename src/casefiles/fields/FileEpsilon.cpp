#include "FileEpsilon.h"

FileEpsilon::FileEpsilon(const QString &projectDir, QObject *parent)
    : ClassTurbulence(projectDir, QStringLiteral("epsilon"), {LstTypePatches.epsilonWallFunction}, 1, parent)
{
    setInit();
}

int FileEpsilon::setInit()
{
    setInit_Field(ClassName.volScalarField, QString(), create_Dim(0, 2, -3), 0.0001);
    return 1;
}
