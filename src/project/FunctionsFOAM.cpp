#include "FunctionsFOAM.h"

#include "CaseCode.h"
#include "ClassPatches.h"
#include "ExtrudedMesh.h"
#include "FileBlockMeshDict.h"
#include "FileControlDict.h"
#include "FileDecomposeParDict.h"
#include "FileExtrudeMeshDict.h"
#include "FileSetFieldsDict.h"
#include "FileSurfaceFeatureExtractDict.h"
#include "MeshRegion.h"
#include "PorousZoneCheck.h"
#include "ProcessorFolders.h"
#include "ProcessProject.h"
#include "RunControl.h"
#include "SharedConstants.h"
#include "StepContract.h"
#include "StepOutput.h"

#include <QDir>
#include <QFileInfo>
#include <QThread>

namespace {

// Runs one command on the thread it lives on, then reports and goes.
class ShellJob : public QObject
{
    Q_OBJECT

public:
    ShellJob(const ShellCommand &command, std::shared_ptr<RunControl> control, const QStringList &caseFiles)
        : command(command)
        , control(std::move(control))
        , caseFiles(caseFiles)
    {
    }

public slots:
    void run()
    {
        const QHash<QString, QByteArray> before = ProcessProject::digestsOf(caseFiles);
        StepResult result = command.run(control.get());
        const QHash<QString, QByteArray> after = ProcessProject::digestsOf(caseFiles);
        for (auto it = after.cbegin(); it != after.cend(); ++it) {
            if (it.value() != before.value(it.key()))
                result.caseFilesWritten.insert(it.key(), it.value());
        }
        emit finished(result);
        deleteLater();
    }

signals:
    void finished(const StepResult &result);

private:
    const ShellCommand command;
    const std::shared_ptr<RunControl> control;
    /// The case files whose writing by the step is told in its result.
    const QStringList caseFiles;
};

const QString PolyMesh = NameFolder.constant + SeparatorFile + NameFolder.polyMesh;
const QStringList DroppedFunctionObject = {QStringLiteral("Unknown function type"),
                                           QStringLiteral("while loading function object")};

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
    const StepContract row = StepContract::of(code);
    if (!project || row.isNull() || row.cleanCase())
        return {};
    const QString folder = project->pathGlobalProject();
    const QString mesh = folder + SeparatorFile + PolyMesh;
    ShellCommand shell = project->commandFoam({});
    if (code == CodeExec.blockMesh) {
        const qint64 bytes = StepOutput::meshBytes(blockMeshCells());
        shell.before = [folder, bytes] { return StepOutput::roomReason(folder, bytes); };
    } else if (code == CodeExec.snappyHexMesh) {
        // It writes over the mesh it refines: one at least as large.
        shell.before = [folder, mesh] { return StepOutput::roomReason(folder, StepOutput::sizeOf(mesh)); };
        // snappyHexMesh ends well whichever region it kept: one that lost the
        // flume's patches is an obstacle's inside.
        const MeshRegion before = MeshRegion::read(folder);
        shell.verify = [folder, before] {
            const QString lost = MeshRegion::lostRegion(before, MeshRegion::read(folder));
            if (lost.isEmpty())
                return QString();
            return CodeExec.snappyHexMesh + QStringLiteral(" kept the wrong region: ") + lost + QLatin1Char('.');
        };
    } else if (code == CodeExec.extrudeMesh) {
        shell.verify = extrusionCheck();
    } else if (code == CodeExec.checkMesh) {
        // checkMesh ends well whatever it finds: its verdict is in its output.
        shell.judgedOutput = StepOutput::checkMeshVerdictLines();
        shell.judge = StepOutput::checkMeshVerdict;
    } else if (code == CodeExec.setFields) {
        // Without its file setFields only warns, and the water is not set.
        shell.failWhenOutputHolds = QStringList{QStringLiteral("Field alpha.water not found")};
        addPorousZoneCheck(shell);
    } else if (code == CodeExec.run) {
        const QString application = project->controlDict ? project->controlDict->application() : QString();
        const int ranks = project->decomposeParDict ? project->decomposeParDict->numberOfSubdomains() : 1;
        shell.command = project->executionType() != ExecTypeValues.parallel
                            ? QStringList{application}
                            : QStringList{QStringLiteral("mpirun"), QStringLiteral("-np"), QString::number(ranks),
                                          application, QStringLiteral("-parallel")};
        // The solver only warns of a function object it cannot load, and
        // runs on without it: what the user asked of it is never written.
        shell.warnWhenOutputHolds = DroppedFunctionObject;
        // What it writes at every write tells a folder it left without them.
        shell.recordsRun = true;
        for (const ClassPatches *field : project->runFields())
            shell.solverFields.append(field->name());
    }
    row.applyTo(shell);
    return shell;
}

qint64 FunctionsFOAM::blockMeshCells() const
{
    if (!project->blockMeshDict)
        return 0;
    const auto cells = [](const BlockMeshStruct &block) {
        return qint64(block.nx) * qint64(block.ny) * qint64(block.nz);
    };
    const bool twoBlocks = project->typeMesh() == TypeMeshValues.dynamicMesh;
    return cells(project->blockMeshDict->BlockStatic())
           + (twoBlocks ? cells(project->blockMeshDict->BlockDynamic()) : 0);
}

std::function<QString()> FunctionsFOAM::extrusionCheck() const
{
    // The utility reads the dictionary on disk: so does the check of what it made.
    FileExtrudeMeshDict dict(project->pathGlobalProject());
    dict.load();
    ExtrudedMesh::Asked asked;
    asked.source = dict.sourcePatches();
    asked.exposed = dict.exposedPatchName();
    asked.layers = dict.nLayers();
    asked.flipNormals = dict.flipNormals();
    if (project->blockMeshDict) {
        const VerticesStruct box = project->blockMeshDict->Vertices();
        asked.box = {box.xMin, box.yMin, box.zMin, box.xMax, box.yMax, box.zMax};
    }
    const QString folder = project->pathGlobalProject();
    return [folder, asked] {
        QString failed = ExtrudedMesh::mismatch(folder, asked);
        if (!failed.isEmpty())
            return CodeExec.extrudeMesh + QStringLiteral(" did not make the mesh asked for: ") + failed
                   + QLatin1Char('.');
        return ExtrudedMesh::finish(folder, asked);
    };
}

QString FunctionsFOAM::narrowerExtrusion() const
{
    const std::optional<ExtrudedMesh::Span> slab = ExtrudedMesh::meshAcross(project->pathGlobalProject());
    if (!slab || !project->blockMeshDict)
        return QString();
    const VerticesStruct box = project->blockMeshDict->Vertices();
    return ExtrudedMesh::narrowerNote({box.yMin, box.yMax}, *slab,
                                      ExtrudedMesh::placed(project->setFieldsDict, project->controlDict));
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

bool FunctionsFOAM::execute(const QString &code, bool caseCodeAllowed, qint64 checkedBefore)
{
    if (running || !project || project->pathOpenFoam().isEmpty() || project->isReadOnly())
        return false;
    ShellCommand command = commandOf(code);
    if (command.command.isEmpty())
        return false;
    command.caseCodeAllowed = caseCodeAllowed;
    command.checkedBefore = checkedBefore;

    this->code = code;
    startedAt = QDateTime::currentDateTime();
    running = true;
    control = project->newRunControl();
    auto *job = new ShellJob(command, control, project->caseFilePaths());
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
        project->readAgainWrittenBy(result.caseFilesWritten);
    if (project && code == CodeExec.run) {
        if (!ended.warning.isEmpty())
            ended.warning = QStringLiteral("The solver ran, but dropped function objects it could not load; "
                                           "they wrote nothing:\n")
                            + ended.warning;
    }
    // A step that ran on without what OpenFOAM refused (a function object's system call) did not do all it was asked.
    if (ended.success && !ended.refusedCode.isEmpty())
        ended.warning = CaseCode::refusalReport(ended.refusedCode)
                        + (ended.warning.isEmpty() ? QString() : QStringLiteral("\n\n") + ended.warning);
    const QStringList meshSteps = {CodeExec.blockMesh, CodeExec.snappyHexMesh, CodeExec.extrudeMesh};
    if (ended.success && project && meshSteps.contains(code)) {
        // A case whose files do not fit the new mesh is not ready: the step says so.
        const QString failed = project->refreshBoundary();
        if (!failed.isEmpty()) {
            ended.success = false;
            ended.text = failed;
        }
    }
    if (ended.success && project && code == CodeExec.extrudeMesh) {
        const QString narrower = narrowerExtrusion();
        if (!narrower.isEmpty())
            ended.warning += (ended.warning.isEmpty() ? QString() : QStringLiteral("\n")) + narrower;
    }
    if (ended.success && project && code == CodeExec.surfaceFeatureExtract) {
        const QString nothing = unextractedSurfaces();
        if (!nothing.isEmpty()) {
            ended.success = false;
            ended.text = nothing;
        }
    }
    if (!ended.success && !ended.stopped && project)
        ended.disk = StepOutput::diskNote(project->pathGlobalProject());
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

#include "FunctionsFOAM.moc"
