#pragma once

#include <QColor>
#include <QImage>

/// The wave-theory applicability diagram: which theory describes a regular
/// wave of height H and period T in water of depth h, over relative depth
/// h/gT² (across) and relative height H/gT² (up), both on log scales.
///
/// The axes are placed where the wave page marks a chosen wave: h/gT² = 0.2
/// at column 1977 with 600 pixels per decade, H/gT² = 5e-05 at row 1865 with
/// 620 pixels per decade upwards. Region boundaries come from the usual
/// criteria: Miche's breaking limit H/L = 0.142 tanh(kh), the Ursell number
/// HL²/h³ = 26 between Stokes and cnoidal waves, and the size of the Stokes
/// second-order term against the first (1 %, 4 % and 12 %) between linear,
/// second-, third- and fourth-order Stokes waves.
class WaveTheoryDiagram
{
public:
    enum class Regime { Linear, Stokes2, Stokes3, Stokes4, Cnoidal, Breaking };

    static constexpr int Width = 2018;
    static constexpr int Height = 2176;

    /// Pixel column of relative depth h/gT² and its inverse.
    static double columnOf(double relativeDepth);
    static double relativeDepthAt(double column);
    /// Pixel row of relative height H/gT² and its inverse.
    static double rowOf(double relativeHeight);
    static double relativeHeightAt(double row);

    /// kh of linear waves at relative depth h/gT² (dispersion relation).
    static double waveNumberDepth(double relativeDepth);
    /// H/gT² on each boundary at relative depth h/gT².
    static double breakingHeight(double relativeDepth);
    static double ursellHeight(double relativeDepth);
    /// H/gT² where the Stokes second-order term is \a ratio of the first.
    static double stokesHeight(double relativeDepth, double ratio);

    /// The five boundaries at one relative depth, as H/gT².
    struct Boundaries
    {
        double breaking;
        double ursell;
        double linear;
        double secondOrder;
        double thirdOrder;
    };
    static Boundaries boundariesAt(double relativeDepth);

    static Regime regimeAt(double relativeDepth, double relativeHeight);
    static Regime regimeAt(const Boundaries &boundaries, double relativeHeight);
    static QColor regimeColour(Regime regime);

    /// The whole picture, Width x Height, opaque.
    static QImage render();
};
