/*
 * Builds the turbulence page tree and keeps its visibility in step with the model. build adds the
 * simulation-type and RAS-model combos, an internal-field row with one value per turbulence field,
 * and then one row per mesh patch through addPatch. showModel works out again, from whether the
 * simulation is RAS and whether the RAS model uses omega, which rows are shown and enabled, and it
 * can run again on a built tree after either changes. Values are compared with the files read from
 * disk, and showsEntry ties each row to the entry of the file it displays.
 */
#include "TurbulencePage.h"

#include "DictionaryReading.h"

#include "FileEpsilon.h"
#include "FileK.h"
#include "FileNut.h"
#include "FileOmega.h"
#include "FileTurbulenceProperties.h"
#include "PatchRows.h"
#include "SharedConstants.h"
#include "TurbulenceRows.h"

#include <QComboBox>
#include <QTreeWidget>

QTreeWidget *TurbulencePage::build(const FileTurbulenceProperties &dict, const FileTurbulenceProperties &onDisk,
                                   const TurbulenceFields &fields, const TurbulenceFields &fieldsOnDisk,
                                   const QStringList &patchNames, const QStringList &hiddenPatches) const
{
    QTreeWidget *tree = createTree();
    const bool ras = dict.isSimulation_RAS(QString());
    const bool omegaModel = dict.isRASModel_Omega(QString());
    const QString model = dict.RAS().RASModel;

    // The simulation type is never marked as changed, unlike the RAS model, which is compared with
    // onDisk.
    combo(tree, dict.keySimulationType, dict.lstSimulationType, dict.simulationType(), false);
    combo(tree, dict.keyRASModel, dict.lstRASModel, model, differs(model, onDisk.RAS().RASModel))->setHidden(!ras);
    QTreeWidgetItem *internals = text(tree, fields.k->keyInternalField);
    internals->setHidden(!ras);
    const auto internal = [&](const ClassPatches &field, const ClassPatches &read, const QString &units,
                              bool disabled) {
        showsEntry(number(internals, field.name(), field.patch().internalValue, read.patch().internalValue, units,
                          disabled),
                   field, field.reading(), {field.keyInternalField}, Shown::Uniform);
    };
    // All four pointers in both fields and fieldsOnDisk are dereferenced here and must be set.
    // epsilon is disabled under an omega model and omega under any other; k and nut are disabled
    // only when the page is not RAS.
    internal(*fields.k, *fieldsOnDisk.k, Units.m2_s2, !ras);
    internal(*fields.epsilon, *fieldsOnDisk.epsilon, Units.m2_s3, !ras || omegaModel);
    internal(*fields.omega, *fieldsOnDisk.omega, Units.one_s, !ras || !omegaModel);
    internal(*fields.nut, *fieldsOnDisk.nut, Units.m2_s, !ras);

    for (const QString &patch : patchNames)
        addPatch(tree, patch, fields, fieldsOnDisk, omegaModel, ras && !hiddenPatches.contains(patch));
    // showModel applies the visibility and enabling rules to the finished tree, including the
    // condition combos that addPatch built.
    showModel(tree, ras, omegaModel, hiddenPatches);
    finish(tree);
    return tree;
}

void TurbulencePage::showModel(QTreeWidget *tree, bool ras, bool omegaModel, const QStringList &hiddenPatches)
{
    // Which of the fields, in TurbulenceRows::Field order, the model solves.
    const bool used[] = {ras, ras && !omegaModel, ras && omegaModel, ras};
    MyTree editor;
    // The rows are found by their TurbulenceRows positions, so the tree must be laid out as build
    // makes it.
    tree->topLevelItem(TurbulenceRows::RASModel)->setHidden(!ras);
    QTreeWidgetItem *internals = tree->topLevelItem(TurbulenceRows::InternalField);
    internals->setHidden(!ras);
    for (int field = TurbulenceRows::K; field <= TurbulenceRows::Nut; ++field)
        enable(internals->child(field), used[field]);

    // Every top row from FirstPatch on is a patch row, and its name column decides whether it is
    // in hiddenPatches.
    for (int top = TurbulenceRows::FirstPatch; top < tree->topLevelItemCount(); ++top) {
        QTreeWidgetItem *patchRow = tree->topLevelItem(top);
        const bool shown = ras && !hiddenPatches.contains(patchRow->text(DataTree.name));
        patchRow->setHidden(!shown);
        // The childCount bound skips field positions that a patch row does not have.
        for (int field = TurbulenceRows::K; field <= TurbulenceRows::Nut && field < patchRow->childCount(); ++field) {
            QTreeWidgetItem *fieldRow = patchRow->child(field);
            // A field row is shown only when both its patch and its field are in use, but it is
            // enabled by the field alone.
            fieldRow->setHidden(!(shown && used[field]));
            enable(fieldRow, used[field]);
            if (QComboBox *condition = editor.getItemCbo(fieldRow, DataTree.value))
                condition->setEnabled(used[field] && readOnlyReason(fieldRow).isEmpty());
        }
    }
}

void TurbulencePage::addPatch(QTreeWidget *tree, const QString &patch, const TurbulenceFields &fields,
                              const TurbulenceFields &fieldsOnDisk, bool omegaModel, bool shown) const
{
    QTreeWidgetItem *row = text(tree, patch);
    row->setHidden(!shown);
    // The combo row of one field and its value and inlet-value rows; returns the combo row.
    const auto field = [&](const ClassTurbulence &held, const ClassTurbulence &read, const QString &units,
                           bool hidden) {
        // The file's reading and the patch's entry path locate the type, value and inletValue
        // keys, so each row can show how that entry is held in the file.
        const DictionaryReading file = held.reading();
        const PatchEntry entry = patchEntry(file, held, patch);
        QTreeWidgetItem *fieldRow = conditionRow(row, patch, held, read, units, false);
        fieldRow->setHidden(hidden);
        // The condition row uses conditionKept, while the value rows below use valuesKept.
        showsEntry(fieldRow, held, file, entry.path + QStringList{held.keyType}, Shown::Word, entry.conditionKept);
        // Values of an entry kept as it stands are OpenFOAM's to read, not the rows' to write.
        showsEntry(number(fieldRow, held.keyValue, held.get_Patches_Data_Value(patch),
                          read.get_Patches_Data_Value(patch)),
                   held, file, entry.path + QStringList{held.keyValue}, Shown::Uniform, entry.valuesKept);
        showsEntry(number(fieldRow, held.keyInletValue, held.get_Patches_Data_InletValue(patch),
                          read.get_Patches_Data_InletValue(patch)),
                   held, file, entry.path + QStringList{held.keyInletValue}, Shown::Uniform, entry.valuesKept);
        return fieldRow;
    };
    const auto style = [&](const ClassTurbulence &held, QTreeWidgetItem *fieldRow) {
        // setStyle is handed the value and inletValue rows by their PatchRows positions, which
        // match the order in which the field lambda adds them.
        held.setStyle(patch, fieldRow->child(PatchRows::Value), fieldRow->child(PatchRows::InletValue), QString());
    };
    // k follows the patch alone; epsilon's row is also hidden under an omega model, and omega's
    // under any other.
    style(*fields.k, field(*fields.k, *fieldsOnDisk.k, Units.m2_s2, !shown));
    style(*fields.epsilon, field(*fields.epsilon, *fieldsOnDisk.epsilon, Units.m2_s3, !shown || omegaModel));
    style(*fields.omega, field(*fields.omega, *fieldsOnDisk.omega, Units.one_s, !shown || !omegaModel));

    const FileNut &nut = *fields.nut;
    const FileNut &nutOnDisk = *fieldsOnDisk.nut;
    // nut gets the same three rows as the other fields, plus Ks and Cs, and its own setStyle over
    // all four value rows, so it is built outside the style lambda.
    QTreeWidgetItem *nutRow = field(nut, nutOnDisk, Units.m2_s, !shown);
    const DictionaryReading nutFile = nut.reading();
    const PatchEntry nutEntry = patchEntry(nutFile, nut, patch);
    // Ks is built with its disabled flag set and Cs without it; both are shown as plain numbers
    // rather than uniform values.
    showsEntry(number(nutRow, nut.keyKs, nut.get_Patches_Data_KsValue(patch),
                      nutOnDisk.get_Patches_Data_KsValue(patch), QString(), true),
               nut, nutFile, nutEntry.path + QStringList{nut.keyKs}, Shown::Number, nutEntry.valuesKept);
    showsEntry(number(nutRow, nut.keyCs, nut.get_Patches_Data_CsValue(patch),
                      nutOnDisk.get_Patches_Data_CsValue(patch)),
               nut, nutFile, nutEntry.path + QStringList{nut.keyCs}, Shown::Number, nutEntry.valuesKept);
    nut.setStyle(patch, nutRow->child(PatchRows::Value), nutRow->child(PatchRows::InletValue),
                 nutRow->child(PatchRows::Ks), nutRow->child(PatchRows::Cs), QString());
}
