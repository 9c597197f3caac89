/*
 * Pins down the exact bytes of the table forms, the text of formatted numbers and the reading of
 * CSV. Each form case names a source table, a form and the chosen rows; render turns these into a
 * string that must equal the expected one, so a change to a separator, tag or line end in the
 * writers shows here. The CSV tests then go the other way, first from the writer's own output and
 * then from hand-written texts.
 */
#include "texttable.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <ostream>
#include <vector>

using namespace kit::tables;

namespace {

// A check's finished table: a marked row, a cell with a separator, quotes, a
// tab and a line break.
TextTable checkResults()
{
    TextTable t;
    t.headers = {"Точка КЗ", "Ток, кА", "Вывод"};
    // The first row needs HTML escapes and has a leading blank that must not be trimmed. The last
    // cell has what CSV must quote, and a tab and a break that the tab-separated form must
    // replace.
    t.rows = {{"<K1 & K2>", " 5,052", "селективно"}, {"K2", "0,333", "РЗ 1; РЗ 3 \"лишняя\"\tи\nещё"}};
    // One flag per column in numeric, one per row in marked: the second column is right-aligned
    // and the second row coloured.
    t.numeric = {false, true, false};
    t.marked = {false, true};
    return t;
}

TextTable shortRow()
{
    TextTable t;
    t.headers = {"a", "b"};
    // One cell under two headers: the missing one must come out empty, as in "1\t\n".
    t.rows = {{"1"}};
    return t;
}

// A live table as the journal's tabs are: cells computed on demand.
struct LiveTable final : TableView {
    std::vector<std::vector<std::string>> cells{{"1", "a;b"}, {"-0,230", "say \"hi\"\nnow"}, {"3", "<b>&\tx"}};
    std::size_t rowCount() const override { return cells.size(); }
    int columnCount() const override { return 2; }
    std::string header(int c) const override { return c == 0 ? "Ток, кА" : "Текст"; }
    // The row is not checked here, so the forms must ask for existing rows only; the case with row
    // 17 depends on that. markedRow is left to the base class, so no row of this table is
    // coloured.
    std::string cell(std::size_t r, int c) const override { return cells[r][static_cast<std::size_t>(c)]; }
    bool numericColumn(int c) const override { return c == 0; }
};

enum class Form { Csv, Tab, Html, HtmlKeepingBreaks };
enum class Source { CheckResults, ShortRow, Live };

// An empty rows list stands for the whole table, and name becomes the last part of the test's
// name.
struct FormCase {
    const char *name;
    Source source;
    Form form;
    std::vector<std::size_t> rows;
    std::string expected;
};

// gtest finds this by argument lookup and prints the case by name; without it a failure would dump
// the struct's raw bytes.
void PrintTo(const FormCase &c, std::ostream *os) { *os << c.name; }

std::string render(const TableView &view, const FormCase &c)
{
    switch (c.form) {
    case Form::Csv: return toCsv(view, c.rows);
    case Form::Tab: return toTabSeparated(view, c.rows);
    // A colour other than the default proves that the caller's choice reaches the output. The
    // break setting keeps its default, so breaks become <br>.
    case Form::Html: return toHtmlTable(view, c.rows, {.markColour = "#abcdef"});
    case Form::HtmlKeepingBreaks: return toHtmlTable(view, c.rows, {.lineBreaks = false});
    }
    // Reached only by a value outside the enumeration, as each enumerator returns above.
    return {};
}

class TableForms : public testing::TestWithParam<FormCase> {};

TEST_P(TableForms, WriteExactlyTheseBytes)
{
    const FormCase &c = GetParam();
    switch (c.source) {
    case Source::CheckResults: {
        // The table is a named local so that it outlives the view made from it on the next line.
        const TextTable t = checkResults();
        EXPECT_EQ(render(TextTableView(t), c), c.expected);
        break;
    }
    case Source::ShortRow: {
        const TextTable t = shortRow();
        EXPECT_EQ(render(TextTableView(t), c), c.expected);
        break;
    }
    case Source::Live: EXPECT_EQ(render(LiveTable(), c), c.expected); break;
    }
}

// Must match the opening tag of toHtmlTable byte for byte. It is a std::string because + cannot
// join two literals.
const std::string kTableOpen = "<table border=\"1\" cellspacing=\"0\" cellpadding=\"2\">\n";

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    CheckAndJournal, TableForms,
    testing::Values(
        FormCase{"CsvHasByteOrderMarkSemicolonsCrLfAndQuotesWhereNeeded", Source::CheckResults, Form::Csv, {},
                 "\xEF\xBB\xBF"
                 "Точка КЗ;Ток, кА;Вывод\r\n"
                 "<K1 & K2>; 5,052;селективно\r\n"
                 "K2;0,333;\"РЗ 1; РЗ 3 \"\"лишняя\"\"\tи\nещё\"\r\n"},
        FormCase{"CsvOfALiveTableKeepsTheDecimalComma", Source::Live, Form::Csv, {},
                 "\xEF\xBB\xBF"
                 "Ток, кА;Текст\r\n"
                 "1;\"a;b\"\r\n"
                 "-0,230;\"say \"\"hi\"\"\nnow\"\r\n"
                 "3;<b>&\tx\r\n"},
        FormCase{"TabSeparatedTurnsTabsAndBreaksInCellsToBlanks", Source::CheckResults, Form::Tab, {},
                 "Точка КЗ\tТок, кА\tВывод\n"
                 "<K1 & K2>\t 5,052\tселективно\n"
                 "K2\t0,333\tРЗ 1; РЗ 3 \"лишняя\" и ещё\n"},
        FormCase{"ChosenRowsComeInTheGivenOrderAndRowsPastTheEndAreLeftOut", Source::Live, Form::Tab, {2, 0, 17},
                 "Ток, кА\tТекст\n3\t<b>& x\n1\ta;b\n"},
        FormCase{"ChosenRowsOfAFinishedTable", Source::CheckResults, Form::Csv, {1},
                 "\xEF\xBB\xBF"
                 "Точка КЗ;Ток, кА;Вывод\r\n"
                 "K2;0,333;\"РЗ 1; РЗ 3 \"\"лишняя\"\"\tи\nещё\"\r\n"},
        FormCase{"ShortRowsReadAsEmptyCells", Source::ShortRow, Form::Tab, {}, "a\tb\n1\t\n"},
        FormCase{"HtmlEscapesTextsAlignsNumbersColoursMarkedRowsAndBreaksLines", Source::CheckResults, Form::Html,
                 {},
                 kTableOpen + "<tr><th>Точка КЗ</th><th>Ток, кА</th><th>Вывод</th></tr>\n"
                              "<tr><td>&lt;K1 &amp; K2&gt;</td><td align=\"right\"> 5,052</td>"
                              "<td>селективно</td></tr>\n"
                              "<tr style=\"background-color:#abcdef\"><td>K2</td><td align=\"right\">0,333</td>"
                              "<td>РЗ 1; РЗ 3 &quot;лишняя&quot;\tи<br>ещё</td></tr>\n"
                              "</table>\n"},
        FormCase{"HtmlOfChosenRows", Source::Live, Form::HtmlKeepingBreaks, {2},
                 kTableOpen + "<tr><th>Ток, кА</th><th>Текст</th></tr>\n"
                              "<tr><td align=\"right\">3</td><td>&lt;b&gt;&amp;\tx</td></tr>\n"
                              "</table>\n"},
        FormCase{"HtmlMayKeepLineBreaksAsTheyAre", Source::Live, Form::HtmlKeepingBreaks, {1},
                 kTableOpen + "<tr><th>Ток, кА</th><th>Текст</th></tr>\n"
                              "<tr><td align=\"right\">-0,230</td><td>say &quot;hi&quot;\nnow</td></tr>\n"
                              "</table>\n"},
        FormCase{"HtmlOfAnEmptyTableIsItsHeader", Source::ShortRow, Form::Html, {5},
                 kTableOpen + "<tr><th>a</th><th>b</th></tr>\n</table>\n"}),
    [](const testing::TestParamInfo<FormCase> &info) { return std::string(info.param.name); });
// clang-format on

TEST(FixedNumbers, UseTheDecimalCommaAndDropTheSignOfAZero)
{
    EXPECT_EQ(fixed(0.1094, 3), "0,109");
    EXPECT_EQ(fixed(-0.1094, 2), "-0,11");
    // Rounds to zero, and the minus sign must go with the lost digits.
    EXPECT_EQ(fixed(-0.0001, 3), "0,000");
    // 2.5 is exact in binary, so this is a true tie, and it goes to the even neighbour 2 rather
    // than up to 3.
    EXPECT_EQ(fixed(2.5, 0), "2");
    EXPECT_EQ(fixed(12, 2), "12,00");
    EXPECT_EQ(fixed(std::numeric_limits<double>::infinity(), 3), "∞");
    EXPECT_EQ(fixed(-std::numeric_limits<double>::infinity(), 3), "-∞");
    EXPECT_EQ(fixed(std::numeric_limits<double>::quiet_NaN(), 3), "—");
}

TEST(FixedNumbers, AHugeValueTakesTheExponentFormInsteadOfHundredsOfDigits)
{
    // Fifteen digits before the comma are still written out; at 1e15, the next value tested, the
    // exponent form has taken over.
    EXPECT_EQ(fixed(123456789012345.0, 2), "123456789012345,00");
    EXPECT_EQ(fixed(1e15, 2), "1,00E+15");
    EXPECT_EQ(fixed(-1e300, 2), "-1,00E+300");
    EXPECT_EQ(fixed(std::numeric_limits<double>::max(), 3), "1,798E+308");
}

// The CSV form read back: what toCsv wrote comes back cell for cell, and a
// spreadsheet's own ways of saving it read the same.
TEST(CsvReadBack, GivesBackTheCellsWritten)
{
    const TextTable t = checkResults();
    // The limit of 10 leaves room for the header and two rows. The break inside the last cell is
    // quoted, so it does not start a fourth line.
    const auto rows = fromCsv(toCsv(t), 10);
    ASSERT_TRUE(rows);
    ASSERT_EQ(rows->size(), 3u);
    EXPECT_EQ((*rows)[0], t.headers);
    EXPECT_EQ((*rows)[1], t.rows[0]);
    EXPECT_EQ((*rows)[2], t.rows[1]);
}

// An empty optional in rows means that the text must be refused, which differs from an accepted
// text without rows.
struct CsvText {
    const char *name;
    std::string text;
    std::optional<std::vector<std::vector<std::string>>> rows;
};

class CsvRead : public testing::TestWithParam<CsvText> {};

TEST_P(CsvRead, ReadsSpreadsheetFiles)
{
    // All cases share a limit of 3. The one with blank lines has four lines but passes, as two of
    // them are dropped and do not count; the one with four filled lines is refused.
    EXPECT_EQ(fromCsv(GetParam().text, 3), GetParam().rows);
}

using Rows = std::vector<std::vector<std::string>>;

// In the open-quote case the closing CR LF is swallowed as cell text, so the input ends while
// still inside quotes. In " 1 ;" the blanks around the digit are kept and the separator adds an
// empty second cell.
INSTANTIATE_TEST_SUITE_P(
    Forms, CsvRead,
    testing::Values(CsvText{"LineFeedsNoMark", "a;b\n1;2", Rows{{"a", "b"}, {"1", "2"}}},
                    CsvText{"BlankAndSeparatorOnlyLinesDropped", "a;b\r\n\r\n;\r\n 1 ;\r\n", Rows{{"a", "b"}, {" 1 ", ""}}},
                    CsvText{"QuotedSeparatorsAndBreaks", "\"x;\"\"y\"\"\r\nz\";2\r\n", Rows{{"x;\"y\"\r\nz", "2"}}},
                    CsvText{"OpenQuoteRefused", "a;\"b\r\n", std::nullopt},
                    CsvText{"TooManyLinesRefused", "1\n2\n3\n4\n", std::nullopt}),
    [](const testing::TestParamInfo<CsvText> &info) { return std::string(info.param.name); });

} // namespace
