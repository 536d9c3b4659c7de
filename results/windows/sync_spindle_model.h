#pragma once
// The spindle rows of a sync result as a table model: one row per spindle
// record, the columns "Sp" to "An val".
#include <QAbstractTableModel>
#include <vector>

#include "results/sync_result_texts.h"

namespace vantrel {

class SyncSpindleModel : public QAbstractTableModel {
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;

    // Replaces every row.
    void SetRows(std::vector<SyncSpindleRow> rows);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    std::vector<SyncSpindleRow> rows_;
};

}  // namespace vantrel
