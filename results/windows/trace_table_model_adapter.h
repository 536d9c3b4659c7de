#pragma once
// A trace table as a Qt item model, for a table view: the view asks only for
// the cells it paints, so a table of 13 traces of 2000 samples costs no widget
// per cell. The table's header row (row 0) and label column (column 0) are the
// view's headers, which stay in place while the cells scroll; item row r and
// column c are table row r + 1 and column c + 1.
//
// The table is written by its owner; after each write the owner (through the
// window) calls GroupWritten, which tells the views what changed.
#include <QAbstractTableModel>

#include "results/trace_groups.h"

namespace vantrel {

class TraceTableModelAdapter : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit TraceTableModelAdapter(TraceTableModel& table, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    // Table coordinates of an item, and the item of a table cell (invalid for
    // the header row, the label column and cells outside the table).
    static int TableRow(const QModelIndex& index) { return index.row() + 1; }
    static int TableColumn(const QModelIndex& index) { return index.column() + 1; }
    QModelIndex IndexOf(int tableRow, int tableColumn) const;

    const TraceTableModel& table() const { return table_; }

    // The group was written: its cells changed, and the table may have grown
    // or shrunk with the longest trace it holds.
    void GroupWritten(int group);
    // Empties the table (TraceTableModel::Reset) with the views told.
    void ResetTable();

private:
    void FollowRowCount();

    TraceTableModel& table_;
    int rows_;  // the rows the views were told of
};

}  // namespace vantrel
