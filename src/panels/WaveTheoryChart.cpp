/*
 * Places a wave of given height, depth and period on a wave-theory diagram image and shows the
 * result in its own window. place() rejects non-positive or non-finite input, gets the wavelength
 * from hunt(), maps h/gT² and H/gT² to a pixel through this file's calibration constants, and
 * builds the window title. readNumber yields NaN for text that is not a number, which place() then
 * rejects. paint() marks the pixel on the loaded image, and show() opens a self-deleting window
 * with it.
 */
#include "WaveTheoryChart.h"

#include "SharedConstants.h"

#include <QImageReader>
#include <QLabel>
#include <QMainWindow>
#include <QPainter>
#include <QPen>
#include <QPixmap>
#include <QtMath>
#include <QtNumeric>

namespace {

const double Gravity = 9.81;
const double TwoPi = 6.283185307179586;

// The diagram's frame: relative depth from the shallow limit to deep water,
// relative height between its lowest and highest lines.
const double DeepWater = 0.2;
const double ShallowRatio = 374.53183520599254; // 0.2 / 0.000534
const double ShallowLimit = 0.000534;
const double LowestHeight = 5e-05;
const double HighestHeight = 0.05;
const int DeepWaterColumn = 1977;
const int LowestHeightRow = 1865;
const double PixelsPerDepthDecade = 600;
const double PixelsPerHeightDecade = 620;

QString numberText(double value)
{
    return QString::number(value, 'g', 6);
}

} // namespace

const QString WaveTheoryChart::diagramPath = QStringLiteral(":/Resources/Img/LeMehaute.png");

WaveTheoryChart::WaveNumber WaveTheoryChart::hunt(double period, double depth)
{
    // deepLength is gT²/2π, and y is depth times 2π over it. Example: T = 2 s gives 39.24/6.2832 ≈
    // 6.245 m, and h = 1 m gives y ≈ 1.006.
    const double deepLength = Gravity * period * period / TwoPi;
    const double y = depth * TwoPi / deepLength;
    const double d[] = {0.6666666666, 0.3555555555, 0.1608465608, 0.0632098765, 0.0217540484, 0.0065407983};
    double sum = 0;
    double power = 1;
    // Builds d1·y + d2·y² + … + d6·y⁶, with power gaining one factor of y per coefficient.
    for (double coefficient : d) {
        power *= y;
        sum += coefficient * power;
    }
    // Continuing the example: sum ≈ 1.288, kh = √(1.012 + 1.006/2.288) ≈ 1.205, so k ≈ 1.205 per
    // metre and the length ≈ 5.21 m.
    const double kh = qSqrt(y * y + y / (1 + sum));
    const double k = kh / depth;
    return {TwoPi / k, k};
}

std::optional<WaveTheoryChart::Placement> WaveTheoryChart::place(double height, double depth, double period)
{
    for (double value : {height, depth, period}) {
        if (!qIsFinite(value) || value <= 0)
            return std::nullopt;
    }
    const double length = hunt(period, depth).length;
    const double gT2 = Gravity * period * period;
    const double relativeDepth = depth / gT2;
    // The ratio is clamped to 1 for deep water and to ShallowRatio below the shallow limit, which
    // keeps the column between about 433 and 1977. Example: h = 1, T = 2 gives h/gT² ≈ 0.0255,
    // ratio ≈ 7.85, column ≈ 1977 − 537 = 1440.
    const double depthRatio = relativeDepth > DeepWater      ? 1
                              : relativeDepth < ShallowLimit ? ShallowRatio
                                                             : DeepWater / relativeDepth;
    // The clamp keeps the row between 1865 and 1865 − 3·620 = 5. Example: H = 0.1, T = 2 gives
    // 0.00255, which is 51 times 5e-05; log10 is 1.707, so the row is 806.
    const double relativeHeight = qBound(LowestHeight, height / gT2, HighestHeight);
    const QPoint pixel(static_cast<int>(DeepWaterColumn - PixelsPerDepthDecade * std::log10(depthRatio)),
                       static_cast<int>(LowestHeightRow
                                        - PixelsPerHeightDecade * std::log10(relativeHeight / LowestHeight)));
    const QString title = NameProgram + QStringLiteral(" ( H=") + numberText(height) + QStringLiteral(", h=")
                          + numberText(depth) + QStringLiteral(", L=") + numberText(length) + QStringLiteral(" )");
    return Placement{pixel, length, title};
}

double WaveTheoryChart::readNumber(const QString &text)
{
    bool isNumber = false;
    const double value = text.trimmed().toDouble(&isNumber);
    return isNumber ? value : qQNaN();
}

QImage WaveTheoryChart::paint(const QString &diagramPath, QPoint pixel)
{
    QImageReader reader(diagramPath);
    // Any orientation stored in the file is applied before drawing, so the pixel refers to the
    // image as displayed.
    reader.setAutoTransform(true);
    QImage image = reader.read();
    if (image.isNull())
        return image;
    QPainter painter(&image);
    painter.setPen(QPen(Qt::red, 20));
    painter.drawPoint(pixel);
    painter.end();
    return image;
}

QMainWindow *WaveTheoryChart::show(const QImage &image, const QString &title)
{
    // The window has no parent, so it is top-level. With WA_DeleteOnClose, the returned pointer
    // dangles once the user closes it.
    auto *window = new QMainWindow;
    window->setAttribute(Qt::WA_DeleteOnClose);
    // A chart left open must not keep the program alive once the main window closes.
    window->setAttribute(Qt::WA_QuitOnClose, false);
    window->setFixedSize(600, 550);
    window->setWindowTitle(title);
    auto *picture = new QLabel;
    picture->setBackgroundRole(QPalette::Base);
    // An ignored size policy plus scaled contents lets the full diagram shrink to fill the fixed
    // window.
    picture->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    picture->setScaledContents(true);
    picture->setPixmap(QPixmap::fromImage(image));
    window->setCentralWidget(picture);
    window->show();
    return window;
}
