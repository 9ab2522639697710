// Commands, the run log, the clean and the steps' post-steps.

#include "ProcessProject.h"

#include "FileDynamicMeshDict.h"

#include "CaseClean.h"
#include "ClassFileText.h"
#include "FileAlphaWater.h"
#include "FileBlockMeshDict.h"
#include "FileBoundary.h"
#include "FileDynamicMeshDict.h"
#include "FileEpsilon.h"
#include "FileK.h"
#include "FileNut.h"
#include "FileOmega.h"
#include "FileP_rgh.h"
#include "FilePointDisplacement.h"
#include "FilePorosityIndex.h"
#include "FileTurbulenceProperties.h"
#include "FileU.h"
#include "FileWaveProperties.h"
#include "OutsideLinks.h"
#include "ProgramStarter.h"
#include "RunControl.h"
#include "RunningStep.h"
#include "SharedConstants.h"
#include "StepContract.h"
#include "WorkAside.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScrollBar>
#include <QTextBrowser>

#include <algorithm>

namespace {

const QString CleanCase = QStringLiteral("cleanCase");
const QString ZeroFolder = QStringLiteral("0");
// How long a stopped command may take to end before its group is killed.
const int StopGraceMs = 10000;

} // namespace

ShellCommand ProcessProject::commandFoam(const QStringList &command) const
{
    ShellCommand shell;
    shell.folder = m_pathGlobalProject;
    shell.environmentScript = bashrcPath();
    shell.command = command;
    shell.logPath = m_pathFileExecLog;
    return shell;
}

std::shared_ptr<RunControl> ProcessProject::newRunControl()
{
    runControls.erase(std::remove_if(runControls.begin(), runControls.end(),
                                     [](const std::weak_ptr<RunControl> &control) { return control.expired(); }),
                      runControls.end());
    auto control = std::make_shared<RunControl>();
    runControls.append(control);
    return control;
}

bool ProcessProject::isCommandRunning() const
{
    return std::any_of(runControls.cbegin(), runControls.cend(), [](const std::weak_ptr<RunControl> &handle) {
        const std::shared_ptr<RunControl> control = handle.lock();
        return control && control->isActive();
    });
}

void ProcessProject::stopRunningCommands()
{
    for (const std::weak_ptr<RunControl> &handle : qAsConst(runControls)) {
        const std::shared_ptr<RunControl> control = handle.lock();
        if (!control)
            continue;
        control->stop();
        if (!control->waitForEnd(StopGraceMs)) {
            control->stop(true);
            control->waitForEnd(-1);
        }
    }
    runControls.clear();
}

bool ProcessProject::executeProcess(const QString &program, const QStringList &arguments, QString *error,
                                    const ProgramStarter::EarlyExit &earlyExit) const
{
    return ProgramStarter::current().startDetached(program, arguments, m_pathGlobalProject, error, earlyExit);
}

ExecLog ProcessProject::execLog() const
{
    return ExecLog(m_pathFileExecLog, m_pathGlobalProject);
}

QString ProcessProject::writeLog(QTextBrowser *browser, const QString &message, int lines)
{
    if (browser)
        browser->clear();
    const ExecLog log = execLog();
    // Appending nothing creates a missing log and tells whether it can be
    // written. Read only, the message is shown and not kept.
    QString refusal;
    QString text;
    if (!m_readOnly && !log.append(QString(), &refusal)) {
        // Joined as the log would have them, each bringing its own line breaks.
        if (!message.isEmpty())
            m_reportsNotLogged.append(log.abbreviated(message));
        // Enough to show: each report is a line or a few.
        while (m_reportsNotLogged.size() > lines)
            m_reportsNotLogged.removeFirst();
        text = log.abbreviated(refusal) + UserMsg.reportsNotLogged + Separator.newLine
               + m_reportsNotLogged.join(QString());
    } else {
        const QString tail = log.tail(lines);
        if (!message.isEmpty() && !m_readOnly)
            log.append(message);
        text = tail + Separator.newLine + log.abbreviated(message);
    }
    if (browser) {
        browser->setPlainText(text);
        browser->verticalScrollBar()->setValue(browser->verticalScrollBar()->maximum());
    }
    return text;
}

QString ProcessProject::loadLog(QTextBrowser *browser)
{
    return writeLog(browser, QString(), 50);
}

QString ProcessProject::cleanQuestion() const
{
    return CaseClean::question(QFileInfo(m_pathFileExecLog).fileName());
}

StepResult ProcessProject::cleanCaseFoam(QTextBrowser *browser, QWidget *container)
{
    StepResult result;
    if (refusedReadOnly()) {
        result.text = readOnlyMessage();
    } else if (refusedByRecord()) {
        result.text = CleanCase + QStringLiteral(" did not start: ") + RunningStep::standing(m_pathGlobalProject);
    } else if (m_pathOpenFoam.isEmpty()) {
        result.text = openFoamMissingReason();
        support.msgError(result.text);
    } else {
        ShellCommand clean = commandFoam({});
        clean.environmentScript = cleanFunctionsPath();
        StepContract::of(CleanCase).applyTo(clean);
        // A mesh that lies outside the project is not cleanCase's to empty.
        const QString kept = keepOutsideMeshOut(clean);
        // A run log that leads out of the project would stop cleanCase,
        // whose output it takes: it is among what Clean removes, as a link.
        const QString logLink = CaseClean::removeUnwritableLogLink(m_pathGlobalProject, m_pathFileExecLog);
        // Told before cleanCase takes them: links go as links.
        QStringList links = CaseClean::linksAmong(m_pathGlobalProject, clean.keptOut);
        if (!logLink.isEmpty())
            links.prepend(logLink);
        // The question has closed: the window goes on answering, and says
        // what it does, while a large case is removed.
        WorkAside::run(container ? container->window() : nullptr, CleanCase + QStringLiteral(" is running..."),
                       [&result, &clean] { result = clean.run(); });
        // What the question named goes, whatever cleanCase left of it ("0"
        // among it); links go as links: what they point to is not the project's.
        const QStringList left = result.success ? CaseClean::removeLeft(m_pathGlobalProject, clean.keptOut)
                                                : QStringList();
        if (!left.isEmpty()) {
            result.success = false;
            result.text = CleanCase + QStringLiteral(" failed: these could not be removed: ")
                          + left.join(QStringLiteral(", "));
        }
        if (result.success) {
            QFile::remove(m_pathFileExecLog);
            // The pane shows the log: nothing of what went with it stays.
            if (browser)
                browser->clear();
            // Except why a mesh was left and which links went, the new log's first lines.
            const QString said = (QStringList(kept) + links).join(Separator.newLine).trimmed();
            if (!said.isEmpty()) {
                writeLog(browser, said + Separator.newLine, 50);
                result.text += Separator.newLine + said;
            }
            support.msgSuccess(result.text);
            // The clean leaves the project file; one gone meanwhile is made
            // again (a whole rewrite would undo another program's change).
            if (!QFileInfo::exists(m_pathFileProject))
                createFileProject();
        } else {
            if (!logLink.isEmpty())
                result.text += Separator.newLine + logLink;
            writeLog(browser, result.text, 50);
            support.msgError(result.text);
        }
    }
    support.changeIconSave(false, false, container);
    return result;
}

QString ProcessProject::keepOutsideMeshOut(ShellCommand &clean) const
{
    const QDir folder(m_pathGlobalProject);
    for (const QString &entry : StepContract::of(CleanCase).mayKeepOut) {
        const QString outside = OutsideLinks::target(m_pathGlobalProject, folder.filePath(entry));
        if (outside.isEmpty())
            continue;
        clean.keptOut.append(entry);
        return QStringLiteral("Clean left ") + entry + QStringLiteral(" as it is: it leads out of the project, to ")
               + outside + QStringLiteral(", and nothing outside the project is removed.");
    }
    return QString();
}

// --- post-steps --------------------------------------------------------------------

QStringList ProcessProject::caseFilePaths() const
{
    QStringList paths;
    for (const ClassFileText *caseFile : findChildren<ClassFileText *>(QString(), Qt::FindDirectChildrenOnly))
        paths.append(caseFile->path());
    return paths;
}

QHash<QString, QByteArray> ProcessProject::digestsOf(const QStringList &paths)
{
    QHash<QString, QByteArray> digests;
    for (const QString &path : paths)
        digests.insert(path, MyFile::fileDigest(path));
    return digests;
}

QStringList ProcessProject::readAgainWrittenBy(const QHash<QString, QByteArray> &written)
{
    QStringList read;
    for (ClassFileText *caseFile : findChildren<ClassFileText *>(QString(), Qt::FindDirectChildrenOnly)) {
        // One that wrote its file meanwhile (a page's write at once) holds
        // what is there; an object made during the step read its file then.
        const auto now = written.constFind(caseFile->path());
        if (now == written.cend() || !caseFile->changedOnDisk(now.value()))
            continue;
        caseFile->load();
        read.append(caseFile->path());
    }
    return read;
}

QString ProcessProject::refreshBoundary(QString *written)
{
    const bool twoD = m_spaceMesh == SpaceMeshValues.twoD;
    const QStringList fronts = twoD ? patchesOfRoles(BoundaryName.front) : QStringList();
    const QStringList backs = twoD ? patchesOfRoles(BoundaryName.back) : QStringList();

    QString failed;
    auto *fresh = new FileBoundary(m_pathGlobalProject, this);
    const bool meshed = fresh->load() == 0;
    if (meshed && twoD) {
        for (const QString &patch : fronts)
            fresh->setEmpty_BoundaryMesh_Front(patch);
        for (const QString &patch : backs)
            fresh->setEmpty_BoundaryMesh_Back(patch);
        const int saved = fresh->save();
        if (saved != 0)
            failed += fresh->saveReport(saved);
        else if (written)
            *written = fresh->saveReport(saved);
    }
    if (blockMeshDict) {
        for (const QString &patch : fronts)
            blockMeshDict->setEmpty_BoundaryMesh_Front(patch);
        for (const QString &patch : backs)
            blockMeshDict->setEmpty_BoundaryMesh_Back(patch);
    }
    // A page may still be using the old object in the event being handled.
    if (boundary)
        boundary->deleteLater();
    boundary = fresh;
    relayCaseFiles();
    if (meshed)
        failed += followMesh(MeshFollowing::Constraints);
    return failed;
}

QList<ClassPatches *> ProcessProject::fieldFiles() const
{
    QList<ClassPatches *> fields;
    for (ClassPatches *field : std::initializer_list<ClassPatches *>{alphaWater, epsilon, k, omega, nut, p_rgh,
                                                                      porosityIndex, U, pointDisplacement}) {
        if (field)
            fields.append(field);
    }
    return fields;
}

QList<ClassPatches *> ProcessProject::runFields() const
{
    QList<ClassPatches *> fields{alphaWater, U, p_rgh};
    const QStringList solved = turbulenceProperties ? turbulenceProperties->solvedFields() : QStringList();
    if (!solved.isEmpty())
        fields << k << nut;
    if (solved.contains(TypeNamesSolvers.omega))
        fields.append(omega);
    if (solved.contains(TypeNamesSolvers.epsilon))
        fields.append(epsilon);
    // Only a motion solver that moves points by their displacement reads it.
    if (typeMesh() == TypeMeshValues.dynamicMesh && (!dynamicMeshDict || dynamicMeshDict->readsPointDisplacement()))
        fields.append(pointDisplacement);
    fields.removeAll(nullptr);
    return fields;
}

QString ProcessProject::followMesh(MeshFollowing how, const QList<ClassPatches *> &fields)
{
    if (!boundary)
        return QString();
    const QList<Boundary> patches = boundary->LstBoundary();
    QString failed;
    for (ClassPatches *field : fields.isEmpty() ? fieldFiles() : fields) {
        if (!field)
            continue;
        const int written = field->followMesh(patches, how);
        if (written != 0)
            failed += field->saveReport(written);
    }
    return failed;
}

QString ProcessProject::movingPatch() const
{
    if (pointDisplacement && boundary) {
        for (const QString &patch : boundary->LstNameBoundary()) {
            if (pointDisplacement->get_Patch_Type(patch) == LstTypePatches.waveMaker)
                return patch;
        }
    }
    return mapBoundaryName.value(BoundaryName.inlet);
}

PaddleWave ProcessProject::paddleWave() const
{
    PaddleWave wave;
    const WaveGeneration generation = waveProperties ? waveProperties->waveGeneration() : WaveGeneration();
    if (!generation.active)
        return wave;
    // An irregular wave's heights and periods are lists the paddle cannot take.
    if (generation.waveModel != waveProperties->modelIrregular) {
        wave.waveHeight = generation.waveHeight;
        wave.wavePeriod = generation.wavePeriod;
    }
    wave.rampTime = generation.rampTime;
    if (generation.waterDepthSet)
        wave.initialDepth = generation.waterDepth;
    return wave;
}

QString ProcessProject::paddleFollowsWave()
{
    if (!pointDisplacement)
        return QString();
    const PaddleWave wave = paddleWave();
    FilePointDisplacement solversCopy(m_pathGlobalProject, ZeroFolder);
    QString report;
    for (FilePointDisplacement *field : {pointDisplacement, &solversCopy}) {
        bool written = false;
        const int status = field->followWave(wave, &written);
        if (written || status != 0)
            report += field->saveReport(status);
    }
    return report;
}
