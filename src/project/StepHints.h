#pragma once

#include "SolverEnd.h"

#include <QString>

#include <optional>

/// What to do after a failed step, for the failures whose cause we know: the
/// lines shown under what failed, above the toolbox's own text.
namespace StepHints {

/// What a failed step left to judge it by.
struct Failure
{
    /// The step's failure text: its standard error, or its own reason.
    QString text;
    /// The signal that ended the program; 0 when none did.
    int signal = 0;
    /// The step ran the solver; where it stood at its end (its output's last lines).
    bool solver = false;
    SolverEnd end;
    /// The run's adjustTimeStep switch, when known: the hint names only the
    /// settings that act under it (maxCo acts only with it on).
    std::optional<bool> adjustTimeStep;
};

/// The hint for \a failure; empty when no known failure matches.
QString hintFor(const Failure &failure);

/// The failure was a floating point exception: the signal, or the
/// toolbox's or the shell's words for it.
bool isFloatingPointException(const Failure &failure);

} // namespace StepHints
