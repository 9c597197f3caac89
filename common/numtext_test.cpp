/*
 * Pins down how numbers are read from and written to text, using tables of cases fed to
 * parameterised tests. Parsing is checked first, then the three formats side by side for the same
 * value, then two of them again under a limit on the number of characters. Expected strings are
 * compared whole, so the leading spaces that pad a short number matter as much as its digits. A
 * new case is one more entry in a Values list and needs no new test body.
 */
#include "numtext.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using common::formatCurrent;
using common::formatGeneral;
using common::formatResult;
using common::parseNumber;

// An empty `expected` means the whole text must be refused: reading just the 1 out of "1,,5" would
// fail the test.
struct ParseCase {
    const char *text;
    std::optional<double> expected;
};

class ParseNumber : public testing::TestWithParam<ParseCase> {};

TEST_P(ParseNumber, ReadsRussianDecimalComma)
{
    const auto &c = GetParam();
    const auto value = parseNumber(c.text);
    // A mismatch ends the test here, so below it both optionals are full or both are empty, and
    // testing `value` alone is enough before dereferencing the two.
    ASSERT_EQ(value.has_value(), c.expected.has_value()) << '"' << c.text << '"';
    if (value) {
        EXPECT_DOUBLE_EQ(*value, *c.expected) << '"' << c.text << '"';
    }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Texts, ParseNumber, testing::Values(
    ParseCase{"115", 115.0},
    ParseCase{"0,45", 0.45},
    ParseCase{"10,5", 10.5},
    ParseCase{",5", 0.5},
    ParseCase{"5,", 5.0},
    ParseCase{" 7 ", 7.0},
    ParseCase{"-2,5", -2.5},
    ParseCase{"1E3", 1000.0},
    ParseCase{"2,5e-1", 0.25},
    ParseCase{"", std::nullopt},
    ParseCase{",", std::nullopt},
    ParseCase{"1,,5", std::nullopt},
    ParseCase{"1,2,3", std::nullopt},
    ParseCase{"1.5", std::nullopt},
    ParseCase{"abc", std::nullopt},
    ParseCase{"1E", std::nullopt},
    ParseCase{"1E999", std::nullopt},
    ParseCase{"-", std::nullopt}));
// clang-format on

struct FormatCase {
    double value;
    // Three decimals after a comma, padded to six characters. The minus goes when the digits round
    // to zero: -0.0004 reads " 0,000" while -0.004 keeps "-0,004".
    const char *current;
    // No padding and no trailing zeros, and the sign stays with any digit that is left, so -0.0004
    // reads "-0,0004" here.
    const char *general;
    // Two decimals after a dot, not a comma, padded to seven characters; a longer number such as
    // 12345.68 simply takes more room.
    const char *result;
};

class FormatNumber : public testing::TestWithParam<FormatCase> {};

TEST_P(FormatNumber, MatchesTheDisplayedForms)
{
    const auto &c = GetParam();
    EXPECT_EQ(formatCurrent(c.value), c.current);
    EXPECT_EQ(formatGeneral(c.value), c.general);
    EXPECT_EQ(formatResult(c.value), c.result);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Values, FormatNumber, testing::Values(
    FormatCase{34.715625, "34,716", "34,715625", "  34.72"},
    FormatCase{-0.1, "-0,100", "-0,1", "  -0.10"},
    FormatCase{0.0, " 0,000", "0", "   0.00"},
    FormatCase{5.052, " 5,052", "5,052", "   5.05"},
    FormatCase{0.45, " 0,450", "0,45", "   0.45"},
    FormatCase{1.5, " 1,500", "1,5", "   1.50"},
    FormatCase{1.0, " 1,000", "1", "   1.00"},
    FormatCase{12345.678, "12345,678", "12345,678", "12345.68"},
    FormatCase{0.1 + 0.2, " 0,300", "0,3", "   0.30"},
    FormatCase{1e-6, " 0,000", "1E-6", "   0.00"},
    FormatCase{-1e-6, " 0,000", "-1E-6", "   0.00"},
    FormatCase{-0.0004, " 0,000", "-0,0004", "   0.00"},
    FormatCase{-0.004, "-0,004", "-0,004", "   0.00"},
    FormatCase{-0.0, " 0,000", "0", "   0.00"},
    FormatCase{std::numeric_limits<double>::infinity(), "∞", "∞", "∞"},
    FormatCase{-std::numeric_limits<double>::infinity(), "-∞", "-∞", "-∞"},
    FormatCase{std::numeric_limits<double>::quiet_NaN(), "—", "—", "—"},
    FormatCase{1e20, "100000000000000000000,000", "1E20", "100000000000000000000.00"}));
// clang-format on

TEST(FormatGeneral, KeepsFifteenSignificantDigits)
{
    EXPECT_EQ(formatGeneral(1.0 / 3.0), "0,333333333333333");
    // Exactly fifteen digits, so the number is still written out without an exponent.
    EXPECT_EQ(formatGeneral(123456789012345.0), "123456789012345");
    EXPECT_EQ(formatGeneral(2.0 / 3.0 * 100), "66,6666666666667");
}

// The display rule: a number that would not fit its display reads as
// unbounded, a general form gives up digits before it gives up the number.
struct DisplayCase {
    double value;
    int width;
    // The length is judged after rounding: 999.9996 becomes "1000,000", eight characters against a
    // width of 7, and so reads as unbounded.
    const char *current;
    // A minus costs one digit: at width 8, 123456789 gives "1,2346E8" but its negative "-1,235E8".
    const char *general;
};

class NumberOnDisplay : public testing::TestWithParam<DisplayCase> {};

TEST_P(NumberOnDisplay, NeverWiderThanTheDisplay)
{
    const auto &c = GetParam();
    const common::DisplayWidth width{c.width};
    EXPECT_EQ(formatCurrent(c.value, width), c.current);
    EXPECT_EQ(formatGeneral(c.value, width), c.general);
    // Guards the table as well: an expected text that was itself too wide would pass the
    // comparisons above and fail here.
    EXPECT_TRUE(common::fits(formatCurrent(c.value, width), width));
    EXPECT_TRUE(common::fits(formatGeneral(c.value, width), width));
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Widths, NumberOnDisplay, testing::Values(
    DisplayCase{28.86751, 7, "28,868", "28,8675"},
    DisplayCase{999.999, 7, "999,999", "999,999"},
    DisplayCase{-99.999, 7, "-99,999", "-99,999"},
    DisplayCase{999.9996, 7, "∞", "1000"},
    DisplayCase{-100.0, 7, "-∞", "-100"},
    DisplayCase{1234.5678, 8, "1234,568", "1234,568"},
    DisplayCase{12345.678, 8, "∞", "12345,68"},
    DisplayCase{123456789.0, 8, "∞", "1,2346E8"},
    DisplayCase{-123456789.0, 8, "-∞", "-1,235E8"},
    DisplayCase{1.5e308, 8, "∞", "1,5E308"},
    DisplayCase{1.0 / 30, 8, " 0,033", "0,033333"},
    DisplayCase{-1.0 / 30, 7, "-0,033", "-0,0333"},
    DisplayCase{-1e-300, 7, " 0,000", "-1E-300"},
    DisplayCase{-0.0001, 6, " 0,000", "-1E-4"},
    DisplayCase{0.04351, 9, " 0,044", "0,04351"}));
// clang-format on

TEST(FitsDisplay, CountsCharactersNotBytes)
{
    // In UTF-8 this text is four bytes, one for the minus and three for the sign, yet it takes two
    // places.
    EXPECT_TRUE(common::fits("-∞", common::DisplayWidth{2}));
    EXPECT_TRUE(common::fits("—", common::DisplayWidth{1}));
    EXPECT_FALSE(common::fits("1234567", common::DisplayWidth{6}));
    EXPECT_TRUE(common::fits("", common::DisplayWidth{0}));
}
