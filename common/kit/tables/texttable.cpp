#include "texttable.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace kit::tables {

namespace {

const std::string kEmpty;

} // namespace

std::string fixed(double value, int decimals)
{
    // As on every display of the suite: unbounded and undefined values by sign.
    if (std::isnan(value))
        return "—";
    if (std::isinf(value))
        return value > 0 ? "∞" : "-∞";
    // Beyond fifteen digits the integer part says nothing more and would
    // run to hundreds of characters: the exponent form instead.
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, std::fabs(value) < 1e15 ? "%.*f" : "%.*E", decimals, value);
    std::string text(buffer);
    std::replace(text.begin(), text.end(), '.', ',');
    // A value that rounds to zero shows no sign.
    if (text.front() == '-' && text.find_first_not_of("-0,") == std::string::npos)
        text.erase(0, 1);
    return text;
}

const std::string &TextTable::cell(std::size_t row, std::size_t column) const
{
    if (row >= rows.size() || column >= rows[row].size())
        return kEmpty;
    return rows[row][column];
}

std::string toCsv(const TextTable &table) { return toCsv(TextTableView(table)); }

std::string toTabSeparated(const TextTable &table) { return toTabSeparated(TextTableView(table)); }

std::string toHtmlTable(const TextTable &table, const HtmlForm &form)
{
    return toHtmlTable(TextTableView(table), {}, form);
}

} // namespace kit::tables
