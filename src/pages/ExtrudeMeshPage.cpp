#include "ExtrudeMeshPage.h"

#include "FileExtrudeMeshDict.h"

#include <QTreeWidget>

QTreeWidget *ExtrudeMeshPage::build(const FileExtrudeMeshDict &dict, const FileExtrudeMeshDict &onDisk,
                                    const QStringList &patchNames) const
{
    QTreeWidget *tree = createTree();
    combo(tree, dict.keySourcePatches, patchNames, dict.sourcePatches(), false);
    combo(tree, dict.keyExposedPatchName, patchNames, dict.exposedPatchName(), false);
    integer(tree, dict.keyNLayers, dict.nLayers(), onDisk.nLayers());
    number(tree, dict.keyExpansionRatio, dict.expansionRatio(), onDisk.expansionRatio());
    number(tree, dict.keyThickness, dict.thickness(), onDisk.thickness());
    finish(tree);
    return tree;
}
