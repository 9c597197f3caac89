#pragma once

// The method by which the laboratory's report computes the protection's
// settings for a variant: working currents, pickups and where a directional
// element is needed. The delays' grading and the sensitivity are the
// selectivity check's (check.h). Everything is
// worked out with the network's own current rules, so a report and the
// trainer can never disagree.

#include "currents.h"
#include "network.h"
#include "ringstate.h"

#include <string>
#include <vector>

namespace kestrum {

// The method's coefficients: reliability kн, self-start kсзп, reset kв, the
// grading step Δt (s) and the sensitivity coordination kнс.
struct MethodCoefficients {
    double kn = 1.2;
    double ksz = 1.5;
    double kv = 0.85;
    double dt = 0.5;
    double kns = 1.1;
};

// The bus at which relay n (1..8) sits.
Bus relayBus(int relay);

// The network cases of the report: all breakers closed, or one of them open.
struct RingCase {
    int point = kNoFault; // fault point, or kNoFault for working currents
    int openBreaker = 0;  // 0: all eight breakers closed
};

BreakerStates breakersOf(const RingCase &c);

// Working currents with all breakers closed, with Q1 open and with Q6 open,
// and per relay over the three: the largest magnitude, the largest current
// in the direction in which a relay trips (from its bus into its line or
// feeder) and the largest in the other direction (0 where none flows).
struct WorkingCurrents {
    Currents allClosed;
    Currents q1Open;
    Currents q6Open;
    Currents maximum;
    Currents tripping;
    Currents reverse;
};
WorkingCurrents workingCurrents(const RingState &variant);

// Fault currents of a case, with the variant's data.
Currents faultCurrents(const RingState &variant, const RingCase &c, FaultKind kind);

// The fault cases the report measures: K1 … K8 with all breakers closed,
// then the ring opened by its own breaker at K1 (Q1) and K6 (Q6).
const std::vector<RingCase> &reportFaultCases();

// Iсз = kн · kсзп · Iраб.макс / kв.
double pickupByMethod(double maxWorkingCurrent, const MethodCoefficients &k);

// The least pickup of a directional relay through which no working current
// flows in its tripping direction: kн · Iраб.обр, Iраб.обр the load current
// flowing through it towards its bus with all breakers closed. It keeps
// such a relay at rest in the normal state should its directional element
// lose its voltage; in a repair state (Q1 or Q6 open) a larger current may
// flow towards the bus, and then only the directional element keeps the
// relay at rest: taking that larger current would cost the line's
// sensitivity. No self-start or reset factor, as the load never starts it
// while the element is sound.
double leastDirectionalPickup(double normalReverseCurrent, const MethodCoefficients &k);

// Whether relay n (1..6) needs a directional element: it does when, in some
// report fault case, its current flows from the line into the bus while a
// relay of the same bus carries that fault away from it and is not at least
// one step Δt faster.
struct DirectionalNeed {
    std::vector<RingCase> towardsBus; // cases with the current into the bus
    bool needed = false;
    RingCase conflictCase; // the first case that needs it
    int conflictRelay = 0; // the relay of the same bus that must act first
};
DirectionalNeed directionalNeed(const RingState &variant, int relay,
                                const OneBased<double, kRelayCount> &delays, double dt);

} // namespace kestrum
