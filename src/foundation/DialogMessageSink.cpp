#include "DialogMessageSink.h"

#include <QApplication>
#include <QMessageBox>
#include <QMetaObject>
#include <QThread>

namespace {

bool execBox(const QString &title, const QString &text, MessageSink::Icon icon)
{
    QMessageBox box(static_cast<QMessageBox::Icon>(icon), title, text, QMessageBox::NoButton, nullptr,
                    Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
    if (icon != MessageSink::Question) {
        box.exec();
        return false;
    }
    box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
    box.setDefaultButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}

MessageSink::SaveChoice execSaveBox(const QString &title, const QString &text)
{
    QMessageBox box(QMessageBox::Question, title, text, QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel,
                    nullptr, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
    box.setDefaultButton(QMessageBox::Save);
    box.setEscapeButton(QMessageBox::Cancel);
    switch (box.exec()) {
    case QMessageBox::Save: return MessageSink::Save;
    case QMessageBox::Discard: return MessageSink::Discard;
    default: return MessageSink::Cancel;
    }
}

bool refuse(const QString &title, const QString &text, const char *reason)
{
    qCritical("%s: message box refused (%s): %s", qUtf8Printable(title), reason, qUtf8Printable(text));
    return false;
}

} // namespace

bool DialogMessageSink::show(const QString &title, const QString &text, Icon icon)
{
    QApplication *application = qobject_cast<QApplication *>(QCoreApplication::instance());
    if (!application)
        return refuse(title, text, "no QApplication");
    if (QThread::currentThread() == application->thread())
        return execBox(title, text, icon);
    if (icon == Question)
        return refuse(title, text, "a question cannot be asked from a worker thread");
    QMetaObject::invokeMethod(
        application, [title, text, icon] { execBox(title, text, icon); }, Qt::QueuedConnection);
    return false;
}

MessageSink::SaveChoice DialogMessageSink::askSave(const QString &title, const QString &text)
{
    QApplication *application = qobject_cast<QApplication *>(QCoreApplication::instance());
    if (!application || QThread::currentThread() != application->thread()) {
        refuse(title, text, "a question is asked only on the GUI thread of a QApplication");
        return Cancel;
    }
    return execSaveBox(title, text);
}
