// Filling the 3D view of an opened project from its case files, each item
// with its ticked entry in the viewer's item list.
#include "MainTIDLOX.h"

#include "DataViewer.h"
#include "FileBlockMeshDict.h"
#include "FileControlDict.h"
#include "FileSetFieldsDict.h"
#include "FileSnappyHexMeshDict.h"
#include "Mesh.h"
#include "NumericalSetup.h"
#include "ProcessProject.h"
#include "SharedConstants.h"
#include "ui_MainTIDLOX.h"

#include <QDockWidget>
#include <QFileInfo>

namespace {

const QString SearchableBox = QStringLiteral("searchableBox");
const QString TriSurfaceMesh = QStringLiteral("triSurfaceMesh");
const QString BlockMeshEntry = QStringLiteral("BlockMesh");
const QString PunProbesEntry = QStringLiteral("PunProbes_");

} // namespace

void MainTIDLOX::loadViewer()
{
    if (!viewer || !project)
        return;
    ui->dockOutput->show();
    loadViewer_BlockMesh();
    loadViewer_MeshRefinement();
    loadViewer_InitFields();
    loadViewer_PunProbes();
    loadViewer_LineProbes();
    loadViewer_SurfaceToCell();
    viewer->on_btnVisorInfo_clicked();
    // The dock shows from the event loop: its first frame is ready by then.
    viewer->drawOffScreen();
}

void MainTIDLOX::loadViewer_BlockMesh()
{
    const VerticesStruct box = project->blockMeshDict->Vertices();
    viewer->setBlockMesh(box.xMin, box.xMax, box.zMin, box.zMax, box.yMin, box.yMax);
    setLstViewerItem(BlockMeshEntry);
}

bool MainTIDLOX::addViewerStl(const QString &stlName)
{
    // Read from a dictionary: a name reaching out of triSurface is refused,
    // and the other surfaces are still drawn.
    if (!support.isPlainFileName(stlName)) {
        support.msgError(stlName + UserMsg.notPlainFileName);
        return true;
    }
    const QString base = support.baseNameStl(stlName);
    const QString folder = project->pathTriSurface();
    const QString twin = folder + SeparatorFile + base + Extension.obj;
    const Model model =
        QFileInfo::exists(twin) ? stlParser.loadSTL(folder, base) : support.convertSTLtoOBJ(folder, base);
    if (!model.isInitialized()) {
        support.msgError(base + UserMsg.notInitialized);
        return false;
    }
    // The viewer places the twin by its own vertices.
    viewer->addFileSTL(twin, base, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0);
    setLstViewerItem(base);
    return true;
}

void MainTIDLOX::loadViewer_MeshRefinement()
{
    for (const Geometry &geometry : project->snappyHexMeshDict->LstGeometry()) {
        if (geometry.type == SearchableBox) {
            const auto &v = geometry.v;
            viewer->addMeshRefinement(geometry.name, v[0], v[3], v[2], v[5], v[1], v[4]);
            setLstViewerItem(geometry.name);
        } else if (geometry.type == TriSurfaceMesh) {
            // A surface that cannot be read ends the walk: its box is unknown.
            if (!addViewerStl(geometry.name))
                return;
        } else {
            setLstViewerItem(support.baseNameStl(geometry.name));
        }
    }
}

void MainTIDLOX::loadViewer_InitFields()
{
    const BoxToCell box = project->setFieldsDict->regions().box;
    if (box.name.isEmpty())
        return;
    viewer->addInitFields(box.name, box.x0, box.x1, box.z0, box.z1, box.y0, box.y1);
    setLstViewerItem(box.name);
}

void MainTIDLOX::loadViewer_PunProbes()
{
    const QList<ProbeLocations> probes = project->controlDict->functions().locations;
    for (int i = 0; i < probes.size(); ++i) {
        viewer->addPunProbes(i, probes.at(i).x, probes.at(i).z, probes.at(i).y);
        setLstViewerItem(PunProbesEntry + QString::number(i));
    }
}

void MainTIDLOX::loadViewer_LineProbes()
{
    for (const Sets &line : project->controlDict->functions().sets) {
        viewer->addLineProbes(line.name, line.start[0], line.start[1], line.start[2], line.end[2]);
        setLstViewerItem(line.name);
    }
}

void MainTIDLOX::loadViewer_SurfaceToCell()
{
    for (const SurfaceToCell &region : project->setFieldsDict->regions().surfaces) {
        if (!addViewerStl(region.file))
            return;
    }
}
