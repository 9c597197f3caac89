/*
 * Works out the figures from which a variant's protection is set: load currents in three breaker
 * states, pickups, and the fault cases in which a relay carries current into its own bus. A case
 * is laid over a copy of the variant as breaker states and the current rules run on that copy, so
 * the caller's variant stays unchanged. The directional check then walks the fixed list of fault
 * cases and compares delays between relays of one bus.
 */
#include "directionalmethod.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace kestrum {

namespace {

// Times are compared with a tolerance, so 0,5 + 0,5 counts as 1,0.
constexpr double kTimeTolerance = 1e-9;

void checkRelay(int relay, int last = kRelayCount)
{
    if (relay < 1 || relay > last)
        throw std::out_of_range("relay number");
}

RingState withBreakers(const RingState &variant, const RingCase &c)
{
    RingState s = variant;
    s.QClosed = breakersOf(c);
    return s;
}

} // namespace

Bus relayBus(int relay)
{
    checkRelay(relay);
    return breakerRow(relay).bus;
}

BreakerStates breakersOf(const RingCase &c)
{
    BreakerStates q;
    q.fill(true);
    // 0 means that no breaker is open, so it must not be used as an index.
    if (c.openBreaker != 0)
        q[c.openBreaker] = false;
    return q;
}

WorkingCurrents workingCurrents(const RingState &variant)
{
    WorkingCurrents w;
    w.allClosed = computeLoadCurrents(withBreakers(variant, {}));
    w.q1Open = computeLoadCurrents(withBreakers(variant, {kNoFault, 1}));
    w.q6Open = computeLoadCurrents(withBreakers(variant, {kNoFault, 6}));
    for (int n = 1; n <= kRelayCount; ++n) {
        const double a = w.allClosed[n], b = w.q1Open[n], c = w.q6Open[n];
        w.maximum[n] = std::max({std::fabs(a), std::fabs(b), std::fabs(c)});
        // For variant 0, relay 3 has -0,006, -0,040 and 0,036 kA: tripping 0,036, reverse 0,040,
        // maximum 0,040.
        w.tripping[n] = std::max({0.0, a, b, c});
        w.reverse[n] = std::max({0.0, -a, -b, -c});
    }
    return w;
}

Currents faultCurrents(const RingState &variant, const RingCase &c, FaultKind kind)
{
    return computeFaultCurrents(withBreakers(variant, c), c.point, kind);
}

const std::vector<RingCase> &reportFaultCases()
{
    static const std::vector<RingCase> cases = [] {
        std::vector<RingCase> v;
        for (int point = 1; point <= kFaultPointCount; ++point)
            v.push_back({point, 0});
        for (int opened : ringOpenings())
            v.push_back({pointAt(opened), opened});
        return v;
    }();
    return cases;
}

double pickupByMethod(double maxWorkingCurrent, const MethodCoefficients &k)
{
    return k.kn * k.ksz * maxWorkingCurrent / k.kv;
}

double leastDirectionalPickup(double normalReverseCurrent, const MethodCoefficients &k)
{
    return k.kn * normalReverseCurrent;
}

DirectionalNeed directionalNeed(const RingState &variant, int relay,
                                const OneBased<double, kRelayCount> &delays, double dt)
{
    checkRelay(relay, kDirectionalRelayCount);
    DirectionalNeed need;
    const Bus bus = relayBus(relay);
    for (const RingCase &c : reportFaultCases()) {
        const Currents i = faultCurrents(variant, c, FaultKind::ThreePhase);
        if (!(i[relay] < 0))
            continue;
        need.towardsBus.push_back(c);
        // After the first conflict the loop goes on only to complete towardsBus.
        if (need.needed)
            continue;
        for (int m = 1; m <= kRelayCount; ++m) {
            if (m == relay || relayBus(m) != bus || !(i[m] > 0))
                continue;
            // With dt 0,5 and delays[m] 1,5 a delay of 2,0 passes and 1,99 is a conflict.
            if (delays[relay] < delays[m] + dt - kTimeTolerance) {
                need.needed = true;
                need.conflictCase = c;
                need.conflictRelay = m;
                break;
            }
        }
    }
    return need;
}

} // namespace kestrum
