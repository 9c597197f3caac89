/*
 * Passes a row table's change notices on to Qt's views as model signals, and reads cell texts from
 * the table when a view asks. The row count reported to the views is shown_, which after
 * construction changes only inside a begin/end pair, so that rowCount() agrees with the signals.
 */
#include "journaltablemodel.h"

#include <algorithm>

namespace kit::journal {

JournalTableModel::JournalTableModel(RowTable &table, QObject *parent)
    : QAbstractTableModel(parent)
    , table_(table)
    , shown_(static_cast<int>(table.rowCount()))
{
    // The table is held by reference and called again in the destructor, so it must outlive the
    // model.
    table_.addListener(this);
}

JournalTableModel::~JournalTableModel() { table_.removeListener(this); }

int JournalTableModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : shown_;
}

int JournalTableModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : table_.columnCount();
}

QVariant JournalTableModel::data(const QModelIndex &index, int role) const
{
    // Rows are checked against shown_, since the table may already hold rows not yet announced.
    if (!index.isValid() || index.row() >= shown_ || index.column() >= table_.columnCount())
        return {};
    switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
    // The whole text, for a cell too narrow to show it.
    case Qt::ToolTipRole:
        return QString::fromStdString(table_.cell(static_cast<std::size_t>(index.row()), index.column()));
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(Qt::AlignVCenter |
                                   (table_.numericColumn(index.column()) ? Qt::AlignRight : Qt::AlignLeft));
    default:
        return {};
    }
}

QVariant JournalTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Horizontal)
        return QString::fromStdString(table_.header(section));
    return section + 1;
}

void JournalTableModel::rowsAppended(std::size_t, std::size_t)
{
    // With 5 rows shown and 8 in the table, rows 5 to 7 are inserted; the arguments are not
    // needed.
    const int total = static_cast<int>(table_.rowCount());
    if (total <= shown_)
        return;
    beginInsertRows({}, shown_, total - 1);
    shown_ = total;
    endInsertRows();
}

void JournalTableModel::rowsChanged(std::size_t first, std::size_t count)
{
    if (count == 0 || static_cast<int>(first) >= shown_)
        return;
    // Clamped to the shown rows: first 8 and count 5 with 10 shown give last = 9.
    const int last = std::min(shown_, static_cast<int>(first + count)) - 1;
    emit dataChanged(index(static_cast<int>(first), 0), index(last, table_.columnCount() - 1));
}

void JournalTableModel::rowsAboutToBeRemoved(std::size_t first, std::size_t count)
{
    // Kept for rowsRemoved(), which is given no count.
    removing_ = static_cast<int>(count);
    beginRemoveRows({}, static_cast<int>(first), static_cast<int>(first + count) - 1);
}

void JournalTableModel::rowsRemoved()
{
    shown_ -= removing_;
    removing_ = 0;
    endRemoveRows();
}

void JournalTableModel::aboutToClear() { beginResetModel(); }

void JournalTableModel::cleared()
{
    shown_ = static_cast<int>(table_.rowCount());
    endResetModel();
}

} // namespace kit::journal
