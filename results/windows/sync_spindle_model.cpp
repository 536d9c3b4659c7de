/*
 * Serves the spindle rows of a sync result to a table view. SetRows replaces every row inside a
 * model reset. data and headerData turn the stored bytes into Latin-1 text, each byte becoming one
 * character.
 */
#include "results/windows/sync_spindle_model.h"

namespace vantrel {

// The reset makes views drop their indexes and reread both counts, so a shorter new list leaves no
// stale rows on screen.
void SyncSpindleModel::SetRows(std::vector<SyncSpindleRow> rows) {
    beginResetModel();
    rows_ = std::move(rows);
    endResetModel();
}

int SyncSpindleModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int SyncSpindleModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(kSyncSpindleColumns);
}

QVariant SyncSpindleModel::data(const QModelIndex& index, int role) const {
    // Checks the index against this model's own counts; a row or column out of range gives an
    // empty variant.
    if (!index.isValid() || index.row() >= rowCount() || index.column() >= columnCount()) return {};
    // The accessible text role returns the same text as display, so a screen reader reads the cell
    // as painted.
    if (role != Qt::DisplayRole && role != Qt::AccessibleTextRole) return {};
    const std::string& cell = rows_[static_cast<std::size_t>(index.row())].cells[index.column()];
    return QString::fromLatin1(cell.data(), static_cast<qsizetype>(cell.size()));
}

QVariant SyncSpindleModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole) return {};
    // Vertical sections are numbered from 1: section 0 shows "1".
    if (orientation == Qt::Vertical) return section + 1;
    if (section < 0 || section >= columnCount()) return {};
    const std::string_view header = SyncSpindleHeaders()[static_cast<std::size_t>(section)];
    return QString::fromLatin1(header.data(), static_cast<qsizetype>(header.size()));
}

}  // namespace vantrel
