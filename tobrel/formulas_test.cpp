/*
 * Checks the formulas by the texts the user would read. The first suite sends typed strings
 * through parseNumber, compute and formatResult; the others feed numbers to checkResults or texts
 * to firstEmptyRequired. A new case is a new row in a suite's list, and where a row has a name, it
 * becomes part of the test's name, so it has to be unique and made of letters, digits and
 * underscores.
 */
#include "formulas.h"

#include "numtext.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace tobrel;

namespace {

struct Case {
    const char *name;
    ElementKind kind;
    // An empty string stands for a field that is not filled.
    std::array<const char *, FieldCount> texts; // as typed, with a decimal comma
    // The length of this list is also the number of results expected. The blanks in front belong
    // to the text and are compared too.
    std::vector<const char *> shown;            // slot texts after "Готово"
};

// Empty texts leave their value at 0, as in the window. value() throws if a text cannot be parsed,
// so a typing mistake in a row fails its test instead of passing as 0.
std::array<double, FieldCount> values(const Case &c)
{
    std::array<double, FieldCount> v{};
    for (int f = 0; f < FieldCount; ++f)
        if (*c.texts[static_cast<size_t>(f)])
            v[static_cast<size_t>(f)] = common::parseNumber(c.texts[static_cast<size_t>(f)]).value();
    return v;
}

class Formulas : public testing::TestWithParam<Case> {};

TEST_P(Formulas, GiveTheSlotTexts)
{
    const Case &c = GetParam();
    // In the negative_medium case the medium winding is (10.5 + 6.5 - 17.5) / 2 = -0.25 and is
    // raised to 0, while in negative_high the high winding, -4.5, keeps its sign and gives -14.88.
    const auto results = compute(c.kind, values(c));
    // Has to stop the test, since the loop below indexes the expected texts by the number of
    // results.
    ASSERT_EQ(results.size(), c.shown.size());
    // The comparison also covers the sign of tiny values: -0.00005 has to appear as 0.00 without a
    // minus.
    for (size_t i = 0; i < results.size(); ++i)
        EXPECT_EQ(common::formatResult(results[i]), c.shown[i]) << "slot " << i + 1;
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Elements, Formulas, testing::Values(
    Case{"generator", ElementKind::Generator, {"115", "40", "0,21", "", ""}, {"  69.43"}},
    Case{"system1", ElementKind::System1, {"115", "2000", "", "", ""}, {"   6.61"}},
    Case{"transformer2", ElementKind::Transformer2, {"115", "40", "10,5", "", ""}, {"  34.72"}},
    Case{"transformer3", ElementKind::Transformer3, {"115", "40", "10,5", "17", "6,5"},
         {"  34.72", "   0.00", "  21.49"}},
    Case{"transformer3_negative_medium", ElementKind::Transformer3,
         {"115", "40", "10,5", "17,5", "6,5"}, {"  35.54", "   0.00", "  22.32"}},
    Case{"transformer3_negative_high", ElementKind::Transformer3,
         {"115", "40", "2", "10", "21"}, {" -14.88", "  21.49", "  47.94"}},
    Case{"line", ElementKind::Line, {"115", "115", "50", "0,4", ""}, {"  20.00"}},
    Case{"line_low_voltage", ElementKind::Line, {"10,5", "115", "50", "0,4", ""}, {"   0.17"}},
    Case{"system2", ElementKind::System2, {"115", "1000", "0,5", "", ""}, {"   6.61"}},
    Case{"reactor", ElementKind::Reactor, {"115", "10,5", "0,35", "", ""}, {"  41.98"}},
    Case{"double_reactor", ElementKind::DoubleReactor, {"10,5", "10,5", "0,2", "0,5", ""},
         {"  -0.10", "   0.30", "   0.30"}},
    Case{"double_reactor_rounding_to_zero", ElementKind::DoubleReactor, {"10,5", "10,5", "0,0001", "0,5", ""},
         {"   0.00", "   0.00", "   0.00"}},
    Case{"double_reactor_without_coupling", ElementKind::DoubleReactor, {"10,5", "10,5", "0,2", "0", ""},
         {"   0.00", "   0.20", "   0.20"}},
    Case{"transformer3_rounding_to_zero", ElementKind::Transformer3, {"1", "1", "1", "1", "2,0001"},
         {"   0.00", "   0.01", "   0.01"}},
    Case{"system1_long", ElementKind::System1, {"515", "1", "", "", ""}, {"265225.00"}}),
    [](const auto &info) { return std::string(info.param.name); });
// clang-format on

TEST(Formulas, GeneratorNegativeSequenceReactance)
{
    // 0.25 * 115 * 115 / 40 = 82.65625, rounded up in the second decimal.
    EXPECT_EQ(common::formatResult(generatorX2({115, 40, 0.21, 0.25, 0})), "  82.66");
}

// Secures what checkResults builds on: with S at 0 each kind gives at least one infinity or NaN,
// which leads to the zero-divisor message.
TEST(Formulas, ZeroDivisorGivesNoFiniteResult)
{
    for (ElementKind kind : allKinds()) {
        // The other inputs are not zero, so the division gives infinity and not a finite value by
        // chance.
        const auto results = compute(kind, {115, 0, 1, 1, 1});
        ASSERT_FALSE(results.empty());
        bool anyInfinite = false;
        for (double r : results)
            anyInfinite = anyInfinite || !std::isfinite(r);
        // The code is printed because one test covers all kinds and the failing one would
        // otherwise stay unknown.
        EXPECT_TRUE(anyInfinite) << static_cast<int>(kind);
    }
}

struct FaultCase {
    const char *name;
    ElementKind kind;
    // Numbers and not texts, as these cases begin after the conversion.
    std::array<double, FieldCount> values;
    ResultFault fault;
};

class Faults : public testing::TestWithParam<FaultCase> {};

TEST_P(Faults, TellAZeroDivisorFromAResultTooLarge)
{
    const FaultCase &c = GetParam();
    // The limits lie between 9999, whose square 99980001.00 still fits, and 100000, whose square
    // has eleven digits before the point. When S is 0 the zero divisor is reported even if the
    // voltage would overflow as well.
    EXPECT_EQ(checkResults(c.values, compute(c.kind, c.values)), c.fault);
}

// Finite in itself, but its square exceeds the largest double and becomes infinity. Multiplied by
// a length of 0, that turns into NaN, which has to count as too large too.
constexpr double kHuge = 9.99e307; // 308 nines as typed

// clang-format off
INSTANTIATE_TEST_SUITE_P(Results, Faults, testing::Values(
    FaultCase{"shown", ElementKind::Transformer2, {115, 40, 10.5, 0, 0}, ResultFault::None},
    FaultCase{"longest_shown", ElementKind::System1, {9999, 1, 0, 0, 0}, ResultFault::None},
    FaultCase{"zero_power", ElementKind::Transformer2, {115, 0, 10.5, 0, 0}, ResultFault::ZeroDivisor},
    FaultCase{"zero_power_and_voltage", ElementKind::System1, {0, 0, 0, 0, 0}, ResultFault::ZeroDivisor},
    FaultCase{"huge_voltage_zero_power", ElementKind::Reactor, {kHuge, 0, 1, 0, 0}, ResultFault::ZeroDivisor},
    FaultCase{"overflow", ElementKind::Transformer2, {kHuge, 40, 10.5, 0, 0}, ResultFault::TooLarge},
    FaultCase{"overflow_times_zero", ElementKind::Line, {kHuge, 1, 0, 0.4, 0}, ResultFault::TooLarge},
    FaultCase{"longer_than_the_slot", ElementKind::System1, {100000, 1, 0, 0, 0}, ResultFault::TooLarge},
    FaultCase{"negative_longer_than_the_slot", ElementKind::DoubleReactor, {10000, 1, 100, 1, 0},
              ResultFault::TooLarge}),
    [](const auto &info) { return std::string(info.param.name); });
// clang-format on

struct RequiredCase {
    ElementKind kind;
    std::array<std::string, FieldCount> texts;
    // No value means that nothing required is missing.
    std::optional<Field> firstEmpty;
};

class Required : public testing::TestWithParam<RequiredCase> {};

// The generator's empty B has to pass, since it is optional, while the line's empty B is reported.
// With all fields empty the answer is U, the first in order.
TEST_P(Required, FirstEmptyFieldInFieldOrder)
{
    const auto &c = GetParam();
    EXPECT_EQ(firstEmptyRequired(c.kind, c.texts), c.firstEmpty);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Fields, Required, testing::Values(
    RequiredCase{ElementKind::Generator, {"115", "40", "0,21", "", ""}, std::nullopt},
    RequiredCase{ElementKind::Generator, {"115", "40", "", "0,25", ""}, A},
    RequiredCase{ElementKind::Transformer3, {"115", "40", "10,5", "", "6,5"}, B},
    RequiredCase{ElementKind::Transformer3, {"", "", "", "", ""}, U},
    RequiredCase{ElementKind::System1, {"115", "2000", "", "", ""}, std::nullopt},
    RequiredCase{ElementKind::Line, {"115", "115", "50", "", ""}, B},
    RequiredCase{ElementKind::DoubleReactor, {"10,5", "", "0,2", "0,5", ""}, S}));
// clang-format on

TEST(ElementTable, CaptionsKeepTheirLatinLetters)
{
    // A Latin C is one byte in UTF-8 and its Cyrillic twin two, so comparing the first byte tells
    // them apart.
    EXPECT_EQ(elementInfo(ElementKind::Reactor).labels[S].substr(0, 1), "C");
    EXPECT_EQ(elementInfo(ElementKind::DoubleReactor).labels[S].substr(0, 1), "C");
    // The caption starts with a blank that belongs to it.
    EXPECT_EQ(elementInfo(ElementKind::DoubleReactor).labels[A].substr(0, 1), " ");
    // The escape is a Latin c, spelled out so that a Cyrillic letter of the same shape cannot take
    // its place unnoticed.
    EXPECT_EQ(elementInfo(ElementKind::Transformer3).slotCaptions[1], "X\x63=");
    for (ElementKind kind : allKinds())
        for (auto caption : elementInfo(kind).slotCaptions)
            EXPECT_EQ(caption.substr(0, 1), "X");
}

} // namespace
