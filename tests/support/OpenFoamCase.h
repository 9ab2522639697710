#pragma once

#include <QString>
#include <QStringList>

/// A small, complete two-phase case for tests that run real OpenFOAM
/// utilities: a test writes it, replaces the files its own class writes and
/// runs the tools on the result.
namespace OpenFoamCase {

struct Result {
    int exitCode = -1;
    QString output;
    QString errors;
    QString command; ///< the command line that gave this result

    /// Exit status 0 and the solver's closing "End" line in the output.
    bool ranToEnd() const;
    /// The command, its exit status, the end of its output and its errors:
    /// what a failed check prints.
    QString report() const;
};

/// Box x 0..2, y 0..0.1, z 0..1 with 20 x 1 x 10 cells; patches inlet, outlet,
/// front, back, top (patch) and bottom (wall); water below z = 0.5; a laminar
/// interFoam run to 0.05 s. False when a file could not be written.
bool writeBaseCase(const QString &folder);
/// The same case in a project folder: its initial fields in 0.orig, where a
/// project keeps them, and no 0 folder.
bool writeBaseCaseAsProject(const QString &folder);

/// The blockMeshDict FileBlockMeshDict writes for a two-block (dynamic)
/// mesh: x 0 to 10 split at 5, y 0 to 10, z 0 to 5; patches inlet, outlet,
/// and front, back, bottom, top numbered 1 and 2 by block; each block with
/// \a cellsAcrossY cells across y (1: a 2D mesh once front and back are empty).
QString twoBlockMeshDict(int cellsAcrossY = 15);

/// Sets the top-level entry \a key of the dictionary at \a path to \a value,
/// as a user edits the file; false when the file holds no such entry.
bool setEntry(const QString &path, const QString &key, const QString &value);

/// Our OpenFOAM environment script (etc/bashrc), as a project names it.
QString environmentScript();

/// Runs one command line in folder after sourcing our OpenFOAM environment.
Result run(const QString &folder, const QString &command, int timeoutMs = 300000);

/// blockMesh, front and back made empty (a 2D mesh), then setFields.
Result prepareMesh(const QString &folder);

/// prepareMesh, then \a command (by default the solver interFoam) in
/// \a folder: the result of the step that failed, else the command's.
Result runSolver(const QString &folder, const QString &command = QStringLiteral("interFoam"));

/// The patches named in \a names get the type "empty" in constant/polyMesh/boundary.
bool setPatchesEmpty(const QString &folder, const QStringList &names);

/// Replaces every \a before in the file with \a after; false when the file
/// does not hold \a before or cannot be written.
bool replaceInFile(const QString &path, const QString &before, const QString &after);

/// Lets interFoam move the mesh with a wave maker: fvSolution gets a solver
/// for cellDisplacement and controlDict loads the wave library.
bool enableWaveMakerMotion(const QString &folder);

/// 0/U and 0/alpha.water of the base case with the wave conditions on the
/// inlet and the outlet, which read the blocks of waveProperties named after them.
bool writeWaveFields(const QString &folder);

/// constant/turbulenceProperties selecting the RAS model \a model.
bool writeRasProperties(const QString &folder, const QString &model);

/// 0/k, 0/nut and 0/omega (\a omega) or 0/epsilon for the base case's
/// patches: wall functions on the bottom, inflow values at the open top.
bool writeRasFields(const QString &folder, bool omega);

} // namespace OpenFoamCase
