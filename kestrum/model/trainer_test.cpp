/*
 * Drives a Trainer through its public operations and checks the ammeter texts, breaker and fault
 * views, running relay timers and trips that result. The fixture hooks the trainer to a switch
 * panel it reads by pointer and to a virtual clock, so timers expire inside the clock's advance
 * calls and land in a trip log. The protection tests follow one order: settings first, then
 * protection mode, which closes the breakers, then breaker changes, then the fault. Later trips
 * come from moving the clock. Cases that differ in data alone run as parameter tables over the
 * same fixture.
 */
#include "modeltestkit.h"
#include "trainer.h"
#include "virtualclock.h"


#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

using namespace kestrum;
using namespace kestrum::testkit;
using Ammeters = std::array<std::string, kRelayCount>;

namespace {

// Text of a zero current once it has been calculated: a space where a minus would stand, and a
// decimal comma. It differs from the plain "0" that an ammeter shows right after the variant is
// accepted.
const char *const Z = " 0,000";

// The settings panel's check boxes, as the student leaves them.
struct Switches : RelaySwitches {
    OneBased<bool, kRelayCount> enabled;
    // Shorter than enabled, because only the relays up to kDirectionalRelayCount have this box.
    // Code that takes a relay number from a table has to compare it with that limit before
    // indexing, as the Pickup test does.
    OneBased<bool, kDirectionalRelayCount> directional;
    Switches() { enabled.fill(true); }
    bool relayEnabled(int relay) const override { return enabled[relay]; }
    bool directionalEnabled(int relay) const override { return directional[relay]; }
};

// A trainer with the first variant accepted, its relay timers on a virtual
// clock, and a log of every trip with its time.
class TrainerTest : public ::testing::Test {
protected:
    // Members are destroyed in reverse order, so the clock and the switches, declared before the
    // trainer, outlive it. The trainer's timers are attached to the one and the trainer points to
    // the other; keep this order.
    kit::VirtualClock clock;
    Switches switches;
    Trainer trainer;
    // Relay number and clock time in milliseconds, in the order the timers expired.
    std::vector<std::pair<int, std::int64_t>> trips;

    TrainerTest()
    {
        // The trainer keeps looking at this object, so a box changed in the middle of a test
        // counts at the next evaluation of the relays. The trip tables rely on that.
        trainer.setSwitches(&switches);
        trainer.timers().attach(clock);
        // The expiry must be forwarded to timerExpired, otherwise the relay would time out without
        // opening its breaker. The clock stands at the due moment while the handler runs, so the
        // log holds exact times: a relay started at 0 with a delay of 1,5 s is logged at 1600.
        trainer.timers().setExpiryHandler([this](int relay) {
            trainer.timerExpired(relay);
            trips.emplace_back(relay, clock.now());
        });
        // The variant's values are copied one by one into the live state, which leaves the state's
        // other members, such as breaker positions and relay settings, as the trainer set them.
        const RingState v = Variant0();
        RingState &s = trainer.state();
        s.Unom = v.Unom, s.Xs = v.Xs, s.L1 = v.L1, s.L2 = v.L2, s.L3 = v.L3;
        s.I1 = v.I1, s.I2 = v.I2, s.T1 = v.T1, s.T2 = v.T2;
        trainer.showBreakersOpen();
        trainer.setAllBreakersOpen();
    }

    kit::RelayTimers &timers() { return trainer.timers(); }

    // Puts the text of relay n at index n - 1, so that a whole row of ammeters can be compared
    // with one literal listed in relay order.
    Ammeters ammeters() const
    {
        Ammeters texts;
        for (int n = 1; n <= kRelayCount; ++n)
            texts[static_cast<std::size_t>(n - 1)] = trainer.ammeterText(n);
        return texts;
    }

    // Character n - 1 stands for breaker n: '1' closes it, anything else opens it, so the pattern
    // needs at least kBreakerCount characters. The breakers are operated one after another from 1
    // upwards, and each operation may update the currents. Values from an intermediate position
    // can therefore remain; tests that care overwrite them afterwards.
    void setBreakers(std::string_view pattern)
    {
        for (int n = 1; n <= kBreakerCount; ++n) {
            if (pattern[static_cast<std::size_t>(n - 1)] == '1')
                trainer.closeBreaker(n);
            else
                trainer.openBreaker(n);
        }
    }

    void closeAll() { setBreakers("11111111"); }

    // Pickups and delays in seconds as typed; the trip delays become
    // 1000 * s + 100 ms.
    void configure(double pickup, std::array<double, 8> delays)
    {
        // The zero-based delay list is moved to one-based relay numbers, and one pickup serves all
        // the relays. applySettings also sets the timer intervals, so a typed 1,5 gives a relay
        // that is due 1600 ms after its start without a separate applyTimerIntervals.
        OneBased<double, kRelayCount> pickups, seconds;
        for (int n = 1; n <= kRelayCount; ++n) {
            pickups[n] = pickup;
            seconds[n] = delays[static_cast<std::size_t>(n - 1)];
        }
        trainer.applySettings(pickups, seconds);
        trainer.setProtectionAvailable(true);
    }

    // Lists the relays in ascending number, not in the order they were started, so the expected
    // lists must be sorted too.
    std::vector<int> running()
    {
        std::vector<int> list;
        for (int n = 1; n <= kRelayCount; ++n)
            if (timers().isRunning(n))
                list.push_back(n);
        return list;
    }
};

// The same trainer for tables of cases.
template <typename Row>
class TrainerRows : public TrainerTest, public ::testing::WithParamInterface<Row> {
protected:
    using TrainerTest::trainer;
};

// --- breakers without and with a fault -----------------------------------------

TEST_F(TrainerTest, AcceptedVariantShowsEveryBreakerOpen)
{
    for (int n = 1; n <= kBreakerCount; ++n) {
        EXPECT_FALSE(trainer.state().QClosed[n]);
        EXPECT_EQ(trainer.breaker(n), (BreakerView{false, true, BreakerStatus::Open, true}));
        EXPECT_EQ(trainer.ammeterText(n), "0");
    }
    // Deactivating the breakers clears the status and the panel flag but leaves the first two
    // fields alone, so a closed breaker is still shown as closed.
    trainer.closeBreaker(3);
    EXPECT_EQ(trainer.breaker(3), (BreakerView{true, false, BreakerStatus::Closed, true}));
    trainer.deactivateBreakers();
    EXPECT_EQ(trainer.breaker(3), (BreakerView{true, false, BreakerStatus::Unset, false}));
}

TEST_F(TrainerTest, ClosingAllInOrderShowsTheClosedRingLoads)
{
    // The texts can be checked by adding currents. Relays 1 and 2, 3 and 4, 5 and 6 show equal
    // values of opposite sign. Load 7 gets 0,034 + 0,006 = 0,040, load 8 gets 0,042 - 0,006 =
    // 0,036, and relays 1 and 6 together supply 0,076.
    closeAll();
    EXPECT_EQ(ammeters(), (Ammeters{" 0,034", "-0,034", "-0,006", " 0,006", "-0,042", " 0,042", " 0,040", " 0,036"}));
}

TEST_F(TrainerTest, ClosingWithoutAFedLoadKeepsEarlierValues)
{
    // Planted values show whether a closing recalculates. Breakers 1 and 2 reach no load, so 0,500
    // and -0,250 survive, although the texts are refreshed and the untouched relays turn from "0"
    // into the calculated zero. Closing breaker 7 connects a load, and then all eight values are
    // replaced, the planted -0,250 by zero.
    trainer.state().RelayCurrent[1] = 0.5;
    trainer.state().RelayCurrent[5] = -0.25;
    trainer.closeBreaker(1);
    trainer.closeBreaker(2);
    EXPECT_EQ(ammeters(), (Ammeters{" 0,500", Z, Z, Z, "-0,250", Z, Z, Z}));
    trainer.closeBreaker(7);
    EXPECT_EQ(ammeters(), (Ammeters{" 0,040", "-0,040", Z, Z, Z, Z, " 0,040", Z}));
}

// Which load values each operation assigns; the others keep a marker value.
struct UpdateRow {
    const char *name;
    // Breaker positions before the operation, in the form setBreakers takes.
    const char *before;
    bool close;
    int breaker;
    const char *assigned; // relays 1..8
};

using UpdateTable = TrainerRows<UpdateRow>;

// The marker is filled in after setBreakers, because the set-up operations write currents
// themselves. After the one operation under test, a relay marked '1' must hold the load current of
// the new breaker position, and one marked '0' must still hold 9,0. The ammeter text has to match
// the stored value in both cases.
TEST_P(UpdateTable, AssignsOnlyWhatTheRowSays)
{
    const UpdateRow &row = GetParam();
    setBreakers(row.before);
    const double marker = 9.0;
    trainer.state().RelayCurrent.fill(marker);
    if (row.close)
        trainer.closeBreaker(row.breaker);
    else
        trainer.openBreaker(row.breaker);
    // Calculated after the operation, so it sees the breaker in its new position. The comparison
    // below is exact, without a tolerance.
    const Currents load = computeLoadCurrents(trainer.state());
    for (int n = 1; n <= kRelayCount; ++n) {
        const bool assigned = row.assigned[n - 1] == '1';
        EXPECT_EQ(trainer.state().RelayCurrent[n], assigned ? load[n] : marker) << "relay " << n;
        EXPECT_EQ(trainer.ammeterText(n), common::formatCurrent(trainer.state().RelayCurrent[n]));
    }
}

// Names with "v" close the breaker, names with "o" open it. An operation assigns all eight values,
// none, or just the pair of one line: Q1o_no_loads opens breaker 1 with 7 and 8 open, so relays 1
// and 2 are assigned and relays 3 to 8 keep 9,0. Row names become part of the test names, so they
// must be unique and consist of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Rows, UpdateTable,
    ::testing::Values(
        UpdateRow{"Q1v_line_in_service_H1", "01000010", true, 1, "11111111"},
        UpdateRow{"Q1v_no_load_reachable", "01000000", true, 1, "00000000"},
        UpdateRow{"Q2v_H2_over_L2", "10110001", true, 2, "11111111"},
        UpdateRow{"Q2v_no_load_reachable", "10110000", true, 2, "00000000"},
        UpdateRow{"Q3v_closed_ring", "11011111", true, 3, "11111111"},
        UpdateRow{"Q3v_Q4_open", "11001111", true, 3, "00110000"},
        UpdateRow{"Q3v_L3_out_kept", "11010011", true, 3, "00000000"},
        UpdateRow{"Q4v_Q3_open", "11001111", true, 4, "00110000"},
        UpdateRow{"Q5v_H2", "11110111", true, 5, "11111111"},
        UpdateRow{"Q6v_no_load", "11111000", true, 6, "00000000"},
        UpdateRow{"Q6v_H1_over_L2", "11111010", true, 6, "11111111"},
        UpdateRow{"Q7v", "11111110", true, 7, "11111111"},
        UpdateRow{"Q7v_only_over_L2_L3_without_H2", "10111100", true, 7, "00000000"},
        UpdateRow{"Q7v_over_L2_L3_with_H2", "10111101", true, 7, "11111111"},
        UpdateRow{"Q8v_L3", "11111110", true, 8, "11111111"},
        UpdateRow{"Q8v_over_L1_L2", "11110000", true, 8, "11111111"},
        UpdateRow{"Q8v_unreachable", "10110000", true, 8, "00000000"},
        UpdateRow{"Q1o_H2_fed", "11111111", false, 1, "11111111"},
        UpdateRow{"Q1o_no_loads", "11111100", false, 1, "11000000"},
        UpdateRow{"Q1o_H1_over_L3_L2", "11111110", false, 1, "11111111"},
        UpdateRow{"Q2o_H2_over_L2", "11110111", false, 2, "11000000"},
        UpdateRow{"Q2o_closed_ring", "11111111", false, 2, "11111111"},
        UpdateRow{"Q3o", "11111111", false, 3, "11111111"},
        UpdateRow{"Q4o", "10101010", false, 4, "11111111"},
        UpdateRow{"Q5o_no_loads", "11111100", false, 5, "00001100"},
        UpdateRow{"Q6o_no_loads", "11111100", false, 6, "00001100"},
        UpdateRow{"Q6o_H2_over_L1_L2", "11111101", false, 6, "11111111"},
        UpdateRow{"Q6o_closed_ring", "11111111", false, 6, "11111111"},
        UpdateRow{"Q7o_closed_ring", "11111111", false, 7, "11111111"},
        UpdateRow{"Q7o_kept", "11101011", false, 7, "00000000"},
        UpdateRow{"Q7o_H2_over_L1_L2", "11110011", false, 7, "11111111"},
        UpdateRow{"Q7o_Q8_open", "10110010", false, 7, "11111111"},
        UpdateRow{"Q8o_closed_ring", "11111111", false, 8, "11111111"},
        UpdateRow{"Q8o_H1_over_L2_L3", "10111111", false, 8, "11111111"},
        UpdateRow{"Q8o_Q7_open", "01101101", false, 8, "11111111"},
        UpdateRow{"Q8o_kept", "01101111", false, 8, "00000000"}),
    RowName<UpdateRow>);

// Follows one fault through both ends of its line. With the ring closed relay 1 alone shows
// current. Opening breaker 1 leaves a feed the other way round, so the fault stays and relays 2 to
// 6 show 0,230. Opening breaker 2 cuts that feed as well, which clears the fault, frees the fault
// panel and brings back load currents: relay 6 then carries 0,040 + 0,036 = 0,076.
TEST_F(TrainerTest, OpeningQ1ThenQ2ClearsK1)
{
    closeAll();
    trainer.hoverFaultButton(1);
    trainer.applyFault(1);
    EXPECT_EQ(ammeters(), (Ammeters{" 5,052", Z, Z, Z, Z, Z, Z, Z}));
    EXPECT_FALSE(trainer.faultPanel().enabled);
    EXPECT_EQ(trainer.faultCaption(1), FaultCaption::Applied);

    trainer.openBreaker(1);
    EXPECT_EQ(trainer.faultPoint(), 1);
    EXPECT_EQ(ammeters(), (Ammeters{Z, " 0,230", "-0,230", " 0,230", "-0,230", " 0,230", Z, Z}));

    trainer.openBreaker(2);
    EXPECT_FALSE(trainer.faultApplied());
    EXPECT_EQ(trainer.faultCaption(1), FaultCaption::Rest);
    EXPECT_FALSE(trainer.marker().visible);
    EXPECT_TRUE(trainer.faultPanel().enabled);
    EXPECT_EQ(ammeters(), (Ammeters{Z, Z, "-0,040", " 0,040", "-0,076", " 0,076", " 0,040", " 0,036"}));
}

struct FedRow {
    const char *name;
    int point;
    FaultKind kind;
    // Breaker opened after the fault; it must leave another path to the fault point, since the
    // test expects the fault to remain.
    int opened;
    Ammeters expected;
};

using StillFed = TrainerRows<FedRow>;

// The fault kind is chosen before applyFault, and the opening then has to recalculate with that
// same kind instead of falling back to load currents.
TEST_P(StillFed, OpeningRecomputesTheFault)
{
    const FedRow &row = GetParam();
    closeAll();
    trainer.setFaultKind(row.kind);
    trainer.applyFault(row.point);
    trainer.openBreaker(row.opened);
    EXPECT_EQ(trainer.faultPoint(), row.point);
    EXPECT_EQ(ammeters(), row.expected);
}

// The two K8 rows differ in the fault kind alone: the two-phase current is the three-phase one
// times half the square root of 3, 0,758 * 0,866 = 0,656.
INSTANTIATE_TEST_SUITE_P(
    Rows, StillFed,
    ::testing::Values(
        FedRow{"K5_Q6", 5, FaultKind::ThreePhase, 6, {" 0,309", "-0,309", " 0,309", "-0,309", " 0,309", Z, Z, Z}},
        FedRow{"K8_Q1", 8, FaultKind::ThreePhase, 1, {Z, Z, Z, Z, "-0,758", " 0,758", Z, " 0,758"}},
        FedRow{"K8_Q1_two_phase", 8, FaultKind::TwoPhase, 1, {Z, Z, Z, Z, "-0,656", " 0,656", Z, " 0,656"}}),
    RowName<FedRow>);

// Breaker 7 is already open when the fault is applied, and the point is recorded all the same. The
// check for a cleared fault comes with the next opening, here breaker 1, even though breakers 2 to
// 6 remain closed.
TEST_F(TrainerTest, K7WithQ7OpenIsClearedByOpeningQ1)
{
    setBreakers("11111101");
    trainer.applyFault(7);
    EXPECT_EQ(trainer.faultPoint(), 7);
    trainer.openBreaker(1);
    EXPECT_FALSE(trainer.faultApplied());
}

// Opening a load breaker clears a fault on its own feeder whatever the other
// breakers; the whole network then shows load currents.
TEST_F(TrainerTest, OpeningTheFaultedFeederAlwaysClearsItsFault)
{
    for (int feeder : {7, 8}) {
        // The low six bits run through 64 combinations while 0xC0 keeps the two upper bits set,
        // which makes 128 cases for the two feeders. One trainer serves them all, so every round
        // has to end without a fault; the ASSERT stops at the first round that does not, before it
        // can spoil the following ones.
        for (unsigned bits = 0; bits < 64; ++bits) {
            BreakerStates q = BreakersFromBits(bits | 0xC0u);
            for (int n = 1; n <= kBreakerCount; ++n) {
                if (q[n])
                    trainer.closeBreaker(n);
                else
                    trainer.openBreaker(n);
            }
            trainer.applyFault(feeder);
            trainer.openBreaker(feeder);
            ASSERT_FALSE(trainer.faultApplied()) << feeder << " " << bits;
            EXPECT_EQ(trainer.ammeterText(feeder), Z);
            // Clearing a fault replaces all eight values, also where no load can be reached. A
            // plain opening may keep old values, as the rows with "00000000" above show.
            EXPECT_EQ(trainer.state().RelayCurrent, computeLoadCurrents(trainer.state()));
        }
    }
}

// Opening breaker 7 while the fault is at point 1 leaves fault, caption and marker in place, but
// the ammeters change to load currents: load 8 gets 0,010 + 0,026 = 0,036 and relay 7 reads zero.
TEST_F(TrainerTest, OpeningAnotherFeederKeepsTheFaultButShowsLoads)
{
    closeAll();
    trainer.applyFault(1);
    trainer.openBreaker(7);
    EXPECT_EQ(trainer.faultPoint(), 1);
    EXPECT_EQ(trainer.faultCaption(1), FaultCaption::Applied);
    EXPECT_TRUE(trainer.marker().visible);
    EXPECT_EQ(ammeters(), (Ammeters{" 0,010", "-0,010", " 0,010", "-0,010", "-0,026", " 0,026", Z, " 0,036"}));
}

// With breaker 1 open the fault is fed through relay 2 at 0,230. Closing breaker 1 must give the
// same picture as applying the fault to a closed ring, 5,052 at relay 1 and zeros elsewhere. The
// fault text is set here too, although the board itself is not shown outside protection mode.
TEST_F(TrainerTest, ClosingWithAFaultAppliedRerunsTheFaultHandler)
{
    setBreakers("01111111");
    trainer.applyFault(1);
    EXPECT_EQ(trainer.ammeterText(2), " 0,230");
    trainer.closeBreaker(1);
    EXPECT_EQ(ammeters(), (Ammeters{" 5,052", Z, Z, Z, Z, Z, Z, Z}));
    EXPECT_EQ(trainer.board().faultText, "Короткое замыкание на линии Л1");
    EXPECT_EQ(trainer.breaker(1).status, BreakerStatus::Closed);
}

// The fixture starts with every breaker open, so nothing feeds point 3. Applying a fault does not
// check for a feed; the fault is recorded and the ammeters change to calculated zeros.
TEST_F(TrainerTest, UnfedFaultStaysAppliedWithZeros)
{
    trainer.applyFault(3);
    EXPECT_EQ(trainer.faultPoint(), 3);
    EXPECT_EQ(ammeters(), (Ammeters{Z, Z, Z, Z, Z, Z, Z, Z}));
}

// The number is checked before anything is stored: after the rejected applyFault(9) there is still
// no fault.
TEST_F(TrainerTest, OutOfRangeNumbersAreRejected)
{
    EXPECT_THROW(trainer.closeBreaker(0), std::out_of_range);
    EXPECT_THROW(trainer.openBreaker(9), std::out_of_range);
    EXPECT_THROW(trainer.applyFault(9), std::out_of_range);
    EXPECT_FALSE(trainer.faultApplied());
    EXPECT_THROW(trainer.tripRelay(0), std::out_of_range);
}

// --- marker ------------------------------------------------------------------------

TEST_F(TrainerTest, MarkerFollowsTheHoveredAndTheAppliedFault)
{
    trainer.hoverFaultButton(4);
    EXPECT_EQ(trainer.marker().point, 4);
    EXPECT_TRUE(trainer.marker().visible);
    EXPECT_EQ(trainer.faultCaption(4), FaultCaption::Hovered);
    EXPECT_EQ(trainer.faultCaption(3), FaultCaption::Rest);

    trainer.hoverBackground();
    EXPECT_FALSE(trainer.marker().visible);
    EXPECT_EQ(trainer.faultCaption(4), FaultCaption::Rest);

    // The two-phase button hides the marker even while a fault is applied. Moving on to the
    // background brings it back at the applied point, whereas without a fault the background hides
    // it.
    trainer.hoverFaultButton(2);
    trainer.applyFault(2);
    trainer.hoverTwoPhaseButton();
    EXPECT_FALSE(trainer.marker().visible);
    trainer.hoverBackground();
    EXPECT_TRUE(trainer.marker().visible);
    EXPECT_EQ(trainer.marker().point, 2);
    EXPECT_EQ(trainer.faultCaption(2), FaultCaption::Applied);
    EXPECT_EQ(trainer.faultCaption(1), FaultCaption::Rest);
}

TEST_F(TrainerTest, FaultAppliedWithoutHoverStillPlacesTheMarker)
{
    trainer.applyFault(7);
    EXPECT_TRUE(trainer.marker().visible);
    EXPECT_EQ(trainer.marker().point, 7);
}

// --- modes and settings ------------------------------------------------------------

TEST_F(TrainerTest, SettingsBecomeDelaysAndTimerIntervals)
{
    // Each interval is 1000 times the typed seconds plus 100 ms: 1,25 gives 1350, and 0 gives 100,
    // so even a relay without delay needs some time to trip.
    const std::array<double, 8> seconds = {0.5, 1.5, 2, 0, 1.25, 0.3, 1.5, 0.5};
    const std::array<int, 8> intervals = {600, 1600, 2100, 100, 1350, 400, 1600, 600};
    for (int n = 1; n <= kRelayCount; ++n)
        trainer.setPickupCurrent(n, 0.1 * n);
    for (int n = 1; n <= kRelayCount; ++n)
        trainer.setTripDelay(n, seconds[static_cast<std::size_t>(n - 1)]);
    for (int n = 1; n <= kRelayCount; ++n)
        EXPECT_EQ(timers().interval(n), 0) << "intervals wait for their own step";
    // Setting the delays changes the state alone; this step carries them over to the timers and
    // must come after them. It starts no timer.
    trainer.applyTimerIntervals();
    for (int n = 1; n <= kRelayCount; ++n) {
        EXPECT_DOUBLE_EQ(trainer.state().PickupCurrent[n], 0.1 * n);
        EXPECT_DOUBLE_EQ(trainer.state().TripDelay[n], intervals[static_cast<std::size_t>(n - 1)]);
        EXPECT_EQ(timers().interval(n), intervals[static_cast<std::size_t>(n - 1)]);
        EXPECT_FALSE(timers().isRunning(n));
    }
}

TEST_F(TrainerTest, ModesColourTheRelayPanels)
{
    // The boxes are set before the mode is entered, because entering it is what colours the lamps
    // and shows the directional marks.
    switches.enabled[3] = false;
    switches.directional[2] = true;
    switches.directional[5] = true;
    configure(0.1, {1, 1, 1, 1, 1, 1, 1, 1});
    trainer.enterProtectionMode();
    EXPECT_EQ(trainer.mode(), Mode::Protection);
    EXPECT_EQ(trainer.relayPanels().look, RelayPanelLook::Armed);
    for (int n = 1; n <= kRelayCount; ++n)
        EXPECT_EQ(trainer.relayPanels().lamp[n], n == 3 ? RelayLamp::Off : RelayLamp::Armed);
    for (int n = 1; n <= kDirectionalRelayCount; ++n)
        EXPECT_EQ(trainer.relayPanels().directionalMarkShown[n], n == 2 || n == 5);
    // Entering protection mode closes all the breakers and calculates the loads, with no
    // closeBreaker call from the test. Tests that need an open breaker must therefore open it
    // after entering the mode.
    for (int n = 1; n <= kBreakerCount; ++n)
        EXPECT_TRUE(trainer.state().QClosed[n]);
    EXPECT_EQ(trainer.ammeterText(1), " 0,034");

    // Going to the settings withdraws the availability of the protection, so it has to be granted
    // again afterwards. Measurement mode, entered below, leaves it as it is.
    trainer.enterSettingsMode(true);
    EXPECT_EQ(trainer.relayPanels().look, RelayPanelLook::Dimmed);
    EXPECT_EQ(trainer.relayPanels().lamp[1], RelayLamp::Off);
    EXPECT_FALSE(trainer.relayPanels().directionalMarkShown[2]);
    EXPECT_FALSE(trainer.protectionAvailable());

    trainer.setProtectionAvailable(true);
    trainer.enterMeasurementMode();
    EXPECT_EQ(trainer.relayPanels().look, RelayPanelLook::Rest);
    EXPECT_TRUE(trainer.protectionAvailable());
}

// Settings and availability are in place, but protection mode was never entered, so the fault
// starts no timer and shows no board. The fault panel is locked while the fault lasts; in
// protection mode it is collapsed and stays enabled.
TEST_F(TrainerTest, FaultInMeasurementModeStartsNoRelay)
{
    configure(0.1, {1, 1, 1, 1, 1, 1, 1, 1});
    closeAll();
    trainer.applyFault(2);
    EXPECT_TRUE(running().empty());
    EXPECT_FALSE(trainer.board().visible);
    EXPECT_FALSE(trainer.faultPanel().enabled);
    EXPECT_FALSE(trainer.faultPanel().collapsed);
}

// --- protection ----------------------------------------------------------------------

TEST_F(TrainerTest, WorkedExampleTripsRelay1ThenRelay2)
{
    for (int n : {2, 3, 4, 5})
        switches.directional[n] = true;
    configure(0.1, {1.5, 0.5, 1.0, 1.0, 0.5, 1.5, 1.5, 0.5});
    trainer.enterProtectionMode();
    trainer.hoverFaultButton(1);
    trainer.applyFault(1);

    EXPECT_TRUE(trainer.board().visible);
    EXPECT_EQ(trainer.board().faultText, "Короткое замыкание на линии Л1");
    EXPECT_TRUE(trainer.faultPanel().collapsed);
    EXPECT_TRUE(trainer.faultPanel().enabled);
    EXPECT_TRUE(trainer.faultPanel().resetEnabled);
    for (int n = 1; n <= kBreakerCount; ++n)
        EXPECT_FALSE(trainer.breaker(n).panelEnabled);
    EXPECT_EQ(trainer.ammeterText(1), " 5,052");
    // Relay 1 is the one relay that carries current at this moment, 5,052 against a pickup of 0,1.
    // It starts at 0 and is due at 1000 * 1,5 + 100 = 1600.
    EXPECT_EQ(running(), std::vector<int>{1});
    EXPECT_EQ(timers().due(1), 1600);

    clock.advance(1600);
    EXPECT_EQ(trips, (decltype(trips){{1, 1600}}));
    EXPECT_EQ(ammeters(), (Ammeters{Z, " 0,230", "-0,230", " 0,230", "-0,230", " 0,230", Z, Z}));
    // Opening breaker 1 sends 0,230 through relays 2 to 6. The boxes of 2, 3, 4 and 5 are on, but
    // after this trip they hold back only 3 and 5. The others start at 1600: relay 2 is due at
    // 1600 + 600 = 2200, relay 4 at 1600 + 1100 = 2700 and relay 6 at 1600 + 1600 = 3200.
    EXPECT_EQ(running(), (std::vector<int>{2, 4, 6}));
    EXPECT_EQ(timers().due(6), 3200);
    EXPECT_EQ(timers().due(4), 2700);
    EXPECT_EQ(timers().due(2), 2200);
    EXPECT_TRUE(trainer.board().boxLit[1]);
    EXPECT_EQ(trainer.board().title, BoardTitle::Tripped);

    // Relay 2 trips at 2200 and clears the fault, which stops relays 4 and 6 before they are due.
    // The largest load left is 0,076, below the pickup of 0,1, so nothing starts again and the
    // clock runs idle.
    clock.advanceUntilIdle();
    EXPECT_EQ(trips, (decltype(trips){{1, 1600}, {2, 2200}}));
    EXPECT_FALSE(trainer.faultApplied());
    EXPECT_TRUE(running().empty());
    EXPECT_EQ(ammeters(), (Ammeters{Z, Z, "-0,040", " 0,040", "-0,076", " 0,076", " 0,040", " 0,036"}));
    for (int n = 1; n <= kRelayCount; ++n) {
        EXPECT_EQ(trainer.board().boxLit[n], n <= 2);
        EXPECT_EQ(trainer.relayPanels().lamp[n], n <= 2 ? RelayLamp::Tripped : RelayLamp::Armed);
    }
    EXPECT_TRUE(trainer.board().visible);
    EXPECT_TRUE(trainer.faultPanel().collapsed);

    // The board and the lit boxes outlast the fault, so that the result can be read; reset is what
    // removes them, closes the breakers and arms the lamps. The loop below uses one number for
    // relay and breaker, since relay n belongs to breaker n.
    trainer.reset();
    EXPECT_FALSE(trainer.board().visible);
    EXPECT_EQ(trainer.board().title, BoardTitle::Rest);
    for (int n = 1; n <= kRelayCount; ++n) {
        EXPECT_FALSE(trainer.board().boxLit[n]);
        EXPECT_EQ(trainer.relayPanels().lamp[n], RelayLamp::Armed);
        EXPECT_TRUE(trainer.state().QClosed[n]);
        EXPECT_TRUE(trainer.breaker(n).panelEnabled);
    }
    EXPECT_FALSE(trainer.faultPanel().collapsed);
    EXPECT_FALSE(trainer.faultPanel().resetEnabled);
    EXPECT_FALSE(trainer.marker().visible);
    EXPECT_EQ(trainer.ammeterText(1), " 0,034");
}

// Pickup: strictly greater, enable box, directional box only where the
// fault point marks the relay directional.
struct PickupRow {
    const char *name;
    int point;
    const char *breakers;
    int relay;
    double pickupOffset; // added to the relay's own current magnitude
    bool enabled;
    bool directionalBox;
    bool starts;
};

using Pickup = TrainerRows<PickupRow>;

// The pickup is derived from the relay's own fault current, so a row stays on its side of the
// limit whatever the variant's values are. With 5,052 kA at relay 1, offset 0 gives a pickup equal
// to the current and no start, while -1e-9 puts it just below and the relay starts.
TEST_P(Pickup, StartsOnlyWhenTheConditionHolds)
{
    const PickupRow &row = GetParam();
    configure(0.01, {1, 1, 1, 1, 1, 1, 1, 1});
    trainer.enterProtectionMode();
    // Must follow enterProtectionMode, which closes every breaker and would undo the pattern.
    setBreakers(row.breakers);
    // The currents are calculated on a copy, so the trainer has no fault until applyFault. The
    // magnitude is taken because relays at the far end of a line show negative values; the ASSERT
    // rejects a row whose relay carries nothing.
    RingState probe = trainer.state();
    const double current = std::fabs(computeFaultCurrents(probe, row.point, FaultKind::ThreePhase)[row.relay]);
    ASSERT_GT(current, 0.0);
    trainer.setPickupCurrent(row.relay, current + row.pickupOffset);
    switches.enabled[row.relay] = row.enabled;
    if (row.relay <= kDirectionalRelayCount)
        switches.directional[row.relay] = row.directionalBox;
    trainer.applyFault(row.point);
    EXPECT_EQ(timers().isRunning(row.relay), row.starts);
}

// The box matters only together with the fault point: at point 1 it holds back relay 5 but not
// relay 4, at point 3 it leaves relay 3 free, and at point 8 it holds back relay 2.
INSTANTIATE_TEST_SUITE_P(
    Rows, Pickup,
    ::testing::Values(
        PickupRow{"equal_to_pickup", 1, "11111111", 1, 0.0, true, false, false},
        PickupRow{"just_above_pickup", 1, "11111111", 1, -1e-9, true, false, true},
        PickupRow{"relay_disabled", 1, "11111111", 1, -0.1, false, false, false},
        PickupRow{"directional_box_on_marked_relay", 1, "01111111", 5, -0.1, true, true, false},
        PickupRow{"directional_box_off_marked_relay", 1, "01111111", 5, -0.1, true, false, true},
        PickupRow{"directional_box_on_relay4_at_K1", 1, "01111111", 4, -0.1, true, true, true},
        PickupRow{"directional_box_on_relay3_at_K3", 3, "11111111", 3, -0.1, true, true, true},
        PickupRow{"directional_box_on_relay2_at_K8", 8, "11111111", 2, -0.1, true, true, false},
        PickupRow{"relay7_at_K7", 7, "11111111", 7, -0.1, true, false, true},
        PickupRow{"relay8_at_K8", 8, "11111111", 8, -0.1, true, false, true}),
    RowName<PickupRow>);

// Each trip re-evaluates the other relays with its own directional set.
// Every directional box is on at the trip; all relays carrying current run
// before it (at relay 6's trip the fault point's own directional relays have
// been held back since the fault), so what runs afterwards shows which
// relays the trip treated as directional and which it stopped.
struct TripRow {
    const char *name;
    int point;
    int relay;               // trips first
    bool boxesOnAtFault;     // else switched on just before the trip
    std::vector<int> before; // running when the trip comes
    std::vector<int> after;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of TripRow.
// Without it a failing row would be printed as raw bytes.
void PrintTo(const TripRow &row, std::ostream *out) { *out << row.name; }

using TripReevaluation = TrainerRows<TripRow>;

// The chosen relay gets 0,1 s and is due at 200 ms; the others get 10 s, due at 10100, so
// advancing by 200 gives exactly one trip. The low pickup of 0,005 lets the small ring currents
// start relays as well.
TEST_P(TripReevaluation, TreatsItsOwnRelaysAsDirectional)
{
    const TripRow &row = GetParam();
    std::array<double, 8> delays{};
    delays.fill(10.0);
    delays[static_cast<std::size_t>(row.relay - 1)] = 0.1;
    configure(0.005, delays);
    trainer.enterProtectionMode();
    switches.directional.fill(row.boxesOnAtFault);
    trainer.applyFault(row.point);
    // Switching the boxes on does not by itself stop a relay that is running, as the next check
    // confirms. They take effect when the trip evaluates the relays again.
    switches.directional.fill(true);
    EXPECT_EQ(running(), row.before);
    clock.advance(200);
    ASSERT_EQ(trips, (decltype(trips){{row.relay, 200}}));
    EXPECT_EQ(running(), row.after);
}

// Example: at point 3 with the boxes off, relays 1 to 6 run; the trip of relay 2 stops 1, 3 and 5
// and leaves 4 and 6. In the relay 6 row the boxes are on from the start, so 2 and 4 never run,
// and the trip itself stops none of the others.
INSTANTIATE_TEST_SUITE_P(
    Rows, TripReevaluation,
    ::testing::Values(
        TripRow{"relay1_at_K1", 1, 1, false, {1}, {2, 4, 6}},
        TripRow{"relay2_at_K3", 3, 2, false, {1, 2, 3, 4, 5, 6}, {4, 6}},
        TripRow{"relay3_at_K4", 4, 3, false, {1, 2, 3, 4, 5, 6}, {4, 6}},
        TripRow{"relay4_at_K3", 3, 4, false, {1, 2, 3, 4, 5, 6}, {1, 3}},
        TripRow{"relay5_at_K4", 4, 5, false, {1, 2, 3, 4, 5, 6}, {1, 3}},
        TripRow{"relay6_at_K5", 5, 6, true, {1, 3, 5, 6}, {1, 3, 5}},
        TripRow{"relay7_at_K7", 7, 7, false, {1, 2, 3, 4, 5, 6, 7}, {1, 4, 6}},
        TripRow{"relay8_at_K8", 8, 8, false, {1, 2, 3, 4, 5, 6, 8}, {1, 6}}),
    RowName<TripRow>);

TEST_F(TrainerTest, DisabledRelayLampStaysSilverAndNeverStarts)
{
    switches.enabled[1] = false;
    configure(0.1, {1, 1, 1, 1, 1, 1, 1, 1});
    trainer.enterProtectionMode();
    trainer.applyFault(1);
    EXPECT_EQ(trainer.relayPanels().lamp[1], RelayLamp::Off);
    EXPECT_TRUE(running().empty());
    // The clock goes far beyond the 1100 ms delay, so a timer started by mistake would show up in
    // the log.
    clock.advance(60000);
    EXPECT_TRUE(trips.empty());
}

// At K2 relay 2 trips first; relay 1 keeps its pickup through that trip and
// trips at the time of its first start.
TEST_F(TrainerTest, RelayKeepingItsPickupTripsOnItsFirstSchedule)
{
    switches.directional[3] = switches.directional[5] = true;
    configure(0.1, {2.0, 0.5, 1, 1, 1, 3.0, 1, 1});
    trainer.enterProtectionMode();
    trainer.applyFault(2);
    EXPECT_EQ(running(), (std::vector<int>{1, 2, 4, 6}));
    clock.advanceUntilIdle();
    // Relay 1 was started at 0 and is due at 2000 + 100 = 2100. Had the trip at 600 restarted it,
    // it would be logged at 2700. Relay 4 was due at 1100 and is missing, so the first trip did
    // stop it.
    EXPECT_EQ(trips, (decltype(trips){{2, 600}, {1, 2100}}));
    EXPECT_FALSE(trainer.faultApplied());
}

// At K7 relay 4 trips first and drops relay 6; relay 7's trip clears the
// fault and relay 6 picks up again on the load current of "Н2": it runs a
// full delay from then, not from its first start.
TEST_F(TrainerTest, RelayPickingUpAgainRunsAFullDelay)
{
    configure(0.03, {5, 5, 5, 0.5, 5, 5, 1.0, 5});
    trainer.enterProtectionMode();
    trainer.applyFault(7);
    EXPECT_EQ(running(), (std::vector<int>{1, 2, 3, 4, 5, 6, 7}));
    clock.advance(600);
    EXPECT_EQ(running(), (std::vector<int>{1, 2, 7}));
    clock.advance(500);
    EXPECT_EQ(trips, (decltype(trips){{4, 600}, {7, 1100}}));
    EXPECT_FALSE(trainer.faultApplied());
    EXPECT_EQ(ammeters(), (Ammeters{Z, Z, Z, Z, "-0,036", " 0,036", Z, " 0,036"}));
    EXPECT_EQ(running(), (std::vector<int>{5, 6}));
    // Relay 6 first started at 0 and would have been due at 5100. It was stopped at 600 and
    // started anew at 1100, when 0,036 of load exceeded the pickup of 0,03, so it is now due at
    // 6200.
    EXPECT_EQ(timers().due(6), 1100 + 5100);
}

TEST_F(TrainerTest, Relay6TripTurnsTheTitleYellowAndStopsNobody)
{
    configure(0.1, {5, 1.0, 5, 3.0, 5, 0.5, 1, 1});
    trainer.enterProtectionMode();
    trainer.applyFault(2);
    clock.advance(600);
    EXPECT_EQ(trips, (decltype(trips){{6, 600}}));
    EXPECT_EQ(trainer.board().title, BoardTitle::TrippedRelay6);
    // Relays 2 and 4 lost their current but keep timing.
    EXPECT_EQ(ammeters(), (Ammeters{" 0,541", Z, Z, Z, Z, Z, Z, Z}));
    // A timer is stopped by an evaluation of the relays, not by the current vanishing, and the
    // trip of relay 6 makes none that stops them. Relay 2 therefore still trips at 1000 + 100 =
    // 1100, and that ordinary trip changes the title from the relay 6 variant.
    EXPECT_EQ(running(), (std::vector<int>{1, 2, 3, 4, 5}));
    clock.advance(500);
    EXPECT_EQ(trips.back(), (std::pair<int, std::int64_t>{2, 1100}));
    EXPECT_EQ(trainer.board().title, BoardTitle::Tripped);
}

TEST_F(TrainerTest, UnfedFaultInProtectionStartsNothingUntilReset)
{
    configure(0.1, {1, 1, 1, 1, 1, 1, 1, 1});
    trainer.enterProtectionMode();
    // Both ends of the line are opened after entering the mode, since entering it closes them. The
    // fault then has no feed, no relay can end it, and passing time changes nothing; reset is the
    // way out.
    trainer.openBreaker(1);
    trainer.openBreaker(2);
    trainer.applyFault(1);
    EXPECT_TRUE(running().empty());
    EXPECT_TRUE(trainer.board().visible);
    EXPECT_EQ(trainer.board().faultText, "Короткое замыкание на линии Л1");
    clock.advance(10000);
    EXPECT_TRUE(trainer.board().visible);
    EXPECT_EQ(trainer.faultPoint(), 1);
    trainer.reset();
    EXPECT_FALSE(trainer.faultApplied());
    EXPECT_FALSE(trainer.board().visible);
}

TEST_F(TrainerTest, FaultClearedByALineTripLeavesOnlyLoadCurrents)
{
    // K3 fed over "Л1" alone: relay 1 trips first and leaves the fault unfed.
    // Relay 3 saw 0,541 kA of that fault; it must not trip on it afterwards.
    configure(0.1, {0.5, 2, 2, 2, 2, 2, 2, 2});
    trainer.enterProtectionMode();
    trainer.openBreaker(4);
    trainer.openBreaker(8);
    trainer.applyFault(3);
    ASSERT_EQ(trainer.ammeterText(3), " 0,541");
    clock.advance(600);
    ASSERT_EQ(trips, (decltype(trips){{1, 600}}));
    EXPECT_FALSE(trainer.faultApplied());
    // "Л1" and "Л2" out of service, "Н2" off: nothing can feed "Н1".
    EXPECT_EQ(ammeters(), (Ammeters{Z, Z, Z, Z, Z, Z, Z, Z}));
    EXPECT_TRUE(running().empty());
    // Relay 3's first timer would have expired at 2100, well within these 10000 ms, so a single
    // logged trip proves that it was stopped at 600.
    clock.advance(10000);
    EXPECT_EQ(trips.size(), 1u);
}

TEST_F(TrainerTest, Relay8TripClearsK8AndReevaluatesOnLoads)
{
    configure(0.03, {5, 5, 5, 5, 5, 5, 5, 0.2});
    trainer.enterProtectionMode();
    trainer.applyFault(8);
    EXPECT_EQ(running(), (std::vector<int>{1, 2, 3, 4, 5, 6, 8}));
    clock.advance(300);
    // Relay 8 is due at 200 + 100 = 300. Afterwards load 7 alone remains and is supplied from both
    // sides, 0,024 + 0,016 = 0,040.
    EXPECT_EQ(trips, (decltype(trips){{8, 300}}));
    EXPECT_FALSE(trainer.faultApplied());
    // Closed ring with "Н1" alone: no relay of 1-6 carries more than 0,03 kA.
    EXPECT_EQ(ammeters(), (Ammeters{" 0,024", "-0,024", "-0,016", " 0,016", "-0,016", " 0,016", " 0,040", Z}));
    EXPECT_TRUE(running().empty());
}

TEST_F(TrainerTest, ResetStopsRunningRelays)
{
    configure(0.1, {1.5, 0.5, 1, 1, 0.5, 1.5, 1, 1});
    trainer.enterProtectionMode();
    trainer.applyFault(1);
    // Stops short of relay 1's due time of 1600, so the relay is still timing when reset comes;
    // the long advance that follows shows that it does not trip later.
    clock.advance(1000);
    trainer.reset();
    EXPECT_TRUE(running().empty());
    clock.advance(60000);
    EXPECT_TRUE(trips.empty());
    for (int n = 1; n <= kBreakerCount; ++n)
        EXPECT_TRUE(trainer.state().QClosed[n]);
    EXPECT_EQ(trainer.faultCaption(1), FaultCaption::Applied) << "until the mouse moves over the background";
}

TEST_F(TrainerTest, ClosingInProtectionModeStartsTheRelaysAgain)
{
    configure(0.1, {1, 1, 1, 1, 1, 1, 1, 1});
    trainer.enterProtectionMode();
    trainer.openBreaker(1);
    trainer.openBreaker(2);
    trainer.applyFault(1);
    EXPECT_TRUE(running().empty());
    // Closing with a fault applied evaluates the fault again, in this mode including the pickups.
    // Breaker 1 now feeds point 1 while breaker 2 is still open, so relay 1 is the one that
    // starts.
    trainer.closeBreaker(1);
    EXPECT_EQ(running(), std::vector<int>{1});
}

TEST_F(TrainerTest, SimultaneousTripsSeeEachOthersBreakers)
{
    // Relays 2 and 4 due together at K1 after relay 1: 2 goes first and its
    // opening clears the fault, so 4 is stopped before it can trip.
    configure(0.1, {0.5, 1.0, 5, 1.0, 5, 5, 1, 1});
    trainer.enterProtectionMode();
    trainer.applyFault(1);
    clock.advanceUntilIdle();
    // Relays 2 and 4 both start at 600 with a delay of 1100 and are due at 1700. A trip of relay 4
    // would appear as a third entry.
    EXPECT_EQ(trips, (decltype(trips){{1, 600}, {2, 1700}}));
}

TEST_F(TrainerTest, RelaysStartedByOneTripAndDueTogetherGoInRelayOrder)
{
    // Relay 1's trip starts relay 4 before relay 2 (the trip re-evaluates
    // 6, 5, 4, 3, 2); both are due at 2,2 s. Relay 2 goes first, clears the
    // fault and stops relay 4: no unnecessary trip.
    for (int n : {2, 3, 4, 5})
        switches.directional[n] = true;
    configure(0.1, {1.5, 0.5, 1, 0.5, 0.5, 1.5, 1, 1});
    trainer.enterProtectionMode();
    trainer.applyFault(1);
    // Both relays start at 1600 with 0,5 s typed, so both are due at 1600 + 600 = 2200, and the
    // order of starting must not decide.
    clock.advance(1600);
    ASSERT_EQ(timers().due(2), 2200);
    ASSERT_EQ(timers().due(4), 2200);
    clock.advanceUntilIdle();
    EXPECT_EQ(trips, (decltype(trips){{1, 1600}, {2, 2200}}));
    EXPECT_FALSE(trainer.board().boxLit[4]);
    EXPECT_TRUE(trainer.state().QClosed[4]);
}

TEST_F(TrainerTest, ACopyFinishesTheCascadeOnItsOwnClock)
{
    configure(0.1, {1.5, 0.5, 1, 1, 0.5, 1.5, 1, 1});
    for (int n : {2, 3, 4, 5})
        switches.directional[n] = true;
    trainer.enterProtectionMode();
    trainer.applyFault(1);
    clock.advance(1600); // relay 1 tripped; 2, 4 and 6 timing

    // The copy takes over the running timers with their due times but no clock, so it stands still
    // until one is attached. The new clock has to begin at the copy's present time, 1600; starting
    // at 0 would not fit due times such as 2200.
    Trainer copy(trainer);
    EXPECT_EQ(copy.timers().driver(), nullptr);
    kit::VirtualClock ahead(copy.timers().now());
    ahead.advanceUntilIdle(); // nothing attached yet: nothing moves
    copy.timers().attach(ahead);
    int repaints = 0;
    // Counts the change notices from here on. Relay 2 trips at 2200, clears the fault and stops
    // relays 4 and 6, so the whole remaining cascade gives one notice and the clock is idle at
    // 2200.
    copy.setChangedCallback([&] { ++repaints; });
    ahead.advanceUntilIdle();

    EXPECT_EQ(ahead.now(), 2200);
    EXPECT_EQ(repaints, 1);
    EXPECT_TRUE(copy.board().boxLit[2]);
    EXPECT_FALSE(copy.faultApplied());
    // The original has not moved on.
    EXPECT_EQ(trips, (decltype(trips){{1, 1600}}));
    EXPECT_TRUE(trainer.faultApplied());
    EXPECT_FALSE(trainer.board().boxLit[2]);
    EXPECT_EQ(running(), (std::vector<int>{2, 4, 6}));
}

} // namespace
