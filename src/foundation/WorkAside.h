#pragma once

#include <QString>

#include <atomic>
#include <functional>

class QWidget;

/// Long file work (reading, copying a surface of gigabytes) done on a
/// helper thread while the GUI thread goes on painting the windows and
/// running their timers, so the application never stops answering. Nothing
/// else starts while the work runs: clicks, wheel turns and closing a window
/// are dropped meanwhile, as a modal dialog drops them, and keys (a Ctrl+S,
/// typing) are held and taken after the work, in the order given. After a
/// moment a small window says what is being done.
class WorkAside
{
public:
    /// How long the work may take before the window saying so shows.
    static constexpr int NoticeAfterMs = 400;

    /// Runs \a work and returns when it has ended. \a work must touch no
    /// widget and no object of the GUI thread; \a what is the notice's text,
    /// \a window its parent.
    static void run(QWidget *window, const QString &what, const std::function<void()> &work);

    /// run() of work the user may cancel: the notice holds a Cancel button,
    /// which takes its click meanwhile, and Escape does the same. \a work
    /// sees the request in \a cancelled and ends soon after. True when it
    /// ended without one, false when it was cancelled.
    static bool runCancellable(QWidget *window, const QString &what,
                               const std::function<void(const std::atomic_bool &cancelled)> &work);

    /// What reads a file aside in \a window: run() of the reading \a work
    /// of \a file, its notice "Reading <file>" (as ClassFileText::BigReadsAside takes it).
    static std::function<void(const QString &file, const std::function<void()> &work)> readingIn(QWidget *window);

    /// Lets the windows paint and the timers run once between two steps of
    /// work that must stay on the GUI thread (making widgets), the user's
    /// input held as during run().
    static void letWindowsPaint();
};
