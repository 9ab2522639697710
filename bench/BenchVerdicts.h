#pragma once

// How a benchmark judges the targets it prints. Each target gets "met" or
// "NOT MET"; one whose measurement did not complete (a chart that never
// filled, a baseline that could not run) gets "NOT MEASURED", so a run that
// measured less than it claims cannot pass. A baseline left out by its
// command-line option is "skipped" and does not fail the run.

#include <cmath>

namespace BenchSupport {

class Verdicts
{
public:
    const char *judge(bool met)
    {
        failed = failed || !met;
        return met ? "met" : "NOT MET";
    }
    /// A ratio or time against its upper \a limit; NOT MEASURED when
    /// \a value is not a number (a zero or missing baseline).
    const char *atMost(double value, double limit) { return std::isfinite(value) ? judge(value <= limit) : notMeasured(); }
    const char *atLeast(double value, double limit) { return std::isfinite(value) ? judge(value >= limit) : notMeasured(); }
    const char *notMeasured()
    {
        failed = true;
        return "NOT MEASURED";
    }
    /// A measurement that could not run: "skipped" when \a asked by its
    /// option, else NOT MEASURED.
    const char *skipped(bool asked) { return asked ? "skipped" : notMeasured(); }

    /// The benchmark's exit status: 0 when every verdict was met or skipped on request.
    int exitStatus() const { return failed ? 1 : 0; }

private:
    bool failed = false;
};

} // namespace BenchSupport
