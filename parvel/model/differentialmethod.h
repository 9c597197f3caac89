#pragma once

// The method by which the laboratory's report computes the settings of the
// transverse differential protection: the pickup detuned from the unbalance
// of an external fault and from the load with one line off, the sensitivity
// and the zone of cascade action, all from currents the trainer shows.

#include <span>

namespace parvel {

struct MethodCoefficients {
    double kn = 1.2;  // reliability
    double kv = 0.85; // reset
};

// Iсз = max(kн · Iнб.макс, kн · Iнагр / kв).
double pickupByMethod(double unbalance, double loadCurrent, const MethodCoefficients &k);

inline constexpr double kRequiredMiddleSensitivity = 2.0;  // fault in the line's middle
inline constexpr double kRequiredCascadeSensitivity = 1.5; // after the other end opened

// A set's current for a fault at the fraction x (0 … 1) of the line's length
// from bus "А".
struct CurvePoint {
    double x;
    double current; // kA
};

// The share of the line (0 … 1) in which a set's current, known at the given
// points in increasing x and taken as linear between them, does not reach
// its pickup: the set acts there only in cascade.
double cascadeZoneShare(std::span<const CurvePoint> curve, double pickup);

} // namespace parvel
