#pragma once

#include <QPointF>
#include <QString>

class QPainter;

/// Text drawn as pen strokes from our own glyph outlines, so the pictures need
/// no installed font and come out byte for byte the same on every machine.
/// Glyphs sit on a grid 4 units wide and 6 units tall (capital height);
/// the caller's pen gives colour and stroke width.
/// Knows capitals, digits, "h", "g", "v", "²" and ". / - ( ) +" ; any other
/// character is drawn as a blank.
class StrokeFont
{
public:
    explicit StrokeFont(double capHeight);

    /// Width of \a text in pixels at this size.
    double width(const QString &text) const;

    /// Draws \a text with its baseline starting at \a origin.
    void draw(QPainter &painter, const QPointF &origin, const QString &text) const;

    /// Draws \a text centred horizontally on \a baselineCentre.
    void drawCentred(QPainter &painter, const QPointF &baselineCentre, const QString &text) const;

    /// A pen width that suits this size (an eighth of the capital height).
    double strokeWidth() const;

private:
    double m_unit;
};
