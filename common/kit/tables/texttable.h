#pragma once

// A finished table of texts (a check's results, a sensitivity table), with a
// title and a note, and the forms of common/kit/tables/tableforms.h for it.
// Free of Qt, so a command-line program can print the same tables.

#include "tableforms.h"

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

// The table as the forms read it; it refers to `table`, which must outlive it.
class TextTableView final : public TableView {
public:
    explicit TextTableView(const TextTable &table)
        : table_(table) {}
    std::size_t rowCount() const override { return table_.rows.size(); }
    int columnCount() const override { return static_cast<int>(table_.columnCount()); }
    std::string header(int column) const override { return table_.headers[static_cast<std::size_t>(column)]; }
    std::string cell(std::size_t row, int column) const override
    {
        return table_.cell(row, static_cast<std::size_t>(column));
    }
    bool numericColumn(int column) const override { return table_.isNumeric(static_cast<std::size_t>(column)); }
    bool markedRow(std::size_t row) const override { return table_.isMarked(row); }

private:
    const TextTable &table_;
};

// The whole table in each form.
std::string toCsv(const TextTable &table);
std::string toTabSeparated(const TextTable &table);
std::string toHtmlTable(const TextTable &table, const HtmlForm &form = {});

} // namespace kit::tables
