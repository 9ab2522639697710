#include "BlockMeshPage.h"

#include "BlockMeshRows.h"
#include "DictionaryReading.h"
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
    const DictionaryReading read = dict.reading();
    const QString kept = dict.readOnlyReason();
    // OpenFOAM reads "scale", or the older "convertToMeters" in its place.
    const QString convertToMeters = QStringLiteral("convertToMeters");
    const bool older = !read.entry({dict.keyScale}).found && read.entry({convertToMeters}).found;
    showsEntry(check(tree, dict.keyScale, dict.scale(), false, readOnly, ObjectNames.chkConvertToMeters), dict, read,
               {older ? convertToMeters : dict.keyScale}, Shown::Switch, kept);

    // A block's counts are words of the "blocks" list: "hex (8 vertices) (nx ny nz) grading".
    const QStringList blocks = read.entry({QStringLiteral("blocks")}).tokens;
    const auto firstCount = [&blocks](int block) {
        int at = -1;
        for (int seen = -1; seen < block;) {
            at = blocks.indexOf(QStringLiteral("hex"), at + 1);
            if (at < 0)
                return -1;
            ++seen;
        }
        const bool known = at + 15 < blocks.size() && blocks.at(at + 1) == QLatin1String("(")
                           && blocks.at(at + 10) == QLatin1String(")") && blocks.at(at + 11) == QLatin1String("(")
                           && blocks.at(at + 15) == QLatin1String(")");
        return known ? at + 12 : -1;
    };
    // A file shown read only may hold blocks the page cannot show one by one:
    // "Mesh main" then counts the cells blockMesh makes across its whole box.
    const BoxCells whole = readOnly ? dict.boxCells() : BoxCells();
    const auto wholeBoxRows = [&](QTreeWidgetItem *group) {
        for (int axis = 0; axis < 3; ++axis) {
            const int count = whole.count[axis];
            QTreeWidgetItem *row = count < 0 ? text(group, BlockMeshRows::countNames[axis], QString(), QString(), true)
                                             : treeEditor.createItem(group, BlockMeshRows::countNames[axis], count,
                                                                     false, QString(), true);
            const QString what = count < 0 ? whole.why[axis]
                                           : QStringLiteral("the cells blockMesh makes across the whole box");
            readOnlyRow(row, dict.relativePath() + QStringLiteral(": ") + kept + QStringLiteral("; ") + what);
        }
    };
    // In 2D the y count shows 1, disabled, but is marked by the count the object holds.
    const auto countRows = [&](QTreeWidgetItem *group, const BlockMeshStruct &block, const BlockMeshStruct &disk,
                               int index) {
        const int held[] = {block.nx, block.ny, block.nz};
        const int onDiskCount[] = {disk.nx, disk.ny, disk.nz};
        const int first = firstCount(index);
        for (int axis = 0; axis < 3; ++axis) {
            const bool flat = twoD && axis == 1;
            QTreeWidgetItem *row = treeEditor.createItem(group, BlockMeshRows::countNames[axis], flat ? 1 : held[axis],
                                                         differs(held[axis], onDiskCount[axis]), QString(),
                                                         flat || readOnly);
            // A block written in a form the page does not know names no count (the page is read only then).
            if (first >= 0)
                showsWord(row, dict, read, {QStringLiteral("blocks")}, first + axis, Shown::Integer, kept);
        }
    };

    // The box rows are the bounds of every vertex times the scale: no one entry holds them.
    QTreeWidgetItem *main = text(tree, BlockMeshRows::mainBlock, QString(), QString(), readOnly);
    const VerticesStruct box = dict.Vertices();
    const VerticesStruct diskBox = onDisk.Vertices();
    const double held[] = {box.xMin, box.xMax, box.yMin, box.yMax, box.zMin, box.zMax};
    const double diskBounds[] = {diskBox.xMin, diskBox.xMax, diskBox.yMin, diskBox.yMax, diskBox.zMin, diskBox.zMax};
    for (int bound = BlockMeshRows::Xmin; bound <= BlockMeshRows::Zmax; ++bound)
        number(main, BlockMeshRows::boxNames[bound], held[bound], diskBounds[bound], Units.m, readOnly);
    if (readOnly)
        wholeBoxRows(main);
    else
        countRows(main, dict.BlockStatic(), onDisk.BlockStatic(), 0);

    QTreeWidgetItem *dynamic = text(tree, BlockMeshRows::dynamicBlock, QString(), QString(), readOnly);
    number(dynamic, BlockMeshRows::splitX, dict.xVerticesDynamic(), onDisk.xVerticesDynamic(), Units.m, readOnly);
    countRows(dynamic, dict.BlockDynamic(), onDisk.BlockDynamic(), 1);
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
