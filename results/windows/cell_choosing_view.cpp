/*
 * Clicks reach cellChosen through the view's clicked signal, and key moves reach it through
 * keyPressEvent.
 */
#include "results/windows/cell_choosing_view.h"

#include <QPersistentModelIndex>

namespace vantrel {

CellChoosingView::CellChoosingView(QWidget* parent) : QTableView(parent) {
    connect(this, &QAbstractItemView::clicked, this, &CellChoosingView::cellChosen);
}

void CellChoosingView::keyPressEvent(QKeyEvent* event) {
    const QPersistentModelIndex before = currentIndex();
    QTableView::keyPressEvent(event);
    // Only a key that actually moves the current cell counts as a choice.
    if (currentIndex().isValid() && currentIndex() != before) emit cellChosen(currentIndex());
}

}  // namespace vantrel
