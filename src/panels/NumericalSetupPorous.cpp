// The Numerical Setup panel's porous zones (11: porosityDict's coefficients,
// setFieldsDict's surface regions, the porosityIndex field) and its scratch
// table of mangrove coefficients (12), which is never written.

#include "NumericalSetup.h"

#include "DataViewer.h"
#include "FileBoundary.h"
#include "FileChooser.h"
#include "FilePorosityDict.h"
#include "FilePorosityIndex.h"
#include "FileSnappyHexMeshDict.h"
#include "FileSetFieldsDict.h"
#include "MainTIDLOXForm.h"
#include "MangrovesPage.h"
#include "NameRules.h"
#include "PorousPage.h"
#include "PorousZoneSurface.h"
#include "ProcessProject.h"
#include "SharedConstants.h"
#include "WorkflowPage.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QScopeGuard>
#include <QTreeWidget>

namespace {

const QString SizesDiffer = QStringLiteral("Error, size differents.");
const QString StlFilter = QStringLiteral("stl(*.stl)");

} // namespace

// --- porous zones (11) ---------------------------------------------------------------

bool NumericalSetup::porousFilesMissing() const
{
    return lacksFiles({project->porosityDict, project->boundary}, NameFolder.constant)
           || lacksFiles({project->setFieldsDict}, NameFolder.system)
           || lacksFiles({project->porosityIndex}, NameFolder.zeroOrig);
}

QLayout *NumericalSetup::createForm_Porous(DataViewer *viewer, QCheckBox *chk)
{
    this->viewer = viewer;
    chkPorous = chk;
    QGridLayout *grid = openPage(WorkflowPage::Porous, QStringLiteral("Porous"), true);
    if (porousFilesMissing())
        return grid;
    grid->addWidget(createTree_Porous(), 1, 0);
    return grid;
}

QTreeWidget *NumericalSetup::createTree_Porous(bool quiet)
{
    FilePorosityDict porosityOnDisk(project->pathGlobalProject());
    porosityOnDisk.load();
    FileSetFieldsDict setFieldsOnDisk(project->pathGlobalProject());
    setFieldsOnDisk.load();
    const int zones = project->porosityDict->lstPorosityDict().size();
    const int regions = project->setFieldsDict->regions().surfaces.size();
    if (zones > 0 && regions > 0 && zones != regions && !quiet)
        support.msgError(SizesDiffer);
    QTreeWidget *porous =
        PorousPage().build(*project->porosityDict, porosityOnDisk, *project->setFieldsDict, setFieldsOnDisk);
    // The row's box tells whether this project has zones, whatever it showed before.
    if (chkPorous)
        chkPorous->setChecked(porous->topLevelItemCount() > 0);
    reconnectTree(porous);
    return porous;
}

void NumericalSetup::setRow_Porous(QTreeWidget *tree, PorosityDict zone, const SurfaceToCell &region)
{
    if (region.file.isEmpty())
        return;
    FilePorosityDict porosityOnDisk(project->pathGlobalProject());
    porosityOnDisk.load();
    FileSetFieldsDict setFieldsOnDisk(project->pathGlobalProject());
    setFieldsOnDisk.load();
    PorousPage().addZone(tree, zone, region, *project->porosityDict, porosityOnDisk, *project->setFieldsDict,
                         setFieldsOnDisk);
    if (chkPorous)
        chkPorous->setChecked(true);
}

bool NumericalSetup::acceptPorousSurface(const QString &fileName)
{
    // The name goes into setFieldsDict's quoted "file" entry: anything but one
    // word could end the text there and add entries of its own.
    if (!NameRules::isDictionaryWord(support.baseNameStl(fileName))) {
        support.msgError(support.stlNameNotWord(fileName, QStringLiteral("added")));
        return false;
    }
    if (project->setFieldsDict->indexOfSurfacell(fileName) >= 0) {
        support.msgError(fileName + QStringLiteral(" cannot be added: a porous zone already uses it."));
        return false;
    }
    return true;
}

void NumericalSetup::setRow_Porous_Default()
{
    // Refused before the page's tree is taken, which would have to be given back.
    if (project->refusedReadOnly())
        return;
    QTreeWidget *porous = pageTree();
    if (!porous)
        return;
    const auto reconnect = qScopeGuard([this, porous] { reconnectTree(porous); });
    const QString source = FileChooser::current().existingFile(
        UserMsg.addStlFile, FileChooser::homeFolder(), StlFilter);
    const QString fileName = QFileInfo(source).fileName();
    // The name is checked before anything is read or reaches triSurface.
    std::unique_ptr<StlImport> import;
    if (!source.isEmpty() && acceptPorousSurface(fileName)) {
        import = stageSurface(source, StlImport::Twin::KeptWhenUnchanged, [this, &fileName](const StlImport &present) {
            return present.targetState() != StlImport::Target::Different
                   || support.msgQuestion(QStringLiteral("A different file ") + fileName
                                          + QStringLiteral(" is already in the folder \"triSurface\". Replace it?"));
        });
    }
    if (!import)
        return;
    FilePorosityDict *zones = project->porosityDict;
    FileSetFieldsDict *regions = project->setFieldsDict;
    int status = 0;
    const PorosityDict zone = zones->new_Porous(&status);
    if (!writtenAtOnce(zones, status))
        return;
    const SurfaceToCell region = regions->new_SurfaceToCell(fileName, import->model(), &status);
    if (!writtenAtOnce(regions, status)) {
        // The two files hold one entry per zone: the zone goes again.
        takeBackWrite(zones, ui->btnPorous);
        return;
    }
    // Listed first, named last: an import cut short leaves no unlisted surface.
    if (!finishSurface(*import)) {
        takeBackWrite(regions, ui->btnPorous);
        takeBackWrite(zones, ui->btnPorous);
        return;
    }
    setRow_Porous(porous, zone, region);
    completePorosityIndex();
    // The zone's files are written; the porosityIndex field waits for Save.
    markPage(ui->btnPorous, true);
}

void NumericalSetup::completePorosityIndex()
{
    // setFields refuses a porosityIndex without an entry for every patch, or
    // with any but an "empty" one on an empty patch (the sides of a 2D flume).
    project->followMesh(MeshFollowing::EveryPatch, {project->porosityIndex});
}

void NumericalSetup::drawPorousRegion(QTreeWidget *porousTree)
{
    if (!viewer)
        return;
    const SurfaceToCell region = project->setFieldsDict->get_SurfaceToCell_Current(porousTree);
    if (!NameRules::isFileName(region.file))
        return;
    viewer->addFileSTL(surfaceTwin(region.file), support.baseNameStl(region.file), 0.0, 0.0, 0.0, 0.0, 0.0, 0.0);
}

void NumericalSetup::itemChanged_Porous()
{
    QTreeWidget *porous = pageTree();
    if (!porous)
        return;
    // Both run: each dictionary checks the rows that are its own and passes the others.
    const bool zoneRefused = project->porosityDict->checkValues_Porous(porous);
    const bool regionRefused = project->setFieldsDict->checkValues_Porous(porous);
    if (!zoneRefused && !regionRefused) {
        completePorosityIndex();
        drawPorousRegion(porous);
        markPage(ui->btnPorous, true);
    }
    reconnectTree(porous);
}

void NumericalSetup::delete_Porous()
{
    QTreeWidget *porous = pageTree();
    if (!porous)
        return;
    const auto reconnect = qScopeGuard([this, porous] { reconnectTree(porous); });
    QTreeWidgetItem *current = porous->currentItem();
    if (!current) {
        support.msgError(UserMsg.noRowSelected);
        return;
    }
    QTreeWidgetItem *zoneRow = tree.getTopLevelItem(current);
    const int index = porous->indexOfTopLevelItem(zoneRow);
    FileSetFieldsDict *regions = project->setFieldsDict;
    if (!writtenAtOnce(regions, regions->delete_Porous(index)))
        return;
    if (!writtenAtOnce(project->porosityDict, project->porosityDict->delete_Porous(index))) {
        takeBackWrite(regions, ui->btnPorous);
        return;
    }
    const QString surface = zoneRow->text(DataTree.name);
    if (viewer)
        viewer->deleteFileSTL(support.baseNameStl(surface));
    delete zoneRow;
    removeSurfaceFiles(surface);
    if (porous->topLevelItemCount() == 0 && chkPorous)
        chkPorous->setChecked(false);
}

QString NumericalSetup::save_Porous(bool fresh)
{
    if (porousFilesMissing())
        return QString();
    return saveFromTree(fresh, [this] { return createTree_Porous(true); }, [this, fresh](QTreeWidget *porous) {
        if (porous->topLevelItemCount() == 0)
            return KeysMsg.warning + UserMsg.noItemAdded;
        FilePorosityDict *zones = project->porosityDict;
        QString report = zones->saveReport(zones->save_Porous(porous));
        if (ClassFileText::isFailedReport(report))
            return report;
        completePorosityIndex();
        FilePorosityIndex *index = project->porosityIndex;
        report += index->saveReport(index->createFile());
        if (ClassFileText::isFailedReport(report))
            return report;
        FileSetFieldsDict *regions = project->setFieldsDict;
        report += regions->saveReport(regions->save_Porous(porous));
        if (ClassFileText::isFailedReport(report) || !project->snappyHexMeshDict)
            return report;
        // Saved, but a zone on an obstacle's surface would get no porous body.
        const QString meshedOut = PorousZoneSurface::meshedOut(*regions, *project->snappyHexMeshDict);
        if (!meshedOut.isEmpty()) {
            if (fresh)
                report += meshedOut + Separator.newLine;
            else
                support.msgWarning(meshedOut);
        }
        return report;
    });
}

// --- mangroves (12) ----------------------------------------------------------------------

QLayout *NumericalSetup::createForm_Mangroves()
{
    QGridLayout *grid = openPage(WorkflowPage::Mangroves, QStringLiteral("Mangroves"), true);
    QTreeWidget *mangroves = MangrovesPage().build();
    reconnectTree(mangroves);
    grid->addWidget(mangroves, 1, 0);
    return grid;
}

void NumericalSetup::setRow_Mangroves(QTreeWidget *tree)
{
    MangrovesPage().addExample(tree);
}

void NumericalSetup::setRow_Mangroves_Default()
{
    QTreeWidget *mangroves = pageTree();
    if (!mangroves)
        return;
    setRow_Mangroves(mangroves);
    reconnectTree(mangroves);
}

QString NumericalSetup::save_Mangroves()
{
    return QString();
}
