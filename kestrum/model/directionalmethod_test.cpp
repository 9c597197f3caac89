#include "directionalmethod.h"
#include "modeltestkit.h"
#include "ringvariants.h"

#include <gtest/gtest.h>

using namespace kestrum;
using namespace kestrum::testkit;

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
    // Relays 2 and 5 carry load only towards their buses; relays 3 and 4
    // each way, depending on which end of the ring is open.
    EXPECT_EQ(Texts(w.tripping), (std::array<std::string, 8>{" 0,076", " 0,000", " 0,036", " 0,040", " 0,000",
                                                             " 0,076", " 0,040", " 0,036"}));
    EXPECT_EQ(Texts(w.reverse), (std::array<std::string, 8>{" 0,000", " 0,076", " 0,040", " 0,036", " 0,076",
                                                            " 0,000", " 0,000", " 0,000"}));
}

TEST(SettingMethod, PickupFollowsTheCoefficients)
{
    EXPECT_DOUBLE_EQ(pickupByMethod(0.076, {1.2, 1.5, 0.85, 0.5}), 1.2 * 1.5 * 0.076 / 0.85);
    EXPECT_DOUBLE_EQ(pickupByMethod(0.1, {1.1, 1.0, 0.8, 0.5}), 0.1375);
    // No self-start or reset factor where the load never starts the relay.
    EXPECT_DOUBLE_EQ(leastDirectionalPickup(0.034, {1.2, 1.5, 0.85, 0.5}), 1.2 * 0.034);
}

// The counter-graded delays of variant 0 with Δt = 0,5 s (relays 1 … 8).
OneBased<double, kRelayCount> gradedVariant0()
{
    OneBased<double, kRelayCount> t;
    const double delays[] = {2.0, 0.5, 1.0, 2.0, 0.5, 2.5, 1.5, 0.5};
    for (int n = 1; n <= kRelayCount; ++n)
        t[n] = delays[n - 1];
    return t;
}

TEST(SettingMethod, DirectionalElementWhereTheDelayAloneIsNotSelective)
{
    const RingState s = variantState(0);
    const auto t = gradedVariant0();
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
    auto t = gradedVariant0();
    t[3] = 5.0; // slower than everything at bus B by more than a step
    EXPECT_FALSE(directionalNeed(s, 3, t, 0.5).needed);
    t[3] = 2.0; // exactly t7 + Δt: still selective
    EXPECT_FALSE(directionalNeed(s, 3, t, 0.5).needed);
    t[3] = 1.99;
    EXPECT_TRUE(directionalNeed(s, 3, t, 0.5).needed);
}

} // namespace
