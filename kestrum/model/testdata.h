#pragma once

// Shared data of the model tests: the first task variant and breaker states
// written the way a test reads them, "10110111" for Q1 .. Q8.

#include "numtext.h"
#include "ringstate.h"

#include <array>
#include <string>
#include <string_view>

namespace kestrum::testing {

inline RingState Variant0()
{
    RingState s;
    s.Unom = 10.5;
    s.Xs = 1.2;
    s.L1 = 25;
    s.L2 = 21;
    s.L3 = 17;
    s.I1 = 0.04;
    s.I2 = 0.036;
    s.T1 = 1.5;
    s.T2 = 0.5;
    return s;
}

// Further variants with other proportions, for the properties.
inline std::array<RingState, 3> SomeVariants()
{
    RingState a = Variant0();
    RingState b = Variant0();
    b.Unom = 35;
    b.Xs = 3.7;
    b.L1 = 12.5;
    b.L2 = 40;
    b.L3 = 8;
    b.I1 = 0.11;
    b.I2 = 0.27;
    RingState c = Variant0();
    c.Unom = 6.3;
    c.Xs = 0.45;
    c.L1 = 3;
    c.L2 = 3;
    c.L3 = 30;
    c.I1 = 0.4;
    c.I2 = 0.05;
    return {a, b, c};
}

inline BreakerStates Breakers(std::string_view pattern)
{
    BreakerStates q;
    for (int n = 1; n <= kBreakerCount; ++n)
        q[n] = pattern.at(static_cast<std::size_t>(n - 1)) == '1';
    return q;
}

inline BreakerStates BreakersFromBits(unsigned bits)
{
    BreakerStates q;
    for (int n = 1; n <= kBreakerCount; ++n)
        q[n] = (bits >> (n - 1)) & 1u;
    return q;
}

inline std::array<std::string, kRelayCount> Texts(const Currents &currents)
{
    std::array<std::string, kRelayCount> texts;
    for (int n = 1; n <= kRelayCount; ++n)
        texts[static_cast<std::size_t>(n - 1)] = common::formatCurrent(currents[n]);
    return texts;
}

} // namespace kestrum::testing
