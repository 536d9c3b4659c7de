/*
 * Builds the parts the multi-spindle windows share: a grid of read-only caption and edit pairs
 * filled by field name, and a row-selecting table view over a text model, sized to show a few
 * rows.
 */
#include "results/windows/multi_spindle_view_parts.h"

#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <algorithm>

#include "results/windows/controller_text.h"
#include "results/windows/text_grid_model.h"

namespace vantrel {
namespace {

// Long fields (a work piece id of 40, errors of 50) scroll within their edit.
constexpr int kWidestEditCharacters = 24;
// Rows of data the grid shows at its minimum height.
constexpr int kGridRowsInView = 5;

}  // namespace

FieldEdits::FieldEdits(std::span<const MultiSpindleField> fields, int columns, QWidget& parent)
    : widget_(new QWidget(&parent)) {
    auto* grid = new QGridLayout(widget_);
    grid->setContentsMargins(0, 0, 0, 0);
    int placed = 0;
    for (const MultiSpindleField& field : fields) {
        auto* caption = new QLabel(ControllerText(field.caption), widget_);
        auto* edit = new QLineEdit(widget_);
        edit->setObjectName(ControllerText(field.edit));
        edit->setReadOnly(true);
        // The edit is as wide as its field plus two characters, with the field width capped: width
        // 10 gives 12 zeros, width 40 gives 26.
        const int characters = std::min(static_cast<int>(field.width), kWidestEditCharacters) + 2;
        edit->setMinimumWidth(edit->fontMetrics().horizontalAdvance(QString(characters, QLatin1Char('0'))));
        caption->setBuddy(edit);
        // Pairs fill each line left to right: with 2 columns, the fifth field (placed 4) lands in
        // row 2, grid columns 0 and 1.
        const int row = placed / columns;
        const int column = 2 * (placed % columns);
        grid->addWidget(caption, row, column);
        grid->addWidget(edit, row, column + 1);
        // The key views the field's own edit name, so those names must outlive this object; a
        // repeated name keeps only the later edit.
        edits_[field.edit] = edit;
        ++placed;
    }
}

void FieldEdits::Show(const std::vector<FieldValue>& values) {
    for (const auto& [name, edit] : edits_) {
        const auto found = std::find_if(values.begin(), values.end(), [&](const FieldValue& v) { return v.edit == name; });
        edit->setText(found == values.end() ? QString() : ControllerText(found->text));
        // Puts the cursor at the start so a long text shows its beginning.
        edit->setCursorPosition(0);
    }
}

QLineEdit* FieldEdits::edit(std::string_view name) const {
    const auto found = edits_.find(name);
    return found == edits_.end() ? nullptr : found->second;
}

QTableView* MakeGrid(TextGridModel& model, const char* objectName, const QString& readName, QWidget& parent) {
    auto* view = new QTableView(&parent);
    view->setObjectName(objectName);
    view->setAccessibleName(readName);
    view->setModel(&model);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    view->horizontalHeader()->setStretchLastSection(true);
    const int rowHeight = view->verticalHeader()->defaultSectionSize();
    // The header plus five default rows, with 4 pixels more.
    view->setMinimumHeight(view->horizontalHeader()->sizeHint().height() + kGridRowsInView * rowHeight + 4);
    return view;
}

}  // namespace vantrel
