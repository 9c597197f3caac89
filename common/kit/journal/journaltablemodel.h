#pragma once

// One journal tab as a Qt item model: rows are rendered from the journal on
// demand (no widget and no copied text per row), and the model follows the
// journal's changes as they happen.

#include "rowtable.h"

#include <QAbstractTableModel>

namespace kit::journal {

class JournalTableModel final : public QAbstractTableModel, private RowListener {
    Q_OBJECT
public:
    explicit JournalTableModel(RowTable &table, QObject *parent = nullptr);
    ~JournalTableModel() override;

    RowTable &table() const { return table_; }

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    void rowsAppended(std::size_t first, std::size_t count) override;
    void rowsChanged(std::size_t first, std::size_t count) override;
    void rowsAboutToBeRemoved(std::size_t first, std::size_t count) override;
    void rowsRemoved() override;
    void aboutToClear() override;
    void cleared() override;

    RowTable &table_;
    // The rows the views know of: the journal grows first and tells after,
    // so the count the views see is kept here.
    int shown_ = 0;
    int removing_ = 0;
};

} // namespace kit::journal
