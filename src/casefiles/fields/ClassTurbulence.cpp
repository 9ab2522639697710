/*
 * Gives the turbulence field files one patch model. The constructor registers the allowed
 * conditions, and save_Turb finds this field's internal-value row in the page tree, gives every
 * patch the file lacks an entry, then applies the patch rows from FirstPatch on. recordForNewPatch
 * chooses a new patch's condition from its mesh type and fills it with the field's internal value.
 * valueTypes is shared by setStyle and get_Patches_Data_Value, so the shown value row and the
 * returned value agree on which conditions carry a value.
 */
#include "ClassTurbulence.h"
#include "TurbulenceRows.h"

#include <QTreeWidget>

ClassTurbulence::ClassTurbulence(const QString &projectDir, const QString &name, HeaderLocation location,
                                 const QStringList &wallTypes, int internalRow, QObject *parent)
    : ClassPatches(parent)
    , wallFunctions(wallTypes)
    , internalFieldRow(internalRow)
{
    // The allowed conditions are the fixed ones, then the field's own wall functions in the given
    // order, then inletOutlet. internalRow is kept for save_Turb to pick this field's child of the
    // internalField row.
    const auto &t = LstTypePatches;
    setField(projectDir, name, ClassName.volScalarField, location,
             QStringList{t.empty, t.zeroGradient, t.slip} + wallTypes + QStringList{t.inletOutlet}, false);
}

int ClassTurbulence::save_Turb(QTreeWidget *treeWidget)
{
    // A page whose "internalField" row lacks this field's child has no
    // internal value to apply; the patches are still saved.
    QTreeWidgetItem *internals = treeWidget ? treeWidget->topLevelItem(TurbulenceRows::InternalField) : nullptr;
    // This stays null when there is no tree, no internalField row or no child at internalFieldRow.
    // saveTree then receives null and writes no internal value.
    QTreeWidgetItem *internalRow = internals ? internals->child(internalFieldRow) : nullptr;
    // A patch the file lacks gets its entry: the solver stops at the first
    // patch without one. The page's rows then apply to every entry.
    addMissingEntries();
    return saveTree(treeWidget, TurbulenceRows::FirstPatch, internalRow);
}

QStringList ClassTurbulence::valueTypes() const
{
    return wallFunctions + QStringList{LstTypePatches.inletOutlet};
}

void ClassTurbulence::setStyle(const QString &patchName, QTreeWidgetItem *valueRow, QTreeWidgetItem *inletValueRow,
                               QString type) const
{
    switchRows(patchName, type, {{valueRow, valueTypes()}, {inletValueRow, {LstTypePatches.inletOutlet}}});
}

DataPatches ClassTurbulence::recordForNewPatch(const Boundary &meshPatch) const
{
    const auto &t = LstTypePatches;
    const double value = fieldContent.internalValue;
    DataPatches record;
    if (meshPatch.type == BoundaryValue.empty) {
        setInit_Patches_Data(record, t.empty);
        return record;
    }
    const bool wall = meshPatch.type == BoundaryValue.wall;
    // A wall gets the first of the field's wall functions, so wallTypes must not be empty when a
    // wall patch is added. Any other patch gets calculated only when the field's type list holds
    // it, as with nut, and inletOutlet otherwise.
    const QString type = wall ? wallFunctions.first() : lstTypes.contains(t.calculated) ? t.calculated : t.inletOutlet;
    // Each listed condition has its own loader, all seeded with the internal value. The last
    // branch gives inletOutlet that value as both its value and its inletValue, e.g. 0.1 and 0.1.
    if (type == t.kqRWallFunction)
        load_Patch_KqRWallFunction(record, type, value);
    else if (type == t.epsilonWallFunction)
        load_Patch_EpsilonWallFunction(record, type, value);
    else if (type == t.omegaWallFunction)
        load_Patch_OmegaWallFunction(record, type, value);
    else if (type == t.nutkWallFunction)
        load_Patch_NutkWallFunction(record, type, value);
    else if (type == t.calculated)
        load_Patch_Calculated(record, type, value);
    else
        load_Patch_InletOutlet(record, type, value, value);
    return record;
}

double ClassTurbulence::get_Patches_Data_Value(const QString &patchName) const
{
    return patchValue(patchName, valueTypes());
}

double ClassTurbulence::get_Patches_Data_InletValue(const QString &patchName) const
{
    return patchInletValue(patchName);
}
