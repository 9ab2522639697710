#pragma once

#include <QString>

/// The rows of the fluids, gravity and dynamic-mesh pages, by position and
/// name: their builders lay them out so and transportProperties, g and
/// dynamicMeshDict find them here.
namespace PhysicsRows {

/// Fluids: the water and air rows, each with nu (m2/s) and rho (kg/m3).
enum FluidsTop { Water, Air };
enum FluidChild { Nu, Rho };

/// Gravity: the three components (m/s2).
enum GravityTop { Gx, Gy, Gz };
inline const QString gravityNames[] = {QStringLiteral("gx"), QStringLiteral("gy"), QStringLiteral("gz")};

/// Dynamic mesh: three rows shown only, then the coefficients with the
/// diffusivity type and the moving patch.
enum DynamicMeshTop { DynamicFvMesh, MotionSolverLibs, Solver, Coefficients };
enum CoefficientChild { DiffusivityType, DiffusivityPatch };

} // namespace PhysicsRows
