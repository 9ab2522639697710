#pragma once

#include "StepResult.h"

#include <QString>

#include <optional>

/// The report of a failed step as the user reads it, in three parts: what
/// failed (the toolbox's FOAM FATAL (IO) ERROR block, or the signal that
/// ended the program with the last simulated time), what to do about it
/// (StepHints), and the toolbox's own text in full.
class StepFailure
{
public:
    /// \a result: a failed step's result; \a stepCode: the step's utility
    /// code ("run" for the solver, whose last simulated time is reported);
    /// \a adjustTimeStep: the run's switch, when known (StepHints::Failure).
    StepFailure(const StepResult &result, const QString &stepCode,
                std::optional<bool> adjustTimeStep = std::nullopt);

    QString headline() const { return head; }
    QString hint() const { return advice; }
    /// The three parts, separated by empty lines; the toolbox's text is left
    /// out when it says nothing more than the headline.
    QString text() const;

    /// The FOAM FATAL ERROR or FOAM FATAL IO ERROR block of \a output, without
    /// the arrow and the empty lines, its first message line joined to the
    /// title, up to the function that raised it; empty when there is none.
    static QString fatalErrorBlock(const QString &output);

private:
    QString head;
    QString advice;
    QString details;
};
