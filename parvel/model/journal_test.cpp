// The journal the model keeps: the events of a trip cascade on the virtual
// clock, and the readings of measurement mode.

#include "journaltesting.h"
#include "modeltestkit.h"

#include <vector>

namespace parvel {
namespace {

namespace jr = kit::journal;

using jr::testing::Row;
using jr::testing::eventRows;
using jr::testing::readingRow;


// Builds the tab-separated text that templateText is compared with. A tab is added once the result
// is non-empty, not by position, so the first cell must hold text: {"0", "1"} gives two cells,
// while {"", "1"} gives just "1".
std::string join(const std::vector<std::string> &cells)
{
    std::string out;
    for (const std::string &c : cells)
        out += (out.empty() ? "" : "\t") + c;
    return out;
}

// Adds read access to the model's journal to the common set-up. The accessors return references to
// the live tables, so tests that care about one step save rowCount() before it and compare the
// rows from there on.
class Journal : public testkit::ModelTest {
protected:
    const jr::EventLog &events() { return model.journal().events; }
    const jr::ReadingTable &working() { return model.journal().working; }
    const jr::ReadingTable &faults() { return model.journal().faults; }
    // The displays as the student reads them, without their padding.
    std::vector<std::string> displays() const
    {
        std::vector<std::string> out;
        // Each text is taken by value, so trimming leaves the model's own displays as they are. "
        // 0,087" becomes "0,087"; a text of blanks alone becomes empty, because find_first_not_of
        // then returns npos and erase removes everything.
        for (std::string text : model.state().displays) {
            text.erase(0, text.find_first_not_of(' '));
            out.push_back(text);
        }
        return out;
    }
};

// Checks the whole log from the first row, unlike the tests that start from a saved row count. It
// therefore also calls variantAccepted, which writes the "Принят вариант 0" row; acceptVariant by
// itself logs nothing.
TEST_F(Journal, WorkedExampleFromVariantToTheLastTrip)
{
    // Moves the clock off zero before anything happens. The fault comes at 6000 ms in all, yet its
    // rows must read "0" and "600": times count from the fault, and rows logged before it have an
    // empty time.
    clock.advance(5000);
    acceptVariant();
    model.variantAccepted(0);
    arm();
    closeAll();
    clock.advance(1000);
    model.applyFault(1);
    // Must cover the 600 ms delay of the second set, or the last three expected rows would be
    // absent.
    clock.advance(2000);

    // The currents follow from variant 0. At bus "А" the fault sees the system alone: 110 / (sqrt3
    // · 2,2) = 28,868 кА. Once Q1 is open the path has reach 0,8, so 110 / (sqrt3 · (2,2 + 0,8 ·
    // 55)) = 1,375 кА, and set 2 reads twice that, 2,749 кА. Both exceed their settings of 1 and
    // 1,5 кА.
    const std::vector<Row> expected{
        {"", "", "Принят вариант 0"},
        {"", "", "Уставки переданы: 1 пк: 1 кА; 2 пк: 1,5 кА"},
        {"", "", "Режим «Защита»"},
        // Arming finds every breaker open as the variant left it: no rows.
        {"", "Q1", "Включён вручную"},
        {"", "Q2", "Включён вручную"},
        {"", "Q3", "Включён вручную"},
        {"", "Q4", "Включён вручную"},
        {"", "Q5", "Включён вручную"},
        {"0", "K1", "КЗ №1: K1, трёхфазное"},
        {"0", "1 пк", "Пуск: ток 28,868 кА, уставка 1 кА"},
        {"0", "1 пк", "Действие на отключение без выдержки времени"},
        {"0", "Q1", "Отключён действием 1 пк"},
        {"0", "2 пк", "Пуск: ток 2,749 кА, уставка 1,5 кА"},
        {"0", "2 пк", "Пуск реле времени: выдержка 0,6 с = 600 мс"},
        {"600", "2 пк", "Действие на отключение: выдержка 0,6 с = 600 мс"},
        {"600", "Q3", "Отключён действием 2 пк"},
        {"600", "K1", "КЗ отключено выключателем Q3"},
    };
    EXPECT_EQ(eventRows(events()), expected);
    // Protection mode takes no readings.
    for (const jr::ReadingTable *table : {&working(), &faults()})
        for (std::size_t row = 0; row < table->rowCount(); ++row)
            EXPECT_FALSE(table->reading(row)) << row;
}

// One case of the table test: the fault point and the complete list of rows it must produce, in
// order.
struct TripJournal {
    int point;
    std::vector<Row> rows; // from the click until the clock has run out
};

// Journal already derives from ::testing::Test, so the parameter comes in through
// WithParamInterface; TestWithParam would bring in a second Test base.
class TripTable : public Journal, public ::testing::WithParamInterface<TripJournal> {};

TEST_P(TripTable, EveryFaultPointWithCorrectSettings)
{
    acceptVariant();
    arm();
    closeAll();
    // Taken after arming and closing, so the rows of those steps stay out of the comparison.
    const std::size_t before = events().rowCount();
    model.applyFault(GetParam().point);
    // Runs the clock until no timer is left instead of for a fixed time, so a trip that comes late
    // or twice shows up as an extra row and fails the case.
    clock.advanceUntilIdle();
    EXPECT_EQ(eventRows(events(), before), GetParam().rows);
}

// K4 to K6 repeat the currents and times of K1 to K3 with Q2 and Q4 in place of Q1 and Q3, because
// the two lines are equal. For K3 the path has reach 0,4: 110 / (sqrt3 · (2,2 + 22)) = 2,624 кА,
// which set 1 reads after its partner has opened, while set 2 read twice that, 5,249 кА, at the
// start. The lambda names the cases K1 to K7.
INSTANTIATE_TEST_SUITE_P(
    Variant0, TripTable,
    ::testing::Values(
        TripJournal{1,
                    {{"0", "K1", "КЗ №1: K1, трёхфазное"},
                     {"0", "1 пк", "Пуск: ток 28,868 кА, уставка 1 кА"},
                     {"0", "1 пк", "Действие на отключение без выдержки времени"},
                     {"0", "Q1", "Отключён действием 1 пк"},
                     {"0", "2 пк", "Пуск: ток 2,749 кА, уставка 1,5 кА"},
                     {"0", "2 пк", "Пуск реле времени: выдержка 0,6 с = 600 мс"},
                     {"600", "2 пк", "Действие на отключение: выдержка 0,6 с = 600 мс"},
                     {"600", "Q3", "Отключён действием 2 пк"},
                     {"600", "K1", "КЗ отключено выключателем Q3"}}},
        TripJournal{2,
                    {{"0", "K2", "КЗ №1: K2, трёхфазное"},
                     {"0", "1 пк", "Пуск: ток 3,862 кА, уставка 1 кА"},
                     {"0", "1 пк", "Действие на отключение без выдержки времени"},
                     {"0", "Q1", "Отключён действием 1 пк"},
                     {"0", "2 пк", "Пуск: ток 3,608 кА, уставка 1,5 кА"},
                     {"0", "2 пк", "Действие на отключение без выдержки времени"},
                     {"0", "Q3", "Отключён действием 2 пк"},
                     {"0", "K2", "КЗ отключено выключателем Q3"}}},
        TripJournal{3,
                    {{"0", "K3", "КЗ №1: K3, трёхфазное"},
                     {"0", "2 пк", "Пуск: ток 5,249 кА, уставка 1,5 кА"},
                     {"0", "2 пк", "Действие на отключение без выдержки времени"},
                     {"0", "Q3", "Отключён действием 2 пк"},
                     {"0", "1 пк", "Пуск: ток 2,624 кА, уставка 1 кА"},
                     {"0", "1 пк", "Пуск реле времени: выдержка 0,6 с = 600 мс"},
                     {"600", "1 пк", "Действие на отключение: выдержка 0,6 с = 600 мс"},
                     {"600", "Q1", "Отключён действием 1 пк"},
                     {"600", "K3", "КЗ отключено выключателем Q1"}}},
        TripJournal{4,
                    {{"0", "K4", "КЗ №1: K4, трёхфазное"},
                     {"0", "1 пк", "Пуск: ток 28,868 кА, уставка 1 кА"},
                     {"0", "1 пк", "Действие на отключение без выдержки времени"},
                     {"0", "Q2", "Отключён действием 1 пк"},
                     {"0", "2 пк", "Пуск: ток 2,749 кА, уставка 1,5 кА"},
                     {"0", "2 пк", "Пуск реле времени: выдержка 0,6 с = 600 мс"},
                     {"600", "2 пк", "Действие на отключение: выдержка 0,6 с = 600 мс"},
                     {"600", "Q4", "Отключён действием 2 пк"},
                     {"600", "K4", "КЗ отключено выключателем Q4"}}},
        TripJournal{5,
                    {{"0", "K5", "КЗ №1: K5, трёхфазное"},
                     {"0", "1 пк", "Пуск: ток 3,862 кА, уставка 1 кА"},
                     {"0", "1 пк", "Действие на отключение без выдержки времени"},
                     {"0", "Q2", "Отключён действием 1 пк"},
                     {"0", "2 пк", "Пуск: ток 3,608 кА, уставка 1,5 кА"},
                     {"0", "2 пк", "Действие на отключение без выдержки времени"},
                     {"0", "Q4", "Отключён действием 2 пк"},
                     {"0", "K5", "КЗ отключено выключателем Q4"}}},
        TripJournal{6,
                    {{"0", "K6", "КЗ №1: K6, трёхфазное"},
                     {"0", "2 пк", "Пуск: ток 5,249 кА, уставка 1,5 кА"},
                     {"0", "2 пк", "Действие на отключение без выдержки времени"},
                     {"0", "Q4", "Отключён действием 2 пк"},
                     {"0", "1 пк", "Пуск: ток 2,624 кА, уставка 1 кА"},
                     {"0", "1 пк", "Пуск реле времени: выдержка 0,6 с = 600 мс"},
                     {"600", "1 пк", "Действие на отключение: выдержка 0,6 с = 600 мс"},
                     {"600", "Q2", "Отключён действием 1 пк"},
                     {"600", "K6", "КЗ отключено выключателем Q2"}}},
        // Beyond Q5 both lines carry the same current: no set acts.
        TripJournal{7, {{"0", "K7", "КЗ №1: K7, трёхфазное"}}}),
    [](const ::testing::TestParamInfo<TripJournal> &info) { return "K" + std::to_string(info.param.point); });

// After the reset the rows must have an empty time although 1500 ms have passed since the fault;
// if the fault's time went on, they would read "1500". The row for the button comes before the
// openings it causes.
TEST_F(Journal, ResetClearsTheFaultThroughTheOpeningsAndEndsItsTime)
{
    acceptVariant();
    arm();
    closeAll();
    model.applyFault(2); // both ends trip at once, "Сброс" is shown
    // Saved after the trip, so the openings of Q1 and Q3 and the clearing of K2 are already behind
    // this mark.
    const std::size_t before = events().rowCount();
    clock.advance(1500);
    model.reset();

    const std::vector<Row> expected{
        {"", "", "Нажата кнопка «Сброс»"},
        // Q1 and Q3 were opened by the sets already.
        {"", "Q2", "Отключён при сбросе"},
        {"", "Q4", "Отключён при сбросе"},
        {"", "Q5", "Отключён при сбросе"},
    };
    EXPECT_EQ(eventRows(events(), before), expected);
}

// Order and time both matter here. The damaged line's ends Q1 and Q3 open first, K2 is reported
// cleared right after the second of them, and the remaining breakers follow still stamped 3000:
// the fault's time lasts until the whole change of mode is done.
TEST_F(Journal, ArmingWithAFaultAppliedClearsItWithinTheFaultsTime)
{
    acceptVariant();
    closeAll();
    model.applyFault(2); // measurement mode: nothing trips
    clock.advance(3000);
    const std::size_t before = events().rowCount();
    arm();

    const std::vector<Row> expected{
        {"3000", "", "Уставки переданы: 1 пк: 1 кА; 2 пк: 1,5 кА"},
        {"3000", "", "Режим «Защита»"},
        {"3000", "Q1", "Отключён при переходе в режим «Защита»"},
        {"3000", "Q3", "Отключён при переходе в режим «Защита»"},
        {"3000", "K2", "КЗ отключено выключателем Q3"},
        {"3000", "Q2", "Отключён при переходе в режим «Защита»"},
        {"3000", "Q4", "Отключён при переходе в режим «Защита»"},
        {"3000", "Q5", "Отключён при переходе в режим «Защита»"},
    };
    EXPECT_EQ(eventRows(events(), before), expected);
    // By now the fault's time must be over: the next row has an empty time, not "3100".
    clock.advance(100);
    model.enterMeasurementMode();
    // Starting at rowCount() - 1 compares just the newest row.
    EXPECT_EQ(eventRows(events(), events().rowCount() - 1), (std::vector<Row>{{"", "", "Режим «Измерен»"}}));
}

// Walks the model through states that the report's tables list and ones they do not, keeping the
// displays at each listed state. Those saved texts are the expected cells, so the test checks
// where readings land, not the currents themselves.
TEST_F(Journal, ALessonFillsTheReportsTablesRowByRow)
{
    acceptVariant();
    closeAll();
    model.closeBreaker(5); // "В" again changes nothing
    // Must be read before Q1 and Q3 open, since the displays change with the breakers.
    const std::vector<std::string> bothLines = displays();
    model.openBreaker(1);
    model.openBreaker(3);
    const std::vector<std::string> line1Off = displays();
    model.applyFault(2); // a state the report does not list
    // Between these two calls Q3 alone is open with K2 applied. That is no cascade row either, as
    // K2 has no end to open in kFaultPoints, so a reading appears once both ends are closed.
    model.closeBreaker(1);
    model.closeBreaker(3); // the fault stays: now as the report lists it
    const std::vector<std::string> k2 = displays();

    EXPECT_EQ(working().rowCount(), 3u);
    EXPECT_EQ(working().cell(0, 0), "Обе линии в работе");
    // templateText gives the chosen rows in order, cells parted by tabs and each row ended by a
    // line break.
    EXPECT_EQ(working().templateText(std::vector<std::size_t>{0, 1}),
              "Обе линии в работе\t" + join(bothLines) + "\nОтключена линия 1\t" + join(line1Off) + "\n");
    // The third state was never set up in this lesson, so its row stays without a reading.
    EXPECT_FALSE(working().reading(2));

    // Table 5: K1 … K7 three-phase, then two-phase, then the cascade's four.
    ASSERT_EQ(faults().rowCount(), 18u);
    EXPECT_EQ(faults().header(0), "Точка КЗ");
    EXPECT_EQ(faults().header(3), "1 пк, кА");
    for (std::size_t row = 0; row < faults().rowCount(); ++row)
        EXPECT_EQ(bool(faults().reading(row)), row == 1) << row;
    EXPECT_EQ(faults().templateText(std::vector<std::size_t>{1}), "K2\t" + join(k2) + "\n");
    // Rows 14 to 17 are the cascade's K1, K3, K4 and K6, so 16 is K4 with Q2 open, as
    // cascadeOpened has it. It was not measured: its two name cells are followed by six empty
    // ones.
    EXPECT_EQ(faults().templateText(std::vector<std::size_t>{16}), "K4\tQ2\t\t\t\t\t\t\n");
}

// Seven breaker clicks must leave six rows: five closings and one opening of Q2. The second click
// on Q5 and on Q2 changes nothing, and choosing measurement mode while already in it logs nothing.
TEST_F(Journal, RepeatedClicksLogChangesOnly)
{
    acceptVariant();
    const std::size_t before = events().rowCount();
    closeAll();
    model.closeBreaker(5);
    model.openBreaker(2);
    model.openBreaker(2);
    model.enterMeasurementMode();

    std::vector<Row> expected;
    for (int n = 1; n <= kBreakerCount; ++n)
        expected.push_back({"", "Q" + std::to_string(n), "Включён вручную"});
    expected.push_back({"", "Q2", "Отключён вручную"});
    EXPECT_EQ(eventRows(events(), before), expected);
}

// A copy starts with an empty log but takes over the breakers' positions: opening Q1 logs a row,
// which happens only if Q1 was closed. The original keeps its five closing rows, so the two logs
// are separate.
TEST_F(Journal, ACopyKeepsItsOwnJournal)
{
    acceptVariant();
    closeAll();
    Trainer copy(model);
    EXPECT_EQ(copy.journal().events.rowCount(), 0u);
    copy.openBreaker(1);
    EXPECT_EQ(copy.journal().events.rowCount(), 1u);
    EXPECT_EQ(events().rowCount(), 5u);
}

} // namespace
} // namespace parvel
