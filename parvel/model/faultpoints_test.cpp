// The fault point rules in measurement mode: which row applies for which
// switch positions (K1: which breaker symbols), and what the six displays show.

#include "modeltestkit.h"

namespace parvel {
namespace {

using testkit::Texts;

// One row: a fault of one kind at one point, applied with the switches in a given position. The
// string has one character per breaker from Q1 to Q5: 1 for on, 0 for off, n for a raised switch
// that is neither.
struct FaultCase {
    const char *name;
    int point;
    FaultKind kind;
    const char *switches; // see ModelTest::setSwitches
    Texts shown;          // TOK1, TOK2, TokQ1 … TokQ4
};

// The fixture is already a gtest test class, so the parameter comes in through the interface;
// TestWithParam would bring in a second test base.
class FaultRows : public testkit::ModelTest, public ::testing::WithParamInterface<FaultCase> {};

TEST_P(FaultRows, FirstMatchingRowSetsTheDisplays)
{
    const FaultCase &c = GetParam();
    acceptVariant();
    // The kind has to be set before the fault, because a standing fault locks the other kind. The
    // switches also come first, since their positions decide the row.
    model.setFaultKind(c.kind);
    setSwitches(c.switches);
    model.applyFault(c.point);
    // The comparison is on exact text, so "0" and " 0,000" are different results: the first is a
    // bare zero, the second a zero in F's fixed form.
    EXPECT_EQ(displays(), c.shown);
    EXPECT_EQ(st().FaultPoint, c.point);
}

constexpr auto k3 = FaultKind::ThreePhase;
constexpr auto k2 = FaultKind::TwoPhase;

// With everything closed, K2 gives set 1 the difference 4.558 − 0.696 = 3.862. Set 2 gets twice
// the far current, doubled before rounding: 2 · 0.6956 = 1.391, not 1.392. K4 to K6 mirror K1 to
// K3 with Q1 and Q2 exchanged. With one line's breaker at bus "А" off, the fault is fed the long
// way round: K1 then shows Ik(0.8) = 1.375 and K2 Ik(0.6) = 1.804, and set 2 twice that. The row
// numbers in the names become part of the test names.
INSTANTIATE_TEST_SUITE_P(
    Variant0, FaultRows,
    ::testing::Values(
        // All breakers closed: the currents a student measures first.
        FaultCase{"K1_AllClosed", 1, k3, "11111", {"28,868", " 0,000", "28,868", "0", "0", "0"}},
        FaultCase{"K2_AllClosed", 2, k3, "11111", {" 3,862", " 1,391", " 4,558", " 0,696", " 0,696", " 0,696"}},
        FaultCase{"K3_AllClosed", 3, k3, "11111", {" 0,000", " 5,249", " 2,624", " 2,624", " 2,624", " 2,624"}},
        FaultCase{"K4_AllClosed", 4, k3, "11111", {"28,868", " 0,000", " 0,000", "28,868", " 0,000", " 0,000"}},
        FaultCase{"K5_AllClosed", 5, k3, "11111", {" 3,862", " 1,391", " 0,696", " 4,558", " 0,696", " 0,696"}},
        FaultCase{"K6_AllClosed", 6, k3, "11111", {" 0,000", " 5,249", " 2,624", " 2,624", " 2,624", " 2,624"}},
        FaultCase{"K7_AllClosed", 7, k3, "11111", {" 0,000", " 0,000", " 1,312", " 1,312", " 1,312", " 1,312"}},
        FaultCase{"K7_LoadOpen", 7, k3, "11110", {" 0,000", " 0,000", " 1,312", " 1,312", " 1,312", " 1,312"}},
        FaultCase{"K1_TwoPhase", 1, k2, "11111", {"25,000", " 0,000", "25,000", "0", "0", "0"}},
        // K1 looks at the symbols.
        FaultCase{"K1_Row2_Q3Open", 1, k3, "01011", {" 0,000", " 0,000", "0", "0", "0", "0"}},
        FaultCase{"K1_Row3_Q1Open", 1, k3, "01111", {" 1,375", " 2,749", "0", " 1,375", " 1,375", " 1,375"}},
        // The others look at the switches.
        FaultCase{"K2_Row1", 2, k3, "00111", {" 0,000", " 0,000", " 0,000", " 0,000", " 0,000", " 0,000"}},
        FaultCase{"K2_Row2_Q4None", 2, k3, "111n1", {" 4,811", " 0,000", " 4,811", "0", "0", "0"}},
        FaultCase{"K2_Row3_Q1Off", 2, k3, "01111", {" 1,804", " 3,608", "0", " 1,804", " 1,804", " 1,804"}},
        FaultCase{"K2_Row5_Q1None", 2, k3, "n0111", {"0", "0", "0", "0", "0", "0"}},
        FaultCase{"K3_Row1", 3, k3, "00011", {" 0,000", " 0,000", " 0,000", " 0,000", " 0,000", " 0,000"}},
        FaultCase{"K3_Row2", 3, k3, "11011", {" 2,624", " 0,000", " 2,624", " 0,000", " 0,000", " 0,000"}},
        FaultCase{"K3_Row3", 3, k3, "01111", {" 2,624", " 5,249", " 0,000", " 2,624", " 2,624", " 2,624"}},
        FaultCase{"K4_Row1", 4, k3, "00111", {" 0,000", " 0,000", " 0,000", " 0,000", " 0,000", " 0,000"}},
        FaultCase{"K4_Row2", 4, k3, "01111", {"28,868", " 0,000", " 0,000", "28,868", " 0,000", " 0,000"}},
        FaultCase{"K4_Row3", 4, k3, "10111", {" 1,375", " 2,749", " 1,375", " 0,000", " 1,375", " 1,375"}},
        FaultCase{"K5_Row2", 5, k3, "11101", {" 4,811", " 0,000", "0", " 4,811", "0", "0"}},
        FaultCase{"K5_Row3", 5, k3, "10111", {" 1,804", " 3,608", " 1,804", "0", " 1,804", " 1,804"}},
        FaultCase{"K6_Row2", 6, k3, "11101", {" 2,624", " 0,000", " 0,000", " 2,624", " 0,000", " 0,000"}},
        FaultCase{"K6_Row3", 6, k3, "10111", {" 2,624", " 5,249", " 2,624", " 0,000", " 2,624", " 2,624"}},
        FaultCase{"K7_Row3", 7, k3, "11100", {" 2,624", " 2,624", " 2,624", " 0,000", " 2,624", " 0,000"}},
        FaultCase{"K7_Row4", 7, k3, "01011", {" 2,624", " 2,624", " 0,000", " 2,624", " 0,000", " 2,624"}},
        // A raised switch is neither on nor off, and the points word their
        // conditions differently: the same switches, different rows.
        FaultCase{"K5_Row1_Q1None", 5, k3, "n0111", {" 0,000", " 0,000", " 0,000", " 0,000", " 0,000", " 0,000"}},
        FaultCase{"K6_Row5_Q1None", 6, k3, "n0111", {"0", "0", "0", "0", "0", "0"}},
        FaultCase{"K6_Row3_Q2None", 6, k3, "1n111", {" 2,624", " 5,249", " 2,624", " 0,000", " 2,624", " 2,624"}},
        FaultCase{"K3_Row5_Q3None", 3, k3, "11n11", {"0,087", "0,087", "0", "0,087", "0", "0,087"}},
        FaultCase{"K7_Row2_Q1None", 7, k3, "n1001", {" 0,000", " 0,000", " 0,000", " 0,000", " 0,000", " 0,000"}}),
    [](const auto &info) { return std::string(info.param.name); });

using FaultPanel = testkit::ModelTest;

// Brings the model to a state where the displays hold the load current, then applies K7 again with
// Q3 and Q4 raised. The fault must register and yet leave both the texts and the working currents
// as they were.
TEST_F(FaultPanel, UnchangedRowKeepsDisplaysAndWorkingCurrents)
{
    acceptVariant();
    closeAll();
    model.applyFault(7);  // row 5: Iw1 = Iw2 = Iext
    model.openBreaker(5); // clears K7
    model.closeBreaker(5);
    // Q3 and Q4 raised to None: the close handlers leave line 2's load flow.
    model.closeBreaker(3);
    model.closeBreaker(4);
    const Texts before = displays();
    // Asserted, because the later comparison would prove little from another starting state. The
    // inner parentheses keep the preprocessor from splitting the braced list at its commas.
    ASSERT_EQ(before, (Texts{"0,087", "0,087", "0", "0,087", "0", "0,087"}));
    // Copied as numbers before the second fault, since the display texts alone would not reveal a
    // change in them.
    const double iw1 = st().Iw1, iw2 = st().Iw2;

    model.applyFault(7); // K7 row 6
    EXPECT_EQ(displays(), before);
    EXPECT_EQ(st().Iw1, iw1);
    EXPECT_EQ(st().Iw2, iw2);
    EXPECT_EQ(st().FaultPoint, 7);
}

TEST_F(FaultPanel, K7WithLoadEndBreakersOffChangesNoDisplay)
{
    acceptVariant();
    closeAll();
    model.openBreaker(3);
    model.openBreaker(4);
    // Taken after both breakers are open, so a difference can come only from the fault.
    const Texts before = displays();
    model.applyFault(7);
    EXPECT_EQ(displays(), before);
}

// Follows one fault from applying to clearing. While it stands, the panel is disabled, its button
// stays down and only its own kind remains enabled; clearing it must undo each of these locks.
TEST_F(FaultPanel, FaultLocksPanelAndTheOtherKindUntilCleared)
{
    acceptVariant();
    closeAll();
    model.applyFault(2);
    EXPECT_FALSE(st().faultPanelEnabled);
    EXPECT_TRUE(st().threePhaseEnabled);
    EXPECT_FALSE(st().twoPhaseEnabled);
    EXPECT_EQ(st().faultButtonDown, 2);

    // The request must be refused by the model itself, so the kind is read back and not just the
    // enabled flag.
    model.setFaultKind(FaultKind::TwoPhase);
    EXPECT_EQ(st().FaultKind, FaultKind::ThreePhase);
    const Texts before = displays();
    model.applyFault(5); // a disabled panel delivers no clicks
    EXPECT_EQ(st().FaultPoint, 2);
    EXPECT_EQ(displays(), before);

    model.openBreaker(1);
    model.openBreaker(3); // Q1 open: the fault loses its supply
    EXPECT_EQ(st().FaultPoint, 0);
    EXPECT_TRUE(st().faultPanelEnabled);
    EXPECT_TRUE(st().twoPhaseEnabled);
    EXPECT_EQ(st().faultButtonDown, 0);
    // The same call that was refused above now has to take effect.
    model.setFaultKind(FaultKind::TwoPhase);
    EXPECT_EQ(st().FaultKind, FaultKind::TwoPhase);
}

// The mirror of the lock above: with a two-phase fault standing, it is the three-phase choice that
// is disabled.
TEST_F(FaultPanel, TwoPhaseLocksThreePhase)
{
    acceptVariant();
    model.setFaultKind(FaultKind::TwoPhase);
    closeAll();
    model.applyFault(3);
    EXPECT_FALSE(st().threePhaseEnabled);
    EXPECT_TRUE(st().twoPhaseEnabled);
    // The root of three cancels, which leaves 110 / (2.2 + 0.4 · 55) = 110 / 24.2 = 4.545.
    EXPECT_EQ(text(Display::TOK2), " 4,545"); // 2·√3/2·Ik(0.4)
}

// Hovering moves only previewPoint; FaultPoint has to stay 0 until applyFault is called.
TEST_F(FaultPanel, HoverPreviewNeverAppliesAFault)
{
    acceptVariant();
    model.hoverFaultButton(4);
    EXPECT_EQ(st().previewPoint, 4);
    EXPECT_EQ(st().FaultPoint, 0);
    model.hoverBackground();
    EXPECT_EQ(st().previewPoint, 0);
    // There are seven fault points, so 12 names none of them and the preview stays at 0.
    model.hoverFaultButton(12);
    EXPECT_EQ(st().previewPoint, 0);
}

// "0,0" passes the variant check as a reactance: the display must still be
// readable text, never "inf" or "nan".
TEST_F(FaultPanel, ZeroSystemReactanceShowsAnUnboundedCurrent)
{
    // With Xs = 0 a fault at K1 has no reactance in its near path, so that current is infinite.
    // The far path's share there is 0, so set 2 still reads zero and the difference for set 1
    // stays infinite, not undefined.
    acceptVariant({110, 0, 55, 0.087});
    closeAll();
    model.applyFault(1);
    EXPECT_EQ(displays(), (Texts{"∞", " 0,000", "∞", "0", "0", "0"}));
}

// With Xs and L both zero, the current in each of the four breakers is infinite at K7. The sets
// show differences, and infinity minus infinity is NaN, which the displays write as a dash.
TEST_F(FaultPanel, NoReactanceAtAllLeavesDifferencesUndefined)
{
    acceptVariant({110, 0, 0, 0.087});
    closeAll();
    model.applyFault(7);
    EXPECT_EQ(displays(), (Texts{"—", "—", "∞", "∞", "∞", "∞"}));
}

} // namespace
} // namespace parvel
