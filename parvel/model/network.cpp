/*
 * Looks up breakers and fault points by their numbers from 1, and derives lines, line ends and
 * positions from those rows.
 */
#include "network.h"

namespace parvel {

const BreakerRow &breaker(int n)
{
    return kBreakers.at(static_cast<std::size_t>(n - 1));
}

const FaultPointRow &faultPoint(int point)
{
    return kFaultPoints.at(static_cast<std::size_t>(point - 1));
}

int lineOf(int point)
{
    if (point < 1 || point > kFaultPointCount)
        return kLoadFeeder;
    return faultPoint(point).line;
}

int otherLine(int line)
{
    static_assert(kLineCount == 2, "the network is a pair of parallel lines");
    // With two lines, 3 - line swaps 1 and 2.
    return kLineCount + 1 - line;
}

std::vector<int> breakersOfLine(int line)
{
    std::vector<int> ends;
    if (!isLine(line))
        return ends;
    for (int set = 1; set <= kSetCount; ++set)
        for (int n = 1; n <= kBreakerCount; ++n)
            if (breaker(n).line == line && breaker(n).set == set)
                ends.push_back(n);
    return ends;
}

double placeAlongLine(int point)
{
    // Places 0, 1 and 2 become 0, 0.5 and 1.
    return faultPoint(point).place / static_cast<double>(kPointsPerLine - 1);
}

} // namespace parvel
