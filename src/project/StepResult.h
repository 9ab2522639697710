#pragma once

#include <QByteArray>
#include <QHash>
#include <QMetaType>
#include <QString>
#include <QStringList>

/// What one OpenFOAM step (or the clean) ended with, handed on as a value.
///
/// Success is the shell's exit status 0 and nothing else: a utility that warns
/// on standard error but ends with 0 succeeded (the warning is in the run log),
/// and a failure stays a failure whatever its text says.
struct StepResult
{
    /// The command ended with exit status 0.
    bool success = false;
    /// The command was ended by a stop request (success is then false).
    bool stopped = false;
    /// For the user: command + " End" on success; on failure the standard-error
    /// text, or command + " failed (exit status N)" when there was none; for a
    /// stopped command, command + " stopped".
    QString text;
    /// The signal that ended the program (the shell's status 128 + n, or the
    /// shell itself killed); 0 when none did.
    int signal = 0;
    /// For a failed command: the last lines of its own standard output in
    /// the run log (where the solver printed its last time and Courant number).
    QString outputTail;
    /// What the runner did after the command, a line each (the time folders
    /// a failed run left, removed), for the log; empty when nothing.
    QString afterwards;
    /// For a failed command: the room left on the disk holding the project
    /// when it ended (StepOutput::diskNote); a full disk is told with it.
    QString disk;
    /// For a command that succeeded: what it dropped and said so in its
    /// output (ShellCommand::warnWhenOutputHolds), for the user; empty when nothing.
    QString warning;
    /// What OpenFOAM refused of the case's code, not allowed when the step
    /// started (CaseCode::refusedIn), a line each; empty when nothing.
    QStringList refusedCode;
    /// The case files whose bytes the step changed (path to digest after
    /// it), told on the runner's thread so the window hashes no big file.
    QHash<QString, QByteArray> caseFilesWritten;
};

Q_DECLARE_METATYPE(StepResult)
