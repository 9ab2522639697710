// One user's journey through the main window with Debian's real OpenFOAM, by
// clicks: a new project, its OpenFOAM folder chosen and saved, blockMesh,
// setFields, a run to its end with the residual chart, a longer run stopped,
// then the clean.
#include "FileChooserRecorder.h"
#include "FileControlDict.h"
#include "GoldenFile.h"
#include "MainTIDLOXTestAccess.h"
#include "OpenFoamCase.h"
#include "PanelFixture.h"
#include "ProjectTestKit.h"

#include <QLineEdit>
#include <QProcess>
#include <QtCharts/QChartView>
#include <QtCharts/QXYSeries>
#include <QtTest>

#include <memory>

using Access = MainTIDLOXTestAccess;

namespace {

const int StepTimeoutMs = 240000;

template <class T = QWidget>
T *child(const QObject &parent, const QString &name)
{
    return parent.findChild<T *>(name);
}

int residualPoints(const Ui::MainTIDLOX *ui)
{
    const auto *view = ui->widgetInputData->findChild<QtCharts::QChartView *>(QStringLiteral("ResultSerieresiduals"));
    const auto *series = view ? qobject_cast<QtCharts::QXYSeries *>(view->chart()->series().value(0)) : nullptr;
    return series ? series->count() : -1;
}

/// The text of every file below \a folder, by relative path.
QMap<QString, QString> filesBelow(const QString &folder)
{
    QMap<QString, QString> texts;
    QDirIterator it(folder, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        texts.insert(QDir(folder).relativeFilePath(path), GoldenFile::read(path));
    }
    return texts;
}

} // namespace

class tst_MainTIDLOXJourney : public QObject
{
    Q_OBJECT

private slots:
    void newProjectMeshedRunStoppedAndCleaned();
};

void tst_MainTIDLOXJourney::newProjectMeshedRunStoppedAndCleaned()
{
    QTemporaryDir dir;
    FileChooserRecorder files;
    std::unique_ptr<PanelFixture> user;
    auto window = Access::makeWindow(dir.filePath(QStringLiteral("recentProject.dat")));
    QVERIFY(window);
    Ui::MainTIDLOX *ui = Access::form(*window);
    user = std::make_unique<PanelFixture>(window.get(), ui);
    MessageRecorder &messages = user->messages;
    auto cleanup = qScopeGuard([&] {
        window.reset();
        dir.setAutoRemove(!QTest::currentTestFailed());
    });
    const QString folder = dir.filePath(QStringLiteral("flume"));
    QVERIFY(Access::newProjectByClicks(*window, files, dir.path(), QStringLiteral("flume")));

    // The preferences page: the OpenFOAM folder and a program for ParaView
    // chosen, an author typed, Save.
    files.answer(PanelFixture::testOpenFoam());
    QTest::mouseClick(child<QPushButton>(*window, QStringLiteral("btnOpenFoamPreferences")), Qt::LeftButton);
    files.answer(QStringLiteral("/bin/true"));
    QTest::mouseClick(child<QPushButton>(*window, QStringLiteral("btnParaviewPreferences")), Qt::LeftButton);
    auto *author = child<QLineEdit>(*window, QStringLiteral("txtAuthorPreferences"));
    QTest::keyClicks(author, QStringLiteral("Ann"));
    QTest::keyClick(author, Qt::Key_Return);
    QTest::mouseClick(ui->btnSave, Qt::LeftButton);
    const QString projectFile = GoldenFile::read(folder + QStringLiteral("/flume.foam"));
    QVERIFY2(projectFile.contains("\npathOpenFoam=" + PanelFixture::testOpenFoam() + "\n"), qPrintable(projectFile));
    QVERIFY(projectFile.contains(QStringLiteral("\nauthor=Ann\n")));
    QCOMPARE(ui->btnSaveAll->accessibleName(), QStringLiteral("SaveAll"));
    QVERIFY(!ui->btnNameProject->text().contains(QLatin1Char('*')));

    // A small case of ours written into the folder, then the project opened again.
    QVERIFY(OpenFoamCase::writeBaseCaseAsProject(folder));
    QVERIFY(OpenFoamCase::replaceInFile(folder + QStringLiteral("/system/controlDict"), "application     interFoam;",
                                        "application     tiDlox;"));
    files.answer(folder);
    QVERIFY(Access::chooseMenuEntry(*window, QStringLiteral("menuFile"), QStringLiteral("actionLoad")));
    ProcessProject *project = Access::project(*window);
    QVERIFY(project && project->pathGlobalProject() == folder);
    QCOMPARE(project->pathOpenFoam(), PanelFixture::testOpenFoam());
    project->setMapBoundaryName_static("inlet", "outlet", "front", "back", "bottom", "top");
    // Until the shell has ended and its panel has handled the result.
    const QList<ClassProcess *> panels = {Access::mesh(*window), Access::numericalSetup(*window),
                                          Access::numericalSimulation(*window)};
    const auto waitForSteps = [project, panels] {
        return QTest::qWaitFor(
            [&] {
                return !project->isCommandRunning()
                       && std::none_of(panels.cbegin(), panels.cend(), [](auto *p) { return p->isStepRunning(); });
            },
            StepTimeoutMs);
    };

    // blockMesh from the block-mesh page, setFields from the gravity page.
    QVERIFY(Access::clickRow(*window, QStringLiteral("btnBlockMesh")));
    QTest::mouseClick(ui->btnExecBlockMesh, Qt::LeftButton);
    QVERIFY(waitForSteps());
    QVERIFY(Access::clickRow(*window, QStringLiteral("btnGravity")));
    QVERIFY(ui->btnExecSetFields->isEnabled());
    QTest::mouseClick(ui->btnExecSetFields, Qt::LeftButton);
    QVERIFY(waitForSteps());
    QVERIFY2(messages.texts(MessageSink::Information) == QStringList({"OK!! blockMesh End", "OK!! setFields End"}), qPrintable(messages.texts().join("\n")));
    QVERIFY(QFileInfo::exists(folder + QStringLiteral("/0/alpha.water")));

    // A run to its end; then its residuals page.
    const QMap<QString, QString> caseFiles = filesBelow(folder + QStringLiteral("/0.orig"));
    QVERIFY(!child(*window, QStringLiteral("widgetResiduals"))->isEnabled());
    QVERIFY(Access::clickRow(*window, QStringLiteral("btnSimulation")));
    QTest::mouseClick(ui->btnExecRun, Qt::LeftButton);
    QVERIFY(project->running);
    QVERIFY(waitForSteps());
    QVERIFY2(messages.texts(MessageSink::Critical).isEmpty(),
             qPrintable(messages.texts().join('\n') + GoldenFile::read(folder + "/TIDlox.log").right(3000)));
    QCOMPARE(messages.texts(MessageSink::Information).last(), QStringLiteral("OK!! tiDlox End"));
    QVERIFY(QFileInfo(folder + QStringLiteral("/0.05")).isDir());
    QVERIFY(Access::clickRow(*window, QStringLiteral("btnResiduals")));
    QTRY_VERIFY_WITH_TIMEOUT(residualPoints(ui) > 0, 10000);

    // A longer run: endTime typed on the parameters page and saved.
    QVERIFY(Access::clickRow(*window, QStringLiteral("btnParameters")));
    QVERIFY(user->typeValue(QStringLiteral("endTime"), QStringLiteral("1000")));
    QTest::mouseClick(ui->btnSave, Qt::LeftButton);
    FileControlDict saved(folder);
    QCOMPARE(saved.load(), 0);
    QCOMPARE(saved.endTime(), 1000.0);

    // Stopped while the solver runs: this case's processes end, a process of
    // the same name elsewhere lives on, and no success box is shown.
    const QString decoy = dir.filePath(QStringLiteral("elsewhere/interFoam"));
    QVERIFY(QDir().mkpath(QFileInfo(decoy).path()));
    QVERIFY(QFile::copy(QStringLiteral("/bin/sleep"), decoy));
    QProcess other;
    other.setWorkingDirectory(QFileInfo(decoy).path());
    other.start(decoy, {QStringLiteral("120")});
    QVERIFY(other.waitForStarted());
    const int boxes = messages.boxes.size();
    const int logSize = GoldenFile::read(folder + "/TIDlox.log").size();
    QTest::mouseClick(ui->btnExecRun, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(GoldenFile::read(folder + "/TIDlox.log").mid(logSize).contains("\nTime = "), 60000);
    QVERIFY(ProjectTestKit::processesIn(folder).contains(QStringLiteral("interFoam")));
    QVERIFY(ui->btnExecStopSimulation->isEnabled());
    QTest::mouseClick(ui->btnExecStopSimulation, Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(ProjectTestKit::processesIn(folder), QStringList(), 10000);
    QVERIFY(waitForSteps());
    QCOMPARE(other.state(), QProcess::Running);
    other.kill();
    other.waitForFinished();
    QCOMPARE(messages.boxes.size(), boxes);
    QCOMPARE(GoldenFile::read(folder + "/TIDlox.log").count(QStringLiteral("tiDlox stopped")), 1);
    QVERIFY(!project->running);
    QVERIFY(ui->btnExecRun->isEnabled());
    QVERIFY(ui->actionExit->isEnabled());

    // The clean, from the residuals page: what the runs made is gone, the
    // case files are as they were.
    QVERIFY(Access::clickRow(*window, QStringLiteral("btnResiduals")));
    QVERIFY(ui->btnExecCleanCase->isEnabled());
    QTest::mouseClick(ui->btnExecCleanCase, Qt::LeftButton);
    QCOMPARE(messages.texts().last(), QStringLiteral("OK!! cleanCase End"));
    for (const char *removed : {"0", "0.05", "TIDlox.log", "postProcessing"})
        QVERIFY2(!QFileInfo::exists(folder + QLatin1Char('/') + QLatin1String(removed)), removed);
    QCOMPARE(filesBelow(folder + QStringLiteral("/0.orig")), caseFiles);
    QCOMPARE(FileControlDict(folder).load(), 0);
    QVERIFY(ui->widgetInputData->children().isEmpty());
    QVERIFY(!child(*window, QStringLiteral("widgetResiduals"))->isEnabled());
    QVERIFY(!child(*window, QStringLiteral("widgetPerformance"))->isEnabled());
    QCOMPARE(messages.texts(MessageSink::Critical), QStringList());
}

QTEST_MAIN(tst_MainTIDLOXJourney)
#include "tst_MainTIDLOXJourney.moc"
