// The Numerical Simulation panel: its identity, its page table, the two
// steps, and the Parameters and Simulation pages. The chart pages are in
// NumericalSimulationCharts.cpp.

#include "NumericalSimulation.h"

#include "FileControlDict.h"
#include "FileDecomposeParDict.h"
#include "MainTIDLOXForm.h"
#include "PageBuilder.h"
#include "ParametersPage.h"
#include "ProcessProject.h"
#include "SharedConstants.h"
#include "SimulationPage.h"
#include "SimulationRows.h"
#include "WorkflowPage.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QTreeWidget>

// The constructor registers two editable pages, and runLog reads the project's execution log file.
// Each addPage entry pairs the page's button with its change handler, its save function (given the
// fresh flag) and a list of project files. The Parameters page lists only controlDict. The
// Simulation page also lists decomposeParDict, the same files that createForm_ and save_ check
// with lacksFiles.
NumericalSimulation::NumericalSimulation(Ui::MainTIDLOX *ui, ProcessProject *project, QObject *parent)
    : ClassProcess(ui, project, parent)
    , name(NameClass.numSim)
    , keyDeltaT(QStringLiteral("deltaT"))
    , nameRealExecutionClock(QStringLiteral("Real ExecutionClock"))
    , nameExecutionClock(QStringLiteral("ExecutionClock"))
    , nameResiduals(QStringLiteral("residuals"))
    , runLog(project->pathFileExecLog())
{
    setObjectName(name);
    addPage(WorkflowPage::Parameters,
            {ui->btnParameters, [this] { itemChanged_Parameters(); },
             [this](bool fresh) { return save_Parameters(fresh); },
             [project] { return QList<const ClassFileText *>{project->controlDict}; }});
    addPage(WorkflowPage::Simulation,
            {ui->btnSimulation, [this] { itemChanged_Simulation(); },
             [this](bool fresh) { return save_Simulation(fresh); },
             [project] { return QList<const ClassFileText *>{project->controlDict, project->decomposeParDict}; }});
    // The chart pages have nothing to edit or save.
}

void NumericalSimulation::modeVisibleBtnExecution(bool editable)
{
    // All execution buttons are switched off first. Save and Save All are only ever switched off
    // here, never on, so an editable page leaves them as they were.
    setDisabledBtnExecution(ui->dockWidgetBtns);
    if (!editable) {
        setEnabledBtn(ui->btnSave, false);
        setEnabledBtn(ui->btnSaveAll, false);
    }
    // decomposePar and run come back only while the project has no run in progress, so a second
    // run cannot be started from any page of this panel.
    const bool idle = !project->running;
    setEnabledBtn(ui->btnExecDecomposePar, idle);
    setEnabledBtn(ui->btnExecRun, idle);
}

QGridLayout *NumericalSimulation::openPage(int index, const QString &title, bool editable)
{
    // The page index is set before the action bar and the frame are built, so both see the page
    // being opened.
    page = index;
    modeVisibleBtnExecution(editable);
    return elements.createGridMain(name, this, title, false, false, QStringList());
}

// --- steps ---------------------------------------------------------------------------

void NumericalSimulation::on_btnExecDecomposePar_clicked()
{
    // decomposePar goes straight to executeFuncionsFOAM, so it gets neither the Stop-only action
    // bar nor the chart following that startStep gives the run.
    executeFuncionsFOAM(CodeExec.decomposePar);
}

void NumericalSimulation::on_btnExecRun_clicked()
{
    startStep(CodeExec.run);
}

bool NumericalSimulation::startStep(const QString &stepCode)
{
    // A failed start returns false with the action bar untouched. The member code tells which step
    // actually started, and that can differ from stepCode.
    if (!executeFuncionsFOAM(stepCode))
        return false;
    // A run that asked for other steps first starts once they have ended.
    if (code != CodeExec.run)
        return true;
    // During the run only Stop is usable.
    ui->dockWidgetBtns->setEnabled(true);
    // Every execution button is disabled before Stop is enabled, so Stop ends up as the only one
    // usable; the reverse order would leave Stop off.
    setDisabledBtnExecution(ui->dockWidgetBtns);
    setEnabledBtn(ui->btnExecStopSimulation, true);
    // followRun does nothing unless a run is in progress and a Performance or Residuals chart page
    // is open.
    followRun();
    return true;
}

void NumericalSimulation::on_btnAddRow_clicked()
{
}

void NumericalSimulation::on_btnDeleteRow_clicked()
{
}

// --- Parameters page (16) -------------------------------------------------------------

QLayout *NumericalSimulation::createForm_Parameters()
{
    QGridLayout *grid = openPage(WorkflowPage::Parameters, QStringLiteral("Parameters ") + Name_TitleEdit, true);
    // When controlDict is missing from the system folder, the titled frame is returned with no
    // tree in it.
    if (lacksFiles({project->controlDict}, NameFolder.system))
        return grid;
    grid->addWidget(createTree_Parameters(), 1, 0);
    return grid;
}

QTreeWidget *NumericalSimulation::createTree_Parameters()
{
    // A second controlDict is loaded from the project folder, so the builder receives both the
    // edited copy in memory and the one on disk.
    FileControlDict onDisk(project->pathGlobalProject());
    onDisk.load();
    QTreeWidget *parameters = ParametersPage().build(*project->controlDict, onDisk);
    // These lambdas capture by reference, which is fine because they are only called inside this
    // function while parameters is alive.
    const auto comboOf = [&](int row) { return tree.getItemCbo(parameters->topLevelItem(row), DataTree.value); };
    const auto checkOf = [&](int row) { return tree.getItemChk(parameters->topLevelItem(row), DataTree.value); };

    // StartFrom first enables or disables its StartTime child and then revalidates. The four
    // combos after it only revalidate.
    connectComboRow(comboOf(SimulationRows::StartFrom),
                    [this](const QString &text) { itemChanged_startFrom(text); });
    for (int row : {SimulationRows::WriteControl, SimulationRows::WriteFormat, SimulationRows::WriteCompression,
                    SimulationRows::TimeFormat})
        connectComboRow(comboOf(row), [this](const QString &) { itemChanged_Parameters(); });
    connectCheckRow(checkOf(SimulationRows::RunTimeModifiable), [this](int) { stateChanged_chkRunTimeModifiable(); });
    connectCheckRow(checkOf(SimulationRows::AdjustTimeStep), [this](int) { stateChanged_chkAdjustTimeStep(); });
    connectCheckRow(checkOf(SimulationRows::Residuals), [this](int) { stateChanged_chkResiduals(); });
    // reconnectTree runs once all row connections are made, on the finished tree.
    reconnectTree(parameters);
    return parameters;
}

void NumericalSimulation::itemChanged_Parameters()
{
    // controlDict's checkValues_Parameters judges the whole tree, and acceptEdit receives its
    // result together with the page's button.
    acceptEdit([this](QTreeWidget *parameters) { return project->controlDict->checkValues_Parameters(parameters); },
               ui->btnParameters);
}

void NumericalSimulation::itemChanged_startFrom(const QString &currentText)
{
    QTreeWidget *parameters = pageTree();
    if (!parameters)
        return;
    // StartTime is a child of the StartFrom row, not a top-level row.
    QTreeWidgetItem *startTime = parameters->topLevelItem(SimulationRows::StartFrom)->child(SimulationRows::StartTime);
    // Only the first entry of lstStartFrom makes StartTime editable; any other choice disables the
    // row.
    PageBuilder::enable(startTime, currentText == project->controlDict->lstStartFrom.first());
    // The tree is reconnected after the row's enabled state changes and before revalidating.
    reconnectTree(parameters);
    itemChanged_Parameters();
}

// The check boxes act on their own row (connectCheckRow made it current).
void NumericalSimulation::stateChanged_chkRunTimeModifiable()
{
    itemChanged_Parameters();
}

void NumericalSimulation::stateChanged_chkAdjustTimeStep()
{
    itemChanged_Parameters();
}

void NumericalSimulation::stateChanged_chkResiduals()
{
    itemChanged_Parameters();
}

QString NumericalSimulation::save_Parameters(bool fresh)
{
    // With controlDict missing, the save returns an empty report and writes nothing.
    if (lacksFiles({project->controlDict}, NameFolder.system))
        return QString();
    // saveFromTree receives a builder for a new tree, used according to fresh, and the writer,
    // which turns save_Parameters' count into a report through saveReport.
    return saveFromTree(fresh, [this] { return createTree_Parameters(); },
                        [this](QTreeWidget *parameters) {
                            FileControlDict *control = project->controlDict;
                            return control->saveReport(control->save_Parameters(parameters));
                        });
}

// --- Simulation page (17) -------------------------------------------------------------

QLayout *NumericalSimulation::createForm_Simulation()
{
    QGridLayout *grid = openPage(WorkflowPage::Simulation, QStringLiteral("Simulation ") + Name_TitleEdit, true);
    if (lacksFiles({project->controlDict, project->decomposeParDict}, NameFolder.system))
        return grid;
    // The page never offers more pieces than the mesh has cells.
    const bool lowered = fitDecompositionToMesh();
    // The tree is built after fitDecompositionToMesh, so it already shows any lowered piece
    // counts.
    grid->addWidget(createTree_Simulation(), 1, 0);
    // Pieces lowered to fit the mesh are a change the file does not hold yet.
    if (lowered)
        markPage(ui->btnSimulation, true);
    return grid;
}

QTreeWidget *NumericalSimulation::createTree_Simulation()
{
    FileControlDict controlOnDisk(project->pathGlobalProject());
    controlOnDisk.load();
    FileDecomposeParDict decomposeOnDisk(project->pathGlobalProject());
    decomposeOnDisk.load();
    // The project's stored execution type is passed in alongside both files from memory and from
    // disk.
    QTreeWidget *simulation = SimulationPage().build(*project->controlDict, controlOnDisk, *project->decomposeParDict,
                                                     decomposeOnDisk, project->executionType());
    // The ExecutionType row carries the Method, the three axis counts and NumberOfSubdomains as
    // its children.
    QTreeWidgetItem *execution = simulation->topLevelItem(SimulationRows::ExecutionType);
    // Application only revalidates. Execution type and method first rearrange the decomposition
    // rows.
    connectComboRow(tree.getItemCbo(simulation->topLevelItem(SimulationRows::Application), DataTree.value),
                    [this](const QString &) { itemChanged_Simulation(); });
    connectComboRow(tree.getItemCbo(execution, DataTree.value),
                    [this](const QString &text) { itemChanged_ExecutionType(text); });
    connectComboRow(tree.getItemCbo(execution->child(SimulationRows::Method), DataTree.value),
                    [this](const QString &text) { itemChanged_Method(text); });
    reconnectTree(simulation);
    return simulation;
}

void NumericalSimulation::itemChanged_ExecutionType(const QString &execType)
{
    QTreeWidget *simulation = pageTree();
    if (!simulation)
        return;
    QTreeWidgetItem *method = simulation->topLevelItem(SimulationRows::ExecutionType)->child(SimulationRows::Method);
    // The new execution type is paired with the method currently shown in the tree.
    SimulationPage::showDecomposition(simulation, execType, tree.getValueCbo(method, DataTree.value));
    reconnectTree(simulation);
    itemChanged_Simulation();
}

void NumericalSimulation::itemChanged_Method(const QString &method)
{
    QTreeWidget *simulation = pageTree();
    if (!simulation)
        return;
    QTreeWidgetItem *execution = simulation->topLevelItem(SimulationRows::ExecutionType);
    // The new method is paired with the execution type currently shown in the tree.
    SimulationPage::showDecomposition(simulation, tree.getValueCbo(execution, DataTree.value), method);
    reconnectTree(simulation);
    itemChanged_Simulation();
}

void NumericalSimulation::itemChanged_Simulation()
{
    QTreeWidget *simulation = pageTree();
    if (!simulation)
        return;
    QTreeWidgetItem *execution = simulation->topLevelItem(SimulationRows::ExecutionType);
    const QString execType = tree.getValueCbo(execution, DataTree.value);
    const QString method = tree.getValueCbo(execution->child(SimulationRows::Method), DataTree.value);
    // Only a false result from checkValues_Application goes on to write the execution type and
    // check the decomposition. Otherwise the tree is just reconnected.
    if (!project->controlDict->checkValues_Application(simulation)) {
        // The execution type is a project setting: it is written at once.
        QComboBox *choice = tree.getItemCbo(execution, DataTree.value);
        // When settingWritten returns false, the decomposition rows are shown again for the
        // execution type the project still holds. The function then returns without checking
        // decomposeParDict.
        if (!settingWritten(project->loadExecutionType(execType, true), choice, project->executionType())) {
            SimulationPage::showDecomposition(simulation, project->executionType(), method);
            reconnectTree(simulation);
            return;
        }
        // The edited row first, so the product is taken of accepted counts.
        if (!project->decomposeParDict->checkValues(simulation)) {
            // With simple or hierarchical, the subdomain count is rewritten as the product of the
            // three counts before the page is marked changed.
            if (FileDecomposeParDict::cutsByPieces(method))
                setSubdomainsToProduct(simulation);
            markPage(ui->btnSimulation, true);
        }
    }
    reconnectTree(simulation);
}

void NumericalSimulation::setSubdomainsToProduct(QTreeWidget *simulationTree)
{
    QTreeWidgetItem *execution = simulationTree->topLevelItem(SimulationRows::ExecutionType);
    // With counts 2, 3 and 4 the product is 24. A count that is not a number reads as 0, which
    // makes the product 0. The loop relies on DecomposeX to DecomposeZ being consecutive child
    // indices.
    int product = 1;
    for (int axis = SimulationRows::DecomposeX; axis <= SimulationRows::DecomposeZ; ++axis)
        product *= tree.getValueItem(execution->child(axis), DataTree.value).toInt();
    QTreeWidgetItem *count = execution->child(SimulationRows::NumberOfSubdomains);
    tree.setValueItem(count, product, DataTree.value);

    // decomposeParDict takes the count from its own row when that row is
    // current; a disabled row cannot be, so it is enabled meanwhile.
    const bool enabled = count->flags().testFlag(Qt::ItemIsEnabled);
    // The current item and the count row's enabled flag are both saved so they can be restored
    // afterwards.
    QTreeWidgetItem *current = simulationTree->currentItem();
    PageBuilder::enable(count, true);
    simulationTree->setCurrentItem(count);
    project->decomposeParDict->checkValues(simulationTree);
    // The previous current item is restored before the row is disabled again, the reverse of the
    // order used to set them up.
    simulationTree->setCurrentItem(current);
    PageBuilder::enable(count, enabled);
}

QString NumericalSimulation::save_Simulation(bool fresh)
{
    if (lacksFiles({project->controlDict, project->decomposeParDict}, NameFolder.system))
        return QString();
    return saveFromTree(fresh, [this] { return createTree_Simulation(); },
                        [this](QTreeWidget *simulation) {
                            FileControlDict *control = project->controlDict;
                            // save_Application's return value is reported, and it decides whether
                            // decomposeParDict is written.
                            const int written = control->save_Application(simulation);
                            const QString report = control->saveReport(written);
                            // decomposeParDict is saved only when save_Application returned 0 and
                            // the project's execution type is parallel. In every other case only
                            // controlDict's report comes back.
                            if (written != 0 || project->executionType() != ExecTypeValues.parallel)
                                return report;
                            FileDecomposeParDict *decompose = project->decomposeParDict;
                            // The two reports are joined by Separator.newLine, controlDict's
                            // first.
                            return report + Separator.newLine
                                   + decompose->saveReport(decompose->save_Simulation(simulation));
                        });
}
