/*
 * Renders the wave-theory applicability diagram into a fixed-size image and provides the formulas
 * behind it. Four log-scale mappings convert between pixel columns and rows and the values h/gT²
 * and H/gT². waveNumberDepth solves the dispersion relation and feeds the breaking, Ursell and
 * Stokes heights; boundariesAt gathers these per depth so regimeAt can classify a point. render
 * writes each plot pixel's regime colour straight into the image, then paints the grid, boundary
 * lines, labels and axes on top in that order, each layer covering the one before.
 */
#include "WaveTheoryDiagram.h"

#include "ArtPalette.h"
#include "StrokeFont.h"

#include <QPainter>
#include <QPainterPath>
#include <QtMath>

#include <cmath>

namespace {

// Axis placement.
constexpr double DeepColumn = 1977;        // h/gT² = 0.2
// Column 1977 maps to this value. Moving 600 columns left divides it by ten.
constexpr double DeepReference = 0.2;
constexpr double ColumnsPerDecade = 600;
constexpr double LowRow = 1865;            // H/gT² = 5e-05
// Row 1865 maps to this value. Moving 620 rows up multiplies it by ten.
constexpr double LowReference = 5e-05;
constexpr double RowsPerDecade = 620;

// The plotted range: three decades each way, ending on the reference lines.
constexpr int PlotLeft = 177;              // h/gT² = 2e-04
// Equals DeepColumn. The 1800 columns from PlotLeft make three decades at 600 each, so the left
// edge is 2e-4.
constexpr int PlotRight = 1977;
constexpr int PlotTop = 5;                 // H/gT² = 5e-02
// Equals LowRow. The 1860 rows up to PlotTop make three decades at 620 each, so the top is 5e-2.
constexpr int PlotBottom = 1865;

// Criteria.
constexpr double MicheSteepness = 0.142;
// An Ursell number at or above this makes a point count as cnoidal.
constexpr double UrsellLimit = 26;
// These are second-order to first-order amplitude ratios: 1 %, 4 % and 12 %.
constexpr double LinearRatio = 0.01;
constexpr double SecondOrderRatio = 0.04;
constexpr double ThirdOrderRatio = 0.12;
constexpr double ShallowLimit = 0.0025;   // h < L/20
constexpr double DeepLimit = 0.08;        // h > L/2

using Regime = WaveTheoryDiagram::Regime;

// Shared by breakingHeight and ursellHeight, which need only tanh(kh).
double tanhOfKh(double relativeDepth)
{
    return std::tanh(WaveTheoryDiagram::waveNumberDepth(relativeDepth));
}

QColor lineColour() { return ArtPalette::navy().darker(130); }

void setStroke(QPainter &painter, const QColor &colour, double width, Qt::PenStyle style = Qt::SolidLine)
{
    // Flat caps make straight lines end exactly at the plot edges instead of overrunning them.
    painter.setPen(QPen(colour, width, style, Qt::FlatCap, Qt::RoundJoin));
}

void fillRegions(QImage &image)
{
    // The boundaries are computed once per column, at the pixel centre, and every row of that
    // column is then compared against them. That covers 1800 columns by 1860 rows.
    for (int x = PlotLeft; x < PlotRight; ++x) {
        const auto boundaries = WaveTheoryDiagram::boundariesAt(WaveTheoryDiagram::relativeDepthAt(x + 0.5));
        for (int y = PlotTop; y < PlotBottom; ++y) {
            const double s = WaveTheoryDiagram::relativeHeightAt(y + 0.5);
            // Writes pixels directly, before any QPainter is open on the image.
            image.setPixel(x, y, WaveTheoryDiagram::regimeColour(WaveTheoryDiagram::regimeAt(boundaries, s)).rgb());
        }
    }
}

void drawGrid(QPainter &painter)
{
    // Thin lines at every mantissa 1..9, stronger ones on the decades that
    // end on the reference columns and rows.
    setStroke(painter, QColor(176, 182, 186), 1.5);
    // Decades −4 to 0 cover 1e-4 to 9. Only lines strictly inside the plot are drawn, which leaves
    // the edges to the frame.
    for (int decade = -4; decade <= 0; ++decade) {
        for (int m = 1; m <= 9; ++m) {
            const double value = m * std::pow(10.0, decade);
            const double x = WaveTheoryDiagram::columnOf(value);
            if (x > PlotLeft && x < PlotRight)
                painter.drawLine(QPointF(x + 0.5, PlotTop), QPointF(x + 0.5, PlotBottom));
        }
    }
    for (int decade = -5; decade <= -1; ++decade) {
        for (int m = 1; m <= 9; ++m) {
            const double value = m * std::pow(10.0, decade);
            const double y = WaveTheoryDiagram::rowOf(value);
            if (y > PlotTop && y < PlotBottom)
                painter.drawLine(QPointF(PlotLeft, y + 0.5), QPointF(PlotRight, y + 0.5));
        }
    }
    setStroke(painter, QColor(96, 104, 110), 3);
    // Strong lines every 600 columns and 620 rows from the left and bottom edges fall on 2e-3 and
    // 2e-2 across, and on 5e-4 and 5e-3 up. The strict < test leaves out the far edges.
    for (int x = PlotLeft + 600; x < PlotRight; x += 600)
        painter.drawLine(QPointF(x + 0.5, PlotTop), QPointF(x + 0.5, PlotBottom));
    for (int y = PlotTop + 620; y < PlotBottom; y += 620)
        painter.drawLine(QPointF(PlotLeft, y + 0.5), QPointF(PlotRight, y + 0.5));
}

/// Draws H/gT² = height(h/gT²) across the plot, only where \a shown holds.
void drawBoundary(QPainter &painter, const std::function<double(double)> &height,
                  const std::function<bool(double, double)> &shown)
{
    QPolygonF run;
    // A run is drawn only if it has two or more points; flush then empties it for the next run.
    const auto flush = [&] {
        if (run.size() > 1)
            painter.drawPolyline(run);
        run.clear();
    };
    // Samples every second column. Because 1977 − 177 is even, PlotRight itself is included.
    for (int x = PlotLeft; x <= PlotRight; x += 2) {
        const double d = WaveTheoryDiagram::relativeDepthAt(x + 0.5);
        const double s = height(d);
        const double y = WaveTheoryDiagram::rowOf(s);
        // A hidden or off-plot sample ends the current run, so the line breaks there instead of
        // bridging the gap.
        if (shown(d, s) && y >= PlotTop && y <= PlotBottom)
            run << QPointF(x + 0.5, y + 0.5);
        else
            flush();
    }
    flush();
}

void drawBoundaries(QPainter &painter)
{
    setStroke(painter, lineColour(), 5);
    const auto always = [](double, double) { return true; };
    const auto belowBreaking = [](double d, double s) { return s < WaveTheoryDiagram::breakingHeight(d); };
    // Stokes lines are shown only below both the breaking and the Ursell lines, so each one stops
    // where regimeAt stops using it.
    const auto stokesSide = [](double d, double s) {
        return s < WaveTheoryDiagram::breakingHeight(d) && s < WaveTheoryDiagram::ursellHeight(d);
    };
    // The breaking limit is always drawn over its whole length. The Ursell line is cut off above
    // it.
    drawBoundary(painter, &WaveTheoryDiagram::breakingHeight, always);
    drawBoundary(painter, &WaveTheoryDiagram::ursellHeight, belowBreaking);
    for (const double ratio : {LinearRatio, SecondOrderRatio, ThirdOrderRatio})
        drawBoundary(painter, [ratio](double d) { return WaveTheoryDiagram::stokesHeight(d, ratio); }, stokesSide);

    setStroke(painter, lineColour(), 4, Qt::DashLine);
    for (const double limit : {ShallowLimit, DeepLimit}) {
        // For example, ShallowLimit 0.0025 is log10(80) ≈ 1.90 decades below 0.2, which places it
        // near column 835.
        const double x = WaveTheoryDiagram::columnOf(limit) + 0.5;
        painter.drawLine(QPointF(x, PlotTop), QPointF(x, PlotBottom));
    }

    setStroke(painter, lineColour(), 5);
    // The frame is drawn after the other lines, on the same half-pixel offset, so its edges line
    // up with the grid.
    painter.drawRect(QRectF(QPointF(PlotLeft + 0.5, PlotTop + 0.5), QPointF(PlotRight + 0.5, PlotBottom + 0.5)));
}

void write(QPainter &painter, const StrokeFont &font, const QPointF &baselineCentre, const QString &text)
{
    // Round caps make the one-point '.' glyph a round dot. The pen is 1.2 times the font's
    // suggested width.
    painter.setPen(QPen(ArtPalette::ink(), font.strokeWidth() * 1.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    font.drawCentred(painter, baselineCentre, text);
}

/// Centres a region's name in the middle of its band at relative depth \a d.
void labelRegion(QPainter &painter, Regime regime, double d, const QString &text)
{
    // Cap height 44. The +22 below is half of it, which places the text's middle on the band's
    // middle.
    const StrokeFont font(44);
    const auto boundaries = WaveTheoryDiagram::boundariesAt(d);
    int first = -1;
    int last = -1;
    // Scans the whole plot column for the first and last rows classed as this regime.
    for (int y = PlotTop; y < PlotBottom; ++y) {
        if (WaveTheoryDiagram::regimeAt(boundaries, WaveTheoryDiagram::relativeHeightAt(y + 0.5)) == regime) {
            if (first < 0)
                first = y;
            last = y;
        }
    }
    // If the regime does not occur at depth d, no label is drawn.
    if (first >= 0)
        write(painter, font, QPointF(WaveTheoryDiagram::columnOf(d), (first + last) / 2.0 + 22), text);
}

void drawLabels(QPainter &painter)
{
    labelRegion(painter, Regime::Linear, 0.05, QStringLiteral("LINEAR"));
    labelRegion(painter, Regime::Stokes2, 0.05, QStringLiteral("STOKES 2ND"));
    labelRegion(painter, Regime::Stokes3, 0.05, QStringLiteral("STOKES 3RD"));
    labelRegion(painter, Regime::Stokes4, 0.06, QStringLiteral("STOKES 4TH"));
    labelRegion(painter, Regime::Cnoidal, 0.0015, QStringLiteral("CNOIDAL"));
    labelRegion(painter, Regime::Breaking, 0.0012, QStringLiteral("BREAKING"));

    const StrokeFont depthFont(34);
    const double shallow = WaveTheoryDiagram::columnOf(ShallowLimit);
    const double deep = WaveTheoryDiagram::columnOf(DeepLimit);
    write(painter, depthFont, QPointF((PlotLeft + shallow) / 2, PlotBottom - 24), QStringLiteral("SHALLOW WATER"));
    write(painter, depthFont, QPointF((shallow + deep) / 2, PlotBottom - 24), QStringLiteral("INTERMEDIATE DEPTH"));
    write(painter, depthFont, QPointF((deep + PlotRight) / 2, PlotBottom - 74), QStringLiteral("DEEP"));
    write(painter, depthFont, QPointF((deep + PlotRight) / 2, PlotBottom - 24), QStringLiteral("WATER"));
}

void drawAxes(QPainter &painter)
{
    const StrokeFont tickFont(36);
    const QStringList depthTicks{QStringLiteral("2E-4"), QStringLiteral("2E-3"), QStringLiteral("2E-2"),
                                 QStringLiteral("2E-1")};
    for (int i = 0; i < depthTicks.size(); ++i) {
        // Ticks sit at columns 177.5, 777.5, 1377.5 and 1977.5. Centring the last one would run
        // past Width 2018, so qMin pulls its centre in until the text's right edge is 4 px inside.
        const double x = PlotLeft + i * 600 + 0.5;
        write(painter, tickFont, QPointF(qMin(x, WaveTheoryDiagram::Width - tickFont.width(depthTicks[i]) / 2 - 4), PlotBottom + 62),
              depthTicks[i]);
    }
    const QStringList heightTicks{QStringLiteral("5E-5"), QStringLiteral("5E-4"), QStringLiteral("5E-3"),
                                  QStringLiteral("5E-2")};
    for (int i = 0; i < heightTicks.size(); ++i) {
        // Tick rows are 1865, 1245, 625 and 5.
        const double y = PlotBottom - i * 620;
        // The baseline is 18 px, half the cap height of 36, below the tick, clamped into the
        // plot's height. The top tick goes from 23 to 41; the bottom one goes from 1883 to 1865.
        const double baseline = qBound(PlotTop + 36.0, y + 18, double(PlotBottom));
        // The label's right edge is placed 14 px left of the plot.
        write(painter, tickFont, QPointF(PlotLeft - 14 - tickFont.width(heightTicks[i]) / 2, baseline), heightTicks[i]);
    }

    write(painter, StrokeFont(56), QPointF((PlotLeft + PlotRight) / 2.0, PlotBottom + 160), QStringLiteral("h/gT²"));
    // save and restore keep the rotation from affecting the title drawn after it.
    painter.save();
    painter.translate(54, (PlotTop + PlotBottom) / 2.0);
    // After the −90° turn the text reads bottom to top, centred at x 54 and at mid-plot height.
    painter.rotate(-90);
    write(painter, StrokeFont(42), QPointF(0, 0), QStringLiteral("H/gT²"));
    painter.restore();
    write(painter, StrokeFont(48), QPointF((PlotLeft + PlotRight) / 2.0, PlotBottom + 262),
          QStringLiteral("WAVE THEORY APPLICABILITY"));
}

} // namespace

double WaveTheoryDiagram::columnOf(double relativeDepth)
{
    // Examples: 0.002 gives 1977 − 1200 = 777, and 2e-4 gives 177.
    return DeepColumn - ColumnsPerDecade * std::log10(DeepReference / relativeDepth);
}

double WaveTheoryDiagram::relativeDepthAt(double column)
{
    return DeepReference * std::pow(10.0, (column - DeepColumn) / ColumnsPerDecade);
}

double WaveTheoryDiagram::rowOf(double relativeHeight)
{
    // For example, 5e-2 gives 1865 − 620 × 3 = 5.
    return LowRow - RowsPerDecade * std::log10(relativeHeight / LowReference);
}

double WaveTheoryDiagram::relativeHeightAt(double row)
{
    return LowReference * std::pow(10.0, (LowRow - row) / RowsPerDecade);
}

double WaveTheoryDiagram::waveNumberDepth(double relativeDepth)
{
    // omega² h / g = kh tanh(kh), with omega² h / g = 4 pi² h/gT². Newton's
    // method from the deep- or shallow-water value, whichever is larger.
    const double target = 4.0 * M_PI * M_PI * relativeDepth;
    // In deep water tanh kh ≈ 1, so kh ≈ target. In shallow water tanh kh ≈ kh, so kh ≈ √target.
    // For example, d = 0.2 gives target ≈ 7.90.
    double kh = qMax(target, std::sqrt(target));
    for (int i = 0; i < 50; ++i) {
        const double t = std::tanh(kh);
        // Newton step for f = kh·tanh(kh) − target, using f′ = tanh + kh·(1 − tanh²).
        const double step = (kh * t - target) / (t + kh * (1.0 - t * t));
        kh -= step;
        // Stops once the step is tiny relative to kh; otherwise returns the estimate after 50
        // steps.
        if (std::abs(step) < 1e-14 * kh)
            break;
    }
    return kh;
}

double WaveTheoryDiagram::breakingHeight(double relativeDepth)
{
    // H/L = 0.142 tanh(kh) with L/gT² = tanh(kh) / 2 pi.
    const double t = tanhOfKh(relativeDepth);
    // In deep water t approaches 1, so the limit approaches 0.142 / 2π ≈ 0.0226.
    return MicheSteepness * t * t / (2.0 * M_PI);
}

double WaveTheoryDiagram::ursellHeight(double relativeDepth)
{
    // HL²/h³ = (H/gT²)(tanh(kh)/2 pi)² / (h/gT²)³.
    const double t = tanhOfKh(relativeDepth);
    return UrsellLimit * 4.0 * M_PI * M_PI * std::pow(relativeDepth, 3) / (t * t);
}

double WaveTheoryDiagram::stokesHeight(double relativeDepth, double ratio)
{
    // Second-order amplitude over first: (kH/8)(3 - tanh²)/tanh³, kH = kh H/h.
    const double kh = waveNumberDepth(relativeDepth);
    const double t = std::tanh(kh);
    // Solves ratio = (kh·s/d / 8)(3 − t²)/t³ for s = H/gT². The result is linear in ratio, so the
    // 1 %, 4 % and 12 % lines always rise in that order.
    return 8.0 * ratio * relativeDepth * t * t * t / (kh * (3.0 - t * t));
}

WaveTheoryDiagram::Boundaries WaveTheoryDiagram::boundariesAt(double relativeDepth)
{
    return {breakingHeight(relativeDepth), ursellHeight(relativeDepth), stokesHeight(relativeDepth, LinearRatio),
            stokesHeight(relativeDepth, SecondOrderRatio), stokesHeight(relativeDepth, ThirdOrderRatio)};
}

WaveTheoryDiagram::Regime WaveTheoryDiagram::regimeAt(double relativeDepth, double relativeHeight)
{
    return regimeAt(boundariesAt(relativeDepth), relativeHeight);
}

WaveTheoryDiagram::Regime WaveTheoryDiagram::regimeAt(const Boundaries &boundaries, double relativeHeight)
{
    // Order matters: breaking is tested first, then Ursell. The Stokes bands apply only to points
    // below both.
    if (relativeHeight >= boundaries.breaking)
        return Regime::Breaking;
    if (relativeHeight >= boundaries.ursell)
        return Regime::Cnoidal;
    if (relativeHeight < boundaries.linear)
        return Regime::Linear;
    if (relativeHeight < boundaries.secondOrder)
        return Regime::Stokes2;
    if (relativeHeight < boundaries.thirdOrder)
        return Regime::Stokes3;
    // Stokes4 covers what remains: above the third-order line but below both the breaking and
    // Ursell lines.
    return Regime::Stokes4;
}

QColor WaveTheoryDiagram::regimeColour(Regime regime)
{
    switch (regime) {
    case Regime::Linear: return QColor(212, 230, 248);
    case Regime::Stokes2: return QColor(216, 240, 208);
    case Regime::Stokes3: return QColor(250, 242, 198);
    case Regime::Stokes4: return QColor(252, 222, 194);
    case Regime::Cnoidal: return QColor(230, 220, 244);
    case Regime::Breaking: return QColor(226, 226, 226);
    }
    // Reached only for a value outside the six enumerators, and gives an invalid colour.
    return QColor();
}

QImage WaveTheoryDiagram::render()
{
    // RGB32 has no alpha channel, so the image is opaque.
    QImage image(Width, Height, QImage::Format_RGB32);
    image.fill(ArtPalette::paper());
    // Filled before the painter opens; pixels outside the plot keep the paper colour.
    fillRegions(image);
    QPainter painter(&image);
    // Antialiasing affects the painted lines and text, not the per-pixel region fill.
    painter.setRenderHint(QPainter::Antialiasing);
    drawGrid(painter);
    drawBoundaries(painter);
    drawLabels(painter);
    drawAxes(painter);
    // Ends painting before the image is returned.
    painter.end();
    return image;
}
