#include "MessageSink.h"

namespace {
MessageSink *installedSink = nullptr;
}

MessageSink &MessageSink::current()
{
    static DialogMessageSink dialogs;
    return installedSink ? *installedSink : dialogs;
}

void MessageSink::install(MessageSink *sink)
{
    installedSink = sink;
}

bool DialogMessageSink::show(const QString &title, const QString &text, QMessageBox::Icon icon)
{
    QMessageBox box(icon, title, text, QMessageBox::NoButton, nullptr,
                    Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
    if (icon != QMessageBox::Question) {
        box.exec();
        return false;
    }
    box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
    box.setDefaultButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}
