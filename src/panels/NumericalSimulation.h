#pragma once

#include "ClassProcess.h"
#include "RunLogReader.h"

#include <QList>
#include <QString>

class QGridLayout;
class QLayout;
class QTreeWidget;
class QTreeWidgetItem;
class QWidget;
struct ResidualChartField;

/// The panel of the Numerical Simulation group: the run parameters of
/// controlDict (page 16), the solver and its serial or parallel execution
/// with the decomposition of decomposeParDict (17), the run charts of time
/// step and run time (18) and of the initial residuals (19), and the two
/// steps decomposePar and run.
///
/// The charts read the run log through one incremental reader kept by the
/// panel: a tick parses only what the solver appended since the last one and
/// the charts' series grow by the new points (LiveChart). A long log is read
/// in slices from the event loop, the charts filling in, so opening a chart
/// page never freezes the window. A chart page that is open while a run is
/// in progress follows it every 2 seconds (also when the run starts after the
/// page was opened), adds a chart once its series can be drawn, and is drawn
/// once more when the run ends or is stopped. Each chart's axes span its own
/// series.
///
/// The class is spread over two files: NumericalSimulation.cpp (class, steps,
/// Parameters and Simulation pages) and NumericalSimulationCharts.cpp (the
/// chart pages).
class NumericalSimulation : public ClassProcess
{
    Q_OBJECT

public:
    NumericalSimulation(Ui::MainTIDLOX *ui, ProcessProject *project, QObject *parent = nullptr);

    /// "NumSim": the main window finds the panel of the open page by it.
    QString nameClass() const { return name; }

    /// Every page builder calls it: the action bar for the running state;
    /// Save and Save All off on a page that is not \a editable; decomposePar
    /// and run enabled while no run is in progress.
    void modeVisibleBtnExecution(bool editable);

    // --- Parameters page (16) ---
    QLayout *createForm_Parameters();
    QTreeWidget *createTree_Parameters();
    QString save_Parameters(bool fresh);

    // --- Simulation page (17) ---
    QLayout *createForm_Simulation();
    QTreeWidget *createTree_Simulation();
    /// controlDict's application; in a parallel project also decomposeParDict
    /// (its report line after an empty line). decomposeParDict is not touched
    /// when controlDict could not be written.
    QString save_Simulation(bool fresh);

    // --- Performance (18) and Residuals (19) pages ---
    /// The chart pages; during a run they follow it.
    QLayout *createForm_Performance();
    QLayout *createForm_Residuals();

    /// "widgetPermormance": the time-step chart above the run-time chart.
    QWidget *createPlot_Permormance();
    /// A chart of what the log reader has read; while its series has fewer
    /// than two points it says why under its title.
    QWidget *createPlot_DeltaT();
    QWidget *createPlot_ExecutionClock();
    /// "widgetResiduals": one chart, "p_rgh" first and the fields the case solves.
    QWidget *createPlot_Residuals();
    /// Adds \a field to \a chart, or with no chart makes the residual chart;
    /// returns the chart.
    QWidget *createPlot_Residuals_Item(const QString &field, const QString &solverName, QWidget *chart);

    void updatePlot_DeltaT(QWidget *chart);
    void updatePlot_ExecutionClock(QWidget *chart);
    void updatePlot_Residuals(QWidget *chart);
    /// Extends the series of \a field on \a chart by what the log added; every
    /// field keeps its place after the \a first ("p_rgh"). False when its
    /// series cannot be drawn (fewer than two points).
    bool updatePlot_Residuals_Item(const QString &field, const QString &solverName, QWidget *chart, bool first);

public slots:
    void on_btnExecDecomposePar_clicked();
    /// Starts the run (startStep); only Stop stays usable on the action bar,
    /// and an open chart page starts following the run.
    void on_btnExecRun_clicked();
    /// These pages have no row buttons.
    void on_btnAddRow_clicked();
    void on_btnDeleteRow_clicked();

    /// The start time can be edited only when the run starts from it.
    void itemChanged_startFrom(const QString &currentText);
    void stateChanged_chkRunTimeModifiable();
    void stateChanged_chkAdjustTimeStep();
    void stateChanged_chkResiduals();
    /// The decomposition rows show only for "Parallel"; the project's
    /// execution type is written to the project file at once.
    void itemChanged_ExecutionType(const QString &execType);
    /// A method that cuts by pieces (simple, hierarchical) takes its three counts
    /// (the subdomain count is their product), the others the subdomain count.
    void itemChanged_Method(const QString &method);
    void itemChanged_Parameters();
    void itemChanged_Simulation();

    /// The chart ticks: redraw the open chart page when the log gave new points.
    void slotUpdatePerformance();
    void slotUpdateResiduals();

protected:
    /// The run, also when it follows the steps its question asked for
    /// (setFields again), enables Stop and the charts' following.
    bool startStep(const QString &stepCode) override;

private:
    /// The first steps of every page: index, action bar, frame titled \a title.
    QGridLayout *openPage(int index, const QString &title, bool editable);
    /// With a method that cuts by pieces the subdomain count shown and stored
    /// is the product of the three counts shown.
    void setSubdomainsToProduct(QTreeWidget *simulationTree);
    /// The residual chart, "p_rgh" first.
    QWidget *createResidualChart();
    /// Why a chart of \a series (read in full) has no line to draw, \a none
    /// when the run printed none of it; empty when it has.
    QString lacking(const ChartSeries &series, const QString &none) const;
    /// The residuals of \a field printed by the solver of block \a solverName
    /// (empty: the field's), as read so far; null when none were read.
    const ChartSeries *residualSeries(const QString &field, QString solverName) const;
    /// One slice of the run log read (ClassProcess::readSlice).
    void readLogSlice();
    /// Series \a name of \a chart takes \a series' samples it has not taken
    /// (at most a slice's worth); false when \a chart is no chart.
    bool extendChart(QWidget *chart, const QString &name, const ChartSeries &series, bool inRange = true);
    /// One slice of the open chart page: the log read, its charts drawn (or
    /// put in place once drawable). True while results are left to read.
    bool performanceSlice();
    bool residualsSlice();
    QList<ResidualChartField> residualFields() const;
    /// How many initial residuals of \a field the chart leaves out, and why
    /// ("p_rgh: 91 of 117 values not drawn (above 0.5)"); empty when none.
    QString leftOutNote(const ResidualChartField &field) const;
    /// A widget below the central area by object name; null when none.
    QWidget *pageWidget(const QString &objectName) const;
    /// When a chart page of this panel is open during a run, its ticker starts.
    void followRun();

    QString name;
    QString keyDeltaT;
    QString nameRealExecutionClock;
    QString nameExecutionClock;
    QString nameResiduals;
    RunLogReader runLog;
    /// The last slice left log to read or samples to draw.
    bool sliceLeft = false;
};
