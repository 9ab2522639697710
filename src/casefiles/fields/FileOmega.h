#pragma once

#include "ClassTurbulence.h"

/// 0.orig/omega: the specific dissipation rate.
class FileOmega : public ClassTurbulence
{
    Q_OBJECT

public:
    explicit FileOmega(const QString &projectDir, QObject *parent = nullptr);

    /// Header and content back to the defaults, without records. Returns 1.
    int setInit();
};
