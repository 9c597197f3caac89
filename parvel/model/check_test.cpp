#include "check.h"

#include "differentialmethod.h"
#include "modeltestkit.h"

#include <gtest/gtest.h>

#include <sstream>
#include <tuple>

namespace parvel::check {
namespace {

using kit::tables::fixed;
using testkit::kVariant0;

// The settings of the trip table: set 1 at 1,0 kA, set 2 at 1,5 kA, both in
// service.
Sets correct() { return {true, true, 1.0, 1.5}; }

struct Live {
    testkit::FakeSettings settings;
    Trainer model{settings};
    Live() { model.acceptVariant(kVariant0); }
};

const CaseResult &find(const Result &r, int point, FaultKind kind)
{
    for (const CaseResult &c : r.cases)
        if (c.point == point && c.kind == kind)
            return c;
    throw std::logic_error("case not run");
}

struct Expected {
    const char *name;
    Sets sets;
    int point;
    FaultKind kind;
    Verdict verdict;
    std::vector<Opening> openings;
    const char *remarkPart;
};

class DifferentialCheckCases : public ::testing::TestWithParam<Expected> {};

TEST_P(DifferentialCheckCases, GiveTheTrainersTripsAndTheVerdict)
{
    const Expected &e = GetParam();
    Live live;
    const Result r = run(live.model, e.sets);
    const CaseResult &c = find(r, e.point, e.kind);
    EXPECT_EQ(c.openings, e.openings) << openingsText(c);
    EXPECT_EQ(c.verdict, e.verdict) << remarkText(c);
    EXPECT_NE(remarkText(c).find(e.remarkPart), std::string::npos) << remarkText(c);
}

constexpr auto k3 = FaultKind::ThreePhase;
constexpr auto k2 = FaultKind::TwoPhase;

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    TripTable, DifferentialCheckCases,
    ::testing::Values(
        // The trip table with the worked example's settings. Set 2 sees
        // 2·Ifar = 1,391 kA < 1,5 kA at K2 when the fault comes, and opens
        // Q3 in the same instant as Q1 only on the 3,608 kA that flows after
        // Q1: a cascade, though nothing waited.
        Expected{"K1", correct(), 1, k3, Verdict::Cascade, {{1, 1, 0}, {3, 2, 600}},
                 "2 пк: в момент КЗ ток ниже уставки (0,000 кА при уставке 1,5 кА), подействовал после отключения Q1 "
                 "на 2,749\u00a0кА — каскадное действие"},
        Expected{"K2", correct(), 2, k3, Verdict::Cascade, {{1, 1, 0}, {3, 2, 0}},
                 "2 пк: в момент КЗ ток ниже уставки (1,391 кА при уставке 1,5 кА), подействовал после отключения Q1 "
                 "на 3,608\u00a0кА"},
        Expected{"K3", correct(), 3, k2, Verdict::Cascade, {{3, 2, 0}, {1, 1, 600}}, "1 пк: в момент КЗ ток ниже уставки"},
        Expected{"K4", correct(), 4, k3, Verdict::Cascade, {{2, 1, 0}, {4, 2, 600}}, "после отключения Q2"},
        Expected{"K5", correct(), 5, k2, Verdict::Cascade, {{2, 1, 0}, {4, 2, 0}}, "(1,205 кА при уставке 1,5 кА)"},
        Expected{"K6", correct(), 6, k3, Verdict::Cascade, {{4, 2, 0}, {2, 1, 600}}, "после отключения Q4"},
        Expected{"K7", correct(), 7, k3, Verdict::OutOfZone, {}, "не должна действовать"},
        // Set 2 at 1 kA sees the middle of a line at once: one step.
        Expected{"oneStep", {true, true, 1.0, 1.0}, 2, k3, Verdict::Selective, {{1, 1, 0}, {3, 2, 0}},
                 "оба комплекта увидели КЗ сразу"},
        // Set 2's pickup above what it ever sees at K3.
        Expected{"pickupTooHigh", {true, true, 1.0, 6.0}, 3, k3, Verdict::NotCleared, {},
                 "2 пк: ток не превышает уставку (5,249 кА при уставке 6 кА)"},
        // Set 2 picks up at once, but not on the back-fed current after Q1.
        Expected{"cascadePickupTooHigh", {true, true, 1.0, 3.0}, 1, k3, Verdict::NotCleared, {{1, 1, 0}},
                 "2 пк: ток не превышает уставку (2,749 кА при уставке 3 кА)"},
        Expected{"setOutOfService", {true, false, 1.0, 1.5}, 4, k3, Verdict::NotCleared, {{2, 1, 0}},
                 "2 пк: комплект выведен из работы"},
        Expected{"noSet", {false, false, 1.0, 1.5}, 2, k2, Verdict::NotCleared, {},
                 "1 пк: комплект выведен из работы; 2 пк: комплект выведен из работы"}),
    [](const ::testing::TestParamInfo<Expected> &info) { return info.param.name; });
// clang-format on

struct CountCase {
    const char *name;
    Sets sets;
    Counts counts;
    const char *note;
};

class DifferentialCheckCounts : public ::testing::TestWithParam<CountCase> {};

TEST_P(DifferentialCheckCounts, RunEveryPointOfBothKinds)
{
    const CountCase &e = GetParam();
    Live live;
    const Result r = run(live.model, e.sets);
    ASSERT_EQ(r.cases.size(), 14u);
    const Counts c = r.counts();
    EXPECT_EQ(std::tie(c.selective, c.cascade, c.outOfZone, c.nonSelective, c.notCleared),
              std::tie(e.counts.selective, e.counts.cascade, e.counts.outOfZone, e.counts.nonSelective,
                       e.counts.notCleared));
    const kit::tables::TextTable t = casesTable(r);
    EXPECT_EQ(t.note, e.note);
    for (std::size_t row = 0; row < t.rows.size(); ++row)
        EXPECT_FALSE(t.isMarked(row));
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Settings, DifferentialCheckCounts,
    ::testing::Values(
        // The worked example: no point of a line is seen by both sets at once.
        CountCase{"workedExample", correct(), {0, 12, 0, 0, 2},
                  "Селективно: 0, каскадно: 12, вне зоны: 2, неселективно: 0, не отключено: 0"},
        // Set 2 at 1 kA: the middles of both lines in one step.
        CountCase{"setTwoLower", {true, true, 1.0, 1.0}, {4, 8, 0, 0, 2},
                  "Селективно: 4, каскадно: 8, вне зоны: 2, неселективно: 0, не отключено: 0"}),
    [](const ::testing::TestParamInfo<CountCase> &info) { return info.param.name; });
// clang-format on

TEST(DifferentialCheck, TheTableSaysWhichSetActedAndHow)
{
    Live live;
    const kit::tables::TextTable t = casesTable(run(live.model, correct()));
    EXPECT_EQ(t.rows[0][2], "1 пк, 2 пк");
    EXPECT_EQ(t.rows[0][3], "Q1 (1 пк) — 0\u00a0мс; Q3 (2 пк, каскадно) — 600\u00a0мс");
    EXPECT_EQ(t.rows[0][4], "в два приёма (каскадно)");
    EXPECT_EQ(t.rows[2][3], "Q1 (1 пк) — 0\u00a0мс; Q3 (2 пк, каскадно) — 0\u00a0мс"); // K2
    EXPECT_EQ(t.rows[2][4], "в два приёма (каскадно)");
    EXPECT_EQ(t.rows[2][6], "каскадно");
    EXPECT_EQ(t.rows[12][2], "—"); // K7
    EXPECT_EQ(t.rows[12][6], "вне зоны (защита не действует — верно)");
}

TEST(DifferentialCheck, ASetActedOnlyWhenItOpenedSomething)
{
    Live live;
    // Set 1 above Ik0 and set 2 above the back-fed current: both lamps turn
    // yellow at K1, yet nothing opens.
    const Result quiet = run(live.model, {true, true, 30.0, 3.0});
    const CaseResult &k1 = find(quiet, 1, k3);
    EXPECT_TRUE(k1.openings.empty());
    EXPECT_TRUE(k1.actedSets.empty());
    EXPECT_EQ(casesTable(quiet).rows[0][2], "—");
    EXPECT_EQ(stepsText(k1), "—");
    EXPECT_EQ(k1.verdict, Verdict::NotCleared);
    EXPECT_NE(remarkText(k1).find("1 пк: ток не превышает уставку (28,868 кА при уставке 30 кА)"), std::string::npos);

    // Set 2 alone opens Q3 on its timer while Q1 stays closed: it acted,
    // but no cascade happened.
    const Result loud = run(live.model, {true, true, 30.0, 1.5});
    const CaseResult &alone = find(loud, 1, k3);
    EXPECT_EQ(alone.openings, (std::vector<Opening>{{3, 2, 600}}));
    EXPECT_EQ(alone.actedSets, (std::vector<int>{2}));
    EXPECT_TRUE(alone.cascadeSets.empty());
    EXPECT_EQ(stepsText(alone), "в один приём");
    EXPECT_EQ(alone.verdict, Verdict::NotCleared);
}

TEST(DifferentialCheck, TheSetCurrentsAreWhatTheSetDisplaysShow)
{
    // In measurement mode, all breakers closed: "1 пк" and "2 пк" at the click.
    for (int point = 1; point <= 6; ++point)
        for (FaultKind kind : {k3, k2}) {
            SCOPED_TRACE(point);
            testkit::FakeSettings settings;
            Trainer m(settings);
            m.acceptVariant(kVariant0);
            for (int b = 1; b <= kBreakerCount; ++b)
                m.closeBreaker(b);
            m.setFaultKind(kind);
            m.applyFault(point);
            EXPECT_EQ(F(seenCurrent(kVariant0, point, kind, 1).atOnceKA), m.state().text(Display::TOK1));
            EXPECT_EQ(F(seenCurrent(kVariant0, point, kind, 2).atOnceKA), m.state().text(Display::TOK2));
        }
    // After the first end opened: the trip table's cascade currents.
    EXPECT_EQ(F(seenCurrent(kVariant0, 1, k3, 2).cascadeKA), " 2,749");
    EXPECT_EQ(F(seenCurrent(kVariant0, 2, k3, 2).cascadeKA), " 3,608");
    EXPECT_EQ(F(seenCurrent(kVariant0, 3, k3, 1).cascadeKA), " 2,624");
}

TEST(DifferentialCheck, CascadeZoneListsThePointsBelowEachSetsPickupWithTheMargin)
{
    Live live;
    const Result r = run(live.model, correct());
    std::vector<std::string> rows;
    for (const CascadeZoneRow &z : r.cascadeZone)
        if (z.kind == k3)
            rows.push_back(setName(z.set) + " K" + std::to_string(z.point) + (z.actsInCascade ? " каскадно" : " нет"));
    // Set 1 sees nothing at the far end of a line until set 2 opened it;
    // set 2 sees nothing near bus "А", and only 2·Ifar = 1,391 kA < 1,5 kA in
    // the middle.
    EXPECT_EQ(rows, (std::vector<std::string>{"1 пк K3 каскадно", "1 пк K6 каскадно", "2 пк K1 каскадно",
                                              "2 пк K2 каскадно", "2 пк K4 каскадно", "2 пк K5 каскадно"}));
    const kit::tables::TextTable t = cascadeZoneTable(r);
    const auto k2row = std::find_if(t.rows.begin(), t.rows.end(), [](const auto &row) {
        return row[0] == "2 пк" && row[1] == "K2" && row[2] == "3-х ф.";
    });
    ASSERT_NE(k2row, t.rows.end());
    EXPECT_EQ((*k2row)[3], "1,391");
    EXPECT_EQ((*k2row)[5], "-0,109");
    EXPECT_EQ((*k2row)[6], "действует каскадно (3,608\u00a0кА)");
    // The zone itself, on the current along the line.
    EXPECT_NEAR(r.zoneShare[2], cascadeZone(kVariant0, 2, 1.5).share, 0);
    EXPECT_GT(r.zoneShare[2], 0.5); // 1,391 kA in the middle is below 1,5 kA
    EXPECT_NE(t.note.find("2 пк — " + fixed(100 * r.zoneShare[2], 1) + "\u00a0% у шин А"), std::string::npos) << t.note;

    // Set 1 above the back-fed current at K3: it no longer acts even there.
    const Result high = run(live.model, {true, true, 3.0, 1.5});
    const auto k3row = std::find_if(high.cascadeZone.begin(), high.cascadeZone.end(), [](const CascadeZoneRow &z) {
        return z.set == 1 && z.point == 3 && z.kind == k3;
    });
    ASSERT_NE(k3row, high.cascadeZone.end());
    EXPECT_FALSE(k3row->actsInCascade);
    EXPECT_TRUE(cascadeZoneTable(high).isMarked(static_cast<std::size_t>(k3row - high.cascadeZone.begin())));
}

std::string dump(const Trainer &m)
{
    const ParallelLineState &s = m.state();
    std::ostringstream out;
    out.precision(17);
    out << s.Unom << ' ' << s.Xs << ' ' << s.L << ' ' << s.Iload << ' ' << s.Iw1 << ' ' << s.Iw2 << ' ' << s.Iset1
        << ' ' << s.Iset2 << ' ' << s.FaultPoint << ' ' << static_cast<int>(s.FaultKind) << ' '
        << static_cast<int>(s.mode) << ' ' << s.sbrosVisible << s.faultPanelEnabled << s.threePhaseEnabled
        << s.twoPhaseEnabled << ' ' << s.faultButtonDown << ' ' << s.previewPoint << '|';
    for (int b = 1; b <= kBreakerCount; ++b)
        out << static_cast<int>(s.QCommand[b]) << static_cast<int>(s.QStatus[b]) << s.closeLampLit[b]
            << s.openLampLit[b] << ' ';
    for (const std::string &text : s.displays)
        out << '"' << text << '"';
    out << static_cast<int>(s.RZ[1]) << static_cast<int>(s.RZ[2]) << '|';
    for (int t = 1; t <= kTripTimerCount; ++t)
        out << m.timers().isRunning(t) << ':' << (m.timers().isRunning(t) ? m.timers().due(t) : 0) << ' ';
    return out.str();
}

TEST(DifferentialCheck, LeavesTheLiveModelAsItWas)
{
    Live live;
    kit::VirtualClock clock;
    live.model.timers().attach(clock);
    live.model.settingsAccepted();
    live.model.enterProtectionMode();
    for (int b = 1; b <= kBreakerCount; ++b)
        live.model.closeBreaker(b);
    live.model.applyFault(1); // Q1 open at once, Timer2 running
    clock.advance(200);
    const std::string before = dump(live.model);
    ASSERT_TRUE(live.model.timers().isRunning(2));

    run(live.model, {true, true, 0.5, 0.5});

    EXPECT_EQ(dump(live.model), before);
    EXPECT_EQ(live.model.timers().driver(), &clock);
    clock.advanceUntilIdle();
    EXPECT_EQ(live.model.state().FaultPoint, kNoFault); // its own trip still comes
    live.model.timers().detach();
}

} // namespace
} // namespace parvel::check
