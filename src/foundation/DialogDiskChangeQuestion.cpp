/*
 * Turns a file's change on disk into one of three answers by showing a warning box and matching
 * the clicked button back to Reload, Overwrite or Cancel by pointer.
 */
#include "DialogDiskChangeQuestion.h"

#include "SharedConstants.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QThread>

DiskChangeQuestion::Answer DialogDiskChangeQuestion::ask(const QString &path, const QString &change)
{
    QApplication *application = qobject_cast<QApplication *>(QCoreApplication::instance());
    // qobject_cast gives null for a core-only application, so a program without widgets and a call
    // from a worker thread both end in Cancel, which the log line calls keeping the file.
    if (!application || QThread::currentThread() != application->thread()) {
        qCritical("%s changed on disk; nobody can be asked on this thread, so it is kept", qUtf8Printable(path));
        return Cancel;
    }
    QMessageBox box(QMessageBox::Warning, NameProgram, UserMsg.changedOnDisk.arg(path), QMessageBox::NoButton,
                    QApplication::activeWindow());
    box.setDetailedText(change);
    QPushButton *reload = box.addButton(QStringLiteral("Reload"), QMessageBox::DestructiveRole);
    QPushButton *overwrite = box.addButton(QStringLiteral("Overwrite"), QMessageBox::AcceptRole);
    QPushButton *cancel = box.addButton(QMessageBox::Cancel);
    box.setDefaultButton(cancel);
    box.setEscapeButton(cancel);
    box.exec();
    // Closing the box or pressing Escape matches neither pointer, so both fall through to Cancel.
    if (box.clickedButton() == reload)
        return Reload;
    if (box.clickedButton() == overwrite)
        return Overwrite;
    return Cancel;
}
