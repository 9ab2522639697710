#pragma once

#include <QString>
#include <QStringList>

/// The one place a save asks what to do with a file whose bytes changed on
/// disk since the object that writes it read it (another window, an editor).
///
/// The application installs a dialog that shows the change and asks. Until
/// one is installed, and on a thread where nobody can be asked, the answer is
/// Cancel: the bytes on disk are kept.
class DiskChangeQuestion
{
public:
    enum Answer {
        Cancel,    ///< keep the file on disk; this save does not write it
        Reload,    ///< keep the file on disk and read it again, dropping this window's changes to it
        Overwrite, ///< write this window's version over it
    };

    virtual ~DiskChangeQuestion() = default;

    /// \a path changed on disk; \a change shows how (changeText()).
    virtual Answer ask(const QString &path, const QString &change) = 0;

    /// The lines that differ between the file on disk (\a onDisk) and what
    /// the save would write (\a written): the first and last lines that both
    /// share are left out, at most \a shown lines of each side are listed.
    static QString changeText(const QStringList &onDisk, const QStringList &written, int shown = 12);

    /// The question in use: the installed one, or the one that answers Cancel.
    static DiskChangeQuestion &current();
    /// Installs \a question (not owned; it must outlive its installation);
    /// nullptr restores the one that answers Cancel. Safe from any thread.
    static void install(DiskChangeQuestion *question);
};
