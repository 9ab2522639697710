#include "BlockMeshPage.h"

#include "BlockMeshRows.h"
#include "FileBlockMeshDict.h"
#include "SharedConstants.h"

#include <QLabel>
#include <QTreeWidget>

QTreeWidget *BlockMeshPage::build(const FileBlockMeshDict &dict, const FileBlockMeshDict &onDisk,
                                  const QString &spaceMesh, const QString &typeMesh) const
{
    QTreeWidget *tree = createTree();
    const bool twoD = spaceMesh == SpaceMeshValues.twoD;
    // A file the page cannot show as it is, is shown and never edited.
    const bool readOnly = !dict.readOnlyReason().isEmpty();
    combo(tree, BlockMeshRows::spaceMesh, {SpaceMeshValues.twoD, SpaceMeshValues.threeD}, spaceMesh, false,
          QString(), readOnly);
    combo(tree, BlockMeshRows::typeMesh, {TypeMeshValues.staticMesh, TypeMeshValues.dynamicMesh}, typeMesh, false,
          QString(), readOnly);
    check(tree, dict.keyScale, dict.scale(), false, readOnly, ObjectNames.chkConvertToMeters);

    // In 2D the y count shows 1, disabled, but is marked by the count the object holds.
    const auto countRows = [&](QTreeWidgetItem *group, const BlockMeshStruct &block, const BlockMeshStruct &disk) {
        const int held[] = {block.nx, block.ny, block.nz};
        const int read[] = {disk.nx, disk.ny, disk.nz};
        for (int axis = 0; axis < 3; ++axis) {
            const bool flat = twoD && axis == 1;
            treeEditor.createItem(group, BlockMeshRows::countNames[axis], flat ? 1 : held[axis],
                                  differs(held[axis], read[axis]), QString(), flat || readOnly);
        }
    };

    QTreeWidgetItem *main = text(tree, BlockMeshRows::mainBlock, QString(), QString(), readOnly);
    const VerticesStruct box = dict.Vertices();
    const VerticesStruct diskBox = onDisk.Vertices();
    const double held[] = {box.xMin, box.xMax, box.yMin, box.yMax, box.zMin, box.zMax};
    const double read[] = {diskBox.xMin, diskBox.xMax, diskBox.yMin, diskBox.yMax, diskBox.zMin, diskBox.zMax};
    for (int bound = BlockMeshRows::Xmin; bound <= BlockMeshRows::Zmax; ++bound)
        number(main, BlockMeshRows::boxNames[bound], held[bound], read[bound], Units.m, readOnly);
    countRows(main, dict.BlockStatic(), onDisk.BlockStatic());

    QTreeWidgetItem *dynamic = text(tree, BlockMeshRows::dynamicBlock, QString(), QString(), readOnly);
    number(dynamic, BlockMeshRows::splitX, dict.xVerticesDynamic(), onDisk.xVerticesDynamic(), Units.m, readOnly);
    countRows(dynamic, dict.BlockDynamic(), onDisk.BlockDynamic());
    // A file of more blocks than the page writes shows its first block only.
    dynamic->setHidden(typeMesh != TypeMeshValues.dynamicMesh || readOnly);
    showBlockExtents(tree);

    finish(tree);
    return tree;
}

void BlockMeshPage::showBlockExtents(QTreeWidget *tree)
{
    QTreeWidgetItem *main = tree ? tree->topLevelItem(BlockMeshRows::Main) : nullptr;
    QTreeWidgetItem *second = tree ? tree->topLevelItem(BlockMeshRows::Dynamic) : nullptr;
    if (!main || !second || !main->child(BlockMeshRows::Xmax) || !second->child(BlockMeshRows::SplitX))
        return;
    const auto range = [](const QTreeWidgetItem *from, const QTreeWidgetItem *to) {
        return QStringLiteral("x from ") + from->text(DataTree.value) + QStringLiteral(" to ")
               + to->text(DataTree.value) + QStringLiteral(" ") + Units.m;
    };
    const bool twoBlocks = !second->isHidden();
    QTreeWidgetItem *split = second->child(BlockMeshRows::SplitX);
    main->setText(DataTree.value, twoBlocks ? range(main->child(BlockMeshRows::Xmin), split) : QString());
    second->setText(DataTree.value, twoBlocks ? range(split, main->child(BlockMeshRows::Xmax)) : QString());
}

QString BlockMeshPage::readOnlyMessage(const QString &reason)
{
    return PageBuilder::readOnlyMessage(QStringLiteral("system/blockMeshDict"), reason, QStringLiteral("the mesh"));
}

QLabel *BlockMeshPage::readOnlyNotice(const QString &reason)
{
    return PageBuilder::readOnlyNotice(QStringLiteral("system/blockMeshDict"), reason, QStringLiteral("the mesh"));
}
