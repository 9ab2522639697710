#pragma once

#include "Elements.h"
#include "MyFile.h"
#include "MyTbl.h"
#include "MyTree.h"
#include "STLParser.h"
#include "RunStart.h"
#include "StepResult.h"
#include "StlImport.h"
#include "SupportFunctions.h"

#include <QMap>
#include <QSet>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <initializer_list>
#include <memory>

namespace Ui {
class MainTIDLOX;
}
class ClassFileText;
class FileControlDict;
class ImportedSurfaces;
class DataViewer;
class FunctionsFOAM;
class ProcessProject;
class QCheckBox;
class QLayout;
class QComboBox;
class QProgressBar;
class QTimer;
class QPushButton;
class QTableWidgetItem;
class QTreeWidget;
class QTreeWidgetItem;
class QWidget;
class RealTimeData;

/// Base of the five workflow panels: the editors the pages are built with,
/// the dispatch of the open page (tree edits, Save, Save All), and the
/// execution of the OpenFOAM steps.
///
/// Steps. executeFuncionsFOAM(code) disables the action bar and the
/// project-wide controls, writes the dictionaries the step needs when they
/// are missing, and hands the code to the panel's runner, which runs only the
/// shell on its own worker thread. Everything else stays on the GUI thread:
/// the runner's post-steps, the result (slotFinishedThread, exactly once per
/// started step, stopped or not), the log tick (every 100 ms, reading only the
/// log's end) and the chart ticks. A step starts only while no step of any
/// panel of the project runs. A stop ends the run's process group and keeps
/// every control disabled until the stopped shell has returned; its result is
/// then handled once, as a stop.
///
/// Pages. A panel registers each page (addPage) with its row button, its
/// edit handler and its save; `page` says which is open. Edits reach
/// itemChanged, saves saveRow (Save) and saveMarkedPages (Save All). A combo
/// box or check box in a page tree acts on its own row: connect it with
/// connectComboRow / connectCheckRow.
///
/// The panel uses the form, the project and the viewer without owning them;
/// the project must outlive the panel. Destroying a panel during a step stops
/// the step and waits for its shell.
class ClassProcess : public QObject
{
    Q_OBJECT

public:
    /// Which rows a read-only file takes: all of them, or (the Patches page,
    /// a patch's rows each of one field) only the rows named after the file.
    enum class ReadOnlyRows { All, OfEachField };

    ClassProcess(Ui::MainTIDLOX *ui, ProcessProject *project, QObject *parent = nullptr);
    ~ClassProcess() override;

    // --- steps ---
    /// Starts the step of utility code \a code, or with "stopSimulation" stops
    /// the running one. True when a step was started or a stop sent. Refused
    /// (false) without an OpenFOAM folder (error box), when a case-file object
    /// the step needs is missing (error box naming its folder), when a needed
    /// dictionary could not be written, and while any step of the project runs.
    bool executeFuncionsFOAM(const QString &code);
    /// A step of this panel was started and its result has not been handled.
    bool isStepRunning() const;
    /// The code of the panel's last started step; empty before the first.
    QString stepCode() const { return code; }
    /// Shows the status bar's progress bar at the simulated time of the last
    /// "Time = " line of \a logTail (of the log's end when it has none): the
    /// share of the run's span (RunProgress), full once it reached endTime.
    void updateTimeRun(const QString &logTail);

    // --- the save report of a page ---
    /// The save-report rule: an empty report shows "The file has not been
    /// saved."; a report holding "WARNING" is shown in the warning box without
    /// the marker and not logged; any other report is appended to the run log
    /// and shown in the log pane, and the lines of files that were not saved
    /// (ClassFileText::saveReport) are also shown in the error box.
    void msgFinishedSave(const QString &report);

    // --- action bar and project-wide controls ---
    /// Enables or disables \a button with the tooltip style of that state.
    void setEnabledBtn(QPushButton *button, bool enabled);
    /// The actions New, Load, Load Recent Project, Save, Save All, Exit,
    /// Preferences, Set Name Patches and the buttons Save, Save All, ParaView
    /// and Clean.
    void setEnabledModeExecution(bool enabled);
    /// Every push button below \a container for the project's running flag:
    /// Save, Save All, Clean, ParaView and the project name enabled when no
    /// run is in progress, Stop exactly while one is, every other disabled.
    void setDisabledBtnExecution(QWidget *container);

    /// The bounding box of the readable STL surfaces of snappyHexMeshDict and
    /// of setFieldsDict's porous regions (writing the missing OBJ twins). With
    /// none every minimum stays 99999999 and every maximum -99999999.
    void searchPointDrawSTL(double &xMin, double &xMax, double &yMin, double &yMax, double &zMin, double &zMax);
    /// The STL surfaces of Import Geometry that can be read, each with its
    /// model (read from triSurface where the dictionary holds none): read
    /// once for all the checks that follow, as they may be large.
    ImportedSurfaces importedSurfaces();

    /// The OBJ file the viewer draws for the surface file \a name of
    /// triSurface (SurfaceTwin::forView); empty when the surface cannot be
    /// read, or its twin not written (a box says why). The viewer places a
    /// twin by its own vertices, so drawing one surface reads no other.
    QString surfaceTwin(const QString &name);
    /// The surface of the file \a name of triSurface (its OBJ twin written
    /// when missing); not initialised when it cannot be read or its name
    /// reaches out of triSurface.
    Model surfaceModel(const QString &name);

    /// After a surface's row went (Import Geometry, porous zone): the files
    /// this program wrote for it in triSurface (SurfaceFiles) go too, once
    /// no surface row and no porous zone uses that name. What stays, and
    /// why, is told in the log; a file that could not be removed in a box.
    void removeSurfaceFiles(const QString &fileName);

    /// The first half of importing the STL file \a chosen into triSurface:
    /// read on a helper thread while the window answers, refused with the
    /// file and the reason when OpenFOAM could not read it, handed to
    /// \a accept (which may ask whether to replace a different file of its
    /// name, StlImport::targetState, and answers false to stop), then copied with its twin under
    /// temporary names (StlImport). Null when refused, declined or not
    /// written: a box said why. The caller lists the surface, then calls
    /// finishSurface; dropping the import without it removes the copies.
    std::unique_ptr<StlImport> stageSurface(const QString &chosen, StlImport::Twin twin,
                                            const std::function<bool(const StlImport &)> &accept);
    /// Gives a listed surface's files their names. False (box) when they
    /// could not: the caller takes the listing back.
    bool finishSurface(StlImport &import);

    // --- pages ---
    /// The index of the open page; -1 before any.
    int pageIndex() const { return page; }
    /// The case files of the open page (Page::files); none for a page
    /// without files of its own or one that says its own read only state.
    QList<const ClassFileText *> openPageFiles() const;
    /// Save: the open page's save from its tree or table; the mark of a saved
    /// page goes, its rows (or cells) return to the default colour; the report
    /// goes to msgFinishedSave. Refused rows (MyTree) are not written: they
    /// stay red, the page keeps its mark and the report names each of them.
    /// A page without a save (the run's charts) says nothing.
    void saveRow();
    /// Takes off the page the notices of absent files that a save has made.
    void dropAbsentNotices();
    /// Save All: every page whose row button carries the unsaved mark, each
    /// saved from a tree built afresh off screen. No box is shown and the open
    /// page stays; a page whose save failed keeps its mark. Returns the pages'
    /// reports, each failure line saying why.
    QString saveMarkedPages();

    // --- chart ticks ---
    /// Replaces the panel's chart ticker with one of \a seconds calling
    /// \a tick. It ends with stopChartTimer, and after one last tick at the end
    /// of the panel's next step, at a stop, or at the first tick that finds no
    /// run in progress (so the charts show how the run ended).
    void startChartTimer(double seconds, const std::function<void()> &tick);
    void stopChartTimer();
    /// A chart ticker is live.
    bool isChartTimerActive() const { return chartTimer != nullptr; }

    // --- charts filled in slices ---
    /// Runs \a slice now (or, with \a now false, once the event loop turns:
    /// a page builder's page is not in place yet) and, while it returns true
    /// (results left to read), again from the event loop, so that a long
    /// history fills its chart without freezing the window. A new fill
    /// replaces the running one.
    void fillInSlices(const std::function<bool()> &slice, bool now = true);
    void stopFilling();
    /// A fill has results left to read.
    bool isFilling() const { return static_cast<bool>(fillSlice); }
    /// The most bytes one slice reads (by default 16 MB, about 40 ms of
    /// parsing); a small value shows in tests what slices do to a chart.
    void setSliceBytes(qint64 bytes) { sliceBytes = bytes; }

public slots:
    /// Only the value cell becomes editable; its text is remembered.
    void itemDoubleClicked(QTreeWidgetItem *item, int col);
    /// A committed edit of the value cell: a non-number typed over a number is
    /// refused (MyTree) and goes no further; anything else goes to the open
    /// page's edit handler. A page showing a refused row is marked unsaved.
    void itemChanged(QTreeWidgetItem *item, int col);
    void itemDoubleClicked(QTableWidgetItem *item);
    /// The end of the panel's step, on the GUI thread.
    void slotFinishedThread(const StepResult &result, bool show);
    /// The log tick: the log pane shows the log's tail; during a run the
    /// progress bar follows the simulated time.
    void slotRealTimeData();

    /// Shows above the rows of \a page, for each of \a files that is read
    /// only, its path in \a projectFolder and why, and then lets no row of
    /// the page be edited. Nothing changes when none is read only. A file
    /// that was not read (empty or damaged) is named the same way, and its
    /// rows stay editable: its page writes it anew.
    static void showReadOnly(QLayout *page, const QString &projectFolder,
                             const QList<const ClassFileText *> &files, ReadOnlyRows rows = ReadOnlyRows::All);

protected:
    /// One page of the panel, registered by the panel's constructor.
    struct Page {
        /// The workflow-tree button that carries the page's unsaved mark.
        QPushButton *rowButton = nullptr;
        /// Called for a committed value edit of the page's tree (may be empty).
        std::function<void()> itemChanged;
        /// Saves the page: false from the tree on screen, true from a tree
        /// built afresh. Returns the save report.
        std::function<QString(bool)> save;
        /// The case files the page shows and its save writes: a read only
        /// one makes the page read only, and says why (may be empty).
        std::function<QList<const ClassFileText *>()> files;
    };
    void addPage(int index, const Page &entry);

    /// The open page's tree "treeInput" with its item signals disconnected from
    /// this panel (so the handler's own changes raise none); null when none.
    QTreeWidget *pageTree();
    /// The tree "treeInput" of the page shown when it is one of this panel's,
    /// its signals left as they are; null otherwise.
    QTreeWidget *shownTree() const;
    /// Connects the tree's item signals to this panel again.
    void reconnectTree(QTreeWidget *pageTreeWidget);
    /// Adds or removes the unsaved mark of \a rowButton and updates the save icons.
    void markPage(QPushButton *rowButton, bool modified);
    /// Marks \a rowButton for the refused rows of the page tree \a shown;
    /// with \a onlyRefusals (nothing else of the page is unsaved) the mark
    /// goes when the tree does (the page is left: what was refused is gone).
    void markRefused(QPushButton *rowButton, QTreeWidget *shown, bool onlyRefusals);

    /// The tree row whose cell holds \a cellWidget becomes the tree's only
    /// selected row and its current row; returns it (null when the widget is
    /// in no tree cell).
    QTreeWidgetItem *setCurrentRowOf(QWidget *cellWidget);
    /// Calls \a handler with the new text whenever the user changes \a combo,
    /// after making the combo's row current (Qt moves the current row to a
    /// cell widget only when focus leaves the tree).
    void connectComboRow(QComboBox *combo, const std::function<void(const QString &)> &handler);
    /// The same for a check box: \a handler gets the new state.
    void connectCheckRow(QCheckBox *check, const std::function<void(int)> &handler);

    /// The end of an operation that wrote \a caseFile at once (Add, Copy,
    /// Remove, rename) and answered \a status: a failed write goes to the run
    /// log and the error box, naming the file and why. True when written.
    bool writtenAtOnce(const ClassFileText *caseFile, int status);

    /// After a project setting chosen in \a combo was written at once into
    /// the project file (\a status of its setter): a failed write goes to the
    /// run log and the error box, and \a combo shows \a stored, the value the
    /// project kept, again (without a signal). True when written.
    bool settingWritten(int status, QComboBox *combo, const QString &stored);

    /// Takes back the operation just made on \a caseFile (ClassFileText::takeBack),
    /// for a user operation whose second file could not be written. When even
    /// that write fails (reported as above), \a rowButton is marked: the
    /// object is back, and the page's Save writes it.
    void takeBackWrite(ClassFileText *caseFile, QPushButton *rowButton);

    /// An edit of the open page's current row: \a check validates and stores
    /// it (true: rejected); accepted, \a rowButton is marked. The tree's
    /// signals are off meanwhile.
    void acceptEdit(const std::function<bool(QTreeWidget *)> &check, QPushButton *rowButton);
    /// The save of a page: \a fresh builds the tree with \a build (off
    /// screen, deleted afterwards), otherwise the page's tree is used and
    /// reconnected. \a write gets the tree (never null) and returns the
    /// report; without a tree the report is empty.
    QString saveFromTree(bool fresh, const std::function<QTreeWidget *()> &build,
                         const std::function<QString(QTreeWidget *)> &write);

    /// Starts the step of \a stepCode as its action-bar button does; a panel
    /// whose button does more (the run's enables Stop) does it here too, so
    /// that a step that follows another starts the same way.
    virtual bool startStep(const QString &stepCode);

    /// True, after an error box naming \a folder, when one of \a objects does
    /// not exist (the project was loaded without that folder's files).
    bool lacksFiles(std::initializer_list<const QObject *> objects, const QString &folder) const;
    bool lacksFiles(const QList<const QObject *> &objects, const QString &folder) const;

    QProgressBar *progressBar() const;

    /// Reads one slice of results: \a update(maxBytes) is called with pieces
    /// of the slice while \a hasUnread() and until the slice's bytes or
    /// about 30 ms are spent.
    void readSlice(const std::function<void(qint64)> &update, const std::function<bool()> &hasUnread) const;
    /// One warning naming the files of \a files that were not named before
    /// (results files holding a line too long to read).
    void reportSkippedFiles(const QStringList &files);

    /// Puts into fvSchemes and fvSolution, while their files are missing, the
    /// div entries and solver blocks the solver needs for the project's
    /// turbulence model and mesh type (in memory), so that the first write
    /// of either file, by a page, Save All or a step, gives a case that runs.
    /// Existing files are left alone.
    void completeMissingNumerics();

    /// Tells decomposeParDict how many cells the mesh has along x, y and z
    /// (the block mesh's counts, once the mesh exists), proposes a cut of
    /// that mesh while the dictionary is not written, and (\a lower) lowers
    /// pieces the mesh cannot hold. True when pieces were lowered.
    bool fitDecompositionToMesh(bool lower = true);

    Ui::MainTIDLOX *ui = nullptr;
    SupportFunctions support;
    /// The 3D viewer, stored by the page builders that are given it; not owned.
    DataViewer *viewer = nullptr;
    /// The log ticker of the running step; null while none runs.
    RealTimeData *timer = nullptr;
    ProcessProject *project = nullptr;
    FunctionsFOAM *runner = nullptr;
    Elements elements;
    MyTree tree;
    MyTbl table;
    MyFile file;
    STLParser stlParser;
    int page = -1;
    QString code;

private:
    /// True, after an error box, when a case-file object step \a stepCode
    /// uses does not exist.
    bool lacksFilesOf(const QString &stepCode) const;
    /// Writes the dictionaries \a stepCode needs that are missing, after one
    /// warning box naming them. False (error box) when one cannot be written.
    bool createMissingFiles(const QString &stepCode);
    /// The dictionaries of "system" step \a stepCode reads and that are
    /// written with their defaults when missing (null where not loaded).
    QList<ClassFileText *> filesNeededBy(const QString &stepCode) const;
    /// The dictionaries of "constant" and the field files of "0.orig" step
    /// \a stepCode reads and that are written when missing: the run's
    /// physical properties and the fields of the chosen models, the fields
    /// setFields sets. Field files only once the mesh exists.
    QList<ClassFileText *> caseFilesNeededBy(const QString &stepCode) const;
    /// Before a step that removes times of the processor folders that the
    /// case folder does not hold: asks, naming them. True when there are
    /// none or the user agreed.
    bool mayRemoveResults(const QString &stepCode) const;
    /// The field a case received without \a field starts it from, as its own
    /// scripts do ("cp 0/alpha.water.orig 0/alpha.water" before setFields):
    /// the file beside it named with ".orig" added.
    static QString fieldSource(const ClassFileText *field);
    /// The names of the run's field files that "0" lacks while it exists.
    QStringList fieldsMissingInZero(const QString &stepCode) const;
    /// Before a run: each question RunStart reports is asked, the answers
    /// gathered in \a answers (nothing is done yet), until none is left.
    /// False, and nothing starts, on Cancel or a refusal, each shown. An
    /// answer that asks for steps before the run ends the questions: they
    /// are in \a stepsFirst, and the run asks again after them, the answers
    /// before it standing (runAnswers).
    bool settleRunStart(QStringList &stepsFirst, QList<RunStart::Choice> &answers);
    /// Does what the run's \a answers say, writing their log lines. False
    /// (box) when something could not be done.
    bool carryOutRunStart(const QList<RunStart::Choice> &answers);
    /// The time folder ("0", "2.5") step \a stepCode's program starts at, as
    /// OpenFOAM takes it from controlDict and the time folders (the steps
    /// that read the times read its fields); empty when there is none.
    QString timeRead(const QString &stepCode) const;
    /// Before step \a stepCode: the commands, code and libraries the files
    /// its program reads (its row of StepContract) make it run (CaseCode),
    /// read aside with a Cancel, that the user has not confirmed are named,
    /// and the step runs only on Yes (No by default), which is kept
    /// (ProgramConsent). True when there are none or Yes; false, saying
    /// why, when the user cancelled, said No, or a file the program reads
    /// or includes is a pipe or a device. \a allowed: the program may run
    /// the case's code (OpenFOAM's switch for it stays as installed);
    /// \a checked: the bytes the scan read, which the step's checks share
    /// their bound with.
    bool mayRunCaseCode(const QString &stepCode, bool &allowed, qint64 &checked);
    /// Before step \a stepCode: the patches the fields it reads name and
    /// the mesh lacks (AbsentPatches) are named in the log, with the line of
    /// the case's scripts that makes them; the run asks first, No by
    /// default. True when there are none, for a utility, or on Yes.
    bool mayRunWithoutAbsentPatches(const QString &stepCode) const;
    /// The project's run as RunStart reads it: controlDict as on disk.
    RunStart::Settings runStartSettings() const;
    /// Why a run may not start with controlDict as it stands on disk: a
    /// probe or line block that samples no field, which OpenFOAM runs and
    /// writes nothing for. Names the page and its rows; empty when none.
    QString samplingRefusal() const;
    /// Logs \a failed and shows it in a message box; nothing when empty.
    void showFailure(const QString &failed);
    /// True when \a failed is empty; otherwise it is shown (showFailure) and
    /// the step does not start.
    bool stepMayGoOn(const QString &failed);
    void prepareRun();
    /// Keeps the line probes of \a onDisk (controlDict as the solver reads
    /// it) for the run starting from \a from (RunLines): their charts take
    /// each run's own places. A record that cannot be written is logged.
    void keepRunLines(const FileControlDict &onDisk, double from);
    void stopStep();
    /// What every end of a step shares: tickers stopped, log pane refreshed,
    /// controls enabled.
    void finishStep();
    void enableResultRows(bool enabled);
    void stopLogTimer();
    /// The chart ticker's last tick, then the ticker goes.
    void endChartTimer();
    void setBusy(bool busy);

    /// The steps that follow the running one once it ended well, in order:
    /// the run after the steps its question asked for.
    QStringList stepsAfter;
    /// setFields of such a chain has just made 0: the run takes it as it is.
    bool zeroJustMade = false;
    /// The run's answers given before the steps of such a chain, for the
    /// run that follows them.
    QList<RunStart::Choice> runAnswers;
    QMap<int, Page> pages;
    /// The row buttons marked for refused rows only (markRefused).
    QSet<QPushButton *> refusalMarks;
    RealTimeData *chartTimer = nullptr;
    std::function<void()> chartTick;
    QTimer *fillTimer = nullptr;
    std::function<bool()> fillSlice;
    qint64 sliceBytes = 16 * 1024 * 1024;
    QStringList skippedFilesReported;
    bool busyCursor = false;
    /// The span of the run in progress or last run: its start time and endTime.
    double runFrom = 0.0;
    double runTo = 0.0;
};
