// The steps of a panel: start, stop, the log tick and the end.

#include "ClassProcess.h"

#include "AbsentPatches.h"
#include "CaseCode.h"
#include "ClassFileText.h"
#include "ClassPatches.h"
#include "CutTimeFolder.h"
#include "DictionaryReading.h"
#include "ExecLog.h"
#include "FileAlphaWater.h"
#include "FileBlockMeshDict.h"
#include "FileBoundary.h"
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
#include "FilePorosityIndex.h"
#include "FileSetFieldsDict.h"
#include "FileSnappyHexMeshDict.h"
#include "FileSurfaceFeatureExtractDict.h"
#include "FileTransportProperties.h"
#include "FileTurbulenceProperties.h"
#include "FileU.h"
#include "FunctionsFOAM.h"
#include "MainTIDLOXForm.h"
#include "PorousZoneSurface.h"
#include "ProcessProject.h"
#include "RealTimeData.h"
#include "RunLines.h"
#include "RunProgress.h"
#include "SharedConstants.h"
#include "SolverEnd.h"
#include "StepContract.h"
#include "StepFailure.h"
#include "WorkAside.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QProgressBar>
#include <QTimer>

#include <cmath>

namespace {

// The log pane follows a step ten times a second.
const double LogTickSeconds = 0.1;
// Lines of the log's end searched for the time when the pane's tail has none.
const int LongTimeStepLines = 2000;

// The solver's folder of initial fields, which setFields makes from 0.orig.
const QString ZeroFolder = QStringLiteral("0");

// The turbulence fields the solver solves for.
QStringList solvedFields(const FileTurbulenceProperties *properties)
{
    return properties ? properties->solvedFields() : QStringList();
}

// A folder or anything else in a file's place is no file the step can use.
bool isMissing(const ClassFileText *caseFile)
{
    // OpenFOAM reads a compressed twin, or another file, in its place: a
    // file written beside it would hide the twin, or be one OpenFOAM does
    // not read. A folder in the way is no file: the save says why it fails.
    const QString read = caseFile->openFoamReads();
    return !QFileInfo(read).isFile() && DictionaryReading::compressedTwin(read).isEmpty();
}

} // namespace

QString ClassProcess::fieldSource(const ClassFileText *field)
{
    return field->path() + QStringLiteral(".orig");
}

bool ClassProcess::isStepRunning() const
{
    return runner && runner->isRunning();
}

bool ClassProcess::executeFuncionsFOAM(const QString &stepCode)
{
    if (stepCode == CodeExec.stopSimulation) {
        stopStep();
        return true;
    }
    if (!project || project->refusedReadOnly())
        return false;
    setBusy(true);
    // The buttons are disabled while a step runs; this also keeps out a call
    // that does not come through them. A record that stands is named before
    // anything is asked or written.
    if (project->isCommandRunning() || isStepRunning() || project->refusedByRecord()) {
        setBusy(false);
        return false;
    }
    if (project->pathOpenFoam().isEmpty()) {
        support.msgError(project->openFoamMissingReason());
        setBusy(false);
        return false;
    }
    if (lacksFilesOf(stepCode) || (stepCode == CodeExec.run && !stepMayGoOn(samplingRefusal()))) {
        setBusy(false);
        return false;
    }

    ui->dockWidgetBtns->setEnabled(false);
    setEnabledModeExecution(false);
    // Every question is asked before anything is removed: the answers about
    // where the run starts are carried out once the last one is in.
    QStringList stepsFirst;
    QList<RunStart::Choice> answers;
    if (!mayRemoveResults(stepCode) || !createMissingFiles(stepCode)
        || (stepCode == CodeExec.run && !settleRunStart(stepsFirst, answers))) {
        finishStep();
        return false;
    }
    if (!stepsFirst.isEmpty()) {
        // The step asked for starts in its place; each that ends well starts
        // the next, and the run takes the answers given so far.
        finishStep();
        if (!executeFuncionsFOAM(stepsFirst.first()))
            return false;
        stepsAfter = stepsFirst.mid(1) + QStringList{stepCode};
        runAnswers = answers;
        return true;
    }
    bool caseCodeAllowed = false;
    qint64 checked = 0;
    if (!mayRunCaseCode(stepCode, caseCodeAllowed, checked) || !mayRunWithoutAbsentPatches(stepCode)
        || (stepCode == CodeExec.run && !carryOutRunStart(answers))) {
        finishStep();
        return false;
    }
    if (stepCode == CodeExec.run)
        prepareRun();
    if (!runner->execute(stepCode, caseCodeAllowed, checked)) {
        if (stepCode == CodeExec.run)
            project->running = false;
        finishStep();
        return false;
    }
    code = stepCode;
    stopLogTimer();
    timer = new RealTimeData(LogTickSeconds, this);
    connect(timer, &RealTimeData::updateTime, this, &ClassProcess::slotRealTimeData);
    if (QProgressBar *bar = progressBar())
        bar->hide();
    // The step's output is followed in the log pane, wherever it was left.
    ui->actionOutput->setChecked(true);
    return true;
}

bool ClassProcess::lacksFilesOf(const QString &stepCode) const
{
    QList<const QObject *> used;
    for (const ClassFileText *caseFile : filesNeededBy(stepCode))
        used.append(caseFile);
    if (stepCode == CodeExec.run)
        used = {project->controlDict, project->decomposeParDict};
    return lacksFiles(used, NameFolder.system);
}

QList<ClassFileText *> ClassProcess::filesNeededBy(const QString &stepCode) const
{
    // What each utility reads besides the mesh, so a new project can mesh at once.
    if (stepCode == CodeExec.blockMesh)
        return {project->controlDict, project->blockMeshDict};
    if (stepCode == CodeExec.checkMesh)
        return {project->controlDict, project->fvSchemes, project->fvSolution};
    if (stepCode == CodeExec.surfaceFeatureExtract)
        return {project->controlDict, project->surfaceFeatureExtractDict};
    if (stepCode == CodeExec.snappyHexMesh)
        return {project->controlDict, project->fvSchemes, project->fvSolution, project->snappyHexMeshDict};
    if (stepCode == CodeExec.extrudeMesh)
        return {project->controlDict, project->fvSchemes, project->fvSolution, project->extrudeMeshDict};
    if (stepCode == CodeExec.setFields)
        return {project->fvSchemes, project->fvSolution, project->setFieldsDict};
    if (stepCode == CodeExec.decomposePar)
        return {project->controlDict, project->decomposeParDict};
    if (stepCode == CodeExec.run)
        return {project->controlDict, project->fvSchemes, project->fvSolution};
    return {};
}

QList<ClassFileText *> ClassProcess::caseFilesNeededBy(const QString &stepCode) const
{
    QList<ClassFileText *> files;
    const bool dynamic = project->typeMesh() == TypeMeshValues.dynamicMesh;
    if (stepCode == CodeExec.run) {
        files = {project->transportProperties, project->g, project->turbulenceProperties};
        if (dynamic)
            files.append(project->dynamicMeshDict);
    } else if (stepCode != CodeExec.setFields) {
        return files;
    }
    // A field file needs an entry per mesh patch: without a mesh the step
    // fails on the mesh, and a file written now would lack the patches.
    if (!project->boundary || !QFileInfo::exists(project->boundary->path()))
        return files;
    const bool porous = project->setFieldsDict && !project->setFieldsDict->regions().surfaces.isEmpty();
    if (stepCode == CodeExec.run) {
        for (ClassPatches *field : project->runFields())
            files.append(field);
    } else {
        files << project->alphaWater << project->U;
    }
    // With no porous zone the dictionary's porosityIndex finds no file, and
    // setFields only warns.
    if (porous)
        files.append(project->porosityIndex);
    files.removeAll(nullptr);
    return files;
}

QStringList ClassProcess::fieldsMissingInZero(const QString &stepCode) const
{
    // The solver reads "0": a field file written for the run now is copied
    // there too, when setFields has made the folder.
    QStringList names;
    const QDir zero(project->pathGlobalProject() + SeparatorFile + ZeroFolder);
    if (stepCode != CodeExec.run || !zero.exists())
        return names;
    for (const ClassFileText *caseFile : caseFilesNeededBy(stepCode)) {
        if (qobject_cast<const ClassPatches *>(caseFile) && !QFileInfo(zero.filePath(caseFile->name())).isFile())
            names.append(caseFile->name());
    }
    return names;
}

bool ClassProcess::mayRemoveResults(const QString &stepCode) const
{
    const StepContract row = StepContract::of(stepCode);
    const QStringList times = row.resultsRemovedIn(project->pathGlobalProject());
    // No by default: results of a long parallel run go only when asked.
    return times.isEmpty() || support.msgQuestion(row.resultsQuestion(times));
}

RunStart::Settings ClassProcess::runStartSettings() const
{
    RunStart::Settings settings;
    settings.caseFolder = project->pathGlobalProject();
    settings.runLog = project->pathFileExecLog();
    // The solver reads the dictionary on disk, not the page's edits in hand.
    FileControlDict onDisk(settings.caseFolder);
    if (onDisk.load() == 0) {
        const QString from = onDisk.startFrom();
        settings.from = from == QLatin1String("firstTime")        ? RunStart::Settings::From::FirstTime
                        : from == onDisk.lstStartFrom.first() ? RunStart::Settings::From::StartTime
                                                              : RunStart::Settings::From::LatestTime;
        settings.startTime = onDisk.startTime();
        settings.endTime = onDisk.endTime();
        settings.deltaT = onDisk.deltaT();
        settings.adjustTimeStep = onDisk.adjustTimeStep();
    }
    settings.parallel = project->executionType() == ExecTypeValues.parallel;
    settings.subdomains = project->decomposeParDict ? project->decomposeParDict->numberOfSubdomains() : 1;
    // setFields follows the dictionary on disk.
    FileSetFieldsDict setFields(settings.caseFolder);
    if (setFields.load() == 0) {
        settings.setByDict = setFields.fieldsSet();
        settings.setEverywhere = setFields.fieldsSetEverywhere();
        settings.setOnFaces = setFields.fieldsSetOnFaces();
    }
    for (const ClassFileText *caseFile : caseFilesNeededBy(CodeExec.run)) {
        if (!qobject_cast<const ClassPatches *>(caseFile))
            continue;
        settings.fields.append(caseFile->name());
        // The solver does not write the porosity back: a time without it is whole.
        if (caseFile != project->porosityIndex)
            settings.needed.append(caseFile->name());
    }
    return settings;
}

bool ClassProcess::settleRunStart(QStringList &stepsFirst, QList<RunStart::Choice> &answers)
{
    const bool zeroAsItIs = zeroJustMade;
    zeroJustMade = false;
    // The steps an answer asked for have run: the answers before it stand.
    answers = runAnswers;
    runAnswers.clear();
    // Each answer changes what the run starts from; the next look may find
    // another question (a sound earlier time that the pages changed since).
    // Each answer moves the start back, so a few rounds settle it.
    for (int round = 0; round < 8; ++round) {
        RunStart::Settings settings = runStartSettings();
        settings.zeroAsItIs = zeroAsItIs;
        settings.answers = answers;
        const RunStart plan(settings);
        const std::optional<RunStart::Question> question = plan.question();
        if (!question)
            return true;
        if (question->choices.isEmpty()) {
            showFailure(question->text);
            return false;
        }
        QStringList labels;
        for (const RunStart::Choice &choice : question->choices)
            labels.append(choice.label);
        const int answer = support.msgChoice(question->text, labels, question->defaultChoice());
        if (answer < 0 || answer >= question->choices.size())
            return false;
        const RunStart::Choice &choice = question->choices.at(answer);
        if (choice.action == RunStart::Action::StepsFirst) {
            QString report;
            plan.carryOut(choice, report);
            project->writeLog(ui->txtBrowserLog, report + Separator.newLine, 50);
            stepsFirst = choice.stepsFirst;
            return true;
        }
        answers.append(choice);
    }
    showFailure(QStringLiteral("The run did not start: the case folder still raises a question about where the "
                               "run starts after every answer."));
    return false;
}

bool ClassProcess::carryOutRunStart(const QList<RunStart::Choice> &answers)
{
    RunStart::Settings settings = runStartSettings();
    settings.answers = answers;
    QString report;
    const bool done = RunStart(settings).carryOutAnswers(report);
    if (!done) {
        showFailure(report);
        return false;
    }
    if (!report.isEmpty())
        project->writeLog(ui->txtBrowserLog, report + Separator.newLine, 50);
    return true;
}

QString ClassProcess::timeRead(const QString &stepCode) const
{
    // Every program starts at the time controlDict says, as OpenFOAM takes
    // it: the solver from its pieces when it runs in parallel.
    RunStart::Settings settings = runStartSettings();
    settings.parallel = settings.parallel && stepCode == CodeExec.run;
    const std::optional<TimeFolder> start = RunStart(settings).start();
    return start ? start->name : QString();
}

bool ClassProcess::mayRunCaseCode(const QString &stepCode, bool &allowed, qint64 &checked)
{
    allowed = false;
    checked = 0;
    const QString caseFolder = project->pathGlobalProject();
    const ProgramConsent &consent = project->programConsent();
    const StepContract row = StepContract::of(stepCode);
    const bool parallel = stepCode == CodeExec.run && project->executionType() == ExecTypeValues.parallel;
    const QStringList files = row.filesRead(caseFolder, timeRead(stepCode), parallel);
    CaseCode::Program program;
    program.caseFolder = caseFolder;
    program.ownLibraries = CaseCode::ownLibraryFolders(project->pathOpenFoam());
    program.functionObjects = row.functionObjects;
    const ShellCommand shell = project->commandFoam({});
    CaseCode::Scan scan;
    // Fields may be large: they are read aside while the window paints, and the user may cancel.
    WorkAside::runCancellable(ui->widgetInputData->window(), QStringLiteral("Reading what the case makes OpenFOAM run"),
                              [&](const std::atomic_bool &cancelled) {
                                  // Libraries and includes are found through the program's own variables.
                                  program.environment = shell.environment();
                                  scan = CaseCode::scan(program, files, CutTimeFolder::StepCheckBytes, &cancelled);
                              });
    const QString step = stepCode == CodeExec.run ? QStringLiteral("the solver") : stepCode;
    const QString run = stepCode == CodeExec.run ? QStringLiteral("The run") : stepCode;
    if (!scan.refused.isEmpty()) {
        showFailure(run + QStringLiteral(" did not start: ") + scan.refused);
        return false;
    }
    if (scan.cancelled) {
        project->writeLog(ui->txtBrowserLog, UserMsg.caseCodeScanCancelled.arg(run) + Separator.newLine, 50);
        return false;
    }
    checked = scan.bytes;
    QList<CaseCode::Found> asked;
    for (const CaseCode::Found &code : qAsConst(scan.found)) {
        if (code.everyTime || !consent.isConfirmed(ProgramConsent::CaseCode, code.consentKey(caseFolder)))
            asked.append(code);
    }
    QString unread;
    if (!scan.unread.isEmpty()) {
        const int shown = 5;
        unread = scan.unread.mid(0, shown).join(QStringLiteral(", "))
                 + (scan.unread.size() > shown ? QStringLiteral(" and %1 more").arg(scan.unread.size() - shown) : QString());
    }
    // Allowed code turns OpenFOAM's switch on for every file the program
    // reads: those not read are asked about with it, whatever was kept.
    const bool unreadAsked = !unread.isEmpty() && scan.needsSwitch();
    if (unreadAsked && asked.isEmpty())
        asked = scan.found;
    if (!asked.isEmpty()) {
        QStringList lines;
        for (const CaseCode::Found &code : qAsConst(asked))
            lines.append(code.line());
        const QString listed =
            lines.join(QStringLiteral("\n- ")) + (unreadAsked ? UserMsg.caseCodeUnreadAsked.arg(unread) : QString());
        // No by default: what a received case runs, runs with the user's rights.
        if (!support.msgQuestion(UserMsg.confirmCaseCode.arg(step, listed))) {
            project->writeLog(ui->txtBrowserLog, UserMsg.caseCodeDeclined.arg(run) + Separator.newLine, 50);
            return false;
        }
        for (const CaseCode::Found &code : qAsConst(asked)) {
            if (!code.everyTime)
                consent.confirm(ProgramConsent::CaseCode, code.consentKey(caseFolder));
        }
    }
    // With the switch off, OpenFOAM refuses what the files not read may hold.
    if (!unread.isEmpty() && !unreadAsked)
        project->writeLog(ui->txtBrowserLog, UserMsg.caseCodeUnread.arg(run, unread) + Separator.newLine, 50);
    allowed = scan.needsSwitch();
    return true;
}

bool ClassProcess::mayRunWithoutAbsentPatches(const QString &stepCode) const
{
    const QString caseFolder = project->pathGlobalProject();
    // The case's own fields: a piece's name the patches between the pieces too.
    const QStringList fields = StepContract::of(stepCode).fieldsRead(caseFolder, timeRead(stepCode), false);
    if (fields.isEmpty())
        return true;
    AbsentPatches::Absent absent;
    WorkAside::run(ui->widgetInputData->window(), QStringLiteral("Reading the patches the fields name"),
                   [&] { absent = AbsentPatches::find(caseFolder, fields); });
    if (absent.isEmpty())
        return true;
    // A utility goes on (OpenFOAM passes over them), saying so; the run asks, No by default.
    if (stepCode != CodeExec.run) {
        project->writeLog(ui->txtBrowserLog,
                          absent.said() + QStringLiteral(" ") + stepCode + QStringLiteral(" runs without them.")
                              + Separator.newLine,
                          50);
        return true;
    }
    if (support.msgQuestion(absent.said() + QStringLiteral("\n\nRun the solver without them?")))
        return true;
    project->writeLog(ui->txtBrowserLog,
                      QStringLiteral("The run did not start: the mesh lacks the patches %1, which the fields name.")
                              .arg(absent.patches.join(QStringLiteral(", ")))
                          + Separator.newLine,
                      50);
    return false;
}

void ClassProcess::completeMissingNumerics()
{
    if (!project)
        return;
    const QStringList solved = solvedFields(project->turbulenceProperties);
    if (FileFvSchemes *schemes = project->fvSchemes) {
        const auto &keys = schemes->divKeys;
        QList<QPair<QString, QString>> entries = {
            {keys.rhoPhiU, schemes->schemes.gaussLinearUpwindGradU},
            {keys.phiAlpha, schemes->schemes.gaussVanLeer},
            {keys.phirbAlpha, schemes->schemes.gaussLinear},
            {keys.rhoNuEffDev2, schemes->schemes.gaussLinear}};
        for (const QString &key : schemes->missingConvection(solved))
            entries.append({key, schemes->schemes.gaussUpwind});
        schemes->addUnwrittenDivSchemes(entries);
    }
    if (FileFvSolution *solution = project->fvSolution) {
        // pcorr: the solver corrects the initial fluxes before the first step.
        QStringList blocks = {TypeNamesSolvers.alphaWaterAll, TypeNamesSolvers.pcorr, TypeNamesSolvers.p_rgh,
                              TypeNamesSolvers.u};
        blocks += solved;
        if (project->typeMesh() == TypeMeshValues.dynamicMesh)
            blocks.append(TypeNamesSolvers.cellDisplacementAll);
        solution->addUnwrittenBlocks(blocks);
    }
}

bool ClassProcess::fitDecompositionToMesh(bool lower)
{
    FileDecomposeParDict *decompose = project ? project->decomposeParDict : nullptr;
    if (!decompose)
        return false;
    // The cells of the mesh made from the dictionary on disk, not of edits in
    // hand, wherever blockMesh reads it.
    int cells[3] = {0, 0, 0};
    FileBlockMeshDict meshed(project->pathGlobalProject());
    if (project->boundary && QFileInfo::exists(project->boundary->path()) && meshed.load() == 0
        && meshed.layoutRead()) {
        const BlockMeshStruct first = meshed.BlockStatic();
        cells[0] = first.nx;
        cells[1] = first.ny;
        cells[2] = first.nz;
        // The paddle's block lies beside the first one along x.
        if (meshed.getTypeMesh_LstBoundaryMesh() == TypeMeshValues.dynamicMesh)
            cells[0] += meshed.BlockDynamic().nx;
    }
    decompose->setMeshCells(cells[0], cells[1], cells[2]);
    decompose->proposeFromMesh();
    return lower && decompose->fitPiecesToMesh();
}

bool ClassProcess::createMissingFiles(const QString &stepCode)
{
    completeMissingNumerics();
    if (stepCode == CodeExec.decomposePar) {
        // A written cut the mesh cannot hold stops the step; a missing one is proposed from the mesh.
        fitDecompositionToMesh(false);
        if (!stepMayGoOn(QFileInfo::exists(project->decomposeParDict->path())
                             ? project->decomposeParDict->cutBeyondMesh()
                             : QString()))
            return false;
    }
    // setFields copies 0.orig as it stands: its files must fit the mesh first.
    if (stepCode == CodeExec.setFields && !stepMayGoOn(project->followMesh(MeshFollowing::Constraints)))
        return false;
    // A porous zone on a body the mesh does not hold would get no porous cell.
    if (stepCode == CodeExec.setFields && project->setFieldsDict && project->snappyHexMeshDict && project->boundary
        && QFileInfo::exists(project->boundary->path())
        && !stepMayGoOn(PorousZoneSurface::meshedOut(*project->setFieldsDict, *project->snappyHexMeshDict,
                                                     project->boundary->LstNameBoundary())))
        return false;
    QList<ClassFileText *> missing;
    QList<ClassFileText *> received;
    QString notice;
    QString copiedNotice;
    for (ClassFileText *caseFile : filesNeededBy(stepCode) + caseFilesNeededBy(stepCode)) {
        if (!isMissing(caseFile))
            continue;
        const QString line = Separator.newLine + QStringLiteral(" ( ") + caseFile->path() + QStringLiteral(" )");
        if (qobject_cast<ClassPatches *>(caseFile) && QFileInfo(fieldSource(caseFile)).isFile()) {
            received.append(caseFile);
            copiedNotice += line + QStringLiteral(" from ") + QFileInfo(fieldSource(caseFile)).fileName();
            continue;
        }
        missing.append(caseFile);
        notice += line;
    }
    const QString zero = project->pathGlobalProject() + SeparatorFile + ZeroFolder + SeparatorFile;
    const QStringList copies = fieldsMissingInZero(stepCode);
    for (const QString &name : copies)
        notice += Separator.newLine + QStringLiteral(" ( ") + zero + name + QStringLiteral(" )");
    if (notice.isEmpty() && copiedNotice.isEmpty())
        return true;
    QStringList told;
    if (!notice.isEmpty())
        told.append(UserMsg.fileWillBeCreated + notice);
    if (!copiedNotice.isEmpty())
        told.append(UserMsg.fieldCopiedFromOrig + copiedNotice);
    support.msgWarning(told.join(Separator.newLine + Separator.newLine));
    QString failed;
    // What the step's programs read, added to the case: named in the log too.
    QStringList written;
    for (ClassFileText *caseFile : qAsConst(received)) {
        // The case's own scripts copy X.orig to X before setFields: so does this.
        QString reason;
        if (!file.copyFile(fieldSource(caseFile), caseFile->path(), &reason)) {
            failed += UserMsg.fileNotSaved + Separator.blank + caseFile->path() + QStringLiteral(": ") + reason
                      + Separator.newLine;
        } else {
            caseFile->load();
            written.append(caseFile->path() + QStringLiteral(" (from ") + QFileInfo(fieldSource(caseFile)).fileName()
                           + QLatin1Char(')'));
        }
    }
    for (ClassFileText *caseFile : qAsConst(missing)) {
        // A field file written whole needs an entry for every patch; the
        // mesh motion names the patch that moves.
        if (auto *field = qobject_cast<ClassPatches *>(caseFile))
            project->followMesh(MeshFollowing::EveryPatch, {field});
        if (caseFile == project->dynamicMeshDict)
            project->dynamicMeshDict->setMovingPatch(project->movingPatch());
        const int status = caseFile->save();
        if (status != 0)
            failed += caseFile->saveReport(status);
        else
            written.append(caseFile->path());
    }
    const QString origin = project->pathGlobalProject() + SeparatorFile + NameFolder.zeroOrig + SeparatorFile;
    for (const QString &name : copies) {
        QString reason;
        if (!failed.isEmpty())
            break;
        if (!file.copyFile(origin + name, zero + name, &reason))
            failed += UserMsg.fileNotSaved + Separator.blank + zero + name + QStringLiteral(": ") + reason
                      + Separator.newLine;
        else
            written.append(zero + name + QStringLiteral(" (from ") + NameFolder.zeroOrig + QLatin1Char(')'));
    }
    if (!written.isEmpty())
        project->writeLog(ui->txtBrowserLog,
                          QStringLiteral("Written for ") + stepCode + QStringLiteral(", which reads them: ")
                              + written.join(QStringLiteral(", ")) + Separator.newLine,
                          50);
    return stepMayGoOn(failed);
}

void ClassProcess::showFailure(const QString &failed)
{
    if (failed.isEmpty())
        return;
    project->writeLog(ui->txtBrowserLog, failed, 50);
    support.msgError(failed.trimmed());
}

bool ClassProcess::stepMayGoOn(const QString &failed)
{
    showFailure(failed);
    return failed.isEmpty();
}

void ClassProcess::prepareRun()
{
    // The bar tells the share of this run's own span, as the solver reads it on disk.
    const std::optional<TimeFolder> start = RunStart(runStartSettings()).start();
    runFrom = start ? start->time : 0.0;
    FileControlDict onDisk(project->pathGlobalProject());
    runTo = onDisk.load() == 0 ? onDisk.endTime() : project->controlDict->endTime();
    keepRunLines(onDisk, runFrom);
    if (QProgressBar *bar = progressBar()) {
        bar->setRange(0, RunProgress::Steps);
        bar->setValue(0);
    }
    ui->widgetPerformance->setEnabled(true);
    ui->widgetResiduals->setEnabled(true);
    enableResultRows(true);
    project->running = true;
}

void ClassProcess::keepRunLines(const FileControlDict &onDisk, double from)
{
    RunLines::Run run;
    run.startedAt = QDateTime::currentMSecsSinceEpoch();
    run.startTime = from;
    const Functions functions = onDisk.functions();
    run.fields = functions.lineFields.names;
    for (const Sets &set : functions.sets)
        run.lines.append({set.name, set.axis, {set.start[0], set.start[1], set.start[2]}, {set.end[0], set.end[1], set.end[2]}});
    const QString failed = RunLines::record(project->pathGlobalProject(), run);
    if (!failed.isEmpty())
        project->writeLog(ui->txtBrowserLog,
                          failed + QStringLiteral("; the charts of the line probes take the places listed now "
                                                  "for this run's output.")
                              + Separator.newLine,
                          50);
}

void ClassProcess::enableResultRows(bool enabled)
{
    const Functions functions = project->controlDict ? project->controlDict->functions() : Functions();
    ui->widgetPostPunProbes->setEnabled(enabled && !functions.locations.isEmpty());
    ui->widgetPostLineProbes->setEnabled(enabled && !functions.sets.isEmpty());
}

void ClassProcess::stopStep()
{
    if (isStepRunning()) {
        // Everything stays disabled until the stopped shell has returned;
        // its result ends the step, and the live charts with it, so the lines
        // the run wrote while it was being stopped are drawn too.
        ui->dockWidgetBtns->setEnabled(false);
        setEnabledModeExecution(false);
        runner->executeStop();
        return;
    }
    // Nothing of this panel runs: its live charts end now, drawn as the run stands.
    endChartTimer();
    if (project && project->isCommandRunning())
        return; // another panel's step is ending; its result enables the controls
    // Nothing runs: a stale running state ends here.
    if (project)
        project->running = false;
    if (QProgressBar *bar = progressBar())
        bar->hide();
    setEnabledBtn(ui->btnExecRun, true);
    setEnabledBtn(ui->btnExecDecomposePar, true);
    setEnabledBtn(ui->btnExecStopSimulation, false);
    finishStep();
}

bool ClassProcess::startStep(const QString &stepCode)
{
    return executeFuncionsFOAM(stepCode);
}

void ClassProcess::slotFinishedThread(const StepResult &result, bool show)
{
    // A step that others follow: the next starts once this one ended well.
    const QStringList next = stepsAfter;
    stepsAfter.clear();
    const bool goOn = !next.isEmpty() && result.success;
    zeroJustMade = goOn && (code == CodeExec.setFields || zeroJustMade);
    if (!goOn)
        runAnswers.clear();
    setBusy(false);
    stopLogTimer();
    // What the runner did after the step (the earlier files put back, those
    // that went with what it replaced, links removed as links), under its end.
    const QString afterwards =
        result.afterwards.isEmpty() ? QString() : result.afterwards + Separator.newLine;
    if (result.stopped) {
        // A stop is the user's own doing: logged, no box.
        project->writeLog(ui->txtBrowserLog, result.text + Separator.newLine + afterwards, 50);
    }

    if (result.success || result.stopped) {
        if (code == CodeExec.blockMesh) {
            if (project->snappyHexMeshDict && QFileInfo::exists(project->snappyHexMeshDict->path())) {
                setEnabledBtn(ui->btnExecSurfaceExtract, true);
                setEnabledBtn(ui->btnExecSnappyHexMesh, true);
            }
            setEnabledBtn(ui->btnExecExtrudeMesh, false);
            setEnabledBtn(ui->btnExecCheckMesh, true);
        } else if (code == CodeExec.extrudeMesh) {
            setEnabledBtn(ui->btnExecExtrudeMesh, true);
        }
    }
    if (code == CodeExec.run) {
        // Ended, stopped or failed, the charts show what the run wrote (its
        // log, its probes); after a failure or a stop the bar starts again:
        // left where it was it would tell of a run that ended.
        setEnabledBtn(ui->btnExecDecomposePar, true);
        ui->widgetPerformance->setEnabled(true);
        ui->widgetResiduals->setEnabled(true);
        enableResultRows(true);
        project->running = false;
        QProgressBar *bar = progressBar();
        if (bar && !result.success) {
            bar->setValue(0);
            bar->hide();
        } else if (result.success) {
            // The last time lines may have come after the last tick, or a
            // short run before the first.
            updateTimeRun(project->execLog().tail(LongTimeStepLines));
        }
        setEnabledBtn(ui->btnExecRun, true);
        setEnabledBtn(ui->btnExecStopSimulation, false);
    }
    // The window is idle before a box waits for the user.
    finishStep();

    if (!result.success && !result.stopped) {
        // The hint names what acts under the run's settings as they are on disk.
        std::optional<bool> adjustTimeStep;
        FileControlDict onDisk(project->pathGlobalProject());
        if (code == CodeExec.run && onDisk.load() == 0)
            adjustTimeStep = onDisk.adjustTimeStep();
        const QString text = StepFailure(result, code, adjustTimeStep).text();
        project->writeLog(ui->txtBrowserLog, text + Separator.newLine + afterwards, 50);
        support.msgError(text);
    } else if (result.success && !result.warning.isEmpty()) {
        // Ended well but without a part the user asked for: not a plain success.
        const QString text = result.text + Separator.newLine + Separator.newLine + result.warning;
        project->writeLog(ui->txtBrowserLog, text + Separator.newLine + afterwards, 50);
        support.msgWarning(text);
    } else if (result.success && !afterwards.isEmpty() && !goOn) {
        project->writeLog(ui->txtBrowserLog, result.text + Separator.newLine + afterwards, 50);
        if (show)
            support.msgSuccess(result.text);
    } else if (result.success && show && !goOn) {
        support.msgSuccess(result.text);
    }
    if (!next.isEmpty() && !goOn)
        project->writeLog(ui->txtBrowserLog,
                          QStringLiteral("The ") + next.last() + QStringLiteral(" did not start: ") + code
                              + (result.stopped ? QStringLiteral(" was stopped.") : QStringLiteral(" did not end well."))
                              + Separator.newLine,
                          50);
    if (!goOn)
        return;
    // No box waits between the steps: the log says how each ended.
    project->writeLog(ui->txtBrowserLog, result.text + Separator.newLine + afterwards, 50);
    stepsAfter = next.mid(1);
    if (!startStep(next.first())) {
        stepsAfter.clear();
        zeroJustMade = false;
        runAnswers.clear();
    }
}

void ClassProcess::finishStep()
{
    setBusy(false);
    stopLogTimer();
    endChartTimer();
    project->loadLog(ui->txtBrowserLog);
    ui->dockWidgetBtns->setEnabled(true);
    setEnabledModeExecution(true);
}

void ClassProcess::slotRealTimeData()
{
    const QString tail = project->loadLog(ui->txtBrowserLog);
    if (code == CodeExec.run)
        updateTimeRun(tail);
}

void ClassProcess::updateTimeRun(const QString &logTail)
{
    QProgressBar *bar = progressBar();
    if (!bar)
        return;
    bar->setVisible(true);
    // The newest time line tells where the run stands. A time step may print
    // more lines than the pane's tail holds: the log's end is then searched
    // further back, and without any time line the bar stays where it was.
    QString tail = logTail;
    double time = support.getLastTimeRun(tail);
    if (time <= 0) {
        tail = project->execLog().tail(LongTimeStepLines);
        time = support.getLastTimeRun(tail);
    }
    // The step that reached the time tells whether the solver ends there.
    if (time > 0)
        bar->setValue(RunProgress::value(time, runFrom, runTo, SolverEnd::read(tail).lastTimeDeltaT));
}

// --- tickers and the cursor ---------------------------------------------------------

namespace {

// The ticker may be inside its own tick (a box opened by its slot): it is
// silenced now and goes later.
void retire(RealTimeData *&ticker)
{
    if (!ticker)
        return;
    ticker->clock->stop();
    ticker->disconnect();
    ticker->deleteLater();
    ticker = nullptr;
}

} // namespace

void ClassProcess::stopLogTimer()
{
    retire(timer);
}

void ClassProcess::startChartTimer(double seconds, const std::function<void()> &tick)
{
    stopChartTimer();
    chartTick = tick;
    chartTimer = new RealTimeData(seconds, this);
    connect(chartTimer, &RealTimeData::updateTime, this, [this] {
        // The run may have ended without this panel's step ending (another
        // panel's charts): the tick that sees it is the last one.
        const bool lastTick = !project || !project->running;
        const std::function<void()> tick = chartTick;
        tick();
        if (lastTick)
            stopChartTimer();
    });
}

void ClassProcess::stopChartTimer()
{
    retire(chartTimer);
    chartTick = nullptr;
}

void ClassProcess::endChartTimer()
{
    if (!chartTimer)
        return;
    const std::function<void()> tick = chartTick;
    stopChartTimer();
    if (tick)
        tick();
}

void ClassProcess::setBusy(bool busy)
{
    if (busy == busyCursor)
        return;
    busyCursor = busy;
    if (busy)
        QApplication::setOverrideCursor(Qt::BusyCursor);
    else
        QApplication::restoreOverrideCursor();
}
