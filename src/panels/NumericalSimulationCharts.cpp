// The Numerical Simulation panel's chart pages: time step and run time
// (Performance), initial residuals (Residuals), read from the run log and
// following a run in progress.

#include "NumericalSimulation.h"

#include "FileControlDict.h"
#include "FileFvSolution.h"
#include "FileTurbulenceProperties.h"
#include "LiveChart.h"
#include "MainTIDLOXForm.h"
#include "NumberText.h"
#include "ProcessProject.h"
#include "ResidualChartFields.h"
#include "SharedConstants.h"
#include "WorkflowPage.h"

#include <QGridLayout>
#include <QVBoxLayout>
#include <QtCharts/QChartView>

#include <algorithm>

namespace {

// A run-chart tick: often enough to follow a run, rarely enough to cost nothing.
const double ChartTickSeconds = 2;
const QString ViewPrefix = QStringLiteral("View ");
const QString TimeTitle = QStringLiteral("Time (s)");
// The run-time chart's legend says which line is the run and which the
// reference, in the words of the log's "ExecutionTime = ... ClockTime = ..." lines.
const QString RunTimeLegend = QStringLiteral("ExecutionTime of the run");
const QString ClockLineLegend = QStringLiteral("ExecutionTime = ClockTime");

// Samples a series takes per slice, so that a chart of a long run that was
// read before also fills in slices.
constexpr int SamplesPerSlice = 1 << 18;

// A series a chart can draw has two points or more.
bool drawable(const ChartSeries &series)
{
    return series.size() >= 2;
}

/// A chart page's box: one vertical column of charts.
QWidget *chartBox(const QString &objectName, const QList<QWidget *> &charts)
{
    auto *box = new QWidget;
    box->setObjectName(objectName);
    auto *column = new QVBoxLayout(box);
    for (QWidget *chart : charts)
        column->addWidget(chart);
    return box;
}

} // namespace

// --- pages -------------------------------------------------------------------------------

QLayout *NumericalSimulation::createForm_Performance()
{
    QGridLayout *grid = openPage(WorkflowPage::Performance, QStringLiteral("View Performance"), false);
    readLogSlice();
    grid->addWidget(createPlot_Permormance(), 1, 0);
    // The rest of a long log once the page is in place.
    if (sliceLeft)
        fillInSlices([this] { return performanceSlice(); }, false);
    if (project->running)
        startChartTimer(ChartTickSeconds, [this] { slotUpdatePerformance(); });
    return grid;
}

QLayout *NumericalSimulation::createForm_Residuals()
{
    QGridLayout *grid = openPage(WorkflowPage::Residuals, QStringLiteral("View Residuals"), false);
    readLogSlice();
    grid->addWidget(createPlot_Residuals(), 1, 0);
    if (sliceLeft)
        fillInSlices([this] { return residualsSlice(); }, false);
    if (project->running)
        startChartTimer(ChartTickSeconds, [this] { slotUpdateResiduals(); });
    return grid;
}

void NumericalSimulation::followRun()
{
    if (!project->running)
        return;
    if (pageWidget(ObjectNames.widgetPermormance))
        startChartTimer(ChartTickSeconds, [this] { slotUpdatePerformance(); });
    else if (pageWidget(ObjectNames.widgetResiduals))
        startChartTimer(ChartTickSeconds, [this] { slotUpdateResiduals(); });
}

QWidget *NumericalSimulation::pageWidget(const QString &objectName) const
{
    return ui->widgetInputData->findChild<QWidget *>(objectName);
}

// --- series ------------------------------------------------------------------------------

const ChartSeries *NumericalSimulation::residualSeries(const QString &field, QString solverName) const
{
    if (!project->fvSolution)
        return nullptr;
    if (solverName.isEmpty())
        solverName = field;
    return runLog.residualSeries(field, residualLineKey(project->fvSolution->getTypeFvSolution(solverName)));
}

QList<ResidualChartField> NumericalSimulation::residualFields() const
{
    ResidualChartSettings settings;
    if (project->controlDict && project->fvSolution && project->turbulenceProperties)
        settings = ResidualChartSettings::fromCase(*project->controlDict, *project->fvSolution,
                                                   *project->turbulenceProperties, project->spaceMesh());
    return residualChartFields(settings);
}

void NumericalSimulation::readLogSlice()
{
    // A run begins at its solver's banner.
    if (project->controlDict)
        runLog.setSolver(project->controlDict->application());
    readSlice([this](qint64 bytes) { runLog.update(bytes); }, [this] { return runLog.hasUnread(); });
    sliceLeft = runLog.hasUnread();
}

bool NumericalSimulation::extendChart(QWidget *chart, const QString &name, const ChartSeries &series, bool inRange)
{
    LiveChart *live = LiveChart::of(chart);
    if (!live)
        return false;
    live->follow(runLog.generation());
    sliceLeft = live->extend(name, series.x.constData(), series.y.constData(), series.size(), SamplesPerSlice,
                             inRange)
                || sliceLeft;
    return true;
}

// --- building the charts -------------------------------------------------------------

QWidget *NumericalSimulation::createPlot_Permormance()
{
    return chartBox(ObjectNames.widgetPermormance, {createPlot_DeltaT(), createPlot_ExecutionClock()});
}

QWidget *NumericalSimulation::createPlot_DeltaT()
{
    QWidget *chart = LiveChart::createView(keyDeltaT, ViewPrefix + keyDeltaT, TimeTitle, QStringLiteral("deltaT (s)"));
    updatePlot_DeltaT(chart);
    return chart;
}

QWidget *NumericalSimulation::createPlot_ExecutionClock()
{
    QWidget *chart = LiveChart::createView(nameRealExecutionClock, ViewPrefix + nameExecutionClock,
                                           QStringLiteral("ClockTime (s)"), QStringLiteral("ExecutionTime (s)"));
    updatePlot_ExecutionClock(chart);
    return chart;
}

QWidget *NumericalSimulation::createPlot_Residuals()
{
    return chartBox(ObjectNames.widgetResiduals, {createResidualChart()});
}

QWidget *NumericalSimulation::createResidualChart()
{
    // "p_rgh" makes the chart, the other fields join it.
    const QList<ResidualChartField> fields = residualFields();
    QWidget *chart = createPlot_Residuals_Item(fields.first().field, fields.first().solverBlock, nullptr);
    updatePlot_Residuals(chart);
    return chart;
}

QWidget *NumericalSimulation::createPlot_Residuals_Item(const QString &field, const QString &solverName,
                                                        QWidget *chart)
{
    static const ChartSeries none;
    const ChartSeries *series = residualSeries(field, solverName);
    if (!chart) {
        chart = LiveChart::createView(field, ViewPrefix + field, TimeTitle, QStringLiteral("Initial residual"));
        chart->setObjectName(ObjectNames.resultSerie + nameResiduals);
    }
    // A field not printed yet keeps its place among the series all the same.
    extendChart(chart, field, series ? *series : none);
    return chart;
}

QString NumericalSimulation::lacking(const ChartSeries &series, const QString &none) const
{
    // Said once the log is read to its end.
    if (sliceLeft || drawable(series))
        return QString();
    if (runLog.runs() == 0)
        return QStringLiteral("No solver run in the run log yet");
    if (runLog.steps() == 0) {
        return runLog.runUnderWay() ? QStringLiteral("The latest run has printed no time step yet")
                                    : QStringLiteral("The latest run ended before its first time step");
    }
    if (runLog.steps() == 1)
        return QStringLiteral("The latest run printed one time step<br>(t = ") + NumberText::toText(runLog.lastTime())
               + QStringLiteral(" s): a line needs two");
    if (series.size() == 1)
        return QStringLiteral("One point so far (t = ") + NumberText::toText(series.x.first())
               + QStringLiteral(" s):<br>a line needs two");
    return none;
}

// --- the live refresh ------------------------------------------------------------------

void NumericalSimulation::slotUpdatePerformance()
{
    // A fill under way reads what the run adds as well.
    if (!isFilling())
        fillInSlices([this] { return performanceSlice(); });
}

void NumericalSimulation::slotUpdateResiduals()
{
    if (!isFilling())
        fillInSlices([this] { return residualsSlice(); });
}

bool NumericalSimulation::performanceSlice()
{
    // Another page is open: the fill ends.
    if (!pageWidget(ObjectNames.widgetPermormance))
        return false;
    readLogSlice();
    if (QWidget *chart = pageWidget(ObjectNames.resultSerie + keyDeltaT))
        updatePlot_DeltaT(chart);
    if (QWidget *chart = pageWidget(ObjectNames.resultSerie + nameRealExecutionClock))
        updatePlot_ExecutionClock(chart);
    reportSkippedFiles(runLog.skippedFiles());
    return sliceLeft;
}

bool NumericalSimulation::residualsSlice()
{
    if (!pageWidget(ObjectNames.widgetResiduals))
        return false;
    readLogSlice();
    if (QWidget *chart = pageWidget(ObjectNames.resultSerie + nameResiduals))
        updatePlot_Residuals(chart);
    reportSkippedFiles(runLog.skippedFiles());
    return sliceLeft;
}

void NumericalSimulation::updatePlot_DeltaT(QWidget *chart)
{
    if (!extendChart(chart, keyDeltaT, runLog.deltaT()))
        return;
    LiveChart::setTitle(chart, ViewPrefix + keyDeltaT,
                        lacking(runLog.deltaT(), QStringLiteral("The latest run printed no time step size:<br>"
                                                                "with adjustTimeStep off it stays deltaT")));
    LiveChart::of(chart)->drawAfterSlice(sliceLeft);
}

void NumericalSimulation::updatePlot_ExecutionClock(QWidget *chart)
{
    const ChartSeries &clock = runLog.executionClock();
    if (!extendChart(chart, RunTimeLegend, clock))
        return;
    // OpenFOAM counts ClockTime in whole seconds: the steps of a short run
    // all stand at one ClockTime, in a column rather than along a line.
    const QString title = ViewPrefix + nameExecutionClock;
    const bool oneClockTime = drawable(clock) && std::all_of(clock.x.cbegin(), clock.x.cend(), [&clock](double x) {
        return x == clock.x.first();
    });
    LiveChart::setTitle(chart, title,
                        oneClockTime ? QStringLiteral("every ClockTime of the log is ") + NumberText::toText(clock.x.first())
                                           + QStringLiteral(" s: OpenFOAM counts it in whole seconds")
                                     : lacking(clock, QStringLiteral("The latest run printed no ExecutionTime line")));
    // Where run time equals wall-clock time: drawn beside the series, outside its range.
    extendChart(chart, ClockLineLegend, ChartSeries{clock.x, clock.x}, false);
    LiveChart::of(chart)->drawAfterSlice(sliceLeft);
}

void NumericalSimulation::updatePlot_Residuals(QWidget *chart)
{
    const QList<ResidualChartField> fields = residualFields();
    for (int i = 0; i < fields.size(); ++i)
        updatePlot_Residuals_Item(fields.at(i).field, fields.at(i).solverBlock, chart, i == 0);
    LiveChart *live = LiveChart::of(chart);
    if (!live)
        return;
    // The chart stands on "p_rgh": what it lacks is said of it.
    static const ChartSeries none;
    const ChartSeries *first = residualSeries(fields.first().field, fields.first().solverBlock);
    QStringList notes{lacking(first ? *first : none, QStringLiteral("The latest run printed no initial<br>residual of ")
                                                         + fields.first().field + QStringLiteral(" at or below 0.5"))};
    for (const ResidualChartField &field : fields)
        notes.append(leftOutNote(field));
    notes.removeAll(QString());
    LiveChart::setTitle(chart, ViewPrefix + fields.first().field, notes.join(QStringLiteral("<br>")));
    live->drawAfterSlice(sliceLeft);
}

QString NumericalSimulation::leftOutNote(const ResidualChartField &field) const
{
    if (!project->fvSolution)
        return QString();
    const RunLogReader::LeftOut left = runLog.leftOut(
        field.field, residualLineKey(project->fvSolution->getTypeFvSolution(field.solverBlock)));
    // The chart keeps to residuals up to the limit: what it leaves out is counted.
    const QString above = QStringLiteral("above ") + NumberText::toText(RunLogReader::LargestResidual);
    const QString notNumbers = QStringLiteral("not numbers");
    QString why;
    if (left.aboveLimit > 0 && left.notNumber > 0)
        why = QStringLiteral("%1 %2, %3 %4").arg(left.aboveLimit).arg(above).arg(left.notNumber).arg(notNumbers);
    else if (left.aboveLimit > 0)
        why = above;
    else if (left.notNumber > 0)
        why = notNumbers;
    else
        return QString();
    return field.field + QStringLiteral(": %1 of %2 values not drawn (").arg(left.aboveLimit + left.notNumber).arg(left.steps)
           + why + QLatin1Char(')');
}

bool NumericalSimulation::updatePlot_Residuals_Item(const QString &field, const QString &solverName, QWidget *chart,
                                                    bool first)
{
    Q_UNUSED(first) // every field keeps its place on the chart, "p_rgh" first
    static const ChartSeries none;
    const ChartSeries *series = residualSeries(field, solverName);
    extendChart(chart, field, series ? *series : none);
    return series && drawable(*series);
}
