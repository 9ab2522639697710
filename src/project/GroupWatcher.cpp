#include "GroupWatcher.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <ctime>
#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/syscall.h>
#include <sys/types.h>
#include <unistd.h>

namespace {

// How long the group may take to end on SIGTERM before it is killed.
const int GraceMs = 10000;
const int PollMs = 50;
// Descriptors closed one by one where the system cannot close a range.
const int MostDescriptorsClosed = 65536;

void sleepMs(int ms)
{
    timespec pause{ms / 1000, (ms % 1000) * 1000000L};
    while (::nanosleep(&pause, &pause) != 0 && errno == EINTR) {
    }
}

// Everything but the standard streams and \a kept, which the watcher needs.
void closeOtherDescriptors(int kept)
{
#ifdef SYS_close_range
    if (::syscall(SYS_close_range, 3u, unsigned(kept) - 1u, 0u) == 0
        && ::syscall(SYS_close_range, unsigned(kept) + 1u, ~0u, 0u) == 0)
        return;
#endif
    rlimit limit{};
    int last = MostDescriptorsClosed;
    if (::getrlimit(RLIMIT_NOFILE, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY)
        last = int(std::min<rlim_t>(limit.rlim_cur, MostDescriptorsClosed));
    for (int fd = 3; fd < last; ++fd) {
        if (fd != kept)
            ::close(fd);
    }
}

// The watcher's whole life: it holds nothing of the window (no descriptor,
// not the project folder) and waits. A byte means the command ended; the
// end of the stream means the window is gone.
[[noreturn]] void watch(int readEnd, int writeEnd)
{
    // A copy of the window made without exec keeps the window's signal
    // handlers: the group's SIGTERM must end the watcher as it ends the rest
    // of the step, not run one of them (a test harness's dumps a stack).
    struct sigaction plain {};
    plain.sa_handler = SIG_DFL;
    for (int signal = 1; signal < NSIG; ++signal)
        ::sigaction(signal, &plain, nullptr);
    ::close(writeEnd);
    ::prctl(PR_SET_NAME, GroupWatcher::processName(), 0, 0, 0);
    const pid_t group = ::getpgrp();
    if (::chdir("/") != 0) {
        // Nothing to do about it: the watcher only keeps a folder busy.
    }
    const int null = ::open("/dev/null", O_RDWR);
    if (null >= 0) {
        ::dup2(null, STDIN_FILENO);
        ::dup2(null, STDOUT_FILENO);
        ::dup2(null, STDERR_FILENO);
        if (null > STDERR_FILENO && null != readEnd)
            ::close(null);
    }
    closeOtherDescriptors(readEnd);

    char byte = 0;
    ssize_t got = 0;
    do {
        got = ::read(readEnd, &byte, 1);
    } while (got < 0 && errno == EINTR);
    if (got == 1)
        ::_exit(0);

    // Out of the group first, so that its own signal does not end it.
    ::setpgid(0, 0);
    ::kill(-group, SIGTERM);
    for (int waited = 0; waited < GraceMs && ::kill(-group, 0) == 0; waited += PollMs)
        sleepMs(PollMs);
    ::kill(-group, SIGKILL);
    ::_exit(0);
}

} // namespace

GroupWatcher::GroupWatcher()
{
    int ends[2] = {-1, -1};
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0)
        return;
    readEnd = ends[0];
    writeEnd = ends[1];
}

GroupWatcher::~GroupWatcher()
{
    release();
    childStarted();
}

const char *GroupWatcher::processName()
{
    return "tidlox-watch";
}

void GroupWatcher::startInChild() const
{
    if (readEnd < 0 || writeEnd < 0)
        return;
    // A raw clone, as the child's own fork was: the C library's fork would
    // run handlers and take locks that other threads of the window may have
    // held when the child was made.
    const long watcher = ::syscall(SYS_clone, SIGCHLD, 0, 0, 0, 0);
    if (watcher == 0)
        watch(readEnd, writeEnd);
}

void GroupWatcher::childStarted()
{
    if (readEnd >= 0)
        ::close(readEnd);
    readEnd = -1;
}

void GroupWatcher::release()
{
    if (writeEnd < 0)
        return;
    // A socket, not a pipe: a watcher already gone (ended with the group by
    // a stop) raises no SIGPIPE here.
    const char byte = 'x';
    ::send(writeEnd, &byte, 1, MSG_NOSIGNAL);
    ::close(writeEnd);
    writeEnd = -1;
}
