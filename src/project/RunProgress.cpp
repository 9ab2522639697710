#include "RunProgress.h"

#include <algorithm>
#include <cmath>

bool RunProgress::isEnd(double time, double end)
{
    return std::abs(time - end) <= 1e-6 * std::abs(end);
}

int RunProgress::value(double time, double start, double end)
{
    if (time >= end || isEnd(time, end))
        return Steps;
    if (!(end > start) || !(time > start))
        return 0;
    const double share = (time - start) / (end - start);
    return std::min(Steps - 1, int(std::floor(share * Steps)));
}
