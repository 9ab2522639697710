// Creating, opening and replacing projects in the main window: what the
// window shows and owns afterwards, and every refusal with a project open.
#include "BoxStl.h"
#include "DataViewer.h"
#include "FileChooserRecorder.h"
#include "FileControlDict.h"
#include "FileSetFieldsDict.h"
#include "FileSnappyHexMeshDict.h"
#include "FileTurbulenceProperties.h"
#include "GoldenFile.h"
#include "MainTIDLOXTestAccess.h"
#include "MessageRecorder.h"
#include "SupportFunctions.h"

#include <QCheckBox>
#include <QLayout>
#include <QListWidget>
#include <QPointer>
#include <QProgressBar>
#include <QStatusBar>
#include <QTableWidget>
#include <QTextBrowser>
#include <QtDataVisualization/Q3DScatter>
#include <QtDataVisualization/QCustom3DLabel>
#include <QtDataVisualization/QScatter3DSeries>
#include <QtDataVisualization/QScatterDataProxy>
#include <QtDataVisualization/QValue3DAxis>
#include <QtTest>

#include <cmath>
#include <memory>

using Access = MainTIDLOXTestAccess;

namespace {

const QString ControlDictAllAdded = QStringLiteral(TIDLOX_TEST_DATA_DIR "/casefiles/control/controlDict_allAdded.golden");
const QStringList TreeBoxes = {"chkSnappyHexMesh", "chkTurb",         "chkPorous",    "chkMangroves", "chkFreeSurface",
                               "chkPrePunProbes",  "chkPreLineProbes", "chkPreForces", "chkPrePress"};
const QStringList ResultRows = {"widgetPerformance", "widgetResiduals", "widgetPostPunProbes", "widgetPostLineProbes"};

template <class T = QWidget>
T *child(const QObject &parent, const QString &name)
{
    return parent.findChild<T *>(name);
}

/// "name" of each ticked tree check box, in tree order.
QStringList tickedBoxes(const MainTIDLOX &window)
{
    QStringList ticked;
    for (const QString &name : TreeBoxes) {
        if (child<QCheckBox>(window, name)->isChecked())
            ticked.append(name);
    }
    return ticked;
}

QStringList enabledResultRows(const MainTIDLOX &window)
{
    QStringList enabled;
    for (const QString &name : ResultRows) {
        if (child(window, name)->isEnabled())
            enabled.append(name);
    }
    return enabled;
}

QStringList viewerItems(const MainTIDLOX &window)
{
    QStringList items;
    const auto *list = child<QListWidget>(window, QStringLiteral("lst_ViewerItems"));
    for (int i = 0; i < list->count(); ++i)
        items.append(list->item(i)->text() + (list->item(i)->checkState() == Qt::Checked ? "" : " (unticked)"));
    return items;
}

QString number(float value)
{
    return QString::number(double(value), 'g', 4);
}

QString vector(const QVector3D &v)
{
    return QStringLiteral("(%1 %2 %3)").arg(number(v.x()), number(v.y()), number(v.z()));
}

/// The 3D view's items (labels left out) with place and scaling, its points
/// and its axes, in graph order.
QStringList viewerScene(const MainTIDLOX &window)
{
    using namespace QtDataVisualization;
    const Q3DScatter *graph = Access::viewer(window)->graph();
    QStringList scene;
    for (const QCustom3DItem *item : graph->customItems()) {
        if (!qobject_cast<const QCustom3DLabel *>(item))
            scene.append(item->objectName() + " at " + vector(item->position()) + " scale " + vector(item->scaling()));
    }
    for (const QScatterDataItem &point : *graph->seriesList().at(0)->dataProxy()->array())
        scene.append("point " + vector(point.position()));
    for (const QValue3DAxis *axis : {graph->axisX(), graph->axisY(), graph->axisZ()})
        scene.append(axis->title() + " " + number(axis->min()) + ".." + number(axis->max()));
    return scene;
}

/// The user's home is \a folder while it lives.
class ScopedHome
{
public:
    explicit ScopedHome(const QString &folder)
        : m_old(qgetenv("HOME"))
    {
        qputenv("HOME", folder.toLocal8Bit());
    }
    ~ScopedHome() { qputenv("HOME", m_old); }
    ScopedHome(const ScopedHome &) = delete;
    ScopedHome &operator=(const ScopedHome &) = delete;

private:
    QByteArray m_old;
};

/// Every item of the 3D view by name, labels included, and its points.
QStringList viewerNames(const MainTIDLOX &window)
{
    using namespace QtDataVisualization;
    const Q3DScatter *graph = Access::viewer(window)->graph();
    QStringList names;
    for (const QCustom3DItem *item : graph->customItems())
        names.append(item->objectName());
    names.sort();
    for (const QScatterDataItem &point : *graph->seriesList().at(0)->dataProxy()->array())
        names.append("point " + vector(point.position()));
    return names;
}

QString pageName(const MainTIDLOX &window)
{
    const QLayout *page = child(window, QStringLiteral("widgetInputData"))->layout();
    return page ? page->objectName() : QString();
}

} // namespace

class tst_MainTIDLOXProject : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void newProjectIsShown();
    void newProjectRefusedWithAProjectOpen_data();
    void newProjectRefusedWithAProjectOpen();
    void openFailuresWithAProjectOpen_data();
    void openFailuresWithAProjectOpen();
    void replacingAsksWhenSomethingIsUnsaved();
    void openedProjectShowsItsCase();
    void resultRowsFollowTheResults_data();
    void resultRowsFollowTheResults();
    void secondProjectReplacesTheFirst();
    void replacedProjectLeavesNothingInTheView_data();
    void replacedProjectLeavesNothingInTheView();
    void patchRoleWindowClosesWithItsProject();
    void openedFromRecentTableMenuAndCommandLine();
    void loadTutorials();

private:
    std::unique_ptr<MainTIDLOX> makeWindow(const QString &projectFile = QString());
    /// A project made in \a relative below the test folder, as New Project
    /// leaves it on disk; its folder.
    QString makeProject(const QString &relative);
    /// The project \a relative opened in \a window through File > Load Project.
    bool loadByMenu(MainTIDLOX &window, const QString &folder);

    std::unique_ptr<QTemporaryDir> dir;
    std::unique_ptr<MessageRecorder> messages;
    std::unique_ptr<FileChooserRecorder> files;
    QString recentFile;
};

void tst_MainTIDLOXProject::init()
{
    dir = std::make_unique<QTemporaryDir>();
    QVERIFY(dir->isValid());
    messages = std::make_unique<MessageRecorder>();
    files = std::make_unique<FileChooserRecorder>();
    recentFile = dir->filePath(QStringLiteral("recentProject.dat"));
}

void tst_MainTIDLOXProject::cleanup()
{
    dir->setAutoRemove(!QTest::currentTestFailed());
    if (QTest::currentTestFailed())
        qWarning("test folder kept: %s", qPrintable(dir->path()));
    files.reset();
    messages.reset();
    dir.reset();
}

std::unique_ptr<MainTIDLOX> tst_MainTIDLOXProject::makeWindow(const QString &projectFile)
{
    return Access::makeWindow(recentFile, projectFile);
}

QString tst_MainTIDLOXProject::makeProject(const QString &relative)
{
    const QString folder = dir->filePath(relative);
    QDir().mkpath(QFileInfo(folder).path());
    ProcessProject made(folder);
    return made.createProject() == 1 ? folder : QString();
}

bool tst_MainTIDLOXProject::loadByMenu(MainTIDLOX &window, const QString &folder)
{
    files->answer(folder);
    // Before any project only the start page opens one.
    auto *start = window.findChild<QPushButton *>(QStringLiteral("btnOptionsStartLoad"));
    if (start->isVisible())
        QTest::mouseClick(start, Qt::LeftButton);
    else if (!Access::chooseMenuEntry(window, QStringLiteral("menuFile"), QStringLiteral("actionLoad")))
        return false;
    return Access::project(window) && Access::project(window)->pathGlobalProject() == folder;
}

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
    const double endTime = Access::project(*window)->controlDict->endTime();
    QCOMPARE(bars.first()->maximum(), int(std::floor(endTime + 0.5)));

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

void tst_MainTIDLOXProject::newProjectRefusedWithAProjectOpen_data()
{
    QTest::addColumn<QString>("name");   // "<cancel>": the name dialog is cancelled
    QTest::addColumn<QString>("parent"); // below the test folder; "<cancel>": the folder dialog is cancelled
    QTest::addColumn<QStringList>("boxes");

    const QString rule = QStringLiteral("ERROR!! The name of a project may hold only letters, digits, \"_\", \"-\" "
                                        "and \".\", and may not be \".\" or \"..\".");
    const QString notCreated = QStringLiteral("ERROR!! The project has not been created");
    QTest::newRow("name dialog cancelled") << "<cancel>" << "" << QStringList();
    QTest::newRow("empty name") << "" << "" << QStringList();
    QTest::newRow("blank in the name") << "my flume" << "" << QStringList(rule);
    QTest::newRow("folder separator") << "a/b" << "" << QStringList(rule);
    QTest::newRow("dot dot") << ".." << "" << QStringList(rule);
    QTest::newRow("dot") << "." << "" << QStringList(rule);
    QTest::newRow("shell text") << "$(touch x)" << "" << QStringList(rule);
    QTest::newRow("quote") << "flume's" << "" << QStringList(rule);
    QTest::newRow("folder dialog cancelled") << "flume" << "<cancel>" << QStringList(notCreated);
    QTest::newRow("blank in the folder path")
        << "flume" << "with blank" << QStringList("ERROR!! OpenFOAM cannot run a case whose folder path holds a blank "
                                                  "or a quote; choose another folder: <parent>/flume");
    QTest::newRow("quote in the folder path")
        << "flume" << "it's" << QStringList("ERROR!! OpenFOAM cannot run a case whose folder path holds a blank "
                                            "or a quote; choose another folder: <parent>/flume");
    QTest::newRow("project folder exists")
        << "old" << "." << QStringList("ERROR!! A file or folder of that name already exists: <parent>/old");
    QTest::newRow("chosen folder is a file")
        << "flume" << "file" << QStringList("ERROR!! The folder cannot be written: <parent>");
}

// Every refusal leaves the open project as it was and makes nothing on disk.
void tst_MainTIDLOXProject::newProjectRefusedWithAProjectOpen()
{
    QFETCH(QString, name);
    QFETCH(QString, parent);
    QFETCH(QStringList, boxes);

    const auto window = makeWindow();
    QVERIFY(window);
    QVERIFY(Access::newProjectByClicks(*window, *files, dir->path(), QStringLiteral("old")));
    const QPointer<ProcessProject> old = Access::project(*window);
    const QPointer<Mesh> oldMesh = Access::mesh(*window);
    QVERIFY(QDir().mkpath(dir->filePath(QStringLiteral("with blank"))));
    QVERIFY(QDir().mkpath(dir->filePath(QStringLiteral("it's"))));
    QVERIFY(GoldenFile::write(dir->filePath(QStringLiteral("file")), QStringLiteral("x\n")));
    const QStringList before = QDir(dir->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    files->requests.clear();
    messages->clear();

    const QString parentFolder = QDir::cleanPath(dir->filePath(parent));
    if (parent == QLatin1String("<cancel>"))
        files->cancel();
    else if (!parent.isEmpty())
        files->answer(parentFolder);
    Access::answerInputDialog(name == QLatin1String("<cancel>") ? QString() : name, name != QLatin1String("<cancel>"));
    QVERIFY(Access::chooseMenuEntry(*window, QStringLiteral("menuFile"), QStringLiteral("actionNew")));

    QStringList expected;
    for (const QString &box : boxes)
        expected.append(QString(box).replace(QStringLiteral("<parent>"), parentFolder));
    QCOMPARE(messages->texts(), expected);
    QCOMPARE(files->requests.size(), parent.isEmpty() ? 0 : 1);
    QCOMPARE(Access::project(*window), old.data());
    QCOMPARE(Access::mesh(*window), oldMesh.data());
    QCOMPARE(pageName(*window), QStringLiteral("FormInfoSettings"));
    QVERIFY(child(*window, QStringLiteral("dockPanelOptions"))->isVisible());
    QCOMPARE(QDir(dir->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), before);
    if (!name.isEmpty() && !name.startsWith(QLatin1Char('.')) && name != QLatin1String("old"))
        QVERIFY(!QFileInfo::exists(parentFolder + QLatin1Char('/') + name));
}

void tst_MainTIDLOXProject::openFailuresWithAProjectOpen_data()
{
    QTest::addColumn<QString>("road");   // "dialog": File > Load Project; "file": a recent project file
    QTest::addColumn<QString>("target"); // below the test folder; empty: the dialog is cancelled
    QTest::addColumn<QStringList>("boxes");

    const QString notProject = QStringLiteral("ERROR!! Not find a project of TIDlox.");
    QTest::newRow("load dialog cancelled") << "dialog" << "" << QStringList(notProject);
    QTest::newRow("folder without case folders") << "dialog" << "empty" << QStringList(notProject);
    QTest::newRow("0.orig only deeper") << "dialog" << "deep" << QStringList(notProject);
    QTest::newRow("project file with another extension")
        << "file" << "good/good.txt" << QStringList({notProject, notProject});
    QTest::newRow("project file in a missing folder")
        << "file" << "gone/gone.foam" << QStringList({"ERROR!! Not exist folder.", notProject});
    // The case is read whole before the open project goes: it stays.
    QTest::newRow("malformed controlDict")
        << "dialog" << "bad"
        << QStringList("ERROR!! The project has not been loaded\n Not Load File: controlDict\n<dir>/bad/system/"
                       "controlDict: it has no FoamFile header.");
    QTest::newRow("blank in the folder path")
        << "dialog" << "with blank"
        << QStringList("ERROR!! OpenFOAM cannot run a case whose folder path holds a blank or a quote; choose "
                       "another folder: <dir>/with blank");
    QTest::newRow("quote in the folder path of a recent project")
        << "file" << "it's/it's.foam"
        << QStringList("ERROR!! OpenFOAM cannot run a case whose folder path holds a blank or a quote; choose "
                       "another folder: <dir>/it's");
}

// A refused folder, or a case that does not load, leaves the open project as
// it was and nothing new in the refused folder.
void tst_MainTIDLOXProject::openFailuresWithAProjectOpen()
{
    QFETCH(QString, road);
    QFETCH(QString, target);
    QFETCH(QStringList, boxes);

    QVERIFY(QDir().mkpath(dir->filePath(QStringLiteral("empty"))));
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
        QVERIFY(entry != entries.cend());
        (*entry)->trigger();
    }

    QStringList expected;
    for (const QString &box : boxes)
        expected.append(QString(box).replace(QStringLiteral("<dir>"), dir->path()));
    QCOMPARE(messages->texts(), expected);
    QCOMPARE(QDir(bad).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), badBefore);
    QVERIFY(before);
    QCOMPARE(Access::project(*window), before.data());
    QCOMPARE(pageName(*window), QStringLiteral("FormInfoSettings"));
}

// Unsaved edits are dropped only after "Are you sure?".
void tst_MainTIDLOXProject::replacingAsksWhenSomethingIsUnsaved()
{
    const auto window = makeWindow();
    QVERIFY(window);
    QVERIFY(Access::newProjectByClicks(*window, *files, dir->path(), QStringLiteral("first")));
    auto *gravity = child<QPushButton>(*window, QStringLiteral("btnGravity"));
    SupportFunctions().setTextPanelModify(gravity, true, child(*window, QStringLiteral("dockWidgetBtns")));
    const QPointer<ProcessProject> first = Access::project(*window);
    messages->clear();

    messages->answers = {false};
    QVERIFY(!Access::newProjectByClicks(*window, *files, dir->path(), QStringLiteral("second")));
    QCOMPARE(messages->texts(), QStringList(QStringLiteral("Are you sure?")));
    QCOMPARE(Access::project(*window), first.data());
    QVERIFY(!QFileInfo::exists(dir->filePath(QStringLiteral("second"))));
    QVERIFY(gravity->text().contains(QLatin1Char('*')));

    messages->answers = {true};
    QVERIFY(loadByMenu(*window, makeProject(QStringLiteral("third"))));
    QCOMPARE(messages->texts(), QStringList({"Are you sure?", "Are you sure?"}));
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

    QCOMPARE(tickedBoxes(*window), QStringList({"chkSnappyHexMesh", "chkTurb", "chkFreeSurface", "chkPrePunProbes",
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
    QCOMPARE(bars.first()->maximum(), 100); // endTime of that controlDict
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

QTEST_MAIN(tst_MainTIDLOXProject)
#include "tst_MainTIDLOXProject.moc"
