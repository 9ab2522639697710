#pragma once

#include "ClassPatches.h"

/// 0.orig/p_rgh: the pressure without its hydrostatic part.
class FileP_rgh : public ClassPatches
{
    Q_OBJECT

public:
    explicit FileP_rgh(const QString &projectDir, QObject *parent = nullptr);

    /// Header and content back to the defaults, without records. Returns 1.
    int setInit();
    /// Value row on for fixedFluxPressure only: totalPressure has no editable value.
    void setStyle(const QString &patchName, QTreeWidgetItem *valueRow, QString type) const;
    /// fixedFluxPressure's value, totalPressure's p0; 0 for any other condition.
    double get_Patches_Data_Value(const QString &patchName) const;
};
