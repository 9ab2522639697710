#pragma once

#include <QByteArray>
#include <QString>

/// The mark that a project is open for writing: the lock file in the project
/// folder, written whole before it appears and held open (flock) while the
/// window that made it lives. It names the process, program, user, host, the
/// project folder it belongs to and since when.
///
/// A live holder (its flock held on this host) is never broken, however old.
/// A lock of this host and folder whose holder is gone is stale and taken
/// over without a question. Any other lock file (one that names another
/// folder or host, cannot be read, is no small regular file, or is no lock
/// of this program) proves nothing: it is shown as it is, and the user may
/// take the project over (takeOver()).
///
/// GUI thread; nothing is shared between objects but the file.
class ProjectLock
{
public:
    enum class Claim {
        Taken,         ///< this object holds the lock now
        HeldElsewhere, ///< a live window or program holds it (holder())
        Doubtful,      ///< a lock file that proves nothing is there (found())
        Unavailable,   ///< no lock can be made there (reason())
        NotWritable,   ///< the user cannot write the project (reason())
    };

    /// The lock of the project in \a projectFolder; nothing is claimed yet.
    explicit ProjectLock(const QString &projectFolder);
    /// Releases the lock when this object holds it: its file is removed
    /// unless another has replaced it.
    ~ProjectLock();
    ProjectLock(const ProjectLock &) = delete;
    ProjectLock &operator=(const ProjectLock &) = delete;

    /// Tries once, without waiting.
    Claim claim();
    /// After Doubtful, on the user's word: the lock file found is set aside
    /// (removed; a folder of its name is renamed) and the lock claimed. When
    /// the file changed since claim() looked at it, that claim is judged
    /// again instead, and may answer anything claim() answers.
    Claim takeOver();
    bool isHeld() const { return m_fd >= 0; }

    /// Who holds the lock after HeldElsewhere, in the user's words: "process
    /// 4242 (tidlox) of user ana on host lab1, since 03/05/2024 10:15".
    QString holder() const { return m_holder; }
    /// After Doubtful: the lock file's path and what it holds, as it is
    /// ("... is empty", "... names the project folder /a/b, not this one").
    QString found() const { return m_found; }
    /// After Unavailable or NotWritable: why.
    QString reason() const { return m_reason; }

    /// The lock file's name in the project folder.
    static QString fileName();
    /// A lock file holds no more: a larger one is never read.
    static constexpr qint64 MaximumBytes = 4096;

private:
    /// Writes this process's lock where none is: Taken, or the claim's
    /// outcome when one appeared first (EEXIST) or none can be made.
    Claim create();
    /// Judges the lock file that is there.
    Claim judge();
    QByteArray contents() const;
    void release();

    QString m_folder;
    QString m_path;
    int m_fd = -1;
    QString m_holder;
    QString m_found;
    QString m_reason;
    /// What judge() read of a Doubtful lock, to see it unchanged at takeOver().
    QByteArray m_seen;
    bool m_seenAny = false;
};
