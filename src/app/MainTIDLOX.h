#pragma once

#include "Elements.h"
#include "MyFile.h"
#include "MyTbl.h"
#include "MyTree.h"
#include "ProgramConsent.h"
#include "SupportFunctions.h"

#include <QList>
#include <QMainWindow>
#include <QHash>
#include <QPointer>

#include <QPair>
#include <QString>

#include <functional>
#include <memory>

namespace QtDataVisualization {
class Q3DScatter;
}
namespace Ui {
class MainTIDLOX;
}

class ClassProcess;
class DataViewer;
class Mesh;
class NumericalSetup;
class NumericalSimulation;
class PostProcess;
class PreProcess;
class ProcessProject;
class QAction;
class QCheckBox;
class QCloseEvent;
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
/// MainTIDLOXNavigation.cpp (the workflow tree: groups, rows, pages and its
/// two check boxes),
/// MainTIDLOXRecentProjects.cpp (start-page table and recent menu),
/// MainTIDLOXDocks.cpp (docks, their sub-windows and the View actions),
/// MainTIDLOXViewer.cpp (placing the 3D view, zoom sliders, item list),
/// MainTIDLOXStatusBar.cpp (status bar), MainTIDLOXProject.cpp (creating,
/// opening and replacing a project), MainTIDLOXViewerFill.cpp (filling the
/// 3D view from the case), MainTIDLOXCommands.cpp (save, save all, ParaView,
/// clean, stop, exit and closing the window), MainTIDLOXPreferences.cpp (the
/// project's preferences page) and MainTIDLOXDialogs.cpp (patch roles, About,
/// the maker's page). GUI thread only.
class MainTIDLOX : public QMainWindow
{
    Q_OBJECT

public:
    /// How the preferences page and the recent list show a date.
    static inline const QString DateFormat = QStringLiteral("dd/MM/yyyy hh:mm");

    /// Opens \a projectFile, when it is not empty, as soon as the window shows
    /// (the window is there while a big case is read). The recent list and
    /// the programs the user confirmed are the user's own (UserFolder);
    /// \a recentProjectsFile replaces both: that list, and the record beside it.
    explicit MainTIDLOX(const QString &projectFile, QWidget *parent = nullptr,
                        const QString &recentProjectsFile = QString());
    ~MainTIDLOX() override;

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
    /// Asks the name and the folder of a new project and creates it there.
    /// The project is made on disk and held for writing before the open
    /// project is touched, so a creation that fails (a full disk) leaves the
    /// window as it was; only a 3D view that cannot be made leaves no
    /// project open.
    void newProject();
    /// Opens the project of \a fileProject (a ".foam" file), or of a folder
    /// chosen in a dialog opening in \a startFolder when it is empty. True
    /// when it failed: the open project stays when the folder was refused, and
    /// no project is open when the load itself failed.
    bool loadProject(const QString &fileProject, const QString &startFolder);
    /// Opens the recent-list entry \a fileProject; an entry whose folder is
    /// gone is taken off the list, the box naming the folder and what to do.
    void openRecentProject(const QString &fileProject);
    /// Deletes the open project's page, viewer, panels, patch-role window and
    /// model, in that order.
    void deletePointersProject();
    /// The graph of the next project's 3D view, made while the open project
    /// still stands: it takes the better part of a second, and the window
    /// paints after it, before the rest of the opening.
    std::unique_ptr<QtDataVisualization::Q3DScatter> newGraph();
    /// Makes the panels and the viewer (on \a graph) of the project model
    /// just created or loaded and shows the project; true on failure (no OpenGL).
    bool initializeProjectAPP(std::unique_ptr<QtDataVisualization::Q3DScatter> graph);
    /// Draws the opened case in the 3D view and lists its items.
    void loadViewer();
    void loadViewer_BlockMesh();
    void loadViewer_MeshRefinement();
    void loadViewer_InitFields();
    void loadViewer_PunProbes();
    void loadViewer_LineProbes();
    void loadViewer_SurfaceToCell();
    /// Puts a 3D view on \a graph into the form's widget3D and connects its
    /// controls; true (after the error box) when the graph has no OpenGL context.
    bool initializeViewer(std::unique_ptr<QtDataVisualization::Q3DScatter> graph);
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

    // --- project commands ---
    /// Leaves the application, after the question on the unsaved pages
    /// (settleUnsaved) when there are some.
    void exitAPP();

    // --- workflow tree ---
    /// Opens one group of the tree (growing over 500 ms) and closes the
    /// others, or closes them all.
    void setExpand_Mesh(bool expand);
    void setExpand_NumSetup(bool expand);
    void setExpand_Preprocess(bool expand);
    void setExpand_NumSim(bool expand);
    void setExpand_Postprocess(bool expand);
    /// Shows or hides the three snappyHexMesh rows inside the Mesh group.
    void setExpand_SnappyHexMesh(bool expand);
    /// Highlights the row whose container is \a row and empties the central
    /// area for its page; the Save icon tells whether that page is unsaved.
    /// Without an open project: the central area is hidden, an error box
    /// says so and the answer is true (refused).
    bool setSelectedBtnPanel(QWidget *row);
    /// The selected row's button; null when no row is selected.
    QPushButton *selectedBtnPanel() const;

public slots:
    void tblRecentProjects_cellDoubleClicked(int row, int column);

    void on_btnOptionsStartNew_clicked();
    void on_btnOptionsStartLoad_clicked();
    void on_btnLoadTutorials_clicked();
    void on_actionNew_triggered();
    void on_actionLoad_triggered();

    void on_actionSave_triggered();
    void on_actionSaveAll_triggered();
    void on_actionExit_triggered();
    /// Saves the page shown.
    void on_btnSave_clicked();
    /// Saves every page whose row carries the unsaved mark.
    void on_btnSaveAll_clicked();
    /// Starts ParaView on the project file, without waiting for it.
    void on_btnParaview_clicked();
    /// Cleans the case (blocking) and disables the result rows.
    void on_btnExecCleanCase_clicked();
    /// Stops the project's run.
    void on_btnExecStopSimulation_clicked();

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

    // Workflow tree: a group header toggles its group; a row opens its page.
    void on_btnMesh_clicked();
    void on_btnNumSetup_clicked();
    void on_btnPreProcess_clicked();
    void on_btnNumSim_clicked();
    void on_btnPostProcess_clicked();
    void on_btnSnappyHexMesh_clicked();
    void on_btnBlockMesh_clicked();
    void on_btnImpGeo_clicked();
    void on_btnRefinement_clicked();
    void on_btnCastellatedMeshControls_clicked();
    void on_btnExtrudeMesh_clicked();
    void on_btnPatches_clicked();
    void on_btnFluidProp_clicked();
    void on_btnGravity_clicked();
    void on_btnWaveProp_clicked();
    void on_btnTurb_clicked();
    void on_btnDynamicMeshDict_clicked();
    void on_btnPorous_clicked();
    void on_btnMangroves_clicked();
    void on_btnInitFields_clicked();
    void on_btnFvSchemes_clicked();
    void on_btnFvSolution_clicked();
    void on_btnParameters_clicked();
    void on_btnSimulation_clicked();
    void on_btnPerformance_clicked();
    void on_btnResiduals_clicked();
    void on_btnPrePunProbes_clicked();
    void on_btnPreLineProbes_clicked();
    void on_btnPreForces_clicked();
    void on_btnPrePress_clicked();
    void on_btnPostPunProbes_clicked();
    void on_btnPostLineProbes_clicked();
    void on_btnPostForces_clicked();
    /// Unticked: an existing turbulenceProperties is switched to laminar and
    /// written; a failed write is reported and the box ticked again.
    void on_chkTurb_stateChanged(int state);
    /// Adds or removes controlDict's free-surface block and writes the file;
    /// a failed write is reported and the box put back.
    void on_chkFreeSurface_stateChanged(int state);

protected:
    /// Closing by the frame asks what Exit asks, and whether to stop a run in
    /// progress; the run is stopped and its shell has ended before the
    /// project's objects go.
    void closeEvent(QCloseEvent *event) override;
    /// Opens the project named at the start, and shows the opening notes
    /// kept while the window was hidden.
    void showEvent(QShowEvent *event) override;
    /// The page's scroll frame follows the page's own showing and hiding.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    /// Each page row of the workflow tree: its container and the button (or
    /// check box) that carries its text, in tree order.
    QList<QPair<QWidget *, QWidget *>> workflowRows() const;
    QList<QPushButton *> groupButtons() const;
    QList<QWidget *> groupBodies() const;
    /// A row for \a path, listed by \a label.
    void appendRecentProjectRow(const QString &path, const QString &label);
    /// The menu of recent projects: \a paths oldest first, listed by \a labels.
    void setRecentProjectsMenu(const QStringList &paths, const QStringList &labels);

    void moveDockIntoSubWindow(QDockWidget *dock);
    void moveDockBack(QDockWidget *dock, Qt::DockWidgetArea area);
    void showDock(QDockWidget *dock, const QString &subWindowName, bool visible);
    void refreshLogPane(int lines);
    /// Keeps the log pane on its last line also when its size is known only
    /// later (a pane filled while hidden, or just shown).
    void followLogEnd();
    /// Lets the page and the camera buttons scroll when the docks leave them
    /// short, so that the separator above the log moves on a small screen.
    void letPanesScroll();
    /// Shows the log dock (View > Output ticked).
    void showLog();
    /// Disabled menu entries and action-bar icons drawn grey: the window's
    /// white text rule and the pale line icons would hide their state.
    void showDisabledState();
    void connectViewerControls();
    /// What the preferences page shows in its fields.
    struct PreferencesValues {
        QString author;
        QString email;
        QString description;
        QString openFoam;
        QString paraview;
    };
    /// The preferences page's values that are not saved yet, each only where
    /// it differs from the project's, kept while the page is closed, for the
    /// project they were typed for.
    struct PreferencesDraft {
        QPointer<ProcessProject> project;
        /// Project-file key to the value typed or chosen.
        QHash<QString, QString> edits;
    };
    /// The preferences page's value widgets; all null when the page is not shown.
    struct PreferencesFields {
        QLineEdit *author = nullptr;
        QLineEdit *email = nullptr;
        QTextEdit *description = nullptr;
        QLabel *openFoam = nullptr;
        QLabel *paraview = nullptr;
    };
    /// The fields of the page on screen; false when one is missing.
    bool preferencesFields(PreferencesFields &fields) const;
    /// What the preferences page shows: the project's stored values, with
    /// the draft's edits of the open project over them.
    PreferencesValues shownPreferences() const;
    /// The draft becomes what the open preferences page shows.
    void keepPreferencesDraft();
    QGroupBox *preferencesGeneral();
    QGroupBox *preferencesProject();
    QGroupBox *preferencesSettings();
    QString runStatusIcon();
    void setChosenPath(QLabel *label, const QString &path);
    /// The preferences' OpenFOAM folder and ParaView program, checked: why
    /// when refused (\a label, when shown, says so too); appended to \a values
    /// when changed.
    QString acceptOpenFoamFolder(const QString &folder, QLabel *label, QList<QPair<QString, QString>> &values);
    QString acceptParaview(const QString &program, QLabel *label, QList<QPair<QString, QString>> &values);
    /// Writes \a values to the project model and its file, the page's mark
    /// cleared when all were stored. A refused value is not stored: its
    /// field in \a fields (the page shown; null when it is closed) turns red
    /// and the draft keeps it. Why each value was refused, or that the file
    /// was not written (its error box said why); empty when all were stored.
    QStringList storePreferences(const PreferencesValues &values, PreferencesFields *fields);
    /// storePreferences of what the page on screen shows; nothing without it.
    QStringList saveShownPreferences();
    /// The marked preferences saved, from their page when it is shown, else
    /// from what was typed on it (the draft), the page staying closed. Why
    /// they were not, as storePreferences says it.
    QStringList savePreferences();
    /// Saves every marked page: the workflow pages with their panels, in the
    /// order of the tree, their reports logged; then the preferences. The
    /// pages left unsaved (each failed save said why, or the line says it).
    QStringList saveAllPages();
    /// Closes every group, then opens \a body under \a header when \a expand.
    void expandGroup(QPushButton *header, QWidget *body, bool expand);
    /// Selects \a row and installs the page \a build returns (when it returns
    /// one); \a afterInstall then finishes the installed page. Nothing is
    /// built without a project or without \a panel.
    void openPage(QWidget *row, const ClassProcess *panel, const std::function<QLayout *()> &build,
                  const std::function<void()> &afterInstall = {});
    /// The tree's boxes that tell of case files, as the files on disk say
    /// (no slot runs): Turbulence exactly when turbulenceProperties names a
    /// simulation type other than laminar, SnappyHexMesh when
    /// snappyHexMeshDict exists. Called at opening and after every save.
    void showCaseBoxes();
    /// Puts \a check back to \a checked without running its slot and shows
    /// \a report, why the write of its change failed (unless empty: already said).
    void revertCheck(QCheckBox *check, bool checked, const QString &report);

    /// The window as it is before any project: start page, no project objects.
    void showNoProject();
    /// What the window shows of a project just created or opened that does
    /// not depend on the road: tree check boxes, result rows, dynamic-mesh
    /// row, unsaved marks and the action bar.
    void showProjectState();
    /// Claims \a opened for writing in this window; while another window holds
    /// it, asks to open it read only (\a opened then is) or not at all
    /// (false). Stale claims are taken over without a question.
    bool claimProject(ProcessProject &opened);
    /// A step an earlier window left running in \a opened's folder: the user
    /// stops it (logged; what it cut off the opening then settles from its
    /// record) or opens read only.
    /// False when the opening is cancelled or the step could not be stopped.
    bool settleEarlierStep(ProcessProject &opened);
    /// The window's title and status bar say whether the project is read only.
    void showWritingState();
    /// Builds the page shown again from the project's objects.
    void showPageAgain();
    /// The project file's settings were read again: the preferences page,
    /// when shown, shows them, with the edits not saved yet unless
    /// \a editsDropped.
    void showPreferencesAgain(bool editsDropped);
    /// Asks about the record of a step that did not end that \a opened holds,
    /// when it is not acted on unasked (another machine's, or not fitting
    /// the case), and gives \a opened the answer; everything is left as it
    /// is by default.
    void askRecordedStep(ProcessProject &opened);
    /// Asks whether the OpenFOAM folder that \a opened names, not confirmed
    /// on this computer, may be used; uses it on a yes.
    void askOpenFoamConsent(ProcessProject &opened);
    /// Whether the open project may be replaced (no step runs; unsaved pages
    /// settled by settleUnsaved). True when no project is open.
    bool mayReplaceProject();
    /// The project of \a folder made on disk and held for writing; null after
    /// an error box naming why (a full disk with its free space) and what
    /// of it could not be removed.
    std::unique_ptr<ProcessProject> createNewProject(const QString &folder);
    /// The folder of a new project named \a name in \a parentFolder when it can
    /// be made there; empty after an error box saying why.
    QString newProjectFolder(const QString &name, const QString &parentFolder) const;
    void connectExecutionButtons();
    /// Draws the surface \a stlName of "triSurface" where it lies (from its
    /// OBJ twin, made again when it is gone) and lists it. A surface whose
    /// file is missing or cannot be read is noted for showOpeningNotes(),
    /// naming the file, \a listedBy (the dictionary and page that list it)
    /// and what to do; the other surfaces are drawn all the same. A name that
    /// is no plain file name is refused with an error box (nothing read).
    void addViewerStl(const QString &stlName, const QString &listedBy);
    /// A surface of snappyHexMeshDict: drawn by addViewerStl when "geometry"
    /// reads it from an STL file; otherwise only listed, with a note that the
    /// 3D view does not draw it.
    void addViewerSurface(const QString &stlName);
    /// One error box, once the project shows, with what its opening found
    /// wrong: surfaces noted by addViewerStl and the project's opening notes.
    /// A project opened before the window shows (a project file argument)
    /// keeps them until the window has shown.
    void showOpeningNotes();
    /// A row of the workflow tree, or the preferences page, carries the unsaved mark.
    bool anyPageMarked() const;
    /// The names of the pages that carry the unsaved mark, in the order of
    /// the tree, the preferences page last (as PreferencesPageName).
    QStringList unsavedPages() const;
    /// What the user knows the preferences page by (its row shows the project's file name).
    static inline const QString PreferencesPageName = QStringLiteral("Preferences");
    /// With unsaved pages, asks whether to save them before \a before (the
    /// end of "Save them before ...?"), naming them: Save saves them and goes
    /// on only when all were saved (else an error box names those left),
    /// Discard goes on, Cancel does not. True when it may go on.
    bool settleUnsaved(const QString &before);
    /// Starts \a program (ParaView, the file manager) in the project folder,
    /// without waiting for it: the error box says why when it does not start,
    /// or when it ends with an error in its first seconds.
    void startProgram(const QString &program, const QStringList &arguments);
    /// Whether closing may go on: a run in progress is stopped only when the
    /// user agrees, unsaved pages are settled by settleUnsaved.
    bool confirmClose();
    /// A step of some panel of the open project runs.
    bool stepRunning() const;
    /// Sends the stop to every panel whose step runs.
    void stopSteps();
    /// The panels that save pages, in the order of Save All.
    QList<ClassProcess *> savingPanels() const;
    /// The panel name the shown page's layout carries ("Mesh" of
    /// "gridMain_Mesh"), or "FormInfoSettings"; empty when no page is shown.
    QString pageKey() const;

    Ui::MainTIDLOX *ui;
    QString recentProjectsPath;
    /// The OpenFOAM folders and ParaView programs the user confirmed,
    /// recorded beside the recent-projects list.
    ProgramConsent consent;
    bool ownsChildren;
    Elements elements;
    MyTree tree;
    MyTbl tbl;
    MyFile file;
    ProcessProject *project = nullptr;
    PreferencesDraft preferencesDraft;
    SupportFunctions support;
    DataViewer *viewer = nullptr;
    /// What addViewerStl found wrong while the viewer was filled.
    QStringList surfaceNotes;
    /// Opening notes waiting for the window to show.
    QStringList notesUntilShown;
    /// The project file named at the start, opened once the window shows:
    /// the window is there while a big case is read.
    QString projectUntilShown;
    Mesh *mesh = nullptr;
    NumericalSetup *numericalSetup = nullptr;
    NumericalSimulation *numericalSimulation = nullptr;
    PreProcess *preProcess = nullptr;
    PostProcess *postProcess = nullptr;
    QMainWindow *namePatchesWindow = nullptr;
    /// Exit has asked its question; closing asks nothing more.
    bool closeConfirmed = false;
    /// Searched for the toolbox's tutorials.
    QString homeFolder;

    friend class tst_MainTIDLOX;
    friend struct MainTIDLOXTestAccess;
};
