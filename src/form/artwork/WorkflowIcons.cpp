// Icons of the workflow tree's pages.

#include "ArtPalette.h"
#include "PictureSets.h"
#include "StrokeFont.h"

#include <QtMath>

using namespace ArtPalette;
using PictureSets::icon;

namespace {

// Shared by the mesh and fvSchemes icons.
const QRectF Square(8, 8, 48, 48);

void droplet(IconCanvas &c)
{
    // The drop's outline starts at its tip and curves down the right side.
    QPainterPath drop(QPointF(32, 5));
    drop.cubicTo(38, 16, 52, 28, 52, 40);
    // A negative sweep from 0° goes through the bottom of the circle centred at (32,40) with
    // radius 20, from (52,40) round to (12,40).
    drop.arcTo(QRectF(12, 20, 40, 40), 0, -180);
    // Curves back up the left side to the tip, closing the outline.
    drop.cubicTo(12, 28, 26, 16, 32, 5);
    c.paint(drop, sea(), paper(), 2.5);
    QPainterPath shine;
    // arcMoveTo moves to the arc's start without drawing a line from the path's origin.
    shine.arcMoveTo(QRectF(19, 27, 26, 26), 160);
    // A 60° sweep from 160° to 220° puts the highlight on the drop's lower left.
    shine.arcTo(QRectF(19, 27, 26, 26), 160, 60);
    c.stroke(shine, withAlpha(paper(), 200), 3.5);
}

void stones(IconCanvas &c, const QRectF &box)
{
    c.painter().save();
    // The clip trims stones that extend past the box's rounded edges.
    c.painter().setClipPath(IconCanvas::rounded(box, 3));
    for (int row = 0; row < 5; ++row) {
        const double y = box.top() + 5 + row * 10.5;
        for (int col = -1; col < 6; ++col) {
            // Odd rows shift by half the 11 px spacing. Columns −1 to 5 extend past both edges so
            // the clip leaves no gaps.
            const double x = box.left() + 5 + col * 11 + (row % 2) * 5.5;
            c.paint(IconCanvas::circle(QPointF(x, y), 5), sand(), brown(), 1.6);
        }
    }
    // The clip is restored away before the outline is stroked, so the outline is not cut in half.
    c.painter().restore();
    c.stroke(IconCanvas::rounded(box, 3), light(), 3);
}

void mangrove(IconCanvas &c)
{
    c.fill(IconCanvas::rounded(QRectF(4, 46, 56, 14), 2), withAlpha(sea(), 150));
    c.line(QPointF(32, 30), QPointF(32, 42), brown(), 5);
    for (const QPointF &foot : {QPointF(12, 58), QPointF(22, 60), QPointF(42, 60), QPointF(52, 58)}) {
        QPainterPath root(QPointF(32, 38));
        // The control point sits halfway across at y 34, above the trunk's start at y 38, so each
        // root arches before reaching its foot.
        root.quadTo(QPointF((32 + foot.x()) / 2, 34), foot);
        c.stroke(root, brown(), 3.2);
    }
    // The leaves are drawn after the trunk, so they cover its top.
    for (const QPointF &leaf : {QPointF(20, 24), QPointF(44, 24), QPointF(32, 14)})
        c.paint(IconCanvas::circle(leaf, 12), green(), darkGreen(), 2);
}

void gauge(IconCanvas &c)
{
    const QPointF centre(32, 34);
    c.paint(IconCanvas::circle(centre, 25), paper(), light(), 4);
    // Seven ticks run from 225° down to −45° in 45° steps.
    for (int i = 0; i <= 6; ++i) {
        const double a = qDegreesToRadians(225.0 - i * 45.0);
        // y is negated because screen y grows downward, so the angles count counter-clockwise as
        // on a dial.
        const QPointF dir(qCos(a), -qSin(a));
        c.line(centre + dir * 16, centre + dir * 21, ink(), 2.5);
    }
    const double needle = qDegreesToRadians(40.0);
    // The needle points at 40°, up and to the right, 19 px long.
    c.line(centre, centre + QPointF(qCos(needle), -qSin(needle)) * 19, red(), 4);
    c.dot(centre, 4, ink());
}

void monitor(IconCanvas &c)
{
    c.paint(IconCanvas::rounded(QRectF(4, 8, 56, 38), 4), navy(), light(), 3.5);
    c.stroke(IconCanvas::wave(QPointF(10, 28), 44, 6, 2), shallowSea(), 4);
    c.line(QPointF(32, 46), QPointF(32, 54), light(), 5);
    c.line(QPointF(18, 56), QPointF(46, 56), light(), 5);
}

} // namespace

QVector<PictureEntry> PictureSets::workflowIcons()
{
    return {
        {"mesh.png", icon([](IconCanvas &c) {
             c.fill(IconCanvas::rounded(Square, 1), withAlpha(sea(), 110));
             c.grid(Square, 4, 4, light(), 3);
         })},
        {"patches.png", icon([](IconCanvas &c) {
             // The same box the viewer's face icons use.
             const QRectF box(4, 10, 56, 44);
             c.fill(IconCanvas::polygon(IconCanvas::flumeFace(box, IconCanvas::Face::Front)), green());
             c.fill(IconCanvas::polygon(IconCanvas::flumeFace(box, IconCanvas::Face::Top)), sea());
             c.fill(IconCanvas::polygon(IconCanvas::flumeFace(box, IconCanvas::Face::Outlet)), orange());
             // The edges are drawn after the three face fills, so they sit on top.
             c.flumeEdges(box, light());
         })},
        {"bati.png", icon([](IconCanvas &c) {
             // Bathymetry: a sloping sea bed under a wavy water surface.
             const QVector<QPointF> bed{QPointF(4, 44), QPointF(24, 44), QPointF(40, 30), QPointF(60, 26)};
             QVector<QPointF> water{QPointF(4, 16), QPointF(60, 16)};
             // Adding the bed points in reverse makes the outline go along the surface, then back
             // along the bed, without crossing itself.
             for (auto it = bed.crbegin(); it != bed.crend(); ++it)
                 water << *it;
             c.fill(IconCanvas::polygon(water), withAlpha(shallowSea(), 150));
             c.stroke(IconCanvas::wave(QPointF(4, 16), 56, 3, 2), sea(), 3.5);
             QVector<QPointF> ground = bed;
             ground << QPointF(60, 58) << QPointF(4, 58);
             // The ground is painted last, covering the water's lower edge.
             c.paint(IconCanvas::polygon(ground), sand(), brown(), 2.5);
         })},
        {"parameters.png", icon([](IconCanvas &c) {
             // Each slider's knob has its own x position; the sliders sit at y 16, 32 and 48.
             const double knobs[] = {22, 42, 30};
             for (int i = 0; i < 3; ++i) {
                 const double y = 16 + i * 16;
                 c.line(QPointF(8, y), QPointF(56, y), light(), 4);
                 c.paint(IconCanvas::circle(QPointF(knobs[i], y), 6), sea(), paper(), 2.5);
             }
         })},
        {"fluidProperties.png", icon([](IconCanvas &c) { droplet(c); })},
        {"gravity.png", icon([](IconCanvas &c) {
             c.arrow(QPointF(26, 6), QPointF(26, 44), light(), 7, 16);
             c.line(QPointF(6, 52), QPointF(58, 52), light(), 4);
             // Hatch marks at x 12, 21, 30, 39 and 48, slanting down to the left under the ground
             // line.
             for (double x = 12; x <= 56; x += 9)
                 c.line(QPointF(x, 54), QPointF(x - 6, 61), grey(), 2.5);
             const StrokeFont font(16);
             // StrokeFont draws with the painter's current pen, so the colour and width are set
             // here.
             c.painter().setPen(QPen(sea(), 3.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
             // Cap height 16 on a baseline at y 28 puts the 'g' body from y 18.4, with its tail to
             // y 33.
             font.draw(c.painter(), QPointF(40, 28), QStringLiteral("g"));
         })},
        {"boundaryConditions.png", icon([](IconCanvas &c) {
             c.paint(IconCanvas::rounded(QRectF(26, 8, 32, 48), 2), withAlpha(sea(), 90), light(), 3);
             c.stroke(IconCanvas::wave(QPointF(26, 20), 32, 3, 1), shallowSea(), 3);
             // Three arrows end 3 px short of the box's left side at x 26.
             for (const double y : {20.0, 32.0, 44.0})
                 c.arrow(QPointF(4, y), QPointF(23, y), green(), 4, 9);
         })},
        {"turbulence.png", icon([](IconCanvas &c) {
             QPolygonF spiral;
             for (int i = 0; i <= 160; ++i) {
                 // t runs over two full turns in 161 points while the radius grows linearly from 3
                 // to 26.
                 const double t = i / 160.0 * 4.0 * M_PI;
                 const double r = 3.0 + 23.0 * t / (4.0 * M_PI);
                 spiral << QPointF(32 + r * qCos(t), 32 + r * qSin(t));
             }
             c.polyline(spiral, sea(), 5);
         })},
        {"porous.png", icon([](IconCanvas &c) { stones(c, QRectF(6, 8, 52, 48)); })},
        {"mangroves.png", icon([](IconCanvas &c) { mangrove(c); })},
        {"initFields.png", icon([](IconCanvas &c) {
             c.fill(IconCanvas::rounded(QRectF(9, 30, 46, 25), 1), sea());
             c.stroke(IconCanvas::wave(QPointF(9, 30), 46, 1.5, 2), shallowSea(), 3);
             // The container's top is left open.
             c.polyline({QPointF(8, 8), QPointF(8, 56), QPointF(56, 56), QPointF(56, 8)}, light(), 4);
         })},
        {"fvSchemes.png", icon([](IconCanvas &c) {
             c.grid(Square, 3, 3, withAlpha(grey(), 180), 2);
             const QPointF centre(32, 32);
             // The four neighbours of the centre cell in the 3×3 grid.
             for (const QPointF &n : {QPointF(16, 32), QPointF(48, 32), QPointF(32, 16), QPointF(32, 48)}) {
                 c.line(centre, n, orange(), 3);
                 c.dot(n, 5, orange());
             }
             c.dot(centre, 6.5, sea());
         })},
        {"fvSolution.png", icon([](IconCanvas &c) {
             c.polyline({QPointF(15, 8), QPointF(8, 8), QPointF(8, 56), QPointF(15, 56)}, light(), 4);
             c.polyline({QPointF(49, 8), QPointF(56, 8), QPointF(56, 56), QPointF(49, 56)}, light(), 4);
             for (int row = 0; row < 3; ++row) {
                 for (int col = 0; col < 3; ++col) {
                     const QPointF p(20 + col * 12, 20 + row * 12);
                     // The diagonal gets larger sea-coloured dots and the other entries smaller
                     // grey ones.
                     if (row == col)
                         c.dot(p, 5, sea());
                     else
                         c.dot(p, 3.2, grey());
                 }
             }
         })},
        {"freeSurface.png", icon([](IconCanvas &c) {
             QPainterPath water = IconCanvas::wave(QPointF(4, 30), 56, 7, 2);
             c.stroke(water, shallowSea(), 4);
             // The surface is stroked first. The same path is then extended down and closed, and
             // filled at alpha 200 over the stroke.
             water.lineTo(60, 58);
             water.lineTo(4, 58);
             water.closeSubpath();
             c.fill(water, withAlpha(sea(), 200));
         })},
        {"punctualpProbes.png", icon([](IconCanvas &c) {
             c.stroke(IconCanvas::circle(QPointF(32, 32), 20), light(), 4);
             c.line(QPointF(32, 4), QPointF(32, 20), light(), 4);
             c.line(QPointF(32, 44), QPointF(32, 60), light(), 4);
             c.line(QPointF(4, 32), QPointF(20, 32), light(), 4);
             c.line(QPointF(44, 32), QPointF(60, 32), light(), 4);
             // A red dot at the centre of the crosshair.
             c.dot(QPointF(32, 32), 7, red());
         })},
        {"lineProbes.png", icon([](IconCanvas &c) {
             c.stroke(IconCanvas::wave(QPointF(4, 30), 56, 4, 2), sea(), 3);
             c.line(QPointF(32, 6), QPointF(32, 58), light(), 4);
             // Four red dots along the vertical probe line, at y 12 to 48.
             for (const double y : {12.0, 24.0, 36.0, 48.0})
                 c.dot(QPointF(32, y), 5, red());
         })},
        {"press.png", icon([](IconCanvas &c) { gauge(c); })},
        {"simulation.png", icon([](IconCanvas &c) { monitor(c); })},
    };
}
