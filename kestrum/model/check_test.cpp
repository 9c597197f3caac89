#include "check.h"

#include "testdata.h"
#include "virtualclock.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <map>

namespace kestrum::check {
namespace {

using testing::Variant0;

// Settings of the worked example, with the delays graded round the ring from
// the load feeders' t1 = 1,5 s and t2 = 0,5 s with Δt = 0,5 s:
//   A → B → C → A: t5 = 0,5; t3 = max(t5, t2) + Δt = 1,0; t1 = max(t3, t1) + Δt = 2,0
//   A → C → B → A: t2 = 0,5; t4 = max(t2, t1) + Δt = 2,0; t6 = max(t4, t2) + Δt = 2,5
// Every pickup 0,1 kA, above the largest working current (0,076 kA), and the
// directional elements of the worked example on relays 2, 3, 4 and 5.
struct Settings {
    OneBased<double, kRelayCount> pickup;
    OneBased<double, kRelayCount> delay;
    Switches switches;
};

Settings graded()
{
    Settings s;
    s.pickup.fill(0.1);
    const double delays[] = {2.0, 0.5, 1.0, 2.0, 0.5, 2.5, 1.5, 0.5};
    for (int n = 1; n <= kRelayCount; ++n)
        s.delay[n] = delays[n - 1];
    for (int n : {2, 3, 4, 5})
        s.switches.directionalEnabled[n] = true;
    return s;
}

Trainer trainerWith(const Settings &s)
{
    Trainer t;
    t.ring() = Variant0();
    t.applySettings(s.pickup, s.delay);
    t.setProtectionAvailable(true);
    return t;
}

const CaseResult &find(const std::vector<CaseResult> &cases, int point, FaultKind kind, int opened = 0)
{
    for (const CaseResult &r : cases)
        if (r.fault.point == point && r.fault.kind == kind && r.fault.openBreaker == opened)
            return r;
    throw std::logic_error("case not run");
}

std::vector<int> relays(const std::vector<Trip> &trips)
{
    std::vector<int> out;
    for (const Trip &t : trips)
        out.push_back(t.relay);
    return out;
}

TEST(DirectionalCheck, RunsEveryFaultPointOfBothKindsInTheClosedAndInBothOpenedRings)
{
    const Result r = run(trainerWith(graded()), graded().switches);
    EXPECT_EQ(r.closedRing.size(), 16u);
    EXPECT_EQ(r.openedRing.size(), 32u);
    EXPECT_EQ(r.sensitivity.size(), 8u);
}

TEST(DirectionalCheck, GradedSettingsAreSelectiveForEveryFault)
{
    const Result r = run(trainerWith(graded()), graded().switches);
    for (const auto *list : {&r.closedRing, &r.openedRing})
        for (const CaseResult &c : *list) {
            SCOPED_TRACE(pointText(c.fault) + " " + kindText(c.fault.kind) + " open " + openedText(c.fault));
            EXPECT_EQ(c.verdict, Verdict::Selective) << tripsText(c) << " / " << remarkText(c);
        }
    EXPECT_EQ(r.counts().selective, 48);
    EXPECT_EQ(summaryText(r.counts()), "Селективно: 48, неселективно: 0, не отключено: 0");
}

TEST(DirectionalCheck, TripTimesAreTheDelaysPlusTheRelaysOwnTenthOfASecond)
{
    const Result r = run(trainerWith(graded()), graded().switches);
    // K1: relay 1 at 2,1 s opens Q1, the ring feeds the fault, relay 2 then
    // runs its whole 0,6 s.
    const CaseResult &k1 = find(r.closedRing, 1, FaultKind::ThreePhase);
    EXPECT_EQ(k1.trips, (std::vector<Trip>{{1, 2100}, {2, 2700}}));
    EXPECT_EQ(k1.clearedAtMs, 2700);
    EXPECT_EQ(tripsText(k1), "РЗ 1 — 2100 мс; РЗ 2 — 2700 мс");
    EXPECT_EQ(breakersText(k1), "Q1, Q2");
    // K1 with Q1 already open: relay 2 alone, at once fed over the ring.
    const CaseResult &k1open = find(r.openedRing, 1, FaultKind::TwoPhase, 1);
    EXPECT_EQ(k1open.trips, (std::vector<Trip>{{2, 600}}));
    EXPECT_EQ(clearedText(k1open), "600");
    // K7: the feeder's own relay first.
    EXPECT_EQ(find(r.closedRing, 7, FaultKind::ThreePhase).trips, (std::vector<Trip>{{7, 1600}}));
}

struct WrongCase {
    const char *name;
    void (*change)(Settings &);
    int point;
    FaultKind kind;
    int opened;
    Verdict verdict;
    std::vector<int> trips;
    const char *remarkPart;
};

class DirectionalCheckFaults : public ::testing::TestWithParam<WrongCase> {};

TEST_P(DirectionalCheckFaults, GiveTheVerdictAndItsReasonOnTheRightRow)
{
    const WrongCase &w = GetParam();
    Settings s = graded();
    w.change(s);
    const Result r = run(trainerWith(s), s.switches);
    const CaseResult &c = find(w.opened ? r.openedRing : r.closedRing, w.point, w.kind, w.opened);
    EXPECT_EQ(c.verdict, w.verdict) << tripsText(c) << " / " << remarkText(c);
    EXPECT_EQ(relays(c.trips), w.trips) << tripsText(c);
    EXPECT_NE(remarkText(c).find(w.remarkPart), std::string::npos) << remarkText(c);
}

INSTANTIATE_TEST_SUITE_P(
    WrongSettings, DirectionalCheckFaults,
    ::testing::Values(
        // Relays 3 and 5 share 0,5 s: for K5 relay 3 (before relay 5 in the
        // same direction) now trips with relay 5 and opens Q3 too.
        WrongCase{"equalNeighboursK5", [](Settings &s) { s.delay[3] = 0.5; }, 5, FaultKind::ThreePhase, 0,
                  Verdict::NonSelective, {3, 6}, "отключены лишние: Q3 (РЗ 3, 600 мс)"},
        WrongCase{"equalNeighboursK8", [](Settings &s) { s.delay[3] = 0.5; }, 8, FaultKind::TwoPhase, 0,
                  Verdict::NonSelective, {3, 8}, "Q3 (РЗ 3"},
        WrongCase{"equalNeighboursOwnLine", [](Settings &s) { s.delay[3] = 0.5; }, 3, FaultKind::ThreePhase, 0,
                  Verdict::Selective, {3, 4}, "отключён только повреждённый элемент"},
        // A pickup above the fault current: nothing else sees K1 in the
        // closed ring, so the fault stays fed.
        WrongCase{"pickupTooHigh", [](Settings &s) { s.pickup[1] = 10; }, 1, FaultKind::ThreePhase, 0,
                  Verdict::NotCleared, {}, "РЗ 1: ток не превышает уставку (5,052 кА при уставке 10 кА)"},
        // A feeder relay with too high a pickup: the ring relays clear the
        // feeder's fault as back-up, with the whole line.
        WrongCase{"feederPickupTooHigh", [](Settings &s) { s.pickup[7] = 10; }, 7, FaultKind::TwoPhase, 0,
                  Verdict::NonSelective, {1, 4}, "Q1 (РЗ 1, 2100 мс), Q4 (РЗ 4, 2100 мс)"},
        WrongCase{"outOfService", [](Settings &s) { s.switches.relayEnabled[1] = false; }, 1,
                  FaultKind::TwoPhase, 0, Verdict::NotCleared, {}, "РЗ 1: защита выведена из работы"},
        WrongCase{"feederOutOfService", [](Settings &s) { s.switches.relayEnabled[8] = false; }, 8,
                  FaultKind::ThreePhase, 6, Verdict::NonSelective, {3}, "Q3 (РЗ 3, 1100 мс)"},
        // Relay 3 without its directional element trips for a fault on the
        // feeder of "Н1" fed from bus C, before relay 7.
        WrongCase{"directionalOff", [](Settings &s) { s.switches.directionalEnabled[3] = false; }, 7,
                  FaultKind::ThreePhase, 0, Verdict::NonSelective, {3, 7}, "отключены лишние: Q3 (РЗ 3, 1100 мс)"}),
    [](const ::testing::TestParamInfo<WrongCase> &info) { return info.param.name; });

TEST(DirectionalCheck, EqualNeighbourDelaysMarkExactlyTheFaultsBehindTheLowerRelay)
{
    Settings s = graded();
    s.delay[3] = 0.5;
    const Result r = run(trainerWith(s), s.switches);
    std::vector<std::string> wrong;
    for (const CaseResult &c : r.closedRing)
        if (c.verdict != Verdict::Selective)
            wrong.push_back(pointText(c.fault) + " " + kindText(c.fault.kind));
    EXPECT_EQ(wrong, (std::vector<std::string>{"K5 3-х ф.", "K5 2-х ф.", "K6 3-х ф.", "K6 2-х ф.", "K8 3-х ф.",
                                               "K8 2-х ф."}));
    const kit::tables::TextTable table = casesTable(r.closedRing, "");
    for (std::size_t row = 0; row < table.rows.size(); ++row)
        EXPECT_EQ(table.isMarked(row), table.rows[row][6] != "селективно") << row;
    EXPECT_EQ(table.note, "Селективно: 10, неселективно: 6, не отключено: 0");
}

TEST(DirectionalCheck, SensitivityUsesTheFarEndAndTheOpenedRingWhereTheRelaySeesNothingBefore)
{
    Settings s = graded();
    s.pickup[2] = 0.2; // relay 2 sees K1 only over the ring: 0,199 kA two-phase
    const Trainer t = trainerWith(s);
    const Result r = run(t, s.switches);

    RingState closed = t.ring();
    closed.QClosed.fill(true);
    const double k2 = std::fabs(computeFaultCurrents(closed, 2, FaultKind::TwoPhase)[1]);
    RingState q1open = closed;
    q1open.QClosed[1] = false;
    const double k1cascade = computeFaultCurrents(q1open, 1, FaultKind::TwoPhase)[2];

    const SensitivityRow &r1 = r.sensitivity[0];
    EXPECT_EQ(r1.point, 2);
    EXPECT_EQ(r1.openBreaker, 0);
    EXPECT_DOUBLE_EQ(r1.minFaultKA, k2);
    EXPECT_TRUE(r1.sufficient);

    const SensitivityRow &r2 = r.sensitivity[1];
    EXPECT_EQ(r2.point, 1);
    EXPECT_EQ(r2.openBreaker, 1);
    EXPECT_DOUBLE_EQ(r2.minFaultKA, k1cascade);
    ASSERT_TRUE(r2.kch);
    EXPECT_LT(*r2.kch, 1.5);
    EXPECT_FALSE(r2.sufficient);

    const kit::tables::TextTable table = sensitivityTable(r);
    EXPECT_EQ(table.rows[1][5], "недостаточна");
    EXPECT_EQ(table.rows[1][2], "K1 при отключённом Q1");
    EXPECT_TRUE(table.isMarked(1));
    EXPECT_EQ(table.rows[0][5], "достаточна");
    EXPECT_FALSE(table.isMarked(0));
    int insufficient = 0;
    for (const SensitivityRow &row : r.sensitivity)
        insufficient += row.sufficient ? 0 : 1;
    EXPECT_EQ(insufficient, 1);
}

TEST(DirectionalCheck, GradingMarksOnlyTheStepBelowItsNeighbourPlusTheStep)
{
    EXPECT_EQ(run(trainerWith(graded()), graded().switches).chains[0].steps[1].violates, false);
    Settings s = graded();
    s.delay[3] = 0.5; // equal to relay 5
    const Result r = run(trainerWith(s), s.switches);
    std::map<int, bool> red;
    for (const GradingChain &chain : r.chains)
        for (const GradingStep &step : chain.steps)
            red[step.relay] = step.violates;
    // Relay 3 is no longer above relay 5, and relay 1 is still 0,5 s above
    // relay 7 and so keeps its grading.
    EXPECT_EQ(red, (std::map<int, bool>{{1, false}, {2, false}, {3, true}, {4, false}, {5, false}, {6, false}}));
    EXPECT_DOUBLE_EQ(r.chains[0].steps[1].requiredS, 1.0);
    EXPECT_EQ(r.chains[0].steps[1].fromKm, 25);
    EXPECT_EQ(r.chains[0].steps[1].toKm, 46);
}

TEST(DirectionalCheck, HugeEqualDelaysStillBreakTheGrading)
{
    // 1E300 + 0,5 is 1E300 in a double: the step must not vanish in the sum.
    Settings s = graded();
    s.delay[3] = 1e300;
    s.delay[5] = 1e300;
    const Result r = run(trainerWith(s), s.switches);
    EXPECT_TRUE(r.chains[0].steps[1].violates);  // relay 3 level with relay 5
    EXPECT_TRUE(r.chains[0].steps[0].violates);  // relay 1 far below relay 3
}

TEST(DirectionalCheck, LeavesTheLiveTrainerAsItWas)
{
    const Settings s = graded();
    Trainer live = trainerWith(s);
    kit::VirtualClock clock;
    live.timers().attach(clock);
    live.enterProtectionMode();
    live.applyFault(1); // mid-cascade: relay 1 timing
    clock.advance(500);

    const Trainer before(live);
    unsigned char bytes[sizeof(RingState)];
    std::memcpy(bytes, &live.ring(), sizeof bytes);
    const kit::Millis due = live.timers().due(1);
    run(live, s.switches);

    EXPECT_EQ(std::memcmp(&live.ring(), bytes, sizeof bytes), 0);
    EXPECT_EQ(live.faultPoint(), 1);
    EXPECT_EQ(live.timers().driver(), &clock);
    EXPECT_TRUE(live.timers().isRunning(1));
    EXPECT_EQ(live.timers().due(1), due);
    for (int n = 1; n <= kRelayCount; ++n) {
        EXPECT_EQ(live.ammeterText(n), before.ammeterText(n));
        EXPECT_EQ(live.breaker(n), before.breaker(n));
        EXPECT_EQ(live.relayPanels().lamp[n], before.relayPanels().lamp[n]);
    }
    clock.advanceUntilIdle();
    EXPECT_FALSE(live.faultApplied()); // and its own cascade still runs to the end
    live.timers().detach();
}

} // namespace
} // namespace kestrum::check
