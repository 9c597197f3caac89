/*
 * Checks the journal's wording, times, fault groups, row notices and tables of readings by
 * recording made-up events and readings and comparing the resulting cells with literal Russian
 * text. The event tests share a fixture whose two clocks are plain numbers, so a test sets the
 * time first and then records. A derived fixture plays whole faults through that log, and another
 * holds a small table of working currents and one of fault currents. A listener that writes each
 * notice down as text shows both what a table announces and whether its rows had already changed
 * at that moment. Tests that compare a time of day or a date set the time zone to UTC first,
 * because the journal formats in local time.
 */
#include "journal.h"
#include "tableforms.h"
#include "vocabulary.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <vector>

using namespace kit::journal;

namespace {

// --- wording ----------------------------------------------------------------

struct Wording {
    Event event;
    // What objectName() must give for the event's object; empty for events that concern no single
    // device, such as a change of mode or a reset.
    const char *object;
    const char *text;
};

// The expected text below shows how the flags read: the first false adds "выведена из работы", the
// second true adds "направленная". Relay 2 has a delay of 0.0, which must still be written as "0
// с".
std::vector<Setting> directionalSettings()
{
    return {{relay(1), 0.1, 1.5, true, false}, {relay(2), 0.25, 0.0, true, true}, {relay(3), 0.5, 1.0, false, true}};
}

// The delay is left as {} here, and the expected text then names no seconds at all, unlike the
// explicit 0.0 of a relay, which reads "0 с".
std::vector<Setting> differentialSettings()
{
    return {{protectionSet(1), 1.0, {}, true, false}, {protectionSet(2), 1.5, {}, false, false}};
}

class EventWording : public testing::TestWithParam<Wording> {};

// Runs once per entry of the list below and checks the two texts separately, so a wrong object
// name and a wrong description are both reported.
TEST_P(EventWording, ReadsAsPlainRussian)
{
    EXPECT_EQ(objectName(GetParam().event.object), GetParam().object);
    EXPECT_EQ(describe(GetParam().event), GetParam().text);
}

// Measured currents are expected with three decimals (5.0523 gives "5,052", -0.2302 gives
// "-0,230"), settings without trailing zeros (1.0 gives "1"). Some arguments switch the whole
// phrase: variant -1 means data without a variant number, breaker 0 in faultCleared() a clearing
// by the reset, the sign of a blocked current its direction, and a trip with zero times one
// without delay. A delay is spelled out as a sum: 1.5 s + 0.1 s = 1600 ms.
INSTANTIATE_TEST_SUITE_P(
    EveryKind, EventWording,
    testing::Values(
        Wording{event::variantAccepted(7), "", "Принят вариант 7"},
        Wording{event::variantAccepted(-1), "", "Приняты исходные данные"},
        Wording{event::modeEntered(Mode::Measurement), "", "Режим «Измерен»"},
        Wording{event::modeEntered(Mode::Settings), "", "Режим «Настройка»"},
        Wording{event::modeEntered(Mode::Protection), "", "Режим «Защита»"},
        Wording{event::settingsHandedOver(directionalSettings()), "",
                "Уставки переданы: РЗ 1: 0,1 кА, 1,5 с; РЗ 2: 0,25 кА, 0 с, направленная; "
                "РЗ 3: 0,5 кА, 1 с, направленная, выведена из работы"},
        Wording{event::settingsHandedOver(differentialSettings()), "",
                "Уставки переданы: 1 пк: 1 кА; 2 пк: 1,5 кА, выведена из работы"},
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
        Wording{event::timerStarted(relay(6), 1600, 1.5, 0.1), "РЗ 6", "Пуск реле времени: выдержка 1,5 с + 0,1 с (выключатель) = 1600 мс"},
        Wording{event::droppedOut(relay(4), DropReason::AtOrBelowPickup, 0.04, 0.1), "РЗ 4",
                "Возврат: ток 0,040 кА не больше уставки 0,1 кА"},
        Wording{event::droppedOut(relay(6), DropReason::FaultCleared), "РЗ 6", "Возврат: КЗ отключено"},
        Wording{event::droppedOut(relay(2), DropReason::Directional), "РЗ 2",
                "Возврат: пуск запрещён органом направления мощности"},
        Wording{event::droppedOut(relay(2), DropReason::Disabled), "РЗ 2", "Возврат: защита выведена из работы"},
        Wording{event::droppedOut(relay(8), DropReason::Reset), "РЗ 8", "Возврат при сбросе"},
        Wording{event::tripped(relay(2), 600, 0.5, 0.1), "РЗ 2", "Действие на отключение: выдержка 0,5 с + 0,1 с (выключатель) = 600 мс"},
        Wording{event::tripped(protectionSet(1), 0, 0, 0), "1 пк", "Действие на отключение без выдержки времени"}));

// --- times ------------------------------------------------------------------

// An event log on a clock the test moves by hand.
struct LogOnClock : testing::Test {
    // Model time in ms, from which the times since the fault are counted; it never moves by
    // itself.
    std::int64_t now = 0;
    // Wall time in ms since the epoch, behind the time of day; independent of `now`, so moving one
    // leaves the other as it was.
    std::int64_t wall = 1'000'000;
    // The lambdas read the members at each call, so assigning to `now` or `wall` takes effect from
    // the next record().
    EventLog log{[this] { return now; }, [this] { return wall; }};

    // One column from top to bottom, so that a test can compare the times of the whole log in a
    // single expectation.
    std::vector<std::string> column(int c) const
    {
        std::vector<std::string> cells;
        for (std::size_t row = 0; row < log.rowCount(); ++row)
            cells.push_back(log.cell(row, c));
        return cells;
    }
};

// The fault at 1000 is the zero point: the trip at 2600 shows 2600 - 1000 = 1600, and so does the
// clearing recorded at that same moment. The closing before the fault and the one at 3000 show an
// empty cell, not 0.
TEST_F(LogOnClock, TimesRunFromTheFaultUntilItIsCleared)
{
    now = 500;
    log.record(event::breakerClosed(1, Cause::Hand));
    now = 1000;
    log.record(event::faultApplied(1, FaultKind::ThreePhase));
    now = 2600;
    log.record(event::tripped(relay(1), 1600, 1.5, 0.1));
    log.record(event::faultCleared(1, 1));
    now = 3000;
    log.record(event::breakerClosed(1, Cause::Hand));

    EXPECT_EQ(column(EventLog::SinceFault), (std::vector<std::string>{"", "0", "1600", "1600", ""}));
}

// The trip, opening, clearing and drop-out must all show 2300 - 100 = 2200, the start of the outer
// operation, although the clock has moved on to 2301 meanwhile.
TEST_F(LogOnClock, ConsequencesOfAClearingInOneOperationKeepTheirTime)
{
    now = 100;
    log.record(event::faultApplied(1, FaultKind::ThreePhase));
    now = 2300;
    {
        // Must be constructed before the clock moves: it fixes the time that the records inside it
        // carry. Without it they would read 2301 and show 2201.
        EventLog::Operation trip(log);
        now = 2301; // the real clock may tick within one handler
        log.record(event::tripped(relay(2), 600, 0.5, 0.1));
        {
            // The inner operation must neither take a time of its own (2301) nor, when it ends,
            // end the outer one: the drop-out recorded after it still has to show 2200.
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

// Here the second trip lies in an operation of its own, begun after the clearing was recorded. It
// still shows 600, because what counts is the model time of the clearing and not the operation it
// happened in. One millisecond later, at 601, the cell is empty.
TEST_F(LogOnClock, TripsDueAtTheInstantOfTheClearingKeepTheirTime)
{
    now = 0;
    log.record(event::faultApplied(8, FaultKind::ThreePhase));
    now = 600;
    {
        EventLog::Operation trip(log);
        log.record(event::tripped(relay(5), 600, 0.5, 0.1));
        log.record(event::faultCleared(8, 5));
    }
    {
        EventLog::Operation trip(log); // relay 8, due at the same instant
        log.record(event::tripped(relay(8), 600, 0.5, 0.1));
    }
    now = 601;
    log.record(event::breakerClosed(5, Cause::Hand));
    EXPECT_EQ(column(EventLog::SinceFault), (std::vector<std::string>{"0", "600", "600", "600", ""}));
}

// The first fault is never cleared. The second one takes over the zero point all the same, so the
// trip shows 4600 - 4000 = 600 and not 3600.
TEST_F(LogOnClock, ANewFaultRestartsTheTime)
{
    now = 1000;
    log.record(event::faultApplied(1, FaultKind::ThreePhase));
    now = 4000;
    log.record(event::faultApplied(2, FaultKind::TwoPhase));
    now = 4600;
    log.record(event::tripped(relay(2), 600, 0.5, 0.1));
    EXPECT_EQ(column(EventLog::SinceFault), (std::vector<std::string>{"0", "0", "600"}));
}

TEST_F(LogOnClock, RowsShowTimeOfDayObjectAndText)
{
    // The time of day is formatted in local time, so the zone is fixed before the cell is read;
    // tzset() makes the C library take up the new value. The setting stays in force for the rest
    // of the process.
    setenv("TZ", "UTC", 1);
    tzset();
    // 9 h 41 min 7 s and 45 ms after midnight; the 45 must come out padded to three digits, as
    // ",045".
    wall = ((9 * 60 + 41) * 60 + 7) * 1000LL + 45;
    log.record(event::timerStarted(relay(1), 1600, 1.5, 0.1));

    // The literal count and the indexes 0 to 3 pin the order of the columns, which the enum's
    // names alone would not.
    ASSERT_EQ(log.columnCount(), 4);
    EXPECT_EQ(log.header(0), "Время, мс");
    EXPECT_EQ(log.header(1), "Время суток");
    EXPECT_EQ(log.header(2), "Объект");
    EXPECT_EQ(log.header(3), "Событие");
    EXPECT_EQ(log.cell(0, EventLog::TimeOfDay), "09:41:07,045");
    EXPECT_EQ(log.cell(0, EventLog::Object), "РЗ 1");
    EXPECT_EQ(log.cell(0, EventLog::Text), "Пуск реле времени: выдержка 1,5 с + 0,1 с (выключатель) = 1600 мс");
    EXPECT_TRUE(log.numericColumn(EventLog::SinceFault));
    EXPECT_FALSE(log.numericColumn(EventLog::Text));
}

// --- faults' groups ----------------------------------------------------------

// A lesson of three faults, each tripped and cleared, with a breaker closed
// by hand and the reset between them.
struct ThreeFaults : LogOnClock {
    // Records six rows and moves the clock by 1601 ms. The pick-up shares the fault's instant; the
    // trip, opening and clearing share the instant 600 ms later. The extra millisecond before the
    // closing by hand matters: at the very instant of the clearing that row would still belong to
    // the fault's group.
    void fault(int point, FaultKind kind, int relayNumber)
    {
        now += 1000;
        log.record(event::faultApplied(point, kind));
        log.record(event::pickedUp(relay(relayNumber), 2.5, 0.1));
        now += 600;
        log.record(event::tripped(relay(relayNumber), 600, 0.5, 0.1));
        log.record(event::breakerOpened(relayNumber, Cause::Protection, relay(relayNumber)));
        log.record(event::faultCleared(point, relayNumber));
        now += 1;
        log.record(event::breakerClosed(relayNumber, Cause::Hand));
    }
    // Gives 19 rows: six for each fault and the reset at row 6. Tests address rows by these
    // positions, so a change here shifts their indexes.
    void lesson()
    {
        fault(1, FaultKind::ThreePhase, 1);
        log.record(event::reset("СБРОС"));
        fault(5, FaultKind::TwoPhase, 4);
        fault(8, FaultKind::ThreePhase, 7);
    }
    // The group number of each row in order, 0 for a row outside any group.
    std::vector<int> groups() const
    {
        std::vector<int> faults;
        for (const Event &e : log.events())
            faults.push_back(e.fault);
        return faults;
    }
};

TEST_F(ThreeFaults, EachFaultHeadsANumberedGroupOfItsConsequences)
{
    setenv("TZ", "UTC", 1);
    tzset();
    // 13:24:05,120. The wall clock stands still through the lesson, so the three headers carry the
    // same time, and they show it without the milliseconds.
    wall = ((13 * 60 + 24) * 60 + 5) * 1000LL + 120;
    lesson();

    // The header, its pick-up, trip, opening and clearing; then the
    // breaker closed by hand (and the reset) stand on their own.
    EXPECT_EQ(groups(), (std::vector<int>{1, 1, 1, 1, 1, 0, 0, 2, 2, 2, 2, 2, 0, 3, 3, 3, 3, 3, 0}));
    std::vector<std::string> headers;
    for (std::size_t r = 0; r < log.rowCount(); ++r)
        if (log.groupHeader(r))
            headers.push_back(log.cell(r, EventLog::Text));
    EXPECT_EQ(headers, (std::vector<std::string>{"КЗ №1: K1, трёхфазное, 13:24:05", "КЗ №2: K5, двухфазное, 13:24:05",
                                                 "КЗ №3: K8, трёхфазное, 13:24:05"}));
    // The children's times run from their own fault.
    EXPECT_EQ(log.cell(9, EventLog::SinceFault), "600");
    // Row 9 is the trip of the second fault: row 7 is that fault's header and row 8 its pick-up.
    EXPECT_EQ(log.cell(9, EventLog::Object), "РЗ 4");
}

TEST_F(ThreeFaults, ClearingTheJournalStartsTheNumbersAgainTheResetDoesNot)
{
    lesson();
    log.record(event::reset("СБРОС"));
    fault(2, FaultKind::TwoPhase, 2);
    // The lesson fills rows 0 to 18 and the reset row 19, so row 20 is the new fault's header. It
    // continues with 4 because a reset does not restart the numbers.
    EXPECT_EQ(log.events()[20].fault, 4);

    log.clear();
    fault(3, FaultKind::ThreePhase, 3);
    EXPECT_EQ(groups(), (std::vector<int>{1, 1, 1, 1, 1, 0}));
    // rfind() with position 0 tests for a prefix. The time that follows is left out of the
    // comparison, as this test sets no time zone.
    EXPECT_EQ(log.cell(0, EventLog::Text).rfind("КЗ №1: K3, трёхфазное, ", 0), 0u);
}

TEST_F(ThreeFaults, AFaultStillFedWhenTheJournalIsClearedLeavesNoOrphanGroup)
{
    now = 1000;
    log.record(event::faultApplied(1, FaultKind::ThreePhase));
    // Clearing drops the open group's number but keeps the moment the fault began, since the fault
    // is still there in the model.
    log.clear();
    now = 1600;
    log.record(event::tripped(relay(1), 600, 0.5, 0.1));
    // Its time still runs from the fault, but its header is gone.
    EXPECT_EQ(log.cell(0, EventLog::SinceFault), "600");
    EXPECT_EQ(log.events()[0].fault, 0);
    fault(2, FaultKind::TwoPhase, 2);
    // Row 0 is the trip left without a group; the new fault heads row 1 and, being the first since
    // the clearing, gets number 1.
    EXPECT_EQ(log.events()[1].fault, 1);
}

// --- the file's date -----------------------------------------------------------

TEST_F(LogOnClock, TheFileCarriesTheDateOnItsFirstLine)
{
    setenv("TZ", "UTC", 1);
    tzset();
    wall = 1'797'552'000'000LL + 5000; // 18.12.2026 00:00:05 UTC
    log.record(event::breakerClosed(1, Cause::Hand));
    const std::string csv = datedCsv(log, wall);
    // The byte-order mark, the date line, then the table as it was.
    EXPECT_EQ(csv.substr(0, 3), "\xEF\xBB\xBF");
    // toCsv() begins with a byte-order mark of its own. Its three bytes are cut off here, since
    // the mark may stand only once, before the date line.
    EXPECT_EQ(csv.substr(3), "Дата;18.12.2026\r\n" + kit::tables::toCsv(log).substr(3));
    // The wall time is five seconds past midnight, so six seconds earlier is 23:59:59 of the day
    // before.
    EXPECT_EQ(dateOf(wall - 6000), "17.12.2026");
}

// --- listeners --------------------------------------------------------------

struct RecordingListener : RowListener {
    std::vector<std::string> notices;
    // Must be set before the first notice arrives: most of the callbacks read its row count
    // without checking for null.
    const RowTable *table = nullptr;
    // The row count taken inside the callback shows that the new row is already in the table when
    // listeners hear of it.
    void rowsAppended(std::size_t first, std::size_t count) override
    {
        notices.push_back("+" + std::to_string(first) + "/" + std::to_string(count) + " of " +
                          std::to_string(table->rowCount()));
    }
    void rowsChanged(std::size_t first, std::size_t count) override
    {
        notices.push_back("~" + std::to_string(first) + "/" + std::to_string(count));
    }
    // Comes before the removal, so the count still includes the rows about to go; rowsRemoved()
    // then shows the count without them.
    void rowsAboutToBeRemoved(std::size_t first, std::size_t count) override
    {
        notices.push_back("-" + std::to_string(first) + "/" + std::to_string(count) + " of " +
                          std::to_string(table->rowCount()));
    }
    void rowsRemoved() override { notices.push_back("removed, " + std::to_string(table->rowCount())); }
    void aboutToClear() override { notices.push_back("clear " + std::to_string(table->rowCount())); }
    void cleared() override { notices.push_back("cleared, " + std::to_string(table->rowCount())); }
};

TEST(EventLogListener, HearsEachAppendAndTheClearing)
{
    // Has no model clock, so the model time is 0 throughout; the test looks at the notices alone.
    EventLog log;
    RecordingListener listener;
    listener.table = &log;
    log.addListener(&listener);
    log.record(event::reset("Сброс"));
    log.record(event::reset("Сброс"));
    log.clear();
    // After this the third record() must leave no notice, which is why the expected list ends with
    // the clearing.
    log.removeListener(&listener);
    log.record(event::reset("Сброс"));

    EXPECT_EQ(listener.notices,
              (std::vector<std::string>{"+0/1 of 1", "+1/1 of 2", "clear 2", "cleared, 0"}));
}

// --- readings ---------------------------------------------------------------

Reading load(std::vector<int> closed, std::vector<std::string> values)
{
    // faultPoint keeps its default 0, which marks the reading as one of load currents.
    Reading r;
    r.closedBreakers = std::move(closed);
    r.values = std::move(values);
    return r;
}

// The default closes all three breakers of the fixture, so nothing is open; leaving a number out
// of `closed` makes that breaker the open one.
Reading fault(int point, FaultKind kind, std::vector<std::string> values, std::vector<int> closed = {1, 2, 3})
{
    Reading r = load(std::move(closed), std::move(values));
    r.faultPoint = point;
    r.kind = kind;
    return r;
}

// Three breakers, two ammeters; the working rows and the fault rows of a
// small report.
struct Readings : testing::Test {
    const std::vector<std::string> names{"1 пк", "Q1"};
    // clang-format off
    ReadingTable working{"Режим сети", names, 3, {workingRow("Все включены"), workingRow("Отключён Q1", {1})},
                         [] { return std::int64_t{0}; }};
    // The rows are chosen to differ in one thing each from row 0: row 1 in the point, row 2 in the
    // kind of fault, row 3 in the open breaker Q1. A lookup that ignored one of these would fill
    // the wrong row.
    ReadingTable faults{"Точка КЗ", names, 3,
                        {faultRow(1, FaultKind::ThreePhase), faultRow(2, FaultKind::ThreePhase),
                         faultRow(1, FaultKind::TwoPhase), faultRow(1, FaultKind::ThreePhase, {1})},
                        [] { return std::int64_t{0}; }};
    // clang-format on
    RecordingListener listener;
    // Listens to the table of faults alone; changes to the working table leave no notices.
    void SetUp() override
    {
        listener.table = &faults;
        faults.addListener(&listener);
    }
    static std::vector<std::string> row(const ReadingTable &table, std::size_t r)
    {
        std::vector<std::string> cells;
        for (int c = 0; c < table.columnCount(); ++c)
            cells.push_back(table.cell(r, c));
        return cells;
    }
};

TEST_F(Readings, ColumnsAreTheReportsWithUnits)
{
    setenv("TZ", "UTC", 1);
    tzset();
    std::vector<std::string> headers;
    for (int c = 0; c < faults.columnCount(); ++c)
        headers.push_back(faults.header(c));
    EXPECT_EQ(headers, (std::vector<std::string>{"Точка КЗ", "Вид КЗ", "Отключён", "1 пк, кА", "Q1, кА", "Время суток"}));
    EXPECT_EQ(working.header(0), "Режим сети");
    EXPECT_EQ(working.header(1), "1 пк, кА");

    // Breakers 2 and 3 closed out of three means Q1 is open, so the reading belongs to row 3 and
    // not to row 0, which has the same point and kind. The leading space of " 3,345" must be gone
    // in the cell.
    EXPECT_TRUE(faults.offer(fault(1, FaultKind::ThreePhase, {" 3,345", "-1,000"}, {2, 3})));
    EXPECT_EQ(row(faults, 3), (std::vector<std::string>{"K1", "трёхфазное", "Q1", "3,345", "-1,000", "00:00:00,000"}));
    EXPECT_EQ(row(faults, 0), (std::vector<std::string>{"K1", "трёхфазное", "", "", "", ""}));
    EXPECT_TRUE(faults.numericColumn(3));
    EXPECT_FALSE(faults.numericColumn(2));
}

struct Offer {
    // Becomes the last part of the test's name, so it must be unique in the list and made of
    // letters, digits and underscores, as GoogleTest requires.
    const char *name;
    std::vector<Reading> readings;
    // The first ammeter's cell in each of the four fault rows; an empty string means the row has
    // no reading.
    std::vector<std::string> firstValues; // of the fault rows, in order
};

// Takes the parameter through WithParamInterface because Readings is already a testing::Test;
// TestWithParam would bring in that base a second time.
class OfferedReadings : public Readings, public testing::WithParamInterface<Offer> {};

// Sends each reading to its table by the fault point, as Journal does. The row count must stay 4,
// since offer() drops a situation the report does not list.
TEST_P(OfferedReadings, FillTheRowOfTheirStateTheLatestWinning)
{
    for (const Reading &r : GetParam().readings)
        (r.faultPoint > 0 ? faults : working).offer(r);
    std::vector<std::string> first;
    for (std::size_t r = 0; r < faults.rowCount(); ++r)
        first.push_back(faults.cell(r, 3));
    EXPECT_EQ(first, GetParam().firstValues);
    EXPECT_EQ(faults.rowCount(), 4u);
}

// The case of a state not listed holds two near misses: K2 with a two-phase fault, and K1 with
// only breaker 3 closed. The latter has Q1 and Q2 open, and the row for Q1 alone must not accept
// it: the open breakers have to match exactly.
INSTANTIATE_TEST_SUITE_P(
    Cases, OfferedReadings,
    testing::Values(
        Offer{"EachKindAndPointItsRow",
              {fault(2, FaultKind::ThreePhase, {"2", "0"}), fault(1, FaultKind::TwoPhase, {"1", "0"})},
              {"", "2", "1", ""}},
        Offer{"TheLatestReplaces",
              {fault(1, FaultKind::ThreePhase, {"1", "0"}), fault(1, FaultKind::ThreePhase, {"5", "0"})},
              {"5", "", "", ""}},
        Offer{"AStateNotListedIsLeftOut",
              {fault(2, FaultKind::TwoPhase, {"7", "0"}), fault(1, FaultKind::ThreePhase, {"7", "0"}, {3})},
              {"", "", "", ""}},
        Offer{"LoadIsNotAFault", {load({1, 2, 3}, {"9", "0"})}, {"", "", "", ""}}),
    [](const testing::TestParamInfo<Offer> &info) { return info.param.name; });

TEST_F(Readings, RecordingByHandAddsARowForAStateNotListed)
{
    // Only breaker 2 is closed, so Q1 and Q3 are open, which no row lists. Each of the two calls
    // adds a row, numbers 2 and 3, and the second does not replace the first.
    working.record(load({2}, {"1", "2"}));
    working.record(load({2}, {"3", "4"}));
    working.record(load({1, 2, 3}, {"5", "6"})); // listed: fills its row
    // Stops the test if rows are missing, because the cells read next would lie beyond the end of
    // the table.
    ASSERT_EQ(working.rowCount(), 4u);
    EXPECT_EQ(working.cell(2, 0), "Отключены Q1, Q3");
    EXPECT_EQ(working.cell(3, 1), "3");
    EXPECT_EQ(working.cell(0, 1), "5");

    faults.record(fault(2, FaultKind::TwoPhase, {"8", "9"}, {1, 2}));
    // The added row is number 4, after the four listed ones. Its text names the open breaker Q3
    // but not the kind of fault, which is not among the template's columns.
    EXPECT_EQ(faults.templateText(std::vector<std::size_t>{4}), "K2\tQ3\t8\t9\n");
}

TEST_F(Readings, TheTemplatesTextHasItsColumnsOnly)
{
    faults.offer(fault(1, FaultKind::ThreePhase, {"1,5", "-0,2"}));
    faults.offer(fault(1, FaultKind::ThreePhase, {"0,7", "0"}, {2, 3}));
    // A row without a reading keeps its tabs, so the currents stay in their columns when pasted:
    // "K2" is followed by two empty cells. Only the row with a breaker named in the template has
    // the extra column, here "Q1".
    EXPECT_EQ(faults.templateText(), "K1\t1,5\t-0,2\nK2\t\t\nK1\t\t\nK1\tQ1\t0,7\t0\n");
    // The rows come out in the order asked for, 3 before 0, and index 99, beyond the end, is
    // skipped.
    EXPECT_EQ(faults.templateText(std::vector<std::size_t>{3, 0, 99}), "K1\tQ1\t0,7\t0\nK1\t1,5\t-0,2\n");
}

TEST_F(Readings, ErasingEmptiesListedRowsAndRemovesOthers)
{
    faults.offer(fault(1, FaultKind::ThreePhase, {"1", "0"}));
    faults.record(fault(3, FaultKind::ThreePhase, {"3", "0"}));
    faults.record(fault(3, FaultKind::TwoPhase, {"4", "0"}));
    // Forgets the notices of the filling above, so that the comparison below sees those of erase()
    // alone.
    listener.notices.clear();

    // Covers three cases at once: row 5 was added by hand and goes, row 0 is listed and is only
    // emptied, once although it is given twice, and 99 is ignored.
    faults.erase({5, 0, 0, 99});

    EXPECT_EQ(faults.rowCount(), 5u);
    EXPECT_FALSE(faults.reading(0));
    EXPECT_EQ(faults.cell(4, 3), "3");
    // The removal is announced before the emptied row, and the duplicate 0 causes no second
    // notice.
    EXPECT_EQ(listener.notices, (std::vector<std::string>{"-5/1 of 6", "removed, 5", "~0/1"}));

    // The remaining added row goes as well, which leaves the template's four rows, empty.
    faults.clear();
    EXPECT_EQ(faults.rowCount(), 4u);
    EXPECT_FALSE(faults.reading(4 - 1));
    EXPECT_EQ(listener.notices.back(), "cleared, 4");
}

// The journal names a fault kind with the kit's words, the ones the checks'
// and keys' tables abbreviate, never with words of its own.
TEST(JournalWording, FaultKindsAreTheKitsWords)
{
    for (const FaultKind kind : {FaultKind::ThreePhase, FaultKind::TwoPhase}) {
        const kit::check::FaultKindWords &words = kit::check::faultKindWords(kind == FaultKind::ThreePhase);
        EXPECT_EQ(describe(event::faultApplied(1, kind)), std::string(words.capitalised) + " КЗ");
        EXPECT_EQ(kit::check::faultKindText(kind == FaultKind::ThreePhase), words.abbreviation);
    }
    // The loop would also pass if both kinds had the same words; this makes sure that they differ.
    // It compares the characters, not the pointers.
    EXPECT_STRNE(kit::check::faultKindWords(true).adjective, kit::check::faultKindWords(false).adjective);
}

} // namespace
