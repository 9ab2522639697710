#include "LiveChart.h"

#include "SharedConstants.h"

#include <QFontMetricsF>
#include <QGraphicsLayout>
#include <QGuiApplication>
#include <QScreen>
#include <QtCharts/QCategoryAxis>
#include <QtCharts/QChart>
#include <QtCharts/QChartView>
#include <QtCharts/QLegend>
#include <QtCharts/QLegendMarker>
#include <QtCharts/QLineSeries>
#include <QtCharts/QValueAxis>
#include <QtMath>

#include <algorithm>
#include <cmath>

using namespace QtCharts;

namespace {

// Keeps a flat run of values visible: the axis reaches a little beyond the data.
constexpr double AxisPad = 0.0005;
// The least height of a plot whose ticks still read, and what a chart
// needs around it for its title, the time ticks and their title.
constexpr int MinimumPlotHeight = 60;
constexpr int RoomAroundPlot = 76;
// How often a chart filling in is drawn.
constexpr qint64 DrawEveryMilliseconds = 150;

/// The columns a live series keeps points for: the screen's width in device
/// pixels, which no plot area exceeds, and which stays the same when the
/// window is resized, so the series never has to be decimated again.
int screenColumns(const QWidget *view)
{
    const QScreen *screen = view->screen() ? view->screen() : QGuiApplication::primaryScreen();
    return screen ? qCeil(screen->geometry().width() * screen->devicePixelRatio()) : 4096;
}

QValueAxis *axis(const QChart *chart, Qt::Orientation orientation)
{
    const QList<QAbstractAxis *> axes = chart->axes(orientation);
    return axes.isEmpty() ? nullptr : qobject_cast<QValueAxis *>(axes.first());
}

/// The distance between ticks for a range of \a span: 1, 2, 2.5 or 5 times a
/// power of ten, giving at most \a most ticks (three to seven for seven).
double tickStep(double span, int most)
{
    const double raw = span / std::max(1, most - 1);
    const double magnitude = std::pow(10.0, std::floor(std::log10(raw)));
    for (const double nice : {1.0, 2.0, 2.5, 5.0}) {
        if (raw <= nice * magnitude)
            return nice * magnitude;
    }
    return 10 * magnitude;
}

} // namespace

QStringList LiveChart::tickLabels(double from, double to, int most)
{
    QStringList labels;
    if (!(to > from) || !std::isfinite(from) || !std::isfinite(to))
        return labels;
    const double step = tickStep(to - from, std::max(2, most));
    // The digits a step needs: 0.05 two, 2.5 one, 20 none.
    int decimals = std::max(0, int(std::ceil(-std::log10(step) - 1e-9)));
    if (std::abs(std::round(step * std::pow(10.0, decimals)) - step * std::pow(10.0, decimals)) > 1e-6)
        ++decimals;
    // Each tick from its index: adding steps up would leave a tick near zero
    // at -1e-17, which shows as "-0.000".
    for (double k = std::ceil(from / step - 1e-9); k * step <= to + step * 1e-9; ++k) {
        const double value = k * step;
        labels.append(k == 0 ? QStringLiteral("0") : QString::number(value, 'f', decimals));
    }
    return labels;
}

QStringList LiveChart::tickLabelsFitting(double from, double to, double length, bool horizontal,
                                        const QFontMetricsF &metrics)
{
    // A label needs its own width (height) and a gap of half a line.
    const double gap = metrics.height() / 2;
    QStringList labels;
    for (int most = 7; most >= 2; --most) {
        labels = tickLabels(from, to, most);
        double widest = 0;
        for (const QString &label : qAsConst(labels))
            widest = std::max(widest, horizontal ? metrics.horizontalAdvance(label) : metrics.height());
        // Ticks stand (count - 1) steps apart over the axis.
        if (labels.size() < 2 || (widest + gap) * (labels.size() - 1) <= length)
            return labels;
    }
    return labels;
}

namespace {

const char *const FullTitle = "fullTitle";

/// The room a title line leaves at its ends: the chart measures the title as
/// a text document, a little wider than its glyphs.
constexpr qreal TitleEnds = 4;

/// The title of \a axis in lines that each fit the axis's \a length, broken
/// at blanks ("Surface elevation" over "(m)"): the chart would cut a longer
/// line short. A word longer than the axis stands alone (keepPlotRoom gives
/// the plot its length).
void wrapTitle(QCategoryAxis *axis, double length)
{
    const QString full = axis->property(FullTitle).toString();
    const QFontMetricsF metrics(axis->titleFont());
    const auto fits = [&](const QString &line) {
        return length <= 0 || metrics.horizontalAdvance(line) + TitleEnds <= length;
    };
    QStringList lines;
    for (const QString &word : full.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        if (!lines.isEmpty() && fits(lines.last() + QLatin1Char(' ') + word))
            lines.last() += QLatin1Char(' ') + word;
        else
            lines.append(word);
    }
    for (QString &line : lines)
        line = line.toHtmlEscaped();
    const QString shown = lines.join(QStringLiteral("<br>"));
    if (axis->titleText() != shown)
        axis->setTitleText(shown);
}

/// Puts on \a axis the labels that fit its length in \a chart's plot area,
/// each at its value.
void setTicks(QCategoryAxis *axis, const QChart *chart)
{
    const double from = axis->min();
    const double to = axis->max();
    const bool horizontal = axis->orientation() == Qt::Horizontal;
    const QRectF plot = chart->plotArea();
    // Before the first layout the plot area is empty: the labels then follow the range alone.
    const double length = horizontal ? plot.width() : plot.height();
    const QStringList labels = length > 0 ? LiveChart::tickLabelsFitting(from, to, length, horizontal,
                                                                        QFontMetricsF(axis->labelsFont()))
                                          : LiveChart::tickLabels(from, to);
    wrapTitle(axis, length);
    // The same labels again would lay the chart out anew, and so on.
    if (labels == axis->categoriesLabels() && axis->startValue() == from)
        return;
    for (const QString &label : axis->categoriesLabels())
        axis->remove(label);
    axis->setStartValue(from);
    for (const QString &label : labels)
        axis->append(label, label.toDouble());
}

/// A value axis whose tick labels are made again whenever its range or the
/// chart's plot area changes, whoever changes them.
QCategoryAxis *tickedAxis(QChart *chart, const QString &title)
{
    auto *axis = new QCategoryAxis;
    axis->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    axis->setProperty(FullTitle, title);
    if (!title.isEmpty())
        axis->setTitleText(title.toHtmlEscaped());
    // Small titles and labels: a chart beside both docks of a laptop screen
    // has a few hundred pixels each way.
    QFont font = axis->titleFont();
    font.setPointSizeF(std::max(7.0, font.pointSizeF() * 0.85));
    axis->setTitleFont(font);
    QObject::connect(axis, &QValueAxis::rangeChanged, axis, [axis, chart] { setTicks(axis, chart); });
    QObject::connect(chart, &QChart::plotAreaChanged, axis, [axis, chart] { setTicks(axis, chart); });
    return axis;
}

/// Makes \a view as tall as a readable plot needs and no taller, so that two
/// charts fit a laptop's page beside both docks: 60 px, or more where the
/// longest word of the \a values axis title (which stands along the plot,
/// wrapped at blanks) needs it, plus the room of the chart's title (a line
/// more for each line of a note under it), the time ticks and their axis
/// title (73 px at the usual fonts; squeezed, the chart cuts those to "...").
void keepPlotRoom(QChartView *view, const QCategoryAxis *values)
{
    const QFontMetricsF metrics(values->titleFont());
    qreal word = 0;
    for (const QString &part : values->property(FullTitle).toString().split(QLatin1Char(' '), Qt::SkipEmptyParts))
        word = std::max(word, metrics.horizontalAdvance(part));
    const int noteLines = view->chart()->title().count(QStringLiteral("<br>"));
    const qreal notes = noteLines * QFontMetricsF(view->chart()->titleFont()).lineSpacing();
    view->setMinimumHeight(std::max(MinimumPlotHeight, qCeil(word + TitleEnds)) + RoomAroundPlot + qCeil(notes));
}

QCategoryAxis *valueAxis(const QChartView *view)
{
    return view ? qobject_cast<QCategoryAxis *>(view->chart()->axes(Qt::Vertical).value(0)) : nullptr;
}

} // namespace

QChartView *LiveChart::createView(const QString &seriesName, const QString &title, const QString &xTitle,
                                  const QString &yTitle)
{
    auto *chart = new QChart;
    auto *view = new QChartView(chart);
    chart->legend()->hide();
    chart->setTitle(title);
    // The room a small window has goes to the plot, not to margins.
    chart->setMargins(QMargins(4, 4, 4, 4));
    chart->layout()->setContentsMargins(0, 0, 0, 0);
    chart->setBackgroundRoundness(0);
    // A window beside two docks leaves the charts more width than height:
    // the legend stands to the right of the plot, not above it.
    QFont small = chart->legend()->font();
    small.setPointSizeF(std::max(7.0, small.pointSizeF() * 0.85));
    chart->legend()->setFont(small);
    chart->legend()->setAlignment(Qt::AlignRight);
    // Both axes carry their own tick labels, as many as their length holds.
    QCategoryAxis *times = tickedAxis(chart, xTitle);
    QCategoryAxis *values = tickedAxis(chart, yTitle);
    chart->addAxis(times, Qt::AlignBottom);
    chart->addAxis(values, Qt::AlignLeft);
    setTicks(times, chart);
    setTicks(values, chart);
    keepPlotRoom(view, values);
    // Obsolete in Qt 5.15 (the raster engine ignores it) but still honoured by the GL paint engine.
    QT_WARNING_PUSH
    QT_WARNING_DISABLE_DEPRECATED
    view->setRenderHint(QPainter::HighQualityAntialiasing, true);
    QT_WARNING_POP
    view->setObjectName(ObjectNames.resultSerie + seriesName);
    return view;
}

void LiveChart::setTitle(QWidget *view, const QString &title, const QString &noteLines)
{
    auto *chartView = qobject_cast<QChartView *>(view);
    QCategoryAxis *values = valueAxis(chartView);
    if (!values)
        return;
    const QString shown = noteLines.isEmpty() ? title
                                              : QStringLiteral("<center>") + title.toHtmlEscaped()
                                                    + QStringLiteral("<br>") + noteLines + QStringLiteral("</center>");
    if (chartView->chart()->title() == shown)
        return;
    chartView->chart()->setTitle(shown);
    keepPlotRoom(chartView, values);
}

void LiveChart::setValueTitle(QWidget *view, const QString &title)
{
    auto *chartView = qobject_cast<QChartView *>(view);
    QCategoryAxis *values = valueAxis(chartView);
    if (!values || values->property(FullTitle).toString() == title)
        return;
    values->setProperty(FullTitle, title);
    wrapTitle(values, chartView->chart()->plotArea().height());
    keepPlotRoom(chartView, values);
}

std::pair<double, double> LiveChart::paddedRange(double low, double high)
{
    double from = low - AxisPad;
    double to = high + AxisPad;
    if (low > 0 && from < 0)
        from = 0;
    if (high < 0 && to > 0)
        to = 0;
    return {from, to};
}

LiveChart *LiveChart::of(QWidget *view)
{
    auto *chartView = qobject_cast<QChartView *>(view);
    if (!chartView || !chartView->chart())
        return nullptr;
    if (auto *live = chartView->findChild<LiveChart *>(QString(), Qt::FindDirectChildrenOnly))
        return live;
    return new LiveChart(chartView);
}

LiveChart::LiveChart(QChartView *view)
    : QObject(view)
    , m_view(view)
    , m_columns(screenColumns(view))
{
}

LiveChart::Feed &LiveChart::feed(const QString &name, bool inRange)
{
    for (Feed &f : m_feeds) {
        if (f.name == name)
            return f;
    }
    m_feeds.push_back({name, SeriesDecimator(m_columns), inRange, false, nullptr, {}});
    return m_feeds.back();
}

bool LiveChart::extend(const QString &name, const double *x, const double *y, int count, int most, bool inRange)
{
    Feed &f = feed(name, inRange);
    f.inRange = inRange;
    if (count < f.decimator.taken()) {
        f.decimator.clear();
        f.changed = true;
    }
    const qint64 from = f.decimator.taken();
    qint64 take = count - from;
    if (most >= 0)
        take = std::min<qint64>(take, most);
    if (take > 0) {
        f.decimator.append(x + from, y + from, int(take));
        f.changed = true;
    }
    return from + take < count;
}

void LiveChart::restart()
{
    for (Feed &f : m_feeds) {
        f.decimator.clear();
        f.changed = true;
    }
}

std::vector<std::pair<double, double>> LiveChart::gaps(const QString &name) const
{
    for (const Feed &f : m_feeds) {
        if (f.name == name)
            return f.decimator.gaps();
    }
    return {};
}

void LiveChart::follow(int generation)
{
    if (generation != m_generation)
        restart();
    m_generation = generation;
}

void LiveChart::addSeries(Feed &added)
{
    QChart *chart = m_view->chart();
    // QChart only appends: the series of later feeds leave and come back behind it.
    std::vector<QLineSeries *> later;
    bool after = false;
    for (Feed &f : m_feeds) {
        if (&f == &added) {
            after = true;
        } else if (after && f.series) {
            chart->removeSeries(f.series);
            later.push_back(f.series);
            for (QLineSeries *part : f.parts) {
                chart->removeSeries(part);
                later.push_back(part);
            }
        }
    }
    added.series = new QLineSeries;
    added.series->setName(added.name);
    later.insert(later.begin(), added.series);
    for (QLineSeries *series : later) {
        chart->addSeries(series);
        for (QAbstractAxis *a : chart->axes())
            series->attachAxis(a);
    }
}

void LiveChart::drawAfterSlice(bool more)
{
    if (!more || !m_lastDraw.isValid() || m_lastDraw.elapsed() >= DrawEveryMilliseconds)
        draw();
}

bool LiveChart::draw()
{
    m_lastDraw.start();
    int drawn = 0;
    for (Feed &f : m_feeds) {
        const bool drawable = f.decimator.drawable() >= 2;
        if (f.changed && drawable && !f.series)
            addSeries(f);
        if (f.changed && f.series)
            showSegments(f);
        f.changed = false;
        drawn += f.series ? 1 : 0;
    }
    m_view->chart()->legend()->setVisible(drawn > 1);
    setRanges();
    return drawn > 0;
}

void LiveChart::showSegments(Feed &f)
{
    QChart *chart = m_view->chart();
    const QVector<QVector<QPointF>> segments =
        f.decimator.drawable() >= 2 ? f.decimator.segments() : QVector<QVector<QPointF>>();
    const auto show = [](QLineSeries *series, const QVector<QPointF> &points) {
        // A sample alone between two breaks is a point, no line.
        series->setPointsVisible(points.size() == 1);
        series->replace(points);
    };
    show(f.series, segments.value(0));
    for (int i = 1; i < segments.size(); ++i) {
        if (std::size_t(i) > f.parts.size()) {
            // A part looks like the line it continues and has no legend entry of its own.
            auto *part = new QLineSeries;
            part->setPen(f.series->pen());
            chart->addSeries(part);
            for (QAbstractAxis *a : chart->axes())
                part->attachAxis(a);
            part->setPen(f.series->pen());
            for (QLegendMarker *marker : chart->legend()->markers(part))
                marker->setVisible(false);
            f.parts.emplace_back(part);
        }
        show(f.parts[std::size_t(i - 1)], segments.at(i));
    }
    while (f.parts.size() > std::size_t(std::max(0, segments.size() - 1))) {
        if (QLineSeries *part = f.parts.back()) {
            chart->removeSeries(part);
            delete part;
        }
        f.parts.pop_back();
    }
}

void LiveChart::setRanges()
{
    bool any = false;
    double xMin = 0, xMax = 0, yMin = 0, yMax = 0;
    for (const Feed &f : m_feeds) {
        if (!f.inRange || !f.series || f.decimator.drawable() < 2)
            continue;
        const SeriesDecimator &d = f.decimator;
        xMin = any ? std::min(xMin, d.xMinimum()) : d.xMinimum();
        xMax = any ? std::max(xMax, d.xMaximum()) : d.xMaximum();
        yMin = any ? std::min(yMin, d.yMinimum()) : d.yMinimum();
        yMax = any ? std::max(yMax, d.yMaximum()) : d.yMaximum();
        any = true;
    }
    if (!any)
        return;
    const QChart *chart = m_view->chart();
    // Samples all at one x (a log whose every ClockTime is 0 s) stand in the
    // middle of an axis a unit wide: an empty span would draw no point.
    if (!(xMax > xMin)) {
        xMin -= 0.5;
        xMax += 0.5;
    }
    if (QValueAxis *x = axis(chart, Qt::Horizontal))
        x->setRange(xMin, xMax);
    if (QValueAxis *y = axis(chart, Qt::Vertical)) {
        const auto [from, to] = paddedRange(yMin, yMax);
        y->setRange(from, to);
    }
}
