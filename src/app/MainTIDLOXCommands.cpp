// The commands on the open project: Save, Save All, ParaView, clean, stop,
// Exit, and closing the window by its frame.
#include "MainTIDLOX.h"

#include "Mesh.h"
#include "NumericalSetup.h"
#include "NumericalSimulation.h"
#include "PostProcess.h"
#include "PreProcess.h"
#include "ProcessProject.h"
#include "SharedConstants.h"
#include "ui_MainTIDLOX.h"
#include "WorkflowPage.h"

#include <QCloseEvent>
#include <QLayout>
#include <QProgressBar>
#include <QPushButton>

// --- Save and Save All -----------------------------------------------------------------

void MainTIDLOX::on_actionSave_triggered()
{
    on_btnSave_clicked();
}

void MainTIDLOX::on_actionSaveAll_triggered()
{
    on_btnSaveAll_clicked();
}

QList<ClassProcess *> MainTIDLOX::savingPanels() const
{
    // The order of Save All: the pages of the tree from top to bottom, with
    // the pre-process pages before the simulation's.
    QList<ClassProcess *> panels;
    for (ClassProcess *panel :
         std::initializer_list<ClassProcess *>{mesh, numericalSetup, preProcess, numericalSimulation}) {
        if (panel)
            panels.append(panel);
    }
    return panels;
}

QString MainTIDLOX::pageKey() const
{
    // The page builders name the page's layout after their panel: "gridMain_Mesh".
    const QLayout *page = ui->widgetInputData->layout();
    return page ? page->objectName().split(QLatin1Char('_')).last() : QString();
}

void MainTIDLOX::on_btnSave_clicked()
{
    if (!project || project->refusedReadOnly())
        return;
    const QString key = pageKey();
    if (key.isEmpty())
        return;
    if (key == ObjectNames.formInfoSettings)
        saveInfoSettings();
    else if (mesh && key == mesh->nameClass())
        mesh->saveRow();
    else if (numericalSetup && key == numericalSetup->nameClass())
        numericalSetup->saveRow();
    else if (preProcess && key == preProcess->nameClass())
        preProcess->saveRow();
    else if (numericalSimulation && key == numericalSimulation->nameClass())
        numericalSimulation->saveRow();
    // (The result pages save nothing.) A page whose save failed keeps its
    // mark, and Save its changed icon; Save All stays changed while a row is marked.
    const QPushButton *shown = key == ObjectNames.formInfoSettings ? ui->btnNameProject : selectedBtnPanel();
    support.changeIconSave(shown && shown->text().contains(KeySave), anyPageMarked(), ui->dockWidgetBtns);
    showCaseBoxes();
}

void MainTIDLOX::on_btnSaveAll_clicked()
{
    if (!project || project->refusedReadOnly())
        return;
    if (!anyPageMarked()) {
        project->writeLog(ui->txtBrowserLog, UserMsg.nothingToSave + Separator.newLine, 50);
        return;
    }
    const QStringList left = saveAllPages();
    if (!left.isEmpty())
        support.msgError(UserMsg.saveAllLeftPages + left.join(QStringLiteral("\n    ")));
}

QStringList MainTIDLOX::saveAllPages()
{
    if (project->refusedReadOnly())
        return unsavedPages();
    QString report;
    for (ClassProcess *panel : savingPanels())
        report += panel->saveMarkedPages();
    const bool preferencesMarked = ui->btnNameProject->text().contains(KeySave);
    const QStringList preferences = savePreferences();
    // A page whose save failed keeps its mark, and Save All its changed icon.
    support.changeIconSave(false, anyPageMarked(), ui->dockWidgetBtns);
    showCaseBoxes();

    QStringList warnings;
    QStringList written;
    for (const QString &line : report.split(Separator.newLine, Qt::SkipEmptyParts)) {
        if (line.contains(KeysMsg.warning))
            warnings.append(QString(line).remove(KeysMsg.warning));
        else
            written.append(line);
    }
    // Logged, with the files that were not saved also in the error box.
    if (!written.isEmpty())
        savingPanels().first()->msgFinishedSave(written.join(Separator.newLine) + Separator.newLine);
    // The page that would show it may be closed: saved without an OpenFOAM
    // folder, the preferences say so here.
    if (preferencesMarked && !project->openFoamMissingReason().isEmpty())
        warnings.append(UserMsg.savedWithoutOpenFoam + project->openFoamMissingReason());
    if (!warnings.isEmpty())
        support.msgWarning(warnings.join(Separator.newLine));

    // The preferences closed said nothing yet of why they were refused.
    QStringList left = unsavedPages();
    if (!preferences.isEmpty() && !left.isEmpty() && left.last() == PreferencesPageName)
        left.last() += QStringLiteral(": ") + preferences.join(QStringLiteral("; "));
    return left;
}

// --- ParaView, clean and stop ----------------------------------------------------------

void MainTIDLOX::on_btnParaview_clicked()
{
    if (!project)
        return;
    const QString program = project->binParaview();
    if (program.isEmpty()) {
        support.msgError(UserMsg.paraviewNotFound);
        return;
    }
    // The program is named by the project file, which may come from anywhere:
    // it starts only once the user has chosen or accepted it on this computer.
    if (!consent.isConfirmed(ProgramConsent::ParaviewProgram, program)) {
        if (!support.msgQuestion(UserMsg.confirmParaview.arg(program)))
            return;
        consent.confirm(ProgramConsent::ParaviewProgram, program);
    }
    // The project file is one argument whatever it holds; no shell reads it.
    startProgram(program, {project->pathFileProject()});
}

void MainTIDLOX::startProgram(const QString &program, const QStringList &arguments)
{
    // A program that cannot show its window ends at once, with nothing on
    // the screen to tell: its exit status is all the user would have.
    ProgramStarter::EarlyExit earlyExit;
    earlyExit.context = this;
    earlyExit.report = [this, program](const QString &what) {
        support.msgError(UserMsg.programEndedWithError + program + QStringLiteral(" (") + what + QStringLiteral(")"));
    };
    QString error;
    if (!project->executeProcess(program, arguments, &error, earlyExit))
        support.msgError(UserMsg.programNotStarted + program + (error.isEmpty() ? QString() : QStringLiteral(": ") + error));
}

void MainTIDLOX::on_btnExecCleanCase_clicked()
{
    if (!project || project->isCommandRunning() || project->refusedReadOnly() || project->refusedByRecord())
        return;
    // Without an OpenFOAM folder nothing runs and nothing is removed (the
    // clean says so).
    const bool runs = !project->pathOpenFoam().isEmpty();
    if (runs && !support.msgQuestion(project->cleanQuestion()))
        return;
    if (runs) {
        // The results go: their charts go first, so that none shows them
        // while the clean reports (its box waits for the user), and no chart
        // reads files being removed. The result rows stay disabled whatever
        // the clean's outcome.
        const QString key = pageKey();
        const bool resultPage = key == NameClass.postprocess
                                || (numericalSimulation && key == numericalSimulation->nameClass()
                                    // The pages from Performance on show the run's charts.
                                    && numericalSimulation->pageIndex() >= WorkflowPage::Performance);
        if (resultPage) {
            elements.deleteWidget(ui->widgetInputData);
            setStyleDefaultPanelOptions();
        }
        for (QWidget *row :
             {ui->widgetPerformance, ui->widgetResiduals, ui->widgetPostPunProbes, ui->widgetPostLineProbes})
            row->setEnabled(false);
        // Nor does the bar tell of a run that is no more.
        if (QProgressBar *bar = elements.getProgressBar(ui->statusBar, ObjectNames.progressBar)) {
            bar->setValue(0);
            bar->hide();
        }
    }
    // The log pane is emptied with the log it showed.
    project->cleanCaseFoam(ui->txtBrowserLog, ui->dockWidgetBtns);
    // The model shows every page as saved; the marks of unsaved pages stay.
    support.changeIconSave(false, anyPageMarked(), ui->dockWidgetBtns);
}

void MainTIDLOX::on_btnExecStopSimulation_clicked()
{
    // The simulation's run first, then the post-process panel's live charts.
    if (numericalSimulation)
        numericalSimulation->executeFuncionsFOAM(CodeExec.stopSimulation);
    if (postProcess)
        postProcess->executeFuncionsFOAM(CodeExec.stopSimulation);
}

bool MainTIDLOX::stepRunning() const
{
    return project && project->isCommandRunning();
}

void MainTIDLOX::stopSteps()
{
    // Each panel ends only its own step's process group.
    for (ClassProcess *panel :
         std::initializer_list<ClassProcess *>{mesh, numericalSetup, preProcess, numericalSimulation, postProcess}) {
        if (panel && panel->isStepRunning())
            panel->executeFuncionsFOAM(CodeExec.stopSimulation);
    }
}

// --- leaving ---------------------------------------------------------------------------

void MainTIDLOX::on_actionExit_triggered()
{
    exitAPP();
}

void MainTIDLOX::exitAPP()
{
    ownsChildren = confirmClose();
    if (!ownsChildren)
        return;
    closeConfirmed = true;
    close();
    closeConfirmed = false;
}

bool MainTIDLOX::confirmClose()
{
    if (stepRunning() && !support.msgQuestion(UserMsg.stopRunToClose))
        return false;
    return settleUnsaved(QStringLiteral("TIDLOX closes"));
}

void MainTIDLOX::closeEvent(QCloseEvent *event)
{
    if (!closeConfirmed && !confirmClose()) {
        event->ignore();
        return;
    }
    // The stopped shells are waited for when the panels go.
    stopSteps();
    QMainWindow::closeEvent(event);
}
