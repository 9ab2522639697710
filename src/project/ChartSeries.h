#pragma once

#include <QVector>

/// A chart series as the readers build it: x and y of equal length, index by
/// index one point, in the order the points were read.
struct ChartSeries
{
    QVector<double> x;
    QVector<double> y;

    int size() const { return x.size(); }
    bool isEmpty() const { return x.isEmpty(); }
    void append(double px, double py)
    {
        x.append(px);
        y.append(py);
    }
    void clear()
    {
        x.clear();
        y.clear();
    }
    /// Room for \a count points, so that a long series is not moved into
    /// fresh memory by every doubling.
    void reserve(int count)
    {
        x.reserve(count);
        y.reserve(count);
    }
};
