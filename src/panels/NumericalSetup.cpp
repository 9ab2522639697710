// The Numerical Setup panel: its identity, its page table, the two steps,
// the row buttons and what every page shares. The pages are in their own
// files (NumericalSetupPhysics.cpp, NumericalSetupPorous.cpp, ...).

#include "NumericalSetup.h"

#include "ClassFileText.h"
#include "FileBoundary.h"
#include "FileDynamicMeshDict.h"
#include "FileEpsilon.h"
#include "FileFvSchemes.h"
#include "FileFvSolution.h"
#include "FileG.h"
#include "FileK.h"
#include "FileNut.h"
#include "FileOmega.h"
#include "FilePointDisplacement.h"
#include "FilePorosityDict.h"
#include "FilePorosityIndex.h"
#include "FileSetFieldsDict.h"
#include "FileTransportProperties.h"
#include "FileTurbulenceProperties.h"
#include "FileWaveProperties.h"
#include "MainTIDLOXForm.h"
#include "ProcessProject.h"
#include "SharedConstants.h"
#include "WorkflowPage.h"

#include <QComboBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QMainWindow>
#include <QTreeWidget>

// Each page registers its row button, its edit handler, its save and a function listing its files;
// the lists are lambdas over project, so the file objects are read when asked for rather than at
// construction.
NumericalSetup::NumericalSetup(Ui::MainTIDLOX *ui, ProcessProject *project, QObject *parent)
    : ClassProcess(ui, project, parent)
    , name(NameClass.numSetup)
{
    setObjectName(name);
    using Files = QList<const ClassFileText *>;
    addPage(WorkflowPage::FluidsProp, {ui->btnFluidProp, [this] { itemChanged_FluidsProp(); },
                                       [this](bool fresh) { return save_FluidsProp(fresh); },
                                       [project] { return Files{project->transportProperties}; }});
    addPage(WorkflowPage::Gravity, {ui->btnGravity, [this] { itemChanged_Gravity(); },
                                    [this](bool fresh) { return save_Gravity(fresh); },
                                    [project] { return Files{project->g}; }});
    // The wave page (NumericalSetupWaveProp.cpp); a paddle follows the wave.
    addPage(WorkflowPage::WaveProp, {ui->btnWaveProp, [this] { itemChanged_WaveProp(); },
                                     [this](bool fresh) { return save_WaveProp(fresh); },
                                     [project] { return Files{project->waveProperties, project->pointDisplacement}; }});
    addPage(WorkflowPage::DynamicMeshDict, {ui->btnDynamicMeshDict, [this] { itemChanged_DynamicMeshDict(); },
                                            [this](bool fresh) { return save_DynamicMeshDict(fresh); },
                                            [project] { return Files{project->dynamicMeshDict}; }});
    // The turbulence page (NumericalSetupTurbulence.cpp) completes fvSchemes and fvSolution too.
    addPage(WorkflowPage::Turbulence, {ui->btnTurb, [this] { itemChanged_Turbulence(); },
                                       [this](bool fresh) { return save_Turbulence(fresh); }, [project] {
                                           return Files{project->turbulenceProperties, project->k, project->epsilon,
                                                        project->omega, project->nut, project->fvSchemes,
                                                        project->fvSolution};
                                       }});
    addPage(WorkflowPage::Porous, {ui->btnPorous, [this] { itemChanged_Porous(); },
                                   [this](bool fresh) { return save_Porous(fresh); }, [project] {
                                       // setFieldsDict belongs both to this porous page and to the
                                       // initial-water page below.
                                       return Files{project->porosityDict, project->porosityIndex,
                                                    project->setFieldsDict};
                                   }});
    // The mangrove rows are never stored: no edit handler, and a save that writes nothing.
    addPage(WorkflowPage::Mangroves, {ui->btnMangroves, nullptr, [this](bool) { return save_Mangroves(); }});
    addPage(WorkflowPage::InitFields, {ui->btnInitFields, [this] { itemChanged_InitFields(); },
                                       [this](bool fresh) { return save_InitFields(fresh); },
                                       [project] { return Files{project->setFieldsDict}; }});
    addPage(WorkflowPage::FvSchemes, {ui->btnFvSchemes, [this] { itemChanged_FvSchemes(); },
                                      [this](bool fresh) { return save_FvSchemes(fresh); },
                                      [project] { return Files{project->fvSchemes}; }});
    addPage(WorkflowPage::FvSolution, {ui->btnFvSolution, [this] { itemChanged_FvSolution(); },
                                       [this](bool fresh) { return save_FvSolution(fresh); },
                                       [project] { return Files{project->fvSolution}; }});
}

NumericalSetup::~NumericalSetup()
{
    // A QPointer turns null once its window has been deleted on closing, so only the charts still
    // open are deleted here; deleting null does nothing.
    for (const QPointer<QMainWindow> &chart : qAsConst(charts))
        delete chart.data();
}

void NumericalSetup::modeVisibleBtnExecution()
{
    setDisabledBtnExecution(ui->dockWidgetBtns);
    // The boundary object is checked before its path is asked for, so a project without one leaves
    // setFields disabled.
    const bool meshed = project->boundary && QFileInfo::exists(project->boundary->path());
    setEnabledBtn(ui->btnExecSetFields, !project->running && meshed);
}

// --- steps ---------------------------------------------------------------------------

void NumericalSetup::on_btnExecTopoSet_clicked()
{
    // The step runs through the panel's shared executor with topoSet's code;
    // modeVisibleBtnExecution leaves this button disabled.
    executeFuncionsFOAM(CodeExec.topoSet);
}

void NumericalSetup::on_btnExecSetFields_clicked()
{
    executeFuncionsFOAM(CodeExec.setFields);
}

// --- row buttons ---------------------------------------------------------------------

void NumericalSetup::on_btnAddRow_clicked()
{
    // page holds the index openPage stored: porous 11, mangroves 12, initial water 13, fvSchemes
    // 14, fvSolution 15; every other page has no Add action and falls to default.
    switch (page) {
    case 11: setRow_Porous_Default(); break;
    case 12: setRow_Mangroves_Default(); break;
    case 13: setRow_InitFields_Default(); break;
    case 14: setNew_FvSchemes_DivSchemes(); break;
    case 15: setNew_FvSolution_Solver(); break;
    default: break;
    }
}

void NumericalSetup::on_btnDeleteRow_clicked()
{
    // Porous zones, divSchemes entries and solver blocks are removed through their dictionaries,
    // which write at once, and return; any other page only loses its selected tree rows here, with
    // nothing written.
    switch (page) {
    case 11: delete_Porous(); return;
    case 14: delete_FvSchemes(); return;
    case 15: delete_FvSolution(); return;
    default: break;
    }
    QTreeWidget *open = pageTree();
    if (!open)
        return;
    tree.deleteSelectedRows(open);
    reconnectTree(open);
}

void NumericalSetup::itemSelectionChanged()
{
    QTreeWidget *open = pageTree();
    if (!open)
        return;
    QTreeWidgetItem *current = open->currentItem();
    // The row's index within its own level: under a parent its child index, at the top its
    // top-level index, and -1 when no row is current, which hides the buttons.
    const int rowNumber = !current ? -1
                          : current->parent() ? current->parent()->indexOfChild(current)
                                              : open->indexOfTopLevelItem(current);
    reconnectTree(open);
    // Only a page whose frame built the Add/Remove widget finds it; index 7, whether a top-level
    // row or a child of any row, shows it, and every other index hides it.
    if (QWidget *rowButtons = elements.getWidget(ui->widgetInputData, ObjectNames.widgetComboBoxAdd))
        rowButtons->setVisible(rowNumber == 7);
}

// --- what the pages share ----------------------------------------------------------------

QGridLayout *NumericalSetup::openPage(int index, const QString &word, bool rowButtons, const QStringList &addList)
{
    // page is what the Add and Remove handlers switch on; it is set before the action bar is
    // refreshed and the frame built.
    page = index;
    modeVisibleBtnExecution();
    return elements.createGridMain(name, this, word + Separator.blank + Name_TitleEdit, rowButtons, false, addList);
}

// Only the existence of the boundary file counts, not its content, so project->boundary must
// already be set; the message names just the file, not its folder, with joint between the
// blockMesh sentence and the missing-file sentence.
bool NumericalSetup::lacksMesh(bool quiet, const QString &joint) const
{
    const QString path = project->boundary->path();
    if (QFileInfo::exists(path))
        return false;
    if (!quiet)
        support.msgError(UserMsg.runBlockMeshForPatches + joint + UserMsg.fileNotExist + QStringLiteral(" (")
                         + QFileInfo(path).fileName() + QStringLiteral(")."));
    return true;
}

QTreeWidget *NumericalSetup::meshlessTree()
{
    // Hiding the input area also hides the widgets that itemSelectionChanged and addList look up
    // inside it; the tree gets name, units and value columns and no rows.
    ui->widgetInputData->setVisible(false);
    return tree.createTree(QString(), {DataTree.nameLabel, DataTree.unitsLabel, DataTree.valueLabel});
}

QComboBox *NumericalSetup::addList() const
{
    // Looked up by object name inside the input area, so it is null on a page whose frame built no
    // add list.
    return elements.getCbo(ui->widgetInputData, ObjectNames.cboAdd);
}
