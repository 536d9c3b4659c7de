/*
 * Builds a modal dialog with one list per externally controlled relay, all in a scroll area. Each
 * list holds the four positions from kRelayPositionTexts and starts at "Off". Execute emits
 * executeRequested with the index of every list and leaves the dialog open, so the same or changed
 * positions can be sent again.
 */
#include "monitors/windows/set_relay_dialog.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "session/windows/accessible_names.h"
#include "session/windows/fitting_scroll_area.h"

namespace vantrel {
namespace {

// The list position is the digit the telegram carries.
constexpr const char* kRelayPositionTexts[] = {"Off", "On", "Flash", "Do not care"};

}  // namespace

TSetRelayForm::TSetRelayForm(UserPrompts&, QWidget* parent) : QDialog(parent) {
    setObjectName("TSetRelayForm");
    setWindowTitle("Set External Controlled Relays ");
    setModal(true);

    auto* content = new QWidget;
    auto* form = new QFormLayout(content);
    for (std::size_t relay = 0; relay < kControlledRelays; ++relay) {
        auto* list = new QComboBox(content);
        // Names run from ComboBox1 to ComboBox10, matching the relay numbers in the row labels.
        list->setObjectName(QStringLiteral("ComboBox%1").arg(relay + 1));
        for (const char* text : kRelayPositionTexts) list->addItem(QString::fromLatin1(text));
        list->setCurrentIndex(0);
        form->addRow(QStringLiteral("External controlled relay %1").arg(relay + 1), list);
        lists_[relay] = list;
    }

    auto* layout = new QVBoxLayout(this);
    // Stretch factor 1 gives the scroll area the spare height, while the buttons keep their own.
    layout->addWidget(new FittingScrollArea(content, "Relay positions", this), 1);
    auto* buttons = new QHBoxLayout;
    auto* execute = new QPushButton("Execute", this);
    execute->setObjectName("Execute");
    execute->setDefault(true);
    auto* cancel = new QPushButton("Cancel", this);
    cancel->setObjectName("Cancel");
    buttons->addStretch();
    buttons->addWidget(execute);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    connect(execute, &QPushButton::clicked, this, &TSetRelayForm::ExecuteClick);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    // This name is set before NameControls runs over the dialog.
    execute->setAccessibleName("Execute relay settings");
    NameControls(this);
}

RelayPositions TSetRelayForm::positions() const {
    RelayPositions positions{};
    for (std::size_t relay = 0; relay < kControlledRelays; ++relay)
        positions[relay] = std::max(0, lists_[relay]->currentIndex());
    return positions;
}

void TSetRelayForm::ExecuteClick() { emit executeRequested(positions()); }

}  // namespace vantrel
