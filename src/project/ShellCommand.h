#pragma once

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
    /// Entries of the folder removed before the command runs (a folder with
    /// everything in it, a link as a link).
    QStringList removeBefore;
    /// The processor folders (ProcessorFolders) removed too, before the command runs.
    bool removeProcessorFolders = false;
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
    /// Programs run after the command, in the same way, each only when the
    /// one before ended with status 0 (a check that needs a second utility).
    QList<QStringList> followedBy;
    /// Called on the running thread once every program ended with status 0:
    /// a reason (not empty) fails the command with it. It must use no
    /// widget and no object of the GUI thread: capture values.
    std::function<QString()> verify;

    /// The command as the user reads it: program and arguments joined by blanks.
    QString title() const;

    /// Runs the command on the calling thread and waits for its end, without
    /// time-out. With a \a control, the command can be stopped from another
    /// thread and is not started when a stop came first.
    StepResult run(RunControl *control = nullptr) const;

private:
    /// False with \a error empty when a stop came first.
    bool prepareFolder(QString &error, const RunControl *control) const;
    /// The lines of the log from byte \a from on, within \a maxBytes when
    /// it is not negative, that hold one of \a texts; only the first with \a
    /// firstOnly. Trimmed, in log order.
    QStringList outputLinesHolding(qint64 from, const QStringList &texts, qint64 maxBytes, bool firstOnly) const;
    /// Runs one program in the command's environment; false, with \a result
    /// telling why, when it did not end with status 0.
    bool runProgram(const QStringList &program, RunControl *control, qint64 outputStart, StepResult &result) const;
    /// The last lines of the log from byte \a from on (StepResult::outputTail).
    QString outputTail(qint64 from) const;
};

/// Removes the entry at \a path of a case folder: a folder with everything in
/// it, a symbolic link (to anything) as the link alone, never what it points
/// to. True when nothing is left there (also when there was nothing).
bool removeCaseEntry(const QString &path);
