#pragma once

#include "MessageSink.h"

/// Shows real modal QMessageBox dialogs, always on the GUI thread.
///
/// A box opens above the window the user works in (the active or modal
/// window, else the main window), so it is never hidden behind it. A text too
/// long for a box on the screen (a solver's report) is shown in a box of its
/// own, "longMessageBox", that scrolls it and fits a 1366 x 768 screen.
///
/// Called on the GUI thread, it shows the box and waits for the user.
/// Called on another thread, an information, warning or error box is handed
/// to the GUI thread's event loop and the call returns false at once; a
/// question, which would have to block the caller until the user answers
/// (and could deadlock a GUI thread that is waiting for that caller), is
/// refused with a critical log line and answered No. Every call made while no
/// QApplication exists is refused the same way.
class DialogMessageSink : public MessageSink
{
public:
    bool show(const QString &title, const QString &text, Icon icon) override;
    /// A question box with Save, Discard and Cancel; refused (Cancel) where
    /// show() refuses a question.
    SaveChoice askSave(const QString &title, const QString &text) override;
    /// A question box with a button per choice and Cancel, Enter on the
    /// default; refused (-1) where show() refuses a question.
    int choose(const QString &title, const QString &text, const QStringList &choices,
               int defaultChoice = 0) override;
};
