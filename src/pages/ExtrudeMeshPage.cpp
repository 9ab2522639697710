#include "ExtrudeMeshPage.h"

#include "FileExtrudeMeshDict.h"
#include "SharedConstants.h"

#include <QComboBox>
#include <QStandardItemModel>
#include <QTreeWidget>

QTreeWidget *ExtrudeMeshPage::build(const FileExtrudeMeshDict &dict, const FileExtrudeMeshDict &onDisk,
                                    const QStringList &patchNames) const
{
    QTreeWidget *tree = createTree();
    // Only the mesh's own patches are offered: extrudeMesh stops on any other.
    // A held name the mesh lacks is shown, as the file holds it, but it can
    // be no choice and the row says why.
    const auto patchChoice = [&](const QString &key, const QString &held) {
        QTreeWidgetItem *row = combo(tree, key, patchNames, held, false);
        if (held.isEmpty() || patchNames.contains(held))
            return;
        QComboBox *box = treeEditor.getItemCbo(row, DataTree.value);
        auto *model = box ? qobject_cast<QStandardItemModel *>(box->model()) : nullptr;
        if (QStandardItem *item = model ? model->item(box->findText(held)) : nullptr)
            item->setEnabled(false);
        row->setToolTip(DataTree.value, held + QStringLiteral(" is no patch of the mesh: choose one it has"));
    };
    patchChoice(dict.keySourcePatches, dict.sourcePatches());
    patchChoice(dict.keyExposedPatchName, dict.exposedPatchName());
    integer(tree, dict.keyNLayers, dict.nLayers(), onDisk.nLayers());
    number(tree, dict.keyExpansionRatio, dict.expansionRatio(), onDisk.expansionRatio());
    number(tree, dict.keyThickness, dict.thickness(), onDisk.thickness());
    finish(tree);
    return tree;
}
