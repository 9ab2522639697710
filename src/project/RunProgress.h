#pragma once

/// How far a solver run has come, as the status bar's progress bar shows it:
/// the share of the run's own span, from the time it started at (a continued
/// run's latest time) to its endTime.
namespace RunProgress {

/// The bar's range is 0 .. Steps: a tenth of a per cent, so that a short or
/// continued run moves on, and a range never shrinks to 0 .. 0 (a busy bar).
constexpr int Steps = 1000;

/// \a time is \a end as the run log prints it (six significant digits: an
/// endTime of 1.0000004 ends at "Time = 1").
bool isEnd(double time, double end);

/// Steps once \a time reached \a end, as the log prints it; otherwise the
/// share of \a start .. \a end behind \a time, rounded down, so that a run
/// at 99.96 % does not read as ended.
int value(double time, double start, double end);

} // namespace RunProgress
