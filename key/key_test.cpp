/*
 * Checks the printed keys of both works against the trainers themselves: a key is built, turned
 * into HTML and parsed back into tables, and its cells are compared as text with values the models
 * compute during the test. The directional settings are also run through the trainer on a virtual
 * clock and through its check, and the results must agree with what the key prints. Further groups
 * cover the command line, the coefficient ranges and the section headings, the last against report
 * templates read from disk.
 */
#include "differentialkey.h"
#include "directionalkey.h"
#include "keyprogram.h"
#include "keytesttables.h"
#include "ringvariants.h"
// Both models call their simulation trainer.h: name each by its folder.
#include "kestrum/model/trainer.h"
#include "virtualclock.h"

#include "linevariants.h"
#include "numtext.h"
#include "parvel/model/trainer.h"

#include <gtest/gtest.h>

#include <QTextStream>

#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <utility>

using namespace key;
using namespace key::testing;

namespace {

// Drops leading spaces only, since the formatted figures are compared with table cells as text.
// Trailing spaces stay, and a text of nothing but spaces becomes empty.
std::string trimmed(const std::string &s)
{
    const auto first = s.find_first_not_of(' ');
    return first == std::string::npos ? std::string() : s.substr(first);
}

// --- values the models give, found in the key's HTML ---------------------

kestrum::Currents ringFault(int variant, int point, kestrum::FaultKind kind, int openBreaker = 0)
{
    // The breaker positions stored with the variant are overwritten: the ring is closed first,
    // then the one named breaker is opened. An openBreaker of 0 leaves the ring closed.
    kestrum::RingState s = kestrum::variantState(variant);
    s.QClosed.fill(true);
    if (openBreaker)
        s.QClosed[openBreaker] = false;
    return kestrum::computeFaultCurrents(s, point, kind);
}

// Answers the line trainer's questions about its panel with both sets on and zero pickups;
// lineDisplay reads nothing but the displays.
struct NoSettings : parvel::ProtectionSettings {
    bool set1Enabled() const override { return true; }
    bool set2Enabled() const override { return true; }
    double storedPickup1() const override { return 0; }
    double storedPickup2() const override { return 0; }
};

// The trainer's display d (0 TOK1, 1 TOK2, 2 … 5 TokQ1 … TokQ4) after the
// student's steps: variant accepted, all five breakers closed, then `then`.
std::string lineDisplay(int variant, int d, const std::function<void(parvel::Trainer &)> &then)
{
    // Declared before the trainer, which is built on it, so that it is destroyed after the
    // trainer.
    NoSettings settings;
    parvel::Trainer m(settings);
    const parvel::VariantRow &row = parvel::VariantTable.at(static_cast<std::size_t>(variant));
    // Dereferences the parse result unchecked: the built-in variant texts must be numbers.
    auto v = [](const char *t) { return *common::parseNumber(t); };
    m.acceptVariant({v(row.unom), v(row.xs), v(row.l), v(row.iload)});
    for (int n = 1; n <= parvel::kBreakerCount; ++n)
        m.closeBreaker(n);
    // The caller's steps start from a network in normal operation, so an empty step reads the load
    // current, as the lineWorking row does.
    then(m);
    return trimmed(m.state().displays[static_cast<std::size_t>(d)]);
}

// One figure of the key: where it is printed (work, variant, table, row, column) and what it must
// equal.
struct ValueRow {
    std::string name;
    Work work;
    int variant;
    std::string tableHeader; // first header cell of the table
    // Counted from 0. Under "Точка КЗ" the rows below use 0 for three-phase faults, 1 for
    // two-phase faults and 2 for faults with a breaker opened.
    int nth;                 // among tables with that header
    // As many cells as it takes to single out a row: the point alone in the plain fault tables,
    // but point, breaker and fault kind, such as K1, Q1, 3-х ф., in the cascade table.
    std::vector<std::string> rowKey;
    std::string column;
    // A function, so the model runs inside the test that needs it and not while the parameter list
    // is being built.
    std::function<std::string()> model; // the value as the model gives it
    std::string literal;                // the worked figure where there is one
};

class KeyValues : public ::testing::TestWithParam<ValueRow> {};

// A variant's key page, built once and read by every row that checks it.
const std::string &keyPage(Work work, int variant)
{
    // The work is part of the map's key because both works have a variant 0. References to a
    // std::map's elements survive later insertions, so the reference returned stays valid while
    // other pages are added.
    static std::map<std::pair<Work, int>, std::string> pages;
    auto page = pages.find({work, variant});
    if (page == pages.end()) {
        Options o;
        o.work = work;
        o.variants = {variant};
        page = pages.emplace(std::pair{work, variant}, toHtmlPage(buildKey(o))).first;
    }
    return page->second;
}

// Finds the cell by its headers and compares text with text, so the rounding, the sign and the
// decimal comma are tested along with the value. A missing table or cell stops the test before it
// is dereferenced.
TEST_P(KeyValues, TheKeyShowsWhatTheModelComputes)
{
    const ValueRow &row = GetParam();
    const auto tables = parseTables(keyPage(row.work, row.variant));
    const Table *t = findTable(tables, row.tableHeader, row.nth);
    ASSERT_NE(t, nullptr) << row.tableHeader;
    const auto value = cell(*t, row.rowKey, row.column);
    ASSERT_TRUE(value.has_value()) << row.column;
    EXPECT_EQ(*value, row.model());
    // The first comparison alone would still pass if the key and the model drifted together; the
    // worked figure pins them both. Rows without such a figure rest on the model alone.
    if (!row.literal.empty()) {
        EXPECT_EQ(*value, row.literal);
    }
}

using kestrum::FaultKind;
// Short names for the table below. Its figures show how the two kinds relate: a two-phase current
// is √3/2 of the three-phase one, so 5,052 gives 4,375 for relay 1 and 28,868 gives 25,000 on the
// line.
const auto K3 = FaultKind::ThreePhase;
const auto K2 = FaultKind::TwoPhase;

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Models, KeyValues,
    ::testing::Values(
        ValueRow{"ringK1", Work::Kestrum, 0, "Точка КЗ", 0, {"K1"}, "РЗ 1",
                 [] { return trimmed(common::formatCurrent(ringFault(0, 1, K3)[1])); }, "5,052"},
        ValueRow{"ringK1TwoPhase", Work::Kestrum, 0, "Точка КЗ", 1, {"K1"}, "РЗ 1",
                 [] { return trimmed(common::formatCurrent(ringFault(0, 1, K2)[1])); }, "4,375"},
        ValueRow{"ringK2Ring", Work::Kestrum, 0, "Точка КЗ", 0, {"K2"}, "РЗ 3",
                 [] { return trimmed(common::formatCurrent(ringFault(0, 2, K3)[3])); }, "-0,333"},
        ValueRow{"ringK8Variant7", Work::Kestrum, 7, "Точка КЗ", 1, {"K8"}, "РЗ 8",
                 [] { return trimmed(common::formatCurrent(ringFault(7, 8, K2)[8])); }, ""},
        ValueRow{"ringCascadeK1", Work::Kestrum, 0, "Точка КЗ", 2, {"K1", "Q1", "3-х ф."}, "РЗ 2",
                 [] { return trimmed(common::formatCurrent(ringFault(0, 1, K3, 1)[2])); }, "0,230"},
        ValueRow{"ringCascadeK6Variant9", Work::Kestrum, 9, "Точка КЗ", 2, {"K6", "Q6", "2-х ф."}, "РЗ 1",
                 [] { return trimmed(common::formatCurrent(ringFault(9, 6, K2, 6)[1])); }, ""},
        ValueRow{"ringWorking", Work::Kestrum, 0, "Включённые выключатели", 0, {"Все Q1 … Q8 (замкнутое кольцо)"},
                 "РЗ 5", [] { return trimmed(common::formatCurrent(kestrum::computeLoadCurrents([] {
                             // The row is the closed ring's, so the breakers are closed here
                             // whatever the variant stores. The negative result means that relay
                             // 5's load flows towards its buses.
                             auto s = kestrum::variantState(0);
                             s.QClosed.fill(true);
                             return s;
                         }())[5])); },
                 "-0,042"},
        ValueRow{"ringPickupVariant4", Work::Kestrum, 4, "Защита", 1, {"РЗ 1"}, "Iсз, кА",
                 [] {
                     // The load pickup is worked out from the relay's maximum working current, not
                     // from the closed ring's, and with the default coefficients.
                     const auto w = kestrum::workingCurrents(kestrum::variantState(4));
                     return trimmed(common::formatCurrent(kestrum::pickupByMethod(w.maximum[1], {})));
                 },
                 ""},
        ValueRow{"lineK1", Work::Parvel, 0, "Точка КЗ", 0, {"K1"}, "1 пк",
                 [] { return lineDisplay(0, 0, [](parvel::Trainer &m) { m.applyFault(1); }); },
                 "28,868"},
        ValueRow{"lineK1TwoPhase", Work::Parvel, 0, "Точка КЗ", 1, {"K1"}, "Q1",
                 [] {
                     // The kind is chosen before the fault is applied, so that the fault is
                     // applied as a two-phase one.
                     return lineDisplay(0, 2, [](parvel::Trainer &m) {
                         m.setFaultKind(parvel::FaultKind::TwoPhase);
                         m.applyFault(1);
                     });
                 },
                 "25,000"},
        ValueRow{"lineK2Sets", Work::Parvel, 0, "Точка КЗ", 0, {"K2"}, "2 пк",
                 [] { return lineDisplay(0, 1, [](parvel::Trainer &m) { m.applyFault(2); }); },
                 "1,391"},
        ValueRow{"lineCascadeK1", Work::Parvel, 0, "Точка КЗ", 2, {"K1", "Q1", "3-х ф."}, "2 пк",
                 [] {
                     // Here the breaker opens with the fault already standing, which is the
                     // cascade. tripSequence does the reverse and opens its breaker before the
                     // fault.
                     return lineDisplay(0, 1, [](parvel::Trainer &m) {
                         m.applyFault(1);
                         m.openBreaker(1);
                     });
                 },
                 "2,749"},
        ValueRow{"lineK7Variant5", Work::Parvel, 5, "Точка КЗ", 0, {"K7"}, "Q3",
                 [] { return lineDisplay(5, 4, [](parvel::Trainer &m) { m.applyFault(7); }); }, ""},
        ValueRow{"lineWorking", Work::Parvel, 0, "Режим сети", 0, {"Обе линии в работе"}, "Q1",
                 [] { return lineDisplay(0, 2, [](parvel::Trainer &) {}); }, "0,0435"}),
    [](const auto &info) { return info.param.name; });
// clang-format on

// --- the directional key's settings through the trainer ------------------

struct KeySwitches : kestrum::RelaySwitches {
    // The part of the panel that differs between variants; the relays themselves all answer as
    // switched on. tripSequence fills it before the trainer is given the switches.
    kestrum::OneBased<bool, kestrum::kDirectionalRelayCount> directional;
    bool relayEnabled(int) const override { return true; }
    bool directionalEnabled(int relay) const override { return directional[relay]; }
};

// The sequence as the key writes it: "РЗ 1 — 2100 мс; РЗ 2 — 2700 мс", run
// here on the trainer itself: protection mode, `openBreaker` opened (0: none),
// then the fault.
std::string tripSequence(int variant, const DirectionalSettings &settings, int point, kestrum::FaultKind kind,
                         int openBreaker)
{
    // The trainer receives a pointer to the switches, so they are declared first and outlive it.
    KeySwitches switches;
    switches.directional = settings.directional;
    kestrum::Trainer t;
    t.setSwitches(&switches);
    t.state() = kestrum::variantState(variant);
    kit::VirtualClock clock;
    // The delays run on a virtual clock: a sequence of several seconds takes no real time, and the
    // expiry times are exact enough to be compared as text.
    t.timers().attach(clock);
    std::string trips;
    // Hands the expiry on to the trainer, then notes the relay and the time. Nothing moves the
    // clock until the fault has been applied, so the times noted count from the fault.
    t.timers().setExpiryHandler([&](int relay) {
        t.timerExpired(relay);
        trips += (trips.empty() ? "" : "; ") + ("РЗ " + std::to_string(relay)) + " — " +
                 std::to_string(clock.now()) + " мс";
    });
    // The order matters: pickups and delays are in place before protection mode is entered, and
    // the fault comes last.
    t.applySettings(settings.pickup, settings.delay);
    t.enterProtectionMode();
    if (openBreaker)
        t.openBreaker(openBreaker);
    // By now the chosen breaker is already open, so the fault meets a ring in a repair mode, not
    // one that opens during the fault.
    t.setFaultKind(kind);
    t.applyFault(point);
    // Runs until no timer is left, so the later trips of a sequence are collected as well as the
    // first.
    clock.advanceUntilIdle();
    // When no relay acts, the result is the dash that the key's cell must then hold.
    return trips.empty() ? "—" : trips;
}

class DirectionalTrips : public ::testing::TestWithParam<int> {};

// The settings are computed here once more with the same coefficients as the page, then tried on
// the trainer. The trip text in the key must therefore equal a real run for the closed ring and
// for the ring opened at Q1 or Q6.
TEST_P(DirectionalTrips, TheKeysSettingsTripInTheTrainerAsTheKeyPrints)
{
    const int variant = GetParam();
    const kestrum::MethodCoefficients k;
    const DirectionalSettings settings = directionalSettings(kestrum::variantState(variant), k);
    const auto tables = parseTables(toHtmlPage(directionalKey({variant}, k)));
    // After the fault-current tables: the closed ring, then the opened ring.
    const Table *closed = findTable(tables, "Точка КЗ", 3);
    const Table *opened = findTable(tables, "Точка КЗ", 4);
    ASSERT_NE(closed, nullptr);
    ASSERT_NE(opened, nullptr);
    // One header row and 16 cases: eight points by two fault kinds.
    ASSERT_EQ(closed->size(), 1u + 16u);
    // One header row and 32 cases: the same 16, each with Q1 and with Q6 opened.
    ASSERT_EQ(opened->size(), 1u + 32u);
    for (kestrum::FaultKind kind : {K3, K2})
        for (int point = 1; point <= 8; ++point) {
            const std::string p = "K" + std::to_string(point);
            const std::string kindText = kind == K3 ? "3-х ф." : "2-х ф.";
            // The dash in the third cell stands for no breaker opened; the opened ring's table has
            // Q1 or Q6 in that place.
            const auto printed = cell(*closed, {p, kindText, "—"}, "Подействовали (время, мс)");
            ASSERT_TRUE(printed.has_value());
            EXPECT_EQ(*printed, tripSequence(variant, settings, point, kind, 0)) << p;
            for (int q : {1, 6}) {
                const auto ringOpened = cell(*opened, {p, kindText, "Q" + std::to_string(q)}, "Подействовали (время, мс)");
                ASSERT_TRUE(ringOpened.has_value());
                EXPECT_EQ(*ringOpened, tripSequence(variant, settings, point, kind, q)) << p << " Q" << q;
            }
        }
}

// The range's upper end is excluded, so this runs variants 0 to 9.
INSTANTIATE_TEST_SUITE_P(AllVariants, DirectionalTrips, ::testing::Range(0, 10));

// The feeders' delays t1 and t2 and the step, all in seconds, with the delays expected for relays
// 1 to 8 in that order.
struct GradingRow {
    std::string name;
    double t1, t2, dt;
    std::array<double, 8> expected;
};

class Grading : public ::testing::TestWithParam<GradingRow> {};

// Both feeder delays are overwritten, so the expected figures follow from the row's own numbers
// and not from those stored with variant 0.
TEST_P(Grading, EachLineRelayIsOneStepAboveWhatLiesBeyondItsFarBus)
{
    const GradingRow &row = GetParam();
    kestrum::RingState s = kestrum::variantState(0);
    s.T1 = row.t1;
    s.T2 = row.t2;
    const auto t = gradedDelays(s, row.dt);
    // Relays count from 1 and the expected array from 0. The comparison allows a few units in the
    // last place, which sums such as 0.3 + 0.3 + 0.3 need.
    for (int n = 1; n <= 8; ++n)
        EXPECT_DOUBLE_EQ(t[n], row.expected[static_cast<std::size_t>(n - 1)]) << "relay " << n;
}

// Traced for the first row: relays 7 and 8 take 1.5 and 0.5. Relays 2 and 5 have nothing beyond
// them and get 0 + 0.5. Relay 3 is above 5 and 8, so 1.0; relay 1 is above 3 and 7, so 1.5 + 0.5 =
// 2.0. On the other way round, relay 4 is above 2 and 7, so 2.0, and relay 6 is above 4 and 8, so
// 2.5.
INSTANTIATE_TEST_SUITE_P(
    Feeders, Grading,
    ::testing::Values(
        // relays 5 and 2 next to the source bus; 3 above max(5, Н2), 1 above max(3, Н1) …
        GradingRow{"variant0", 1.5, 0.5, 0.5, {2.0, 0.5, 1.0, 2.0, 0.5, 2.5, 1.5, 0.5}},
        GradingRow{"slowFeeder2", 0.5, 2.0, 0.5, {3.0, 0.5, 2.5, 1.0, 0.5, 2.5, 0.5, 2.0}},
        GradingRow{"fastFeeders", 0.0, 0.0, 0.3, {0.9, 0.3, 0.6, 0.6, 0.3, 0.9, 0.0, 0.0}}),
    [](const auto &info) { return info.param.name; });

class DirectionalProof : public ::testing::TestWithParam<int> {};

// The key proves its answer: its settings, run through the trainer's check,
// clear every fault of section 8 selectively and every relay is sensitive.
TEST_P(DirectionalProof, TheKeysSettingsAreSelectiveAndSensitive)
{
    const int variant = GetParam();
    const DirectionalSettings s = directionalSettings(kestrum::variantState(variant), {});
    const kestrum::check::Result r = checkSettings(kestrum::variantState(variant), s);
    // The closed and the opened ring are held to the same standard; a failure prints the fault,
    // the opened breaker, the trips and the check's remark.
    for (const auto *list : {&r.closedRing, &r.openedRing})
        for (const auto &c : *list)
            EXPECT_FALSE(kit::check::failed(c.verdict))
                << kestrum::check::pointText(c.fault) << " " << kestrum::check::kindText(c.fault.kind) << " "
                << kestrum::check::openedText(c.fault) << ": " << kestrum::check::tripsText(c) << " / "
                << kestrum::check::remarkText(c);
    // Sufficient includes relays that reach the required kч only in cascade, so this passes for
    // variant 8 too. A relay without a kч is shown as 0 in the message.
    for (const auto &row : r.sensitivity)
        EXPECT_TRUE(row.sufficient) << "РЗ " << row.relay << " kч " << row.kch.value_or(0) << " Iсз "
                                    << row.pickupKA;
    // The list that decides the key's own verdict must agree with the two loops above.
    EXPECT_TRUE(provenFailures(r).empty());
}

INSTANTIATE_TEST_SUITE_P(AllVariants, DirectionalProof, ::testing::Range(0, 10));

// Fixes the worked variant's choices: which relays are directional, where two pickups come from,
// and the coordination along both ways round the ring. The last comparison allows 0.0005 kA, half
// of the third decimal, because the pickups are rounded to three decimals and may fall that much
// short of 1.1 times the next.
TEST(DirectionalKey, WorkedVariantsPickupsFollowTheTrippingDirectionAndTheChain)
{
    const DirectionalSettings s = directionalSettings(kestrum::variantState(0), {});
    EXPECT_TRUE(s.directional[2] && s.directional[3] && s.directional[5]);
    EXPECT_FALSE(s.directional[1] || s.directional[4] || s.directional[6]);
    // Relays 2 and 5 carry load only towards their buses: kн · Iраб.обр of
    // the closed ring.
    EXPECT_EQ(s.basis[2], PickupBasis::Least);
    EXPECT_EQ(s.basis[5], PickupBasis::Least);
    const auto w = kestrum::workingCurrents(kestrum::variantState(0));
    // The pickup before coordination is compared, since coordination may raise the final one. The
    // minus turns a current towards the buses into a positive load, and 1.2 is the default kн.
    // Relay 5's -0,042 kA would give about 0,05 kA in the same way.
    EXPECT_DOUBLE_EQ(s.ownPickup[2], 1.2 * -w.allClosed[2]);
    // Along each chain no relay is more sensitive than kнс times the next.
    for (auto [before, next] : {std::pair{1, 3}, {3, 5}, {1, 7}, {3, 8}, {6, 4}, {4, 2}, {6, 8}, {4, 7}})
        EXPECT_GE(s.pickup[before], 1.1 * s.pickup[next] - 0.0005) << before << " after " << next;
}

TEST(DirectionalKey, FollowsTheReportsHeadingsAndOrder)
{
    const std::string body = directionalVariantBody(0, {});
    // Each search starts where the previous heading was found, so a heading that is present but
    // out of order fails as well.
    std::size_t at = 0;
    for (const char *heading : {"3. Исходные данные", "4. Замеры рабочих токов", "5. Замеры токов короткого замыкания",
                                "6. Места установки направленных защит", "7. Расчёт уставок защит",
                                "8. Испытание защит"}) {
        const std::size_t found = body.find(std::string("<h3>") + heading + "</h3>", at);
        ASSERT_NE(found, std::string::npos) << heading;
        at = found;
    }
    const auto tables = parseTables(body);
    const Table *data = findTable(tables, "Параметр");
    ASSERT_NE(data, nullptr);
    // A header row and the dialog's nine fields, so the row index below is also the field's
    // number.
    ASSERT_EQ(data->size(), 10u);
    EXPECT_EQ((*data)[6][0], "Ток 1-ой нагрузки I1");
    EXPECT_EQ((*data)[7][0], "Ток 2-ой нагрузки I2");
    EXPECT_EQ((*data)[7][1], "0,036");
    EXPECT_EQ((*data)[8][0], "Время срабатывания защиты 1-й нагрузки t1");
    EXPECT_EQ((*data)[9][1], "0,5");
    // The explanation of the directional elements must speak of the relay through which the fault
    // is fed. The phrase about the relay that clears it must be absent.
    EXPECT_NE(body.find("выдержка меньше выдержки другой защиты тех же шин (линии или нагрузки), через которую это КЗ "
                        "питается, плюс Δt"),
              std::string::npos);
    EXPECT_EQ(body.find("отключающей это КЗ"), std::string::npos);
    EXPECT_NE(body.find("в ремонтных режимах защиту от ложного действия обеспечивает только орган направления"),
              std::string::npos);
    EXPECT_NE(body.find("Iраб.обр (к шинам, замкнутое кольцо)"), std::string::npos);
    const Table *directional = findTable(tables, "Защита");
    ASSERT_NE(directional, nullptr);
    EXPECT_EQ((*directional)[0][3], "Орган направления (да/нет)");
    // The second table headed "Защита" holds the settings; the first holds the choice of
    // directional elements. In both, row 0 is the header and row n belongs to relay n.
    const Table *settings = findTable(tables, "Защита", 1);
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ((*settings)[0][1], "Iраб, кА");
    // Relay 2 takes the least pickup from the closed ring's reverse load.
    EXPECT_EQ((*settings)[2][1].rfind("Iраб.обр = ", 0), 0u) << (*settings)[2][1];
    EXPECT_EQ((*settings)[0][8], "Направленная");
    EXPECT_NE(body.find("kнс = 1,1"), std::string::npos);
    // This sentence stands for a passed check; the test with extreme coefficients asserts that it
    // is absent.
    EXPECT_NE(body.find("Проверка: все КЗ отключаются селективно"), std::string::npos);
}

struct ClosedRingKch {
    int relay;
    const char *closed; // kч with the ring closed, as shown
};

class Variant8Sensitivity : public ::testing::TestWithParam<ClosedRingKch> {
protected:
    // The variant's section of the key, built once for all the relays.
    static const std::string &body()
    {
        static const std::string text = directionalVariantBody(8, {});
        return text;
    }
};

// Variant 8's line relays reach kч ≥ 1,5 only in cascade: the key shows the
// closed ring's kч and names them in its verdict.
TEST_P(Variant8Sensitivity, ShowsTheClosedRingAndNamesTheCascade)
{
    const ClosedRingKch &c = GetParam();
    const DirectionalSettings s = directionalSettings(kestrum::variantState(8), {});
    const kestrum::check::Result r = checkSettings(kestrum::variantState(8), s);
    // The list runs in relay order from relay 1, hence the index one lower.
    const auto &row = r.sensitivity[static_cast<std::size_t>(c.relay - 1)];
    ASSERT_TRUE(row.kch);
    EXPECT_EQ(kestrum::check::kchText(*row.kch), c.closed);
    // Both flags hold together: relay 6 shows 1,29 with the ring closed, below the required 1,5,
    // yet counts as sensitive enough because it gets there in cascade.
    EXPECT_TRUE(row.cascadeOnly);
    EXPECT_TRUE(row.sufficient);
    // The page holds HTML, so the check's sentence is escaped before it is looked for.
    EXPECT_NE(body().find(escape(kestrum::check::cascadeText(row))), std::string::npos);
    // The sentence claiming kч ≥ 1,5 for every relay with the ring closed would be untrue for this
    // variant.
    EXPECT_EQ(body().find("kч ≥ 1,5 у всех защит при замкнутом кольце – уставки верны"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(ClosedRing, Variant8Sensitivity,
                         ::testing::Values(ClosedRingKch{6, "1,29"}, ClosedRingKch{1, "1,45"}, ClosedRingKch{3, "1,36"},
                                           ClosedRingKch{4, "1,45"}));

TEST(DirectionalKey, SettingsThatFailTheCheckAreNamedInAHighlightedNote)
{
    // The largest coefficients the program takes drive the pickups above
    // what the far-end faults give.
    const kestrum::MethodCoefficients k{1.5, 5.0, 0.5, 0.5, 1.5};
    // With these coefficients the load pickup is 1.5 · 5 / 0.5 = 15 times the working current. The
    // check here gets the same variant and coefficients as the section built below.
    const kestrum::check::Result r =
        checkSettings(kestrum::variantState(8), directionalSettings(kestrum::variantState(8), k));
    const std::vector<std::string> failures = provenFailures(r);
    ASSERT_FALSE(failures.empty());
    const std::string body = directionalVariantBody(8, k);
    // The highlighted paragraph is found by its style, and the two texts after it are searched
    // from there on, so an earlier mention does not count.
    const std::size_t note = body.find("<p style=\"background-color:");
    ASSERT_NE(note, std::string::npos);
    EXPECT_NE(body.find("не проходят проверку", note), std::string::npos);
    EXPECT_NE(body.find(escape(failures.front()), note), std::string::npos);
    EXPECT_EQ(body.find("Проверка: все КЗ отключаются селективно"), std::string::npos);
}

TEST(DirectionalKey, APickupAboveEveryFaultLeavesItUncleared)
{
    DirectionalSettings s = directionalSettings(kestrum::variantState(0), {});
    // 100 kA in place of the computed pickups; the delays and directional elements stay as they
    // were, so the pickup alone keeps the relays from starting.
    s.pickup.fill(100);
    const kestrum::check::Result r = checkSettings(kestrum::variantState(0), s);
    // The list must not be empty before its first case is read.
    ASSERT_FALSE(r.closedRing.empty());
    EXPECT_TRUE(r.closedRing.front().trips.empty());
    EXPECT_EQ(r.closedRing.front().verdict, kestrum::check::Verdict::NotCleared);
}

// --- the differential key's trips ----------------------------------------

TEST(DifferentialKey, ItsSettingsClearEveryLineFaultOfTheWorkedVariant)
{
    Options o;
    o.work = Work::Parvel;
    o.variants = {0};
    const auto tables = parseTables(toHtmlPage(buildKey(o)));
    const Table *trips = findTable(tables, "Точка КЗ", 3);
    ASSERT_NE(trips, nullptr);
    // A header row and 14 cases: seven points by two fault kinds.
    ASSERT_EQ(trips->size(), 1u + 14u);
    // The verdict's column is looked up by its header. If there is none, the index ends at the
    // row's size and the assertion after the loop stops the test before a cell is read.
    std::size_t verdict = 0;
    while (verdict < (*trips)[0].size() && (*trips)[0][verdict] != "Вывод")
        ++verdict;
    ASSERT_LT(verdict, (*trips)[0].size());
    for (std::size_t r = 1; r < trips->size(); ++r) {
        const std::string &v = (*trips)[r][verdict];
        // K7 lies outside the protected lines, so the right outcome there is that no set trips. At
        // the other points a line fault may be cleared selectively or in cascade.
        if ((*trips)[r][0] == "K7")
            EXPECT_EQ((*trips)[r][2], "—") << "no set acts on an external fault";
        else
            EXPECT_TRUE(v == "селективно" || v == "каскадно") << (*trips)[r][0] << ": " << v;
    }
}

TEST(DifferentialKey, ZonesOfCascadeActionAreTheModelsBoundaries)
{
    // Variants 2 and 8 put set 2 past 10 % on a straight line between K1
    // and K2; on the network's current its zone is under 2 %.
    for (int variant : {0, 2, 8}) {
        // Adds the variant's number to the messages, since the three variants share one test.
        SCOPED_TRACE(variant);
        Options o;
        o.work = Work::Parvel;
        o.variants = {variant};
        const std::string html = toHtmlPage(buildKey(o));
        const parvel::VariantRow &row = parvel::VariantTable.at(static_cast<std::size_t>(variant));
        auto value = [](const char *text) { return common::parseNumber(text).value_or(0.0); };
        const parvel::NetworkData d{value(row.unom), value(row.xs), value(row.l), value(row.iload)};
        // The pickup goes through its printed form and back, so the zone is worked out from the
        // rounded figure. The unrounded one could shift the share's last printed digit.
        const double pickup = common::parseNumber(common::formatCurrent(parvel::pickupByMethod(0, d.Iload, {}))).value();
        for (int set = 1; set <= 2; ++set) {
            const double share = parvel::cascadeZone(d, set, pickup).share;
            EXPECT_LT(share, 0.1);
            // The share is a fraction, so 0.015 stands for 1.5 %. It is looked for with one
            // decimal and a no-break space before the percent sign.
            const std::string text = (set == 1 ? "первого комплекта – " : "второго комплекта – ") +
                                     kit::tables::fixed(100 * share, 1) + "\u00a0%";
            EXPECT_NE(html.find(text), std::string::npos) << text;
        }
    }
}

// --- the command line ------------------------------------------------------

struct ArgRow {
    std::string name;
    QStringList args;
    std::string errorPart; // empty: accepted
};

class Arguments : public ::testing::TestWithParam<ArgRow> {};

// Accepted arguments must yield options. Refused ones must yield none, together with an error that
// contains the row's part, so the wording around it may change freely.
TEST_P(Arguments, BadArgumentsAreNamedInRussian)
{
    const ArgRow &row = GetParam();
    const Parsed p = parseArguments(row.args);
    if (row.errorPart.empty()) {
        EXPECT_TRUE(p.options.has_value()) << p.error.toStdString();
    } else {
        EXPECT_FALSE(p.options.has_value());
        EXPECT_NE(p.error.toStdString().find(row.errorPart), std::string::npos) << p.error.toStdString();
    }
}

// The arguments are given without the program's name, so the work comes first; the noWork row
// starts straight with an option.
INSTANTIATE_TEST_SUITE_P(
    CommandLine, Arguments,
    ::testing::Values(
        ArgRow{"variant", {"kestrum", "--variant", "3", "--out", "k.pdf"}, ""},
        ArgRow{"all", {"parvel", "--all"}, ""},
        ArgRow{"coefficients", {"kestrum", "--variant", "0", "--kn", "1,2", "--ksz", "1,5", "--kv", "0,85", "--dt", "0,5"}, ""},
        ArgRow{"unknownWork", {"tobrel", "--variant", "0"}, "Неизвестная работа «tobrel»"},
        ArgRow{"noWork", {"--variant", "0"}, "Не указана работа"},
        ArgRow{"variantTooHigh", {"kestrum", "--variant", "10"}, "от 0 до 9"},
        ArgRow{"variantNotNumber", {"kestrum", "--variant", "x"}, "от 0 до 9"},
        ArgRow{"variantMissing", {"kestrum"}, "Укажите вариант"},
        ArgRow{"variantAndAll", {"kestrum", "--variant", "1", "--all"}, "не оба"},
        ArgRow{"coefficientNotNumber", {"kestrum", "--all", "--kn", "1,2,3"}, "не число"},
        ArgRow{"kvAboveOne", {"kestrum", "--all", "--kv", "1,5"}, "--kv «1,5» вне допустимых пределов: от 0,5 до 1"},
        ArgRow{"badFormat", {"kestrum", "--all", "--format", "doc"}, "Неизвестный формат «doc»"},
        ArgRow{"unknownOption", {"kestrum", "--all", "--colour"}, "Неизвестный параметр «--colour»"},
        ArgRow{"outMissing", {"kestrum", "--all", "--out"}, "После --out"}),
    [](const auto &info) { return info.param.name; });

struct BoundRow {
    std::string name;
    Work work;
    const char *option;
    const char *value;
    bool accepted;
};

class CoefficientBounds : public ::testing::TestWithParam<BoundRow> {};

// Each coefficient within the range its method can use, ends included; a
// coefficient of the directional method alone is refused for the
// differential work; the program then ends with 2.
TEST_P(CoefficientBounds, AreKeptToTheRangeTheMethodCanUse)
{
    const BoundRow &row = GetParam();
    // The output directory does not exist, so even a run that got past the arguments would leave
    // no file behind.
    const QStringList args{row.work == Work::Kestrum ? "kestrum" : "parvel", "--variant", "0", row.option, row.value,
                           "--out", "/nonexistent-dir/k.html"};
    const Parsed p = parseArguments(args);
    EXPECT_EQ(p.options.has_value(), row.accepted) << p.error.toStdString();
    if (!row.accepted) {
        QString out, err;
        QTextStream o(&out), e(&err);
        // The whole program is run for refused values, to see that the parser's refusal reaches
        // the exit code and that the message names the option.
        EXPECT_EQ(runKeyProgram(args, o, e), kExitBadArguments);
        EXPECT_TRUE(err.contains(QString::fromLatin1(row.option))) << err.toStdString();
    }
}

// Each range is tried at its ends and just beyond: --kn takes 1,1 and 1,5 but neither 1,09 nor
// 1,51. --kn and --kv serve both works; --ksz, --dt and --kns are refused for the differential
// one.
INSTANTIATE_TEST_SUITE_P(
    Ranges, CoefficientBounds,
    ::testing::Values(BoundRow{"knLow", Work::Kestrum, "--kn", "1,1", true},
                      BoundRow{"knBelow", Work::Kestrum, "--kn", "1,09", false},
                      BoundRow{"knHigh", Work::Kestrum, "--kn", "1,5", true},
                      BoundRow{"knAbove", Work::Kestrum, "--kn", "1,51", false},
                      BoundRow{"kszLow", Work::Kestrum, "--ksz", "1", true},
                      BoundRow{"kszBelow", Work::Kestrum, "--ksz", "0,99", false},
                      BoundRow{"kszHigh", Work::Kestrum, "--ksz", "5", true},
                      BoundRow{"kszAbove", Work::Kestrum, "--ksz", "5,01", false},
                      BoundRow{"kvLow", Work::Kestrum, "--kv", "0,5", true},
                      BoundRow{"kvTiny", Work::Kestrum, "--kv", "1e-300", false},
                      BoundRow{"kvHigh", Work::Parvel, "--kv", "1", true},
                      BoundRow{"kvAbove", Work::Parvel, "--kv", "1,01", false},
                      BoundRow{"kvNegative", Work::Kestrum, "--kv", "-0,85", false},
                      BoundRow{"dtZero", Work::Kestrum, "--dt", "0", false},
                      BoundRow{"dtLow", Work::Kestrum, "--dt", "0,2", true},
                      BoundRow{"dtHigh", Work::Kestrum, "--dt", "1", true},
                      BoundRow{"dtAbove", Work::Kestrum, "--dt", "1,1", false},
                      BoundRow{"knsLow", Work::Kestrum, "--kns", "1", true},
                      BoundRow{"knsBelow", Work::Kestrum, "--kns", "0,9", false},
                      BoundRow{"knsHigh", Work::Kestrum, "--kns", "1.5", true},
                      BoundRow{"knsAbove", Work::Kestrum, "--kns", "1,6", false},
                      BoundRow{"knParvel", Work::Parvel, "--kn", "1,3", true},
                      BoundRow{"kszParvel", Work::Parvel, "--ksz", "1,5", false},
                      BoundRow{"dtParvel", Work::Parvel, "--dt", "0,5", false},
                      BoundRow{"knsParvel", Work::Parvel, "--kns", "1,1", false}),
    [](const auto &info) { return info.param.name; });

TEST(Arguments, TheHelpGivesTheRangesAndTheDot)
{
    const QString help = helpText();
    EXPECT_TRUE(help.contains(QStringLiteral("--kns ЧИСЛО")));
    EXPECT_TRUE(help.contains(QStringLiteral("от 0,2 до 1")));
    EXPECT_TRUE(help.contains(QStringLiteral("точка читается как запятая")));
}

TEST(Arguments, CoefficientsAndFormatAreTaken)
{
    // Mixes a decimal comma with a decimal point, and names the output with an upper-case ending:
    // with no --format given, the format comes from the ending whatever its case.
    const Parsed p = parseArguments({"kestrum", "--variant", "2", "--kn", "1,1", "--kv", "0.9", "--out", "key.HTML"});
    ASSERT_TRUE(p.options);
    EXPECT_DOUBLE_EQ(p.options->k.kn, 1.1);
    EXPECT_DOUBLE_EQ(p.options->k.kv, 0.9);
    EXPECT_EQ(p.options->format, Format::Html);
    EXPECT_EQ(p.options->variants, std::vector<int>{2});
    // Without --out the file's name is made from the work and the choice of variants, and it is a
    // PDF.
    const Parsed all = parseArguments({"parvel", "--all"});
    ASSERT_TRUE(all.options);
    EXPECT_EQ(all.options->variants.size(), 10u);
    EXPECT_EQ(all.options->out, QStringLiteral("parvel-key-all.pdf"));
    // Help is accepted alone, without a work or a variant.
    EXPECT_TRUE(parseArguments({"--help"}).help);
}

TEST(KeyCoefficients, ThePickupFollowsTheTeachersCoefficients)
{
    Options o;
    // The work is not set, so this relies on the directional work being the default.
    o.variants = {0};
    o.k.kn = 1.1;
    o.k.ksz = 1.0;
    o.k.kv = 0.8;
    const auto tables = parseTables(toHtmlPage(buildKey(o)));
    const Table *t = findTable(tables, "Защита", 1);
    ASSERT_NE(t, nullptr);
    const auto w = kestrum::workingCurrents(kestrum::variantState(0));
    // The list is in the order kн, kсзп, kв, Δt, kнс. The factor is 1.1 · 1.0 / 0.8 = 1.375, so
    // 0,105 kA answers to a working current of about 0,076 kA.
    EXPECT_EQ(cell(*t, {"РЗ 1"}, "Iсз, кА"),
              trimmed(common::formatCurrent(kestrum::pickupByMethod(w.maximum[1], {1.1, 1.0, 0.8, 0.5, 1.1}))));
    EXPECT_EQ(cell(*t, {"РЗ 1"}, "Iсз, кА"), "0,105");
}

TEST(KeyHtml, AllVariantsHaveATableOfContents)
{
    Options o;
    o.work = Work::Parvel;
    for (int n = 0; n <= 9; ++n)
        o.variants.push_back(n);
    const std::string html = toHtmlPage(buildKey(o));
    EXPECT_NE(html.find("<h2>Содержание</h2>"), std::string::npos);
    for (int n = 0; n <= 9; ++n) {
        // Both ends of the link are checked: the entry in the contents and the section it leads
        // to.
        EXPECT_NE(html.find("href=\"#variant-" + std::to_string(n) + "\""), std::string::npos);
        EXPECT_NE(html.find("id=\"variant-" + std::to_string(n) + "\""), std::string::npos);
    }
}

} // namespace

// --- The report templates' headings -------------------------------------------

namespace {

// The section headings of a report template from "3." (its data) up to the
// conclusions, which are the student's own: what the key must answer, in
// the template's words and order.
std::vector<std::string> templateHeadings(const std::string &file)
{
    // A file that cannot be opened gives no lines and so an empty list, which the caller's
    // assertion on the count turns into a failure.
    std::ifstream in(std::string(LAB_REPORTS) + "/" + file);
    std::vector<std::string> headings;
    for (std::string line; std::getline(in, line);) {
        // Templates with Windows line ends leave a carriage return after getline, which would keep
        // the heading from matching.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        // rfind from position 0 tests for a prefix, so this takes second-level headings alone.
        if (line.rfind("## ", 0) != 0)
            continue;
        const std::string heading = line.substr(3);
        if (heading.find("Выводы") != std::string::npos)
            break;
        // Looks at the first character alone, which passes over sections 1 and 2 and any heading
        // without a number.
        if (heading[0] >= '3' && heading[0] <= '9')
            headings.push_back(heading);
    }
    return headings;
}

struct TemplateCase {
    const char *name;
    const char *file;
    // Called inside the test, so a key's section is built only when its case runs.
    std::function<std::string()> body;
};

class KeyHeadings : public ::testing::TestWithParam<TemplateCase> {};

TEST_P(KeyHeadings, AreTheTemplatesWordForWordAndInItsOrder)
{
    const std::vector<std::string> headings = templateHeadings(GetParam().file);
    // Guards against a pass with nothing compared: with an unreadable or nearly empty template the
    // loop below would have little or nothing to check.
    ASSERT_GE(headings.size(), 5u) << GetParam().file;
    const std::string body = GetParam().body();
    std::size_t at = 0;
    for (const std::string &heading : headings) {
        const std::size_t found = body.find("<h3>" + heading + "</h3>", at);
        ASSERT_NE(found, std::string::npos) << heading;
        // The next heading is sought from here on, which enforces the template's order.
        at = found;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Works, KeyHeadings,
    ::testing::Values(TemplateCase{"Directional", "Report2.txt", [] { return directionalVariantBody(0, {}); }},
                      TemplateCase{"Differential", "Report3.txt", [] { return differentialVariantBody(0, {}); }}),
    [](const ::testing::TestParamInfo<TemplateCase> &info) { return std::string(info.param.name); });

} // namespace
