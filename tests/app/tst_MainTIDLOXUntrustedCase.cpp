// Cases received from elsewhere, opened and used by clicks in the main window:
// a project file that names programs, a project named by a relative path on
// the command line, project files from other systems, and surface names that
// reach out of the case. Nothing outside the temporary case may change, no
// program may start unasked, and each opens in a few seconds.
#include "BoxStl.h"
#include "CommandLine.h"
#include "FileChooserRecorder.h"
#include "FileSetFieldsDict.h"
#include "FileSnappyHexMeshDict.h"
#include "GoldenFile.h"
#include "MainTIDLOXTestAccess.h"
#include "MessageRecorder.h"
#include "ProgramStarterRecorder.h"
#include "ProjectTestKit.h"
#include "RunningStep.h"
#include "SharedConstants.h"
#include "ShellCommand.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QScopeGuard>
#include <QStatusBar>
#include <QTextEdit>
#include <QtTest>

#include <memory>

using Access = MainTIDLOXTestAccess;

namespace {

// What a received project may add to the time a plain one takes to open
// (the faults took 87 s, or hung the window).
const int MoreThanPlainMs = 5000;

QByteArray readBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

/// A project made in \a folder as New Project makes it, with the author Ana.
bool makeProject(const QString &folder)
{
    ProcessProject project(folder);
    if (project.createProject() != 1)
        return false;
    project.loadAuthor(QStringLiteral("Ana"), true);
    return true;
}

/// The project file \a name given on the command line from \a workingFolder.
QString commandLineFile(const QString &workingFolder, const QString &name)
{
    const QString before = QDir::currentPath();
    QDir::setCurrent(workingFolder);
    QByteArray program("tidlox");
    QByteArray argument = name.toUtf8();
    char *argv[] = {program.data(), argument.data(), nullptr};
    const QString file = projectFileArgument(2, argv);
    QDir::setCurrent(before);
    return file;
}

/// The record of a blockMesh that a window on another machine did not end,
/// naming \a aside (relative to \a folder) as set aside.
bool receivedRecord(const QString &folder, const QStringList &aside)
{
    return RunningStep::record(folder, 0, QStringLiteral("blockMesh -noClean"), QStringLiteral("blockMesh"), aside)
           && ProjectTestKit::makeRecordReceived(folder);
}

} // namespace

class tst_MainTIDLOXUntrustedCase : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void paraviewNamedByTheProjectFile_data();
    void paraviewNamedByTheProjectFile();
    void openFoamFolderNamedByTheProjectFile_data();
    void openFoamFolderNamedByTheProjectFile();
    void relativeCommandLinePath_data();
    void relativeCommandLinePath();
    void projectFileFromAnotherSystem_data();
    void projectFileFromAnotherSystem();
    void surfaceNamesReachingOutOfTheCase();
    void stepRecordOfAnotherMachine_data();
    void stepRecordOfAnotherMachine();
    void stepsWaitForARecordLeftAsItIs_data();
    void stepsWaitForARecordLeftAsItIs();

private:
    /// A window with its own recent list and consent record, opening \a projectFile.
    std::unique_ptr<MainTIDLOX> makeWindow(const QString &projectFile = QString())
    {
        return Access::makeWindow(dir->filePath(QStringLiteral("app/recentProject.dat")), projectFile);
    }
    QString consentRecord() const { return dir->filePath(QStringLiteral("app/confirmedPrograms.dat")); }
    /// How long a window takes to open a plain new project, as a baseline.
    qint64 plainOpeningMs()
    {
        const QString folder = dir->filePath(QStringLiteral("plain"));
        if (!QFileInfo::exists(folder) && !makeProject(folder))
            return -1;
        QElapsedTimer opening;
        opening.start();
        auto window = makeWindow(folder + QStringLiteral("/plain.foam"));
        return window && Access::project(*window) ? opening.elapsed() : -1;
    }

    std::unique_ptr<QTemporaryDir> dir;
    std::unique_ptr<MessageRecorder> messages;
};

void tst_MainTIDLOXUntrustedCase::init()
{
    dir = std::make_unique<QTemporaryDir>();
    QVERIFY(dir->isValid());
    QVERIFY(QDir(dir->path()).mkpath(QStringLiteral("app")));
    messages = std::make_unique<MessageRecorder>();
}

void tst_MainTIDLOXUntrustedCase::cleanup()
{
    messages.reset();
    dir->setAutoRemove(!QTest::currentTestFailed());
    dir.reset();
}

void tst_MainTIDLOXUntrustedCase::paraviewNamedByTheProjectFile_data()
{
    QTest::addColumn<QString>("consent"); // "question No", "question Yes" or "chosen" on the preferences page
    QTest::addColumn<bool>("started");

    QTest::newRow("declined in the question") << "question No" << false;
    QTest::newRow("accepted in the question") << "question Yes" << true;
    QTest::newRow("chosen on the preferences page") << "chosen" << true;
}

// "binParaview=/bin/sh" makes ParaView's button run the project file as a
// shell script, whose author line makes a marker file: the fixture shows the
// fault when the program is started, and only the user's consent starts it.
void tst_MainTIDLOXUntrustedCase::paraviewNamedByTheProjectFile()
{
    QFETCH(QString, consent);
    QFETCH(bool, started);
    const QString folder = dir->filePath(QStringLiteral("flume"));
    const QString marker = dir->filePath(QStringLiteral("marker"));
    QVERIFY(makeProject(folder));
    const QString projectFile = folder + QStringLiteral("/flume.foam");
    QVERIFY(GoldenFile::write(projectFile, GoldenFile::read(projectFile)
                                               .replace("author=Ana\n", "author=$(touch '" + marker + "')\n")
                                               .replace("binParaview=\n", "binParaview=/bin/sh\n")));

    ProgramStarterRecorder starter(true);
    FileChooserRecorder files;
    auto window = makeWindow();
    QVERIFY(window);
    Ui::MainTIDLOX *ui = Access::form(*window);
    files.answer(folder);
    QTest::mouseClick(window->findChild<QPushButton *>(QStringLiteral("btnOptionsStartLoad")), Qt::LeftButton);
    QVERIFY(Access::project(*window));
    QCOMPARE(Access::project(*window)->binParaview(), QStringLiteral("/bin/sh"));
    if (consent == QLatin1String("chosen")) {
        files.answer(QStringLiteral("/bin/sh"));
        QTest::mouseClick(window->findChild<QPushButton *>(QStringLiteral("btnParaviewPreferences")), Qt::LeftButton);
    }
    messages->clear();
    messages->answers << (consent == QLatin1String("question Yes"));

    QTest::mouseClick(ui->btnParaview, Qt::LeftButton);

    const QString question = QStringLiteral("This project starts the program\n/bin/sh\nas ParaView, and it has not been "
                                            "chosen on this computer. Start it?");
    QCOMPARE(messages->texts(), consent.startsWith("question") ? QStringList(question) : QStringList());
    QCOMPARE(starter.starts(), started ? QStringList("/bin/sh | " + projectFile) : QStringList());
    QCOMPARE(GoldenFile::read(consentRecord()), started ? QStringLiteral("paraview=/bin/sh\n") : QString());
    if (!started) {
        // Nothing was started that could make it.
        QVERIFY(!QFileInfo::exists(marker));
        return;
    }
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(marker), 10000);

    // Confirmed once: the next click asks nothing.
    messages->clear();
    QTest::mouseClick(ui->btnParaview, Qt::LeftButton);
    QCOMPARE(messages->texts(), QStringList());
    QCOMPARE(starter.starts().size(), 2);
}

void tst_MainTIDLOXUntrustedCase::openFoamFolderNamedByTheProjectFile_data()
{
    QTest::addColumn<bool>("accepted");

    QTest::newRow("declined") << false;
    QTest::newRow("accepted") << true;
}

// The project file names an OpenFOAM folder not chosen on this computer:
// opening asks, naming it; only a yes makes the utilities source its
// etc/bashrc, and a yes is not asked for again.
void tst_MainTIDLOXUntrustedCase::openFoamFolderNamedByTheProjectFile()
{
    QFETCH(bool, accepted);
    const QString openFoam = QStringLiteral(TIDLOX_OPENFOAM_DIR);
    const QString folder = dir->filePath(QStringLiteral("flume"));
    QVERIFY(makeProject(folder));
    const QString projectFile = folder + QStringLiteral("/flume.foam");
    QVERIFY(GoldenFile::write(projectFile, GoldenFile::read(projectFile)
                                               .replace("pathOpenFoam=\n", "pathOpenFoam=" + openFoam + "\n")));

    messages->answers << accepted;
    auto window = makeWindow(projectFile);
    QVERIFY(window);
    ProcessProject *project = Access::project(*window);
    QVERIFY(project);
    const QString question = QStringLiteral("This project uses the OpenFOAM folder\n") + openFoam
                             + QStringLiteral("\nwhich has not been chosen on this computer. Its etc/bashrc would "
                                              "run before every OpenFOAM utility. Use this folder?");
    QCOMPARE(messages->texts(), QStringList(question));
    QCOMPARE(project->pathOpenFoam(), accepted ? openFoam : QString());
    QCOMPARE(project->commandFoam({QStringLiteral("blockMesh")}).environmentScript.isEmpty(), !accepted);
    QCOMPARE(GoldenFile::read(consentRecord()), accepted ? "openfoam=" + openFoam + "\n" : QString());
    if (!accepted) {
        // A step then says the folder was declined, not that none exists.
        messages->clear();
        QTest::mouseClick(Access::form(*window)->btnExecCleanCase, Qt::LeftButton);
        QCOMPARE(messages->texts().size(), 1);
        QVERIFY2(messages->texts().first().startsWith("ERROR!! The OpenFOAM folder " + openFoam
                                                      + " that the project file names was declined"),
                 qPrintable(messages->texts().first()));
    }

    window.reset();
    messages->clear();
    auto again = makeWindow(projectFile);
    QVERIFY(again && Access::project(*again));
    QCOMPARE(messages->texts(), accepted ? QStringList() : QStringList(question));
}

void tst_MainTIDLOXUntrustedCase::relativeCommandLinePath_data()
{
    QTest::addColumn<QString>("folder");         // the project folder below the temporary folder
    QTest::addColumn<QString>("workingFolder");  // below the temporary folder
    QTest::addColumn<QString>("argument");

    QTest::newRow("from inside the folder") << "flume" << "flume" << "flume.foam";
    QTest::newRow("./ from inside the folder") << "flume" << "flume" << "./flume.foam";
    QTest::newRow("a folder starting with -") << "-flume" << "" << "-flume/-flume.foam";
}

// "cd flume && tidlox flume.foam" once opened a project named ".", wrote a
// stray "..foam" and handed "-flume/..." to other programs as an option.
void tst_MainTIDLOXUntrustedCase::relativeCommandLinePath()
{
    QFETCH(QString, folder);
    QFETCH(QString, workingFolder);
    QFETCH(QString, argument);
    const QString projectFolder = dir->filePath(folder);
    QVERIFY(makeProject(projectFolder));
    const QString paraview = QStringLiteral("/usr/bin/true");
    QVERIFY(GoldenFile::write(consentRecord(), "paraview=" + paraview + "\n"));
    ProcessProject(projectFolder).loadBinParaview(paraview, true);
    // Beside the application's files, the run log opening makes and the
    // window's claim on the project.
    const QRegularExpression elsewhere(QStringLiteral("^(?!app|[^/]+/TIDlox\\.log|[^/]+/\\.tidlox\\.lock)"));
    const QStringList before = ProjectTestKit::snapshot(dir->path()).filter(elsewhere);

    const QString file = commandLineFile(dir->filePath(workingFolder), argument);
    QCOMPARE(file, projectFolder + QLatin1Char('/') + folder + QStringLiteral(".foam"));
    ProgramStarterRecorder starter;
    auto window = makeWindow(file);
    QVERIFY(window);
    ProcessProject *project = Access::project(*window);
    QVERIFY(project);
    QCOMPARE(project->pathGlobalProject(), projectFolder);
    QCOMPARE(project->filenameProject(), folder);
    QCOMPARE(project->author(), QStringLiteral("Ana"));

    QTest::mouseClick(Access::form(*window)->btnParaview, Qt::LeftButton);
    QTest::mouseClick(window->findChild<QStatusBar *>()->findChild<QPushButton *>(QStringLiteral("btnStatusBar")),
                      Qt::LeftButton);
    QCOMPARE(starter.starts(), QStringList({paraview + " | " + file, "nautilus | " + projectFolder}));
    QVERIFY(messages->boxes.isEmpty());
    // No stray project file, and the project's own file not rewritten.
    QCOMPARE(ProjectTestKit::snapshot(dir->path()).filter(elsewhere), before);
}

void tst_MainTIDLOXUntrustedCase::projectFileFromAnotherSystem_data()
{
    QTest::addColumn<QByteArray>("from"); // replaced in the project file
    QTest::addColumn<QByteArray>("to");
    QTest::addColumn<bool>("crlf");
    QTest::addColumn<QString>("description"); // shown on the preferences page
    QTest::addColumn<QStringList>("boxes");

    QTest::newRow("CR LF line ends") << QByteArray("description=\n") << QByteArray("description=Lab flume\n") << true
                                     << "Lab flume" << QStringList();
    QTest::newRow("Latin-1 description") << QByteArray("description=\n") << QByteArray("description=caf\xe9\n")
                                         << false << QStringLiteral("caf\u00e9") << QStringList();
    const QByteArray long10MB = "description=" + QByteArray(10 * 1024 * 1024, 'd') + '\n';
    QTest::newRow("10 MB description")
        << QByteArray("description=\n") << long10MB << false << QString(4096, QLatin1Char('d'))
        << QStringList("WARNING!! The value of \"description\" in the project file is longer than 4096 characters; "
                       "only its first 4096 are kept.");
}

// The file opens at once, reads as it would with LF line ends and its
// encoding, and is not rewritten by the opening (its bytes and date stay).
void tst_MainTIDLOXUntrustedCase::projectFileFromAnotherSystem()
{
    QFETCH(QByteArray, from);
    QFETCH(QByteArray, to);
    QFETCH(bool, crlf);
    QFETCH(QString, description);
    QFETCH(QStringList, boxes);
    const QString folder = dir->filePath(QStringLiteral("flume"));
    QVERIFY(makeProject(folder));
    {
        ProcessProject roles(folder);
        roles.loadExecutionType(QStringLiteral("Parallel"), true);
        roles.setMapBoundaryName_static("paddle", "beach", "sideA", "sideB", "floor", "sky");
    }
    const QString projectFile = folder + QStringLiteral("/flume.foam");
    QByteArray bytes = readBytes(projectFile).replace(from, to);
    if (crlf)
        bytes.replace("\n", "\r\n");
    QVERIFY(writeBytes(projectFile, bytes));
    const QDateTime written(QDate(2020, 1, 2), QTime(3, 4));
    {
        QFile file(projectFile);
        QVERIFY(file.open(QIODevice::ReadWrite) && file.setFileTime(written, QFileDevice::FileModificationTime));
    }

    const qint64 plain = plainOpeningMs();
    QVERIFY(plain >= 0);
    QElapsedTimer opening;
    opening.start();
    auto window = makeWindow(projectFile);
    QVERIFY(window);
    QVERIFY2(opening.elapsed() < plain + MoreThanPlainMs, qPrintable(QStringLiteral("%1 ms, a plain project %2 ms")
                                                                          .arg(opening.elapsed())
                                                                          .arg(plain)));
    ProcessProject *project = Access::project(*window);
    QVERIFY(project);
    QCOMPARE(messages->texts(), boxes);
    QCOMPARE(project->author(), QStringLiteral("Ana"));
    QCOMPARE(project->executionType(), QStringLiteral("Parallel"));
    QCOMPARE(project->mapBoundaryName.value(QStringLiteral("top")), QStringLiteral("sky"));
    QVERIFY(!project->isEmptyMapBoundary());
    QCOMPARE(window->findChild<QTextEdit *>(ObjectNames.txtDescriptionPreferences)->toPlainText(), description);
    QCOMPARE(readBytes(projectFile), bytes);
    QCOMPARE(QFileInfo(projectFile).lastModified(), written);
}

// Surface names read from snappyHexMeshDict and setFieldsDict that lead out
// of constant/triSurface, to STL files that are really there: opening reads
// none of them and writes no OBJ twin beside them, and says so.
void tst_MainTIDLOXUntrustedCase::surfaceNamesReachingOutOfTheCase()
{
    const QString folder = dir->filePath(QStringLiteral("flume"));
    QVERIFY(makeProject(folder));
    const QString outside = dir->filePath(QStringLiteral("x"));
    QVERIFY(QDir().mkpath(outside));
    const QString stl = boxStl(1, 0, 0, 2, 0.1, 0.5);
    for (const char *name : {"hull.stl", "reef.stl"}) {
        QVERIFY(GoldenFile::write(outside + QLatin1Char('/') + QLatin1String(name), stl));
        QVERIFY(GoldenFile::write(folder + QStringLiteral("/constant/triSurface/") + QLatin1String(name), stl));
    }
    {
        ProcessProject project(folder);
        QString failed;
        QCOMPARE(project.loadProject(failed), 0);
        QVERIFY(!project.snappyHexMeshDict->new_Geometry_Import(QStringLiteral("hull.stl"), project.pathTriSurface())
                     .name.isEmpty());
        QVERIFY(!project.setFieldsDict->new_SurfaceToCell(QStringLiteral("reef.stl"), project.pathTriSurface())
                     .file.isEmpty());
    }
    QVERIFY(QDir(folder + QStringLiteral("/constant/triSurface")).removeRecursively());
    QVERIFY(QDir(folder).mkpath(QStringLiteral("constant/triSurface")));
    // snappyHexMeshDict names its surfaces by their refinementSurfaces entries.
    const QString snappy = folder + QStringLiteral("/system/snappyHexMeshDict");
    QString text = GoldenFile::read(snappy);
    QVERIFY(text.contains(QRegularExpression(QStringLiteral("\\n +hull\\n"))));
    QVERIFY(GoldenFile::write(snappy, text.replace(QRegularExpression(QStringLiteral("\\n( +)hull\\n")),
                                                   QStringLiteral("\n\\1../../../x/hull\n"))));
    const QString setFields = folder + QStringLiteral("/system/setFieldsDict");
    text = GoldenFile::read(setFields);
    QVERIFY(text.contains(QStringLiteral("triSurface/reef.stl")));
    QVERIFY(GoldenFile::write(setFields, text.replace(QStringLiteral("triSurface/reef.stl"),
                                                      QStringLiteral("triSurface/../../../x/reef.stl"))));
    const QStringList before = ProjectTestKit::snapshot(outside);

    const qint64 plain = plainOpeningMs();
    QVERIFY(plain >= 0);
    QElapsedTimer opening;
    opening.start();
    auto window = makeWindow(folder + QStringLiteral("/flume.foam"));
    QVERIFY(window);
    QVERIFY2(opening.elapsed() < plain + MoreThanPlainMs, qPrintable(QStringLiteral("%1 ms, a plain project %2 ms")
                                                                          .arg(opening.elapsed())
                                                                          .arg(plain)));
    QVERIFY(Access::project(*window));
    QCOMPARE(messages->texts(),
             QStringList({"ERROR!! ../../../x/hull.stl" + UserMsg.notPlainFileName,
                          "ERROR!! ../../../x/reef.stl" + UserMsg.notPlainFileName}));
    // The pages that draw these surfaces read nothing either.
    QVERIFY(Access::clickRow(*window, QStringLiteral("btnImpGeo")));
    QVERIFY(Access::clickRow(*window, QStringLiteral("btnPorous")));
    QCOMPARE(ProjectTestKit::snapshot(outside), before);
    QCOMPARE(QDir(folder + QStringLiteral("/constant/triSurface")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
             QStringList());
}

void tst_MainTIDLOXUntrustedCase::stepRecordOfAnotherMachine_data()
{
    QTest::addColumn<int>("answer"); // the choice taken; -1 Cancel (Enter, or the box closed)
    QTest::addColumn<QString>("mesh"); // the points left in constant/polyMesh
    QTest::addColumn<bool>("recordLeft");
    QTest::addColumn<QString>("logged");

    QTest::newRow("left as it is") << -1 << "received" << true << "was left as it is, with everything it names";
    QTest::newRow("done as it says") << 0 << "set aside" << false
                                     << "blockMesh -noClean was cut off when its window closed. The previous "
                                        "constant/polyMesh is back in its place.";
    QTest::newRow("record removed") << 1 << "received" << false << "was removed; nothing it names was moved or removed.";
}

// A project copied from another machine holds the record of a blockMesh its
// window there did not end (the mesh files it says it set aside under the
// hidden names, a mesh in their place). Opening it asks, naming the machine;
// nothing is moved unless the user says so, and Enter leaves it all.
void tst_MainTIDLOXUntrustedCase::stepRecordOfAnotherMachine()
{
    QFETCH(int, answer);
    QFETCH(QString, mesh);
    QFETCH(bool, recordLeft);
    QFETCH(QString, logged);
    const QString folder = dir->filePath(QStringLiteral("flume"));
    QVERIFY(makeProject(folder));
    const QDir dir(folder);
    const QStringList names = {"points", "faces", "owner", "neighbour", "boundary"};
    QStringList aside;
    for (const QString &name : names) {
        const QString entry = "constant/polyMesh/" + name;
        aside.append(entry);
        QVERIFY(GoldenFile::write(dir.filePath(entry), "received " + name + "\n"));
        QVERIFY(GoldenFile::write(dir.filePath(ShellCommand::asideName(entry)), "set aside " + name + "\n"));
    }
    QVERIFY(receivedRecord(folder, aside));
    const QString record = dir.filePath(RunningStep::fileName());

    FileChooserRecorder files;
    auto window = makeWindow();
    QVERIFY(window);
    messages->choiceAnswers = {answer};
    files.answer(folder);
    QTest::mouseClick(window->findChild<QPushButton *>(QStringLiteral("btnOptionsStartLoad")), Qt::LeftButton);
    QVERIFY(Access::project(*window));

    QCOMPARE(messages->offered, QList<QStringList>{(QStringList{"Do what the record says", "Leave everything, remove the record"})});
    QCOMPARE(messages->defaults, QList<int>{-1});
    const QString question = messages->texts(MessageSink::Question).value(0);
    QVERIFY2(question.startsWith("The project holds the record of a step that did not end: blockMesh -noClean")
                 && question.contains("it was written on the computer \"lab2.example\", not on this one")
                 && question.contains("It says the step set aside: constant/polyMesh/points"),
             qPrintable(question));
    QCOMPARE(GoldenFile::read(dir.filePath("constant/polyMesh/points")), mesh + " points\n");
    QCOMPARE(QFileInfo::exists(dir.filePath(ShellCommand::asideName("constant/polyMesh/points"))), mesh == "received");
    QCOMPARE(QFileInfo::exists(record), recordLeft);
    const QString log = GoldenFile::read(dir.filePath("TIDlox.log"));
    QVERIFY2(log.contains(logged), qPrintable(log));
}

void tst_MainTIDLOXUntrustedCase::stepsWaitForARecordLeftAsItIs_data()
{
    QTest::addColumn<QString>("page");   // the row whose page shows the step
    QTest::addColumn<QString>("button"); // the step's button on the action bar

    QTest::newRow("blockMesh") << "btnBlockMesh" << "btnExecBlockMesh";
    QTest::newRow("surfaceFeatureExtract") << "btnBlockMesh" << "btnExecSurfaceExtract";
    QTest::newRow("snappyHexMesh") << "btnBlockMesh" << "btnExecSnappyHexMesh";
    QTest::newRow("extrudeMesh") << "btnBlockMesh" << "btnExecExtrudeMesh";
    QTest::newRow("checkMesh") << "btnBlockMesh" << "btnExecCheckMesh";
    QTest::newRow("setFields") << "btnInitFields" << "btnExecSetFields";
    QTest::newRow("decomposePar") << "btnSimulation" << "btnExecDecomposePar";
    QTest::newRow("Run") << "btnSimulation" << "btnExecRun";
    QTest::newRow("Clean") << "btnBlockMesh" << "btnExecCleanCase";
}

// The record of another machine's blockMesh, left as it is at the opening
// (Enter): a step clicked then is refused before it asks or writes anything,
// naming the record and how to settle it; the project is as the opening
// left it, record and all, and the next opening still does what it says.
void tst_MainTIDLOXUntrustedCase::stepsWaitForARecordLeftAsItIs()
{
    QFETCH(QString, page);
    QFETCH(QString, button);
    const QString folder = dir->filePath(QStringLiteral("flume"));
    QVERIFY(makeProject(folder));
    {
        ProcessProject roles(folder, nullptr, ProgramConsent(consentRecord()));
        QString failed;
        QCOMPARE(roles.loadProject(failed), 0);
        QVERIFY(roles.setMapBoundaryName_static("inlet", "outlet", "front", "back", "bottom", "top"));
        QCOMPARE(roles.loadPathOpenFoam(QStringLiteral(TIDLOX_OPENFOAM_DIR), true), 0);
        // The mesh steps after blockMesh are offered once their dictionary is there.
        QCOMPARE(roles.snappyHexMeshDict->save(), 0);
    }
    const QDir dir(folder);
    QStringList aside;
    for (const QString &name : {"points", "faces", "owner", "neighbour", "boundary"}) {
        const QString entry = "constant/polyMesh/" + QString(name);
        aside.append(entry);
        QVERIFY(GoldenFile::write(dir.filePath(entry), "received " + QString(name) + "\n"));
        QVERIFY(GoldenFile::write(dir.filePath(ShellCommand::asideName(entry)), "set aside " + QString(name) + "\n"));
    }
    QVERIFY(receivedRecord(folder, aside));

    FileChooserRecorder files;
    auto window = makeWindow(folder + QStringLiteral("/flume.foam"));
    QVERIFY(window && Access::project(*window));
    QCOMPARE(messages->offered.size(), 1);
    const QStringList opened = ProjectTestKit::snapshot(folder).filter(QRegularExpression("^(?!TIDlox.log)"));
    QVERIFY2(opened.filter(QRegularExpression("^\\.tidlox\\.step: ")).size() == 1,
             qPrintable(messages->texts().join('\n') + "\n--\n" + opened.join('\n').left(3000)));
    QVERIFY(Access::clickRow(*window, page));
    auto *step = window->findChild<QPushButton *>(button);
    QVERIFY2(step && step->isEnabled(), qPrintable(button));
    messages->clear();
    messages->answers = {true};
    QTest::mouseClick(step, Qt::LeftButton);

    const QStringList said = messages->texts();
    QCOMPARE(said.size(), 1);
    QVERIFY2(said.first().startsWith("ERROR!! The project holds the record of a step that did not end, and it is not "
                                     "settled: blockMesh -noClean (process group 0")
                 && said.first().endsWith("answer the question about the record: \"Do what the record says\", or "
                                          "\"Leave everything, remove the record\"."),
             qPrintable(said.first()));
    QCOMPARE(ProjectTestKit::snapshot(folder).filter(QRegularExpression("^(?!TIDlox.log)")), opened);
    QVERIFY(step->isEnabled());

    // Opened again, "Do what the record says": the mesh set aside is back.
    window.reset();
    messages->clear();
    messages->choiceAnswers = {0};
    window = makeWindow(folder + QStringLiteral("/flume.foam"));
    QVERIFY(window && Access::project(*window));
    QCOMPARE(GoldenFile::read(dir.filePath("constant/polyMesh/points")), QStringLiteral("set aside points\n"));
    QVERIFY(!QFileInfo::exists(dir.filePath(RunningStep::fileName())));
}

QTEST_MAIN(tst_MainTIDLOXUntrustedCase)
#include "tst_MainTIDLOXUntrustedCase.moc"
