// The Numerical Simulation panel's chart pages: time step and run time
// (Performance), initial residuals (Residuals), read from the run log and
// following a run in progress.

#include "NumericalSimulation.h"

#include "FileControlDict.h"
#include "FileFvSolution.h"
#include "FileTurbulenceProperties.h"
#include "LiveChart.h"
#include "MainTIDLOXForm.h"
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

/// A chart page's box: one vertical column of charts (or of empty widgets
/// holding their place until their series can be drawn).
QWidget *chartBox(const QString &objectName, const QList<QWidget *> &charts)
{
    auto *box = new QWidget;
    box->setObjectName(objectName);
    auto *column = new QVBoxLayout(box);
    for (QWidget *chart : charts)
        column->addWidget(chart);
    return box;
}

/// Puts \a chart in place of the \a index-th widget of \a box; false (and
/// \a chart deleted) when it is no chart yet.
bool placeChart(QWidget *box, int index, QWidget *chart)
{
    QLayoutItem *item = box && box->layout() ? box->layout()->itemAt(index) : nullptr;
    if (!item || !item->widget() || chart->objectName().isEmpty()) {
        delete chart;
        return false;
    }
    QWidget *placeholder = item->widget();
    delete box->layout()->replaceWidget(placeholder, chart);
    delete placeholder;
    return true;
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
    if (!drawable(runLog.deltaT()))
        return new QWidget;
    QWidget *chart = LiveChart::createView(keyDeltaT, ViewPrefix + keyDeltaT, TimeTitle, QStringLiteral("deltaT (s)"));
    updatePlot_DeltaT(chart);
    return chart;
}

QWidget *NumericalSimulation::createPlot_ExecutionClock()
{
    if (!drawable(runLog.executionClock()))
        return new QWidget;
    QWidget *chart = LiveChart::createView(nameRealExecutionClock, ViewPrefix + nameExecutionClock,
                                           QStringLiteral("ClockTime (s)"), QStringLiteral("ExecutionTime (s)"));
    updatePlot_ExecutionClock(chart);
    return chart;
}

QWidget *NumericalSimulation::createPlot_Residuals()
{
    QWidget *chart = createResidualChart();
    return chartBox(ObjectNames.widgetResiduals, {chart ? chart : new QWidget});
}

QWidget *NumericalSimulation::createResidualChart()
{
    const QList<ResidualChartField> fields = residualFields();
    // "p_rgh" makes the chart; without it the other fields are not drawn.
    QWidget *chart = createPlot_Residuals_Item(fields.first().field, fields.first().solverBlock, nullptr);
    if (!chart)
        return nullptr;
    for (int i = 1; i < fields.size(); ++i)
        createPlot_Residuals_Item(fields.at(i).field, fields.at(i).solverBlock, chart);
    LiveChart::of(chart)->drawAfterSlice(sliceLeft);
    return chart;
}

QWidget *NumericalSimulation::createPlot_Residuals_Item(const QString &field, const QString &solverName,
                                                        QWidget *chart)
{
    static const ChartSeries none;
    const ChartSeries *series = residualSeries(field, solverName);
    if (chart) {
        // A field not printed yet keeps its place among the series all the same.
        extendChart(chart, field, series ? *series : none);
        return chart;
    }
    if (!series || !drawable(*series))
        return nullptr;
    QWidget *made = LiveChart::createView(field, ViewPrefix + field, TimeTitle, QStringLiteral("Initial residual"));
    made->setObjectName(ObjectNames.resultSerie + nameResiduals);
    extendChart(made, field, *series);
    return made;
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
    QWidget *box = pageWidget(ObjectNames.widgetPermormance);
    if (!box)
        return false;
    readLogSlice();
    if (QWidget *chart = pageWidget(ObjectNames.resultSerie + keyDeltaT))
        updatePlot_DeltaT(chart);
    else
        placeChart(box, 0, createPlot_DeltaT());
    if (QWidget *chart = pageWidget(ObjectNames.resultSerie + nameRealExecutionClock))
        updatePlot_ExecutionClock(chart);
    else
        placeChart(box, 1, createPlot_ExecutionClock());
    reportSkippedFiles(runLog.skippedFiles());
    return sliceLeft;
}

bool NumericalSimulation::residualsSlice()
{
    QWidget *box = pageWidget(ObjectNames.widgetResiduals);
    if (!box)
        return false;
    readLogSlice();
    if (QWidget *chart = pageWidget(ObjectNames.resultSerie + nameResiduals))
        updatePlot_Residuals(chart);
    else if (QWidget *chart = createResidualChart())
        placeChart(box, 0, chart);
    reportSkippedFiles(runLog.skippedFiles());
    return sliceLeft;
}

void NumericalSimulation::updatePlot_DeltaT(QWidget *chart)
{
    if (extendChart(chart, keyDeltaT, runLog.deltaT()))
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
                        oneClockTime ? QStringLiteral("every ClockTime of the log is ")
                                           + QString::number(clock.x.first(), 'g', 6)
                                           + QStringLiteral(" s: OpenFOAM counts it in whole seconds")
                                     : QString());
    // Where run time equals wall-clock time: drawn beside the series, outside its range.
    extendChart(chart, ClockLineLegend, ChartSeries{clock.x, clock.x}, false);
    LiveChart::of(chart)->drawAfterSlice(sliceLeft);
}

void NumericalSimulation::updatePlot_Residuals(QWidget *chart)
{
    const QList<ResidualChartField> fields = residualFields();
    for (int i = 0; i < fields.size(); ++i)
        updatePlot_Residuals_Item(fields.at(i).field, fields.at(i).solverBlock, chart, i == 0);
    if (LiveChart *live = LiveChart::of(chart))
        live->drawAfterSlice(sliceLeft);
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
