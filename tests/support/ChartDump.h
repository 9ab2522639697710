#pragma once

// Charts as text, for comparing what two charts draw and what a chart shows
// of its samples.

#include <QGraphicsScene>
#include <QGraphicsTextItem>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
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

// The words a chart shows as laid out on screen, one line per text item in
// the order the scene holds them (the title, the axis titles; tick labels,
// being numbers, are left out), a wrapped text joined by blanks: a text the
// chart had to cut short ends in "...".
inline QStringList laidOutTexts(const QtCharts::QChartView *view)
{
    QStringList texts;
    if (!view || !view->scene())
        return texts;
    const QRegularExpression word(QStringLiteral("[A-Za-z]"));
    for (const QGraphicsItem *item : view->scene()->items(Qt::AscendingOrder)) {
        const auto *text = dynamic_cast<const QGraphicsTextItem *>(item);
        if (!text || !text->isVisible())
            continue;
        QString plain = text->toPlainText();
        for (const QChar separator : {QChar(QChar::LineSeparator), QChar(QChar::ParagraphSeparator), QChar('\n')})
            plain.replace(separator, QLatin1Char(' '));
        if (plain.contains(word))
            texts.append(plain.simplified());
    }
    return texts;
}

// The title of a chart's value axis as set, its line breaks as blanks.
inline QString valueTitle(const QtCharts::QChartView *view)
{
    const QList<QtCharts::QAbstractAxis *> axes = view ? view->chart()->axes(Qt::Vertical) : QList<QtCharts::QAbstractAxis *>();
    return axes.isEmpty() ? QString() : axes.first()->titleText().replace(QStringLiteral("<br>"), QStringLiteral(" "));
}

} // namespace ChartDump
