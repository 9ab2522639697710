#pragma once

#include "ClassTurbulence.h"

/// 0.orig/nut: the turbulent viscosity, with a smooth and a rough wall
/// function and the calculated condition.
class FileNut : public ClassTurbulence
{
    Q_OBJECT

public:
    explicit FileNut(const QString &projectDir, QObject *parent = nullptr);

    /// Header and content back to the defaults, without records. Returns 1.
    int setInit();
    /// The rough wall function also switches its Ks and Cs rows on.
    void setStyle(const QString &patchName, QTreeWidgetItem *valueRow, QTreeWidgetItem *inletValueRow,
                  QTreeWidgetItem *ksRow, QTreeWidgetItem *csRow, QString type) const;
    /// Ks and Cs of a rough wall; 0 for any other condition.
    double get_Patches_Data_KsValue(const QString &patchName) const;
    double get_Patches_Data_CsValue(const QString &patchName) const;
};
