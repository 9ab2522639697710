#pragma once

#include <QString>

/// The rows of the porous-media, mangroves and initial-fields pages, by
/// position and name: porosityDict and setFieldsDict find them here.
namespace InitialFieldsRows {

/// Porous media: one top-level row per zone (its STL file name) with the
/// zone's coefficients, then its surface region's outside point (the row
/// named by setFieldsDict's key, its children by the key and an axis).
enum ZoneChild { Porosity, D50, A, B, C, OutsidePoints };
enum OutsideChild { OutsideX, OutsideY, OutsideZ };
inline const QString zoneCoefficients[] = {QStringLiteral("porosity"), QStringLiteral("D50"), QStringLiteral("a"),
                                           QStringLiteral("b"), QStringLiteral("c")};
inline const QString axisSuffixes[] = {QStringLiteral(" X"), QStringLiteral(" Y"), QStringLiteral(" Z")};

/// Mangroves: rows "Example n", each with these coefficients (never written).
inline const QString mangroveExample = QStringLiteral("Example ");
inline const QString mangroveCoefficients[] = {QStringLiteral("a"),   QStringLiteral("N"),   QStringLiteral("Cm"),
                                               QStringLiteral("Cd"),  QStringLiteral("Ckp"), QStringLiteral("Cep")};

/// Initial fields: one row per water box (its name), with the box's bounds
/// in this order (named by setFieldsDict's "box" key and a suffix) and the
/// phase fraction it sets.
enum BoxChild { XMin, XMax, YMin, YMax, ZMin, ZMax, AlphaWater };
inline const QString boxSuffixes[] = {QStringLiteral(" xMin"), QStringLiteral(" xMax"), QStringLiteral(" yMin"),
                                      QStringLiteral(" yMax"), QStringLiteral(" zMin"), QStringLiteral(" zMax")};
/// The token of the "box" value "(x0 y0 z0) (x1 y1 z1)" that holds \a bound
/// (each bracket a token): xMin 1, xMax 6, yMin 2, ...
constexpr int boxWord(int bound) { return bound % 2 * 5 + bound / 2 + 1; }

} // namespace InitialFieldsRows
