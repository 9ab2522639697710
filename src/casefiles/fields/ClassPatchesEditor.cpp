// The patch editor's side of a field file: the tree save of one patch and
// the check of one edit.

#include "ClassPatches.h"
#include "PatchRows.h"

#include <QLineEdit>
#include <QTreeWidgetItem>

namespace {

// The brace that ends a block; the end search for the boundaryField block stops on it when a new
// entry is appended after the last patch.
const QString Close = QStringLiteral("}");

} // namespace

// --- tree save -------------------------------------------------------------------

void ClassPatches::save_Patches(QTreeWidgetItem *patchRow, const QString &fieldName,
                                QList<DataPatches> &records, QStringList &lines)
{
    // Without a patch row there is no name to save under, so the lines and records stay as they
    // are.
    if (!patchRow)
        return;
    const QString patchName = treeEditor.getNameItem(patchRow, DataTree.name);
    // The row for this field is the patch row's child named fieldName; the condition combo and its
    // parameter rows hang off it.
    QTreeWidgetItem *fieldRow = treeEditor.getItemChild(patchRow, fieldName);
    // A condition shown read only (another patch's entry, a group's) is the
    // file's as it stands: writing it under this patch's name would change it.
    if (isReadOnlyRow(fieldRow))
        return;
    const QString condition = treeEditor.getValueCbo(fieldRow, DataTree.value);

    // A negative index means the file has no record for this patch yet, so a new one is built and
    // appended.
    const int index = indexOf_Patches_data(patchName, records);
    if (index < 0) {
        // A new patch left at "empty" writes nothing when leftToOpenFoam holds for it, so the file
        // gains no entry for it.
        if (condition == LstTypePatches.empty && leftToOpenFoam(patchName))
            return;
        DataPatches record;
        // A new entry goes just before the closing brace of the boundaryField block; a position of
        // -1 makes insertEntry write nothing, yet the record is still appended below.
        const int position = file.searchIndexEndFunc(lines, keyBoundaryField, Close);
        save_Patches_Item(record, patchName, condition, lines, position, fieldRow);
        records.append(record);
        return;
    }

    // The reference stays valid because nothing below appends to or removes from records.
    DataPatches &record = records[index];
    // No condition picked (the placeholder, or no row for this field): the
    // file keeps the patch's entry as it is.
    if (!LstTypePatches.all().contains(condition))
        return;
    // An entry kept from the file stays as written until another condition is picked.
    if (!record.keptLines.isEmpty()) {
        // Picking the same condition again leaves the kept text untouched: the early return skips
        // both the removal and the rewrite of the entry.
        if (condition == get_Patch_Type(record))
            return;
        // A different condition resets the record to that condition's defaults before
        // save_Patches_Item loads the row values into it.
        setInit_Patches_Data(record, condition);
    }

    // takeEntry removes every entry of this patch and returns where the last one stood. The
    // rewritten entry takes that place, so its order among the patches is kept.
    int position = takeEntry(lines, patchName);
    // No entry for the patch was found, so the new one is appended at the end of boundaryField.
    // With no lines at all the position stays -1 and nothing is written.
    if (position < 0 && !lines.isEmpty())
        position = file.searchIndexEndFunc(lines, keyBoundaryField, Close);
    save_Patches_Item(record, patchName, condition, lines, position, fieldRow);
}

double ClassPatches::rowNumber(QTreeWidgetItem *fieldRow, int row) const
{
    return treeEditor.getValueItem(fieldRow ? fieldRow->child(row) : nullptr, DataTree.value).toDouble();
}

QList<double> ClassPatches::rowVector(QTreeWidgetItem *fieldRow, int row) const
{
    // A null field row gives a null item, so each line edit below is looked up on nothing.
    QTreeWidgetItem *item = fieldRow ? fieldRow->child(row) : nullptr;
    QList<double> vector;
    // The three line edits are read in order as x, y, z. A missing edit adds 0, so the list always
    // has three entries and callers can use at(0) to at(2) without a size check.
    for (const QString &name : {ObjectNames.txtTreeValue1, ObjectNames.txtTreeValue2, ObjectNames.txtTreeValue3}) {
        const QLineEdit *edit = treeEditor.getItemTxtVector(item, name, DataTree.value);
        vector.append(edit ? edit->text().toDouble() : 0);
    }
    return vector;
}

void ClassPatches::save_Patches_Item(DataPatches &record, QString patchName,
                                     const QString &condition, QStringList &lines, int position,
                                     QTreeWidgetItem *fieldRow)
{
    // An empty name marks a record built by save_Patches for a new patch. It is initialised to the
    // condition and named before any values are loaded; existing records keep their name.
    if (record.name.isEmpty()) {
        setInit_Patches_Data(record, condition);
        record.name = patchName;
    }
    // Each branch reads the rows its condition shows and hands the values to the matching
    // save_Patch_* method. A condition that matches no branch writes nothing.
    const auto &t = LstTypePatches;
    if (condition == t.empty) {
        save_Patch_Empty(record, lines, position);
    } else if (condition == t.zeroGradient) {
        save_Patch_ZeroGradient(record, condition, lines, position);
    } else if (condition == t.slip) {
        save_Patch_Slip(record, condition, lines, position);
    } else if (condition == t.waveAlpha) {
        save_Patch_WaveAlpha(record, condition, rowNumber(fieldRow, PatchRows::Value), lines, position);
    } else if (condition == t.kqRWallFunction) {
        save_Patch_KqRWallFunction(record, condition, rowNumber(fieldRow, PatchRows::Value), lines, position);
    } else if (condition == t.epsilonWallFunction) {
        save_Patch_EpsilonWallFunction(record, condition, rowNumber(fieldRow, PatchRows::Value), lines, position);
    } else if (condition == t.omegaWallFunction) {
        save_Patch_OmegaWallFunction(record, condition, rowNumber(fieldRow, PatchRows::Value), lines, position);
    } else if (condition == t.fixedFluxPressure) {
        save_Patch_FixedFluxPressure(record, condition, rowNumber(fieldRow, PatchRows::Value), lines, position);
    } else if (condition == t.nutkWallFunction) {
        save_Patch_NutkWallFunction(record, condition, rowNumber(fieldRow, PatchRows::Value), lines, position);
    } else if (condition == t.calculated) {
        save_Patch_Calculated(record, condition, rowNumber(fieldRow, PatchRows::Value), lines, position);
    } else if (condition == t.inletOutlet) {
        // inletOutlet is the one scalar condition with two rows: the inlet value row and the value
        // row, passed in that order.
        save_Patch_InletOutlet(record, condition, rowNumber(fieldRow, PatchRows::InletValue),
                               rowNumber(fieldRow, PatchRows::Value), lines, position);
    } else if (condition == t.waveVelocity || condition == t.movingWallVelocity || condition == t.fixedValue
               || condition == t.pressureInletOutletVelocity) {
        // The four vector conditions share the value row's three line edits; only the loader that
        // receives them differs.
        const QList<double> v = rowVector(fieldRow, PatchRows::Value);
        if (condition == t.waveVelocity)
            save_Patch_WaveVelocity(record, condition, v.at(0), v.at(1), v.at(2), lines, position);
        else if (condition == t.movingWallVelocity)
            save_Patch_MovingWallVelocity(record, condition, v.at(0), v.at(1), v.at(2), lines, position);
        else if (condition == t.fixedValue)
            save_Patch_FixedValue(record, condition, v.at(0), v.at(1), v.at(2), lines, position);
        else
            save_Patch_PressureInletOutlet(record, condition, v.at(0), v.at(1), v.at(2), lines, position);
    } else if (condition == t.totalPressure) {
        // No row edits it: a newly picked totalPressure gets these fixed values.
        save_Patch_TotalPressure(record, condition, true, true, true, false, 1, 0, 0, lines, position);
    } else if (condition == t.nutkRoughWallFunction) {
        // The rough wall function takes three numbers from separate rows: value, Ks and Cs.
        save_Patch_NutkRoughWallFunction(record, condition, rowNumber(fieldRow, PatchRows::Value),
                                         rowNumber(fieldRow, PatchRows::Ks), rowNumber(fieldRow, PatchRows::Cs), lines,
                                         position);
    } else if (condition == t.waveMaker) {
        const QList<double> v = rowVector(fieldRow, PatchRows::Value);
        // The motion type is the text of the combo on the MotionType child, not a number. A null
        // field row gives a null item here as well.
        const QString motionType =
            treeEditor.getValueCbo(fieldRow ? fieldRow->child(PatchRows::MotionType) : nullptr, DataTree.value);
        save_Patch_WaveMaker(record, condition, v.at(0), v.at(1), v.at(2), motionType, lines, position);
    }
}

// Every save_Patch_* method ends here after loading its values into the record.
void ClassPatches::insertEntry(const DataPatches &record, QStringList &lines, int position)
{
    // Without a place for the entry (no boundaryField block) nothing is written.
    if (position == -1)
        return;
    // write_Patches_Data returns an empty string for a record without a name, so such a record
    // adds no lines.
    insertBlock(lines, write_Patches_Data(record), position);
}

void ClassPatches::save_Patch_Empty(DataPatches &record, QStringList &lines, int position)
{
    // "empty" loads nothing: the record is written as save_Patches_Item initialised it.
    insertEntry(record, lines, position);
}

// Like each save_Patch_* method below, this first loads the condition and its values into the
// record, then writes the whole record as one block at the given position.
void ClassPatches::save_Patch_ZeroGradient(DataPatches &record, const QString &type,
                                           QStringList &lines, int position)
{
    load_Patch_ZeroGradient(record, type);
    insertEntry(record, lines, position);
}

void ClassPatches::save_Patch_Slip(DataPatches &record, const QString &type,
                                   QStringList &lines, int position)
{
    load_Patch_Slip(record, type);
    insertEntry(record, lines, position);
}

void ClassPatches::save_Patch_WaveAlpha(DataPatches &record, const QString &type,
                                        double value, QStringList &lines, int position)
{
    load_Patch_WaveAlpha(record, type, value);
    insertEntry(record, lines, position);
}

void ClassPatches::save_Patch_InletOutlet(DataPatches &record, const QString &type,
                                          double inletValue, double value, QStringList &lines, int position)
{
    // The inlet value comes first, matching the order of the two rows in save_Patches_Item.
    load_Patch_InletOutlet(record, type, inletValue, value);
    insertEntry(record, lines, position);
}

void ClassPatches::save_Patch_EpsilonWallFunction(DataPatches &record, const QString &type,
                                                  double value, QStringList &lines, int position)
{
    load_Patch_EpsilonWallFunction(record, type, value);
    insertEntry(record, lines, position);
}

void ClassPatches::save_Patch_KqRWallFunction(DataPatches &record, const QString &type,
                                              double value, QStringList &lines, int position)
{
    load_Patch_KqRWallFunction(record, type, value);
    insertEntry(record, lines, position);
}

void ClassPatches::save_Patch_OmegaWallFunction(DataPatches &record, const QString &type,
                                                double value, QStringList &lines, int position)
{
    load_Patch_OmegaWallFunction(record, type, value);
    insertEntry(record, lines, position);
}

void ClassPatches::save_Patch_WaveVelocity(DataPatches &record, const QString &type,
                                           double x, double y, double z, QStringList &lines, int position)
{
    load_Patch_WaveVelocity(record, type, x, y, z);
    insertEntry(record, lines, position);
}

void ClassPatches::save_Patch_MovingWallVelocity(DataPatches &record, const QString &type,
                                                 double x, double y, double z, QStringList &lines, int position)
{
    load_Patch_MovingWallVelocity(record, type, x, y, z);
    insertEntry(record, lines, position);
}

void ClassPatches::save_Patch_FixedValue(DataPatches &record, const QString &type, double x,
                                         double y, double z, QStringList &lines, int position)
{
    load_Patch_FixedValue(record, type, x, y, z);
    insertEntry(record, lines, position);
}

void ClassPatches::save_Patch_PressureInletOutlet(DataPatches &record, const QString &type,
                                                  double x, double y, double z, QStringList &lines, int position)
{
    load_Patch_PressureInletOutlet(record, type, x, y, z);
    insertEntry(record, lines, position);
}

void ClassPatches::save_Patch_FixedFluxPressure(DataPatches &record, const QString &type,
                                                double value, QStringList &lines, int position)
{
    load_Patch_FixedFluxPressure(record, type, value);
    insertEntry(record, lines, position);
}

// Arguments after the type are the U, phi, rho and psi switches, then gamma, p0 and value.
// save_Patches_Item passes a value of 0, which is not negative, so entryLines writes every
// totalPressure line rather than p0 alone.
void ClassPatches::save_Patch_TotalPressure(DataPatches &record, const QString &type, bool U,
                                            bool phi, bool rho, bool psi, int gamma, int p0, double value,
                                            QStringList &lines, int position)
{
    load_Patch_TotalPressure(record, type, U, phi, rho, psi, gamma, p0, value);
    insertEntry(record, lines, position);
}

void ClassPatches::save_Patch_NutkWallFunction(DataPatches &record, const QString &type,
                                               double value, QStringList &lines, int position)
{
    load_Patch_NutkWallFunction(record, type, value);
    insertEntry(record, lines, position);
}

void ClassPatches::save_Patch_Calculated(DataPatches &record, const QString &type,
                                         double value, QStringList &lines, int position)
{
    load_Patch_Calculated(record, type, value);
    insertEntry(record, lines, position);
}

void ClassPatches::save_Patch_NutkRoughWallFunction(DataPatches &record, const QString &type,
                                                    double value, double Ks, double Cs, QStringList &lines,
                                                    int position)
{
    // Ks and Cs are written later as plain numbers, without the uniform word that the value line
    // gets.
    load_Patch_NutkRoughWallFunction(record, type, value, Ks, Cs);
    insertEntry(record, lines, position);
}

void ClassPatches::save_Patch_WaveMaker(DataPatches &record, const QString &type, double x,
                                        double y, double z, QString motionType, QStringList &lines, int position)
{
    // The record's waveMakerLines are not set here. When they are empty, waveMakerLinesOf writes
    // the default wave maker settings after the motion type.
    load_Patch_WaveMaker(record, type, x, y, z, motionType);
    insertEntry(record, lines, position);
}

// --- edit check ---------------------------------------------------------------------

bool ClassPatches::checkVector(QTreeWidgetItem *row, QList<double> &vector)
{
    // Padding to three components keeps vector[component++] below within range for a record whose
    // vector is shorter or empty.
    while (vector.size() < 3)
        vector.append(0);
    bool rejected = false;
    int component = 0;
    for (const QString &name : {ObjectNames.txtTreeValue1, ObjectNames.txtTreeValue2, ObjectNames.txtTreeValue3})
        rejected = elements.checkValuesTxt(treeEditor.getItemTxtVector(row, name, DataTree.value), vector[component++],
                                           0, rangeLimit);
    return rejected;
}

bool ClassPatches::checkValues_patchField(QTreeWidgetItem *fieldRow, QTreeWidgetItem *paramRow,
                                          QList<DataPatches> &records)
{
    // Without a field row there is nothing to check, and false is returned.
    if (!fieldRow)
        return false;
    // The patch name is taken from the top-level item above the field row, not from the field row
    // itself.
    const QString patchName = treeEditor.getNameItem(treeEditor.getTopLevelItem(fieldRow), DataTree.name);
    int index = indexOf_Patches_data(patchName, records);
    // An edit on a patch without a record creates one holding only the name. Its type is then
    // whatever get_Patch_Type reads from a blank record.
    if (index < 0) {
        DataPatches record;
        record.name = patchName;
        records.append(record);
        index = records.size() - 1;
    }
    DataPatches &record = records[index];

    // No parameter row, or one that is not a direct child of the field row, means the condition
    // combo itself was edited. The combo is checked with the record's type, and the record is
    // reset to that type.
    if (!paramRow || paramRow->parent() != fieldRow) {
        QString text = get_Patch_Type(record);
        treeEditor.checkValuesCbo(fieldRow, text, {});
        setInit_Patches_Data(record, text);
        return false;
    }

    // The row's place among the field row's children selects the value checked below.
    const int row = fieldRow->indexOfChild(paramRow);
    const QString condition = treeEditor.getValueCbo(fieldRow, DataTree.value);
    // When the combo differs from the record's type, the record is reset to "empty", so the edited
    // value is checked into a blank record.
    if (condition != get_Patch_Type(record))
        setInit_Patches_Data(record, LstTypePatches.empty);

    const auto &t = LstTypePatches;
    // checkValues writes the accepted number into `stored`, so the record is updated through this
    // reference; the range passed is 0 to rangeLimit.
    const auto check = [&](double &stored) { return treeEditor.checkValues(paramRow, stored, 0, rangeLimit); };
    // Row 0 is the value row. typeSlot gives a member pointer to the condition's scalar or vector,
    // and the check is reached through record.*pointer.
    if (row == 0) {
        const TypeSlot *edited = typeSlot(condition);
        if (edited && edited->value)
            return check(record.*edited->value);
        if (edited && edited->vector)
            return checkVector(paramRow, record.*edited->vector);
        return false;
    }
    // Row 1 holds the inlet value for inletOutlet and the motion type combo for waveMaker.
    if (row == 1 && condition == t.inletOutlet)
        return check(record.inletOutletInletValue);
    if (row == 1 && condition == t.waveMaker)
        return treeEditor.checkValuesCbo(paramRow, record.waveMakerMotionType, {});
    // Rows 2 and 3 exist only for the rough wall function: Ks, then Cs.
    if (row == 2 && condition == t.nutkRoughWallFunction)
        return check(record.nutkRoughWallFunctionKs);
    if (row == 3 && condition == t.nutkRoughWallFunction)
        return check(record.nutkRoughWallFunctionCs);
    // Any other pairing of row and condition has no stored value to check, and false is returned.
    return false;
}
