#pragma once

// Current rules of the ring network: fault currents for a fault point, load
// currents without a fault, and whether a fault is still fed. Pure functions
// of the state; every value they return is a plain (positive) zero where it
// is zero, so that no ammeter shows "-0,000".
//
// Degenerate variants (accepted by the variant dialog) never produce
// infinities or NaN:
//  - a fault path's reactance is taken as at least kMinPathReactance, so a
//    zero Xs gives a very large, finite current;
//  - when all three lines have zero length, the ring divides currents as
//    three equally long lines would (the limit of equal lengths shrinking
//    to zero).

#include "ringstate.h"

#include <string_view>

namespace kestrum {

inline constexpr double kOhmPerKm = 0.4;
inline constexpr double kMinPathReactance = 1e-3; // Ohm

// Relay currents for a fault at `faultPoint` (1..8; kNoFault gives zeros) of
// the given kind, from QClosed, Unom, Xs and the lengths. All eight values are
// assigned.
Currents computeFaultCurrents(const RingState &state, int faultPoint, FaultKind kind);

// Distribution of the load currents I1, I2 for the present breaker states.
Currents computeLoadCurrents(const RingState &state);

// True when the fault at `faultPoint` gets current from the source with
// these breaker states, i.e. when computeFaultCurrents has a non-zero row.
bool faultIsFed(int faultPoint, const BreakerStates &closed);

// Texts of the tripped-protection board for each fault point (UTF-8).
std::string_view faultText(int faultPoint);

} // namespace kestrum
