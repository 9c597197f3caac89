#pragma once

// Shared data of the model tests: the first task variant and breaker states
// written the way a test reads them, "10110111" for Q1 .. Q8.

#include "numtext.h"
#include "ringstate.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <string_view>

namespace kestrum::testkit {

inline RingState MakeVariant(double unom, double xs, double l1, double l2, double l3, double i1, double i2)
{
    RingState s;
    s.Unom = unom;
    s.Xs = xs;
    s.L1 = l1;
    s.L2 = l2;
    s.L3 = l3;
    s.I1 = i1;
    s.I2 = i2;
    return s;
}

inline RingState Variant0()
{
    RingState s = MakeVariant(10.5, 1.2, 25, 21, 17, 0.04, 0.036);
    s.T1 = 1.5;
    s.T2 = 0.5;
    return s;
}

// Further variants with other proportions, for the properties.
inline std::array<RingState, 3> SomeVariants()
{
    return {Variant0(), MakeVariant(35, 3.7, 12.5, 40, 8, 0.11, 0.27), MakeVariant(6.3, 0.45, 3, 3, 30, 0.4, 0.05)};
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

// Names parameterised cases after their row.
template <typename Row>
std::string RowName(const ::testing::TestParamInfo<Row> &info)
{
    return info.param.name;
}

} // namespace kestrum::testkit
