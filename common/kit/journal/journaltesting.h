#pragma once

// For the models' tests: the rows of "События" as the student reads them,
// so a test compares a whole cascade with a table of expected rows.

#include "journal.h"

#include <ostream>
#include <string>
#include <vector>

namespace kit::journal::testing {

// Time since the fault, object, event.
struct Row {
    std::string sinceFault;
    std::string object;
    std::string text;
    friend bool operator==(const Row &, const Row &) = default;
    friend std::ostream &operator<<(std::ostream &out, const Row &r)
    {
        return out << "{\"" << r.sinceFault << "\", \"" << r.object << "\", \"" << r.text << "\"}";
    }
};

// The rows from `from` on; a fault's header without its time of day, which
// the wall clock sets: "КЗ №1: K1, трёхфазное".
inline std::vector<Row> eventRows(const EventLog &log, std::size_t from = 0)
{
    std::vector<Row> rows;
    for (std::size_t r = from; r < log.rowCount(); ++r) {
        std::string text = log.cell(r, EventLog::Text);
        if (log.groupHeader(r) && log[r].fault > 0)
            text.erase(text.rfind(", "));
        rows.push_back({log.cell(r, EventLog::SinceFault), log.cell(r, EventLog::Object), std::move(text)});
    }
    return rows;
}

// A row of readings without its time of day.
inline std::vector<std::string> readingRow(const ReadingTable &log, std::size_t row)
{
    std::vector<std::string> cells;
    for (int c = 0; c < log.columnCount() - 1; ++c)
        cells.push_back(log.cell(row, c));
    return cells;
}

} // namespace kit::journal::testing
