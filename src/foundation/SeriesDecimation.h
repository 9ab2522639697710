#pragma once

#include <QPointF>
#include <QVector>

/// The points worth drawing of a long series on a chart \a columns pixels
/// wide. The x range [x minimum, x maximum] is cut into \a columns equal
/// columns; of each run of consecutive points that fall into one column only
/// the first, the lowest, the highest and the last are kept, in their order.
/// The drawn line then covers the same pixels as the full series: a single
/// point far off its neighbours (a spike) stays, however many points surround
/// it. A series of at most 4 x \a columns points comes back whole. Points with
/// a coordinate that is not finite are left out. \a x and \a y have one value
/// per point; extra values of the longer list are ignored.
QVector<QPointF> decimateForDrawing(const QVector<double> &x, const QVector<double> &y, int columns);
