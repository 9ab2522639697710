// The Mesh panel's block-mesh page: the domain box and cell counts, the 2D/3D
// and static/dynamic switches, the redraw of the domain and the save.

#include "Mesh.h"

#include "BlockMeshPage.h"
#include "BlockMeshRows.h"
#include "DataViewer.h"
#include "FileBlockMeshDict.h"
#include "FileDynamicMeshDict.h"
#include "MainTIDLOXForm.h"
#include "ProcessProject.h"
#include "SharedConstants.h"
#include "WorkflowPage.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QTreeWidget>

namespace {

const QString PageWord = QStringLiteral("BlockMesh");
const QString &MainGroup = BlockMeshRows::mainBlock;
const QString &DynamicGroup = BlockMeshRows::dynamicBlock;

} // namespace

QLayout *Mesh::createForm_BlockMesh(DataViewer *viewer)
{
    this->viewer = viewer;
    QLayout *layout = createForm({WorkflowPage::BlockMesh, PageWord, RowButtons::None,
                                  [this] { return lacksFiles({project->blockMeshDict}, NameFolder.system); },
                                  [this] { return createTree_BlockMesh(); }});
    // The title frame above the tree says why the rows cannot be edited.
    const QString reason = project->blockMeshDict ? project->blockMeshDict->readOnlyReason() : QString();
    auto *grid = qobject_cast<QGridLayout *>(layout);
    QLayoutItem *head = grid && !reason.isEmpty() ? grid->itemAtPosition(0, 0) : nullptr;
    if (QWidget *frame = head ? head->widget() : nullptr; frame && frame->layout())
        frame->layout()->addWidget(BlockMeshPage::readOnlyNotice(reason));
    return layout;
}

QTreeWidget *Mesh::createTree_BlockMesh()
{
    const FileBlockMeshDict &dict = *project->blockMeshDict;
    FileBlockMeshDict onDisk(project->pathGlobalProject());
    onDisk.load();
    QTreeWidget *blockTree = BlockMeshPage().build(dict, onDisk, project->spaceMesh(), project->typeMesh());
    QComboBox *space = tree.getItemCbo(blockTree->topLevelItem(BlockMeshRows::SpaceMesh), DataTree.value);
    QComboBox *type = tree.getItemCbo(blockTree->topLevelItem(BlockMeshRows::TypeMesh), DataTree.value);
    QCheckBox *scale = tree.getItemChk(blockTree->topLevelItem(BlockMeshRows::Scale), DataTree.value);
    connectComboRow(space, [this](const QString &text) { changeItem_DimensionMesh(text); });
    connectComboRow(type, [this](const QString &text) { changeItem_TypeMesh(text); });
    connectCheckRow(scale, [this](int) { stateChanged_chkConvertM(); });
    reconnectTree(blockTree);
    return blockTree;
}

QTreeWidgetItem *Mesh::blockRow(QTreeWidget *blockTree, const QString &group, const QString &rowName) const
{
    for (int i = 0; i < blockTree->topLevelItemCount(); ++i) {
        QTreeWidgetItem *top = blockTree->topLevelItem(i);
        if (top->text(DataTree.name) == group)
            return rowName.isEmpty() ? top : tree.getItemChild(top, rowName);
    }
    return nullptr;
}

void Mesh::itemChanged_BlockMesh()
{
    acceptEdit(
        [this](QTreeWidget *blockTree) {
            FileBlockMeshDict *dict = project->blockMeshDict;
            if (dict->checkValues(blockTree))
                return true;
            BlockMeshPage::showBlockExtents(blockTree);
            const VerticesStruct box = dict->get_Vertices_Item(blockRow(blockTree, MainGroup, QString()));
            if (viewer)
                viewer->setBlockMesh(box.xMin, box.xMax, box.zMin, box.zMax, box.yMin, box.yMax);
            return false;
        },
        ui->btnBlockMesh);
}

void Mesh::stateChanged_chkConvertM()
{
    // The check box's own row is current (connectCheckRow).
    itemChanged_BlockMesh();
}

int Mesh::countAcrossY(const QString &group) const
{
    // Back to 3D the count the file had, or the count of a new mesh: one
    // cell across would be read as 2D again when the project is next opened.
    FileBlockMeshDict onDisk(project->pathGlobalProject());
    onDisk.load();
    const int read = group == MainGroup ? onDisk.BlockStatic().ny : onDisk.BlockDynamic().ny;
    return read > 1 ? read : FileBlockMeshDict(QString()).BlockStatic().ny;
}

void Mesh::setCountY(QTreeWidget *blockTree, const QString &group, bool enabled)
{
    QTreeWidgetItem *row = blockRow(blockTree, group, BlockMeshRows::countNames[1]);
    if (!row)
        return;
    // The count shown is the count stored: a save (or Save All, or the page
    // built again) then writes it, and the next load finds the same space.
    // The row is checked while enabled: a disabled row cannot be current.
    row->setFlags(row->flags() | Qt::ItemIsEnabled);
    tree.setValueItem(row, enabled ? countAcrossY(group) : 1, DataTree.value);
    QTreeWidgetItem *current = blockTree->currentItem();
    blockTree->setCurrentItem(row);
    project->blockMeshDict->checkValues(blockTree);
    blockTree->setCurrentItem(current);
    if (!enabled)
        row->setFlags(row->flags() & ~Qt::ItemIsEnabled);
}

void Mesh::changeItem_DimensionMesh(const QString &spaceMesh)
{
    QTreeWidget *blockTree = pageTree();
    if (!blockTree)
        return;
    QComboBox *choice = tree.getItemCbo(blockTree->topLevelItem(BlockMeshRows::SpaceMesh), DataTree.value);
    if (!settingWritten(project->loadSpaceMesh(spaceMesh, true), choice, project->spaceMesh())) {
        reconnectTree(blockTree);
        return;
    }
    const bool threeD = spaceMesh != SpaceMeshValues.twoD;
    setCountY(blockTree, MainGroup, threeD);
    setCountY(blockTree, DynamicGroup, threeD);
    itemChanged_BlockMesh();
}

void Mesh::changeItem_TypeMesh(const QString &typeMesh)
{
    QTreeWidget *blockTree = pageTree();
    if (!blockTree)
        return;
    const QString previous = project->typeMesh();
    QComboBox *choice = tree.getItemCbo(blockTree->topLevelItem(BlockMeshRows::TypeMesh), DataTree.value);
    if (!settingWritten(project->loadTypeMesh(typeMesh, true), choice, previous)) {
        reconnectTree(blockTree);
        return;
    }
    const bool dynamic = typeMesh == TypeMeshValues.dynamicMesh;
    if (typeMesh != previous) {
        if (dynamic)
            project->blockMeshDict->saveFields_Dynamic();
        else
            project->blockMeshDict->saveFields_Static();
        if (dynamic && project->spaceMesh() == SpaceMeshValues.twoD)
            setCountY(blockTree, DynamicGroup, false);
    }
    if (QTreeWidgetItem *second = blockRow(blockTree, DynamicGroup, QString()))
        second->setHidden(!dynamic);
    ui->btnDynamicMeshDict->setVisible(dynamic);
    itemChanged_BlockMesh();
}

QString Mesh::save_BlockMesh(bool fresh)
{
    if (lacksFiles({project->blockMeshDict}, NameFolder.system)
        || lacksFiles({project->dynamicMeshDict}, NameFolder.constant))
        return QString();
    const QString reason = project->blockMeshDict->readOnlyReason();
    if (!reason.isEmpty())
        return KeysMsg.warning + BlockMeshPage::readOnlyMessage(reason);
    return saveFromTree(fresh, [this] { return createTree_BlockMesh(); },
                        [this](QTreeWidget *blockTree) {
                            const int status = project->blockMeshDict->save_BlockMesh(blockTree);
                            QString report = project->blockMeshDict->saveReport(status);
                            if (status == 0)
                                report += saveMeshMotion() + keepLocationInMesh();
                            return report;
                        });
}

QString Mesh::saveMeshMotion()
{
    // The solver moves the mesh when dynamicMeshDict says so: the file
    // follows the page's mesh type both ways.
    FileDynamicMeshDict *motion = project->dynamicMeshDict;
    const bool dynamic = project->typeMesh() == TypeMeshValues.dynamicMesh;
    if (dynamic && !QFileInfo::exists(motion->path()))
        return saveMissingDynamicMeshDict();
    if (motion->movesMesh() == dynamic)
        return QString();
    return motion->saveReport(motion->save_MeshMotion(dynamic));
}

QString Mesh::saveMissingDynamicMeshDict()
{
    FileDynamicMeshDict *motion = project->dynamicMeshDict;
    if (QFileInfo::exists(motion->path()))
        return QString();
    // The paddle's patch, or the inlet's; before either is known, the patch held.
    motion->setMovingPatch(project->movingPatch());
    const int written = motion->save();
    return motion->saveReport(written);
}
