// Filling the 3D view of an opened project from its case files, each item
// with its ticked entry in the viewer's item list.
#include "MainTIDLOX.h"

#include "DataViewer.h"
#include "FileBlockMeshDict.h"
#include "FileControlDict.h"
#include "FileChooser.h"
#include "FileSetFieldsDict.h"
#include "FileSnappyHexMeshDict.h"
#include "Mesh.h"
#include "NameRules.h"
#include "NumericalSetup.h"
#include "PreparedSurface.h"
#include "ProcessProject.h"
#include "STLParser.h"
#include "SharedConstants.h"
#include "SurfaceTwin.h"
#include "WorkAside.h"
#include "ui_MainTIDLOX.h"

#include <QDockWidget>
#include <QFileInfo>
#include <QTimer>

namespace {

const QString SearchableBox = QStringLiteral("searchableBox");
const QString TriSurfaceMesh = QStringLiteral("triSurfaceMesh");
const QString BlockMeshEntry = QStringLiteral("BlockMesh");
const QString PunProbesEntry = QStringLiteral("PunProbes_");
// Where a surface is listed, and the page that shows it.
const QString SnappyListing = QStringLiteral("system/snappyHexMeshDict (Mesh > Import Geometry)");
const QString PorousListing = QStringLiteral("system/setFieldsDict (Numerical Setup > Porous Medium)");

// A surface file as the notes name it, relative to the project.
QString shownSurface(const QString &fileName)
{
    return NameFolder.constant + SeparatorFile + NameFolder.triSurface + SeparatorFile + fileName;
}

} // namespace

void MainTIDLOX::loadViewer()
{
    surfaceNotes.clear();
    notesUntilShown.clear();
    if (!viewer || !project)
        return;
    ui->dockOutput->show();
    // The graph's first frame readies its shaders and axis labels: drawn
    // before any item, apart from the frame that uploads the items' textures.
    viewer->drawOffScreen();
    WorkAside::letWindowsPaint();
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

void MainTIDLOX::addViewerStl(const QString &stlName, const QString &listedBy)
{
    // Read from a dictionary: a name reaching out of triSurface is refused,
    // and the other surfaces are still drawn.
    if (!NameRules::isFileName(stlName)) {
        support.msgError(stlName + UserMsg.notPlainFileName);
        return;
    }
    const QString base = support.baseNameStl(stlName);
    const QString folder = project->pathTriSurface();
    const QString twin = SurfaceTwin::path(folder, stlName);
    QString drawn = twin;
    const QString shown = shownSurface(QString());
    if (!QFileInfo::exists(folder + SeparatorFile + stlName)) {
        // The twin still shows where the surface was; snappyHexMesh needs the
        // file. Only a twin this program wrote is drawn.
        surfaceNotes.append(shown + stlName + QStringLiteral(" is missing") +
                            (QFileInfo::exists(twin) ? QStringLiteral(" (only its twin ") + base + Extension.obj
                                                           + QStringLiteral(" is left)")
                                                     : QStringLiteral(" with its twin ") + base + Extension.obj)
                            + QStringLiteral(": ") + listedBy
                            + QStringLiteral(" lists it. Copy the file back into ") + shown.chopped(1)
                            + QStringLiteral(", or remove the surface's row there and import it again."));
        if (!SurfaceTwin::isOwn(twin))
            return;
    } else {
        // A surface of millions of triangles takes seconds: it is read aside,
        // the window answering, as the import reads it; and only when it
        // changed since it last read, not at every opening.
        const QString surface = folder + SeparatorFile + stlName;
        const QString prepared = viewer->preparedFolder();
        QString why;
        Model model;
        const auto read = [&] {
            model = STLParser().loadSTLFile(surface, &why);
            if (model.isInitialized())
                PreparedSurface::noteReadable(surface, prepared);
        };
        if (!PreparedSurface::knownReadable(surface, prepared)) {
            WorkAside::run(this, QStringLiteral("Reading ") + shown + stlName, read);
            if (!model.isInitialized()) {
                surfaceNotes.append(shown + stlName + QStringLiteral(" cannot be read: ") + why + QStringLiteral(". ")
                                    + listedBy + QStringLiteral(" lists it: replace the file with a surface OpenFOAM "
                                                                "reads, or remove the surface's row there."));
                return;
            }
        }
        // A twin that is gone is made again from the surface; another
        // program's OBJ of its name stays, and the view draws its own.
        QString reason;
        const QString standIns = viewer->standInFolder(folder + SeparatorFile + stlName);
        WorkAside::run(this, QStringLiteral("Writing ") + shown + base + Extension.obj, [&] {
            drawn = SurfaceTwin::forView(
                [&] {
                    if (!model.isInitialized())
                        read();
                    return model;
                },
                folder, stlName, standIns, &reason);
        });
        if (drawn.isEmpty()) {
            surfaceNotes.append(shown + base + Extension.obj + QStringLiteral(", the twin the 3D view draws, could "
                                                                              "not be written: ")
                                + reason);
            return;
        }
    }
    // The viewer places the twin by its own vertices.
    viewer->addFileSTL(drawn, base, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0);
    if (!viewer->showsSurface(base))
        surfaceNotes.append(shown + base + Extension.obj + QStringLiteral(" is not drawn: ")
                            + viewer->surfaceRefusal());
    setLstViewerItem(base);
}

void MainTIDLOX::addViewerSurface(const QString &stlName)
{
    // A received case may read the surface from another format (an OBJ, say):
    // snappyHexMesh reads it, the 3D view does not, and nothing is missing.
    const QString base = support.baseNameStl(stlName);
    const QString read = project->snappyHexMeshDict->surfaceFile(base);
    if (read.isEmpty() || read.endsWith(Extension.stl, Qt::CaseInsensitive)) {
        addViewerStl(stlName, SnappyListing);
        return;
    }
    surfaceNotes.append(shownSurface(read)
                        + QStringLiteral(" is not drawn: the 3D view draws STL surfaces only, and snappyHexMesh "
                                         "still reads it."));
    setLstViewerItem(base);
}

void MainTIDLOX::showOpeningNotes()
{
    QStringList notes = project ? project->openingNotes() : QStringList();
    notes += surfaceNotes;
    surfaceNotes.clear();
    if (notes.isEmpty())
        return;
    // A box before the window would name files of a project the user cannot see.
    if (!isVisible()) {
        notesUntilShown = notes;
        return;
    }
    support.msgError(notes.join(Separator.newLine));
}

void MainTIDLOX::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    if (!projectUntilShown.isEmpty()) {
        // From the event loop, once the window is there to paint.
        QTimer::singleShot(0, this, [this] {
            const QString file = projectUntilShown;
            projectUntilShown.clear();
            if (!file.isEmpty())
                loadProject(file, FileChooser::homeFolder());
        });
    }
    if (notesUntilShown.isEmpty())
        return;
    // After the window's first paint, from the event loop.
    QTimer::singleShot(0, this, [this] {
        const QStringList notes = notesUntilShown;
        notesUntilShown.clear();
        if (!notes.isEmpty())
            support.msgError(notes.join(Separator.newLine));
    });
}

void MainTIDLOX::loadViewer_MeshRefinement()
{
    for (const Geometry &geometry : project->snappyHexMeshDict->LstGeometry()) {
        if (geometry.type == SearchableBox) {
            const auto &v = geometry.v;
            viewer->addMeshRefinement(geometry.name, v[0], v[3], v[2], v[5], v[1], v[4]);
            setLstViewerItem(geometry.name);
        } else if (geometry.type == TriSurfaceMesh) {
            addViewerSurface(geometry.name);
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
    for (const SurfaceToCell &region : project->setFieldsDict->regions().surfaces)
        addViewerStl(region.file, PorousListing);
}
