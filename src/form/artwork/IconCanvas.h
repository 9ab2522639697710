#pragma once

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

/// A transparent picture being drawn, with the shapes that several icons
/// share. Coordinates are in drawing units: an icon is drawn on a 64 x 64 unit
/// square whatever its pixel size, so outlines keep their weight.
class IconCanvas
{
public:
    /// Faces of the flume box, as the camera buttons and the patch-role dialog name them.
    enum class Face { None, Front, Back, Top, Bottom, Inlet, Outlet };

    explicit IconCanvas(const QSize &pixels, const QSizeF &units = QSizeF(64, 64));

    QPainter &painter() { return m_painter; }

    /// Ends painting and hands the picture over; the canvas is spent afterwards.
    QImage finish();

    // Primitives. Widths are in drawing units.
    void stroke(const QPainterPath &path, const QColor &colour, double width = 4);
    void fill(const QPainterPath &path, const QColor &colour);
    void paint(const QPainterPath &path, const QColor &fillColour, const QColor &outline, double width = 3);
    void line(const QPointF &from, const QPointF &to, const QColor &colour, double width = 4);
    void polyline(const QVector<QPointF> &points, const QColor &colour, double width = 4);
    void dot(const QPointF &centre, double radius, const QColor &colour);
    void arrow(const QPointF &from, const QPointF &to, const QColor &colour, double width = 5, double head = 12);

    // Shapes shared by several icons.
    void page(const QRectF &rect);
    void folder(const QRectF &rect);
    void floppy(const QRectF &rect, const QColor &body);
    void grid(const QRectF &rect, int columns, int rows, const QColor &colour, double width = 2.5);
    void cell(const QRectF &gridRect, int columns, int rows, int column, int row, const QColor &colour);
    void clock(const QPointF &centre, double radius);
    void badge(const QPointF &centre, double radius, const QColor &colour);
    void plus(const QPointF &centre, double half, const QColor &colour, double width = 5);
    void minus(const QPointF &centre, double half, const QColor &colour, double width = 5);
    void cross(const QPointF &centre, double half, const QColor &colour, double width = 5);
    void check(const QRectF &rect, const QColor &colour, double width = 7);
    void magnifier(const QPointF &centre, double radius, const QColor &colour);
    /// The flume as an oblique box; \a face is filled to show which side is meant.
    void flume(const QRectF &rect, Face face, const QColor &lines, const QColor &faceColour);
    /// The box's twelve edges only (the three hidden ones thin).
    void flumeEdges(const QRectF &rect, const QColor &lines);
    static QVector<QPointF> flumeFace(const QRectF &rect, Face face);

    static QPainterPath rounded(const QRectF &rect, double radius);
    static QPainterPath circle(const QPointF &centre, double radius);
    static QPainterPath polygon(const QVector<QPointF> &points);
    /// A sine-like line starting at \a left, \a crests full periods over \a width, amplitude \a height.
    static QPainterPath wave(const QPointF &left, double width, double height, int crests);

private:
    QImage m_image;
    QPainter m_painter;
};
