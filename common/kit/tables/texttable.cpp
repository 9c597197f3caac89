#include "texttable.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace kit::tables {

namespace {

const std::string kEmpty;

void appendCsvCell(std::string &out, const std::string &cell)
{
    if (cell.find_first_of(";\"\r\n") == std::string::npos) {
        out += cell;
        return;
    }
    out += '"';
    for (char c : cell) {
        if (c == '"')
            out += '"';
        out += c;
    }
    out += '"';
}

void appendPlainCell(std::string &out, const std::string &cell)
{
    for (char c : cell)
        out += (c == '\t' || c == '\n' || c == '\r') ? ' ' : c;
}

void appendHtml(std::string &out, const std::string &text)
{
    for (char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        case '\n': out += "<br>"; break;
        default: out += c;
        }
    }
}

using AppendCell = void (*)(std::string &, const std::string &);

std::string delimited(const TextTable &table, const char *separator, const char *end, AppendCell append)
{
    std::string out;
    auto line = [&](auto cellAt) {
        for (std::size_t c = 0; c < table.columnCount(); ++c) {
            if (c > 0)
                out += separator;
            append(out, cellAt(c));
        }
        out += end;
    };
    line([&](std::size_t c) -> const std::string & { return table.headers[c]; });
    for (std::size_t r = 0; r < table.rows.size(); ++r)
        line([&](std::size_t c) -> const std::string & { return table.cell(r, c); });
    return out;
}

} // namespace

std::string fixed(double value, int decimals)
{
    // As on every display of the suite: unbounded and undefined values by sign.
    if (std::isnan(value))
        return "—";
    if (std::isinf(value))
        return value > 0 ? "∞" : "-∞";
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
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

std::string toCsv(const TextTable &table)
{
    return "\xEF\xBB\xBF" + delimited(table, ";", "\r\n", appendCsvCell);
}

std::string toTabSeparated(const TextTable &table)
{
    return delimited(table, "\t", "\n", appendPlainCell);
}

std::string toHtmlTable(const TextTable &table, const std::string &markColour)
{
    std::string out = "<table border=\"1\" cellspacing=\"0\" cellpadding=\"2\">\n<tr>";
    for (const std::string &header : table.headers) {
        out += "<th>";
        appendHtml(out, header);
        out += "</th>";
    }
    out += "</tr>\n";
    for (std::size_t r = 0; r < table.rows.size(); ++r) {
        out += table.isMarked(r) ? "<tr style=\"background-color:" + markColour + "\">" : "<tr>";
        for (std::size_t c = 0; c < table.columnCount(); ++c) {
            out += table.isNumeric(c) ? "<td align=\"right\">" : "<td>";
            appendHtml(out, table.cell(r, c));
            out += "</td>";
        }
        out += "</tr>\n";
    }
    out += "</table>\n";
    return out;
}

} // namespace kit::tables
