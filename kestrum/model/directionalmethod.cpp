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

// What lies beyond the far bus of each line relay, in its direction: the
// relays of that bus that protect the elements further on. The source bus
// has none.
struct Beyond {
    int relays[2];
    int count;
};

const OneBased<Beyond, kDirectionalRelayCount> kBeyond = [] {
    OneBased<Beyond, kDirectionalRelayCount> t;
    t[1] = {{3, 7}, 2}; // Л1 towards bus B: Л2 and Н1
    t[2] = {{0, 0}, 0}; // Л1 towards the source bus A
    t[3] = {{5, 8}, 2}; // Л2 towards bus C: Л3 and Н2
    t[4] = {{2, 7}, 2}; // Л2 towards bus B: Л1 and Н1
    t[5] = {{0, 0}, 0}; // Л3 towards the source bus A
    t[6] = {{4, 8}, 2}; // Л3 towards bus C: Л2 and Н2
    return t;
}();

// The far end of each relay's zone: the fault point there and the breaker
// of the line's other end (0 for a feeder).
struct ZoneEnd {
    int point;
    int otherEnd;
};

const OneBased<ZoneEnd, kRelayCount> kZoneEnd = [] {
    OneBased<ZoneEnd, kRelayCount> t;
    t[1] = {2, 2};
    t[2] = {1, 1};
    t[3] = {4, 4};
    t[4] = {3, 3};
    t[5] = {6, 6};
    t[6] = {5, 5};
    t[7] = {7, 0};
    t[8] = {8, 0};
    return t;
}();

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
    static const OneBased<Bus, kRelayCount> buses = [] {
        OneBased<Bus, kRelayCount> t;
        t[1] = Bus::A, t[2] = Bus::B, t[3] = Bus::B, t[4] = Bus::C;
        t[5] = Bus::C, t[6] = Bus::A, t[7] = Bus::B, t[8] = Bus::C;
        return t;
    }();
    return buses[relay];
}

BreakerStates breakersOf(const RingCase &c)
{
    BreakerStates q;
    q.fill(true);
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
    for (int n = 1; n <= kRelayCount; ++n)
        w.maximum[n] = std::max({std::fabs(w.allClosed[n]), std::fabs(w.q1Open[n]), std::fabs(w.q6Open[n])});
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
        v.push_back({1, 1});
        v.push_back({6, 6});
        return v;
    }();
    return cases;
}

double pickupByMethod(double maxWorkingCurrent, const MethodCoefficients &k)
{
    return k.kn * k.ksz * maxWorkingCurrent / k.kv;
}

OneBased<double, kRelayCount> gradedDelays(const RingState &variant, double dt)
{
    OneBased<double, kRelayCount> t;
    t[7] = variant.T1;
    t[8] = variant.T2;
    // Each chain is graded from its relay next to the source bus outwards:
    // 5, 3, 1 clockwise and 2, 4, 6 counter-clockwise.
    for (int relay : {5, 3, 1, 2, 4, 6}) {
        double before = 0;
        const Beyond &b = kBeyond[relay];
        for (int i = 0; i < b.count; ++i)
            before = std::max(before, t[b.relays[i]]);
        t[relay] = before + dt;
    }
    return t;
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
        if (need.needed)
            continue;
        for (int m = 1; m <= kRelayCount; ++m) {
            if (m == relay || relayBus(m) != bus || !(i[m] > 0))
                continue;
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

ZoneMinimum zoneMinimumCurrent(const RingState &variant, int relay)
{
    checkRelay(relay);
    const ZoneEnd end = kZoneEnd[relay];
    ZoneMinimum best;
    std::vector<RingCase> cases{{end.point, 0}};
    if (end.otherEnd != 0)
        cases.push_back({end.point, end.otherEnd});
    for (const RingCase &c : cases) {
        const double i = faultCurrents(variant, c, FaultKind::TwoPhase)[relay];
        if (i > 0 && (best.current == 0 || i < best.current)) {
            best.current = i;
            best.where = c;
        }
    }
    return best;
}

double sensitivity(double minimumFaultCurrent, double pickup)
{
    return pickup > 0 ? minimumFaultCurrent / pickup : 0.0;
}

} // namespace kestrum
