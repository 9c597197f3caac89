#pragma once

// The forms in which the suite's tables leave a window: a file for a
// spreadsheet, and the clipboard's text and HTML. The journal's live tabs and
// a check's finished tables go out through the same forms, so a student's
// spreadsheet or word processor takes both alike:
//
//  - CSV for a spreadsheet under Russian conventions: UTF-8 with a
//    byte-order mark, ';' between cells, CR LF line ends, cells quoted where
//    they hold a separator, a quote or a line break; decimal commas kept;
//  - tab-separated, LF line ends, no quoting (tabs and breaks in cells become
//    blanks): what a word processor or a spreadsheet pastes as cells;
//  - an HTML table with a header row, the texts escaped, numeric columns
//    right-aligned, marked rows in a background colour.
//
// Free of Qt, so the models and a command-line program can use them.

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kit::tables {

// What the forms read of a table: its header and its cells.
class TableView {
public:
    virtual ~TableView() = default;

    virtual std::size_t rowCount() const = 0;
    virtual int columnCount() const = 0;
    virtual std::string header(int column) const = 0;
    virtual std::string cell(std::size_t row, int column) const = 0;
    // Columns whose cells are numbers read right-aligned.
    virtual bool numericColumn(int column) const = 0;
    // A marked row stands out in colour (a failed case, a too small margin).
    virtual bool markedRow(std::size_t /*row*/) const { return false; }

protected:
    TableView() = default;
    TableView(const TableView &) = default;
    TableView &operator=(const TableView &) = default;
};

struct HtmlForm {
    // A CSS colour for marked rows.
    std::string markColour = "#ffd6d6";
    // A line break inside a cell becomes <br>; otherwise it stays as it is
    // and the browser shows a blank.
    bool lineBreaks = true;
};

// The text with &, <, > and " escaped for HTML; a line break becomes <br>
// when `lineBreaks` is set.
std::string escapeHtml(const std::string &text, bool lineBreaks = false);

// `rows` in the given order (rows past the end are left out), all rows when
// empty. Each form starts with the header line.
std::string toCsv(const TableView &table, std::span<const std::size_t> rows = {});
std::string toTabSeparated(const TableView &table, std::span<const std::size_t> rows = {});
std::string toHtmlTable(const TableView &table, std::span<const std::size_t> rows = {},
                        const HtmlForm &form = {});

// Reads the CSV form back, as a spreadsheet saves it after an edit: an
// optional byte-order mark, ';' between cells, CR LF or LF line ends, cells
// in quotes with doubled quotes inside; blank lines are dropped. Nullopt for
// a quote left open, or more than `maxRows` lines.
std::optional<std::vector<std::vector<std::string>>> fromCsv(std::string_view text, std::size_t maxRows);

} // namespace kit::tables
