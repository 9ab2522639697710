// The Mesh panel's refinement page: the box regions of snappyHexMeshDict,
// added, copied and removed at once in the dictionary and in the viewer.

#include "Mesh.h"

#include "DataViewer.h"
#include "FileBlockMeshDict.h"
#include "FileSnappyHexMeshDict.h"
#include "MainTIDLOXForm.h"
#include "ProcessProject.h"
#include "RefinementPage.h"
#include "SharedConstants.h"
#include "WorkflowPage.h"

#include <QTreeWidget>

#include <algorithm>

namespace {

const QString PageWord = QStringLiteral("Refinement");

} // namespace

// The viewer handed in is kept for drawing and removing region boxes and may be null; every use
// below checks it first.
QLayout *Mesh::createForm_Refinement(DataViewer *viewer)
{
    this->viewer = viewer;
    return createForm({WorkflowPage::Refinement, PageWord, RowButtons::AddCopyRemove,
                       [this] { return lacksFiles({project->snappyHexMeshDict}, NameFolder.system); },
                       [this] { return createTree_Refinement(); }});
}

// snappyHexMeshDict is read afresh from disk so the page can set the project's in-memory regions
// beside the file's and mark those that differ.
QTreeWidget *Mesh::createTree_Refinement()
{
    FileSnappyHexMeshDict onDisk(project->pathGlobalProject());
    onDisk.load();
    QTreeWidget *regionTree = RefinementPage().build(*project->snappyHexMeshDict, onDisk);
    reconnectTree(regionTree);
    return regionTree;
}

// Both callers here run it only after an add or copy has written the file, so the disk copy the
// new row is marked against already holds that region.
void Mesh::setRow_Refinement(QTreeWidget *regionTree, const RefinemenRegions &r)
{
    FileSnappyHexMeshDict onDisk(project->pathGlobalProject());
    onDisk.load();
    RefinementPage().addRegion(regionTree, r, *project->snappyHexMeshDict, onDisk);
}

void Mesh::itemChanged_Refinement()
{
    // Returning true refuses the edit; only an accepted region is drawn in the viewer, and one
    // without a name is not drawn.
    acceptEdit(
        [this](QTreeWidget *regionTree) {
            FileSnappyHexMeshDict *dict = project->snappyHexMeshDict;
            if (dict->checkValues_Geometry_Refinement(regionTree))
                return true;
            const RefinemenRegions region = dict->get_Refinement_Current(regionTree);
            // The viewer gets indices 0,3 then 2,5 then 1,4: in the layout newRegionCorners fills
            // (lows at 0 to 2, highs at 3 to 5), each pair is one axis's low and high, x first,
            // then z, then y.
            const auto &v = region.geometry.v;
            if (viewer && !region.geometry.name.isEmpty())
                viewer->addMeshRefinement(region.geometry.name, v[0], v[3], v[2], v[5], v[1], v[4]);
            return false;
        },
        ui->btnRefinement);
}

std::array<double, 6> Mesh::newRegionCorners() const
{
    // The middle half of the flume's box along each axis: a box the view
    // draws inside the domain and the user moves, where a zero box shows
    // nowhere. Corners stay at or above 0, the lowest the rows take.
    std::array<double, 6> corners{};
    if (!project->blockMeshDict)
        return corners;
    const VerticesStruct domain = project->blockMeshDict->Vertices();
    const double low[3] = {domain.xMin, domain.yMin, domain.zMin};
    const double high[3] = {domain.xMax, domain.yMax, domain.zMax};
    // Example: x from 0 to 20 gives a quarter of 5 and corners 5 and 15; y from -1 to 1 gives a
    // low of -0.5, raised to 0, and a high of 0.5. Without blockMeshDict all six stay 0.
    for (int axis = 0; axis < 3; ++axis) {
        const double quarter = (high[axis] - low[axis]) / 4;
        corners[axis] = std::max(0.0, low[axis] + quarter);
        // y from -4 to -2 gives a low raised to 0 and a high of max(0, -2.5), also 0: a flat box,
        // never one whose high lies below its low.
        corners[3 + axis] = std::max(corners[axis], high[axis] - quarter);
    }
    return corners;
}

void Mesh::setRow_Refinement_Default()
{
    QTreeWidget *regionTree = pageTree();
    if (!regionTree)
        return;
    FileSnappyHexMeshDict *dict = project->snappyHexMeshDict;
    int status = 0;
    const RefinemenRegions region =
        dict->new_MeshRefiment(regionTree->topLevelItemCount() + 1, &status, newRegionCorners());
    if (writtenAtOnce(dict, status))
        setRow_Refinement(regionTree, region);
    reconnectTree(regionTree);
}

void Mesh::setCopy_Refinement()
{
    QTreeWidget *regionTree = pageTree();
    if (!regionTree)
        return;
    // Without a current region the dictionary says so and copies nothing.
    FileSnappyHexMeshDict *dict = project->snappyHexMeshDict;
    int status = 0;
    const RefinemenRegions copy = dict->copy_MeshRefiment(regionTree, &status);
    // An empty name means nothing was copied, so no row is added.
    if (writtenAtOnce(dict, status) && !copy.geometry.name.isEmpty())
        setRow_Refinement(regionTree, copy);
    reconnectTree(regionTree);
}

void Mesh::delete_Refinement()
{
    QTreeWidget *regionTree = pageTree();
    if (!regionTree)
        return;
    if (QTreeWidgetItem *top = currentTopRow(regionTree)) {
        FileSnappyHexMeshDict *dict = project->snappyHexMeshDict;
        // The dictionary entry goes first; only when the file is written are the viewer's box,
        // found by the row's name, and then the row itself removed.
        if (writtenAtOnce(dict, dict->delete_MeshRefiment(regionTree))) {
            if (viewer)
                viewer->deleteMeshRefinement(top->text(DataTree.name));
            delete top;
        }
    }
    reconnectTree(regionTree);
}

QString Mesh::save_Refinement(bool fresh)
{
    if (lacksFiles({project->snappyHexMeshDict}, NameFolder.system))
        return QString();
    return saveFromTree(
        fresh, [this] { return createTree_Refinement(); },
        [this](QTreeWidget *regionTree) {
            // An empty tree gives a warning and writes nothing.
            if (regionTree->topLevelItemCount() == 0)
                return KeysMsg.warning + UserMsg.noItemAdded;
            FileSnappyHexMeshDict *dict = project->snappyHexMeshDict;
            return dict->saveReport(dict->save_MeshRefiment(regionTree));
        });
}
