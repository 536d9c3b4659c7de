/*
 * Presents a ResultList as an editable Qt table whose list row 0 holds the column headings. Model
 * row r is list row r+1, and horizontal headers come from row 0. rows_ mirrors the list's row
 * count less the heading, and changes only between Qt's begin/end insert, remove or reset calls so
 * attached views stay in step. Take, ClearList, ResetList and Load change the list and then bring
 * rows_ and the views up to date.
 */
#include "results/windows/result_list_model.h"

#include "results/windows/trace_table_text.h"

namespace vantrel {

ResultListModel::ResultListModel(QObject* parent) : QAbstractTableModel(parent), rows_(list_.rowCount() - 1) {}

// A flat table: no index has children.
int ResultListModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : rows_; }

int ResultListModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ResultList::kColumns;
}

QVariant ResultListModel::data(const QModelIndex& index, int role) const {
    if (!checkIndex(index, CheckIndexOption::IndexIsValid)) return {};
    if (role != Qt::DisplayRole && role != Qt::EditRole) return {};
    // The added one skips the heading row.
    return TraceTableText(list_.Cell(index.row() + 1, index.column()));
}

QVariant ResultListModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole || section < 0) return {};
    // Rows are numbered from 1.
    if (orientation == Qt::Vertical) return section + 1;
    return TraceTableText(list_.Cell(0, section));
}

bool ResultListModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (role != Qt::EditRole || !checkIndex(index, CheckIndexOption::IndexIsValid)) return false;
    // Text typed in a view is stored back as bytes in the same shifted row.
    list_.SetCell(index.row() + 1, index.column(), TraceTableBytes(value.toString()));
    emit dataChanged(index, index, {Qt::DisplayRole, Qt::EditRole});
    return true;
}

Qt::ItemFlags ResultListModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable;
}

// Only the tail changes. Example: rows_ is 3 and the list now has 6 rows, so 5 data rows: rows 3
// to 4 are inserted.
void ResultListModel::FollowRowCount() {
    const int rows = list_.rowCount() - 1;
    if (rows > rows_) {
        beginInsertRows(QModelIndex(), rows_, rows - 1);
        rows_ = rows;
        endInsertRows();
    } else if (rows < rows_) {
        beginRemoveRows(QModelIndex(), rows, rows_ - 1);
        rows_ = rows;
        endRemoveRows();
    }
}

void ResultListModel::Take(const OperationResultRecord& record) {
    const ResultListChange change = list_.Take(record);
    FollowRowCount();
    // The row written, and the one an unfinished operation was closed in.
    if (change.any() && rows_ > 0)
        emit dataChanged(index(change.firstRow - 1, 0), index(std::min(change.lastRow, rows_) - 1, ResultList::kColumns - 1),
                         {Qt::DisplayRole, Qt::EditRole});
}

void ResultListModel::ClearList() {
    beginResetModel();
    list_.Clear();
    rows_ = list_.rowCount() - 1;
    endResetModel();
}

void ResultListModel::ResetList(int rows) {
    beginResetModel();
    list_.Reset(rows);
    rows_ = list_.rowCount() - 1;
    endResetModel();
}

// The reset wraps the load whether it fails or not, so rows_ follows whatever the list holds
// afterwards.
std::optional<std::string> ResultListModel::Load(std::string_view text) {
    beginResetModel();
    std::optional<std::string> error = list_.Load(text);
    rows_ = list_.rowCount() - 1;
    endResetModel();
    return error;
}

}  // namespace vantrel
