/*
 * Builds and updates the work-order monitor window: a row of indicator shapes with numbered
 * labels, one pair per identifier part, above two grids. The first grid lists each part's kind,
 * inclusion and status; the second sets each part's current identifier beside the previous one and
 * a change counter. The constructor lays everything out inside a FittingScrollArea, fills header
 * cells and blank placeholders, and sizes the compared columns for comparison off. Render copies
 * every part of a WorkOrderRows into the grids, shapes and label palettes, while ClearCounters and
 * ShowCounters touch only the diffs column. In both grids row 0 holds headers, so part index p
 * always lands in row p + 1.
 */
#include "monitors/windows/work_order_window.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "monitors/windows/lamp_colours.h"
#include "session/windows/accessible_names.h"
#include "session/windows/fitting_scroll_area.h"
#include "session/windows/indicator.h"
#include "session/windows/screen_fit.h"

namespace vantrel {
namespace {

// Header row 0 plus one row per identifier part, so part index 0 is shown in row 1.
constexpr int kRows = static_cast<int>(kIdentifierParts) + 1;  // a fixed row first
constexpr int kPartsColumnWidth = 160;
constexpr int kResultsColumnWidth = 120;
// Column indices in the results grid; column 0 holds the "Type n" labels.
constexpr int kCurrentColumn = 1, kOldColumn = 2, kDiffsColumn = 3;
constexpr const char* kPartsHeaders[] = {"Identifier Type", "Included", "Status"};
constexpr const char* kResultsHeaders[] = {"Result Part", "Significant String", "Old Significant String", "Diffs"};

// Maps each work-order colour to the lamp colour of the same name.
QColor WorkOrderQColor(WorkOrderColour colour) {
    switch (colour) {
        case WorkOrderColour::White: return LampQColor(LampColour::White);
        case WorkOrderColour::Lime: return LampQColor(LampColour::Lime);
        case WorkOrderColour::Yellow: return LampQColor(LampColour::Yellow);
    }
    // Any value outside the listed cases falls back to white.
    return LampQColor(LampColour::White);
}

// A grid as the original draws it: the headers are cells of a fixed first row
// and column, so row and column numbers match the telegram's parts.
QTableWidget* MakeGrid(QWidget& parent, const char* name, const char* accessibleName, int columns, int width) {
    // Every cell gets an item here, so SetCell and the constructor can call item(row, column)
    // without a null check.
    auto* grid = new QTableWidget(kRows, columns, &parent);
    grid->setObjectName(name);
    grid->setAccessibleName(accessibleName);
    grid->horizontalHeader()->hide();
    grid->verticalHeader()->hide();
    // Sets every column to the given width; the constructor later overrides single columns with
    // setColumnWidth.
    grid->horizontalHeader()->setDefaultSectionSize(width);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionMode(QAbstractItemView::NoSelection);
    for (int row = 0; row < kRows; ++row)
        for (int column = 0; column < columns; ++column) {
            auto* item = new QTableWidgetItem;
            // With Qt's own headers hidden, row 0 and column 0 take the button colour so they read
            // as headers.
            if (row == 0 || column == 0) item->setBackground(parent.palette().color(QPalette::Button));
            grid->setItem(row, column, item);
        }
    return grid;
}

// Room for every row and for the widths the columns have, without scrolling.
void FitGrid(QTableWidget& grid, int width) {
    // The frame is counted once on each side.
    const int frame = 2 * grid.frameWidth();
    grid.setMinimumWidth(width + frame);
    // Height for all kRows rows at the default row height; for example, five rows of 30 px need
    // 150 px plus the frame.
    grid.setMinimumHeight(kRows * grid.verticalHeader()->defaultSectionSize() + frame);
    // The minimum size already shows every cell, and the outer scroll area handles screens that
    // are too small.
    grid.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

void SetCell(QTableWidget& grid, int row, int column, const std::string& text) {
    // Needs row below kRows and a column the grid has, because the item pointer is dereferenced
    // unchecked.
    grid.item(row, column)->setText(QString::fromStdString(text));
}

}  // namespace

TWOForm::TWOForm(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName("TWOForm");
    setWindowTitle("Work Order Monitor");
    // Scrolls only where the screen is too small for it.
    auto* content = new QWidget;
    auto* layout = new QVBoxLayout(content);

    auto* statusRow = new QHBoxLayout;
    statusRow->addWidget(new QLabel("Work order status :", this));
    for (std::size_t part = 0; part < kIdentifierParts; ++part) {
        // Parts are numbered from 1 for object names, accessible names and label text.
        const int number = static_cast<int>(part) + 1;
        auto* shape = new Indicator(this);
        shape->setObjectName(QString("Shape%1").arg(number));
        shape->setAccessibleName(QString("Work order status %1").arg(number));
        shape->SetColor(LampQColor(LampColour::White));
        auto* label = new QLabel(QString::number(number), this);
        // Label object names run one ahead of the part number, so part 1's label is "Label2".
        label->setObjectName(QString("Label%1").arg(number + 1));
        // Without auto-fill the Window colour in the palette would not be painted behind the text.
        label->setAutoFillBackground(true);
        QPalette palette = label->palette();
        palette.setColor(QPalette::Window, LampQColor(LampColour::White));
        palette.setColor(QPalette::WindowText, Qt::black);
        label->setPalette(palette);
        statusRow->addWidget(shape);
        statusRow->addWidget(label);
        // Both arrays are indexed by part so Render can show, hide and recolour each pair.
        shapes_[part] = shape;
        labels_[part] = label;
    }
    statusRow->addStretch();
    layout->addLayout(statusRow);

    parts_ = MakeGrid(*this, "StringGrid1", "Identifier parts", static_cast<int>(std::size(kPartsHeaders)),
                      kPartsColumnWidth);
    for (int column = 0; column < parts_->columnCount(); ++column)
        parts_->item(0, column)->setText(kPartsHeaders[column]);
    // Minimum width is one width per column, for example 3 × 160 = 480 px plus the frame.
    FitGrid(*parts_, kPartsColumnWidth * parts_->columnCount());
    layout->addWidget(parts_);

    results_ = MakeGrid(*this, "StringGrid2", "Result parts", static_cast<int>(std::size(kResultsHeaders)),
                        kResultsColumnWidth);
    // The result-part column gets its own width after MakeGrid gave all columns
    // kResultsColumnWidth.
    results_->setColumnWidth(0, kResultPartColumnWidth);
    for (int column = 0; column < results_->columnCount(); ++column)
        results_->item(0, column)->setText(kResultsHeaders[column]);
    // Blanks of identifier width hold the column text until the first Render writes identifiers.
    const QString blanks(kIdentifierWidth, ' ');
    for (int row = 1; row < kRows; ++row) {
        results_->item(row, 0)->setText(QString("Type %1").arg(row));
        results_->item(row, kCurrentColumn)->setText(blanks);
        results_->item(row, kOldColumn)->setText(blanks);
        results_->item(row, kDiffsColumn)->setText(kNoChanges);
    }
    // The minimum width is taken from the widths used when comparing is on, so the grid is sized
    // for those columns whichever state the checkbox is in.
    const std::array<int, kComparedColumns> widest = ComparisonWidths(true);
    FitGrid(*results_, kResultPartColumnWidth + widest[0] + widest[1] + widest[2]);
    layout->addWidget(results_);

    comparing_ = new QCheckBox("Resultpart comparision on", this);
    comparing_->setObjectName("CheckBox_comparision_on");
    connect(comparing_, &QCheckBox::toggled, this, &TWOForm::ShowComparison);
    layout->addWidget(comparing_);
    // Called once directly because the checkbox starts unchecked and toggled does not fire for
    // that initial state.
    ShowComparison(false);

    auto* buttons = new QHBoxLayout;
    auto* reset = new QPushButton("Reset Counters", this);
    reset->setObjectName("ResetCounters");
    // Only forwards the request; the shown counters change when ClearCounters is called.
    connect(reset, &QPushButton::clicked, this, &TWOForm::resetCountersRequested);
    auto* close = new QPushButton("Close", this);
    close->setObjectName("Close");
    // Close hides rather than destroys, so the window and its cells are kept for the next show.
    connect(close, &QPushButton::clicked, this, &QWidget::hide);
    buttons->addWidget(reset);
    buttons->addStretch();
    buttons->addWidget(close);
    layout->addLayout(buttons);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(new FittingScrollArea(content, "Work order monitor", this));
    // Runs after every child widget exists so all of them are named.
    NameControls(this);
}

// Reads rows[part] for every part from 0 to kIdentifierParts − 1, so rows must hold that many
// entries.
void TWOForm::Render(const WorkOrderRows& rows) {
    for (std::size_t part = 0; part < kIdentifierParts; ++part) {
        const WorkOrderRow& row = rows[part];
        const int at = static_cast<int>(part) + 1;
        SetCell(*parts_, at, 0, row.kind);
        SetCell(*parts_, at, 1, row.workOrder);
        SetCell(*parts_, at, 2, row.statusText);
        // A part that is not shown hides its shape and label, but its grid rows are still written.
        shapes_[part]->setVisible(row.shown);
        labels_[part]->setVisible(row.shown);
        labels_[part]->setText(QString::fromStdString(row.typeText));
        shapes_[part]->SetColor(WorkOrderQColor(row.indicator));
        QPalette palette = labels_[part]->palette();
        palette.setColor(QPalette::Window, WorkOrderQColor(row.labelBackground));
        labels_[part]->setPalette(palette);
        SetCell(*results_, at, kOldColumn, row.previousIdentifier);
        SetCell(*results_, at, kCurrentColumn, row.identifier);
        // When no change count is given, the diffs cell keeps whatever it held, such as kNoChanges
        // or a value from ShowCounters.
        if (row.changeCount) SetCell(*results_, at, kDiffsColumn, std::to_string(*row.changeCount));
    }
}

void TWOForm::ClearCounters() {
    // Starts at row 1 so the "Diffs" heading stays.
    for (int row = 1; row < kRows; ++row) results_->item(row, kDiffsColumn)->setText(QString());
}

void TWOForm::ShowCounters(const std::array<std::string, kIdentifierParts>& counters) {
    for (std::size_t part = 0; part < kIdentifierParts; ++part)
        SetCell(*results_, static_cast<int>(part) + 1, kDiffsColumn, counters[part]);
}

// A width of 0 from ComparisonWidths hides the column; a positive width shows it at that width.
void TWOForm::ShowComparison(bool comparing) {
    const std::array<int, kComparedColumns> widths = ComparisonWidths(comparing);
    for (std::size_t at = 0; at < kComparedColumns; ++at) {
        // Compared slot 0 is the current column (1), slot 1 the old column (2), slot 2 the diffs
        // column (3).
        const int column = kCurrentColumn + static_cast<int>(at);
        results_->setColumnHidden(column, widths[at] == 0);
        if (widths[at] > 0) results_->setColumnWidth(column, widths[at]);
    }
}

void TWOForm::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Runs on every show, including a show after Close hid the window.
    KeepOnScreen(*this);
}

}  // namespace vantrel
