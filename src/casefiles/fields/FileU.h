#pragma once

#include "ClassPatches.h"

#include <QList>

/// 0.orig/U: the velocity.
class FileU : public ClassPatches
{
    Q_OBJECT

public:
    explicit FileU(const QString &projectDir, QObject *parent = nullptr);

    /// Header and content back to the defaults, without records. Returns 1.
    int setInit();
    /// The value row and its three-component editor are on for the
    /// conditions that carry a velocity.
    void setStyle(const QString &patchName, QTreeWidgetItem *valueRow, QString type) const;
    /// The velocity of the patch's condition; empty when it carries none.
    QList<double> get_Patches_Data_Value(const QString &patchName) const;
};
