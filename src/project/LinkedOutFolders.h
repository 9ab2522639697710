#pragma once

#include <QString>
#include <QStringList>

struct StepContract;

/// A step writes inside its project only. Before it starts, what its row of
/// StepContract writes or makes anew (replaced, writes, copyTo; the files a
/// wildcard name matches), every folder above those in the case and, for a
/// run in parallel, the processor folders are looked at: a link among them
/// that takes a write out of the project (to a folder or file elsewhere, or
/// to a name not there yet) stops the step before anything is moved or run,
/// as Clean leaves such a link as it is. A link that stays within the
/// project is written through, as OpenFOAM does.
///
/// Plain functions of the files; any thread.
namespace LinkedOutFolders {

/// The entries of \a row looked at in \a caseFolder now, relative to it,
/// each folder before what lies in it; \a parallel: the step runs in
/// parallel (its processor folders are written).
QStringList watched(const QString &caseFolder, const StepContract &row, bool parallel);

/// Why the step may not start: the first watched entry that leads out of
/// the project, named with where it leads; empty when none does.
QString reason(const QString &caseFolder, const StepContract &row, bool parallel);

} // namespace LinkedOutFolders
