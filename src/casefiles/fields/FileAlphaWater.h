#pragma once

#include "ClassPatches.h"

/// 0.orig/alpha.water: the water phase fraction.
class FileAlphaWater : public ClassPatches
{
    Q_OBJECT

public:
    explicit FileAlphaWater(const QString &projectDir, QObject *parent = nullptr);

    /// Header and content back to the defaults, without records. Returns 1.
    int setInit();
    /// Value row on for waveAlpha and inletOutlet, inletValue row only for inletOutlet.
    void setStyle(const QString &patchName, QTreeWidgetItem *valueRow, QTreeWidgetItem *inletValueRow,
                  QString type) const;
    /// The value of waveAlpha or inletOutlet; 0 for any other condition.
    double get_Patches_Data_Value(const QString &patchName) const;
    double get_Patches_Data_InletValue(const QString &patchName) const;
};
