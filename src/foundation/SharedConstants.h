/*
 * Gathers the application's fixed texts, a few numbers and brushes into one struct,
 * SharedConstants. They are grouped into unnamed const structs whose fields carry default
 * initialisers, with single strings and two lists at the end. Building the one object fills every
 * field in declaration order, so a field made from another field (EndLine, floatingDock,
 * treeButton, treeCell) needs that field declared above it. The unnamed namespace at the end binds
 * short names to the parts of that object in each including file, so code writes Separator.newLine
 * rather than sharedConstants().Separator.newLine.
 */
#pragma once

// The application's fixed vocabulary. One object holds it, made on first use
// (SharedConstants.cpp), so no constant depends on another file's static
// initialisation; the names at the end refer to its parts. Its texts are
// compiled once, not again in each of the many files that include this.

#include <QBrush>
#include <QDir>
#include <QString>
#include <QStringList>

// Every member is const, so an object of this type can be built but never assigned to. The group
// struct types have no names, so each group is reached only through its member name.
struct SharedConstants {

const struct {
    QString mesh = QStringLiteral("Mesh");
    QString preprocess = QStringLiteral("Preprocess");
    QString numSim = QStringLiteral("NumSim");
    QString numSetup = QStringLiteral("NumSetup");
    QString postprocess = QStringLiteral("Postprocess");
} NameClass;

// Single path components without any separator, the folders of an OpenFOAM case. Join them with
// SeparatorFile: constant and triSurface give constant/triSurface where the separator is a slash.
const struct {
    QString home = QStringLiteral("home");
    // The text chooseProjectFolder in UserMsg tells the user that a project folder is the one
    // holding this folder, so renaming it here needs that text changed too.
    QString zeroOrig = QStringLiteral("0.orig");
    QString constant = QStringLiteral("constant");
    QString system = QStringLiteral("system");
    QString triSurface = QStringLiteral("triSurface");
    QString polyMesh = QStringLiteral("polyMesh");
    QString postProcessing = QStringLiteral("postProcessing");
} NameFolder;

const struct {
    QString probes = QStringLiteral("probes");
    QString line = QStringLiteral("line");
} NameFolder_PostProcessing;

const struct {
    QString change = QStringLiteral("Change");
    QString save = QStringLiteral("Save");
    QString changeAll = QStringLiteral("ChangeAll");
    QString saveAll = QStringLiteral("SaveAll");
} AccessibleName;

const struct {
    QString ok = QStringLiteral("OK");
    QString error = QStringLiteral("ERROR");
    QString warning = QStringLiteral("WARNING");
} KeysMsg;

// Each member holds one character. EndLine further down reads newLine again, which is why this
// group must stay declared above it.
const struct {
    QString equal = QStringLiteral("=");
    QString newLine = QStringLiteral("\n");
    QString tab = QStringLiteral("\t");
    QString blank = QStringLiteral(" ");
} Separator;

const struct {
    // Each extension carries its leading dot, so it is appended to a bare name as it stands: model
    // and stl give model.stl with no dot added.
    QString stl = QStringLiteral(".stl");
    QString foam = QStringLiteral(".foam");
    QString obj = QStringLiteral(".obj");
    QString dat = QStringLiteral(".dat");
} Extension;

// Lower-case names. OpenFOAM tells patch names apart by case, so inlet and Inlet would be two
// different patches.
const struct {
    QString inlet = QStringLiteral("inlet");
    QString outlet = QStringLiteral("outlet");
    QString front = QStringLiteral("front");
    QString back = QStringLiteral("back");
    QString bottom = QStringLiteral("bottom");
    QString top = QStringLiteral("top");
    QString sides = QStringLiteral("sides");
} BoundaryName;

const struct {
    // patch, wall and empty are OpenFOAM boundary types; empty marks the faces across which a 2D
    // case is not solved.
    QString patch = QStringLiteral("patch");
    QString wall = QStringLiteral("wall");
    QString empty = QStringLiteral("empty");
} BoundaryValue;

const struct {
    // The C++ type names as text. The members are called intKind and doubleKind because int and
    // double are keywords and cannot be member names.
    QString intKind = QStringLiteral("int");
    QString doubleKind = QStringLiteral("double");
} NameVar;

const struct {
    // The texts are plain static and dynamic. The member names differ from them only because
    // static is a keyword.
    QString staticMesh = QStringLiteral("static");
    QString dynamicMesh = QStringLiteral("dynamic");
} TypeMeshValues;

const struct {
    // The texts begin with a digit, which no member name may, so the names are spelled out as twoD
    // and threeD.
    QString twoD = QStringLiteral("2D");
    QString threeD = QStringLiteral("3D");
} SpaceMeshValues;

const struct {
    QString serial = QStringLiteral("Serial");
    QString parallel = QStringLiteral("Parallel");
} ExecTypeValues;

const struct {
    // The three pairs OpenFOAM accepts for a switch in its dictionaries. trueText and falseText
    // avoid the keywords true and false as member names.
    QString yes = QStringLiteral("yes");
    QString no = QStringLiteral("no");
    QString on = QStringLiteral("on");
    QString off = QStringLiteral("off");
    QString trueText = QStringLiteral("true");
    QString falseText = QStringLiteral("false");
} BoolValues;

const struct {
    QString horz = QStringLiteral("Horz");
    QString vert = QStringLiteral("Vert");
} EffectAccordionValues;

const struct {
    // Each member spells its unit with _ for the slash and a trailing digit for the power: m2_s3
    // holds m2/s3, and kgm_s2 holds Kg*m/s2.
    QString s = QStringLiteral("s");
    QString m = QStringLiteral("m");
    QString degree = QStringLiteral("degree");
    QString m_s = QStringLiteral("m/s");
    QString m_s2 = QStringLiteral("m/s2");
    QString m2_s = QStringLiteral("m2/s");
    QString m2_s2 = QStringLiteral("m2/s2");
    QString m2_s3 = QStringLiteral("m2/s3");
    QString m_s3 = QStringLiteral("m/s3");
    QString kg_m3 = QStringLiteral("Kg/m3");
    QString kgm_s2 = QStringLiteral("Kg*m/s2");
    QString one_s = QStringLiteral("1/s");
    QString n = QStringLiteral("N");
    QString pa = QStringLiteral("Pa");
} Units;

// Messages for the user. A text with %1, %2 or %3 is filled with QString::arg, which replaces the
// lowest-numbered marker left at every place it occurs. A text that starts with a blank or a colon
// follows a name or reason, and one that ends with a blank, colon or indent comes before one.
const struct {
    // Asks for the folder the new project is made inside, unlike chooseProjectFolder, which asks
    // for the project folder itself.
    QString chooseProjectParent = QStringLiteral("Choose the folder to make the new project in");
    QString projectNotCreated = QStringLiteral("The project has not been created");
    /// Followed by the paths, one a line: what a failed New Project made and could not remove.
    QString createdLeftBehind = QStringLiteral("What it made could not all be removed; left on disk:\n    ");
    QString projectNotLoaded = QStringLiteral("The project has not been loaded");
    QString notProject = QStringLiteral("Not find a project of TIDlox.");
    QString chooseProjectFolder = QStringLiteral("Choose the project folder to open (the one holding 0.orig)");
    QString openFoamPathNotFound = QStringLiteral("The OpenFoam path was not found. Please check the project settings.");
    // %1 is the folder as the project file names it; it appears once, so one arg call fills it.
    QString openFoamFolderDeclined = QStringLiteral("The OpenFOAM folder %1 that the project file names was declined "
                                                    "when the project was opened, so no OpenFOAM step runs. To run "
                                                    "steps, choose the OpenFOAM folder in Preferences (Edit > "
                                                    "Preferences, OpenFoam folder).");
    // %1 is the folder of the recent entry. The text tells the user the entry is taken off the
    // list, so it fits only where that removal is done.
    QString recentFolderGone = QStringLiteral("The folder %1 of this recent project does not exist: it was moved, "
                                              "renamed or deleted. It is taken off the recent list; if it was "
                                              "moved, open it where it is now with Load Project.");
    QString pathWithLineBreak = QStringLiteral("A path holding a line break cannot be stored in the project file.");
    QString fillInField = QStringLiteral("Please, fill in this field.");
    QString notExecutable = QStringLiteral("The file is not a program that can be run");
    QString missingPatch = QStringLiteral("Missing any patch to assign.");
    // Begins with a blank because it follows the name of what was assigned, as notFound,
    // notInitialized and notPlainFileName follow theirs.
    QString assignedMoreThanOnce = QStringLiteral(" cannot be assigned more than once.");
    QString fileNotSaved = QStringLiteral("The file has not been saved.");
    QString addStlFile = QStringLiteral("Add new .stl file");
    QString addDatFile = QStringLiteral("Add new .dat file");
    QString fileNotExist = QStringLiteral("The file does not exist");
    QString fileNotDeleted = QStringLiteral("The file could not be deleted.");
    QString fileNotLoaded = QStringLiteral("The file could not be loaded.");
    QString fileWillBeCreated = QStringLiteral("The file does not exist and will be created.");
    /// Followed by the fields, one a line: " ( <path> ) from <name>.orig".
    QString fieldCopiedFromOrig = QStringLiteral("The field does not exist; it is copied from the file the case's "
                                                 "own scripts start it from:");
    /// After the reason a run log is refused, in the log pane.
    QString reportsNotLogged = QStringLiteral(": the reports of this window are shown here, and not kept in the "
                                              "log.");
    QString folderNotExist = QStringLiteral("Not exist folder.");
    QString notFound = QStringLiteral(" not found.");
    QString areYouSure = QStringLiteral("Are you sure?");
    QString noRowSelected = QStringLiteral("You have not selected any row.");
    QString noOpenGL = QStringLiteral("Couldn't initialize the OpenGL context.");
    QString runBlockMeshForPatches = QStringLiteral("Unable to load patch options. You must execute the blockMesh command.");
    QString runBlockMeshForExtrusion = QStringLiteral("Unable to load. You must execute the blockMesh command.");
    QString selectPatches = QStringLiteral("You must select patches.");
    QString copyFailed = QStringLiteral("Ups, failed to copy item");
    QString sectionNotFound = QStringLiteral("The required section was not found.");
    QString noSecondWater = QStringLiteral("You cannot create another item called \"water\"");
    QString noItemAdded = QStringLiteral("Cannot save file because no item has been added");
    QString assignPatchNames = QStringLiteral("Please, You must assign the names of the patches (Edit -> Set Name Patches)");
    QString itemEmpty = QStringLiteral("The item is empty");
    /// The rule a typed text that is no number breaks.
    QString notANumber = QStringLiteral("The value must be a number.");
    QString saveProblem = QStringLiteral("A problem occurred while the file was being saved");
    QString notInitialized = QStringLiteral(" has not been initialized");
    QString vectorSizeMismatch = QStringLiteral("The vector size of the elements doesn't match");
    QString noResults = QStringLiteral("I'm sorry, the results are not available.");
    /// Followed by the file's name: a run log or results file holds a line
    /// longer than any OpenFOAM writes, which is not read.
    QString longLineSkipped = QStringLiteral("A line longer than 16 MB was skipped in ");
    QString paraviewNotFound = QStringLiteral("No ParaView program is set. Please choose it on the preferences page.");
    QString programNotStarted = QStringLiteral("The program could not be started: ");
    QString programEndedWithError = QStringLiteral("The program ended with an error as it started: ");
    // %1 sits on a line of its own between two line breaks, so a long program path does not run
    // into the question.
    QString confirmParaview = QStringLiteral("This project starts the program\n%1\nas ParaView, and it has not been "
                                             "chosen on this computer. Start it?");
    // The line breaks set the folder apart. etc/bashrc inside it is the file that sets up the
    // OpenFOAM environment.
    QString confirmOpenFoamFolder = QStringLiteral("This project uses the OpenFOAM folder\n%1\nwhich has not been "
                                                   "chosen on this computer. Its etc/bashrc would run before every "
                                                   "OpenFOAM utility. Use this folder?");
    /// %1 the step ("setFields", "the solver"), %2 the commands and code, one a line (CaseCode).
    QString confirmCaseCode = QStringLiteral("The case's dictionaries make OpenFOAM run commands or compile and load "
                                             "code when %1 runs, which was not confirmed on this computer:\n- %2\n\n"
                                             "They run with your rights. Run %1 with them?");
    /// %1 the step.
    QString caseCodeDeclined = QStringLiteral("%1 did not start: the commands and code of the case's dictionaries "
                                              "were not confirmed.");
    /// %1 the step.
    QString caseCodeScanCancelled = QStringLiteral("%1 did not start: the reading of what the case makes OpenFOAM "
                                                   "run was cancelled.");
    /// %1 the step, %2 the files.
    QString caseCodeUnread = QStringLiteral("%1 starts without these files read for the case's code, too large "
                                            "for one step's checks: %2. OpenFOAM refuses any code they hold.");
    /// %1 the files; ends the list of a question about the case's code.
    QString caseCodeUnreadAsked = QStringLiteral("\n\nNot read, too large for one step's checks: %1. "
                                                 "Yes lets OpenFOAM run any code they hold too.");
    // %2 appears twice. arg fills every place of the lowest marker left, so once %1 is filled, one
    // call with the limit covers both; a limit of 100 reads 100 in both places.
    QString projectValueCut = QStringLiteral("The value of %1 in the project file is longer than %2 characters; "
                                             "only its first %2 are kept.");
    // The plural of the text above, taking the same two markers in the same order.
    QString projectValuesCut = QStringLiteral("The values of %1 in the project file are longer than %2 characters; "
                                              "only their first %2 are kept.");
    // Follows a file's name. It names constant/triSurface, the same components NameFolder holds as
    // constant and triSurface, as the one folder a surface is read from.
    QString notPlainFileName = QStringLiteral(" is not read: a surface is named by a plain file name in "
                                              "constant/triSurface.");
    QString projectNameRule = QStringLiteral("The name of a project may hold only letters, digits, \"_\", \"-\" and \".\", "
                                             "may not start with \"-\" and may not be \".\" or \"..\".");
    // Ends in a colon and a blank, so the refused path can be appended as it is;
    // projectFolderExists and folderNotWritable below end the same way.
    QString pathRefusedByOpenFoam = QStringLiteral("OpenFOAM cannot run a case whose folder path holds a blank or a "
                                                   "quote; choose another folder: ");
    QString projectFolderExists = QStringLiteral("A file or folder of that name already exists: ");
    QString folderNotWritable = QStringLiteral("The folder cannot be written: ");
    QString stopRunToClose = QStringLiteral("A step is still running. Stop it and close TIDLOX?");
    /// %1 the step (RunningStep::description).
    QString stepRunningElsewhere = QStringLiteral("A step started by another window still runs in this project: "
                                                  "%1.\n\nNo second step starts in the same folder: stop it "
                                                  "from that window, or open the project again to stop it.");
    /// %1 the step (RunningStep::description).
    QString stepStillRunning = QStringLiteral("A step is still running in this project from an earlier window "
                                              "(one that was closed or died): %1.\n\nStop it and open the "
                                              "project, or open the project read only and leave the step "
                                              "running? No second step starts while it runs.");
    /// %1 the step (RunningStep::description), %2 and %3 the choices that
    /// settle it (actOnRecord, forgetRecord).
    QString recordNotSettled = QStringLiteral(
        "The project holds the record of a step that did not end, and it is not settled: %1.\n\nNo step starts "
        "until it is: a step would write over the record, and what that step set aside under hidden names would "
        "then be no one's. Open the project again (Load Project, or its line in the recent list) and answer the "
        "question about the record: \"%2\", or \"%3\".");
    /// %1 the path of the record, %2 why it is none.
    QString noRecordInTheWay = QStringLiteral(
        "%1 stands where the project keeps the record of a running step, and it is no record this program can "
        "read (%2). No step starts while it is there, as a step would write over it: look at it, then rename or "
        "remove it.");
    // The question stepStillRunning words its two answers as this caption and openReadOnly, so a
    // change to either caption needs the question reworded too.
    QString stopRunningStep = QStringLiteral("Stop it and open");
    /// The choices of StepContract::recordQuestion; Cancel leaves everything as it is.
    QString actOnRecord = QStringLiteral("Do what the record says");
    // recordNotSettled quotes this caption and actOnRecord in double quotes through %3 and %2, so
    // neither caption should hold a double quote of its own.
    QString forgetRecord = QStringLiteral("Leave everything, remove the record");
    QString openReadOnly = QStringLiteral("Open read only");
    QString nothingToSave = QStringLiteral("Save All: no page has unsaved changes, nothing was written.");
    /// Followed by why no utility can run (ProcessProject::openFoamMissingReason).
    QString savedWithoutOpenFoam = QStringLiteral("The preferences are saved without an OpenFOAM folder, which the "
                                                  "utilities need: choose it on the preferences page. ");
    /// Followed by the pages, one a line.
    QString saveAllLeftPages = QStringLiteral("Save All could not save these pages; they keep their mark:\n    ");
    /// Followed by who holds it (ProjectLock::holder).
    QString projectHeldElsewhere = QStringLiteral("This project is open for writing in another window:\n%1\n\n"
                                                  "Open it read only? Nothing of it will be written in this "
                                                  "window. No cancels the opening.");
    /// %1 the lock file and what it holds (ProjectLock::found).
    QString projectLockDoubtful = QStringLiteral(
        "The lock file of this project does not show that a window holds it:\n%1.\n\nTake over: this window "
        "writes the project, and the lock file is replaced (a window that still wrote it elsewhere would write "
        "over this one's files).\nOpen read only: nothing of it is written in this window.\nCancel: it is not "
        "opened.");
    /// %1 why no lock can be made.
    QString projectLockUnavailable = QStringLiteral(
        "No lock can be made for this project: %1.\n\nWithout one, another window could write the project at "
        "the same time and neither would know. Open it read only (nothing of it is written in this window), or "
        "for writing all the same?");
    /// %1 why the project cannot be written.
    QString projectNotWritable = QStringLiteral("This project opens read only: %1. Nothing of it is saved, run or "
                                                "cleaned in this window.");
    /// Why a write of a project open read only was refused.
    QString projectReadOnly = QStringLiteral("the project is open read only in this window");
    /// Followed by ": " and why (ProcessProject::readOnlyReason), then nothingWrittenHere.
    QString readOnlyNothingWritten = QStringLiteral("This project is open read only in this window");
    // Comes after readOnlyNothingWritten and its reason, and starts with a capital as a sentence
    // of its own.
    QString nothingWrittenHere = QStringLiteral("Nothing of it is saved, run or cleaned here.");
    /// Why a project opens read only, after "Read only: ".
    QString heldElsewhere = QStringLiteral("this project is open for writing in another window");
    QString reopenOnceClosed = QStringLiteral("Open it again for writing once the other window has closed it.");
    /// %1 the file.
    QString changedOnDisk = QStringLiteral("%1\nchanged on disk since this window read it (another window or "
                                           "program wrote it).\n\nReload: read it again and drop this window's "
                                           "changes to it.\nOverwrite: replace it with this window's version.\n"
                                           "Cancel: keep the file on disk as it is; this window's changes stay "
                                           "unsaved.");
    // These start in lower case and end without a stop, so they read as the end of a sentence that
    // names the file; projectReadOnly and heldElsewhere above are written the same way.
    QString changedOnDiskKept = QStringLiteral("it changed on disk since this window read it, and was kept as it is");
    QString changedOnDiskReloaded = QStringLiteral("it changed on disk since this window read it, and is read "
                                                   "again: this window's changes to it are dropped");
} UserMsg;

// The first eight are OpenFOAM utilities, named as they are run on its command line; run and
// stopSimulation are not utility names.
const struct {
    QString blockMesh = QStringLiteral("blockMesh");
    QString surfaceFeatureExtract = QStringLiteral("surfaceFeatureExtract");
    QString snappyHexMesh = QStringLiteral("snappyHexMesh");
    QString checkMesh = QStringLiteral("checkMesh");
    QString extrudeMesh = QStringLiteral("extrudeMesh");
    QString topoSet = QStringLiteral("topoSet");
    QString setFields = QStringLiteral("setFields");
    QString decomposePar = QStringLiteral("decomposePar");
    QString run = QStringLiteral("run");
    QString stopSimulation = QStringLiteral("stopSimulation");
} CodeExec;

// The numbers 0, 1 and 2 follow the order of the three labels, so each number pairs with the label
// of the same word: name with Name, units with Units, value with Value.
const struct {
    int name = 0;
    int units = 1;
    int value = 2;
    QString nameLabel = QStringLiteral("Name");
    QString unitsLabel = QStringLiteral("Units");
    QString valueLabel = QStringLiteral("Value");
} DataTree;

// Object names. QObject::findChild and style-sheet ID selectors match them letter for letter,
// capitals included, so none of them can be respelled on its own.
const struct {
    QString subWindows = QStringLiteral("SubWindows_");
    // This and subWindowsDockLog are subWindows followed by dockOutput and dockLog, written out
    // rather than built, so a change to any of those three texts must be repeated here.
    QString subWindowsDockOutput = QStringLiteral("SubWindows_dockOutput");
    QString subWindowsDockLog = QStringLiteral("SubWindows_dockLog");
    QString subWindowsNamePatches = QStringLiteral("SubWindows_NamePatches");
    QString mainTidlox = QStringLiteral("MainTIDLOX");
    QString gridMain = QStringLiteral("gridMain_");
    QString formMain = QStringLiteral("formMain_");
    QString treeInput = QStringLiteral("treeInput");
    QString treeNamePatches = QStringLiteral("treeNamePatches");
    QString tableInput = QStringLiteral("tableInput");
    QString formInfoSettings = QStringLiteral("FormInfoSettings");
    QString dockOutput = QStringLiteral("dockOutput");
    QString dockLog = QStringLiteral("dockLog");
    QString hBoxManual = QStringLiteral("HBoxManual");
    QString hBoxResultCbos = QStringLiteral("HBoxResultCbos");
    QString hBoxResultNameSensor = QStringLiteral("HBoxResultNameSensor");
    QString vBoxResultoNameSensor = QStringLiteral("VBoxResultoNameSensor");
    QString vBoxBtn = QStringLiteral("VBoxBtn");
    QString widgetLines = QStringLiteral("widgetLines");
    QString widgetPermormance = QStringLiteral("widgetPermormance");
    QString widgetResiduals = QStringLiteral("widgetResiduals");
    QString widgetComboBoxAdd = QStringLiteral("widgetComboBoxAdd");
    QString widgetCbos = QStringLiteral("widgetCbos");
    QString widgetVectorTree = QStringLiteral("WidgetVectorTree");
    QString groupBoxFieldsLineProbes = QStringLiteral("groupBoxFieldsLineProbes");
    QString groupBoxFieldsPunProbes = QStringLiteral("groupBoxFieldsPunProbes");
    QString qGroupBoxManual = QStringLiteral("qGroupBoxManual_");
    QString btnStatusBar = QStringLiteral("btnStatusBar");
    QString btnWaveTheoryRange = QStringLiteral("btnWaveTheoryRange");
    QString progressBar = QStringLiteral("progressBar");
    QString chkConvertToMeters = QStringLiteral("chkConvertToMeters");
    QString chkZoneFaces = QStringLiteral("chkZoneFaces");
    QString chkFreeSurfaces = QStringLiteral("chkFreeSurfaces");
    QString chkFieldsU = QStringLiteral("chkFieldsU");
    QString chkFieldsP = QStringLiteral("chkFieldsP");
    QString chkFieldsK = QStringLiteral("chkFieldsK");
    QString chkFieldsDissipation = QStringLiteral("chkFieldsDissipation");
    QString chkFieldsViscosity = QStringLiteral("chkFieldsViscosity");
    QString chkFieldsSpecificDissipation = QStringLiteral("chkFieldsSpecificDissipation");
    QString chkFieldsAlphaWater = QStringLiteral("chkFieldsAlphaWater");
    QString cboAdd = QStringLiteral("cboAdd");
    QString cboFields = QStringLiteral("cboFields");
    QString rdoBtnManual = QStringLiteral("rdoBtnManual_");
    QString rdoBtnAuto = QStringLiteral("rdoBtnAuto_");
    QString lbl = QStringLiteral("lbl");
    QString lblOpenFoamPreferences = QStringLiteral("lblOpenFoamPreferences");
    QString lblParaviewPreferences = QStringLiteral("lblParaviewPreferences");
    QString lblReadOnly = QStringLiteral("lblReadOnly");
    QString lblNotRead = QStringLiteral("lblNotRead");
    QString resultSerie = QStringLiteral("ResultSerie");
    QString txtAuthorPreferences = QStringLiteral("txtAuthorPreferences");
    QString txtEmailPreferences = QStringLiteral("txtEmailPreferences");
    QString txtPathProjectPreferences = QStringLiteral("txtPathProjectPreferences");
    QString txtDateCreatedPreferences = QStringLiteral("txtDateCreatedPreferences");
    QString txtDateLastModPreferences = QStringLiteral("txtDateLastModPreferences");
    QString txtDescriptionPreferences = QStringLiteral("txtDescriptionPreferences");
    QString txtTreeValue1 = QStringLiteral("TxtTreeValue1");
    QString txtTreeValue2 = QStringLiteral("TxtTreeValue2");
    QString txtTreeValue3 = QStringLiteral("TxtTreeValue3");
} ObjectNames;

// PIMPLE names an OpenFOAM solution-control dictionary; the rest are OpenFOAM field names in the
// exact case OpenFOAM uses, with U and R in capitals.
const struct {
    QString pimple = QStringLiteral("PIMPLE");
    QString alphaWater = QStringLiteral("alpha.water");
    // The quotes are part of the text: an OpenFOAM dictionary reads a quoted key as a regular
    // expression. Here it is alpha.water followed by anything, so one entry covers alpha.water and
    // every name that extends it.
    QString alphaWaterAll = QStringLiteral("\"alpha.water.*\"");
    QString pcorr = QStringLiteral("pcorr");
    QString p_rgh = QStringLiteral("p_rgh");
    QString u = QStringLiteral("U");
    QString nuTilda = QStringLiteral("nuTilda");
    QString r = QStringLiteral("R");
    QString k = QStringLiteral("k");
    QString epsilon = QStringLiteral("epsilon");
    QString omega = QStringLiteral("omega");
    QString cellDisplacement = QStringLiteral("cellDisplacement");
    // Another quoted pattern: the alternation matches exactly cellDisplacement or
    // cellDisplacementFinal, so one entry sets both.
    QString cellDisplacementAll = QStringLiteral("\"(cellDisplacement|cellDisplacementFinal)\"");
    QString porosityIndex = QStringLiteral("porosityIndex");
} TypeNamesSolvers;

const struct {
    // Solid brushes of Qt's fixed colours. A QBrush holds a colour and a fill pattern, and
    // SolidPattern fills the whole area.
    QBrush green = QBrush(Qt::green, Qt::SolidPattern);
    QBrush red = QBrush(Qt::red, Qt::SolidPattern);
    QBrush white = QBrush(Qt::white, Qt::SolidPattern);
} Colors;

// Fragments of Qt style sheets. All but treeButton are bare declarations, which apply to the
// widget they are set on.
const struct {
    QString greyText = QStringLiteral("color: rgb(120, 120, 120);");
    QString groupBackground = QStringLiteral("background-color: rgb(46, 52, 54);");
    // Built from groupBackground, which must stay declared above it: fields are filled in
    // declaration order, and a field declared later would not yet be built here.
    QString floatingDock = groupBackground + QStringLiteral("color: white;");
    // setStyleSheet replaces a widget's whole sheet, so switching from fieldValid to fieldInvalid
    // drops the text colour, which fieldInvalid does not set.
    QString fieldValid = QStringLiteral("background-color: white; color: black;");
    QString fieldInvalid = QStringLiteral("background-color: rgb(220, 80, 80);");
    QString lineEditValid = QStringLiteral("border-color: rgb(70, 70, 70); color: white;");
    // Differs from lineEditValid only in the text colour, red instead of white.
    QString lineEditRejected = QStringLiteral("border-color: rgb(70, 70, 70); color: red;");
    QString checkBox = QStringLiteral("background-color: rgb(243, 243, 243); color: black;");
    // Holds two rules. The first is for QPushButton. The second, made by appending greyText, is a
    // :disabled rule with no type, which greys the text of any disabled widget the sheet reaches.
    QString treeButton = QStringLiteral("QPushButton{ color: white; } :disabled{ ") + greyText + QStringLiteral("}");
    QString rowButton = QStringLiteral("color: rgb(180, 180, 180);");
    QString selectedRow = QStringLiteral("background-color: rgb(70, 70, 70);");
    // Uses selectedRow, declared above it for the same reason as floatingDock.
    QString treeCell = selectedRow + QStringLiteral("color: white;");
    QString statusBar = QStringLiteral("background-color: rgb(136, 138, 133); color: black;");
} StyleSheet;

const QString TextMsg = QStringLiteral("Modified: ");
// QDir::separator gives the native separator, a slash on Unix and a backslash on Windows; Qt's own
// file classes also accept a slash on every platform.
const QString SeparatorFile = QString(QDir::separator());
const QString NameProgram = QStringLiteral("TIDLOX");
const QString MsgCorrectEnd = QStringLiteral("End");
const QString KeySave = QStringLiteral("*");
// The line-comment marker, the same in OpenFOAM dictionaries as in C++.
const QString KeyComment = QStringLiteral("//");
const QString CboStringDefault = QStringLiteral("-- Select --");
const QString Name_TitleEdit = QStringLiteral("Attributes");
const QString StringVersion = QStringLiteral("v2.3");
const QString EndFunc = QStringLiteral(");");
// Built from the member Separator, not the namespace name below, so Separator must be declared
// above it; the result is a semicolon followed by a line break.
const QString EndLine = QStringLiteral(";") + Separator.newLine;

const QStringList StringDelete_file = {QString(), QStringLiteral(" ")};
// Seven single characters: both kinds of bracket, the semicolon, the double quote and the equals
// sign.
const QStringList StringDelete_line = {QStringLiteral("("), QStringLiteral(")"), QStringLiteral("["),
                                       QStringLiteral("]"), QStringLiteral(";"), QStringLiteral("\""),
                                       QStringLiteral("=")};
};

/// The one instance, made on the first call.
const SharedConstants &sharedConstants();

namespace {
// The unnamed namespace gives each file that includes this header its own internal references,
// bound when that file's statics are set up. Binding the first of them calls sharedConstants(),
// which builds the object if no earlier call has. They are references, so every file reads the one
// object, not a copy.
const auto &NameClass = sharedConstants().NameClass;
const auto &NameFolder = sharedConstants().NameFolder;
const auto &NameFolder_PostProcessing = sharedConstants().NameFolder_PostProcessing;
const auto &AccessibleName = sharedConstants().AccessibleName;
const auto &KeysMsg = sharedConstants().KeysMsg;
const auto &Separator = sharedConstants().Separator;
const auto &Extension = sharedConstants().Extension;
const auto &BoundaryName = sharedConstants().BoundaryName;
const auto &BoundaryValue = sharedConstants().BoundaryValue;
const auto &NameVar = sharedConstants().NameVar;
const auto &TypeMeshValues = sharedConstants().TypeMeshValues;
const auto &SpaceMeshValues = sharedConstants().SpaceMeshValues;
const auto &ExecTypeValues = sharedConstants().ExecTypeValues;
const auto &BoolValues = sharedConstants().BoolValues;
const auto &EffectAccordionValues = sharedConstants().EffectAccordionValues;
const auto &Units = sharedConstants().Units;
const auto &UserMsg = sharedConstants().UserMsg;
const auto &CodeExec = sharedConstants().CodeExec;
const auto &DataTree = sharedConstants().DataTree;
const auto &ObjectNames = sharedConstants().ObjectNames;
const auto &TypeNamesSolvers = sharedConstants().TypeNamesSolvers;
const auto &Colors = sharedConstants().Colors;
const auto &StyleSheet = sharedConstants().StyleSheet;
// The single strings are bound the same way as the groups. const auto & keeps them references to
// the members, so EndLine here is the member built above from Separator.
const auto &TextMsg = sharedConstants().TextMsg;
const auto &SeparatorFile = sharedConstants().SeparatorFile;
const auto &NameProgram = sharedConstants().NameProgram;
const auto &MsgCorrectEnd = sharedConstants().MsgCorrectEnd;
const auto &KeySave = sharedConstants().KeySave;
const auto &KeyComment = sharedConstants().KeyComment;
const auto &CboStringDefault = sharedConstants().CboStringDefault;
const auto &Name_TitleEdit = sharedConstants().Name_TitleEdit;
const auto &StringVersion = sharedConstants().StringVersion;
const auto &EndFunc = sharedConstants().EndFunc;
const auto &EndLine = sharedConstants().EndLine;
const auto &StringDelete_file = sharedConstants().StringDelete_file;
const auto &StringDelete_line = sharedConstants().StringDelete_line;
} // namespace
