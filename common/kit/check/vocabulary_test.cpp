/*
 * Checks the trip-time sentence against whole expected strings, with and without a delay and a
 * breaker time, then checks that extreme values keep the text short. The functions under test hold
 * no changing state, so the cases are independent.
 */
#include "vocabulary.h"

#include <gtest/gtest.h>

using namespace kit::check;

namespace {

struct TripTimeRow {
    double delaySeconds;
    double breakerSeconds;
    std::int64_t totalMs;
    const char *text;
};

class TripTimes : public testing::TestWithParam<TripTimeRow> {};

TEST_P(TripTimes, ReadAsTheStudentSetThem)
{
    const TripTimeRow &row = GetParam();
    EXPECT_EQ(tripTimeText(row.delaySeconds, row.breakerSeconds, row.totalMs), row.text);
}

INSTANTIATE_TEST_SUITE_P(
    Kit, TripTimes,
    testing::Values(TripTimeRow{1.5, 0.1, 1600, "выдержка 1,5 с + 0,1 с (выключатель) = 1600 мс"},
                    TripTimeRow{0, 0.1, 100, "выдержка 0 с + 0,1 с (выключатель) = 100 мс"},
                    TripTimeRow{0.25, 0.1, 350, "выдержка 0,25 с + 0,1 с (выключатель) = 350 мс"},
                    // The differential sets' second end: a fixed timer, no breaker time.
                    TripTimeRow{0.6, 0, 600, "выдержка 0,6 с = 600 мс"},
                    // The differential sets' first end opens at once.
                    TripTimeRow{0, 0, 0, "без выдержки времени"}));

TEST(TripTime, AHugeDelayStaysShort)
{
    const std::string text = tripTimeText(1e300, 0.1, 1000000000);
    // The size counts bytes, not characters: in UTF-8 each Cyrillic letter takes two.
    EXPECT_LT(text.size(), 90u) << text;
    EXPECT_NE(text.find("(выключатель)"), std::string::npos);
    // In UTF-8 the " с" ending takes three of these bytes, which leaves thirteen for the number.
    EXPECT_LE(secondsText(123456789012345.0).size(), 16u);
}

} // namespace
