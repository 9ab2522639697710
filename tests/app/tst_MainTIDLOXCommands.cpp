// The commands on the open project, by mouse and keyboard in the main window:
// Save of the page shown, Save All of the marked pages, ParaView and the file
// manager, clean, Exit and closing by the frame.
#include "FileBlockMeshDict.h"
#include "FileChooserRecorder.h"
#include "FileControlDict.h"
#include "FileG.h"
#include "GoldenFile.h"
#include "MainTIDLOXTestAccess.h"
#include "PanelFixture.h"
#include "ProjectTestKit.h"
#include "StandInOpenFoam.h"

#include <QLayout>
#include <QLineEdit>
#include <QPointer>
#include <QScopeGuard>
#include <QTextBrowser>
#include <QTreeWidgetItem>
#include <QtTest>

#include <memory>

using Access = MainTIDLOXTestAccess;

namespace {

/// The question on leaving with one unsaved page.
const QString UnsavedQuestion =
    QStringLiteral("These pages have changes that are not saved:\n    %1\n\nSave them before TIDLOX closes?");

const QStringList ResultRows = {"widgetPerformance", "widgetResiduals", "widgetPostPunProbes", "widgetPostLineProbes"};

template <class T = QWidget>
T *child(const QObject &parent, const QString &name)
{
    return parent.findChild<T *>(name);
}

/// A window with a new project "flume" made by clicks, and a user at its pages.
struct Session
{
    Session()
    {
        window = Access::makeWindow(dir.filePath(QStringLiteral("recentProject.dat")));
        if (!window)
            return;
        ui = Access::form(*window);
        user = std::make_unique<PanelFixture>(window.get(), ui);
        if (!Access::newProjectByClicks(*window, files, dir.path(), QStringLiteral("flume")))
            return;
        folder = dir.filePath(QStringLiteral("flume"));
        user->folder = folder;
        project = Access::project(*window);
        ready = true;
    }

    /// The OpenFOAM folder of the project: Debian's, a stand-in, or none.
    bool useOpenFoam(const QString &openFoam) { return project->loadPathOpenFoam(openFoam, true) == 0; }
    void leavePage() { Access::showPage(*window, nullptr); }
    QString pageName() const { return ui->widgetInputData->layout() ? ui->widgetInputData->layout()->objectName() : ""; }
    QString read(const QString &relative) const { return GoldenFile::read(QDir(folder).filePath(relative)); }
    MessageRecorder &messages() { return user->messages; }

    /// gz typed on the gravity page, which is then left: its row is marked.
    bool editGravity(const QString &gz = QStringLiteral("-9.8"))
    {
        return Access::clickRow(*window, QStringLiteral("btnGravity")) && user->typeValue(QStringLiteral("gz"), gz) && isMarked(ui->btnGravity);
    }
    /// A point probe added on its page and its velocity field ticked: the row is marked.
    bool editPointProbes()
    {
        return Access::clickRow(*window, QStringLiteral("btnPrePunProbes")) && user->clickRowButton(QStringLiteral("Add Row")) && user->clickPageCheck(QStringLiteral("chkFieldsU"))
               && isMarked(ui->btnPrePunProbes);
    }
    /// Ctrl + \a key to the window's focus, as the user types it.
    bool pressKeys(Qt::Key key)
    {
        window->activateWindow();
        if (!QTest::qWaitForWindowActive(window.get()))
            return false;
        QWidget *focus = QApplication::focusWidget();
        QTest::keyClick(focus ? focus : window.get(), key, Qt::ControlModifier);
        return true;
    }
    static bool isMarked(const QPushButton *row) { return row->text().contains(QLatin1Char('*')); }
    QString saveIcons() const { return ui->btnSave->accessibleName() + " " + ui->btnSaveAll->accessibleName(); }

    QTemporaryDir dir;
    FileChooserRecorder files;
    // The window goes first: its messages still reach the user's recorder.
    std::unique_ptr<PanelFixture> user;
    std::unique_ptr<MainTIDLOX> window;
    Ui::MainTIDLOX *ui = nullptr;
    ProcessProject *project = nullptr;
    QString folder;
    bool ready = false;
};

/// A program for the tests of the outside programs: it writes its arguments,
/// one a line, then waits until \a release exists and writes "ended".
QString recordingScript(const QString &record, const QString &release)
{
    return QStringLiteral("#!/bin/sh\nPATH=/usr/bin:/bin\nprintf '%s\\n' \"$@\" > '%1'\n"
                          "i=0\nwhile [ ! -e '%2' ] && [ $i -lt 200 ]; do sleep 0.1; i=$((i+1)); done\n"
                          "echo ended >> '%1'\n")
        .arg(record, release);
}

bool writeProgram(const QString &path, const QString &text)
{
    return QDir().mkpath(QFileInfo(path).path()) && GoldenFile::write(path, text)
           && QFile::setPermissions(path, QFile::permissions(path) | QFile::ExeOwner | QFile::ExeUser);
}

} // namespace

class tst_MainTIDLOXCommands : public QObject
{
    Q_OBJECT

private slots:
    void saveActsOnThePageShown_data();
    void saveActsOnThePageShown();
    void saveAllSavesTheMarkedPagesInOrder();
    void saveAllKeepsTheMarkOfAFailedPage();
    void outsidePrograms_data();
    void outsidePrograms();
    void cleanCase_data();
    void cleanCase();
    void exitAndCloseAskWhenUnsaved_data();
    void exitAndCloseAskWhenUnsaved();
    void closingDuringAStepStopsIt();
    void savedEditsComeBackWithTheProject();
};

void tst_MainTIDLOXCommands::saveActsOnThePageShown_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("road"); // "button", "menu" or "keyboard"

    QTest::newRow("preferences, Save button") << "preferences" << "button";
    QTest::newRow("block mesh, File > Save") << "blockMesh" << "menu";
    QTest::newRow("block mesh, Ctrl+S") << "blockMesh" << "keyboard";
    QTest::newRow("point-probe results, File > Save") << "results" << "menu";
}

// Save writes what the page shown holds, and only that; a result page saves nothing.
void tst_MainTIDLOXCommands::saveActsOnThePageShown()
{
    QFETCH(QString, page);
    QFETCH(QString, road);
    Session s;
    QVERIFY(s.ready);
    QVERIFY(s.useOpenFoam(PanelFixture::testOpenFoam()));
    QVERIFY(s.editGravity()); // another page's mark, which Save leaves alone

    if (page == QLatin1String("preferences")) {
        s.project->loadBinParaview(QStringLiteral("/bin/true"), true);
        QTest::mouseClick(s.ui->btnNameProject, Qt::LeftButton);
        auto *author = child<QLineEdit>(*s.window, QStringLiteral("txtAuthorPreferences"));
        QVERIFY(author);
        author->clear();
        QTest::keyClicks(author, QStringLiteral("Ann Lee"));
        QTest::keyClick(author, Qt::Key_Return);
        QVERIFY(s.ui->btnNameProject->text().contains(QLatin1Char('*')));
    } else if (page == QLatin1String("blockMesh")) {
        QVERIFY(Access::clickRow(*s.window, QStringLiteral("btnBlockMesh")));
        QVERIFY(s.user->typeValue(QStringLiteral("Mesh main/Xmax"), QStringLiteral("12")));
        QVERIFY(Session::isMarked(s.ui->btnBlockMesh));
    } else {
        child(*s.window, QStringLiteral("widgetPostPunProbes"))->setEnabled(true); // as after a run
        QVERIFY(Access::clickRow(*s.window, QStringLiteral("btnPostPunProbes")));
    }
    // Save tells whether the page shown is unsaved; Save All whether any is.
    QCOMPARE(s.saveIcons(), QString(page == "results" ? "Save ChangeAll" : "Change ChangeAll"));
    const QStringList before = QDir(s.folder + "/system").entryList(QDir::Files);
    const QString projectFile = s.read("flume.foam");
    s.messages().clear();

    if (road == QLatin1String("button"))
        QTest::mouseClick(s.ui->btnSave, Qt::LeftButton);
    else if (road == QLatin1String("menu"))
        QVERIFY(Access::chooseMenuEntry(*s.window, "menuFile", "actionSave"));
    else
        QVERIFY(s.pressKeys(Qt::Key_S));

    QCOMPARE(s.messages().texts(MessageSink::Critical), QStringList());
    QVERIFY(Session::isMarked(s.ui->btnGravity));
    QVERIFY(!QFileInfo::exists(s.folder + "/constant/g"));
    if (page == QLatin1String("preferences")) {
        QVERIFY2(s.read("flume.foam").contains("\nauthor=Ann Lee\n"), qPrintable(s.read("flume.foam")));
        QVERIFY(!s.ui->btnNameProject->text().contains(QLatin1Char('*')));
    } else if (page == QLatin1String("blockMesh")) {
        FileBlockMeshDict written(s.folder);
        QCOMPARE(written.load(), 0);
        QCOMPARE(written.Vertices().xMax, 12.0);
        QVERIFY(!Session::isMarked(s.ui->btnBlockMesh));
        QVERIFY(s.read("TIDlox.log").contains("Modified: ~/system/blockMeshDict\n"));
        QCOMPARE(s.pageName(), QStringLiteral("gridMain_Mesh"));
    } else {
        QCOMPARE(QDir(s.folder + "/system").entryList(QDir::Files), before);
        QCOMPARE(s.read("flume.foam"), projectFile);
        QCOMPARE(s.messages().texts(), QStringList());
    }
    // The gravity row is still unsaved.
    QCOMPARE(s.saveIcons(), QStringLiteral("Save ChangeAll"));
}

// Gravity before the point probes, each report logged in that order; marks
// and icons cleared; nothing marked: nothing written, and the log says so.
void tst_MainTIDLOXCommands::saveAllSavesTheMarkedPagesInOrder()
{
    Session s;
    QVERIFY(s.ready);
    QVERIFY(s.editPointProbes());
    QVERIFY(s.editGravity(QStringLiteral("-9.5")));
    s.leavePage();
    s.messages().clear();

    QVERIFY(Access::chooseMenuEntry(*s.window, "menuFile", "actionSaveAll"));

    QCOMPARE(s.messages().texts(), QStringList());
    QVERIFY(!Session::isMarked(s.ui->btnGravity));
    QVERIFY(!Session::isMarked(s.ui->btnPrePunProbes));
    QCOMPARE(s.saveIcons(), QStringLiteral("Save SaveAll"));
    const QString log = s.read("TIDlox.log");
    const int gravity = log.indexOf("Modified: ~/constant/g\n");
    const int probes = log.indexOf("Modified: ~/system/controlDict\n", gravity);
    QVERIFY2(gravity >= 0 && probes > gravity, qPrintable(log));
    QVERIFY(child<QTextBrowser>(*s.window, "txtBrowserLog")->toPlainText().contains("Modified: ~/system/controlDict"));

    FileG g(s.folder);
    QCOMPARE(g.load(), 0);
    QCOMPARE(g.valueG()[2], -9.5);
    FileControlDict controlDict(s.folder);
    QCOMPARE(controlDict.load(), 0);
    QCOMPARE(controlDict.functions().locations.size(), 1);
    QVERIFY(controlDict.functions().probeFields.U);

    QTest::mouseClick(s.ui->btnSaveAll, Qt::LeftButton);
    const QString nothing = QStringLiteral("Save All: no page has unsaved changes, nothing was written.\n");
    QCOMPARE(s.read("TIDlox.log"), log + nothing);
    QVERIFY(child<QTextBrowser>(*s.window, "txtBrowserLog")->toPlainText().endsWith(nothing));
    QCOMPARE(s.messages().texts(), QStringList());
}

// A page whose file cannot be written keeps its mark and Save All its changed
// icon; the error box and the log say which file and why; the others are saved.
void tst_MainTIDLOXCommands::saveAllKeepsTheMarkOfAFailedPage()
{
    Session s;
    QVERIFY(s.ready);
    QVERIFY(s.editGravity());
    QVERIFY(s.editPointProbes());
    // (Root writes read-only files, so a folder takes g's place.)
    QVERIFY(QDir().mkpath(s.folder + "/constant/g"));
    s.messages().clear();

    QTest::mouseClick(s.ui->btnSaveAll, Qt::LeftButton);

    QVERIFY(Session::isMarked(s.ui->btnGravity));
    QVERIFY(!Session::isMarked(s.ui->btnPrePunProbes));
    QCOMPARE(s.ui->btnSaveAll->accessibleName(), QStringLiteral("ChangeAll"));
    const QStringList errors = s.messages().texts(MessageSink::Critical);
    QCOMPARE(errors.size(), 1);
    QVERIFY2(errors.first().startsWith("ERROR!! The file has not been saved. " + s.folder + "/constant/g: "),
             qPrintable(errors.first()));
    const QString log = s.read("TIDlox.log");
    QVERIFY2(log.contains("The file has not been saved. ~/constant/g: "), qPrintable(log));
    QVERIFY(log.contains("Modified: ~/system/controlDict\n"));
    // The page still shown is left as it was.
    QCOMPARE(s.pageName(), QStringLiteral("gridMain_Preprocess"));
}

void tst_MainTIDLOXCommands::outsidePrograms_data()
{
    QTest::addColumn<QString>("button");  // "btnParaview" or "btnStatusBar"
    QTest::addColumn<QString>("program"); // "stand-in", "missing" or "not set"
    QTest::addColumn<QString>("error");

    QTest::newRow("ParaView") << "btnParaview" << "stand-in" << "";
    QTest::newRow("ParaView gone since it was chosen")
        << "btnParaview" << "missing" << "ERROR!! The program could not be started: <program>";
    QTest::newRow("ParaView not chosen")
        << "btnParaview" << "not set"
        << "ERROR!! The paraview bin path was not found. Please check the project settings.";
    QTest::newRow("file manager") << "btnStatusBar" << "stand-in" << "";
    QTest::newRow("no file manager") << "btnStatusBar" << "missing"
                                     << "ERROR!! The program could not be started: nautilus";
}

// The program gets the project file (ParaView) or folder (file manager) as
// its one argument, and the window does not wait for it.
void tst_MainTIDLOXCommands::outsidePrograms()
{
    QFETCH(QString, button);
    QFETCH(QString, program);
    QFETCH(QString, error);
    Session s;
    QVERIFY(s.ready);
    const bool paraview = button == QLatin1String("btnParaview");
    const QString bin = s.dir.filePath(QStringLiteral("outside programs/bin"));
    const QString path = bin + (paraview ? "/para view" : "/nautilus");
    const QString record = s.dir.filePath(QStringLiteral("arguments"));
    const QString release = s.dir.filePath(QStringLiteral("release"));
    QVERIFY(writeProgram(path, recordingScript(record, release)));
    if (paraview && program != QLatin1String("not set")) {
        // Chosen on the preferences page, as the user does: it starts unasked.
        s.files.answer(path);
        QTest::mouseClick(child<QPushButton>(*s.window, QStringLiteral("btnParaviewPreferences")), Qt::LeftButton);
        s.project->loadBinParaview(path, true);
    }
    if (program == QLatin1String("missing"))
        QVERIFY(QFile::remove(path));
    const QByteArray searchPath = qgetenv("PATH");
    if (!paraview)
        qputenv("PATH", QFile::encodeName(bin));
    auto restore = qScopeGuard([&] {
        qputenv("PATH", searchPath);
        GoldenFile::write(release, "go\n");
    });
    s.messages().clear();

    QPushButton *clicked = paraview ? s.ui->btnParaview : s.ui->statusBar->findChild<QPushButton *>(button);
    QVERIFY(clicked && clicked->isVisible());
    QTest::mouseClick(clicked, Qt::LeftButton);

    QCOMPARE(s.messages().texts(), error.isEmpty() ? QStringList() : QStringList(QString(error).replace("<program>", path)));
    if (!error.isEmpty())
        return;
    const QString argument = paraview ? s.folder + "/flume.foam" : s.folder;
    QTRY_COMPARE_WITH_TIMEOUT(GoldenFile::read(record), argument + "\n", 10000);
    GoldenFile::write(release, "go\n");
    QTRY_COMPARE_WITH_TIMEOUT(GoldenFile::read(record), argument + "\nended\n", 10000);
}

void tst_MainTIDLOXCommands::cleanCase_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<bool>("openFoam");
    QTest::addColumn<bool>("answer");
    QTest::addColumn<QStringList>("boxes");

    const QString question = QStringLiteral("Clean removes from the project folder the time folders (0 among them; "
                                            "0.orig stays), the processor folders, postProcessing, the log files "
                                            "(TIDlox.log) and the mesh (constant/polyMesh). Clean the case?");
    const QStringList cleaned = {question, "OK!! cleanCase End"};
    QTest::newRow("residuals shown") << "residuals" << true << true << cleaned;
    QTest::newRow("point-probe results shown") << "results" << true << true << cleaned;
    QTest::newRow("block mesh shown") << "blockMesh" << true << true << cleaned;
    QTest::newRow("declined") << "residuals" << true << false << QStringList(question);
    QTest::newRow("no OpenFOAM folder")
        << "residuals" << false << true
        << QStringList("ERROR!! The OpenFoam path was not found. Please check the project settings.");
}

// The clean asks first, naming what it removes; it then empties a page of
// results it removed and disables the result rows; marks of unsaved pages
// stay. Refused without an OpenFOAM folder; declined, nothing changes.
void tst_MainTIDLOXCommands::cleanCase()
{
    QFETCH(QString, page);
    QFETCH(bool, openFoam);
    QFETCH(bool, answer);
    QFETCH(QStringList, boxes);
    Session s;
    QVERIFY(s.ready);
    if (openFoam)
        QVERIFY(s.useOpenFoam(PanelFixture::testOpenFoam()));
    QVERIFY(s.editGravity());
    // What a run leaves: "0", a time folder, results and the log.
    for (const char *made : {"0", "0.5", "postProcessing/probes/0"})
        QVERIFY(QDir().mkpath(s.folder + "/" + made));
    QVERIFY(GoldenFile::write(s.folder + "/0.5/U", "x\n"));
    QVERIFY(GoldenFile::write(s.folder + "/TIDlox.log", "Time = 0.5\n"));
    for (const QString &row : ResultRows)
        child(*s.window, row)->setEnabled(true);
    const char *row = page == QLatin1String("residuals") ? "btnResiduals"
                      : page == QLatin1String("results") ? "btnPostPunProbes"
                                                         : "btnBlockMesh";
    QVERIFY(Access::clickRow(*s.window, QLatin1String(row)));
    const QString shown = s.pageName();
    s.messages().clear();
    s.messages().answers << answer;

    QTest::mouseClick(s.ui->btnExecCleanCase, Qt::LeftButton);

    const bool cleaned = openFoam && answer;
    QCOMPARE(s.messages().texts(), boxes);
    QCOMPARE(s.pageName(), page == QLatin1String("blockMesh") || !cleaned ? shown : QString());
    for (const QString &row : ResultRows)
        QCOMPARE(child(*s.window, row)->isEnabled(), !cleaned);
    for (const char *removed : {"0", "0.5", "postProcessing", "TIDlox.log"})
        QCOMPARE(QFileInfo::exists(s.folder + "/" + removed), !cleaned);
    QVERIFY(QFileInfo::exists(s.folder + "/0.orig"));
    QVERIFY(Session::isMarked(s.ui->btnGravity));
    QCOMPARE(s.ui->btnSaveAll->accessibleName(), QStringLiteral("ChangeAll"));
}

void tst_MainTIDLOXCommands::exitAndCloseAskWhenUnsaved_data()
{
    QTest::addColumn<QString>("road"); // "Exit": File > Exit; "Ctrl+Q"; "frame": the window closed
    QTest::addColumn<QString>("edit"); // "none", "gravity" or "preferences"
    QTest::addColumn<int>("answer");   // MessageSink::SaveChoice
    QTest::addColumn<bool>("asked");
    QTest::addColumn<bool>("closed");

    for (const QString road : {"Exit", "Ctrl+Q", "frame"}) {
        const QByteArray name = road.toUtf8();
        QTest::newRow(name + ", nothing unsaved") << road << "none" << int(MessageSink::Cancel) << false << true;
        QTest::newRow(name + ", gravity edited, Cancel") << road << "gravity" << int(MessageSink::Cancel) << true << false;
        QTest::newRow(name + ", gravity edited, Discard") << road << "gravity" << int(MessageSink::Discard) << true << true;
    }
    QTest::newRow("Exit, preferences edited, Cancel") << "Exit" << "preferences" << int(MessageSink::Cancel) << true
                                                      << false;
}

void tst_MainTIDLOXCommands::exitAndCloseAskWhenUnsaved()
{
    QFETCH(QString, road);
    QFETCH(QString, edit);
    QFETCH(int, answer);
    QFETCH(bool, asked);
    QFETCH(bool, closed);
    Session s;
    QVERIFY(s.ready);
    if (edit == QLatin1String("gravity")) {
        QVERIFY(s.editGravity());
    } else if (edit == QLatin1String("preferences")) {
        auto *author = child<QLineEdit>(*s.window, QStringLiteral("txtAuthorPreferences"));
        QTest::keyClicks(author, QStringLiteral("x"));
        QTest::keyClick(author, Qt::Key_Return);
        QVERIFY(s.ui->btnNameProject->text().contains(QLatin1Char('*')));
    }
    s.messages().clear();
    s.messages().saveAnswers = {MessageSink::SaveChoice(answer)};
    const QPointer<ProcessProject> project = s.project;

    if (road == QLatin1String("Exit"))
        QVERIFY(Access::chooseMenuEntry(*s.window, "menuFile", "actionExit"));
    else if (road == QLatin1String("Ctrl+Q"))
        QVERIFY(s.pressKeys(Qt::Key_Q));
    else
        s.window->close(); // what the frame's close button sends

    const QString page = edit == QLatin1String("gravity") ? "Gravity" : "Preferences";
    QCOMPARE(s.messages().texts(), asked ? QStringList(UnsavedQuestion.arg(page)) : QStringList());
    QCOMPARE(s.window->isVisible(), !closed);
    // The project goes with the window, not before.
    QVERIFY(project);
    if (!closed)
        QVERIFY(s.ui->dockPanelOptions->isVisible());
}

// Closing by the frame while a step runs asks first; the step is then stopped
// and its shell gone before the window is.
void tst_MainTIDLOXCommands::closingDuringAStepStopsIt()
{
    Session s;
    QVERIFY(s.ready);
    const QString openFoam = s.dir.filePath(QStringLiteral("openfoam"));
    QVERIFY(StandInOpenFoam::write(openFoam, {{"blockMesh", "sleep 60\n"}}));
    QVERIFY(s.useOpenFoam(openFoam));
    QVERIFY(Access::clickRow(*s.window, QStringLiteral("btnBlockMesh")));
    QTest::mouseClick(s.ui->btnExecBlockMesh, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(ProjectTestKit::processesIn(s.folder).contains("sleep"), 10000);
    QVERIFY(!s.ui->actionExit->isEnabled());
    s.messages().clear();

    s.messages().answers = {false};
    s.window->close();
    QCOMPARE(s.messages().texts(), QStringList("A step is still running. Stop it and close TIDLOX?"));
    QVERIFY(s.window->isVisible());
    QVERIFY(Access::mesh(*s.window)->isStepRunning());

    s.messages().clear();
    // Looking at the block-mesh page left nothing unsaved: one question.
    s.messages().answers = {true};
    s.window->close();
    QCOMPARE(s.messages().texts(), QStringList({"A step is still running. Stop it and close TIDLOX?"}));
    QVERIFY(!s.window->isVisible());
    s.window.reset();
    QCOMPARE(ProjectTestKit::processesIn(s.folder), QStringList());
    QCOMPARE(s.messages().texts(MessageSink::Information), QStringList());
}

// An edit pending at closing is asked about; saved, it is what the project
// shows when it is opened again (by its file on the command line).
void tst_MainTIDLOXCommands::savedEditsComeBackWithTheProject()
{
    Session s;
    QVERIFY(s.ready);
    QVERIFY(s.editGravity(QStringLiteral("-9.7")));
    s.messages().clear();
    s.window->close();
    QCOMPARE(s.messages().texts(), QStringList(UnsavedQuestion.arg("Gravity")));
    QVERIFY(s.window->isVisible());

    QTest::mouseClick(s.ui->btnSaveAll, Qt::LeftButton);
    s.messages().clear();
    s.window->close();
    QCOMPARE(s.messages().texts(), QStringList());
    QVERIFY(!s.window->isVisible());
    s.window.reset();

    s.window = Access::makeWindow(s.dir.filePath(QStringLiteral("recentProject.dat")),
                                  s.folder + QStringLiteral("/flume.foam"));
    QVERIFY(s.window);
    // The same user (and message recorder) at the new window.
    s.ui = Access::form(*s.window);
    s.user->window = s.window.get();
    s.user->ui = s.ui;
    QVERIFY(Access::project(*s.window));
    QVERIFY(Access::clickRow(*s.window, QStringLiteral("btnGravity")));
    QTreeWidgetItem *gz = s.user->row(QStringLiteral("gz"));
    QVERIFY(gz);
    QCOMPARE(gz->text(2), QStringLiteral("-9.7"));
    QVERIFY(!Session::isMarked(s.ui->btnGravity));
    QCOMPARE(s.messages().texts(), QStringList());
}

QTEST_MAIN(tst_MainTIDLOXCommands)
#include "tst_MainTIDLOXCommands.moc"
