#include "differentialmethod.h"

#include "linevariants.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <string>

namespace parvel {
namespace {

TEST(DifferentialMethod, PickupIsTheLargerOfUnbalanceAndLoad)
{
    EXPECT_DOUBLE_EQ(pickupByMethod(0, 0.087, {1.2, 0.85}), 1.2 * 0.087 / 0.85);
    EXPECT_DOUBLE_EQ(pickupByMethod(1.0, 0.087, {1.2, 0.85}), 1.2);
}

struct ZoneCase {
    std::string name;
    std::array<CurvePoint, 3> curve;
    double pickup;
    double share;
};

class CascadeZone : public ::testing::TestWithParam<ZoneCase> {};

TEST_P(CascadeZone, ShareOfTheLineBelowThePickup)
{
    const ZoneCase &c = GetParam();
    EXPECT_NEAR(cascadeZoneShare(c.curve, c.pickup), c.share, 1e-12);
}

INSTANTIATE_TEST_SUITE_P(
    Curves, CascadeZone,
    ::testing::Values(
        // set 1 of variant 0: 28,868 at bus "А", 3,862 in the middle, 0 at bus "Б"
        ZoneCase{"falling", {{{0, 28.868}, {0.5, 3.862}, {1, 0}}}, 1.0, 0.5 * 1.0 / 3.862},
        // set 2: 0 at bus "А", 1,391 in the middle, 5,249 at bus "Б"
        ZoneCase{"rising", {{{0, 0}, {0.5, 1.391}, {1, 5.249}}}, 1.5, 0.5 + 0.5 * (1.5 - 1.391) / (5.249 - 1.391)},
        ZoneCase{"allAbove", {{{0, 2}, {0.5, 2}, {1, 2}}}, 1.0, 0.0},
        ZoneCase{"allBelow", {{{0, 0.5}, {0.5, 0.2}, {1, 0}}}, 1.0, 1.0},
        // a current equal to the pickup acts
        ZoneCase{"equalActs", {{{0, 1}, {0.5, 1}, {1, 1}}}, 1.0, 0.0}),
    [](const auto &info) { return info.param.name; });

TEST(DifferentialVariants, TheDialogsTexts)
{
    EXPECT_STREQ(VariantTable.at(0).unom, "110");
    EXPECT_STREQ(VariantTable.at(0).iload, "0,087");
    EXPECT_STREQ(VariantTable.at(8).xs, "3");
}

} // namespace
} // namespace parvel
