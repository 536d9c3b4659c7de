/*
 * Builds the Pairing Handling window over a PairingHistory and renders its current indication, the
 * answer to the last pairing command and the status events. The window keeps no pairing data of
 * its own: the check boxes write their choice into the history and rewrite their own captions,
 * Reset List clears the history, and Render reads everything back, so it must run whenever the
 * history changes.
 */
#include "monitors/windows/pairing_window.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "monitors/pairing.h"
#include "session/windows/screen_fit.h"

namespace vantrel {
namespace {

// Converted from the view's pointer and length, since a string_view need not end in a null
// character.
QString Text(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QLabel* Heading(QWidget* parent, const char* name, const char* text) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    return label;
}

// A sunken, centred, selectable text panel; the heading becomes its buddy, so the heading's
// mnemonic moves focus to the panel.
QLabel* Panel(QWidget* parent, const char* name, const char* accessibleName, QLabel* heading) {
    auto* panel = new QLabel(parent);
    panel->setObjectName(name);
    panel->setAccessibleName(accessibleName);
    panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    panel->setAlignment(Qt::AlignCenter);
    panel->setMinimumWidth(220);
    panel->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    heading->setBuddy(panel);
    return panel;
}

}  // namespace

TPairingStat::TPairingStat(PairingHistory& history, QWidget* parent)
    : QWidget(parent, Qt::Window), history_(history) {
    setObjectName("TPairingStat");
    setWindowTitle("Pairing Handling");
    auto* layout = new QVBoxLayout(this);
    auto* panels = new QGridLayout;
    QLabel* statusHeading = Heading(this, "CurrenstStatus", "Current Status");
    indication_ = Panel(this, "PairStatusIndication", "Current Status", statusHeading);
    QLabel* answerHeading = Heading(this, "ErrorCode", "Command Acceptance");
    answer_ = Panel(this, "Error", "Command Acceptance", answerHeading);
    panels->addWidget(statusHeading, 0, 0);
    panels->addWidget(indication_, 1, 0);
    panels->addWidget(answerHeading, 0, 1);
    panels->addWidget(answer_, 1, 1);
    layout->addLayout(panels);

    QLabel* listHeading = Heading(this, "StatusEventsList", "Status Events List");
    events_ = new QListWidget(this);
    events_->setObjectName("StatusEvents");
    events_->setAccessibleName("Status Events List");
    events_->setMinimumHeight(160);
    listHeading->setBuddy(events_);
    layout->addWidget(listHeading);
    layout->addWidget(events_, 1);

    auto* options = new QHBoxLayout;
    eventChanges_ = new QCheckBox(Text(kEventChangesCaptionAtStart), this);
    eventChanges_->setObjectName("EventsChanges");
    eventChanges_->setAccessibleName("Record only changes of the pairing status");
    timeStamp_ = new QCheckBox("No Time Stamp", this);
    timeStamp_->setObjectName("TimeStamp");
    timeStamp_->setAccessibleName("Record the time of each pairing status");
    // Initial states come from the history, so a window made later matches choices made before it
    // existed.
    eventChanges_->setChecked(history_.eventChangesOnly());
    timeStamp_->setChecked(history_.timeStamps());
    // clicked is emitted only on user action, not by setChecked, so the initial setChecked calls
    // above write nothing back to the history.
    connect(eventChanges_, &QCheckBox::clicked, this, [this](bool checked) {
        history_.SetEventChangesOnly(checked);
        eventChanges_->setText(Text(EventChangesCaption(checked)));
    });
    connect(timeStamp_, &QCheckBox::clicked, this, [this](bool checked) {
        history_.SetTimeStamps(checked);
        timeStamp_->setText(Text(TimeStampCaption(checked)));
    });
    options->addWidget(eventChanges_);
    options->addWidget(timeStamp_);
    options->addStretch();
    layout->addLayout(options);

    auto* buttons = new QHBoxLayout;
    auto* reset = new QPushButton("Reset List", this);
    reset->setObjectName("ResetList");
    reset->setAccessibleName("Reset Status Events List");
    // The history is cleared first; Render then finds fewer stored events than listed items and
    // empties the list.
    connect(reset, &QPushButton::clicked, this, [this] {
        history_.ResetList();
        Render();
    });
    auto* close = new QPushButton("Close", this);
    close->setObjectName("CloseButton");
    close->setAccessibleName("Close Pairing Handling");
    // Close only hides; the window and the history stay for the next show.
    connect(close, &QPushButton::clicked, this, &QWidget::hide);
    buttons->addWidget(reset);
    buttons->addStretch();
    buttons->addWidget(close);
    layout->addLayout(buttons);
    // Fills the panels and the list with whatever the history already holds.
    Render();
}

void TPairingStat::Render() {
    indication_->setText(QString::fromStdString(history_.indication()));
    answer_->setText(QString::fromStdString(history_.answer()));
    const std::vector<std::string>& events = history_.events();
    // The history only grows between resets: add what is new, keeping the scroll position.
    if (static_cast<std::size_t>(events_->count()) > events.size()) events_->clear();
    // Appends from the current item count: with 5 listed and 7 stored, events 5 and 6 are added.
    for (std::size_t k = static_cast<std::size_t>(events_->count()); k < events.size(); ++k)
        events_->addItem(QString::fromStdString(events[k]));
}

void TPairingStat::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    KeepOnScreen(*this);
}

}  // namespace vantrel
