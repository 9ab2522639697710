// The Numerical Setup panel's physics pages: the fluids (6), gravity (7) and
// the paddle's moving patch (9).

#include "NumericalSetup.h"

#include "DynamicMeshDictPage.h"
#include "FileBoundary.h"
#include "FileDynamicMeshDict.h"
#include "FileG.h"
#include "FileTransportProperties.h"
#include "FluidsPropPage.h"
#include "GravityPage.h"
#include "MainTIDLOXForm.h"
#include "PhysicsRows.h"
#include "ProcessProject.h"
#include "SharedConstants.h"
#include "WorkflowPage.h"

#include <QComboBox>
#include <QGridLayout>
#include <QTreeWidget>

// --- fluids (6) ------------------------------------------------------------------------

QLayout *NumericalSetup::createForm_FluidsProp()
{
    // The page opens first. The fluid tree is added only when transportProperties exists in
    // constant.
    QGridLayout *grid = openPage(WorkflowPage::FluidsProp, QStringLiteral("FluidsProp"));
    if (lacksFiles({project->transportProperties}, NameFolder.constant))
        return grid;
    grid->addWidget(createTree_FluidsProp(), 1, 0);
    return grid;
}

QTreeWidget *NumericalSetup::createTree_FluidsProp()
{
    FileTransportProperties onDisk(project->pathGlobalProject());
    // A copy loaded from disk is passed with the in-memory properties, so the builder has both the
    // edited and the saved values.
    onDisk.load();
    QTreeWidget *fluids = FluidsPropPage().build(*project->transportProperties, onDisk);
    reconnectTree(fluids);
    return fluids;
}

void NumericalSetup::itemChanged_FluidsProp()
{
    // The fluid properties check is run together with the fluid page's button.
    acceptEdit([this](QTreeWidget *fluids) { return project->transportProperties->checkValues(fluids); },
               ui->btnFluidProp);
}

QString NumericalSetup::save_FluidsProp(bool fresh)
{
    FileTransportProperties *dict = project->transportProperties;
    if (lacksFiles({dict}, NameFolder.constant))
        return QString();
    // Returns an empty report without building a tree when transportProperties is missing.
    return saveFromTree(fresh, [this] { return createTree_FluidsProp(); },
                        [dict](QTreeWidget *fluids) { return dict->saveReport(dict->save_FluidsProperties(fluids)); });
}

// --- gravity (7) -----------------------------------------------------------------------

QLayout *NumericalSetup::createForm_Gravity()
{
    // The page opens first; the gravity tree is added only when g exists in constant.
    QGridLayout *grid = openPage(WorkflowPage::Gravity, QStringLiteral("Gravity"));
    if (lacksFiles({project->g}, NameFolder.constant))
        return grid;
    grid->addWidget(createTree_Gravity(), 1, 0);
    return grid;
}

QTreeWidget *NumericalSetup::createTree_Gravity()
{
    FileG onDisk(project->pathGlobalProject());
    onDisk.load();
    // The builder gets both the in-memory g and a copy freshly loaded from disk.
    QTreeWidget *gravity = GravityPage().build(*project->g, onDisk);
    reconnectTree(gravity);
    return gravity;
}

void NumericalSetup::itemChanged_Gravity()
{
    acceptEdit([this](QTreeWidget *gravity) { return project->g->checkValues(gravity); }, ui->btnGravity);
}

QString NumericalSetup::save_Gravity(bool fresh)
{
    FileG *dict = project->g;
    if (lacksFiles({dict}, NameFolder.constant))
        return QString();
    return saveFromTree(fresh, [this] { return createTree_Gravity(); },
                        [dict](QTreeWidget *gravity) { return dict->saveReport(dict->save_Gravity(gravity)); });
}

// --- dynamic mesh (9) ------------------------------------------------------------------

QLayout *NumericalSetup::createForm_DynamicMeshDict()
{
    QGridLayout *grid = openPage(WorkflowPage::DynamicMeshDict, QStringLiteral("DynamicMeshDict"));
    // Both dynamicMeshDict and boundary are required, since the patch choices come from boundary.
    if (lacksFiles({project->dynamicMeshDict, project->boundary}, NameFolder.constant))
        return grid;
    QTreeWidget *motion = createTree_DynamicMeshDict();
    // A null tree, which comes from a missing mesh, is replaced by meshlessTree in the same grid
    // cell.
    grid->addWidget(motion ? motion : meshlessTree(), 1, 0);
    return grid;
}

QTreeWidget *NumericalSetup::createTree_DynamicMeshDict(bool quiet)
{
    // With no mesh, null is returned before anything is loaded. quiet is passed through to
    // lacksMesh.
    if (lacksMesh(quiet, Separator.blank + Separator.newLine))
        return nullptr;
    FileDynamicMeshDict onDisk(project->pathGlobalProject());
    onDisk.load();
    QTreeWidget *motion =
        DynamicMeshDictPage().build(*project->dynamicMeshDict, onDisk, project->boundary->LstNameBoundary());
    QTreeWidgetItem *coefficients = motion->topLevelItem(PhysicsRows::Coefficients);
    // Only the diffusivity patch combo under the coefficients row is wired to the check here.
    QComboBox *patch = tree.getItemCbo(coefficients->child(PhysicsRows::DiffusivityPatch), DataTree.value);
    connectComboRow(patch, [this](const QString &) { itemChanged_DynamicMeshDict(); });
    reconnectTree(motion);
    return motion;
}

void NumericalSetup::itemChanged_DynamicMeshDict()
{
    acceptEdit([this](QTreeWidget *motion) { return project->dynamicMeshDict->checkValues(motion); },
               ui->btnDynamicMeshDict);
}

QString NumericalSetup::save_DynamicMeshDict(bool fresh)
{
    FileDynamicMeshDict *dict = project->dynamicMeshDict;
    // Saving needs boundary as well as dynamicMeshDict, just as building the page does.
    if (lacksFiles({dict, project->boundary}, NameFolder.constant))
        return QString();
    // Save All builds the tree without a box: a page that cannot be built stays marked.
    return saveFromTree(fresh, [this] { return createTree_DynamicMeshDict(true); },
                        [dict](QTreeWidget *motion) { return dict->saveReport(dict->save_DynamicMeshDict(motion)); });
}
