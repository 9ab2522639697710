#pragma once

/// The rows of the turbulence page, by position: turbulenceProperties finds
/// its two choices here, the four turbulence fields their internal value
/// and, from FirstPatch on, one patch row each (a patch editor, PatchRows).
namespace TurbulenceRows {

enum Top { SimulationType, RASModel, InternalField, FirstPatch };
/// Children of InternalField, and the order of the field rows under a patch.
enum Field { K, Epsilon, Omega, Nut };

} // namespace TurbulenceRows
