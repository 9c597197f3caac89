#include "check.h"

#include "modeltestkit.h"
#include "virtualclock.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>

namespace kestrum::check {
namespace {

using testkit::Variant0;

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
    t.state() = Variant0();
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

TEST(DirectionalCheck, GradedSettingsClearEveryFaultByItsOwnElement)
{
    const Result r = run(trainerWith(graded()), graded().switches);
    for (const auto *list : {&r.closedRing, &r.openedRing})
        for (const CaseResult &c : *list) {
            SCOPED_TRACE(pointText(c.fault) + " " + kindText(c.fault.kind) + " open " + openedText(c.fault));
            // K1 and K6 in the closed ring are fed only from bus A: the far
            // end's relay sees them once the near end has opened.
            const bool cascade = c.fault.openBreaker == 0 && (c.fault.point == 1 || c.fault.point == 6);
            EXPECT_EQ(c.verdict, cascade ? Verdict::Cascade : Verdict::Selective) << tripsText(c) << " / "
                                                                                  << remarkText(c);
        }
    EXPECT_EQ(summaryText(r.counts()), "Селективно: 44, селективно (каскадно): 4, неселективно: 0, не отключено: 0");
    const kit::tables::TextTable table = casesTable(r.closedRing, "");
    EXPECT_EQ(table.rows[0][6], "селективно (каскадно)");
    EXPECT_FALSE(table.isMarked(0));
}

TEST(DirectionalCheck, TripTimesAreTheDelaysPlusTheRelaysOwnTenthOfASecond)
{
    const Result r = run(trainerWith(graded()), graded().switches);
    // K1: relay 1 at 2,1 s opens Q1, the ring feeds the fault, relay 2 then
    // runs its whole 0,6 s.
    const CaseResult &k1 = find(r.closedRing, 1, FaultKind::ThreePhase);
    EXPECT_EQ(k1.trips, (std::vector<Trip>{{1, 2100, 2.0, 2100}, {2, 2700, 0.5, 600}}));
    EXPECT_EQ(k1.clearedAtMs, 2700);
    EXPECT_EQ(tripsText(k1), "РЗ 1 — 2100 мс; РЗ 2 — 2700 мс");
    EXPECT_EQ(breakersText(k1), "Q1, Q2");
    // K1 with Q1 already open: relay 2 alone, at once fed over the ring.
    const CaseResult &k1open = find(r.openedRing, 1, FaultKind::TwoPhase, 1);
    EXPECT_EQ(k1open.trips, (std::vector<Trip>{{2, 600, 0.5, 600}}));
    EXPECT_EQ(clearedText(k1open), "600");
    // K7: the feeder's own relay first.
    EXPECT_EQ(find(r.closedRing, 7, FaultKind::ThreePhase).trips, (std::vector<Trip>{{7, 1600, 1.5, 1600}}));
    // The cells keep the time from the fault; each relay's own time, as the
    // student set it, is worded once in full.
    EXPECT_EQ(tripTimesText({k1}), "РЗ 1 — выдержка 2 с + 0,1 с (выключатель) = 2100 мс; "
                                   "РЗ 2 — выдержка 0,5 с + 0,1 с (выключатель) = 600 мс");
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

// clang-format off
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
                  FaultKind::ThreePhase, 0, Verdict::NonSelective, {3, 7}, "отключены лишние: Q3 (РЗ 3, 1100 мс)"},
        // The worked example's K1: relay 2 starts only once Q1 has opened.
        WrongCase{"cascadeK1", [](Settings &) {}, 1, FaultKind::ThreePhase, 0, Verdict::Cascade, {1, 2},
                  "РЗ 2 пущена после отключения Q1"},
        // Relay 2 refuses K2 and relay 4 then opens Q4, which leaves relay 2
        // without current: the current quoted is the one it saw at the
        // fault, when it should have started, not the end state's 0,000.
        WrongCase{"refusalQuotesTheStart",
                  [](Settings &s) {
                      s.pickup[2] = 0.4;
                      s.switches.relayEnabled[1] = false;
                  },
                  2, FaultKind::ThreePhase, 0, Verdict::NotCleared, {4},
                  "РЗ 2: ток не превышает уставку (0,333 кА при уставке 0,4 кА)"},
        // Relay 4 below the load it carries towards bus B once Л1 is out:
        // started by the fault after Q1 opened, it runs on after Q2 cleared
        // the fault and opens Q4 on load.
        WrongCase{"loadTripAfterClearing", [](Settings &s) { s.pickup[4] = 0.035; }, 1, FaultKind::ThreePhase, 0,
                  Verdict::NonSelective, {1, 2, 4},
                  "срабатывание от тока нагрузки после отключения КЗ: Q4 (РЗ 4, 4200 мс)"}),
    [](const ::testing::TestParamInfo<WrongCase> &info) { return info.param.name; });
// clang-format on

TEST(DirectionalCheck, EqualNeighbourDelaysMarkExactlyTheFaultsBehindTheLowerRelay)
{
    Settings s = graded();
    s.delay[3] = 0.5;
    const Result r = run(trainerWith(s), s.switches);
    std::vector<std::string> wrong;
    for (const CaseResult &c : r.closedRing)
        if (kit::check::failed(c.verdict))
            wrong.push_back(pointText(c.fault) + " " + kindText(c.fault.kind));
    EXPECT_EQ(wrong, (std::vector<std::string>{"K5 3-х ф.", "K5 2-х ф.", "K6 3-х ф.", "K6 2-х ф.", "K8 3-х ф.",
                                               "K8 2-х ф."}));
    const kit::tables::TextTable table = casesTable(r.closedRing, "");
    for (std::size_t row = 0; row < table.rows.size(); ++row)
        EXPECT_EQ(table.isMarked(row), table.rows[row][6].rfind("селективно", 0) != 0) << row;
    EXPECT_EQ(table.note, "Селективно: 8, селективно (каскадно): 2, неселективно: 6, не отключено: 0. "
                          "Время действия защит от пуска: " +
                              tripTimesText(r.closedRing));
}

double twoPhase(const RingState &ring, int point, int opened, int relay)
{
    RingState s = ring;
    s.QClosed.fill(true);
    if (opened)
        s.QClosed[opened] = false;
    return std::fabs(computeFaultCurrents(s, point, FaultKind::TwoPhase)[relay]);
}

TEST(DirectionalCheck, SensitivityOfALineIsJudgedWithTheRingClosedThenInCascade)
{
    const Settings s = graded();
    const Trainer t = trainerWith(s);
    const Result r = run(t, s.switches);

    // Relay 1 at K2 (bus B end): ring closed first, then after Q2 opened.
    const SensitivityRow &r1 = r.sensitivity[0];
    EXPECT_EQ(r1.point, 2);
    EXPECT_EQ(r1.otherEnd, 2);
    EXPECT_EQ(r1.openBreaker, 0);
    EXPECT_DOUBLE_EQ(r1.minFaultKA, twoPhase(t.state(), 2, 0, 1));
    EXPECT_DOUBLE_EQ(r1.cascadeFaultKA, twoPhase(t.state(), 2, 2, 1));
    EXPECT_LT(r1.minFaultKA, r1.cascadeFaultKA); // the cascade overstates kч
    ASSERT_TRUE(r1.otherEndKch);
    EXPECT_DOUBLE_EQ(*r1.otherEndKch, twoPhase(t.state(), 2, 0, 2) / 0.1);

    const kit::tables::TextTable table = sensitivityTable(r);
    EXPECT_EQ(table.rows[0][2], "K2");
    EXPECT_EQ(table.rows[0][5], "Q2");
    EXPECT_EQ(table.rows[6][5], "—"); // no cascade for a load feeder
    EXPECT_NE(table.headers[3].find("при замкнутом кольце"), std::string::npos);
    EXPECT_NE(table.note.find("только если защита противоположного конца"), std::string::npos);
}

// K1 lies at bus A: with the ring closed almost all of its current flows
// through relay 1 (4,375 kA two-phase in variant 0) and next to none through
// relay 2, which sees 0,199 kA only after Q1 has opened.
struct CascadeRow {
    const char *name;
    int relay;
    double pickup1, pickup2;
    bool sufficient, cascadeOnly;
    const char *shown;
};

class CascadeAcceptance : public ::testing::TestWithParam<CascadeRow> {};

TEST_P(CascadeAcceptance, OnlyWhenTheOtherEndIsSensitiveWithTheRingClosed)
{
    const CascadeRow &c = GetParam();
    Settings s = graded();
    s.pickup[1] = c.pickup1;
    s.pickup[2] = c.pickup2;
    const Result r = run(trainerWith(s), s.switches);
    const std::size_t i = static_cast<std::size_t>(c.relay - 1);
    const SensitivityRow &row = r.sensitivity[i];
    EXPECT_EQ(row.sufficient, c.sufficient);
    EXPECT_EQ(row.cascadeOnly, c.cascadeOnly);
    const kit::tables::TextTable table = sensitivityTable(r);
    EXPECT_EQ(table.rows[i][8].substr(0, std::strlen(c.shown)), c.shown);
    EXPECT_EQ(table.isMarked(i), !c.sufficient);
}

INSTANTIATE_TEST_SUITE_P(
    RingLines, CascadeAcceptance,
    ::testing::Values(CascadeRow{"Relay1SensitiveWithTheRingClosed", 1, 0.1, 0.1, true, false, "достаточна"},
                      CascadeRow{"Relay2InCascadeBehindASensitiveRelay1", 2, 0.1, 0.1, true, true,
                                 "достаточна каскадно (РЗ 1"},
                      CascadeRow{"Relay2WhenRelay1IsNotSensitive", 2, 3.0, 0.1, false, false, "недостаточна"},
                      CascadeRow{"Relay2NotSensitiveEvenInCascade", 2, 0.1, 0.2, false, false, "недостаточна"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(DirectionalCheck, TheCascadeTextNamesBothKchAndTheRelayOpeningFirst)
{
    Settings s = graded();
    s.pickup[2] = 0.2;
    const Result r = run(trainerWith(s), s.switches);
    const SensitivityRow &row = r.sensitivity[1];
    EXPECT_EQ(cascadeText(row), "РЗ 2: kч = " + kchText(*row.kch) + " при замкнутом кольце, " +
                                    kchText(*row.cascadeKch) + " каскадно после отключения Q1 (РЗ 1, kч = " +
                                    kchText(*row.otherEndKch) + ")");
}

TEST(DirectionalCheck, LoadRelaysAreJudgedOnTheLeastCurrentOverTheRingsStates)
{
    const Settings s = graded();
    const Trainer t = trainerWith(s);
    const Result r = run(t, s.switches);
    for (int relay : {7, 8}) {
        SCOPED_TRACE(relay);
        const SensitivityRow &row = r.sensitivity[static_cast<std::size_t>(relay - 1)];
        const double closed = twoPhase(t.state(), relay, 0, relay);
        const double least = std::min({closed, twoPhase(t.state(), relay, 1, relay), twoPhase(t.state(), relay, 6, relay)});
        EXPECT_DOUBLE_EQ(row.minFaultKA, least);
        EXPECT_LT(least, closed / 2); // the closed ring overstates kч more than twice
        EXPECT_NE(row.openBreaker, 0);
    }
    // Н1 at bus B is fed worst over "Л3" and "Л2" (Q1 open), Н2 at C over
    // "Л1" and "Л2" (Q6 open).
    EXPECT_EQ(r.sensitivity[6].openBreaker, 1);
    EXPECT_EQ(r.sensitivity[7].openBreaker, 6);
    EXPECT_NE(sensitivityRuleText(r).find("РЗ 7 и РЗ 8 (режим минимума)"), std::string::npos);
}

struct KchRow {
    double kch;
    const char *shown;
    bool enough;
};

class KchShown : public ::testing::TestWithParam<KchRow> {};

// kч is judged on the figure the student reads.
TEST_P(KchShown, IsJudgedOnTheValueShown)
{
    EXPECT_EQ(kchText(GetParam().kch), GetParam().shown);
    EXPECT_EQ(sensitivityEnough(GetParam().kch), GetParam().enough);
}

INSTANTIATE_TEST_SUITE_P(NearTheRequired, KchShown,
                         ::testing::Values(KchRow{1.4977, "1,498", false}, KchRow{1.4949, "1,49", false},
                                           KchRow{1.4996, "1,50", true}, KchRow{1.5, "1,50", true},
                                           KchRow{1.5049, "1,50", true}, KchRow{2.676, "2,68", true}));

TEST(DirectionalCheck, AKchJustBelowTheRequiredShowsThreeDecimalsInTheTable)
{
    Settings s = graded();
    s.pickup[7] = run(trainerWith(s), s.switches).sensitivity[6].minFaultKA / 1.4977;
    const Result r = run(trainerWith(s), s.switches);
    const kit::tables::TextTable table = sensitivityTable(r);
    EXPECT_EQ(table.rows[6][4], "1,498");
    EXPECT_EQ(table.rows[6][8], "недостаточна");
    EXPECT_TRUE(table.isMarked(6));
}

struct GradingRowCase {
    const char *name;
    void (*change)(Settings &);
    int relay;
    const char *shown;       // the relay as named in its row
    const char *step;        // "Ступень"
    const char *directional; // "Орган направления"
    bool marked;
};

class GradingRows : public ::testing::TestWithParam<GradingRowCase> {};

TEST_P(GradingRows, SayWhatEachRelayNeeds)
{
    const GradingRowCase &g = GetParam();
    Settings s = graded();
    g.change(s);
    const kit::tables::TextTable table = gradingTable(run(trainerWith(s), s.switches));
    const std::string name = "РЗ " + std::to_string(g.relay);
    for (std::size_t row = 0; row < table.rows.size(); ++row)
        if (table.rows[row][1].rfind(name, 0) == 0) {
            EXPECT_EQ(table.rows[row][1], g.shown);
            EXPECT_EQ(table.rows[row][5], g.step);
            EXPECT_EQ(table.rows[row][6], g.directional);
            EXPECT_EQ(table.isMarked(row), g.marked);
            return;
        }
    ADD_FAILURE() << "no row of " << name;
}

INSTANTIATE_TEST_SUITE_P(
    Chains, GradingRows,
    ::testing::Values(
        GradingRowCase{"directionalOn", [](Settings &) {}, 2, "РЗ 2", "верно", "нужен, включён", false},
        // Without KW 2 the steps are all right, yet relay 2 trips first for
        // every fault fed through bus B towards Л1.
        GradingRowCase{"directionalMissing", [](Settings &s) { s.switches.directionalEnabled[2] = false; }, 2,
                       "РЗ 2", "верно", "нужен, не включён", true},
        GradingRowCase{"notNeeded", [](Settings &) {}, 1, "РЗ 1", "верно", "не нужен", false},
        GradingRowCase{"outOfService", [](Settings &s) { s.switches.relayEnabled[3] = false; }, 3,
                       "РЗ 3 (выведена)", "выведена из работы", "нужен, включён", false}),
    [](const ::testing::TestParamInfo<GradingRowCase> &info) { return info.param.name; });

TEST(DirectionalCheck, ARelayOutOfServiceIsNamedSoWhereItsNeighbourFollowsIt)
{
    Settings s = graded();
    s.switches.relayEnabled[3] = false;
    const kit::tables::TextTable table = gradingTable(run(trainerWith(s), s.switches));
    EXPECT_EQ(table.rows[0][1], "РЗ 1");
    EXPECT_EQ(table.rows[0][3], "РЗ 3 (выведена), РЗ 7");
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
    EXPECT_TRUE(r.chains[0].steps[1].violates); // relay 3 level with relay 5
    EXPECT_TRUE(r.chains[0].steps[0].violates); // relay 1 far below relay 3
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
    std::memcpy(bytes, &live.state(), sizeof bytes);
    const kit::Millis due = live.timers().due(1);
    run(live, s.switches);

    EXPECT_EQ(std::memcmp(&live.state(), bytes, sizeof bytes), 0);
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

// The check's tables, which the teacher's key prints, abbreviate a fault kind
// as the kit does; the journal spells the same kind out with the kit's words.
TEST(DirectionalCheck, FaultKindsAreTheKitsWords)
{
    EXPECT_EQ(kindText(FaultKind::ThreePhase), kit::check::faultKindWords(true).abbreviation);
    EXPECT_EQ(kindText(FaultKind::TwoPhase), kit::check::faultKindWords(false).abbreviation);
    EXPECT_EQ(kit::journal::describe(kit::journal::event::faultApplied(2, kit::journal::FaultKind::TwoPhase)),
              std::string(kit::check::faultKindWords(false).capitalised) + " КЗ");
}

} // namespace
} // namespace kestrum::check
