// The Postprocess panel: the results pages, the charts of the probes' samples
// and their live refresh during a run.

#include "PostProcess.h"

#include "DataViewer.h"
#include "FileControlDict.h"
#include "ForcesPage.h"
#include "LineProbesPage.h"
#include "LineSetReader.h"
#include "LiveChart.h"
#include "MainTIDLOXForm.h"
#include "NumberText.h"
#include "ObjectSearch.h"
#include "PointProbeReader.h"
#include "ProcessProject.h"
#include "RunLines.h"
#include "PunProbesPage.h"
#include "SharedConstants.h"
#include "StillWater.h"
#include "WorkAside.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QtCharts/QChartView>
#include <QTableWidget>
#include <QTreeWidget>

#include <algorithm>
#include <cmath>

namespace {

const QString TimeTitle = QStringLiteral("Time (s)");
// The value axes name the quantity and its unit: interFoam's p is in Pa, and
// the free surface is drawn as the change of the water depth.
const QString VelocityTitle = QStringLiteral("U (m/s)");
const QString PressureTitle = QStringLiteral("p (Pa)");
const QString ElevationTitle = QStringLiteral("Surface elevation (m)");
// What a chart lacks is said under its title, in short lines: the chart cuts
// a title line wider than itself.
// A probe OpenFOAM found in no cell has no value.
const QString NotFoundNote = QStringLiteral("Not found in the mesh<br>(inside an obstacle or outside the domain):<br>"
                                            "OpenFOAM wrote no value for this probe");
// No probe file has a column at the place of the row.
const QString NotSampledNote = QStringLiteral("No run has sampled this place yet:<br>no file of postProcessing/probes"
                                              "<br>has a column at it");
const QString NoPointNote = QStringLiteral("OpenFOAM found no point of this line<br>in the mesh (inside an obstacle or<br>"
                                           "outside the domain): it wrote no value");
// Neither a file's name nor its header tells which column holds the water.
const QString UnknownColumnsNote = QStringLiteral("The names of its files do not tell<br>which column holds alpha.water:"
                                                  "<br>no level is read");
// The stretches named under a chart; the rest are counted.
constexpr int NamedStretches = 3;
// Samples a series takes per slice: a chart of another probe, whose samples
// were all read before, also fills in slices.
constexpr int SamplesPerSlice = 1 << 18;

// " ( x = X , y = Y , z = Z)" from the row's first three cells, as shown.
QString positionText(const QTableWidget *results, int row)
{
    const auto cell = [results, row](int column) {
        const QTableWidgetItem *item = results->item(row, column);
        return item ? item->text() : QString();
    };
    return QStringLiteral(" ( x = ") + cell(0) + QStringLiteral(" , y = ") + cell(1) + QStringLiteral(" , z = ")
           + cell(2) + QStringLiteral(")");
}

/// "No samples from 5 to 10 s": the stretches between samples of \a gaps,
/// each on a line of its own, the later ones counted; empty without any.
QString stretchNote(const QString &what, const std::vector<std::pair<double, double>> &gaps)
{
    QStringList lines;
    for (std::size_t i = 0; i < gaps.size() && i < std::size_t(NamedStretches); ++i)
        lines.append(what + QStringLiteral(" from ") + NumberText::toText(gaps[i].first) + QStringLiteral(" to ")
                     + NumberText::toText(gaps[i].second) + QStringLiteral(" s"));
    if (gaps.size() > std::size_t(NamedStretches))
        lines.append(QStringLiteral("and %1 more such stretches").arg(gaps.size() - std::size_t(NamedStretches)));
    return lines.join(QStringLiteral("<br>"));
}

/// Why a series read in full draws no line: none or one sample (\a what
/// names them), its time when one.
QString fewSamplesNote(const QString &what, const QVector<double> &x, const QVector<double> &y)
{
    int drawable = 0;
    double at = 0;
    for (int i = 0; i < x.size() && i < y.size(); ++i) {
        if (std::isfinite(y.at(i))) {
            at = drawable == 0 ? x.at(i) : at;
            ++drawable;
        }
    }
    if (drawable >= 2)
        return QString();
    if (drawable == 1)
        return QStringLiteral("One ") + what + QStringLiteral(" so far, at t = ") + NumberText::toText(at)
               + QStringLiteral(" s:<br>a line needs two");
    return QStringLiteral("No ") + what + QStringLiteral(" written yet");
}

QString joinNotes(const QStringList &notes)
{
    QStringList shown;
    for (const QString &note : notes) {
        if (!note.isEmpty())
            shown.append(note);
    }
    return shown.join(QStringLiteral("<br>"));
}

} // namespace

PostProcess::PostProcess(Ui::MainTIDLOX *ui, ProcessProject *project, QObject *parent)
    : ClassProcess(ui, project, parent)
    , name(NameClass.postprocess)
{
    setObjectName(name);
}

PostProcess::~PostProcess() = default;

void PostProcess::modeVisibleBtnExecution()
{
    setDisabledBtnExecution(ui->dockWidgetBtns);
    setEnabledBtn(ui->btnSave, false);
    setEnabledBtn(ui->btnSaveAll, false);
}

void PostProcess::on_btnExecExport_clicked()
{
}

// --- pages ---------------------------------------------------------------------------

QLayout *PostProcess::setForm_PunProbes(DataViewer *viewer)
{
    stopFilling();
    this->viewer = viewer;
    page = PagePunProbes;
    modeVisibleBtnExecution();
    if (lacksFiles({project->controlDict}, NameFolder.system))
        return elements.createGridMain(name, this, QStringLiteral("View PunProbes"), false, false, {});
    const FileControlDict &dict = *project->controlDict;
    const Fields on = dict.functions().probeFields;
    QStringList fields;
    for (const auto &[sampled, label] : {std::pair{on.U, dict.label_U}, {on.p, dict.label_P}, {on.k, dict.label_K},
                                         {on.epsilon, dict.label_Epsilon}, {on.nut, dict.label_Nut}}) {
        if (sampled)
            fields.append(label);
    }
    // The series start again with the page.
    const QString folder = project->pathPostProcessing() + SeparatorFile + NameFolder_PostProcessing.probes;
    probesFolder = folder;
    probePlaces.clear();
    for (const ProbeLocations &probe : dict.functions().locations)
        probePlaces.append({probe.x, probe.y, probe.z});
    probeCount = probePlaces.size();
    writePrecision = dict.writePrecision();
    velocity.reset();
    pressure.reset();
    return resultsPage(QStringLiteral("View PunProbes"), fields, createTbl_PunProbes(),
                       &PostProcess::itemChanged_cboFields_PunProbes);
}

QLayout *PostProcess::setForm_LineProbes(DataViewer *viewer)
{
    stopFilling();
    this->viewer = viewer;
    page = PageLineProbes;
    modeVisibleBtnExecution();
    if (lacksFiles({project->controlDict}, NameFolder.system))
        return elements.createGridMain(name, this, QStringLiteral("View LineProbes"), false, false, {});
    const FileControlDict &dict = *project->controlDict;
    QStringList fields;
    if (dict.functions().lineFields.alphaWater)
        fields.append(dict.label_FreeSurface);
    QList<LineSetReader::Line> lines;
    for (const Sets &line : dict.functions().sets) {
        // A vertical line is found in the results by its place.
        const bool vertical = line.start[0] == line.end[0] && line.start[1] == line.end[1];
        lines.append({line.name, LineSetReader::positionOrigin(line.axis, line.start[2]), line.axis,
                      vertical ? std::optional<std::array<double, 2>>({line.start[0], line.start[1]}) : std::nullopt});
    }
    // The elevation is measured from the level the run's water was filled
    // to; the mesh may be large, so it is read aside.
    const QString lineFolder = project->pathPostProcessing() + SeparatorFile + NameFolder_PostProcessing.line;
    std::optional<double> still;
    const QString caseFolder = project->pathGlobalProject();
    WorkAside::run(ui->widgetInputData->window(), QStringLiteral("Reading the still water of the run"),
                   [&still, caseFolder, lineFolder] { still = StillWater::ofResults(caseFolder, lineFolder); });
    freeSurface = std::make_unique<LineSetReader>(lineFolder, lines, still);
    // A line's place and start as each run began, and the fields its files' names join.
    freeSurface->setRuns(RunLines::read(caseFolder));
    freeSurface->setFieldNames(dict.functions().lineFields.names);
    return resultsPage(QStringLiteral("View LineProbes"), fields, createTbl_LineProbes(),
                       &PostProcess::itemChanged_cboFields_LineProbes);
}

QLayout *PostProcess::resultsPage(const QString &title, const QStringList &fields,
                                  QTableWidget *results, void (PostProcess::*fieldChosen)(const QString &))
{
    QGridLayout *grid = elements.createGridMain(name, this, title, false, false, {});
    QComboBox *choice =
        elements.createCbo(QStringList{CboStringDefault} + fields, CboStringDefault, ObjectNames.cboFields, true);
    grid->itemAtPosition(0, 0)->widget()->layout()->addWidget(choice);
    connect(choice, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            [this, choice, fieldChosen](int) { (this->*fieldChosen)(choice->currentText()); });
    connect(results, &QTableWidget::itemSelectionChanged, this, &PostProcess::itemSelectionChanged);
    grid->addWidget(results, 1, 0);
    auto *chartPlace = new QWidget;
    chartPlace->setObjectName(ObjectNames.widgetLines);
    auto *box = new QHBoxLayout(chartPlace);
    box->setObjectName(ObjectNames.hBoxResultNameSensor);
    grid->addWidget(chartPlace, 2, 0);
    // The chart takes the room the table leaves.
    grid->setRowStretch(1, 1);
    grid->setRowStretch(2, 2);
    return grid;
}

QLayout *PostProcess::setForm_Forces()
{
    stopFilling();
    page = PageForces;
    modeVisibleBtnExecution();
    QGridLayout *grid = elements.createGridMain(name, this, QStringLiteral("View Forces"), false, false, {});
    if (!lacksFiles({project->controlDict}, NameFolder.system))
        grid->addWidget(createTree_Forces(), 1, 0);
    return grid;
}

QTableWidget *PostProcess::createTbl_PunProbes()
{
    return PunProbesPage().buildView(*project->controlDict);
}

QTableWidget *PostProcess::createTbl_LineProbes()
{
    return LineProbesPage().buildView(*project->controlDict);
}

QTreeWidget *PostProcess::createTree_Forces()
{
    return ForcesPage().buildView(*project->controlDict);
}

// --- what is shown ---------------------------------------------------------------------

QTableWidget *PostProcess::shownTable() const
{
    return ObjectSearch::findNamed<QTableWidget>(ui->widgetInputData, ObjectNames.tableInput);
}

QString PostProcess::shownField() const
{
    const QComboBox *choice = elements.getCbo(ui->widgetInputData, ObjectNames.cboFields);
    return choice ? choice->currentText() : QString();
}

QWidget *PostProcess::shownChart() const
{
    return elements.getWidget(ui->widgetMainData, ObjectNames.resultSerie, true);
}

void PostProcess::itemSelectionChanged()
{
    if (page == PagePunProbes)
        itemSelectionChanged_PunProbes();
    else if (page == PageLineProbes)
        itemSelectionChanged_LineProbes();
}

void PostProcess::refuseField(const QString &nameField)
{
    support.msgError(UserMsg.noResults);
    if (QComboBox *choice = elements.getCbo(ui->widgetInputData, ObjectNames.cboFields)) {
        if (choice->currentText() == nameField)
            choice->setCurrentText(CboStringDefault);
    }
}

// --- point probes ----------------------------------------------------------------------

void PostProcess::itemChanged_cboFields_PunProbes(const QString &nameField)
{
    if (nameField == CboStringDefault || !project->controlDict)
        return;
    if (nameField != project->controlDict->label_U && nameField != project->controlDict->label_P) {
        refuseField(nameField);
        return;
    }
    // The chart of the selected probe reads the results, in slices.
    itemSelectionChanged_PunProbes();
}

std::function<QWidget *(QWidget *)> PostProcess::punProbesChart()
{
    const QString field = shownField();
    if (project->controlDict && field == project->controlDict->label_U)
        return [this](QWidget *chart) { return plotGraph_PunProbes_U(chart); };
    if (project->controlDict && field == project->controlDict->label_P)
        return [this](QWidget *chart) { return plotGraph_PunProbes_P(chart); };
    return {};
}

void PostProcess::itemSelectionChanged_PunProbes()
{
    const QTableWidget *results = shownTable();
    const int row = results ? results->currentRow() : -1;
    if (row < 0)
        return;
    delete shownChart();
    if (viewer)
        viewer->selectedPunProbes(row);
    const auto plot = punProbesChart();
    if (!plot) {
        stopFilling();
        return;
    }
    fillChart(plot);
    followRun([this] { slotUpdateDrawPunProbes(); });
}

void PostProcess::slotUpdateDrawPunProbes()
{
    tick(punProbesChart());
}

QWidget *PostProcess::plotGraph_PunProbes_U(QWidget *chart)
{
    if (!project->controlDict)
        return chart;
    return plotProbe(chart, velocity, project->controlDict->field_U,
                     {nameU + QStringLiteral("x"), nameU + QStringLiteral("y"), nameU + QStringLiteral("z")},
                     QStringLiteral("Velocity ") + nameU, VelocityTitle);
}

QWidget *PostProcess::plotGraph_PunProbes_P(QWidget *chart)
{
    if (!project->controlDict)
        return chart;
    return plotProbe(chart, pressure, project->controlDict->field_p, {nameP + QStringLiteral("x")},
                     nameP + QStringLiteral(" "), PressureTitle);
}

PointProbeReader *PostProcess::probeReader(std::unique_ptr<PointProbeReader> &reader, const QString &fieldFile,
                                           int probe)
{
    // Only the probe charted is kept: the others' samples are neither
    // converted nor stored, which makes a long history read several times
    // faster and a few times smaller. Another probe reads the files again.
    if (!reader || reader->keptProbe() != probe) {
        reader = std::make_unique<PointProbeReader>(probesFolder, fieldFile, probePlaces, writePrecision);
        reader->keepOnly(probe);
    }
    return reader.get();
}

QWidget *PostProcess::plotProbe(QWidget *chart, std::unique_ptr<PointProbeReader> &kept, const QString &fieldFile,
                                const QStringList &seriesNames, const QString &titleHead, const QString &valueTitle)
{
    sliceLeft = false;
    const QTableWidget *results = shownTable();
    const int row = results ? results->currentRow() : -1;
    if (row < 0 || row >= probeCount)
        return chart;
    PointProbeReader *reader = probeReader(kept, fieldFile, row);
    readSlice([reader](qint64 bytes) { reader->update(bytes); }, [reader] { return reader->hasUnread(); });
    sliceLeft = reader->hasUnread();
    if (reader->components() != 0 && reader->components() != seriesNames.size())
        return chart;
    const QString title = titleHead + positionText(results, row);
    if (!chart)
        chart = newChart(seriesNames.first(), title, valueTitle);
    LiveChart *live = LiveChart::of(chart);
    live->follow(reader->generation());
    const QVector<double> &times = reader->times();
    for (int c = 0; c < seriesNames.size() && reader->components() != 0; ++c) {
        const QVector<double> &values = reader->column(row, c);
        sliceLeft = live->extend(seriesNames.at(c), times.constData(), values.constData(), values.size(),
                                 SamplesPerSlice)
                    || sliceLeft;
    }
    live->drawAfterSlice(sliceLeft);
    // What the chart lacks, once all that is there was read.
    QString lacking;
    if (reader->notFound(row))
        lacking = NotFoundNote;
    else if (!sliceLeft && !reader->listed(row))
        lacking = NotSampledNote;
    else if (!sliceLeft)
        lacking = fewSamplesNote(QStringLiteral("sample"), times, reader->column(row, 0));
    LiveChart::setTitle(chart, title,
                        joinNotes({lacking, stretchNote(QStringLiteral("No samples"), live->gaps(seriesNames.first()))}));
    return chart;
}

QWidget *PostProcess::newChart(const QString &seriesName, const QString &title, const QString &yTitle)
{
    return LiveChart::createView(seriesName, title, TimeTitle, yTitle);
}

// --- line probes -----------------------------------------------------------------------

void PostProcess::itemChanged_cboFields_LineProbes(const QString &nameField)
{
    if (nameField == CboStringDefault || !project->controlDict)
        return;
    if (nameField != project->controlDict->label_FreeSurface) {
        refuseField(nameField);
        return;
    }
    itemSelectionChanged_LineProbes();
}

void PostProcess::itemSelectionChanged_LineProbes()
{
    const QTableWidget *results = shownTable();
    const int row = results ? results->currentRow() : -1;
    const QTableWidgetItem *header = row >= 0 ? results->verticalHeaderItem(row) : nullptr;
    if (!header)
        return;
    delete shownChart();
    if (viewer)
        viewer->selectedLineProbes(header->text());
    if (!project->controlDict || shownField() != project->controlDict->label_FreeSurface) {
        stopFilling();
        return;
    }
    fillChart([this](QWidget *chart) { return plotGraph_LineProbes_AlphaWater(chart); });
    followRun([this] { slotUpdateDrawLineProbes(); });
}

void PostProcess::slotUpdateDrawLineProbes()
{
    if (!project->controlDict || shownField() != project->controlDict->label_FreeSurface) {
        tick({});
        return;
    }
    tick([this](QWidget *chart) { return plotGraph_LineProbes_AlphaWater(chart); });
}

QWidget *PostProcess::plotGraph_LineProbes_AlphaWater(QWidget *chart)
{
    sliceLeft = false;
    const QTableWidget *results = shownTable();
    const int row = results ? results->currentRow() : -1;
    const QTableWidgetItem *header = row >= 0 ? results->verticalHeaderItem(row) : nullptr;
    if (!header || !freeSurface)
        return chart;
    LineSetReader *reader = freeSurface.get();
    readSlice([reader](qint64 bytes) { reader->update(bytes); }, [reader] { return reader->hasUnread(); });
    sliceLeft = reader->hasUnread();
    const QString set = header->text();
    const ChartSeries &levels = reader->series(set);
    const QString title = QStringLiteral("alpha.water ") + set;
    if (!chart)
        chart = newChart(nameFreeSurface, title, elevationTitle(*reader, levels));
    else
        LiveChart::setValueTitle(chart, elevationTitle(*reader, levels));
    LiveChart *live = LiveChart::of(chart);
    live->follow(reader->generation());
    sliceLeft = live->extend(nameFreeSurface, levels.x.constData(), levels.y.constData(), levels.size(),
                             SamplesPerSlice)
                || sliceLeft;
    live->drawAfterSlice(sliceLeft);
    LiveChart::setTitle(chart, title,
                        joinNotes({sliceLeft ? QString() : lineLacks(*reader, set), gapNote(reader->gap(set)),
                                   stretchNote(QStringLiteral("No level"),
                                               withStretchesAround(reader->reading(set), levels,
                                                                   live->gaps(nameFreeSurface)))}));
    return chart;
}

std::vector<std::pair<double, double>> PostProcess::withStretchesAround(const LineSetReader::Reading &read,
                                                                         const ChartSeries &levels,
                                                                         std::vector<std::pair<double, double>> gaps)
{
    // Folders read before the first level (a line moved or added since, or
    // one the water did not cross yet) and after the last (a line the
    // water left, or moved since) are stretches the chart does not show.
    const auto first = std::find_if(levels.y.cbegin(), levels.y.cend(), [](double y) { return std::isfinite(y); });
    if (first == levels.y.cend())
        return gaps;
    const double firstLevel = levels.x.at(int(first - levels.y.cbegin()));
    if (std::isfinite(read.firstTime) && read.firstTime < firstLevel)
        gaps.insert(gaps.begin(), {read.firstTime, firstLevel});
    const auto last = std::find_if(levels.y.crbegin(), levels.y.crend(), [](double y) { return std::isfinite(y); });
    const double lastLevel = levels.x.at(int(levels.y.crend() - last) - 1);
    if (last != levels.y.crbegin())
        gaps.emplace_back(lastLevel, levels.x.last());
    return gaps;
}

QString PostProcess::elevationTitle(const LineSetReader &reader, const ChartSeries &levels)
{
    const auto first = std::find_if(levels.y.cbegin(), levels.y.cend(), [](double y) { return std::isfinite(y); });
    if (reader.stillWater() || first == levels.y.cend())
        return ElevationTitle;
    // No still water known: the first level is the reference, and the axis says so.
    return QStringLiteral("Surface change since t = ") + NumberText::toText(levels.x.at(int(first - levels.y.cbegin())))
           + QStringLiteral(" s (m)");
}

QString PostProcess::lineLacks(const LineSetReader &reader, const QString &set)
{
    const LineSetReader::Reading read = reader.reading(set);
    if (read.noPoint())
        return NoPointNote;
    if (read.withPoints == 0 && read.unknownColumns > 0)
        return UnknownColumnsNote;
    if (read.withPoints > 0 && read.crossing == 0) {
        // Its level would be where the line ends, a flat line that is no surface.
        const QString where = read.underWater == read.withPoints
                                  ? QStringLiteral("under water (alpha.water ")
                                        + QString::number(read.topFraction, 'g', 6) + QStringLiteral("<br>at its top)")
                              : read.underWater == 0 ? QStringLiteral("above the water<br>")
                                                     : QStringLiteral("under water or above it<br>");
        return QStringLiteral("The line never crosses the water surface:<br>it lies ") + where
               + QStringLiteral(" in every sample");
    }
    return fewSamplesNote(QStringLiteral("level"), reader.series(set).x, reader.series(set).y);
}

QString PostProcess::gapNote(const LineSetReader::Gap &gap)
{
    if (gap.isEmpty())
        return QString();
    // Where OpenFOAM wrote no point the level is taken across the gap.
    return QStringLiteral("No point written from ") + QString::number(gap.from, 'g', 4) + QStringLiteral(" to ")
           + QString::number(gap.to, 'g', 4) + QStringLiteral(" m along the line:<br>the level is taken across the gap");
}

// --- charts and their live refresh ---------------------------------------------------------

bool PostProcess::redraw(QWidget *chart, const std::function<QWidget *(QWidget *)> &plot)
{
    sliceLeft = false;
    QHBoxLayout *place = elements.getHBox(ui->widgetMainData, ObjectNames.hBoxResultNameSensor);
    if (!place)
        return false;
    if (!plot)
        return true;
    if (chart) {
        plot(chart);
    } else if (QWidget *made = plot(nullptr)) {
        place->addWidget(made);
    }
    reportSkipped();
    return true;
}

void PostProcess::fillChart(const std::function<QWidget *(QWidget *)> &plot)
{
    // The chart shown takes one slice of the results now, the rest from the
    // event loop; a page gone, or another chart chosen, ends the fill.
    fillInSlices([this, plot] { return redraw(shownChart(), plot) && sliceLeft; });
}

void PostProcess::reportSkipped()
{
    QStringList files;
    for (const PointProbeReader *reader : {velocity.get(), pressure.get()}) {
        if (reader)
            files += reader->skippedFiles();
    }
    if (freeSurface)
        files += freeSurface->skippedFiles();
    reportSkippedFiles(files);
}

void PostProcess::followRun(const std::function<void()> &tickSlot)
{
    // Only a run in progress adds samples.
    if (project->running)
        startChartTimer(1.0, tickSlot);
}

void PostProcess::tick(const std::function<QWidget *(QWidget *)> &plot)
{
    // The base ends the ticker after the tick that finds the run over.
    if (!elements.getHBox(ui->widgetMainData, ObjectNames.hBoxResultNameSensor)) {
        stopChartTimer();
        return;
    }
    // A fill under way reads what the run adds as well.
    if (!isFilling())
        fillChart(plot);
}
