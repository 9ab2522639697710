/*
 * Keeps one command's stop state under a single mutex. The running thread calls beginStart,
 * started and ended in that order, while stop, isActive and waitForEnd serve any other thread;
 * ended and a refused start both wake the waiters.
 */
#include "RunControl.h"

#include <QDeadlineTimer>
#include <QMutexLocker>

#include <csignal>
#include <sys/types.h>

void RunControl::stop(bool force)
{
    QMutexLocker lock(&mutex);
    stopAsked = true;
    // Before started() the group is still 0 and nothing is signalled; started() then sends SIGTERM
    // itself because stopAsked is set.
    signalGroup(force ? SIGKILL : SIGTERM);
}

bool RunControl::stopRequested() const
{
    QMutexLocker lock(&mutex);
    return stopAsked;
}

bool RunControl::isActive() const
{
    QMutexLocker lock(&mutex);
    return active;
}

bool RunControl::waitForEnd(int msecs)
{
    const QDeadlineTimer deadline(msecs); // negative: forever
    QMutexLocker lock(&mutex);
    while (active) {
        // On timeout, the result tells whether the command ended just as the wait ran out.
        if (!endedCondition.wait(&mutex, deadline))
            return !active;
    }
    return true;
}

bool RunControl::beginStart()
{
    QMutexLocker lock(&mutex);
    if (!stopAsked)
        return true;
    active = false;
    endedCondition.wakeAll();
    return false;
}

void RunControl::started(qint64 processGroup)
{
    QMutexLocker lock(&mutex);
    group = processGroup;
    if (stopAsked)
        signalGroup(SIGTERM);
}

void RunControl::ended()
{
    QMutexLocker lock(&mutex);
    // The group's id may be reused once the shell has been reaped.
    group = 0;
    active = false;
    endedCondition.wakeAll();
}

void RunControl::signalGroup(int signal) const
{
    // A negative pid signals the whole process group; a group of 0 is never signalled, since
    // kill(0) would hit this process's own group.
    if (group > 0)
        ::kill(-static_cast<pid_t>(group), signal);
}
