#pragma once
// The result list of the operation results as a Qt item model, for the
// window's table view: the view asks only for the cells it paints, so a list
// of a day's operations costs no widget per cell. Row 0 of the list (its
// headers) is the view's horizontal header; item row r is list row r + 1.
// Every change to the list goes through here, so the views hear of it.
#include <QAbstractTableModel>

#include "results/result_list.h"

namespace vantrel {

class ResultListModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit ResultListModel(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    const ResultList& list() const { return list_; }

    void Take(const OperationResultRecord& record);
    void ClearList();
    void ResetList(int rows);
    // An error text when the text is no saved list (nothing changed then).
    std::optional<std::string> Load(std::string_view text);

private:
    void FollowRowCount();

    ResultList list_;
    int rows_;  // the rows the views were told of
};

}  // namespace vantrel
