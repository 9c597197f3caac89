/*
 * Turns a table into CSV, tab-separated text or HTML, and reads CSV back into rows of cells. The
 * two text forms share one routine and differ in separator, line end and the function that writes
 * a cell; the HTML form builds its own tags but picks its rows the same way. Writing and reading
 * work byte by byte, which suits UTF-8 because the bytes of its multi-byte characters never equal
 * an ASCII separator or quote.
 */
#include "tableforms.h"

namespace kit::tables {

namespace {

// Calls emit(row) for the chosen rows, or for every row.
template <typename Emit>
void forRows(const TableView &table, std::span<const std::size_t> rows, Emit emit)
{
    const std::size_t count = table.rowCount();
    // An empty list means the whole table, so a caller with nothing selected gets every row. A row
    // listed twice is emitted twice.
    if (rows.empty()) {
        for (std::size_t row = 0; row < count; ++row)
            emit(row);
        return;
    }
    for (std::size_t row : rows)
        if (row < count)
            emit(row);
}

void appendCsvCell(std::string &out, const std::string &cell)
{
    // Blanks alone do not call for quotes. A cell such as say "hi" is written as "say ""hi""".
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

void appendHtml(std::string &out, const std::string &text, bool lineBreaks)
{
    // One pass over the source text, so the & of an entity just written is not escaped again.
    for (char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        case '\n':
            if (lineBreaks)
                out += "<br>";
            else
                out += c;
            break;
        default: out += c;
        }
    }
}

using AppendCell = void (*)(std::string &, const std::string &);

std::string delimited(const TableView &table, std::span<const std::size_t> rows, const char *separator,
                      const char *end, AppendCell append)
{
    std::string out;
    const int columns = table.columnCount();
    // Takes a function from column to text, so that the header and the rows go through the same
    // code. The separator stands between cells, the line end after each line, the last included.
    auto line = [&](auto cellAt) {
        for (int c = 0; c < columns; ++c) {
            if (c > 0)
                out += separator;
            append(out, cellAt(c));
        }
        out += end;
    };
    line([&](int c) { return table.header(c); });
    forRows(table, rows, [&](std::size_t row) { line([&](int c) { return table.cell(row, c); }); });
    return out;
}

} // namespace

std::string escapeHtml(const std::string &text, bool lineBreaks)
{
    std::string out;
    out.reserve(text.size());
    appendHtml(out, text, lineBreaks);
    return out;
}

std::string toCsv(const TableView &table, std::span<const std::size_t> rows)
{
    return "\xEF\xBB\xBF" + delimited(table, rows, ";", "\r\n", appendCsvCell);
}

std::string toTabSeparated(const TableView &table, std::span<const std::size_t> rows)
{
    return delimited(table, rows, "\t", "\n", appendPlainCell);
}

std::string toHtmlTable(const TableView &table, std::span<const std::size_t> rows, const HtmlForm &form)
{
    const int columns = table.columnCount();
    std::string out = "<table border=\"1\" cellspacing=\"0\" cellpadding=\"2\">\n<tr>";
    for (int c = 0; c < columns; ++c) {
        out += "<th>";
        appendHtml(out, table.header(c), form.lineBreaks);
        out += "</th>";
    }
    out += "</tr>\n";
    forRows(table, rows, [&](std::size_t row) {
        // The row number is the table's own, not the position in the chosen list, so marks stay
        // with their rows when these are reordered.
        out += table.markedRow(row) ? "<tr style=\"background-color:" + form.markColour + "\">" : "<tr>";
        for (int c = 0; c < columns; ++c) {
            out += table.numericColumn(c) ? "<td align=\"right\">" : "<td>";
            appendHtml(out, table.cell(row, c), form.lineBreaks);
            out += "</td>";
        }
        out += "</tr>\n";
    });
    out += "</table>\n";
    return out;
}

std::optional<std::vector<std::vector<std::string>>> fromCsv(std::string_view text, std::size_t maxRows)
{
    if (text.starts_with("\xEF\xBB\xBF"))
        text.remove_prefix(3);
    std::vector<std::vector<std::string>> rows;
    std::vector<std::string> row;
    std::string cell;
    bool quoted = false;
    // Stays true through blanks, tabs and ';', so a line like ";;" is dropped. A quote clears it,
    // so a line holding just "" and its line end is kept as one empty cell.
    bool blankLine = true;
    auto endLine = [&] {
        row.push_back(std::move(cell));
        cell.clear();
        if (!blankLine)
            rows.push_back(std::move(row));
        row.clear();
        blankLine = true;
    };
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (quoted) {
            // Inside quotes, separators and line breaks are plain text. A doubled quote gives one
            // quote and skips the second; a single one ends the quoted part.
            if (c != '"')
                cell += c;
            else if (i + 1 < text.size() && text[i + 1] == '"')
                cell += c, ++i;
            else
                quoted = false;
            continue;
        }
        if (c == '"') {
            quoted = true;
            blankLine = false;
        } else if (c == ';') {
            row.push_back(std::move(cell));
            cell.clear();
        } else if (c == '\n' || c == '\r') {
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
            endLine();
            // Checked as lines are added, so an overlong text is given up early. The header counts
            // as a line, dropped lines do not.
            if (rows.size() > maxRows)
                return std::nullopt;
        } else {
            cell += c;
            if (c != ' ' && c != '\t')
                blankLine = false;
        }
    }
    if (quoted)
        return std::nullopt;
    // Takes in a last line without a line end. For "1;" the cell is empty but the row is not, so
    // the empty second cell is kept.
    if (!cell.empty() || !row.empty())
        endLine();
    if (rows.size() > maxRows)
        return std::nullopt;
    return rows;
}

} // namespace kit::tables
