#include "directionalmethod.h"
#include "testdata.h"
#include "ringvariants.h"

#include <gtest/gtest.h>

using namespace kestrum;
using namespace kestrum::testing;

namespace {

TEST(VariantTable, StoresTheDialogsTexts)
{
    const RingState s = variantState(7);
    EXPECT_DOUBLE_EQ(s.Unom, 10.5);
    EXPECT_DOUBLE_EQ(s.Xs, 2.6);
    EXPECT_DOUBLE_EQ(s.L1, 24);
    EXPECT_DOUBLE_EQ(s.L2, 18);
    EXPECT_DOUBLE_EQ(s.L3, 16);
    EXPECT_DOUBLE_EQ(s.I1, 0.06);
    EXPECT_DOUBLE_EQ(s.T1, 0.5);
    EXPECT_DOUBLE_EQ(s.I2, 0.025);
    EXPECT_DOUBLE_EQ(s.T2, 1.0);
    EXPECT_THROW(variantState(10), std::out_of_range);
}

TEST(SettingMethod, WorkingCurrentsOfTheThreeRingStates)
{
    const WorkingCurrents w = workingCurrents(variantState(0));
    EXPECT_EQ(Texts(w.allClosed), (std::array<std::string, 8>{" 0,034", "-0,034", "-0,006", " 0,006", "-0,042",
                                                               " 0,042", " 0,040", " 0,036"}));
    EXPECT_EQ(Texts(w.q1Open), (std::array<std::string, 8>{" 0,000", " 0,000", "-0,040", " 0,040", "-0,076",
                                                            " 0,076", " 0,040", " 0,036"}));
    EXPECT_EQ(Texts(w.q6Open), (std::array<std::string, 8>{" 0,076", "-0,076", " 0,036", "-0,036", " 0,000",
                                                            " 0,000", " 0,040", " 0,036"}));
    EXPECT_EQ(Texts(w.maximum), (std::array<std::string, 8>{" 0,076", " 0,076", " 0,040", " 0,040", " 0,076",
                                                             " 0,076", " 0,040", " 0,036"}));
}

TEST(SettingMethod, PickupFollowsTheCoefficients)
{
    EXPECT_DOUBLE_EQ(pickupByMethod(0.076, {1.2, 1.5, 0.85, 0.5}), 1.2 * 1.5 * 0.076 / 0.85);
    EXPECT_DOUBLE_EQ(pickupByMethod(0.1, {1.1, 1.0, 0.8, 0.5}), 0.1375);
}

struct GradingRow {
    std::string name;
    double t1, t2, dt;
    std::array<double, 8> expected;
};

class Grading : public ::testing::TestWithParam<GradingRow> {};

TEST_P(Grading, EachLineRelayIsOneStepAboveWhatLiesBeyondItsFarBus)
{
    const GradingRow &row = GetParam();
    RingState s = Variant0();
    s.T1 = row.t1;
    s.T2 = row.t2;
    const auto t = gradedDelays(s, row.dt);
    for (int n = 1; n <= kRelayCount; ++n)
        EXPECT_DOUBLE_EQ(t[n], row.expected[static_cast<std::size_t>(n - 1)]) << "relay " << n;
}

INSTANTIATE_TEST_SUITE_P(
    Feeders, Grading,
    ::testing::Values(
        // relay 5 and 2 start at the source bus; 3 after max(5, Н2), 1 after max(3, Н1) ...
        GradingRow{"variant0", 1.5, 0.5, 0.5, {2.0, 0.5, 1.0, 2.0, 0.5, 2.5, 1.5, 0.5}},
        GradingRow{"slowFeeder2", 0.5, 2.0, 0.5, {3.0, 0.5, 2.5, 1.0, 0.5, 2.5, 0.5, 2.0}},
        GradingRow{"fastFeeders", 0.0, 0.0, 0.3, {0.9, 0.3, 0.6, 0.6, 0.3, 0.9, 0.0, 0.0}}),
    RowName<GradingRow>);

TEST(SettingMethod, DirectionalElementWhereTheDelayAloneIsNotSelective)
{
    const RingState s = variantState(0);
    const auto t = gradedDelays(s, 0.5);
    struct Expect {
        int relay;
        bool needed;
        int conflictRelay;
        int conflictPoint;
        std::size_t towardsBus;
    };
    // Relay 4 sees K5, K6 (Q6 open) and K8 towards bus C, but at 2,0 s it is
    // a full step behind relays 5 and 8 there.
    for (const Expect &e : {Expect{1, false, 0, 0, 0}, Expect{2, true, 3, 3, 6}, Expect{3, true, 7, 7, 3},
                            Expect{4, false, 0, 0, 3}, Expect{5, true, 4, 2, 6}, Expect{6, false, 0, 0, 0}}) {
        const DirectionalNeed need = directionalNeed(s, e.relay, t, 0.5);
        EXPECT_EQ(need.needed, e.needed) << "relay " << e.relay;
        EXPECT_EQ(need.conflictRelay, e.conflictRelay) << "relay " << e.relay;
        EXPECT_EQ(need.conflictCase.point, e.needed ? e.conflictPoint : kNoFault) << "relay " << e.relay;
        EXPECT_EQ(need.towardsBus.size(), e.towardsBus) << "relay " << e.relay;
    }
}

TEST(SettingMethod, NoDirectionalElementOnceTheDelaysAreFarEnoughApart)
{
    const RingState s = variantState(0);
    auto t = gradedDelays(s, 0.5);
    t[3] = 5.0; // slower than everything at bus B by more than a step
    EXPECT_FALSE(directionalNeed(s, 3, t, 0.5).needed);
    t[3] = 2.0; // exactly t7 + Δt: still selective
    EXPECT_FALSE(directionalNeed(s, 3, t, 0.5).needed);
    t[3] = 1.99;
    EXPECT_TRUE(directionalNeed(s, 3, t, 0.5).needed);
}

TEST(SettingMethod, ZoneMinimumIsTheTwoPhaseFarEndFault)
{
    const RingState s = variantState(0);
    // Relay 1 sees K2 in the closed ring; relay 2 sees K1 only once Q1 is open.
    const ZoneMinimum r1 = zoneMinimumCurrent(s, 1);
    EXPECT_EQ(r1.where.point, 2);
    EXPECT_EQ(r1.where.openBreaker, 0);
    EXPECT_DOUBLE_EQ(r1.current, computeFaultCurrents([&] {
                                     RingState c = s;
                                     c.QClosed.fill(true);
                                     return c;
                                 }(), 2, FaultKind::TwoPhase)[1]);
    const ZoneMinimum r2 = zoneMinimumCurrent(s, 2);
    EXPECT_EQ(r2.where.point, 1);
    EXPECT_EQ(r2.where.openBreaker, 1);
    EXPECT_EQ(common::formatCurrent(r2.current), " 0,199"); // √3/2 of 0,230
    const ZoneMinimum r8 = zoneMinimumCurrent(s, 8);
    EXPECT_EQ(r8.where.point, 8);
    EXPECT_GT(r8.current, 0);
    EXPECT_DOUBLE_EQ(sensitivity(0.3, 0.2), 1.5);
    EXPECT_DOUBLE_EQ(sensitivity(0.3, 0.0), 0.0);
}

} // namespace
