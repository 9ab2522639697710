#include "PatchesPage.h"

#include "FileAlphaWater.h"
#include "FileBoundary.h"
#include "FileP_rgh.h"
#include "FilePointDisplacement.h"
#include "FilePorosityIndex.h"
#include "FileU.h"
#include "PatchRows.h"
#include "SharedConstants.h"

#include <QTreeWidget>

namespace {

const QStringList motionTypes = {QStringLiteral("flap"), QStringLiteral("piston"), QStringLiteral("solitary")};

// A vector a patch does not hold shows as zeros and is not marked.
bool vectorDiffers(const QList<double> &held, const QList<double> &read)
{
    return !held.isEmpty() && held != read;
}

QList<double> shown(const QList<double> &held)
{
    return held.isEmpty() ? QList<double>{0, 0, 0} : held;
}

} // namespace

QTreeWidget *PatchesPage::build(const FileBoundary &boundary, const PatchFields &fields, const PatchFields &onDisk,
                                const QStringList &disabledPatches) const
{
    QTreeWidget *tree = createTree();
    for (const Boundary &patch : boundary.LstBoundary())
        addPatch(tree, boundary, patch, fields, onDisk, disabledPatches.contains(patch.name));
    finish(tree);
    return tree;
}

void PatchesPage::addPatch(QTreeWidget *tree, const FileBoundary &keys, const Boundary &patch,
                           const PatchFields &fields, const PatchFields &onDisk, bool disabled) const
{
    QTreeWidgetItem *row = text(tree, patch.name, QString(), QString(), disabled);
    text(row, keys.keyType, patch.type, QString(), true);
    if (patch.type == BoundaryValue.wall)
        text(row, keys.keyInGroups, QString::number(patch.inGroups), QString(), true);
    text(row, keys.keyNFaces, QString::number(patch.nFaces), QString(), true);
    text(row, keys.keyStartFace, QString::number(patch.startFace), QString(), true);

    if (fields.alphaWater && onDisk.alphaWater)
        addAlphaWater(row, patch.name, *fields.alphaWater, *onDisk.alphaWater, disabled);
    if (fields.u && onDisk.u)
        addU(row, patch.name, *fields.u, *onDisk.u, disabled);
    if (fields.pRgh && onDisk.pRgh)
        addPRgh(row, patch.name, *fields.pRgh, *onDisk.pRgh, disabled);
    if (fields.pointDisplacement && onDisk.pointDisplacement)
        addPointDisplacement(row, patch.name, *fields.pointDisplacement, *onDisk.pointDisplacement, disabled);
    if (fields.porosityIndex)
        addPorosityIndex(row, patch.name, *fields.porosityIndex, disabled);
}

void PatchesPage::addAlphaWater(QTreeWidgetItem *patchRow, const QString &patch, const FileAlphaWater &field,
                                const FileAlphaWater &onDisk, bool disabled) const
{
    QTreeWidgetItem *fieldRow = conditionRow(patchRow, patch, field, onDisk, QString(), disabled);
    QTreeWidgetItem *value = number(fieldRow, field.keyValue, field.get_Patches_Data_Value(patch),
                                    onDisk.get_Patches_Data_Value(patch), QString(), true);
    QTreeWidgetItem *inlet = number(fieldRow, field.keyInletValue, field.get_Patches_Data_InletValue(patch),
                                    onDisk.get_Patches_Data_InletValue(patch), QString(), true);
    field.setStyle(patch, value, inlet, QString());
}

void PatchesPage::addU(QTreeWidgetItem *patchRow, const QString &patch, const FileU &field, const FileU &onDisk,
                       bool disabled) const
{
    QTreeWidgetItem *fieldRow = conditionRow(patchRow, patch, field, onDisk, QString(), disabled);
    const QList<double> held = field.get_Patches_Data_Value(patch);
    QTreeWidgetItem *value = vector(fieldRow, field.keyValue, shown(held),
                                    vectorDiffers(held, onDisk.get_Patches_Data_Value(patch)), true, true);
    field.setStyle(patch, value, QString());
}

void PatchesPage::addPRgh(QTreeWidgetItem *patchRow, const QString &patch, const FileP_rgh &field,
                          const FileP_rgh &onDisk, bool disabled) const
{
    QTreeWidgetItem *fieldRow = conditionRow(patchRow, patch, field, onDisk, Units.pa, disabled);
    QTreeWidgetItem *value = number(fieldRow, field.keyValue, field.get_Patches_Data_Value(patch),
                                    onDisk.get_Patches_Data_Value(patch), QString(), true);
    field.setStyle(patch, value, QString());
}

void PatchesPage::addPointDisplacement(QTreeWidgetItem *patchRow, const QString &patch,
                                       const FilePointDisplacement &field, const FilePointDisplacement &onDisk,
                                       bool disabled) const
{
    QTreeWidgetItem *fieldRow = conditionRow(patchRow, patch, field, onDisk, QString(), disabled);
    const QList<double> held = field.get_Patches_Data_Value(patch);
    // The wave maker moves the patch: its displacement is shown, never typed.
    QTreeWidgetItem *value = vector(fieldRow, field.keyValue, shown(held),
                                    vectorDiffers(held, onDisk.get_Patches_Data_Value(patch)), false, true);
    const QString motion = field.get_Patches_Data_MotionType(patch);
    QTreeWidgetItem *motionRow = combo(fieldRow, field.keyMotionType, QStringList{CboStringDefault} + motionTypes,
                                       motion, differs(motion, onDisk.get_Patches_Data_MotionType(patch)), QString(),
                                       true);
    field.setStyle(patch, value, motionRow, QString());
}

void PatchesPage::addPorosityIndex(QTreeWidgetItem *patchRow, const QString &patch, const FilePorosityIndex &field,
                                   bool disabled) const
{
    // Never marked: the page compares it with itself.
    QTreeWidgetItem *fieldRow = conditionRow(patchRow, patch, field, field, QString(), disabled);
    QTreeWidgetItem *value = number(fieldRow, field.keyValue, 0, 0, QString(), true);
    field.setStyle(patch, value, QString());
}
