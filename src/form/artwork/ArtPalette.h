#pragma once

#include <QColor>

// The few colours every picture of the collection is drawn with, so the icons
// read as one family on the window's dark grey and on light dialogs alike.
namespace ArtPalette {

inline QColor light() { return QColor(236, 238, 234); }   // outlines on the dark window
inline QColor ink() { return QColor(34, 38, 42); }        // outlines on light dialogs and fills
inline QColor paper() { return QColor(250, 250, 248); }
inline QColor grey() { return QColor(150, 156, 152); }
inline QColor darkGrey() { return QColor(96, 102, 100); }
inline QColor sea() { return QColor(62, 132, 204); }
inline QColor shallowSea() { return QColor(148, 196, 238); }
inline QColor navy() { return QColor(32, 74, 135); }      // the workflow headers' blue
inline QColor green() { return QColor(92, 184, 72); }
inline QColor darkGreen() { return QColor(52, 128, 40); }
inline QColor red() { return QColor(220, 58, 48); }
inline QColor orange() { return QColor(242, 148, 36); }
inline QColor yellow() { return QColor(240, 204, 64); }
inline QColor sand() { return QColor(214, 180, 118); }
inline QColor brown() { return QColor(128, 88, 52); }
inline QColor violet() { return QColor(150, 112, 196); }

inline QColor withAlpha(QColor colour, int alpha)
{
    colour.setAlpha(alpha);
    return colour;
}

} // namespace ArtPalette
