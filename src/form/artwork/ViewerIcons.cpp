// Icons of the 3D viewer's camera buttons and of the patch-role dialog, which
// shows the same box faces in dark lines on its light background.

#include "ArtPalette.h"
#include "PictureSets.h"

using namespace ArtPalette;
using PictureSets::icon;

namespace {

// All twelve face icons draw the flume in this one box, so they line up with each other.
const QRectF Box(4, 10, 56, 44);

using Face = IconCanvas::Face;

// The lambda captures the face and line colour by value, so each entry keeps its own face after
// this returns. Every face icon uses sea for the water.
PictureEntry faceIcon(const char *name, Face face, const QColor &lines)
{
    return {QString::fromLatin1(name), icon([face, lines](IconCanvas &c) { c.flume(Box, face, lines, sea()); })};
}

} // namespace

// The face icons come in two sets of six: light lines, and ink lines under names ending in
// "Black".
QVector<PictureEntry> PictureSets::viewerIcons()
{
    return {
        {"viewAdjust.png", icon([](IconCanvas &c) {
             // A translucent square in the middle, with its four corners at (20,20) to (44,44).
             c.paint(IconCanvas::rounded(QRectF(20, 20, 24, 24), 2), withAlpha(sea(), 120), light(), 3);
             // Four arrows run from the square's corners out toward the icon's corners.
             c.arrow(QPointF(22, 22), QPointF(5, 5), green(), 4, 10);
             c.arrow(QPointF(42, 22), QPointF(59, 5), green(), 4, 10);
             c.arrow(QPointF(22, 42), QPointF(5, 59), green(), 4, 10);
             c.arrow(QPointF(42, 42), QPointF(59, 59), green(), 4, 10);
         })},
        faceIcon("viewFront.png", Face::Front, light()),
        faceIcon("viewBack.png", Face::Back, light()),
        faceIcon("viewTop.png", Face::Top, light()),
        faceIcon("viewBottom.png", Face::Bottom, light()),
        faceIcon("viewOutlet.png", Face::Outlet, light()),
        faceIcon("viewInlet.png", Face::Inlet, light()),
        faceIcon("viewFrontBlack.png", Face::Front, ink()),
        faceIcon("viewBackBlack.png", Face::Back, ink()),
        faceIcon("viewTopBlack.png", Face::Top, ink()),
        faceIcon("viewBottomBlack.png", Face::Bottom, ink()),
        faceIcon("viewOutletBlack.png", Face::Outlet, ink()),
        faceIcon("viewInletBlack.png", Face::Inlet, ink()),
        {"viewInfo.png", icon([](IconCanvas &c) {
             // The paper-coloured dot above the bar, on the round badge, reads as an "i".
             c.badge(QPointF(32, 32), 26, sea());
             c.dot(QPointF(32, 18), 4.5, paper());
             c.line(QPointF(32, 28), QPointF(32, 48), paper(), 8);
         })},
        {"viewZoomIn.png", icon([](IconCanvas &c) {
             c.magnifier(QPointF(26, 26), 18, light());
             // The plus and the minus below share the magnifier's centre (26,26), so they sit
             // inside the lens.
             c.plus(QPointF(26, 26), 8, light(), 5);
         })},
        {"viewZoomOut.png", icon([](IconCanvas &c) {
             c.magnifier(QPointF(26, 26), 18, light());
             c.minus(QPointF(26, 26), 8, light(), 5);
         })},
    };
}
