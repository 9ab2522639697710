// The workflow tree: its five groups open one at a time, each row opens one
// page of one panel in the central area, and two of its check boxes write
// their case file at once.
#include "MainTIDLOX.h"

#include "BusyCursor.h"
#include "ClassFileText.h"
#include "FileAlphaWater.h"
#include "FileControlDict.h"
#include "FileDecomposeParDict.h"
#include "FileDynamicMeshDict.h"
#include "FileEpsilon.h"
#include "FileExtrudeMeshDict.h"
#include "FileFvSchemes.h"
#include "FileFvSolution.h"
#include "FileG.h"
#include "FileK.h"
#include "FileNut.h"
#include "FileOmega.h"
#include "FileP_rgh.h"
#include "FilePointDisplacement.h"
#include "FilePorosityDict.h"
#include "FilePorosityIndex.h"
#include "FileSampleDict.h"
#include "FileSetFieldsDict.h"
#include "FileSnappyHexMeshDict.h"
#include "FileSurfaceFeatureExtractDict.h"
#include "FileTransportProperties.h"
#include "FileU.h"
#include "FileTurbulenceProperties.h"
#include "FileWaveProperties.h"
#include "Mesh.h"
#include "NumericalSetup.h"
#include "NumericalSimulation.h"
#include "PostProcess.h"
#include "PreProcess.h"
#include "ProcessProject.h"
#include "SharedConstants.h"
#include "ui_MainTIDLOX.h"
#include "WorkAside.h"
#include "WorkflowPage.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QLayout>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QSignalBlocker>

namespace {

constexpr int AccordionMilliseconds = 500;

/// Ends the growth of \a body where it stands: a group closed or opened
/// again while it grows is left to its layout.
void stopGrowing(QWidget *body)
{
    const QList<QPropertyAnimation *> running = body->findChildren<QPropertyAnimation *>(QString(), Qt::FindDirectChildrenOnly);
    for (QPropertyAnimation *animation : running)
        animation->stop();
}

/// While \a body grows its rows keep their full height and are uncovered
/// from the top (the body's own layout would squeeze them into the growing
/// height, drawing their texts over each other). When it has grown, or was
/// stopped, the tree lays the body out again at its full width.
void revealRows(QWidget *body, QPropertyAnimation *growth)
{
    QLayout *rows = body->layout();
    QLayout *tree = body->parentWidget() ? body->parentWidget()->layout() : nullptr;
    if (!rows || !tree)
        return;
    body->resize(growth->endValue().toSize());
    rows->activate();
    rows->setEnabled(false);
    QObject::connect(growth, &QAbstractAnimation::stateChanged, rows, [rows, tree](QAbstractAnimation::State state) {
        if (state != QAbstractAnimation::Stopped)
            return;
        rows->setEnabled(true);
        tree->invalidate();
        tree->activate();
    });
}

} // namespace

// ------------------------------------------------------------------ groups

void MainTIDLOX::expandGroup(QPushButton *header, QWidget *body, bool expand)
{
    for (QWidget *groupBody : groupBodies())
        stopGrowing(groupBody);
    setCollapseSubMenu();
    body->setVisible(expand);
    setIconPanelOptionsFirstLevel(expand, header);
    support.effectAccordionWidget(expand, body, EffectAccordionValues.vert, AccordionMilliseconds);
    const QList<QPropertyAnimation *> growing = body->findChildren<QPropertyAnimation *>(QString(), Qt::FindDirectChildrenOnly);
    if (!growing.isEmpty())
        revealRows(body, growing.last());
}

void MainTIDLOX::setExpand_Mesh(bool expand)
{
    expandGroup(ui->btnMesh, ui->widget_Mesh_SubMenu, expand);
}

void MainTIDLOX::setExpand_NumSetup(bool expand)
{
    expandGroup(ui->btnNumSetup, ui->widget_NumSetup_SubMenu, expand);
}

void MainTIDLOX::setExpand_Preprocess(bool expand)
{
    expandGroup(ui->btnPreProcess, ui->widget_PreProcess_SubMenu, expand);
}

void MainTIDLOX::setExpand_NumSim(bool expand)
{
    expandGroup(ui->btnNumSim, ui->widget_NumSim_SubMenu, expand);
}

void MainTIDLOX::setExpand_Postprocess(bool expand)
{
    expandGroup(ui->btnPostProcess, ui->widget_PostProcess_SubMenu, expand);
}

// A group is open while a widget of its body shows in the tree.
void MainTIDLOX::on_btnMesh_clicked()
{
    setExpand_Mesh(!ui->widget_Mesh_SubMenu->isVisibleTo(ui->dockWidgetPanelOptions));
}

void MainTIDLOX::on_btnNumSetup_clicked()
{
    setExpand_NumSetup(!ui->btnFluidProp->isVisibleTo(ui->dockWidgetPanelOptions));
}

void MainTIDLOX::on_btnPreProcess_clicked()
{
    setExpand_Preprocess(!ui->chkPreLineProbes->isVisibleTo(ui->dockWidgetPanelOptions));
}

void MainTIDLOX::on_btnNumSim_clicked()
{
    setExpand_NumSim(!ui->btnParameters->isVisibleTo(ui->dockWidgetPanelOptions));
}

void MainTIDLOX::on_btnPostProcess_clicked()
{
    setExpand_Postprocess(!ui->btnPostPunProbes->isVisibleTo(ui->dockWidgetPanelOptions));
}

void MainTIDLOX::setExpand_SnappyHexMesh(bool expand)
{
    for (QWidget *row : {ui->widgetImpGeo, ui->widgetRefinement, ui->widgetCastellatedMeshControls})
        row->setVisible(expand);
    setIconPanelOptionsFirstLevel(expand, ui->btnSnappyHexMesh);
}

void MainTIDLOX::on_btnSnappyHexMesh_clicked()
{
    setExpand_SnappyHexMesh(!ui->btnImpGeo->isVisibleTo(ui->dockWidgetPanelOptions));
}

// ------------------------------------------------------------ row selection

bool MainTIDLOX::setSelectedBtnPanel(QWidget *row)
{
    if (!project || project->pathGlobalProject().isEmpty()) {
        ui->widgetInputData->hide();
        support.msgError(UserMsg.projectNotLoaded);
        return true;
    }
    setStyleDefaultPanelOptions();
    auto *button = row->findChild<QPushButton *>();
    if (button)
        button->setStyleSheet(StyleSheet.rowButton);
    for (QWidget *widget : {row, ui->widgetPanel, ui->widgetMainData})
        widget->setStyleSheet(StyleSheet.selectedRow);
    ui->widgetMainData->show();
    ui->widgetInputData->show();
    elements.deleteWidget(ui->widgetInputData);
    support.changeIconSave(button && button->text().contains(KeySave),
                           ui->btnSaveAll->accessibleName() == AccessibleName.changeAll, ui->dockWidgetBtns);
    return false;
}

QPushButton *MainTIDLOX::selectedBtnPanel() const
{
    QPushButton *selected = nullptr;
    const QList<QPushButton *> buttons = ui->dockWidgetPanelOptions->findChildren<QPushButton *>();
    for (QPushButton *button : buttons) {
        if (button->styleSheet() == StyleSheet.rowButton)
            selected = button;
    }
    return selected;
}

// ------------------------------------------------------------------- pages

void MainTIDLOX::openPage(QWidget *row, const ClassProcess *panel, const std::function<QLayout *()> &build,
                          const std::function<void()> &afterInstall)
{
    const BusyCursor busy;
    if (setSelectedBtnPanel(row) || !panel)
        return;
    // A big file a page reads (its copy as on disk) is read aside, the window painting.
    QLayout *page = nullptr;
    {
        const ClassFileText::BigReadsAside aside(WorkAside::readingIn(this));
        page = build();
    }
    // A file written at once since (an imported surface) shows in the boxes.
    showCaseBoxes();
    if (!page)
        return;
    if (project)
        ClassProcess::showReadOnly(page, project->pathGlobalProject(), panel->openPageFiles(),
                                   row == ui->widgetPatches ? ClassProcess::ReadOnlyRows::OfEachField
                                                            : ClassProcess::ReadOnlyRows::All);
    ui->widgetInputData->setLayout(page);
    if (afterInstall)
        afterInstall();
}

void MainTIDLOX::on_btnBlockMesh_clicked()
{
    openPage(ui->widgetBlockMesh, mesh, [this] { return mesh->createForm_BlockMesh(viewer); });
}

void MainTIDLOX::on_btnImpGeo_clicked()
{
    openPage(ui->widgetImpGeo, mesh, [this] { return mesh->createForm_ImportGeometry(viewer); });
}

void MainTIDLOX::on_btnRefinement_clicked()
{
    openPage(ui->widgetRefinement, mesh, [this] { return mesh->createForm_Refinement(viewer); });
}

void MainTIDLOX::on_btnCastellatedMeshControls_clicked()
{
    openPage(ui->widgetCastellatedMeshControls, mesh, [this] { return mesh->createForm_CastellatedMeshControls(); });
}

void MainTIDLOX::on_btnExtrudeMesh_clicked()
{
    openPage(ui->widgetExtrudeMesh, mesh, [this] { return mesh->createForm_ExtrudeMesh(); });
}

void MainTIDLOX::on_btnPatches_clicked()
{
    openPage(ui->widgetPatches, mesh, [this] { return mesh->createForm_Patches(); });
}

void MainTIDLOX::on_btnFluidProp_clicked()
{
    openPage(ui->widgetFluidProp, numericalSetup, [this] { return numericalSetup->createForm_FluidsProp(); });
}

void MainTIDLOX::on_btnGravity_clicked()
{
    openPage(ui->widgetGravity, numericalSetup, [this] { return numericalSetup->createForm_Gravity(); });
}

void MainTIDLOX::on_btnWaveProp_clicked()
{
    openPage(ui->widgetWaveProp, numericalSetup, [this] { return numericalSetup->createForm_WaveProp(); },
             [this] {
                 // The wave-theory chart places the wave by its depth.
                 QPushButton *chart = elements.getBtn(ui->widgetInputData, ObjectNames.btnWaveTheoryRange);
                 if (chart && project->waveProperties)
                     chart->setEnabled(project->waveProperties->waveGeneration().waterDepthSet);
             });
}

void MainTIDLOX::on_btnTurb_clicked()
{
    openPage(ui->widgetTurb, numericalSetup, [this]() -> QLayout * {
        QLayout *page = numericalSetup->createForm_Turbulence();
        // An empty page (its files missing, already reported) leaves the
        // central area empty. Opening the page is no edit: the box keeps
        // saying what the file says.
        if (page->count() == 0) {
            delete page;
            return nullptr;
        }
        return page;
    });
}

void MainTIDLOX::on_btnPorous_clicked()
{
    openPage(ui->widgetPorous, numericalSetup,
             [this] { return numericalSetup->createForm_Porous(viewer, ui->chkPorous); });
}

void MainTIDLOX::on_btnMangroves_clicked()
{
    // The page writes no file: opening it ticks nothing.
    openPage(ui->widgetMangroves, numericalSetup, [this] { return numericalSetup->createForm_Mangroves(); });
}

void MainTIDLOX::on_btnInitFields_clicked()
{
    openPage(ui->widgetInitFields, numericalSetup, [this] { return numericalSetup->createForm_InitFields(viewer); });
}

void MainTIDLOX::on_btnFvSchemes_clicked()
{
    openPage(ui->widgetFvSchemes, numericalSetup, [this] { return numericalSetup->createForm_FvSchemes(); },
             [this] {
                 // The add bar shows only while the row that takes entries is selected.
                 if (QWidget *addBar = elements.getWidget(ui->widgetInputData, ObjectNames.widgetComboBoxAdd))
                     addBar->hide();
             });
}

void MainTIDLOX::on_btnFvSolution_clicked()
{
    openPage(ui->widgetFvSolution, numericalSetup, [this] { return numericalSetup->createForm_FvSolution(); });
}

void MainTIDLOX::on_btnDynamicMeshDict_clicked()
{
    openPage(ui->widgetDynamicMeshDict, numericalSetup,
             [this] { return numericalSetup->createForm_DynamicMeshDict(); });
}

void MainTIDLOX::on_btnParameters_clicked()
{
    openPage(ui->widgetParameters, numericalSimulation,
             [this] { return numericalSimulation->createForm_Parameters(); });
}

void MainTIDLOX::on_btnSimulation_clicked()
{
    openPage(ui->widgetSimulation, numericalSimulation,
             [this] { return numericalSimulation->createForm_Simulation(); });
}

void MainTIDLOX::on_btnPerformance_clicked()
{
    openPage(ui->widgetPerformance, numericalSimulation,
             [this] { return numericalSimulation->createForm_Performance(); });
}

void MainTIDLOX::on_btnResiduals_clicked()
{
    openPage(ui->widgetResiduals, numericalSimulation,
             [this] { return numericalSimulation->createForm_Residuals(); });
}

void MainTIDLOX::on_btnPrePunProbes_clicked()
{
    openPage(ui->widgetPrePunProbes, preProcess,
             [this] { return preProcess->createForm_PunProbes(viewer, ui->chkPrePunProbes); },
             [this] { preProcess->connection_PunProbes(); });
}

void MainTIDLOX::on_btnPreLineProbes_clicked()
{
    openPage(ui->widgetPreLineProbes, preProcess,
             [this] { return preProcess->createForm_LineProbes(viewer, ui->chkPreLineProbes); },
             [this] { preProcess->connection_LineProbes(); });
}

void MainTIDLOX::on_btnPreForces_clicked()
{
    openPage(ui->widgetPreForces, preProcess, [this] { return preProcess->createForm_Forces(ui->chkPreForces); });
}

void MainTIDLOX::on_btnPrePress_clicked()
{
    openPage(ui->widgetPrePress, preProcess, [this] { return preProcess->createForm_Press(ui->chkPrePress); });
}

void MainTIDLOX::on_btnPostPunProbes_clicked()
{
    openPage(ui->widgetPostPunProbes, postProcess, [this] { return postProcess->setForm_PunProbes(viewer); });
}

void MainTIDLOX::on_btnPostLineProbes_clicked()
{
    openPage(ui->widgetPostLineProbes, postProcess, [this] { return postProcess->setForm_LineProbes(viewer); });
}

void MainTIDLOX::on_btnPostForces_clicked()
{
    openPage(ui->widgetPostForces, postProcess, [this] { return postProcess->setForm_Forces(); });
}

// ------------------------------------------------------- tree check boxes

void MainTIDLOX::revertCheck(QCheckBox *check, bool checked, const QString &report)
{
    {
        const QSignalBlocker quiet(check);
        check->setChecked(checked);
    }
    const QString reason = report.trimmed();
    if (!reason.isEmpty())
        support.msgError(reason);
}

void MainTIDLOX::showCaseBoxes()
{
    // What the file says, not the page: an unsaved model choice ticks nothing.
    bool turbulent = false;
    if (project && project->turbulenceProperties && QFileInfo::exists(project->turbulenceProperties->path())) {
        FileTurbulenceProperties onDisk(project->pathGlobalProject());
        turbulent = onDisk.load() == 0 && onDisk.simulationType() != onDisk.nameLaminar;
    }
    const bool snappy = project && project->snappyHexMeshDict && QFileInfo::exists(project->snappyHexMeshDict->path());
    for (const auto &box : {qMakePair(ui->chkTurb, turbulent), qMakePair(ui->chkSnappyHexMesh, snappy)}) {
        const QSignalBlocker quiet(box.first);
        box.first->setChecked(box.second);
    }
}

void MainTIDLOX::on_chkTurb_stateChanged(int state)
{
    if (!project || !project->turbulenceProperties)
        return;
    if (state != Qt::Unchecked) {
        // A model is chosen and saved on the page; until then the file is laminar.
        showCaseBoxes();
        if (!ui->chkTurb->isChecked())
            on_btnTurb_clicked();
        return;
    }
    FileTurbulenceProperties *turbulence = project->turbulenceProperties;
    // Without the file only the held type changes; nothing is written.
    const int status = turbulence->setSimulationTypeDefault();
    if (status != 0) {
        revertCheck(ui->chkTurb, true, turbulence->saveReport(status));
        return;
    }
    // The page, when shown, says laminar too.
    if (numericalSetup && pageKey() == numericalSetup->nameClass() && numericalSetup->pageIndex() == WorkflowPage::Turbulence)
        on_btnTurb_clicked();
}

void MainTIDLOX::on_chkFreeSurface_stateChanged(int state)
{
    if (!preProcess)
        return;
    const BusyCursor busy;
    // A written block is reported nowhere; one that could not be written
    // (the panel may have said why already) puts the box back.
    const QString report = preProcess->save_FreeSurfaces(state);
    if (ClassFileText::isFailedReport(report))
        revertCheck(ui->chkFreeSurface, state != Qt::Checked, report);
}
