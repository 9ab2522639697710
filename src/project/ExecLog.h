#pragma once

#include "AppendedLinesReader.h"

#include <QString>

/// The run log of a project ("TIDlox.log" in its folder). The shells of the
/// steps append the utilities' output to it, the application its reports and
/// the standard error of steps; both only append, so the log may be read while
/// a step writes to it. Holds two paths only: usable on any thread.
class ExecLog
{
public:
    ExecLog(const QString &path, const QString &projectFolder);

    QString path() const { return logPath; }

    /// \a text with every occurrence of the project folder written "~".
    QString abbreviated(const QString &text) const;

    /// Appends abbreviated(\a text) as UTF-8, without adding a line break;
    /// creates the file when missing (also for an empty text). False, with
    /// why in \a why (naming the log), when the file cannot be opened or
    /// written: a log that is a pipe, a device or a folder, or a link to one
    /// or out of the project, is refused without waiting
    /// (BoundedFile::openToAppend).
    bool append(const QString &text, QString *why = nullptr) const;

    /// The tail the log pane shows: the log split at "\n" into pieces; with
    /// fewer than \a lines + 3 pieces the whole text, otherwise the \a lines + 1
    /// pieces before the last one, each preceded by "\n". Only the end of the
    /// file is read, however long the log is. \a readable (when given) tells
    /// whether the file could be opened; an unreadable log gives an empty text.
    /// A piece longer than \a lineLimit is not read: the tail is then the
    /// pieces after it (none when it is the last), behind a line saying so.
    QString tail(int lines, bool *readable = nullptr,
                 qint64 lineLimit = AppendedLinesReader::DefaultLineLimit) const;

private:
    QString logPath;
    QString folder;
};
