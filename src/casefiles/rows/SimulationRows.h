#pragma once

#include <QString>

/// The rows of the Parameters and Simulation pages and the columns of the
/// probe tables, by position and name: controlDict and decomposeParDict
/// find them here.
namespace SimulationRows {

/// Parameters: one row per run parameter (named by controlDict's key); the
/// start time is the only child of startFrom.
enum ParametersTop {
    StartFrom,
    EndTime,
    DeltaT,
    WriteControl,
    WriteInterval,
    WriteFormat,
    WritePrecision,
    WriteCompression,
    TimeFormat,
    TimePrecision,
    RunTimeModifiable,
    AdjustTimeStep,
    MaxCo,
    MaxAlphaCo,
    MaxDeltaT,
    Residuals
};
enum StartFromChild { StartTime };

/// Simulation: the solver application, then the execution type with the decomposition.
enum SimulationTop { Application, ExecutionType };
enum ExecutionChild { Method, DecomposeX, DecomposeY, DecomposeZ, NumberOfSubdomains };
inline const QString application = QStringLiteral("Numerical Solver");
inline const QString executionType = QStringLiteral("Execution Type");
inline const QString decomposeNames[] = {QStringLiteral("Decompose X"), QStringLiteral("Decompose Y"),
                                         QStringLiteral("Decompose Z")};

/// Point-probe table columns (m).
enum ProbeColumn { ProbeX, ProbeY, ProbeZ };
/// Line-probe table columns: start x, y, z, end z (m), number of points.
enum LineColumn { LineX, LineY, LineZmin, LineZmax, LinePoints };

/// Forces and pressure entries: one top-level row per entry (its name).
enum ForcesChild { ForcesOutputControl, ForcesOutputInterval, WriteFields, CofR };
enum PressChild { PressOutputControl, PressOutputInterval, SurfaceFormat, InterpolationScheme };
inline const QString cofrAxes[] = {QStringLiteral(" X"), QStringLiteral(" Y"), QStringLiteral(" Z")};

} // namespace SimulationRows
