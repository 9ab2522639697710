#pragma once

#include "ClassPatches.h"

#include <QString>
#include <QStringList>

class QTreeWidget;
class QTreeWidgetItem;

/// The shape the four turbulence field files share: a patch may be empty,
/// zeroGradient, slip, one of the field's wall functions or inletOutlet, and
/// the turbulence page edits all four fields in one tree (TurbulenceRows: the
/// internal values under InternalField, one row per patch from FirstPatch on).
class ClassTurbulence : public ClassPatches
{
    Q_OBJECT

public:
    /// Adds an entry for every record the file's lines lack, applies the
    /// page's rows for this field to the lines (a file never read is written
    /// whole from the content instead), then save(). 0 written,
    /// 1 not: a failed write is never reported as a saved file.
    int save_Turb(QTreeWidget *tree);
    /// Value row on for a wall function and inletOutlet, inletValue row only for inletOutlet.
    void setStyle(const QString &patchName, QTreeWidgetItem *valueRow, QTreeWidgetItem *inletValueRow,
                  QString type) const;
    /// The value of a wall function or of inletOutlet; 0 for any other condition.
    double get_Patches_Data_Value(const QString &patchName) const;
    double get_Patches_Data_InletValue(const QString &patchName) const;

protected:
    /// \a internalRow is this field's child of the page's "internalField" row
    /// (TurbulenceRows::Field).
    ClassTurbulence(const QString &projectDir, const QString &name, HeaderLocation location,
                    const QStringList &wallTypes, int internalRow, QObject *parent);

    /// The wall functions and inletOutlet: the conditions with a value row.
    QStringList valueTypes() const;
    /// What OpenFOAM's RAS free-surface tutorials give a patch of each kind,
    /// the internal value as its values: "empty" on an empty patch, the
    /// field's wall function on a wall (the toolbox accepts one only on a
    /// patch of type wall), and at an open boundary (inlet, outlet,
    /// atmosphere) inletOutlet, nut "calculated".
    DataPatches recordForNewPatch(const Boundary &meshPatch) const override;

private:
    QStringList wallFunctions;
    int internalFieldRow = 0;
};
