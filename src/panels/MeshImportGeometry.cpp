// The Mesh panel's imported-geometry page: the STL obstacles of
// snappyHexMeshDict with their refinement levels, their import into
// constant/triSurface and their surfaces in the viewer.

#include "Mesh.h"

#include "DataViewer.h"
#include "FileChooser.h"
#include "FileSetFieldsDict.h"
#include "FileSnappyHexMeshDict.h"
#include "ImportGeometryPage.h"
#include "MainTIDLOXForm.h"
#include "NameRules.h"
#include "ProcessProject.h"
#include "SharedConstants.h"
#include "SurfaceTwin.h"
#include "WorkflowPage.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTreeWidget>

#include <algorithm>
#include <memory>

namespace {

const QString PageWord = QStringLiteral("ImportGeometry");
const QString StlFilter = QStringLiteral("stl(*.stl)");

} // namespace

QLayout *Mesh::createForm_ImportGeometry(DataViewer *viewer)
{
    // The viewer is kept for drawing and deleting surfaces; each use checks it for null.
    this->viewer = viewer;
    // AddRemove gives this page the buttons for adding and removing surfaces, unlike the other
    // Mesh pages, which have none.
    return createForm({WorkflowPage::ImportGeometry, PageWord, RowButtons::AddRemove,
                       [this] { return lacksFiles({project->snappyHexMeshDict}, NameFolder.system); },
                       [this] { return createTree_ImportGeometry(); }});
}

QTreeWidget *Mesh::createTree_ImportGeometry()
{
    FileSnappyHexMeshDict onDisk(project->pathGlobalProject());
    onDisk.load();
    // The page is built from the held dictionary together with a fresh read of the file on disk.
    QTreeWidget *geometryTree = ImportGeometryPage().build(*project->snappyHexMeshDict, onDisk);
    reconnectTree(geometryTree);
    return geometryTree;
}

void Mesh::setRow_ImportGeometry(QTreeWidget *geometryTree, const Geometry &g)
{
    // The file is read again for each added row, so the row is built against the file as it stands
    // after the import's write.
    FileSnappyHexMeshDict onDisk(project->pathGlobalProject());
    onDisk.load();
    ImportGeometryPage().addSurface(geometryTree, g, onDisk);
}

void Mesh::itemChanged_ImportGeometry()
{
    acceptEdit(
        [this](QTreeWidget *geometryTree) {
            FileSnappyHexMeshDict *dict = project->snappyHexMeshDict;
            // A true answer from the check ends the edit here, before anything is drawn.
            if (dict->checkValues_Geometry_Import(geometryTree))
                return true;
            // A level leaves the surface's shape as it was: one drawn stays,
            // and a surface of millions of triangles is not prepared again.
            const Geometry surface = dict->get_Geometry_Current(geometryTree);
            if (viewer && !viewer->showsSurface(support.baseNameStl(surface.name)))
                drawSurface(surface);
            return false;
        },
        ui->btnImpGeo);
}

void Mesh::drawSurface(const Geometry &surface)
{
    // Any name that NameRules does not accept as a file name is never turned into a twin path.
    if (!viewer || !NameRules::isFileName(surface.name))
        return;
    const QString twin = surfaceTwin(surface.name);
    // A surface that could not be read has no twin to draw.
    if (!QFileInfo::exists(twin))
        return;
    viewer->addFileSTL(twin, support.baseNameStl(surface.name), 0.0, 0.0, 0.0, 0.0, 0.0, 0.0);
}

void Mesh::setRow_ImportGeometry_Default()
{
    // Refused before the page's tree is taken, which would have to be given back.
    if (project->refusedReadOnly())
        return;
    // Without the page's tree, the file chooser is never opened.
    QTreeWidget *geometryTree = pageTree();
    if (!geometryTree)
        return;
    const QString chosen = FileChooser::current().existingFile(
        UserMsg.addStlFile, FileChooser::homeFolder(), StlFilter);
    // An empty answer from the chooser skips the import, but the tree is still given back below.
    if (!chosen.isEmpty()) {
        FileSnappyHexMeshDict *dict = project->snappyHexMeshDict;
        const QString fileName = QFileInfo(chosen).fileName();
        // The name is checked before anything is read or reaches triSurface.
        const QString refused = dict->importRefusal(fileName);
        if (!refused.isEmpty())
            support.msgError(refused);
        else
            importSurface(chosen, geometryTree);
    }
    // This runs on every path once the tree has been taken (a refused name, a failed import or a
    // success), so the tree is always given back.
    reconnectTree(geometryTree);
}

void Mesh::importSurface(const QString &chosen, QTreeWidget *geometryTree)
{
    // The callback lets the import go on without asking unless triSurface holds a different file
    // of the same name; in that case, the user's answer decides. A null result ends the import
    // with nothing listed.
    const std::unique_ptr<StlImport> import =
        stageSurface(chosen, StlImport::Twin::Remade, [this, &chosen](const StlImport &present) {
            // The OBJ file is named only when Yes replaces it: another program's stays.
            return present.targetState() != StlImport::Target::Different
                   || support.msgQuestion(QStringLiteral("A different file named ") + QFileInfo(chosen).fileName()
                                          + QStringLiteral(" is already in ") + project->pathTriSurface()
                                          + (present.replacesTwin() ? QStringLiteral(". Replace it, and its OBJ file, with ")
                                                                    : QStringLiteral(". Replace it with "))
                                          + chosen + QStringLiteral("?"));
        });
    if (!import)
        return;
    // Listed first, named last: an import cut short leaves no unlisted surface.
    FileSnappyHexMeshDict *dict = project->snappyHexMeshDict;
    int status = 0;
    // new_Geometry_Import reports its write through status. A failed write or an empty name ends
    // the import before any file is finished.
    const Geometry surface = dict->new_Geometry_Import(import->fileName(), import->model(), &status);
    if (!writtenAtOnce(dict, status) || surface.name.isEmpty())
        return;
    // If finishing the staged files fails, the listing just written is taken back, so the
    // dictionary does not keep an entry without its surface.
    if (!finishSurface(*import)) {
        takeBackWrite(dict, ui->btnImpGeo);
        return;
    }
    setRow_ImportGeometry(geometryTree, surface);
    drawSurface(surface);
    // The new surface's box may now hold locationInMesh, so the point is checked against it and
    // any move is reported.
    const QString moved = keepLocationInMesh(&surface);
    if (!moved.isEmpty())
        msgFinishedSave(moved);
}

QTreeWidgetItem *Mesh::currentTopRow(QTreeWidget *pageTreeWidget)
{
    QTreeWidgetItem *current = pageTreeWidget->currentItem();
    if (!current) {
        support.msgError(UserMsg.noRowSelected);
        return nullptr;
    }
    // The dictionary removes the selected row's entry: the current one.
    QTreeWidgetItem *top = tree.getTopLevelItem(current);
    pageTreeWidget->clearSelection();
    top->setSelected(true);
    return top;
}

void Mesh::delete_ImportGeometry()
{
    QTreeWidget *geometryTree = pageTree();
    if (!geometryTree)
        return;
    if (QTreeWidgetItem *top = currentTopRow(geometryTree)) {
        FileSnappyHexMeshDict *dict = project->snappyHexMeshDict;
        // The entry is read before the dictionary write and the row's deletion, because both take
        // it away.
        const Geometry surface = dict->get_Geometry_Item(top);
        const QString base = support.baseNameStl(surface.name);
        // Only after a successful write are the viewer, the row and the surface files touched;
        // otherwise the row stays. Boxes are removed from the viewer as refinements and surfaces
        // as STL files.
        if (writtenAtOnce(dict, dict->delete_Geometry(geometryTree))) {
            if (viewer && surface.type == LstTypeGeometry.searchableBox)
                viewer->deleteMeshRefinement(base);
            else if (viewer && surface.type == LstTypeGeometry.triSurfaceMesh)
                viewer->deleteFileSTL(base);
            delete top;
            if (surface.type == LstTypeGeometry.triSurfaceMesh)
                removeSurfaceFiles(surface.name);
        }
    }
    reconnectTree(geometryTree);
}

QString Mesh::save_ImportGeometry(bool fresh)
{
    if (lacksFiles({project->snappyHexMeshDict}, NameFolder.system))
        return QString();
    return saveFromTree(
        fresh, [this] { return createTree_ImportGeometry(); },
        [this](QTreeWidget *geometryTree) {
            // An empty tree is never written: the save returns a warning instead.
            if (geometryTree->topLevelItemCount() == 0)
                return KeysMsg.warning + UserMsg.noItemAdded;
            FileSnappyHexMeshDict *dict = project->snappyHexMeshDict;
            return dict->saveReport(dict->save_Geometry(geometryTree));
        });
}
