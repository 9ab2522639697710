#pragma once

#include <QString>
#include <QStringList>

struct StepContract;

/// A step writes inside its project only. Before it starts, every folder in
/// the case above what its row of StepContract makes anew or writes
/// (replaced, writes, copyTo), what it writes into or reads back of what it
/// makes anew (writes and readBack; the files a wildcard name matches) and,
/// for a run in parallel, the processor folders are looked at: a link among
/// them that takes a write out of the project (to a folder or file
/// elsewhere, or to a name not there yet) stops the step before anything is
/// moved or run, as Clean leaves such a link as it is. What a step only
/// makes anew is set aside first, so a link there is replaced as a link
/// (setFields' 0, decomposePar's pieces) and not looked at; a link that
/// stays within the project is written through, as OpenFOAM does.
///
/// Plain functions of the files; any thread.
namespace LinkedOutFolders {

/// Why the step of \a row may not start in \a caseFolder: the first entry
/// looked at (each folder before what lies in it) that leads out of the
/// project, named with where it leads; empty when none does. \a parallel:
/// the step runs in parallel (its processor folders are written).
QString reason(const QString &caseFolder, const StepContract &row, bool parallel);

} // namespace LinkedOutFolders
