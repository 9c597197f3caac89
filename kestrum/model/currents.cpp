#include "currents.h"

#include "network.h"

#include <cmath>
#include <algorithm>

namespace kestrum {

namespace {

NumberSet closedSet(const BreakerStates &closed)
{
    NumberSet mask = 0;
    for (int n = 1; n <= kBreakerCount; ++n)
        if (closed[n])
            mask = static_cast<NumberSet>(mask | numberSet({n}));
    return mask;
}

bool applies(const FaultCase &row, NumberSet closed)
{
    const bool all = (closed & row.allClosed) == row.allClosed;
    const bool notAll = row.notAllClosed == 0 || (closed & row.notAllClosed) != row.notAllClosed;
    return all && notAll;
}

const FaultCase *applicableCase(int faultPoint, const BreakerStates &closed)
{
    const FaultRows &rows = faultPointRow(faultPoint).currents;
    const NumberSet set = closedSet(closed);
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
    using enum Term;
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
    return elementRow(faultPointRow(faultPoint).element).faultText;
}

} // namespace kestrum
