/*
 * Shows a TraceTableModel to Qt views without its header row and label column, so every item row
 * and column is one less than the table's. The views' row count is cached in rows_ and changes
 * only inside Qt's begin/end notifications, through FollowRowCount, GroupWritten or ResetTable.
 * The column count is read from the table on each call. Edits go back to the table as UTF-8 bytes
 * and are announced with dataChanged only when the table accepts them.
 */
#include "results/windows/trace_table_model_adapter.h"

#include "results/windows/trace_table_text.h"

namespace vantrel {

TraceTableModelAdapter::TraceTableModelAdapter(TraceTableModel& table, QObject* parent)
    : QAbstractTableModel(parent), table_(table), rows_(table.rowCount() - 1) {}

int TraceTableModelAdapter::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : rows_; }

int TraceTableModelAdapter::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : table_.columnCount() - 1;
}

QVariant TraceTableModelAdapter::data(const QModelIndex& index, int role) const {
    // checkIndex with IndexIsValid rejects invalid indexes, indexes of other models and indexes
    // outside rowCount and columnCount.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid)) return {};
    if (role != Qt::DisplayRole && role != Qt::EditRole) return {};
    // Past the table's own rows (between a shrink and its notice) the table answers empty.
    return TraceTableText(table_.CellText(TableRow(index), TableColumn(index)));
}

QVariant TraceTableModelAdapter::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole || section < 0) return {};
    // Horizontal section s reads header cell (0, s + 1) and vertical section s reads label cell (s
    // + 1, 0), so section 0 is table column 1 or table row 1.
    const std::string text = orientation == Qt::Horizontal ? table_.CellText(0, section + 1)
                                                           : table_.CellText(section + 1, 0);
    return TraceTableText(text);
}

bool TraceTableModelAdapter::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (role != Qt::EditRole || !checkIndex(index, CheckIndexOption::IndexIsValid)) return false;
    // When the table refuses the text, the cell keeps its old text and no view is told.
    if (!table_.SetCellText(TableRow(index), TableColumn(index), TraceTableBytes(value.toString()))) return false;
    emit dataChanged(index, index, {Qt::DisplayRole, Qt::EditRole});
    return true;
}

Qt::ItemFlags TraceTableModelAdapter::flags(const QModelIndex& index) const {
    if (!index.isValid()) return Qt::NoItemFlags;
    // Every cell below the headers and right of the labels can be typed into.
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable;
}

QModelIndex TraceTableModelAdapter::IndexOf(int tableRow, int tableColumn) const {
    // index() gives an invalid index for row or column -1 and beyond the counts, so IndexOf(0, 3)
    // is invalid.
    return index(tableRow - 1, tableColumn - 1);
}

void TraceTableModelAdapter::FollowRowCount() {
    const int rows = table_.rowCount() - 1;
    if (rows > rows_) {
        // Growing from 2000 to 2500 rows inserts items 2000 to 2499. rows_ changes between begin
        // and end, so the views read the new count.
        beginInsertRows(QModelIndex(), rows_, rows - 1);
        rows_ = rows;
        endInsertRows();
    } else if (rows < rows_) {
        // Shrinking from 2500 to 2000 rows removes items 2000 to 2499.
        beginRemoveRows(QModelIndex(), rows, rows_ - 1);
        rows_ = rows;
        endRemoveRows();
    }
}

void TraceTableModelAdapter::GroupWritten(int group) {
    // The row count comes first, so dataChanged below names only rows the views already know.
    FollowRowCount();
    // With no rows there is no cell to name, and an unknown group has no columns.
    if (group < 1 || group > TraceTableModel::kGroups || rows_ == 0) return;
    const int first = TraceTableModel::FirstColumnOfGroup(group);
    // Covers table rows 1 to rows_ across the group's kColumnsPerGroup columns, converted to items
    // by IndexOf.
    emit dataChanged(IndexOf(1, first), IndexOf(rows_, first + TraceTableModel::kColumnsPerGroup - 1),
                     {Qt::DisplayRole, Qt::EditRole});
}

void TraceTableModelAdapter::ResetTable() {
    // The reset happens inside the model reset, so no view reads the emptied table with the old
    // row count.
    beginResetModel();
    table_.Reset();
    rows_ = table_.rowCount() - 1;
    endResetModel();
}

}  // namespace vantrel
