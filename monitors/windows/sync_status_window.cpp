/*
 * Builds the top-level window for one multi-spindle status: four labels for the header values and
 * a read-only table with one row per spindle. Render converts the status to texts through
 * SyncStatusTextsOf and SyncGridRowsOf and writes them into the labels and cells. "Close" only
 * hides the window, so its widgets and the last shown values survive until it is shown again.
 */
#include "monitors/windows/sync_status_window.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QVBoxLayout>

#include "session/windows/screen_fit.h"

namespace vantrel {
namespace {

constexpr int kGridColumns = 3;
constexpr int kVisibleGridRows = 4;  // low enough for a small screen at scale 2
// With three columns of 70, the table's minimum width is 210 plus a vertical scroll bar's width
// plus two frame widths.
constexpr int kColumnWidth = 70;

QLabel* ValueLabel(QWidget* parent, const char* name, const char* accessibleName) {
    // The object name doubles as the starting text, so an empty window shows "sId", "sTime" and so
    // on.
    auto* label = new QLabel(name, parent);  // shows its own name until the first status
    label->setObjectName(name);
    label->setAccessibleName(accessibleName);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    return label;
}

}  // namespace

TSyncStatForm::TSyncStatForm(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName("TSyncStatForm");
    setWindowTitle("Sync Status");
    auto* layout = new QVBoxLayout(this);
    auto* group = new QGroupBox("Multi-spindle status data", this);
    auto* groupLayout = new QVBoxLayout(group);
    auto* form = new QFormLayout;
    syncId_ = ValueLabel(group, "sId", "Sync Id");
    time_ = ValueLabel(group, "sTime", "Time");
    status_ = ValueLabel(group, "sStatus", "Sync status");
    spindles_ = ValueLabel(group, "NrOfSp", "Nr of spindles");
    form->addRow("Sync Id:", syncId_);
    form->addRow("Time:", time_);
    form->addRow("Sync status: ", status_);
    form->addRow("Nr of spindles:", spindles_);
    groupLayout->addLayout(form);

    // The row count is fixed at kSyncSpindleRows when the table is made; Render only rewrites cell
    // texts.
    grid_ = new QTableWidget(static_cast<int>(kSyncSpindleRows), kGridColumns, group);
    grid_->setObjectName("grid");
    grid_->setAccessibleName("Spindle status");
    grid_->setHorizontalHeaderLabels({"Sp nr", "Ch id", "Status"});
    grid_->verticalHeader()->hide();
    // NoEditTriggers makes the table read-only, while its cells can still be selected.
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->horizontalHeader()->setStretchLastSection(true);
    for (int column = 0; column < kGridColumns; ++column) grid_->setColumnWidth(column, kColumnWidth);
    grid_->setMinimumWidth(kGridColumns * kColumnWidth + grid_->verticalScrollBar()->sizeHint().width() +
                           2 * grid_->frameWidth());
    const int rowHeight = grid_->verticalHeader()->defaultSectionSize();
    // The minimum height is the header plus four default rows; more spindles scroll.
    grid_->setMinimumHeight(grid_->horizontalHeader()->sizeHint().height() + kVisibleGridRows * rowHeight);
    // Every cell gets an item now, because Render calls item(row, column)->setText without
    // checking for null.
    for (int row = 0; row < grid_->rowCount(); ++row)
        for (int column = 0; column < kGridColumns; ++column) grid_->setItem(row, column, new QTableWidgetItem);
    groupLayout->addWidget(grid_, 1);
    layout->addWidget(group, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    auto* close = new QPushButton("Close", this);
    close->setObjectName("CloseButton");
    connect(close, &QPushButton::clicked, this, &QWidget::hide);
    buttons->addWidget(close);
    layout->addLayout(buttons);
}

void TSyncStatForm::Render(const SyncStatus& status) {
    const SyncStatusTexts texts = SyncStatusTextsOf(status);
    syncId_->setText(QString::fromStdString(texts.syncId));
    time_->setText(QString::fromStdString(texts.time));
    status_->setText(QString::fromStdString(texts.status));
    spindles_->setText(QString::fromStdString(texts.spindles));
    const SyncGridRows rows = SyncGridRowsOf(status);
    // Only the rows SyncGridRowsOf returns are written. Cells in later rows keep whatever text
    // they held before.
    for (std::size_t row = 0; row < rows.size(); ++row) {
        const int at = static_cast<int>(row);
        grid_->item(at, 0)->setText(QString::fromStdString(rows[row].spindle));
        grid_->item(at, 1)->setText(QString::fromStdString(rows[row].channel));
        grid_->item(at, 2)->setText(QString::fromStdString(rows[row].status));
    }
}

void TSyncStatForm::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // KeepOnScreen runs on every show, after Qt's own show handling has run.
    KeepOnScreen(*this);
}

}  // namespace vantrel
