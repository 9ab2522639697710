// Opening a project that cannot be opened, with a project open in the main
// window: each failure said, the open project left as it was. A project that
// opens with a fault: the fault said once the window shows.
#include "BoxStl.h"
#include "GoldenFile.h"
#include "ProjectWindowSuite.h"

#include <QtTest>

class tst_MainTIDLOXOpenFailures : public ProjectWindowSuite
{
    Q_OBJECT

private slots:
    void openFailuresWithAProjectOpen_data();
    void openFailuresWithAProjectOpen();
    void missingSurfaceNamedOnceTheWindowShows_data();
    void missingSurfaceNamedOnceTheWindowShows();
    void controlDictWithoutApplication_data();
    void controlDictWithoutApplication();
};

void tst_MainTIDLOXOpenFailures::openFailuresWithAProjectOpen_data()
{
    QTest::addColumn<QString>("road");   // "dialog": File > Load Project; "file": a recent project file
    QTest::addColumn<QString>("target"); // below the test folder; empty: the dialog is cancelled
    QTest::addColumn<QStringList>("boxes");
    QTest::addColumn<bool>("opens"); // the target opens in place of the open project

    const QString notProject = QStringLiteral("ERROR!! Not find a project of TIDlox.");
    const QString noCase = QStringLiteral(" is no OpenFOAM case: it holds none of the folders 0.orig, constant and "
                                          "system.");
    QTest::newRow("load dialog cancelled") << "dialog" << "" << QStringList(notProject) << false;
    QTest::newRow("folder without case folders") << "dialog" << "empty"
                                                 << QStringList(notProject + "\n<dir>/empty" + noCase) << false;
    QTest::newRow("0.orig only deeper")
        << "dialog" << "deep" << QStringList(notProject + "\n<dir>/deep" + noCase) << false;
    QTest::newRow("a case with 0 but no 0.orig")
        << "dialog" << "zero"
        << QStringList(notProject + "\n<dir>/zero is a case with a 0 folder but no 0.orig folder. A project keeps its "
                                    "initial fields in 0.orig and makes 0 from it: copy 0 to 0.orig, then open the "
                                    "folder again.")
        << false;
    // A line of the recent file that names no project file is no entry at all.
    QTest::newRow("project file with another extension") << "file" << "good/good.txt" << QStringList() << false;
    QTest::newRow("project file in a missing folder")
        << "file" << "gone/gone.foam"
        << QStringList("ERROR!! The folder <dir>/gone of this recent project does not exist: it was moved, renamed or "
                       "deleted. It is taken off the recent list; if it was moved, open it where it is now with Load "
                       "Project.")
        << false;
    // A case file the loader cannot take is no reason to refuse the case:
    // it opens with that file read only, named with the reason.
    QTest::newRow("malformed controlDict")
        << "dialog" << "bad"
        << QStringList("ERROR!! system/controlDict is shown read only: in <dir>/bad/system/controlDict, there is no "
                       "FoamFile header")
        << true;
    QTest::newRow("blank in the folder path")
        << "dialog" << "with blank"
        << QStringList("ERROR!! OpenFOAM cannot run a case whose folder path holds a blank or a quote; choose "
                       "another folder: <dir>/with blank")
        << false;
    QTest::newRow("quote in the folder path of a recent project")
        << "file" << "it's/it's.foam"
        << QStringList("ERROR!! OpenFOAM cannot run a case whose folder path holds a blank or a quote; choose "
                       "another folder: <dir>/it's")
        << false;
}

// A refused folder leaves the open project as it was and nothing new in the
// refused folder. A case that opens with a file read only writes no case
// file: the file stays as the user wrote it.
void tst_MainTIDLOXOpenFailures::openFailuresWithAProjectOpen()
{
    QFETCH(QString, road);
    QFETCH(QString, target);
    QFETCH(QStringList, boxes);
    QFETCH(bool, opens);

    QVERIFY(QDir().mkpath(dir->filePath(QStringLiteral("empty"))));
    QVERIFY(QDir().mkpath(dir->filePath(QStringLiteral("zero/0"))) && QDir().mkpath(dir->filePath("zero/system")));
    QVERIFY(!makeProject(QStringLiteral("deep/case")).isEmpty());
    QVERIFY(!makeProject(QStringLiteral("good")).isEmpty());
    QVERIFY(GoldenFile::write(dir->filePath(QStringLiteral("good/good.txt")), QStringLiteral("x\n")));
    const QString bad = makeProject(QStringLiteral("bad"));
    QVERIFY(GoldenFile::write(bad + QStringLiteral("/system/controlDict"), QStringLiteral("application tiDlox;\n")));
    QVERIFY(!makeProject(QStringLiteral("with blank")).isEmpty());
    QVERIFY(!makeProject(QStringLiteral("it's")).isEmpty());
    // What a refused folder holds before and after: nothing may be added.
    QVERIFY(QFile::remove(bad + QStringLiteral("/bad.foam")));
    QVERIFY(QDir(bad + QStringLiteral("/constant")).removeRecursively());
    const QStringList badBefore = QDir(bad).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    const QMap<QString, QString> badFiles = GoldenFile::filesBelow(bad);
    const QString open = makeProject(QStringLiteral("open"));
    QVERIFY(GoldenFile::write(recentFile, dir->filePath(target) + QLatin1Char('\n')));

    const auto window = makeWindow();
    QVERIFY(window);
    QVERIFY(loadByMenu(*window, open));
    const QPointer<ProcessProject> before = Access::project(*window);
    messages->clear();

    if (road == QLatin1String("dialog")) {
        if (target.isEmpty())
            files->cancel();
        else
            files->answer(dir->filePath(target));
        const ScopedHome user(dir->path());
        files->requests.clear();
        QVERIFY(Access::chooseMenuEntry(*window, QStringLiteral("menuFile"), QStringLiteral("actionLoad")));
        QCOMPARE(files->requests.size(), 1);
        QCOMPARE(files->requests.first().caption,
                 QStringLiteral("Choose the project folder to open (the one holding 0.orig)"));
        QCOMPARE(files->requests.first().folder, dir->path());
    } else {
        // File > Load Recent Project, the entry of the target.
        const auto entries = child<QAction>(*window, QStringLiteral("actionLoadRecentProject"))->menu()->actions();
        const auto entry = std::find_if(entries.cbegin(), entries.cend(), [&](const QAction *action) {
            return action->toolTip() == dir->filePath(target);
        });
        QCOMPARE(entry != entries.cend(), !boxes.isEmpty());
        if (entry != entries.cend())
            (*entry)->trigger();
    }

    QStringList expected;
    for (const QString &box : boxes)
        expected.append(QString(box).replace(QStringLiteral("<dir>"), dir->path()));
    QCOMPARE(messages->texts(), expected);
    QMap<QString, QString> badFilesAfter = GoldenFile::filesBelow(bad);
    if (opens) {
        // An open project has its project file, its log and its lock.
        QVERIFY(Access::project(*window));
        QCOMPARE(Access::project(*window)->pathGlobalProject(), bad);
        badFilesAfter.remove(QStringLiteral("bad.foam"));
        badFilesAfter.remove(QStringLiteral("TIDlox.log"));
        badFilesAfter.remove(QStringLiteral(".tidlox.lock"));
    } else {
        QCOMPARE(QDir(bad).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), badBefore);
        QVERIFY(before);
        QCOMPARE(Access::project(*window), before.data());
    }
    QCOMPARE(badFilesAfter.keys(), badFiles.keys());
    for (auto file = badFiles.cbegin(); file != badFiles.cend(); ++file)
        COMPARE_TEXT(badFilesAfter.value(file.key()), file.value());
    QCOMPARE(pageName(*window), QStringLiteral("FormInfoSettings"));
}

void tst_MainTIDLOXOpenFailures::missingSurfaceNamedOnceTheWindowShows_data()
{
    QTest::addColumn<bool>("byArgument"); // else Load clicked on the start page

    QTest::newRow("project file argument") << true;
    QTest::newRow("Load clicked") << false;
}

// A surface whose STL file and twin were deleted since the last session
// stopped the opening with "big has not been initialized", shown before the
// window when the project came as the program's argument. The project opens,
// the other surface is drawn, and one box, only with the window shown, names
// the missing file, where it is listed and what to do.
void tst_MainTIDLOXOpenFailures::missingSurfaceNamedOnceTheWindowShows()
{
    QFETCH(bool, byArgument);
    const QString folder = makeProject(QStringLiteral("reefs"));
    QVERIFY(!folder.isEmpty());
    const QString triSurface = folder + QStringLiteral("/constant/triSurface/");
    {
        ProcessProject made(folder);
        QString failed;
        QCOMPARE(made.loadProject(failed), 0);
        for (const QString &name : {QStringLiteral("big.stl"), QStringLiteral("reef.stl")}) {
            QVERIFY(GoldenFile::write(triSurface + name, boxStl(1, 0.2, 0.1, 1.5, 0.8, 0.6)));
            QVERIFY(!made.snappyHexMeshDict->new_Geometry_Import(name, made.pathTriSurface()).name.isEmpty());
        }
    }
    QVERIFY(QFile::remove(triSurface + QStringLiteral("big.stl")) && QFile::remove(triSurface + QStringLiteral("big.obj")));
    const QStringList box(QStringLiteral(
        "ERROR!! constant/triSurface/big.stl is missing with its twin big.obj: system/snappyHexMeshDict (Mesh > "
        "Import Geometry) lists it. Copy the file back into constant/triSurface, or remove the surface's row there "
        "and import it again."));

    std::unique_ptr<MainTIDLOX> window;
    if (byArgument) {
        window = std::make_unique<MainTIDLOX>(folder + QStringLiteral("/reefs.foam"), nullptr, recentFile);
        // Opened once the window shows: the window is there while a big case is read.
        QVERIFY(!Access::project(*window));
        QCOMPARE(messages->texts(), QStringList());
        window->resize(1400, 900);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    } else {
        window = makeWindow();
        QVERIFY(window);
        QVERIFY(loadByMenu(*window, folder));
    }
    QTRY_COMPARE(messages->texts(), box);
    QCOMPARE(Access::project(*window)->pathGlobalProject(), folder);
    QVERIFY(!child(*window, QStringLiteral("btnOptionsStartLoad"))->isVisible());
    QCOMPARE(viewerItems(*window).join(QStringLiteral(", ")), QStringLiteral("BlockMesh, reef"));
    QCOMPARE(QDir(triSurface).entryList(QDir::Files), QStringList({"reef.obj", "reef.stl"}));
}

void tst_MainTIDLOXOpenFailures::controlDictWithoutApplication_data()
{
    QTest::addColumn<QString>("application"); // the entry's line; empty: none
    QTest::addColumn<QStringList>("boxes");
    QTest::addColumn<QString>("run"); // the program a run starts

    QTest::newRow("no application entry")
        << QString()
        << QStringList("ERROR!! system/controlDict has no \"application\" entry: a run starts tiDlox instead, the "
                       "solver shown on Numerical Simulation > Simulation.")
        << "tiDlox";
    QTest::newRow("interFoam named") << "application     interFoam;" << QStringList() << "interFoam";
}

// A controlDict written elsewhere may name no solver (OpenFOAM's solvers need
// none): the opening says so once, naming the one a run starts, and the
// pages that read the file again say nothing more.
void tst_MainTIDLOXOpenFailures::controlDictWithoutApplication()
{
    QFETCH(QString, application);
    QFETCH(QStringList, boxes);
    QFETCH(QString, run);
    const QString folder = makeProject(QStringLiteral("flume"));
    QVERIFY(!folder.isEmpty());
    {
        ProcessProject made(folder);
        QString failed;
        QCOMPARE(made.loadProject(failed), 0);
        QCOMPARE(made.controlDict->save(), 0);
    }
    const QString controlDict = folder + QStringLiteral("/system/controlDict");
    QString text = GoldenFile::read(controlDict);
    QVERIFY(text.contains(QStringLiteral("application     tiDlox;\n")));
    text.replace(QStringLiteral("application     tiDlox;\n"), application.isEmpty() ? QString() : application + "\n");
    QVERIFY(GoldenFile::write(controlDict, text));

    const auto window = makeWindow();
    QVERIFY(window);
    QVERIFY(loadByMenu(*window, folder));
    QTRY_COMPARE(messages->texts(), boxes);
    QCOMPARE(Access::project(*window)->controlDict->application(), run);
    QVERIFY(Access::clickRow(*window, QStringLiteral("btnSimulation")));
    QVERIFY(Access::clickRow(*window, QStringLiteral("btnParameters")));
    QCOMPARE(messages->texts(), boxes);
}

QTEST_MAIN(tst_MainTIDLOXOpenFailures)
#include "tst_MainTIDLOXOpenFailures.moc"
