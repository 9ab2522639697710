#pragma once

#include "IncludedFile.h"
#include "RunningStep.h"
#include "StepResult.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

class RunControl;

/// One OpenFOAM command of a project, complete as a value, so that it can be
/// built on the GUI thread and run on any thread.
///
/// No part of it is ever parsed by a shell: bash runs a fixed script with the
/// project folder as working directory; the script sources the environment
/// script with no positional arguments (an OpenFOAM bashrc evaluates them),
/// then runs the command, program and arguments as they are. Standard output
/// is appended to the run log; standard error is kept for the result and, when
/// the command succeeds, appended to the run log after it.
struct ShellCommand
{
    /// Working directory: the project folder.
    QString folder;
    /// Sourced before the command (etc/bashrc or bin/tools/CleanFunctions).
    QString environmentScript;
    /// Program and arguments.
    QStringList command;
    /// The run log; standard output is appended to it.
    QString logPath;
    /// Called before anything is done: a reason (not empty) fails the
    /// command with it, nothing removed or run (a disk without room for
    /// what it writes). Values only, as for verify.
    std::function<QString()> before;
    /// Entries the command makes anew ("constant/polyMesh/points", "0"):
    /// set aside before it runs (asideName), removed once it ended well; when
    /// it failed or was stopped, what it left of them is removed and the ones
    /// set aside are put back.
    QStringList replaced;
    /// Of replaced, the entries the command reads before it writes them anew
    /// (snappyHexMesh -overwrite refines the mesh it finds): copied back into
    /// place from the ones set aside, which stay whole whatever it writes.
    QStringList readBack;
    /// The replaced entries as the user reads them in a report.
    QString replacedTitle;
    /// The time folders of the case but "0" are kept out while the command
    /// runs (as keptOut), so that a program that takes its time from
    /// controlDict reads and writes the mesh of constant and the fields of 0.
    bool laterTimesKeptOut = false;
    /// Links named like time folders (linkedTimeFolders), in the case and in
    /// its processor folders, are kept out while the command runs (as
    /// keptOut): a program that takes its time from controlDict neither
    /// starts from what they lead to nor writes into it.
    bool linkedTimesKeptOut = false;
    /// The processor folders (ProcessorFolders, the links among them) are
    /// made anew, as replaced: set aside before the command runs, removed
    /// once it ended well (a link as a link, which the result's afterwards
    /// names), put back when it did not.
    bool removeProcessorFolders = false;
    /// Entries of the folder ("constant", "constant/polyMesh") set aside
    /// while the command runs: renamed in their own folder (hidden, see
    /// asideName) and given their names back when it ends, however it ends.
    /// What a command removes below them (cleanCase emptying polyMesh) it
    /// then cannot reach, through a link out of the project either.
    QStringList keptOut;
    /// system/controlDict is kept out while the command runs (as keptOut)
    /// and a copy of it that starts from the time 0 stands in its place:
    /// for a program that works on the fields of the time it starts from
    /// and has no option to choose it (setFields). The stand-in goes and
    /// the user's file is given back however the command ends.
    bool startsFromZero = false;
    /// A folder of the project copied, after the removal, to copyTo: links
    /// in it are copied as links, a stop is seen between entries.
    QString copyFrom;
    QString copyTo;
    /// A line of the command's output holding one of these texts fails a
    /// command that ended with status 0, with that line as the reason (for a
    /// warning that means the command did not do its work).
    QStringList failWhenOutputHolds;
    /// The lines of the first WarningScanBytes of the command's output that
    /// hold one of these texts become the result's warning when it succeeds
    /// (a part the program dropped while it set up, its work done otherwise).
    QStringList warnWhenOutputHolds;
    static constexpr qint64 WarningScanBytes = 8 * 1024 * 1024;
    /// The lines of the first WarningScanBytes of the command's output that
    /// hold one of judgedOutput are handed to judge once every program ended
    /// with status 0: a reason it gives (not empty) fails the command (a
    /// utility that tells its verdict in its output only, as checkMesh does).
    /// Values only, as for verify.
    QStringList judgedOutput;
    std::function<QString(const QStringList &lines)> judge;
    /// Programs run after the command, in the same way, each only when the
    /// one before ended with status 0 (a check that needs a second utility).
    QList<QStringList> followedBy;
    /// Called on the running thread once every program ended with status 0:
    /// a reason (not empty) fails the command with it. It must use no
    /// widget and no object of the GUI thread: capture values.
    std::function<QString()> verify;

    /// Called on the running thread once the run log is open for a program,
    /// before the program starts: the program writes to that open file,
    /// whatever the log's name holds by then (a test swaps it here). Values
    /// only, as for verify.
    std::function<void()> afterLogOpened;

    /// Where an entry was moved: set aside before the command, or put back
    /// (or, the command having ended well, the previous one removed) after.
    enum class Move { SetAside, PutBack };
    /// Called on the running thread after each entry (relative to the case)
    /// is moved: a test ends its window there. Values only, as for verify.
    std::function<void(Move, const QString &entry)> afterEntryMoved;

    /// The case's own code may run: OpenFOAM's switch for code it compiles
    /// from a case and for system calls (allowSystemOperations) stays as the
    /// installation sets it. Only when the user allowed the code of this
    /// step; otherwise every program runs with it off, and what OpenFOAM
    /// refused of the case's code is told (StepResult::refusedCode).
    bool caseCodeAllowed = false;
    /// The bytes the step's checks read before it started (the scan of the
    /// case's code): those after it share one bound with them (CutTimeFolder::Bound).
    qint64 checkedBefore = 0;

    /// The code of the step this command runs (a row of StepContract), for
    /// the record of the running step; empty for none.
    QString step;

    /// A solver run: what it finds as it starts is recorded with the step
    /// (RunningStep::Run, with solverFields), and when it fails or is
    /// stopped, the time folders it began and left cut are removed
    /// (CutTimeFolder), on the running thread, before the result is given.
    bool recordsRun = false;
    /// The fields the solver writes at every write ("U", "p_rgh").
    QStringList solverFields;

    /// How the reports name the command when not by its program and
    /// arguments: options that only pin a utility to the mesh of constant
    /// are the runner's business (the run log shows them).
    QString shownAs;

    /// The command as the user reads it: shownAs, or program and arguments
    /// joined by blanks.
    QString title() const;

    /// The variables a program of this command finds in its environment:
    /// this process's, as the environment script leaves them, in the
    /// command's folder; this process's own when the script did not end
    /// well within \a waitMs (the nearest guess of what a program would find).
    IncludedFile::Environment environment(int waitMs = 30000) const;

    /// Runs the command on the calling thread and waits for its end, without
    /// time-out. With a \a control, the command can be stopped from another
    /// thread and is not started when a stop came first.
    StepResult run(RunControl *control = nullptr) const;

    /// The hidden name \a entry (a path relative to the case) has while it
    /// is kept out of a command, in its own folder.
    static QString asideName(const QString &entry);
    /// Gives what was set aside (\a aside, as setAside() made it; an entry
    /// with nothing under its hidden name is taken as in its place, the
    /// case's own) its place again: every keptOut entry, in place of what the command left there;
    /// with \a kept (the command ended well) the replaced ones set aside are
    /// removed, else what the command left of every replaced entry goes and
    /// the ones set aside are put back. What was put back or could not be,
    /// a line each (with \a kept, the replaced entries that went with the
    /// ones set aside, the command having made none of them again); those
    /// that could not be also in \a failed. \a because ("as it failed")
    /// says why what the command wrote of the replaced entries went.
    QString putBack(const QStringList &aside, bool kept, QStringList *failed = nullptr,
                    const QString &because = QString()) const;

private:
    /// Copies what is read back of \a aside, and copyFrom. False with
    /// \a error empty when a stop came first.
    bool prepareFolder(QString &error, const RunControl *control, const QStringList &aside) const;
    /// \a entry is made anew: replaced, or a processor folder that is.
    bool makesAnew(const QString &entry) const;
    /// The processor folders there now, when they are made anew.
    QStringList piecesNow() const;
    /// Sets keptOut and replaced aside; \a aside receives the entries there
    /// to be set aside, recorded (RunningStep, with \a runStart) before the
    /// first is moved. False, with \a error, when one could not be (those
    /// not moved are in their place, as putBack() takes them), when the
    /// record could not be written (nothing moved), or when a hidden name
    /// it would take is there already (the user's: nothing moved).
    bool setAside(QStringList &aside, const RunningStep::Run &runStart, QString &error) const;
    /// keptOut, and the later time folders when they are kept out.
    QStringList keptOutNow() const;
    /// keptOut, and controlDict when startsFromZero.
    QStringList keptOutAlways() const;
    /// With startsFromZero, writes the controlDict that starts from 0 in
    /// place of the one set aside (in \a aside); false, with \a error, when
    /// it cannot be.
    bool writeStartFromZero(const QStringList &aside, QString &error) const;
    /// The programs, the output check and verify; \a aside as setAside() made it.
    StepResult runPrograms(RunControl *control, const QStringList &aside, const RunningStep::Run &runStart) const;
    /// Tells afterEntryMoved.
    void moved(Move move, const QString &entry) const;
    /// The lines of the log from byte \a from on, within \a maxBytes when
    /// it is not negative, that hold one of \a texts; only the first with \a
    /// firstOnly. Trimmed, in log order.
    QStringList outputLinesHolding(qint64 from, const QStringList &texts, qint64 maxBytes, bool firstOnly) const;
    /// Runs one program in the command's environment; false, with \a result
    /// telling why, when it did not end with status 0.
    bool runProgram(const QStringList &program, RunControl *control, qint64 outputStart, const QStringList &aside,
                    const RunningStep::Run &runStart, StepResult &result) const;
    /// The last lines of the log from byte \a from on (StepResult::outputTail).
    QString outputTail(qint64 from) const;
    /// What OpenFOAM refused of the case's code, when it was not allowed
    /// (StepResult::refusedCode): in \a errors, its standard error, and in
    /// the output from byte \a from on.
    QStringList refusedCode(qint64 from, const QString &errors) const;
};

/// Removes the entry at \a path of a case folder as CaseEntry::remove does: a
/// folder with everything in it, a symbolic link (to anything) as the link
/// alone, never what it points to. True when nothing is left there (also
/// when there was nothing).
bool removeCaseEntry(const QString &path);
