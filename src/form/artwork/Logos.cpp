// The product's logo, its wordmark version and the maker's logo.

#include "ArtPalette.h"
#include "PictureSets.h"
#include "StrokeFont.h"

using namespace ArtPalette;

namespace {

/// A wave rising and curling over inside a disc: the flume's breaking wave.
void waveEmblem(IconCanvas &c, const QPointF &centre, double r)
{
    const QPainterPath disc = IconCanvas::circle(centre, r);
    c.fill(disc, navy());
    c.painter().save();
    // The clip trims the water body's square lower corners to the disc; save and restore keep it
    // off the outline stroked afterwards.
    c.painter().setClipPath(disc);
    // at() maps unit coordinates around the centre, scaled by r, so the whole emblem scales with
    // the radius.
    const auto at = [&](double x, double y) { return centre + QPointF(x, y) * r; };
    QPainterPath water(at(-1.0, 0.35));
    water.cubicTo(at(-0.4, 0.35), at(-0.15, -0.55), at(0.35, -0.5));
    water.cubicTo(at(0.75, -0.45), at(0.72, -0.02), at(0.42, -0.08));
    water.cubicTo(at(0.22, -0.12), at(0.28, 0.28), at(1.0, 0.3));
    // The body is the crest curve closed down to the disc's bottom corners, and the curve itself
    // is stroked in paper on top of it.
    QPainterPath body = water;
    body.lineTo(at(1.0, 1.0));
    body.lineTo(at(-1.0, 1.0));
    body.closeSubpath();
    c.fill(body, sea());
    c.stroke(water, paper(), r * 0.07);
    c.line(at(-1.0, 0.66), at(1.0, 0.66), withAlpha(shallowSea(), 200), r * 0.05);
    c.painter().restore();
    c.stroke(disc, light(), r * 0.06);
}

QImage picture(const QSize &size, const std::function<void(IconCanvas &)> &draw)
{
    // Units equal pixels, so logos are drawn one unit per pixel, unlike the 64-unit icons.
    IconCanvas canvas(size, QSizeF(size));
    draw(canvas);
    return canvas.finish();
}

void wordmark(IconCanvas &c, const QPointF &origin, double capHeight, const QString &text, const QColor &colour)
{
    const StrokeFont font(capHeight);
    // The pen is set on the shared painter before the font is handed it, and it stays set
    // afterwards, since nothing here restores it.
    c.painter().setPen(QPen(colour, font.strokeWidth() * 1.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    font.draw(c.painter(), origin, text);
}

/// Three rounded hills of a moor, stacked, in a blue tile.
void moorEmblem(IconCanvas &c, const QRectF &tile)
{
    const QPainterPath shape = IconCanvas::rounded(tile, tile.width() * 0.16);
    c.fill(shape, sea());
    c.painter().save();
    c.painter().setClipPath(shape);
    const QColor shades[] = {shallowSea(), paper(), navy()};
    for (int i = 0; i < 3; ++i) {
        // Each hill's base lies 17% of the height lower than the last, and its peak shifts by a
        // quarter width from left to right; a 144 tile puts the bases 72, 96.48 and 120.96 below
        // its top, and later hills cover the lower parts of earlier ones.
        const double base = tile.top() + tile.height() * (0.5 + i * 0.17);
        QPainterPath hill(QPointF(tile.left(), base + tile.height() * 0.2));
        hill.quadTo(QPointF(tile.center().x() + (i - 1) * tile.width() * 0.25, base - tile.height() * 0.3),
                    QPointF(tile.right(), base + tile.height() * 0.2));
        hill.lineTo(tile.bottomRight());
        hill.lineTo(tile.bottomLeft());
        hill.closeSubpath();
        c.fill(hill, shades[i]);
    }
    c.painter().restore();
}

} // namespace

QVector<PictureEntry> PictureSets::logos()
{
    return {
        {"logo_TIDlox.png", [] {
             // Logo sizes are in pixels, each one chosen to hold its emblem and text with the
             // drawing units set to match.
             return picture(QSize(256, 192), [](IconCanvas &c) { waveEmblem(c, QPointF(128, 96), 88); });
         }},
        {"logo_TIDlox_Full.png", [] {
             return picture(QSize(720, 220), [](IconCanvas &c) {
                 waveEmblem(c, QPointF(110, 110), 96);
                 wordmark(c, QPointF(232, 142), 90, QStringLiteral("TIDLOX"), sea());
                 wordmark(c, QPointF(234, 192), 24, QStringLiteral("NUMERICAL WAVE FLUME"), grey());
             });
         }},
        {"Logo-Brenmoor_Azul.png", [] {
             return picture(QSize(600, 160), [](IconCanvas &c) {
                 moorEmblem(c, QRectF(8, 8, 144, 144));
                 wordmark(c, QPointF(176, 108), 56, QStringLiteral("BRENMOOR"), sea());
             });
         }},
    };
}
