/*
 * Drives the application's main window through Qt Test and checks what a user would see. Each slot
 * builds a fresh window bound to a recent-project file inside a per-test temporary folder. It then
 * acts on the window with clicks, double-clicks, keys and action triggers. It compares widget
 * visibility, table and menu text, files on disk and the message boxes caught by a
 * MessageRecorder. init runs before every slot and creates the folder, the recorder and the
 * recent-file path, and cleanup discards them afterwards, so no test sees another's files or
 * boxes. The helpers in the anonymous namespace flatten tables, menus and the log pane into
 * strings, so each expectation is a single QCOMPARE.
 */
#include "CommandLine.h"
#include "FileControlDict.h"
#include "MainTIDLOX.h"
#include "MainTIDLOXTestAccess.h"
#include "MessageRecorder.h"
#include "ProcessProject.h"
#include "RunProgress.h"
#include "SharedConstants.h"

#include <QAction>
#include <QDate>
#include <QDockWidget>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>
#include <QTableWidget>
#include <QTextBrowser>
#include <QToolButton>
#include <QtTest>

#include <memory>

namespace {

// First line of several expected box texts; box texts are compared exactly, so any change to the
// window's wording needs the same change here.
const QString NoProject = QStringLiteral("ERROR!! Not find a project of TIDlox.");
// The box for a folder that exists and holds no case.
QString noCase(const QString &projectFile)
{
    // Expected text when the project's folder exists but has no case folders: NoProject, a
    // newline, then the folder taken from the project file, e.g. for <tmp>/two/alpha.foam the
    // second line starts with <tmp>/two.
    return NoProject + QLatin1Char('\n') + QFileInfo(projectFile).path()
           + QStringLiteral(" is no OpenFOAM case: it holds none of the folders 0.orig, constant and system.");
}
// First line expected when the folder of a named project file is absent; commandLineArgument
// appends that folder to it.
const QString NoFolder = QStringLiteral("ERROR!! Not exist folder.");

void writeText(const QString &path, const QString &text)
{
    QFile file(path);
    // Truncate so that rewriting the recent file with a shorter list leaves no old tail; a failed
    // QVERIFY here returns only from this helper, and the calling test goes on.
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(text.toUtf8());
}

QString readText(const QString &path)
{
    QFile file(path);
    // A file that can't be opened reads as an empty string.
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

/// A project file with a known modification time.
void makeProjectFile(const QString &path, const QDateTime &modified)
{
    // Creates the parent folders, so nested paths such as one/beta.foam can be written below the
    // temporary folder.
    QVERIFY(QDir().mkpath(QFileInfo(path).path()));
    // The content is written before the time is set, because a later write would move the
    // modification time again.
    writeText(path, QStringLiteral("TIDLOX v2.3\n"));
    QFile file(path);
    // setFileTime works only on an open file, hence the second open after writeText.
    QVERIFY(file.open(QIODevice::ReadWrite));
    // The date column of the recent table shows this time, e.g. 2021-03-04 05:06 appears as
    // 04/03/2021 05:06.
    QVERIFY(file.setFileTime(modified, QFileDevice::FileModificationTime));
}

/// "name | path | date | remove picture" per row, top to bottom.
QStringList dumpRecentTable(const QTableWidget *table)
{
    QStringList rows;
    // Reads column 0 for the name and its tool-tip path, column 1 for the date and column 2 for
    // the remove cell; columns 0 and 1 are dereferenced directly, so every row must have items
    // there.
    for (int row = 0; row < table->rowCount(); ++row) {
        const QTableWidgetItem *name = table->item(row, 0);
        const QTableWidgetItem *date = table->item(row, 1);
        const QTableWidgetItem *remove = table->item(row, 2);
        // The remove cell counts only when it carries a non-null decoration icon.
        const bool picture = remove && !remove->data(Qt::DecorationRole).value<QIcon>().isNull();
        // An iconless or text-labelled remove cell turns into "?", so the compare fails on it.
        rows.append(QStringLiteral("%1 | %2 | %3 | %4")
                        .arg(name->text(), name->toolTip(), date->text(),
                             picture && remove->text().isEmpty() ? QStringLiteral("remove") : QStringLiteral("?")));
    }
    return rows;
}

QStringList menuEntries(const QMenu *menu)
{
    QStringList entries;
    // A null menu gives the same empty list as an empty menu.
    if (menu) {
        for (const QAction *action : menu->actions())
            entries.append(action->text() + QStringLiteral(" | ") + action->toolTip());
    }
    return entries;
}

/// The first and last non-empty lines of the log pane.
QString paneEnds(const QTextBrowser *pane)
{
    // SkipEmptyParts drops blank lines, including the empty piece after a trailing newline.
    const QStringList lines = pane->toPlainText().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    return lines.isEmpty() ? QString() : lines.first() + QStringLiteral(" .. ") + lines.last();
}

/// A real double-click: press and release, then the second press.
void doubleClickCell(QTableWidget *table, int row, int column)
{
    // visualItemRect is in viewport coordinates, which is why both events go to the viewport and
    // not to the table.
    const QPoint centre = table->visualItemRect(table->item(row, column)).center();
    // The leading click gives the view the press and release of a user's first click, before the
    // double-click event follows.
    QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::NoModifier, centre);
    QTest::mouseDClick(table->viewport(), Qt::LeftButton, Qt::NoModifier, centre);
}

QWidget *topLevelNamed(const QString &name)
{
    // Docks taken out of the main window live in top-level windows named SubWindows_<dock name>;
    // this returns the first such window or null.
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (widget->objectName() == name)
            return widget;
    }
    return nullptr;
}

void clickTitleButton(QDockWidget *dock, const char *name)
{
    // Qt names its dock title-bar buttons qt_dockwidget_floatbutton and qt_dockwidget_closebutton,
    // so they can be found as children of the dock.
    auto *button = dock->findChild<QAbstractButton *>(QLatin1String(name));
    QVERIFY2(button, name);
    // A button hidden by the dock's current features is reported instead of clicked.
    QVERIFY(button->isVisible());
    QTest::mouseClick(button, Qt::LeftButton);
}

} // namespace

// Each private slot is one test, and init and cleanup run around every one of them.
class tst_MainTIDLOX : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void startStateWithoutArgument();
    void commandLineArgument_data();
    void commandLineArgument();
    void recentProjectsTable();
    void recentListTellsSameNamesApart();
    void longRecentListShowsTheNewest();
    void doubleClicksRemoveOrOpen();
    void emptyRecentFileShowsWelcome();
    void logDockFloatsIntoItsOwnWindow();
    void viewerDockFloatsWithItsControls();
    void viewActionsAndDocksStayInStep();
    void fileManagerGetsTheFolderAndDoesNotBlock();

private:
    // Builds a window through MainTIDLOXTestAccess with this test's recent file and an optional
    // project file to open at once.
    std::unique_ptr<MainTIDLOX> makeWindow(const QString &projectFile = QString());
    /// A project in folder \a name below the test folder, made with its folders and objects.
    ProcessProject *openProject(MainTIDLOX &window, const QString &name);

    /// beta (2021) and alpha (2022) exist, gamma is gone; listed in that
    /// order of opening, the most recent last. The names sort unlike the list.
    void writeThreeRecentProjects();

    // Owned per test, recreated in init and released in cleanup.
    std::unique_ptr<QTemporaryDir> dir;
    // Collects the boxes the window shows; tests read it through boxes and texts().
    std::unique_ptr<MessageRecorder> messages;
    // Path inside dir; the file exists only once a test writes it, so windows built earlier start
    // with no recent list.
    QString recentFile;
    // Filled only by writeThreeRecentProjects.
    struct {
        QString beta;
        QString alpha;
        QString gamma;
    } recent;
};

void tst_MainTIDLOX::init()
{
    // A fresh folder for each test keeps recent files and projects apart between tests.
    dir = std::make_unique<QTemporaryDir>();
    QVERIFY(dir->isValid());
    messages = std::make_unique<MessageRecorder>();
    // Only the path is set here; no file is created.
    recentFile = dir->filePath(QStringLiteral("recentProject.dat"));
}

void tst_MainTIDLOX::cleanup()
{
    // A failed test leaves its folder on disk for inspection; a passing one removes it.
    dir->setAutoRemove(!QTest::currentTestFailed());
    // The recorder goes first, then the folder.
    messages.reset();
    dir.reset();
}

std::unique_ptr<MainTIDLOX> tst_MainTIDLOX::makeWindow(const QString &projectFile)
{
    // Points the window at this test's recent file rather than a shared one.
    return MainTIDLOXTestAccess::makeWindow(recentFile, projectFile);
}

ProcessProject *tst_MainTIDLOX::openProject(MainTIDLOX &window, const QString &name)
{
    // The name is relative to the test folder, e.g. "R&D flume" becomes <tmp>/R&D flume.
    return MainTIDLOXTestAccess::openProject(window, dir->filePath(name));
}

void tst_MainTIDLOX::writeThreeRecentProjects()
{
    recent.beta = dir->filePath(QStringLiteral("one/beta.foam"));
    recent.alpha = dir->filePath(QStringLiteral("two/alpha.foam"));
    // Gamma's file and folder are never made, so its entry points to a folder that does not exist.
    recent.gamma = dir->filePath(QStringLiteral("gone/gamma.foam"));
    makeProjectFile(recent.beta, QDateTime(QDate(2021, 3, 4), QTime(5, 6)));
    makeProjectFile(recent.alpha, QDateTime(QDate(2022, 7, 8), QTime(9, 10)));
    // File order is beta, alpha, gamma with a trailing newline; the file lists the oldest opening
    // first, so gamma counts as the most recent.
    writeText(recentFile, QStringList({recent.beta, recent.alpha, recent.gamma}).join(QLatin1Char('\n'))
                              + QLatin1Char('\n'));
}

void tst_MainTIDLOX::startStateWithoutArgument()
{
    const auto window = makeWindow();
    QVERIFY(window);
    QCOMPARE(window->objectName(), QStringLiteral("MainTIDLOX"));
    // With no argument the window holds neither a project nor a viewer.
    QVERIFY(!window->project);
    QVERIFY(!window->viewer);

    QStringList disabled;
    // Only named disabled actions are collected, so unnamed helper actions don't affect the list.
    for (const QAction *action : window->findChildren<QAction *>()) {
        if (!action->isEnabled() && !action->objectName().isEmpty())
            disabled.append(action->objectName());
    }
    // Sorted so that the order in which the window creates its actions doesn't matter.
    disabled.sort();
    QCOMPARE(disabled, QStringList({"actionDomainViewer", "actionLoad", "actionLoadRecentProject", "actionNew",
                                    "actionOutput", "actionPreferences", "actionSave", "actionSaveAll",
                                    "actionSetNamePatches"}));

    QStringList hidden;
    // A missing widget fails with its own name; the expected list keeps this same order.
    for (const char *name : {"dockPanelOptions", "dockBtns", "lineBtnsExecUp", "lineBtnsExecDown", "dockLog",
                             "dockOutput", "lst_ViewerItems", "lbl_AxisX", "HSlider_X", "lbl_AxisY", "HSlider_Y",
                             "lbl_AxisZ", "HSlider_Z", "tblRecentProjects", "lblWelcome", "widgetOptInit",
                             "btnOptionsStartNew", "btnOptionsStartLoad", "btnLoadTutorials"}) {
        auto *widget = window->findChild<QWidget *>(QLatin1String(name));
        QVERIFY2(widget, name);
        hidden.append(QLatin1String(name) + (widget->isVisible() ? QStringLiteral(" shown") : QStringLiteral(" hidden")));
    }
    QCOMPARE(hidden, QStringList({"dockPanelOptions hidden", "dockBtns hidden", "lineBtnsExecUp hidden",
                                  "lineBtnsExecDown hidden", "dockLog hidden", "dockOutput hidden",
                                  "lst_ViewerItems hidden", "lbl_AxisX hidden", "HSlider_X hidden",
                                  "lbl_AxisY hidden", "HSlider_Y hidden", "lbl_AxisZ hidden", "HSlider_Z hidden",
                                  "tblRecentProjects hidden", "lblWelcome shown", "widgetOptInit shown",
                                  "btnOptionsStartNew shown", "btnOptionsStartLoad shown",
                                  "btnLoadTutorials shown"}));

    // The status bar holds the permanent label alone, at the right.
    auto *statusBar = window->findChild<QStatusBar *>(QStringLiteral("statusBar"));
    // The status bar's style sheet must match exactly, character for character.
    QCOMPARE(statusBar->styleSheet(), QStringLiteral("background-color: rgb(136, 138, 133); color: black;"));
    // Only visible labels are counted, so hidden labels in the bar don't matter.
    const QList<QLabel *> labels = statusBar->findChildren<QLabel *>();
    QStringList texts;
    for (const QLabel *label : labels) {
        if (label->isVisible())
            texts.append(label->text());
    }
    // The single label shows the version, tabs and today's date in Qt::TextDate form, so it
    // changes with the calendar day.
    QCOMPARE(texts, QStringList(QStringLiteral("TIDLOX v2.3 \t\t ") + QDate::currentDate().toString(Qt::TextDate)));
    // The first label found is the permanent one and must be right-aligned.
    QVERIFY(labels.first()->alignment() & Qt::AlignRight);
    // The project button and progress bar appear only after setStatusBarProject; see
    // fileManagerGetsTheFolderAndDoesNotBlock.
    QVERIFY(!statusBar->findChild<QPushButton *>());
    QVERIFY(!statusBar->findChild<QProgressBar *>());

    // Every row of the workflow tree in its default style.
    const QString buttonStyle = QStringLiteral("QPushButton { Text-align:left; } QPushButton:hover { color: rgb(180, "
                                               "180, 180); } QPushButton:disabled { color: rgb(120, 120, 120); }");
    // Workflow buttons and the free-surface check box share one left-aligned style with its hover
    // and disabled colours.
    for (const char *name : {"btnMesh", "btnPostProcess", "btnBlockMesh", "btnSnappyHexMesh", "btnFvSolution",
                             "chkFreeSurface", "btnPostForces"})
        QCOMPARE(window->findChild<QWidget *>(QLatin1String(name))->styleSheet(), buttonStyle);
    // Container widgets of the workflow tree share a dark background.
    for (const char *name : {"widgetBlockMesh", "widgetSnappyHexMesh", "widgetFreeSurface", "widgetPostForces"})
        QCOMPARE(window->findChild<QWidget *>(QLatin1String(name))->styleSheet(),
                 QStringLiteral("background-color: rgb(46, 52, 54);"));
    // Starting with no argument shows no box at all.
    QVERIFY(messages->boxes.isEmpty());
}

void tst_MainTIDLOX::commandLineArgument_data()
{
    // Each row gives raw argv bytes and the path expected back; a null QString means no project.
    QTest::addColumn<QByteArrayList>("arguments");
    QTest::addColumn<QString>("expected");

    QTest::newRow("none") << QByteArrayList{"tidlox"} << QString();
    // The bytes must be decoded as UTF-8 to give the expected QString.
    QTest::newRow("UTF-8 path") << QByteArrayList{"tidlox", "/tmp/\xc3\xa9t\xc3\xa9 plage/flume.foam"}
                                << QStringLiteral("/tmp/\u00e9t\u00e9 plage/flume.foam");
    // Only the first argument after the program name is used.
    QTest::newRow("later arguments ignored") << QByteArrayList{"tidlox", "/a/b.foam", "--other"}
                                             << QStringLiteral("/a/b.foam");
    // Made absolute against the working folder, and clean.
    const QString here = QDir::currentPath();
    // "." is dropped and "such/.." cancels out, giving <cwd>/no/flume.foam.
    QTest::newRow("relative path") << QByteArrayList{"tidlox", "no/./such/../flume.foam"}
                                   << here + QStringLiteral("/no/flume.foam");
    // A leading '-' is kept as part of a relative path and not treated as an option.
    QTest::newRow("starting with -") << QByteArrayList{"tidlox", "-no/flume.foam"} << here + QStringLiteral("/-no/flume.foam");
}

void tst_MainTIDLOX::commandLineArgument()
{
    QFETCH(QByteArrayList, arguments);
    QFETCH(QString, expected);

    // argv points into the QByteArrays held by arguments, which stay alive for the whole call.
    std::vector<char *> argv;
    for (QByteArray &argument : arguments)
        argv.push_back(argument.data());
    // A trailing null as C main receives; argc below leaves it out.
    argv.push_back(nullptr);
    const QString file = projectFileArgument(int(arguments.size()), argv.data());
    QCOMPARE(file, expected);
    // QCOMPARE treats a null QString and an empty one alike, so nullness is compared on its own.
    QCOMPARE(file.isNull(), expected.isNull());

    // The window opens the file at once, and only a named one: these name
    // no folder that exists (tst_MainTIDLOXProject opens real ones).
    const auto window = makeWindow(file);
    QVERIFY(window);
    // The folder is the path part of expected, e.g. /a/b.foam gives /a.
    const QString missing = NoFolder + QStringLiteral("\nThe folder ") + QFileInfo(expected).path()
                            + QStringLiteral(" does not exist.");
    // No argument means no boxes; a named file gives two boxes in order, the missing folder first
    // and then NoProject.
    QCOMPARE(messages->texts(), expected.isEmpty() ? QStringList() : QStringList({missing, NoProject}));
}

void tst_MainTIDLOX::recentProjectsTable()
{
    writeThreeRecentProjects();
    const auto window = makeWindow();
    QVERIFY(window);
    // Rows descend by name, gamma, beta, alpha; gamma's date cell is empty because its file
    // doesn't exist.
    auto *table = window->findChild<QTableWidget *>(QStringLiteral("tblRecentProjects"));
    // Each row's date and remove cell belong to the path in its tool tip; rows descend by name.
    QCOMPARE(dumpRecentTable(table), QStringList({
                                         QStringLiteral("gamma.foam | ") + recent.gamma + QStringLiteral(" |  | remove"),
                                         QStringLiteral("beta.foam | ") + recent.beta + QStringLiteral(" | 04/03/2021 05:06 | remove"),
                                         QStringLiteral("alpha.foam | ") + recent.alpha + QStringLiteral(" | 08/07/2022 09:10 | remove"),
                                     }));
    // A non-empty list shows the table and its title and hides the welcome text.
    QVERIFY(table->isVisible());
    QVERIFY(window->findChild<QWidget *>(QStringLiteral("iconTittleOptionsRecent"))->isVisible());
    QVERIFY(window->findChild<QWidget *>(QStringLiteral("lblTittleOptionsRecent"))->isVisible());
    QVERIFY(!window->findChild<QWidget *>(QStringLiteral("lblWelcome"))->isVisible());

    auto *recentAction = window->findChild<QAction *>(QStringLiteral("actionLoadRecentProject"));
    // The menu lists the most recent first: file order beta, alpha, gamma becomes gamma, alpha,
    // beta, unlike the table's name order.
    QCOMPARE(menuEntries(recentAction->menu()),
             QStringList({QStringLiteral("gamma.foam | ") + recent.gamma, QStringLiteral("alpha.foam | ") + recent.alpha,
                          QStringLiteral("beta.foam | ") + recent.beta}));

    // A menu entry opens its project: alpha's folder exists but holds no case.
    recentAction->menu()->actions().at(1)->trigger();
    // Entry 1 is alpha; its folder exists but holds no case, so exactly one noCase box appears.
    QCOMPARE(messages->texts(), QStringList(noCase(recent.alpha)));
}

// Three projects named flume1 in different folders, and one project listed
// under two spellings of its path: a row per project, each telling its folder.
void tst_MainTIDLOX::recentListTellsSameNamesApart()
{
    // a, b and c share the name flume1.foam; b and c also share their last two folders, b/flume1.
    const QString a = dir->filePath(QStringLiteral("lab/a/flume1/flume1.foam"));
    const QString b = dir->filePath(QStringLiteral("lab/b/flume1/flume1.foam"));
    const QString c = dir->filePath(QStringLiteral("home/b/flume1/flume1.foam"));
    const QString other = dir->filePath(QStringLiteral("lab/wave/wave.foam"));
    // a is listed twice, the second time spelled with "/./"; only the later spelling survives,
    // keeping its place and its own text as the tool tip.
    writeText(recentFile, QStringList({a, b, dir->filePath(QStringLiteral("lab/./a/flume1/flume1.foam")), c, other})
                              .join(QLatin1Char('\n')) + QLatin1Char('\n'));
    const auto window = makeWindow();
    QVERIFY(window);
    auto *table = window->findChild<QTableWidget *>(QStringLiteral("tblRecentProjects"));
    const QString dated = QStringLiteral(" |  | remove");
    // Same-named rows get the folders needed to tell them apart: three here, since b and c need
    // lab versus home, and a gets the same depth. Rows still descend by displayed text.
    QCOMPARE(dumpRecentTable(table),
             QStringList({"wave.foam | " + other + dated,
                          QString::fromUtf8("flume1.foam  (\u2026/lab/b/flume1) | ") + b + dated,
                          QString::fromUtf8("flume1.foam  (\u2026/lab/a/flume1) | ") + dir->filePath("lab/./a/flume1/flume1.foam") + dated,
                          QString::fromUtf8("flume1.foam  (\u2026/home/b/flume1) | ") + c + dated}));
    // The menu follows reversed file order after the duplicate is dropped: other, c, a, b.
    QCOMPARE(menuEntries(window->findChild<QAction *>(QStringLiteral("actionLoadRecentProject"))->menu()),
             QStringList({"wave.foam | " + other, QString::fromUtf8("flume1.foam  (\u2026/home/b/flume1) | ") + c,
                          QString::fromUtf8("flume1.foam  (\u2026/lab/a/flume1) | ") + dir->filePath("lab/./a/flume1/flume1.foam"),
                          QString::fromUtf8("flume1.foam  (\u2026/lab/b/flume1) | ") + b}));
}

// A list an older version let grow: the window starts at once and lists the
// 20 newest projects, each once.
void tst_MainTIDLOX::longRecentListShowsTheNewest()
{
    QString text;
    // About 4 MB is reserved, since 100000 lines of this form are a few megabytes.
    text.reserve(4 * 1024 * 1024);
    // Cycles c0..c499, so every name repeats 200 times and the last lines of the file name
    // c480..c499.
    for (int i = 0; i < 100000; ++i)
        text += QStringLiteral("/cases/c%1/c%1.foam\n").arg(i % 500);
    // The time a window takes to start with an empty list, as a baseline.
    QElapsedTimer starting;
    starting.start();
    // Baseline taken before the recent file is written, so this window starts with no list.
    QVERIFY(makeWindow());
    const qint64 plain = starting.elapsed();
    writeText(recentFile, text);

    // Restarts the timer for the window that must read the long list.
    starting.start();
    const auto window = makeWindow();
    // Starting with the long list may take at most 5 s longer than the baseline; the message gives
    // both times.
    QVERIFY(window);
    // The fault took 87 s.
    QVERIFY2(starting.elapsed() < plain + 5000,
             qPrintable(QStringLiteral("%1 ms, with no list %2 ms").arg(starting.elapsed()).arg(plain)));
    auto *table = window->findChild<QTableWidget *>(QStringLiteral("tblRecentProjects"));
    QStringList names;
    for (int row = 0; row < table->rowCount(); ++row)
        names.append(table->item(row, 0)->text());
    QStringList expected;
    // The 20 newest distinct names are c499 down to c480; descending name order matches here too.
    for (int i = 499; i >= 480; --i)
        expected.append(QStringLiteral("c%1.foam").arg(i));
    QCOMPARE(names, expected);
    // The menu is capped at the same 20 entries.
    QCOMPARE(window->findChild<QAction *>(QStringLiteral("actionLoadRecentProject"))->menu()->actions().size(), 20);
}

void tst_MainTIDLOX::doubleClicksRemoveOrOpen()
{
    writeThreeRecentProjects();
    const auto window = makeWindow();
    QVERIFY(window);
    auto *table = window->findChild<QTableWidget *>(QStringLiteral("tblRecentProjects"));
    // Rows are indexed after the table's name sort, not in file order.
    const auto doubleClick = [table](int row, int column) { doubleClickCell(table, row, column); };

    // Row 1 is beta: its remove cell drops beta alone and opens nothing.
    doubleClick(1, 2);
    // Row 1 is beta; removing it rewrites the file with alpha and gamma in their old relative
    // order.
    QCOMPARE(readText(recentFile), recent.alpha + QLatin1Char('\n') + recent.gamma + QLatin1Char('\n'));
    QCOMPARE(dumpRecentTable(table), QStringList({
                                         QStringLiteral("gamma.foam | ") + recent.gamma + QStringLiteral(" |  | remove"),
                                         QStringLiteral("alpha.foam | ") + recent.alpha + QStringLiteral(" | 08/07/2022 09:10 | remove"),
                                     }));
    // The menu drops beta as well.
    QCOMPARE(menuEntries(window->findChild<QAction *>(QStringLiteral("actionLoadRecentProject"))->menu()).size(), 2);
    QVERIFY(messages->boxes.isEmpty());
    // Removing an entry leaves the project file on disk.
    QVERIFY(QFileInfo::exists(recent.beta));

    // The name and the date cell open the row's project.
    doubleClick(1, 0);
    // After the removal, row 0 is gamma and row 1 is alpha: this opens alpha by its name cell,
    // then gamma by its date cell.
    doubleClick(0, 1);
    // alpha's folder holds no case; gamma's folder is gone, which the box
    // says, naming it, and the entry goes.
    const QString gone = QFileInfo(recent.gamma).path();
    QCOMPARE(messages->texts(),
             QStringList({noCase(recent.alpha),
                          "ERROR!! The folder " + gone + " of this recent project does not exist: it was moved, "
                          "renamed or deleted. It is taken off the recent list; if it was moved, open it where it "
                          "is now with Load Project."}));
    // Gamma is taken off the list because its folder is gone; alpha stays, although it holds no
    // case.
    QCOMPARE(readText(recentFile), recent.alpha + QLatin1Char('\n'));
    // Table and menu shrink to the single remaining entry.
    QCOMPARE(table->rowCount(), 1);
    QCOMPARE(menuEntries(window->findChild<QAction *>(QStringLiteral("actionLoadRecentProject"))->menu()).size(), 1);
}

void tst_MainTIDLOX::emptyRecentFileShowsWelcome()
{
    // The file exists but is empty, which must count the same as having no recent projects.
    writeText(recentFile, QString());
    const auto window = makeWindow();
    QVERIFY(window);
    QVERIFY(window->findChild<QWidget *>(QStringLiteral("lblWelcome"))->isVisible());
    for (const char *name : {"tblRecentProjects", "iconTittleOptionsRecent", "lblTittleOptionsRecent"})
        QVERIFY2(!window->findChild<QWidget *>(QLatin1String(name))->isVisible(), name);
    // The menu is empty too.
    QCOMPARE(menuEntries(window->findChild<QAction *>(QStringLiteral("actionLoadRecentProject"))->menu()),
             QStringList());

    // Removing the last entry brings the welcome text back.
    const QString only = dir->filePath(QStringLiteral("p/p.foam"));
    // The window is already built, so the new list shows only after the explicit reload.
    writeText(recentFile, only + QLatin1Char('\n'));
    window->loadTblRecenProjects();
    auto *table = window->findChild<QTableWidget *>(QStringLiteral("tblRecentProjects"));
    QVERIFY(table->isVisible());
    // Row 0, column 2 is the only remove cell.
    doubleClickCell(table, 0, 2);
    // The file is left empty, not deleted, since readText of a removed or empty file gives the
    // same empty string.
    QCOMPARE(readText(recentFile), QString());
    // With no entries left, the welcome text replaces the table.
    QVERIFY(window->findChild<QWidget *>(QStringLiteral("lblWelcome"))->isVisible());
    QVERIFY(!table->isVisible());
}

void tst_MainTIDLOX::logDockFloatsIntoItsOwnWindow()
{
    const auto window = makeWindow();
    QVERIFY(window);
    // The project lives in <tmp>/flume; its log path comes from the project.
    ProcessProject *project = openProject(*window, QStringLiteral("flume"));
    QVERIFY(project);
    QStringList log;
    // A 1200-line log, so that what each pane shows can be checked at both ends.
    for (int line = 1; line <= 1200; ++line)
        log.append(QStringLiteral("line %1").arg(line));
    writeText(project->pathFileExecLog(), log.join(QLatin1Char('\n')) + QLatin1Char('\n'));

    auto *dock = window->findChild<QDockWidget *>(QStringLiteral("dockLog"));
    auto *pane = window->findChild<QTextBrowser *>(QStringLiteral("txtBrowserLog"));
    // Opening a project shows the log dock.
    QVERIFY(dock->isVisible());
    clickTitleButton(dock, "qt_dockwidget_floatbutton");

    // QPointer turns null when the window is deleted, which the later QTRY_VERIFY waits for.
    QPointer<QWidget> subWindow = topLevelNamed(QStringLiteral("SubWindows_dockLog"));
    QVERIFY(subWindow);
    // Floating does not make the dock float: it is reparented into a new top-level window and
    // stays docked there.
    QCOMPARE(dock->parentWidget(), subWindow.data());
    QVERIFY(subWindow->isVisible());
    QVERIFY(dock->isVisible());
    QVERIFY(!dock->isFloating());
    // Inside its own window the dock can only float, so it has no close button.
    QCOMPARE(dock->features(), QDockWidget::DockWidgetFloatable);
    // The window itself has no close button either.
    QVERIFY(subWindow->windowFlags() & Qt::CustomizeWindowHint);
    QVERIFY(!(subWindow->windowFlags() & Qt::WindowCloseButtonHint));
    QCOMPARE(subWindow->styleSheet(), QStringLiteral("background-color: rgb(46, 52, 54);color: white;"));
    QCOMPARE(paneEnds(pane), QStringLiteral("line 200 .. line 1200"));
    // Moving the dock leaves its View action checked.
    QVERIFY(window->findChild<QAction *>(QStringLiteral("actionOutput"))->isChecked());

    // Floating it from its own window brings it back below the main window.
    clickTitleButton(dock, "qt_dockwidget_floatbutton");
    // A second float click puts the dock back in the main window's bottom area.
    QCOMPARE(dock->parentWidget(), window.get());
    QCOMPARE(window->dockWidgetArea(dock), Qt::BottomDockWidgetArea);
    QVERIFY(!dock->isFloating());
    QVERIFY(dock->isVisible());
    // Docked again, the dock can be closed once more.
    QCOMPARE(dock->features(), QDockWidget::DockWidgetClosable | QDockWidget::DockWidgetFloatable);
    QCOMPARE(paneEnds(pane), QStringLiteral("line 1150 .. line 1200"));
    // Polls while processing events, so the deletion may happen after the click has returned.
    QTRY_VERIFY(subWindow.isNull());
    QVERIFY(window->findChild<QAction *>(QStringLiteral("actionOutput"))->isChecked());

    // A window closed while its dock sits alone takes that window with it.
    clickTitleButton(dock, "qt_dockwidget_floatbutton");
    // A third click builds a fresh window, since the previous one is gone.
    QVERIFY(topLevelNamed(QStringLiteral("SubWindows_dockLog")));
}

void tst_MainTIDLOX::viewerDockFloatsWithItsControls()
{
    const auto window = makeWindow();
    QVERIFY(window);
    QVERIFY(openProject(*window, QStringLiteral("flume")));
    auto *dock = window->findChild<QDockWidget *>(QStringLiteral("dockOutput"));
    // Checking the action shows the viewer dock.
    window->findChild<QAction *>(QStringLiteral("actionDomainViewer"))->setChecked(true);
    QVERIFY(dock->isVisible());
    auto *list = dock->findChild<QWidget *>(QStringLiteral("lst_ViewerItems"));
    // The viewer controls are shown only while the dock sits in its own window.
    QStringList controls = {"lst_ViewerItems", "lbl_AxisX", "HSlider_X", "lbl_AxisY", "HSlider_Y", "lbl_AxisZ", "HSlider_Z"};
    const auto shownControls = [dock, &controls] {
        int shown = 0;
        for (const QString &name : controls)
            shown += dock->findChild<QWidget *>(name)->isVisible() ? 1 : 0;
        return shown;
    };
    // Docked, none of the seven controls is visible.
    QCOMPARE(shownControls(), 0);

    clickTitleButton(dock, "qt_dockwidget_floatbutton");
    QPointer<QWidget> subWindow = topLevelNamed(QStringLiteral("SubWindows_dockOutput"));
    QVERIFY(subWindow);
    QCOMPARE(dock->parentWidget(), subWindow.data());
    // In its own window all seven are visible.
    QCOMPARE(shownControls(), controls.size());
    QVERIFY(list->isVisible());

    clickTitleButton(dock, "qt_dockwidget_floatbutton");
    QCOMPARE(dock->parentWidget(), window.get());
    // Back in the main window, the viewer returns to the right area with its controls hidden, and
    // its window is deleted.
    QCOMPARE(window->dockWidgetArea(dock), Qt::RightDockWidgetArea);
    QVERIFY(dock->isVisible());
    QCOMPARE(shownControls(), 0);
    QTRY_VERIFY(subWindow.isNull());
}

void tst_MainTIDLOX::viewActionsAndDocksStayInStep()
{
    const auto window = makeWindow();
    QVERIFY(window);
    QVERIFY(openProject(*window, QStringLiteral("flume")));
    auto *logDock = window->findChild<QDockWidget *>(QStringLiteral("dockLog"));
    auto *viewerDock = window->findChild<QDockWidget *>(QStringLiteral("dockOutput"));
    auto *output = window->findChild<QAction *>(QStringLiteral("actionOutput"));
    auto *domainViewer = window->findChild<QAction *>(QStringLiteral("actionDomainViewer"));
    // One string for both docks, so each step is checked in a single compare.
    const auto state = [&] {
        return QStringLiteral("log %1/%2, viewer %3/%4")
            .arg(logDock->isVisible() ? "shown" : "hidden", output->isChecked() ? "checked" : "unchecked",
                 viewerDock->isVisible() ? "shown" : "hidden", domainViewer->isChecked() ? "checked" : "unchecked");
    };
    // After a project opens, the log is shown and the viewer hidden.
    QCOMPARE(state(), QStringLiteral("log shown/checked, viewer hidden/unchecked"));
    // Each View entry is named as the dock it shows is titled.
    QCOMPARE(output->text(), logDock->windowTitle());
    QCOMPARE(domainViewer->text(), viewerDock->windowTitle());

    // F9 toggles the log, as the next states show.
    QTest::keyClick(window.get(), Qt::Key_F9);
    QCOMPARE(state(), QStringLiteral("log hidden/unchecked, viewer hidden/unchecked"));
    // F10 toggles the viewer; together with F9 this shows both docks.
    QTest::keyClick(window.get(), Qt::Key_F10);
    QTest::keyClick(window.get(), Qt::Key_F9);
    QCOMPARE(state(), QStringLiteral("log shown/checked, viewer shown/checked"));

    // Closing a dock by its own button unchecks its action.
    clickTitleButton(logDock, "qt_dockwidget_closebutton");
    // The dock's own close button unchecks its action as well.
    QCOMPARE(state(), QStringLiteral("log hidden/unchecked, viewer shown/checked"));
    clickTitleButton(viewerDock, "qt_dockwidget_closebutton");
    QCOMPARE(state(), QStringLiteral("log hidden/unchecked, viewer hidden/unchecked"));

    // In its own window the log goes and comes back with that window.
    QTest::keyClick(window.get(), Qt::Key_F9);
    // F9 has brought the log back; floating it moves it into its own window and keeps it checked.
    clickTitleButton(logDock, "qt_dockwidget_floatbutton");
    QWidget *subWindow = topLevelNamed(QStringLiteral("SubWindows_dockLog"));
    QVERIFY(subWindow);
    QCOMPARE(state(), QStringLiteral("log shown/checked, viewer hidden/unchecked"));
    // The action hides the whole window, not just the dock inside it.
    output->trigger();
    QCOMPARE(state(), QStringLiteral("log hidden/unchecked, viewer hidden/unchecked"));
    QVERIFY(!subWindow->isVisible());
    // Triggering again shows that same window again.
    output->trigger();
    QCOMPARE(state(), QStringLiteral("log shown/checked, viewer hidden/unchecked"));
    QVERIFY(subWindow->isVisible());
}

void tst_MainTIDLOX::fileManagerGetsTheFolderAndDoesNotBlock()
{
    // A stand-in file manager that records its arguments and runs until released.
    const QString bin = dir->filePath(QStringLiteral("bin"));
    // Scripts are put in <tmp>/bin, which is then placed at the front of PATH.
    QVERIFY(QDir().mkpath(bin));
    // record is written by the script, release is created by the test and finished is created by
    // the script on exit.
    const QString record = dir->filePath(QStringLiteral("arguments"));
    const QString release = dir->filePath(QStringLiteral("release"));
    const QString finished = dir->filePath(QStringLiteral("finished"));
    // The script writes each argument on its own line to a .part file and renames it, so record
    // appears in full. It then waits up to 300 × 0.1 s = 30 s for release, and then creates
    // finished.
    writeText(bin + QStringLiteral("/nautilus"),
              QStringLiteral("#!/bin/sh\n"
                             "for argument in \"$@\"; do printf '%s\\n' \"$argument\"; done > \"%1.part\"\n"
                             "mv \"%1.part\" \"%1\"\n"
                             "i=0\n"
                             "while [ ! -e \"%2\" ] && [ $i -lt 300 ]; do sleep 0.1; i=$((i+1)); done\n"
                             "touch \"%3\"\n")
                  .arg(record, release, finished));
    // The owner needs execute permission, or the launch cannot run the script.
    QVERIFY(QFile::setPermissions(bin + QStringLiteral("/nautilus"),
                                  QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
    const QByteArray path = qgetenv("PATH");
    // The script's folder goes first, so it is found before any program of the same name.
    qputenv("PATH", bin.toLocal8Bit() + ':' + path);

    const auto window = makeWindow();
    QVERIFY(window);
    // "&" would make the next letter a shortcut and vanish from the button.
    ProcessProject *project = openProject(*window, QStringLiteral("R&D flume"));
    QVERIFY(project);
    window->setStatusBarProject();
    // Exactly one button and one bar must exist after both calls.
    window->setStatusBarProject(); // a second project reuses button and bar
    auto *statusBar = window->findChild<QStatusBar *>(QStringLiteral("statusBar"));
    QCOMPARE(statusBar->findChildren<QPushButton *>().size(), 1);
    QCOMPARE(statusBar->findChildren<QProgressBar *>().size(), 1);
    auto *button = statusBar->findChild<QPushButton *>(QStringLiteral("btnStatusBar"));
    // The button shows "&" doubled as "&&"; undoing that must give the project's folder.
    QCOMPARE(QString(button->text()).replace(QStringLiteral("&&"), QStringLiteral("&")), project->pathGlobalProject());
    // Doubled "&" leaves the text without a shortcut letter.
    QVERIFY(QKeySequence::mnemonic(button->text()).isEmpty());
    auto *progress = statusBar->findChild<QProgressBar *>(QStringLiteral("progressBar"));
    // The bar stays hidden until a run starts, and its range is RunProgress::Steps.
    QVERIFY(!progress->isVisible());
    QCOMPARE(progress->maximum(), RunProgress::Steps);

    QTest::mouseClick(button, Qt::LeftButton);
    // PATH is restored right after the click, so the click must already have started the program.
    qputenv("PATH", path);
    // The click has returned while the file manager still runs.
    QTRY_VERIFY(QFileInfo::exists(record));
    // finished is still absent, so the click has returned while the program keeps running.
    QVERIFY(!QFileInfo::exists(finished));
    // The program gets exactly one argument, the project folder.
    QCOMPARE(readText(record), project->pathGlobalProject() + QLatin1Char('\n'));
    // Creating release lets the script end.
    writeText(release, QString());
    // Waits for the script to exit before cleanup removes the folder it writes to.
    QTRY_VERIFY(QFileInfo::exists(finished));
}

// Runs each private slot as a test, with init and cleanup around every one.
QTEST_MAIN(tst_MainTIDLOX)
#include "tst_MainTIDLOX.moc"
