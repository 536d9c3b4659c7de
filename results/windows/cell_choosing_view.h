#pragma once
// A table view that tells which cell the user chose: by a click (again on the
// cell already current, too) or by moving onto it with the keys. The current
// cell the view sets by itself (on focus, after a reset) is no choice.
#include <QTableView>

namespace vantrel {

class CellChoosingView : public QTableView {
    Q_OBJECT
public:
    explicit CellChoosingView(QWidget* parent = nullptr);

signals:
    void cellChosen(const QModelIndex& index);

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

}  // namespace vantrel
