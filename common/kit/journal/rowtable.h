#pragma once

// A list of rows with named columns that tells its listeners how it changes,
// so a window can show it live, plus its text forms for files and the
// clipboard. Both journal tabs are such tables.

#include <algorithm>
#include <cstddef>
#include <span>
#include <string>
#include <vector>

namespace kit::journal {

class RowListener {
public:
    virtual ~RowListener() = default;
    // The rows first .. first + count - 1 have just been added at the end.
    virtual void rowsAppended(std::size_t first, std::size_t count) = 0;
    // The rows are about to go, and have gone.
    virtual void rowsAboutToBeRemoved(std::size_t first, std::size_t count) = 0;
    virtual void rowsRemoved() = 0;
    virtual void aboutToClear() = 0;
    virtual void cleared() = 0;
};

class RowTable {
public:
    RowTable() = default;
    RowTable(const RowTable &) = delete;
    RowTable &operator=(const RowTable &) = delete;
    virtual ~RowTable() = default;

    virtual std::size_t rowCount() const = 0;
    virtual int columnCount() const = 0;
    virtual std::string header(int column) const = 0;
    virtual std::string cell(std::size_t row, int column) const = 0;
    // Columns whose cells are numbers read right-aligned.
    virtual bool numericColumn(int column) const = 0;

    void addListener(RowListener *listener) { listeners_.push_back(listener); }
    void removeListener(RowListener *listener) { std::erase(listeners_, listener); }

protected:
    void notifyAppended(std::size_t first, std::size_t count)
    {
        for (RowListener *l : listeners_)
            l->rowsAppended(first, count);
    }
    void notifyAboutToRemove(std::size_t first, std::size_t count)
    {
        for (RowListener *l : listeners_)
            l->rowsAboutToBeRemoved(first, count);
    }
    void notifyRemoved()
    {
        for (RowListener *l : listeners_)
            l->rowsRemoved();
    }
    void notifyAboutToClear()
    {
        for (RowListener *l : listeners_)
            l->aboutToClear();
    }
    void notifyCleared()
    {
        for (RowListener *l : listeners_)
            l->cleared();
    }

private:
    std::vector<RowListener *> listeners_;
};

// Text forms of a table's rows: `rows` in the given order, all rows when
// empty. Each starts with the header line.
//
// CSV for a spreadsheet under Russian conventions: UTF-8 with a byte-order
// mark, ';' between cells, CR LF line ends, cells quoted where they hold a
// separator, a quote or a line break. The cells keep their decimal commas.
std::string toCsv(const RowTable &table, std::span<const std::size_t> rows = {});
// Tab-separated, LF line ends, no quoting (tabs and breaks in cells become
// blanks): what a word processor or spreadsheet pastes as cells.
std::string toTabSeparated(const RowTable &table, std::span<const std::size_t> rows = {});
// An HTML table with a header row, the texts escaped.
std::string toHtmlTable(const RowTable &table, std::span<const std::size_t> rows = {});

} // namespace kit::journal
