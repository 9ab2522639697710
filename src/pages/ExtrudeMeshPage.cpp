#include "ExtrudeMeshPage.h"

#include "DictionaryReading.h"
#include "FileExtrudeMeshDict.h"
#include "SharedConstants.h"

#include <QComboBox>
#include <QStandardItemModel>
#include <QTreeWidget>

QTreeWidget *ExtrudeMeshPage::build(const FileExtrudeMeshDict &dict, const FileExtrudeMeshDict &onDisk,
                                    const QStringList &patchNames) const
{
    QTreeWidget *tree = createTree();
    const DictionaryReading read = dict.reading();
    // A file the page cannot edit as it is (another extrusion model) shows its rows read only.
    const QString kept = dict.readOnlyReason();
    // Only the mesh's own patches are offered: extrudeMesh stops on any other.
    // A held name the mesh lacks is shown, as the file holds it, but it can
    // be no choice and the row says why.
    const auto patchChoice = [&](const QString &key, const QString &held) {
        QTreeWidgetItem *row = combo(tree, key, patchNames, held, false);
        if (held.isEmpty() || patchNames.contains(held))
            return row;
        QComboBox *box = treeEditor.getItemCbo(row, DataTree.value);
        auto *model = box ? qobject_cast<QStandardItemModel *>(box->model()) : nullptr;
        if (QStandardItem *item = model ? model->item(box->findText(held)) : nullptr)
            item->setEnabled(false);
        row->setToolTip(DataTree.value, held + QStringLiteral(" is no patch of the mesh: choose one it has"));
        return row;
    };
    // sourcePatches is a list: the row chooses its one patch; a list of
    // another length is shown whole, as it stands.
    const DictionaryReading::Entry sources = read.entry({dict.keySourcePatches});
    const QStringList &words = sources.tokens;
    const bool onePatch =
        words.size() == 3 && words.first() == QLatin1String("(") && words.last() == QLatin1String(")");
    if (onePatch || !dict.existsForOpenFoam()) {
        showsWord(patchChoice(dict.keySourcePatches, dict.sourcePatches()), dict, read, {dict.keySourcePatches}, 1,
                  Shown::Word, kept);
    } else {
        showsEntry(text(tree, dict.keySourcePatches, sources.found ? sources.value() : NotInTheFile, QString(), true),
                   dict, read, {dict.keySourcePatches}, Shown::Text,
                   QStringLiteral("sourcePatches names no single patch to choose"));
    }
    // An absent name is said to be, never stood in for by the first patch.
    const bool exposedRead = !dict.existsForOpenFoam() || read.entry({dict.keyExposedPatchName}).found;
    showsEntry(patchChoice(dict.keyExposedPatchName, exposedRead ? dict.exposedPatchName() : NotInTheFile), dict, read,
               {dict.keyExposedPatchName}, Shown::Word, kept);
    showsEntry(integer(tree, dict.keyNLayers, dict.nLayers(), onDisk.nLayers()), dict, read, {dict.keyNLayers},
               Shown::Integer, kept);
    showsEntry(number(tree, dict.keyExpansionRatio, dict.expansionRatio(), onDisk.expansionRatio()), dict, read,
               {dict.keyExpansionRatio}, Shown::Number, kept);
    // The thickness is read from the block of the file's extrusion model.
    const QString model = read.entry({dict.keyExtrudeModel}).tokens.value(0, dict.keyLinearNormal);
    showsEntry(number(tree, dict.keyThickness, dict.thickness(), onDisk.thickness()), dict, read,
               {model + QStringLiteral("Coeffs"), dict.keyThickness}, Shown::Number, kept);
    // Rows the file lacks too: a file kept as it stands takes no edit.
    if (!kept.isEmpty())
        setReadOnly(tree);
    finish(tree);
    return tree;
}
