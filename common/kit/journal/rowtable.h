#pragma once

// A list of rows with named columns that tells its listeners how it changes,
// so a window can show it live. Both journal tabs are such tables; they leave
// the window through the forms of kit/tables (tableforms.h).

#include "tableforms.h"

#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

namespace kit::journal {

class RowListener {
public:
    virtual ~RowListener() = default;
    // The rows first .. first + count - 1 have just been added at the end.
    virtual void rowsAppended(std::size_t first, std::size_t count) = 0;
    // The rows first .. first + count - 1 show something else now.
    virtual void rowsChanged(std::size_t first, std::size_t count) = 0;
    // The rows are about to go, and have gone.
    virtual void rowsAboutToBeRemoved(std::size_t first, std::size_t count) = 0;
    virtual void rowsRemoved() = 0;
    virtual void aboutToClear() = 0;
    virtual void cleared() = 0;
};

class RowTable : public kit::tables::TableView {
public:
    RowTable() = default;
    RowTable(const RowTable &) = delete;
    RowTable &operator=(const RowTable &) = delete;

    void addListener(RowListener *listener) { listeners_.push_back(listener); }
    void removeListener(RowListener *listener) { std::erase(listeners_, listener); }

protected:
    void notifyAppended(std::size_t first, std::size_t count)
    {
        for (RowListener *l : listeners_)
            l->rowsAppended(first, count);
    }
    void notifyChanged(std::size_t first, std::size_t count)
    {
        for (RowListener *l : listeners_)
            l->rowsChanged(first, count);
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

// The journal's HTML keeps line breaks in cells as blanks, as its
// tab-separated text does.
inline const kit::tables::HtmlForm kHtmlForm{.lineBreaks = false};

} // namespace kit::journal
