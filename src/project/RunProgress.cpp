/*
 * Maps a run's latest time to a bar position from 0 to Steps, and gives the full bar only once the
 * end rule holds.
 */
#include "RunProgress.h"

#include <algorithm>
#include <cmath>

bool RunProgress::isEnd(double time, double end, double deltaT)
{
    // Time::run(): the loop goes on while value() < endTime - 0.5*deltaT.
    return std::abs(time - end) <= 1e-6 * std::abs(end) || (deltaT > 0 && time < end && time >= end - 0.5 * deltaT);
}

int RunProgress::value(double time, double start, double end, double deltaT)
{
    if (time >= end || isEnd(time, end, deltaT))
        return Steps;
    if (!(end > start) || !(time > start))
        return 0;
    const double share = (time - start) / (end - start);
    // Example: start 0, end 2, time 0.5 gives a share of 0.25, so 250; the min keeps a run that
    // has not ended below Steps.
    return std::min(Steps - 1, int(std::floor(share * Steps)));
}
