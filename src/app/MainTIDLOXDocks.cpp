// The log and 3D-view docks: floating one moves it into a window of its own
// (and back), and the View actions follow their visibility.
#include "MainTIDLOX.h"

#include "ProcessProject.h"
#include "SharedConstants.h"
#include "ui_MainTIDLOX.h"

#include <QApplication>
#include <QDockWidget>
#include <QScrollArea>
#include <QScrollBar>
#include <QTextBrowser>

namespace {

const int LogTailDocked = 50;
const int LogTailAlone = 1000;

} // namespace

void MainTIDLOX::showSubWindowsDock(QDockWidget *dock)
{
    QWidget *parent = dock->parentWidget();
    const QString parentName = parent ? parent->objectName() : QString();
    if (parent == this) {
        if (dock == ui->dockOutput)
            setVisibleDockOutputViewer(true);
        else if (dock == ui->dockLog)
            refreshLogPane(LogTailAlone);
        moveDockIntoSubWindow(dock);
    } else if (parentName == ObjectNames.subWindowsDockOutput) {
        moveDockBack(dock, Qt::RightDockWidgetArea);
        setVisibleDockOutputViewer(false);
    } else if (parentName == ObjectNames.subWindowsDockLog) {
        moveDockBack(dock, Qt::BottomDockWidgetArea);
        refreshLogPane(LogTailDocked);
    }
}

void MainTIDLOX::moveDockIntoSubWindow(QDockWidget *dock)
{
    auto *subWindow = new QMainWindow;
    subWindow->setObjectName(ObjectNames.subWindows + dock->objectName());
    subWindow->setPalette(palette());
    subWindow->setStyleSheet(StyleSheet.floatingDock);
    subWindow->addDockWidget(Qt::LeftDockWidgetArea, dock);
    // Without a close button: the window goes only by floating the dock again.
    subWindow->setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                              | Qt::WindowMinMaxButtonsHint);
    dock->setFeatures(QDockWidget::DockWidgetFloatable);
    dock->setFloating(false);
    dock->show();
    subWindow->show();
}

void MainTIDLOX::moveDockBack(QDockWidget *dock, Qt::DockWidgetArea area)
{
    QWidget *subWindow = dock->parentWidget();
    addDockWidget(area, dock);
    dock->setFeatures(QDockWidget::DockWidgetClosable | QDockWidget::DockWidgetFloatable);
    dock->setFloating(false);
    dock->show();
    subWindow->close();
    subWindow->deleteLater();
}

void MainTIDLOX::followLogEnd()
{
    // Every refresh ends on the last line; the pane stays there when the
    // text's height becomes known only once it is laid out.
    QScrollBar *bar = ui->txtBrowserLog->verticalScrollBar();
    connect(bar, &QScrollBar::rangeChanged, bar, [bar](int, int maximum) { bar->setValue(maximum); });
}

void MainTIDLOX::letPanesScroll()
{
    ui->widgetInputData->installEventFilter(this);
    // Room for the scroll bar beside the buttons, so that it never covers them.
    QScrollArea *buttons = ui->scrollViewerBtns;
    buttons->setMinimumWidth(buttons->widget()->minimumSizeHint().width()
                             + buttons->verticalScrollBar()->sizeHint().width());
}

bool MainTIDLOX::eventFilter(QObject *watched, QEvent *event)
{
    // A hidden page must not leave its empty frame taking the start page's room.
    const QEvent::Type type = event->type();
    if (watched == ui->widgetInputData && (type == QEvent::ShowToParent || type == QEvent::HideToParent))
        ui->scrollInputData->setVisible(type == QEvent::ShowToParent);
    return QMainWindow::eventFilter(watched, event);
}

void MainTIDLOX::showLog()
{
    ui->actionOutput->setChecked(true);
}

void MainTIDLOX::refreshLogPane(int lines)
{
    if (project)
        project->writeLog(ui->txtBrowserLog, QString(), lines);
}

void MainTIDLOX::on_dockOutput_topLevelChanged(bool topLevel)
{
    if (topLevel)
        showSubWindowsDock(ui->dockOutput);
}

void MainTIDLOX::on_dockLog_topLevelChanged(bool topLevel)
{
    if (topLevel)
        showSubWindowsDock(ui->dockLog);
}

void MainTIDLOX::on_dockOutput_visibilityChanged(bool visible)
{
    ui->actionDomainViewer->setChecked(visible);
}

void MainTIDLOX::on_dockLog_visibilityChanged(bool visible)
{
    ui->actionOutput->setChecked(visible);
}

void MainTIDLOX::on_actionOutput_toggled(bool checked)
{
    showDock(ui->dockLog, ObjectNames.subWindowsDockLog, checked);
}

void MainTIDLOX::on_actionDomainViewer_toggled(bool checked)
{
    showDock(ui->dockOutput, ObjectNames.subWindowsDockOutput, checked);
}

void MainTIDLOX::showDock(QDockWidget *dock, const QString &subWindowName, bool visible)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // A dock in its own window comes and goes with that window.
    QWidget *parent = dock->parentWidget();
    if (parent && parent->objectName() == subWindowName)
        parent->setVisible(visible);
    dock->setVisible(visible);
    QApplication::restoreOverrideCursor();
}
