#include "ProgramStarter.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QObject>
#include <QThread>
#include <QTimer>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <vector>

#include <spawn.h>
#include <sys/types.h>
#include <sys/wait.h>

extern char **environ;

namespace {

class DetachedStarter : public ProgramStarter
{
public:
    bool startDetached(const QString &program, const QStringList &arguments, const QString &folder, QString *error,
                       const EarlyExit &earlyExit) override
    {
        return startForReal(program, arguments, folder, error, earlyExit);
    }
};

std::atomic<ProgramStarter *> installedStarter{nullptr};

// Polls a started child without blocking: often while its early failure is
// still reported, then now and then only to reap it. Deletes itself once the
// child is reaped.
class ChildWatch : public QObject
{
public:
    ChildWatch(pid_t pid, const ProgramStarter::EarlyExit &earlyExit)
        : m_pid(pid)
        , m_earlyExit(earlyExit)
    {
        m_started.start();
        connect(&m_timer, &QTimer::timeout, this, &ChildWatch::poll);
        m_timer.start(EarlyPollMs);
    }

private:
    static constexpr int EarlyPollMs = 100;
    static constexpr int LatePollMs = 2000;

    void poll()
    {
        int status = 0;
        const pid_t ended = ::waitpid(m_pid, &status, WNOHANG);
        if (ended == 0) {
            if (m_started.elapsed() > ProgramStarter::EarlyExitMs && m_timer.interval() != LatePollMs)
                m_timer.setInterval(LatePollMs);
            return;
        }
        m_timer.stop();
        // -1: someone else reaped it, and its status is gone with it.
        if (ended == m_pid && m_started.elapsed() <= ProgramStarter::EarlyExitMs)
            report(status);
        deleteLater();
    }

    void report(int status) const
    {
        QString what;
        if (WIFEXITED(status) && WEXITSTATUS(status) != 0)
            what = QStringLiteral("exit status %1").arg(WEXITSTATUS(status));
        else if (WIFSIGNALED(status))
            what = QStringLiteral("ended by signal %1").arg(WTERMSIG(status));
        if (!what.isEmpty() && m_earlyExit.context && m_earlyExit.report)
            m_earlyExit.report(what);
    }

    const pid_t m_pid;
    const ProgramStarter::EarlyExit m_earlyExit;
    QElapsedTimer m_started;
    QTimer m_timer;
};

} // namespace

ProgramStarter &ProgramStarter::current()
{
    static DetachedStarter detached;
    ProgramStarter *installed = installedStarter.load();
    return installed ? *installed : detached;
}

void ProgramStarter::install(ProgramStarter *starter)
{
    installedStarter.store(starter);
}

bool ProgramStarter::startForReal(const QString &program, const QStringList &arguments, const QString &folder,
                                  QString *error, const EarlyExit &earlyExit)
{
    QList<QByteArray> words{QFile::encodeName(program)};
    for (const QString &argument : arguments)
        words.append(QFile::encodeName(argument));
    std::vector<char *> argv;
    for (QByteArray &word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);
    const QByteArray where = QFile::encodeName(folder);

    posix_spawn_file_actions_t actions;
    posix_spawnattr_t attributes;
    posix_spawn_file_actions_init(&actions);
    posix_spawnattr_init(&attributes);
    if (!where.isEmpty())
        posix_spawn_file_actions_addchdir_np(&actions, where.constData());
    // A session of its own: the program lives on when the application ends,
    // and no signal meant for the application's group reaches it. Signals
    // this process ignores (a broken pipe) are the program's own again.
    sigset_t none;
    sigset_t defaults;
    sigemptyset(&none);
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGPIPE);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSID | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

    pid_t pid = 0;
    const int failed = ::posix_spawnp(&pid, argv.front(), &actions, &attributes, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    if (failed != 0) {
        if (error)
            *error = QString::fromLocal8Bit(std::strerror(failed));
        return false;
    }
    auto *watch = new ChildWatch(pid, earlyExit);
    // A watch still waiting when the application ends goes with it.
    QCoreApplication *application = QCoreApplication::instance();
    if (application && application->thread() == QThread::currentThread())
        watch->setParent(application);
    return true;
}
