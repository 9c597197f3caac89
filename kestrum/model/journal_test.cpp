// The journal the trainer keeps: the events of trip cascades on the virtual
// clock, and the readings of measurement mode.

#include "journaltesting.h"
#include "modeltestkit.h"
#include "trainer.h"
#include "virtualclock.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
#include <vector>

namespace kestrum {
namespace {

namespace jr = kit::journal;

using jr::testing::Row;
using jr::testing::eventRows;
using jr::testing::readingRow;

// Stands in for the panel's check boxes. With both lists empty every relay is enabled and none has
// a directional element, so a test names only the exceptions. The trainer is given a pointer to
// this object, and the tests fill the lists after that hand-over.
struct Boxes : RelaySwitches {
    std::vector<int> directional;
    std::vector<int> disabled;
    bool relayEnabled(int relay) const override { return std::find(disabled.begin(), disabled.end(), relay) == disabled.end(); }
    bool directionalEnabled(int relay) const override
    {
        return std::find(directional.begin(), directional.end(), relay) != directional.end();
    }
};

// The first variant accepted, the relay timers on a virtual clock.
class Journal : public ::testing::Test {
protected:
    // The clock and the boxes are declared before the trainer because it is attached to both:
    // members are destroyed in reverse order, so the trainer goes first.
    kit::VirtualClock clock;
    Boxes boxes;
    Trainer trainer;

    Journal()
    {
        trainer.setSwitches(&boxes);
        trainer.timers().attach(clock);
        const RingState v = testkit::Variant0();
        RingState &s = trainer.state();
        // Only the network data and the feeder loads are taken over; the rest of the trainer's
        // state stays as it was constructed.
        s.Unom = v.Unom, s.Xs = v.Xs, s.L1 = v.L1, s.L2 = v.L2, s.L3 = v.L3;
        s.I1 = v.I1, s.I2 = v.I2, s.T1 = v.T1, s.T2 = v.T2;
        // The tests start with the breakers open, and this set-up leaves no row in the event log:
        // the first click in a test gives row 0.
        trainer.showBreakersOpen();
        trainer.setAllBreakersOpen();
    }

    // The settings panel's hand-over: every pickup, then every delay in
    // seconds, then the timers.
    void handOver(double pickup, std::array<double, kRelayCount> delays)
    {
        for (int n = 1; n <= kRelayCount; ++n)
            trainer.setPickupCurrent(n, pickup);
        // The array counts from 0 and the relays from 1, so delays[0] belongs to relay 1.
        for (int n = 1; n <= kRelayCount; ++n)
            trainer.setTripDelay(n, delays[static_cast<std::size_t>(n - 1)]);
        // The intervals come from the delays just stored, so this has to follow both loops. The
        // journal shows the result with the breaker's 0,1 s added: 1,5 s becomes 1600 ms.
        trainer.applyTimerIntervals();
        trainer.setProtectionAvailable(true);
    }

    // These are references into the live journal, so a row count taken before a step marks where
    // that step's rows begin.
    const jr::EventLog &events() const { return trainer.journal().events; }
    const jr::ReadingTable &working() const { return trainer.journal().working; }
    const jr::ReadingTable &faults() const { return trainer.journal().faults; }
    // The ammeters as the student reads them now, without the display's
    // padding.
    std::vector<std::string> ammeters() const
    {
        std::vector<std::string> out;
        for (int n = 1; n <= kRelayCount; ++n) {
            std::string text = trainer.ammeterText(n);
            // Only leading spaces go; a minus sign stays, since it tells the direction. For a text
            // of nothing but spaces the search gives npos and the whole text is erased.
            text.erase(0, text.find_first_not_of(' '));
            out.push_back(text);
        }
        return out;
    }
};

// One session is compared row by row, including the order of rows that share an instant. The first
// column counts milliseconds from the fault and is empty while no fault is on, so the 10 s that
// pass beforehand do not show.
TEST_F(Journal, WorkedExampleFromVariantToReset)
{
    // This must be set before the hand-over, whose row marks the directional relays.
    boxes.directional = {2, 3, 4, 5};
    trainer.variantAccepted(0);
    handOver(0.1, {1.5, 0.5, 1.0, 1.0, 0.5, 1.5, 1.5, 0.5});
    trainer.enterProtectionMode();
    clock.advance(10000);
    trainer.applyFault(1);
    clock.advanceUntilIdle();
    // The fault has been cleared by now, so the reset's rows carry no time although the clock has
    // moved on.
    clock.advance(1000);
    trainer.reset();

    std::vector<Row> expected{
        {"", "", "Принят вариант 0"},
        {"", "",
         "Уставки переданы: РЗ 1: 0,1 кА, 1,5 с; РЗ 2: 0,1 кА, 0,5 с, направленная; "
         "РЗ 3: 0,1 кА, 1 с, направленная; РЗ 4: 0,1 кА, 1 с, направленная; "
         "РЗ 5: 0,1 кА, 0,5 с, направленная; РЗ 6: 0,1 кА, 1,5 с; РЗ 7: 0,1 кА, 1,5 с; РЗ 8: 0,1 кА, 0,5 с"},
        {"", "", "Режим «Защита»"},
    };
    // The breakers were all open, so entering protection mode closes each of them and logs a row
    // for each.
    for (int n = 1; n <= kBreakerCount; ++n)
        expected.push_back({"", "Q" + std::to_string(n), "Включён при переходе в режим «Защита»"});
    // Relay 1 alone starts at 0 and opens Q1 at 1600. That redirects the current: the fault is now
    // fed round the ring with 0,230 kA, and relays 6, 4 and 2 start from that moment. Relay 2 is
    // the fastest, 1600 + 600 = 2200, and clears the fault before relay 4 (due at 2700) and relay
    // 6 (due at 3200). Relays 5 and 3 see the same current towards their buses and are blocked.
    // After a trip the relays' rows run from the highest number down.
    const std::vector<Row> cascade{
        {"0", "K1", "КЗ №1: K1, трёхфазное"},
        {"0", "РЗ 1", "Пуск: ток 5,052 кА, уставка 0,1 кА"},
        {"0", "РЗ 1", "Пуск реле времени: выдержка 1,5 с + 0,1 с (выключатель) = 1600 мс"},
        {"1600", "РЗ 1", "Действие на отключение: выдержка 1,5 с + 0,1 с (выключатель) = 1600 мс"},
        {"1600", "Q1", "Отключён действием РЗ 1"},
        {"1600", "РЗ 6", "Пуск: ток 0,230 кА, уставка 0,1 кА"},
        {"1600", "РЗ 6", "Пуск реле времени: выдержка 1,5 с + 0,1 с (выключатель) = 1600 мс"},
        {"1600", "РЗ 5", "Пуск запрещён органом направления мощности: ток -0,230 кА направлен к шинам"},
        {"1600", "РЗ 4", "Пуск: ток 0,230 кА, уставка 0,1 кА"},
        {"1600", "РЗ 4", "Пуск реле времени: выдержка 1 с + 0,1 с (выключатель) = 1100 мс"},
        {"1600", "РЗ 3", "Пуск запрещён органом направления мощности: ток -0,230 кА направлен к шинам"},
        {"1600", "РЗ 2", "Пуск: ток 0,230 кА, уставка 0,1 кА"},
        {"1600", "РЗ 2", "Пуск реле времени: выдержка 0,5 с + 0,1 с (выключатель) = 600 мс"},
        {"2200", "РЗ 2", "Действие на отключение: выдержка 0,5 с + 0,1 с (выключатель) = 600 мс"},
        {"2200", "Q2", "Отключён действием РЗ 2"},
        {"2200", "K1", "КЗ отключено выключателем Q2"},
        {"2200", "РЗ 6", "Возврат: КЗ отключено"},
        {"2200", "РЗ 4", "Возврат: КЗ отключено"},
        {"", "", "Нажата кнопка «СБРОС»"},
    };
    expected.insert(expected.end(), cascade.begin(), cascade.end());
    // The reset closes the two breakers the cascade opened; the others were
    // closed and give no row.
    expected.push_back({"", "Q1", "Включён при сбросе"});
    expected.push_back({"", "Q2", "Включён при сбросе"});
    EXPECT_EQ(eventRows(events()), expected);
    // Protection mode takes no readings.
    for (const jr::ReadingTable *table : {&working(), &faults()})
        for (std::size_t row = 0; row < table->rowCount(); ++row)
            EXPECT_FALSE(table->reading(row)) << row;
}

// The settings and the fault point of one cascade, with the rows it must give. An empty
// directional list lets relays start on current in either direction.
struct Cascade {
    const char *name;
    std::vector<int> directional;
    double pickup;
    std::array<double, kRelayCount> delays;
    int point;
    std::vector<Row> rows; // from the fault until no relay times any more
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Cascade.
// Without it a failing case would be printed as raw bytes.
void PrintTo(const Cascade &c, std::ostream *out) { *out << c.name; }

// Journal already derives from ::testing::Test, so the parameter comes in through
// WithParamInterface; TestWithParam would bring a second Test base.
class Cascades : public Journal, public ::testing::WithParamInterface<Cascade> {};

TEST_P(Cascades, ReadInTheOrderTheyHappened)
{
    const Cascade &c = GetParam();
    boxes.directional = c.directional;
    handOver(c.pickup, c.delays);
    trainer.enterProtectionMode();
    // The rows still begin at 0 after this half second, as their times count from the fault.
    clock.advance(500);
    // Taken after the hand-over and the change of mode, so their rows stay out of the comparison.
    const std::size_t before = events().rowCount();
    trainer.applyFault(c.point);
    clock.advanceUntilIdle();
    EXPECT_EQ(eventRows(events(), before), c.rows);
}

// The rows at the fault run in ascending relay order. At K2 relay 1 is due at 2100 and trips then,
// not at 600 + 2100 = 2700, because its current never fell below the pickup. At K8 no relay is
// directional, so the pickup is compared with the magnitude: -0,265 kA starts relay 2 at 0,1 kA.
// The names at the end become part of the test names, so they must be unique and made of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Rows, Cascades,
    ::testing::Values(
        // Relay 1 keeps its pickup through relay 2's trip and trips on its
        // first schedule; relays 4 and 6 lose theirs while the fault is fed.
        Cascade{"RelayKeepingItsPickupAtK2",
                {3, 5},
                0.1,
                {2.0, 0.5, 1, 1, 1, 3.0, 1, 1},
                2,
                {{"0", "K2", "КЗ №1: K2, трёхфазное"},
                 {"0", "РЗ 1", "Пуск: ток 0,506 кА, уставка 0,1 кА"},
                 {"0", "РЗ 1", "Пуск реле времени: выдержка 2 с + 0,1 с (выключатель) = 2100 мс"},
                 {"0", "РЗ 2", "Пуск: ток 0,333 кА, уставка 0,1 кА"},
                 {"0", "РЗ 2", "Пуск реле времени: выдержка 0,5 с + 0,1 с (выключатель) = 600 мс"},
                 {"0", "РЗ 3", "Пуск запрещён органом направления мощности: ток -0,333 кА направлен к шинам"},
                 {"0", "РЗ 4", "Пуск: ток 0,333 кА, уставка 0,1 кА"},
                 {"0", "РЗ 4", "Пуск реле времени: выдержка 1 с + 0,1 с (выключатель) = 1100 мс"},
                 {"0", "РЗ 5", "Пуск запрещён органом направления мощности: ток -0,333 кА направлен к шинам"},
                 {"0", "РЗ 6", "Пуск: ток 0,333 кА, уставка 0,1 кА"},
                 {"0", "РЗ 6", "Пуск реле времени: выдержка 3 с + 0,1 с (выключатель) = 3100 мс"},
                 {"600", "РЗ 2", "Действие на отключение: выдержка 0,5 с + 0,1 с (выключатель) = 600 мс"},
                 {"600", "Q2", "Отключён действием РЗ 2"},
                 {"600", "РЗ 6", "Возврат: ток 0,000 кА не больше уставки 0,1 кА"},
                 {"600", "РЗ 4", "Возврат: ток 0,000 кА не больше уставки 0,1 кА"},
                 {"2100", "РЗ 1", "Действие на отключение: выдержка 2 с + 0,1 с (выключатель) = 2100 мс"},
                 {"2100", "Q1", "Отключён действием РЗ 1"},
                 {"2100", "K2", "КЗ отключено выключателем Q1"}}},
        // The feeder's own relay clears K7; the others drop out on the load.
        Cascade{"FeederRelayAtK7",
                {2, 3, 4, 5},
                0.1,
                {1.5, 0.5, 1.0, 1.0, 0.5, 1.5, 0.2, 0.5},
                7,
                {{"0", "K7", "КЗ №1: K7, трёхфазное"},
                 {"0", "РЗ 1", "Пуск: ток 0,506 кА, уставка 0,1 кА"},
                 {"0", "РЗ 1", "Пуск реле времени: выдержка 1,5 с + 0,1 с (выключатель) = 1600 мс"},
                 {"0", "РЗ 2", "Пуск запрещён органом направления мощности: ток -0,506 кА направлен к шинам"},
                 {"0", "РЗ 3", "Пуск запрещён органом направления мощности: ток -0,333 кА направлен к шинам"},
                 {"0", "РЗ 4", "Пуск: ток 0,333 кА, уставка 0,1 кА"},
                 {"0", "РЗ 4", "Пуск реле времени: выдержка 1 с + 0,1 с (выключатель) = 1100 мс"},
                 {"0", "РЗ 5", "Пуск запрещён органом направления мощности: ток -0,333 кА направлен к шинам"},
                 {"0", "РЗ 6", "Пуск: ток 0,333 кА, уставка 0,1 кА"},
                 {"0", "РЗ 6", "Пуск реле времени: выдержка 1,5 с + 0,1 с (выключатель) = 1600 мс"},
                 {"0", "РЗ 7", "Пуск: ток 0,838 кА, уставка 0,1 кА"},
                 {"0", "РЗ 7", "Пуск реле времени: выдержка 0,2 с + 0,1 с (выключатель) = 300 мс"},
                 {"300", "РЗ 7", "Действие на отключение: выдержка 0,2 с + 0,1 с (выключатель) = 300 мс"},
                 {"300", "Q7", "Отключён действием РЗ 7"},
                 {"300", "K7", "КЗ отключено выключателем Q7"},
                 {"300", "РЗ 6", "Возврат: КЗ отключено"},
                 {"300", "РЗ 4", "Возврат: КЗ отключено"},
                 {"300", "РЗ 1", "Возврат: КЗ отключено"}}},
        // Relays 2, 5 and 8 are due together: relay 5 clears the fault and
        // relay 8's trip at that same instant still counts from the fault.
        Cascade{"TripsDueTogetherAtK8",
                {},
                0.1,
                {1.5, 0.5, 1.0, 1.0, 0.5, 1.5, 0.2, 0.5},
                8,
                {{"0", "K8", "КЗ №1: K8, трёхфазное"},
                 {"0", "РЗ 1", "Пуск: ток 0,265 кА, уставка 0,1 кА"},
                 {"0", "РЗ 1", "Пуск реле времени: выдержка 1,5 с + 0,1 с (выключатель) = 1600 мс"},
                 {"0", "РЗ 2", "Пуск: ток -0,265 кА, уставка 0,1 кА"},
                 {"0", "РЗ 2", "Пуск реле времени: выдержка 0,5 с + 0,1 с (выключатель) = 600 мс"},
                 {"0", "РЗ 3", "Пуск: ток 0,265 кА, уставка 0,1 кА"},
                 {"0", "РЗ 3", "Пуск реле времени: выдержка 1 с + 0,1 с (выключатель) = 1100 мс"},
                 {"0", "РЗ 4", "Пуск: ток -0,265 кА, уставка 0,1 кА"},
                 {"0", "РЗ 4", "Пуск реле времени: выдержка 1 с + 0,1 с (выключатель) = 1100 мс"},
                 {"0", "РЗ 5", "Пуск: ток -0,718 кА, уставка 0,1 кА"},
                 {"0", "РЗ 5", "Пуск реле времени: выдержка 0,5 с + 0,1 с (выключатель) = 600 мс"},
                 {"0", "РЗ 6", "Пуск: ток 0,718 кА, уставка 0,1 кА"},
                 {"0", "РЗ 6", "Пуск реле времени: выдержка 1,5 с + 0,1 с (выключатель) = 1600 мс"},
                 {"0", "РЗ 8", "Пуск: ток 0,983 кА, уставка 0,1 кА"},
                 {"0", "РЗ 8", "Пуск реле времени: выдержка 0,5 с + 0,1 с (выключатель) = 600 мс"},
                 {"600", "РЗ 2", "Действие на отключение: выдержка 0,5 с + 0,1 с (выключатель) = 600 мс"},
                 {"600", "Q2", "Отключён действием РЗ 2"},
                 {"600", "РЗ 4", "Возврат: ток 0,000 кА не больше уставки 0,1 кА"},
                 {"600", "РЗ 3", "Возврат: ток 0,000 кА не больше уставки 0,1 кА"},
                 {"600", "РЗ 1", "Возврат: ток 0,000 кА не больше уставки 0,1 кА"},
                 {"600", "РЗ 5", "Действие на отключение: выдержка 0,5 с + 0,1 с (выключатель) = 600 мс"},
                 {"600", "Q5", "Отключён действием РЗ 5"},
                 {"600", "K8", "КЗ отключено выключателем Q5"},
                 {"600", "РЗ 6", "Возврат: КЗ отключено"},
                 {"600", "РЗ 8", "Действие на отключение: выдержка 0,5 с + 0,1 с (выключатель) = 600 мс"},
                 {"600", "Q8", "Отключён действием РЗ 8"}}}),
    [](const ::testing::TestParamInfo<Cascade> &info) { return info.param.name; });

TEST_F(Journal, AResetStopsTheRelaysStillTiming)
{
    // 5 s gives 5100 ms, far beyond the 250 ms that pass, so no relay can trip before the reset.
    handOver(0.1, {5, 5, 5, 5, 5, 5, 5, 5});
    trainer.enterProtectionMode();
    trainer.applyFault(1);
    clock.advance(250);
    // Counted after the fault, so the rows of the fault and of relay 1's start are left out.
    const std::size_t before = events().rowCount();
    trainer.reset();
    // The fault is still on when the button is pressed, so these rows carry its time, unlike those
    // of a reset after clearing. The relay's return is logged before the fault's removal.
    const std::vector<Row> head{
        {"250", "", "Нажата кнопка «СБРОС»"},
        {"250", "РЗ 1", "Возврат при сбросе"},
        {"250", "K1", "КЗ снято при сбросе"},
    };
    // Every breaker was still closed: the reset moves none.
    EXPECT_EQ(eventRows(events(), before), head);
}

using Cells = std::vector<std::string>;

// The template's first cells: table 4's, then table 5's three parts.
std::vector<std::string> labels(const jr::ReadingTable &table)
{
    std::vector<std::string> out;
    // Rows that name an open breaker hold it in cell 2. Joining it on gives "K1 / Q1", which would
    // otherwise read the same as the closed-ring row "K1".
    for (std::size_t row = 0; row < table.rowCount(); ++row)
        out.push_back(table.cell(row, 0) + (table.row(row).namesOpen ? " / " + table.cell(row, 2) : ""));
    return out;
}

// Readings are taken as a by-product of operating the breakers and applying faults; the test never
// asks for one. It keeps the ammeter texts seen at each step and later looks for the same texts in
// the report's rows.
TEST_F(Journal, ALessonFillsTheReportsTablesRowByRow)
{
    // On the way to the closed ring the breakers pass through states that the report does not
    // list, and these must add no rows to the table.
    for (int n = 1; n <= kBreakerCount; ++n)
        trainer.closeBreaker(n);
    trainer.closeBreaker(7); // "В" again changes nothing
    const std::vector<std::string> closedRing = ammeters();
    trainer.openBreaker(6);
    // Read while Q6 is open, since the next line closes the ring again for the faults.
    const std::vector<std::string> q6Open = ammeters();
    trainer.closeBreaker(6);

    // Ten fault readings: K1 … K8 three-phase, K1 and K2 two-phase; K1
    // three-phase twice, the second reading replacing the first.
    std::map<std::pair<int, jr::FaultKind>, std::vector<std::string>> shown;
    // The kind is set before the fault is applied, so that the currents are worked out for it. The
    // ammeters are read before the reset takes the fault away, and the reset leaves the ring
    // closed for the next reading.
    const auto fault = [&](int point, FaultKind kind) {
        trainer.setFaultKind(kind);
        trainer.applyFault(point);
        shown[{point, kind}] = ammeters();
        trainer.reset();
    };
    fault(1, FaultKind::TwoPhase);
    for (int point = 1; point <= 8; ++point)
        fault(point, FaultKind::ThreePhase);
    fault(2, FaultKind::TwoPhase);

    std::vector<std::string> table4{"Все Q1 … Q8 (замкнутое кольцо)", "Отключён Q1", "Отключён Q6"};
    EXPECT_EQ(labels(working()), table4);
    std::vector<std::string> table5;
    // The labels do not tell the kind, so K1 to K8 appear twice: 2 × 8 rows, and the two
    // opened-ring rows below make 18.
    for (int kind = 0; kind < 2; ++kind)
        for (int point = 1; point <= 8; ++point)
            table5.push_back("K" + std::to_string(point));
    table5.insert(table5.end(), {"K1 / Q1", "K6 / Q6"});
    EXPECT_EQ(labels(faults()), table5);

    // The eight relay columns are counted back from the end, just before the last column, because
    // the two tables may have different numbers of leading columns. In the fault table the first
    // of them is column 3, which the header check at the end confirms.
    const auto currents = [](const jr::ReadingTable &table, std::size_t row) {
        std::vector<std::string> out;
        for (int c = table.columnCount() - kRelayCount - 1; c < table.columnCount() - 1; ++c)
            out.push_back(table.cell(row, c));
        return out;
    };
    EXPECT_EQ(currents(working(), 0), closedRing);
    EXPECT_FALSE(working().reading(1)); // Q1 never open alone
    EXPECT_EQ(currents(working(), 2), q6Open);
    std::size_t filled = 0;
    for (std::size_t row = 0; row < faults().rowCount(); ++row) {
        const jr::ReportRow &r = faults().row(row);
        const auto it = shown.find({r.faultPoint, r.kind});
        // The opened-ring rows share point and kind with closed-ring ones, so a lookup alone would
        // find K1 for "K1 / Q1". They must stay empty, as no fault was applied with the ring open.
        if (r.namesOpen || it == shown.end()) {
            EXPECT_FALSE(faults().reading(row)) << row;
            continue;
        }
        ++filled;
        EXPECT_EQ(currents(faults(), row), it->second) << row;
    }
    // Without this count the loop would also pass if no row matched a reading. The pairs are 1 + 8
    // + 1 = 10.
    EXPECT_EQ(filled, 10u);
    EXPECT_EQ(faults().header(3), "РЗ 1, кА");
}

TEST_F(Journal, AStateTheReportDoesNotListIsKeptOnlyWhenAsked)
{
    // With Q1 to Q3 closed and the rest open, neither this state nor those before it is one of the
    // report's three, so nothing is stored by itself.
    for (int n : {1, 2, 3})
        trainer.closeBreaker(n);
    for (std::size_t row = 0; row < working().rowCount(); ++row)
        EXPECT_FALSE(working().reading(row));
    EXPECT_EQ(working().rowCount(), 3u);

    // Recording by hand appends a row after the three fixed ones, labelled with the breakers that
    // are open.
    EXPECT_TRUE(trainer.recordReadingByHand());
    ASSERT_EQ(working().rowCount(), 4u);
    EXPECT_EQ(working().cell(3, 0), "Отключены Q4, Q5, Q6, Q7, Q8");
    std::string line = "Отключены Q4, Q5, Q6, Q7, Q8";
    // The copied line is the label, then the eight currents in relay order with a tab before each,
    // and a line break at the end.
    for (const std::string &a : ammeters())
        line += "\t" + a;
    EXPECT_EQ(working().templateText(std::vector<std::size_t>{3}), line + "\n");

    // In settings mode the request is refused: it returns false and the table keeps its four rows.
    trainer.enterSettingsMode(false);
    EXPECT_FALSE(trainer.recordReadingByHand());
    EXPECT_EQ(working().rowCount(), 4u);
}

// The log follows changes of state, not clicks. Closing Q7 again and opening Q3 again add nothing,
// so the clicks leave 8 + 1 = 9 rows.
TEST_F(Journal, RepeatedClicksLogChangesOnly)
{
    for (int n = 1; n <= kBreakerCount; ++n)
        trainer.closeBreaker(n);
    trainer.closeBreaker(7);
    trainer.openBreaker(3);
    trainer.openBreaker(3);
    // This adds no row here: the first rows are compared below with the nine breaker changes
    // alone.
    trainer.enterMeasurementMode();
    const std::size_t before = events().rowCount();
    // The first reset gives two rows, the button and Q3; the second finds every breaker closed and
    // gives the button's row only. Hence the 3 added below.
    trainer.reset(); // closes Q3 only
    trainer.reset();

    std::vector<Row> expected;
    for (int n = 1; n <= kBreakerCount; ++n)
        expected.push_back({"", "Q" + std::to_string(n), "Включён вручную"});
    expected.push_back({"", "Q3", "Отключён вручную"});
    const std::vector<Row> rows = eventRows(events());
    // An ASSERT, because the iterator arithmetic that follows needs at least that many rows.
    ASSERT_EQ(rows.size(), before + 3);
    EXPECT_EQ(std::vector<Row>(rows.begin(), rows.begin() + static_cast<std::ptrdiff_t>(before)), expected);
    // clang-format off
    EXPECT_EQ(eventRows(events(), before),
              (std::vector<Row>{{"", "", "Нажата кнопка «СБРОС»"}, {"", "Q3", "Включён при сбросе"},
                                {"", "", "Нажата кнопка «СБРОС»"}}));
    // clang-format on
}

// A copied trainer starts with an empty event log, and from then on the two logs grow apart: a
// click on the copy leaves the first trainer's count at 1.
TEST_F(Journal, ACopyKeepsItsOwnJournal)
{
    trainer.closeBreaker(1);
    Trainer copy(trainer);
    EXPECT_EQ(copy.journal().events.rowCount(), 0u);
    // That this gives a row shows that the copy took over Q1 as closed, since opening an open
    // breaker logs nothing.
    copy.openBreaker(1);
    EXPECT_EQ(copy.journal().events.rowCount(), 1u);
    EXPECT_EQ(events().rowCount(), 1u);
}

} // namespace
} // namespace kestrum
