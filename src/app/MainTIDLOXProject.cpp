// Creating, opening and replacing the project: the project model, the panels
// and the viewer of the open project, and the window's state around them.
#include "MainTIDLOX.h"

#include "BusyCursor.h"
#include "ClassFileText.h"
#include "DataViewer.h"
#include "FileChooser.h"
#include "FileControlDict.h"
#include "FilePorosityDict.h"
#include "FileSetFieldsDict.h"
#include "FileSnappyHexMeshDict.h"
#include "FileTurbulenceProperties.h"
#include "FunctionsFOAM.h"
#include "Mesh.h"
#include "NameRules.h"
#include "NumericalSetup.h"
#include "NumericalSimulation.h"
#include "PostProcess.h"
#include "PreProcess.h"
#include "PorousPage.h"
#include "ProcessProject.h"
#include "RunningStep.h"
#include "SharedConstants.h"
#include "WorkAside.h"
#include "ui_MainTIDLOX.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QInputDialog>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>
#include <QtDataVisualization/Q3DScatter>

using QtDataVisualization::Q3DScatter;

namespace {

const QString TutorialsFolder = QStringLiteral("OpenFOAM-v");
const QString TutorialsPath = QStringLiteral("/tutorials/multiphase/interFoam/laminar/");
const QString ReadOnlyLabel = QStringLiteral("lblReadOnly");
// How long a step left running may take to end before it is killed.
const int EarlierStepGraceMs = 10000;

} // namespace

// --- the roads to a project -----------------------------------------------------------

void MainTIDLOX::on_btnOptionsStartNew_clicked()
{
    newProject();
}

void MainTIDLOX::on_actionNew_triggered()
{
    newProject();
}

void MainTIDLOX::on_btnOptionsStartLoad_clicked()
{
    loadProject(QString(), FileChooser::homeFolder());
}

void MainTIDLOX::on_actionLoad_triggered()
{
    loadProject(QString(), FileChooser::homeFolder());
}

void MainTIDLOX::on_btnLoadTutorials_clicked()
{
    // The user's home may lie outside /home (root's, a network home).
    QStringList roots = {QDir::homePath(), homeFolder};
    roots.removeDuplicates();
    QStringList found;
    {
        BusyCursor busy;
        for (const QString &root : qAsConst(roots)) {
            found = support.searchPathInDirectory(TutorialsFolder, root);
            if (!found.isEmpty())
                break;
        }
    }
    if (found.isEmpty()) {
        support.msgError(QStringLiteral("No OpenFOAM folder (a folder whose name holds \"") + TutorialsFolder
                         + QStringLiteral("\") was found in ") + roots.join(QStringLiteral(" or "))
                         + QStringLiteral(", so there are no tutorials to open."));
        return;
    }
    loadProject(QString(), found.first() + TutorialsPath);
}

void MainTIDLOX::newProject()
{
    bool accepted = false;
    const QString name = QInputDialog::getText(this, NameProgram, QStringLiteral("Name of Project:"),
                                               QLineEdit::Normal, QString(), &accepted);
    if (!accepted || name.isEmpty())
        return;
    if (!NameRules::isPlainName(name)) {
        support.msgError(UserMsg.projectNameRule);
        return;
    }
    const QString parent =
        FileChooser::current().existingFolder(UserMsg.chooseProjectParent, FileChooser::homeFolder());
    if (parent.isEmpty()) {
        support.msgError(UserMsg.projectNotCreated);
        return;
    }
    const QString folder = newProjectFolder(name, parent);
    if (folder.isEmpty() || !mayReplaceProject())
        return;

    BusyCursor busy;
    // Made and held before the open project goes: a creation that fails
    // leaves the window as it was.
    std::unique_ptr<ProcessProject> created = createNewProject(folder);
    if (!created)
        return;
    std::unique_ptr<Q3DScatter> graph = newGraph();
    deletePointersProject();
    project = created.release();
    if (initializeProjectAPP(std::move(graph))) {
        showNoProject();
        support.msgError(UserMsg.projectNotCreated);
        return;
    }
    // The new case's domain shows at once, as an opened one's does.
    loadViewer();
    showProjectState();
    createFormPreferences();
    showLog();
}

std::unique_ptr<ProcessProject> MainTIDLOX::createNewProject(const QString &folder)
{
    auto created = std::make_unique<ProcessProject>(folder, this, consent);
    QString reason;
    if (created->createProject() != 1) {
        reason = created->createError();
    } else {
        // Opened for writing only with its lock, as a loaded project is:
        // whatever keeps the lock from being made keeps the project from being made.
        switch (created->claimWriting()) {
        case ProjectLock::Claim::Taken:
            return created;
        case ProjectLock::Claim::HeldElsewhere:
            reason = QStringLiteral("it is open for writing in another window: ") + created->writingHolder();
            break;
        case ProjectLock::Claim::Doubtful:
            reason = created->writingFound();
            break;
        case ProjectLock::Claim::Unavailable:
        case ProjectLock::Claim::NotWritable:
            reason = created->writingReason();
            break;
        }
    }
    const QStringList left = created->discardCreated();
    // The reason as a sentence of its own under the headline.
    if (!reason.isEmpty())
        reason[0] = reason.at(0).toUpper();
    support.msgError(UserMsg.projectNotCreated + QStringLiteral(".\n") + reason + QStringLiteral(".")
                     + (left.isEmpty() ? QString()
                                       : Separator.newLine + UserMsg.createdLeftBehind
                                             + left.join(QStringLiteral("\n    "))));
    return nullptr;
}

QString MainTIDLOX::newProjectFolder(const QString &name, const QString &parentFolder) const
{
    const QString folder = QDir(parentFolder).filePath(name);
    if (!NameRules::isOpenFoamPath(folder)) {
        support.msgError(UserMsg.pathRefusedByOpenFoam + folder);
        return QString();
    }
    if (QFileInfo::exists(folder)) {
        support.msgError(UserMsg.projectFolderExists + folder);
        return QString();
    }
    const QFileInfo parent(parentFolder);
    if (!parent.isDir() || !parent.isWritable()) {
        support.msgError(UserMsg.folderNotWritable + parentFolder);
        return QString();
    }
    return folder;
}

bool MainTIDLOX::loadProject(const QString &fileProject, const QString &startFolder)
{
    const QString folder = fileProject.isEmpty()
                               ? FileChooser::current().existingFolder(UserMsg.chooseProjectFolder, startFolder)
                               : support.existFileProject(fileProject);
    // Only a folder that can be loaded is accepted, before anything of the
    // open project is touched.
    if (!support.isDirValidProject(folder))
        return true;
    if (!NameRules::isOpenFoamPath(folder)) {
        support.msgError(UserMsg.pathRefusedByOpenFoam + folder);
        return true;
    }
    if (!mayReplaceProject())
        return true;

    BusyCursor busy;
    // The case is read whole before the open project goes: a case that does
    // not load leaves the open project as it was.
    auto *loaded = new ProcessProject(folder, this, consent);
    // Opened again here, the project stays this window's to write.
    const bool reopened = project && project->holdsWriting()
                          && project->pathGlobalProject() == loaded->pathGlobalProject();
    if (!reopened && !claimProject(*loaded)) {
        delete loaded;
        return true;
    }
    askRecordedStep(*loaded);
    QString failedName;
    int status = 0;
    {
        // The project read is not the window's yet, so nothing else touches
        // it while its big files are read aside and the window answers.
        const ClassFileText::BigReadsAside aside(WorkAside::readingIn(this));
        status = loaded->loadProject(failedName);
    }
    if (status != 0) {
        const QString reason = loaded->loadError();
        delete loaded;
        support.msgError(UserMsg.projectNotLoaded + Separator.newLine + QStringLiteral(" Not Load File: ")
                         + failedName + Separator.newLine + reason);
        loadTblRecenProjects();
        return true;
    }
    askOpenFoamConsent(*loaded);
    std::unique_ptr<Q3DScatter> graph = newGraph();
    if (reopened)
        loaded->takeWritingFrom(*project);
    deletePointersProject();
    project = loaded;
    if (initializeProjectAPP(std::move(graph))) {
        showNoProject();
        return true;
    }
    project->loadLog(ui->txtBrowserLog);
    showProjectState();
    createFormPreferences();
    // The first step's output is in sight without F9.
    showLog();
    // The window shows the project before the 3D view makes its first frame.
    WorkAside::letWindowsPaint();
    // Last: the window shows the project while big surfaces are read.
    loadViewer();
    showOpeningNotes();
    return false;
}

bool MainTIDLOX::claimProject(ProcessProject &opened)
{
    enum { ReadOnly, TakeOver };
    ProjectLock::Claim claim = opened.claimWriting();
    // A lock that proves nothing is shown as it is: a user may always get
    // into a project that no live window holds.
    while (claim == ProjectLock::Claim::Doubtful) {
        switch (support.msgChoice(UserMsg.projectLockDoubtful.arg(opened.writingFound()),
                                  {UserMsg.openReadOnly, QStringLiteral("Take over")})) {
        case TakeOver:
            claim = opened.takeOverWriting();
            break;
        case ReadOnly:
            opened.setReadOnly(true, QStringLiteral("you chose so, as its lock file does not show that a window "
                                                    "holds it"));
            return true;
        default:
            return false;
        }
    }
    switch (claim) {
    case ProjectLock::Claim::Taken:
        return settleEarlierStep(opened);
    case ProjectLock::Claim::HeldElsewhere:
        // Two windows writing one project save over each other's files.
        if (!support.msgQuestion(UserMsg.projectHeldElsewhere.arg(opened.writingHolder())))
            return false;
        opened.setReadOnly(true, UserMsg.heldElsewhere, UserMsg.reopenOnceClosed);
        return true;
    case ProjectLock::Claim::Unavailable: {
        enum { Unlocked = 1 };
        const int choice = support.msgChoice(UserMsg.projectLockUnavailable.arg(opened.writingReason()),
                                             {UserMsg.openReadOnly, QStringLiteral("Open for writing")});
        if (choice < 0)
            return false;
        if (choice == Unlocked)
            return settleEarlierStep(opened);
        opened.setReadOnly(true, QStringLiteral("you chose so, as no lock can be made for it (")
                                     + opened.writingReason() + QLatin1Char(')'));
        return true;
    }
    case ProjectLock::Claim::NotWritable:
    case ProjectLock::Claim::Doubtful:
        break;
    }
    support.msgWarning(UserMsg.projectNotWritable.arg(opened.writingReason()));
    opened.setReadOnly(true, opened.writingReason());
    return true;
}

bool MainTIDLOX::settleEarlierStep(ProcessProject &opened)
{
    const QString folder = opened.pathGlobalProject();
    const RunningStep step = RunningStep::read(folder);
    if (step.isNull() || step.isOwn() || !step.isAlive())
        return true;
    // A second step in the same folder would write over the first one's files.
    const int answer = MessageSink::current().choose(NameProgram, UserMsg.stepStillRunning.arg(step.description()),
                                                     {UserMsg.stopRunningStep, UserMsg.openReadOnly});
    if (answer == 1) {
        opened.setReadOnly(true,
                           QStringLiteral("a step an earlier window left running still runs in it: ")
                               + step.description(),
                           QStringLiteral("Open it again for writing once the step has ended, or to stop it."));
        return true;
    }
    if (answer != 0)
        return false;
    if (!step.stop(EarlierStepGraceMs)) {
        support.msgError(QStringLiteral("The step could not be stopped: ") + step.description());
        return false;
    }
    // What it set aside and the time it cut off are settled by the opening, from its record.
    const QString stopped = QStringLiteral("Stopped the step an earlier window left running: ") + step.description();
    if (!opened.execLog().append(QStringLiteral("\n") + stopped + QStringLiteral("\n")))
        support.msgWarning(stopped + QStringLiteral("\n\nThe run log could not be written: ") + opened.pathFileExecLog());
    return true;
}

void MainTIDLOX::askRecordedStep(ProcessProject &opened)
{
    const QString question = opened.recordedStepQuestion();
    if (question.isEmpty())
        return;
    // Enter and Cancel leave everything as it is, the record too: asked again at the next opening.
    enum { Act, Forget };
    const int answer = support.msgChoice(question, {UserMsg.actOnRecord, UserMsg.forgetRecord}, -1);
    opened.answerRecordedStep(answer == Act      ? StepContract::RecordAnswer::Act
                              : answer == Forget ? StepContract::RecordAnswer::Forget
                                                 : StepContract::RecordAnswer::Leave);
}

void MainTIDLOX::askOpenFoamConsent(ProcessProject &opened)
{
    // The project file may come from anywhere: the folder whose etc/bashrc
    // every utility sources is used only when the user accepts it by name.
    const QString folder = opened.openFoamAwaitingConsent();
    if (!folder.isEmpty() && support.msgQuestion(UserMsg.confirmOpenFoamFolder.arg(folder)))
        opened.acceptOpenFoamFolder();
}

bool MainTIDLOX::mayReplaceProject()
{
    if (!project)
        return true;
    // The actions are disabled while a step runs; the recent table is not.
    if (project->isCommandRunning())
        return false;
    return settleUnsaved(QStringLiteral("another project is opened"));
}

// --- building and destroying the project's objects ------------------------------------

void MainTIDLOX::deletePointersProject()
{
    // The page's widgets talk to the panels and the viewer: they go first.
    elements.deleteWidget(ui->widgetInputData);
    // The view's window is hidden before its graph goes: a native window
    // destroyed while shown can leave its last frame on the screen until the
    // next graph has drawn its first.
    for (QWidget *container : ui->widget3D->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly))
        container->hide();
    delete viewer;
    viewer = nullptr;
    // The container of the deleted graph, and the items it listed.
    elements.deleteWidget(ui->widget3D);
    ui->lst_ViewerItems->clear();
    // A panel waits for the shell of its step before it goes.
    delete mesh;
    mesh = nullptr;
    delete numericalSetup;
    numericalSetup = nullptr;
    delete preProcess;
    preProcess = nullptr;
    delete numericalSimulation;
    numericalSimulation = nullptr;
    delete postProcess;
    postProcess = nullptr;
    // The patch-role dialog edits this project's roles.
    delete namePatchesWindow;
    namePatchesWindow = nullptr;
    delete project;
    project = nullptr;
}

bool MainTIDLOX::initializeProjectAPP(std::unique_ptr<Q3DScatter> graph)
{
    mesh = new Mesh(ui, project, this);
    numericalSetup = new NumericalSetup(ui, project, this);
    preProcess = new PreProcess(ui, project, this);
    numericalSimulation = new NumericalSimulation(ui, project, this);
    postProcess = new PostProcess(ui, project, this);
    connectExecutionButtons();
    if (initializeViewer(std::move(graph)))
        return true;

    elements.deleteWidget(ui->widgetInputData);
    ui->widgetOptInit->hide();
    ui->lineHMainData->hide();
    setEnabledDefaultAPP(true);
    ui->btnDynamicMeshDict->hide();
    setCollapseSubMenu();
    ui->btnNameProject->setToolTip(project->pathGlobalProject());
    ui->btnNameProject->setText(project->filenameProject());
    ui->txtBrowserLog->clear();
    setStatusBarProject();
    project->writeRecentProject(recentProjectsPath);
    ui->tabOutput->setCurrentIndex(0);
    return false;
}

void MainTIDLOX::connectExecutionButtons()
{
    connect(ui->btnExecBlockMesh, &QPushButton::clicked, mesh, &Mesh::on_btnExecBlockMesh_clicked);
    connect(ui->btnExecSurfaceExtract, &QPushButton::clicked, mesh, &Mesh::on_btnExecSurfaceExtract_clicked);
    connect(ui->btnExecSnappyHexMesh, &QPushButton::clicked, mesh, &Mesh::on_btnExecSnappyHexMesh_clicked);
    connect(ui->btnExecCheckMesh, &QPushButton::clicked, mesh, &Mesh::on_btnExecCheckMesh_clicked);
    connect(ui->btnExecExtrudeMesh, &QPushButton::clicked, mesh, &Mesh::on_btnExecExtrudeMesh_clicked);
    connect(ui->btnExecTopoSet, &QPushButton::clicked, numericalSetup, &NumericalSetup::on_btnExecTopoSet_clicked);
    connect(ui->btnExecSetFields, &QPushButton::clicked, numericalSetup,
            &NumericalSetup::on_btnExecSetFields_clicked);
    connect(ui->btnExecDecomposePar, &QPushButton::clicked, numericalSimulation,
            &NumericalSimulation::on_btnExecDecomposePar_clicked);
    connect(ui->btnExecRun, &QPushButton::clicked, numericalSimulation, &NumericalSimulation::on_btnExecRun_clicked);
    connect(ui->btnExecExport, &QPushButton::clicked, postProcess, &PostProcess::on_btnExecExport_clicked);
}

void MainTIDLOX::showWritingState()
{
    const bool readOnly = project && project->isReadOnly();
    setWindowTitle(readOnly ? NameProgram + QStringLiteral(" - ") + project->filenameProject()
                                  + QStringLiteral(" (read only)")
                            : NameProgram);
    auto *label = ui->statusBar->findChild<QLabel *>(ReadOnlyLabel);
    if (!label && !readOnly)
        return;
    if (!label) {
        label = new QLabel;
        label->setObjectName(ReadOnlyLabel);
        label->setStyleSheet(QStringLiteral("color: black; font-weight: bold;"));
        ui->statusBar->addWidget(label, 0);
    }
    // Why it is read only: another window writing it is one reason of several.
    const QString why = readOnly ? project->readOnlyReason() : QString();
    label->setText(QStringLiteral("Read only") + (why.isEmpty() ? QString() : QStringLiteral(": ") + why)
                   + QStringLiteral(". ") + UserMsg.nothingWrittenHere);
    label->setToolTip(readOnly ? (project->writingHolder().isEmpty() ? project->readOnlyMessage()
                                                                     : project->writingHolder())
                               : QString());
    label->setVisible(readOnly);
}

void MainTIDLOX::showPageAgain()
{
    // The page shows the values of a file just read again.
    if (QPushButton *row = selectedBtnPanel())
        row->click();
}

void MainTIDLOX::showPreferencesAgain(bool editsDropped)
{
    // The settings the file holds now, and what was typed over them and not
    // stored unless it is dropped.
    if (editsDropped || preferencesDraft.project != project)
        preferencesDraft = PreferencesDraft();
    support.setTextPanelModify(ui->btnNameProject, !preferencesDraft.edits.isEmpty(), ui->dockWidgetBtns);
    QLayout *shown = ui->widgetInputData->layout();
    if (project && shown && shown->objectName() == ObjectNames.formInfoSettings)
        createFormPreferences();
}

void MainTIDLOX::showProjectState()
{
    showWritingState();
    connect(project, &ProcessProject::caseFileReadAgain, this, &MainTIDLOX::showPageAgain, Qt::UniqueConnection);
    // Nothing of the previous project may show: every box and row is set
    // both ways, and no box's slot runs (a slot would write the case).
    const Functions functions = project->controlDict->functions();
    const QList<QPair<QCheckBox *, bool>> boxes = {
        // Ticked as the page will show it: mangroveInteraction's setFields
        // reads a surface for its mangroves, and the case has no porous zone.
        {ui->chkPorous, PorousPage::hasZones(*project->porosityDict, *project->setFieldsDict)},
        {ui->chkMangroves, false},
        {ui->chkFreeSurface, functions.freeSurfaceOn},
        {ui->chkPrePunProbes, !functions.locations.isEmpty()},
        {ui->chkPreLineProbes, !functions.sets.isEmpty()},
        {ui->chkPreForces, functions.forcesOn},
        {ui->chkPrePress, functions.pressOn},
    };
    for (const auto &box : boxes) {
        const QSignalBlocker quiet(box.first);
        box.first->setChecked(box.second);
    }
    showCaseBoxes();

    ui->btnDynamicMeshDict->setVisible(project->typeMesh() == TypeMeshValues.dynamicMesh);
    const bool results = QFileInfo(project->pathPostProcessing()).isDir();
    ui->widgetPerformance->setEnabled(results);
    ui->widgetResiduals->setEnabled(results);
    ui->widgetPostPunProbes->setEnabled(results && !functions.locations.isEmpty());
    ui->widgetPostLineProbes->setEnabled(results && !functions.sets.isEmpty());

    // A new project has nothing unsaved, and no step can run before its page
    // says so.
    for (const auto &row : workflowRows()) {
        if (auto *button = qobject_cast<QPushButton *>(row.second))
            support.setTextPanelModify(button, false, ui->dockWidgetBtns);
    }
    support.changeIconSave(false, false, ui->dockWidgetBtns);
    mesh->setDisabledBtnExecution(ui->dockWidgetBtns);
}

void MainTIDLOX::showNoProject()
{
    deletePointersProject();
    showWritingState();
    setEnabledDefaultAPP(false);
    ui->widgetOptInit->show();
    ui->lineHMainData->show();
    ui->txtBrowserLog->clear();
    ui->btnNameProject->setText(QString());
    ui->btnNameProject->setToolTip(QString());
    for (QWidget *statusItem : {static_cast<QWidget *>(elements.getBtn(ui->statusBar, ObjectNames.btnStatusBar)),
                                static_cast<QWidget *>(elements.getProgressBar(ui->statusBar, ObjectNames.progressBar))}) {
        if (statusItem)
            statusItem->hide();
    }
    loadTblRecenProjects();
}
