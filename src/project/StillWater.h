#pragma once

#include <QString>

#include <optional>

/// The level of the water at rest in a case, as the run that wrote its
/// results started from it: the top of the highest cell setFields filled
/// with water (a water fraction of 0.5 or more in 0/alpha.water), on the
/// mesh of constant/polyMesh. A box top between two cell faces fills the
/// cells whose centres lie in the box, so the water stands at their top
/// face, not at the box top; a page or dictionary saved since the run, or a
/// wave maker's waterDepth, is no part of it. A surface elevation is
/// measured from it. Reads the files when asked (ASCII or binary, plain or
/// gzip-compressed, within BoundedFile::FieldBytes each); any thread.
namespace StillWater {

/// The level the cells of the case in \a caseFolder were filled to; none
/// when 0 holds no alpha.water with water in it, when a file cannot be read
/// or is larger than the bound, or when the field does not fit the mesh.
/// \a why, when given, says why not.
std::optional<double> filled(const QString &caseFolder, QString *why = nullptr);

/// filled(), for the results in \a resultsFolder (postProcessing/line): none
/// as well when 0/alpha.water or the mesh was written after the first of
/// those results (setFields or a mesher run again since the run began:
/// 0 then holds a level the run never had).
std::optional<double> ofResults(const QString &caseFolder, const QString &resultsFolder, QString *why = nullptr);

} // namespace StillWater
