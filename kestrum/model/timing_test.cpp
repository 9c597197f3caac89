#include "relaytimer.h"
#include "virtualclock.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>
#include <utility>
#include <vector>

using namespace kestrum;

namespace {

struct IntervalRow {
    double delayMs;
    int expected;
};

class TimerInterval : public ::testing::TestWithParam<IntervalRow> {};

TEST_P(TimerInterval, RoundsToWholeMillisecondsTiesToEven)
{
    EXPECT_EQ(TimerIntervalMs(GetParam().delayMs), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TimerInterval,
    ::testing::Values(IntervalRow{600, 600}, IntervalRow{1350, 1350}, IntervalRow{100, 100},
                      IntervalRow{1600.4999, 1600}, IntervalRow{1600.5001, 1601},
                      IntervalRow{1600.5, 1600}, IntervalRow{1601.5, 1602}, IntervalRow{0.5, 0},
                      IntervalRow{1.5, 2}, IntervalRow{2.5, 2},
                      // Out of a timer's range: never garbage.
                      IntervalRow{0, 0}, IntervalRow{-4900, 0},
                      IntervalRow{std::numeric_limits<double>::quiet_NaN(), 0},
                      IntervalRow{1e300, INT_MAX},
                      IntervalRow{std::numeric_limits<double>::infinity(), INT_MAX}));

class VirtualTimerTest : public ::testing::Test {
protected:
    VirtualClock clock;
    VirtualTimer a{clock};
    VirtualTimer b{clock};
    std::vector<std::pair<char, std::int64_t>> fired;

    void SetUp() override
    {
        a.setOnExpired([this] { fired.emplace_back('a', clock.now()); a.stop(); });
        b.setOnExpired([this] { fired.emplace_back('b', clock.now()); b.stop(); });
    }
};

TEST_F(VirtualTimerTest, StartingARunningTimerDoesNotRestartIt)
{
    a.setInterval(1000);
    a.start();
    clock.advance(700);
    a.start();
    clock.advance(300);
    EXPECT_EQ(fired, (decltype(fired){{'a', 1000}}));
    EXPECT_FALSE(a.isRunning());
}

TEST_F(VirtualTimerTest, SameIntervalChangesNothingANewOneRestarts)
{
    a.setInterval(1000);
    a.start();
    clock.advance(400);
    a.setInterval(1000);
    EXPECT_EQ(a.due(), 1000);
    a.setInterval(500);
    EXPECT_EQ(a.due(), 900);
    clock.advance(1000);
    EXPECT_EQ(fired, (decltype(fired){{'a', 900}}));

    b.setInterval(300); // a stopped timer only keeps it
    EXPECT_FALSE(b.isRunning());
    b.start();
    EXPECT_EQ(b.due(), clock.now() + 300);
}

TEST_F(VirtualTimerTest, ExpiriesFireInTimeOrderTiesInCreationOrder)
{
    b.setInterval(200);
    a.setInterval(500);
    a.start();
    b.start();
    clock.advance(1000);
    a.setInterval(100);
    b.setInterval(100);
    b.start();
    a.start();
    clock.advance(100);
    EXPECT_EQ(fired, (decltype(fired){{'b', 200}, {'a', 500}, {'a', 1100}, {'b', 1100}}));
    EXPECT_EQ(clock.now(), 1100);
}

TEST_F(VirtualTimerTest, TimerNotStoppedByItsHandlerIsPeriodic)
{
    int ticks = 0;
    a.setOnExpired([&] { ++ticks; });
    a.setInterval(250);
    a.start();
    clock.advance(1000);
    EXPECT_EQ(ticks, 4);
    a.stop();
    a.stop(); // stopping a stopped timer does nothing
    clock.advance(1000);
    EXPECT_EQ(ticks, 4);
}

TEST_F(VirtualTimerTest, HandlerSeesOtherTimersStartedAtItsOwnTime)
{
    a.setInterval(100);
    b.setInterval(50);
    a.setOnExpired([this] {
        a.stop();
        b.start(); // due at 150, inside the same advance
    });
    a.start();
    clock.advance(1000);
    EXPECT_EQ(fired, (decltype(fired){{'b', 150}}));
}

TEST_F(VirtualTimerTest, AdvanceUntilIdleRunsACascadeToItsEnd)
{
    a.setInterval(300);
    b.setInterval(400);
    a.setOnExpired([this] { fired.emplace_back('a', clock.now()); a.stop(); b.start(); });
    a.start();
    clock.advanceUntilIdle();
    EXPECT_EQ(fired, (decltype(fired){{'a', 300}, {'b', 700}}));
    EXPECT_EQ(clock.now(), 700);
}

} // namespace
