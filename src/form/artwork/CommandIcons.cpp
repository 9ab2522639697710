// Icons of the file and edit commands, the start page and the small row and
// dialog buttons.

#include "ArtPalette.h"
#include "PictureSets.h"

#include <QtMath>

using namespace ArtPalette;
using PictureSets::icon;

namespace {

// The rim is one polygon with four points per tooth: inner radius at offsets -0.30 and +0.30 of a
// tooth step, outer radius at -0.18 and +0.18. With 8 teeth the step is 45°, so each tooth top
// spans about 16° and each root gap 18°. The hole is a second subpath that the odd-even rule
// leaves empty.
QPainterPath gear(const QPointF &centre, double outer, double inner, int teeth, double hole)
{
    QPolygonF rim;
    const double step = 2.0 * M_PI / teeth;
    for (int i = 0; i < teeth; ++i) {
        const double a = i * step;
        // Each tooth: a flat top between two flanks, then a gap at the root.
        for (const auto &[offset, radius] : {std::pair{-0.30, inner}, std::pair{-0.18, outer},
                                             std::pair{0.18, outer}, std::pair{0.30, inner}}) {
            const double t = a + offset * step;
            rim << centre + QPointF(qCos(t), qSin(t)) * radius;
        }
    }
    QPainterPath path = IconCanvas::polygon(rim);
    path.addEllipse(centre, hole, hole);
    path.setFillRule(Qt::OddEvenFill);
    return path;
}

/// An arc around \a centre from \a startDeg turning \a sweepDeg (counter-clockwise positive) with a head at its end.
void circularArrow(IconCanvas &c, const QPointF &centre, double radius, double startDeg, double sweepDeg,
                   const QColor &colour)
{
    // arcMoveTo and arcTo take the circle's bounding square and angles in degrees,
    // counter-clockwise positive.
    const QRectF box(centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius);
    QPainterPath arc;
    arc.arcMoveTo(box, startDeg);
    arc.arcTo(box, startDeg, sweepDeg);
    c.stroke(arc, colour, 6);
    const double end = qDegreesToRadians(startDeg + sweepDeg);
    // The tip is recomputed from the end angle; y is negated because those angles turn
    // counter-clockwise while screen y grows downwards.
    const QPointF tip = centre + QPointF(qCos(end), -qSin(end)) * radius;
    // The head points along the arc's direction of travel.
    const double sign = sweepDeg > 0 ? 1.0 : -1.0;
    // For a counter-clockwise sweep, travel at angle t goes along (-sin t, -cos t) on screen; the
    // sign flips it for clockwise. The head reaches 10 units ahead of the tip and 8 units to
    // either side along the radius.
    const QPointF tangent = QPointF(-qSin(end), -qCos(end)) * sign;
    const QPointF normal(qCos(end), -qSin(end));
    c.fill(IconCanvas::polygon({tip + tangent * 10, tip + normal * 8, tip - normal * 8}), colour);
}

void tableRows(IconCanvas &c)
{
    // Three 40 x 10 rows 14 units apart, half-transparent grey; the add and remove row icons put
    // their badge over the lower right of them.
    for (const double y : {8.0, 22.0, 36.0})
        c.paint(IconCanvas::rounded(QRectF(6, y, 40, 10), 2), withAlpha(grey(), 140), light(), 2.5);
}

void saveAll(IconCanvas &c, const QColor &body)
{
    // The back floppy, offset 14 units up and right, is drawn first so the front one covers it.
    c.floppy(QRectF(20, 4, 38, 38), body);
    c.floppy(QRectF(6, 20, 38, 38), body);
}

void eye(IconCanvas &c)
{
    // Two quadratic curves between (4,32) and (60,32), one bulging up and one down, form the
    // almond; then iris, pupil and highlight follow in that order, each dot on top of the last.
    QPainterPath almond(QPointF(4, 32));
    almond.quadTo(32, 4, 60, 32);
    almond.quadTo(32, 60, 4, 32);
    c.paint(almond, paper(), light(), 3);
    c.dot(QPointF(32, 32), 11, sea());
    c.dot(QPointF(32, 32), 5, ink());
    c.dot(QPointF(28, 28), 2.5, paper());
}

} // namespace

QVector<PictureEntry> PictureSets::commandIcons()
{
    // Each entry pairs a file name with an icon() closure, and nothing is drawn until the entry's
    // render function runs; the names must match the resource list exactly, case included.
    return {
        {"new.png", icon([](IconCanvas &c) {
             c.page(QRectF(12, 6, 36, 50));
             c.badge(QPointF(46, 46), 13, green());
             c.plus(QPointF(46, 46), 6.5, paper(), 4.5);
         })},
        {"open.png", icon([](IconCanvas &c) { c.folder(QRectF(6, 12, 52, 40)); })},
        {"recent.png", icon([](IconCanvas &c) { c.clock(QPointF(32, 32), 26); })},
        {"openRecent.png", icon([](IconCanvas &c) {
             c.folder(QRectF(4, 8, 48, 38));
             c.clock(QPointF(45, 45), 16);
         })},
        {"start.png", icon([](IconCanvas &c) {
             // A power switch: the program's start and its end.
             QPainterPath ring;
             const QRectF box(12, 12, 40, 40);
             // Starting at 125° and turning 290° ends at 55°, leaving a 70° gap centred on the top
             // where the vertical bar stands.
             ring.arcMoveTo(box, 125);
             ring.arcTo(box, 125, 290);
             c.stroke(ring, green(), 7);
             c.line(QPointF(32, 6), QPointF(32, 30), green(), 7);
         })},
        {"pushMe.png", icon([](IconCanvas &c) {
             c.paint(IconCanvas::rounded(QRectF(8, 46, 48, 10), 3), grey(), darkGrey(), 2);
             QPainterPath dome(QPointF(16, 47));
             // From 180° sweeping -180° the arc passes through the top at 90°; closing runs back
             // along the diameter at y 47, just on the base plate.
             dome.arcTo(QRectF(16, 31, 32, 32), 180, -180);
             dome.closeSubpath();
             c.paint(dome, red(), red().darker(150), 2);
             c.arrow(QPointF(32, 4), QPointF(32, 28), light(), 5, 11);
         })},
        {"Save.png", icon([](IconCanvas &c) { c.floppy(QRectF(8, 8, 48, 48), sea()); })},
        {"SaveChange.png", icon([](IconCanvas &c) { c.floppy(QRectF(8, 8, 48, 48), orange()); })},
        {"SaveAll.png", icon([](IconCanvas &c) { saveAll(c, sea()); })},
        {"SaveAllChange.png", icon([](IconCanvas &c) { saveAll(c, orange()); })},
        {"settings.png", icon([](IconCanvas &c) {
             // Eight teeth between radii 20 and 28 with a hole of radius 8.
             c.paint(gear(QPointF(32, 32), 28, 20, 8, 8), QColor(204, 208, 204), darkGrey(), 2.5);
         })},
        {"removeList.png", icon([](IconCanvas &c) {
             c.badge(QPointF(32, 32), 24, red());
             c.minus(QPointF(32, 32), 12, paper(), 7);
         })},
        {"close.png", icon([](IconCanvas &c) {
             c.badge(QPointF(32, 32), 24, red());
             c.cross(QPointF(32, 32), 9, paper(), 7);
         })},
        {"check.png", icon([](IconCanvas &c) { c.check(QRectF(10, 14, 44, 36), green(), 9); })},
        {"add.png", icon([](IconCanvas &c) {
             c.badge(QPointF(32, 32), 24, green());
             c.plus(QPointF(32, 32), 12, paper(), 7);
         })},
        {"update.png", icon([](IconCanvas &c) {
             // Two 140° arcs starting 180° apart leave two 40° gaps, each one opened by an
             // arrowhead, so the pair reads as a cycle.
             circularArrow(c, QPointF(32, 32), 20, 20, 140, sea());
             circularArrow(c, QPointF(32, 32), 20, 200, 140, sea());
         })},
        {"addRow.png", icon([](IconCanvas &c) {
             tableRows(c);
             c.badge(QPointF(46, 46), 13, green());
             c.plus(QPointF(46, 46), 6.5, paper(), 4.5);
         })},
        {"copyRow.png", icon([](IconCanvas &c) {
             c.paint(IconCanvas::rounded(QRectF(6, 12, 40, 14), 2), withAlpha(grey(), 140), light(), 2.5);
             c.paint(IconCanvas::rounded(QRectF(18, 30, 40, 14), 2), sea(), light(), 2.5);
             c.arrow(QPointF(14, 30), QPointF(14, 52), light(), 3.5, 8);
         })},
        {"removeRow.png", icon([](IconCanvas &c) {
             tableRows(c);
             c.badge(QPointF(46, 46), 13, red());
             c.minus(QPointF(46, 46), 6.5, paper(), 4.5);
         })},
        {"view.png", icon([](IconCanvas &c) { eye(c); })},
        {"wait.png", icon([](IconCanvas &c) {
             const QVector<QPointF> glass{QPointF(16, 10), QPointF(48, 10), QPointF(32, 32), QPointF(48, 54), QPointF(16, 54),
                                   QPointF(32, 32)};
             // The sand is filled before the glass outline is stroked, so the outline stays on
             // top; the two glass triangles meet at (32,32).
             c.fill(IconCanvas::polygon(glass), withAlpha(paper(), 60));
             c.fill(IconCanvas::polygon({QPointF(32, 36), QPointF(45, 52), QPointF(19, 52)}), sand());
             c.fill(IconCanvas::polygon({QPointF(23, 18), QPointF(41, 18), QPointF(32, 30)}), sand());
             c.stroke(IconCanvas::polygon(glass), light(), 3);
             c.line(QPointF(10, 8), QPointF(54, 8), brown(), 5);
             c.line(QPointF(10, 56), QPointF(54, 56), brown(), 5);
         })},
        {"draw.png", icon([](IconCanvas &c) {
             c.polyline({QPointF(10, 6), QPointF(10, 54), QPointF(58, 54)}, light(), 4);
             const QVector<QPointF> curve{QPointF(14, 46), QPointF(24, 30), QPointF(34, 38), QPointF(44, 20), QPointF(54, 14)};
             c.polyline(curve, sea(), 4.5);
             // A red dot on every sample point of the curve.
             for (const QPointF &p : curve)
                 c.dot(p, 3.5, red());
         })},
        {"Tree_expand.png", icon([](IconCanvas &c) {
             c.fill(IconCanvas::polygon({QPointF(20, 10), QPointF(48, 32), QPointF(20, 54)}), light());
         })},
        {"Tree_collapse.png", icon([](IconCanvas &c) {
             c.fill(IconCanvas::polygon({QPointF(10, 20), QPointF(54, 20), QPointF(32, 48)}), light());
         })},
    };
}
