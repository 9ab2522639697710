/*
 * Implements the incremental decimator. append drops undrawable samples, records breaks and gaps,
 * and passes each drawable point to take. take widens the extent and either keeps every point or,
 * past 4 x columns points, hands each one to the open column run. When the x range outgrows the
 * current column width, restartColumns picks the new power-of-two width and replays the points
 * kept so far through keepInColumns. points, segments and decimateForDrawing read the closed runs
 * plus a copy of the open run, so appending can go on after them.
 */
#include "SeriesDecimation.h"

#include <algorithm>
#include <cmath>

namespace {

// Beyond this a chart cannot place a point, and the arithmetic of the
// columns could overflow.
constexpr double LargestDrawable = 1e300;

bool isDrawable(double x, double y)
{
    return std::isfinite(x) && std::isfinite(y) && std::fabs(x) <= LargestDrawable
           && std::fabs(y) <= LargestDrawable;
}

} // namespace

SeriesDecimator::SeriesDecimator(int columns)
    : m_columns(std::max(1, columns))
{
}

void SeriesDecimator::clear()
{
    *this = SeriesDecimator(m_columns);
}

void SeriesDecimator::append(const double *x, const double *y, int count)
{
    // The loop step also runs after continue, so m_taken counts undrawable samples too, and a
    // Point's index is its place among every sample since the last clear.
    for (int i = 0; i < count; ++i, ++m_taken) {
        if (!isDrawable(x[i], y[i])) {
            // A break is marked only once a drawable point exists, so undrawable samples before
            // the first drawable one open no gap and no new segment.
            m_breakPending = m_breakPending || m_drawable > 0;
            continue;
        }
        if (m_breakPending)
            m_gaps.emplace_back(m_lastX, x[i]);
        take({m_taken, x[i], y[i], m_breakPending});
        m_breakPending = false;
        m_lastX = x[i];
    }
}

void SeriesDecimator::take(const Point &point)
{
    if (m_drawable == 0) {
        m_xMin = m_xMax = m_xOrigin = point.x;
        m_yMin = m_yMax = point.y;
    } else {
        m_xMin = std::min(m_xMin, point.x);
        m_xMax = std::max(m_xMax, point.x);
        m_yMin = std::min(m_yMin, point.y);
        m_yMax = std::max(m_yMax, point.y);
    }
    ++m_drawable;
    if (!m_everyPoint) {
        keepInColumns(point);
        return;
    }
    m_kept.push_back(point);
    // With 100 columns the 401st drawable point ends the keep-everything phase. The qint64 keeps 4
    // x columns from overflowing int.
    if (m_drawable > 4 * qint64(m_columns)) {
        m_everyPoint = false;
        restartColumns();
    }
}

void SeriesDecimator::keepInColumns(const Point &point)
{
    const double span = m_xMax - m_xMin;
    // A restart happens only when the span exceeds columns x 2^exponent. With 100 columns and
    // width 2, spans up to 200 keep the current columns.
    if (span > 0 && (!m_hasWidth || span > std::ldexp(double(m_columns), m_widthExponent)))
        restartColumns();
    const qint64 column = columnOf(point.x);
    // A run never spans a break: the samples on either side stay apart.
    if (m_hasRun && column == m_run.column && !point.opens) {
        // Strict comparisons: the earliest of equal points stands for them.
        if (point.y < m_run.low.y)
            m_run.low = point;
        if (point.y > m_run.high.y)
            m_run.high = point;
        m_run.last = point;
        return;
    }
    closeRun();
    m_run = {column, point, point, point, point};
    m_hasRun = true;
}

void SeriesDecimator::restartColumns()
{
    // A wider column is the union of narrower ones, so the kept points of
    // the narrower runs are all that the wider runs need.
    const std::vector<Point> points = keptPoints();
    m_kept.clear();
    m_hasRun = false;
    const double span = m_xMax - m_xMin;
    m_hasWidth = span > 0;
    if (m_hasWidth) {
        int exponent = 0;
        // Starting from the exponent of span/columns, the loops settle on the smallest width that
        // fits. Span 150 with 100 columns gives 1.5 = 0.75 x 2^1, so the exponent is 1. 150 is not
        // above 200 and not within 100, so the width stays 2, which makes 75 columns.
        std::frexp(span / m_columns, &exponent);
        while (span > std::ldexp(double(m_columns), exponent))
            ++exponent;
        while (span <= std::ldexp(double(m_columns), exponent - 1))
            --exponent;
        m_widthExponent = exponent;
    }
    for (const Point &point : points)
        keepInColumns(point);
}

qint64 SeriesDecimator::columnOf(double x) const
{
    // Columns count from the first drawable x. With origin 10 and width 2, x 13.9 gives
    // floor(1.95) = 1, and x 9 gives floor(-0.5) = -1.
    return m_hasWidth ? qint64(std::floor(std::ldexp(x - m_xOrigin, -m_widthExponent))) : 0;
}

void SeriesDecimator::appendRun(const Run &run, std::vector<Point> &out)
{
    Point picked[4] = {run.first, run.low, run.high, run.last};
    std::sort(picked, picked + 4, [](const Point &a, const Point &b) { return a.index < b.index; });
    for (int i = 0; i < 4; ++i) {
        // An equal index means the same point chosen in two roles, so a run of one point yields it
        // once. The sort keeps the points in the order they were taken.
        if (i == 0 || picked[i].index != picked[i - 1].index)
            out.push_back(picked[i]);
    }
}

void SeriesDecimator::closeRun()
{
    if (!m_hasRun)
        return;
    appendRun(m_run, m_kept);
    m_hasRun = false;
}

std::vector<SeriesDecimator::Point> SeriesDecimator::keptPoints() const
{
    // The open run is added to a copy only, so it stays open and later points can still join it.
    std::vector<Point> kept = m_kept;
    if (m_hasRun)
        appendRun(m_run, kept);
    return kept;
}

QVector<QPointF> SeriesDecimator::points() const
{
    const std::vector<Point> kept = keptPoints();
    QVector<QPointF> points;
    points.reserve(int(kept.size()));
    for (const Point &point : kept)
        points.append(QPointF(point.x, point.y));
    return points;
}

QVector<QVector<QPointF>> SeriesDecimator::segments() const
{
    QVector<QVector<QPointF>> parts;
    for (const Point &point : keptPoints()) {
        if (parts.isEmpty() || point.opens)
            parts.append(QVector<QPointF>());
        parts.last().append(QPointF(point.x, point.y));
    }
    return parts;
}

QVector<QPointF> decimateForDrawing(const QVector<double> &x, const QVector<double> &y, int columns)
{
    SeriesDecimator decimator(columns);
    // When the lists differ in length, only the shorter length is read.
    decimator.append(x.constData(), y.constData(), std::min(x.size(), y.size()));
    return decimator.points();
}
