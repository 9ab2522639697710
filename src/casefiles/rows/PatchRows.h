#pragma once

/// The rows of a patch editor (the mesh panel's patches page and the
/// turbulence page): under a patch row, one row per field file named after
/// it, whose combo box holds the condition type; under that the value rows
/// by position. The field files find their row by the field's name and the
/// value rows here.
namespace PatchRows {

/// "value" (a number, or a vector of three editors), then "inletValue" (or,
/// for pointDisplacement, "motionType"), then nut's "Ks" and "Cs".
enum FieldChild { Value, InletValue, Ks, Cs };
inline constexpr int MotionType = InletValue;

} // namespace PatchRows
