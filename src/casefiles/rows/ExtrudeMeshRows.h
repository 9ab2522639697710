#pragma once

/// The rows of the extrusion page, by position (named by extrudeMeshDict's keys).
namespace ExtrudeMeshRows {

enum Top { SourcePatches, ExposedPatchName, NLayers, ExpansionRatio, Thickness };

} // namespace ExtrudeMeshRows
