#pragma once

#include "TimeFolders.h"

#include <QList>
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
    /// it is cut: a file of it is empty, or OpenFOAM wrote it (it has a
    /// FoamFile header) and it lacks the rule line OpenFOAM closes every file
    /// with, a gzipped one is cut short, or it lacks a file that the newest earlier solver write
    /// holds (a folder with uniform/time; without one, the time folder
    /// before it), the first folder, the start time, never counting as one.
    /// Empty when whole.
    static QString find(const QString &folder);
    /// The time folders of \a folder that find() takes away one after the
    /// other until the newest is whole, newest first.
    static QStringList findAll(const QString &folder);
    /// find() in the case \a caseFolder and in each of its processor folders,
    /// each cut folder removed (with \a untilWhole, findAll(): after a failed
    /// run, so that the next one starts from a whole time); a time cut in one
    /// processor folder is removed from every processor folder. The removed
    /// folders, relative to the case; those that could not be removed go to
    /// \a failed.
    static QStringList removeIn(const QString &caseFolder, QStringList &failed, bool untilWhole = false);

    /// The files of \a folder (a time folder) that OpenFOAM did not finish
    /// (isCut), relative to it: a utility that could not write them whole
    /// (a full disk) may still end well.
    static QStringList cutFilesIn(const QString &folder);
    /// Whether \a path is a file OpenFOAM wrote and did not finish (an empty
    /// one among them: OpenFOAM writes none); a file that cannot be judged
    /// (no regular file, one that inflates beyond a field's bound) counts as
    /// whole. Never waits on a program or a pipe.
    static bool isCut(const QString &path);

private:
    /// The files below \a folder, relative to it.
    static QStringList filesBelow(const QString &folder);
    /// The newest of \a times (time folders of \a folder, at least two) is cut.
    static bool isNewestCut(const QString &folder, const QList<TimeFolder> &times);
    /// The newest folders of \a times that are cut, newest first, at most
    /// \a most of them (all with -1).
    static QStringList cutAmong(const QString &folder, QList<TimeFolder> times, int most);
};
