#pragma once

#include <QImage>
#include <QPoint>
#include <QString>

#include <optional>

class QMainWindow;

/// Le Méhauté's diagram of the ranges of validity of wave theories with one
/// wave placed on it. The picture's axes: log10 of h/gT², 600 pixels a decade,
/// the deep-water limit 0.2 at column 1977; log10 of H/gT², 620 pixels a
/// decade upward from 5e-05 at row 1865. The wave length comes from Hunt's
/// approximation of the linear dispersion relation.
class WaveTheoryChart
{
public:
    struct WaveNumber {
        double length = 0; ///< m
        double number = 0; ///< 1/m
    };
    /// Where a wave lands on the diagram and the title of its window.
    struct Placement {
        QPoint pixel;
        double length = 0;
        QString title;
    };

    /// Hunt's approximation for a wave of \a period (s) in water of \a depth (m).
    static WaveNumber hunt(double period, double depth);
    /// The wave of \a height, \a depth and \a period on the diagram; nothing
    /// unless all three are positive finite numbers (no wave length exists
    /// otherwise, and the point would be meaningless).
    static std::optional<Placement> place(double height, double depth, double period);
    /// The number a page cell shows; NaN when the text is no number.
    static double readNumber(const QString &text);

    /// The diagram at \a diagramPath with a red point at \a pixel; a null image
    /// when the diagram cannot be read.
    static QImage paint(const QString &diagramPath, QPoint pixel);
    /// A new top-level window of 600 x 550 showing \a image scaled, titled
    /// \a title. It is deleted when closed and never keeps the application
    /// running on its own.
    static QMainWindow *show(const QImage &image, const QString &title);

    /// The picture in the resource collection.
    static const QString diagramPath;
};
