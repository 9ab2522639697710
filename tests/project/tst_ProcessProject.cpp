// The project model without OpenFOAM utilities: the project file, the
// setters and roles, the recent-projects list, creating and loading the case
// folders, and the clean (its script is plain shell).

#include "FileBlockMeshDict.h"
#include "FileBoundary.h"
#include "FileControlDict.h"
#include "FileDynamicMeshDict.h"
#include "FileExtrudeMeshDict.h"
#include "FileG.h"
#include "FileU.h"
#include "FunctionsFOAM.h"
#include "GoldenFile.h"
#include "MessageRecorder.h"
#include "ProcessProject.h"
#include "ProjectTestKit.h"
#include "SharedConstants.h"
#include "RunningStep.h"
#include "ShellCommand.h"
#include "StepContract.h"

#include <QDir>
#include <QDirIterator>
#include <QRandomGenerator>
#include <QFileInfo>
#include <QScopeGuard>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QtTest>

#include <functional>
#include <map>

namespace {

const QString DataDir = QStringLiteral(TIDLOX_TEST_DATA_DIR "/project/");
const QString OpenFoamDir = QStringLiteral(TIDLOX_OPENFOAM_DIR);

// Every file and folder below root, sorted, folders with a trailing "/".
QStringList listTree(const QString &root)
{
    QStringList entries;
    QDirIterator it(root, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        entries.append(QDir(root).relativeFilePath(it.filePath()) + (it.fileInfo().isDir() ? "/" : ""));
    }
    entries.sort();
    return entries;
}

// Case-file objects that are set and are the model's children.
int objectCount(const ProcessProject &p)
{
    const QList<bool> set = {
        p.alphaWater != nullptr, p.epsilon != nullptr, p.k != nullptr, p.omega != nullptr, p.nut != nullptr,
        p.p_rgh != nullptr, p.porosityIndex != nullptr, p.U != nullptr, p.pointDisplacement != nullptr,
        p.g != nullptr, p.transportProperties != nullptr, p.turbulenceProperties != nullptr,
        p.waveProperties != nullptr, p.porosityDict != nullptr, p.dynamicMeshDict != nullptr,
        p.boundary != nullptr, p.blockMeshDict != nullptr, p.extrudeMeshDict != nullptr,
        p.controlDict != nullptr, p.decomposeParDict != nullptr, p.fvSchemes != nullptr,
        p.fvSolution != nullptr, p.sampleDict != nullptr, p.setFieldsDict != nullptr,
        p.snappyHexMeshDict != nullptr, p.surfaceFeatureExtractDict != nullptr};
    const int children = p.findChildren<ClassFileText *>(QString(), Qt::FindDirectChildrenOnly).size();
    return set.count(true) == children ? children : -1;
}

// What the model holds for a project-file key.
QString valueOf(const ProcessProject &p, const QString &key)
{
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
    return getter != getters.end() ? getter->second() : p.mapBoundaryName.value(key);
}

// A new project "flume1" in a temporary folder, kept when the test fails.
struct NewProject
{
    NewProject()
        : folder(dir.filePath(QStringLiteral("flume1")))
        , project(new ProcessProject(folder))
    {
        created = project->createProject() == 1;
    }
    ~NewProject() { dir.setAutoRemove(!QTest::currentTestFailed()); }

    QString fileText() const { return GoldenFile::read(project->pathFileProject()); }
    /// A second model loading the same folder, as opening the project does.
    std::unique_ptr<ProcessProject> reopened(QString *failedName = nullptr) const
    {
        auto loaded = std::make_unique<ProcessProject>(folder);
        QString name;
        loadResult = loaded->loadProject(name);
        if (failedName)
            *failedName = name;
        return loaded;
    }

    QTemporaryDir dir;
    QString folder;
    std::unique_ptr<ProcessProject> project;
    bool created = false;
    mutable int loadResult = 1;
};

} // namespace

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
    void loads_data();
    void loads();
    void receivedFileOpensWithItsPage_data();
    void receivedFileOpensWithItsPage();
    void constructionWritesNothing();
    void programStartsDetachedWithOneArgument();
    void writeLog_data();
    void writeLog();
    void cleanOnDynamicMeshKeepsTheTenRoles();
    void cleanRemovesLinksNotWhatTheyPointTo();
    void cleanLeavesAMeshOutsideTheProject_data();
    void cleanLeavesAMeshOutsideTheProject();
    void damagedProjectFileIsNamed_data();
    void damagedProjectFileIsNamed();
    void openingPutsBackWhatAStepSetAside_data();
    void openingPutsBackWhatAStepSetAside();
    void cleanWithoutOpenFoamFolderIsRefused();
    void readOnlyWritesNothing();
    void blockMeshDictInTheOlderPlaceIsNoFileToRepair_data();
    void blockMeshDictInTheOlderPlaceIsNoFileToRepair();
    void claimWritingOnce();
};

// The 21 lines of a new project's file, and no dictionary written yet.
void tst_ProcessProject::newProjectMakesFoldersAndFileOnly()
{
    NewProject fixture;
    QVERIFY(fixture.created);
    COMPARE_GOLDEN_FILE(fixture.fileText(), DataDir + QStringLiteral("newProject.foam.golden"));
    QCOMPARE(listTree(fixture.folder), QStringList({"0.orig/", "constant/", "constant/polyMesh/",
                                                    "constant/triSurface/", "flume1.foam", "system/"}));
    QCOMPARE(objectCount(*fixture.project), 26);
}

void tst_ProcessProject::createFailsInExistingFolder()
{
    NewProject fixture;
    QVERIFY(fixture.created);
    ProcessProject again(fixture.folder);
    QCOMPARE(again.createProject(), 0);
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
    QTest::newRow("dot segments") << "" << "<tmp>/x/../flume1/." << "flume1" << "flume1";
    // "cd flume1 && tidlox flume1.foam" once made a project named "." with a file "..foam".
    QTest::newRow("the working folder") << "flume1" << "." << "flume1" << "flume1";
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
    const auto back = qScopeGuard([&before] { QDir::setCurrent(before); });
    QVERIFY(QDir::setCurrent(dir.filePath(workingFolder)));
    ProcessProject project(QString(given).replace(QStringLiteral("<tmp>"), dir.path()));
    QDir::setCurrent(before);

    QCOMPARE(project.filenameProject(), name);
    QCOMPARE(project.pathGlobalProject(), dir.filePath(folder));
    QCOMPARE(project.pathFileProject(), dir.filePath(folder + QLatin1Char('/') + name + QStringLiteral(".foam")));
    QCOMPARE(project.pathFileExecLog(), dir.filePath(folder + QStringLiteral("/TIDlox.log")));
    // Construction writes nothing: no project file, in the folder or beside it.
    QCOMPARE(QDir(dir.filePath(folder)).entryList(QDir::Files | QDir::Hidden), QStringList());
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).filter(".foam"),
             QStringList());
}

void tst_ProcessProject::projectFileLines_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<int>("boxes");

    QTest::newRow("value is all after the first =") << "description=a=b" << "description" << "a=b" << 0;
    QTest::newRow("line without =") << "author Ana" << "author" << "" << 0;
    QTest::newRow("empty value keeps the setting") << "executionType=" << "executionType" << "Serial" << 0;
    QTest::newRow("filenameProject does not rename") << "filenameProject=other" << "filenameProject" << "flume1"
                                                     << 0;
    QTest::newRow("mesh value in lower case") << "spaceMesh=2d" << "spaceMesh" << "3D" << 0;
    QTest::newRow("dynamic role") << "front2=wallB" << "front2" << "wallB" << 0;
    QTest::newRow("unknown role") << "sides=wall" << "sides" << "" << 0;
    QTest::newRow("OpenFOAM folder without bashrc") << "pathOpenFoam=/nowhere" << "pathOpenFoam" << "" << 1;
    // Not confirmed on this computer: not used, and the model asks nothing.
    QTest::newRow("OpenFOAM folder") << "pathOpenFoam=" + OpenFoamDir << "pathOpenFoam" << "" << 0;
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
    QVERIFY(GoldenFile::write(fixture.project->pathFileProject(), fixture.fileText() + line + "\n"));
    MessageRecorder recorder;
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

    QTest::newRow("confirmed on this computer") << "openfoam=<of>\n" << false << "<of>" << false << "openfoam=<of>\n";
    QTest::newRow("accepted") << "" << true << "<of>" << true << "openfoam=<of>\n";
    QTest::newRow("declined") << "" << false << "" << true << "";
    QTest::newRow("another folder confirmed") << "openfoam=/opt/of\n" << false << "" << true << "openfoam=/opt/of\n";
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
    const auto withFolder = [](QString text) { return text.replace(QStringLiteral("<of>"), OpenFoamDir); };

    NewProject fixture;
    QVERIFY(fixture.created);
    const QString record = fixture.dir.filePath(QStringLiteral("confirmedPrograms.dat"));
    if (!recorded.isEmpty())
        QVERIFY(GoldenFile::write(record, withFolder(recorded)));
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
    QCOMPARE(reader.openFoamAwaitingConsent(), awaiting && !answer ? OpenFoamDir : QString());
    QCOMPARE(recorder.boxes.size(), 0);
    QCOMPARE(GoldenFile::read(record), withFolder(recordedAfter));
    // Without a folder no step starts.
    QCOMPARE(reader.commandFoam({QStringLiteral("blockMesh")}).environmentScript.isEmpty(), stored.isEmpty());

    // A second opening awaits nothing more when it was accepted.
    ProcessProject again(fixture.folder, nullptr, ProgramConsent(record));
    again.loadFileProject();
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
    QCOMPARE(chooser.loadPathOpenFoam(OpenFoamDir, true), 0);
    QCOMPARE(GoldenFile::read(record), "openfoam=" + OpenFoamDir + "\n");

    MessageRecorder recorder;
    ProcessProject reader(fixture.folder, nullptr, ProgramConsent(record));
    reader.loadFileProject();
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
    QCOMPARE(p.blockMeshDict->save(), 0); // a 3D mesh: opening stores "spaceMesh=3D" again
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
    const QDateTime written(QDate(2020, 1, 2), QTime(3, 4));
    QVERIFY(file.open(QIODevice::ReadWrite) && file.setFileTime(written, QFileDevice::FileModificationTime));
    file.close();

    MessageRecorder recorder;
    QString failedName;
    std::unique_ptr<ProcessProject> opened = fixture.reopened(&failedName);
    QCOMPARE(fixture.loadResult, 0);
    QCOMPARE(opened->author(), QStringLiteral("Ana"));
    QCOMPARE(opened->description(), QStringLiteral("caf\u00e9 au lait"));
    QCOMPARE(opened->executionType(), QStringLiteral("Parallel"));
    QCOMPARE(opened->binParaview(), QStringLiteral("/opt/pv"));
    QCOMPARE(opened->mapBoundaryName.value(QStringLiteral("top")), QStringLiteral("sky"));
    QVERIFY(!opened->isEmptyMapBoundary());
    QVERIFY(recorder.boxes.isEmpty());
    QCOMPARE(QFileInfo(p.pathFileProject()).lastModified(), written);
    QFile reread(p.pathFileProject());
    QVERIFY(reread.open(QIODevice::ReadOnly));
    QCOMPARE(reread.readAll(), original);
    reread.close();

    opened->loadSpaceMesh(QStringLiteral("2D"), true);
    QVERIFY(reread.open(QIODevice::ReadOnly));
    QCOMPARE(reread.readAll(), QByteArray(original).replace("spaceMesh=3D\r\n", "spaceMesh=2D\r\n"));
}

void tst_ProcessProject::longValueIsCut_data()
{
    QTest::addColumn<QString>("added"); // lines after the description line, <long> a long value
    QTest::addColumn<QString>("box");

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
    const QString description(10 * 1024 * 1024, QLatin1Char('d'));
    QVERIFY(GoldenFile::write(fixture.project->pathFileProject(),
                              fixture.fileText().replace("description=\n", "description=" + description + "\n"
                                                                                + QString(added).replace("<long>", description))));
    const QByteArray before = GoldenFile::read(fixture.project->pathFileProject()).toUtf8();

    MessageRecorder recorder;
    ProcessProject reader(fixture.folder);
    reader.loadFileProject();
    QCOMPARE(reader.description(), description.left(ProcessProject::MaximumValueLength));
    QCOMPARE(recorder.texts(), QStringList(box));
    QCOMPARE(GoldenFile::read(fixture.project->pathFileProject()).toUtf8(), before);
}

void tst_ProcessProject::setters_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("fileLine"); // empty: the file is not changed
    QTest::addColumn<QString>("box");

    const QString noBashrc = QStringLiteral("ERROR!! The file does not exist\n(/nowhere/etc/bashrc)");
    const QString lineBreak = QStringLiteral("ERROR!! A path holding a line break cannot be stored in the project file.");
    QTest::newRow("author") << "author" << "Ana" << "Ana" << "author=Ana" << "";
    QTest::newRow("empty author is ignored") << "author" << "" << "" << "" << "";
    QTest::newRow("line breaks become blanks") << "description" << "two\nlines\r\nhere" << "two lines here"
                                               << "description=two lines here" << "";
    QTest::newRow("2D") << "spaceMesh" << "2D" << "2D" << "spaceMesh=2D" << "";
    QTest::newRow("2d is no mesh space") << "spaceMesh" << "2d" << "3D" << "" << "";
    QTest::newRow("Dynamic is no mesh type") << "typeMesh" << "Dynamic" << "static" << "" << "";
    QTest::newRow("Parallel") << "executionType" << "Parallel" << "Parallel" << "executionType=Parallel" << "";
    QTest::newRow("ParaView with a blank") << "binParaview" << "/opt/para view/paraview" << "/opt/para view/paraview"
                                           << "binParaview=/opt/para view/paraview" << "";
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
    const std::map<QString, std::function<void()>> setters = {
        {"author", [&] { p.loadAuthor(value, true); }},
        {"description", [&] { p.loadDescription(value, true); }},
        {"spaceMesh", [&] { p.loadSpaceMesh(value, true); }},
        {"typeMesh", [&] { p.loadTypeMesh(value, true); }},
        {"executionType", [&] { p.loadExecutionType(value, true); }},
        {"binParaview", [&] { p.loadBinParaview(value, true); }},
        {"pathOpenFoam", [&] { result = p.loadPathOpenFoam(value, true); }},
    };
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
    const int index = expected.indexOf(QRegularExpression(key + "=.*"));
    expected[index] = fileLine;
    QCOMPARE(fixture.fileText(), expected.join('\n'));
    ProcessProject reader(fixture.folder);
    reader.loadFileProject();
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
    p.setMapBoundaryName_dynamic("paddle", "beach", "frontA", "frontB", "backA", "backB", "floorA", "floorB",
                                 "skyA", "skyB");
    COMPARE_GOLDEN_FILE(fixture.fileText(), DataDir + QStringLiteral("dynamicRoles.foam.golden"));

    ProcessProject reader(fixture.folder);
    reader.loadFileProject();
    QCOMPARE(reader.mapBoundaryName, p.mapBoundaryName);
    QCOMPARE(reader.mapBoundaryName.size(), 10);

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
    const QStringList ten = {"inlet=i",  "outlet=o",  "front1=f", "front2=f", "back1=b1",
                             "back2=b2", "bottom1=w", "bottom2=w", "top1=t",  "top2=t"};
    QTest::newRow("static, all six") << "static" << six << "f" << "b" << false << QStringList{"f", "b"};
    QTest::newRow("static, no top") << "static" << QStringList(six.mid(0, 5)) << "f" << "b" << true << QStringList{"f", "b"};
    QTest::newRow("static, nothing") << "static" << QStringList() << "" << "" << true << QStringList();
    QTest::newRow("static, dynamic roles") << "static" << ten << "" << "" << true << QStringList();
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
    QTest::addColumn<QString>("before"); // null: no file
    QTest::addColumn<QString>("deleted"); // empty: this project is written instead
    QTest::addColumn<QString>("after");

    const QString me = QStringLiteral("<me>");
    QTest::newRow("no file yet") << QString() << "" << "<me>\n";
    QTest::newRow("added last") << "/a/a.foam\n" << "" << "/a/a.foam\n<me>\n";
    QTest::newRow("moved from the middle") << "/a/a.foam\n<me>\n/b/b.foam\n" << "" << "/a/a.foam\n/b/b.foam\n<me>\n";
    QTest::newRow("listed once") << "<me>\n/a/a.foam\n<me>\n" << "" << "/a/a.foam\n<me>\n";
    QTest::newRow("deleted") << "/a/a.foam\n/b/b.foam\n/a/a.foam\n" << "/a/a.foam" << "/b/b.foam\n";
    QTest::newRow("UTF-8 path") << "/ä/ü.foam\n" << "" << "/ä/ü.foam\n<me>\n";
    QTest::newRow("one project written two ways, listed once")
        << "/a/./a.foam\n/b/b.foam\n/a//a.foam\n" << "" << "/b/b.foam\n/a//a.foam\n<me>\n";
    QTest::newRow("deleted however it was written") << "/a/./a.foam\n/b/b.foam\n" << "/a/a.foam" << "/b/b.foam\n";
    // Lines no project file can be: they are neither listed nor kept.
    QTest::newRow("control characters dropped")
        << QStringLiteral("/a/a.foam\n/x\x01\x7f/x.foam\n/c/\x1b[31mc.foam\n") << "" << "/a/a.foam\n<me>\n";
    QTest::newRow("bytes that were no text dropped") << QStringLiteral("/b/\ufffd.foam\n/d/d.foam\n") << ""
                                                     << "/d/d.foam\n<me>\n";
    QTest::newRow("relative path or other file dropped") << "a/a.foam\n/b/b.txt\n/d/d.foam\n" << ""
                                                         << "/d/d.foam\n<me>\n";
    QTest::newRow("garbage takes no place among the newest 20")
        << QStringLiteral("/p0/p0.foam\n") + QString(30, QLatin1Char('x')).replace("x", "/\x03.foam\n") << ""
        << "/p0/p0.foam\n<me>\n";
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
    const QString me = project.pathFileProject();
    if (!before.isNull())
        QVERIFY(GoldenFile::write(path, QString(before).replace("<me>", me)));
    if (deleted.isEmpty())
        project.writeRecentProject(path);
    else
        ProcessProject::deleteRecentProject(path, deleted);
    const QString expected = QString(after).replace("<me>", me);
    QCOMPARE(GoldenFile::read(path), expected);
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
    text += QString(1024 * 1024, QLatin1Char('x')) + QLatin1Char('\n');
    QVERIFY(GoldenFile::write(path, text));

    QStringList expected;
    for (int i = 980; i < 1000; ++i)
        expected.append(QStringLiteral("/cases/c%1/c%1.foam").arg(i));
    QCOMPARE(ProcessProject::loadRecentProject(path), expected);

    ProcessProject project(dir.filePath(QStringLiteral("flume1")));
    project.writeRecentProject(path);
    QCOMPARE(GoldenFile::read(path), expected.mid(1).join('\n') + '\n' + project.pathFileProject() + '\n');
}

void tst_ProcessProject::loads_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<int>("result");
    QTest::addColumn<QString>("failedName");
    QTest::addColumn<QString>("error"); // the end of loadError(); "<folder>" stands for the project folder
    QTest::addColumn<QString>("spaceMesh");
    QTest::addColumn<QString>("typeMesh");

    // A file the loader cannot read opens read only or with this program's
    // values (receivedFileOpensWithItsPage): the project opens.
    QTest::newRow("dictionaries saved, no boundary file") << "saved" << 0 << "" << "" << "3D" << "static";
    QTest::newRow("controlDict without header") << "badControlDict" << 0 << "" << "" << "3D" << "static";
    QTest::newRow("empty controlDict") << "emptyControlDict" << 0 << "" << "" << "3D" << "static";
    QTest::newRow("blockMeshDict without vertices") << "noVertices" << 0 << "" << "" << "3D" << "static";
    QTest::newRow("no system folder") << "noSystem" << 0 << "" << "" << "3D" << "static";
    QTest::newRow("no constant folder") << "noConstant" << 0 << "" << "" << "3D" << "static";
    QTest::newRow("no project file") << "noProjectFile" << 0 << "" << "" << "3D" << "static";
    QTest::newRow("2D blockMeshDict, file says 3D") << "twoD" << 0 << "" << "" << "2D" << "static";
    // blockMesh reads the older place first: the mesh it makes is 2D.
    QTest::newRow("2D blockMeshDict in constant/polyMesh only") << "olderTwoD" << 0 << "" << "" << "2D" << "static";
    QTest::newRow("2D blockMeshDict in constant/polyMesh, 3D in system")
        << "olderTwoDBeside" << 0 << "" << "" << "2D" << "static";
    QTest::newRow("no 0.orig") << "noOrig" << -1 << "" << "The folder <folder> holds no 0.orig folder." << "3D"
                               << "static";
    // The mesh moves when dynamicMeshDict says so, however many blocks there are.
    QTest::newRow("two blocks, no dynamicMeshDict") << "twoBlocks" << 0 << "" << "" << "3D" << "static";
    QTest::newRow("one block, moving mesh") << "moving" << 0 << "" << "" << "3D" << "dynamic";
    QTest::newRow("two blocks, staticFvMesh") << "twoBlocksStaticFvMesh" << 0 << "" << "" << "3D" << "static";
}

void tst_ProcessProject::loads()
{
    QFETCH(QString, change);
    QFETCH(int, result);
    QFETCH(QString, failedName);
    QFETCH(QString, error);
    QFETCH(QString, spaceMesh);
    QFETCH(QString, typeMesh);

    NewProject fixture;
    QVERIFY(fixture.created);
    ProcessProject &p = *fixture.project;
    QDir folder(fixture.folder);
    QCOMPARE(p.blockMeshDict->save(), 0);
    QCOMPARE(p.controlDict->createFile(), 0);
    const QString blockMeshDict = folder.filePath("system/blockMeshDict");
    if (change == "badControlDict")
        QVERIFY(GoldenFile::write(folder.filePath("system/controlDict"), "application tiDlox;\n"));
    if (change == "emptyControlDict")
        QVERIFY(GoldenFile::write(folder.filePath("system/controlDict"), ""));
    if (change == "noVertices")
        QVERIFY(GoldenFile::write(blockMeshDict, GoldenFile::read(blockMeshDict).replace("vertices", "points")));
    if (change == "noSystem")
        QVERIFY(QDir(folder.filePath("system")).removeRecursively());
    if (change == "noConstant")
        QVERIFY(QDir(folder.filePath("constant")).removeRecursively());
    if (change == "noProjectFile")
        QVERIFY(QFile::remove(p.pathFileProject()));
    if (change == "noOrig")
        QVERIFY(QDir(folder.filePath("0.orig")).removeRecursively());
    if (change == "twoD")
        QVERIFY(GoldenFile::write(blockMeshDict, GoldenFile::read(blockMeshDict).replace("(10 15 5)", "(10 1 5)")));
    if (change.startsWith("olderTwoD")) {
        QVERIFY(GoldenFile::write(folder.filePath("constant/polyMesh/blockMeshDict"),
                                  GoldenFile::read(blockMeshDict).replace("(10 15 5)", "(10 1 5)")));
        QVERIFY(change.endsWith("Beside") || QFile::remove(blockMeshDict));
    }
    if (change.startsWith("twoBlocks")) {
        p.blockMeshDict->saveFields_Dynamic();
        QCOMPARE(p.blockMeshDict->save(), 0);
    }
    if (change == "moving" || change == "twoBlocksStaticFvMesh")
        QCOMPARE(p.dynamicMeshDict->save(), 0);
    if (change == "twoBlocksStaticFvMesh")
        QCOMPARE(p.dynamicMeshDict->save_MeshMotion(false), 0);
    // A refused folder is left as it was found: no project file, no folder made.
    if (result < 0) {
        QVERIFY(QFile::remove(p.pathFileProject()));
        QVERIFY(QDir(folder.filePath("constant")).removeRecursively());
    }
    const QStringList before = listTree(fixture.folder);

    QString name = "stale";
    std::unique_ptr<ProcessProject> loaded = fixture.reopened(&name);
    QCOMPARE(fixture.loadResult, result);
    QCOMPARE(name, failedName);
    QCOMPARE(loaded->loadError(), QString(error).replace("<folder>", fixture.folder));
    if (result < 0) {
        QCOMPARE(listTree(fixture.folder), before);
        return;
    }
    QCOMPARE(objectCount(*loaded), 26);
    QVERIFY(loaded->boundary->LstBoundary().isEmpty());
    QCOMPARE(loaded->spaceMesh(), spaceMesh);
    QCOMPARE(loaded->readVarFileString("spaceMesh"), spaceMesh);
    QCOMPARE(loaded->typeMesh(), typeMesh);
    QCOMPARE(loaded->readVarFileString("typeMesh"), typeMesh);
    for (const char *needed : {"system", "constant/polyMesh", "constant/triSurface"})
        QVERIFY2(QFileInfo(folder.filePath(needed)).isDir(), needed);
}

namespace {

/// The text of \a path after \a change, starting from what this program
/// writes: a received case's file in a form OpenFOAM reads (or one that was
/// damaged on its way).
QByteArray changedText(const QByteArray &text, const QString &change)
{
    // A value of its own, which no default could stand for.
    QByteArray changed = QByteArray(text).replace("endTime         100;", "endTime         0.4;");
    if (change == "crlf")
        return changed.replace("\n", "\r\n");
    if (change == "oneLineHeader") {
        const int from = changed.indexOf("FoamFile");
        const int to = changed.indexOf('}', from);
        QByteArray header = changed.mid(from, to + 1 - from);
        return changed.replace(from, to + 1 - from, header.replace('\n', ' ').simplified());
    }
    if (change == "empty")
        return QByteArray();
    if (change == "blank")
        return QByteArray("\n  \n");
    if (change == "unclosed")
        return changed.left(changed.lastIndexOf(')'));
    if (change == "vectorInternalField")
        return changed.replace("internalField   uniform (0 0 0)", "internalField   uniform (1 0 0)");
    if (change == "referencedInternalField")
        return changed.replace("internalField   uniform (0 0 0)",
                               "still           (0.5 0.5 0.5);\ninternalField   uniform $still");
    if (change == "referencedVectorInternalField")
        return changed.replace("internalField   uniform (0 0 0)",
                               "still           (1 0 0);\ninternalField   uniform $still");
    if (change == "calculatedInternalField")
        return changed.replace("internalField   uniform (0 0 0)", "internalField   uniform #calc \"0.5\"");
    if (change == "linearDirection")
        return changed.replace("extrudeModel linearNormal", "extrudeModel linearDirection")
            .replace("linearNormalCoeffs\n{\n    thickness 0.04;",
                     "linearDirectionCoeffs\n{\n    direction (1 -0.2 -0.03);\n    thickness 40;");
    return changed;
}

/// What the model holds of the file \a relativePath, in words.
QString heldValue(const ProcessProject &p, const QString &relativePath)
{
    if (relativePath == "system/controlDict")
        return QStringLiteral("endTime %1").arg(p.controlDict->endTime());
    if (relativePath == "0.orig/U")
        return QStringLiteral("internalField %1 %2").arg(p.U->patch().internalType).arg(p.U->patch().internalValue);
    if (relativePath == "constant/g") {
        const auto g = p.g->valueG();
        return QStringLiteral("g %1 %2 %3").arg(g[0]).arg(g[1]).arg(g[2]);
    }
    if (relativePath == "system/extrudeMeshDict")
        return QStringLiteral("thickness %1").arg(p.extrudeMeshDict->thickness());
    return QString();
}

} // namespace

void tst_ProcessProject::receivedFileOpensWithItsPage_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("change");
    QTest::addColumn<QString>("readOnly"); // how the reason starts, after the path ("" for none)
    QTest::addColumn<QString>("notRead");  // the reason the rows are this program's own ("" for none)
    QTest::addColumn<bool>("named");       // whether the opening names the file
    QTest::addColumn<QString>("held");

    // Forms OpenFOAM reads: the page shows the file's values, read only.
    QTest::newRow("controlDict with Windows line ends")
        << "system/controlDict" << "crlf" << ", line 1 ends with a carriage return" << "" << false << "endTime 0.4";
    QTest::newRow("0.orig/U with Windows line ends")
        << "0.orig/U" << "crlf" << ", line 1 ends with a carriage return" << "" << false << "internalField uniform 0";
    QTest::newRow("controlDict with its header on one line")
        << "system/controlDict" << "oneLineHeader" << ", line 8, the FoamFile header stands on one line" << ""
        << false << "endTime 0.4";
    QTest::newRow("0.orig/U with a vector internalField")
        << "0.orig/U" << "vectorInternalField"
        << ", line 19, the value of \"internalField\" is \"uniform (1 0 0)\"" << "" << true << "";
    // A reference is read as OpenFOAM resolves it; what it resolves to must still be one the page shows.
    QTest::newRow("0.orig/U with its internalField by reference")
        << "0.orig/U" << "referencedInternalField" << "" << "" << false << "internalField uniform 0.5";
    QTest::newRow("0.orig/U with a vector internalField by reference")
        << "0.orig/U" << "referencedVectorInternalField"
        << ", line 20, the value of \"internalField\" is \"uniform $still\", which this page cannot show (one "
           "uniform number"
        << "" << true << "";
    QTest::newRow("0.orig/U with a calculated internalField")
        << "0.orig/U" << "calculatedInternalField"
        << ", line 19, the value of \"internalField\" is \"uniform #calc \"0.5\"\", which this page cannot "
           "show (OpenFOAM works it out"
        << "" << true << "";
    QTest::newRow("extrudeMeshDict of another extrusion model")
        << "system/extrudeMeshDict" << "linearDirection" << ", line 22, the extrusion model is \"linearDirection\""
        << "" << false << "thickness 40";
    // Nothing to show: a small file starts from this program's values, and its page writes it anew.
    QTest::newRow("empty g") << "constant/g" << "empty" << "" << "it is empty" << true << "g 0 0 -9.81";
    QTest::newRow("g of blank lines") << "constant/g" << "blank" << "" << "it is empty" << true << "g 0 0 -9.81";
    QTest::newRow("damaged g") << "constant/g" << "unclosed" << "" << "OpenFOAM cannot read" << true << "g 0 0 -9.81";
    QTest::newRow("empty controlDict") << "system/controlDict" << "empty" << "" << "it is empty" << true
                                       << "endTime 100";
}

// A file the loader cannot take whole never refuses the project: its page is
// read only and says where and why, or (empty or damaged) starts from this
// program's values; the rest of the project opens as it is.
void tst_ProcessProject::receivedFileOpensWithItsPage()
{
    QFETCH(QString, file);
    QFETCH(QString, change);
    QFETCH(QString, readOnly);
    QFETCH(QString, notRead);
    QFETCH(bool, named);
    QFETCH(QString, held);

    NewProject fixture;
    QVERIFY(fixture.created);
    ProcessProject &p = *fixture.project;
    for (ClassFileText *caseFile : QList<ClassFileText *>{p.controlDict, p.U, p.g, p.extrudeMeshDict})
        QCOMPARE(caseFile->createFile(), 0);
    const QString path = QDir(fixture.folder).filePath(file);
    const QString original = GoldenFile::read(path);
    const QByteArray written = changedText(original.toUtf8(), change);
    QVERIFY(GoldenFile::write(path, QString::fromUtf8(written)));

    const std::unique_ptr<ProcessProject> loaded = fixture.reopened();
    QCOMPARE(fixture.loadResult, 0);
    QCOMPARE(objectCount(*loaded), 26);
    ClassFileText *caseFile = nullptr;
    for (ClassFileText *candidate : loaded->findChildren<ClassFileText *>(QString(), Qt::FindDirectChildrenOnly)) {
        if (candidate->path() == path)
            caseFile = candidate;
    }
    QVERIFY(caseFile);
    QCOMPARE(caseFile->readOnlyReason().left(3 + path.size() + readOnly.size()),
             readOnly.isEmpty() ? QString() : "in " + path + readOnly);
    QCOMPARE(caseFile->defaultsReason().left(notRead.size()), notRead);
    QCOMPARE(caseFile->defaultsReason().isEmpty(), notRead.isEmpty());
    const QStringList notes =
        loaded->openingNotes().filter(QRegularExpression("^" + QRegularExpression::escape(file) + " "));
    QCOMPARE(notes.size(), named ? 1 : 0);
    if (!held.isEmpty())
        QCOMPARE(heldValue(*loaded, file), held);
    // The other files opened as they were.
    QCOMPARE(loaded->openingNotes().size(), named ? 1 : 0);
    QCOMPARE(GoldenFile::read(path).toUtf8(), written);

    // A file read only writes nothing; one shown with this program's values
    // is written anew by its save, as a new project writes it.
    const int saved = caseFile->save();
    if (!readOnly.isEmpty()) {
        QCOMPARE(saved, 1);
        QCOMPARE(GoldenFile::read(path).toUtf8(), written);
    }
    if (!notRead.isEmpty()) {
        QCOMPARE(saved, 0);
        QCOMPARE(GoldenFile::diff(original, GoldenFile::read(path)), QString());
        QVERIFY(caseFile->defaultsReason().isEmpty());
    }
}

// The model of a folder writes nothing until it creates or loads the project.
void tst_ProcessProject::constructionWritesNothing()
{
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("case/0.orig")));
    const QStringList before = listTree(dir.path());
    ProcessProject project(dir.filePath(QStringLiteral("case")));
    QCOMPARE(listTree(dir.path()), before);
}

// ParaView and the file manager get the project file or folder as one
// argument, however it is named, started in the project folder.
void tst_ProcessProject::programStartsDetachedWithOneArgument()
{
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("flume 1;$(x)"));
    ProcessProject project(folder);
    QCOMPARE(project.createProject(), 1);
    const QString program = dir.filePath(QStringLiteral("para view"));
    QVERIFY(GoldenFile::write(program, "#!/bin/sh\nprintf '%s|' \"$#\" \"$@\" > args.txt\n"));
    QVERIFY(QFile::setPermissions(program, QFile::ReadOwner | QFile::ExeOwner));

    QString error;
    QVERIFY(project.executeProcess(program, {project.pathFileProject()}, &error, {}));
    QTRY_COMPARE(GoldenFile::read(folder + QStringLiteral("/args.txt")), "1|" + project.pathFileProject() + "|");
    QVERIFY(!project.executeProcess(dir.filePath(QStringLiteral("missing")), {}, &error, {}));
    QCOMPARE(error, QStringLiteral("No such file or directory"));
}

void tst_ProcessProject::writeLog_data()
{
    QTest::addColumn<QString>("log");
    QTest::addColumn<QString>("message"); // "<folder>" stands for the project folder
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("logAfter");

    QString lines51; // 51 line breaks: 52 pieces
    for (int i = 1; i <= 51; ++i)
        lines51 += QStringLiteral("l%1\n").arg(i);
    const QString lines52 = lines51 + QStringLiteral("l52\n"); // 53 pieces
    QString last51;
    for (int i = 2; i <= 52; ++i)
        last51 += QStringLiteral("\nl%1").arg(i);

    QTest::newRow("52 pieces shown whole") << lines51 << "" << lines51 + "\n" << lines51;
    QTest::newRow("53 pieces show 51 lines") << lines52 << "saved\n" << last51 + "\nsaved\n" << lines52 + "saved\n";
    QTest::newRow("folder written ~ twice")
        << "blockMesh\n" << "Modified: <folder>/system/g\nModified: <folder>/constant/g\n"
        << "blockMesh\n\nModified: ~/system/g\nModified: ~/constant/g\n"
        << "blockMesh\nModified: ~/system/g\nModified: ~/constant/g\n";
    QTest::newRow("empty message appends nothing") << "End\n" << "" << "End\n\n" << "End\n";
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
    browser.setPlainText(QStringLiteral("stale"));
    const QString text = p.writeLog(&browser, QString(message).replace("<folder>", p.pathGlobalProject()), 50);
    QCOMPARE(text, shown);
    QCOMPARE(browser.toPlainText(), shown);
    QCOMPARE(browser.verticalScrollBar()->value(), browser.verticalScrollBar()->maximum());
    QCOMPARE(GoldenFile::read(p.pathFileExecLog()), logAfter);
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
    QVERIFY(folder.mkpath("0/uniform") && folder.mkpath("0.5") && folder.mkpath("processor0/0"));
    QVERIFY(p.execLog().append("old output\n"));

    const QString before = fixture.fileText();
    MessageRecorder recorder;
    const StepResult result = p.cleanCaseFoam(nullptr, nullptr);
    QVERIFY2(result.success, qPrintable(result.text));
    QCOMPARE(result.text, QStringLiteral("cleanCase End"));
    QCOMPARE(recorder.texts(), QStringList{"OK!! cleanCase End"});
    QCOMPARE(fixture.fileText(), before);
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
    QCOMPARE(listTree(fixture.folder), QStringList({"0.orig/", "constant/", "constant/polyMesh/",
                                                    "constant/triSurface/", "flume1.foam", "system/"}));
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
    const QString shared = fixture.dir.filePath(QStringLiteral("shared/") + QFileInfo(linked).fileName());
    const QString mesh = linked == "constant" ? shared + "/polyMesh" : shared;
    QVERIFY(QDir().mkpath(mesh));
    for (const QString &name : {"points", "faces", "owner", "neighbour", "boundary"})
        QVERIFY(GoldenFile::write(mesh + "/" + name, QStringLiteral("shared %1\n").arg(name)));
    QVERIFY(QDir(folder.filePath(linked)).removeRecursively());
    QVERIFY(QFile::link(shared, folder.filePath(linked)));
    QVERIFY(folder.mkpath("0.5") && folder.mkpath("processor1/0") && folder.mkpath("postProcessing"));
    QVERIFY(GoldenFile::write(folder.filePath("processor0"), QStringLiteral("my notes\n")));
    const QStringList before = ProjectTestKit::snapshot(fixture.dir.filePath("shared"));

    MessageRecorder recorder;
    const StepResult result = p.cleanCaseFoam(nullptr, nullptr);
    QVERIFY2(result.success, qPrintable(result.text));
    const QString line = QStringLiteral("Clean left ") + linked
                         + QStringLiteral(" as it is: it leads out of the project, to ") + shared
                         + QStringLiteral(", and nothing outside the project is removed.");
    QCOMPARE(result.text, QStringLiteral("cleanCase End\n") + line);
    QCOMPARE(ProjectTestKit::snapshot(fixture.dir.filePath("shared")), before);
    QCOMPARE(QFileInfo(folder.filePath(linked)).symLinkTarget(), shared);
    QCOMPARE(GoldenFile::read(folder.filePath("processor0")), QStringLiteral("my notes\n"));
    for (const QString &gone : {"0.5", "processor1", "postProcessing"})
        QVERIFY2(!QFileInfo::exists(folder.filePath(gone)), qPrintable(gone));
    QVERIFY(GoldenFile::read(p.pathFileExecLog()).contains(line));
    QStringList undone;
    QVERIFY(StepContract::settleCutOff(fixture.folder, undone).isEmpty());
    QCOMPARE(undone, QStringList());
    QVERIFY(!QFileInfo::exists(folder.filePath(ShellCommand::asideName(linked))));
}

void tst_ProcessProject::damagedProjectFileIsNamed_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("notRead"); // what the note says was not read

    const QString lacking = QStringLiteral("it lacks the settings author, email, dateCreated, description, "
                                           "spaceMesh, typeMesh, executionType, pathOpenFoam, binParaview");
    QTest::newRow("cut after 70 bytes") << QByteArray("TIDLOX v2.3\n\n" + QByteArray(50, '-') + "\nfilena")
                                        << lacking + "; 1 line holds no setting (\"filena\")";
    QByteArray random(4000, '\0');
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
    QCOMPARE(fixture.project->blockMeshDict->save(), 0);
    QFile damaged(fixture.project->pathFileProject());
    QVERIFY(damaged.open(QIODevice::WriteOnly) && damaged.write(bytes) == bytes.size());
    damaged.close();

    MessageRecorder recorder;
    const std::unique_ptr<ProcessProject> loaded = fixture.reopened();
    QCOMPARE(fixture.loadResult, 0);
    QFile now(loaded->pathFileProject());
    QVERIFY(now.open(QIODevice::ReadOnly));
    QCOMPARE(now.readAll(), bytes);
    QCOMPARE(loaded->openingNotes().size(), 1);
    QVERIFY2(loaded->openingNotes().first().startsWith(QStringLiteral("The project file ") + loaded->pathFileProject()
                                                       + QStringLiteral(" was not read whole: ") + notRead),
             qPrintable(loaded->openingNotes().first()));
    QVERIFY(loaded->openingNotes().first().endsWith(
        QStringLiteral(". What it lacks has its default value here; nothing is written to the file until a save, "
                       "which writes it whole again.")));
    QCOMPARE(loaded->author(), QString());
    QCOMPARE(loaded->executionType(), QStringLiteral("Serial"));

    QCOMPARE(loaded->loadAuthor(QStringLiteral("Ana"), true), 0);
    COMPARE_GOLDEN_FILE(fixture.fileText().replace("author=Ana", "author="),
                        DataDir + QStringLiteral("newProject.foam.golden"));
    const std::unique_ptr<ProcessProject> again = fixture.reopened();
    QCOMPARE(again->openingNotes(), QStringList());
    QCOMPARE(again->author(), QStringLiteral("Ana"));
    QVERIFY(recorder.boxes.isEmpty());
}

void tst_ProcessProject::openingPutsBackWhatAStepSetAside_data()
{
    QTest::addColumn<QString>("left");     // what the window that died left
    QTest::addColumn<QString>("record");   // the running step it recorded
    QTest::addColumn<QString>("expected"); // constant/polyMesh's points afterwards ("" none)
    QTest::addColumn<QString>("logged");   // the run log's new line

    const QString meshBack = "The previous constant/polyMesh is back in its place.";
    QTest::newRow("a mesh step killed while writing")
        << "cut" << "blockMesh -noClean" << "old" << "blockMesh -noClean was cut off when its window closed. " + meshBack;
    // Undone as a stop would: which of its checks passed is not known.
    QTest::newRow("a mesh step ended, its window gone before tidying")
        << "whole" << "" << "old" << "A step was cut off when its window closed. " + meshBack;
    QTest::newRow("the first mesh step killed while writing")
        << "first" << "blockMesh -noClean" << ""
        << "blockMesh -noClean was cut off when its window closed. What the step left unfinished of "
           "constant/polyMesh was removed.";
    QTest::newRow("a clean killed with a linked constant aside") << "clean" << "cleanCase" << "old" << "";
    QTest::newRow("snappyHexMesh killed with the later times kept out")
        << "times" << "snappyHexMesh -overwrite" << "old"
        << "The time folders 0.5, 7.5 that a step cut off had kept out of its sight have their names again.";
}

// A window killed during a step (or while a clean kept a linked constant
// aside) leaves what it set aside under hidden names: the next opening undoes
// the step as a stop does, keeps the user's files beside the mesh, and says
// in the run log what it put back.
void tst_ProcessProject::openingPutsBackWhatAStepSetAside()
{
    QFETCH(QString, left);
    QFETCH(QString, record);
    QFETCH(QString, expected);
    QFETCH(QString, logged);
    NewProject fixture;
    QVERIFY(fixture.created);
    const QDir folder(fixture.folder);
    const auto meshFile = [](const QString &name, const QString &body, bool whole) {
        return QStringLiteral("FoamFile\n{\n    version 2.0;\n    format ascii;\n    object %1;\n}\n%2\n").arg(name, body)
               + (whole ? QStringLiteral("// ************************************************************************* //\n")
                        : QString());
    };
    const QStringList meshNames = {"points", "faces", "owner", "neighbour", "boundary"};
    const auto writeMesh = [&](const QString &mesh, const QString &body, bool whole, bool hidden) {
        QVERIFY(folder.mkpath(mesh));
        for (const QString &name : meshNames) {
            const QString entry = mesh + "/" + name;
            QVERIFY(GoldenFile::write(folder.filePath(hidden ? ShellCommand::asideName(entry) : entry),
                                      meshFile(name, body, whole || name != "points")));
        }
    };
    const QString notes = folder.filePath("constant/polyMesh/my-notes.txt");
    QVERIFY(folder.mkpath("constant/polyMesh") && GoldenFile::write(notes, "mine\n"));
    if (left == "clean") {
        const QString shared = fixture.dir.filePath("shared");
        QVERIFY(QDir().mkpath(shared + "/polyMesh") && QDir().mkpath(shared + "/triSurface"));
        writeMesh("../shared/polyMesh", "old", true, false);
        QVERIFY(GoldenFile::write(shared + "/polyMesh/my-notes.txt", "mine\n"));
        QVERIFY(QDir(folder.filePath("constant")).removeRecursively());
        QVERIFY(QFile::link(shared, folder.filePath(ShellCommand::asideName("constant"))));
    } else if (left == "times") {
        writeMesh("constant/polyMesh", "old", true, false);
        for (const QString &time : {"0.5", "7.5"}) {
            QVERIFY(folder.mkpath(ShellCommand::asideName(time)));
            QVERIFY(GoldenFile::write(folder.filePath(ShellCommand::asideName(time) + "/U"), time));
        }
    } else {
        if (left != "first")
            writeMesh("constant/polyMesh", "old", true, true);
        writeMesh("constant/polyMesh", "new", left == "whole", false);
    }
    // The group of a process that has ended: the step is no longer alive.
    if (!record.isEmpty())
        QVERIFY(RunningStep::record(fixture.folder, 999999, record));
    QVERIFY(fixture.project->execLog().append("before\n"));

    const std::unique_ptr<ProcessProject> loaded = fixture.reopened();
    QCOMPARE(fixture.loadResult, 0);
    QCOMPARE(loaded->openingNotes(), QStringList());
    const QStringList whole = {"boundary", "faces", "my-notes.txt", "neighbour", "owner", "points"};
    QCOMPARE(QDir(folder.filePath("constant/polyMesh")).entryList(QDir::Hidden | QDir::AllEntries | QDir::NoDotAndDotDot),
             expected.isEmpty() ? QStringList{"my-notes.txt"} : whole);
    QCOMPARE(GoldenFile::read(notes), QStringLiteral("mine\n"));
    if (!expected.isEmpty())
        QCOMPARE(GoldenFile::read(folder.filePath("constant/polyMesh/points")), meshFile("points", expected, true));
    if (left == "clean")
        QVERIFY(QFileInfo(folder.filePath("constant")).isSymLink());
    if (left == "times") {
        QCOMPARE(GoldenFile::read(folder.filePath("7.5/U")), QStringLiteral("7.5"));
        QCOMPARE(folder.entryList({".tidlox-aside-*"}, QDir::Hidden | QDir::AllEntries), QStringList());
    }
    const QString log = GoldenFile::read(loaded->pathFileExecLog());
    QCOMPARE(log, logged.isEmpty() ? QStringLiteral("before\n") : "before\n\n" + logged + "\n");
    QVERIFY(RunningStep::read(fixture.folder).isNull());
}

void tst_ProcessProject::cleanWithoutOpenFoamFolderIsRefused()
{
    NewProject fixture;
    QVERIFY(fixture.created);
    QVERIFY(QDir(fixture.folder).mkdir("0"));
    MessageRecorder recorder;
    const StepResult result = fixture.project->cleanCaseFoam(nullptr, nullptr);
    QVERIFY(!result.success);
    QCOMPARE(recorder.texts(),
             QStringList{"ERROR!! The OpenFoam path was not found. Please check the project settings."});
    QVERIFY(QFileInfo(QDir(fixture.folder).filePath("0")).isDir());
}

// A project opened read only (another window writes it) is shown as found:
// the load makes no missing folder and rewrites no project-file line, and no
// save, project setting, role, log line, step or clean reaches the folder.
void tst_ProcessProject::blockMeshDictInTheOlderPlaceIsNoFileToRepair_data()
{
    QTest::addColumn<QString>("older"); // what stands at constant/polyMesh/blockMeshDict
    QTest::addColumn<QString>("note");  // the opening note after "system/blockMeshDict is shown read only: "

    QTest::newRow("an empty file") << "" << "OpenFOAM reads <older> in its place, which cannot be read: it is empty";
    QTest::newRow("a folder") << "/" << "OpenFOAM reads <older> in its place, which cannot be read: ";
    QTest::newRow("no vertices")
        << "FoamFile\n{\n    version 2.0;\n    format ascii;\n    class dictionary;\n    object blockMeshDict;\n}\n"
           "points ();\n"
        << "OpenFOAM reads <older> in its place, and the rows show that file; move it to <system> and open the "
           "project again to edit it here; in <older>, there is no entry \"vertices\"";
}

// An empty or damaged system/blockMeshDict is written anew from the page's
// values; one in the older place is not, as blockMesh reads it all the same.
// The page opens read only, names that file, and Save writes nothing.
void tst_ProcessProject::blockMeshDictInTheOlderPlaceIsNoFileToRepair()
{
    QFETCH(QString, older);
    QFETCH(QString, note);
    NewProject fixture;
    QVERIFY(fixture.created);
    const QString olderPath = fixture.folder + "/constant/polyMesh/blockMeshDict";
    const QString systemPath = fixture.folder + "/system/blockMeshDict";
    QVERIFY(older == "/" ? QDir().mkpath(olderPath) : GoldenFile::write(olderPath, older));

    const std::unique_ptr<ProcessProject> loaded = fixture.reopened();
    QCOMPARE(fixture.loadResult, 0);
    note.replace("<older>", olderPath).replace("<system>", systemPath);
    const QStringList notes = loaded->openingNotes();
    QCOMPARE(notes.size(), 1);
    QVERIFY2(notes.first().startsWith("system/blockMeshDict is shown read only: " + note), qPrintable(notes.first()));
    QVERIFY(loaded->blockMeshDict->readOnlyReason().startsWith(note.section(';', 0, 0)));
    QCOMPARE(loaded->blockMeshDict->save(), 1);
    QVERIFY(!QFileInfo::exists(systemPath));
}

void tst_ProcessProject::readOnlyWritesNothing()
{
    NewProject fixture;
    QVERIFY(fixture.created);
    ProcessProject &writer = *fixture.project;
    QCOMPARE(writer.loadPathOpenFoam(OpenFoamDir, true), 0);
    QCOMPARE(writer.controlDict->save(), 0);
    QCOMPARE(writer.blockMeshDict->save(), 0);
    QVERIFY(writer.execLog().append("old output\n"));
    QVERIFY(QDir(fixture.folder).rmdir(QStringLiteral("constant/triSurface")));
    // The case says 3D: a writable load would rewrite "spaceMesh".
    QVERIFY(GoldenFile::write(writer.pathFileProject(),
                              fixture.fileText().replace("spaceMesh=3D", "spaceMesh=2D")));
    const QStringList before = ProjectTestKit::snapshot(fixture.folder);

    MessageRecorder recorder;
    // The OpenFOAM folder is confirmed (for this process), so only read-only mode stops the steps.
    ProcessProject reader(fixture.folder);
    reader.setReadOnly(true);
    QString failed;
    QCOMPARE(reader.loadProject(failed), 0);
    QCOMPARE(reader.pathOpenFoam(), OpenFoamDir);
    QCOMPARE(reader.spaceMesh(), QStringLiteral("3D"));
    QCOMPARE(reader.loadAuthor(QStringLiteral("Ben"), true), 1);
    QVERIFY(!reader.setMapBoundaryName_static("a", "b", "c", "d", "e", "f"));
    QCOMPARE(reader.takeProjectFileReport(), QStringLiteral("The file has not been saved. ") + reader.pathFileProject()
                                                 + QStringLiteral(": the project is open read only in this window\n"));
    QVERIFY(!reader.createFileProject());
    QCOMPARE(reader.controlDict->save(), 1);
    QCOMPARE(reader.g->save(), 1);
    QTextBrowser pane;
    QVERIFY(reader.writeLog(&pane, QStringLiteral("a save report\n"), 50).endsWith(QStringLiteral("a save report\n")));
    QVERIFY(!reader.cleanCaseFoam(nullptr, nullptr).success);
    FunctionsFOAM runner(&reader);
    QVERIFY(!runner.execute(QStringLiteral("blockMesh")));

    QCOMPARE(ProjectTestKit::snapshot(fixture.folder), before);
    QCOMPARE(recorder.texts(), QStringList(QStringLiteral("ERROR!! ") + UserMsg.readOnlyNothingWritten));
    QVERIFY(reader.refusedReadOnly());
}

// One model holds the project; a second is refused and told who holds it,
// the same project opened again takes the first one's claim over.
void tst_ProcessProject::claimWritingOnce()
{
    NewProject fixture;
    QVERIFY(fixture.created);
    QCOMPARE(fixture.project->claimWriting(), ProjectLock::Claim::Taken);
    QVERIFY(fixture.project->holdsWriting());

    ProcessProject other(fixture.folder);
    QCOMPARE(other.claimWriting(), ProjectLock::Claim::HeldElsewhere);
    QVERIFY(other.writingHolder().startsWith(QStringLiteral("process %1").arg(QCoreApplication::applicationPid())));

    ProcessProject again(fixture.folder);
    again.takeWritingFrom(*fixture.project);
    QVERIFY(again.holdsWriting());
    QVERIFY(!fixture.project->holdsWriting());
    fixture.project.reset();
    QCOMPARE(other.claimWriting(), ProjectLock::Claim::HeldElsewhere);
}

QTEST_MAIN(tst_ProcessProject)
#include "tst_ProcessProject.moc"
