#include "check.h"

#include "modeltestkit.h"

#include <gtest/gtest.h>

#include <sstream>

namespace parvel::check {
namespace {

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

INSTANTIATE_TEST_SUITE_P(
    TripTable, DifferentialCheckCases,
    ::testing::Values(
        // The trip table with correct settings: the near set at once, the
        // far one at once (middle of a line) or 600 ms later (cascade).
        Expected{"K1", correct(), 1, k3, Verdict::Cascade, {{1, 1, 0}, {3, 2, 600}}, "каскадное действие"},
        Expected{"K2", correct(), 2, k3, Verdict::Selective, {{1, 1, 0}, {3, 2, 0}}, "с обеих сторон сразу"},
        Expected{"K3", correct(), 3, k2, Verdict::Cascade, {{3, 2, 0}, {1, 1, 600}}, "каскадное"},
        Expected{"K4", correct(), 4, k3, Verdict::Cascade, {{2, 1, 0}, {4, 2, 600}}, "каскадное"},
        Expected{"K5", correct(), 5, k2, Verdict::Selective, {{2, 1, 0}, {4, 2, 0}}, "сразу"},
        Expected{"K6", correct(), 6, k3, Verdict::Cascade, {{4, 2, 0}, {2, 1, 600}}, "каскадное"},
        Expected{"K7", correct(), 7, k3, Verdict::Selective, {}, "не должна действовать"},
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

TEST(DifferentialCheck, RunsEveryPointOfBothKindsAndCountsTheVerdicts)
{
    Live live;
    const Result r = run(live.model, correct());
    ASSERT_EQ(r.cases.size(), 14u);
    const Counts c = r.counts();
    EXPECT_EQ(c.selective, 6);   // K2, K5, K7, both kinds
    EXPECT_EQ(c.cascade, 8);     // K1, K3, K4, K6
    EXPECT_EQ(c.nonSelective + c.notCleared, 0);
    const kit::tables::TextTable t = casesTable(r);
    EXPECT_EQ(t.note, "Селективно: 6, каскадно: 8, неселективно: 0, не отключено: 0");
    EXPECT_EQ(t.rows[0][3], "Q1 (1 пк) — 0 мс; Q3 (2 пк) — 600 мс");
    EXPECT_EQ(t.rows[0][4], "в два приёма (каскадно)");
    EXPECT_EQ(t.rows[0][2], "1 пк, 2 пк");
    for (std::size_t row = 0; row < t.rows.size(); ++row)
        EXPECT_FALSE(t.isMarked(row));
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
                m.closeButtonClicked(b);
            m.setFaultKind(kind);
            m.faultButtonClicked(point);
            EXPECT_EQ(F(seenCurrent(kVariant0, point, kind, 1).atOnceKA), m.state().text(Display::TOK1));
            EXPECT_EQ(F(seenCurrent(kVariant0, point, kind, 2).atOnceKA), m.state().text(Display::TOK2));
        }
    // After the first end opened: the trip table's cascade currents.
    EXPECT_EQ(F(seenCurrent(kVariant0, 1, k3, 2).cascadeKA), " 2,749");
    EXPECT_EQ(F(seenCurrent(kVariant0, 2, k3, 2).cascadeKA), " 3,608");
    EXPECT_EQ(F(seenCurrent(kVariant0, 3, k3, 1).cascadeKA), " 2,624");
}

TEST(DifferentialCheck, DeadZoneListsThePointsBelowEachSetsPickupWithTheMargin)
{
    Live live;
    const Result r = run(live.model, correct());
    std::vector<std::string> rows;
    for (const DeadZoneRow &z : r.deadZone)
        if (z.kind == k3)
            rows.push_back(setName(z.set) + " K" + std::to_string(z.point) + (z.actsInCascade ? " каскадно" : " нет"));
    // Set 1 sees nothing at the far end of a line until set 2 opened it;
    // set 2 sees nothing near bus "А", and only 2·Ifar = 1,391 kA < 1,5 kA in
    // the middle.
    EXPECT_EQ(rows, (std::vector<std::string>{"1 пк K3 каскадно", "1 пк K6 каскадно", "2 пк K1 каскадно",
                                              "2 пк K2 каскадно", "2 пк K4 каскадно", "2 пк K5 каскадно"}));
    const kit::tables::TextTable t = deadZoneTable(r);
    const auto k2row = std::find_if(t.rows.begin(), t.rows.end(), [](const auto &row) {
        return row[0] == "2 пк" && row[1] == "K2" && row[2] == "3-х ф.";
    });
    ASSERT_NE(k2row, t.rows.end());
    EXPECT_EQ((*k2row)[3], "1,391");
    EXPECT_EQ((*k2row)[5], "-0,109");
    EXPECT_EQ((*k2row)[6], "действует каскадно (3,608 кА)");

    // Set 1 above the back-fed current at K3: it no longer acts even there.
    const Result high = run(live.model, {true, true, 3.0, 1.5});
    const auto k3row = std::find_if(high.deadZone.begin(), high.deadZone.end(), [](const DeadZoneRow &z) {
        return z.set == 1 && z.point == 3 && z.kind == k3;
    });
    ASSERT_NE(k3row, high.deadZone.end());
    EXPECT_FALSE(k3row->actsInCascade);
    EXPECT_TRUE(deadZoneTable(high).isMarked(static_cast<std::size_t>(k3row - high.deadZone.begin())));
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
        live.model.closeButtonClicked(b);
    live.model.faultButtonClicked(1); // Q1 open at once, Timer2 running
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
