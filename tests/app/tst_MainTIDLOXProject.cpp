// Creating, opening and replacing projects in the main window: what the
// window shows and owns afterwards, and every refusal with a project open.
#include "BoxStl.h"
#include "ProjectWindowSuite.h"
#include "RunProgress.h"

#include <QtTest>

class tst_MainTIDLOXProject : public ProjectWindowSuite
{
    Q_OBJECT

private slots:
    void newProjectIsShown();
    void replacingAsksWhenSomethingIsUnsaved();
    void openedProjectShowsItsCase();
    void resultRowsFollowTheResults_data();
    void resultRowsFollowTheResults();
    void secondProjectReplacesTheFirst();
    void windowPaintsBetweenTheOpeningsSteps();
    void replacedProjectLeavesNothingInTheView_data();
    void replacedProjectLeavesNothingInTheView();
    void patchRoleWindowClosesWithItsProject();
    void openedFromRecentTableMenuAndCommandLine();
    void recentEntryWithoutProjectFileOpens();
    void loadTutorials();
};

// A new project named flume in the folder a.
void tst_MainTIDLOXProject::newProjectIsShown()
{
    const QString parent = dir->filePath(QStringLiteral("a"));
    QVERIFY(QDir().mkpath(parent));
    const QString home = dir->filePath(QStringLiteral("elsewhere/ann"));
    QVERIFY(QDir().mkpath(home));
    const ScopedHome user(home);
    const auto window = makeWindow();
    QVERIFY(window);
    QVERIFY(Access::newProjectByClicks(*window, *files, parent, QStringLiteral("flume")));
    const QString folder = parent + QStringLiteral("/flume");

    // The chooser says what it is for and opens in the user's home, which
    // need not lie below /home.
    QCOMPARE(files->requests.size(), 1);
    QCOMPARE(files->requests.first().kind, QStringLiteral("folder"));
    QCOMPARE(files->requests.first().caption, QStringLiteral("Choose the folder to make the new project in"));
    QCOMPARE(files->requests.first().folder, home);
    QCOMPARE(messages->texts(), QStringList());

    // The log and the 3D view with the new domain are in sight at once.
    for (const char *shown : {"dockPanelOptions", "dockBtns", "dockLog", "dockOutput"})
        QVERIFY2(child(*window, QLatin1String(shown))->isVisible(), shown);
    for (const char *hidden : {"widgetOptInit", "lineHMainData"})
        QVERIFY2(!child(*window, QLatin1String(hidden))->isVisible(), hidden);
    QVERIFY(child<QAction>(*window, QStringLiteral("actionOutput"))->isChecked());
    auto *items = child<QListWidget>(*window, QStringLiteral("lst_ViewerItems"));
    QCOMPARE(items->count(), 1);
    QCOMPARE(items->item(0)->text(), QStringLiteral("BlockMesh"));
    QVERIFY(child(*window, QStringLiteral("btnDynamicMeshDict"))->isHidden());
    QVERIFY(child<QAction>(*window, QStringLiteral("actionSaveAll"))->isEnabled());
    auto *name = child<QPushButton>(*window, QStringLiteral("btnNameProject"));
    QCOMPARE(name->text(), QStringLiteral("flume"));
    QCOMPARE(name->toolTip(), folder);
    QVERIFY(Access::mesh(*window) && Access::numericalSetup(*window) && Access::numericalSimulation(*window));
    QVERIFY(Access::preProcess(*window) && Access::postProcess(*window));
    QVERIFY(Access::viewer(*window));

    auto *statusBar = window->findChild<QStatusBar *>();
    const auto buttons = statusBar->findChildren<QPushButton *>(QStringLiteral("btnStatusBar"));
    QCOMPARE(buttons.size(), 1);
    QCOMPARE(buttons.first()->text(), folder);
    QVERIFY(buttons.first()->isVisible());
    const auto bars = statusBar->findChildren<QProgressBar *>(QStringLiteral("progressBar"));
    QCOMPARE(bars.size(), 1);
    QVERIFY(!bars.first()->isVisible());
    // Tenths of a per cent of a run's span, whatever the end time.
    QCOMPARE(bars.first()->maximum(), RunProgress::Steps);

    QCOMPARE(ProcessProject::loadRecentProject(recentFile).last(), folder + QStringLiteral("/flume.foam"));
    QCOMPARE(pageName(*window), QStringLiteral("FormInfoSettings"));
    QCOMPARE(child<QTextBrowser>(*window, QStringLiteral("txtBrowserLog"))->toPlainText().trimmed(), QString());
    // Folders and project file, no case file yet; no step can start before a page allows it.
    for (const char *made : {"0.orig", "constant/polyMesh", "constant/triSurface", "system", "flume.foam"})
        QVERIFY2(QFileInfo::exists(folder + QLatin1Char('/') + QLatin1String(made)), made);
    QVERIFY(!QFileInfo::exists(folder + QStringLiteral("/system/controlDict")));
    QVERIFY(!child<QPushButton>(*window, QStringLiteral("btnExecBlockMesh"))->isEnabled());
    QVERIFY(child<QPushButton>(*window, QStringLiteral("btnSaveAll"))->isEnabled());
    QCOMPARE(tickedBoxes(*window), QStringList());
    QCOMPARE(enabledResultRows(*window), QStringList());
}

// Unsaved edits are dropped only after the question naming their page: Cancel
// keeps the project, Discard replaces it.
void tst_MainTIDLOXProject::replacingAsksWhenSomethingIsUnsaved()
{
    const auto window = makeWindow();
    QVERIFY(window);
    QVERIFY(Access::newProjectByClicks(*window, *files, dir->path(), QStringLiteral("first")));
    auto *gravity = child<QPushButton>(*window, QStringLiteral("btnGravity"));
    SupportFunctions().setTextPanelModify(gravity, true, child(*window, QStringLiteral("dockWidgetBtns")));
    const QPointer<ProcessProject> first = Access::project(*window);
    messages->clear();

    const QString question = QStringLiteral("These pages have changes that are not saved:\n    Gravity\n\n"
                                            "Save them before another project is opened?");
    messages->saveAnswers = {MessageSink::Cancel};
    QVERIFY(!Access::newProjectByClicks(*window, *files, dir->path(), QStringLiteral("second")));
    QCOMPARE(messages->texts(), QStringList(question));
    QCOMPARE(Access::project(*window), first.data());
    QVERIFY(!QFileInfo::exists(dir->filePath(QStringLiteral("second"))));
    QVERIFY(gravity->text().contains(QLatin1Char('*')));

    messages->saveAnswers = {MessageSink::Discard};
    QVERIFY(loadByMenu(*window, makeProject(QStringLiteral("third"))));
    QCOMPARE(messages->texts(), QStringList({question, question}));
    QVERIFY(!first);
    // The new project has nothing unsaved.
    QVERIFY(!gravity->text().contains(QLatin1Char('*')));
    QCOMPARE(child<QPushButton>(*window, QStringLiteral("btnSaveAll"))->accessibleName(), QStringLiteral("SaveAll"));
}

// A project whose case has every optional part: the tree's boxes, the 3D
// view and the log show it, and nothing is written by the open.
void tst_MainTIDLOXProject::openedProjectShowsItsCase()
{
    const QString folder = makeProject(QStringLiteral("full"));
    const QString controlDict = GoldenFile::read(ControlDictAllAdded)
                                    .replace(QStringLiteral("          (2 0.5 0.25)\n"),
                                             QStringLiteral("          (2 0.5 0.25)\n          (3 0.5 0.5)\n"));
    QVERIFY(GoldenFile::write(folder + QStringLiteral("/system/controlDict"), controlDict));
    QCOMPARE(FileSnappyHexMeshDict(folder).save(), 0);
    QCOMPARE(FileTurbulenceProperties(folder).save(), 0);
    QCOMPARE(FileSetFieldsDict(folder).save(), 0);
    QVERIFY(GoldenFile::write(folder + QStringLiteral("/TIDlox.log"), QStringLiteral("first line\nlast line\n")));
    {
        ProcessProject settings(folder);
        settings.loadTypeMesh(QStringLiteral("dynamic"), true);
    }
    const QDateTime written = QFileInfo(folder + QStringLiteral("/system/controlDict")).lastModified();

    const auto window = makeWindow();
    QVERIFY(window);
    QVERIFY(loadByMenu(*window, folder));
    QCOMPARE(messages->texts(), QStringList());

    // Laminar: the turbulence box stays unticked.
    QCOMPARE(tickedBoxes(*window), QStringList({"chkSnappyHexMesh", "chkFreeSurface", "chkPrePunProbes",
                                                "chkPreLineProbes", "chkPreForces", "chkPrePress"}));
    QCOMPARE(viewerItems(*window), QStringList({"BlockMesh", "water", "PunProbes_0", "PunProbes_1", "line1"}));
    // Drawn where the case has them: the line probe's post centred on its line.
    QCOMPARE(viewerScene(*window),
             QStringList({"InitFields_water at (0 0 0) scale (0 0 0)", "LineProbes_line1 at (1 2.5 0.4) scale (2 50 0.2)",
                          "BlockMeshItem at (5 2.5 4.55) scale (10 5 9.1)", "point (2 0.25 0.5)", "point (3 0.5 0.5)",
                          "X (m) 0..10", "Z (m) 0..5", "Y (m) 0..10"}));
    QVERIFY(child(*window, QStringLiteral("dockOutput"))->isVisible());
    QVERIFY(child(*window, QStringLiteral("dockLog"))->isVisible());
    QVERIFY(!child(*window, QStringLiteral("btnDynamicMeshDict"))->isHidden()); // its group is closed
    QVERIFY(child<QTextBrowser>(*window, QStringLiteral("txtBrowserLog"))->toPlainText().contains("last line"));
    QCOMPARE(pageName(*window), QStringLiteral("FormInfoSettings"));
    QCOMPARE(GoldenFile::read(folder + QStringLiteral("/system/controlDict")), controlDict);
    QCOMPARE(QFileInfo(folder + QStringLiteral("/system/controlDict")).lastModified(), written);
    const QString screenshots = qEnvironmentVariable("TIDLOX_SCREENSHOT_DIR");
    if (!screenshots.isEmpty()) {
        QTest::qWait(500); // the 3D view draws from the event loop
        window->grab().save(screenshots + QStringLiteral("/window-project-opened.png"));
    }

    // A plain project after it: no box stays ticked, no item stays listed.
    QVERIFY(loadByMenu(*window, makeProject(QStringLiteral("plain"))));
    QCOMPARE(tickedBoxes(*window), QStringList());
    QCOMPARE(viewerItems(*window), QStringList({"BlockMesh"}));
    QVERIFY(child(*window, QStringLiteral("btnDynamicMeshDict"))->isHidden());
    QCOMPARE(GoldenFile::read(folder + QStringLiteral("/system/controlDict")), controlDict);
}

void tst_MainTIDLOXProject::resultRowsFollowTheResults_data()
{
    QTest::addColumn<bool>("postProcessing");
    QTest::addColumn<QStringList>("enabled");

    QTest::newRow("no postProcessing") << false << QStringList();
    QTest::newRow("postProcessing, point probes, no line sets")
        << true << QStringList({"widgetPerformance", "widgetResiduals", "widgetPostPunProbes"});
}

void tst_MainTIDLOXProject::resultRowsFollowTheResults()
{
    QFETCH(bool, postProcessing);
    QFETCH(QStringList, enabled);

    const QString folder = makeProject(QStringLiteral("probes"));
    const QString allAdded = GoldenFile::read(ControlDictAllAdded);
    QString noLines = allAdded;
    const int from = noLines.indexOf(QStringLiteral("    line\n"));
    noLines.remove(from, noLines.indexOf(QStringLiteral("    freeSurface\n")) - from);
    QVERIFY(GoldenFile::write(folder + QStringLiteral("/system/controlDict"), noLines));
    if (postProcessing)
        QVERIFY(QDir().mkpath(folder + QStringLiteral("/postProcessing")));

    const auto window = makeWindow();
    QVERIFY(window);
    // Rows enabled by an earlier project do not stay so.
    const QString earlier = makeProject(QStringLiteral("earlier"));
    QVERIFY(GoldenFile::write(earlier + QStringLiteral("/system/controlDict"), allAdded));
    QVERIFY(QDir().mkpath(earlier + QStringLiteral("/postProcessing")));
    QVERIFY(loadByMenu(*window, earlier));
    QCOMPARE(enabledResultRows(*window), ResultRows);

    QVERIFY(loadByMenu(*window, folder));
    QCOMPARE(enabledResultRows(*window), enabled);
    QVERIFY(child(*window, QStringLiteral("widgetPostForces"))->isEnabled());
}

// The second case is read whole, then the first project's objects go; the
// status bar keeps one folder button and one progress bar.
void tst_MainTIDLOXProject::secondProjectReplacesTheFirst()
{
    const auto window = makeWindow();
    QVERIFY(window);
    QVERIFY(Access::newProjectByClicks(*window, *files, dir->path(), QStringLiteral("first")));
    QList<QPointer<QObject>> firstObjects = {Access::project(*window),         Access::viewer(*window),
                                             Access::mesh(*window),            Access::numericalSetup(*window),
                                             Access::preProcess(*window),      Access::numericalSimulation(*window),
                                             Access::postProcess(*window)};
    int modelsWhenFirstWent = -1;
    connect(Access::project(*window), &QObject::destroyed, this,
            [&] { modelsWhenFirstWent = window->findChildren<ProcessProject *>().size(); });

    const QString second = makeProject(QStringLiteral("second"));
    QVERIFY(GoldenFile::write(second + QStringLiteral("/system/controlDict"), GoldenFile::read(ControlDictAllAdded)));
    QVERIFY(loadByMenu(*window, second));

    // The second case was read whole before the first project went.
    QCOMPARE(modelsWhenFirstWent, 1);
    for (const QPointer<QObject> &gone : qAsConst(firstObjects))
        QVERIFY(!gone);
    QCOMPARE(window->findChildren<ProcessProject *>().size(), 1);
    auto *statusBar = window->findChild<QStatusBar *>();
    const auto buttons = statusBar->findChildren<QPushButton *>(QStringLiteral("btnStatusBar"));
    QCOMPARE(buttons.size(), 1);
    QCOMPARE(buttons.first()->text(), second);
    const auto bars = statusBar->findChildren<QProgressBar *>(QStringLiteral("progressBar"));
    QCOMPARE(bars.size(), 1);
    QCOMPARE(bars.first()->maximum(), RunProgress::Steps);
    QCOMPARE(child<QPushButton>(*window, QStringLiteral("btnNameProject"))->text(), QStringLiteral("second"));
    QCOMPARE(ProcessProject::loadRecentProject(recentFile),
             QStringList({dir->filePath("first/first.foam"), second + QStringLiteral("/second.foam")}));
}

void tst_MainTIDLOXProject::replacedProjectLeavesNothingInTheView_data()
{
    QTest::addColumn<bool>("loaded"); // Load Project, else New Project

    QTest::newRow("New Project") << false;
    QTest::newRow("Load Project") << true;
}

// A flume with a breakwater, a water box and probes, then another project:
// the view holds the new project's domain and nothing of the flume's.
void tst_MainTIDLOXProject::replacedProjectLeavesNothingInTheView()
{
    QFETCH(bool, loaded);
    const QString flume = makeProject(QStringLiteral("flume"));
    QVERIFY(GoldenFile::write(flume + QStringLiteral("/system/controlDict"), GoldenFile::read(ControlDictAllAdded)));
    QVERIFY(GoldenFile::write(flume + QStringLiteral("/system/setFieldsDict"),
                              GoldenFile::read(TIDLOX_TEST_DATA_DIR "/panels/NumericalSetup/files/setFieldsDict-water.expected")));
    QVERIFY(GoldenFile::write(flume + QStringLiteral("/constant/triSurface/dike.stl"), boxStl(4, 2, 0, 6, 8, 2.5)));
    {
        FileSnappyHexMeshDict snappy(flume);
        int written = -1;
        QVERIFY(!snappy.new_Geometry_Import("dike.stl", flume + QStringLiteral("/constant/triSurface"), &written)
                     .name.isEmpty());
        QCOMPARE(written, 0);
    }
    const auto window = makeWindow();
    QVERIFY(window);
    QVERIFY(loadByMenu(*window, flume));
    QCOMPARE(viewerNames(*window),
             QStringList({"BlockMeshItem", "InitFields_water", "LineProbes_line1", "STLItem_dike", "lbl_BlockMeshItem",
                          "lbl_InitFields_water", "lbl_LineProbes_line1", "lbl_PunProbes_PunProbes_0",
                          "lbl_STLItem_dike", "point (2 0.25 0.5)"}));

    if (loaded)
        QVERIFY(loadByMenu(*window, makeProject(QStringLiteral("plain"))));
    else
        QVERIFY(Access::newProjectByClicks(*window, *files, dir->path(), QStringLiteral("plain")));
    QCOMPARE(viewerNames(*window), QStringList({"BlockMeshItem", "lbl_BlockMeshItem"}));
    QCOMPARE(viewerScene(*window), QStringList({"BlockMeshItem at (5 2.5 4.55) scale (10 5 9.1)", "X (m) 0..10",
                                                "Z (m) 0..5", "Y (m) 0..10"}));
    QCOMPARE(viewerItems(*window), QStringList({"BlockMesh"}));
    // One view in its place: the flume's is gone with its window.
    QCOMPARE(child(*window, QStringLiteral("widget3D"))
                 ->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly)
                 .size(),
             1);
    QCOMPARE(messages->texts(), QStringList());
}

// The patch-role dialog edits the roles of its own project only.
void tst_MainTIDLOXProject::patchRoleWindowClosesWithItsProject()
{
    const auto window = makeWindow();
    QVERIFY(window);
    QVERIFY(Access::newProjectByClicks(*window, *files, dir->path(), QStringLiteral("first")));
    QVERIFY(Access::writeBoundary(*Access::project(*window), {"inlet", "outlet", "bottom"}));
    QVERIFY(Access::chooseMenuEntry(*window, QStringLiteral("menuEdit"), QStringLiteral("actionSetNamePatches")));
    const QPointer<QMainWindow> roles = Access::namePatchesWindow(*window);
    QVERIFY(roles && roles->isVisible());

    QVERIFY(loadByMenu(*window, makeProject(QStringLiteral("second"))));
    QVERIFY(!roles);
    QVERIFY(!Access::namePatchesWindow(*window));
}

void tst_MainTIDLOXProject::openedFromRecentTableMenuAndCommandLine()
{
    const QString alpha = makeProject(QStringLiteral("alpha"));
    const QString beta = makeProject(QStringLiteral("beta"));
    QVERIFY(GoldenFile::write(recentFile, alpha + QStringLiteral("/alpha.foam\n") + beta + QStringLiteral("/beta.foam\n")));

    {
        const auto window = makeWindow(alpha + QStringLiteral("/alpha.foam"));
        QVERIFY(window);
        QCOMPARE(Access::project(*window)->pathGlobalProject(), alpha);
        QCOMPARE(ProcessProject::loadRecentProject(recentFile).last(), alpha + QStringLiteral("/alpha.foam"));
        // The menu entry of beta (the first: most recent first).
        auto *menu = child<QAction>(*window, QStringLiteral("actionLoadRecentProject"))->menu();
        QCOMPARE(menu->actions().at(0)->text(), QStringLiteral("beta.foam"));
        menu->actions().at(0)->trigger();
        QCOMPARE(Access::project(*window)->pathGlobalProject(), beta);
    }
    const auto window = makeWindow();
    QVERIFY(window);
    auto *table = child<QTableWidget>(*window, QStringLiteral("tblRecentProjects"));
    int alphaRow = -1;
    for (int row = 0; row < table->rowCount(); ++row) {
        if (table->item(row, 0)->toolTip() == alpha + QStringLiteral("/alpha.foam"))
            alphaRow = row;
    }
    QVERIFY(alphaRow >= 0);
    const QPoint cell = table->visualItemRect(table->item(alphaRow, 0)).center();
    QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::NoModifier, cell);
    QTest::mouseDClick(table->viewport(), Qt::LeftButton, Qt::NoModifier, cell);
    QVERIFY(Access::project(*window));
    QCOMPARE(Access::project(*window)->pathGlobalProject(), alpha);
    QCOMPARE(messages->texts(), QStringList());
}

// A case folder whose project file was lost (0.orig kept) opens from the
// list as Load Project opens it; a damaged line of the file shows no row.
void tst_MainTIDLOXProject::recentEntryWithoutProjectFileOpens()
{
    const QString folder = makeProject(QStringLiteral("flume"));
    const QString projectFile = folder + QStringLiteral("/flume.foam");
    QVERIFY(QFile::remove(projectFile));
    QVERIFY(GoldenFile::write(recentFile, QStringLiteral("/\x01\x02\x7f.foam\n") + projectFile + QLatin1Char('\n')));
    const auto window = makeWindow();
    QVERIFY(window);
    auto *table = child<QTableWidget>(*window, QStringLiteral("tblRecentProjects"));
    QCOMPARE(table->rowCount(), 1);
    const QPoint cell = table->visualItemRect(table->item(0, 0)).center();
    QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::NoModifier, cell);
    QTest::mouseDClick(table->viewport(), Qt::LeftButton, Qt::NoModifier, cell);
    QVERIFY2(Access::project(*window), qPrintable(messages->texts().join(QStringLiteral(" | "))));
    QCOMPARE(Access::project(*window)->pathGlobalProject(), folder);
    QCOMPARE(messages->texts(MessageSink::Critical), QStringList());
}

void tst_MainTIDLOXProject::loadTutorials()
{
    const auto window = makeWindow();
    QVERIFY(window);
    const QString home = dir->filePath(QStringLiteral("home"));
    const QString userHome = dir->filePath(QStringLiteral("elsewhere/ann"));
    QVERIFY(QDir().mkpath(home + QStringLiteral("/user/OpenFOAM/nothing")));
    QVERIFY(QDir().mkpath(userHome));
    Access::setHomeFolder(*window, home);
    // The user's home need not lie below /home.
    const QByteArray oldHome = qgetenv("HOME");
    auto restore = qScopeGuard([&oldHome] { qputenv("HOME", oldHome); });
    qputenv("HOME", userHome.toLocal8Bit());

    // No toolbox folder in either: nothing is asked, the user is told.
    QTest::mouseClick(child<QPushButton>(*window, QStringLiteral("btnLoadTutorials")), Qt::LeftButton);
    QCOMPARE(files->requests.size(), 0);
    QCOMPARE(messages->texts(), QStringList("ERROR!! No OpenFOAM folder (a folder whose name holds \"OpenFOAM-v\") "
                                            "was found in " + userHome + " or " + home
                                            + ", so there are no tutorials to open."));

    // The chooser opens in the laminar interFoam tutorials of the first one
    // found, the user's home first.
    messages->clear();
    for (const QString &root : {home + QStringLiteral("/user"), userHome}) {
        const QString toolbox = root + QStringLiteral("/OpenFOAM/OpenFOAM-v1912");
        QVERIFY(QDir().mkpath(toolbox + QStringLiteral("/tutorials/multiphase/interFoam/laminar/damBreak/0.orig")));
    }
    const QString tutorials = userHome + QStringLiteral("/OpenFOAM/OpenFOAM-v1912/tutorials/multiphase/interFoam/laminar/");
    files->answer(tutorials + QStringLiteral("damBreak"));
    QTest::mouseClick(child<QPushButton>(*window, QStringLiteral("btnLoadTutorials")), Qt::LeftButton);
    QCOMPARE(files->requests.size(), 1);
    QCOMPARE(files->requests.first().caption,
             QStringLiteral("Choose the project folder to open (the one holding 0.orig)"));
    QCOMPARE(files->requests.first().folder, tutorials);
    QVERIFY(Access::project(*window));
    QCOMPARE(Access::project(*window)->filenameProject(), QStringLiteral("damBreak"));
    QCOMPARE(messages->texts(), QStringList());
}

// Making the 3D view and its first frame take up to a second each on a busy
// machine: the window paints between them, and each state it paints is
// whole, the first project standing until the second shows.
void tst_MainTIDLOXProject::windowPaintsBetweenTheOpeningsSteps()
{
    const auto window = makeWindow();
    QVERIFY(window);
    QVERIFY(Access::newProjectByClicks(*window, *files, dir->path(), QStringLiteral("first")));
    const QString second = makeProject(QStringLiteral("second"));
    const auto *name = child<QPushButton>(*window, QStringLiteral("btnNameProject"));
    const auto *items = child<QListWidget>(*window, QStringLiteral("lst_ViewerItems"));

    // A zero timer fires at every pass of the event loop: it sees each
    // state the window could paint.
    QStringList seen;
    QTimer tick;
    connect(&tick, &QTimer::timeout, [&] {
        const bool viewShown = Access::viewer(*window) && items->count() > 0;
        const QString state = name->text() + (viewShown ? QStringLiteral(" with its view") : QString());
        if (seen.isEmpty() || seen.last() != state)
            seen.append(state);
    });
    tick.start(0);
    QVERIFY(loadByMenu(*window, second));
    QCoreApplication::processEvents();
    tick.stop();

    QCOMPARE(seen, QStringList({QStringLiteral("first with its view"), QStringLiteral("second"),
                                QStringLiteral("second with its view")}));
    QCOMPARE(messages->texts(), QStringList());
}

QTEST_MAIN(tst_MainTIDLOXProject)
#include "tst_MainTIDLOXProject.moc"
