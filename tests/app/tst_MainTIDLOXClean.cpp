// Clean in the main window, as the user meets it: its question names what
// it removes, and on a page of results what the clean removed shows nowhere,
// already while its box waits for the user.
#include "CaseEntry.h"
#include "FileChooserRecorder.h"
#include "GoldenFile.h"
#include "MainTIDLOXTestAccess.h"
#include "PanelFixture.h"
#include "ProjectTestKit.h"
#include "SharedConstants.h"

#include <QDirIterator>
#include <QLabel>
#include <QProgressBar>
#include <QTextBrowser>
#include <QtCharts/QChartView>
#include <QtTest>

#include <cmath>
#include <functional>
#include <memory>

using Access = MainTIDLOXTestAccess;

namespace {

const QString ControlDictAllAdded = QStringLiteral(TIDLOX_TEST_DATA_DIR "/casefiles/control/controlDict_allAdded.golden");
const QString RunLines = QStringLiteral(TIDLOX_TEST_DATA_DIR "/project/postProcessing/line");

/// Passes every box on to \a recorder, after \a look has seen the window as
/// the box finds it; the recorder takes the boxes again afterwards.
class LookingSink : public MessageSink
{
public:
    LookingSink(MessageRecorder &recorder, std::function<void()> look)
        : m_recorder(recorder)
        , m_look(std::move(look))
    {
        MessageSink::install(this);
    }
    ~LookingSink() override { MessageSink::install(&m_recorder); }

    bool show(const QString &title, const QString &text, Icon icon) override
    {
        if (icon == Information)
            m_look();
        return m_recorder.show(title, text, icon);
    }

private:
    MessageRecorder &m_recorder;
    std::function<void()> m_look;
};

/// A window that opened \a folder by Load Project, its folder dialog
/// answered; null when no project opened.
std::unique_ptr<MainTIDLOX> openedByLoad(const QTemporaryDir &dir, const QString &folder)
{
    auto window = Access::makeWindow(dir.filePath(QStringLiteral("recentProject.dat")));
    if (!window)
        return nullptr;
    FileChooserRecorder files;
    files.answer(folder);
    QTest::mouseClick(window->findChild<QPushButton *>(QStringLiteral("btnOptionsStartLoad")), Qt::LeftButton);
    if (!Access::project(*window))
        return nullptr;
    return window;
}

/// One point probe at (2 0.5 0.25) whose velocity swings around zero, and the
/// line set line1 of a real run.
bool writeResults(const QString &folder)
{
    QString velocity = QStringLiteral("# Probe 0 (2 0.5 0.25)\n#       Probe             0\n#        Time\n");
    for (int i = 0; i < 50; ++i)
        velocity += QStringLiteral("%1   (%2 0 %3)\n").arg(i * 0.1).arg(0.05 * std::sin(i * 0.1)).arg(-0.01 * i);
    if (!QDir().mkpath(folder + QStringLiteral("/postProcessing/probes/0"))
        || !GoldenFile::write(folder + QStringLiteral("/postProcessing/probes/0/U"), velocity))
        return false;
    QDirIterator it(RunLines, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString from = it.next();
        const QString to = folder + QStringLiteral("/postProcessing/line") + from.mid(RunLines.size());
        if (!QDir().mkpath(QFileInfo(to).path()) || !QFile::copy(from, to))
            return false;
    }
    return true;
}

} // namespace

class tst_MainTIDLOXClean : public QObject
{
    Q_OBJECT

private slots:
    void cleanRemovesWhatItsQuestionNames_data();
    void cleanRemovesWhatItsQuestionNames();
    void resultsGoFromChartsAndLog_data();
    void resultsGoFromChartsAndLog();
    void windowAnswersWhileCleaning();
    void linksGoAsLinksWhateverTheLog_data();
    void linksGoAsLinksWhateverTheLog();
};

void tst_MainTIDLOXClean::cleanRemovesWhatItsQuestionNames_data()
{
    QTest::addColumn<QString>("cleanCase"); // the body of a stand-in cleanCase; empty: OpenFOAM's own

    QTest::newRow("OpenFOAM's cleanCase") << QString();
    // Another OpenFOAM's cleanCase may leave what this one removes.
    QTest::newRow("a cleanCase that removes nothing") << QStringLiteral(":");
}

// One entry of each kind the question names beside near misses that are the
// user's (a log folder, a file named like a time, 0.orig, a note in
// polyMesh's sets is the mesh's): Clean asks naming every kind, log.* among
// them, and what is left on disk is exactly what it does not name.
void tst_MainTIDLOXClean::cleanRemovesWhatItsQuestionNames()
{
    QFETCH(QString, cleanCase);
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("flume"));
    {
        ProcessProject made(folder);
        QCOMPARE(made.createProject(), 1);
    }
    for (const char *file : {"0/U", "0.5/U", "1e-05/p_rgh", "processor0/0/U", "postProcessing/probes/0/U", "log",
                             "log.mine", "mylog.log", "TIDlox.log", "constant/polyMesh/points",
                             "constant/polyMesh/sets/inside", "constant/polyMesh/notes.txt",
                             "constant/polyMesh/blockMeshDict", "0.orig/U", "0.5.txt", "mylog.txt", "logs/today",
                             "log.d/today", "processorA/notes", "notes/1/log.txt", "constant/triSurface/wall.stl"})
    {
        const QString path = folder + QLatin1Char('/') + QLatin1String(file);
        QVERIFY(QDir().mkpath(QFileInfo(path).path()) && GoldenFile::write(path, QStringLiteral("x\n")));
    }
    QString openFoam = PanelFixture::testOpenFoam();
    if (!cleanCase.isEmpty()) {
        openFoam = dir.filePath(QStringLiteral("openfoam"));
        QVERIFY(QDir().mkpath(openFoam + QStringLiteral("/etc")) && QDir().mkpath(openFoam + QStringLiteral("/bin/tools")));
        QVERIFY(GoldenFile::write(openFoam + QStringLiteral("/etc/bashrc"), QString()));
        QVERIFY(GoldenFile::write(openFoam + QStringLiteral("/bin/tools/CleanFunctions"),
                                  QStringLiteral("cleanCase() {\n    %1\n}\n").arg(cleanCase)));
    }

    const auto window = openedByLoad(dir, folder);
    QVERIFY(window);
    Ui::MainTIDLOX *ui = Access::form(*window);
    PanelFixture user(window.get(), ui);
    QCOMPARE(Access::project(*window)->loadPathOpenFoam(openFoam, true), 0);
    user.messages.answers << true;
    QTest::mouseClick(ui->btnExecCleanCase, Qt::LeftButton);

    QCOMPARE(user.messages.texts(),
             QStringList({"Clean removes from the project folder the time folders (0 among them; 0.orig stays), the "
                          "processor folders, postProcessing, the log files (log, log.* and *.log, TIDlox.log among "
                          "them) and the mesh (all of constant/polyMesh but blockMeshDict). Clean the case?",
                          "OK!! cleanCase End"}));
    // (The window's lock is its own.)
    const QStringList left = ProjectTestKit::snapshot(folder).filter(QRegularExpression(QStringLiteral("^(?!\\.tidlox\\.lock:)")));
    QCOMPARE(left,
             QStringList({"0.5.txt: x\n", "0.orig/", "0.orig/U: x\n", "constant/", "constant/polyMesh/",
                          "constant/polyMesh/blockMeshDict: x\n", "constant/triSurface/",
                          "constant/triSurface/wall.stl: x\n", "flume.foam: " + GoldenFile::read(folder + "/flume.foam"),
                          "log.d/", "log.d/today: x\n", "logs/", "logs/today: x\n", "mylog.txt: x\n", "notes/",
                          "notes/1/", "notes/1/log.txt: x\n", "processorA/", "processorA/notes: x\n", "system/"}));
}

void tst_MainTIDLOXClean::resultsGoFromChartsAndLog_data()
{
    QTest::addColumn<QString>("row");
    QTest::addColumn<QString>("field");

    QTest::newRow("point-probe chart") << "btnPostPunProbes" << "Velocity U";
    QTest::newRow("free-surface chart") << "btnPostLineProbes" << "FreeSurface";
}

// A project with results and a run log, its chart of a probe shown: after
// Clean no chart and no line of the log is left, and none was while the
// clean's success box was up.
void tst_MainTIDLOXClean::resultsGoFromChartsAndLog()
{
    QFETCH(QString, row);
    QFETCH(QString, field);
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("flume"));
    {
        ProcessProject made(folder);
        QCOMPARE(made.createProject(), 1);
    }
    QVERIFY(GoldenFile::write(folder + QStringLiteral("/system/controlDict"), GoldenFile::read(ControlDictAllAdded)));
    QVERIFY(writeResults(folder));
    QVERIFY(GoldenFile::write(folder + QStringLiteral("/TIDlox.log"), QStringLiteral("Time = 4.9\nEnd\n")));

    const auto window = openedByLoad(dir, folder);
    QVERIFY(window);
    Ui::MainTIDLOX *ui = Access::form(*window);
    PanelFixture user(window.get(), ui);
    QCOMPARE(Access::project(*window)->loadPathOpenFoam(PanelFixture::testOpenFoam(), true), 0);

    const auto charts = [ui] { return ui->widgetMainData->findChildren<QtCharts::QChartView *>().size(); };
    const auto log = [ui] { return ui->txtBrowserLog->toPlainText().trimmed(); };
    QVERIFY(Access::clickRow(*window, row));
    QVERIFY(user.pickPageCombo(ObjectNames.cboFields, field));
    QVERIFY(user.clickCell(0, 0));
    QTRY_COMPARE(charts(), 1);
    QVERIFY(log().contains(QStringLiteral("Time = 4.9")));
    QCOMPARE(user.messages.texts(), QStringList());

    QString whileBoxShown;
    {
        const LookingSink looking(user.messages, [&] {
            whileBoxShown = QStringLiteral("%1 charts, log \"%2\"").arg(charts()).arg(log());
        });
        user.messages.answers << true;
        QTest::mouseClick(ui->btnExecCleanCase, Qt::LeftButton);
    }
    QCOMPARE(user.messages.texts(MessageSink::Information), QStringList("OK!! cleanCase End"));
    QCOMPARE(whileBoxShown, QStringLiteral("0 charts, log \"\""));
    QCOMPARE(charts(), 0);
    QCOMPARE(log(), QString());
    QVERIFY(!QFileInfo::exists(folder + QStringLiteral("/postProcessing")));
    QVERIFY(!window->findChild<QWidget *>(row.replace("btn", "widget"))->isEnabled());
}

// A cleanCase that waits for the window: it ends only once a timer of the
// window has seen the notice of the clean and taken the hold file away. Run
// on the window's own thread, it would wait in vain and fail.
void tst_MainTIDLOXClean::windowAnswersWhileCleaning()
{
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("flume"));
    const QString openFoam = dir.filePath(QStringLiteral("openfoam"));
    QVERIFY(QDir().mkpath(openFoam + QStringLiteral("/etc")) && QDir().mkpath(openFoam + QStringLiteral("/bin/tools")));
    QVERIFY(GoldenFile::write(openFoam + QStringLiteral("/etc/bashrc"), QString()));
    QVERIFY(GoldenFile::write(openFoam + QStringLiteral("/bin/tools/CleanFunctions"),
                              QStringLiteral("cleanCase() {\n"
                                             "    for i in $(seq 200); do [ -f hold ] || break; sleep 0.05; done\n"
                                             "    if [ -f hold ]; then echo 'no answer from the window' >&2; return 1; fi\n"
                                             "    rm -rf postProcessing\n"
                                             "}\n")));
    {
        ProcessProject made(folder);
        QCOMPARE(made.createProject(), 1);
    }
    QVERIFY(writeResults(folder));
    QVERIFY(GoldenFile::write(folder + QStringLiteral("/hold"), QStringLiteral("x")));

    const auto window = openedByLoad(dir, folder);
    QVERIFY(window);
    Ui::MainTIDLOX *ui = Access::form(*window);
    PanelFixture user(window.get(), ui);
    QCOMPARE(Access::project(*window)->loadPathOpenFoam(openFoam, true), 0);
    // As a run left it.
    auto *bar = ui->statusBar->findChild<QProgressBar *>(ObjectNames.progressBar);
    bar->setValue(bar->maximum());
    bar->show();

    QString noticeSeen;
    QTimer watch;
    watch.setInterval(20);
    connect(&watch, &QTimer::timeout, [&] {
        for (const QLabel *label : window->findChildren<QLabel *>()) {
            if (label->window() != window.get() && label->isVisible() && label->text().startsWith("cleanCase")) {
                noticeSeen = label->text();
                QFile::remove(folder + QStringLiteral("/hold"));
            }
        }
    });
    watch.start();
    user.messages.answers << true;
    QTest::mouseClick(ui->btnExecCleanCase, Qt::LeftButton);
    watch.stop();

    QCOMPARE(noticeSeen, QStringLiteral("cleanCase is running..."));
    QCOMPARE(user.messages.texts(MessageSink::Information), QStringList("OK!! cleanCase End"));
    QVERIFY(!QFileInfo::exists(folder + QStringLiteral("/postProcessing")));
    QCOMPARE(bar->value(), 0);
    QVERIFY(!bar->isVisible());
}

void tst_MainTIDLOXClean::linksGoAsLinksWhateverTheLog_data()
{
    QTest::addColumn<QString>("target"); // where TIDlox.log leads, below the folder outside the project

    QTest::newRow("log a link to a file outside") << "notes.txt";
    QTest::newRow("log a link to a folder outside") << "results";
    QTest::newRow("log a link that leads nowhere outside") << "gone.log";
}

// The run log a link out of the project, which no step writes through: Clean
// still cleans, removing the log and a linked time folder as links and
// saying so, and nothing outside the project changes.
void tst_MainTIDLOXClean::linksGoAsLinksWhateverTheLog()
{
    QFETCH(QString, target);
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("flume"));
    const QString outside = dir.filePath(QStringLiteral("outside"));
    {
        ProcessProject made(folder);
        QCOMPARE(made.createProject(), 1);
    }
    QVERIFY(ProjectTestKit::writeSentinelTree(outside));
    QVERIFY(QDir().mkpath(folder + QStringLiteral("/0.5")) && GoldenFile::write(folder + QStringLiteral("/0.5/U"), QStringLiteral("x\n")));
    QVERIFY(QFile::link(outside + QStringLiteral("/zero"), folder + QStringLiteral("/1")));
    QVERIFY(QFile::link(outside + QLatin1Char('/') + target, folder + QStringLiteral("/TIDlox.log")));
    const QStringList outsideBefore = ProjectTestKit::snapshot(outside);

    const auto window = openedByLoad(dir, folder);
    QVERIFY(window);
    Ui::MainTIDLOX *ui = Access::form(*window);
    PanelFixture user(window.get(), ui);
    QCOMPARE(Access::project(*window)->loadPathOpenFoam(PanelFixture::testOpenFoam(), true), 0);
    user.messages.answers << true;
    QTest::mouseClick(ui->btnExecCleanCase, Qt::LeftButton);

    const QString logLine = QStringLiteral("TIDlox.log was a link to ") + outside + QLatin1Char('/') + target
                            + QStringLiteral(": the link was removed; what it leads to stays as it was.");
    const QString timeLine = QStringLiteral("1 was a link to ") + outside
                             + QStringLiteral("/zero: the link was removed; what it leads to stays as it was.");
    QCOMPARE(user.messages.texts().mid(1),
             QStringList(QStringLiteral("OK!! cleanCase End\n") + logLine + QLatin1Char('\n') + timeLine));
    QCOMPARE(ProjectTestKit::snapshot(outside), outsideBefore);
    for (const char *gone : {"0.5", "1"})
        QVERIFY2(!CaseEntry::exists(folder + QLatin1Char('/') + QLatin1String(gone)), gone);
    // The new log begins with what went.
    QVERIFY(!QFileInfo(folder + QStringLiteral("/TIDlox.log")).isSymLink());
    QCOMPARE(GoldenFile::read(folder + QStringLiteral("/TIDlox.log")), logLine + QLatin1Char('\n') + timeLine + QLatin1Char('\n'));
    QVERIFY(ui->txtBrowserLog->toPlainText().contains(logLine));
}

QTEST_MAIN(tst_MainTIDLOXClean)
#include "tst_MainTIDLOXClean.moc"
