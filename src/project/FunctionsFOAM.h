#pragma once

#include "ShellCommand.h"
#include "StepResult.h"

#include <QByteArray>
#include <QDateTime>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>

#include <memory>

class ProcessProject;
class QThread;
class RunControl;

/// Runs the OpenFOAM steps of one panel, one at a time, each on the runner's
/// worker thread.
///
/// Thread contract: the runner lives on the GUI thread and every public
/// function is called there. execute() builds the step's command from the
/// project on the GUI thread and hands it, as a value, to the worker thread,
/// which runs the shell (one bash process made there, in its own process
/// group) and every check of what the step wrote or left (its output, the
/// time folders a failed or stopped run left cut: CutTimeFolder), bounded
/// in all. When the shell has returned, the post-step of a step that changed
/// the mesh (blockMesh, snappyHexMesh, extrudeMesh: ProcessProject::
/// refreshBoundary; a file it could not write fails the step) runs on the GUI
/// thread and then finishThread is emitted there.
/// A runner may be destroyed at any time: a running step is stopped and its
/// shell waited for; its result is then never emitted.
class FunctionsFOAM : public QObject
{
    Q_OBJECT

public:
    /// Uses \a project without owning it; the project may be destroyed first.
    explicit FunctionsFOAM(ProcessProject *project, QObject *parent = nullptr);
    ~FunctionsFOAM() override;

    /// Starts the step of utility code \a code ("blockMesh",
    /// "surfaceFeatureExtract", "snappyHexMesh", "checkMesh", "extrudeMesh",
    /// "topoSet", "setFields", "decomposePar", "run"). False, and nothing
    /// starts, while a step of this runner runs, for an unknown code, without
    /// a project, while it has no OpenFOAM folder or is open read only.
    /// Otherwise exactly one finishThread follows. The case files the step
    /// writes are read again into their objects when it ends.
    /// With \a caseCodeAllowed (the user said Yes to the case's code for this
    /// step) OpenFOAM's switch for it stays as installed; otherwise it is off
    /// (ShellCommand::caseCodeAllowed). \a checkedBefore: the bytes the
    /// scan of that code read, which the step's checks share a bound with.
    bool execute(const QString &code, bool caseCodeAllowed = false, qint64 checkedBefore = 0);

    /// Ends the running step's process group (the shell, the solver, mpirun
    /// and its ranks) and nothing else; no wait. Its finishThread follows when
    /// the shell has returned, with stopped set. False when nothing runs.
    bool executeStop();

    /// A step was started and its finishThread has not been emitted yet.
    bool isRunning() const { return running; }

    /// The command the step of \a code runs in the project now, as its row
    /// of StepContract and the checks of its own make it; no command (empty)
    /// for an unknown code or without a project.
    ShellCommand commandOf(const QString &code) const;

signals:
    /// The step's result; \a show asks for the success box.
    void finishThread(const StepResult &result, bool show);

private slots:
    void finishStep(const StepResult &result);

private:
    /// The cells blockMeshDict's blocks make, as its object holds them.
    qint64 blockMeshCells() const;
    /// setFields with porous zones also writes the cell centres and fails
    /// when a zone got no cell inside its surface (PorousZoneCheck).
    void addPorousZoneCheck(ShellCommand &shell) const;
    /// extrudeMesh's mesh checked against what its dictionary asked for
    /// (ExtrudedMesh) and made a 2D mesh when it is one layer thick.
    std::function<QString()> extrusionCheck() const;
    /// After extrudeMesh: the slab it made is not as wide as the block mesh,
    /// and what then lies outside it (ExtrudedMesh::narrowerNote); empty when it is.
    QString narrowerExtrusion() const;
    /// After surfaceFeatureExtract: why it extracted nothing (no surface
    /// listed, or no edges written for one); empty when it extracted them all.
    QString unextractedSurfaces() const;

    QPointer<ProcessProject> project;
    QThread *worker = nullptr;
    std::shared_ptr<RunControl> control;
    QString code;
    QDateTime startedAt;
    bool running = false;
};
