/*
 * Turns a real delay into a whole timer interval by splitting off the fraction, independent of the
 * floating-point rounding mode.
 */
#include "relaytimer.h"

#include <climits>
#include <cmath>

namespace kestrum {

int TimerIntervalMs(double tripDelayMs)
{
    if (!(tripDelayMs > 0)) // also NaN
        return 0;
    if (tripDelayMs >= static_cast<double>(INT_MAX))
        return INT_MAX;
    const double whole = std::floor(tripDelayMs);
    const double fraction = tripDelayMs - whole;
    double rounded = whole;
    if (fraction > 0.5)
        rounded = whole + 1;
    else if (fraction == 0.5)
        rounded = std::fmod(whole, 2.0) == 0.0 ? whole : whole + 1;
    return rounded >= static_cast<double>(INT_MAX) ? INT_MAX : static_cast<int>(rounded);
}

} // namespace kestrum
