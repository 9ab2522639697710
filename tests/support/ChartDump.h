#pragma once

// Charts as text, for comparing what two charts draw and what a chart shows
// of its samples.

#include <QString>
#include <QtCharts/QChart>
#include <QtCharts/QChartView>
#include <QtCharts/QSplineSeries>
#include <QtCharts/QValueAxis>
#include <QtCharts/QXYSeries>

#include <algorithm>

namespace ChartDump {

// Every point of every series at full precision: two charts compare equal
// only when they draw exactly the same points.
inline QString exactPoints(const QtCharts::QChartView *view)
{
    if (!view)
        return QStringLiteral("(no chart)");
    QString text;
    for (const QtCharts::QAbstractSeries *series : view->chart()->series()) {
        text += series->name() + QLatin1Char(':');
        for (const QPointF &point : static_cast<const QtCharts::QXYSeries *>(series)->pointsVector())
            text += QStringLiteral(" %1 %2").arg(point.x(), 0, 'g', 17).arg(point.y(), 0, 'g', 17);
        text += QLatin1Char('\n');
    }
    return text;
}

inline QString axisRange(const QtCharts::QChart *chart, Qt::Orientation orientation)
{
    const auto *axis = qobject_cast<const QtCharts::QValueAxis *>(chart->axes(orientation).value(0));
    return axis ? QStringLiteral("%1..%2").arg(axis->min(), 0, 'g', 6).arg(axis->max(), 0, 'g', 6) : QString("none");
}

// What a chart shows of its samples: each series' kind (a spline swings
// beyond its samples), count, lowest and highest value, then the axes' ranges.
inline QString ranges(const QtCharts::QChartView *view)
{
    if (!view)
        return QStringLiteral("(no chart)\n");
    QString text = view->chart()->title() + QLatin1Char('\n');
    for (const QtCharts::QAbstractSeries *series : view->chart()->series()) {
        const auto *xy = static_cast<const QtCharts::QXYSeries *>(series);
        const QVector<QPointF> points = xy->pointsVector();
        double low = points.value(0).y();
        double high = low;
        for (const QPointF &point : points) {
            low = std::min(low, point.y());
            high = std::max(high, point.y());
        }
        text += QStringLiteral("  %1 %2 %3 points, %4..%5\n")
                    .arg(xy->name(), qobject_cast<const QtCharts::QSplineSeries *>(series) ? "spline" : "line")
                    .arg(points.size())
                    .arg(low, 0, 'g', 6)
                    .arg(high, 0, 'g', 6);
    }
    return text + QStringLiteral("  axes x %1, y %2\n")
                      .arg(axisRange(view->chart(), Qt::Horizontal), axisRange(view->chart(), Qt::Vertical));
}

} // namespace ChartDump
