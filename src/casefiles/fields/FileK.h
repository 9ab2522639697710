#pragma once

#include "ClassTurbulence.h"

/// 0.orig/k: the turbulent kinetic energy.
class FileK : public ClassTurbulence
{
    Q_OBJECT

public:
    explicit FileK(const QString &projectDir, QObject *parent = nullptr);

    /// Header and content back to the defaults, without records. Returns 1.
    int setInit();
};
