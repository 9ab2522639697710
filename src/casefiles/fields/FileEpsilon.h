#pragma once

#include "ClassTurbulence.h"

/// 0.orig/epsilon: the dissipation rate of the turbulent kinetic energy.
class FileEpsilon : public ClassTurbulence
{
    Q_OBJECT

public:
    explicit FileEpsilon(const QString &projectDir, QObject *parent = nullptr);

    /// Header and content back to the defaults, without records. Returns 1.
    int setInit();
};
