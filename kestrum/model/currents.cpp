#include "currents.h"

#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <stdexcept>

namespace kestrum {

namespace {

// A set of breakers, bit n for Qn.
using Breakers = std::uint16_t;

constexpr Breakers Q(std::initializer_list<int> numbers)
{
    Breakers mask = 0;
    for (int n : numbers)
        mask = static_cast<Breakers>(mask | (1u << n));
    return mask;
}

// A set of lines, bit k for line "Лk"; the path lengths in the table below.
using Lines = std::uint8_t;
constexpr Lines W1 = 1u << 1, W2 = 1u << 2, W3 = 1u << 3, AllLines = W1 | W2 | W3;

// How a case row gets its currents.
enum class Base {
    SourceBus, // I = E / Xs: the fault sits on the source bus
    Radial,    // I = Irad(path), fed over one path
    Ring,      // J = Iring(cw, ccw), split between the two halves of the ring
};

// What one relay's column says.
enum class Term : std::uint8_t { Zero, Plus, Minus, PlusCw, MinusCw, PlusCcw, MinusCcw, Total };

// A case applies when every breaker of `allClosed` is closed and, if
// `notAllClosed` names any, at least one of those is open.
struct FaultCase {
    Breakers allClosed;
    Breakers notAllClosed;
    Base base;
    Lines path; // Radial: the path's lines; Ring: the clockwise half (via Q1)
    std::array<Term, kRelayCount> relay;
};

// Rows with all zeros ("otherwise") are left out: when no row applies, the
// fault is not fed.
struct FaultRows {
    std::array<FaultCase, 3> rows;
    int count;
};

using enum Term;

constexpr Breakers Q1to6 = Q({1, 2, 3, 4, 5, 6});

const std::array<FaultRows, kFaultPointCount> kFaultTable = {{
    // K1: on "Л1" at Q1, electrically at bus "A"
    {{{
        {Q({1}), 0, Base::SourceBus, 0, {Plus, Zero, Zero, Zero, Zero, Zero, Zero, Zero}},
        {Q({2, 3, 4, 5, 6}), Q({1}), Base::Radial, AllLines, {Zero, Plus, Minus, Plus, Minus, Plus, Zero, Zero}},
    }}, 2},
    // K2: on "Л1" at Q2, electrically at bus "B"
    {{{
        {Q({1}), Q({2, 3, 4, 5, 6}), Base::Radial, W1, {Plus, Zero, Zero, Zero, Zero, Zero, Zero, Zero}},
        {Q({2, 3, 4, 5, 6}), Q({1}), Base::Radial, W2 | W3, {Zero, Plus, Minus, Plus, Minus, Plus, Zero, Zero}},
        {Q1to6, 0, Base::Ring, W1, {PlusCw, PlusCcw, MinusCcw, PlusCcw, MinusCcw, PlusCcw, Zero, Zero}},
    }}, 3},
    // K3: on "Л2" at Q3, electrically at bus "B"
    {{{
        {Q({1, 2, 3}), Q({4, 5, 6}), Base::Radial, W1, {Plus, Minus, Plus, Zero, Zero, Zero, Zero, Zero}},
        {Q({4, 5, 6}), Q({1, 2, 3}), Base::Radial, W2 | W3, {Zero, Zero, Zero, Plus, Minus, Plus, Zero, Zero}},
        {Q1to6, 0, Base::Ring, W1, {PlusCw, MinusCw, PlusCw, PlusCcw, MinusCcw, PlusCcw, Zero, Zero}},
    }}, 3},
    // K4: on "Л2" at Q4, electrically at bus "C"
    {{{
        {Q({1, 2, 3}), Q({4, 5, 6}), Base::Radial, W1 | W2, {Plus, Minus, Plus, Zero, Zero, Zero, Zero, Zero}},
        {Q({4, 5, 6}), Q({1, 2, 3}), Base::Radial, W3, {Zero, Zero, Zero, Plus, Minus, Plus, Zero, Zero}},
        {Q1to6, 0, Base::Ring, W1 | W2, {PlusCw, MinusCw, PlusCw, PlusCcw, MinusCcw, PlusCcw, Zero, Zero}},
    }}, 3},
    // K5: on "Л3" at Q5, electrically at bus "C"
    {{{
        {Q({6}), Q({1, 2, 3, 4, 5}), Base::Radial, W3, {Zero, Zero, Zero, Zero, Zero, Plus, Zero, Zero}},
        {Q({1, 2, 3, 4, 5}), Q({6}), Base::Radial, W1 | W2, {Plus, Minus, Plus, Minus, Plus, Zero, Zero, Zero}},
        {Q1to6, 0, Base::Ring, W1 | W2, {PlusCw, MinusCw, PlusCw, MinusCw, PlusCw, PlusCcw, Zero, Zero}},
    }}, 3},
    // K6: on "Л3" at Q6, electrically at bus "A"
    {{{
        {Q({6}), 0, Base::SourceBus, 0, {Zero, Zero, Zero, Zero, Zero, Plus, Zero, Zero}},
        {Q({1, 2, 3, 4, 5}), Q({6}), Base::Radial, AllLines, {Plus, Minus, Plus, Minus, Plus, Zero, Zero, Zero}},
    }}, 2},
    // K7: on the feeder of "Н1" behind Q7
    {{{
        {Q({1, 2, 7}), Q({3, 4, 5, 6}), Base::Radial, W1, {Plus, Minus, Zero, Zero, Zero, Zero, Plus, Zero}},
        {Q({3, 4, 5, 6, 7}), Q({1, 2}), Base::Radial, W2 | W3, {Zero, Zero, Minus, Plus, Minus, Plus, Plus, Zero}},
        {Q({1, 2, 3, 4, 5, 6, 7}), 0, Base::Ring, W1, {PlusCw, MinusCw, MinusCcw, PlusCcw, MinusCcw, PlusCcw, Total, Zero}},
    }}, 3},
    // K8: on the feeder of "Н2" behind Q8
    {{{
        {Q({1, 2, 3, 4, 8}), Q({5, 6}), Base::Radial, W1 | W2, {Plus, Minus, Plus, Minus, Zero, Zero, Zero, Plus}},
        {Q({5, 6, 8}), Q({1, 2, 3, 4}), Base::Radial, W3, {Zero, Zero, Zero, Zero, Minus, Plus, Zero, Plus}},
        {Q({1, 2, 3, 4, 5, 6, 8}), 0, Base::Ring, W1 | W2, {PlusCw, MinusCw, PlusCw, MinusCw, MinusCcw, PlusCcw, Zero, Total}},
    }}, 3},
}};

Breakers closedSet(const BreakerStates &closed)
{
    Breakers mask = 0;
    for (int n = 1; n <= kBreakerCount; ++n)
        if (closed[n])
            mask = static_cast<Breakers>(mask | (1u << n));
    return mask;
}

bool applies(const FaultCase &row, Breakers closed)
{
    const bool all = (closed & row.allClosed) == row.allClosed;
    const bool notAll = row.notAllClosed == 0 || (closed & row.notAllClosed) != row.notAllClosed;
    return all && notAll;
}

const FaultRows &rowsOf(int faultPoint)
{
    if (faultPoint < 1 || faultPoint > kFaultPointCount)
        throw std::out_of_range("fault point");
    return kFaultTable[static_cast<std::size_t>(faultPoint - 1)];
}

const FaultCase *applicableCase(int faultPoint, const BreakerStates &closed)
{
    const FaultRows &rows = rowsOf(faultPoint);
    const Breakers set = closedSet(closed);
    for (int i = 0; i < rows.count; ++i)
        if (applies(rows.rows[static_cast<std::size_t>(i)], set))
            return &rows.rows[static_cast<std::size_t>(i)];
    return nullptr;
}

// Line lengths as the ring's rules see them: three zero lengths are replaced
// by three equal ones, which only matters where lengths are divided by their
// sum (every reactance of such a ring is still zero).
struct Lengths {
    double w[4] = {0, 0, 0, 0}; // w[1..3]
    double sum = 0;
    bool degenerate = false;

    explicit Lengths(const RingState &s)
    {
        w[1] = s.L1;
        w[2] = s.L2;
        w[3] = s.L3;
        sum = s.L1 + s.L2 + s.L3;
        degenerate = !(sum > 0);
    }
    double of(Lines lines) const
    {
        double total = 0;
        for (int k = 1; k <= 3; ++k)
            if (lines & (1u << k))
                total += w[k];
        return total;
    }
    // The share of a two-path split that goes over the path *not* holding
    // `lines`; inverse proportion to the path lengths.
    double shareAgainst(Lines lines) const
    {
        if (degenerate) {
            int count = 0;
            for (int k = 1; k <= 3; ++k)
                count += (lines & (1u << k)) ? 1 : 0;
            return static_cast<double>(count) / 3.0;
        }
        return of(lines) / sum;
    }
};

double current(double phaseVoltage, double reactance)
{
    return phaseVoltage / std::max(reactance, kMinPathReactance);
}

// Adding a positive zero turns a negative zero into a plain one and leaves
// every other value as it is.
double plain(double value) { return value + 0.0; }

} // namespace

Currents computeFaultCurrents(const RingState &state, int faultPoint, FaultKind kind)
{
    Currents result;
    if (faultPoint == kNoFault)
        return result;
    const FaultCase *row = applicableCase(faultPoint, state.QClosed);
    if (!row)
        return result;

    const double e = state.Unom / std::sqrt(3.0);
    const Lengths lengths(state);
    double single = 0, cw = 0, ccw = 0;
    switch (row->base) {
    case Base::SourceBus:
        single = current(e, state.Xs);
        break;
    case Base::Radial:
        single = current(e, state.Xs + kOhmPerKm * lengths.of(row->path));
        break;
    case Base::Ring: {
        const double a = lengths.of(row->path);
        const double b = lengths.of(static_cast<Lines>(AllLines & ~row->path));
        const double parallel = lengths.degenerate ? 0.0 : a * b / (a + b);
        const double total = current(e, state.Xs + kOhmPerKm * parallel);
        // Each half carries the share of the other half's length.
        cw = total * lengths.shareAgainst(static_cast<Lines>(AllLines & ~row->path));
        ccw = total * lengths.shareAgainst(row->path);
        break;
    }
    }
    if (kind == FaultKind::TwoPhase) {
        single = std::sqrt(3.0) * single / 2.0;
        cw = std::sqrt(3.0) * cw / 2.0;
        ccw = std::sqrt(3.0) * ccw / 2.0;
    }
    for (int n = 1; n <= kRelayCount; ++n) {
        double value = 0;
        switch (row->relay[static_cast<std::size_t>(n - 1)]) {
        case Zero: value = 0; break;
        case Plus: value = single; break;
        case Minus: value = -single; break;
        case PlusCw: value = cw; break;
        case MinusCw: value = -cw; break;
        case PlusCcw: value = ccw; break;
        case MinusCcw: value = -ccw; break;
        case Total: value = cw + ccw; break;
        }
        result[n] = plain(value);
    }
    return result;
}

bool faultIsFed(int faultPoint, const BreakerStates &closed)
{
    if (faultPoint == kNoFault)
        return false;
    return applicableCase(faultPoint, closed) != nullptr;
}

Currents computeLoadCurrents(const RingState &s)
{
    const BreakerStates &q = s.QClosed;
    const bool w1 = q[1] && q[2];
    const bool w2 = q[3] && q[4];
    const bool w3 = q[5] && q[6];
    Currents r;
    if (w1 && w2 && w3) {
        const double i1 = q[7] ? s.I1 : 0.0;
        const double i2 = q[8] ? s.I2 : 0.0;
        const Lengths lengths(s);
        // Share of the bus-B load taken over "Л1" is (L2 + L3) / Σ, and of
        // the bus-C load (L3) / Σ; over "Л3" the complements.
        r[1] = i1 * lengths.shareAgainst(W2 | W3) + i2 * lengths.shareAgainst(W3);
        r[2] = -r[1];
        // "Л2" carries r[1] - i1. Taken as the difference of the two loads'
        // shares it is an exact zero in a balanced ring (i1 * L1 = i2 * L3)
        // instead of rounding noise that an ammeter would show as "-0,000".
        r[3] = i2 * lengths.shareAgainst(W3) - i1 * lengths.shareAgainst(W1);
        r[4] = -r[3];
        r[6] = i1 * lengths.shareAgainst(W1) + i2 * lengths.shareAgainst(W1 | W2);
        r[5] = -r[6];
        r[7] = i1;
        r[8] = i2;
    } else {
        const double a1 = (q[7] && w1) ? s.I1 : 0.0;
        const double b1 = (q[7] && !w1 && w2 && w3) ? s.I1 : 0.0;
        const double b2 = (q[8] && w3) ? s.I2 : 0.0;
        const double a2 = (q[8] && !w3 && w1 && w2) ? s.I2 : 0.0;
        const bool fed1 = (q[7] && w1) || (q[7] && !w1 && w2 && w3);
        const bool fed2 = (q[8] && w3) || (q[8] && !w3 && w1 && w2);
        r[1] = a1 + a2;
        r[2] = -r[1];
        r[3] = a2 - b1;
        r[4] = -r[3];
        r[6] = b1 + b2;
        r[5] = -r[6];
        r[7] = fed1 ? s.I1 : 0.0;
        r[8] = fed2 ? s.I2 : 0.0;
    }
    for (double &value : r)
        value = plain(value);
    return r;
}

std::string_view faultText(int faultPoint)
{
    static constexpr std::string_view texts[kFaultPointCount] = {
        "Короткое замыкание на линии Л1", "Короткое замыкание на линии Л1",
        "Короткое замыкание на линии Л2", "Короткое замыкание на линии Л2",
        "Короткое замыкание на линии Л3", "Короткое замыкание на линии Л3",
        "Короткое замыкание на нагрузке Н1", "Короткое замыкание на нагрузке Н2",
    };
    rowsOf(faultPoint); // range check
    return texts[faultPoint - 1];
}

} // namespace kestrum
