// The Mesh panel: its identity, its pages, the row buttons and the meshing
// steps. Each page is in its own file: MeshBlockMesh.cpp, MeshImportGeometry.cpp,
// MeshRefinement.cpp, MeshCastellatedMeshControls.cpp, MeshExtrudeMesh.cpp and
// MeshPatches.cpp.

#include "Mesh.h"

#include "FileBoundary.h"
#include "FileSnappyHexMeshDict.h"
#include "FileSurfaceFeatureExtractDict.h"
#include "MainTIDLOXForm.h"
#include "ProcessProject.h"
#include "SharedConstants.h"

#include <QFileInfo>
#include <QGridLayout>
#include <QTreeWidget>

Mesh::Mesh(Ui::MainTIDLOX *ui, ProcessProject *project, QObject *parent)
    : ClassProcess(ui, project, parent)
    , name(NameClass.mesh)
{
    setObjectName(name);
    addPage(0, {ui->btnBlockMesh, [this] { itemChanged_BlockMesh(); },
                [this](bool fresh) { return save_BlockMesh(fresh); }});
    addPage(1, {ui->btnImpGeo, [this] { itemChanged_ImportGeometry(); },
                [this](bool fresh) { return save_ImportGeometry(fresh); }});
    addPage(2, {ui->btnRefinement, [this] { itemChanged_Refinement(); },
                [this](bool fresh) { return save_Refinement(fresh); }});
    addPage(3, {ui->btnCastellatedMeshControls, [this] { itemChanged_CastellatedMeshControls(); },
                [this](bool fresh) { return save_CastellatedMeshControls(fresh); }});
    addPage(4, {ui->btnExtrudeMesh, [this] { itemChanged_ExtrudeMesh(); },
                [this](bool fresh) { return save_ExtrudeMesh(fresh); }});
    addPage(5, {ui->btnPatches, [this] { itemChanged_Patches(); },
                [this](bool fresh) { return save_Patches(fresh); }});
}

void Mesh::modeVisibleBtnExecution()
{
    setDisabledBtnExecution(ui->dockWidgetBtns);
    const bool idle = !project->running;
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
    return UserMsg.fileNotSaved + Separator.blank + path + QStringLiteral(": ")
           + QString(reason).replace(Separator.newLine, Separator.blank).simplified() + Separator.newLine;
}

QLayout *Mesh::createForm(const PageForm &form)
{
    page = form.index;
    modeVisibleBtnExecution();
    QGridLayout *grid =
        elements.createGridMain(name, this, form.word + Separator.blank + Name_TitleEdit,
                                form.buttons != RowButtons::None, form.buttons == RowButtons::AddCopyRemove,
                                QStringList());
    if (form.lacksFiles())
        return grid;
    grid->addWidget(form.createTree(), 1, 0);
    return grid;
}

QTreeWidget *Mesh::treeUnless(const QString &reason, const std::function<QTreeWidget *()> &build)
{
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
    if (tree.getItemCbo(row, DataTree.value)) {
        QString choice;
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
    if (page == 1)
        setRow_ImportGeometry_Default();
    else if (page == 2)
        setRow_Refinement_Default();
}

void Mesh::on_btnDeleteRow_clicked()
{
    if (page == 1)
        delete_ImportGeometry();
    else if (page == 2)
        delete_Refinement();
}

void Mesh::on_btnCopyRow_clicked()
{
    if (page == 2)
        setCopy_Refinement();
}

// --- steps ---------------------------------------------------------------------------

void Mesh::on_btnExecBlockMesh_clicked()
{
    executeFuncionsFOAM(CodeExec.blockMesh);
}

void Mesh::on_btnExecSurfaceExtract_clicked()
{
    if (project->isEmptyMapBoundary()) {
        support.msgError(UserMsg.assignPatchNames);
        return;
    }
    if (listSurfacesToExtract())
        executeFuncionsFOAM(CodeExec.surfaceFeatureExtract);
}

bool Mesh::listSurfacesToExtract()
{
    QStringList names;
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
    dict->load();
    dict->setSurfaces(names);
    // A missing file is written with its surfaces as the step starts.
    if (!QFileInfo::exists(dict->path()) || dict->unlistedSurfaces().isEmpty())
        return true;
    const int status = dict->save();
    if (status == 0)
        project->writeLog(ui->txtBrowserLog, dict->saveReport(status), 50);
    return writtenAtOnce(dict, status);
}

void Mesh::on_btnExecSnappyHexMesh_clicked()
{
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
    if (project->isEmptyMapBoundary()) {
        support.msgError(UserMsg.assignPatchNames);
        return;
    }
    executeFuncionsFOAM(code);
}
