/*
 * Builds and tears down the main window, and styles and collapses its workflow tree. The
 * constructor chooses the recent-projects list and consent record, builds the generated form, then
 * runs setup calls that need the form. It leaves the project actions and docks disabled or hidden,
 * and keeps the project file named at start-up. The destructor frees things in an order that keeps
 * the window whole while its fields and docks still report to it. workflowRows, groupButtons and
 * groupBodies are the single lists of the tree's widgets, used by both the styling and the
 * collapsing code.
 */
#include "MainTIDLOX.h"

#include "DataViewer.h"
#include "FileChooser.h"
#include "ProcessProject.h"
#include "SharedConstants.h"
#include "UserFolder.h"
#include "WheelFocusGuard.h"
#include "ui_MainTIDLOX.h"

#include <QCoreApplication>
#include <QDate>
#include <QDockWidget>
#include <QDir>
#include <QFileInfo>
#include <QIcon>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>

namespace {

// IconCollapse is shown on an expanded group's button, IconExpand on a collapsed one.
const QString IconExpand = QStringLiteral(":/Resources/Tree_expand.png");
const QString IconCollapse = QStringLiteral(":/Resources/Tree_collapse.png");

/// Left-aligned text, lighter when hovered, grey when disabled.
QString treeButtonStyle()
{
    // One style string serves both the five group buttons and every row button.
    return QStringLiteral("QPushButton { Text-align:left; } QPushButton:hover { ") + StyleSheet.rowButton
           + QStringLiteral(" } QPushButton:disabled { ") + StyleSheet.greyText + QStringLiteral(" }");
}

} // namespace

// A non-empty recentProjectsFile puts both the recent list and the consent record beside that file
// instead of the user's folder. It also skips adopting the list from the program's folder.
MainTIDLOX::MainTIDLOX(const QString &projectFile, QWidget *parent, const QString &recentProjectsFile)
    : QMainWindow(parent),
      ui(new Ui::MainTIDLOX),
      recentProjectsPath(recentProjectsFile.isEmpty() ? UserFolder::recentProjectsFile() : recentProjectsFile),
      consent(recentProjectsFile.isEmpty() ? UserFolder::consentFile()
                                           : ProgramConsent::recordFileBeside(recentProjectsFile)),
      ownsChildren(true),
      homeFolder(SeparatorFile + NameFolder.home)
{
    // The user's lists, never the program's: several users may share it.
    if (recentProjectsFile.isEmpty() && UserFolder::make())
        UserFolder::adoptRecentListBeside(QCoreApplication::applicationDirPath());
    // Before any widget: scrolling a page never changes a value in it.
    WheelFocusGuard::guardApplication();
    // Must precede the calls below, which all reach widgets through ui.
    ui->setupUi(this);
    // Dims the buttons' icons using the buttons that exist after setupUi.
    showDisabledState();
    followLogEnd();
    letPanesScroll();
    // Disables nine actions and hides five widgets, plus the 3D view dock and its controls, until
    // a project enables them.
    setEnabledDefaultAPP(false);
    setStyleDefaultPanelOptions();
    newTblRecenProjects();
    // Only stored: nothing in the constructor opens this project.
    projectUntilShown = projectFile;

    ui->statusBar->setStyleSheet(StyleSheet.statusBar);
    // Shows the program name, version and today's date in Qt's text form. As a permanent widget
    // with stretch 0, it sits at the right of the status bar.
    auto *version = new QLabel(NameProgram + Separator.blank + StringVersion + QStringLiteral(" \t\t ")
                               + QDate::currentDate().toString(Qt::TextDate));
    version->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    ui->statusBar->addPermanentWidget(version, 0);
}

MainTIDLOX::~MainTIDLOX()
{
    // The page's fields report to this window (an edit that loses its focus
    // while the window closes finishes its editing): they go first, while the
    // window is whole.
    elements.deleteWidget(ui->widgetInputData);
    // After the page's fields are gone, events of the input page no longer reach this window's
    // filter while it is torn down.
    ui->widgetInputData->removeEventFilter(this);
    // The docks report their hiding while the widgets are torn down, after
    // the form object is gone; a dock in its own window and the recent menu
    // have no Qt parent here.
    QList<QWidget *> subWindows;
    for (QDockWidget *dock : {ui->dockOutput, ui->dockLog}) {
        // Cuts every connection from the dock to this window, so hiding it during teardown calls
        // no slot here.
        disconnect(dock, nullptr, this, nullptr);
        if (dock->parentWidget() != this)
            subWindows.append(dock->parentWidget());
    }
    // Read before delete ui, since ui cannot be used afterwards.
    QMenu *recentMenu = ui->actionLoadRecentProject->menu();

    // A step still running is stopped and its shell waited for while the
    // panels go, before the form they use.
    deletePointersProject();
    // Deleting ui frees only the generated form object. The widgets it pointed to stay children of
    // this window and go with QMainWindow's destructor.
    delete ui;
    delete recentMenu;
    qDeleteAll(subWindows);
}

void MainTIDLOX::setEnabledDefaultAPP(bool enabled)
{
    for (QAction *action : {ui->actionNew, ui->actionLoad, ui->actionLoadRecentProject, ui->actionSave,
                            ui->actionSaveAll, ui->actionPreferences, ui->actionSetNamePatches,
                            ui->actionDomainViewer, ui->actionOutput})
        action->setEnabled(enabled);
    // The casts give the initializer list a single QWidget pointer type.
    for (QWidget *widget : {static_cast<QWidget *>(ui->dockPanelOptions), static_cast<QWidget *>(ui->dockBtns),
                            static_cast<QWidget *>(ui->lineBtnsExecUp), static_cast<QWidget *>(ui->lineBtnsExecDown),
                            static_cast<QWidget *>(ui->dockLog)})
        widget->setVisible(enabled);
    // The 3D view is shown once an opened project has filled it.
    if (!enabled) {
        ui->dockOutput->hide();
        setVisibleDockOutputViewer(false);
    }
}

void MainTIDLOX::showDisabledState()
{
    // Greys disabled items in all four menus.
    for (QMenu *menu : {ui->menuFile, ui->menuEdit, ui->menuView, ui->menuHelp})
        menu->setStyleSheet(QStringLiteral("QMenu::item:disabled { ") + StyleSheet.greyText + QStringLiteral(" }"));
    // The project button's name too, while a step runs.
    ui->dockWidgetBtns->setStyleSheet(QStringLiteral("QPushButton:disabled { ") + StyleSheet.greyText
                                      + QStringLiteral(" }"));
    const QList<QPushButton *> buttons = ui->dockWidgetBtns->findChildren<QPushButton *>();
    // Covers only the buttons present in the dock now; a button added later gets no dimmed icon.
    for (QPushButton *button : buttons)
        support.setIconDimmedWhenDisabled(button, button->icon());
}

void MainTIDLOX::setVisibleDockOutputViewer(bool visible)
{
    // The viewer item list and the label and slider for each of the three axes.
    for (QWidget *widget : {static_cast<QWidget *>(ui->lst_ViewerItems), static_cast<QWidget *>(ui->lbl_AxisX),
                            static_cast<QWidget *>(ui->HSlider_X), static_cast<QWidget *>(ui->lbl_AxisY),
                            static_cast<QWidget *>(ui->HSlider_Y), static_cast<QWidget *>(ui->lbl_AxisZ),
                            static_cast<QWidget *>(ui->HSlider_Z)})
        widget->setVisible(visible);
}

// ------------------------------------------------------------ workflow tree

QList<QPair<QWidget *, QWidget *>> MainTIDLOX::workflowRows() const
{
    // Each pair is a row's body widget and its control; the free-surface row's control is a check
    // box. A new row must be added here to get the tree styling.
    return {
        {ui->widgetBlockMesh, ui->btnBlockMesh},
        {ui->widgetSnappyHexMesh, ui->btnSnappyHexMesh},
        {ui->widgetImpGeo, ui->btnImpGeo},
        {ui->widgetRefinement, ui->btnRefinement},
        {ui->widgetCastellatedMeshControls, ui->btnCastellatedMeshControls},
        {ui->widgetExtrudeMesh, ui->btnExtrudeMesh},
        {ui->widgetPatches, ui->btnPatches},
        {ui->widgetFluidProp, ui->btnFluidProp},
        {ui->widgetGravity, ui->btnGravity},
        {ui->widgetWaveProp, ui->btnWaveProp},
        {ui->widgetDynamicMeshDict, ui->btnDynamicMeshDict},
        {ui->widgetTurb, ui->btnTurb},
        {ui->widgetPorous, ui->btnPorous},
        {ui->widgetMangroves, ui->btnMangroves},
        {ui->widgetInitFields, ui->btnInitFields},
        {ui->widgetFvSchemes, ui->btnFvSchemes},
        {ui->widgetFvSolution, ui->btnFvSolution},
        {ui->widgetFreeSurface, ui->chkFreeSurface},
        {ui->widgetPrePunProbes, ui->btnPrePunProbes},
        {ui->widgetPreLineProbes, ui->btnPreLineProbes},
        {ui->widgetPreForces, ui->btnPreForces},
        {ui->widgetPrePress, ui->btnPrePress},
        {ui->widgetParameters, ui->btnParameters},
        {ui->widgetSimulation, ui->btnSimulation},
        {ui->widgetPerformance, ui->btnPerformance},
        {ui->widgetResiduals, ui->btnResiduals},
        {ui->widgetPostPunProbes, ui->btnPostPunProbes},
        {ui->widgetPostLineProbes, ui->btnPostLineProbes},
        {ui->widgetPostForces, ui->btnPostForces},
    };
}

QList<QPushButton *> MainTIDLOX::groupButtons() const
{
    // Same group order as groupBodies: Mesh, NumSetup, PreProcess, NumSim, PostProcess.
    return {ui->btnMesh, ui->btnNumSetup, ui->btnPreProcess, ui->btnNumSim, ui->btnPostProcess};
}

QList<QWidget *> MainTIDLOX::groupBodies() const
{
    return {ui->widget_Mesh_SubMenu, ui->widget_NumSetup_SubMenu, ui->widget_PreProcess_SubMenu,
            ui->widget_NumSim_SubMenu, ui->widget_PostProcess_SubMenu};
}

void MainTIDLOX::setStyleDefaultPanelOptions()
{
    const QString buttonStyle = treeButtonStyle();
    for (QPushButton *button : groupButtons())
        button->setStyleSheet(buttonStyle);
    for (const auto &row : workflowRows()) {
        // The body gets the group background, its control the tree button style.
        row.first->setStyleSheet(StyleSheet.groupBackground);
        row.second->setStyleSheet(buttonStyle);
    }
}

void MainTIDLOX::setIconPanelOptionsFirstLevel(bool expanded, QPushButton *button)
{
    // expanded true shows the collapse icon, false the expand icon.
    button->setIcon(QIcon(expanded ? IconCollapse : IconExpand));
}

void MainTIDLOX::setCollapseSubMenu()
{
    // Hides all five group bodies and resets their buttons to the expand icon.
    for (QWidget *body : groupBodies())
        body->hide();
    for (QPushButton *button : groupButtons())
        setIconPanelOptionsFirstLevel(false, button);
}
