// What the nine field files read from their records for the pages: the
// number or vector a patch's value row shows, and which parameter rows a
// condition switches on.

#include "ClassPatches.h"
#include "EntryRows.h"

#include <QTreeWidget>
#include <QTreeWidgetItem>
#include <QWidget>

double ClassPatches::patchValue(const QString &patchName, const QStringList &types) const
{
    const DataPatches record = get_Patches_Data(patchName, fieldContent.patches);
    const QString type = get_Patch_Type(record);
    if (!types.contains(type))
        return 0;
    if (type == LstTypePatches.totalPressure)
        return record.totalPressureP0;
    const TypeSlot *condition = typeSlot(type);
    return condition && condition->value ? record.*condition->value : 0;
}

double ClassPatches::patchInletValue(const QString &patchName) const
{
    const DataPatches record = get_Patches_Data(patchName, fieldContent.patches);
    return get_Patch_Type(record) == LstTypePatches.inletOutlet ? record.inletOutletInletValue : 0;
}

QList<double> ClassPatches::patchVector(const QString &patchName, const QStringList &types) const
{
    const DataPatches record = get_Patches_Data(patchName, fieldContent.patches);
    const QString type = get_Patch_Type(record);
    if (!types.contains(type))
        return {};
    const TypeSlot *condition = typeSlot(type);
    return condition && condition->vector ? record.*condition->vector : QList<double>();
}

void ClassPatches::switchRows(const QString &patchName, QString type, const QList<RowSwitch> &rows) const
{
    // The pages pass no type while they build the rows, and the new combo
    // text when the user changes the condition.
    if (type.isEmpty())
        type = get_Patch_Type(patchName);
    for (const RowSwitch &rowSwitch : rows) {
        if (!rowSwitch.row)
            continue;
        // A row shown read only stays so whatever the condition.
        const bool on = rowSwitch.types.contains(type)
                        && rowSwitch.row->data(DataTree.name, EntryRows::ReadOnlyRole).toString().isEmpty();
        rowSwitch.row->setFlags(on ? rowSwitch.row->flags() | Qt::ItemIsEnabled
                                   : rowSwitch.row->flags() & ~Qt::ItemIsEnabled);
        if (!rowSwitch.withWidget || !rowSwitch.row->treeWidget())
            continue;
        if (QWidget *widget = rowSwitch.row->treeWidget()->itemWidget(rowSwitch.row, DataTree.value))
            widget->setDisabled(!on);
    }
}
