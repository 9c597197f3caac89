#pragma once

// Reading the key's HTML back as tables, the way a teacher reads it: a
// table is found by the text of its header row's first cells, a cell by its
// row's first cell and its column's header.

#include <optional>
#include <regex>
#include <string>
#include <vector>

namespace key::testing {

using Table = std::vector<std::vector<std::string>>;

inline std::vector<Table> parseTables(const std::string &html)
{
    std::vector<Table> tables;
    static const std::regex tableRe(R"(<table[^>]*>([\s\S]*?)</table>)");
    static const std::regex rowRe(R"(<tr>([\s\S]*?)</tr>)");
    static const std::regex cellRe(R"(<t[dh][^>]*>([\s\S]*?)</t[dh]>)");
    for (auto t = std::sregex_iterator(html.begin(), html.end(), tableRe); t != std::sregex_iterator(); ++t) {
        Table table;
        const std::string body = (*t)[1];
        for (auto r = std::sregex_iterator(body.begin(), body.end(), rowRe); r != std::sregex_iterator(); ++r) {
            std::vector<std::string> row;
            const std::string cells = (*r)[1];
            for (auto c = std::sregex_iterator(cells.begin(), cells.end(), cellRe); c != std::sregex_iterator(); ++c)
                row.push_back((*c)[1]);
            table.push_back(row);
        }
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
