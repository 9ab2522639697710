// A user's journeys through the main window with Debian's real OpenFOAM, by
// clicks: a new project, its OpenFOAM folder chosen and saved, blockMesh,
// setFields, a run to its end with the residual chart, a longer run stopped,
// then the clean; and a first wave flume made in the order a new user takes,
// run to its end with the free surface charted.
#include "FileBoundary.h"
#include "FileControlDict.h"
#include "FlumeJourney.h"
#include "GoldenFile.h"
#include "OpenFoamCase.h"
#include "ProjectTestKit.h"

#include <QLineEdit>
#include <QProcess>
#include <QtCharts/QChartView>
#include <QtCharts/QXYSeries>
#include <QtTest>

#include <algorithm>
#include <cmath>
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

} // namespace

class tst_MainTIDLOXJourney : public QObject
{
    Q_OBJECT

private slots:
    void newProjectMeshedRunStoppedAndCleaned();
    void firstFlumeInTheUsersOrder_data();
    void firstFlumeInTheUsersOrder();
    void firstRunWorksTheFirstTime_data();
    void firstRunWorksTheFirstTime();
    void rolesAfterSetFieldsSendToSetFields();
};

void tst_MainTIDLOXJourney::newProjectMeshedRunStoppedAndCleaned()
{
    FlumeJourney j(StepTimeoutMs);
    QVERIFY(j.open());
    std::unique_ptr<MainTIDLOX> &window = j.window;
    Ui::MainTIDLOX *ui = j.ui;
    PanelFixture *user = j.user.get();
    MessageRecorder &messages = j.messages();
    FileChooserRecorder &files = j.files;
    const QString &folder = j.folder;

    // New Project; the preferences page: the OpenFOAM folder and a program
    // for ParaView chosen, an author typed, Save.
    QVERIFY(j.newProject());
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
    const QMap<QString, QString> caseFiles = GoldenFile::filesBelow(folder + QStringLiteral("/0.orig"));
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
    const QString decoy = j.dir.filePath(QStringLiteral("elsewhere/interFoam"));
    QVERIFY(QDir().mkpath(QFileInfo(decoy).path()));
    QVERIFY(QFile::copy(QStringLiteral("/bin/sleep"), decoy));
    QProcess other;
    other.setWorkingDirectory(QFileInfo(decoy).path());
    other.start(decoy, {QStringLiteral("120")});
    QVERIFY(other.waitForStarted());
    const int boxes = messages.boxes.size();
    const int logSize = GoldenFile::read(folder + "/TIDlox.log").size();
    // From the start again: the first run's 0.05 goes first.
    messages.choiceAnswers = {0};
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
    // The question before the run, and no success box.
    QCOMPARE(messages.boxes.size(), boxes + 1);
    QCOMPARE(messages.offered.last(), QStringList{"Remove them and run"});
    QCOMPARE(GoldenFile::read(folder + "/TIDlox.log").count(QStringLiteral("tiDlox stopped")), 1);
    QVERIFY(!project->running);
    QVERIFY(ui->btnExecRun->isEnabled());
    QVERIFY(ui->actionExit->isEnabled());

    // The clean, from the residuals page: what the runs made is gone, the
    // case files are as they were.
    QVERIFY(Access::clickRow(*window, QStringLiteral("btnResiduals")));
    QVERIFY(ui->btnExecCleanCase->isEnabled());
    messages.answers << true; // the clean asks first
    QTest::mouseClick(ui->btnExecCleanCase, Qt::LeftButton);
    QCOMPARE(messages.texts().last(), QStringLiteral("OK!! cleanCase End"));
    for (const char *removed : {"0", "0.05", "TIDlox.log", "postProcessing"})
        QVERIFY2(!QFileInfo::exists(folder + QLatin1Char('/') + QLatin1String(removed)), removed);
    QCOMPARE(GoldenFile::filesBelow(folder + QStringLiteral("/0.orig")), caseFiles);
    QCOMPARE(FileControlDict(folder).load(), 0);
    QVERIFY(ui->widgetInputData->children().isEmpty());
    QVERIFY(!child(*window, QStringLiteral("widgetResiduals"))->isEnabled());
    QVERIFY(!child(*window, QStringLiteral("widgetPerformance"))->isEnabled());
    QCOMPARE(messages.texts(MessageSink::Critical), QStringList());
}

// The flume of a new user, in the order users take: New Project, the
// OpenFOAM folder, the block mesh typed and saved, blockMesh, then the patch
// roles (after the mesh: front and back become empty at once on a 2D mesh),
// the patch conditions, a StokesII wave, the water box, setFields, two point
// probes and a line probe, the run's end time, and Run. No page is opened to
// have its file written: the steps write what they read. The free surface at
// the line probe, read from the Post-process chart's series, oscillates around
// the still water with about the wave height set.
void tst_MainTIDLOXJourney::firstFlumeInTheUsersOrder_data()
{
    QTest::addColumn<QString>("space");
    QTest::addColumn<QStringList>("mesh");      // Ymax, Ny; x 0..5 m and z 0..0.6 m in 50 x 30 cells
    QTest::addColumn<QString>("endTime");       // s
    QTest::addColumn<bool>("checkWave");

    // A 1.5 s wave 2.6 m long over 0.4 m of water: 26 cells a wave length and
    // 4 across the 0.08 m height; from 2.5 s on the line at x = 2 m sees two
    // periods of the wave made after the ramp of 1 s.
    QTest::newRow("2D") << "2D" << QStringList{"0.1", "1"} << "5.5" << true;
    // The same flume 2 cells wide, run for a short while.
    QTest::newRow("3D") << "3D" << QStringList{"0.2", "2"} << "0.5" << false;
}

void tst_MainTIDLOXJourney::firstFlumeInTheUsersOrder()
{
    QFETCH(QString, space);
    QFETCH(QStringList, mesh);
    QFETCH(QString, endTime);
    QFETCH(bool, checkWave);
    const bool twoD = space == "2D";
    const double waveHeight = 0.08;
    const double waterDepth = 0.4;

    FlumeJourney j(StepTimeoutMs);
    QVERIFY(j.open());
    std::unique_ptr<MainTIDLOX> &window = j.window;
    Ui::MainTIDLOX *ui = j.ui;
    PanelFixture *user = j.user.get();
    MessageRecorder &messages = j.messages();
    const QString &folder = j.folder;
    const auto notice = [&j](const QStringList &written) {
        QString text = QStringLiteral("WARNING!! The file does not exist and will be created.");
        for (const QString &file : written)
            text += "\n ( " + j.path(file) + " )";
        return text;
    };

    // New Project; its preferences page: the OpenFOAM folder and ParaView, Save.
    QVERIFY(j.newProject());
    j.files.answer(QStringLiteral("/bin/true"));
    QTest::mouseClick(child<QPushButton>(*window, QStringLiteral("btnParaviewPreferences")), Qt::LeftButton);
    QTest::mouseClick(ui->btnSave, Qt::LeftButton);

    // Mesh > BlockMesh: the flume typed and saved, then blockMesh.
    QVERIFY(Access::clickRow(*window, QStringLiteral("btnBlockMesh")));
    if (twoD)
        QVERIFY(user->pickCombo(QStringLiteral("Space Mesh"), QStringLiteral("2D")));
    for (const auto &[row, value] : {std::pair<QString, QString>{"Mesh main/Xmax", "5"},
                                     {"Mesh main/Ymax", mesh.at(0)}, {"Mesh main/Zmax", "0.6"},
                                     {"Mesh main/Nx", "50"}, {"Mesh main/Nz", "30"}})
        QVERIFY2(user->typeValue(row, value), qPrintable(row));
    if (!twoD)
        QVERIFY(user->typeValue(QStringLiteral("Mesh main/Ny"), mesh.at(1)));
    QTest::mouseClick(ui->btnSave, Qt::LeftButton);
    QVERIFY2(j.step(ui->btnExecBlockMesh, "blockMesh"), j.failure());
    QVERIFY(messages.texts().contains(notice({"system/controlDict"})));

    // Edit > Set Name Patches, after the mesh.
    const QStringList patches = {"inlet", "outlet", "front", "back", "bottom", "top"};
    QVERIFY(j.setRoles(patches, patches));
    FileBoundary boundary(folder);
    QCOMPARE(boundary.load(), 0);
    QCOMPARE(boundary.LstBoundary().at(2).type, twoD ? QStringLiteral("empty") : QStringLiteral("patch"));
    QCOMPARE(boundary.LstBoundary().at(3).type, twoD ? QStringLiteral("empty") : QStringLiteral("patch"));

    // Mesh > Patches: the wave inlet, the absorbing outlet, the floor, the open top.
    QVERIFY(Access::clickRow(*window, QStringLiteral("btnPatches")));
    QStringList conditions = {"inlet/alpha.water=waveAlpha",     "inlet/U=waveVelocity",
                              "inlet/p_rgh=fixedFluxPressure",    "outlet/alpha.water=zeroGradient",
                              "outlet/U=waveVelocity",            "outlet/p_rgh=fixedFluxPressure",
                              "bottom/alpha.water=zeroGradient",  "bottom/U=fixedValue",
                              "bottom/p_rgh=fixedFluxPressure",   "top/alpha.water=inletOutlet",
                              "top/U=pressureInletOutletVelocity", "top/p_rgh=totalPressure"};
    if (!twoD) {
        for (const QString side : {"front", "back"})
            conditions << side + "/alpha.water=zeroGradient" << side + "/U=slip" << side + "/p_rgh=fixedFluxPressure";
    }
    for (const QString &condition : qAsConst(conditions))
        QVERIFY2(user->pickCombo(condition.section('=', 0, 0), condition.section('=', 1)), qPrintable(condition));
    QTest::mouseClick(ui->btnSave, Qt::LeftButton);

    // Numerical Setup > Wave Properties: a StokesII wave on the inlet, absorbed at the outlet.
    QVERIFY(Access::clickRow(*window, QStringLiteral("btnWaveProp")));
    QVERIFY(user->clickCheck(QStringLiteral("waveGeneration")));
    QVERIFY(user->pickCombo(QStringLiteral("waveGeneration/waveModel"), QStringLiteral("StokesII")));
    QVERIFY(user->typeValue(QStringLiteral("waveGeneration/wavePeriod"), QStringLiteral("1.5")));
    QVERIFY(user->typeValue(QStringLiteral("waveGeneration/waveHeight"), QString::number(waveHeight)));
    QVERIFY(user->typeValue(QStringLiteral("waveGeneration/rampTime"), QStringLiteral("1")));
    QVERIFY(user->clickCheck(QStringLiteral("waveAbsorption")));
    QTest::mouseClick(ui->btnSave, Qt::LeftButton);

    // Numerical Setup > Initial Fields: the water box, Save, then setFields.
    QVERIFY(Access::clickRow(*window, QStringLiteral("btnInitFields")));
    for (const auto &[row, value] : {std::pair<QString, QString>{"water/box xMin", "-1"}, {"water/box xMax", "6"},
                                     {"water/box yMin", "-1"}, {"water/box yMax", "1"}, {"water/box zMin", "-1"},
                                     {"water/box zMax", QString::number(waterDepth)}})
        QVERIFY2(user->typeValue(row, value), qPrintable(row));
    QTest::mouseClick(ui->btnSave, Qt::LeftButton);
    QVERIFY2(j.step(ui->btnExecSetFields, "setFields"), j.failure());
    QVERIFY(messages.texts().contains(notice({"system/fvSchemes", "system/fvSolution"})));

    // Preprocess: two point probes and a line probe across the free surface at x = 2 m.
    const QString y = QString::number(mesh.at(0).toDouble() / 2);
    QVERIFY(Access::clickRow(*window, QStringLiteral("btnPrePunProbes")));
    const QStringList points[] = {{"1", y, "0.2"}, {"3", y, "0.2"}};
    for (int row = 0; row < 2; ++row) {
        QVERIFY(user->clickRowButton("Add Row"));
        for (int column = 0; column < 3; ++column)
            QVERIFY2(user->typeCell(row, column, points[row].at(column)), j.failure());
    }
    QVERIFY(user->clickPageCheck("chkFieldsU"));
    QTest::mouseClick(ui->btnSave, Qt::LeftButton);
    QVERIFY(Access::clickRow(*window, QStringLiteral("btnPreLineProbes")));
    QVERIFY(user->clickRowButton("Add Row"));
    const QStringList line = {"2", y, "0", "0.6", "61"};
    for (int column = 0; column < line.size(); ++column)
        QVERIFY2(user->typeCell(0, column, line.at(column)), j.failure());
    QVERIFY(user->clickPageCheck("chkFieldsAlphaWater"));
    QTest::mouseClick(ui->btnSave, Qt::LeftButton);

    // Numerical Simulation > Parameters: the end time and a write every 0.05 s
    // (the line probe samples at each write), Save; then Run.
    QVERIFY(Access::clickRow(*window, QStringLiteral("btnParameters")));
    QVERIFY(user->typeValue(QStringLiteral("endTime"), endTime));
    QVERIFY(user->typeValue(QStringLiteral("writeInterval"), QStringLiteral("0.05")));
    QTest::mouseClick(ui->btnSave, Qt::LeftButton);
    QCOMPARE(messages.texts(MessageSink::Critical), QStringList());
    QVERIFY(Access::clickRow(*window, QStringLiteral("btnSimulation")));
    QElapsedTimer run;
    run.start();
    QVERIFY2(j.step(ui->btnExecRun, "tiDlox"), j.failure());
    qInfo("the run took %.1f s", run.elapsed() / 1000.0);
    QVERIFY(messages.texts().contains(notice(
        {"constant/transportProperties", "constant/g", "constant/turbulenceProperties"})));
    QCOMPARE(messages.texts(MessageSink::Critical), QStringList());
    QVERIFY(QFileInfo(j.path("postProcessing/probes/0/U")).isFile());
    if (!checkWave)
        return;

    // Postprocess > LineProbes: the free surface of the line probe.
    QVERIFY(Access::clickRow(*window, QStringLiteral("btnPostLineProbes")));
    QVERIFY(user->pickPageCombo(ObjectNames.cboFields, "FreeSurface"));
    QVERIFY(user->clickCell(0, 0));
    // The page reads the results in slices while the window stays free, so
    // the chart may take a few of them on a busy machine.
    const auto lastTime = [&j] {
        const QVector<QPointF> points = j.chartPoints();
        return points.isEmpty() ? -1.0 : points.last().x();
    };
    QTRY_COMPARE_WITH_TIMEOUT(lastTime(), endTime.toDouble(), 30000);
    const QVector<QPointF> surface = j.chartPoints();
    QVERIFY2(surface.size() >= 100, qPrintable(QString::number(surface.size())));
    double low = 1e9;
    double high = -1e9;
    double sum = 0;
    int count = 0;
    for (const QPointF &point : surface) {
        if (point.x() < 2.5) // the wave's arrival and the ramp
            continue;
        low = std::min(low, point.y());
        high = std::max(high, point.y());
        sum += point.y();
        ++count;
    }
    const QString heights = QStringLiteral("crest to trough %1 m, mean %2 m over %3 samples")
                                .arg(high - low).arg(sum / count).arg(count);
    qInfo("%s", qPrintable(heights));
    QVERIFY2(high - low >= 0.5 * waveHeight && high - low <= 1.5 * waveHeight, qPrintable(heights));
    // The series is the change of the water depth: it oscillates around the still water.
    QVERIFY2(std::abs(sum / count) < 0.25 * waveHeight && low < 0 && high > 0, qPrintable(heights));
}

namespace {

const QStringList FlumePatches = {"inlet", "outlet", "front", "back", "bottom", "top"};

// Mesh > BlockMesh: a 2D flume 2 m long and 1 m high in 20 x 10 cells, Save, blockMesh.
bool meshFlume(FlumeJourney &j)
{
    if (!Access::clickRow(*j.window, QStringLiteral("btnBlockMesh")) || !j.pickRows({"Space Mesh=2D"})
        || !j.typeRows({{"Mesh main/Xmax", "2"}, {"Mesh main/Ymax", "0.1"}, {"Mesh main/Zmax", "1"},
                        {"Mesh main/Nx", "20"}, {"Mesh main/Nz", "10"}}))
        return false;
    QTest::mouseClick(j.ui->btnSave, Qt::LeftButton);
    return j.step(j.ui->btnExecBlockMesh, "blockMesh");
}

// Mesh > Patches: the top open to the air, Save.
bool openTop(FlumeJourney &j)
{
    if (!Access::clickRow(*j.window, QStringLiteral("btnPatches"))
        || !j.pickRows({"top/alpha.water=inletOutlet", "top/U=pressureInletOutletVelocity", "top/p_rgh=totalPressure"}))
        return false;
    QTest::mouseClick(j.ui->btnSave, Qt::LeftButton);
    return true;
}

// Numerical Setup > Initial Fields: water below 0.5 m, Save, setFields.
bool setWater(FlumeJourney &j)
{
    if (!Access::clickRow(*j.window, QStringLiteral("btnInitFields"))
        || !j.typeRows({{"water/box xMin", "-1"}, {"water/box xMax", "3"}, {"water/box yMin", "-1"},
                        {"water/box yMax", "1"}, {"water/box zMin", "-1"}, {"water/box zMax", "0.5"}}))
        return false;
    QTest::mouseClick(j.ui->btnSave, Qt::LeftButton);
    return j.step(j.ui->btnExecSetFields, "setFields");
}

// Numerical Simulation > Parameters: a run to 0.1 s in steps of 0.01 s, Save.
bool shortRun(FlumeJourney &j)
{
    if (!Access::clickRow(*j.window, QStringLiteral("btnParameters"))
        || !j.typeRows({{"endTime", "0.1"}, {"deltaT", "0.01"}, {"writeInterval", "0.05"}}))
        return false;
    QTest::mouseClick(j.ui->btnSave, Qt::LeftButton);
    return true;
}

} // namespace

void tst_MainTIDLOXJourney::firstRunWorksTheFirstTime_data()
{
    QTest::addColumn<bool>("parallel");
    QTest::addColumn<bool>("patchesSaved"); // Mesh > Patches saved before setFields
    QTest::newRow("serial") << false << true;
    QTest::newRow("parallel") << true << true;
    // A closed box, its pressure held by a reference cell: the run writes
    // p_rgh, no page does.
    QTest::newRow("parallel, a closed box") << true << false;
}

// A new 2D flume by clicks in the order the README gives, run in two pieces
// or serial: every step ends well the first time, the run included. What a
// run needs in 0 is there before decomposePar splits it.
void tst_MainTIDLOXJourney::firstRunWorksTheFirstTime()
{
    QFETCH(bool, parallel);
    QFETCH(bool, patchesSaved);
    FlumeJourney j(StepTimeoutMs);
    QVERIFY(j.start());
    Ui::MainTIDLOX *ui = j.ui;
    QVERIFY2(meshFlume(j), j.failure());
    QVERIFY(j.setRoles(FlumePatches, FlumePatches));
    if (patchesSaved)
        QVERIFY(openTop(j));
    QVERIFY2(setWater(j), j.failure());
    if (!patchesSaved) {
        QVERIFY(!QFileInfo::exists(j.path("0/p_rgh")));
        QVERIFY(OpenFoamCase::replaceInFile(j.path("system/fvSolution"), "PIMPLE\n{\n",
                                            "PIMPLE\n{\n    pRefCell 0;\n    pRefValue 0;\n"));
    }
    QVERIFY(shortRun(j));
    QString run = QStringLiteral("tiDlox");
    QVERIFY(Access::clickRow(*j.window, QStringLiteral("btnSimulation")));
    if (parallel) {
        QVERIFY(j.inTwoPieces());
        QVERIFY2(j.step(ui->btnExecDecomposePar, "decomposePar"), j.failure());
        for (const QString field : {"alpha.water", "U", "p_rgh"})
            QVERIFY2(QFileInfo(j.path("processor1/0/" + field)).isFile(), qPrintable(field));
        run = QStringLiteral("mpirun -np 2 tiDlox -parallel");
    }
    QVERIFY2(j.step(ui->btnExecRun, run), j.failure());
    QCOMPARE(j.messages().texts(MessageSink::Critical), QStringList());
    QVERIFY(QFileInfo(j.path(parallel ? "processor1/0.1/U" : "0.1/U")).isFile());
}

// The patch roles set after setFields: 0.orig's front and back became
// empty, 0's did not. decomposePar fails on 0, and Run refuses the pieces:
// each says to run setFields again, and doing so (then decomposePar) runs.
void tst_MainTIDLOXJourney::rolesAfterSetFieldsSendToSetFields()
{
    FlumeJourney j(StepTimeoutMs);
    QVERIFY(j.start());
    Ui::MainTIDLOX *ui = j.ui;
    QVERIFY2(meshFlume(j), j.failure());
    QVERIFY2(setWater(j), j.failure());
    QVERIFY(j.setRoles(FlumePatches, FlumePatches));
    QVERIFY(openTop(j));
    QVERIFY(shortRun(j));
    QVERIFY(j.inTwoPieces());
    const auto errorOf = [&j](QPushButton *button) {
        const int boxes = j.messages().boxes.size();
        j.step(button, QString());
        return QStringList(j.messages().texts().mid(boxes)).filter(QRegularExpression("^ERROR!! ")).join("\n====\n");
    };
    const QString decomposed = errorOf(ui->btnExecDecomposePar);
    QVERIFY2(decomposed.startsWith("ERROR!! FOAM FATAL IO ERROR: inconsistent patch and patchField types for\n"),
             qPrintable(decomposed));
    QCOMPARE(decomposed.split("\n\n").value(1),
             QStringLiteral("The mesh's front is empty, and 0/alpha.water (zeroGradient there) was made before it "
                            "became so: run setFields again (Numerical Setup > Initial Fields), which makes 0 anew "
                            "from 0.orig, then the step again. Where 0.orig/alpha.water's front is not empty either, "
                            "set the patch roles first (Edit > Set Name Patches)"));
    const QString refused = errorOf(ui->btnExecRun);
    QVERIFY2(refused.startsWith("ERROR!! The parallel run needs the case split into 2 pieces, and it is not split (no "
                                "processor folders): run setFields again (0 does not hold what the pages wrote since "
                                "setFields made it: 0.orig/alpha.water: "),
             qPrintable(refused));
    QVERIFY2(refused.endsWith("), then decomposePar first (Numerical Simulation > Simulation), then Run."),
             qPrintable(refused));

    // As told: setFields, decomposePar, Run.
    QVERIFY(Access::clickRow(*j.window, QStringLiteral("btnInitFields")));
    QVERIFY2(j.step(ui->btnExecSetFields, "setFields"), j.failure());
    QVERIFY(Access::clickRow(*j.window, QStringLiteral("btnSimulation")));
    QVERIFY2(j.step(ui->btnExecDecomposePar, "decomposePar"), j.failure());
    QVERIFY2(j.step(ui->btnExecRun, "mpirun -np 2 tiDlox -parallel"), j.failure());
}

QTEST_MAIN(tst_MainTIDLOXJourney)
#include "tst_MainTIDLOXJourney.moc"
