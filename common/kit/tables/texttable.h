#pragma once

// A finished table of texts (a check's results, a sensitivity table) and its
// forms for files and the clipboard. The forms follow the same conventions as
// the journal's export, so that a student's spreadsheet opens both alike:
//
//  - CSV for a spreadsheet under Russian conventions: UTF-8 with a
//    byte-order mark, ';' between cells, CR LF line ends, cells quoted where
//    they hold a separator, a quote or a line break; decimal commas kept;
//  - tab-separated, LF line ends, tabs and breaks in cells turned to blanks:
//    what a word processor or a spreadsheet pastes as cells;
//  - an HTML table with a header row, the texts escaped, marked rows in the
//    given background colour.
//
// Free of Qt, so a command-line program can print the same tables.

#include <string>
#include <vector>

namespace kit::tables {

struct TextTable {
    std::string title;
    std::vector<std::string> headers;
    std::vector<std::vector<std::string>> rows; // each as many cells as headers
    std::vector<bool> numeric;                  // per column: right-aligned
    std::vector<bool> marked;                   // per row: shown in colour
    std::string note;                           // a line under the table

    std::size_t columnCount() const { return headers.size(); }
    bool isNumeric(std::size_t column) const { return column < numeric.size() && numeric[column]; }
    bool isMarked(std::size_t row) const { return row < marked.size() && marked[row]; }
    const std::string &cell(std::size_t row, std::size_t column) const;
};

// A number with a fixed count of decimals and a decimal comma, as the
// trainers show numbers: fixed(0.1094, 3) -> "0,109"; no "-0,000"; "∞",
// "-∞" for unbounded and "—" for undefined values.
std::string fixed(double value, int decimals);

std::string toCsv(const TextTable &table);
std::string toTabSeparated(const TextTable &table);
// `markColour` is a CSS colour for marked rows, e.g. "#ffd0d0".
std::string toHtmlTable(const TextTable &table, const std::string &markColour = "#ffd6d6");

} // namespace kit::tables
