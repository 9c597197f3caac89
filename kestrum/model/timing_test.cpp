/*
 * Checks timerIntervalMs() against pairs of a delay and its expected interval, with one test case
 * per row.
 */
#include "trainer.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>

using namespace kestrum;

namespace {

struct IntervalRow {
    double delayMs;
    int expected;
};

class TimerInterval : public ::testing::TestWithParam<IntervalRow> {};

TEST_P(TimerInterval, RoundsToWholeMillisecondsTiesToEven)
{
    EXPECT_EQ(timerIntervalMs(GetParam().delayMs), GetParam().expected);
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

} // namespace
