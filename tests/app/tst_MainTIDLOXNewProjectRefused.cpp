// New Project in the main window, refused for each wrong name or folder and
// failed on a full disk: the open project, if any, stays as it was.
#include "ProjectWindowSuite.h"
#include "SmallDisk.h"

#include <QtTest>

// Each slot pair is a QtTest data-driven test: the _data slot declares columns and rows, and
// QtTest runs the matching slot once for each row, fetching that row's values by column name.
class tst_MainTIDLOXNewProjectRefused : public ProjectWindowSuite
{
    Q_OBJECT

private slots:
    void newProjectRefusedWithAProjectOpen_data();
    void newProjectRefusedWithAProjectOpen();
    void newProjectOnAFullDisk_data();
    void newProjectOnAFullDisk();
};

void tst_MainTIDLOXNewProjectRefused::newProjectRefusedWithAProjectOpen_data()
{
    QTest::addColumn<QString>("name");   // "<cancel>": the name dialog is cancelled
    QTest::addColumn<QString>("parent"); // below the test folder; "<cancel>": the folder dialog is cancelled
    // Expected message box texts, in order; "<parent>" is replaced with the cleaned parent folder
    // before comparing, and an empty list means no box may appear at all.
    QTest::addColumn<QStringList>("boxes");

    const QString rule = QStringLiteral("ERROR!! The name of a project may hold only letters, digits, \"_\", \"-\" "
                                        "and \".\", may not start with \"-\" and may not be \".\" or \"..\".");
    const QString notCreated = QStringLiteral("ERROR!! The project has not been created");
    // Here and in the next row the parent is empty, so the test also demands that no folder dialog
    // is asked for and that no box is shown.
    QTest::newRow("name dialog cancelled") << "<cancel>" << "" << QStringList();
    QTest::newRow("empty name") << "" << "" << QStringList();
    QTest::newRow("blank in the name") << "my flume" << "" << QStringList(rule);
    QTest::newRow("folder separator") << "a/b" << "" << QStringList(rule);
    QTest::newRow("dot dot") << ".." << "" << QStringList(rule);
    QTest::newRow("dot") << "." << "" << QStringList(rule);
    QTest::newRow("shell text") << "$(touch x)" << "" << QStringList(rule);
    QTest::newRow("quote") << "flume's" << "" << QStringList(rule);
    QTest::newRow("leading dash") << "-flume" << "" << QStringList(rule);
    // The name passes the rule, so the folder dialog is reached; cancelling it gives the "not
    // created" box.
    QTest::newRow("folder dialog cancelled") << "flume" << "<cancel>" << QStringList(notCreated);
    QTest::newRow("blank in the folder path")
        << "flume" << "with blank" << QStringList("ERROR!! OpenFOAM cannot run a case whose folder path holds a blank "
                                                  "or a quote; choose another folder: <parent>/flume");
    QTest::newRow("quote in the folder path")
        << "flume" << "it's" << QStringList("ERROR!! OpenFOAM cannot run a case whose folder path holds a blank "
                                            "or a quote; choose another folder: <parent>/flume");
    // "." cleans to the test folder itself, where the setup already made the project "old", so the
    // name collides.
    QTest::newRow("project folder exists")
        << "old" << "." << QStringList("ERROR!! A file or folder of that name already exists: <parent>/old");
    // "file" is the plain file the setup writes, so the chosen folder is not a folder.
    QTest::newRow("chosen folder is a file")
        << "flume" << "file" << QStringList("ERROR!! The folder cannot be written: <parent>");
}

// Every refusal leaves the open project as it was and makes nothing on disk.
void tst_MainTIDLOXNewProjectRefused::newProjectRefusedWithAProjectOpen()
{
    QFETCH(QString, name);
    QFETCH(QString, parent);
    QFETCH(QStringList, boxes);

    // A project "old" is opened first so that every row checks that a refusal keeps the open
    // project and its mesh.
    const auto window = makeWindow();
    QVERIFY(window);
    QVERIFY(Access::newProjectByClicks(*window, *files, dir->path(), QStringLiteral("old")));
    // A QPointer turns null if its object is deleted, so comparing data() later catches both a
    // replaced and a deleted project.
    const QPointer<ProcessProject> old = Access::project(*window);
    const QPointer<Mesh> oldMesh = Access::mesh(*window);
    // The folders and the file chosen by later rows are made before "before" is listed, so they
    // count among the existing entries.
    QVERIFY(QDir().mkpath(dir->filePath(QStringLiteral("with blank"))));
    QVERIFY(QDir().mkpath(dir->filePath(QStringLiteral("it's"))));
    QVERIFY(GoldenFile::write(dir->filePath(QStringLiteral("file")), QStringLiteral("x\n")));
    const QStringList before = QDir(dir->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    // Requests and boxes left from making "old" are dropped, so only this attempt's are compared.
    files->requests.clear();
    messages->clear();

    // cleanPath maps both "" and "." to the test folder, so "<parent>" in the expected texts
    // becomes that folder for those rows.
    const QString parentFolder = QDir::cleanPath(dir->filePath(parent));
    // A folder answer is queued only for rows that reach the folder dialog; an empty parent queues
    // nothing.
    if (parent == QLatin1String("<cancel>"))
        files->cancel();
    else if (!parent.isEmpty())
        files->answer(parentFolder);
    // "<cancel>" answers the name dialog with an empty text and false; any other row answers with
    // its name and true.
    Access::answerInputDialog(name == QLatin1String("<cancel>") ? QString() : name, name != QLatin1String("<cancel>"));
    QVERIFY(Access::chooseMenuEntry(*window, QStringLiteral("menuFile"), QStringLiteral("actionNew")));

    QStringList expected;
    for (const QString &box : boxes)
        expected.append(QString(box).replace(QStringLiteral("<parent>"), parentFolder));
    QCOMPARE(messages->texts(), expected);
    // Exactly one folder request when the row sets a parent, so a refused name must stop before
    // the folder dialog opens.
    QCOMPARE(files->requests.size(), parent.isEmpty() ? 0 : 1);
    QCOMPARE(Access::project(*window), old.data());
    QCOMPARE(Access::mesh(*window), oldMesh.data());
    QCOMPARE(pageName(*window), QStringLiteral("FormInfoSettings"));
    QVERIFY(child(*window, QStringLiteral("dockPanelOptions"))->isVisible());
    // Same listing as before: a refusal leaves no half-made project folder.
    QCOMPARE(QDir(dir->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), before);
    // Names that are empty or start with "." resolve to the test folder or above it, and "old"
    // exists on purpose, so those rows skip this check.
    if (!name.isEmpty() && !name.startsWith(QLatin1Char('.')) && name != QLatin1String("old"))
        QVERIFY(!QFileInfo::exists(parentFolder + QLatin1Char('/') + name));
}

void tst_MainTIDLOXNewProjectRefused::newProjectOnAFullDisk_data()
{
    QTest::addColumn<bool>("projectOpen");
    QTest::addColumn<int>("room"); // bytes left on the disk before New Project
    QTest::addColumn<QString>("reason"); // <folder>: the new project's folder

    // A page is the least a file takes on the disk: the project file fills it.
    QTest::newRow("start page, no room for the project file")
        << false << 0
        << "The project file <folder>/flume.foam could not be written: No space left on device; the disk holding "
           "<folder> is full (0 bytes free).";
    // With 4096 bytes free the project file takes that one page, leaving 0 bytes for the lock
    // file.
    QTest::newRow("a project open, room for the project file but not the lock")
        << true << 4096
        << "No lock file can be made in <folder>: No space left on device; the disk holding <folder> is full "
           "(0 bytes free).";
}

// A disk of its own, filled: New Project by clicks fails naming the disk and
// its room, lists nothing in the recent list, removes what it made and leaves
// the window as it was; once room is freed, a second window makes the same
// project and holds it for writing.
void tst_MainTIDLOXNewProjectRefused::newProjectOnAFullDisk()
{
    QFETCH(bool, projectOpen);
    QFETCH(int, room);
    QFETCH(QString, reason);
    SmallDisk disk(1 << 20);
    // Where mounting is not possible the test is skipped, not failed.
    if (!disk.isMounted())
        QSKIP("a small file system of the test's own cannot be mounted here");

    const auto window = makeWindow();
    QVERIFY(window);
    if (projectOpen)
        QVERIFY(Access::newProjectByClicks(*window, *files, dir->path(), QStringLiteral("old")));
    const QPointer<ProcessProject> old = Access::project(*window);
    const QStringList recentBefore = ProcessProject::loadRecentProject(recentFile);
    // Hidden entries are listed too, so everything the filling put on the disk is in diskBefore.
    QVERIFY(disk.fillUntil(room));
    const QStringList diskBefore = QDir(disk.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    messages->clear();

    const QString folder = disk.path() + QStringLiteral("/flume");
    // The false result is the failure; the boxes and state are checked next.
    QVERIFY(!Access::newProjectByClicks(*window, *files, disk.path(), QStringLiteral("flume")));

    // The box is the fixed first line, a newline, then the row's reason with "<folder>" replaced
    // by the new project's folder.
    QCOMPARE(messages->texts(), QStringList("ERROR!! The project has not been created.\n"
                                            + QString(reason).replace(QStringLiteral("<folder>"), folder)));
    QCOMPARE(Access::project(*window), old.data());
    // widgetOptInit stays visible only when no project was open, so a failure does not leave the
    // start page.
    QCOMPARE(child(*window, QStringLiteral("widgetOptInit"))->isVisible(), !projectOpen);
    // old is non-null only when a project was opened, and it must still hold its lock after the
    // failure.
    if (old)
        QVERIFY(old->holdsWriting());
    QCOMPARE(ProcessProject::loadRecentProject(recentFile), recentBefore);
    QCOMPARE(QDir(disk.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), diskBefore);

    // The failed attempt left the listing unchanged, so removing these entries empties the disk of
    // everything but the fill.
    for (const QString &filler : diskBefore)
        QVERIFY(QFile::remove(disk.path() + QLatin1Char('/') + filler));
    // A fresh window shows that the failure left nothing behind that blocks making the same
    // project.
    const auto second = makeWindow();
    QVERIFY(second);
    messages->clear();
    QVERIFY(Access::newProjectByClicks(*second, *files, disk.path(), QStringLiteral("flume")));
    QCOMPARE(messages->texts(), QStringList());
    QVERIFY(Access::project(*second)->holdsWriting());
    QVERIFY(QFileInfo::exists(folder + QStringLiteral("/flume.foam")));
    // The recent list gains exactly one entry, the new project file, at its end.
    QCOMPARE(ProcessProject::loadRecentProject(recentFile), recentBefore + QStringList(folder + "/flume.foam"));
}

QTEST_MAIN(tst_MainTIDLOXNewProjectRefused)
#include "tst_MainTIDLOXNewProjectRefused.moc"
