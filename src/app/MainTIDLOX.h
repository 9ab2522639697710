#pragma once

#include "Elements.h"
#include "MyFile.h"
#include "MyTbl.h"
#include "MyTree.h"
#include "STLParser.h"
#include "SupportFunctions.h"

#include <QList>
#include <QMainWindow>
#include <QPair>
#include <QString>

namespace Ui {
class MainTIDLOX;
}

class DataViewer;
class ProcessProject;
class QAction;
class QDockWidget;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

/// The application's one window: the main form with its start page, the
/// workflow tree, the action bar, the log and 3D-view docks and the status bar.
///
/// Until a project is open the window shows only the start page: the project
/// actions are disabled and the tree, action bar and docks hidden; there is no
/// project model and no viewer. The window owns the form object, the project
/// model and the viewer of the open project, and deletes them.
///
/// The class is spread over several source files, one per concern:
/// MainTIDLOX.cpp (construction, enabling, workflow-tree styles),
/// MainTIDLOXRecentProjects.cpp (start-page table and recent menu),
/// MainTIDLOXDocks.cpp (docks, their sub-windows and the View actions),
/// MainTIDLOXViewer.cpp (placing the 3D view, zoom sliders, item list),
/// MainTIDLOXStatusBar.cpp (status bar), MainTIDLOXProject.cpp (opening a
/// project), MainTIDLOXPreferences.cpp (the project's preferences page) and
/// MainTIDLOXDialogs.cpp (patch roles, About, the maker's page). GUI thread only.
class MainTIDLOX : public QMainWindow
{
    Q_OBJECT

public:
    /// Opens \a projectFile at once when it is not empty. \a recentProjectsFile
    /// replaces the default list beside the executable (see recentProjectsFileIn).
    explicit MainTIDLOX(const QString &projectFile, QWidget *parent = nullptr,
                        const QString &recentProjectsFile = QString());
    ~MainTIDLOX() override;

    /// The recent-projects file for an executable in \a applicationFolder: beside
    /// it when that folder is writable, else in the user's application-data folder.
    static QString recentProjectsFileIn(const QString &applicationFolder);

    // --- shell ---
    /// Enables the project actions and shows the tree, action bar and log dock,
    /// or disables and hides them (and the 3D-view dock).
    void setEnabledDefaultAPP(bool enabled);
    /// The item list, axis labels and zoom sliders of the 3D-view dock.
    void setVisibleDockOutputViewer(bool visible);
    void setStyleDefaultPanelOptions();
    void setIconPanelOptionsFirstLevel(bool expanded, QPushButton *button);
    void setCollapseSubMenu();

    // --- start page and recent projects ---
    void newTblRecenProjects();
    void loadTblRecenProjects();
    void on_menuLoad_Recent_Project_Item_triggered(QAction *action);

    // --- docks ---
    /// Moves a dock that the user floated into its own window, or back.
    void showSubWindowsDock(QDockWidget *dock);

    // --- the open project ---
    /// Opens the project of \a fileProject (a ".foam" file); true when it failed.
    bool loadProject(const QString &fileProject, const QString &startFolder);
    /// Puts a new 3D view into the form's widget3D and connects its controls;
    /// true (after the error box) when the graph has no OpenGL context.
    bool initializeViewer();
    /// A ticked entry \a name in the viewer's item list.
    void setLstViewerItem(const QString &name);
    /// The status bar's project-folder button and hidden progress bar for the
    /// open project (made once, reused by later projects).
    void setStatusBarProject();
    void on_btnStatusBar_clicked();

    // --- preferences page ---
    /// Shows the open project's settings in the central area in place of a
    /// workflow page; its layout is named "FormInfoSettings". No project: nothing.
    void createFormPreferences();
    /// Writes the page's values to the project model and its file. A refused
    /// value (invalid e-mail, missing or unusable OpenFOAM folder or ParaView
    /// program) turns its field red and is not stored, and the page keeps its
    /// unsaved mark; otherwise the mark is cleared. Not the open page: nothing.
    void saveInfoSettings();
    void changed_InfoSettings();
    void changedEmail_InfoSettings();
    void changedDescription_InfoSettings();
    void on_btnOpenFoamPreferences_clicked();
    void on_btnParaviewPreferences_clicked();

    // --- dialogs ---
    /// A new About window; each call opens another.
    void createDialogAbout();

public slots:
    void tblRecentProjects_cellDoubleClicked(int row, int column);

    void on_actionOutput_toggled(bool checked);
    void on_actionDomainViewer_toggled(bool checked);
    void on_dockOutput_topLevelChanged(bool topLevel);
    void on_dockOutput_visibilityChanged(bool visible);
    void on_dockLog_topLevelChanged(bool topLevel);
    void on_dockLog_visibilityChanged(bool visible);
    void on_HSlider_X_valueChanged(int value);
    void on_HSlider_Y_valueChanged(int value);
    void on_HSlider_Z_valueChanged(int value);

    void on_btnNameProject_clicked();
    void on_actionPreferences_triggered();
    /// The patch-role dialog for the open project's mesh (not without a boundary file).
    void on_actionSetNamePatches_triggered();
    void on_actionAbout_triggered();
    /// The maker's page for the product, in the desktop's web browser.
    void on_actionBrenmoor_triggered();

private:
    /// Each page row of the workflow tree: its container and the button (or
    /// check box) that carries its text, in tree order.
    QList<QPair<QWidget *, QWidget *>> workflowRows() const;
    QList<QPushButton *> groupButtons() const;
    QList<QWidget *> groupBodies() const;
    void appendRecentProjectRow(const QString &path);
    void setRecentProjectsMenu(const QStringList &paths);
    void moveDockIntoSubWindow(QDockWidget *dock);
    void moveDockBack(QDockWidget *dock, Qt::DockWidgetArea area);
    void showDock(QDockWidget *dock, const QString &subWindowName, bool visible);
    void refreshLogPane(int lines);
    void connectViewerControls();
    QGroupBox *preferencesGeneral();
    QGroupBox *preferencesProject();
    QGroupBox *preferencesSettings();
    QString runStatusIcon();
    void setChosenPath(QLabel *label, const QString &path);
    bool saveEmail(QLineEdit *edit);
    bool saveOpenFoamFolder(QLabel *label);
    bool saveParaview(QLabel *label);

    Ui::MainTIDLOX *ui;
    QString recentProjectsPath;
    bool ownsChildren;
    Elements elements;
    MyTree tree;
    MyTbl tbl;
    MyFile file;
    ProcessProject *project = nullptr;
    SupportFunctions support;
    DataViewer *viewer = nullptr;
    STLParser stlParser;
    QMainWindow *namePatchesWindow = nullptr;

    friend class tst_MainTIDLOX;
    friend struct MainTIDLOXTestAccess;
};
