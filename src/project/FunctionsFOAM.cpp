#include "FunctionsFOAM.h"

#include "CutTimeFolder.h"
#include "FileControlDict.h"
#include "FileDecomposeParDict.h"
#include "FileSetFieldsDict.h"
#include "FileSurfaceFeatureExtractDict.h"
#include "PorousZoneCheck.h"
#include "ProcessProject.h"
#include "RunControl.h"
#include "SharedConstants.h"

#include <QDir>
#include <QFileInfo>
#include <QThread>

namespace {

// Runs one command on the thread it lives on, then reports and goes.
class ShellJob : public QObject
{
    Q_OBJECT

public:
    ShellJob(const ShellCommand &command, std::shared_ptr<RunControl> control)
        : command(command)
        , control(std::move(control))
    {
    }

public slots:
    void run()
    {
        emit finished(command.run(control.get()));
        deleteLater();
    }

signals:
    void finished(const StepResult &result);

private:
    const ShellCommand command;
    const std::shared_ptr<RunControl> control;
};

const QString PolyMesh = NameFolder.constant + SeparatorFile + NameFolder.polyMesh;

} // namespace

FunctionsFOAM::FunctionsFOAM(ProcessProject *project, QObject *parent)
    : QObject(parent)
    , project(project)
    , worker(new QThread(this))
{
    qRegisterMetaType<StepResult>();
    worker->setObjectName(QStringLiteral("FunctionsFOAM worker"));
}

FunctionsFOAM::~FunctionsFOAM()
{
    if (control) {
        control->stop();
        if (!control->waitForEnd(10000))
            control->stop(true);
    }
    worker->quit();
    worker->wait();
}

ShellCommand FunctionsFOAM::commandOf(const QString &code) const
{
    if (!project)
        return {};
    if (code == CodeExec.blockMesh) {
        ShellCommand shell = project->commandFoam({CodeExec.blockMesh});
        shell.removeBefore = QStringList{PolyMesh};
        return shell;
    }
    if (code == CodeExec.snappyHexMesh)
        return project->commandFoam({CodeExec.snappyHexMesh, QStringLiteral("-overwrite")});
    if (code == CodeExec.setFields) {
        ShellCommand shell = project->commandFoam({CodeExec.setFields});
        shell.removeBefore = QStringList{QStringLiteral("0")};
        shell.copyFrom = NameFolder.zeroOrig;
        shell.copyTo = QStringLiteral("0");
        // Without its file setFields only warns, and the water is not set.
        shell.failWhenOutputHolds = QStringList{QStringLiteral("Field alpha.water not found")};
        addPorousZoneCheck(shell);
        // setFields ends well even when it could not write a field whole. A
        // file the user left without OpenFOAM's closing line in 0.orig is his.
        const QString zero = project->pathGlobalProject() + SeparatorFile + QStringLiteral("0");
        const QString origin = project->pathGlobalProject() + SeparatorFile + NameFolder.zeroOrig;
        const std::function<QString()> porous = shell.verify;
        shell.verify = [zero, origin, porous] {
            const QStringList before = CutTimeFolder::cutFilesIn(origin);
            QStringList cut;
            for (const QString &file : CutTimeFolder::cutFilesIn(zero)) {
                if (!before.contains(file))
                    cut.append(file);
            }
            if (!cut.isEmpty())
                return QStringLiteral("0/") + cut.join(QStringLiteral(", 0/"))
                       + QStringLiteral(" was cut short: the disk may be full.");
            return porous ? porous() : QString();
        };
        return shell;
    }
    if (code == CodeExec.decomposePar) {
        ShellCommand shell = project->commandFoam({CodeExec.decomposePar});
        shell.removeProcessorFolders = true;
        return shell;
    }
    if (code == CodeExec.run) {
        const QString application = project->controlDict ? project->controlDict->application() : QString();
        if (project->executionType() != ExecTypeValues.parallel)
            return project->commandFoam({application});
        const int ranks = project->decomposeParDict ? project->decomposeParDict->numberOfSubdomains() : 1;
        return project->commandFoam({QStringLiteral("mpirun"), QStringLiteral("-np"), QString::number(ranks),
                                     application, QStringLiteral("-parallel")});
    }
    const QStringList plain = {CodeExec.surfaceFeatureExtract, CodeExec.checkMesh, CodeExec.extrudeMesh,
                               CodeExec.topoSet};
    if (plain.contains(code))
        return project->commandFoam({code});
    return {};
}

void FunctionsFOAM::addPorousZoneCheck(ShellCommand &shell) const
{
    QList<PorousZoneCheck::Zone> zones;
    if (project->setFieldsDict) {
        for (const SurfaceToCell &region : project->setFieldsDict->regions().surfaces)
            zones.append({region.file, region.porosityIndex});
    }
    if (zones.isEmpty())
        return;
    // The centres are written into 0 and removed after the check: a file of
    // that name the user keeps in 0.orig is never overwritten.
    const QDir origin(project->pathGlobalProject() + SeparatorFile + NameFolder.zeroOrig);
    for (const QString &name : PorousZoneCheck::centreFiles()) {
        if (QFileInfo::exists(origin.filePath(name)))
            return;
    }
    shell.followedBy.append(PorousZoneCheck::centresCommand());
    const QString folder = project->pathGlobalProject();
    shell.verify = [folder, zones] { return PorousZoneCheck::reasons(folder, zones); };
}

bool FunctionsFOAM::execute(const QString &code)
{
    if (running || !project || project->pathOpenFoam().isEmpty() || project->isReadOnly())
        return false;
    const ShellCommand command = commandOf(code);
    if (command.command.isEmpty())
        return false;

    this->code = code;
    startedAt = QDateTime::currentDateTime();
    filesBefore = project->caseFileDigests();
    running = true;
    control = project->newRunControl();
    auto *job = new ShellJob(command, control);
    job->moveToThread(worker);
    connect(job, &ShellJob::finished, this, &FunctionsFOAM::finishStep);
    // A job still queued when the worker ends (the runner destroyed first) goes with it.
    connect(worker, &QThread::finished, job, &QObject::deleteLater);
    if (!worker->isRunning())
        worker->start();
    QMetaObject::invokeMethod(job, &ShellJob::run, Qt::QueuedConnection);
    return true;
}

bool FunctionsFOAM::executeStop()
{
    if (!running || !control)
        return false;
    control->stop();
    return true;
}

void FunctionsFOAM::finishStep(const StepResult &result)
{
    running = false;
    control.reset();
    StepResult ended = result;
    // What the step wrote of the case files is theirs now, not another writer's.
    if (project)
        project->readAgainWrittenSince(filesBefore);
    filesBefore.clear();
    if (project && code == CodeExec.run) {
        if (ended.stopped)
            ended.text += removeCutTimeFolders(project->pathGlobalProject(), false);
        else if (!ended.success)
            ended.afterwards = removeCutTimeFolders(project->pathGlobalProject(), true);
    }
    const QStringList meshSteps = {CodeExec.blockMesh, CodeExec.snappyHexMesh, CodeExec.extrudeMesh};
    if (ended.success && project && meshSteps.contains(code)) {
        // A case whose files do not fit the new mesh is not ready: the step says so.
        const QString failed = project->refreshBoundary();
        if (!failed.isEmpty()) {
            ended.success = false;
            ended.text = failed;
        }
    }
    if (ended.success && project && code == CodeExec.surfaceFeatureExtract) {
        const QString nothing = unextractedSurfaces();
        if (!nothing.isEmpty()) {
            ended.success = false;
            ended.text = nothing;
        }
    }
    emit finishThread(ended, true);
}

QString FunctionsFOAM::unextractedSurfaces() const
{
    // The utility ends well on a dictionary that lists nothing; snappyHexMesh
    // then finds no feature edges.
    FileSurfaceFeatureExtractDict dict(project->pathGlobalProject());
    dict.load();
    const QStringList listed = dict.listedSurfaces();
    if (listed.isEmpty())
        return QStringLiteral("surfaceFeatureExtract extracted nothing: ") + dict.path()
               + QStringLiteral(" lists no surface.");
    QStringList missing;
    for (const QString &surface : listed) {
        const QFileInfo edges(project->pathTriSurface() + SeparatorFile + QFileInfo(surface).completeBaseName()
                              + QStringLiteral(".eMesh"));
        // Written by this step, not left by an earlier one (a second of file-time rounding allowed).
        if (!edges.exists() || edges.lastModified() < startedAt.addSecs(-1))
            missing.append(surface);
    }
    if (missing.isEmpty())
        return QString();
    return QStringLiteral("surfaceFeatureExtract extracted no feature edges of ") + missing.join(QStringLiteral(", "))
           + QStringLiteral(" (no .eMesh file was written for it in ") + project->pathTriSurface()
           + QStringLiteral(").");
}

QString FunctionsFOAM::removeCutTimeFolders(const QString &caseFolder, bool failed)
{
    // A stopped solver was killed where it stood, maybe in the middle of a
    // write; a failed one may have left a folder without its fields. Either
    // would break a restart from the latest time, or decomposePar.
    QStringList kept;
    const QStringList removed = CutTimeFolder::removeIn(caseFolder, kept, failed);
    const QString cause = failed ? QStringLiteral("The failed run left the time folder ")
                                 : QStringLiteral("The stop cut off the time folder ");
    const QString state = failed ? QStringLiteral(" without the fields a run starts from")
                                 : QStringLiteral(" while it was written");
    QString text;
    // A run that wrote a folder at every step may leave hundreds: one line then.
    if (removed.size() > 3) {
        text += QStringLiteral("\n") + (failed ? QStringLiteral("The failed run left ") : QStringLiteral("The stop cut off "))
                + QString::number(removed.size()) + QStringLiteral(" time folders (") + removed.first()
                + QStringLiteral(" ... ") + removed.last() + QStringLiteral(")") + state
                + QStringLiteral("; they have been removed.");
    } else {
        for (const QString &folder : removed)
            text += QStringLiteral("\n") + cause + folder + state + QStringLiteral("; it has been removed.");
    }
    for (const QString &folder : kept)
        text += QStringLiteral("\n") + cause + folder + state
                + QStringLiteral(", and it could not be removed: remove it before you go on.");
    return text;
}

#include "FunctionsFOAM.moc"
