#pragma once

#include "SeriesDecimation.h"

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <utility>
#include <vector>

class QFontMetricsF;
class QWidget;
namespace QtCharts {
class QChartView;
class QLineSeries;
} // namespace QtCharts

/// Series that grow on a chart view as a run adds samples. Each series keeps
/// the points it draws (SeriesDecimator, on as many columns as the screen is
/// wide) and takes only the samples added since the last call, so a chart
/// following a run costs per redraw what the run added, not what it holds,
/// and a chart filled in slices ends with exactly the points of a chart
/// filled at once. Points are joined by straight lines, which never leave
/// the samples' range, except across a sample of no value (NaN): there the
/// line breaks, its parts drawn alike (gaps() names the stretches). The axes
/// span the chart's own series.
///
/// A LiveChart is a child of its chart view and goes with it. GUI thread only.
class LiveChart : public QObject
{
    Q_OBJECT

public:
    /// A new parentless chart view as SupportFunctions::plot2D makes it
    /// ("ResultSerie" + \a seriesName, legend hidden, both axes titled), with
    /// no series yet.
    static QtCharts::QChartView *createView(const QString &seriesName, const QString &title, const QString &xTitle,
                                            const QString &yTitle);
    /// Titles the chart of \a view (made by createView) \a title, over the
    /// lines of \a noteLines when given (rich text, lines split by "<br>"),
    /// centred as a plain title is: what the chart lacks, told where it would
    /// be looked for. The view grows by the note's lines, so that the plot
    /// keeps its room.
    static void setTitle(QWidget *view, const QString &title, const QString &noteLines = QString());
    /// Gives the value axis of \a view (made by createView) the title \a title.
    static void setValueTitle(QWidget *view, const QString &title);
    /// The live series of \a view, made at the first call; null when \a view
    /// is no chart view.
    static LiveChart *of(QWidget *view);
    /// The y axis range of samples from \a low to \a high: 0.0005 beyond
    /// both, so that a flat run stays visible, but not across zero when the
    /// samples keep to one side of it (residuals are never drawn below zero).
    static std::pair<double, double> paddedRange(double low, double high);
    /// The labels of an axis over \a from .. \a to, one per tick, at most
    /// \a most ticks (2 or more) 1, 2, 2.5 or 5 times a power of ten apart,
    /// each reading as its tick's value with the digits the step needs; the
    /// tick at zero reads "0".
    static QStringList tickLabels(double from, double to, int most = 7);
    /// The labels of an axis \a length pixels long over \a from .. \a to:
    /// the most ticks whose labels, as \a metrics measure them, stand apart
    /// (side by side on a \a horizontal axis, one above the other on a
    /// vertical one), so that none is cut.
    static QStringList tickLabelsFitting(double from, double to, double length, bool horizontal,
                                         const QFontMetricsF &metrics);

    /// Series \a name (made at the first call; series are drawn in the order
    /// of their first call) takes the samples from the first one it has not
    /// taken to \a count - 1, at most \a most of them; point i is (\a x[i],
    /// \a y[i]). A \a count below what it took starts the series again.
    /// With \a inRange false the series is drawn but does not widen the axes
    /// (a reference line). True when samples are left for a later call.
    bool extend(const QString &name, const double *x, const double *y, int count, int most = -1,
                bool inRange = true);
    /// Every series forgets its samples: the data they came from was replaced.
    void restart();
    /// The stretches series \a name has no sample in between two samples
    /// (SeriesDecimator::gaps), from its x before to its x after; none for
    /// a series not extended yet.
    std::vector<std::pair<double, double>> gaps(const QString &name) const;
    /// Restarts when \a generation differs from the one given last: the
    /// generation of the reader the samples come from, which changes when it
    /// empties or cuts back its series.
    void follow(int generation);
    /// Puts the points kept by the series that changed on the chart (a
    /// series appears once it holds two points) and sets the axes to the
    /// range of the series: x from the smallest to the largest (half a unit
    /// either side of a single x), y the same padded (paddedRange). False
    /// while no series can be drawn.
    bool draw();
    /// One slice of a fill has extended the series: draws when \a more is
    /// false (the fill is over) or the last drawing is 0.15 s old, so that
    /// repainting does not double what a fill costs the window.
    void drawAfterSlice(bool more);

private:
    explicit LiveChart(QtCharts::QChartView *view);

    struct Feed
    {
        QString name;
        SeriesDecimator decimator;
        bool inRange = true;
        bool changed = false;
        QPointer<QtCharts::QLineSeries> series; ///< the line, or its first part, named in the legend
        std::vector<QPointer<QtCharts::QLineSeries>> parts; ///< the parts after its breaks
    };
    Feed &feed(const QString &name, bool inRange);
    /// Adds the series of \a feed to the chart, keeping the order of the feeds.
    void addSeries(Feed &feed);
    /// Puts the kept points of \a feed on its series, a part after each break.
    void showSegments(Feed &feed);
    void setRanges();

    QtCharts::QChartView *m_view;
    int m_columns;
    int m_generation = -1;
    QElapsedTimer m_lastDraw;
    std::vector<Feed> m_feeds;
};
