#pragma once

#include <QPointF>
#include <QVector>

#include <utility>
#include <vector>

/// The points worth drawing of a long series, kept up to date as samples are
/// added at its end, so that a chart that follows a run redraws in a time
/// that does not grow with the series.
///
/// While the series holds at most 4 x \a columns drawable points every one is
/// kept. Beyond that the x axis is cut into columns of equal width, starting
/// at the first point's x; the width is the smallest power of two for which
/// the x range spans at most \a columns columns. Of each run of consecutive
/// points that fall into one column only the first, the lowest, the highest
/// and the last are kept, in their order. The drawn line then covers the same
/// pixels as the full series: a single point far off its neighbours (a spike)
/// stays, however many points surround it. Because the widths are powers of
/// two from a fixed start, a wider column is the union of narrower ones: the
/// points kept are those the whole series gives at its final width, and they
/// do not depend on how the samples were handed in. Points with a coordinate
/// that is not finite (or beyond 1e300) are no samples: they are left out,
/// and where they stand between samples the series breaks (segments(), gaps()),
/// so that a line never joins samples across a stretch without any.
class SeriesDecimator
{
public:
    explicit SeriesDecimator(int columns);

    /// Forgets every sample.
    void clear();
    /// Takes \a count further samples, point i at (\a x[i], \a y[i]).
    void append(const double *x, const double *y, int count);

    /// The samples taken since the last clear, drawable or not.
    qint64 taken() const { return m_taken; }
    /// The drawable points taken.
    qint64 drawable() const { return m_drawable; }
    /// The points to draw, in the order they were taken.
    QVector<QPointF> points() const;
    /// The same parted where the series breaks: each part a line of its own.
    QVector<QVector<QPointF>> segments() const;
    /// Each stretch without a sample between two samples: the x of the last
    /// sample before and of the first after, in order.
    const std::vector<std::pair<double, double>> &gaps() const { return m_gaps; }
    /// The extent of the drawable points; meaningless while there is none.
    double xMinimum() const { return m_xMin; }
    double xMaximum() const { return m_xMax; }
    double yMinimum() const { return m_yMin; }
    double yMaximum() const { return m_yMax; }

private:
    struct Point
    {
        qint64 index;
        double x;
        double y;
        bool opens; ///< the first sample after a break
    };
    /// A run of consecutive points in one column, by its four kept points.
    struct Run
    {
        qint64 column = 0;
        Point first{};
        Point low{};
        Point high{};
        Point last{};
    };

    void take(const Point &point);
    void keepInColumns(const Point &point);
    void closeRun();
    /// The first, lowest, highest and last point of \a run, each once, in order.
    static void appendRun(const Run &run, std::vector<Point> &out);
    qint64 columnOf(double x) const;
    /// The kept points of every run, the open one included, in order.
    std::vector<Point> keptPoints() const;
    void restartColumns();

    int m_columns;
    qint64 m_taken = 0;
    qint64 m_drawable = 0;
    double m_xMin = 0.0;
    double m_xMax = 0.0;
    double m_yMin = 0.0;
    double m_yMax = 0.0;
    double m_xOrigin = 0.0;
    bool m_everyPoint = true; ///< still keeping every point
    bool m_hasWidth = false;  ///< false while every point lies at the origin
    int m_widthExponent = 0;  ///< the column width is 2 to this power
    std::vector<Point> m_kept; ///< every point, or the kept points of the closed runs
    bool m_hasRun = false;
    Run m_run; ///< the run still open at the end
    bool m_breakPending = false; ///< no sample since the last drawable point
    double m_lastX = 0.0;        ///< x of the last drawable point taken
    std::vector<std::pair<double, double>> m_gaps;
};

/// The points worth drawing of a whole series on a chart \a columns pixels
/// wide (SeriesDecimator); \a x and \a y have one value per point, extra
/// values of the longer list are ignored.
QVector<QPointF> decimateForDrawing(const QVector<double> &x, const QVector<double> &y, int columns);
