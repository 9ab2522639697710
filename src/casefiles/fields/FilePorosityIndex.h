#pragma once

#include "ClassPatches.h"

#include <QList>

/// 0.orig/porosityIndex: which porous zone each cell belongs to (setFields
/// fills it from setFieldsDict's surface regions). Its patches are all
/// zeroGradient, "empty" where the mesh's patch is empty (followMesh keeps it
/// so whenever the mesh changes); the Porous page regenerates it whole from its
/// records, never expanded against the mesh's patches.
class FilePorosityIndex : public ClassPatches
{
    Q_OBJECT

public:
    explicit FilePorosityIndex(const QString &projectDir, QObject *parent = nullptr);

    /// Header and content back to the defaults, without records. Returns 1.
    int setInit();
    void setStyle(const QString &patchName, QTreeWidgetItem *valueRow, QString type) const;
    /// The fixedValue of the patch; 0 for any other condition.
    double get_Patches_Data_Value(const QString &patchName) const;
    QList<DataPatches> LstDataPatches() const;
    /// Gives the patch a zeroGradient record; a patch that has a record keeps it.
    void setBoundaryType(QString name);
    /// The same for a mesh patch of the given type: an "empty" patch (front and
    /// back of a 2D flume) gets an empty record, the only one the toolbox accepts there.
    void setBoundaryType(const QString &name, const QString &meshPatchType);

protected:
    /// Every mesh patch has an entry: "empty" on an empty patch, zeroGradient
    /// on any other that has none or an "empty" one; others keep theirs.
    QString conditionForMesh(const Boundary &meshPatch) const override;

private:
    // Wildcard entries of this file are kept as written.
    using ClassPatches::checkPatchBoundary;
};
