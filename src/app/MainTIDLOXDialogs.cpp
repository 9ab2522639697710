// The windows opened from the Edit and Help menus: the patch-role dialog,
// the About window and the maker's web page.
#include "MainTIDLOX.h"

#include "AboutDialog.h"
#include "FileBoundary.h"
#include "NamePatchesWindow.h"
#include "ProcessProject.h"
#include "SharedConstants.h"
#include "ui_MainTIDLOX.h"

#include <QDesktopServices>
#include <QFileInfo>

void MainTIDLOX::on_actionSetNamePatches_triggered()
{
    if (!project)
        return;
    // The roles are chosen among the patches blockMesh wrote.
    if (!project->boundary || !QFileInfo::exists(project->boundary->path())) {
        support.msgError(UserMsg.runBlockMeshForPatches + Separator.blank + UserMsg.fileNotExist
                         + QStringLiteral(" (boundary)."));
        return;
    }
    // The newest dialog replaces one still open.
    delete namePatchesWindow;
    auto *window = new NamePatchesWindow(project, palette());
    connect(window, &NamePatchesWindow::logged, this, [this](const QString &line) {
        if (project)
            project->writeLog(ui->txtBrowserLog, line, 50);
    });
    namePatchesWindow = window;
    support.showCentredOver(namePatchesWindow, this);
}

void MainTIDLOX::on_actionAbout_triggered()
{
    createDialogAbout();
}

void MainTIDLOX::createDialogAbout()
{
    auto *about = new AboutDialog;
    // A window still open when the main window goes is freed with it.
    connect(this, &QObject::destroyed, about, [about] { delete about; });
    support.showCentredOver(about, this);
}

void MainTIDLOX::on_actionBrenmoor_triggered()
{
    QDesktopServices::openUrl(AboutDialog::makerWebPage());
}
