#include "RunProgress.h"

#include <algorithm>
#include <cmath>

int RunProgress::value(double time, double start, double end)
{
    // The log prints times to six significant digits: 1.0000004 ends at "1".
    if (time >= end - 1e-6 * std::abs(end))
        return Steps;
    if (!(end > start) || !(time > start))
        return 0;
    const double share = (time - start) / (end - start);
    return std::min(Steps - 1, int(std::floor(share * Steps)));
}
