#pragma once

#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>

class QObject;

/// The one place the application starts an outside program it does not wait
/// for (ParaView, the file manager).
///
/// The window asks the installed starter, so tests can record what would be
/// started, or start it for real and watch it. Until a starter is installed,
/// programs are started for real. Any thread; a started program is watched
/// on the calling thread's event loop.
class ProgramStarter
{
public:
    /// Who hears of a program that ended with an error soon after it started
    /// (within EarlyExitMs): \a report gets what happened ("exit status 1",
    /// "ended by signal 11"), on the starting thread, unless \a context was
    /// deleted first. A program still running then, or ending well, is not reported.
    struct EarlyExit
    {
        QPointer<QObject> context;
        std::function<void(const QString &what)> report;
    };
    /// How long after its start a program's failure is still reported.
    static constexpr int EarlyExitMs = 3000;

    virtual ~ProgramStarter() = default;

    /// Starts \a program (a path, or a name looked up on PATH) with
    /// \a arguments (each one argument, never read by a shell) in \a folder,
    /// in a session of its own, without waiting for it; it outlives the
    /// application. False when it did not start, \a error (when given) then
    /// saying why.
    virtual bool startDetached(const QString &program, const QStringList &arguments, const QString &folder,
                               QString *error, const EarlyExit &earlyExit) = 0;

    /// The starter in use: the installed one, or the one that starts for real.
    static ProgramStarter &current();

    /// Installs \a starter (not owned; it must outlive its installation);
    /// nullptr restores the starter that starts for real.
    static void install(ProgramStarter *starter);

    /// What the default starter does: the program spawned as a child of this
    /// process, in its own session, then watched (and, whenever it ends,
    /// reaped) from a timer of the calling thread.
    static bool startForReal(const QString &program, const QStringList &arguments, const QString &folder,
                             QString *error, const EarlyExit &earlyExit);
};
