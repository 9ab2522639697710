/*
 * Draws text as pen strokes from a table of glyph outlines kept in this file. The first lookup of
 * any glyph parses every outline into polygons on a grid 4 units wide and 6 tall. StrokeFont
 * scales those polygons by one unit, which is a sixth of the capital height, and steps a pen
 * position along by each glyph's advance. width and draw walk the text the same way, so
 * drawCentred can shift the start left by half the measured width.
 */
#include "StrokeFont.h"

#include <QHash>
#include <QPainter>
#include <QPolygonF>
#include <QVector>

namespace {

struct Glyph
{
    double advance;          // in grid units, spacing included
    QVector<QPolygonF> strokes;
};

// One stroke per '|'-separated run of "x,y" points; a single point is a dot.
Glyph glyph(double advance, const char *outline)
{
    // Strokes start empty. A blank outline, such as the space's, gives a glyph with no strokes
    // because empty parts are skipped.
    Glyph result{advance, {}};
    const QStringList strokes = QString::fromLatin1(outline).split(QLatin1Char('|'), Qt::SkipEmptyParts);
    for (const QString &stroke : strokes) {
        QPolygonF points;
        // Points in a stroke are separated by spaces, each written "x,y". For example, 'T' ("0,0
        // 4,0|2,0 2,6") gives two strokes of two points each: the bar, then the stem.
        const QStringList pairs = stroke.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        for (const QString &pair : pairs) {
            const QStringList xy = pair.split(QLatin1Char(','));
            // at(1) is read without a size check, so every point in the table must give both
            // coordinates.
            points << QPointF(xy.at(0).toDouble(), xy.at(1).toDouble());
        }
        result.strokes << points;
    }
    return result;
}

// The function-local static is built on the first call only, so the outlines are parsed once and
// shared by every StrokeFont.
const QHash<QChar, Glyph> &glyphs()
{
    static const QHash<QChar, Glyph> table = [] {
        // Narrow glyphs (I, parentheses, space) use 3.6 units, the wide M and W use 6.4, and '.'
        // uses 2.4.
        const double w = 5.6;   // capitals and digits: 4 units of ink, 1.6 of space
        QHash<QChar, Glyph> t;
        t.insert('A', glyph(w, "0,6 0,2 2,0 4,2 4,6|0,3.6 4,3.6"));
        t.insert('B', glyph(w, "0,6 0,0 3,0 4,1 4,2 3,3 0,3|3,3 4,4 4,5 3,6 0,6"));
        t.insert('C', glyph(w, "4,1 3,0 1,0 0,1 0,5 1,6 3,6 4,5"));
        t.insert('D', glyph(w, "0,0 0,6 2.4,6 4,4.4 4,1.6 2.4,0 0,0"));
        t.insert('E', glyph(w, "4,0 0,0 0,6 4,6|0,3 3,3"));
        t.insert('F', glyph(w, "4,0 0,0 0,6|0,3 3,3"));
        t.insert('G', glyph(w, "4,1 3,0 1,0 0,1 0,5 1,6 3,6 4,5 4,3.4 2.4,3.4"));
        t.insert('H', glyph(w, "0,0 0,6|4,0 4,6|0,3 4,3"));
        t.insert('I', glyph(3.6, "0,0 2,0|1,0 1,6|0,6 2,6"));
        t.insert('J', glyph(w, "4,0 4,5 3,6 1,6 0,5"));
        t.insert('K', glyph(w, "0,0 0,6|4,0 0,4|1.4,2.6 4,6"));
        t.insert('L', glyph(w, "0,0 0,6 4,6"));
        t.insert('M', glyph(6.4, "0,6 0,0 2.4,3.4 4.8,0 4.8,6"));
        t.insert('N', glyph(w, "0,6 0,0 4,6 4,0"));
        t.insert('O', glyph(w, "1,0 3,0 4,1 4,5 3,6 1,6 0,5 0,1 1,0"));
        t.insert('P', glyph(w, "0,6 0,0 3,0 4,1 4,2 3,3 0,3"));
        t.insert('Q', glyph(w, "1,0 3,0 4,1 4,5 3,6 1,6 0,5 0,1 1,0|2.4,4.4 4,6"));
        t.insert('R', glyph(w, "0,6 0,0 3,0 4,1 4,2 3,3 0,3|2,3 4,6"));
        t.insert('S', glyph(w, "4,1 3,0 1,0 0,1 0,2 1,3 3,3 4,4 4,5 3,6 1,6 0,5"));
        t.insert('T', glyph(w, "0,0 4,0|2,0 2,6"));
        t.insert('U', glyph(w, "0,0 0,5 1,6 3,6 4,5 4,0"));
        t.insert('V', glyph(w, "0,0 2,6 4,0"));
        t.insert('W', glyph(6.4, "0,0 1.2,6 2.4,2.4 3.6,6 4.8,0"));
        t.insert('X', glyph(w, "0,0 4,6|4,0 0,6"));
        t.insert('Y', glyph(w, "0,0 2,3 4,0|2,3 2,6"));
        t.insert('Z', glyph(w, "0,0 4,0 0,6 4,6"));
        t.insert('0', glyph(w, "1,0 3,0 4,1 4,5 3,6 1,6 0,5 0,1 1,0|3.2,1.2 0.8,4.8"));
        t.insert('1', glyph(w, "1,1 2,0 2,6|1,6 3,6"));
        t.insert('2', glyph(w, "0,1 1,0 3,0 4,1 4,2 0,6 4,6"));
        t.insert('3', glyph(w, "0,1 1,0 3,0 4,1 4,2 3,3 1.6,3|3,3 4,4 4,5 3,6 1,6 0,5"));
        t.insert('4', glyph(w, "3,6 3,0 0,4 4,4"));
        t.insert('5', glyph(w, "4,0 0,0 0,3 3,3 4,4 4,5 3,6 1,6 0,5"));
        t.insert('6', glyph(w, "4,1 3,0 1,0 0,1 0,5 1,6 3,6 4,5 4,4 3,3 0,3"));
        t.insert('7', glyph(w, "0,0 4,0 1.6,6"));
        t.insert('8', glyph(w, "1,0 3,0 4,1 4,2 3,3 1,3 0,2 0,1 1,0|1,3 0,4 0,5 1,6 3,6 4,5 4,4 3,3"));
        t.insert('9', glyph(w, "0,5 1,6 3,6 4,5 4,1 3,0 1,0 0,1 0,2 1,3 4,3"));
        // Lower-case bodies start at grid y 2.4. The tail of 'g' reaches y 8, two units below the
        // baseline.
        t.insert('h', glyph(w, "0,0 0,6|0,3.4 1,2.4 3,2.4 4,3.4 4,6"));
        t.insert('g', glyph(w, "4,3.4 3,2.4 1,2.4 0,3.4 0,5 1,6 3,6 4,5|4,2.4 4,7 3,8 1,8 0,7"));
        t.insert('v', glyph(w, "0,2.4 2,6 4,2.4"));
        // The superscript two sits in the top 3 units of the grid, above the other glyphs'
        // middles.
        t.insert(QChar(0x00B2), glyph(3.2, "0,0.5 0.5,0 1.5,0 2,0.5 2,1 0,3 2,3"));
        // This is a one-point stroke, which draw renders as a point.
        t.insert('.', glyph(2.4, "0.6,6"));
        t.insert('/', glyph(w, "0,6 4,0"));
        t.insert('-', glyph(w, "0.6,3 3.4,3"));
        t.insert('+', glyph(w, "0,3 4,3|2,1 2,5"));
        t.insert('(', glyph(3.6, "2,0 0.6,1.6 0.6,4.4 2,6"));
        t.insert(')', glyph(3.6, "0,0 1.4,1.6 1.4,4.4 0,6"));
        t.insert(' ', glyph(3.6, ""));
        return t;
    }();
    return table;
}

// Characters missing from the table fall back to the space glyph: the pen moves 3.6 units and
// nothing is drawn. The space entry must stay in the table for this fallback.
const Glyph &glyphFor(QChar c)
{
    const auto &table = glyphs();
    const auto found = table.constFind(c);
    return found != table.constEnd() ? *found : *table.constFind(QLatin1Char(' '));
}

} // namespace

// For example, capHeight 12 gives a unit of 2 pixels.
StrokeFont::StrokeFont(double capHeight)
    : m_unit(capHeight / 6.0)
{
}

// Example: "HI" at cap height 12 sums advances 5.6 + 3.6 = 9.2, subtracts 1.6 to get 7.6, then
// times unit 2 gives 15.2 pixels. Empty text is 0.
double StrokeFont::width(const QString &text) const
{
    double advance = 0;
    for (const QChar c : text)
        advance += glyphFor(c).advance;
    // The last glyph's trailing space is not part of the text's ink.
    return text.isEmpty() ? 0 : (advance - 1.6) * m_unit;
}

double StrokeFont::strokeWidth() const
{
    // Equals capHeight / 8. For example, cap height 44 gives a pen 5.5 pixels wide.
    return 6.0 * m_unit / 8.0;
}

void StrokeFont::draw(QPainter &painter, const QPointF &origin, const QString &text) const
{
    // Grid y runs from 0 (capital top) to 6 (baseline).
    QPointF pen(origin.x(), origin.y() - 6.0 * m_unit);
    // The pen moves right by each glyph's advance after its strokes are drawn, so spacing comes
    // only from the advances.
    for (const QChar c : text) {
        const Glyph &g = glyphFor(c);
        for (const QPolygonF &stroke : g.strokes) {
            QPolygonF placed;
            for (const QPointF &p : stroke)
                placed << pen + p * m_unit;
            // A one-point stroke goes to drawPoint, so its size and roundness come from the
            // caller's pen width and cap.
            if (placed.size() == 1)
                painter.drawPoint(placed.first());
            else
                painter.drawPolyline(placed);
        }
        pen.rx() += g.advance * m_unit;
    }
}

void StrokeFont::drawCentred(QPainter &painter, const QPointF &baselineCentre, const QString &text) const
{
    // width leaves out the last glyph's trailing space, so the text is centred on its ink rather
    // than on its full advance.
    draw(painter, QPointF(baselineCentre.x() - width(text) / 2.0, baselineCentre.y()), text);
}
