#pragma once

// The points a chart keeps of a whole series, written down plainly from
// their definition (SeriesDecimator), for checking the decimator that keeps
// them up to date as samples come.

#include <QPointF>
#include <QVector>

#include <algorithm>
#include <cmath>

namespace PlainDecimation {

/// The decimation of a whole series written down plainly, in the parts a
/// sample of no value between two samples breaks it into: every drawable
/// point while there are at most 4 x columns, else the first, lowest,
/// highest and last of each run in one column of the final width, a run
/// never reaching across a break.
inline QVector<QVector<QPointF>> segments(const QVector<double> &x, const QVector<double> &y, int columns)
{
    QVector<QPointF> drawable;
    QVector<bool> opens; // the first point after a break
    bool broken = false;
    for (int i = 0; i < x.size() && i < y.size(); ++i) {
        if (std::isfinite(x[i]) && std::isfinite(y[i]) && std::fabs(x[i]) <= 1e300 && std::fabs(y[i]) <= 1e300) {
            drawable.append(QPointF(x[i], y[i]));
            opens.append(broken);
            broken = false;
        } else {
            broken = !drawable.isEmpty();
        }
    }
    QVector<int> kept;
    if (drawable.size() <= 4 * columns) {
        for (int i = 0; i < drawable.size(); ++i)
            kept.append(i);
    } else {
        double xMin = drawable[0].x(), xMax = xMin;
        for (const QPointF &p : drawable) {
            xMin = std::min(xMin, p.x());
            xMax = std::max(xMax, p.x());
        }
        const double span = xMax - xMin;
        int exponent = 0;
        if (span > 0) {
            exponent = -1100;
            while (span > std::ldexp(double(columns), exponent))
                ++exponent;
        }
        const auto column = [&](double px) {
            return span > 0 ? qint64(std::floor(std::ldexp(px - drawable[0].x(), -exponent))) : 0;
        };
        for (int start = 0; start < drawable.size();) {
            int end = start + 1;
            while (end < drawable.size() && !opens[end] && column(drawable[end].x()) == column(drawable[start].x()))
                ++end;
            int low = start, high = start;
            for (int i = start; i < end; ++i) {
                if (drawable[i].y() < drawable[low].y())
                    low = i;
                if (drawable[i].y() > drawable[high].y())
                    high = i;
            }
            int picked[4] = {start, low, high, end - 1};
            std::sort(picked, picked + 4);
            for (int i = 0; i < 4; ++i) {
                if (i == 0 || picked[i] != picked[i - 1])
                    kept.append(picked[i]);
            }
            start = end;
        }
    }
    QVector<QVector<QPointF>> parts;
    for (int index : kept) {
        if (parts.isEmpty() || opens[index])
            parts.append(QVector<QPointF>());
        parts.last().append(drawable[index]);
    }
    return parts;
}

/// The points of segments() in one list.
inline QVector<QPointF> points(const QVector<double> &x, const QVector<double> &y, int columns)
{
    QVector<QPointF> all;
    for (const QVector<QPointF> &part : segments(x, y, columns))
        all += part;
    return all;
}

} // namespace PlainDecimation
