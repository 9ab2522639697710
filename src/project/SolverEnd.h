#pragma once

#include <QString>

/// Where a solver stood when it ended, as its own output tells: the last
/// lines of a run log ("Time = t", "deltaT = d", "Courant Number mean: m
/// max: M"). What a line does not say stays unknown.
struct SolverEnd
{
    /// The last simulated time, as printed; empty when none was.
    QString lastTime;
    /// The maximum Courant number of the last Courant line; negative when none.
    double lastCourant = -1;
    /// The last time step and the largest one of the lines read; 0 when none.
    double lastDeltaT = 0;
    double largestDeltaT = 0;
    /// The time step that reached lastTime (the "deltaT = " line printed
    /// just before it); 0 when not printed (a fixed time step).
    double lastTimeDeltaT = 0;
    /// The solver printed "End" after lastTime: it ended, rather than being
    /// cut off or still running.
    bool endAfterLastTime = false;

    /// The time step fell to a millionth of what it was: the solver was
    /// cutting it to hold the Courant number of a field that kept growing.
    bool timeStepCollapsed() const;

    /// Reads \a output (lines of the solver's standard output).
    static SolverEnd read(const QString &output);
};
