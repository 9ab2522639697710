// The simulation panel as a user meets it: the Parameters and Simulation
// pages edited with mouse and keyboard and saved, and the chart pages drawn
// from a run log and following a run of a stand-in solver that prints time
// steps until the test lets it end.

#include "ChartDump.h"
#include "FileControlDict.h"
#include "FileDecomposeParDict.h"
#include "FileFvSolution.h"
#include "FileSizeLimit.h"
#include "GoldenFile.h"
#include "MainTIDLOXForm.h"
#include "NumericalSimulation.h"
#include "PanelFixture.h"
#include "ProcessProject.h"
#include "ResidualChartFields.h"
#include "RunLogReader.h"
#include "SharedConstants.h"
#include "StandInOpenFoam.h"

#include <QDir>
#include <QPushButton>
#include <QRegularExpression>
#include <QTreeWidget>
#include <QtCharts/QCategoryAxis>
#include <QtCharts/QChart>
#include <QtCharts/QChartView>
#include <QtCharts/QLegend>
#include <QtCharts/QXYSeries>
#include <QtTest>

using namespace QtCharts;

namespace {

const QString DataDir = QStringLiteral(TIDLOX_TEST_DATA_DIR "/panels/NumericalSimulation/");
const QString Residuals = QStringLiteral("ResultSerieresiduals");
const QString DeltaT = QStringLiteral("ResultSeriedeltaT");
const QString RunTime = QStringLiteral("ResultSerieReal ExecutionClock");
// Two chart ticks and a margin.
const int FollowTimeoutMs = 10000;

// A new project with the panel, its step buttons wired as the main window wires them.
struct Sim
{
    explicit Sim(const QString &openFoam = PanelFixture::testOpenFoam())
    {
        ready = f.createProject(QStringLiteral("flume"), openFoam);
        if (!ready)
            return;
        panel = f.makePanel<NumericalSimulation>();
        QObject::connect(f.ui->btnExecRun, &QPushButton::clicked, panel, &NumericalSimulation::on_btnExecRun_clicked);
        QObject::connect(f.ui->btnExecDecomposePar, &QPushButton::clicked, panel,
                         &NumericalSimulation::on_btnExecDecomposePar_clicked);
    }
    void openParameters() { f.showPage(panel->createForm_Parameters()); }
    void openSimulation() { f.showPage(panel->createForm_Simulation()); }
    void openPerformance() { f.showPage(panel->createForm_Performance()); }
    void openResiduals() { f.showPage(panel->createForm_Residuals()); }

    /// fvSolution with the pressure and velocity solvers, as the steps
    /// before a run write it: the chart reads the solvers' log keys from it.
    bool writeSolvers() const
    {
        f.project->fvSolution->addUnwrittenBlocks({TypeNamesSolvers.p_rgh, TypeNamesSolvers.u});
        return f.project->fvSolution->save() == 0 && lineKey("p_rgh") != ":" && lineKey("U") != ":";
    }
    /// The residual chart draws the velocity too: the residuals switch on
    /// and the momentum predictor in fvSolution.
    bool chartVelocity()
    {
        openParameters();
        if (!f.clickCheck("residuals"))
            return false;
        panel->saveRow();
        if (!writeSolvers())
            return false;
        const QString fvSolution = f.read("system/fvSolution")
                                       .replace(QRegularExpression("momentumPredictor( +)no;"),
                                                "momentumPredictor\\1yes;");
        return GoldenFile::write(f.path("system/fvSolution"), fvSolution) && f.project->fvSolution->load() == 0;
    }
    bool marked(const QPushButton *rowButton) const { return rowButton->text().contains(KeySave); }
    QString projectKey(const QString &key) const { return f.project->readVarFileString(key); }
    QString lineKey(const QString &block) const
    {
        return residualLineKey(f.project->fvSolution->getTypeFvSolution(block));
    }

    QChartView *chart(const QString &objectName) const
    {
        return f.ui->widgetInputData->findChild<QChartView *>(objectName);
    }
    int points(const QString &objectName) const
    {
        const QChartView *view = chart(objectName);
        const auto *series = view ? qobject_cast<QXYSeries *>(view->chart()->series().value(0)) : nullptr;
        return series ? series->count() : 0;
    }
    /// "name: (x,y) (x,y) ..." for every series of a chart, in order.
    QString dump(const QString &objectName) const
    {
        const QChartView *view = chart(objectName);
        if (!view)
            return QStringLiteral("no chart");
        QStringList all;
        for (QAbstractSeries *abstract : view->chart()->series()) {
            const auto *series = qobject_cast<QXYSeries *>(abstract);
            QStringList xy;
            for (const QPointF &p : series->pointsVector())
                xy.append(QStringLiteral("(%1,%2)").arg(p.x()).arg(p.y()));
            all.append(series->name() + ": " + xy.join(' '));
        }
        return all.join('\n');
    }
    int timeLines() const { return GoldenFile::read(f.project->pathFileExecLog()).count(QStringLiteral("\nTime = ")); }

    PanelFixture f{false};
    NumericalSimulation *panel = nullptr;
    bool ready = false;
};

/// Steps \a first to \a last of an interFoam-like run: time step 0.01, the
/// pressure solved twice per step, the velocity once per component when
/// \a velocity; run time and clock time i and 2i seconds.
QString steps(int first, int last, const QString &pressureKey, const QString &velocityKey = QString())
{
    QString text;
    for (int i = first; i <= last; ++i) {
        text += QStringLiteral("Courant Number mean: 0.01 max: 0.2\ndeltaT = 0.01\nTime = %1\n\n").arg(i * 0.01);
        for (const char *component : {"Ux", "Uz", "Uy"}) {
            if (!velocityKey.isEmpty())
                text += QStringLiteral("%1  Solving for %2, Initial residual = 0.0%3, Final residual = 1e-09, "
                                       "No Iterations 2\n")
                            .arg(velocityKey, component)
                            .arg(i);
        }
        text += QStringLiteral("%1  Solving for p_rgh, Initial residual = 0.%2, Final residual = 1e-08, "
                               "No Iterations 5\n%1  Solving for p_rgh, Initial residual = 0.7, Final residual = "
                               "1e-09, No Iterations 3\n")
                    .arg(pressureKey)
                    .arg(i);
        text += QStringLiteral("ExecutionTime = %1 s  ClockTime = %2 s\n\n").arg(i).arg(2 * i);
    }
    return text;
}

QString run(int stepCount, const QString &pressureKey, const QString &velocityKey = QString())
{
    return QStringLiteral("Exec   : tiDlox\nTime   : 20:54:55\n\nStarting time loop\n\n")
           + steps(1, stepCount, pressureKey, velocityKey) + QStringLiteral("End\n\n");
}

/// A run whose residuals and clock jump from step to step: splines through
/// them swing below zero and back in hooks; straight lines keep to the samples.
QString jumpyRun(const QString &pressureKey, const QString &velocityKey)
{
    QString text = QStringLiteral("Exec   : tiDlox\nStarting time loop\n\n");
    const double clock[] = {1, 10, 10.2, 10.4, 30, 30.1, 31, 60};
    double time = 0;
    for (int i = 0; i < 8; ++i) {
        const double deltaT = i % 2 ? 0.001 : 0.01;
        time += deltaT;
        text += QStringLiteral("deltaT = %1\nTime = %2\n\n").arg(deltaT).arg(time);
        text += QStringLiteral("%1  Solving for Ux, Initial residual = %2, Final residual = 1e-09, No Iterations 2\n"
                               "%1  Solving for Uz, Initial residual = %3, Final residual = 1e-09, No Iterations 2\n")
                    .arg(velocityKey)
                    .arg(i % 2 ? 1e-7 : 0.2)
                    .arg(0.03 / (i + 1));
        text += QStringLiteral("%1  Solving for p_rgh, Initial residual = %2, Final residual = 1e-10, "
                               "No Iterations 5\n")
                    .arg(pressureKey)
                    .arg(i % 2 ? 1e-6 : 1e-3);
        text += QStringLiteral("ExecutionTime = %1 s  ClockTime = %2 s\n\n").arg(0.9 * (i + 1)).arg(clock[i]);
    }
    return text + QStringLiteral("End\n");
}

/// A stand-in solver: steps of 0.01 s every 0.3 s, at least two, and more
/// while the file "hold" exists in the case folder; then "End".
QString standInSolver(const QString &pressureKey)
{
    return QStringLiteral("trap 'exit 143' TERM\n"
                          "echo 'Exec   : tiDlox'\necho 'Starting time loop'\n"
                          "i=0\n"
                          "while [ $i -lt 2 ] || [ -f hold ]; do\n"
                          "    i=$((i+1))\n"
                          "    echo 'deltaT = 0.01'\n"
                          "    echo \"Time = $i\"\n"
                          "    echo '%1  Solving for p_rgh, Initial residual = 0.01, Final residual = 1e-08, "
                          "No Iterations 2'\n"
                          "    echo \"ExecutionTime = $i s  ClockTime = $i s\"\n"
                          "    sleep 0.3\n"
                          "done\n"
                          "echo End\n")
        .arg(pressureKey);
}

} // namespace

class tst_NumericalSimulation : public QObject
{
    Q_OBJECT

private slots:
    void missingControlDictMarksNoPage_data();
    void missingControlDictMarksNoPage();
    void startFromEnablesTheStartTime();
    void executionTypeShowsTheDecomposition();
    void executionTypeOnAFullDisk();
    void countIsTheProductOfThePieces_data();
    void countIsTheProductOfThePieces();
    void metisTakesTheCount();
    void saveReports_data();
    void saveReports();
    void decomposeParWritesItsDictionaryFirst();
    void chartPagesShowTheLatestRun();
    void chartsWithNothingToDrawSayWhy_data();
    void chartsWithNothingToDrawSayWhy();
    void residualChartFields_data();
    void residualChartFields();
    void chartPagesFollowARun_data();
    void chartPagesFollowARun();
    void chartLinesKeepToTheirSamples_data();
    void chartLinesKeepToTheirSamples();
    void runTimeChartOfOneClockTime_data();
    void runTimeChartOfOneClockTime();
    void slicesGiveTheWholeReading();
    void screenshot();
};

void tst_NumericalSimulation::missingControlDictMarksNoPage_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<bool>("written");
    QTest::newRow("Parameters, controlDict missing") << "Parameters" << false;
    QTest::newRow("Parameters, controlDict written") << "Parameters" << true;
    QTest::newRow("Simulation, controlDict missing") << "Simulation" << false;
    QTest::newRow("Simulation, controlDict written") << "Simulation" << true;
}

// A missing controlDict is written whole by the page's next save, but looking
// at the page is no edit: it stays unmarked, and Save and the steps are offered.
void tst_NumericalSimulation::missingControlDictMarksNoPage()
{
    QFETCH(QString, page);
    QFETCH(bool, written);
    Sim s;
    QVERIFY(s.ready);
    if (written)
        QCOMPARE(s.f.project->controlDict->save(), 0);
    const bool parameters = page == "Parameters";
    parameters ? s.openParameters() : s.openSimulation();
    QVERIFY(s.f.pageTree());
    QVERIFY(!s.marked(s.f.ui->btnParameters));
    QVERIFY(!s.marked(s.f.ui->btnSimulation));
    QCOMPARE(s.f.ui->btnSave->isEnabled(), true);
    QCOMPARE(s.f.ui->btnExecRun->isEnabled(), true);
    QCOMPARE(s.f.ui->btnExecDecomposePar->isEnabled(), true);
    QCOMPARE(s.f.messages.boxes.size(), 0);
}

void tst_NumericalSimulation::startFromEnablesTheStartTime()
{
    Sim s;
    QVERIFY(s.ready);
    s.openParameters();
    QCOMPARE(s.f.dumpLine("startFrom"), QString("startFrom |  | [latestTime] | -"));
    QVERIFY(s.f.dumpLine("startTime").endsWith("| disabled"));
    QVERIFY(!s.f.typeValue("startFrom/startTime", "5"));

    QVERIFY(s.f.pickCombo("startFrom", "startTime"));
    QCOMPARE(s.f.dumpLine("startFrom"), QString("startFrom |  | [startTime] | green"));
    QVERIFY(!s.f.dumpLine("startTime").contains("disabled"));
    QCOMPARE(s.f.project->controlDict->startFrom(), QString("startTime"));
    QVERIFY(s.f.typeValue("startFrom/startTime", "5"));
    QCOMPARE(s.f.project->controlDict->startTime(), 5);

    QVERIFY(s.f.pickComboByKeyboard("startFrom", "latestTime"));
    QVERIFY(s.f.dumpLine("startTime").endsWith("| disabled"));
    QCOMPARE(s.f.project->controlDict->startFrom(), QString("latestTime"));
    QCOMPARE(s.f.messages.boxes.size(), 0);
}

// The execution type is a project setting: the project file has it at once,
// before any save, and no dictionary is written for it.
void tst_NumericalSimulation::executionTypeShowsTheDecomposition()
{
    Sim s;
    QVERIFY(s.ready);
    s.openSimulation();
    COMPARE_GOLDEN_FILE(s.f.dumpPage(), DataDir + "simulationSerial.expected");

    QVERIFY(s.f.pickCombo("Execution Type", "Parallel"));
    COMPARE_GOLDEN_FILE(s.f.dumpPage(), DataDir + "simulationParallel.expected");
    QCOMPARE(s.projectKey("executionType"), QString("Parallel"));
    QCOMPARE(s.f.project->executionType(), QString("Parallel"));
    QVERIFY(!QFileInfo::exists(s.f.path("system/decomposeParDict")));
    QVERIFY(!QFileInfo::exists(s.f.path("system/controlDict")));

    QVERIFY(s.f.pickComboByKeyboard("Execution Type", "Serial"));
    QVERIFY(s.f.dumpLine("method").endsWith("| hidden"));
    QVERIFY(s.f.dumpLine("numberOfSubdomains").endsWith("| hidden"));
    QCOMPARE(s.projectKey("executionType"), QString("Serial"));
    QCOMPARE(s.f.messages.boxes.size(), 0);
}

// The execution type is written into the project file as it is picked. On a
// full disk the box says so, the project keeps Serial, and the page shows it
// again with its rows, so what is shown is what a run will use.
void tst_NumericalSimulation::executionTypeOnAFullDisk()
{
    Sim s;
    QVERIFY(s.ready);
    s.openSimulation();
    const QString page = s.f.dumpPage();
    const QString projectFile = GoldenFile::read(s.f.project->pathFileProject());
    {
        const FileSizeLimit limit(16);
        QVERIFY(limit.isActive());
        // Picked, and put back: the pick does not hold.
        QVERIFY(!s.f.pickCombo("Execution Type", "Parallel"));
    }
    QCOMPARE(s.f.messages.texts(MessageSink::Critical),
             QStringList("ERROR!! The file has not been saved. " + s.f.project->pathFileProject()
                         + ": File too large"));
    QCOMPARE(s.f.project->executionType(), QString("Serial"));
    QCOMPARE(GoldenFile::read(s.f.project->pathFileProject()), projectFile);
    COMPARE_TEXT(s.f.dumpPage(), page);
}

void tst_NumericalSimulation::countIsTheProductOfThePieces_data()
{
    QTest::addColumn<QString>("decomposeParDict");
    QTest::addColumn<QStringList>("edits");
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("method");

    const QString hierarchical = QStringLiteral("hierarchical");
    QTest::newRow("X 2 over 4") << QString() << QStringList{"Decompose X=2"} << 32 << hierarchical;
    QTest::newRow("X edited back to the file's 4") << QString() << QStringList{"Decompose X=2", "Decompose X=4"}
                                                   << 64 << hierarchical;
    QTest::newRow("three counts") << QString() << QStringList{"Decompose X=2", "Decompose Y=3", "Decompose Z=1"}
                                  << 6 << hierarchical;
    QTest::newRow("a refused count changes nothing") << QString() << QStringList{"Decompose Y=0"} << 64
                                                     << hierarchical;
    // A file whose count does not match its pieces is mended by choosing the method.
    QTest::newRow("hierarchical chosen over metis")
        << "numberOfSubdomains 8;\nmethod          metis;\ncoeffs\n{\n    n           (2 2 1);\n"
           "    delta       0.001;\n    order       xyz;\n}\n"
        << QStringList{"method:hierarchical"} << 4 << hierarchical;
    // As waveMakerPiston has it: decomposePar refuses a count other than the
    // product of n for simple too.
    const QString simple = "numberOfSubdomains 4;\n\nmethod          simple;\n\ncoeffs\n{\n    n           (4 1 1);\n}\n";
    QTest::newRow("simple, X 2 over 4") << simple << QStringList{"Decompose X=2"} << 2 << "simple";
    QTest::newRow("simple, three counts") << simple << QStringList{"Decompose X=3", "Decompose Y=2"} << 6 << "simple";
}

// The subdomain count of a method that cuts by pieces (simple,
// hierarchical) is always the product of the three counts shown, in the
// tree, in decomposeParDict's object and in the file Save writes; the
// project runs on that many processes.
void tst_NumericalSimulation::countIsTheProductOfThePieces()
{
    QFETCH(QString, decomposeParDict);
    QFETCH(QStringList, edits);
    QFETCH(int, count);
    QFETCH(QString, method);
    Sim s;
    QVERIFY(s.ready);
    if (!decomposeParDict.isEmpty()) {
        const QString header = QStringLiteral("FoamFile\n{\n    version     2.0;\n    format      ascii;\n"
                                              "    class       dictionary;\n    object      decomposeParDict;\n}\n");
        QVERIFY(GoldenFile::write(s.f.path("system/decomposeParDict"), header + decomposeParDict));
        QCOMPARE(s.f.project->decomposeParDict->load(), 0);
    }
    s.openSimulation();
    QVERIFY(s.f.pickCombo("Execution Type", "Parallel"));
    for (const QString &edit : edits) {
        if (edit.startsWith("method:"))
            QVERIFY(s.f.pickCombo("Execution Type/method", edit.section(':', 1)));
        else
            QVERIFY(s.f.typeValue("Execution Type/" + edit.section('=', 0, 0), edit.section('=', 1)));
    }
    QVERIFY(s.f.dumpLine("numberOfSubdomains").startsWith(QString("numberOfSubdomains |  | %1 |").arg(count)));
    QCOMPARE(s.f.project->decomposeParDict->numberOfSubdomains(), count);
    const HierarchicalCoeffs held = s.f.project->decomposeParDict->hierarchicalCoeffs();
    QCOMPARE(held.n[0] * held.n[1] * held.n[2], count);
    QCOMPARE(s.marked(s.f.ui->btnSimulation), true);

    s.panel->saveRow();
    const QString written = s.f.read("system/decomposeParDict");
    QVERIFY2(written.contains(QString("numberOfSubdomains %1;").arg(count)), qPrintable(written));
    QVERIFY2(written.contains(QString("(%1 %2 %3)").arg(held.n[0]).arg(held.n[1]).arg(held.n[2])),
             qPrintable(written));
    FileDecomposeParDict reread(s.f.folder);
    QCOMPARE(reread.load(), 0);
    QCOMPARE(reread.method(), method);
    const HierarchicalCoeffs read = reread.hierarchicalCoeffs();
    QCOMPARE(read.n[0] * read.n[1] * read.n[2], reread.numberOfSubdomains());
    const bool refused = QTest::currentDataTag() == QByteArray("a refused count changes nothing");
    // A refused count is told as it is typed, and again by Save as not written.
    QCOMPARE(s.f.messages.boxes.size(), refused ? 2 : 0);
}

void tst_NumericalSimulation::metisTakesTheCount()
{
    Sim s;
    QVERIFY(s.ready);
    s.openSimulation();
    QVERIFY(s.f.pickCombo("Execution Type", "Parallel"));
    QVERIFY(s.f.pickCombo("Execution Type/method", "metis"));
    for (const char *axis : {"X", "Y", "Z"})
        QVERIFY(s.f.dumpLine(QString("Decompose ") + axis).endsWith("| disabled"));
    QVERIFY(!s.f.typeValue("Execution Type/Decompose X", "2"));
    QVERIFY(s.f.typeValue("Execution Type/numberOfSubdomains", "6"));
    QCOMPARE(s.f.dumpLine("numberOfSubdomains"), QString("numberOfSubdomains |  | 6 | green"));
    QCOMPARE(s.f.project->decomposeParDict->numberOfSubdomains(), 6);

    s.panel->saveRow();
    COMPARE_GOLDEN_FILE(s.f.read("system/decomposeParDict"), DataDir + "decomposeParDict_metis.expected");
    QCOMPARE(s.f.messages.boxes.size(), 0);
}

void tst_NumericalSimulation::saveReports_data()
{
    QTest::addColumn<QString>("executionType");
    QTest::addColumn<bool>("saveAll");
    QTest::addColumn<QString>("logged");
    // A new project has neither file yet.
    const QString both = "Created: ~/system/controlDict\n\nCreated: ~/system/decomposeParDict\n";
    QTest::newRow("Save, Parallel") << "Parallel" << false << both;
    QTest::newRow("Save, Serial") << "Serial" << false << "Created: ~/system/controlDict\n";
    QTest::newRow("Save All, Parallel") << "Parallel" << true << both;
    QTest::newRow("Save All, Serial") << "Serial" << true << "Created: ~/system/controlDict\n";
}

// The Simulation page writes controlDict, and decomposeParDict only for a
// parallel run; Save All after leaving the page writes the same.
void tst_NumericalSimulation::saveReports()
{
    QFETCH(QString, executionType);
    QFETCH(bool, saveAll);
    QFETCH(QString, logged);
    Sim s;
    QVERIFY(s.ready);
    s.openSimulation();
    QVERIFY(s.f.pickCombo("Numerical Solver", "interFoam"));
    if (executionType == "Parallel") {
        QVERIFY(s.f.pickCombo("Execution Type", "Parallel"));
        QVERIFY(s.f.typeValue("Execution Type/Decompose Z", "1"));
    }
    QVERIFY(s.marked(s.f.ui->btnSimulation));

    if (saveAll) {
        s.f.leavePage();
        QCOMPARE(s.panel->saveMarkedPages(), QString(logged).replace("~", s.f.folder));
    } else {
        const QString before = GoldenFile::read(s.f.project->pathFileExecLog());
        s.panel->saveRow();
        QCOMPARE(GoldenFile::read(s.f.project->pathFileExecLog()).mid(before.size()), logged);
        QCOMPARE(s.f.dumpLine("Numerical Solver"), QString("Numerical Solver |  | [interFoam] | white"));
    }
    QVERIFY(!s.marked(s.f.ui->btnSimulation));
    QVERIFY(s.f.read("system/controlDict").contains(QRegularExpression("\napplication +interFoam;")));
    QCOMPARE(QFileInfo::exists(s.f.path("system/decomposeParDict")), executionType == "Parallel");
    if (executionType == "Parallel")
        COMPARE_GOLDEN_FILE(s.f.read("system/decomposeParDict"), DataDir + "decomposeParDict_16.expected");
    QCOMPARE(s.f.messages.boxes.size(), 0);
}

// A parallel project whose decomposition was never saved: decomposePar
// would stop on the missing dictionary, so it is written first as the page
// holds it.
void tst_NumericalSimulation::decomposeParWritesItsDictionaryFirst()
{
    QTemporaryDir tools;
    const QString openFoam = tools.filePath("open foam");
    QVERIFY(StandInOpenFoam::write(openFoam, {{"decomposePar", "grep numberOfSubdomains system/decomposeParDict\n"}}));
    Sim s(openFoam);
    QVERIFY(s.ready);
    QCOMPARE(s.f.project->controlDict->save(), 0);
    s.openSimulation();
    QVERIFY(s.f.pickCombo("Execution Type", "Parallel"));
    QVERIFY(s.f.typeValue("Execution Type/Decompose Z", "1"));

    QTest::mouseClick(s.f.ui->btnExecDecomposePar, Qt::LeftButton);
    QVERIFY(QTest::qWaitFor([&s] { return !s.panel->isStepRunning(); }, 60000));
    QCOMPARE(s.f.messages.texts(),
             QStringList({"WARNING!! " + UserMsg.fileWillBeCreated + "\n ( " + s.f.path("system/decomposeParDict")
                              + " )",
                          "OK!! decomposePar End"}));
    QVERIFY(s.f.read("TIDlox.log").contains("numberOfSubdomains 16;"));
}

// A log of utilities and two runs: the charts show the second run, one point
// per step at its own time; a page opened with no run in progress does not
// tick, and neither page can be saved.
void tst_NumericalSimulation::chartPagesShowTheLatestRun()
{
    Sim s;
    QVERIFY(s.ready);
    QVERIFY(s.writeSolvers());
    const QString key = s.lineKey("p_rgh");
    const QString log = "Exec   : blockMesh\nEnd\n\n" + run(3, key) + "Exec   : setFields\nTime = 0\nEnd\n\n"
                        + run(4, key) + "Exec   : reconstructPar\nTime = 0.04\nEnd\n";
    QVERIFY(GoldenFile::write(s.f.project->pathFileExecLog(), log));

    s.openPerformance();
    QCOMPARE(s.panel->pageIndex(), 18);
    QCOMPARE(s.dump(DeltaT), QString("deltaT: (0.01,0.01) (0.02,0.01) (0.03,0.01) (0.04,0.01)"));
    QCOMPARE(s.dump(RunTime), QString("ExecutionTime of the run: (2,1) (4,2) (6,3) (8,4)\n"
                                      "ExecutionTime = ClockTime: (2,2) (4,4) (6,6) (8,8)"));
    QCOMPARE(s.chart(DeltaT)->chart()->title(), QString("View deltaT"));
    QCOMPARE(s.chart(RunTime)->chart()->title(), QString("View ExecutionClock"));
    QVERIFY(s.chart(RunTime)->parentWidget()->objectName() == "widgetPermormance");
    QVERIFY(!s.f.ui->btnSave->isEnabled());
    QVERIFY(!s.f.ui->btnSaveAll->isEnabled());
    QVERIFY(s.f.ui->btnExecRun->isEnabled());
    QVERIFY(!s.panel->isChartTimerActive());

    s.openResiduals();
    QCOMPARE(s.panel->pageIndex(), 19);
    QCOMPARE(s.dump(Residuals), QString("p_rgh: (0.01,0.1) (0.02,0.2) (0.03,0.3) (0.04,0.4)"));
    QCOMPARE(s.chart(Residuals)->chart()->title(), QString("View p_rgh"));
    QVERIFY(!s.chart(Residuals)->chart()->legend()->isVisible());
    QVERIFY(!s.panel->isChartTimerActive());
    QCOMPARE(s.f.messages.boxes.size(), 0);

    // After a run Save is enabled on these pages: with nothing to save,
    // nothing failed and nothing is said.
    for (int chartPage : {18, 19}) {
        if (chartPage == 18)
            s.openPerformance();
        else
            s.openResiduals();
        s.panel->saveRow();
        QCOMPARE(s.f.messages.texts(), QStringList());
        QCOMPARE(GoldenFile::read(s.f.project->pathFileExecLog()), log);
    }

}

void tst_NumericalSimulation::chartsWithNothingToDrawSayWhy_data()
{
    QTest::addColumn<QString>("log"); // the run log, files of the test data joined; empty: none
    QTest::addColumn<QString>("deltaT");
    QTest::addColumn<QString>("runTime");
    QTest::addColumn<QString>("residuals");
    const QString oneStep = "The latest run printed one time step (t = 0.005 s): a line needs two";
    // A real interFoam run of one time step after an earlier one: the log
    // holds both, the charts the latest (its only residual of p_rgh is 1, left out).
    QTest::newRow("a run of one time step")
        << "interFoam.log oneStepRun.log" << "View deltaT " + oneStep << "View ExecutionClock " + oneStep
        << "View p_rgh " + oneStep + " p_rgh: 1 of 1 values not drawn (above 0.5)";
    // "Remove them and run", then Stop before the first "Time =": the
    // charts show none of the run whose results went, and say it ended.
    const QString noStepYet = "The latest run has printed no time step yet";
    const QString noStep = "The latest run ended before its first time step";
    QTest::newRow("a run before its first time step")
        << "startedRun" << "View deltaT " + noStepYet << "View ExecutionClock " + noStepYet << "View p_rgh " + noStepYet;
    QTest::newRow("a run stopped before its first time step")
        << "stoppedRun" << "View deltaT " + noStep << "View ExecutionClock " + noStep << "View p_rgh " + noStep;
    // Stopped before it printed anything: the window's report of the stop shows it.
    QTest::newRow("a run stopped before its banner")
        << "stoppedSilent" << "View deltaT " + noStep << "View ExecutionClock " + noStep << "View p_rgh " + noStep;
    // Residuals of 0.6 to 0.9 (steps 6 to 9) stay off the chart, which says so.
    QTest::newRow("residuals above 0.5")
        << "nineSteps" << "View deltaT" << "View ExecutionClock" << "View p_rgh p_rgh: 4 of 9 values not drawn (above 0.5)";
    QTest::newRow("no run log") << "" << "View deltaT No solver run in the run log yet"
                                << "View ExecutionClock No solver run in the run log yet"
                                << "View p_rgh No solver run in the run log yet";
    QTest::newRow("a run with a fixed time step")
        << "fixedTimeStep"
        << "View deltaT The latest run printed no time step size: with adjustTimeStep off it stays deltaT"
        << "View ExecutionClock" << "View p_rgh";
}

// A chart with nothing to draw says why under its title, rather than
// leaving a grey area under the page's heading.
void tst_NumericalSimulation::chartsWithNothingToDrawSayWhy()
{
    QFETCH(QString, log);
    QFETCH(QString, deltaT);
    QFETCH(QString, runTime);
    QFETCH(QString, residuals);
    Sim s;
    QVERIFY(s.ready);
    QVERIFY(s.writeSolvers());
    QString text;
    if (log == "fixedTimeStep") {
        // interFoam prints no "deltaT = " line when adjustTimeStep is off.
        text = run(3, s.lineKey("p_rgh")).remove(QRegularExpression("deltaT = [^\n]*\n"));
    } else if (log == "startedRun" || log == "stoppedRun") {
        text = run(3, s.lineKey("p_rgh")) + "Removed: 3 time folders (0.01 to 0.03)\nExec   : tiDlox\nDate   : Jan 01 2024\n"
               + "Create time\n\nCreate mesh for time = 0\n\n";
        if (log == "stoppedRun")
            text += RunLogReader::stoppedReport("tiDlox") + "\n";
    } else if (log == "stoppedSilent") {
        text = run(3, s.lineKey("p_rgh")) + "Removed before the run from t = 0 s:\n- 3 time folders (0.01 … 0.03)\n"
               + RunLogReader::stoppedReport("tiDlox") + "\n";
    } else if (log == "nineSteps") {
        text = run(9, s.lineKey("p_rgh"));
    } else {
        for (const QString &file : log.split(' ', Qt::SkipEmptyParts))
            text += GoldenFile::read((file == "interFoam.log" ? QStringLiteral(TIDLOX_TEST_DATA_DIR "/project/runlog/") : DataDir) + file);
    }
    if (!text.isEmpty())
        QVERIFY(GoldenFile::write(s.f.project->pathFileExecLog(), text));
    s.openPerformance();
    QTRY_COMPARE(ChartDump::laidOutTexts(s.chart(DeltaT)).value(0), deltaT);
    QTRY_COMPARE(ChartDump::laidOutTexts(s.chart(RunTime)).value(0), runTime);
    s.openResiduals();
    QTRY_COMPARE(ChartDump::laidOutTexts(s.chart(Residuals)).value(0), residuals);
}

void tst_NumericalSimulation::residualChartFields_data()
{
    QTest::addColumn<bool>("residualsOn");
    QTest::addColumn<QString>("momentumPredictor");
    QTest::addColumn<QString>("space");
    QTest::addColumn<QString>("series");
    QTest::newRow("3D, residuals, predictor") << true << "yes" << "3D" << "p_rgh Ux Uz Uy";
    QTest::newRow("2D, residuals, predictor") << true << "yes" << "2D" << "p_rgh Ux Uz";
    QTest::newRow("predictor off") << true << "no" << "3D" << "p_rgh";
    QTest::newRow("residuals off") << false << "yes" << "3D" << "p_rgh";
}

// The residuals switch comes from the Parameters page as saved, the momentum
// predictor from fvSolution and the space from the project: the chart draws
// the fields the solver prints, p_rgh first.
void tst_NumericalSimulation::residualChartFields()
{
    QFETCH(bool, residualsOn);
    QFETCH(QString, momentumPredictor);
    QFETCH(QString, space);
    QFETCH(QString, series);
    Sim s;
    QVERIFY(s.ready);
    if (residualsOn) {
        s.openParameters();
        QVERIFY(s.f.clickCheck("residuals"));
        s.panel->saveRow();
        QVERIFY(s.f.project->controlDict->functions().residualsOn);
    }
    QVERIFY(s.writeSolvers());
    const QString fvSolution = s.f.read("system/fvSolution")
                                   .replace(QRegularExpression("momentumPredictor( +)no;"),
                                            "momentumPredictor\\1" + momentumPredictor + ";");
    QVERIFY(GoldenFile::write(s.f.path("system/fvSolution"), fvSolution));
    QCOMPARE(s.f.project->fvSolution->load(), 0);
    s.f.project->loadSpaceMesh(space, false);
    QVERIFY(GoldenFile::write(s.f.project->pathFileExecLog(), run(3, s.lineKey("p_rgh"), s.lineKey("U"))));

    s.openResiduals();
    QStringList names;
    for (const QAbstractSeries *drawn : s.chart(Residuals)->chart()->series())
        names.append(drawn->name());
    QCOMPARE(names.join(' '), series);
    QCOMPARE(s.chart(Residuals)->chart()->legend()->isVisible(), series != "p_rgh");
    const QString dump = s.dump(Residuals);
    if (series.contains("Uz"))
        QVERIFY2(dump.contains("Uz: (0.01,0.01) (0.02,0.02) (0.03,0.03)"), qPrintable(dump));
}

void tst_NumericalSimulation::chartPagesFollowARun_data()
{
    QTest::addColumn<bool>("stopped");
    QTest::newRow("run ends") << false;
    QTest::newRow("run stopped") << true;
}

// The Residuals page is open before the run, with nothing to draw: the run's
// ticks add its chart and grow it. Performance opened during the run follows
// too, and is drawn once more as the run ends or is stopped.
void tst_NumericalSimulation::chartPagesFollowARun()
{
    QFETCH(bool, stopped);
    QTemporaryDir tools;
    const QString openFoam = tools.filePath("open foam");
    QVERIFY(StandInOpenFoam::write(openFoam, {}));
    Sim s(openFoam);
    QVERIFY(s.ready);
    QVERIFY(s.writeSolvers());
    // The solver prints the pressure with the key of the project's own fvSolution.
    QVERIFY(StandInOpenFoam::write(openFoam, {{"tiDlox", standInSolver(s.lineKey("p_rgh"))}}));
    QVERIFY(GoldenFile::write(s.f.path("hold"), "x"));

    s.openResiduals();
    QCOMPARE(s.points(Residuals), 0);
    QTest::mouseClick(s.f.ui->btnExecRun, Qt::LeftButton);
    QVERIFY(s.f.project->running);
    QVERIFY(s.f.ui->dockWidgetBtns->isEnabled());
    QVERIFY(s.f.ui->btnExecStopSimulation->isEnabled());
    QVERIFY(!s.f.ui->btnExecRun->isEnabled());
    QVERIFY(!s.f.ui->btnExecDecomposePar->isEnabled());
    QVERIFY(!s.f.ui->btnSave->isEnabled());
    QVERIFY(s.panel->isChartTimerActive());

    QTRY_VERIFY_WITH_TIMEOUT(s.points(Residuals) >= 2, FollowTimeoutMs);
    const int first = s.points(Residuals);
    QVERIFY(first >= 2);
    QTRY_VERIFY_WITH_TIMEOUT(s.points(Residuals) > first, FollowTimeoutMs);

    s.openPerformance();
    QVERIFY(s.panel->isChartTimerActive());
    const int opened = s.points(DeltaT);
    QVERIFY(opened >= 2);
    QTRY_VERIFY_WITH_TIMEOUT(s.points(DeltaT) > opened, FollowTimeoutMs);

    if (stopped)
        QVERIFY(s.panel->executeFuncionsFOAM(CodeExec.stopSimulation));
    else
        QVERIFY(QFile::remove(s.f.path("hold")));
    QVERIFY(QTest::qWaitFor([&s] { return !s.panel->isStepRunning(); }, 20000));
    QVERIFY(!s.panel->isChartTimerActive());
    QVERIFY(!s.f.project->running);
    // Every step the log holds is drawn, those written while the stop took effect too.
    QCOMPARE(s.points(DeltaT), s.timeLines());
    QCOMPARE(s.points(RunTime), s.points(DeltaT));
    QVERIFY(s.f.ui->btnExecRun->isEnabled());
    QCOMPARE(s.f.messages.texts(MessageSink::Critical), QStringList());
}

void tst_NumericalSimulation::chartLinesKeepToTheirSamples_data()
{
    QTest::addColumn<QSize>("window");
    QTest::newRow("1920 x 1080") << QSize(1920, 1080);
    QTest::newRow("1366 x 768") << QSize(1366, 768);
}

// Residuals of 1e-3 and 1e-6 in turn: no series goes below its lowest
// sample (straight lines) and the axis stays at zero or above; the residual
// chart spans all its fields, the run-time chart its own series.
void tst_NumericalSimulation::chartLinesKeepToTheirSamples()
{
    QFETCH(QSize, window);
    Sim s;
    QVERIFY(s.ready);
    s.f.window->resize(window);
    QVERIFY(s.chartVelocity());
    QVERIFY(GoldenFile::write(s.f.project->pathFileExecLog(), jumpyRun(s.lineKey("p_rgh"), s.lineKey("U"))));
    s.openResiduals();
    QString text = ChartDump::ranges(s.chart(Residuals));
    s.openPerformance();
    text += ChartDump::ranges(s.chart(DeltaT)) + ChartDump::ranges(s.chart(RunTime));
    COMPARE_GOLDEN_FILE(text, DataDir + "chartRanges.expected");
}

void tst_NumericalSimulation::runTimeChartOfOneClockTime_data()
{
    QTest::addColumn<QList<int>>("clock");
    QTest::addColumn<QString>("expected");
    QTest::newRow("every ClockTime 0 s")
        << QList<int>{0, 0, 0}
        << "<center>View ExecutionClock<br>every ClockTime of the log is 0 s: OpenFOAM counts it in whole "
           "seconds</center>\n  ExecutionTime of the run line 3 points, 0.05..0.15\n"
           "  ExecutionTime = ClockTime line 3 points, 0..0\n  axes x -0.5..0.5, y 0.0495..0.1505\n";
    QTest::newRow("every ClockTime 3 s")
        << QList<int>{3, 3, 3}
        << "<center>View ExecutionClock<br>every ClockTime of the log is 3 s: OpenFOAM counts it in whole "
           "seconds</center>\n  ExecutionTime of the run line 3 points, 0.05..0.15\n"
           "  ExecutionTime = ClockTime line 3 points, 3..3\n  axes x 2.5..3.5, y 0.0495..0.1505\n";
    QTest::newRow("ClockTimes that differ")
        << QList<int>{0, 0, 1}
        << "View ExecutionClock\n  ExecutionTime of the run line 3 points, 0.05..0.15\n"
           "  ExecutionTime = ClockTime line 3 points, 0..1\n  axes x 0..1, y 0.0495..0.1505\n";
}

// A run shorter than a second logs every ClockTime as 0 s (OpenFOAM counts
// whole seconds): the chart was drawn empty, without a line or an x label.
// Its points now stand in a column on an axis a unit wide, and the title says why.
void tst_NumericalSimulation::runTimeChartOfOneClockTime()
{
    QFETCH(QList<int>, clock);
    QFETCH(QString, expected);
    Sim s;
    QVERIFY(s.ready);
    QString log = QStringLiteral("Exec   : tiDlox\nStarting time loop\n\n");
    for (int i = 0; i < clock.size(); ++i)
        log += QStringLiteral("deltaT = 0.01\nTime = %1\n\nExecutionTime = %2 s  ClockTime = %3 s\n\n")
                   .arg(0.01 * (i + 1))
                   .arg(0.05 * (i + 1))
                   .arg(clock.at(i));
    QVERIFY(GoldenFile::write(s.f.project->pathFileExecLog(), log + QStringLiteral("End\n")));
    s.openPerformance();
    COMPARE_TEXT(ChartDump::ranges(s.chart(RunTime)), expected);
    auto *times = qobject_cast<QCategoryAxis *>(s.chart(RunTime)->chart()->axes(Qt::Horizontal).value(0));
    QVERIFY(times);
    QTRY_VERIFY(times->categoriesLabels().size() >= 2);
}

// A log read in slices of 60 kB, the charts filling in between them, ends
// with exactly the points of charts read at once; 7,000 steps are more than
// a series keeps on a screen 1,600 pixels wide, so the series are thinned
// while the slices come in.
void tst_NumericalSimulation::slicesGiveTheWholeReading()
{
    QString whole;
    for (const qint64 slice : {qint64(-1), qint64(60000)}) {
        Sim s;
        QVERIFY(s.ready);
        QVERIFY(s.chartVelocity());
        QVERIFY(GoldenFile::write(s.f.project->pathFileExecLog(), run(7000, s.lineKey("p_rgh"), s.lineKey("U"))));
        if (slice > 0)
            s.panel->setSliceBytes(slice);
        QString drawn;
        for (const bool residuals : {true, false}) {
            if (residuals)
                s.openResiduals();
            else
                s.openPerformance();
            if (slice > 0 && residuals)
                QVERIFY2(s.panel->isFilling(), "the first slice leaves log to read");
            QTRY_VERIFY_WITH_TIMEOUT(!s.panel->isFilling(), 60000);
        }
        // The Performance page reads on from where the Residuals page left off.
        drawn += ChartDump::exactPoints(s.chart(DeltaT)) + ChartDump::exactPoints(s.chart(RunTime));
        s.openResiduals();
        drawn += ChartDump::exactPoints(s.chart(Residuals));
        if (slice < 0)
            whole = drawn;
        else
            QCOMPARE(drawn, whole);
        QVERIFY(!drawn.contains("no chart"));
    }
}

void tst_NumericalSimulation::screenshot()
{
    // For looking at the pages: TIDLOX_SCREENSHOT_DIR=<folder> writes them.
    const QString folder = qEnvironmentVariable("TIDLOX_SCREENSHOT_DIR");
    if (folder.isEmpty())
        QSKIP("set TIDLOX_SCREENSHOT_DIR to write screenshots");
    Sim s;
    QVERIFY(s.ready);
    QVERIFY(s.writeSolvers());
    s.f.window->resize(1400, 900);
    s.openSimulation();
    QVERIFY(s.f.pickCombo("Execution Type", "Parallel"));
    QVERIFY(s.f.typeValue("Execution Type/Decompose X", "2"));
    QVERIFY(s.f.window->grab().save(QDir(folder).filePath("numsim-simulation-page.png")));
    s.openParameters();
    QVERIFY(s.f.window->grab().save(QDir(folder).filePath("numsim-parameters-page.png")));

    QString log = "Exec   : tiDlox\nStarting time loop\n";
    for (int i = 1; i <= 400; ++i)
        log += QStringLiteral("deltaT = %1\nTime = %2\n%3  Solving for p_rgh, Initial residual = %4, Final "
                              "residual = 1e-08, No Iterations 2\nExecutionTime = %5 s  ClockTime = %6 s\n")
                   .arg(0.001 + 0.0005 * std::sin(i * 0.05))
                   .arg(i * 0.001)
                   .arg(s.lineKey("p_rgh"))
                   .arg(0.01 / (1 + i % 17))
                   .arg(i * 0.8)
                   .arg(i);
    QVERIFY(GoldenFile::write(s.f.project->pathFileExecLog(), log));
    s.openPerformance();
    QVERIFY(s.f.window->grab().save(QDir(folder).filePath("numsim-performance-page.png")));
    s.openResiduals();
    QVERIFY(s.f.window->grab().save(QDir(folder).filePath("numsim-residuals-page.png")));
}

QTEST_MAIN(tst_NumericalSimulation)
#include "tst_NumericalSimulation.moc"
