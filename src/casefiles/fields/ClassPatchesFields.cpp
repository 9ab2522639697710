// What the nine field files read from their records for the pages: the
// number or vector a patch's value row shows, and which parameter rows a
// condition switches on.

#include "ClassPatches.h"

#include <QTreeWidget>
#include <QTreeWidgetItem>
#include <QWidget>

double ClassPatches::patchValue(const QString &patchName, const QStringList &types) const
{
    const DataPatches record = get_Patches_Data(patchName, fieldContent.patches);
    const QString type = get_Patch_Type(record);
    if (!types.contains(type))
        return 0;
    const auto &t = LstTypePatches;
    if (type == t.waveAlpha)
        return record.waveAlphaValue;
    if (type == t.kqRWallFunction)
        return record.kqRWallFunctionValue;
    if (type == t.epsilonWallFunction)
        return record.epsilonWallFunctionValue;
    if (type == t.omegaWallFunction)
        return record.omegaWallFunctionValue;
    if (type == t.fixedFluxPressure)
        return record.fixedFluxPressureValue;
    if (type == t.nutkWallFunction)
        return record.nutkWallFunctionValue;
    if (type == t.calculated)
        return record.calculatedValue;
    if (type == t.inletOutlet)
        return record.inletOutletValue;
    if (type == t.nutkRoughWallFunction)
        return record.nutkRoughWallFunctionValue;
    if (type == t.totalPressure)
        return record.totalPressureP0;
    return 0;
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
    const auto &t = LstTypePatches;
    if (type == t.waveVelocity)
        return record.waveVelocityVector;
    if (type == t.movingWallVelocity)
        return record.movingWallVelocityVector;
    if (type == t.fixedValue)
        return record.fixedValueVector;
    if (type == t.pressureInletOutletVelocity)
        return record.pressureInletOutletVelocityVector;
    if (type == t.waveMaker)
        return record.waveMakerVector;
    return {};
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
        const bool on = rowSwitch.types.contains(type);
        rowSwitch.row->setFlags(on ? rowSwitch.row->flags() | Qt::ItemIsEnabled
                                   : rowSwitch.row->flags() & ~Qt::ItemIsEnabled);
        if (!rowSwitch.withWidget || !rowSwitch.row->treeWidget())
            continue;
        if (QWidget *widget = rowSwitch.row->treeWidget()->itemWidget(rowSwitch.row, DataTree.value))
            widget->setDisabled(!on);
    }
}
