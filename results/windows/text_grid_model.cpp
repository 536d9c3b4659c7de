/*
 * Holds rows of received strings under headers given at construction. The column count follows the
 * headers and the row count the data. headers_ is a span that does not own the header texts, so
 * they must outlive the model. CellText answers out-of-range cells with empty text, so data never
 * reads past a short row.
 */
#include "results/windows/text_grid_model.h"

#include "results/windows/controller_text.h"

namespace vantrel {

// Only the span is stored; the caller's header storage must outlive this model.
TextGridModel::TextGridModel(std::span<const std::string_view> headers, QObject* parent)
    : QAbstractTableModel(parent), headers_(headers) {}

void TextGridModel::SetRows(std::vector<std::vector<std::string>> rows) {
    beginResetModel();
    rows_ = std::move(rows);
    endResetModel();
}

std::string TextGridModel::CellText(int row, int column) const {
    // A negative row or column, or a row past the end, gives empty text. A column past the row's
    // own cells also gives empty text: a two-cell row under three headers shows column 2 empty.
    if (row < 0 || column < 0 || static_cast<std::size_t>(row) >= rows_.size()) return {};
    const auto& cells = rows_[static_cast<std::size_t>(row)];
    return static_cast<std::size_t>(column) < cells.size() ? cells[static_cast<std::size_t>(column)] : std::string();
}

int TextGridModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int TextGridModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(headers_.size());
}

QVariant TextGridModel::data(const QModelIndex& index, int role) const {
    // checkIndex confirms that the index belongs to this model and lies within both counts.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid) || role != Qt::DisplayRole) return {};
    return ControllerText(CellText(index.row(), index.column()));
}

QVariant TextGridModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole || section < 0) return {};
    // Vertical sections are numbered from 1.
    if (orientation == Qt::Vertical) return section + 1;
    if (static_cast<std::size_t>(section) >= headers_.size()) return {};
    return ControllerText(headers_[static_cast<std::size_t>(section)]);
}

}  // namespace vantrel
