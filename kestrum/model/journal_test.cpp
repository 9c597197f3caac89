// The journal the trainer keeps: the events of trip cascades on the virtual
// clock, and the readings of measurement mode.

#include "journaltesting.h"
#include "testdata.h"
#include "trainer.h"
#include "virtualclock.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <vector>

namespace kestrum {
namespace {

namespace jr = kit::journal;

using jr::testing::Row;
using jr::testing::eventRows;
using jr::testing::readingRow;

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
    kit::VirtualClock clock;
    Boxes boxes;
    Trainer trainer;

    Journal()
    {
        trainer.setSwitches(&boxes);
        trainer.timers().attach(clock);
        const RingState v = testing::Variant0();
        RingState &s = trainer.ring();
        s.Unom = v.Unom, s.Xs = v.Xs, s.L1 = v.L1, s.L2 = v.L2, s.L3 = v.L3;
        s.I1 = v.I1, s.I2 = v.I2, s.T1 = v.T1, s.T2 = v.T2;
        trainer.showBreakersOpen();
        trainer.setAllBreakersOpen();
    }

    // The settings panel's hand-over: every pickup, then every delay in
    // seconds, then the timers.
    void handOver(double pickup, std::array<double, kRelayCount> delays)
    {
        for (int n = 1; n <= kRelayCount; ++n)
            trainer.setPickupCurrent(n, pickup);
        for (int n = 1; n <= kRelayCount; ++n)
            trainer.setTripDelay(n, delays[static_cast<std::size_t>(n - 1)]);
        trainer.applyTimerIntervals();
        trainer.setProtectionAvailable(true);
    }

    const jr::EventLog &events() const { return trainer.journal().events; }
    const jr::MeasurementLog &readings() const { return trainer.journal().measurements; }
};

TEST_F(Journal, WorkedExampleFromVariantToReset)
{
    boxes.directional = {2, 3, 4, 5};
    trainer.variantAccepted(0);
    handOver(0.1, {1.5, 0.5, 1.0, 1.0, 0.5, 1.5, 1.5, 0.5});
    trainer.enterProtectionMode();
    clock.advance(10000);
    trainer.applyFault(1);
    clock.advanceUntilIdle();
    clock.advance(1000);
    trainer.reset();

    std::vector<Row> expected{
        {"", "", "Принят вариант 0"},
        {"", "",
         "Уставки переданы: РЗ 1: 0,1 кА, 1,5 с; РЗ 2: 0,1 кА, 0,5 с; РЗ 3: 0,1 кА, 1 с; РЗ 4: 0,1 кА, 1 с; "
         "РЗ 5: 0,1 кА, 0,5 с; РЗ 6: 0,1 кА, 1,5 с; РЗ 7: 0,1 кА, 1,5 с; РЗ 8: 0,1 кА, 0,5 с"},
        {"", "", "Режим «Защита»"},
    };
    for (int n = 1; n <= kBreakerCount; ++n)
        expected.push_back({"", "Q" + std::to_string(n), "Включён при переходе в режим «Защита»"});
    const std::vector<Row> cascade{
        {"0", "K1", "Трёхфазное КЗ"},
        {"0", "РЗ 1", "Пуск: ток 5,052 кА, уставка 0,1 кА"},
        {"0", "РЗ 1", "Пуск реле времени: выдержка 1600 мс"},
        {"1600", "РЗ 1", "Срабатывание через 1600 мс"},
        {"1600", "Q1", "Отключён действием РЗ 1"},
        {"1600", "РЗ 6", "Пуск: ток 0,230 кА, уставка 0,1 кА"},
        {"1600", "РЗ 6", "Пуск реле времени: выдержка 1600 мс"},
        {"1600", "РЗ 5", "Пуск запрещён органом направления мощности: ток -0,230 кА направлен к шинам"},
        {"1600", "РЗ 4", "Пуск: ток 0,230 кА, уставка 0,1 кА"},
        {"1600", "РЗ 4", "Пуск реле времени: выдержка 1100 мс"},
        {"1600", "РЗ 3", "Пуск запрещён органом направления мощности: ток -0,230 кА направлен к шинам"},
        {"1600", "РЗ 2", "Пуск: ток 0,230 кА, уставка 0,1 кА"},
        {"1600", "РЗ 2", "Пуск реле времени: выдержка 600 мс"},
        {"2200", "РЗ 2", "Срабатывание через 600 мс"},
        {"2200", "Q2", "Отключён действием РЗ 2"},
        {"2200", "K1", "КЗ отключено выключателем Q2"},
        {"2200", "РЗ 6", "Возврат: КЗ отключено"},
        {"2200", "РЗ 4", "Возврат: КЗ отключено"},
        {"", "", "Нажата кнопка «СБРОС»"},
    };
    expected.insert(expected.end(), cascade.begin(), cascade.end());
    for (int n = 1; n <= kBreakerCount; ++n)
        expected.push_back({"", "Q" + std::to_string(n), "Включён при сбросе"});
    EXPECT_EQ(eventRows(events()), expected);
    EXPECT_EQ(readings().rowCount(), 0u); // protection mode takes no readings
}

struct Cascade {
    const char *name;
    std::vector<int> directional;
    double pickup;
    std::array<double, kRelayCount> delays;
    int point;
    std::vector<Row> rows; // from the fault until no relay times any more
};

void PrintTo(const Cascade &c, std::ostream *out) { *out << c.name; }

class Cascades : public Journal, public ::testing::WithParamInterface<Cascade> {};

TEST_P(Cascades, ReadInTheOrderTheyHappened)
{
    const Cascade &c = GetParam();
    boxes.directional = c.directional;
    handOver(c.pickup, c.delays);
    trainer.enterProtectionMode();
    clock.advance(500);
    const std::size_t before = events().rowCount();
    trainer.applyFault(c.point);
    clock.advanceUntilIdle();
    EXPECT_EQ(eventRows(events(), before), c.rows);
}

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
                {{"0", "K2", "Трёхфазное КЗ"},
                 {"0", "РЗ 1", "Пуск: ток 0,506 кА, уставка 0,1 кА"},
                 {"0", "РЗ 1", "Пуск реле времени: выдержка 2100 мс"},
                 {"0", "РЗ 2", "Пуск: ток 0,333 кА, уставка 0,1 кА"},
                 {"0", "РЗ 2", "Пуск реле времени: выдержка 600 мс"},
                 {"0", "РЗ 3", "Пуск запрещён органом направления мощности: ток -0,333 кА направлен к шинам"},
                 {"0", "РЗ 4", "Пуск: ток 0,333 кА, уставка 0,1 кА"},
                 {"0", "РЗ 4", "Пуск реле времени: выдержка 1100 мс"},
                 {"0", "РЗ 5", "Пуск запрещён органом направления мощности: ток -0,333 кА направлен к шинам"},
                 {"0", "РЗ 6", "Пуск: ток 0,333 кА, уставка 0,1 кА"},
                 {"0", "РЗ 6", "Пуск реле времени: выдержка 3100 мс"},
                 {"600", "РЗ 2", "Срабатывание через 600 мс"},
                 {"600", "Q2", "Отключён действием РЗ 2"},
                 {"600", "РЗ 6", "Возврат: ток 0,000 кА не больше уставки 0,1 кА"},
                 {"600", "РЗ 4", "Возврат: ток 0,000 кА не больше уставки 0,1 кА"},
                 {"2100", "РЗ 1", "Срабатывание через 2100 мс"},
                 {"2100", "Q1", "Отключён действием РЗ 1"},
                 {"2100", "K2", "КЗ отключено выключателем Q1"}}},
        // The feeder's own relay clears K7; the others drop out on the load.
        Cascade{"FeederRelayAtK7",
                {2, 3, 4, 5},
                0.1,
                {1.5, 0.5, 1.0, 1.0, 0.5, 1.5, 0.2, 0.5},
                7,
                {{"0", "K7", "Трёхфазное КЗ"},
                 {"0", "РЗ 1", "Пуск: ток 0,506 кА, уставка 0,1 кА"},
                 {"0", "РЗ 1", "Пуск реле времени: выдержка 1600 мс"},
                 {"0", "РЗ 2", "Пуск запрещён органом направления мощности: ток -0,506 кА направлен к шинам"},
                 {"0", "РЗ 3", "Пуск запрещён органом направления мощности: ток -0,333 кА направлен к шинам"},
                 {"0", "РЗ 4", "Пуск: ток 0,333 кА, уставка 0,1 кА"},
                 {"0", "РЗ 4", "Пуск реле времени: выдержка 1100 мс"},
                 {"0", "РЗ 5", "Пуск запрещён органом направления мощности: ток -0,333 кА направлен к шинам"},
                 {"0", "РЗ 6", "Пуск: ток 0,333 кА, уставка 0,1 кА"},
                 {"0", "РЗ 6", "Пуск реле времени: выдержка 1600 мс"},
                 {"0", "РЗ 7", "Пуск: ток 0,838 кА, уставка 0,1 кА"},
                 {"0", "РЗ 7", "Пуск реле времени: выдержка 300 мс"},
                 {"300", "РЗ 7", "Срабатывание через 300 мс"},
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
                {{"0", "K8", "Трёхфазное КЗ"},
                 {"0", "РЗ 1", "Пуск: ток 0,265 кА, уставка 0,1 кА"},
                 {"0", "РЗ 1", "Пуск реле времени: выдержка 1600 мс"},
                 {"0", "РЗ 2", "Пуск: ток -0,265 кА, уставка 0,1 кА"},
                 {"0", "РЗ 2", "Пуск реле времени: выдержка 600 мс"},
                 {"0", "РЗ 3", "Пуск: ток 0,265 кА, уставка 0,1 кА"},
                 {"0", "РЗ 3", "Пуск реле времени: выдержка 1100 мс"},
                 {"0", "РЗ 4", "Пуск: ток -0,265 кА, уставка 0,1 кА"},
                 {"0", "РЗ 4", "Пуск реле времени: выдержка 1100 мс"},
                 {"0", "РЗ 5", "Пуск: ток -0,718 кА, уставка 0,1 кА"},
                 {"0", "РЗ 5", "Пуск реле времени: выдержка 600 мс"},
                 {"0", "РЗ 6", "Пуск: ток 0,718 кА, уставка 0,1 кА"},
                 {"0", "РЗ 6", "Пуск реле времени: выдержка 1600 мс"},
                 {"0", "РЗ 8", "Пуск: ток 0,983 кА, уставка 0,1 кА"},
                 {"0", "РЗ 8", "Пуск реле времени: выдержка 600 мс"},
                 {"600", "РЗ 2", "Срабатывание через 600 мс"},
                 {"600", "Q2", "Отключён действием РЗ 2"},
                 {"600", "РЗ 4", "Возврат: ток 0,000 кА не больше уставки 0,1 кА"},
                 {"600", "РЗ 3", "Возврат: ток 0,000 кА не больше уставки 0,1 кА"},
                 {"600", "РЗ 1", "Возврат: ток 0,000 кА не больше уставки 0,1 кА"},
                 {"600", "РЗ 5", "Срабатывание через 600 мс"},
                 {"600", "Q5", "Отключён действием РЗ 5"},
                 {"600", "K8", "КЗ отключено выключателем Q5"},
                 {"600", "РЗ 6", "Возврат: КЗ отключено"},
                 {"600", "РЗ 8", "Срабатывание через 600 мс"},
                 {"600", "Q8", "Отключён действием РЗ 8"}}}),
    [](const ::testing::TestParamInfo<Cascade> &info) { return info.param.name; });

TEST_F(Journal, AResetStopsTheRelaysStillTiming)
{
    handOver(0.1, {5, 5, 5, 5, 5, 5, 5, 5});
    trainer.enterProtectionMode();
    trainer.applyFault(1);
    clock.advance(250);
    const std::size_t before = events().rowCount();
    trainer.reset();
    const std::vector<Row> head{
        {"250", "", "Нажата кнопка «СБРОС»"},
        {"250", "РЗ 1", "Возврат при сбросе"},
        {"250", "K1", "КЗ снято при сбросе"},
        {"250", "Q1", "Включён при сбросе"},
    };
    const std::vector<Row> rows = eventRows(events(), before);
    ASSERT_GE(rows.size(), head.size());
    EXPECT_EQ(std::vector<Row>(rows.begin(), rows.begin() + 4), head);
}

using Cells = std::vector<std::string>;

TEST_F(Journal, MeasurementModeKeepsEachDistinctReading)
{
    for (int n : {1, 2, 7})
        trainer.closeBreaker(n);
    trainer.closeBreaker(7); // "В" again: the same reading
    for (int n : {3, 4, 5, 6, 8})
        trainer.closeBreaker(n);
    trainer.applyFault(1);

    ASSERT_EQ(readings().rowCount(), 9u);
    // Closing Q1 and Q2 assigns no current: the ammeters read the zeros
    // they held.
    const Cells zeros{"0,000", "0,000", "0,000", "0,000", "0,000", "0,000", "0,000", "0,000"};
    Cells first{"нагрузка"};
    first.insert(first.end(), zeros.begin(), zeros.end());
    first.insert(first.end(), {"", "Q1"});
    EXPECT_EQ(readingRow(readings(), 0), first);
    EXPECT_EQ(readingRow(readings(), 2), (Cells{"нагрузка", "0,040", "-0,040", "0,000", "0,000", "0,000", "0,000",
                                                "0,040", "0,000", "", "Q1, Q2, Q7"}));
    EXPECT_EQ(readingRow(readings(), 7), (Cells{"нагрузка", "0,034", "-0,034", "-0,006", "0,006", "-0,042", "0,042",
                                                "0,040", "0,036", "", "все"}));
    EXPECT_EQ(readingRow(readings(), 8)[0], "K1");
    EXPECT_EQ(readingRow(readings(), 8)[1], "5,052");
    EXPECT_EQ(readingRow(readings(), 8)[9], "трёхфазное");
}

TEST_F(Journal, ACopyKeepsItsOwnJournal)
{
    trainer.closeBreaker(1);
    Trainer copy(trainer);
    EXPECT_EQ(copy.journal().events.rowCount(), 0u);
    copy.openBreaker(1);
    EXPECT_EQ(copy.journal().events.rowCount(), 1u);
    EXPECT_EQ(events().rowCount(), 1u);
}

} // namespace
} // namespace kestrum
