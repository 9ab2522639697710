// The Mesh panel: its identity, its pages, the row buttons and the meshing
// steps. Each page is in its own file: MeshBlockMesh.cpp, MeshImportGeometry.cpp,
// MeshRefinement.cpp, MeshCastellatedMeshControls.cpp, MeshExtrudeMesh.cpp and
// MeshPatches.cpp.

#include "Mesh.h"

#include "FileAlphaWater.h"
#include "FileBoundary.h"
#include "FileEpsilon.h"
#include "FileExtrudeMeshDict.h"
#include "FileK.h"
#include "FileNut.h"
#include "FileOmega.h"
#include "FileP_rgh.h"
#include "FilePointDisplacement.h"
#include "FilePorosityIndex.h"
#include "FileSnappyHexMeshDict.h"
#include "FileSurfaceFeatureExtractDict.h"
#include "FileU.h"
#include "MainTIDLOXForm.h"
#include "ProcessProject.h"
#include "SharedConstants.h"
#include "WorkflowPage.h"

#include <QFileInfo>
#include <QGridLayout>
#include <QTreeWidget>

// Registers the six pages in workflow order. Each page gets its row button, the handler for its
// edits and its save routine, which receives fresh to tell whether it saves from a tree built
// afresh. Pages 1 to 5 also name the case files they write.
Mesh::Mesh(Ui::MainTIDLOX *ui, ProcessProject *project, QObject *parent)
    : ClassProcess(ui, project, parent)
    , name(NameClass.mesh)
{
    setObjectName(name);
    // The block-mesh page says its own read only state.
    addPage(WorkflowPage::BlockMesh, {ui->btnBlockMesh, [this] { itemChanged_BlockMesh(); },
                                      [this](bool fresh) { return save_BlockMesh(fresh); }});
    // The lambda reads the project's pointers each time it is called, so it yields whichever
    // dictionary objects the project holds at that moment. The geometry, refinement and
    // castellated pages share it.
    const auto snappy = [project] {
        return QList<const ClassFileText *>{project->snappyHexMeshDict, project->surfaceFeatureExtractDict};
    };
    addPage(WorkflowPage::ImportGeometry, {ui->btnImpGeo, [this] { itemChanged_ImportGeometry(); },
                                           [this](bool fresh) { return save_ImportGeometry(fresh); }, snappy});
    addPage(WorkflowPage::Refinement, {ui->btnRefinement, [this] { itemChanged_Refinement(); },
                                       [this](bool fresh) { return save_Refinement(fresh); }, snappy});
    addPage(WorkflowPage::CastellatedMeshControls,
            {ui->btnCastellatedMeshControls, [this] { itemChanged_CastellatedMeshControls(); },
             [this](bool fresh) { return save_CastellatedMeshControls(fresh); }, snappy});
    addPage(WorkflowPage::ExtrudeMesh,
            {ui->btnExtrudeMesh, [this] { itemChanged_ExtrudeMesh(); },
             [this](bool fresh) { return save_ExtrudeMesh(fresh); },
             [project] { return QList<const ClassFileText *>{project->extrudeMeshDict}; }});
    addPage(WorkflowPage::Patches, {ui->btnPatches, [this] { itemChanged_Patches(); },
                                    [this](bool fresh) { return save_Patches(fresh); }, [project] {
                                        return QList<const ClassFileText *>{
                                            project->alphaWater, project->U, project->p_rgh, project->pointDisplacement,
                                            project->porosityIndex};
                                    }});
}

void Mesh::modeVisibleBtnExecution()
{
    // Every step button in the dock is disabled first, so each one below stays off unless its own
    // condition holds.
    setDisabledBtnExecution(ui->dockWidgetBtns);
    const bool idle = !project->running;
    // Each flag builds on the one before: snappy needs meshed, and meshed needs idle. While a run
    // is in progress all five steps stay off, and a null boundary or dictionary object counts as
    // absent.
    const bool meshed = idle && project->boundary && QFileInfo::exists(project->boundary->path());
    const bool snappy = meshed && project->snappyHexMeshDict
                        && QFileInfo::exists(project->snappyHexMeshDict->path());
    setEnabledBtn(ui->btnExecBlockMesh, idle);
    setEnabledBtn(ui->btnExecSurfaceExtract, snappy);
    setEnabledBtn(ui->btnExecSnappyHexMesh, snappy);
    setEnabledBtn(ui->btnExecExtrudeMesh, snappy);
    setEnabledBtn(ui->btnExecCheckMesh, meshed);
}

// --- what the pages share -------------------------------------------------------------------

QString Mesh::notSavedReport(const QString &path, const QString &reason)
{
    // Each Separator.newLine in the reason becomes Separator.blank, and simplified() then trims
    // and collapses whitespace runs. A multi-line reason therefore cannot break the single report
    // line.
    return UserMsg.fileNotSaved + Separator.blank + path + QStringLiteral(": ")
           + QString(reason).replace(Separator.newLine, Separator.blank).simplified() + Separator.newLine;
}

QLayout *Mesh::createForm(const PageForm &form)
{
    // The page index is stored before anything else, because the row-button slots below dispatch
    // on it.
    page = form.index;
    modeVisibleBtnExecution();
    QGridLayout *grid =
        elements.createGridMain(name, this, form.word + Separator.blank + Name_TitleEdit,
                                form.buttons != RowButtons::None, form.buttons == RowButtons::AddCopyRemove,
                                QStringList());
    // A page whose case files were not loaded gets only the frame, with no tree and so no edits to
    // dispatch.
    if (form.lacksFiles())
        return grid;
    grid->addWidget(form.createTree(), 1, 0);
    return grid;
}

QTreeWidget *Mesh::treeUnless(const QString &reason, const std::function<QTreeWidget *()> &build)
{
    // The placeholder tree is returned unconnected, so it sends no edit signals to this panel.
    if (!reason.isEmpty()) {
        support.msgError(reason);
        ui->widgetInputData->hide();
        return tree.createTree(ObjectNames.treeInput, {DataTree.nameLabel, DataTree.unitsLabel, DataTree.valueLabel});
    }
    QTreeWidget *built = build();
    reconnectTree(built);
    return built;
}

void Mesh::markChoice(QTreeWidgetItem *row)
{
    // The colour change must not reach the edit dispatch as an edit.
    QTreeWidget *owner = row->treeWidget();
    tree.disconnectTree(owner, this);
    // Only combo-box and check-box rows are painted. Any other row changes nothing, though the
    // tree is still reconnected.
    if (tree.getItemCbo(row, DataTree.value)) {
        QString choice;
        // The chosen value is read into a local that is then dropped; the call is made for its
        // marking of the row.
        tree.checkValuesCbo(row, choice, QStringList());
    } else if (tree.getItemChk(row, DataTree.value)) {
        bool state = false;
        tree.checkValuesChk(row, state);
    }
    reconnectTree(owner);
}

// --- row buttons of the geometry and refinement pages ------------------------------------

void Mesh::on_btnAddRow_clicked()
{
    // Only the geometry and refinement pages have rows to add or remove; on any other page the
    // button does nothing.
    if (page == WorkflowPage::ImportGeometry)
        setRow_ImportGeometry_Default();
    else if (page == WorkflowPage::Refinement)
        setRow_Refinement_Default();
}

void Mesh::on_btnDeleteRow_clicked()
{
    if (page == WorkflowPage::ImportGeometry)
        delete_ImportGeometry();
    else if (page == WorkflowPage::Refinement)
        delete_Refinement();
}

void Mesh::on_btnCopyRow_clicked()
{
    if (page == WorkflowPage::Refinement)
        setCopy_Refinement();
}

// --- steps ---------------------------------------------------------------------------

void Mesh::on_btnExecBlockMesh_clicked()
{
    executeFuncionsFOAM(CodeExec.blockMesh);
}

void Mesh::on_btnExecSurfaceExtract_clicked()
{
    // Feature extraction is refused while the boundary map is empty, the same check that
    // executeWithRoles makes.
    if (project->isEmptyMapBoundary()) {
        support.msgError(UserMsg.assignPatchNames);
        return;
    }
    // Named before the dictionary is written for the step.
    if (project->refusedByRecord())
        return;
    // The step starts only when the dictionary can list every imported STL surface.
    if (listSurfacesToExtract())
        executeFuncionsFOAM(CodeExec.surfaceFeatureExtract);
}

bool Mesh::listSurfacesToExtract()
{
    QStringList names;
    // Names come from the in-memory snappyHexMeshDict in its order, and surfaces of any other
    // geometry type are left out.
    for (const Geometry &surface : project->snappyHexMeshDict->LstGeometry()) {
        if (surface.type == LstTypeGeometry.triSurfaceMesh)
            names.append(surface.name);
    }
    if (names.isEmpty()) {
        support.msgError(QStringLiteral("No STL surface has been imported (Import Geometry): surfaceFeatureExtract "
                                        "would extract nothing."));
        return false;
    }
    // The file as it stands now, which the user may have edited.
    FileSurfaceFeatureExtractDict *dict = project->surfaceFeatureExtractDict;
    // Loading must come before setSurfaces, or the reload would discard the names just set.
    dict->load();
    dict->setSurfaces(names);
    // A missing file is written with its surfaces as the step starts.
    if (!QFileInfo::exists(dict->path()) || dict->unlistedSurfaces().isEmpty())
        return true;
    // Only an existing file that lacks a surface reaches here. A status of 0 adds its report to
    // the log, and writtenAtOnce judges the same status.
    const int status = dict->save();
    if (status == 0)
        project->writeLog(ui->txtBrowserLog, dict->saveReport(status), 50);
    return writtenAtOnce(dict, status);
}

void Mesh::on_btnExecSnappyHexMesh_clicked()
{
    // snappyHexMesh and extrudeMesh need the patch roles, while blockMesh and checkMesh start
    // without that check.
    executeWithRoles(CodeExec.snappyHexMesh);
}

void Mesh::on_btnExecCheckMesh_clicked()
{
    executeFuncionsFOAM(CodeExec.checkMesh);
}

void Mesh::on_btnExecExtrudeMesh_clicked()
{
    executeWithRoles(CodeExec.extrudeMesh);
}

void Mesh::executeWithRoles(const QString &code)
{
    // When the boundary map is empty, the user is told to assign patch names and the step is not
    // started.
    if (project->isEmptyMapBoundary()) {
        support.msgError(UserMsg.assignPatchNames);
        return;
    }
    executeFuncionsFOAM(code);
}
