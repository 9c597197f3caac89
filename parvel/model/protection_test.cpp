// The two protection sets in protection mode: pickup, immediate and delayed
// trips on the virtual clock, arming and reset.

#include "modeltestkit.h"

#include <cmath>
#include <set>

namespace parvel {
namespace {

using testkit::kLine1Load;
using testkit::kLine2Load;
using testkit::Texts;

// Collects positions rather than switch commands, so a breaker opened by protection counts even
// though its switch still stands at On. A set lets tests compare against a literal in any order.
std::set<int> openBreakers(const ParallelLineState &s)
{
    std::set<int> open;
    for (int n = 1; n <= kBreakerCount; ++n)
        if (s.QStatus[n] == BreakerStatus::Open)
            open.insert(n);
    return open;
}

// One fault point under correct settings, described twice: right after the click, and once the
// trip delay has run out.
struct TripCase {
    const char *name;
    int point;
    Texts atClick;
    // The timer that will open the far breaker. At K1, for instance, Q1 opens at the click and
    // timer 2 opens Q3 later; K2 and K5 open both ends at once and need none.
    int timer; // started by the step, 0: none
    std::set<int> openAtClick;
    Texts later; // 600 ms after the click
    std::set<int> openLater;
    SetLamp lamps; // both sets
    bool sbros;
};

class TripSequence : public testkit::ModelTest, public ::testing::WithParamInterface<TripCase> {};

TEST_P(TripSequence, CorrectSettingsClearEveryLineFault)
{
    const TripCase &c = GetParam();
    acceptVariant();
    arm();
    closeAll();
    model.applyFault(c.point);

    EXPECT_EQ(displays(), c.atClick);
    EXPECT_EQ(openBreakers(st()), c.openAtClick);
    EXPECT_EQ(st().RZ[1], c.lamps);
    EXPECT_EQ(st().RZ[2], c.lamps);
    EXPECT_EQ(st().sbrosVisible, c.sbros);
    // Timer numbers start at 1, so a case with 0 matches none of them and demands that all be
    // stopped.
    for (int t = 1; t <= kTripTimerCount; ++t)
        EXPECT_EQ(model.timers().isRunning(t), t == c.timer) << "Timer" << t;

    // Checks both sides of the delay: at 599 ms nothing may have moved, and the next millisecond
    // must bring the trip.
    clock.advance(599);
    EXPECT_EQ(displays(), c.atClick);
    clock.advance(1);
    EXPECT_EQ(displays(), c.later);
    EXPECT_EQ(openBreakers(st()), c.openLater);
    EXPECT_EQ(clock.runningCount(), 0);
    // Opening the second end of a line removes its fault. K7 opens nothing, so it is still
    // applied.
    EXPECT_EQ(st().FaultPoint, c.point == 7 ? 7 : 0);
    // A trip moves the symbol only; the switches stay on.
    for (int n = 1; n <= kBreakerCount; ++n)
        EXPECT_EQ(st().QCommand[n], BreakerCommand::On) << "Q" << n;
    // Ten further delays: a timer that kept repeating would fire again here.
    clock.advance(6000);
    EXPECT_EQ(displays(), c.later);
}

constexpr auto Y = SetLamp::Tripped;

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Variant0, TripSequence,
    ::testing::Values(
        TripCase{"K1", 1, {" 1,375", " 2,749", "0", " 1,375", " 1,375", " 1,375"}, 2, {1}, kLine2Load, {1, 3}, Y, true},
        TripCase{"K2", 2, {" 0,087", " 0,087", "0", " 0,087", "0", " 0,087"}, 0, {1, 3},
                 {" 0,087", " 0,087", "0", " 0,087", "0", " 0,087"}, {1, 3}, Y, true},
        TripCase{"K3", 3, {" 0,087", " 0,087", " 2,624", "0", "0", "0"}, 1, {3}, kLine2Load, {1, 3}, Y, true},
        TripCase{"K4", 4, {" 1,375", " 2,749", " 1,375", "0", " 1,375", " 1,375"}, 3, {2}, kLine1Load, {2, 4}, Y, true},
        TripCase{"K5", 5, {" 0,087", " 0,087", " 0,087", "0", " 0,087", "0"}, 0, {2, 4},
                 {" 0,087", " 0,087", " 0,087", "0", " 0,087", "0"}, {2, 4}, Y, true},
        TripCase{"K6", 6, {" 0,000", " 0,000", " 0,000", " 2,624", "0", "0"}, 4, {4}, kLine1Load, {2, 4}, Y, true},
        TripCase{"K7", 7, {" 0,000", " 0,000", " 1,312", " 1,312", " 1,312", " 1,312"}, 0, {},
                 {" 0,000", " 0,000", " 1,312", " 1,312", " 1,312", " 1,312"}, {}, SetLamp::Armed, false}),
    [](const auto &info) { return std::string(info.param.name); });
// clang-format on

using Protection = testkit::ModelTest;

// One complete session: set the pickups, arm, close, fault, wait for the delayed trip, reset. Each
// stage relies on the state left by the one before, so the order of the steps is part of the test.
TEST_F(Protection, WorkedExample)
{
    acceptVariant();
    settings.pickup1 = 1.0;
    settings.pickup2 = 1.5;
    model.settingsAccepted();
    // Accepting settings darkens the lamps; they light again only on entering protection mode.
    EXPECT_EQ(st().RZ[1], SetLamp::Off);
    model.enterProtectionMode();
    EXPECT_EQ(st().mode, Mode::Protection);
    EXPECT_EQ(st().RZ[1], SetLamp::Armed);
    EXPECT_EQ(st().RZ[2], SetLamp::Armed);
    EXPECT_EQ(openBreakers(st()), (std::set<int>{1, 2, 3, 4, 5}));

    closeAll();
    // Both lines are in, so each carries half the load: 0,087 / 2 = 0,0435.
    EXPECT_EQ(displays(), (Texts{"0", "0", "0,0435", "0,0435", "0,0435", "0,0435"}));

    int repaints = 0;
    // Installed before the fault so that the count would also reveal a notification from the click
    // itself. The single one expected belongs to the timer's trip, which no user action would
    // otherwise announce.
    model.setChangedCallback([&] { ++repaints; });
    model.applyFault(1);
    EXPECT_EQ(st().FaultPoint, 1);
    EXPECT_FALSE(st().faultPanelEnabled);
    EXPECT_FALSE(st().twoPhaseEnabled);
    EXPECT_EQ(st().QStatus[1], BreakerStatus::Open);
    // Q1 has tripped on 28,868 against a setting of 1,0, and these are the currents that flow
    // afterwards through Q3. Set 2 sees more than its 1,5, hence the running timer.
    EXPECT_EQ(displays(), (Texts{" 1,375", " 2,749", "0", " 1,375", " 1,375", " 1,375"}));
    EXPECT_EQ(st().RZ[1], SetLamp::Tripped);
    EXPECT_EQ(st().RZ[2], SetLamp::Tripped);
    EXPECT_TRUE(st().sbrosVisible);
    EXPECT_TRUE(model.timers().isRunning(2));

    clock.advance(600);
    EXPECT_EQ(repaints, 1);
    EXPECT_EQ(st().QStatus[3], BreakerStatus::Open);
    // With Q1 and Q3 both open nothing feeds K1, so the fault, its button and the locks on the
    // panel and the two-phase choice all go together.
    EXPECT_EQ(st().FaultPoint, 0);
    EXPECT_TRUE(st().faultPanelEnabled);
    EXPECT_TRUE(st().twoPhaseEnabled);
    EXPECT_EQ(st().faultButtonDown, 0);
    EXPECT_EQ(displays(), (Texts{"0,087", "0,087", "0", " 0,087", "0", " 0,087"}));

    model.reset();
    EXPECT_FALSE(st().sbrosVisible);
    EXPECT_EQ(st().RZ[1], SetLamp::Armed);
    EXPECT_EQ(openBreakers(st()), (std::set<int>{1, 2, 3, 4, 5}));
    for (int n = 1; n <= kBreakerCount; ++n)
        EXPECT_EQ(st().QCommand[n], BreakerCommand::Off);
}

struct PickupCase {
    const char *name;
    // Only the sign matters: any nonzero value moves the setting by one representable double, not
    // by that many.
    double offset; // ulps from the current the set sees
    bool trips;
};

class PickupThreshold : public testkit::ModelTest, public ::testing::WithParamInterface<PickupCase> {};

// Pins the comparison at its boundary: a current equal to the setting must trip, while a setting
// one step higher must not. Replacing "at least" with "more than" would fail the Equal case.
TEST_P(PickupThreshold, CurrentEqualToTheSettingTrips)
{
    const double seen = Ik0(testkit::kVariant0);
    double setting = seen;
    // The second argument of nextafter is just a direction. The current is about 28,868, so 1e9
    // lies above it and 0.0 below.
    if (GetParam().offset > 0)
        setting = std::nextafter(seen, 1e9);
    if (GetParam().offset < 0)
        setting = std::nextafter(seen, 0.0);
    acceptVariant();
    // Set 2 is left out of service so that an open Q1 can be put down to set 1 alone.
    arm(true, false, setting);
    closeAll();
    model.applyFault(1);
    EXPECT_EQ(st().QStatus[1] == BreakerStatus::Open, GetParam().trips);
}

INSTANTIATE_TEST_SUITE_P(Set1AtK1, PickupThreshold,
                         ::testing::Values(PickupCase{"Below", -1, true}, PickupCase{"Equal", 0, true},
                                           PickupCase{"Above", 1, false}),
                         [](const auto &info) { return std::string(info.param.name); });

// A copy taken in mid-delay must carry the pending trip with it and yet be independent of the
// original. The fault is applied at 0, the copy made at 200, and the trip stays due at 600 in
// both.
TEST_F(Protection, ACopyFinishesThePendingTripOnItsOwnClock)
{
    acceptVariant();
    arm();
    closeAll();
    model.applyFault(1);
    clock.advance(200);
    ASSERT_TRUE(model.timers().isRunning(2));

    Trainer copy(model);
    // The copy starts detached from any clock, so its timers cannot run until one is attached.
    EXPECT_EQ(copy.timers().driver(), nullptr);
    EXPECT_EQ(copy.timers().due(2), 600);
    // Starts at the original's present time, 200, because the pending trip is held as a due time.
    // Only 400 ms are then left to run.
    kit::VirtualClock ahead(clock.now());
    copy.timers().attach(ahead);
    int repaints = 0;
    copy.setChangedCallback([&] { ++repaints; });
    ahead.advanceUntilIdle();

    EXPECT_EQ(ahead.now(), 600);
    EXPECT_EQ(repaints, 1);
    EXPECT_EQ(openBreakers(copy.state()), (std::set<int>{1, 3}));
    EXPECT_EQ(copy.state().FaultPoint, kNoFault);
    // The original still waits for its own timer.
    EXPECT_EQ(openBreakers(st()), (std::set<int>{1}));
    EXPECT_EQ(st().FaultPoint, 1);
    EXPECT_TRUE(model.timers().isRunning(2));
}

// A setting of 30 lies above the 28,868 at K1, so Q1 stays closed. Lamps and timer 2 do not depend
// on that pickup, and Q3 still opens after 600 ms; with Q1 closed the fault remains fed and
// FaultPoint stays 1.
TEST_F(Protection, K1Set1AboveFaultStillLightsAndSet2TripsLater)
{
    acceptVariant();
    arm(true, true, 30.0, 1.5);
    closeAll();
    model.applyFault(1);
    EXPECT_EQ(st().QStatus[1], BreakerStatus::Closed);
    EXPECT_EQ(st().RZ[1], SetLamp::Tripped);
    EXPECT_EQ(st().RZ[2], SetLamp::Tripped);
    EXPECT_TRUE(model.timers().isRunning(2));
    EXPECT_EQ(text(Display::TOK1), "0");
    EXPECT_EQ(text(Display::TOK2), "0");
    EXPECT_EQ(text(Display::TokQ1), "28,868");

    clock.advance(600);
    EXPECT_EQ(st().QStatus[3], BreakerStatus::Open);
    EXPECT_EQ(st().FaultPoint, 1);
}

// With set 2 out of service nothing is left to open Q3, so the currents after the trip of Q1 stay
// on the displays and no timer runs.
TEST_F(Protection, K1Set1OnlyShowsTheSetsAfterItsStep)
{
    acceptVariant();
    arm(true, false);
    closeAll();
    model.applyFault(1);
    EXPECT_EQ(displays(), (Texts{" 1,375", " 2,749", "0", " 1,375", " 1,375", " 1,375"}));
    EXPECT_EQ(st().RZ[1], SetLamp::Tripped);
    EXPECT_EQ(st().RZ[2], SetLamp::Off); // out of service: not lit at arming
    EXPECT_EQ(clock.runningCount(), 0);
}

// Set 2 is given 1,391, the 2·Ifar it sees at K2 before any breaker opens, so it just picks up
// while set 1 at 5,0 stays silent. Q3 opens at once, but Q1 still feeds the fault, so K2 stays
// applied and no reset is offered.
TEST_F(Protection, K2Set1SilentSet2TripsOnPreTripCurrentWithoutReset)
{
    acceptVariant();
    arm(true, true, 5.0, 1.391);
    closeAll();
    model.applyFault(2);
    EXPECT_EQ(st().QStatus[1], BreakerStatus::Closed);
    EXPECT_EQ(st().QStatus[3], BreakerStatus::Open);
    EXPECT_FALSE(st().sbrosVisible);
    EXPECT_EQ(st().RZ[1], SetLamp::Armed);
    EXPECT_EQ(st().RZ[2], SetLamp::Tripped);
    EXPECT_EQ(text(Display::TOK1), " 0,087");
    EXPECT_EQ(st().FaultPoint, 2);
}

// At K3 set 2 has to act first: normally it opens Q3 and only then does timer 1 follow with Q1.
// Raised to 10, it blocks the whole sequence, even though set 1 is at 1,0.
TEST_F(Protection, K3Set2SilentOpensNothingButShowsTheLoad)
{
    acceptVariant();
    arm(true, true, 1.0, 10.0);
    closeAll();
    model.applyFault(3);
    EXPECT_TRUE(openBreakers(st()).empty());
    EXPECT_EQ(displays(), (Texts{" 0,087", " 0,087", " 2,624", " 2,624", " 2,624", " 2,624"}));
    EXPECT_EQ(clock.runningCount(), 0);
}

// A setting of 100 keeps Q2 closed, yet the displays carry the same currents as after a trip of
// Q2, and the reset button appears. Only the fourth text differs, " 0,000" instead of "0".
TEST_F(Protection, K4Set1OnlyAboveFaultShowsTheBackFedState)
{
    acceptVariant();
    arm(true, false, 100.0);
    closeAll();
    model.applyFault(4);
    EXPECT_EQ(st().QStatus[2], BreakerStatus::Closed);
    EXPECT_EQ(displays(), (Texts{" 1,375", " 2,749", " 1,375", " 0,000", " 1,375", " 1,375"}));
    EXPECT_TRUE(st().sbrosVisible);
}

struct SingleSetCase {
    const char *name;
    int point;
    // True puts set 1 alone in service, false set 2 alone; the two are never on together here.
    bool set1;
    Texts shown;
    std::set<int> open;
};

class SingleSet : public testkit::ModelTest, public ::testing::WithParamInterface<SingleSetCase> {};

// Each set alone opens at most one breaker, at once and without a timer. Set 1 at K2 opens Q1 and
// leaves 1,804 with its double 3,608; at K3 and K6 it opens nothing.
TEST_P(SingleSet, OneSetInServiceTripsItsOwnEnd)
{
    const SingleSetCase &c = GetParam();
    acceptVariant();
    // 1 kA lets set 2 see the far share 2·Ifar (1,391) at K2 and K5.
    arm(c.set1, !c.set1, 1.0, 1.0);
    closeAll();
    model.applyFault(c.point);
    EXPECT_EQ(displays(), c.shown);
    EXPECT_EQ(openBreakers(st()), c.open);
    EXPECT_EQ(clock.runningCount(), 0);
    // The lamp of the set in service must agree with the outcome: tripped if a breaker opened,
    // still armed if none did.
    EXPECT_EQ(st().RZ[c.set1 ? 1 : 2], c.open.empty() ? SetLamp::Armed : SetLamp::Tripped);
}

INSTANTIATE_TEST_SUITE_P(
    Variant0, SingleSet,
    ::testing::Values(
        SingleSetCase{"K2_Set1", 2, true, {" 1,804", " 3,608", "0", " 1,804", " 1,804", " 1,804"}, {1}},
        SingleSetCase{"K2_Set2", 2, false, {" 4,811", " 0,000", " 4,811", "0", "0", "0"}, {3}},
        SingleSetCase{"K3_Set1", 3, true, {" 0,000", " 5,249", " 2,624", " 2,624", " 2,624", " 2,624"}, {}},
        SingleSetCase{"K3_Set2", 3, false, {" 2,624", " 0,000", " 2,624", " 0,000", " 0,000", " 0,000"}, {3}},
        SingleSetCase{"K5_Set1", 5, true, {" 1,804", " 3,608", " 1,804", " 0,000", " 1,804", " 1,804"}, {2}},
        SingleSetCase{"K5_Set2", 5, false, {" 4,811", " 0,000", " 0,000", " 4,811", " 0,000", " 0,000"}, {4}},
        SingleSetCase{"K6_Set1", 6, true, {" 0,000", " 5,249", " 2,624", " 2,624", " 2,624", " 2,624"}, {}},
        SingleSetCase{"K6_Set2", 6, false, {" 2,624", " 0,000", " 0,000", " 2,624", " 0,000", " 0,000"}, {4}}),
    [](const auto &info) { return std::string(info.param.name); });

struct PartialCase {
    const char *name;
    int point;
    bool set1, set2;
    // Both values are passed to arming even when a set is out of service; the unused one then has
    // no effect on the expected result.
    double pickup1, pickup2;
    Texts shown;
    std::set<int> open;
    // Lamps do not simply mirror which set picked up. With set 2 silent at 10, K1 and K4 still
    // turn both lamps, whereas K5 turns only that of set 1.
    SetLamp rz1, rz2;
    // A trip alone does not imply the reset button: K3_Set1Silent opens Q3 and shows it,
    // K6_Set1Silent opens Q4 and does not.
    bool sbros;
};

class PartialPickup : public testkit::ModelTest, public ::testing::WithParamInterface<PartialCase> {};

// A set out of service or below its setting: the other set acts alone, and
// nothing is left timing.
TEST_P(PartialPickup, OnlyTheSetThatSeesItsCurrentActs)
{
    const PartialCase &c = GetParam();
    acceptVariant();
    arm(c.set1, c.set2, c.pickup1, c.pickup2);
    closeAll();
    model.applyFault(c.point);
    EXPECT_EQ(displays(), c.shown);
    EXPECT_EQ(openBreakers(st()), c.open);
    EXPECT_EQ(st().RZ[1], c.rz1);
    EXPECT_EQ(st().RZ[2], c.rz2);
    EXPECT_EQ(st().sbrosVisible, c.sbros);
    EXPECT_EQ(clock.runningCount(), 0);
}

// Expected for a set that was out of service at arming, whose lamp is therefore never lit.
constexpr auto G = SetLamp::Off;
constexpr auto Li = SetLamp::Armed;

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Variant0, PartialPickup,
    ::testing::Values(
        PartialCase{"K1_Set2Only", 1, false, true, 1.0, 1.5,
                    {"28,868", " 0,000", "28,868", "0", "0", "0"}, {}, G, Li, false},
        PartialCase{"K4_Set2Only", 4, false, true, 1.0, 1.5,
                    {"28,868", " 0,000", " 0,000", "28,868", " 0,000", " 0,000"}, {}, G, Li, false},
        PartialCase{"K1_Set2Silent", 1, true, true, 1.0, 10.0,
                    {" 1,375", " 2,749", "0", " 1,375", " 1,375", " 1,375"}, {1}, Y, Y, true},
        PartialCase{"K3_Set1Silent", 3, true, true, 5.0, 1.5,
                    {" 0,087", " 0,087", " 2,624", "0", "0", "0"}, {3}, Li, Y, true},
        PartialCase{"K4_Set2Silent", 4, true, true, 1.0, 10.0,
                    {" 1,375", " 2,749", " 1,375", "0", " 1,375", " 1,375"}, {2}, Y, Y, true},
        PartialCase{"K5_Set2Silent", 5, true, true, 1.0, 10.0,
                    {" 1,804", " 3,608", " 1,804", "0", " 1,804", " 1,804"}, {2}, Y, Li, false},
        PartialCase{"K6_Set1Silent", 6, true, true, 5.0, 1.5,
                    {" 2,624", " 0,000", " 0,000", " 2,624", "0", "0"}, {4}, Li, Y, false}),
    [](const auto &info) { return std::string(info.param.name); });
// clang-format on

class NeitherSet : public testkit::ModelTest, public ::testing::WithParamInterface<int> {};

// Runs the same fault through two trainers, one measuring and one in protection mode with both
// sets disabled. Results must agree, so entering protection mode may not by itself alter currents
// or displays.
TEST_P(NeitherSet, BehavesAsMeasurement)
{
    const int point = GetParam();
    acceptVariant();
    closeAll();
    model.applyFault(point);
    const Texts measured = displays();
    const double iw1 = st().Iw1, iw2 = st().Iw2;

    Trainer armed(settings);
    armed.timers().attach(clock);
    // Cleared before enterProtectionMode(), since arming is where the flags decide which lamps
    // light.
    settings.set1 = settings.set2 = false;
    armed.acceptVariant(testkit::kVariant0);
    armed.settingsAccepted();
    armed.enterProtectionMode();
    for (int n = 1; n <= kBreakerCount; ++n)
        armed.closeBreaker(n);
    armed.applyFault(point);
    EXPECT_EQ(armed.state().displays, measured);
    // Exact comparison of doubles is intended: both trainers run the same arithmetic on the same
    // variant.
    EXPECT_EQ(armed.state().Iw1, iw1);
    EXPECT_EQ(armed.state().Iw2, iw2);
    EXPECT_TRUE(openBreakers(armed.state()).empty());
    EXPECT_FALSE(armed.state().sbrosVisible);
    EXPECT_EQ(armed.state().RZ[1], SetLamp::Off);
}

// Range excludes its end, so this covers points 1 to 7.
INSTANTIATE_TEST_SUITE_P(K1toK7, NeitherSet, ::testing::Range(1, 8));

// Closing Q3 and Q4 a second time releases their switches while the breakers stay closed, a mix
// that matches none of the K7 rows. Q5 is then opened, which also clears the fault and zeroes the
// displays, although both sets are out of service.
TEST_F(Protection, K7UnmatchedRowOpensQ5AndShowsResetWithoutSets)
{
    acceptVariant();
    arm(false, false);
    closeAll();
    model.closeBreaker(3); // None, still green
    model.closeBreaker(4);
    model.applyFault(7);
    EXPECT_EQ(st().QStatus[5], BreakerStatus::Open);
    EXPECT_EQ(st().FaultPoint, 0);
    EXPECT_TRUE(st().sbrosVisible);
    EXPECT_EQ(displays(), (Texts{"0", "0", "0", "0", "0", "0"}));
}

// The counterpart with line breakers open: the reset button still appears, but Q5 stays closed and
// so the fault at K7 stays applied.
TEST_F(Protection, K7UnmatchedRowWithABreakerOpenOnlyShowsReset)
{
    acceptVariant();
    arm();
    setSwitches("11001");
    model.applyFault(7);
    EXPECT_EQ(st().QStatus[5], BreakerStatus::Closed);
    EXPECT_EQ(st().FaultPoint, 7);
    EXPECT_TRUE(st().sbrosVisible);
}

// The matching row assigns no currents, so protection works with the 1,312 in both Iw1 and Iw2
// left by K7. The outcome at K2 thus depends on the fault applied before it.
TEST_F(Protection, UnchangedRowProtectsWithThePreviousCurrents)
{
    acceptVariant();
    arm();
    closeAll();
    model.applyFault(7);   // Iw1 = Iw2 = Iext, no set acts
    model.openBreaker(5);  // clears K7
    model.closeBreaker(1); // None
    model.openBreaker(2);  // Off
    model.applyFault(2);   // row 5
    // Set 1 sees |Iext − Iext| = 0, set 2 sees 2·Iext = 2,624 ≥ 1,5.
    EXPECT_EQ(st().QStatus[1], BreakerStatus::Closed);
    EXPECT_EQ(st().QStatus[3], BreakerStatus::Open);
    EXPECT_EQ(st().RZ[2], SetLamp::Tripped);
    EXPECT_EQ(text(Display::TOK1), " 0,087");
}

// Arming leaves lamps and pickups in place, but the mode decides: 28,868 against a setting of 1,0
// opens nothing once measurement is selected.
TEST_F(Protection, MeasurementModeNeverTrips)
{
    acceptVariant();
    arm();
    model.enterMeasurementMode();
    closeAll();
    model.applyFault(1);
    EXPECT_TRUE(openBreakers(st()).empty());
    EXPECT_EQ(clock.runningCount(), 0);
    EXPECT_EQ(displays(), (Texts{"28,868", " 0,000", "28,868", "0", "0", "0"}));
}

// The fault is applied while still measuring. Entering protection mode opens the breakers one
// after another, and those openings clear K2 and unlock the panel; the stored pickups are loaded
// in the same step.
TEST_F(Protection, ArmingClearsAnAppliedFaultThroughTheOpenings)
{
    acceptVariant();
    closeAll();
    model.applyFault(2);
    model.settingsAccepted();
    model.enterProtectionMode();
    EXPECT_EQ(st().FaultPoint, 0);
    EXPECT_TRUE(st().faultPanelEnabled);
    EXPECT_EQ(openBreakers(st()), (std::set<int>{1, 2, 3, 4, 5}));
    EXPECT_EQ(st().Iset1, 1.0);
    EXPECT_EQ(st().Iset2, 1.5);
}

// "Защита" arms like "Сброс" does, but only "Сброс" takes itself off the
// window afterwards.
TEST_F(Protection, OnlyTheResetButtonHidesItself)
{
    acceptVariant();
    arm();
    closeAll();
    model.applyFault(2);
    ASSERT_TRUE(st().sbrosVisible);

    // Protection has to be left first, because selecting it while it is already active does not
    // arm again.
    model.enterMeasurementMode();
    model.enterProtectionMode();
    EXPECT_EQ(openBreakers(st()), (std::set<int>{1, 2, 3, 4, 5}));
    EXPECT_TRUE(st().sbrosVisible);

    model.reset();
    EXPECT_FALSE(st().sbrosVisible);
}

TEST_F(Protection, ArmingTwiceWithoutLeavingTheModeDoesNothing)
{
    acceptVariant();
    arm();
    closeAll();
    model.enterProtectionMode();
    EXPECT_TRUE(openBreakers(st()).empty());
}

// Arming lights the lamps of enabled sets but does not darken the others, so set 2, disabled after
// K4, keeps the tripped colour from that fault.
TEST_F(Protection, DisabledSetKeepsItsLampAtArming)
{
    acceptVariant();
    arm();
    closeAll();
    model.applyFault(4);
    settings.set2 = false;
    model.reset();
    EXPECT_EQ(st().RZ[1], SetLamp::Armed);
    EXPECT_EQ(st().RZ[2], SetLamp::Tripped);
}

// K4 opens Q2 at once and leaves timer 3 waiting for Q4. After the reset at 300 ms the breakers
// are closed again, and a further 600 ms runs past the old due time of 600, so a surviving trip
// would show.
TEST_F(Protection, ResetCancelsPendingTrips)
{
    acceptVariant();
    arm();
    closeAll();
    model.applyFault(4);
    ASSERT_TRUE(model.timers().isRunning(3));
    clock.advance(300);
    model.reset();
    EXPECT_FALSE(model.timers().isRunning(3));
    closeAll();
    clock.advance(600);
    EXPECT_TRUE(openBreakers(st()).empty());
}

// Set 1 above Ik0 leaves K1 fed, so the student can clear it by hand and
// apply it again while Timer2 still runs: the delay counts from the first
// start.
TEST_F(Protection, ReappliedFaultDoesNotRestartARunningTimer)
{
    acceptVariant();
    arm(true, true, 30.0, 1.5);
    closeAll();
    model.applyFault(1);
    ASSERT_TRUE(model.timers().isRunning(2));

    clock.advance(100);
    // Q3 alone does not clear K1, since Q1 still feeds it; the opening of Q1 does. Both are closed
    // again before the timer runs out.
    model.openBreaker(3);
    model.openBreaker(1); // Q3 open: cleared
    ASSERT_EQ(st().FaultPoint, 0);
    model.closeBreaker(1);
    model.closeBreaker(3);
    clock.advance(200);
    model.applyFault(1);
    ASSERT_EQ(st().QStatus[3], BreakerStatus::Closed);

    // Times add up from the first start: 100 + 200 + 299 = 599, then 600 at the next step. A
    // restart at the second application would have moved the trip to 900.
    clock.advance(299);
    EXPECT_EQ(st().QStatus[3], BreakerStatus::Closed);
    clock.advance(1);
    EXPECT_EQ(st().QStatus[3], BreakerStatus::Open);
    EXPECT_FALSE(model.timers().isRunning(2));
    EXPECT_EQ(st().FaultPoint, 1); // Q1 still feeds it
}

// The changed value must not need a new acceptance: reset reads the stored pickups again and takes
// 3.5.
TEST_F(Protection, ResetUsesTheStoredPickupsOfThatMoment)
{
    acceptVariant();
    arm();
    settings.pickup1 = 3.5;
    model.reset();
    EXPECT_EQ(st().Iset1, 3.5);
}

// A zero in the variant makes the fault current infinite. Infinity still compares as at least the
// setting, so Q1 trips, and the delayed trip must go on to clear the fault as usual.
TEST_F(Protection, UnboundedCurrentPicksUp)
{
    acceptVariant({110, 0, 55, 0.087});
    arm();
    closeAll();
    model.applyFault(1);
    EXPECT_EQ(st().QStatus[1], BreakerStatus::Open);
    clock.advance(600);
    EXPECT_EQ(st().FaultPoint, 0);
}

// K1 reads the symbols: a tripped Q1 is red while its "В" stays down.
TEST_F(Protection, K1AfterATripOfQ1FollowsTheSymbols)
{
    acceptVariant();
    arm(true, false);
    closeAll();
    model.applyFault(1);
    ASSERT_EQ(st().QStatus[1], BreakerStatus::Open);
    ASSERT_EQ(st().QCommand[1], BreakerCommand::On);
    // Set 2 is out of service, so no timer opens Q3 and it has to be done by hand. Q3 is closed
    // again afterwards, but Q1 deliberately is not.
    model.openBreaker(3); // clears the fault
    ASSERT_EQ(st().FaultPoint, 0);
    model.closeBreaker(3);

    // Measuring keeps set 1 from acting again, so the displays show the bare result of the chosen
    // row.
    model.enterMeasurementMode();
    model.applyFault(1); // Q1 red, Q2 … Q4 green: row 3
    EXPECT_EQ(displays(), (Texts{" 1,375", " 2,749", "0", " 1,375", " 1,375", " 1,375"}));
    model.openBreaker(3);
    ASSERT_EQ(st().FaultPoint, 0);

    model.applyFault(1); // Q3 red as well: row 2
    EXPECT_EQ(displays(), (Texts{" 0,000", " 0,000", "0", "0", "0", "0"}));
}

} // namespace
} // namespace parvel
