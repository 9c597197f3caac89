/*
 * Checks the network's rows against each other and against the currents computed from them. The
 * parameterised suites run once per fault point and once per breaker, while plain tests cover
 * names, range checks and elements. Many expected values come from another row or function, so a
 * failure means that two descriptions of the network disagree. Tests that need a RingState build
 * their own from the kit's variants and then set its breakers, so no state passes between them.
 */
#include "currents.h"
#include "network.h"
#include "modeltestkit.h"

#include <gtest/gtest.h>

#include <set>
#include <stdexcept>
#include <string>

using namespace kestrum;
using namespace kestrum::testkit;

namespace {

// Counts only bits 1 to 8; a stray bit 0 or a bit above 8 goes unnoticed here.
int countOf(NumberSet set)
{
    int count = 0;
    for (int n = 1; n <= kBreakerCount; ++n)
        count += contains(set, n) ? 1 : 0;
    return count;
}

BreakerStates allClosed()
{
    BreakerStates q;
    q.fill(true);
    return q;
}

// Each fault point's row against the rest of the network's rows and the
// currents the model computes from it.
class FaultPointRows : public ::testing::TestWithParam<int> {};

TEST_P(FaultPointRows, LiesOnALineOrFeederWithItsBreakers)
{
    const int point = GetParam();
    const FaultPointRow &row = faultPointRow(point);
    EXPECT_EQ(row.number, point);
    const ElementRow &element = elementRow(row.element);
    // An empty name would be found in any text, so the search below proves something only if this
    // holds.
    EXPECT_FALSE(element.name.empty());
    EXPECT_NE(element.faultText.find(element.name), std::string_view::npos) << element.faultText;

    const NumberSet breakers = pointBreakers(point);
    EXPECT_EQ(countOf(breakers), element.feeder ? 1 : 2);
    EXPECT_TRUE(contains(breakers, row.atBreaker)) << "K" << point << " beside Q" << row.atBreaker;
    // Checks the way back: the point names its breaker, and a scan by that breaker must find the
    // same point.
    EXPECT_EQ(pointAt(row.atBreaker), point);
    EXPECT_EQ(feederRelay(point), element.feeder ? row.atBreaker : 0);
    EXPECT_EQ(faultText(point), element.faultText);
}

TEST_P(FaultPointRows, FormulaRowsFeedTheFaultOnlyThroughTheNetwork)
{
    const int point = GetParam();
    const FaultRows &rows = faultPointRow(point).currents;
    // These two are ASSERTs because the loop below indexes the three-slot array up to count.
    ASSERT_GE(rows.count, 1);
    ASSERT_LE(rows.count, static_cast<int>(rows.rows.size()));
    // Ends as bits 1 to 8, the value 510; a bit outside it names no breaker.
    NumberSet existing = 0;
    for (int n = 1; n <= kBreakerCount; ++n)
        existing = static_cast<NumberSet>(existing | numberSet({n}));
    for (int i = 0; i < rows.count; ++i) {
        const FaultCase &c = rows.rows[static_cast<std::size_t>(i)];
        // An empty set would let the row apply with every breaker open. An empty notAllClosed is
        // fine and sets no condition.
        EXPECT_NE(c.allClosed, 0) << "row " << i;
        EXPECT_EQ(c.allClosed & ~existing, 0) << "row " << i;
        EXPECT_EQ(c.notAllClosed & ~existing, 0) << "row " << i;
    }

    BreakerStates q = allClosed();
    EXPECT_TRUE(faultIsFed(point, q));
    // The relay beside it sees the fault flowing from its bus into the element.
    const RingState variant = [&] {
        RingState s = Variant0();
        s.QClosed = q;
        return s;
    }();
    EXPECT_GT(computeFaultCurrents(variant, point, FaultKind::ThreePhase)[faultPointRow(point).atBreaker], 0);

    // Opens only the faulted element's own breakers, two for a line and one for a feeder, so the
    // rest of the ring stays closed around the isolated fault.
    for (int n = 1; n <= kBreakerCount; ++n)
        if (contains(pointBreakers(point), n))
            q[n] = false;
    EXPECT_FALSE(faultIsFed(point, q)) << "its element's breakers open";
}

TEST_P(FaultPointRows, DirectionalSetIsWhereTheCurrentCanFlowIntoTheBus)
{
    const int point = GetParam();
    const NumberSet directional = directionalAt(point);
    // Tries all 256 breaker patterns on three variants, 768 states per point, and collects each
    // relay that ever shows a negative current. Equality below works both ways: it fails for a
    // relay the rows miss and for one whose minus term never occurs.
    NumberSet seen = 0;
    for (RingState s : SomeVariants())
        for (unsigned bits = 0; bits < (1u << kBreakerCount); ++bits) {
            s.QClosed = BreakersFromBits(bits);
            const Currents i = computeFaultCurrents(s, point, FaultKind::ThreePhase);
            for (int n = 1; n <= kRelayCount; ++n)
                if (i[n] < 0)
                    seen = static_cast<NumberSet>(seen | numberSet({n}));
        }
    EXPECT_EQ(directional, seen);
    // Reads as an implication: a relay in the set must have a directional element, and one outside
    // it passes.
    for (int n = 1; n <= kRelayCount; ++n)
        EXPECT_TRUE(!contains(directional, n) || hasDirectionalElement(n)) << "relay " << n;
}

// Range leaves out its end, hence the + 1 to reach K8; kNoFault is not run.
INSTANTIATE_TEST_SUITE_P(K, FaultPointRows, ::testing::Range(1, kFaultPointCount + 1));

TEST(FaultPointRows, ReportNamesAreUniqueAndNotEmpty)
{
    std::set<std::string_view> names;
    for (int point = 1; point <= kFaultPointCount; ++point) {
        const std::string_view name = faultPointRow(point).name;
        EXPECT_FALSE(name.empty()) << "K" << point;
        // insert reports false in second when the name is already there.
        EXPECT_TRUE(names.insert(name).second) << name;
    }
}

TEST(FaultPointRows, NumbersOutsideTheTablesAreRejected)
{
    EXPECT_THROW(faultPointRow(kNoFault), std::out_of_range);
    EXPECT_THROW(faultPointRow(kFaultPointCount + 1), std::out_of_range);
    EXPECT_THROW(breakerRow(0), std::out_of_range);
    EXPECT_THROW(breakerRow(kBreakerCount + 1), std::out_of_range);
    // directionalAt has no check of its own; the exception comes from faultPointRow.
    EXPECT_THROW(directionalAt(kFaultPointCount + 1), std::out_of_range);
}

class BreakerRows : public ::testing::TestWithParam<int> {};

TEST_P(BreakerRows, EndsItsElementAtItsBus)
{
    const int n = GetParam();
    const BreakerRow &row = breakerRow(n);
    EXPECT_EQ(row.number, n);
    EXPECT_TRUE(contains(elementBreakers(row.element), n));
    EXPECT_EQ(feederBreaker(n), elementRow(row.element).feeder);
    EXPECT_EQ(hasDirectionalElement(n), !feederBreaker(n));

    const int far = otherEnd(n);
    if (feederBreaker(n)) {
        EXPECT_EQ(far, 0);
    } else {
        // Stops the test here, since breakerRow(0) below would throw.
        ASSERT_NE(far, 0);
        EXPECT_EQ(breakerRow(far).element, row.element);
        EXPECT_NE(breakerRow(far).bus, row.bus) << "a line joins two buses";
        // Going to the other end twice must lead back, as from Q1 to Q2 to Q1.
        EXPECT_EQ(otherEnd(far), n);
    }
    const int point = pointAt(n);
    ASSERT_NE(point, kNoFault) << "a fault point beside Q" << n;
    EXPECT_EQ(faultPointRow(point).element, row.element);
}

TEST_P(BreakerRows, TripRuleNamesOtherRelays)
{
    const int n = GetParam();
    const BreakerRow &row = breakerRow(n);
    EXPECT_NE(row.closing, nullptr);
    EXPECT_NE(row.opening, nullptr);
    const TripRule &trip = row.trip;
    ASSERT_GE(trip.count, 1);
    // A relay's own number is barred below, so at most seven distinct others remain.
    ASSERT_LE(trip.count, kRelayCount - 1);
    // Catches duplicates through insert and serves the membership check at the end.
    std::set<int> order;
    for (int i = 0; i < trip.count; ++i) {
        const int m = trip.order[static_cast<std::size_t>(i)];
        EXPECT_GE(m, 1);
        EXPECT_LE(m, kRelayCount);
        EXPECT_NE(m, n);
        EXPECT_TRUE(order.insert(m).second) << "relay " << m << " twice";
    }
    // A directional relay must also stand in the trip order, or the rule would name a relay it
    // does not re-evaluate.
    for (int m = 1; m <= kRelayCount; ++m)
        EXPECT_TRUE(!contains(trip.directional, m) || (hasDirectionalElement(m) && order.contains(m)))
            << "relay " << m;
}

INSTANTIATE_TEST_SUITE_P(Q, BreakerRows, ::testing::Range(1, kBreakerCount + 1));

TEST(NetworkRows, EveryElementHasBreakersAndAFaultPoint)
{
    for (int e = 0; e < kElementCount; ++e) {
        const auto element = static_cast<Element>(e);
        EXPECT_NE(elementBreakers(element), 0) << elementRow(element).name;
        bool faulted = false;
        for (int point = 1; point <= kFaultPointCount; ++point)
            faulted = faulted || faultPointRow(point).element == element;
        EXPECT_TRUE(faulted) << elementRow(element).name;
    }
}

// Each repair state opens the ring at the source and still feeds both loads.
TEST(NetworkRows, RingOpeningsKeepBothLoadsFed)
{
    for (int opened : ringOpenings()) {
        SCOPED_TRACE("Q" + std::to_string(opened));
        EXPECT_EQ(breakerRow(opened).bus, Bus::A);
        EXPECT_FALSE(feederBreaker(opened));
        RingState s = Variant0();
        s.QClosed = allClosed();
        s.QClosed[opened] = false;
        const Currents load = computeLoadCurrents(s);
        // EXPECT_EQ compares doubles exactly, so the variant's 0.04 must come through unchanged,
        // with no rounding from arithmetic on the way.
        EXPECT_EQ(load[7], s.I1);
        EXPECT_EQ(load[8], s.I2);
        EXPECT_EQ(load[opened], 0);
    }
    // The loop above would also pass with the same breaker listed twice.
    EXPECT_NE(ringOpenings()[0], ringOpenings()[1]);
}

} // namespace
