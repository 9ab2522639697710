// The Mesh panel: its identity, its pages and the meshing steps.
// The block-mesh page is in MeshBlockMesh.cpp.

#include "Mesh.h"

#include "FileBoundary.h"
#include "FileSnappyHexMeshDict.h"
#include "MainTIDLOXForm.h"
#include "ProcessProject.h"
#include "SharedConstants.h"

#include <QFileInfo>

Mesh::Mesh(Ui::MainTIDLOX *ui, ProcessProject *project, QObject *parent)
    : ClassProcess(ui, project, parent)
    , name(NameClass.mesh)
{
    setObjectName(name);
    addPage(0, {ui->btnBlockMesh, [this] { itemChanged_BlockMesh(); },
                [this](bool fresh) { return save_BlockMesh(fresh); }});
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

// --- steps ---------------------------------------------------------------------------

void Mesh::on_btnExecBlockMesh_clicked()
{
    executeFuncionsFOAM(CodeExec.blockMesh);
}

void Mesh::on_btnExecSurfaceExtract_clicked()
{
    executeWithRoles(CodeExec.surfaceFeatureExtract);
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
