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
};
