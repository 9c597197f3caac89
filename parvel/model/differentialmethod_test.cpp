/*
 * Checks the settings method and the cascade zone against three references: what a running trainer
 * displays, the closed-form currents, and curves solved by hand. Table rows are parsed into
 * network data, from which the tests compute the current along the line, a pickup and the zone
 * where the current stays below it. Agreement with the trainer is checked on display text,
 * agreement with the closed forms to the last bit, and the zones within small tolerances.
 */
#include "differentialmethod.h"

#include "linevariants.h"
#include "numtext.h"
#include "trainer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

namespace parvel {
namespace {

TEST(DifferentialMethod, PickupIsTheLargerOfUnbalanceAndLoad)
{
    // The load term is 1.2 · 0.087 / 0.85 = 0.1228: it wins over a zero unbalance and loses to 1.2
    // · 1.0 in the next check.
    EXPECT_DOUBLE_EQ(pickupByMethod(0, 0.087, {1.2, 0.85}), 1.2 * 0.087 / 0.85);
    EXPECT_DOUBLE_EQ(pickupByMethod(1.0, 0.087, {1.2, 0.85}), 1.2);
}

NetworkData variant(std::size_t n)
{
    const VariantRow &row = VariantTable.at(n);
    // The table holds text with decimal commas. A text that does not parse counts as 0, which the
    // current formulas accept without complaint.
    auto value = [](const char *text) { return common::parseNumber(text).value_or(0.0); };
    return {value(row.unom), value(row.xs), value(row.l), value(row.iload)};
}

struct Place {
    int point; // on line 1; point + 3 is the same place on line 2
    double x;
};
// These places are exact in binary, so pathCurrent takes the K-point itself and does not
// interpolate.
constexpr Place kPlaces[] = {{1, 0.0}, {2, 0.5}, {3, 1.0}};

TEST(CurrentAlongLine, AtTheFaultPointsIsWhatTheSetsShow)
{
    // Both lines in service, measurement mode: "1 пк" and "2 пк" at K1 … K6
    // against the current along the line at the points' places.
    for (std::size_t n = 0; n < VariantTable.size(); ++n)
        for (const Place &place : kPlaces)
            for (int point : {place.point, place.point + 3}) {
                SCOPED_TRACE("variant " + std::to_string(n) + ", K" + std::to_string(point));
                // Declared before the trainer, so it is destroyed after it.
                struct : ProtectionSettings {
                    bool set1Enabled() const override { return true; }
                    bool set2Enabled() const override { return true; }
                    double storedPickup1() const override { return 1; }
                    double storedPickup2() const override { return 1; }
                } settings;
                // A new trainer for each point, because a standing fault locks the panel and a
                // second applyFault would be ignored.
                Trainer m(settings);
                m.acceptVariant(variant(n));
                for (int b = 1; b <= kBreakerCount; ++b)
                    m.closeBreaker(b);
                m.applyFault(point);
                EXPECT_EQ(F(setCurrentAlongLine(variant(n), 1, place.x)), m.state().text(Display::TOK1));
                EXPECT_EQ(F(setCurrentAlongLine(variant(n), 2, place.x)), m.state().text(Display::TOK2));
            }
}

TEST(CurrentAlongLine, IsTheRulesExpressionsToTheLastBit)
{
    for (std::size_t n = 0; n < VariantTable.size(); ++n) {
        const NetworkData d = variant(n);
        // Equality holds because the ends and the middle skip interpolation, whose rounding could
        // move the last bit. At x = 1 both paths have the same share and reactance, so their
        // difference is exactly 0.
        EXPECT_EQ(setCurrentAlongLine(d, 1, 0.0), Ik0(d));
        EXPECT_EQ(setCurrentAlongLine(d, 2, 0.0), 0.0);
        EXPECT_EQ(setCurrentAlongLine(d, 1, 0.5), Inear(d) - Ifar(d));
        EXPECT_EQ(setCurrentAlongLine(d, 2, 0.5), 2 * Ifar(d));
        EXPECT_EQ(setCurrentAlongLine(d, 1, 1.0), 0.0);
        EXPECT_EQ(setCurrentAlongLine(d, 2, 1.0), 2 * Ik(d, 0.4));
        EXPECT_EQ(pathCurrents(d, 1.0).nearKA, Ik(d, 0.4));
    }
    // The middle of variant 0 as the trainer shows it.
    EXPECT_EQ(F(Inear(variant(0))), " 4,558");
    EXPECT_EQ(F(Ifar(variant(0))), " 0,696");
}

TEST(CascadeZone, BoundaryCurrentEqualsThePickupForEverySetAndVariant)
{
    for (std::size_t n = 0; n < VariantTable.size(); ++n) {
        const NetworkData d = variant(n);
        const double byMethod = pickupByMethod(0, d.Iload, {});
        for (int set = 1; set <= 2; ++set)
            for (double pickup : {byMethod, 1.0, 1.5, 3.0}) {
                SCOPED_TRACE("variant " + std::to_string(n) + ", set " + std::to_string(set) + ", pickup " +
                             std::to_string(pickup));
                const CascadeZone zone = cascadeZone(d, set, pickup);
                // One crossing is expected because set 1's current falls along the line to 0 and
                // set 2's rises from 0. The assertion must stop the test here, since front() on an
                // empty vector is undefined.
                ASSERT_EQ(zone.boundaries.size(), 1u);
                const double at = zone.boundaries.front();
                EXPECT_NEAR(setCurrentAlongLine(d, set, at), pickup, 1e-3 * pickup);
                // Set 1's zone lies at bus "Б", set 2's at bus "А".
                EXPECT_NEAR(zone.share, set == 1 ? 1 - at : at, 1e-12);
            }
    }
}

TEST(CascadeZone, OfSetTwoNearBusAFollowsTheSteepRiseOfItsCurrent)
{
    // Between K1 and K2 set 2 measures x · Unom / (sqrt3 · (Xs + 0.75 · x · L)):
    // solved for the pickup by hand.
    const NetworkData d = variant(0);
    const double p = 1.2 * d.Iload / 0.85;
    const double s3 = std::sqrt(3.0);
    // From x · Unom = p · sqrt3 · (Xs + 0.75 · x · L), solved for x. With p = 0.1228 this gives
    // 0.468 / 101.2 = 0.0046, so the crossing falls in the fifth of the scan's thousand steps.
    const double byHand = p * s3 * d.Xs / (d.Unom - 0.75 * p * s3 * d.L);
    EXPECT_NEAR(cascadeZone(d, 2, p).share, byHand, 1e-9);
    EXPECT_LT(byHand, 0.005); // under half a per cent of the line
}

struct ZoneCase {
    std::string name;
    // A plain function pointer, so the curves in the table must be lambdas without captures.
    double (*current)(double x);
    double pickup;
    double share;
};

class GivenCurve : public ::testing::TestWithParam<ZoneCase> {};

TEST_P(GivenCurve, ShareOfTheLineBelowThePickup)
{
    const ZoneCase &c = GetParam();
    EXPECT_NEAR(cascadeZone(c.current, c.pickup).share, c.share, 1e-12);
}

// The falling curve meets 1.0 at x = 0.75 and leaves the last quarter below. The one with two ends
// meets 0.5 at 0.25 and 0.75, so two separate quarters add up to 0.5. The constant curves have no
// crossing, and their share rests on the state at x = 0 alone.
INSTANTIATE_TEST_SUITE_P(
    Curves, GivenCurve,
    ::testing::Values(ZoneCase{"falling", [](double x) { return 4 * (1 - x); }, 1.0, 0.25},
                      ZoneCase{"rising", [](double x) { return 10 * x * x; }, 0.1, 0.1},
                      ZoneCase{"allAbove", [](double) { return 2.0; }, 1.0, 0.0},
                      ZoneCase{"allBelow", [](double x) { return 0.5 - 0.2 * x; }, 1.0, 1.0},
                      // a current equal to the pickup acts
                      ZoneCase{"equalActs", [](double) { return 1.0; }, 1.0, 0.0},
                      // below at both ends, above in the middle
                      ZoneCase{"twoEnds", [](double x) { return 1 - std::abs(2 * x - 1); }, 0.5, 0.5}),
    [](const auto &info) { return info.param.name; });

TEST(DifferentialVariants, TheDialogsTexts)
{
    // The fields are C strings, so the characters are compared and not the pointers; a row must
    // keep its comma and its number of digits.
    EXPECT_STREQ(VariantTable.at(0).unom, "110");
    EXPECT_STREQ(VariantTable.at(0).iload, "0,087");
    EXPECT_STREQ(VariantTable.at(8).xs, "3");
}

} // namespace
} // namespace parvel
