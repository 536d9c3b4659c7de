#pragma once
// Rows of received texts under fixed column headers, as a read-only Qt item
// model for a table view: the view asks only for the cells it paints, and the
// rows are as many as the data holds, never a fixed grid size.
#include <QAbstractTableModel>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vantrel {

class TextGridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    TextGridModel(std::span<const std::string_view> headers, QObject* parent);

    // Replaces every row; a row shorter than the headers leaves its last cells empty.
    void SetRows(std::vector<std::vector<std::string>> rows);
    // The text of a cell, empty outside the rows.
    std::string CellText(int row, int column) const;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    std::span<const std::string_view> headers_;
    std::vector<std::vector<std::string>> rows_;
};

}  // namespace vantrel
