/*
 * Tests the timer rules on a virtual clock, so that instants can be compared exactly and no test
 * waits. The usual pattern is to set intervals, start timers, advance the clock and compare the
 * recorded pairs of timer number and instant with the expected list. The fixture's handler stops
 * the expired timer and then runs an optional extra step, with which a test builds chains of
 * timers. Further tests cover copies, several sets on one clock, a driver destroyed before its
 * timers, and numbers out of range.
 */
#include "onebased.h"
#include "relaytimers.h"
#include "virtualclock.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace kit {
namespace {

using Expiries = std::vector<std::pair<int, Millis>>; // timer, instant

// Three timers on a virtual clock; each handler notes its expiry and, unless
// a test says otherwise, stops its own timer as the trainers do.
class RelayTimersTest : public ::testing::Test {
protected:
    VirtualClock clock;
    // Declared after the clock and so destroyed before it: the timers detach while the clock still
    // exists.
    RelayTimers timers{3};
    Expiries fired;
    std::function<void(int)> also;

    void SetUp() override
    {
        timers.attach(clock);
        timers.setExpiryHandler([this](int n) {
            fired.emplace_back(n, timers.now());
            // Without this stop the timer would stay periodic, and advanceUntilIdle() would have
            // no idle state to reach.
            timers.stop(n);
            // Runs after the stop, so the extra step sees the expired timer as stopped.
            if (also)
                also(n);
        });
    }
};

TEST_F(RelayTimersTest, StartingARunningTimerDoesNotRestartIt)
{
    timers.setInterval(1, 1000);
    timers.start(1);
    clock.advance(700);
    timers.start(1);
    // 700 + 300 reaches the first due time exactly. Had the second start restarted the timer, it
    // would be due at 1700 and nothing would have fired yet.
    clock.advance(300);
    EXPECT_EQ(fired, (Expiries{{1, 1000}}));
    EXPECT_FALSE(timers.isRunning(1));
}

TEST_F(RelayTimersTest, SameIntervalChangesNothingANewOneRestarts)
{
    timers.setInterval(1, 1000);
    timers.start(1);
    clock.advance(400);
    timers.setInterval(1, 1000);
    EXPECT_EQ(timers.due(1), 1000);
    timers.setInterval(1, 500);
    // Restarted at 400 with 500 to run, not shortened from the original start, which would give
    // 500.
    EXPECT_EQ(timers.due(1), 900);
    clock.advance(1000);
    EXPECT_EQ(fired, (Expiries{{1, 900}}));

    timers.setInterval(2, 300); // a stopped timer only keeps it
    EXPECT_FALSE(timers.isRunning(2));
    timers.start(2);
    // The clock stands at 1400 by now, 400 + 1000, so this timer is due at 1700.
    EXPECT_EQ(timers.due(2), clock.now() + 300);
}

TEST_F(RelayTimersTest, StoppingAStoppedTimerDoesNothing)
{
    timers.stop(2);
    EXPECT_FALSE(timers.isRunning(2));
    EXPECT_EQ(timers.runningCount(), 0);
    clock.advance(1000);
    EXPECT_TRUE(fired.empty());
}

TEST_F(RelayTimersTest, PeriodicUntilTheHandlerStopsIt)
{
    // Replaces the fixture's handler, which would stop the timer at its first expiry. The advance
    // to 2000 leaves room for further rounds after 750, so a stop that failed would show up as
    // extra entries.
    timers.setExpiryHandler([this](int n) {
        fired.emplace_back(n, clock.now());
        if (fired.size() == 3)
            timers.stop(n);
    });
    timers.setInterval(1, 250);
    timers.start(1);
    clock.advance(2000);
    EXPECT_EQ(fired, (Expiries{{1, 250}, {1, 500}, {1, 750}}));
    EXPECT_FALSE(timers.isRunning(1));
}

// The rule both trainers and both drivers share: the earliest due first;
// expiries due together go in timer order, whatever order the timers were
// started or created in.
struct OrderRow {
    const char *name;
    std::vector<int> startOrder;
    std::vector<int> intervals; // of timers 1..3
    Expiries expected;
};

class ExpiryOrder : public ::testing::TestWithParam<OrderRow> {};

TEST_P(ExpiryOrder, EarliestFirstThenTimerOrder)
{
    VirtualClock clock;
    RelayTimers timers(3);
    timers.attach(clock);
    Expiries fired;
    timers.setExpiryHandler([&](int n) {
        fired.emplace_back(n, clock.now());
        timers.stop(n);
    });
    const OrderRow &row = GetParam();
    for (int n = 1; n <= 3; ++n)
        timers.setInterval(n, row.intervals[static_cast<std::size_t>(n - 1)]);
    // The clock does not move between the starts, so each due time equals the timer's interval and
    // only the start order varies.
    for (int n : row.startOrder)
        timers.start(n);
    clock.advance(10000);
    EXPECT_EQ(fired, row.expected);
}

// In the last row timer 3 starts first, yet timer 1 precedes it at 600 because the lower number
// wins the tie; timer 2 goes before both at 300. The row names become part of the test names, so
// they hold letters only.
INSTANTIATE_TEST_SUITE_P(
    Rows, ExpiryOrder,
    ::testing::Values(OrderRow{"TimeFirst", {1, 2, 3}, {600, 300, 100}, {{3, 100}, {2, 300}, {1, 600}}},
                      OrderRow{"TiesInTimerOrder", {3, 2, 1}, {600, 600, 600}, {{1, 600}, {2, 600}, {3, 600}}},
                      OrderRow{"TieAfterAnEarlierOne", {3, 1, 2}, {600, 300, 600}, {{2, 300}, {1, 600}, {3, 600}}}),
    [](const ::testing::TestParamInfo<OrderRow> &info) { return std::string(info.param.name); });

TEST_F(RelayTimersTest, TimersStartedByOneExpiryAreDueTogether)
{
    // Timer 1 expires; its handler starts 3 before 2 with the same interval:
    // both run from timer 1's instant and 2 goes first. Handling 2 stops 3,
    // which therefore never expires.
    timers.setInterval(1, 1600);
    // Equal to timer 3's interval, which makes the tie: 1600 + 600 = 2200 for both.
    timers.setInterval(2, 600);
    timers.setInterval(3, 600);
    also = [this](int n) {
        if (n == 1) {
            timers.start(3);
            timers.start(2);
        } else if (n == 2) {
            timers.stop(3);
        }
    };
    timers.start(1);
    clock.advanceUntilIdle();
    EXPECT_EQ(fired, (Expiries{{1, 1600}, {2, 2200}}));
    EXPECT_EQ(timers.runningCount(), 0);
}

TEST_F(RelayTimersTest, HandlerSeesTimersItStartsWithinTheSameStep)
{
    timers.setInterval(1, 100);
    timers.setInterval(2, 50);
    also = [this](int n) {
        if (n == 1)
            timers.start(2); // due at 150, inside the same advance
    };
    timers.start(1);
    clock.advance(1000);
    EXPECT_EQ(fired, (Expiries{{1, 100}, {2, 150}}));
    // The clock goes on to the end of the step, although the last expiry was at 150.
    EXPECT_EQ(clock.now(), 1000);
}

TEST_F(RelayTimersTest, AdvanceUntilIdleRunsACascadeToItsEnd)
{
    timers.setInterval(1, 300);
    timers.setInterval(2, 400);
    also = [this](int n) {
        if (n == 1)
            timers.start(2);
    };
    timers.start(1);
    clock.advanceUntilIdle();
    EXPECT_EQ(fired, (Expiries{{1, 300}, {2, 700}}));
    // Unlike advance(), this leaves the clock at the last expiry, 300 + 400, as there is no target
    // time to go on to.
    EXPECT_EQ(clock.now(), 700);
}

TEST_F(RelayTimersTest, ACopyRunsOnItsOwnClockFromWhereTheOriginalWas)
{
    timers.setInterval(1, 1000);
    timers.setInterval(2, 500);
    timers.start(1);
    clock.advance(400);
    timers.start(2); // due at 900

    RelayTimers copy(timers);
    EXPECT_EQ(copy.driver(), nullptr);
    EXPECT_TRUE(copy.isRunning(1));
    EXPECT_EQ(copy.due(2), 900);
    // Due times are copied as absolute instants, so the new clock must begin at the old one's
    // reading, 400. Timers 1 and 2 then have 600 and 500 left, as in the original.
    VirtualClock elsewhere(clock.now());
    copy.attach(elsewhere);
    Expiries copyFired;
    // The copy comes without a handler; this one must stop the copy's own timers, not those of the
    // original.
    copy.setExpiryHandler([&](int n) {
        copyFired.emplace_back(n, elsewhere.now());
        copy.stop(n);
    });
    elsewhere.advanceUntilIdle();
    EXPECT_EQ(copyFired, (Expiries{{2, 900}, {1, 1000}}));
    EXPECT_TRUE(fired.empty()); // the original has not moved
    EXPECT_EQ(timers.runningCount(), 2);
}

TEST(RelayTimersSets, SetsOnOneClockTakeTurnsInAttachOrder)
{
    VirtualClock clock;
    RelayTimers first(2);
    RelayTimers second(2);
    // Attached in the reverse of their declaration, so the expected order can only come from
    // attaching.
    second.attach(clock);
    first.attach(clock);
    std::string order;
    first.setExpiryHandler([&](int n) {
        order += "f" + std::to_string(n);
        first.stop(n);
    });
    second.setExpiryHandler([&](int n) {
        order += "s" + std::to_string(n);
        second.stop(n);
    });
    // Sets and timers are both started against the expected order: the first set before the
    // second, and timer 2 before timer 1. All four are due at 100, so the result shows that start
    // order plays no part.
    for (RelayTimers *t : {&first, &second})
        for (int n : {2, 1}) {
            t->setInterval(n, 100);
            t->start(n);
        }
    EXPECT_EQ(clock.runningCount(), 4);
    clock.advance(100);
    EXPECT_EQ(order, "s1s2f1f2");
}

TEST(RelayTimersSets, ADriverGoneLeavesTheTimersStanding)
{
    RelayTimers timers(1);
    {
        // The clock begins at 50, so the timer is due at 150; the end of this block destroys the
        // clock while the timer still runs.
        VirtualClock clock(50);
        timers.attach(clock);
        timers.setInterval(1, 100);
        timers.start(1);
    }
    EXPECT_EQ(timers.driver(), nullptr);
    EXPECT_TRUE(timers.isRunning(1));
    EXPECT_EQ(timers.due(1), 150);
    // With no driver to ask, the time falls back to 0, while the stored due time above is kept.
    EXPECT_EQ(timers.now(), 0);
}

TEST(RelayTimersNumbers, OnlyOneToCountExist)
{
    RelayTimers timers(4);
    // Just below the range, just above it, and negative.
    for (int n : {0, 5, -1}) {
        EXPECT_THROW(timers.start(n), std::out_of_range) << n;
        EXPECT_THROW(static_cast<void>(timers.isRunning(n)), std::out_of_range) << n;
    }
    EXPECT_NO_THROW(timers.start(4));
    OneBased<int, 3> relays;
    relays[3] = 7;
    EXPECT_EQ(relays[3], 7);
    // The index is checked before the assignment, so a wrong number throws instead of writing to
    // another element.
    EXPECT_THROW(relays[0] = 1, std::out_of_range);
    EXPECT_THROW(relays[4] = 1, std::out_of_range);
}

} // namespace
} // namespace kit
