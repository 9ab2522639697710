#pragma once

#include <QLockFile>
#include <QString>

/// The mark that a project is open for writing: a lock file in the project
/// folder naming the process, program and host that holds it.
///
/// A lock whose process is gone (a window that crashed on this host) is stale
/// and taken over; one held by a live process, in this program or another,
/// here or on another host, is never broken, however old it is.
class ProjectLock
{
public:
    enum class Claim {
        Taken,    ///< this object holds the lock now
        HeldElsewhere, ///< another window or program holds it
        Unavailable, ///< no lock file can be made there (a folder not writable)
    };

    /// The lock of the project in \a projectFolder; nothing is claimed yet.
    explicit ProjectLock(const QString &projectFolder);
    /// Releases the lock when this object holds it.
    ~ProjectLock() = default;
    ProjectLock(const ProjectLock &) = delete;
    ProjectLock &operator=(const ProjectLock &) = delete;

    /// Tries once, without waiting.
    Claim claim();
    bool isHeld() const { return m_lock.isLocked(); }
    /// Who holds the lock, in the user's words: "process 4242 (tidlox) of
    /// user ana on host lab1, since 03/05/2024 10:15"; what is known of it.
    /// Empty when nobody does.
    QString holder() const;

    /// The lock file's name in the project folder.
    static QString fileName();

private:
    QString m_path;
    QLockFile m_lock;
};
