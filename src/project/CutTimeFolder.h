#pragma once

#include <QString>
#include <QStringList>

/// What a stop leaves when it ends a solver in the middle of a write: the
/// newest time folder of a case, or of one of its processor folders, with a
/// file cut short or not yet written. A restart, decomposePar or the post
/// pages would read it as a broken time.
class CutTimeFolder
{
public:
    /// The newest time folder of \a folder (a case or a processor folder) when
    /// it is cut: a file of it that OpenFOAM wrote (it has a FoamFile header)
    /// lacks the rule line OpenFOAM closes every file with, a gzipped one is
    /// cut short, or it lacks a file that the time folder before it holds
    /// (unless that one is the first, the start time). Empty when whole.
    static QString find(const QString &folder);
    /// find() in the case \a caseFolder and in each of its processor folders,
    /// each cut folder removed; a time cut in one processor folder is removed
    /// from every processor folder. The removed folders, relative to the
    /// case; those that could not be removed go to \a failed.
    static QStringList removeIn(const QString &caseFolder, QStringList &failed);

private:
    /// The files below \a folder, relative to it.
    static QStringList filesBelow(const QString &folder);
    /// Whether \a path is a file OpenFOAM wrote and did not finish; a file
    /// that cannot be judged counts as whole.
    static bool isCut(const QString &path);
};
