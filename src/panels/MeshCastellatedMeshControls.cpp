// The Mesh panel's castellated-controls page: the cell limits, the zone-faces
// switch, the point that tells snappyHexMesh which side is the flume, and
// whether the cut cells are snapped onto the surfaces.

#include "Mesh.h"

#include "CastellatedMeshControlsPage.h"
#include "FileSnappyHexMeshDict.h"
#include "MainTIDLOXForm.h"
#include "ProcessProject.h"
#include "SharedConstants.h"
#include "SnappyRows.h"
#include "WorkflowPage.h"

#include <QFileInfo>
#include <QTreeWidget>

namespace {

const QString PageWord = QStringLiteral("CastellatedMeshControls");

} // namespace

QLayout *Mesh::createForm_CastellatedMeshControls()
{
    return createForm({WorkflowPage::CastellatedMeshControls, PageWord, RowButtons::None,
                       [this] { return lacksFiles({project->snappyHexMeshDict}, NameFolder.system); },
                       [this] { return createTree_CastellatedMeshControls(); }});
}

QTreeWidget *Mesh::createTree_CastellatedMeshControls()
{
    FileSnappyHexMeshDict onDisk(project->pathGlobalProject());
    onDisk.load();
    QTreeWidget *controlsTree = CastellatedMeshControlsPage().build(*project->snappyHexMeshDict, onDisk);
    QCheckBox *zoneFaces =
        tree.getItemChk(controlsTree->topLevelItem(SnappyRows::AllowFreeStandingZoneFaces), DataTree.value);
    connectCheckRow(zoneFaces, [this](int) { stateChanged_chkAllowFree(); });
    QCheckBox *snap = tree.getItemChk(controlsTree->topLevelItem(SnappyRows::Snap), DataTree.value);
    connectCheckRow(snap, [this](int) { itemChanged_CastellatedMeshControls(); });
    reconnectTree(controlsTree);
    return controlsTree;
}

void Mesh::itemChanged_CastellatedMeshControls()
{
    acceptEdit([this](QTreeWidget *controlsTree) {
        return project->snappyHexMeshDict->checkValues_CastellatedMeshControls(controlsTree);
    }, ui->btnCastellatedMeshControls);
}

void Mesh::stateChanged_chkAllowFree()
{
    // The check box's own row is current (connectCheckRow).
    itemChanged_CastellatedMeshControls();
}

void Mesh::markCastellatedChoices(QTreeWidget *controlsTree)
{
    FileSnappyHexMeshDict onDisk(project->pathGlobalProject());
    onDisk.load();
    const bool held = project->snappyHexMeshDict->CastellatedMeshControls().allowFreeStandingZoneFaces;
    if (held != onDisk.CastellatedMeshControls().allowFreeStandingZoneFaces)
        markChoice(controlsTree->topLevelItem(SnappyRows::AllowFreeStandingZoneFaces));
    if (project->snappyHexMeshDict->snapOn() != onDisk.snapOn())
        markChoice(controlsTree->topLevelItem(SnappyRows::Snap));
}

QString Mesh::save_CastellatedMeshControls(bool fresh)
{
    if (lacksFiles({project->snappyHexMeshDict}, NameFolder.system))
        return QString();
    // A dictionary not written yet holds the default point, not the user's:
    // refusing it would leave a received case without one unsavable.
    const QString outside =
        QFileInfo::exists(project->snappyHexMeshDict->path()) ? locationOutsideDomain() : QString();
    if (!outside.isEmpty())
        return notSavedReport(project->snappyHexMeshDict->path(), outside);
    return saveFromTree(
        fresh,
        [this] {
            QTreeWidget *controlsTree = createTree_CastellatedMeshControls();
            markCastellatedChoices(controlsTree);
            return controlsTree;
        },
        [this](QTreeWidget *controlsTree) {
            FileSnappyHexMeshDict *dict = project->snappyHexMeshDict;
            return dict->saveReport(dict->save_CastellatedMC(controlsTree));
        });
}
