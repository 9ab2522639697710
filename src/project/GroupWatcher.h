#pragma once

/// Ends a command's process group when the window that started it dies
/// without stopping it (killed, crashed): a solver or a clean must not go on
/// writing into a project that no window shows any more.
///
/// The window keeps the write end of a pipe; a small watcher process, made
/// in the command's group as the command starts, waits on the read end. The
/// window tells it that the command ended (release()); when the window dies
/// first, the system closes the write end, and the watcher asks the group to
/// end (SIGTERM) and kills what is left of it after a grace time. The watcher
/// takes "tidlox-watch" as its process name and leaves the project folder.
///
/// Where the system gives no pipe or process, the command runs unwatched.
class GroupWatcher
{
public:
    /// The pipe, made with both ends closed on exec.
    GroupWatcher();
    /// Releases the watcher.
    ~GroupWatcher();
    GroupWatcher(const GroupWatcher &) = delete;
    GroupWatcher &operator=(const GroupWatcher &) = delete;

    /// In the command's child, once it leads its own process group and before
    /// it runs the command: makes the watcher. Async-signal-safe calls only.
    void startInChild() const;
    /// In the window, once the child exists: its copy of the read end goes.
    void childStarted();
    /// The command ended, or never started: the watcher goes without signalling.
    void release();

    /// The watcher's process name.
    static const char *processName();

private:
    int readEnd = -1;
    int writeEnd = -1;
};
