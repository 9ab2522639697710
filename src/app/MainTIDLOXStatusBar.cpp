// The status bar's project-folder button and progress bar.
#include "MainTIDLOX.h"

#include "ProcessProject.h"
#include "RunProgress.h"
#include "SharedConstants.h"
#include "ui_MainTIDLOX.h"

#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>

namespace {

const QString FileManager = QStringLiteral("nautilus");

} // namespace

void MainTIDLOX::setStatusBarProject()
{
    if (!project)
        return;
    // A button reads "&" as the mark of a shortcut: "&&" shows it.
    const QString folder = QString(project->pathGlobalProject()).replace(QLatin1Char('&'), QStringLiteral("&&"));
    QPushButton *button = elements.getBtn(ui->statusBar, ObjectNames.btnStatusBar);
    if (button) {
        button->setText(folder);
        button->show(); // hidden while no project was open
    } else {
        button = new QPushButton(folder);
        button->setObjectName(ObjectNames.btnStatusBar);
        connect(button, &QPushButton::clicked, this, &MainTIDLOX::on_btnStatusBar_clicked);
        ui->statusBar->addWidget(button, 0);
    }

    QProgressBar *progress = elements.getProgressBar(ui->statusBar, ObjectNames.progressBar);
    if (!progress) {
        progress = new QProgressBar;
        progress->setObjectName(ObjectNames.progressBar);
        ui->statusBar->addWidget(progress, 0);
    }
    // A run's share of its span: the panels set the value as it goes.
    progress->setRange(0, RunProgress::Steps);
    progress->hide();
}

void MainTIDLOX::on_btnStatusBar_clicked()
{
    // The folder is one argument, whatever it holds, and the window does not
    // wait for the file manager.
    if (project)
        startProgram(FileManager, {project->pathGlobalProject()});
}
