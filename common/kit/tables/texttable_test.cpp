/*
 * Tests the conversion of a table of texts to CSV, tab-separated text and HTML, and the formatting
 * of numbers as text. One small sample table goes through the three forms, and its awkward cells
 * show how each form quotes, blanks or escapes them. Short rows and the number formatter are
 * tested on their own.
 */
#include "texttable.h"

#include <gtest/gtest.h>

#include <limits>

using kit::tables::TextTable;

namespace {

TextTable sample()
{
    TextTable t;
    t.headers = {"Точка КЗ", "Ток, кА", "Вывод"};
    // The last cell holds a semicolon, quotes, a tab and a line break at once, and the blank
    // before 5,052 must survive in the output.
    t.rows = {{"K1", " 5,052", "селективно"}, {"K2", "0,333", "РЗ 1; РЗ 3 \"лишняя\"\tи\nещё"}};
    t.numeric = {false, true, false};
    t.marked = {false, true};
    return t;
}

} // namespace

TEST(TextTable, CsvHasByteOrderMarkSemicolonsCrLfAndQuotesWhereNeeded)
{
    const std::string csv = toCsv(sample());
    EXPECT_EQ(csv, "\xEF\xBB\xBF"
                   "Точка КЗ;Ток, кА;Вывод\r\n"
                   "K1; 5,052;селективно\r\n"
                   "K2;0,333;\"РЗ 1; РЗ 3 \"\"лишняя\"\"\tи\nещё\"\r\n");
}

TEST(TextTable, TabSeparatedTurnsTabsAndBreaksInCellsToBlanks)
{
    EXPECT_EQ(toTabSeparated(sample()), "Точка КЗ\tТок, кА\tВывод\n"
                                        "K1\t 5,052\tселективно\n"
                                        "K2\t0,333\tРЗ 1; РЗ 3 \"лишняя\" и ещё\n");
}

TEST(TextTable, HtmlEscapesTextsAlignsNumbersAndColoursMarkedRows)
{
    TextTable t = sample();
    t.rows[0][0] = "<K1 & K2>";
    const std::string html = toHtmlTable(t, "#abcdef");
    EXPECT_NE(html.find("<th>Ток, кА</th>"), std::string::npos);
    EXPECT_NE(html.find("<td>&lt;K1 &amp; K2&gt;</td><td align=\"right\"> 5,052</td>"), std::string::npos);
    EXPECT_NE(html.find("<tr style=\"background-color:#abcdef\"><td>K2</td>"), std::string::npos);
    EXPECT_NE(html.find("&quot;лишняя&quot;"), std::string::npos);
    // The second search begins one past the first match, so a second coloured row would be found.
    EXPECT_EQ(html.find("<tr style", html.find("<tr style") + 1), std::string::npos); // one marked row
}

TEST(TextTable, ShortRowsReadAsEmptyCells)
{
    TextTable t;
    t.headers = {"a", "b"};
    t.rows = {{"1"}};
    // The absent second cell still gets its tab, so the columns stay aligned.
    EXPECT_EQ(toTabSeparated(t), "a\tb\n1\t\n");
}

TEST(TextTable, FixedUsesTheDecimalCommaAndDropsTheSignOfAZero)
{
    EXPECT_EQ(kit::tables::fixed(0.1094, 3), "0,109");
    EXPECT_EQ(kit::tables::fixed(-0.1094, 2), "-0,11");
    // This prints as "-0.000" at first; with nothing but zeros after the sign, the sign is
    // dropped.
    EXPECT_EQ(kit::tables::fixed(-0.0001, 3), "0,000");
    // 2.5 is exact in binary, a true tie, and goes to the even digit.
    EXPECT_EQ(kit::tables::fixed(2.5, 0), "2");
    EXPECT_EQ(kit::tables::fixed(12, 2), "12,00");
    EXPECT_EQ(kit::tables::fixed(std::numeric_limits<double>::infinity(), 3), "∞");
    EXPECT_EQ(kit::tables::fixed(-std::numeric_limits<double>::infinity(), 3), "-∞");
    EXPECT_EQ(kit::tables::fixed(std::numeric_limits<double>::quiet_NaN(), 3), "—");
}
