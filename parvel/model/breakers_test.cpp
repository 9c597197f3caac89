// Closing and opening the five breakers: symbols, lamps, load flows, the
// recomputation of an applied fault and its clearing.

#include "modeltestkit.h"

namespace parvel {
namespace {

using testkit::kLine1Load;
using testkit::kLine2Load;
using testkit::Texts;

using Breakers = testkit::ModelTest;

TEST_F(Breakers, VariantShowsEveryBreakerOpenBySymbolLampAndSwitch)
{
    EXPECT_EQ(st().QStatus[1], BreakerStatus::Unset);
    acceptVariant();
    for (int n = 1; n <= kBreakerCount; ++n) {
        EXPECT_EQ(st().QStatus[n], BreakerStatus::Open);
        EXPECT_EQ(st().QCommand[n], BreakerCommand::Off);
        EXPECT_TRUE(st().openLampLit[n]);
    }
    EXPECT_EQ(st().Unom, 110);
    EXPECT_EQ(st().Iload, 0.087);
}

TEST_F(Breakers, ClosingAllInOrderEndsWithHalfTheLoadOnEachAmmeter)
{
    acceptVariant();
    // Distinct texts first, so every step shows whether it wrote or kept.
    closeAll();
    model.applyFault(7);
    model.openBreaker(1);
    model.openBreaker(2);
    model.openBreaker(3);
    model.openBreaker(4);
    model.openBreaker(5);
    ASSERT_EQ(st().FaultPoint, 0);
    model.applyFault(7); // all off: row 1
    ASSERT_EQ(displays(), (Texts{" 0,000", " 0,000", " 0,000", " 0,000", " 0,000", " 0,000"}));

    model.closeBreaker(1); // ZeroAll
    EXPECT_EQ(displays(), (Texts{"0", "0", "0", "0", "0", "0"}));
    model.closeBreaker(2); // ZeroBreakers
    model.closeBreaker(3); // ZeroAll
    model.closeBreaker(4); // keeps
    EXPECT_EQ(displays(), (Texts{"0", "0", "0", "0", "0", "0"}));
    model.closeBreaker(5); // the four ammeters only
    EXPECT_EQ(displays(), (Texts{"0", "0", "0,0435", "0,0435", "0,0435", "0,0435"}));
}

TEST_F(Breakers, CloseOfQ2WritesOnlyTheAmmeters)
{
    acceptVariant();
    model.applyFault(4); // all off: every display F(0)
    model.closeBreaker(2);
    EXPECT_EQ(displays(), (Texts{" 0,000", " 0,000", "0", "0", "0", "0"}));
}

TEST_F(Breakers, ClickingTheDownButtonRaisesItAndRunsTheHandlerAgain)
{
    acceptVariant();
    closeAll();
    model.applyFault(7);   // displays Iext
    model.closeBreaker(1); // already down: comes up
    EXPECT_EQ(st().QCommand[1], BreakerCommand::None);
    EXPECT_EQ(st().QStatus[1], BreakerStatus::Closed);
    EXPECT_TRUE(st().closeLampLit[1]);
    // The close rule ran and, as always, ignored the applied fault.
    EXPECT_EQ(displays(), (Texts{"0", "0", "0,0435", "0,0435", "0,0435", "0,0435"}));
    EXPECT_EQ(st().FaultPoint, 7);

    model.openBreaker(2);
    model.openBreaker(2);
    EXPECT_EQ(st().QCommand[2], BreakerCommand::None);
    EXPECT_EQ(st().QStatus[2], BreakerStatus::Open);
    EXPECT_FALSE(st().closeLampLit[2]);
    EXPECT_TRUE(st().openLampLit[2]);
}

TEST_F(Breakers, ClosingQ5UnderALineFaultChangesOnlyQ5)
{
    acceptVariant();
    setSwitches("11110");
    model.applyFault(3);
    const Texts before = displays();
    model.closeBreaker(5);
    EXPECT_EQ(displays(), before);
    EXPECT_EQ(st().QStatus[5], BreakerStatus::Closed);
    EXPECT_TRUE(st().closeLampLit[5]);
    EXPECT_FALSE(st().openLampLit[5]);
}

struct ClosingCase {
    const char *name;
    std::vector<int> clicks; // n > 0: "В" of Qn; k < 0: fault button "K|k|"
    Texts shown;
};

class Closings : public testkit::ModelTest, public ::testing::WithParamInterface<ClosingCase> {};

// The close handlers of Q1/Q3 and of Q2/Q4 test different things; a fault
// in between gives texts that show whether the last close wrote or kept.
TEST_P(Closings, LastCloseWritesItsPatternOrKeeps)
{
    acceptVariant();
    for (int click : GetParam().clicks) {
        if (click > 0)
            model.closeBreaker(click);
        else
            model.applyFault(-click);
    }
    EXPECT_EQ(displays(), GetParam().shown);
}

const Texts kLine1LoadS{"0,087", "0,087", "0,087", "0", "0,087", "0"};
const Texts kLine2LoadS{"0,087", "0,087", "0", "0,087", "0", "0,087"};
const Texts kBothLoad{"0", "0", "0,0435", "0,0435", "0,0435", "0,0435"};

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Variant0, Closings,
    ::testing::Values(
        ClosingCase{"Q4CompletesLine2", {5, 2, 4}, kLine2LoadS},
        ClosingCase{"Q2CompletesLine2", {5, 4, 2}, kLine2LoadS},
        ClosingCase{"Q1BesideLine2Keeps", {5, 2, 4, 1}, kLine2LoadS},
        ClosingCase{"Q3CompletesBothLines", {5, 2, 4, 1, 3}, kBothLoad},
        ClosingCase{"Q2LastOfBothLines", {5, 1, 3, 4, 2}, kBothLoad},
        // Q4 with Q2 off shows line 1's load once line 1 is complete.
        ClosingCase{"Q4WithLine1Complete", {1, 3, 5, -7, 4}, kLine1LoadS},
        ClosingCase{"Q4WithoutLoadZeroesAmmeters", {-7, 4}, {" 0,000", " 0,000", "0", "0", "0", "0"}},
        ClosingCase{"Q1WithoutPartnerZeroesAll", {-7, 1}, {"0", "0", "0", "0", "0", "0"}},
        // K7 row 4 texts: the close of Q3 neither reads the fault nor writes.
        ClosingCase{"Q3WithoutLoadBesideLine2Keeps", {2, 4, 1, -7, 3},
                    {" 2,624", " 2,624", " 0,000", " 2,624", " 0,000", " 2,624"}},
        ClosingCase{"Q5LastWithLine1", {1, 3, 5}, kLine1LoadS},
        ClosingCase{"Q5LastWithLine2", {2, 4, 5}, kLine2LoadS},
        // K7 row 5 before: Q5 writes the ammeters and leaves both sets.
        ClosingCase{"Q5WithBothLinesKeepsTheSets", {1, 2, 3, 4, -7, 5},
                    {" 0,000", " 0,000", "0,0435", "0,0435", "0,0435", "0,0435"}}),
    [](const auto &info) { return std::string(info.param.name); });
// clang-format on

struct OpeningCase {
    const char *name;
    int point;
    std::vector<int> opened; // "О" clicked in this order, all closed before
    Texts shown;
    int faultLeft;
};

class Openings : public testkit::ModelTest, public ::testing::WithParamInterface<OpeningCase> {};

TEST_P(Openings, RecomputeOrClearTheAppliedFault)
{
    const OpeningCase &c = GetParam();
    acceptVariant();
    closeAll();
    model.applyFault(c.point);
    for (int n : c.opened)
        model.openBreaker(n);
    EXPECT_EQ(displays(), c.shown);
    EXPECT_EQ(st().FaultPoint, c.faultLeft);
    EXPECT_EQ(st().faultPanelEnabled, c.faultLeft == 0);
}


INSTANTIATE_TEST_SUITE_P(
    Variant0, Openings,
    ::testing::Values(
        // Back-fed over the healthy line.
        OpeningCase{"K1_Q1", 1, {1}, {" 1,375", " 2,749", "0", " 1,375", " 1,375", " 1,375"}, 1},
        OpeningCase{"K2_Q1", 2, {1}, {" 1,804", " 3,608", "0", " 1,804", " 1,804", " 1,804"}, 2},
        OpeningCase{"K3_Q1_AmmetersKept", 3, {1}, {" 2,624", " 5,249", " 2,624", " 2,624", " 2,624", " 2,624"}, 3},
        OpeningCase{"K4_Q2", 4, {2}, {" 1,375", " 2,749", " 1,375", "0", " 1,375", " 1,375"}, 4},
        OpeningCase{"K5_Q2", 5, {2}, {" 1,804", " 3,608", " 1,804", "0", " 1,804", " 1,804"}, 5},
        OpeningCase{"K6_Q2", 6, {2}, {" 2,624", " 5,249", " 2,624", "0", " 2,624", " 2,624"}, 6},
        // Fed from bus "А" only.
        OpeningCase{"K1_Q3", 1, {3}, {"28,868", " 0,000", "28,868", "0", "0", "0"}, 1},
        OpeningCase{"K6_Q4", 6, {4}, {" 2,624", " 0,000", " 0,000", " 2,624", "0", "0"}, 6},
        // A breaker of the other line.
        OpeningCase{"K4_Q1_AmmetersKept", 4, {1}, {"28,868", " 0,000", " 0,000", "28,868", " 0,000", " 0,000"}, 4},
        OpeningCase{"K5_Q3", 5, {3}, {" 4,811", " 0,000", "0", " 4,811", "0", "0"}, 5},
        OpeningCase{"K2_Q2", 2, {2}, {" 4,811", " 0,000", " 4,811", "0", "0", "0"}, 2},
        OpeningCase{"K3_Q4", 3, {4}, {" 2,624", " 0,000", " 2,624", "0", "0", "0"}, 3},
        // Both ends open: cleared, the load flows over the other line.
        OpeningCase{"K1_Q1_Q3", 1, {1, 3}, kLine2Load, 0},
        OpeningCase{"K1_Q3_Q1", 1, {3, 1}, kLine2Load, 0},
        OpeningCase{"K4_Q2_Q4", 4, {2, 4}, kLine1Load, 0},
        OpeningCase{"K6_Q4_Q2", 6, {4, 2}, kLine1Load, 0},
        // Cleared through the other line's breakers.
        OpeningCase{"K5_Q1_Q2", 5, {1, 2}, {"0", "0", "0", "0", "0", "0"}, 0},
        // K7 is beyond Q5: the line breakers never clear it.
        OpeningCase{"K7_Q1", 7, {1}, kLine2Load, 7},
        OpeningCase{"K7_Q1_Q2_Q3_Q4", 7, {1, 2, 3, 4}, {"0", "0", "0", "0", "0", "0"}, 7},
        OpeningCase{"K7_Q5", 7, {5}, {"0", "0", "0", "0", "0", "0"}, 0}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(Breakers, OpeningQ3KeepsAFaultThatQ1StillFeeds)
{
    acceptVariant();
    setSwitches("10111"); // Q2 open
    model.applyFault(2);
    model.openBreaker(3);
    EXPECT_EQ(st().FaultPoint, 2);
    EXPECT_EQ(text(Display::TOK1), " 4,811");
    EXPECT_EQ(text(Display::TokQ1), " 4,811");
    model.openBreaker(1);
    EXPECT_EQ(st().FaultPoint, 0);
}

TEST_F(Breakers, ClearedLineFaultRaisesOnlyItsLinesButtons)
{
    acceptVariant();
    closeAll();
    model.applyFault(3);
    model.openBreaker(1);
    model.openBreaker(3);
    EXPECT_EQ(st().faultButtonDown, 0);
    EXPECT_TRUE(st().faultPanelEnabled);
    EXPECT_TRUE(st().threePhaseEnabled);
    EXPECT_TRUE(st().twoPhaseEnabled);
}

TEST_F(Breakers, OpeningQ2WithQ1SwitchRaisedKeepsTheDisplays)
{
    acceptVariant();
    closeAll();
    model.closeBreaker(1); // None; LoadBoth
    const Texts before = displays();
    model.openBreaker(2);
    EXPECT_EQ(displays(), before);
    model.openBreaker(4);
    EXPECT_EQ(displays(), before);
}

TEST_F(Breakers, OpeningQ2WithLine1InServiceShowsItsLoad)
{
    acceptVariant();
    closeAll();
    model.openBreaker(2);
    EXPECT_EQ(displays(), kLine1Load);
}

} // namespace
} // namespace parvel
