#pragma once

#include "RunningStep.h"
#include "TimeFolders.h"

#include <QList>
#include <QString>
#include <QStringList>

/// What a run leaves when it ends in the middle of a write (a stop, a kill,
/// a failure, a full disk): a time folder it began, in the case or in one of
/// its processor folders, with a file cut short or not yet written. A
/// restart, decomposePar or the post pages would read it as a broken time.
///
/// Only what the run's record says it began is judged (RunningStep::Run): a
/// time folder that was there when it started is never cut, whatever a file
/// in it looks like (a user's empty notes, a field of another program).
///
/// Plain functions of the files; any thread. Every check of a file is
/// bounded (isCut), and so is the work of all the checks one step makes
/// (Bound).
class CutTimeFolder
{
public:
    /// What all the checks of one step may read and inflate together.
    static constexpr qint64 StepCheckBytes = qint64(1) << 30;

    /// While it lives, the checks of files made on this thread (isCut) read
    /// and inflate at most its bytes in all: past them a file is not judged
    /// (it counts as whole) and is named in unjudged(). The runner makes one
    /// for each step; the innermost one made holds.
    class Bound
    {
    public:
        /// \a used of the \a bytes were read already (the step's checks before it started).
        explicit Bound(qint64 bytes = StepCheckBytes, qint64 used = 0);
        ~Bound();
        Bound(const Bound &) = delete;
        Bound &operator=(const Bound &) = delete;

        /// The bytes the checks read and inflated so far.
        qint64 used() const { return m_used; }
        /// The files not judged for want of room, in the order met.
        QStringList unjudged() const { return m_unjudged; }
        /// What is left to read; \a path is named unjudged when nothing is.
        qint64 left(const QString &path);
        /// Counts \a bytes as read.
        void take(qint64 bytes) { m_used += bytes; }
        /// Names \a path among the files not judged.
        void skip(const QString &path) { m_unjudged.append(path); }
        /// The files not judged, a line for the log; empty when there are none.
        QString report() const;

        /// The bound of this thread; none when no step's checks run.
        static Bound *current();

    private:
        const qint64 m_bytes;
        qint64 m_used = 0;
        QStringList m_unjudged;
        Bound *const m_outer;
    };

    /// What a run finds in \a caseFolder as it starts: the newest time folder
    /// of the case and of each processor folder; \a fields are those its
    /// solver writes at every write.
    static RunningStep::Run startOf(const QString &caseFolder, const QStringList &fields);

    /// The time folders \a run began in \a folder (the case, or its processor
    /// folder \a holder: "processor0") that are cut, newest first: the newest
    /// when it is cut, or, with \a untilWhole, every one taken away after the
    /// other until the newest is whole. A folder is cut when a file of it is
    /// (isCut), or when it lacks a file the solver writes at every write: one
    /// that the run's newest earlier write (a folder with uniform/time) holds,
    /// or, for the run's first write, one of the run's fields.
    static QStringList find(const QString &folder, const QString &holder, const RunningStep::Run &run,
                            bool untilWhole = false);
    /// find() in the case \a caseFolder and in each of its processor folders,
    /// each cut folder removed; a time cut in one processor folder is removed
    /// from every one where the run began it. The removed folders, relative
    /// to the case; those that could not be removed go to \a failed.
    static QStringList removeIn(const QString &caseFolder, const RunningStep::Run &run, QStringList &failed,
                                bool untilWhole = false);
    /// After a run that \a failed (every folder without the solver's fields
    /// removed until the newest is whole) or was stopped (the one it cut):
    /// removeIn(), and what was done, a line each (each beginning with a
    /// line break), for the log.
    static QString removeAfterRun(const QString &caseFolder, const RunningStep::Run &run, bool failed);

    /// Whether \a path is a file OpenFOAM wrote and did not finish: an empty
    /// one (OpenFOAM writes none), one with OpenFOAM's header that lacks the
    /// rule line OpenFOAM closes every file with, a gzipped one cut short. A
    /// file that cannot be judged counts as whole: no regular file, a gzipped
    /// one stored or inflating beyond a field's bound (refused at once when
    /// its stored size says so), one past the Bound of this thread. Never
    /// waits on a program or a pipe.
    static bool isCut(const QString &path);

private:
    /// The files below \a folder, relative to it.
    static QStringList filesBelow(const QString &folder);
    /// The newest of \a times (the time folders of \a folder, processor
    /// folder \a holder) is cut.
    static bool isNewestCut(const QString &folder, const QString &holder, const QList<TimeFolder> &times,
                            const RunningStep::Run &run);
};
