#pragma once

#include <QMutex>
#include <QWaitCondition>

/// The stop handle of one command run: the thread that runs the command
/// reports its process group here, any other thread may stop it and wait for
/// its end.
///
/// Stopping signals the command's own process group only (the shell, the
/// utility, mpirun and what they started in that group), never processes
/// found by name. A command that has not started yet never starts once a stop
/// was asked for. A handle serves one command and is made just before the
/// command is handed to the thread that runs it.
class RunControl
{
public:
    /// Asks the running command's process group to end (SIGTERM); with
    /// \a force, kills it (SIGKILL). Any thread; no wait.
    void stop(bool force = false);
    bool stopRequested() const;
    /// The command is due to run or running: from the handle's creation until
    /// its shell has ended or a stop kept it from starting.
    bool isActive() const;
    /// Waits up to \a msecs (-1: no limit) until the handle is no longer active.
    bool waitForEnd(int msecs);

    // --- for the thread that runs the command ---
    /// False when a stop was asked before: the command must not start (the
    /// handle is then no longer active).
    bool beginStart();
    /// The started command's process group; signalled at once when a stop came meanwhile.
    void started(qint64 processGroup);
    /// The command's shell has ended, or it failed to start after beginStart().
    void ended();

private:
    void signalGroup(int signal) const;

    mutable QMutex mutex;
    QWaitCondition endedCondition;
    qint64 group = 0;
    bool active = true;
    bool stopAsked = false;
};
