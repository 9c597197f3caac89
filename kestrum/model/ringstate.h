#pragma once

// The directional trainer's simulation state and the small value types the
// rest of the model is built from. Free of Qt.
//
// Breakers, relays, ammeters and fault points are numbered 1..8 everywhere,
// as the students see them (kit::OneBased).

#include "onebased.h"
#include "trainerterms.h"

namespace kestrum {

inline constexpr int kBreakerCount = 8;
inline constexpr int kRelayCount = 8;
inline constexpr int kFaultPointCount = 8;
inline constexpr int kDirectionalRelayCount = 6; // relays 7 and 8 have none

using kit::OneBased;

using Currents = OneBased<double, kRelayCount>;      // kA, signed
using BreakerStates = OneBased<bool, kBreakerCount>; // true = closed

using kit::FaultKind;

// Fault point K1..K8, or none.
inline constexpr int kNoFault = 0;

// The whole network state of a run. At program start every field is zero or
// false. The variant dialog writes Unom .. T2, the settings panel writes
// PickupCurrent and TripDelay; the model's operations write the rest.
struct RingState {
    BreakerStates QClosed;
    double Unom = 0;        // kV, line-to-line
    double Xs = 0;          // Ohm, power system
    double L1 = 0;          // km, line "Л1" (A-B)
    double L2 = 0;          // km, line "Л2" (B-C)
    double L3 = 0;          // km, line "Л3" (C-A)
    double I1 = 0;          // kA, load "Н1" at bus B
    double I2 = 0;          // kA, load "Н2" at bus C
    double T1 = 0;          // s, delay of the "Н1" feeder protection (presets relay 7)
    double T2 = 0;          // s, delay of the "Н2" feeder protection (presets relay 8)
    Currents RelayCurrent;  // kA, + from the bus into the line or feeder
    Currents PickupCurrent; // kA
    Currents TripDelay;     // ms, a real: 1000 * seconds + 100
};

} // namespace kestrum
