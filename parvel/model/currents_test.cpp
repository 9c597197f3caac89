/*
 * Checks the closed-form fault currents and their two text forms against fixed expectations. Two
 * parameterised suites take their rows from tables: one sends each current through F, so a single
 * string covers the expression, the rounding and the decimal comma, and the other compares F with
 * S on the same value. Separate tests feed networks with zero reactance, length or voltage, where
 * the raw doubles matter as well as the text.
 */
#include "currents.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>

namespace parvel {
namespace {

// In field order 110 kV, 2.2 Ohm, 55 km and 0.087 kA. The texts in the table of currents follow
// from these numbers and change with them.
const NetworkData kVariant0{110, 2.2, 55, 0.087};

struct ExpressionCase {
    const char *name;
    // Wraps the call, so that Ik with its position already bound fits the same signature as Ik0.
    std::function<double(const NetworkData &)> expression;
    const char *text; // F() of the three-phase value for variant 0
};

class Expressions : public ::testing::TestWithParam<ExpressionCase> {};

TEST_P(Expressions, Variant0GivesTheWorkedExampleValues)
{
    EXPECT_EQ(F(GetParam().expression(kVariant0)), GetParam().text);
}

// Inear, for example, is 0.75 · 110 / (1.732 · (2.2 + 0.15 · 55)) = 4.558. In the two-phase row
// the root of three cancels, leaving 110 / (2 · 2.2) = 25. The names become test names, so they
// must be unique and free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(
    Variant0, Expressions,
    ::testing::Values(ExpressionCase{"Ik0", [](const NetworkData &d) { return Ik0(d); }, "28,868"},
                      ExpressionCase{"Ik02", [](const NetworkData &d) { return Ik(d, 0.2); }, " 4,811"},
                      ExpressionCase{"Ik04", [](const NetworkData &d) { return Ik(d, 0.4); }, " 2,624"},
                      ExpressionCase{"Ik06", [](const NetworkData &d) { return Ik(d, 0.6); }, " 1,804"},
                      ExpressionCase{"Ik08", [](const NetworkData &d) { return Ik(d, 0.8); }, " 1,375"},
                      ExpressionCase{"Inear", [](const NetworkData &d) { return Inear(d); }, " 4,558"},
                      // The far share uses 0.375·L, not the 0.15·L of the near one.
                      ExpressionCase{"Ifar", [](const NetworkData &d) { return Ifar(d); }, " 0,696"},
                      ExpressionCase{"Iext", [](const NetworkData &d) { return Iext(d); }, " 1,312"},
                      ExpressionCase{"TwoPhaseIk0",
                                     [](const NetworkData &d) { return kf(FaultKind::TwoPhase) * Ik0(d); },
                                     "25,000"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(FaultKindFactor, ThreePhaseIsOneTwoPhaseIsHalfRootThree)
{
    // No tolerance here: a three-phase current times this factor has to keep its last bit.
    EXPECT_EQ(kf(FaultKind::ThreePhase), 1.0);
    EXPECT_DOUBLE_EQ(kf(FaultKind::TwoPhase), std::sqrt(3.0) / 2);
}

struct TextCase {
    double value;
    const char *f;
    const char *s;
};

class TextForms : public ::testing::TestWithParam<TextCase> {};

TEST_P(TextForms, FixedAndShortestDifferFromTheLiteralZero)
{
    EXPECT_EQ(F(GetParam().value), GetParam().f);
    EXPECT_EQ(S(GetParam().value), GetParam().s);
}

// The forms part where F rounds digits away: -0.0004 becomes a zero without its sign, while S
// keeps both. 12345.6789 is too large for F but still fits S.
INSTANTIATE_TEST_SUITE_P(Values, TextForms,
                         ::testing::Values(TextCase{0.0, " 0,000", "0"},
                                           TextCase{0.087, " 0,087", "0,087"},
                                           TextCase{0.0435, " 0,043", "0,0435"},
                                           TextCase{28.86751345948129, "28,868", "28,86751"},
                                           TextCase{-0.0004, " 0,000", "-0,0004"},
                                           TextCase{12345.6789, "∞", "12345,68"},
                                           TextCase{-1.375, "-1,375", "-1,375"},
                                           TextCase{std::numeric_limits<double>::infinity(), "∞", "∞"},
                                           TextCase{-std::numeric_limits<double>::infinity(), "-∞", "-∞"},
                                           TextCase{std::numeric_limits<double>::quiet_NaN(), "—", "—"}));

// A reactance of "0,0" passes the variant check; nothing may divide by it.
TEST(ZeroReactance, UnlimitedCurrentIsInfiniteNeverNaN)
{
    // Only a fault at the bus is unlimited here; 0.4 of the line still has 22 Ohm, giving 110 /
    // (1.732 · 22) = 2.887.
    const NetworkData noSource{110, 0, 55, 0.087};
    EXPECT_EQ(Ik0(noSource), std::numeric_limits<double>::infinity());
    EXPECT_EQ(F(Ik(noSource, 0.4)), " 2,887");

    const NetworkData noReactance{110, 0, 0, 0.087};
    for (double current : {Ik0(noReactance), Ik(noReactance, 0.6), Inear(noReactance), Ifar(noReactance),
                           Iext(noReactance)})
        EXPECT_EQ(current, std::numeric_limits<double>::infinity());

    // Lines of no length put every fault at the buses: finite, as at K1.
    const NetworkData noLines{110, 2.2, 0, 0.087};
    EXPECT_EQ(F(Ik(noLines, 0.8)), "28,868");
    // Without length the two paths differ only in their shares: (0.75 − 0.25) · 28.868 = 14.434.
    EXPECT_EQ(F(Inear(noLines) - Ifar(noLines)), "14,434");

    // No voltage drives no current, even through nothing.
    const NetworkData dead{0, 0, 0, 0};
    // For a zero reactance current() looks at the numerator first, so 0 / 0 gives 0 and not NaN.
    EXPECT_EQ(Ik0(dead), 0.0);
    EXPECT_EQ(Iext(dead), 0.0);
}

} // namespace
} // namespace parvel
