/*
 * Renders a table as semicolon-separated, tab-separated or HTML text: a header line, then the rows
 * picked by index. The two delimited forms share one loop and differ in the separator, the line
 * end and the function that fits a cell to its format. The HTML form picks its rows the same way
 * but builds its own markup. Nothing is kept between calls.
 */
#include "rowtable.h"

namespace kit::journal {

namespace {

// Calls emit(row) for the chosen rows, or for every row.
template <typename Emit>
void forRows(const RowTable &table, std::span<const std::size_t> rows, Emit emit)
{
    // An empty list means the whole table, so a caller cannot ask for no rows by passing one.
    if (rows.empty()) {
        const std::size_t count = table.rowCount();
        for (std::size_t row = 0; row < count; ++row)
            emit(row);
        return;
    }
    // Rows come out in the order given, duplicates included; an index at or past the end is
    // skipped.
    for (std::size_t row : rows)
        if (row < table.rowCount())
            emit(row);
}

void appendCsvCell(std::string &out, const std::string &cell)
{
    // Only the separator, a quote or a line break forces quotes. Inner quotes are doubled: a;"b"
    // becomes "a;""b""".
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
    // Each break character becomes its own blank, so a "\r\n" leaves two.
    for (char c : cell)
        out += (c == '\t' || c == '\n' || c == '\r') ? ' ' : c;
}

void appendHtml(std::string &out, const std::string &text)
{
    // One pass over the input, so the & of an entity just written is not escaped again.
    for (char c : text) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        default:
            out += c;
        }
    }
}

template <typename Cell>
void appendLine(std::string &out, int columns, const char *separator, const char *end, Cell cell,
                void (*appendCell)(std::string &, const std::string &))
{
    for (int c = 0; c < columns; ++c) {
        if (c > 0)
            out += separator;
        appendCell(out, cell(c));
    }
    out += end;
}

std::string delimited(const RowTable &table, std::span<const std::size_t> rows, const char *separator,
                      const char *end, void (*appendCell)(std::string &, const std::string &))
{
    std::string out;
    const int columns = table.columnCount();
    // The header line is written even when no row follows.
    appendLine(out, columns, separator, end, [&](int c) { return table.header(c); }, appendCell);
    forRows(table, rows, [&](std::size_t row) {
        appendLine(out, columns, separator, end, [&](int c) { return table.cell(row, c); },
                   appendCell);
    });
    return out;
}

} // namespace

std::string toCsv(const RowTable &table, std::span<const std::size_t> rows)
{
    // The UTF-8 byte order mark goes once, before the header line.
    return "\xEF\xBB\xBF" + delimited(table, rows, ";", "\r\n", appendCsvCell);
}

std::string toTabSeparated(const RowTable &table, std::span<const std::size_t> rows)
{
    return delimited(table, rows, "\t", "\n", appendPlainCell);
}

std::string toHtmlTable(const RowTable &table, std::span<const std::size_t> rows)
{
    const int columns = table.columnCount();
    std::string out = "<table border=\"1\" cellspacing=\"0\" cellpadding=\"2\">\n<tr>";
    for (int c = 0; c < columns; ++c) {
        out += "<th>";
        appendHtml(out, table.header(c));
        out += "</th>";
    }
    out += "</tr>\n";
    forRows(table, rows, [&](std::size_t row) {
        out += "<tr>";
        for (int c = 0; c < columns; ++c) {
            out += table.numericColumn(c) ? "<td align=\"right\">" : "<td>";
            appendHtml(out, table.cell(row, c));
            out += "</td>";
        }
        out += "</tr>\n";
    });
    out += "</table>\n";
    return out;
}

} // namespace kit::journal
