#include "journal.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <vector>

using namespace kit::journal;

namespace {

// --- wording ----------------------------------------------------------------

struct Wording {
    Event event;
    const char *object;
    const char *text;
};

std::vector<Setting> directionalSettings()
{
    return {{relay(1), 0.1, 1.5}, {relay(2), 0.25, 0.0}};
}

std::vector<Setting> differentialSettings() { return {{protectionSet(1), 1.0, {}}, {protectionSet(2), 1.5, {}}}; }

class EventWording : public testing::TestWithParam<Wording> {};

TEST_P(EventWording, ReadsAsPlainRussian)
{
    EXPECT_EQ(objectName(GetParam().event.object), GetParam().object);
    EXPECT_EQ(describe(GetParam().event), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    EveryKind, EventWording,
    testing::Values(
        Wording{event::variantAccepted(7), "", "Принят вариант 7"},
        Wording{event::variantAccepted(-1), "", "Приняты исходные данные"},
        Wording{event::modeEntered(Mode::Measurement), "", "Режим «Измерен»"},
        Wording{event::modeEntered(Mode::Settings), "", "Режим «Настройка»"},
        Wording{event::modeEntered(Mode::Protection), "", "Режим «Защита»"},
        Wording{event::settingsHandedOver(directionalSettings()), "",
                "Уставки переданы: РЗ 1: 0,1 кА, 1,5 с; РЗ 2: 0,25 кА, 0 с"},
        Wording{event::settingsHandedOver(differentialSettings()), "",
                "Уставки переданы: 1 пк: 1 кА; 2 пк: 1,5 кА"},
        Wording{event::settingsLoaded("вариант 3.ust"), "", "Уставки загружены из файла «вариант 3.ust»"},
        Wording{event::settingsSaved("a.ust"), "", "Уставки сохранены в файл «a.ust»"},
        Wording{event::breakerClosed(3, Cause::Hand), "Q3", "Включён вручную"},
        Wording{event::breakerOpened(1, Cause::Hand), "Q1", "Отключён вручную"},
        Wording{event::breakerOpened(1, Cause::Protection, relay(1)), "Q1", "Отключён действием РЗ 1"},
        Wording{event::breakerOpened(3, Cause::Protection, protectionSet(2)), "Q3", "Отключён действием 2 пк"},
        Wording{event::breakerOpened(5, Cause::Protection), "Q5", "Отключён действием защиты"},
        Wording{event::breakerClosed(8, Cause::ProtectionMode), "Q8", "Включён при переходе в режим «Защита»"},
        Wording{event::breakerOpened(5, Cause::ProtectionMode), "Q5", "Отключён при переходе в режим «Защита»"},
        Wording{event::breakerClosed(2, Cause::Reset), "Q2", "Включён при сбросе"},
        Wording{event::faultApplied(1, FaultKind::ThreePhase), "K1", "Трёхфазное КЗ"},
        Wording{event::faultApplied(8, FaultKind::TwoPhase), "K8", "Двухфазное КЗ"},
        Wording{event::faultCleared(1, 2), "K1", "КЗ отключено выключателем Q2"},
        Wording{event::faultCleared(4, 0), "K4", "КЗ снято при сбросе"},
        Wording{event::reset("СБРОС"), "", "Нажата кнопка «СБРОС»"},
        Wording{event::pickedUp(relay(1), 5.0523, 0.1), "РЗ 1", "Пуск: ток 5,052 кА, уставка 0,1 кА"},
        Wording{event::pickedUp(protectionSet(1), 28.868, 1.0), "1 пк", "Пуск: ток 28,868 кА, уставка 1 кА"},
        Wording{event::blocked(relay(5), -0.2302), "РЗ 5",
                "Пуск запрещён органом направления мощности: ток -0,230 кА направлен к шинам"},
        Wording{event::blocked(relay(3), 0.5), "РЗ 3",
                "Пуск запрещён органом направления мощности: ток 0,500 кА направлен от шин"},
        Wording{event::timerStarted(relay(6), 1600), "РЗ 6", "Пуск реле времени: выдержка 1600 мс"},
        Wording{event::droppedOut(relay(4), DropReason::AtOrBelowPickup, 0.04, 0.1), "РЗ 4",
                "Возврат: ток 0,040 кА не больше уставки 0,1 кА"},
        Wording{event::droppedOut(relay(6), DropReason::FaultCleared), "РЗ 6", "Возврат: КЗ отключено"},
        Wording{event::droppedOut(relay(2), DropReason::Directional), "РЗ 2",
                "Возврат: пуск запрещён органом направления мощности"},
        Wording{event::droppedOut(relay(2), DropReason::Disabled), "РЗ 2", "Возврат: защита выведена из работы"},
        Wording{event::droppedOut(relay(8), DropReason::Reset), "РЗ 8", "Возврат при сбросе"},
        Wording{event::tripped(relay(2), 600), "РЗ 2", "Срабатывание через 600 мс"},
        Wording{event::tripped(protectionSet(1), 0), "1 пк", "Срабатывание без выдержки времени"}));

// --- times ------------------------------------------------------------------

// An event log on a clock the test moves by hand.
struct LogOnClock : testing::Test {
    std::int64_t now = 0;
    std::int64_t wall = 1'000'000;
    EventLog log{[this] { return now; }, [this] { return wall; }};

    std::vector<std::string> column(int c) const
    {
        std::vector<std::string> cells;
        for (std::size_t row = 0; row < log.rowCount(); ++row)
            cells.push_back(log.cell(row, c));
        return cells;
    }
};

TEST_F(LogOnClock, TimesRunFromTheFaultUntilItIsCleared)
{
    now = 500;
    log.record(event::breakerClosed(1, Cause::Hand));
    now = 1000;
    log.record(event::faultApplied(1, FaultKind::ThreePhase));
    now = 2600;
    log.record(event::tripped(relay(1), 1600));
    log.record(event::faultCleared(1, 1));
    now = 3000;
    log.record(event::breakerClosed(1, Cause::Hand));

    EXPECT_EQ(column(EventLog::SinceFault), (std::vector<std::string>{"", "0", "1600", "1600", ""}));
}

TEST_F(LogOnClock, ConsequencesOfAClearingInOneOperationKeepTheirTime)
{
    now = 100;
    log.record(event::faultApplied(1, FaultKind::ThreePhase));
    now = 2300;
    {
        EventLog::Operation trip(log);
        now = 2301; // the real clock may tick within one handler
        log.record(event::tripped(relay(2), 600));
        {
            EventLog::Operation opening(log); // the breaker's own operation, nested
            log.record(event::breakerOpened(2, Cause::Protection, relay(2)));
            log.record(event::faultCleared(1, 2));
        }
        log.record(event::droppedOut(relay(6), DropReason::FaultCleared));
    }
    now = 5000;
    log.record(event::reset("СБРОС"));

    EXPECT_EQ(column(EventLog::SinceFault),
              (std::vector<std::string>{"0", "2200", "2200", "2200", "2200", ""}));
}

TEST_F(LogOnClock, TripsDueAtTheInstantOfTheClearingKeepTheirTime)
{
    now = 0;
    log.record(event::faultApplied(8, FaultKind::ThreePhase));
    now = 600;
    {
        EventLog::Operation trip(log);
        log.record(event::tripped(relay(5), 600));
        log.record(event::faultCleared(8, 5));
    }
    {
        EventLog::Operation trip(log); // relay 8, due at the same instant
        log.record(event::tripped(relay(8), 600));
    }
    now = 601;
    log.record(event::breakerClosed(5, Cause::Hand));
    EXPECT_EQ(column(EventLog::SinceFault), (std::vector<std::string>{"0", "600", "600", "600", ""}));
}

TEST_F(LogOnClock, ANewFaultRestartsTheTime)
{
    now = 1000;
    log.record(event::faultApplied(1, FaultKind::ThreePhase));
    now = 4000;
    log.record(event::faultApplied(2, FaultKind::TwoPhase));
    now = 4600;
    log.record(event::tripped(relay(2), 600));
    EXPECT_EQ(column(EventLog::SinceFault), (std::vector<std::string>{"0", "0", "600"}));
}

TEST_F(LogOnClock, RowsShowTimeOfDayObjectAndText)
{
    setenv("TZ", "UTC", 1);
    tzset();
    wall = ((9 * 60 + 41) * 60 + 7) * 1000LL + 45;
    log.record(event::timerStarted(relay(1), 1600));

    ASSERT_EQ(log.columnCount(), 4);
    EXPECT_EQ(log.header(0), "Время, мс");
    EXPECT_EQ(log.header(1), "Время суток");
    EXPECT_EQ(log.header(2), "Объект");
    EXPECT_EQ(log.header(3), "Событие");
    EXPECT_EQ(log.cell(0, EventLog::TimeOfDay), "09:41:07,045");
    EXPECT_EQ(log.cell(0, EventLog::Object), "РЗ 1");
    EXPECT_EQ(log.cell(0, EventLog::Text), "Пуск реле времени: выдержка 1600 мс");
    EXPECT_TRUE(log.numericColumn(EventLog::SinceFault));
    EXPECT_FALSE(log.numericColumn(EventLog::Text));
}

// --- listeners --------------------------------------------------------------

struct RecordingListener : RowListener {
    std::vector<std::string> notices;
    const RowTable *table = nullptr;
    void rowsAppended(std::size_t first, std::size_t count) override
    {
        notices.push_back("+" + std::to_string(first) + "/" + std::to_string(count) + " of "
                          + std::to_string(table->rowCount()));
    }
    void rowsAboutToBeRemoved(std::size_t first, std::size_t count) override
    {
        notices.push_back("-" + std::to_string(first) + "/" + std::to_string(count) + " of "
                          + std::to_string(table->rowCount()));
    }
    void rowsRemoved() override { notices.push_back("removed, " + std::to_string(table->rowCount())); }
    void aboutToClear() override { notices.push_back("clear " + std::to_string(table->rowCount())); }
    void cleared() override { notices.push_back("cleared, " + std::to_string(table->rowCount())); }
};

TEST(EventLogListener, HearsEachAppendAndTheClearing)
{
    EventLog log;
    RecordingListener listener;
    listener.table = &log;
    log.addListener(&listener);
    log.record(event::reset("Сброс"));
    log.record(event::reset("Сброс"));
    log.clear();
    log.removeListener(&listener);
    log.record(event::reset("Сброс"));

    EXPECT_EQ(listener.notices,
              (std::vector<std::string>{"+0/1 of 1", "+1/1 of 2", "clear 2", "cleared, 0"}));
}

// --- measurements -------------------------------------------------------------

Reading load(std::vector<int> closed, std::vector<std::string> values)
{
    Reading r;
    r.closedBreakers = std::move(closed);
    r.values = std::move(values);
    return r;
}

Reading fault(int point, FaultKind kind, std::vector<std::string> values)
{
    Reading r;
    r.faultPoint = point;
    r.kind = kind;
    r.closedBreakers = {1, 2};
    r.values = std::move(values);
    return r;
}

struct Measurements : testing::Test {
    MeasurementLog log{{"1 пк", "2 пк", "Q1"}, 3, [] { return std::int64_t{0}; }};
    RecordingListener listener;
    void SetUp() override
    {
        listener.table = &log;
        log.addListener(&listener);
    }
    std::vector<std::string> row(std::size_t r) const
    {
        std::vector<std::string> cells;
        for (int c = 0; c < log.columnCount(); ++c)
            cells.push_back(log.cell(r, c));
        return cells;
    }
    std::vector<std::string> firstValues() const
    {
        std::vector<std::string> cells;
        for (std::size_t r = 0; r < log.rowCount(); ++r)
            cells.push_back(log.cell(r, 1));
        return cells;
    }
};

TEST_F(Measurements, ColumnsFollowTheReportTables)
{
    setenv("TZ", "UTC", 1);
    tzset();
    log.offer(load({1, 3}, {"0", "0", " 0,044"}));
    log.offer(fault(2, FaultKind::TwoPhase, {" 3,345", "-1,000", "28,868"}));
    log.offer(load({1, 2, 3}, {"0", "0", "0"}));
    log.offer(load({}, {"0", "0", "0"}));

    EXPECT_EQ(log.columnCount(), 7);
    std::vector<std::string> headers;
    for (int c = 0; c < log.columnCount(); ++c)
        headers.push_back(log.header(c));
    EXPECT_EQ(headers, (std::vector<std::string>{"Точка КЗ", "1 пк", "2 пк", "Q1", "Вид КЗ", "Включены",
                                                 "Время суток"}));
    EXPECT_EQ(row(0), (std::vector<std::string>{"нагрузка", "0", "0", "0,044", "", "Q1, Q3", "00:00:00,000"}));
    EXPECT_EQ(row(1), (std::vector<std::string>{"K2", "3,345", "-1,000", "28,868", "двухфазное", "Q1, Q2",
                                                "00:00:00,000"}));
    EXPECT_EQ(log.cell(2, 5), "все");
    EXPECT_EQ(log.cell(3, 5), "нет");
    EXPECT_TRUE(log.numericColumn(1));
    EXPECT_FALSE(log.numericColumn(0));
    EXPECT_FALSE(log.numericColumn(4));
}

struct Repeat {
    const char *name;
    Reading first;
    Reading second;
    bool added;
};

class RepeatedReading : public testing::TestWithParam<Repeat> {};

TEST_P(RepeatedReading, AddsARowOnlyWhenSomethingDiffers)
{
    MeasurementLog log{{"A1", "A2"}, 8};
    EXPECT_TRUE(log.offer(GetParam().first));
    EXPECT_EQ(log.offer(GetParam().second), GetParam().added);
    EXPECT_EQ(log.rowCount(), GetParam().added ? 2u : 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RepeatedReading,
    testing::Values(
        Repeat{"SameLoad", load({1}, {"0,040", "0"}), load({1}, {"0,040", "0"}), false},
        Repeat{"PaddingDoesNotCount", load({1}, {" 0,040", "0"}), load({1}, {"0,040 ", "0"}), false},
        Repeat{"OtherValue", load({1}, {"0,040", "0"}), load({1}, {"0,041", "0"}), true},
        Repeat{"OtherBreakers", load({1}, {"0", "0"}), load({1, 2}, {"0", "0"}), true},
        Repeat{"FaultAfterLoad", load({1, 2, 3}, {"0", "0"}), fault(1, FaultKind::ThreePhase, {"0", "0"}), true},
        Repeat{"OtherKind", fault(1, FaultKind::ThreePhase, {"1", "0"}), fault(1, FaultKind::TwoPhase, {"1", "0"}),
               true},
        Repeat{"OtherPoint", fault(1, FaultKind::ThreePhase, {"1", "0"}), fault(2, FaultKind::ThreePhase, {"1", "0"}),
               true}),
    [](const testing::TestParamInfo<Repeat> &info) { return info.param.name; });

TEST_F(Measurements, ARepeatAfterTheLastRowWasDeletedIsAddedAgain)
{
    EXPECT_TRUE(log.offer(load({1}, {"1", "0", "0"})));
    EXPECT_TRUE(log.offer(load({1}, {"2", "0", "0"})));
    log.erase({1});
    EXPECT_TRUE(log.offer(load({1}, {"2", "0", "0"})));
    EXPECT_EQ(firstValues(), (std::vector<std::string>{"1", "2"}));
}

TEST_F(Measurements, ErasingRowsInAnyOrderRemovesEachRunFromTheEnd)
{
    for (int i = 0; i < 7; ++i)
        log.offer(load({1}, {std::to_string(i), "0", "0"}));
    listener.notices.clear();

    log.erase({5, 1, 2, 6, 2, 99, 4});

    EXPECT_EQ(firstValues(), (std::vector<std::string>{"0", "3"}));
    EXPECT_EQ(listener.notices, (std::vector<std::string>{"-4/3 of 7", "removed, 4", "-1/2 of 4", "removed, 2"}));
}

TEST_F(Measurements, ClearingEmptiesTheTab)
{
    log.offer(load({1}, {"1", "0", "0"}));
    log.clear();
    EXPECT_EQ(log.rowCount(), 0u);
    EXPECT_EQ(listener.notices.back(), "cleared, 0");
}

} // namespace
