#pragma once

// The method by which the laboratory's report computes the settings of the
// transverse differential protection: the pickup detuned from the unbalance
// of an external fault and from the load with one line off, the sensitivity
// and the zone of cascade action, all from currents the trainer shows.

#include "currents.h"

#include <functional>
#include <vector>

namespace parvel {

struct MethodCoefficients {
    double kn = 1.2;  // reliability
    double kv = 0.85; // reset
};

// Iсз = max(kн · Iнб.макс, kн · Iнагр / kв).
double pickupByMethod(double unbalance, double loadCurrent, const MethodCoefficients &k);

inline constexpr double kRequiredMiddleSensitivity = 2.0;  // fault in the line's middle
inline constexpr double kRequiredCascadeSensitivity = 1.5; // after the other end opened
// The zone of cascade action a set may have at its line's far end.
inline constexpr double kUsualCascadeZoneLimit = 0.10;

// The zone of cascade action of a set: the part of the line (0 … 1 from bus
// "А") where its current at the moment of the fault stays below its pickup,
// so that it acts only once the other end has opened. A current equal to the
// pickup acts.
struct CascadeZone {
    double share = 0;               // of the line's length
    std::vector<double> boundaries; // places where the current equals the pickup
};

// Found on the current itself: the line is scanned in fine steps and each
// crossing of the pickup is narrowed by bisection.
CascadeZone cascadeZone(const std::function<double(double x)> &current, double pickup);

// The zone of set 1 or 2 on the network's own current along a line
// (setCurrentAlongLine), for a fault of the given kind.
CascadeZone cascadeZone(const NetworkData &d, int set, double pickup, FaultKind kind = FaultKind::ThreePhase);

} // namespace parvel
