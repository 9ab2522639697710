#pragma once

#include "ClassProcess.h"
#include "LineSetReader.h"
#include "PointProbeReader.h"
#include "WorkflowPage.h"

#include <QString>
#include <QStringList>
#include <QVector>

#include <memory>
#include <utility>
#include <vector>

class DataViewer;
class QLayout;
class QTableWidget;
class QTreeWidget;
class QWidget;

/// The panel of the Postprocess group: three read-only pages of what the
/// sampling function objects left under "postProcessing" (21 point probes,
/// 22 line probes, 23 forces). Choosing a field and a probe charts that
/// probe's samples against time and highlights it in the viewer: velocity
/// (Ux, Uy, Uz) from the time folders' "U" files, pressure from their "p"
/// files, the change of the water level along a line probe from the line
/// folders. The panel writes no file.
///
/// The results are read incrementally (PointProbeReader, LineSetReader), a
/// point-probe reader keeping the probe charted alone: a chart costs what
/// the solver appended since the last one, and its series
/// grow by the new samples (LiveChart). A long history is read in slices
/// from the event loop, the chart filling in, so the window never waits for
/// it. While a run is in progress the chart shown is refreshed every second;
/// after the run has ended the next tick draws it once more and the ticker
/// stops, as it does at a stop or when the page is gone.
class PostProcess : public ClassProcess
{
    Q_OBJECT

public:
    /// The page indexes (ClassProcess::pageIndex).
    enum PageIndex {
        PagePunProbes = WorkflowPage::PunProbes,
        PageLineProbes = WorkflowPage::LineProbes,
        PageForces = WorkflowPage::Forces
    };

    PostProcess(Ui::MainTIDLOX *ui, ProcessProject *project, QObject *parent = nullptr);
    ~PostProcess() override;

    /// "Postprocess": the main window finds the panel of the open page by it.
    QString nameClass() const { return name; }
    /// The action bar for the running state, with Save and Save All disabled.
    void modeVisibleBtnExecution();

    /// The pages: a field combo box, the probes' table and the chart's place
    /// ("widgetLines"); the page's series start again when it is built.
    QLayout *setForm_PunProbes(DataViewer *viewer);
    QLayout *setForm_LineProbes(DataViewer *viewer);
    QLayout *setForm_Forces();
    QTableWidget *createTbl_PunProbes();
    QTableWidget *createTbl_LineProbes();
    QTreeWidget *createTree_Forces();

    /// The chart of the current row's probe: with a null \a chart a new chart
    /// view (null when there is nothing to draw), else \a chart redrawn.
    QWidget *plotGraph_PunProbes_U(QWidget *chart);
    QWidget *plotGraph_PunProbes_P(QWidget *chart);
    QWidget *plotGraph_LineProbes_AlphaWater(QWidget *chart);

public slots:
    /// The export button of the action bar: nothing to export yet.
    void on_btnExecExport_clicked();
    /// A field choice: read and drawn as on a selection; a field without
    /// results shows "I'm sorry, the results are not available." and the
    /// combo box returns to "-- Select --".
    void itemChanged_cboFields_PunProbes(const QString &nameField);
    /// The chart of the selected probe replaces the one shown and the probe
    /// is highlighted; during a run the chart follows it every second.
    void itemSelectionChanged_PunProbes();
    void slotUpdateDrawPunProbes();
    void itemChanged_cboFields_LineProbes(const QString &nameField);
    void itemSelectionChanged_LineProbes();
    void slotUpdateDrawLineProbes();
    /// The tables' selection, dispatched by the open page.
    void itemSelectionChanged();

private:
    /// The frame of a results page with its field combo box "cboFields".
    QLayout *resultsPage(const QString &title, const QStringList &fields, QTableWidget *results,
                         void (PostProcess::*fieldChosen)(const QString &));
    QTableWidget *shownTable() const;
    QString shownField() const;
    QWidget *shownChart() const;
    /// One slice of the chart shown: \a plot reads a slice of the results and
    /// draws what came on \a chart, or builds the chart and puts it in its
    /// place when there is none (the first samples may come after the
    /// choice); false when the page is gone.
    bool redraw(QWidget *chart, const std::function<QWidget *(QWidget *)> &plot);
    /// Fills the chart shown by \a plot in slices until the results are read.
    void fillChart(const std::function<QWidget *(QWidget *)> &plot);
    /// A field that has no chart: the error, and the combo box back to "-- Select --".
    void refuseField(const QString &nameField);
    /// The live refresh of a chart, while a run is in progress.
    void followRun(const std::function<void()> &tick);
    /// One tick of the live refresh: a fill of what the run added; the ticker
    /// stops when the page is gone.
    void tick(const std::function<QWidget *(QWidget *)> &plot);
    /// The chart function of the field shown (velocity or pressure); empty for another.
    std::function<QWidget *(QWidget *)> punProbesChart();
    /// The chart of the current row's probe from the reader of \a fieldFile
    /// kept in \a reader, one series per component named by \a seriesNames,
    /// titled \a titleHead and the probe's place, its value axis \a valueTitle;
    /// its axes span this probe's samples.
    QWidget *plotProbe(QWidget *chart, std::unique_ptr<PointProbeReader> &reader, const QString &fieldFile,
                       const QStringList &seriesNames, const QString &titleHead, const QString &valueTitle);
    /// The reader in \a reader when it keeps \a probe, else a new one of \a fieldFile that does.
    PointProbeReader *probeReader(std::unique_ptr<PointProbeReader> &reader, const QString &fieldFile, int probe);
    /// An empty results chart whose first series is \a seriesName.
    QWidget *newChart(const QString &seriesName, const QString &title, const QString &yTitle);
    /// The value axis title of a line probe's chart: what its levels are measured from.
    static QString elevationTitle(const LineSetReader &reader, const ChartSeries &levels);
    /// Why the chart of line \a set, read in full, draws no line; empty when it draws one.
    static QString lineLacks(const LineSetReader &reader, const QString &set);
    /// A wide gap in a line probe's points, as its chart says it.
    static QString gapNote(const LineSetReader::Gap &gap);
    /// The stretches without a level of a line's chart (\a gaps, between
    /// levels), with the one before its first level when folders were read
    /// there, and the one after its last.
    static std::vector<std::pair<double, double>> withStretchesAround(const LineSetReader::Reading &read,
                                                                      const ChartSeries &levels,
                                                                      std::vector<std::pair<double, double>> gaps);
    /// One warning for each results file found holding a line too long to read.
    void reportSkipped();

    QString name;
    const QString nameU = QStringLiteral("U");
    const QString nameP = QStringLiteral("P");
    const QString nameFreeSurface = QStringLiteral("FreeSurface");
    QString probesFolder;
    /// The places of the point probes listed, which bind them to the columns of the results.
    QVector<PointProbeReader::Position> probePlaces;
    int probeCount = 0;
    int writePrecision = 0;
    /// The readers of the probe charted ("U" and "p").
    std::unique_ptr<PointProbeReader> velocity;
    std::unique_ptr<PointProbeReader> pressure;
    std::unique_ptr<LineSetReader> freeSurface;
    /// The last slice left results to read or samples to draw.
    bool sliceLeft = false;
};
