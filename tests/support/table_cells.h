#pragma once
// The texts a table widget shows, for tests that read grids.
#include <QString>
#include <QStringList>
#include <QTableWidget>

namespace vantrel::testing {

inline QString CellText(const QTableWidget& grid, int row, int column) {
    const QTableWidgetItem* item = grid.item(row, column);
    return item ? item->text() : QString();
}

inline QStringList RowTexts(const QTableWidget& grid, int row) {
    QStringList cells;
    for (int column = 0; column < grid.columnCount(); ++column) cells << CellText(grid, row, column);
    return cells;
}

}  // namespace vantrel::testing
