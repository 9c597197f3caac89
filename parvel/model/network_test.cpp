// The network's rows hold together: every fault point and every breaker has
// its row in each table, names the others' rows consistently, and has the
// rules the engine walks. A row left out of a table stops the build (the
// tables' static_asserts); these tests catch a row that is there but does
// not fit the rest.

#include "network.h"
#include "rules.h"

#include "events.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

namespace parvel {
namespace {

namespace jr = kit::journal;

// Runs its tests once per fault point. row() goes through faultPoint, so a number without a row
// throws and fails the test.
class FaultPointRowTest : public ::testing::TestWithParam<int> {
protected:
    int point() const { return GetParam(); }
    const FaultPointRow &row() const { return faultPoint(point()); }
};

TEST_P(FaultPointRowTest, IsNamedAsTheJournalAndReportsNameIt)
{
    ASSERT_NE(row().name, nullptr);
    EXPECT_EQ(row().name, jr::objectName(jr::faultPoint(point())));
}

// Splits on whether the point lies on a line. On a line, the ends, place, first set and reach must
// fit together; off the lines, the set and cascade fields must be 0 and a load breaker has to be
// there to clear the fault.
TEST_P(FaultPointRowTest, LiesOnALineWithOneEndPerSetOrBeyondTheLoadBreaker)
{
    const std::vector<int> ends = breakersOfLine(row().line);
    if (isLine(row().line)) {
        // Has to stop the test on a mismatch, since the loop below indexes ends by set number. For
        // K1 the ends are Q1 and Q3, whose sets are 1 and 2.
        ASSERT_EQ(ends.size(), static_cast<std::size_t>(kSetCount));
        for (int set = 1; set <= kSetCount; ++set)
            EXPECT_EQ(breaker(ends[static_cast<std::size_t>(set - 1)]).set, set) << "bus of set " << set;
        EXPECT_GE(row().place, 0);
        EXPECT_LT(row().place, kPointsPerLine);
        EXPECT_GE(row().firstSet, 1);
        EXPECT_LE(row().firstSet, kSetCount);
        EXPECT_GT(row().cascadeReach, 0);
        // Zero means that the report opens no end here, as for K2 and K5. Otherwise the breaker
        // must belong to the damaged line: K3 names Q3, one of the ends Q1 and Q3.
        if (row().cascadeOpened != 0) {
            EXPECT_TRUE(std::find(ends.begin(), ends.end(), row().cascadeOpened) != ends.end())
                << "the cascade is measured with an end of the damaged line open, not Q" << row().cascadeOpened;
        }
    } else {
        ASSERT_EQ(row().line, kLoadFeeder);
        EXPECT_TRUE(ends.empty());
        EXPECT_EQ(row().firstSet, 0) << "no set protects the feeder";
        EXPECT_EQ(row().cascadeOpened, 0);
        // Some breaker on the feeder clears it.
        int feederBreakers = 0;
        // Counts breakers that are on the feeder and also have a load opening rule. For K7 that is
        // Q5 alone; with a count of 0 no breaker could clear the fault.
        for (int n = 1; n <= kBreakerCount; ++n)
            if (breaker(n).line == row().line && rules::loadOpeningRule(n))
                ++feederBreakers;
        EXPECT_EQ(feederBreakers, 1);
    }
}

TEST_P(FaultPointRowTest, HasCurrentRowsAndAProtectionScript)
{
    // The static_assert on the tables counts lists, not the rows in them, so an empty list would
    // still build and is caught here.
    EXPECT_FALSE(rules::faultRows(point()).empty());
    EXPECT_NE(rules::protectionScript(point(), true, true), nullptr) << "both sets in service";
}

// Range leaves out its end value, hence the + 1 to reach the last point. The row's name becomes
// the test's name, so it must be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(EveryPoint, FaultPointRowTest, ::testing::Range(1, kFaultPointCount + 1),
                         [](const auto &info) { return std::string(faultPoint(info.param).name); });

TEST(FaultPointRows, NamesAreUnique)
{
    std::set<std::string> names;
    // insert reports false in second when the name is already there, which marks a repeated row.
    for (const FaultPointRow &row : kFaultPoints)
        EXPECT_TRUE(names.insert(row.name).second) << row.name;
}

// The opening rules recompute a fault by its place along its line, so each
// line has exactly one point at each place.
TEST(FaultPointRows, EachLineHasOnePointAtEveryPlace)
{
    // Collects a line's places, sorts them and compares with 0, 1, 2. This catches a missing place
    // and a doubled one alike: 0, 0, 2 has the right length but fails. K7 has place 0 too, but
    // belongs to no line and is skipped.
    for (int line = 1; line <= kLineCount; ++line) {
        std::vector<int> places;
        for (const FaultPointRow &row : kFaultPoints)
            if (row.line == line)
                places.push_back(row.place);
        std::sort(places.begin(), places.end());
        std::vector<int> expected(kPointsPerLine);
        for (int p = 0; p < kPointsPerLine; ++p)
            expected[static_cast<std::size_t>(p)] = p;
        EXPECT_EQ(places, expected) << "line " << line;
    }
}

// faultPoint throws for a number outside its range, while lineOf tests the range first and answers
// kLoadFeeder, so lineOf may be asked even when no fault is applied.
TEST(FaultPointRows, OutOfRangeNumbersHaveNoRow)
{
    EXPECT_THROW(faultPoint(kNoFault), std::out_of_range);
    EXPECT_THROW(faultPoint(kFaultPointCount + 1), std::out_of_range);
    EXPECT_EQ(lineOf(kNoFault), kLoadFeeder);
    EXPECT_FALSE(isLine(lineOf(kNoFault)));
}

class BreakerRowTest : public ::testing::TestWithParam<int> {
protected:
    int n() const { return GetParam(); }
    const BreakerRow &row() const { return breaker(n()); }
};

TEST_P(BreakerRowTest, IsNamedAsTheJournalNamesIt)
{
    ASSERT_NE(row().name, nullptr);
    EXPECT_EQ(row().name, jr::objectName(jr::breaker(n())));
}

// Line breakers and the load breaker have opposite sets of rules: a line breaker has an opening
// rule and a partner but no load opening rule, and Q5 the reverse.
TEST_P(BreakerRowTest, HasTheRulesOfItsElement)
{
    EXPECT_FALSE(rules::closingRule(n()).empty());
    if (isLine(row().line)) {
        EXPECT_NE(rules::openingRule(n()), nullptr);
        EXPECT_EQ(rules::loadOpeningRule(n()), nullptr);
        EXPECT_GE(row().set, 1);
        EXPECT_LE(row().set, kSetCount);
        const int partner = rules::partnerOf(n());
        // Stops here on 0, for which breaker() would throw.
        ASSERT_NE(partner, 0);
        EXPECT_EQ(breaker(partner).line, row().line);
        EXPECT_NE(breaker(partner).set, row().set) << "the other end is at the other bus";
        // Pairing must work both ways: Q1 and Q3 name each other, as do Q2 and Q4.
        EXPECT_EQ(rules::partnerOf(partner), n());
    } else {
        EXPECT_EQ(row().line, kLoadFeeder);
        EXPECT_EQ(rules::openingRule(n()), nullptr);
        EXPECT_NE(rules::loadOpeningRule(n()), nullptr);
        EXPECT_EQ(row().set, 0);
        EXPECT_EQ(rules::partnerOf(n()), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(EveryBreaker, BreakerRowTest, ::testing::Range(1, kBreakerCount + 1),
                         [](const auto &info) { return std::string(breaker(info.param).name); });

// Ties the rows to kLineBreakerCount, which is computed as 2 · 2 = 4 and not counted from the
// table.
TEST(BreakerRows, LineBreakersAreTheAmmeteredOnes)
{
    int lineBreakers = 0;
    for (const BreakerRow &row : kBreakers)
        lineBreakers += isLine(row.line) ? 1 : 0;
    EXPECT_EQ(lineBreakers, kLineBreakerCount);
}

// Collects the breakers that the trip timers open. As they are all line breakers and a set drops
// repeats, a size of 4 proves that Q1 to Q4 are all covered.
TEST(BreakerRows, EveryTripTimerOpensALineBreaker)
{
    std::set<int> opened;
    for (int t = 1; t <= kTripTimerCount; ++t) {
        const int n = rules::timerAction(t).breaker;
        // Both bounds are asserted before the lookup below, which throws for a number outside 1 to
        // 5.
        ASSERT_GE(n, 1) << "timer " << t;
        ASSERT_LE(n, kBreakerCount) << "timer " << t;
        EXPECT_TRUE(isLine(breaker(n).line)) << "timer " << t;
        opened.insert(n);
    }
    EXPECT_EQ(opened.size(), static_cast<std::size_t>(kLineBreakerCount)) << "one timer per line breaker";
}

} // namespace
} // namespace parvel
