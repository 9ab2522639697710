#pragma once

#include "ExecLog.h"
#include "MyFile.h"
#include "ProgramConsent.h"
#include "ProjectFile.h"
#include "ProjectLock.h"
#include "ProgramStarter.h"
#include "ShellCommand.h"
#include "StepContract.h"
#include "StepResult.h"
#include "SupportFunctions.h"

#include <QHash>
#include <QList>
#include <QMap>
#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>

class QTextBrowser;
class QWidget;
class RunControl;

class ClassPatches;
enum class MeshFollowing;
struct PaddleWave;
class FileAlphaWater;
class FileBlockMeshDict;
class FileBoundary;
class FileControlDict;
class FileDecomposeParDict;
class FileDynamicMeshDict;
class FileEpsilon;
class FileExtrudeMeshDict;
class FileFvSchemes;
class FileFvSolution;
class FileG;
class FileK;
class FileNut;
class FileOmega;
class FileP_rgh;
class FilePointDisplacement;
class FilePorosityDict;
class FilePorosityIndex;
class FileSampleDict;
class FileSetFieldsDict;
class FileSnappyHexMeshDict;
class FileSurfaceFeatureExtractDict;
class FileTransportProperties;
class FileTurbulenceProperties;
class FileU;
class FileWaveProperties;

/// The open project: its folder and settings, the patch-role map, one
/// case-file object per dictionary of the case, the project file
/// (<folder>/<name>.foam, key=value lines) and the run log.
///
/// Thread contract: the model, its case-file objects (Qt children) and every
/// member below belong to the GUI thread. No worker thread reads or writes
/// them: a step's command is built here as a ShellCommand value and run by a
/// FunctionsFOAM on its worker thread; the steps' post-step (refreshBoundary)
/// runs here, on the GUI thread, after the shell returned.
/// Destroying the model stops every command still running in its folder and
/// waits for its shell to end.
class ProcessProject : public QObject
{
    Q_OBJECT

public:
    /// Derives the paths from  projectFolder, made absolute and clean (a
    /// relative folder is taken from the working folder; trailing separators
    /// dropped, so the project keeps its name). Writes nothing:
    /// createProject() and a successful loadProject() write the project file.
    ///  consent tells which OpenFOAM folders the user confirmed on this
    /// computer.
    explicit ProcessProject(const QString &projectFolder, QObject *parent = nullptr,
                            const ProgramConsent &consent = ProgramConsent());
    ~ProcessProject() override;

    /// A solver run is in progress; set and cleared by the panels.
    bool running = false;

    // The case-file objects, children of the model. All 26 exist once
    // createProject() returned 1 or loadProject() returned 0.
    FileAlphaWater *alphaWater = nullptr;
    FileEpsilon *epsilon = nullptr;
    FileK *k = nullptr;
    FileOmega *omega = nullptr;
    FileNut *nut = nullptr;
    FileP_rgh *p_rgh = nullptr;
    FilePorosityIndex *porosityIndex = nullptr;
    FileU *U = nullptr;
    FilePointDisplacement *pointDisplacement = nullptr;
    FileG *g = nullptr;
    FileTransportProperties *transportProperties = nullptr;
    FileTurbulenceProperties *turbulenceProperties = nullptr;
    FileWaveProperties *waveProperties = nullptr;
    FilePorosityDict *porosityDict = nullptr;
    FileDynamicMeshDict *dynamicMeshDict = nullptr;
    /// Replaced by refreshBoundary() after a step that changed the mesh and
    /// when the patch roles are set: read the member anew rather than keeping
    /// the pointer across events.
    FileBoundary *boundary = nullptr;
    FileBlockMeshDict *blockMeshDict = nullptr;
    FileExtrudeMeshDict *extrudeMeshDict = nullptr;
    FileControlDict *controlDict = nullptr;
    FileDecomposeParDict *decomposeParDict = nullptr;
    FileFvSchemes *fvSchemes = nullptr;
    FileFvSolution *fvSolution = nullptr;
    FileSampleDict *sampleDict = nullptr;
    FileSetFieldsDict *setFieldsDict = nullptr;
    FileSnappyHexMeshDict *snappyHexMeshDict = nullptr;
    FileSurfaceFeatureExtractDict *surfaceFeatureExtractDict = nullptr;

    /// Patch role ("inlet", "front", "front1", ...) to mesh patch name.
    QMap<QString, QString> mapBoundaryName;

    const QString keyPathOpenFoam = QStringLiteral("pathOpenFoam");
    const QString keyBinParaview = QStringLiteral("binParaview");
    const QString keySpaceMesh = QStringLiteral("spaceMesh");
    const QString keyTypeMesh = QStringLiteral("typeMesh");
    const QString keyExecutionType = QStringLiteral("executionType");
    const QString keyAuthor = QStringLiteral("author");
    const QString keyEmail = QStringLiteral("email");
    const QString keyDateCreated = QStringLiteral("dateCreated");
    const QString keyDescription = QStringLiteral("description");

    // --- paths and settings (copies) ---
    QString pathGlobalProject() const { return m_pathGlobalProject; }
    QString filenameProject() const { return m_filenameProject; }
    QString author() const { return m_author; }
    QString email() const { return m_email; }
    QString dateCreated() const { return m_dateCreated; }
    QString description() const { return m_description; }
    QString spaceMesh() const { return m_spaceMesh; }
    QString typeMesh() const { return m_typeMesh; }
    QString executionType() const { return m_executionType; }
    QString pathFileProject() const { return m_pathFileProject; }
    QString pathFileExecLog() const { return m_pathFileExecLog; }
    QString pathOpenFoam() const { return m_pathOpenFoam; }
    QString binParaview() const { return m_binParaview; }
    QString pathPostProcessing() const { return m_pathPostProcessing; }
    QString pathTriSurface() const;
    /// <OpenFOAM folder>/etc/bashrc; empty while no OpenFOAM folder is set.
    QString bashrcPath() const;
    /// <OpenFOAM folder>/bin/tools/CleanFunctions; empty while no OpenFOAM folder is set.
    QString cleanFunctionsPath() const;

    // --- setters; with \a save the value is also written to the project file ---
    // Each answers 0 when the value was stored (or ignored) and 1 when it was
    // not: refused, or, with \a save, the project file could not be written
    // (takeProjectFileReport() says why; the model keeps the value its file holds).
    /// Text settings: line breaks become blanks; an empty value empties the
    /// setting (a field the user cleared is written empty).
    int loadAuthor(const QString &value, bool save);
    int loadEmail(const QString &value, bool save);
    int loadDateCreated(const QString &value, bool save);
    int loadDescription(const QString &value, bool save);
    /// Only "2D" or "3D"; anything else is ignored.
    int loadSpaceMesh(const QString &value, bool save);
    /// Only "static" or "dynamic".
    int loadTypeMesh(const QString &value, bool save);
    /// Only "Serial" or "Parallel".
    int loadExecutionType(const QString &value, bool save);
    /// Any non-empty path without a line break (a path with one is refused with
    /// an error box).
    int loadBinParaview(const QString &value, bool save);
    /// A folder holding etc/bashrc. 0 stored (or \a value empty: nothing
    /// changes); 1 refused with an error box, the folder kept. With \a save
    /// the folder is the user's own choice and is recorded as confirmed;
    /// without (a value read from the project file) a folder not confirmed
    /// on this computer is not used (1): it awaits the user's consent
    /// (openFoamAwaitingConsent).
    int loadPathOpenFoam(const QString &value, bool save);
    /// Whether \a value can be the OpenFOAM folder: it holds etc/bashrc and no
    /// line break. An error box says why not.
    bool acceptsOpenFoamFolder(const QString &value) const;
    /// The preferences' save: the text settings (author, email, dateCreated,
    /// description; empty ones written empty) and the two program paths
    /// (checked by the caller: acceptsOpenFoamFolder(); an empty path or one
    /// with a line break is left out) written in one write of the keys the
    /// file did not hold, then stored; an OpenFOAM folder is then the user's
    /// confirmed choice. False when something was left out or nothing was
    /// written (takeProjectFileReport() says why; after a Reload the model
    /// holds what the file says).
    bool saveSettings(const QList<QPair<QString, QString>> &keyValues);
    /// The OpenFOAM folder the project file names that is not confirmed on
    /// this computer, so not used; empty when there is none. Whoever shows
    /// the project asks the user, naming it, and calls acceptOpenFoamFolder()
    /// on a yes.
    QString openFoamAwaitingConsent() const { return m_openFoamAwaitingConsent; }
    /// Why no step can run for want of an OpenFOAM folder: the folder the
    /// user declined, named, or none set. Empty when a folder is in use.
    QString openFoamMissingReason() const;
    /// The user accepts openFoamAwaitingConsent(): it is recorded as
    /// confirmed and used. 0 done (or nothing awaited), 1 not.
    int acceptOpenFoamFolder();
    /// The user's record of the programs and case code confirmed (the window's).
    const ProgramConsent &programConsent() const { return m_consent; }
    /// Stores \a patch under \a role ("inlet", "outlet" or a role naming
    /// "front", "back", "bottom" or "top"); other roles and empty names are ignored.
    /// False when \a save asked for its line and the line could not be written.
    bool loadMapBoundaryName(const QString &role, const QString &patch, bool save);

    // --- the project file ---
    /// Writes the whole file: title, rule, the project name and the nine
    /// settings, and the role lines of the mesh type (six static roles, or the
    /// ten dynamic ones on a dynamic mesh). False when it cannot be written.
    bool createFileProject();
    /// Reads the file and hands each known key's value (the text after the
    /// first "=") to its setter without saving; "filenameProject" is ignored.
    /// Lines may end with CR LF; a value longer than MaximumValueLength
    /// characters is cut there, with a warning naming its key. A damaged
    /// file is read as far as it goes (projectFileDamage()).
    void loadFileProject();
    /// What the last loadFileProject() could not read of a damaged project
    /// file, naming the file, for the user; empty when it read whole.
    QString projectFileDamage() const;
    static constexpr int MaximumValueLength = 4096;
    /// Writes the line \a key=\a value into the project file, unless the file
    /// held that value when this model read it: only what the model changes
    /// is written, into the file as it is now. When another program changed
    /// the file since, DiskChangeQuestion asks first; on Reload the settings
    /// are read again (projectFileReadAgain). False when it was not written
    /// (takeProjectFileReport() says why).
    bool saveVarFile(const QString &value, const QString &key);
    /// The report line of the project file's last write when it failed ("The
    /// file has not been saved.", the path and why, a line break), handed over
    /// once: empty afterwards, and after a successful write.
    QString takeProjectFileReport();
    /// The project file's last write failed and its report was not taken yet.
    bool projectFileWriteFailed() const { return !m_projectFileError.isEmpty(); }
    /// The number in decimal; with \a asCheckState, Qt::Checked writes "1",
    /// Qt::Unchecked "0" and Qt::PartiallyChecked nothing.
    void saveVarFile(int number, const QString &key, bool asCheckState);
    QString readVarFileString(const QString &key) const;
    Qt::CheckState readVarFileCheckState(const QString &key) const;

    // --- patch roles ---
    /// Replace the whole map and rewrite the role lines of the project file.
    /// False when the lines could not be written (takeProjectFileReport()
    /// says why); the map holds the new roles all the same.
    bool setMapBoundaryName_static(const QString &inlet, const QString &outlet, const QString &front,
                                   const QString &back, const QString &bottom, const QString &top);
    bool setMapBoundaryName_dynamic(const QString &inlet, const QString &outlet, const QString &front1,
                                    const QString &front2, const QString &back1, const QString &back2,
                                    const QString &bottom1, const QString &bottom2, const QString &top1,
                                    const QString &top2);
    QString getValueFront() const;
    QString getValueBack() const;
    bool isEmptyMapBoundary() const;
    /// The patches of the front and back roles of the mesh type: "front" and
    /// "back", or "front1", "front2", "back1" and "back2"; unassigned roles left out.
    QStringList frontBackPatches() const;

    // --- life cycle ---
    /// 1 when the project folder (which must not exist yet), its case
    /// folders and the project file were made and every object created; 0
    /// otherwise, createError() saying why (discardCreated() then removes
    /// what was made).
    int createProject();
    /// Why the last createProject() failed, in the user's words: a write
    /// that failed is told with the room left on the disk.
    QString createError() const { return m_createError; }
    /// After a creation that is given up: removes the lock and what
    /// createProject() made, and nothing it did not make. The paths it could
    /// not remove (something put in the new folder meanwhile, a removal
    /// refused); empty when none is left.
    QStringList discardCreated();
    /// 0 when loaded; -1 with \a failedName set to the folder that failed,
    /// empty when the project folder or its "0.orig" is missing, and
    /// loadError() saying why. No case file refuses the project: one that
    /// cannot be read is named in openingNotes(). Nothing is written unless
    /// the whole case loaded: then a missing "constant" (with "polyMesh" and "triSurface")
    /// or "system" is made, so all 26 objects have their folders, and the
    /// project file is written (made when missing) with the mesh space and
    /// type the case says.
    int loadProject(QString &failedName);
    /// The question the record of a step that did not end raises before the
    /// opening (StepContract::recordQuestion: written on another machine,
    /// or not fitting the case); empty when there is none. The window asks
    /// it and gives the answer (answerRecordedStep) before loadProject().
    QString recordedStepQuestion() const;
    /// How loadProject() deals with the record recordedStepQuestion() asks
    /// about: left as it is, with everything it names, unless answered.
    void answerRecordedStep(StepContract::RecordAnswer answer) { m_recordAnswer = answer; }
    /// Why the last loadProject() failed, in the user's words.
    QString loadError() const { return m_loadError; }
    /// What the last loadProject() could not put right, for the user once the
    /// project shows: case files it could not read (each named with why:
    /// shown read only, or empty or damaged and shown with this
    /// application's values), and the files of an STL import cut short that
    /// could not be removed or named (StlImport::settleInterrupted). Empty as
    /// a rule.
    QStringList openingNotes() const { return m_openingNotes; }
    /// The STL file names the dictionaries list: the surfaces of
    /// snappyHexMeshDict, then the porous regions of setFieldsDict.
    QStringList listedSurfaces() const;
    bool createFolderOrg();
    bool createFolderConstant();
    bool createFolderSystem();
    int loadProjectOrg(QString &failedName);
    int loadProjectConstant(QString &failedName);
    int loadProjectSystem(QString &failedName);

    // --- one writer per project ---
    /// Claims the project for writing (ProjectLock, in the project folder):
    /// Taken when this model holds it now or already did; HeldElsewhere while
    /// a live window or program holds it (writingHolder() names it: the
    /// project may then be opened read only); Doubtful when a lock file that
    /// proves nothing is there (writingFound() shows it; the user may take
    /// the project over); Unavailable when no lock can be made there, and
    /// NotWritable when the user cannot write the project (writingReason()).
    /// Stale locks, whose holder is gone, are taken over.
    ProjectLock::Claim claimWriting();
    /// After Doubtful, on the user's word: the lock found is set aside and
    /// the project claimed (ProjectLock::takeOver).
    ProjectLock::Claim takeOverWriting();
    /// Who holds the project for writing when claimWriting() found it held.
    QString writingHolder() const;
    /// The lock file found and what it holds, after Doubtful.
    QString writingFound() const;
    /// Why no lock was made, after Unavailable or NotWritable.
    QString writingReason() const;
    /// This model holds the project for writing.
    bool holdsWriting() const { return m_lock && m_lock->isHeld(); }
    /// The same project opened again in this window: \a previous hands its
    /// lock over to this model.
    void takeWritingFrom(ProcessProject &previous);
    /// Read only, nothing of the project is written: no case file (each
    /// refuses, ClassFileText::readOnlyProperty), no project-file line, no
    /// folder made by the load, nothing appended to the run log, no step and
    /// no clean. Set before loadProject(). \a why says what made it so, as
    /// the user reads it after "Read only: " ("you cannot write the folder
    /// ... (owner ...: Read-only file system)"), and \a remedy what to do
    /// about it, a sentence; both may be empty.
    void setReadOnly(bool readOnly, const QString &why = QString(), const QString &remedy = QString());
    bool isReadOnly() const { return m_readOnly; }
    /// What made the project read only, as setReadOnly() was told.
    QString readOnlyReason() const { return m_readOnlyWhy; }
    /// The refusal of a command that writes while read only, with the reason.
    QString readOnlyMessage() const;
    /// While read only: true, after the error box saying that nothing of the
    /// project is saved, run or cleaned here, and why. For the commands that write.
    bool refusedReadOnly() const;
    /// While the record of a step stands in the project (RunningStep::standing:
    /// a step still running, or one that did not end and is not settled):
    /// true, after the error box naming it and how to settle it. For every
    /// step and the clean, before they ask or write anything.
    bool refusedByRecord() const;

    // --- case files written by others than their objects ---
    /// The files of the case-file objects, whose digests a step's runner
    /// takes before and after the step.
    QStringList caseFilePaths() const;
    /// The digests of \a paths as they are now (path to digest, null when
    /// gone or past the bound). Any thread.
    static QHash<QString, QByteArray> digestsOf(const QStringList &paths);
    /// After a step: every case file it wrote (\a written, path to digest
    /// after the step) is read again into its object, so a later save
    /// neither takes it for another writer's change nor writes over it from
    /// old values. The paths read again.
    QStringList readAgainWrittenBy(const QHash<QString, QByteArray> &written);

    // --- recent projects (one project-file path per line, most recent last) ---
    /// The newest MaximumRecentProjects entries, each project once (where it
    /// was opened last), oldest first; a line that is no absolute path to a
    /// ".foam" file in plain text is no entry. Read in one pass, however long
    /// the file.
    static QStringList loadRecentProject(const QString &path);
    /// Moves this project's file path to the end of the list (added when
    /// missing); the file keeps the entries loadRecentProject gives.
    void writeRecentProject(const QString &path) const;
    static void deleteRecentProject(const QString &path, const QString &entry);
    static constexpr int MaximumRecentProjects = 20;

    // --- commands and the run log ---
    /// The command \a command (program and arguments) run in the project folder
    /// after sourcing etc/bashrc, its output appended to the run log.
    ShellCommand commandFoam(const QStringList &command) const;
    /// A stop handle for one command run in this project; the destructor stops
    /// and waits for every handle whose command still runs.
    std::shared_ptr<RunControl> newRunControl();
    /// A step of some runner of this project is due to run or running: no
    /// other step, clean or replacement of the project may start.
    bool isCommandRunning() const;
    /// Starts \a program with \a arguments detached, without a shell, in the
    /// project folder (ParaView, the file manager), through ProgramStarter.
    /// False when it did not start (\a error says why); a program that ends
    /// with an error soon after is told to \a earlyExit. The project's paths
    /// are absolute, so a path handed on here is never taken for an option.
    bool executeProcess(const QString &program, const QStringList &arguments, QString *error,
                        const ProgramStarter::EarlyExit &earlyExit) const;
    ExecLog execLog() const;
    /// Appends \a message (project folder written "~") to the run log and shows
    /// the log's tail (\a lines as ExecLog::tail) followed by "\n" and the
    /// message in \a browser, scrolled to the end. Returns that text. A log
    /// that cannot be written (a pipe, a device, a link out of the project)
    /// is never waited on: the pane then says why, and shows the reports
    /// given since, kept by this object instead (the last \a lines of them).
    QString writeLog(QTextBrowser *browser, const QString &message, int lines);
    /// writeLog(browser, "", 50).
    QString loadLog(QTextBrowser *browser);
    /// What the clean removes, as the question before it says it (CaseClean).
    QString cleanQuestion() const;
    /// GUI thread, blocking: cleanCase from bin/tools/CleanFunctions, then
    /// what it left of the kinds the question names (CaseClean). Success deletes the run log and empties \a browser, which
    /// showed it, shows the success box and rewrites the project file; a
    /// failure is logged and shown in the error box.
    /// Without an OpenFOAM folder nothing runs and the error box says so. The
    /// save buttons under \a container show the saved state afterwards.
    StepResult cleanCaseFoam(QTextBrowser *browser, QWidget *container);

    // --- post-steps, GUI thread, after a step that changed the mesh ---
    /// After blockMesh, snappyHexMesh and extrudeMesh, and when the patch roles
    /// are set: a new boundary object read from the file replaces the old one
    /// (released later); on a 2D mesh the front and back roles' patches become
    /// "empty" in it (file rewritten) and in blockMeshDict's list; then the
    /// field files follow the mesh (followMesh). Returns the save-report
    /// lines of the files that could not be written; empty when all were.
    /// \a written, when given, receives the save-report line of the boundary
    /// file when it was rewritten.
    QString refreshBoundary(QString *written = nullptr);
    /// The one entry point that makes field files follow the mesh: the runner,
    /// the patch-role dialog and the pages call it wherever the mesh or the
    /// roles change, and before a field file is written whole or shown.
    /// ClassPatches::followMesh with the boundary object's patches on each of
    /// \a fields (null entries skipped), or on every field file (fieldFiles)
    /// when \a fields is empty; nothing without a boundary object. Returns the
    /// save-report lines of the files that could not be written.
    QString followMesh(MeshFollowing how, const QList<ClassPatches *> &fields = {});
    /// The nine field objects of 0.orig that exist.
    QList<ClassPatches *> fieldFiles() const;
    /// The field objects a solver run reads from the time it starts at, and
    /// writes at every write, as the settings make it: alpha.water, U and
    /// p_rgh, the fields of the turbulence model it solves, pointDisplacement
    /// on a moving mesh (not porosityIndex, which it reads only).
    QList<ClassPatches *> runFields() const;
    /// The patch a dynamic flume moves: the first mesh patch whose
    /// pointDisplacement condition is waveMaker, else the patch of the
    /// "inlet" role; empty when there is neither.
    QString movingPatch() const;
    /// The wave the waveProperties object sets for a moving paddle: nothing
    /// while the wave maker is off; height and period of a regular wave, the
    /// ramp, and the water depth when it is set.
    PaddleWave paddleWave() const;
    /// After the wave page was saved: the wave makers of pointDisplacement, in
    /// 0.orig and in "0" when setFields made it, make paddleWave()
    /// (FilePointDisplacement::followWave). Returns the save-report lines of
    /// the files written or not written; empty when nothing had to change.
    QString paddleFollowsWave();

signals:
    /// A case file was read again after the user chose Reload over a change
    /// on disk: a page that shows its values shows old ones.
    void caseFileReadAgain(const QString &path);
    /// The project file's settings were read again: the preferences shown
    /// are old ones. After Reload this window's edits to them are dropped
    /// (\a editsDropped); after Overwrite they were written, and the other
    /// writer's lines read.
    void projectFileReadAgain(bool editsDropped);

private:
    QString cleanedText(const QString &value) const;
    bool refusedPath(const QString &value) const;
    /// Sets \a member to \a value and, with \a save, writes it under \a key;
    /// when that write fails \a member keeps its old value. 0 stored, 1 not.
    int storeSetting(QString &member, const QString &value, const QString &key, bool save);
    /// The whole project file as the settings and roles make it.
    QByteArray wholeProjectFile() const;
    /// The one write of the project file (saveVarFile, the roles,
    /// createFileProject): \a keyValues the file did not hold, after the
    /// lines of \a removedWords; the whole file with \a whole.
    ProjectFile::Outcome writeProjectFile(const QList<QPair<QString, QString>> &keyValues,
                                          const QStringList &removedWords = {}, bool whole = false);
    /// After Reload (\a editsDropped) or Overwrite over another program's
    /// change: the settings and roles read again from the file (the mesh's
    /// space and type stay the case's), and projectFileReadAgain.
    void reloadProjectFile(bool editsDropped);
    /// A setting the preferences wrote, stored; an OpenFOAM folder is then
    /// the user's confirmed choice.
    void storeWritten(const QString &key, const QString &value);
    /// The etc folders of the installation \a openFoamFolder (OpenFoamEtc),
    /// asked aside, made the ones every #includeEtc is read from; the case
    /// files read before, that name an etc file, are read again with them.
    void followOpenFoamEtc(const QString &openFoamFolder);
    /// No etc folders until this project's installation is known: an
    /// #includeEtc is then taken as found, not read from another project's.
    void forgetEtcFolders();
    QStringList rolesOfMesh() const;
    /// The patches of the mesh type's roles that start with \a word.
    QStringList patchesOfRoles(const QString &word) const;
    bool makeFolder(const QString &relativePath) const;
    /// After the case loaded: the missing folders made and the project file
    /// written with the mesh settings the case says; false (loadError() set) when not.
    bool finishLoad(const QString &spaceMesh, const QString &typeMesh, QString &failedName);
    template <class T>
    int loadObject(T *&object, QString &failedName);
    bool setMapBoundaryName(const QStringList &roles, const QStringList &patches);
    void stopRunningCommands();
    /// The clean keeps "constant", or "constant/polyMesh", out of \a clean's
    /// reach when a link takes it out of the project; the log line that says
    /// so, empty when neither does.
    QString keepOutsideMeshOut(ShellCommand &clean) const;
    /// Relays readAgainFromDisk of every case file (caseFileReadAgain).
    void relayCaseFiles();

    SupportFunctions support;
    MyFile file;

    QString m_pathGlobalProject;
    QString m_filenameProject;
    QString m_author;
    QString m_email;
    QString m_dateCreated;
    QString m_description;
    QString m_spaceMesh;
    QString m_typeMesh;
    QString m_executionType;
    QString m_pathFileProject;
    QString m_projectFileError;
    ProjectFile m_projectFile;
    QString m_pathOpenFoam;
    QString m_pathPostProcessing;
    QString m_pathFileExecLog;
    QString m_binParaview;
    QString m_openFoamAwaitingConsent;

    QString m_loadError;
    QString m_createError;
    /// createProject() made the project folder: discardCreated() may remove it.
    bool m_madeFolder = false;
    QStringList m_openingNotes;

    QList<std::weak_ptr<RunControl>> runControls;
    ProgramConsent m_consent;
    std::unique_ptr<ProjectLock> m_lock;
    /// The reports writeLog() was given while the run log refused them, newest last.
    QStringList m_reportsNotLogged;
    bool m_readOnly = false;
    QString m_readOnlyWhy;
    QString m_readOnlyRemedy;
    StepContract::RecordAnswer m_recordAnswer = StepContract::RecordAnswer::Leave;
};
