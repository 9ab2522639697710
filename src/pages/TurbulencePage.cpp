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

namespace {

QString keptEntryReason(const ClassPatches &field, const QString &patch)
{
    return QStringLiteral("the entry of %1 is kept as the file has it (condition %2) until another condition is "
                          "picked")
        .arg(patch, field.get_Patch_Type(patch));
}

// The key of boundaryField OpenFOAM reads the patch's condition from: its
// name, else the last pattern that matches it ("\".*\"").
QString entryKey(const DictionaryReading &file, const ClassPatches &field, const QString &patch)
{
    const DictionaryReading::Entry found = file.lookup({field.keyBoundaryField, patch});
    return found.found ? found.key : patch;
}

QString sharedEntryReason(const QString &key, const QString &patch)
{
    if (key == patch)
        return QString();
    return QStringLiteral("the entry %1 gives %2 its condition, and every other patch it matches").arg(key, patch);
}

} // namespace

QTreeWidget *TurbulencePage::build(const FileTurbulenceProperties &dict, const FileTurbulenceProperties &onDisk,
                                   const TurbulenceFields &fields, const TurbulenceFields &fieldsOnDisk,
                                   const QStringList &patchNames, const QStringList &hiddenPatches) const
{
    QTreeWidget *tree = createTree();
    const bool ras = dict.isSimulation_RAS(QString());
    const bool omegaModel = dict.isRASModel_Omega(QString());
    const QString model = dict.RAS().RASModel;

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
    internal(*fields.k, *fieldsOnDisk.k, Units.m2_s2, !ras);
    internal(*fields.epsilon, *fieldsOnDisk.epsilon, Units.m2_s3, !ras || omegaModel);
    internal(*fields.omega, *fieldsOnDisk.omega, Units.one_s, !ras || !omegaModel);
    internal(*fields.nut, *fieldsOnDisk.nut, Units.m2_s, !ras);

    for (const QString &patch : patchNames)
        addPatch(tree, patch, fields, fieldsOnDisk, omegaModel, ras && !hiddenPatches.contains(patch));
    showModel(tree, ras, omegaModel, hiddenPatches);
    finish(tree);
    return tree;
}

void TurbulencePage::showModel(QTreeWidget *tree, bool ras, bool omegaModel, const QStringList &hiddenPatches)
{
    // Which of the fields, in TurbulenceRows::Field order, the model solves.
    const bool used[] = {ras, ras && !omegaModel, ras && omegaModel, ras};
    MyTree editor;
    tree->topLevelItem(TurbulenceRows::RASModel)->setHidden(!ras);
    QTreeWidgetItem *internals = tree->topLevelItem(TurbulenceRows::InternalField);
    internals->setHidden(!ras);
    for (int field = TurbulenceRows::K; field <= TurbulenceRows::Nut; ++field)
        enable(internals->child(field), used[field]);

    for (int top = TurbulenceRows::FirstPatch; top < tree->topLevelItemCount(); ++top) {
        QTreeWidgetItem *patchRow = tree->topLevelItem(top);
        const bool shown = ras && !hiddenPatches.contains(patchRow->text(DataTree.name));
        patchRow->setHidden(!shown);
        for (int field = TurbulenceRows::K; field <= TurbulenceRows::Nut && field < patchRow->childCount(); ++field) {
            QTreeWidgetItem *fieldRow = patchRow->child(field);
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
        const DictionaryReading file = held.reading();
        const QStringList entry = {held.keyBoundaryField, entryKey(file, held, patch)};
        QTreeWidgetItem *fieldRow = conditionRow(row, patch, held, read, units, false);
        fieldRow->setHidden(hidden);
        const QString shared = sharedEntryReason(entry.last(), patch);
        showsEntry(fieldRow, held, file, entry + QStringList{held.keyType}, Shown::Word, shared);
        // Values of an entry kept as it stands are OpenFOAM's to read, not the rows' to write.
        const QString kept = !shared.isEmpty() ? shared
                             : held.keptAsRead(patch) ? keptEntryReason(held, patch)
                                                      : QString();
        showsEntry(number(fieldRow, held.keyValue, held.get_Patches_Data_Value(patch),
                          read.get_Patches_Data_Value(patch)),
                   held, file, entry + QStringList{held.keyValue}, Shown::Uniform, kept);
        showsEntry(number(fieldRow, held.keyInletValue, held.get_Patches_Data_InletValue(patch),
                          read.get_Patches_Data_InletValue(patch)),
                   held, file, entry + QStringList{held.keyInletValue}, Shown::Uniform, kept);
        return fieldRow;
    };
    const auto style = [&](const ClassTurbulence &held, QTreeWidgetItem *fieldRow) {
        held.setStyle(patch, fieldRow->child(PatchRows::Value), fieldRow->child(PatchRows::InletValue), QString());
    };
    style(*fields.k, field(*fields.k, *fieldsOnDisk.k, Units.m2_s2, !shown));
    style(*fields.epsilon, field(*fields.epsilon, *fieldsOnDisk.epsilon, Units.m2_s3, !shown || omegaModel));
    style(*fields.omega, field(*fields.omega, *fieldsOnDisk.omega, Units.one_s, !shown || !omegaModel));

    const FileNut &nut = *fields.nut;
    const FileNut &nutOnDisk = *fieldsOnDisk.nut;
    QTreeWidgetItem *nutRow = field(nut, nutOnDisk, Units.m2_s, !shown);
    const DictionaryReading nutFile = nut.reading();
    const QString nutKey = entryKey(nutFile, nut, patch);
    const QString shared = sharedEntryReason(nutKey, patch);
    const QString kept = !shared.isEmpty()              ? shared
                         : nut.keptAsRead(patch) ? keptEntryReason(nut, patch)
                                                 : QString();
    showsEntry(number(nutRow, nut.keyKs, nut.get_Patches_Data_KsValue(patch),
                      nutOnDisk.get_Patches_Data_KsValue(patch), QString(), true),
               nut, nutFile, {nut.keyBoundaryField, nutKey, nut.keyKs}, Shown::Number, kept);
    showsEntry(number(nutRow, nut.keyCs, nut.get_Patches_Data_CsValue(patch),
                      nutOnDisk.get_Patches_Data_CsValue(patch)),
               nut, nutFile, {nut.keyBoundaryField, nutKey, nut.keyCs}, Shown::Number, kept);
    nut.setStyle(patch, nutRow->child(PatchRows::Value), nutRow->child(PatchRows::InletValue),
                 nutRow->child(PatchRows::Ks), nutRow->child(PatchRows::Cs), QString());
}
