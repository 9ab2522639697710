// The patch editor's side of a field file: the tree save of one patch and
// the check of one edit.

#include "ClassPatches.h"

#include <QLineEdit>
#include <QTreeWidgetItem>

namespace {

const QString Close = QStringLiteral("}");
const double Minimum = 0;
const double Maximum = 99999999;

} // namespace

// --- tree save -------------------------------------------------------------------

void ClassPatches::save_Patches(QTreeWidgetItem *patchRow, const QString &path, const QString &fieldName,
                                QList<DataPatches> &records, QStringList &lines)
{
    if (!patchRow)
        return;
    const QString patchName = tree.getNameItem(patchRow, DataTree.name);
    QTreeWidgetItem *fieldRow = tree.getItemChild(patchRow, fieldName);
    const QString condition = tree.getValueCbo(fieldRow, DataTree.value);

    const int index = indexOf_Patches_data(patchName, records);
    if (index < 0) {
        DataPatches record;
        const int position = file.searchIndexEndFunc(lines, keyBoundaryField, Close);
        save_Patches_Item(path, record, patchName, condition, lines, position, fieldRow);
        records.append(record);
        return;
    }

    DataPatches &record = records[index];
    // No condition picked (the placeholder, or no row for this field): the
    // file keeps the patch's entry as it is.
    if (!LstTypePatches.all().contains(condition))
        return;
    // An entry kept from the file stays as written until another condition is picked.
    if (!record.keptLines.isEmpty()) {
        if (condition == get_Patch_Type(record))
            return;
        setInit_Patches_Data(record, condition);
    }

    int position = indexOf_Entry(lines, patchName);
    if (position >= 0) {
        const int end = file.searchIndexEndFunc(lines, position, Close);
        if (end < 0)
            return;
        lines.erase(lines.begin() + position, lines.begin() + end + 1);
        file.saveFile(path, lines);
    } else if (!lines.isEmpty()) {
        position = file.searchIndexEndFunc(lines, keyBoundaryField, Close);
    }
    save_Patches_Item(path, record, patchName, condition, lines, position, fieldRow);
}

double ClassPatches::rowNumber(QTreeWidgetItem *fieldRow, int row) const
{
    return tree.getValueItem(fieldRow ? fieldRow->child(row) : nullptr, DataTree.value).toDouble();
}

QList<double> ClassPatches::rowVector(QTreeWidgetItem *fieldRow, int row) const
{
    QTreeWidgetItem *item = fieldRow ? fieldRow->child(row) : nullptr;
    QList<double> vector;
    for (const QString &name : {ObjectNames.txtTreeValue1, ObjectNames.txtTreeValue2, ObjectNames.txtTreeValue3}) {
        const QLineEdit *edit = tree.getItemTxtVector(item, name, DataTree.value);
        vector.append(edit ? edit->text().toDouble() : 0);
    }
    return vector;
}

void ClassPatches::save_Patches_Item(const QString &path, DataPatches &record, QString patchName,
                                     const QString &condition, QStringList &lines, int position,
                                     QTreeWidgetItem *fieldRow)
{
    if (record.name.isEmpty()) {
        setInit_Patches_Data(record, condition);
        record.name = patchName;
    }
    const auto &t = LstTypePatches;
    if (condition == t.empty) {
        save_Patch_Empty(path, record, lines, position);
    } else if (condition == t.zeroGradient) {
        save_Patch_ZeroGradient(path, record, condition, lines, position);
    } else if (condition == t.slip) {
        save_Patch_Slip(path, record, condition, lines, position);
    } else if (condition == t.waveAlpha) {
        save_Patch_WaveAlpha(path, record, condition, rowNumber(fieldRow, 0), lines, position);
    } else if (condition == t.kqRWallFunction) {
        save_Patch_KqRWallFunction(path, record, condition, rowNumber(fieldRow, 0), lines, position);
    } else if (condition == t.epsilonWallFunction) {
        save_Patch_EpsilonWallFunction(path, record, condition, rowNumber(fieldRow, 0), lines, position);
    } else if (condition == t.omegaWallFunction) {
        save_Patch_OmegaWallFunction(path, record, condition, rowNumber(fieldRow, 0), lines, position);
    } else if (condition == t.fixedFluxPressure) {
        save_Patch_FixedFluxPressure(path, record, condition, rowNumber(fieldRow, 0), lines, position);
    } else if (condition == t.nutkWallFunction) {
        save_Patch_NutkWallFunction(path, record, condition, rowNumber(fieldRow, 0), lines, position);
    } else if (condition == t.calculated) {
        save_Patch_Calculated(path, record, condition, rowNumber(fieldRow, 0), lines, position);
    } else if (condition == t.inletOutlet) {
        save_Patch_InletOutlet(path, record, condition, rowNumber(fieldRow, 1), rowNumber(fieldRow, 0), lines,
                               position);
    } else if (condition == t.waveVelocity || condition == t.movingWallVelocity || condition == t.fixedValue
               || condition == t.pressureInletOutletVelocity) {
        const QList<double> v = rowVector(fieldRow, 0);
        if (condition == t.waveVelocity)
            save_Patch_WaveVelocity(path, record, condition, v.at(0), v.at(1), v.at(2), lines, position);
        else if (condition == t.movingWallVelocity)
            save_Patch_MovingWallVelocity(path, record, condition, v.at(0), v.at(1), v.at(2), lines, position);
        else if (condition == t.fixedValue)
            save_Patch_FixedValue(path, record, condition, v.at(0), v.at(1), v.at(2), lines, position);
        else
            save_Patch_PressureInletOutlet(path, record, condition, v.at(0), v.at(1), v.at(2), lines, position);
    } else if (condition == t.totalPressure) {
        // No row edits it: a newly picked totalPressure gets these fixed values.
        save_Patch_TotalPressure(path, record, condition, true, true, true, false, 1, 0, 0, lines, position);
    } else if (condition == t.nutkRoughWallFunction) {
        save_Patch_NutkRoughWallFunction(path, record, condition, rowNumber(fieldRow, 0), rowNumber(fieldRow, 2),
                                         rowNumber(fieldRow, 3), lines, position);
    } else if (condition == t.waveMaker) {
        const QList<double> v = rowVector(fieldRow, 0);
        const QString motionType = tree.getValueCbo(fieldRow ? fieldRow->child(1) : nullptr, DataTree.value);
        save_Patch_WaveMaker(path, record, condition, v.at(0), v.at(1), v.at(2), motionType, lines, position);
    }
}

void ClassPatches::insertEntry(const QString &path, const DataPatches &record, QStringList &lines, int position)
{
    // Without a place for the entry (no boundaryField block) nothing is written.
    if (position == -1)
        return;
    insertBlock(path, lines, write_Patches_Data(record), position);
}

void ClassPatches::save_Patch_Empty(const QString &path, DataPatches &record, QStringList &lines, int position)
{
    insertEntry(path, record, lines, position);
}

void ClassPatches::save_Patch_ZeroGradient(const QString &path, DataPatches &record, const QString &type,
                                           QStringList &lines, int position)
{
    load_Patch_ZeroGradient(record, type);
    insertEntry(path, record, lines, position);
}

void ClassPatches::save_Patch_Slip(const QString &path, DataPatches &record, const QString &type,
                                   QStringList &lines, int position)
{
    load_Patch_Slip(record, type);
    insertEntry(path, record, lines, position);
}

void ClassPatches::save_Patch_WaveAlpha(const QString &path, DataPatches &record, const QString &type,
                                        double value, QStringList &lines, int position)
{
    load_Patch_WaveAlpha(record, type, value);
    insertEntry(path, record, lines, position);
}

void ClassPatches::save_Patch_InletOutlet(const QString &path, DataPatches &record, const QString &type,
                                          double inletValue, double value, QStringList &lines, int position)
{
    load_Patch_InletOutlet(record, type, inletValue, value);
    insertEntry(path, record, lines, position);
}

void ClassPatches::save_Patch_EpsilonWallFunction(const QString &path, DataPatches &record, const QString &type,
                                                  double value, QStringList &lines, int position)
{
    load_Patch_EpsilonWallFunction(record, type, value);
    insertEntry(path, record, lines, position);
}

void ClassPatches::save_Patch_KqRWallFunction(const QString &path, DataPatches &record, const QString &type,
                                              double value, QStringList &lines, int position)
{
    load_Patch_KqRWallFunction(record, type, value);
    insertEntry(path, record, lines, position);
}

void ClassPatches::save_Patch_OmegaWallFunction(const QString &path, DataPatches &record, const QString &type,
                                                double value, QStringList &lines, int position)
{
    load_Patch_OmegaWallFunction(record, type, value);
    insertEntry(path, record, lines, position);
}

void ClassPatches::save_Patch_WaveVelocity(const QString &path, DataPatches &record, const QString &type,
                                           double x, double y, double z, QStringList &lines, int position)
{
    load_Patch_WaveVelocity(record, type, x, y, z);
    insertEntry(path, record, lines, position);
}

void ClassPatches::save_Patch_MovingWallVelocity(const QString &path, DataPatches &record, const QString &type,
                                                 double x, double y, double z, QStringList &lines, int position)
{
    load_Patch_MovingWallVelocity(record, type, x, y, z);
    insertEntry(path, record, lines, position);
}

void ClassPatches::save_Patch_FixedValue(const QString &path, DataPatches &record, const QString &type, double x,
                                         double y, double z, QStringList &lines, int position)
{
    load_Patch_FixedValue(record, type, x, y, z);
    insertEntry(path, record, lines, position);
}

void ClassPatches::save_Patch_PressureInletOutlet(const QString &path, DataPatches &record, const QString &type,
                                                  double x, double y, double z, QStringList &lines, int position)
{
    load_Patch_PressureInletOutlet(record, type, x, y, z);
    insertEntry(path, record, lines, position);
}

void ClassPatches::save_Patch_FixedFluxPressure(const QString &path, DataPatches &record, const QString &type,
                                                double value, QStringList &lines, int position)
{
    load_Patch_FixedFluxPressure(record, type, value);
    insertEntry(path, record, lines, position);
}

void ClassPatches::save_Patch_TotalPressure(const QString &path, DataPatches &record, const QString &type, bool U,
                                            bool phi, bool rho, bool psi, int gamma, int p0, double value,
                                            QStringList &lines, int position)
{
    load_Patch_TotalPressure(record, type, U, phi, rho, psi, gamma, p0, value);
    insertEntry(path, record, lines, position);
}

void ClassPatches::save_Patch_NutkWallFunction(const QString &path, DataPatches &record, const QString &type,
                                               double value, QStringList &lines, int position)
{
    load_Patch_NutkWallFunction(record, type, value);
    insertEntry(path, record, lines, position);
}

void ClassPatches::save_Patch_Calculated(const QString &path, DataPatches &record, const QString &type,
                                         double value, QStringList &lines, int position)
{
    load_Patch_Calculated(record, type, value);
    insertEntry(path, record, lines, position);
}

void ClassPatches::save_Patch_NutkRoughWallFunction(const QString &path, DataPatches &record, const QString &type,
                                                    double value, double Ks, double Cs, QStringList &lines,
                                                    int position)
{
    load_Patch_NutkRoughWallFunction(record, type, value, Ks, Cs);
    insertEntry(path, record, lines, position);
}

void ClassPatches::save_Patch_WaveMaker(const QString &path, DataPatches &record, const QString &type, double x,
                                        double y, double z, QString motionType, QStringList &lines, int position)
{
    load_Patch_WaveMaker(record, type, x, y, z, motionType);
    insertEntry(path, record, lines, position);
}

// --- edit check ---------------------------------------------------------------------

bool ClassPatches::checkVector(QTreeWidgetItem *row, QList<double> &vector)
{
    while (vector.size() < 3)
        vector.append(0);
    bool rejected = false;
    int component = 0;
    for (const QString &name : {ObjectNames.txtTreeValue1, ObjectNames.txtTreeValue2, ObjectNames.txtTreeValue3})
        rejected = elements.checkValuesTxt(tree.getItemTxtVector(row, name, DataTree.value), vector[component++],
                                           Minimum, Maximum);
    return rejected;
}

bool ClassPatches::checkValues_patchField(QTreeWidgetItem *fieldRow, QTreeWidgetItem *paramRow,
                                          QList<DataPatches> &records)
{
    if (!fieldRow)
        return false;
    const QString patchName = tree.getNameItem(tree.getTopLevelItem(fieldRow), DataTree.name);
    int index = indexOf_Patches_data(patchName, records);
    if (index < 0) {
        DataPatches record;
        record.name = patchName;
        records.append(record);
        index = records.size() - 1;
    }
    DataPatches &record = records[index];

    if (!paramRow || paramRow->parent() != fieldRow) {
        QString text = get_Patch_Type(record);
        tree.checkValuesCbo(fieldRow, text, {});
        setInit_Patches_Data(record, text);
        return false;
    }

    const int row = fieldRow->indexOfChild(paramRow);
    const QString condition = tree.getValueCbo(fieldRow, DataTree.value);
    if (condition != get_Patch_Type(record))
        setInit_Patches_Data(record, LstTypePatches.empty);

    const auto &t = LstTypePatches;
    const auto check = [&](double &stored) { return tree.checkValues(paramRow, stored, Minimum, Maximum); };
    if (row == 0) {
        const TypeSlot *edited = typeSlot(condition);
        if (edited && edited->value)
            return check(record.*edited->value);
        if (edited && edited->vector)
            return checkVector(paramRow, record.*edited->vector);
        return false;
    }
    if (row == 1 && condition == t.inletOutlet)
        return check(record.inletOutletInletValue);
    if (row == 1 && condition == t.waveMaker)
        return tree.checkValuesCbo(paramRow, record.waveMakerMotionType, {});
    if (row == 2 && condition == t.nutkRoughWallFunction)
        return check(record.nutkRoughWallFunctionKs);
    if (row == 3 && condition == t.nutkRoughWallFunction)
        return check(record.nutkRoughWallFunctionCs);
    return false;
}
