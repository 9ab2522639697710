// The project model without OpenFOAM utilities: the project file, the
// setters and roles, the recent-projects list, creating the case folders,
// the log, the programs it starts and the clean (its script is plain shell).
// Opening a case as it is found: tst_ProcessProjectLoad.

#include "FileBlockMeshDict.h"
#include "GoldenFile.h"
#include "HostileFiles.h"
#include "MessageRecorder.h"
#include "ProcessProject.h"
#include "ProjectTestKit.h"
#include "SharedConstants.h"
#include "ShellCommand.h"
#include "StepContract.h"

#include <QDir>
#include <QRandomGenerator>
#include <QFileInfo>
#include <QScopeGuard>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QtTest>

#include <functional>
#include <map>

using ProjectTestKit::listTree;
using ProjectTestKit::NewProject;
using ProjectTestKit::objectCount;

namespace {

// Golden files live under the data folder given at build time; the macro is joined to "/project/"
// by literal concatenation, so it must expand to a string literal.
const QString DataDir = QStringLiteral(TIDLOX_TEST_DATA_DIR "/project/");
// The tests expect this folder to be accepted as an OpenFOAM folder: loadPathOpenFoam returns 0
// for it, while "/nowhere", which lacks etc/bashrc, is refused.
const QString OpenFoamDir = QStringLiteral(TIDLOX_OPENFOAM_DIR);

// What the model holds for a project-file key.
QString valueOf(const ProcessProject &p, const QString &key)
{
    // The map is rebuilt on each call, and every lambda reads p by reference. A key listed here
    // reads the matching setting of the model; any other key is taken as a boundary role.
    const std::map<QString, std::function<QString()>> getters = {
        {"filenameProject", [&] { return p.filenameProject(); }},
        {"author", [&] { return p.author(); }},
        {"email", [&] { return p.email(); }},
        {"dateCreated", [&] { return p.dateCreated(); }},
        {"description", [&] { return p.description(); }},
        {"spaceMesh", [&] { return p.spaceMesh(); }},
        {"typeMesh", [&] { return p.typeMesh(); }},
        {"executionType", [&] { return p.executionType(); }},
        {"pathOpenFoam", [&] { return p.pathOpenFoam(); }},
        {"binParaview", [&] { return p.binParaview(); }},
    };
    const auto getter = getters.find(key);
    // Roles such as "inlet" or "front2" are looked up in mapBoundaryName. The rows expect an empty
    // string for a role the model does not hold, as with "sides".
    return getter != getters.end() ? getter->second() : p.mapBoundaryName.value(key);
}

} // namespace

// Each slot runs as a separate test function. A slot ending in _data supplies the rows that QTest
// feeds, one at a time, to the slot of the same name without the suffix.
class tst_ProcessProject : public QObject
{
    Q_OBJECT

private slots:
    void newProjectMakesFoldersAndFileOnly();
    void createFailsInExistingFolder();
    void folderIsAbsoluteAndNamed_data();
    void folderIsAbsoluteAndNamed();
    void projectFileLines_data();
    void projectFileLines();
    void openFoamFolderNeedsConsent_data();
    void openFoamFolderNeedsConsent();
    void chosenOpenFoamFolderIsConfirmed();
    void projectFileKeepsItsBytes();
    void longValueIsCut_data();
    void longValueIsCut();
    void setters_data();
    void setters();
    void rolesReplaceTheRoleLines();
    void roleQueries_data();
    void roleQueries();
    void recentProjects_data();
    void recentProjects();
    void longRecentListGivesTheNewest();
    void constructionWritesNothing();
    void programStartsDetachedWithOneArgument();
    void writeLog_data();
    void writeLog();
    void refusedLogStillShowsTheReports_data();
    void refusedLogStillShowsTheReports();
    void cleanOnDynamicMeshKeepsTheTenRoles();
    void cleanRemovesLinksNotWhatTheyPointTo();
    void cleanLeavesAMeshOutsideTheProject_data();
    void cleanLeavesAMeshOutsideTheProject();
    void damagedProjectFileIsNamed_data();
    void damagedProjectFileIsNamed();
    void cleanWithoutOpenFoamFolderIsRefused();
};

// The 21 lines of a new project's file, and no dictionary written yet.
void tst_ProcessProject::newProjectMakesFoldersAndFileOnly()
{
    // NewProject makes a project named flume1 in a temporary folder and records in created whether
    // createProject succeeded. Every test below checks created before relying on the fixture.
    NewProject fixture;
    QVERIFY(fixture.created);
    // The whole text of the new project file has to match the golden file byte for byte.
    COMPARE_GOLDEN_FILE(fixture.fileText(), DataDir + QStringLiteral("newProject.foam.golden"));
    // The tree shows the folders and flume1.foam only. No dictionary is written until something
    // saves it.
    QCOMPARE(listTree(fixture.folder), QStringList({"0.orig/", "constant/", "constant/polyMesh/",
                                                    "constant/triSurface/", "flume1.foam", "system/"}));
    // The count is pinned at 26, so a change in what objectCount finds for a new project shows up
    // here.
    QCOMPARE(objectCount(*fixture.project), 26);
}

void tst_ProcessProject::createFailsInExistingFolder()
{
    NewProject fixture;
    QVERIFY(fixture.created);
    ProcessProject again(fixture.folder);
    // The folder already exists, so a second createProject returns 0.
    QCOMPARE(again.createProject(), 0);
    // The parent folder "missing" does not exist. Creation fails, and the next line proves that no
    // parent folder was made along the way.
    ProcessProject noParent(fixture.dir.filePath(QStringLiteral("missing/flume2")));
    QCOMPARE(noParent.createProject(), 0);
    QVERIFY(!QFileInfo::exists(fixture.dir.filePath(QStringLiteral("missing"))));
}

void tst_ProcessProject::folderIsAbsoluteAndNamed_data()
{
    QTest::addColumn<QString>("workingFolder"); // below the temporary folder
    QTest::addColumn<QString>("given");
    QTest::addColumn<QString>("folder"); // below the temporary folder
    QTest::addColumn<QString>("name");

    // "/cases/flume1/" is the project flume1, not a project without a name.
    QTest::newRow("trailing separator") << "" << "<tmp>/flume1/" << "flume1" << "flume1";
    // The "x/.." and trailing "." segments collapse, so the name is still flume1 and not "." or
    // "x".
    QTest::newRow("dot segments") << "" << "<tmp>/x/../flume1/." << "flume1" << "flume1";
    // "cd flume1 && tidlox flume1.foam" once made a project named "." with a file "..foam".
    QTest::newRow("the working folder") << "flume1" << "." << "flume1" << "flume1";
    // A relative path beginning with "-" is resolved against the working folder, and the "-" stays
    // part of the project's name.
    QTest::newRow("relative, starting with -") << "" << "-flume" << "-flume" << "-flume";
}

void tst_ProcessProject::folderIsAbsoluteAndNamed()
{
    QFETCH(QString, workingFolder);
    QFETCH(QString, given);
    QFETCH(QString, folder);
    QFETCH(QString, name);

    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("flume1")));
    const QString before = QDir::currentPath();
    // The guard puts the working folder back even when a QVERIFY below returns early.
    const auto back = qScopeGuard([&before] { QDir::setCurrent(before); });
    QVERIFY(QDir::setCurrent(dir.filePath(workingFolder)));
    // The "<tmp>" placeholder becomes the temporary folder, so absolute rows and relative rows
    // share one table.
    ProcessProject project(QString(given).replace(QStringLiteral("<tmp>"), dir.path()));
    // The working folder is restored right after construction. The comparisons below can then pass
    // only if the model turned the given path into an absolute one while it was being built.
    QDir::setCurrent(before);

    QCOMPARE(project.filenameProject(), name);
    QCOMPARE(project.pathGlobalProject(), dir.filePath(folder));
    QCOMPARE(project.pathFileProject(), dir.filePath(folder + QLatin1Char('/') + name + QStringLiteral(".foam")));
    QCOMPARE(project.pathFileExecLog(), dir.filePath(folder + QStringLiteral("/TIDlox.log")));
    // Construction writes nothing: no project file, in the folder or beside it.
    QCOMPARE(QDir(dir.filePath(folder)).entryList(QDir::Files | QDir::Hidden), QStringList());
    // filter(".foam") matches any entry whose name merely contains ".foam". A stray "..foam"
    // beside the folder would therefore make this fail.
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).filter(".foam"),
             QStringList());
}

void tst_ProcessProject::projectFileLines_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("expected");
    // boxes holds the number of message boxes that MessageRecorder catches while the file is read.
    QTest::addColumn<int>("boxes");

    // Only the first "=" separates the key from its value, so "description=a=b" yields "a=b".
    QTest::newRow("value is all after the first =") << "description=a=b" << "description" << "a=b" << 0;
    QTest::newRow("line without =") << "author Ana" << "author" << "" << 0;
    // The appended line comes after the file's own line. An empty value leaves the setting at
    // "Serial" instead of clearing it.
    QTest::newRow("empty value keeps the setting") << "executionType=" << "executionType" << "Serial" << 0;
    // The project name comes from the folder, so a filenameProject line in the file cannot rename
    // it.
    QTest::newRow("filenameProject does not rename") << "filenameProject=other" << "filenameProject" << "flume1"
                                                     << 0;
    // Values are compared case-sensitively: "2d" is rejected and the new project's "3D" stays.
    QTest::newRow("mesh value in lower case") << "spaceMesh=2d" << "spaceMesh" << "3D" << 0;
    QTest::newRow("dynamic role") << "front2=wallB" << "front2" << "wallB" << 0;
    QTest::newRow("unknown role") << "sides=wall" << "sides" << "" << 0;
    // A folder without etc/bashrc is refused with exactly one box and leaves pathOpenFoam empty.
    QTest::newRow("OpenFOAM folder without bashrc") << "pathOpenFoam=/nowhere" << "pathOpenFoam" << "" << 1;
    // Not confirmed on this computer: not used, and the model asks nothing.
    QTest::newRow("OpenFOAM folder") << "pathOpenFoam=" + OpenFoamDir << "pathOpenFoam" << "" << 0;
    // A trailing CR is stripped from the value, so a file written with CR LF reads the same as one
    // written with LF.
    QTest::newRow("CR LF line end") << "author=Ana\r" << "author" << "Ana" << 0;
    QTest::newRow("role with CR LF line end") << "inlet=paddle\r" << "inlet" << "paddle" << 0;
}

// Each line is appended to a new project's file, which is then read back.
void tst_ProcessProject::projectFileLines()
{
    QFETCH(QString, line);
    QFETCH(QString, key);
    QFETCH(QString, expected);
    QFETCH(int, boxes);

    NewProject fixture;
    QVERIFY(fixture.created);
    // The line is appended to the end, so it follows the fixture's own line for the same key and
    // overrides it, except where the rows show it does not.
    QVERIFY(GoldenFile::write(fixture.project->pathFileProject(), fixture.fileText() + line + "\n"));
    MessageRecorder recorder;
    // The consent record named here is never written, so nothing is confirmed. That is why the
    // OpenFoamDir row reads an empty path and shows no box.
    ProcessProject reader(fixture.folder, nullptr, ProgramConsent(fixture.dir.filePath("confirmed.dat")));
    reader.loadFileProject();
    QCOMPARE(valueOf(reader, key), expected);
    QCOMPARE(recorder.boxes.size(), boxes);
}

void tst_ProcessProject::openFoamFolderNeedsConsent_data()
{
    QTest::addColumn<QString>("recorded"); // the consent record before; <of> is the folder
    QTest::addColumn<bool>("answer");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<bool>("awaiting");
    QTest::addColumn<QString>("recordedAfter");

    // An openfoam entry for this very folder lets the path be used directly, and nothing awaits an
    // answer.
    QTest::newRow("confirmed on this computer") << "openfoam=<of>\n" << false << "<of>" << false << "openfoam=<of>\n";
    QTest::newRow("accepted") << "" << true << "<of>" << true << "openfoam=<of>\n";
    QTest::newRow("declined") << "" << false << "" << true << "";
    // Consent is recorded per folder: a confirmation for /opt/of says nothing about OpenFoamDir.
    QTest::newRow("another folder confirmed") << "openfoam=/opt/of\n" << false << "" << true << "openfoam=/opt/of\n";
    // A paraview entry for the same path does not count as OpenFOAM consent. Accepting appends an
    // openfoam line after it and keeps the paraview line.
    QTest::newRow("confirmed as ParaView only") << "paraview=<of>\n" << true << "<of>" << true
                                                << "paraview=<of>\nopenfoam=<of>\n";
}

// A project file from elsewhere names the folder whose etc/bashrc every
// utility sources: it is used only once confirmed here. The model asks
// nothing itself; it says which folder awaits the user's answer.
void tst_ProcessProject::openFoamFolderNeedsConsent()
{
    QFETCH(QString, recorded);
    QFETCH(bool, answer);
    QFETCH(QString, stored);
    QFETCH(bool, awaiting);
    QFETCH(QString, recordedAfter);
    // withFolder puts the real folder in place of "<of>" in a record, in a stored path or in an
    // expected record.
    const auto withFolder = [](QString text) { return text.replace(QStringLiteral("<of>"), OpenFoamDir); };

    NewProject fixture;
    QVERIFY(fixture.created);
    const QString record = fixture.dir.filePath(QStringLiteral("confirmedPrograms.dat"));
    // For rows with an empty record, no record file exists at all before reading.
    if (!recorded.isEmpty())
        QVERIFY(GoldenFile::write(record, withFolder(recorded)));
    // saveVarFile writes the pathOpenFoam line into the project file without going through
    // consent, just as a file copied from elsewhere would hold it.
    fixture.project->saveVarFile(OpenFoamDir, QStringLiteral("pathOpenFoam"));

    MessageRecorder recorder;
    ProcessProject reader(fixture.folder, nullptr, ProgramConsent(record));
    reader.loadFileProject();
    QCOMPARE(reader.openFoamAwaitingConsent(), awaiting ? OpenFoamDir : QString());
    // Not used before the answer.
    QCOMPARE(reader.pathOpenFoam().isEmpty(), awaiting);
    if (awaiting && answer)
        QCOMPARE(reader.acceptOpenFoamFolder(), 0);
    QCOMPARE(reader.pathOpenFoam(), withFolder(stored));
    // A decline is simply the absence of any accept call, so the folder still awaits an answer
    // afterwards.
    QCOMPARE(reader.openFoamAwaitingConsent(), awaiting && !answer ? OpenFoamDir : QString());
    QCOMPARE(recorder.boxes.size(), 0);
    // The record changes only through acceptance. A decline, or a folder that was already
    // confirmed, leaves its bytes as they were.
    QCOMPARE(GoldenFile::read(record), withFolder(recordedAfter));
    // Without a folder no step starts.
    QCOMPARE(reader.commandFoam({QStringLiteral("blockMesh")}).environmentScript.isEmpty(), stored.isEmpty());

    // A second opening awaits nothing more when it was accepted.
    ProcessProject again(fixture.folder, nullptr, ProgramConsent(record));
    again.loadFileProject();
    // An accepted or already confirmed folder is used at once on the next opening. A declined one
    // is asked about again.
    QCOMPARE(again.openFoamAwaitingConsent().isEmpty(), !stored.isEmpty());
    QCOMPARE(again.pathOpenFoam(), withFolder(stored));
}

// The preferences store the user's own choice: it needs no question later.
void tst_ProcessProject::chosenOpenFoamFolderIsConfirmed()
{
    NewProject fixture;
    QVERIFY(fixture.created);
    const QString record = fixture.dir.filePath(QStringLiteral("confirmedPrograms.dat"));
    ProcessProject chooser(fixture.folder, nullptr, ProgramConsent(record));
    // Passing true as the second argument saves the path and records consent immediately. The next
    // line checks the exact record line this writes.
    QCOMPARE(chooser.loadPathOpenFoam(OpenFoamDir, true), 0);
    QCOMPARE(GoldenFile::read(record), "openfoam=" + OpenFoamDir + "\n");

    MessageRecorder recorder;
    ProcessProject reader(fixture.folder, nullptr, ProgramConsent(record));
    reader.loadFileProject();
    // The second model finds the folder in the record, so it uses it without asking and without a
    // box.
    QCOMPARE(reader.pathOpenFoam(), OpenFoamDir);
    QVERIFY(recorder.boxes.isEmpty());
}

// A project file from another system: CR LF line ends and a description in
// Latin-1. Opening reads it as if it had LF and writes nothing; a changed
// value rewrites its own line only, every other byte stays.
void tst_ProcessProject::projectFileKeepsItsBytes()
{
    NewProject fixture;
    QVERIFY(fixture.created);
    ProcessProject &p = *fixture.project;
    // blockMeshDict's save is made first so that opening has nothing of its own to correct.
    QCOMPARE(p.blockMeshDict->save(), 0); // a 3D mesh: opening stores "spaceMesh=3D" again
    // The description holds the single byte 0xE9, which is "é" in Latin-1 but not valid UTF-8, and
    // every line ends in CR LF.
    const QByteArray original = "TIDLOX v2.3\r\n\r\n" + QByteArray(50, '-') + "\r\nfilenameProject=flume1\r\n"
                                "author=Ana\r\nemail=\r\ndateCreated=\r\ndescription=caf\xe9 au lait\r\n"
                                "spaceMesh=3D\r\ntypeMesh=static\r\nexecutionType=Parallel\r\n"
                                "pathOpenFoam=\r\nbinParaview=/opt/pv\r\n\r\n"
                                "---------------- Patches ------------------------\r\n"
                                "inlet=paddle\r\noutlet=beach\r\nfront=sideA\r\nback=sideB\r\nbottom=floor\r\ntop=sky\r\n";
    QFile file(p.pathFileProject());
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(original), qint64(original.size()));
    file.close();
    // An old modification time is set deliberately, so any rewrite during opening would show up as
    // a changed lastModified.
    const QDateTime written(QDate(2020, 1, 2), QTime(3, 4));
    // setFileTime requires an open file, so the file is reopened just to set the time.
    QVERIFY(file.open(QIODevice::ReadWrite) && file.setFileTime(written, QFileDevice::FileModificationTime));
    file.close();

    MessageRecorder recorder;
    QString failedName;
    std::unique_ptr<ProcessProject> opened = fixture.reopened(&failedName);
    QCOMPARE(fixture.loadResult, 0);
    QCOMPARE(opened->author(), QStringLiteral("Ana"));
    // The Latin-1 byte is read as "é", without a replacement character.
    QCOMPARE(opened->description(), QStringLiteral("caf\u00e9 au lait"));
    QCOMPARE(opened->executionType(), QStringLiteral("Parallel"));
    QCOMPARE(opened->binParaview(), QStringLiteral("/opt/pv"));
    QCOMPARE(opened->mapBoundaryName.value(QStringLiteral("top")), QStringLiteral("sky"));
    QVERIFY(!opened->isEmptyMapBoundary());
    QVERIFY(recorder.boxes.isEmpty());
    // An unchanged time, together with the unchanged bytes below, proves that opening wrote
    // nothing.
    QCOMPARE(QFileInfo(p.pathFileProject()).lastModified(), written);
    QFile reread(p.pathFileProject());
    QVERIFY(reread.open(QIODevice::ReadOnly));
    QCOMPARE(reread.readAll(), original);
    reread.close();

    // Changing one setting rewrites only its own line. The new line keeps the CR LF ending, and
    // every other byte, including the Latin-1 one, stays the same.
    opened->loadSpaceMesh(QStringLiteral("2D"), true);
    QVERIFY(reread.open(QIODevice::ReadOnly));
    QCOMPARE(reread.readAll(), QByteArray(original).replace("spaceMesh=3D\r\n", "spaceMesh=2D\r\n"));
}

void tst_ProcessProject::longValueIsCut_data()
{
    QTest::addColumn<QString>("added"); // lines after the description line, <long> a long value
    QTest::addColumn<QString>("box");

    // In this row no line is added: only the description line of the file itself is too long.
    QTest::newRow("one long value")
        << "" << "WARNING!! The value of \"description\" in the project file is longer than 4096 characters; only its "
                 "first 4096 are kept.";
    // Each key is named once, in one box: a file edited by hand may repeat a key.
    QTest::newRow("a key twice and another")
        << "description=<long>\nauthor=<long>\nnotASetting=<long>\n"
        << "WARNING!! The values of \"description\", \"author\" in the project file are longer than 4096 "
           "characters; only their first 4096 are kept.";
}

void tst_ProcessProject::longValueIsCut()
{
    QFETCH(QString, added);
    QFETCH(QString, box);
    NewProject fixture;
    QVERIFY(fixture.created);
    // 10 * 1024 * 1024 gives 10,485,760 characters, far above the 4096 that are kept.
    const QString description(10 * 1024 * 1024, QLatin1Char('d'));
    // The fixture's empty "description=" line is replaced by the long one, and the added lines
    // follow it with each "<long>" filled in.
    QVERIFY(GoldenFile::write(fixture.project->pathFileProject(),
                              fixture.fileText().replace("description=\n", "description=" + description + "\n"
                                                                                + QString(added).replace("<long>", description))));
    const QByteArray before = GoldenFile::read(fixture.project->pathFileProject()).toUtf8();

    MessageRecorder recorder;
    ProcessProject reader(fixture.folder);
    reader.loadFileProject();
    // Only the first MaximumValueLength characters survive. The box text gives that limit as 4096.
    QCOMPARE(reader.description(), description.left(ProcessProject::MaximumValueLength));
    QCOMPARE(recorder.texts(), QStringList(box));
    // The value is cut only in memory: the file keeps its full ten megabytes.
    QCOMPARE(GoldenFile::read(fixture.project->pathFileProject()).toUtf8(), before);
}

void tst_ProcessProject::setters_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("stored");
    // An empty fileLine means that the setter must leave the project file byte for byte as it was.
    QTest::addColumn<QString>("fileLine"); // empty: the file is not changed
    QTest::addColumn<QString>("box");

    const QString noBashrc = QStringLiteral("ERROR!! The file does not exist\n(/nowhere/etc/bashrc)");
    const QString lineBreak = QStringLiteral("ERROR!! A path holding a line break cannot be stored in the project file.");
    QTest::newRow("author") << "author" << "Ana" << "Ana" << "author=Ana" << "";
    // An empty author is ignored: nothing is stored, no box appears and the file is not changed.
    QTest::newRow("empty author is ignored") << "author" << "" << "" << "" << "";
    // "\n" and "\r\n" each become a single blank, so the value turns into "two lines here" and not
    // a value with two blanks.
    QTest::newRow("line breaks become blanks") << "description" << "two\nlines\r\nhere" << "two lines here"
                                               << "description=two lines here" << "";
    QTest::newRow("2D") << "spaceMesh" << "2D" << "2D" << "spaceMesh=2D" << "";
    QTest::newRow("2d is no mesh space") << "spaceMesh" << "2d" << "3D" << "" << "";
    // Mesh types are case-sensitive: "Dynamic" is rejected and "static" stays.
    QTest::newRow("Dynamic is no mesh type") << "typeMesh" << "Dynamic" << "static" << "" << "";
    QTest::newRow("Parallel") << "executionType" << "Parallel" << "Parallel" << "executionType=Parallel" << "";
    QTest::newRow("ParaView with a blank") << "binParaview" << "/opt/para view/paraview" << "/opt/para view/paraview"
                                           << "binParaview=/opt/para view/paraview" << "";
    // A path holding a line break is refused with a box, because written into the file it would
    // split into two lines.
    QTest::newRow("ParaView with a line break") << "binParaview" << "/opt/pv\n/paraview" << "" << "" << lineBreak;
    QTest::newRow("OpenFOAM folder without bashrc") << "pathOpenFoam" << "/nowhere" << "" << "" << noBashrc;
    QTest::newRow("OpenFOAM folder with a line break") << "pathOpenFoam" << "/opt\n/of" << "" << "" << lineBreak;
    QTest::newRow("OpenFOAM folder") << "pathOpenFoam" << OpenFoamDir << OpenFoamDir << "pathOpenFoam=" + OpenFoamDir
                                     << "";
}

void tst_ProcessProject::setters()
{
    QFETCH(QString, key);
    QFETCH(QString, value);
    QFETCH(QString, stored);
    QFETCH(QString, fileLine);
    QFETCH(QString, box);

    NewProject fixture;
    QVERIFY(fixture.created);
    ProcessProject &p = *fixture.project;
    const QString before = fixture.fileText();
    MessageRecorder recorder;
    int result = 0;
    // Every setter is called with true, which both stores the value and saves it to the project
    // file.
    const std::map<QString, std::function<void()>> setters = {
        {"author", [&] { p.loadAuthor(value, true); }},
        {"description", [&] { p.loadDescription(value, true); }},
        {"spaceMesh", [&] { p.loadSpaceMesh(value, true); }},
        {"typeMesh", [&] { p.loadTypeMesh(value, true); }},
        {"executionType", [&] { p.loadExecutionType(value, true); }},
        {"binParaview", [&] { p.loadBinParaview(value, true); }},
        {"pathOpenFoam", [&] { result = p.loadPathOpenFoam(value, true); }},
    };
    // at() throws for a key that has no setter, so only the keys listed in the rows can be used.
    setters.at(key)();

    QCOMPARE(valueOf(p, key), stored);
    QCOMPARE(recorder.texts(), box.isEmpty() ? QStringList() : QStringList{box});
    if (key == "pathOpenFoam")
        QCOMPARE(result, box.isEmpty() ? 0 : 1);
    if (fileLine.isEmpty()) {
        QCOMPARE(fixture.fileText(), before);
        return;
    }
    QStringList expected = before.split('\n');
    // QStringList::indexOf with a regular expression looks for an exact match of a whole line. The
    // new project's file holds one line for every key that is set here.
    const int index = expected.indexOf(QRegularExpression(key + "=.*"));
    // The expected file is the old text with only that key's line replaced, so any other change
    // the setter made to the file fails the comparison.
    expected[index] = fileLine;
    QCOMPARE(fixture.fileText(), expected.join('\n'));
    ProcessProject reader(fixture.folder);
    reader.loadFileProject();
    // A second model reads the file back, which proves that the saved line parses to the same
    // stored value.
    QCOMPARE(valueOf(reader, key), stored);
}

// The role lines of the file are replaced by the new assignment, which a
// second model reads back; a file rewritten whole keeps the dynamic roles.
void tst_ProcessProject::rolesReplaceTheRoleLines()
{
    NewProject fixture;
    QVERIFY(fixture.created);
    ProcessProject &p = *fixture.project;
    p.setMapBoundaryName_static("in", "out", "f", "b", "bottom", "top");
    // Setting the dynamic roles replaces the six static ones. The golden file shows the ten role
    // lines that result.
    p.setMapBoundaryName_dynamic("paddle", "beach", "frontA", "frontB", "backA", "backB", "floorA", "floorB",
                                 "skyA", "skyB");
    COMPARE_GOLDEN_FILE(fixture.fileText(), DataDir + QStringLiteral("dynamicRoles.foam.golden"));

    ProcessProject reader(fixture.folder);
    reader.loadFileProject();
    QCOMPARE(reader.mapBoundaryName, p.mapBoundaryName);
    // Ten entries means the static roles were dropped, not kept beside the dynamic ones.
    QCOMPARE(reader.mapBoundaryName.size(), 10);

    // An empty outlet leaves "outlet" out of the map, and the static assignment removes the
    // dynamic "front1" lines from the file.
    p.setMapBoundaryName_static("in", "", "f", "b", "bottom", "top");
    QVERIFY(!p.mapBoundaryName.contains("outlet"));
    QVERIFY(!fixture.fileText().contains("front1"));
}

void tst_ProcessProject::roleQueries_data()
{
    QTest::addColumn<QString>("typeMesh");
    QTest::addColumn<QStringList>("roles"); // role=patch
    QTest::addColumn<QString>("front");
    QTest::addColumn<QString>("back");
    QTest::addColumn<bool>("incomplete");
    QTest::addColumn<QStringList>("frontBack");

    const QStringList six = {"inlet=i", "outlet=o", "front=f", "back=b", "bottom=w", "top=t"};
    // Here front1 and front2 name the same patch "f", but back1 and back2 name different patches.
    const QStringList ten = {"inlet=i",  "outlet=o",  "front1=f", "front2=f", "back1=b1",
                             "back2=b2", "bottom1=w", "bottom2=w", "top1=t",  "top2=t"};
    QTest::newRow("static, all six") << "static" << six << "f" << "b" << false << QStringList{"f", "b"};
    // Without top the assignment counts as incomplete, yet front and back are still answered.
    QTest::newRow("static, no top") << "static" << QStringList(six.mid(0, 5)) << "f" << "b" << true << QStringList{"f", "b"};
    QTest::newRow("static, nothing") << "static" << QStringList() << "" << "" << true << QStringList();
    // On a static mesh the dynamic roles count for nothing: every query is empty and the
    // assignment is incomplete.
    QTest::newRow("static, dynamic roles") << "static" << ten << "" << "" << true << QStringList();
    // front gives "f", where both front lines name "f", and back gives "" where back1 and back2
    // differ. frontBackPatches lists all four lines, duplicates included.
    QTest::newRow("dynamic, all ten") << "dynamic" << ten << "f" << "" << false
                                      << QStringList{"f", "f", "b1", "b2"};
    QTest::newRow("dynamic, static roles") << "dynamic" << six << "" << "" << true << QStringList();
}

void tst_ProcessProject::roleQueries()
{
    QFETCH(QString, typeMesh);
    QFETCH(QStringList, roles);
    QFETCH(QString, front);
    QFETCH(QString, back);
    QFETCH(bool, incomplete);
    QFETCH(QStringList, frontBack);

    QTemporaryDir dir;
    // The project is never created, and every value below is loaded with false, so nothing is
    // written to disk.
    ProcessProject project(dir.path());
    project.loadTypeMesh(typeMesh, false);
    for (const QString &role : roles)
        project.loadMapBoundaryName(role.section('=', 0, 0), role.section('=', 1), false);
    QCOMPARE(project.getValueFront(), front);
    QCOMPARE(project.getValueBack(), back);
    QCOMPARE(project.isEmptyMapBoundary(), incomplete);
    QCOMPARE(project.frontBackPatches(), frontBack);
}

void tst_ProcessProject::recentProjects_data()
{
    // A null string means no recent-projects file exists. An empty string would instead mean a
    // file that exists but has no content.
    QTest::addColumn<QString>("before"); // null: no file
    QTest::addColumn<QString>("deleted"); // empty: this project is written instead
    QTest::addColumn<QString>("after");

    const QString me = QStringLiteral("<me>");
    QTest::newRow("no file yet") << QString() << "" << "<me>\n";
    QTest::newRow("added last") << "/a/a.foam\n" << "" << "/a/a.foam\n<me>\n";
    // A project that is already listed is moved to the end, because the last line is the newest
    // project.
    QTest::newRow("moved from the middle") << "/a/a.foam\n<me>\n/b/b.foam\n" << "" << "/a/a.foam\n/b/b.foam\n<me>\n";
    // Duplicates collapse to a single line, at the place where the newest mention puts it.
    QTest::newRow("listed once") << "<me>\n/a/a.foam\n<me>\n" << "" << "/a/a.foam\n<me>\n";
    QTest::newRow("deleted") << "/a/a.foam\n/b/b.foam\n/a/a.foam\n" << "/a/a.foam" << "/b/b.foam\n";
    QTest::newRow("UTF-8 path") << "/ä/ü.foam\n" << "" << "/ä/ü.foam\n<me>\n";
    // "/a/./a.foam" and "/a//a.foam" name the same file. Only the later spelling is kept, in its
    // own position.
    QTest::newRow("one project written two ways, listed once")
        << "/a/./a.foam\n/b/b.foam\n/a//a.foam\n" << "" << "/b/b.foam\n/a//a.foam\n<me>\n";
    // Deleting "/a/a.foam" also removes a line that spells the same path differently.
    QTest::newRow("deleted however it was written") << "/a/./a.foam\n/b/b.foam\n" << "/a/a.foam" << "/b/b.foam\n";
    // Lines no project file can be: they are neither listed nor kept.
    QTest::newRow("control characters dropped")
        << QStringLiteral("/a/a.foam\n/x\x01\x7f/x.foam\n/c/\x1b[31mc.foam\n") << "" << "/a/a.foam\n<me>\n";
    QTest::newRow("bytes that were no text dropped") << QStringLiteral("/b/\ufffd.foam\n/d/d.foam\n") << ""
                                                     << "/d/d.foam\n<me>\n";
    // Only absolute paths ending in ".foam" are kept.
    QTest::newRow("relative path or other file dropped") << "a/a.foam\n/b/b.txt\n/d/d.foam\n" << ""
                                                         << "/d/d.foam\n<me>\n";
    // The 30 control-character lines are dropped before the 20 newest are counted, so p0 keeps its
    // place.
    QTest::newRow("garbage takes no place among the newest 20")
        << QStringLiteral("/p0/p0.foam\n") + QString(30, QLatin1Char('x')).replace("x", "/\x03.foam\n") << ""
        << "/p0/p0.foam\n<me>\n";
    // 25 projects plus this one make 26. Keeping the newest 20 drops p1 to p6 and leaves p7 to p25
    // (19 lines) followed by this project.
    QString many;
    QString newest;
    for (int i = 1; i <= 25; ++i) {
        const QString line = QStringLiteral("/p%1/p%1.foam\n").arg(i);
        many += line;
        if (i > 6)
            newest += line;
    }
    QTest::newRow("the newest 20 kept") << many << "" << newest + "<me>\n";
}

void tst_ProcessProject::recentProjects()
{
    QFETCH(QString, before);
    QFETCH(QString, deleted);
    QFETCH(QString, after);

    QTemporaryDir dir;
    ProcessProject project(dir.filePath(QStringLiteral("flume1")));
    const QString path = dir.filePath(QStringLiteral("recentProject.dat"));
    // "<me>" in the rows stands for the absolute path of this model's project file, whether or not
    // the folder exists.
    const QString me = project.pathFileProject();
    if (!before.isNull())
        QVERIFY(GoldenFile::write(path, QString(before).replace("<me>", me)));
    if (deleted.isEmpty())
        project.writeRecentProject(path);
    else
        ProcessProject::deleteRecentProject(path, deleted);
    const QString expected = QString(after).replace("<me>", me);
    QCOMPARE(GoldenFile::read(path), expected);
    // loadRecentProject returns exactly the lines of the rewritten file, in the same order.
    QCOMPARE(ProcessProject::loadRecentProject(path), expected.split('\n', Qt::SkipEmptyParts));
}

// A list grown long by an older version: read in one pass, the newest
// projects once each, no line a path cannot be.
void tst_ProcessProject::longRecentListGivesTheNewest()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("recentProject.dat"));
    QString text;
    text.reserve(6 * 1024 * 1024);
    for (int i = 0; i < 100000; ++i)
        text += QStringLiteral("/cases/c%1/c%1.foam\n").arg(i % 1000);
    // A final line of one million "x" characters is not a path and must not take a place among the
    // newest.
    text += QString(1024 * 1024, QLatin1Char('x')) + QLatin1Char('\n');
    QVERIFY(GoldenFile::write(path, text));

    QStringList expected;
    for (int i = 980; i < 1000; ++i)
        expected.append(QStringLiteral("/cases/c%1/c%1.foam").arg(i));
    QCOMPARE(ProcessProject::loadRecentProject(path), expected);

    ProcessProject project(dir.filePath(QStringLiteral("flume1")));
    project.writeRecentProject(path);
    // Writing this project adds it as the newest entry and drops c980, the oldest one, so the list
    // stays at 20.
    QCOMPARE(GoldenFile::read(path), expected.mid(1).join('\n') + '\n' + project.pathFileProject() + '\n');
}

// The model of a folder writes nothing until it creates or loads the project.
void tst_ProcessProject::constructionWritesNothing()
{
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("case/0.orig")));
    const QStringList before = listTree(dir.path());
    ProcessProject project(dir.filePath(QStringLiteral("case")));
    // A folder tree listed before and after construction proves that building the model creates
    // and removes nothing.
    QCOMPARE(listTree(dir.path()), before);
}

// ParaView and the file manager get the project file or folder as one
// argument, however it is named, started in the project folder.
void tst_ProcessProject::programStartsDetachedWithOneArgument()
{
    QTemporaryDir dir;
    // A blank, a semicolon and "$(x)" in the folder name would split the argument or run a command
    // if the path passed through a shell.
    const QString folder = dir.filePath(QStringLiteral("flume 1;$(x)"));
    ProcessProject project(folder);
    // Here createProject returns 1 for success, unlike the 0 it returns for the refused folders
    // above.
    QCOMPARE(project.createProject(), 1);
    const QString program = dir.filePath(QStringLiteral("para view"));
    // The script writes its argument count and then each argument, each followed by "|", into
    // args.txt in whatever folder it was started in.
    QVERIFY(GoldenFile::write(program, "#!/bin/sh\nprintf '%s|' \"$#\" \"$@\" > args.txt\n"));
    // Only the owner may read and run the script, which is all a start needs.
    QVERIFY(QFile::setPermissions(program, QFile::ReadOwner | QFile::ExeOwner));

    QString error;
    QVERIFY(project.executeProcess(program, {project.pathFileProject()}, &error, {}));
    // The process runs detached, so QTRY_COMPARE polls until args.txt appears. Finding it in the
    // project folder shows that this was the working folder.
    QTRY_COMPARE(GoldenFile::read(folder + QStringLiteral("/args.txt")), "1|" + project.pathFileProject() + "|");
    QVERIFY(!project.executeProcess(dir.filePath(QStringLiteral("missing")), {}, &error, {}));
    // A missing program fails at once, and the error carries the system's text for a file that
    // does not exist.
    QCOMPARE(error, QStringLiteral("No such file or directory"));
}

void tst_ProcessProject::writeLog_data()
{
    QTest::addColumn<QString>("log");
    QTest::addColumn<QString>("message"); // "<folder>" stands for the project folder
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("logAfter");

    // With 51 line breaks, splitting at "\n" yields 52 pieces, the last of them empty.
    QString lines51; // 51 line breaks: 52 pieces
    for (int i = 1; i <= 51; ++i)
        lines51 += QStringLiteral("l%1\n").arg(i);
    const QString lines52 = lines51 + QStringLiteral("l52\n"); // 53 pieces
    QString last51;
    for (int i = 2; i <= 52; ++i)
        last51 += QStringLiteral("\nl%1").arg(i);

    // With a limit of 50, a log of 52 pieces is still shown whole. Adding one more line, in the
    // next row, makes l1 drop out of the pane.
    QTest::newRow("52 pieces shown whole") << lines51 << "" << lines51 + "\n" << lines51;
    QTest::newRow("53 pieces show 51 lines") << lines52 << "saved\n" << last51 + "\nsaved\n" << lines52 + "saved\n";
    // The pane shows the log tail, then a line break, then the message. Both the pane and the log
    // write the project folder as "~".
    QTest::newRow("folder written ~ twice")
        << "blockMesh\n" << "Modified: <folder>/system/g\nModified: <folder>/constant/g\n"
        << "blockMesh\n\nModified: ~/system/g\nModified: ~/constant/g\n"
        << "blockMesh\nModified: ~/system/g\nModified: ~/constant/g\n";
    // With an empty message the pane is "End\n" plus the line break and nothing more, and the log
    // gains nothing.
    QTest::newRow("empty message appends nothing") << "End\n" << "" << "End\n\n" << "End\n";
    // Without a log the tail is empty, so the pane reads "\nfirst". The new log holds just
    // "first".
    QTest::newRow("no log yet") << QString() << "first" << "\nfirst" << "first";
}

// The pane shows the tail before the message, then the message; the log gets
// the message appended with the project folder written "~".
void tst_ProcessProject::writeLog()
{
    QFETCH(QString, log);
    QFETCH(QString, message);
    QFETCH(QString, shown);
    QFETCH(QString, logAfter);

    NewProject fixture;
    QVERIFY(fixture.created);
    ProcessProject &p = *fixture.project;
    if (!log.isNull())
        QVERIFY(GoldenFile::write(p.pathFileExecLog(), log));
    QTextBrowser browser;
    // The stale text must be gone afterwards: the pane is replaced, not added to.
    browser.setPlainText(QStringLiteral("stale"));
    const QString text = p.writeLog(&browser, QString(message).replace("<folder>", p.pathGlobalProject()), 50);
    QCOMPARE(text, shown);
    QCOMPARE(browser.toPlainText(), shown);
    // After writing, the pane is scrolled to its last line.
    QCOMPARE(browser.verticalScrollBar()->value(), browser.verticalScrollBar()->maximum());
    QCOMPARE(GoldenFile::read(p.pathFileExecLog()), logAfter);
}

void tst_ProcessProject::refusedLogStillShowsTheReports_data()
{
    QTest::addColumn<int>("kind"); // in HostileFiles::kinds()
    const QList<HostileFiles::Kind> kinds = HostileFiles::kinds();
    // Each kind of hostile log file gets its own row, named after the kind.
    for (int k = 0; k < kinds.size(); ++k)
        QTest::newRow(kinds.at(k).name) << k;
}

// A log the window may not write is named once in the pane, and the reports
// given since still reach it, newest last; none is waited on.
void tst_ProcessProject::refusedLogStillShowsTheReports()
{
    QFETCH(int, kind);
    const HostileFiles::Kind hostile = HostileFiles::kinds().at(kind);
    NewProject fixture;
    QVERIFY(fixture.created);
    ProcessProject &p = *fixture.project;
    // makeOutside prepares a folder outside the project. Its contents are taken before the run, so
    // the last check can show that none of it changed.
    const QString outside = HostileFiles::makeOutside(fixture.dir.path());
    QVERIFY(hostile.make(p.pathFileExecLog(), outside));
    const QString before = HostileFiles::contents(outside);

    QTextBrowser browser;
    // The first report is given with the full project folder, the second already with "~". Both
    // must come out written with "~".
    p.writeLog(&browser, QStringLiteral("Saved: ") + p.pathGlobalProject() + QStringLiteral("/system/g\n"), 50);
    p.loadLog(&browser);
    const QString text = p.writeLog(&browser, QStringLiteral("Saved: ~/constant/g\n"), 50);
    // The refusal is the text reasonFor gives for this kind, with the project folder written "~".
    // It has to appear once, before the note that reports are not logged.
    const QString refusal =
        HostileFiles::reasonFor(hostile.writeReason, p.pathFileExecLog(), outside).replace(p.pathGlobalProject(), "~");
    QCOMPARE(text, refusal + UserMsg.reportsNotLogged + QStringLiteral("\nSaved: ~/system/g\nSaved: ~/constant/g\n"));
    QCOMPARE(browser.toPlainText(), text);
    QCOMPARE(HostileFiles::contents(outside), before);
}

// A clean leaves the project file as it is (another program's change to it
// stays); written whole afterwards on a dynamic mesh, the ten role lines
// survive, or the next load would lose the roles.
void tst_ProcessProject::cleanOnDynamicMeshKeepsTheTenRoles()
{
    NewProject fixture;
    QVERIFY(fixture.created);
    ProcessProject &p = *fixture.project;
    QCOMPARE(p.loadPathOpenFoam(OpenFoamDir, true), 0);
    p.loadAuthor("Ana", true);
    p.loadSpaceMesh("2D", true);
    p.loadTypeMesh("dynamic", true);
    p.setMapBoundaryName_dynamic("paddle", "beach", "frontA", "frontB", "backA", "backB", "floorA", "floorB",
                                 "skyA", "skyB");
    QDir folder(fixture.folder);
    // The clean is expected to remove "0", "0.5" and "processor0". The tree checked at the end
    // shows that they are gone.
    QVERIFY(folder.mkpath("0/uniform") && folder.mkpath("0.5") && folder.mkpath("processor0/0"));
    // The old log is written first. The final tree holds no TIDlox.log, so the clean removes it as
    // well.
    QVERIFY(p.execLog().append("old output\n"));

    const QString before = fixture.fileText();
    MessageRecorder recorder;
    const StepResult result = p.cleanCaseFoam(nullptr, nullptr);
    QVERIFY2(result.success, qPrintable(result.text));
    QCOMPARE(result.text, QStringLiteral("cleanCase End"));
    // The box repeats the step's text with "OK!! " in front of it.
    QCOMPARE(recorder.texts(), QStringList{"OK!! cleanCase End"});
    // The clean itself does not touch the project file.
    QCOMPARE(fixture.fileText(), before);
    // createFileProject writes the whole file again. The golden file shows that the ten dynamic
    // role lines are in it, with the OpenFOAM folder written as "<openfoam>".
    QVERIFY(p.createFileProject());
    COMPARE_GOLDEN_FILE(fixture.fileText().replace(OpenFoamDir, "<openfoam>"),
                        DataDir + QStringLiteral("dynamicAfterClean.foam.golden"));
    QCOMPARE(listTree(fixture.folder), QStringList({"0.orig/", "constant/", "constant/polyMesh/",
                                                    "constant/triSurface/", "flume1.foam", "system/"}));
}

// What a clean removes may be links to folders outside the project: each
// goes as a link, and nothing it pointed to changes.
void tst_ProcessProject::cleanRemovesLinksNotWhatTheyPointTo()
{
    NewProject fixture;
    QVERIFY(fixture.created);
    ProcessProject &p = *fixture.project;
    QCOMPARE(p.loadPathOpenFoam(OpenFoamDir, true), 0);
    const QString outside = fixture.dir.filePath(QStringLiteral("outside"));
    QVERIFY(ProjectTestKit::writeSentinelTree(outside));
    const QStringList before = ProjectTestKit::snapshot(outside);
    const QDir folder(fixture.folder);
    // Two entries point into one folder, zero, and two more share results. A link also takes the
    // place of a single mesh file.
    const QList<QPair<QString, QString>> links = {{"0", "zero"},
                                                  {"0.5", "zero/inner"},
                                                  {"processor0", "results"},
                                                  {"postProcessing", "results"},
                                                  {"constant/polyMesh/points", "notes.txt"}};
    for (const auto &link : links)
        QVERIFY(QFile::link(outside + QLatin1Char('/') + link.second, folder.filePath(link.first)));

    MessageRecorder recorder;
    const StepResult result = p.cleanCaseFoam(nullptr, nullptr);
    QVERIFY2(result.success, qPrintable(result.text));
    // The new log names each link and where it led.
    QCOMPARE(listTree(fixture.folder), QStringList({"0.orig/", "TIDlox.log", "constant/", "constant/polyMesh/",
                                                    "constant/triSurface/", "flume1.foam", "system/"}));
    QStringList said;
    // The log names the links in sorted path order, not in the order in which they were made.
    for (const auto &link : QList<QPair<QString, QString>>{{"0", "zero"},
                                                           {"0.5", "zero/inner"},
                                                           {"constant/polyMesh/points", "notes.txt"},
                                                           {"postProcessing", "results"},
                                                           {"processor0", "results"}})
        said.append(link.first + " was a link to <outside>/" + link.second
                    + ": the link was removed; what it leads to stays as it was.");
    // The outside path is written "<outside>" so that the comparison does not depend on the
    // temporary folder.
    QCOMPARE(GoldenFile::read(p.pathFileExecLog()).replace(outside, "<outside>"), said.join('\n') + '\n');
    QCOMPARE(ProjectTestKit::snapshot(outside), before);
}

void tst_ProcessProject::cleanLeavesAMeshOutsideTheProject_data()
{
    QTest::addColumn<QString>("linked"); // the entry that is a link to a folder outside the project
    QTest::newRow("constant") << "constant";
    QTest::newRow("constant/polyMesh") << "constant/polyMesh";
}

// A linked constant (a mesh shared by several cases) is no part of the
// project: cleanCase, which empties constant/polyMesh, never reaches it, and
// the log says why it stayed. The rest is cleaned; a plain file named like a
// processor folder is the user's and stays.
void tst_ProcessProject::cleanLeavesAMeshOutsideTheProject()
{
    QFETCH(QString, linked);
    NewProject fixture;
    QVERIFY(fixture.created);
    ProcessProject &p = *fixture.project;
    QCOMPARE(p.loadPathOpenFoam(OpenFoamDir, true), 0);
    const QDir folder(fixture.folder);
    // The shared folder is named after the last part of the linked entry, so it is either
    // shared/constant or shared/polyMesh.
    const QString shared = fixture.dir.filePath(QStringLiteral("shared/") + QFileInfo(linked).fileName());
    // When constant itself is linked, the mesh files sit one level deeper, in polyMesh.
    const QString mesh = linked == "constant" ? shared + "/polyMesh" : shared;
    QVERIFY(QDir().mkpath(mesh));
    for (const QString &name : {"points", "faces", "owner", "neighbour", "boundary"})
        QVERIFY(GoldenFile::write(mesh + "/" + name, QStringLiteral("shared %1\n").arg(name)));
    // The real folder is removed first, so the link can take its name.
    QVERIFY(QDir(folder.filePath(linked)).removeRecursively());
    QVERIFY(QFile::link(shared, folder.filePath(linked)));
    QVERIFY(folder.mkpath("0.5") && folder.mkpath("processor1/0") && folder.mkpath("postProcessing"));
    // "processor0" is a plain file, not a folder. It holds the user's notes and must survive the
    // clean.
    QVERIFY(GoldenFile::write(folder.filePath("processor0"), QStringLiteral("my notes\n")));
    const QStringList before = ProjectTestKit::snapshot(fixture.dir.filePath("shared"));

    MessageRecorder recorder;
    const StepResult result = p.cleanCaseFoam(nullptr, nullptr);
    QVERIFY2(result.success, qPrintable(result.text));
    const QString line = QStringLiteral("Clean left ") + linked
                         + QStringLiteral(" as it is: it leads out of the project, to ") + shared
                         + QStringLiteral(", and nothing outside the project is removed.");
    // The step's text is "cleanCase End", followed on a new line by the note that names the entry
    // left alone.
    QCOMPARE(result.text, QStringLiteral("cleanCase End\n") + line);
    QCOMPARE(ProjectTestKit::snapshot(fixture.dir.filePath("shared")), before);
    // The link itself stays in place and still points to the shared folder.
    QCOMPARE(QFileInfo(folder.filePath(linked)).symLinkTarget(), shared);
    QCOMPARE(GoldenFile::read(folder.filePath("processor0")), QStringLiteral("my notes\n"));
    for (const QString &gone : {"0.5", "processor1", "postProcessing"})
        QVERIFY2(!QFileInfo::exists(folder.filePath(gone)), qPrintable(gone));
    QVERIFY(GoldenFile::read(p.pathFileExecLog()).contains(line));
    QStringList undone;
    // settleCutOff finds nothing left to settle, and no step reports anything undone.
    QVERIFY(StepContract::settleCutOff(fixture.folder, undone).isEmpty());
    QCOMPARE(undone, QStringList());
    // No entry remains under the name asideName gives for the linked entry.
    QVERIFY(!QFileInfo::exists(folder.filePath(ShellCommand::asideName(linked))));
}

void tst_ProcessProject::damagedProjectFileIsNamed_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("notRead"); // what the note says was not read

    // The note names the nine settings from author to binParaview. filenameProject is not among
    // them.
    const QString lacking = QStringLiteral("it lacks the settings author, email, dateCreated, description, "
                                           "spaceMesh, typeMesh, executionType, pathOpenFoam, binParaview");
    QTest::newRow("cut after 70 bytes") << QByteArray("TIDLOX v2.3\n\n" + QByteArray(50, '-') + "\nfilena")
                                        << lacking + "; 1 line holds no setting (\"filena\")";
    QByteArray random(4000, '\0');
    // The fixed seed 59 produces the same 4000 bytes on every run, so the expected note stays the
    // same.
    QRandomGenerator generator(59);
    for (char &byte : random)
        byte = char(generator.bounded(256));
    // Lines of random bytes hold a "=" here and there: their "keys" are no settings.
    QTest::newRow("4000 random bytes") << random << "its first line is not the title \"TIDLOX v2.3\"; " + lacking;
}

// A damaged project file opens with defaults, named with what was not read,
// and opening writes nothing to it; the first save writes it whole again.
void tst_ProcessProject::damagedProjectFileIsNamed()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, notRead);
    NewProject fixture;
    QVERIFY(fixture.created);
    // The dictionary is saved first, so reopening has no reason of its own to write anything.
    QCOMPARE(fixture.project->blockMeshDict->save(), 0);
    QFile damaged(fixture.project->pathFileProject());
    QVERIFY(damaged.open(QIODevice::WriteOnly) && damaged.write(bytes) == bytes.size());
    damaged.close();

    MessageRecorder recorder;
    const std::unique_ptr<ProcessProject> loaded = fixture.reopened();
    QCOMPARE(fixture.loadResult, 0);
    QFile now(loaded->pathFileProject());
    QVERIFY(now.open(QIODevice::ReadOnly));
    // The damaged bytes are still on disk after opening: nothing was repaired in place.
    QCOMPARE(now.readAll(), bytes);
    // There is exactly one note, and it begins with the path and what was not read and ends with
    // the fixed sentence about defaults.
    QCOMPARE(loaded->openingNotes().size(), 1);
    QVERIFY2(loaded->openingNotes().first().startsWith(QStringLiteral("The project file ") + loaded->pathFileProject()
                                                       + QStringLiteral(" was not read whole: ") + notRead),
             qPrintable(loaded->openingNotes().first()));
    QVERIFY(loaded->openingNotes().first().endsWith(
        QStringLiteral(". What it lacks has its default value here; nothing is written to the file until a save, "
                       "which writes it whole again.")));
    QCOMPARE(loaded->author(), QString());
    // Settings that were not read take their defaults, an empty author and "Serial".
    QCOMPARE(loaded->executionType(), QStringLiteral("Serial"));

    QCOMPARE(loaded->loadAuthor(QStringLiteral("Ana"), true), 0);
    // The first save writes the whole file. With the author blanked again it matches a new
    // project's file exactly.
    COMPARE_GOLDEN_FILE(fixture.fileText().replace("author=Ana", "author="),
                        DataDir + QStringLiteral("newProject.foam.golden"));
    const std::unique_ptr<ProcessProject> again = fixture.reopened();
    // Once the file has been written whole, reopening it produces no note.
    QCOMPARE(again->openingNotes(), QStringList());
    QCOMPARE(again->author(), QStringLiteral("Ana"));
    QVERIFY(recorder.boxes.isEmpty());
}

void tst_ProcessProject::cleanWithoutOpenFoamFolderIsRefused()
{
    NewProject fixture;
    QVERIFY(fixture.created);
    QVERIFY(QDir(fixture.folder).mkdir("0"));
    MessageRecorder recorder;
    // Without an OpenFOAM folder the clean is refused and reports this in a box.
    const StepResult result = fixture.project->cleanCaseFoam(nullptr, nullptr);
    QVERIFY(!result.success);
    QCOMPARE(recorder.texts(),
             QStringList{"ERROR!! The OpenFoam path was not found. Please check the project settings."});
    // A refused clean removes nothing, so the "0" folder is still there.
    QVERIFY(QFileInfo(QDir(fixture.folder).filePath("0")).isDir());
}

// QTEST_MAIN gives the QTextBrowser widgets used by the log tests an application object to run in.
QTEST_MAIN(tst_ProcessProject)
#include "tst_ProcessProject.moc"
