#pragma once

#include <QMessageBox>
#include <QString>

/// The one place every modal message box of the application passes through.
///
/// Logic code never builds a QMessageBox itself: it asks the installed sink,
/// so tests can replace the dialogs with a recorder that answers for the user.
class MessageSink
{
public:
    virtual ~MessageSink() = default;

    /// Shows \a text with \a icon under \a title. For a Question the result is
    /// true only when the answer was Yes; for every other icon it is false.
    virtual bool show(const QString &title, const QString &text, QMessageBox::Icon icon) = 0;

    /// The sink in use: the installed one, or the modal dialog sink.
    static MessageSink &current();

    /// Installs \a sink (not owned); nullptr restores the dialogs.
    static void install(MessageSink *sink);
};

/// Shows real modal QMessageBox dialogs.
class DialogMessageSink : public MessageSink
{
public:
    bool show(const QString &title, const QString &text, QMessageBox::Icon icon) override;
};
