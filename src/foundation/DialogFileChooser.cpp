/*
 * Forwards both questions to Qt's static file dialogs, parented on the active window so they open
 * above it, and returns Qt's answer unchanged.
 */
#include "DialogFileChooser.h"

#include <QApplication>
#include <QFileDialog>

QString DialogFileChooser::existingFile(const QString &caption, const QString &folder, const QString &filter)
{
    return QFileDialog::getOpenFileName(QApplication::activeWindow(), caption, folder, filter);
}

QString DialogFileChooser::existingFolder(const QString &caption, const QString &folder)
{
    return QFileDialog::getExistingDirectory(QApplication::activeWindow(), caption, folder,
                                             QFileDialog::ShowDirsOnly | QFileDialog::DontResolveSymlinks);
}
