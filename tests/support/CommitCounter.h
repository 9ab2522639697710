#pragma once

#include <QHash>
#include <QString>

/// Counts the commits of the files of one folder. Every file the system
/// writes goes through one atomic writer, which writes an unnamed or
/// temporary file and then links it in under the target's name (a new file)
/// or renames it over the target: each is one commit, and the kernel reports
/// each one (inotify), so nothing is missed or merged.
class CommitCounter
{
public:
    /// Starts counting in \a folder, which must exist.
    explicit CommitCounter(const QString &folder);
    ~CommitCounter();
    CommitCounter(const CommitCounter &) = delete;
    CommitCounter &operator=(const CommitCounter &) = delete;

    bool isWatching() const { return m_watch >= 0; }
    /// The commits of \a fileName since the counter started or was reset.
    int commits(const QString &fileName);
    void reset();

private:
    void readEvents();

    int m_fd = -1;
    int m_watch = -1;
    QHash<QString, int> m_counts;
};
