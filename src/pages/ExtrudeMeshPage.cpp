#include "ExtrudeMeshPage.h"

#include "FileExtrudeMeshDict.h"
#include "SharedConstants.h"

#include <QTreeWidget>

QTreeWidget *ExtrudeMeshPage::build(const FileExtrudeMeshDict &dict, const FileExtrudeMeshDict &onDisk,
                                    const QStringList &patchNames) const
{
    QTreeWidget *tree = createTree();
    // Only the mesh's own patches are offered: extrudeMesh stops on any other.
    // A held name the mesh lacks leaves the choice to the user.
    const auto patchChoice = [&](const QString &key, const QString &held) {
        if (patchNames.contains(held))
            combo(tree, key, patchNames, held, false);
        else
            combo(tree, key, QStringList{CboStringDefault} + patchNames, CboStringDefault, false);
    };
    patchChoice(dict.keySourcePatches, dict.sourcePatches());
    patchChoice(dict.keyExposedPatchName, dict.exposedPatchName());
    integer(tree, dict.keyNLayers, dict.nLayers(), onDisk.nLayers());
    number(tree, dict.keyExpansionRatio, dict.expansionRatio(), onDisk.expansionRatio());
    number(tree, dict.keyThickness, dict.thickness(), onDisk.thickness());
    finish(tree);
    return tree;
}
