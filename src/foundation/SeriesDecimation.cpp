#include "SeriesDecimation.h"

#include <algorithm>
#include <cmath>

namespace {

bool isDrawable(double x, double y)
{
    return std::isfinite(x) && std::isfinite(y);
}

/// Collects one column's run of points and writes its first, lowest, highest
/// and last point.
class ColumnRun
{
public:
    explicit ColumnRun(QVector<QPointF> &out)
        : m_out(out)
    {
    }

    void start(int column, int index)
    {
        m_column = column;
        m_first = m_low = m_high = m_last = index;
    }
    int column() const { return m_column; }
    void add(int index, const QVector<double> &y)
    {
        if (y.at(index) < y.at(m_low))
            m_low = index;
        if (y.at(index) > y.at(m_high))
            m_high = index;
        m_last = index;
    }
    void flush(const QVector<double> &x, const QVector<double> &y)
    {
        if (m_column < 0)
            return;
        int picked[4] = {m_first, m_low, m_high, m_last};
        std::sort(picked, picked + 4);
        const int *end = std::unique(picked, picked + 4);
        for (const int *i = picked; i != end; ++i)
            m_out.append(QPointF(x.at(*i), y.at(*i)));
        m_column = -1;
    }

private:
    QVector<QPointF> &m_out;
    int m_column = -1;
    int m_first = 0;
    int m_low = 0;
    int m_high = 0;
    int m_last = 0;
};

} // namespace

QVector<QPointF> decimateForDrawing(const QVector<double> &x, const QVector<double> &y, int columns)
{
    const int count = std::min(x.size(), y.size());
    columns = std::max(1, columns);
    double xMin = 0.0;
    double xMax = 0.0;
    int drawable = 0;
    for (int i = 0; i < count; ++i) {
        if (!isDrawable(x.at(i), y.at(i)))
            continue;
        xMin = drawable == 0 ? x.at(i) : std::min(xMin, x.at(i));
        xMax = drawable == 0 ? x.at(i) : std::max(xMax, x.at(i));
        ++drawable;
    }

    QVector<QPointF> points;
    if (drawable <= 4 * columns) {
        points.reserve(drawable);
        for (int i = 0; i < count; ++i) {
            if (isDrawable(x.at(i), y.at(i)))
                points.append(QPointF(x.at(i), y.at(i)));
        }
        return points;
    }

    points.reserve(4 * columns);
    // All points at one x fall into a single column.
    const double scale = xMax > xMin ? columns / (xMax - xMin) : 0.0;
    ColumnRun run(points);
    for (int i = 0; i < count; ++i) {
        if (!isDrawable(x.at(i), y.at(i)))
            continue;
        const int column = std::min(columns - 1, int((x.at(i) - xMin) * scale));
        if (column == run.column()) {
            run.add(i, y);
            continue;
        }
        run.flush(x, y);
        run.start(column, i);
    }
    run.flush(x, y);
    return points;
}
