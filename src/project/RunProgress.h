#pragma once

/// How far a solver run has come, as the status bar's progress bar shows it:
/// the share of the run's own span, from the time it started at (a continued
/// run's latest time) to its endTime.
namespace RunProgress {

/// The bar's range is 0 .. Steps: a tenth of a per cent, so that a short or
/// continued run moves on, and a range never shrinks to 0 .. 0 (a busy bar).
constexpr int Steps = 1000;

/// A run whose last time is \a time has ended at \a end: \a time is \a end
/// as the run log prints it (six significant digits: an endTime of
/// 1.0000004 ends at "Time = 1"), or, by OpenFOAM's own rule, the step of
/// \a deltaT that reached \a time left less than half a step to \a end (the
/// solver goes on only while t < endTime - deltaT/2: stokesI with endTime
/// 0.5 ends at 0.495 after a step of 0.0165). \a deltaT 0: not known.
bool isEnd(double time, double end, double deltaT = 0);

/// Steps once \a time reached \a end (isEnd); otherwise the share of
/// \a start .. \a end behind \a time, rounded down, so that a run at
/// 99.96 % does not read as ended.
int value(double time, double start, double end, double deltaT = 0);

} // namespace RunProgress
