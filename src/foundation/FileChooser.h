#pragma once

#include <QString>

/// The one place every "open file" and "choose folder" dialog of the
/// application passes through.
///
/// A page that needs a path from the user asks the installed chooser and then
/// works on the path it got, so tests replace the dialogs with answers queued
/// in advance. The application installs a DialogFileChooser at start; until a
/// chooser is installed every request is refused loudly (a warning on the log
/// channel) and answered as a cancel. GUI thread only.
class FileChooser
{
public:
    virtual ~FileChooser() = default;

    /// An existing file the user picked in a dialog titled \a caption that
    /// opens in \a folder and lists the files \a filter lets through (Qt's
    /// filter text, "STL files (*.stl)"; empty lists every file). Empty when
    /// the user cancelled.
    virtual QString existingFile(const QString &caption, const QString &folder, const QString &filter) = 0;

    /// An existing folder the user picked in a dialog titled \a caption that
    /// opens in \a folder. Empty when the user cancelled.
    virtual QString existingFolder(const QString &caption, const QString &folder) = 0;

    /// Where a chooser opens when nothing nearer is known: the user's home.
    static QString homeFolder();

    /// The chooser in use: the installed one, or the refusing one.
    static FileChooser &current();

    /// Installs \a chooser (not owned; it must outlive its installation);
    /// nullptr restores the refusing chooser.
    static void install(FileChooser *chooser);
};
