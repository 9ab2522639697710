#pragma once

#include <QString>
#include <QStringList>

/// The one place the application starts an outside program it does not wait
/// for (ParaView, the file manager).
///
/// The window asks the installed starter, so tests can record what would be
/// started, or start it for real and watch it. Until a starter is installed,
/// programs are started for real, detached. Any thread.
class ProgramStarter
{
public:
    virtual ~ProgramStarter() = default;

    /// Starts \a program with \a arguments (each one argument, never read by
    /// a shell) in \a folder, without waiting for it. False when it did not start.
    virtual bool startDetached(const QString &program, const QStringList &arguments, const QString &folder) = 0;

    /// The starter in use: the installed one, or the one that starts for real.
    static ProgramStarter &current();

    /// Installs \a starter (not owned; it must outlive its installation);
    /// nullptr restores the starter that starts for real.
    static void install(ProgramStarter *starter);

    /// What the default starter does: QProcess::startDetached.
    static bool startForReal(const QString &program, const QStringList &arguments, const QString &folder);
};
