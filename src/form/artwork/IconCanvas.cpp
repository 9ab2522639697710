/*
 * Draws pictures into a premultiplied ARGB image through one QPainter that the constructor opens
 * and finish() closes, so every drawing call must come between the two. The painter is scaled
 * once, letting callers work in drawing units: a 64-pixel icon on the default 64-unit square maps
 * one to one, while a 128-pixel one doubles every coordinate and every pen width. The composite
 * shapes (page, folder, floppy, clock, flume and the rest) are built only from the stroke, fill,
 * paint and line helpers and from the static path builders at the end.
 */
#include "IconCanvas.h"

#include "ArtPalette.h"

#include <QtMath>

IconCanvas::IconCanvas(const QSize &pixels, const QSizeF &units)
    : m_image(pixels, QImage::Format_ARGB32_Premultiplied)
{
    // A new QImage holds uninitialised pixels, so it is cleared first; anything left unpainted
    // must stay see-through.
    m_image.fill(Qt::transparent);
    m_painter.begin(&m_image);
    m_painter.setRenderHint(QPainter::Antialiasing);
    // Example: 256 pixels over 64 units gives a factor of 4 on each axis, and pens scale with it;
    // logos pass units equal to pixels for a factor of 1.
    m_painter.scale(pixels.width() / units.width(), pixels.height() / units.height());
}

QImage IconCanvas::finish()
{
    m_painter.end();
    // The painter must be ended before the image is read; the conversion turns premultiplied
    // pixels into straight alpha, which is what the PNG encoding later stores.
    return m_image.convertToFormat(QImage::Format_ARGB32);
}

void IconCanvas::stroke(const QPainterPath &path, const QColor &colour, double width)
{
    // Round caps and joins keep line ends and corners soft at any width; grid() builds its own
    // square-cornered pen instead.
    m_painter.strokePath(path, QPen(colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
}

void IconCanvas::fill(const QPainterPath &path, const QColor &colour)
{
    m_painter.fillPath(path, colour);
}

void IconCanvas::paint(const QPainterPath &path, const QColor &fillColour, const QColor &outline, double width)
{
    // The fill goes down first so the outline, half of whose width lies inside the shape, stays
    // fully visible on top of it.
    fill(path, fillColour);
    stroke(path, outline, width);
}

void IconCanvas::line(const QPointF &from, const QPointF &to, const QColor &colour, double width)
{
    QPainterPath path(from);
    path.lineTo(to);
    stroke(path, colour, width);
}

void IconCanvas::polyline(const QVector<QPointF> &points, const QColor &colour, double width)
{
    QPainterPath path;
    // Unlike polygon(), no closeSubpath here, so the stroke stays open between the last point and
    // the first.
    path.addPolygon(QPolygonF(points));
    stroke(path, colour, width);
}

void IconCanvas::dot(const QPointF &centre, double radius, const QColor &colour)
{
    fill(circle(centre, radius), colour);
}

void IconCanvas::arrow(const QPointF &from, const QPointF &to, const QColor &colour, double width, double head)
{
    const QLineF shaft(from, to);
    // QLineF::angle counts degrees counter-clockwise with y pointing up, hence the negated sine.
    const double angle = qDegreesToRadians(shaft.angle());
    // Direction of the shaft in screen coordinates (y grows downwards).
    const QPointF along(qCos(angle), -qSin(angle));
    const QPointF across(-along.y(), along.x());
    // Example: from (32,4) to (32,28) with head 11 gives an angle of 270°, along (0,1), base
    // (32,17); the shaft runs to (32,18), one unit under the head so no seam shows, and the head's
    // corners sit at x 32 ± 6.6.
    const QPointF base = to - along * head;
    line(from, base + along * 1.0, colour, width);
    fill(polygon({to, base + across * head * 0.6, base - across * head * 0.6}), colour);
}

void IconCanvas::page(const QRectF &rect)
{
    // The fold is 32% of the width; a 36-wide page gets an 11.52-unit cut corner, then a second
    // triangle shows the folded flap.
    const double fold = rect.width() * 0.32;
    const QVector<QPointF> outline{rect.topLeft(), QPointF(rect.right() - fold, rect.top()),
                            QPointF(rect.right(), rect.top() + fold), rect.bottomRight(), rect.bottomLeft()};
    paint(polygon(outline), ArtPalette::paper(), ArtPalette::grey(), 3);
    const QVector<QPointF> corner{QPointF(rect.right() - fold, rect.top()),
                           QPointF(rect.right() - fold, rect.top() + fold),
                           QPointF(rect.right(), rect.top() + fold)};
    paint(polygon(corner), QColor(214, 218, 214), ArtPalette::grey(), 3);
}

void IconCanvas::folder(const QRectF &rect)
{
    // The back piece is 18% of the height shorter than the rect except for its tab at the upper
    // left, which spans from 0 to 46% of the width.
    const double tab = rect.height() * 0.18;
    const QVector<QPointF> back{QPointF(rect.left(), rect.top() + tab), QPointF(rect.left(), rect.top()),
                         QPointF(rect.left() + rect.width() * 0.38, rect.top()),
                         QPointF(rect.left() + rect.width() * 0.46, rect.top() + tab),
                         QPointF(rect.right() - rect.width() * 0.06, rect.top() + tab),
                         QPointF(rect.right() - rect.width() * 0.06, rect.bottom()), rect.bottomLeft()};
    paint(polygon(back), QColor(196, 150, 48), QColor(120, 88, 24), 2.5);
    // The front flap leans back, as a folder lying open.
    const QVector<QPointF> front{QPointF(rect.left() + rect.width() * 0.16, rect.top() + tab * 2.2),
                          QPointF(rect.right(), rect.top() + tab * 2.2), QPointF(rect.right() - rect.width() * 0.14, rect.bottom()),
                          rect.bottomLeft()};
    paint(polygon(front), ArtPalette::yellow(), QColor(120, 88, 24), 2.5);
}

void IconCanvas::floppy(const QRectF &rect, const QColor &body)
{
    const double w = rect.width();
    const double h = rect.height();
    // The cut corner at the upper right is 16% of each side, and every part is proportional, so
    // the 38-unit floppies of the save-all icon keep the same look as the 48-unit one.
    const QVector<QPointF> outline{rect.topLeft(), QPointF(rect.right() - w * 0.16, rect.top()),
                            QPointF(rect.right(), rect.top() + h * 0.16), rect.bottomRight(), rect.bottomLeft()};
    paint(polygon(outline), body, body.darker(160), 2.5);
    // Metal shutter at the top, paper label at the bottom.
    fill(rounded(QRectF(rect.left() + w * 0.24, rect.top() + h * 0.04, w * 0.46, h * 0.3), 1.5), QColor(210, 214, 212));
    fill(rounded(QRectF(rect.left() + w * 0.52, rect.top() + h * 0.08, w * 0.12, h * 0.22), 1), body.darker(140));
    fill(rounded(QRectF(rect.left() + w * 0.14, rect.top() + h * 0.5, w * 0.72, h * 0.42), 2), ArtPalette::paper());
    line(QPointF(rect.left() + w * 0.24, rect.top() + h * 0.64), QPointF(rect.right() - w * 0.24, rect.top() + h * 0.64),
         ArtPalette::grey(), 2);
    line(QPointF(rect.left() + w * 0.24, rect.top() + h * 0.78), QPointF(rect.right() - w * 0.24, rect.top() + h * 0.78),
         ArtPalette::grey(), 2);
}

void IconCanvas::grid(const QRectF &rect, int columns, int rows, const QColor &colour, double width)
{
    QPainterPath path;
    // Columns + 1 vertical and rows + 1 horizontal lines, so the border is included; a 3 by 2 grid
    // strokes four verticals and three horizontals.
    for (int c = 0; c <= columns; ++c) {
        const double x = rect.left() + rect.width() * c / columns;
        path.moveTo(x, rect.top());
        path.lineTo(x, rect.bottom());
    }
    for (int r = 0; r <= rows; ++r) {
        const double y = rect.top() + rect.height() * r / rows;
        path.moveTo(rect.left(), y);
        path.lineTo(rect.right(), y);
    }
    // Square caps and miter joins make the border corners meet squarely, unlike the rounded pen of
    // stroke().
    m_painter.strokePath(path, QPen(colour, width, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
}

void IconCanvas::cell(const QRectF &gridRect, int columns, int rows, int column, int row, const QColor &colour)
{
    const double w = gridRect.width() / columns;
    const double h = gridRect.height() / rows;
    // Cells count from 0 at the top left and use the same division as grid(), so a cell's edges
    // fall exactly on grid lines; it is a plain fill with no outline.
    m_painter.fillRect(QRectF(gridRect.left() + column * w, gridRect.top() + row * h, w, h), colour);
}

void IconCanvas::clock(const QPointF &centre, double radius)
{
    paint(circle(centre, radius), ArtPalette::paper(), ArtPalette::sea(), radius * 0.16);
    // Only the marks at 12, 3, 6 and 9 o'clock; angles run clockwise from the top, hence (sin,
    // -cos), and each mark spans 72% to 84% of the radius.
    for (int hour = 0; hour < 12; hour += 3) {
        const double a = qDegreesToRadians(hour * 30.0);
        const QPointF dir(qSin(a), -qCos(a));
        line(centre + dir * radius * 0.72, centre + dir * radius * 0.84, ArtPalette::darkGrey(), radius * 0.08);
    }
    // The long hand points straight up; the short one points right and a little down.
    line(centre, centre + QPointF(0, -radius * 0.62), ArtPalette::ink(), radius * 0.13);
    line(centre, centre + QPointF(radius * 0.44, radius * 0.2), ArtPalette::ink(), radius * 0.13);
}

void IconCanvas::badge(const QPointF &centre, double radius, const QColor &colour)
{
    // The paper-coloured ring, 18% of the radius wide (2.34 units at radius 13), separates the
    // badge from whatever it overlaps.
    paint(circle(centre, radius), colour, ArtPalette::paper(), radius * 0.18);
}

void IconCanvas::plus(const QPointF &centre, double half, const QColor &colour, double width)
{
    line(centre - QPointF(half, 0), centre + QPointF(half, 0), colour, width);
    line(centre - QPointF(0, half), centre + QPointF(0, half), colour, width);
}

void IconCanvas::minus(const QPointF &centre, double half, const QColor &colour, double width)
{
    line(centre - QPointF(half, 0), centre + QPointF(half, 0), colour, width);
}

void IconCanvas::cross(const QPointF &centre, double half, const QColor &colour, double width)
{
    line(centre - QPointF(half, half), centre + QPointF(half, half), colour, width);
    line(centre + QPointF(-half, half), centre + QPointF(half, -half), colour, width);
}

void IconCanvas::check(const QRectF &rect, const QColor &colour, double width)
{
    // A short stroke from 55% of the height at the left edge down to the bottom at 38% of the
    // width, then a long one up to the top right corner.
    polyline({QPointF(rect.left(), rect.top() + rect.height() * 0.55),
              QPointF(rect.left() + rect.width() * 0.38, rect.bottom()), rect.topRight()},
             colour, width);
}

void IconCanvas::magnifier(const QPointF &centre, double radius, const QColor &colour)
{
    fill(circle(centre, radius), ArtPalette::withAlpha(ArtPalette::shallowSea(), 120));
    stroke(circle(centre, radius), colour, radius * 0.24);
    const QPointF dir(M_SQRT1_2, M_SQRT1_2);
    // The handle runs down and to the right at 45° from 1.1 to 2.1 radii, so the whole glass
    // reaches about 2.1 radii plus half the handle width beyond its centre.
    line(centre + dir * radius * 1.1, centre + dir * radius * 2.1, colour, radius * 0.42);
}

namespace {

// Corners of the flume box: the front rectangle at the lower left, the back
// one shifted up and right. Order: front top-left, top-right, bottom-right,
// bottom-left, then the same four of the back.
QVector<QPointF> flumeCorners(const QRectF &rect)
{
    const double dx = rect.width() * 0.26;
    // Example: a 64 x 64 rect gives dx 16.64 and dy 19.2, a front of 47.36 x 44.8 at (0, 19.2) and
    // a back reaching exactly to the rect's top and right edges.
    const double dy = rect.height() * 0.3;
    const QRectF front(rect.left(), rect.top() + dy, rect.width() - dx, rect.height() - dy);
    const QRectF back = front.translated(dx, -dy);
    return {front.topLeft(), front.topRight(), front.bottomRight(), front.bottomLeft(),
            back.topLeft(),  back.topRight(),  back.bottomRight(),  back.bottomLeft()};
}

} // namespace

QVector<QPointF> IconCanvas::flumeFace(const QRectF &rect, Face face)
{
    const QVector<QPointF> p = flumeCorners(rect);
    switch (face) {
    // Indices follow the corner order of flumeCorners; Inlet is the left side and Outlet the
    // right; Face::None yields an empty list.
    case Face::Front: return {p[0], p[1], p[2], p[3]};
    case Face::Back: return {p[4], p[5], p[6], p[7]};
    case Face::Top: return {p[0], p[1], p[5], p[4]};
    case Face::Bottom: return {p[3], p[2], p[6], p[7]};
    case Face::Inlet: return {p[0], p[4], p[7], p[3]};
    case Face::Outlet: return {p[1], p[5], p[6], p[2]};
    case Face::None: break;
    }
    return {};
}

void IconCanvas::flume(const QRectF &rect, Face face, const QColor &lines, const QColor &faceColour)
{
    // Faces turned away from the viewer are filled paler than the ones in view.
    const bool turnedAway = face == Face::Back || face == Face::Bottom || face == Face::Inlet;
    // For Face::None the empty polygon fills nothing, so only the edges appear.
    fill(polygon(flumeFace(rect, face)), turnedAway ? ArtPalette::withAlpha(faceColour, 110) : faceColour);
    flumeEdges(rect, lines);
}

void IconCanvas::flumeEdges(const QRectF &rect, const QColor &lines)
{
    const QVector<QPointF> p = flumeCorners(rect);
    QPainterPath hiddenEdges;
    // The three hidden edges all meet at the back bottom-left corner p[7]; they are drawn first,
    // thinner and translucent, so the visible edges overdraw them where they cross.
    hiddenEdges.moveTo(p[3]);
    hiddenEdges.lineTo(p[7]);
    hiddenEdges.lineTo(p[4]);
    hiddenEdges.moveTo(p[7]);
    hiddenEdges.lineTo(p[6]);
    stroke(hiddenEdges, ArtPalette::withAlpha(lines, 150), 1.6);

    QPainterPath edges;
    // Nine visible edges: the closed front rectangle, then the top and right edges of the back
    // face joined to the front at p[0] and p[2], and finally p[1] to p[5].
    edges.addPolygon(QPolygonF(QVector<QPointF>{p[0], p[1], p[2], p[3], p[0]}));
    edges.moveTo(p[0]);
    edges.lineTo(p[4]);
    edges.lineTo(p[5]);
    edges.lineTo(p[6]);
    edges.lineTo(p[2]);
    edges.moveTo(p[1]);
    edges.lineTo(p[5]);
    stroke(edges, lines, 3);
}

QPainterPath IconCanvas::rounded(const QRectF &rect, double radius)
{
    QPainterPath path;
    path.addRoundedRect(rect, radius, radius);
    return path;
}

QPainterPath IconCanvas::circle(const QPointF &centre, double radius)
{
    QPainterPath path;
    path.addEllipse(centre, radius, radius);
    return path;
}

QPainterPath IconCanvas::polygon(const QVector<QPointF> &points)
{
    QPainterPath path;
    path.addPolygon(QPolygonF(points));
    // Closing makes a stroke run back from the last point to the first.
    path.closeSubpath();
    return path;
}

QPainterPath IconCanvas::wave(const QPointF &left, double width, double height, int crests)
{
    // Half periods alternate above and below the still-water line; a cubic
    // whose control points stand at 4/3 of the height peaks at the height.
    QPainterPath path(left);
    // Each of the 2 × crests half periods is one cubic, and the first one rises, since a negative
    // y is upward. Example: width 48 and 2 crests give four 12-unit arcs with control points at
    // 2.4 and 9.6 units along each.
    const double half = width / (2.0 * crests);
    for (int i = 0; i < 2 * crests; ++i) {
        const double x = left.x() + i * half;
        const double lift = (i % 2 == 0 ? -height : height) * 4.0 / 3.0;
        path.cubicTo(x + half * 0.2, left.y() + lift, x + half * 0.8, left.y() + lift, x + half, left.y());
    }
    return path;
}
