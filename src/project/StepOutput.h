#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

/// What a step must leave written, checked when it has ended: OpenFOAM's
/// utilities end well ("End", status 0) on a full disk, leaving their files
/// cut short or empty, and the next step then fails far from the cause. And
/// the room a step needs, checked before it replaces a mesh.
///
/// Plain functions of the files; safe on any thread.
namespace StepOutput {

/// The mesh in \a meshFolder (a case's constant/polyMesh): each of points,
/// faces, owner, neighbour and boundary (or its .gz) is there, not empty and
/// whole as OpenFOAM closes its files. Why not, naming the files relative to
/// \a caseFolder and the disk (diskNote); empty when the mesh is whole.
QString meshReason(const QString &caseFolder, const QString &meshFolder);
/// The files below \a folder that are empty or that OpenFOAM did not finish,
/// relative to \a caseFolder, left out those already so in \a before (files
/// the user keeps so). Why, as meshReason says it; empty when none.
QString filesReason(const QString &caseFolder, const QString &folder, const QStringList &before = {});
/// Of the entries \a entries (relative to \a caseFolder; a folder for the
/// files below it, a wildcard name for the files it matches; a link is not
/// looked through), the files written at \a since or later that are empty
/// or that OpenFOAM did not finish (an empty one whose name matches a
/// wildcard of \a mayBeEmpty only when cut; one below an entry of \a
/// givenBack, copied back for the step to read from where it was set aside
/// (ShellCommand::asideName), only when it differs from that: a set the user
/// wrote by hand is not the step's output). Why, as filesReason says it;
/// empty when none.
QString writtenReason(const QString &caseFolder, const QStringList &entries, const QDateTime &since,
                      const QStringList &mayBeEmpty = {}, const QStringList &givenBack = {});
/// The files below \a folder that are empty or cut (as filesReason judges),
/// relative to it.
QStringList unfinishedFiles(const QString &folder);
/// How much room the disk holding \a path has (DiskSpace::note).
QString diskNote(const QString &path);
/// Before a step replaces the mesh of \a caseFolder with one of about
/// \a bytes: why the disk cannot hold it, the old one kept meanwhile; empty
/// when it can.
QString roomReason(const QString &caseFolder, qint64 bytes);
/// The bytes of the files below \a folder (0 when it is missing).
qint64 sizeOf(const QString &folder);
/// About how many bytes a mesh of \a cells hexahedra takes as OpenFOAM writes
/// it in ASCII: points, faces, owner and neighbour. A low estimate.
qint64 meshBytes(qint64 cells);

/// The lines of checkMesh's output that hold its verdict: each failed check
/// (" ***High aspect ratio cells found, ...") and "Failed N mesh checks.".
const QStringList &checkMeshVerdictLines();
/// checkMesh's verdict from those \a lines (ShellCommand::judge): checkMesh
/// ends with status 0 whatever it finds, so its "Failed N mesh checks."
/// fails the step, naming each failed check; empty when it failed none.
QString checkMeshVerdict(const QStringList &lines);

} // namespace StepOutput
