/*
 * Builds the bolt window once: a field panel and three grid models that ShowSlot fills by asking
 * the store for a page through PageOfSlot and copying in its caption, field values, rows and
 * button states. Previous and Next step from shownSlot_, and Update jumps to slot 0, each through
 * ShowSlot, so the page rather than the caller decides which slot ends up shown.
 */
#include "results/windows/bolt_result_window.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include "results/windows/controller_text.h"
#include "results/windows/multi_spindle_view_parts.h"
#include "results/windows/text_grid_model.h"
#include "session/windows/accessible_names.h"
#include "session/windows/fitting_scroll_area.h"
#include "session/windows/screen_fit.h"

namespace vantrel {
namespace {

constexpr int kFieldColumns = 3;

// The object name identifies the button; the read name is what assistive tools announce, and it
// differs from the caption.
QPushButton* Button(const char* name, const char* caption, const char* readName, QWidget& parent) {
    auto* button = new QPushButton(caption, &parent);
    button->setObjectName(name);
    button->setAccessibleName(readName);
    return button;
}

QGroupBox* GridBox(const char* title, TextGridModel& model, const char* name, const char* readName, QWidget& parent) {
    auto* box = new QGroupBox(title, &parent);
    auto* layout = new QVBoxLayout(box);
    layout->addWidget(MakeGrid(model, name, readName, *box));
    return box;
}

}  // namespace

// The three grid models take this window as their parent, so Qt deletes them with it; fields_ is
// held by its own pointer.
TMXResultBoltForm::TMXResultBoltForm(const BoltStore& store, QWidget* parent)
    : QWidget(parent, Qt::Window),
      store_(store),
      results_(new TextGridModel(BoltResultColumns(), this)),
      steps_(new TextGridModel(BoltStepColumns(), this)),
      values_(new TextGridModel(BoltValueColumns(), this)) {
    setObjectName("TMXResultBoltForm");
    setWindowTitle("Last Multrax tightening result Bolt data");
    auto* content = new QWidget;
    auto* grid = new QGridLayout(content);
    auto* boltBox = new QGroupBox("Bolt", content);
    auto* boltLayout = new QVBoxLayout(boltBox);
    // The bolt fields are laid out three columns across.
    fields_ = std::make_unique<FieldEdits>(BoltFields(), kFieldColumns, *boltBox);
    boltLayout->addWidget(fields_->widget());
    grid->addWidget(boltBox, 0, 0, 1, 2);
    grid->addWidget(GridBox("Bolt results", *results_, "Boltgrid", "Bolt results", *content), 1, 0);
    grid->addWidget(GridBox("Step results", *steps_, "Stepgrid", "Bolt step results", *content), 1, 1);
    grid->addWidget(GridBox("Special values", *values_, "valuegrid", "Bolt special values", *content), 2, 0, 1, 2);

    // Made after the content, so that Tab reaches them in reading order.
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new FittingScrollArea(content, "Bolt data", this), 1);
    auto* buttons = new QHBoxLayout;
    previous_ = Button("Bprevious", "Previous", "Previous bolt", *this);
    next_ = Button("Bnext", "Next", "Next bolt", *this);
    auto* update = Button("BUpdate", "Update", "First bolt", *this);
    buttons->addWidget(previous_);
    buttons->addWidget(next_);
    buttons->addWidget(update);
    buttons->addStretch();
    // Stepping starts from the slot last shown, which ShowSlot has already kept within the store.
    connect(previous_, &QPushButton::clicked, this, [this] { ShowSlot(NeighbourSlot(shownSlot_, -1)); });
    connect(next_, &QPushButton::clicked, this, [this] { ShowSlot(NeighbourSlot(shownSlot_, 1)); });
    connect(update, &QPushButton::clicked, this, [this] { ShowSlot(0); });

    layout->addLayout(buttons);
    NameControls(this, NameContext::GroupAndLabel);
    // All of it where the screen has room; KeepOnScreen shrinks it where not.
    resize(sizeHint());
}

// Defined here, where FieldEdits is complete, because the header only forward-declares it and
// unique_ptr needs the full type to delete it.
TMXResultBoltForm::~TMXResultBoltForm() = default;

void TMXResultBoltForm::ShowSlot(int slot) {
    BoltPage page = PageOfSlot(store_, slot);
    // The page's slot, not the requested one, is stored, so Refresh and the buttons work from a
    // slot that exists.
    shownSlot_ = page.slot;
    setWindowTitle(ControllerText(page.caption));
    fields_->Show(page.bolt.fields);
    results_->SetRows(std::move(page.bolt.results));
    steps_->SetRows(std::move(page.bolt.steps));
    values_->SetRows(std::move(page.bolt.values));
    previous_->setEnabled(page.previousEnabled);
    next_->setEnabled(page.nextEnabled);
}

void TMXResultBoltForm::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    KeepOnScreen(*this);
}

}  // namespace vantrel
