// The simulation panel with Debian's real OpenFOAM: the test case run from
// the action bar, serial and on two subdomains after decomposePar, while the
// Residuals page and then the Performance page follow the run; and the
// residual chart of a received turbulent case, one series per field.

#include "FileControlDict.h"
#include "GoldenFile.h"
#include "MainTIDLOXForm.h"
#include "NumericalSetup.h"
#include "NumericalSimulation.h"
#include "OpenFoamCase.h"
#include "PanelFixture.h"
#include "ProcessProject.h"
#include "SharedConstants.h"

#include <QDir>
#include <QPushButton>
#include <QRegularExpression>
#include <QtCharts/QChart>
#include <QtCharts/QChartView>
#include <QtCharts/QXYSeries>
#include <QtTest>

using namespace QtCharts;

namespace {

const int StepTimeoutMs = 240000;
// Two chart ticks and a margin.
const int FollowTimeoutMs = 10000;
const QString Residuals = QStringLiteral("ResultSerieresiduals");
const QString DeltaT = QStringLiteral("ResultSeriedeltaT");
const QString RunTime = QStringLiteral("ResultSerieReal ExecutionClock");

QVector<QPointF> pointsOf(const PanelFixture &f, const QString &chartName, int seriesIndex = 0)
{
    const auto *view = f.ui->widgetInputData->findChild<QChartView *>(chartName);
    const auto *series = view ? qobject_cast<QXYSeries *>(view->chart()->series().value(seriesIndex)) : nullptr;
    return series ? series->pointsVector() : QVector<QPointF>();
}

/// What the log's last run says, read here with a regular expression: the
/// time of each step, and the times of the steps whose first pressure
/// solution starts at a residual of at most 0.5.
struct RunInLog
{
    explicit RunInLog(const QString &log)
    {
        const QString run = log.mid(log.lastIndexOf(QStringLiteral("Starting time loop")));
        const QStringList parts = run.split(QRegularExpression(QStringLiteral("\nTime = ")));
        const QRegularExpression pressure(QStringLiteral("Solving for p_rgh, Initial residual = ([^,]+),"));
        for (int i = 1; i < parts.size(); ++i) {
            const double time = parts.at(i).section('\n', 0, 0).toDouble();
            times.append(time);
            const QRegularExpressionMatch first = pressure.match(parts.at(i));
            if (first.hasMatch() && first.captured(1).toDouble() <= 0.5)
                pressureTimes.append(time);
        }
    }
    QList<double> times;
    QList<double> pressureTimes;
};

QList<double> xOf(const QVector<QPointF> &points)
{
    QList<double> x;
    for (const QPointF &p : points)
        x.append(p.x());
    return x;
}

bool waitForEnd(const ClassProcess *panel)
{
    return QTest::qWaitFor([panel] { return !panel->isStepRunning(); }, StepTimeoutMs);
}

} // namespace

class tst_NumericalSimulationOpenFoam : public QObject
{
    Q_OBJECT

private slots:
    void chartsFollowARealRun_data();
    void chartsFollowARealRun();
    void residualChartOfAReceivedSmoothSolverCase();
    void simpleCutOfAReceivedCaseDecomposes();
};

void tst_NumericalSimulationOpenFoam::chartsFollowARealRun_data()
{
    QTest::addColumn<bool>("parallel");
    QTest::newRow("serial") << false;
    QTest::newRow("two subdomains") << true;
}

void tst_NumericalSimulationOpenFoam::chartsFollowARealRun()
{
    QFETCH(bool, parallel);
    PanelFixture f(false);
    QVERIFY(f.createProject());
    QVERIFY(OpenFoamCase::writeBaseCaseAsProject(f.folder));
    // Long enough for a few chart ticks: 800 steps of 5 ms on 7,200 cells,
    // about 10 s on one core.
    QVERIFY(OpenFoamCase::replaceInFile(f.path("system/blockMeshDict"), "(20 1 10)", "(120 1 60)"));
    const QString controlDict = f.path("system/controlDict");
    QVERIFY(OpenFoamCase::replaceInFile(controlDict, "application     interFoam;", "application     tiDlox;"));
    QVERIFY(OpenFoamCase::replaceInFile(controlDict, "endTime         0.05;", "endTime         4;"));
    QVERIFY(OpenFoamCase::replaceInFile(controlDict, "maxDeltaT       1;", "maxDeltaT       0.005;"));
    QVERIFY(OpenFoamCase::replaceInFile(controlDict, "writeInterval   0.05;", "writeInterval   1;"));
    QVERIFY(f.openProject());
    f.project->setMapBoundaryName_static("inlet", "outlet", "front", "back", "bottom", "top");
    auto *panel = f.makePanel<NumericalSimulation>();
    QObject::connect(f.ui->btnExecRun, &QPushButton::clicked, panel, &NumericalSimulation::on_btnExecRun_clicked);
    QObject::connect(f.ui->btnExecDecomposePar, &QPushButton::clicked, panel,
                     &NumericalSimulation::on_btnExecDecomposePar_clicked);
    for (const QString &step : {CodeExec.blockMesh, CodeExec.setFields}) {
        QVERIFY(panel->executeFuncionsFOAM(step));
        QVERIFY(waitForEnd(panel));
    }

    if (parallel) {
        f.showPage(panel->createForm_Simulation());
        QVERIFY(f.pickCombo("Execution Type", "Parallel"));
        QVERIFY(f.typeValue("Execution Type/Decompose X", "2"));
        QVERIFY(f.typeValue("Execution Type/Decompose Y", "1"));
        QVERIFY(f.typeValue("Execution Type/Decompose Z", "1"));
        panel->saveRow();
        QTest::mouseClick(f.ui->btnExecDecomposePar, Qt::LeftButton);
        QVERIFY(waitForEnd(panel));
        QVERIFY2(QFileInfo::exists(f.path("processor1/0/p_rgh")), qPrintable(f.read("TIDlox.log").right(3000)));
    }
    QCOMPARE(f.messages.texts(MessageSink::Critical), QStringList());

    f.showPage(panel->createForm_Residuals());
    QTest::mouseClick(f.ui->btnExecRun, Qt::LeftButton);
    QVERIFY(f.project->running);
    QTRY_VERIFY_WITH_TIMEOUT(pointsOf(f, Residuals).size() >= 2, FollowTimeoutMs);
    const int residualPoints = pointsOf(f, Residuals).size();
    QTRY_VERIFY_WITH_TIMEOUT(pointsOf(f, Residuals).size() > residualPoints, FollowTimeoutMs);

    f.showPage(panel->createForm_Performance());
    const int stepPoints = pointsOf(f, DeltaT).size();
    QVERIFY(panel->isStepRunning());
    QTRY_VERIFY_WITH_TIMEOUT(pointsOf(f, DeltaT).size() > stepPoints, FollowTimeoutMs);
    QVERIFY(waitForEnd(panel));
    const QString log = f.read("TIDlox.log");
    QVERIFY2(f.messages.texts(MessageSink::Critical).isEmpty(),
             qPrintable(f.messages.texts().join('\n') + log.right(3000)));
    QVERIFY2(log.contains(parallel ? "nProcs : 2" : "nProcs : 1"), qPrintable(log.right(3000)));

    // Drawn once more at the end: every step of the run, the last at endTime.
    const RunInLog run(log);
    QVERIFY(run.times.size() > 100);
    QCOMPARE(xOf(pointsOf(f, DeltaT)), run.times);
    QCOMPARE(run.times.last(), 4.0);
    QCOMPARE(pointsOf(f, RunTime).size(), run.times.size());

    f.showPage(panel->createForm_Residuals());
    QVERIFY(run.pressureTimes.size() > run.times.size() / 2);
    QCOMPARE(xOf(pointsOf(f, Residuals)), run.pressureTimes);
    QVERIFY(!panel->isChartTimerActive());
    qInfo("run of %d steps: %s", int(run.times.size()), qPrintable(log.section("ExecutionTime", -1).trimmed()));
}

// A kEpsilon case with the solver blocks of OpenFOAM's damBreak tutorial:
// smoothSolver for U, k and epsilon in one pattern block whose last field
// reads "epsilon).*", GAMG with a smoother for p_rgh. The untouched
// fvSolution page is saved first, as a user does; the solver then has to
// find every smoother where the file had it, and the chart a series for
// every field it draws.
void tst_NumericalSimulationOpenFoam::residualChartOfAReceivedSmoothSolverCase()
{
    PanelFixture f(false);
    QVERIFY(f.createProject());
    // The turbulence fields go into 0 first, so that they move to 0.orig with the base case's.
    QVERIFY(QDir(f.folder).mkpath("0"));
    QVERIFY(OpenFoamCase::writeRasFields(f.folder, false));
    QVERIFY(OpenFoamCase::writeBaseCaseAsProject(f.folder));
    QVERIFY(OpenFoamCase::writeRasProperties(f.folder, QStringLiteral("kEpsilon")));
    const QString fvSolution = f.path("system/fvSolution");
    QVERIFY(OpenFoamCase::replaceInFile(fvSolution, "\"(U|k|epsilon|omega).*\"", "\"(U|k|epsilon).*\""));
    QVERIFY(OpenFoamCase::replaceInFile(fvSolution,
                                        "    p_rgh\n    {\n        solver          PCG;\n"
                                        "        preconditioner  DIC;\n",
                                        "    p_rgh\n    {\n        solver          GAMG;\n"
                                        "        smoother        GaussSeidel;\n"));
    QVERIFY(OpenFoamCase::replaceInFile(fvSolution, "momentumPredictor no;", "momentumPredictor yes;"));
    const QString controlDict = f.path("system/controlDict");
    QVERIFY(OpenFoamCase::replaceInFile(controlDict, "application     interFoam;", "application     tiDlox;"));
    QVERIFY(OpenFoamCase::replaceInFile(controlDict, "endTime         0.05;", "endTime         0.1;"));
    QVERIFY(OpenFoamCase::replaceInFile(controlDict, "maxDeltaT       1;", "maxDeltaT       0.005;"));
    QVERIFY(f.openProject());
    f.project->setMapBoundaryName_static("inlet", "outlet", "front", "back", "bottom", "top");
    QCOMPARE(f.project->spaceMesh(), QStringLiteral("2D"));

    const QString received = f.read("system/fvSolution");
    auto *setup = f.makePanel<NumericalSetup>();
    f.showPage(setup->createForm_FvSolution());
    setup->saveRow();
    // An unedited save writes every byte as it was received, blank lines too.
    QCOMPARE(f.read("system/fvSolution"), received);

    auto *panel = f.makePanel<NumericalSimulation>();
    f.showPage(panel->createForm_Parameters());
    QVERIFY(f.clickCheck("residuals"));
    panel->saveRow();
    QVERIFY(f.project->controlDict->functions().residualsOn);
    for (const QString &step : {CodeExec.blockMesh, CodeExec.setFields, CodeExec.run}) {
        QVERIFY(panel->executeFuncionsFOAM(step));
        QVERIFY(waitForEnd(panel));
    }
    const QString log = f.read("TIDlox.log");
    QVERIFY2(f.messages.texts(MessageSink::Critical).isEmpty(),
             qPrintable(f.messages.texts().join('\n') + log.right(3000)));
    QVERIFY2(log.contains("\nEnd\n") && log.contains("smoothSolver:  Solving for k,"), qPrintable(log.right(3000)));

    f.showPage(panel->createForm_Residuals());
    const auto *view = f.ui->widgetInputData->findChild<QChartView *>(Residuals);
    QVERIFY(view);
    QStringList drawn;
    for (const QAbstractSeries *series : view->chart()->series()) {
        const int points = static_cast<const QXYSeries *>(series)->count();
        drawn.append(series->name() + (points > 0 ? QString() : QStringLiteral(" (empty)")));
    }
    QCOMPARE(drawn.join(' '), QStringLiteral("p_rgh Ux Uz k epsilon"));
}

// A decomposeParDict received as waveMakerPiston's, "method simple" with
// n (4 1 1): the pieces along x are set on the page, the count follows
// them, and decomposePar, which refuses any other count, cuts the mesh so.
void tst_NumericalSimulationOpenFoam::simpleCutOfAReceivedCaseDecomposes()
{
    PanelFixture f(false);
    QVERIFY(f.createProject());
    QVERIFY(OpenFoamCase::writeBaseCaseAsProject(f.folder));
    QVERIFY(GoldenFile::write(f.path("system/decomposeParDict"),
                              "FoamFile\n{\n    version     2.0;\n    format      ascii;\n    class       dictionary;\n"
                              "    object      decomposeParDict;\n}\n\nnumberOfSubdomains 4;\n\nmethod          simple;\n\n"
                              "coeffs\n{\n    n           (4 1 1);\n}\n"));
    QVERIFY(f.openProject());
    f.project->setMapBoundaryName_static("inlet", "outlet", "front", "back", "bottom", "top");
    auto *panel = f.makePanel<NumericalSimulation>();
    for (const QString &step : {CodeExec.blockMesh, CodeExec.setFields}) {
        QVERIFY(panel->executeFuncionsFOAM(step));
        QVERIFY(waitForEnd(panel));
    }
    f.showPage(panel->createForm_Simulation());
    QVERIFY(f.pickCombo("Execution Type", "Parallel"));
    QVERIFY(f.typeValue("Execution Type/Decompose X", "2"));
    panel->saveRow();
    QVERIFY(panel->executeFuncionsFOAM(CodeExec.decomposePar));
    QVERIFY(waitForEnd(panel));
    const QString log = f.read("TIDlox.log");
    QVERIFY2(f.messages.texts(MessageSink::Critical).isEmpty(),
             qPrintable(f.messages.texts().join('\n') + log.right(3000)));
    QVERIFY2(QFileInfo::exists(f.path("processor1/0/p_rgh")) && !QFileInfo::exists(f.path("processor2")),
             qPrintable(log.right(3000)));
    const QString written = f.read("system/decomposeParDict");
    QVERIFY2(written.contains("numberOfSubdomains 2;") && written.contains("n           (2 1 1);"), qPrintable(written));
}

QTEST_MAIN(tst_NumericalSimulationOpenFoam)
#include "tst_NumericalSimulationOpenFoam.moc"
