// The Numerical Simulation panel's chart pages: time step and run time
// (Performance), initial residuals (Residuals), read from the run log and
// following a run in progress.

#include "NumericalSimulation.h"

#include "FileControlDict.h"
#include "FileFvSolution.h"
#include "FileTurbulenceProperties.h"
#include "MainTIDLOXForm.h"
#include "ProcessProject.h"
#include "ResidualChartFields.h"
#include "SharedConstants.h"

#include <QGridLayout>
#include <QVBoxLayout>
#include <QtCharts/QChartView>

#include <algorithm>

namespace {

// A run-chart tick: often enough to follow a run, rarely enough to cost nothing.
const double ChartTickSeconds = 2;
const QString ViewPrefix = QStringLiteral("View ");
const QString TimeTitle = QStringLiteral("Time (s)");

struct Range {
    double minimum = 0.0;
    double maximum = 0.0;
};

Range rangeOf(const QList<double> &values)
{
    if (values.isEmpty())
        return {};
    const auto [low, high] = std::minmax_element(values.cbegin(), values.cend());
    return {*low, *high};
}

// A series the chart helpers can draw has two points or more.
bool drawable(const QList<double> &x)
{
    return x.size() >= 2;
}

void copySeries(const ChartSeries &series, QList<double> &x, QList<double> &y)
{
    x = QList<double>::fromVector(series.x);
    y = QList<double>::fromVector(series.y);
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
    QGridLayout *grid = openPage(18, QStringLiteral("View Performance"), false);
    grid->addWidget(createPlot_Permormance(), 1, 0);
    if (project->running)
        startChartTimer(ChartTickSeconds, [this] { slotUpdatePerformance(); });
    return grid;
}

QLayout *NumericalSimulation::createForm_Residuals()
{
    QGridLayout *grid = openPage(19, QStringLiteral("View Residuals"), false);
    grid->addWidget(createPlot_Residuals(), 1, 0);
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

void NumericalSimulation::getValuesDeltaT(QList<double> &x, QList<double> &y)
{
    runLog.update();
    copySeries(runLog.deltaT(), x, y);
}

void NumericalSimulation::getValuesExecutionClock(QList<double> &x, QList<double> &y)
{
    runLog.update();
    copySeries(runLog.executionClock(), x, y);
}

void NumericalSimulation::getValues_Residuals_Item(const QString &field, QString solverName, QList<double> &x,
                                                   QList<double> &y)
{
    x.clear();
    y.clear();
    if (!project->fvSolution)
        return;
    if (solverName.isEmpty())
        solverName = field;
    runLog.update();
    copySeries(runLog.residuals(field, residualLineKey(project->fvSolution->getTypeFvSolution(solverName))), x, y);
}

QList<ResidualChartField> NumericalSimulation::residualFields() const
{
    ResidualChartSettings settings;
    if (project->controlDict && project->fvSolution && project->turbulenceProperties)
        settings = ResidualChartSettings::fromCase(*project->controlDict, *project->fvSolution,
                                                   *project->turbulenceProperties, project->spaceMesh());
    return residualChartFields(settings);
}

// --- building the charts -------------------------------------------------------------

QWidget *NumericalSimulation::createPlot_Permormance()
{
    return chartBox(ObjectNames.widgetPermormance, {createPlot_DeltaT(), createPlot_ExecutionClock()});
}

QWidget *NumericalSimulation::createPlot_DeltaT()
{
    QList<double> x;
    QList<double> y;
    getValuesDeltaT(x, y);
    const Range time = rangeOf(x);
    const Range step = rangeOf(y);
    QWidget *chart = support.plot2D(keyDeltaT, ViewPrefix + keyDeltaT, x, time.minimum, time.maximum, TimeTitle, y,
                                    step.minimum, step.maximum, QStringLiteral("DeltaT"));
    return chart ? chart : new QWidget;
}

QWidget *NumericalSimulation::createPlot_ExecutionClock()
{
    QList<double> x;
    QList<double> y;
    getValuesExecutionClock(x, y);
    const Range clock = rangeOf(x);
    const Range execution = rangeOf(y);
    QWidget *chart = support.plot2D(nameRealExecutionClock, ViewPrefix + nameExecutionClock, x, clock.minimum,
                                    clock.maximum, QStringLiteral("ClockTime (s)"), y, execution.minimum,
                                    execution.maximum, QStringLiteral("ExecutionTime (s)"));
    if (!chart)
        return new QWidget;
    // Where run time equals wall-clock time.
    support.plot2DHoldOn(chart, nameExecutionClock, x, x);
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
    return chart;
}

QWidget *NumericalSimulation::createPlot_Residuals_Item(const QString &field, const QString &solverName,
                                                        QWidget *chart)
{
    QList<double> x;
    QList<double> y;
    getValues_Residuals_Item(field, solverName, x, y);
    if (x.isEmpty())
        return chart;
    if (chart) {
        support.plot2DHoldOn(chart, field, x, y);
        return chart;
    }
    const Range time = rangeOf(x);
    const Range residual = rangeOf(y);
    QWidget *made = support.plot2D(field, ViewPrefix + field, x, time.minimum, time.maximum, TimeTitle, y,
                                   residual.minimum, residual.maximum, QString());
    if (made)
        made->setObjectName(ObjectNames.resultSerie + nameResiduals);
    return made;
}

// --- the live refresh ------------------------------------------------------------------

void NumericalSimulation::slotUpdatePerformance()
{
    QWidget *box = pageWidget(ObjectNames.widgetPermormance);
    // Another page is open, or nothing new reached the log since the charts were drawn.
    if (!box || !runLog.update())
        return;
    if (QWidget *chart = pageWidget(ObjectNames.resultSerie + keyDeltaT))
        updatePlot_DeltaT(chart);
    else
        placeChart(box, 0, createPlot_DeltaT());
    if (QWidget *chart = pageWidget(ObjectNames.resultSerie + nameRealExecutionClock))
        updatePlot_ExecutionClock(chart);
    else
        placeChart(box, 1, createPlot_ExecutionClock());
}

void NumericalSimulation::slotUpdateResiduals()
{
    QWidget *box = pageWidget(ObjectNames.widgetResiduals);
    if (!box || !runLog.update())
        return;
    if (QWidget *chart = pageWidget(ObjectNames.resultSerie + nameResiduals)) {
        updatePlot_Residuals(chart);
        return;
    }
    if (QWidget *chart = createResidualChart())
        placeChart(box, 0, chart);
}

void NumericalSimulation::updatePlot_DeltaT(QWidget *chart)
{
    QList<double> x;
    QList<double> y;
    getValuesDeltaT(x, y);
    if (!drawable(x))
        return;
    const Range time = rangeOf(x);
    const Range step = rangeOf(y);
    support.updatePlot2D(chart, keyDeltaT, x, time.minimum, time.maximum, y, step.minimum, step.maximum);
}

void NumericalSimulation::updatePlot_ExecutionClock(QWidget *chart)
{
    QList<double> x;
    QList<double> y;
    getValuesExecutionClock(x, y);
    // The reference line goes with the series it is drawn beside.
    if (!drawable(x))
        return;
    const Range clock = rangeOf(x);
    const Range execution = rangeOf(y);
    support.updatePlot2D(chart, nameRealExecutionClock, x, clock.minimum, clock.maximum, y, execution.minimum,
                         execution.maximum);
    support.plot2DHoldOn(chart, nameExecutionClock, x, x);
}

void NumericalSimulation::updatePlot_Residuals(QWidget *chart)
{
    const QList<ResidualChartField> fields = residualFields();
    // The other fields are added to "p_rgh"'s fresh drawing, never to the old one.
    if (!updatePlot_Residuals_Item(fields.first().field, fields.first().solverBlock, chart, true))
        return;
    for (int i = 1; i < fields.size(); ++i)
        updatePlot_Residuals_Item(fields.at(i).field, fields.at(i).solverBlock, chart, false);
}

bool NumericalSimulation::updatePlot_Residuals_Item(const QString &field, const QString &solverName, QWidget *chart,
                                                    bool first)
{
    QList<double> x;
    QList<double> y;
    getValues_Residuals_Item(field, solverName, x, y);
    if (!drawable(x))
        return false;
    if (!first) {
        support.plot2DHoldOn(chart, field, x, y);
        return true;
    }
    const Range time = rangeOf(x);
    const Range residual = rangeOf(y);
    support.updatePlot2D(chart, field, x, time.minimum, time.maximum, y, residual.minimum, residual.maximum);
    return true;
}
