#include "differentialmethod.h"

#include <algorithm>

namespace parvel {

double pickupByMethod(double unbalance, double loadCurrent, const MethodCoefficients &k)
{
    return std::max(k.kn * unbalance, k.kn * loadCurrent / k.kv);
}

CascadeZone cascadeZone(const std::function<double(double)> &current, double pickup)
{
    // The currents rise or fall steeply only near the buses, over a few
    // tenths of a per cent of the line; a thousand steps find every crossing
    // there, and bisection narrows each to the last bit.
    constexpr int kSteps = 1000;
    constexpr int kHalvings = 60;
    auto below = [&](double x) { return current(x) < pickup; };

    CascadeZone zone;
    double from = 0;
    bool inside = below(0);
    double start = inside ? 0.0 : -1.0;
    for (int i = 1; i <= kSteps; ++i) {
        const double to = static_cast<double>(i) / kSteps;
        if (below(to) != inside) {
            double lo = from;
            double hi = to;
            for (int h = 0; h < kHalvings && hi - lo > 0; ++h) {
                const double mid = lo + (hi - lo) / 2;
                (below(mid) == inside ? lo : hi) = mid;
            }
            const double boundary = lo + (hi - lo) / 2;
            zone.boundaries.push_back(boundary);
            if (inside)
                zone.share += boundary - start;
            else
                start = boundary;
            inside = !inside;
        }
        from = to;
    }
    if (inside)
        zone.share += 1.0 - start;
    return zone;
}

CascadeZone cascadeZone(const NetworkData &d, int set, double pickup, FaultKind kind)
{
    const double k = kf(kind);
    return cascadeZone([&](double x) { return k * setCurrentAlongLine(d, set, x); }, pickup);
}

} // namespace parvel
