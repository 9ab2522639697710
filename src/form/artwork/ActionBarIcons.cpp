// Icons of the action bar: the OpenFOAM steps and the case commands.

#include "ArtPalette.h"
#include "PictureSets.h"

using namespace ArtPalette;
using PictureSets::icon;

namespace {

// This square sits 6 in from the top left and spans 52 on each side. It is shared by the paraview
// tile, snappedGrid's grid, and the topoSet and setFields cells.
const QRectF Square(6, 6, 52, 52);

/// An isometric cube, each visible face split in four.
void blockCube(IconCanvas &c)
{
    // The six corners of the cube's silhouette plus the near corner at the centre. The top face is
    // shallowSea, the left face sea, and the right face a darker sea.
    const QPointF top(32, 6), left(8, 19), right(56, 19), centre(32, 32), lowLeft(8, 45), lowRight(56, 45),
        bottom(32, 58);
    c.fill(IconCanvas::polygon({top, right, centre, left}), shallowSea());
    c.fill(IconCanvas::polygon({left, centre, bottom, lowLeft}), sea());
    c.fill(IconCanvas::polygon({centre, right, lowRight, bottom}), sea().darker(140));
    // Each split joins the midpoints of two opposite edges of a face, so two splits per face
    // divide it into four.
    const auto mid = [](const QPointF &a, const QPointF &b) { return (a + b) / 2.0; };
    QPainterPath split;
    split.moveTo(mid(top, right)); split.lineTo(mid(left, centre));
    split.moveTo(mid(top, left)); split.lineTo(mid(right, centre));
    split.moveTo(mid(left, lowLeft)); split.lineTo(mid(centre, bottom));
    split.moveTo(mid(left, centre)); split.lineTo(mid(lowLeft, bottom));
    split.moveTo(mid(right, lowRight)); split.lineTo(mid(centre, bottom));
    split.moveTo(mid(right, centre)); split.lineTo(mid(lowRight, bottom));
    // The thinner split lines go down first, so the thicker outline drawn after covers their ends.
    c.stroke(split, light(), 2);
    QPainterPath outline = IconCanvas::polygon({top, right, lowRight, bottom, lowLeft, left});
    outline.moveTo(left); outline.lineTo(centre); outline.lineTo(right);
    outline.moveTo(centre); outline.lineTo(bottom);
    c.stroke(outline, light(), 3);
}

void featureEdges(IconCanvas &c)
{
    // The four triangles share cc and tile the loop a-b-d-e. The orange loop is stroked last, over
    // their light edges.
    const QPointF a(6, 50), b(22, 12), cc(38, 40), d(58, 16), e(56, 56);
    for (const QVector<QPointF> &tri : {QVector<QPointF>{a, b, cc}, QVector<QPointF>{b, d, cc}, QVector<QPointF>{cc, d, e}, QVector<QPointF>{a, cc, e}})
        c.paint(IconCanvas::polygon(tri), withAlpha(shallowSea(), 90), light(), 2);
    c.polyline({a, b, d, e, a}, orange(), 5);
}

void snappedGrid(IconCanvas &c)
{
    c.grid(Square, 4, 4, withAlpha(light(), 200), 2);
    // The circle is painted after the grid, so it hides the grid lines inside it.
    c.paint(IconCanvas::circle(QPointF(34, 34), 15), sand(), brown(), 3);
}

void extrusion(IconCanvas &c)
{
    const QRectF front(6, 24, 32, 34);
    // The back face is the front face shifted 18 right and 18 up. It and three connecting lines
    // are drawn before the front fill, which then covers whatever lies behind it.
    const QRectF back = front.translated(18, -18);
    c.stroke(IconCanvas::rounded(back, 0.5), withAlpha(light(), 150), 2);
    for (const auto &[p, q] : {std::pair{front.topLeft(), back.topLeft()}, std::pair{front.topRight(), back.topRight()},
                               std::pair{front.bottomRight(), back.bottomRight()}})
        c.line(p, q, withAlpha(light(), 150), 2);
    c.fill(IconCanvas::rounded(front, 0.5), sea());
    c.grid(front, 2, 2, light(), 2.5);
    // The arrow starts at the front face's centre (6 + 32/2 = 22, 24 + 34/2 = 41) and runs along
    // the same diagonal as the shift to the back face.
    c.arrow(QPointF(22, 41), QPointF(54, 9), orange(), 5, 13);
}

void broom(IconCanvas &c)
{
    c.line(QPointF(54, 4), QPointF(32, 34), brown(), 5);
    const QVector<QPointF> brush{QPointF(24, 28), QPointF(42, 40), QPointF(32, 60), QPointF(6, 50)};
    c.paint(IconCanvas::polygon(brush), yellow(), brown(), 2.5);
    // Each bristle runs from halfway between a point on the top edge and the matching point on the
    // bottom edge down to that bottom point, with t at 0.3, 0.55 and 0.8 of the way along.
    for (const double t : {0.3, 0.55, 0.8}) {
        const QPointF top = brush[0] + (brush[1] - brush[0]) * t;
        const QPointF foot = brush[3] + (brush[2] - brush[3]) * t;
        c.line((top + foot) / 2.0, foot, brown(), 2);
    }
}

} // namespace

QVector<PictureEntry> PictureSets::actionBarIcons()
{
    return {
        {"paraview.png", icon([](IconCanvas &c) {
             // A field plotted in colour bands: the outside viewer of results.
             const QPainterPath tile = IconCanvas::rounded(Square, 6);
             // The clip is saved and restored, so the bands are cut to the tile while the border
             // stroked after the restore is not.
             c.painter().save();
             c.painter().setClipPath(tile);
             const QColor bands[] = {sea(), green(), yellow(), orange(), red()};
             // The radii are 62, 50, 38, 26 and 14 around (12, 52). Each smaller circle covers the
             // centre of the one before it, leaving rings with red innermost.
             for (int i = 0; i < 5; ++i)
                 c.fill(IconCanvas::circle(QPointF(12, 52), 62 - i * 12), bands[i]);
             c.painter().restore();
             c.stroke(tile, light(), 3);
         })},
        {"blockMesh.png", icon([](IconCanvas &c) { blockCube(c); })},
        {"surfaceExtract.png", icon([](IconCanvas &c) { featureEdges(c); })},
        {"snappyHexMesh.png", icon([](IconCanvas &c) { snappedGrid(c); })},
        {"extrude.png", icon([](IconCanvas &c) { extrusion(c); })},
        {"checkMesh.png", icon([](IconCanvas &c) {
             c.grid(QRectF(6, 6, 40, 40), 4, 4, light(), 2.5);
             // The check is drawn twice: a wide ink stroke, then a narrower green one over it,
             // which gives the green mark a dark rim.
             c.check(QRectF(24, 26, 34, 30), ink(), 13);
             c.check(QRectF(24, 26, 34, 30), green(), 8);
         })},
        {"topoSet.png", icon([](IconCanvas &c) {
             // The listed cells are filled before the grid, so the grid lines stay visible over
             // them.
             for (const auto &[col, row] : {std::pair{1, 1}, std::pair{2, 1}, std::pair{1, 2}, std::pair{2, 2}, std::pair{3, 2}})
                 c.cell(Square, 4, 4, col, row, orange());
             c.grid(Square, 4, 4, light(), 2.5);
         })},
        {"setFields.png", icon([](IconCanvas &c) {
             // All four columns of rows 2 and 3 are filled, plus column 0 of row 1, all before the
             // grid is drawn over them.
             for (int col = 0; col < 4; ++col) {
                 c.cell(Square, 4, 4, col, 2, sea());
                 c.cell(Square, 4, 4, col, 3, sea());
             }
             c.cell(Square, 4, 4, 0, 1, sea());
             c.grid(Square, 4, 4, light(), 2.5);
         })},
        {"decomposePar.png", icon([](IconCanvas &c) {
             // Each square is 24 wide with a gap of 4 (6 to 30 and 34 to 58), so the four of them
             // fill Square's quadrants.
             c.paint(IconCanvas::rounded(QRectF(6, 6, 24, 24), 3), sea(), light(), 2);
             c.paint(IconCanvas::rounded(QRectF(34, 6, 24, 24), 3), green(), light(), 2);
             c.paint(IconCanvas::rounded(QRectF(6, 34, 24, 24), 3), orange(), light(), 2);
             c.paint(IconCanvas::rounded(QRectF(34, 34, 24, 24), 3), violet(), light(), 2);
         })},
        {"run.png", icon([](IconCanvas &c) {
             c.paint(IconCanvas::polygon({QPointF(16, 8), QPointF(54, 32), QPointF(16, 56)}), green(), darkGreen(), 3);
         })},
        {"stop.png", icon([](IconCanvas &c) {
             c.paint(IconCanvas::rounded(QRectF(12, 12, 40, 40), 5), red(), red().darker(150), 3);
         })},
        {"export.png", icon([](IconCanvas &c) {
             // An open tray runs down from (8, 34), across, and up to (56, 34). The arrow rises
             // from inside it to the top.
             c.polyline({QPointF(8, 34), QPointF(8, 56), QPointF(56, 56), QPointF(56, 34)}, light(), 5);
             c.arrow(QPointF(32, 46), QPointF(32, 6), green(), 6, 16);
         })},
        {"cleanCase.png", icon([](IconCanvas &c) { broom(c); })},
    };
}
