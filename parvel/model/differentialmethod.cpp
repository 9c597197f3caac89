#include "differentialmethod.h"

#include <algorithm>

namespace parvel {

double pickupByMethod(double unbalance, double loadCurrent, const MethodCoefficients &k)
{
    return std::max(k.kn * unbalance, k.kn * loadCurrent / k.kv);
}

double cascadeZoneShare(std::span<const CurvePoint> curve, double pickup)
{
    double share = 0;
    for (std::size_t i = 1; i < curve.size(); ++i) {
        const CurvePoint a = curve[i - 1];
        const CurvePoint b = curve[i];
        const double length = b.x - a.x;
        if (!(length > 0))
            continue;
        const bool aBelow = a.current < pickup;
        const bool bBelow = b.current < pickup;
        if (aBelow && bBelow) {
            share += length;
        } else if (aBelow != bBelow) {
            // The current crosses the pickup inside the segment.
            const double at = (pickup - a.current) / (b.current - a.current);
            share += aBelow ? at * length : (1 - at) * length;
        }
    }
    return share;
}

} // namespace parvel
