#pragma once

// Reading the key's HTML back as tables, the way a teacher reads it: a
// table is found by the text of its header row's first cells, a cell by its
// row's first cell and its column's header.

#include <algorithm>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace key::testing {

using Table = std::vector<std::vector<std::string>>;

// The contents of each element that opens with one of `opens` (the tag's
// start; its attributes run to the next '>') and ends at the nearest of
// `closes`, in order. Plain searches: std::regex recurses once a character
// of a lazy match, and a long table overflows the stack under the sanitizers.
inline std::vector<std::string> contents(const std::string &html, std::initializer_list<std::string_view> opens,
                                         std::initializer_list<std::string_view> closes)
{
    std::vector<std::string> found;
    std::size_t at = 0;
    for (;;) {
        std::size_t start = std::string::npos;
        for (std::string_view open : opens)
            start = std::min(start, html.find(open, at));
        const std::size_t from = start == std::string::npos ? start : html.find('>', start);
        if (from == std::string::npos)
            return found;
        std::size_t end = std::string::npos;
        std::size_t closeLength = 0;
        for (std::string_view close : closes) {
            const std::size_t e = html.find(close, from + 1);
            if (e < end) {
                end = e;
                closeLength = close.size();
            }
        }
        if (end == std::string::npos)
            return found;
        found.push_back(html.substr(from + 1, end - from - 1));
        at = end + closeLength;
    }
}

inline std::vector<Table> parseTables(const std::string &html)
{
    std::vector<Table> tables;
    for (const std::string &body : contents(html, {"<table"}, {"</table>"})) {
        Table table;
        for (const std::string &cells : contents(body, {"<tr>"}, {"</tr>"}))
            table.push_back(contents(cells, {"<td", "<th"}, {"</td>", "</th>"}));
        tables.push_back(table);
    }
    return tables;
}

// The n-th table (0-based among those that match) whose header starts with
// `firstHeader`.
inline const Table *findTable(const std::vector<Table> &tables, const std::string &firstHeader, int nth = 0)
{
    for (const Table &t : tables)
        if (!t.empty() && !t[0].empty() && t[0][0] == firstHeader && nth-- == 0)
            return &t;
    return nullptr;
}

// The cell in the row whose leading cells are `rowKey` and the column whose
// header is `column`.
inline std::optional<std::string> cell(const Table &t, const std::vector<std::string> &rowKey,
                                       const std::string &column)
{
    std::size_t col = 0;
    while (col < t[0].size() && t[0][col] != column)
        ++col;
    if (col == t[0].size())
        return std::nullopt;
    for (std::size_t r = 1; r < t.size(); ++r) {
        bool match = t[r].size() > col && t[r].size() >= rowKey.size();
        for (std::size_t i = 0; match && i < rowKey.size(); ++i)
            match = t[r][i] == rowKey[i];
        if (match)
            return t[r][col];
    }
    return std::nullopt;
}

} // namespace key::testing
