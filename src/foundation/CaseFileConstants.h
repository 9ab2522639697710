/*
 * Holds the strings written in FoamFile headers, geometry types and boundary-condition types,
 * grouped as const anonymous structs inside one CaseFileConstants. The single instance comes from
 * caseFileConstants(). The references at the end of the file bind each group to that instance, so
 * a file that includes this header writes ClassName.volScalarField directly. Each of those files
 * gets its own set of references in the anonymous namespace, and all of them point into the same
 * instance.
 */
#pragma once

// Vocabulary of the FoamFile header and the boundary conditions; included by
// the case-file base and so by every class that works with case files. Made
// on first use, as the shared constants are (CaseFileConstants.cpp).

#include "SharedConstants.h"

struct CaseFileConstants {

// Each group is const, so its strings are fixed by their default initializers when the instance is
// built and never change afterwards.
const struct {
    QString triSurfaceMesh = QStringLiteral("triSurfaceMesh");
    QString closedTriSurfaceMesh = QStringLiteral("closedTriSurfaceMesh");
    QString searchableBox = QStringLiteral("searchableBox");
} LstTypeGeometry;

const struct {
    QString ascii = QStringLiteral("ascii");
} Format;

const struct {
    QString dictionary = QStringLiteral("dictionary");
    QString uniformDimensionedVectorField = QStringLiteral("uniformDimensionedVectorField");
    QString volScalarField = QStringLiteral("volScalarField");
    QString volVectorField = QStringLiteral("volVectorField");
    QString pointVectorField = QStringLiteral("pointVectorField");
} ClassName;

const struct {
    QString empty = QStringLiteral("empty");
    QString zeroGradient = QStringLiteral("zeroGradient");
    QString waveAlpha = QStringLiteral("waveAlpha");
    QString slip = QStringLiteral("slip");
    QString kqRWallFunction = QStringLiteral("kqRWallFunction");
    QString inletOutlet = QStringLiteral("inletOutlet");
    QString epsilonWallFunction = QStringLiteral("epsilonWallFunction");
    QString omegaWallFunction = QStringLiteral("omegaWallFunction");
    QString waveVelocity = QStringLiteral("waveVelocity");
    QString movingWallVelocity = QStringLiteral("movingWallVelocity");
    QString fixedValue = QStringLiteral("fixedValue");
    QString pressureInletOutletVelocity = QStringLiteral("pressureInletOutletVelocity");
    QString fixedFluxPressure = QStringLiteral("fixedFluxPressure");
    QString totalPressure = QStringLiteral("totalPressure");
    QString nutkWallFunction = QStringLiteral("nutkWallFunction");
    QString nutkRoughWallFunction = QStringLiteral("nutkRoughWallFunction");
    QString calculated = QStringLiteral("calculated");
    QString waveMaker = QStringLiteral("waveMaker");

    /// The 18 condition types in their fixed order: a patch record keeps one slot per index.
    QStringList all() const
    {
        // The order here is the declaration order. A type inserted anywhere but at the end would
        // shift the index of every type after it.
        return {empty, zeroGradient, waveAlpha, slip, kqRWallFunction, inletOutlet,
                epsilonWallFunction, omegaWallFunction, waveVelocity, movingWallVelocity,
                fixedValue, pressureInletOutletVelocity, fixedFluxPressure, totalPressure,
                nutkWallFunction, nutkRoughWallFunction, calculated, waveMaker};
    }
} LstTypePatches;

const struct {
    QString version = QStringLiteral("version");
    QString format = QStringLiteral("format");
    // The member is named className because class is a keyword; the text it holds is still
    // "class".
    QString className = QStringLiteral("class");
    QString location = QStringLiteral("location");
    QString object = QStringLiteral("object");
} PropNamesCabFile;
};

/// The one instance, made on the first call.
const CaseFileConstants &caseFileConstants();

namespace {
// Binding these references calls caseFileConstants() during each including file's static
// initialization, so the instance is built before code uses it through these names.
const auto &LstTypeGeometry = caseFileConstants().LstTypeGeometry;
const auto &Format = caseFileConstants().Format;
const auto &ClassName = caseFileConstants().ClassName;
const auto &LstTypePatches = caseFileConstants().LstTypePatches;
const auto &PropNamesCabFile = caseFileConstants().PropNamesCabFile;
} // namespace
