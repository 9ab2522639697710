#pragma once

#include <QString>

/// The one way an entry of a project folder is removed: a folder goes with
/// everything in it, a symbolic link (to a file, a folder or nothing) goes as
/// the link alone, never what it leads to, and no link inside a folder is
/// followed. What a link leads to is not the project's: the removal says
/// where it led, so that the log can tell the user.
///
/// Plain functions of the files; any thread.
namespace CaseEntry {

/// Whether \a path is a symbolic link, whatever it leads to (or nothing).
bool isLink(const QString &path);
/// Whether anything stands at \a path, a link that leads nowhere included.
bool exists(const QString &path);

struct Removal
{
    /// Nothing is left at the path (also when there was nothing).
    bool removed = false;
    /// The entry was a link: the text it held (where it led); empty otherwise.
    QString linkTarget;
    /// Why it could not be removed; empty when it was.
    QString error;
};

/// Removes the entry at \a path.
Removal remove(const QString &path);

/// The log line for a link \a shown (as the user reads its path) that was
/// removed as a link: what it leads to stays.
QString linkRemovedLine(const QString &shown, const QString &target);

} // namespace CaseEntry
