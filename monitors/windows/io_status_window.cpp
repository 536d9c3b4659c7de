/*
 * Builds the modal IO status dialog: a two-column radio group choosing one of the sixteen devices,
 * and two groups of eight lamps for relays and digital inputs, all inside a scroll area. ShowLamps
 * paints both lamp groups from an IoStatusLamps value, with grey for unknown. Read checks that a
 * device is chosen and emits readRequested with its number, leaving the request and its answer to
 * whatever is connected.
 */
#include "monitors/windows/io_status_window.h"

#include <QButtonGroup>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "monitors/windows/lamp_colours.h"
#include "session/windows/accessible_names.h"
#include "session/windows/fitting_scroll_area.h"
#include "session/windows/indicator.h"
#include "session/windows/user_prompts.h"

namespace vantrel {
namespace {

constexpr int kDeviceRows = 8;  // two columns of devices

QColor ColourOf(IoLamp lamp) {
    switch (lamp) {
        case IoLamp::On: return LampQColor(InputShapeColour(true));
        case IoLamp::Off: return LampQColor(InputShapeColour(false));
        case IoLamp::Unknown: return IoErrorGrey();
    }
    // Reached only for a value outside the three enumerators, which falls back to white.
    return LampQColor(LampColour::White);
}

void Paint(const std::array<Indicator*, kEightLamps>& indicators, const std::array<IoLamp, kEightLamps>& lamps) {
    for (std::size_t k = 0; k < kEightLamps; ++k) indicators[k]->SetColor(ColourOf(lamps[k]));
}

}  // namespace

TIOForm::TIOForm(UserPrompts& prompts, QWidget* parent) : QDialog(parent), prompts_(prompts) {
    setObjectName("TIOForm");
    setWindowTitle("IO status");
    setModal(true);

    auto* content = new QWidget;
    auto* groups = new QHBoxLayout(content);
    groups->addWidget(BuildDeviceGroup());
    groups->addWidget(BuildLampGroup("Relay Status", "%1. Relay %1", "RelayStatus", relayStatus_));
    groups->addWidget(BuildLampGroup("DigIn Status", "%1. DigIn %1", "DigInStatus", digInStatus_));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new FittingScrollArea(content, "I/O device and its status", this), 1);
    auto* buttons = new QHBoxLayout;
    auto* read = new QPushButton("Read", this);
    read->setObjectName("Read");
    read->setDefault(true);
    auto* cancel = new QPushButton("Cancel", this);
    cancel->setObjectName("Cancel");
    buttons->addStretch();
    buttons->addWidget(read);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    connect(read, &QPushButton::clicked, this, &TIOForm::ReadClick);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    // Value-initialised lamps are all Off, so every indicator is painted as off before any report.
    ShowLamps(IoStatusLamps{});
    read->setAccessibleName("Read IO status");
    // The button's accessible name is set before NameControls runs.
    NameControls(this, NameContext::GroupAndLabel);
}

QWidget* TIOForm::BuildDeviceGroup() {
    auto* group = new QGroupBox("IO Device ID", this);
    group->setObjectName("IOID");
    auto* grid = new QGridLayout(group);
    ioid_ = new QButtonGroup(group);
    for (int device = 0; device < kIoDeviceCount; ++device) {
        auto* entry = new QRadioButton(QString::fromStdString(IoDeviceEntry(device)), group);
        // The button id is the device number, which device() reads back through checkedId.
        ioid_->addButton(entry, device);
        // Devices 0 to 7 fill the first column and 8 to 15 the second; for example, device 10 goes
        // to row 2, column 1.
        grid->addWidget(entry, device % kDeviceRows, device / kDeviceRows);
    }
    return group;
}

QWidget* TIOForm::BuildLampGroup(const char* title, const char* labelFormat, const char* namePrefix,
                                 std::array<Indicator*, kEightLamps>& lamps) {
    auto* group = new QGroupBox(title, this);
    auto* form = new QFormLayout(group);
    for (std::size_t k = 0; k < kEightLamps; ++k) {
        const int number = static_cast<int>(k) + 1;
        lamps[k] = new Indicator(group);
        // The object names run from prefix1 to prefix8, for example RelayStatus1.
        lamps[k]->setObjectName(QString::fromLatin1(namePrefix) + QString::number(number));
        // arg fills every %1, so "%1. Relay %1" gives "3. Relay 3" for k = 2.
        form->addRow(QString::fromLatin1(labelFormat).arg(number), lamps[k]);
    }
    return group;
}

void TIOForm::ShowLamps(const IoStatusLamps& lamps) {
    Paint(relayStatus_, lamps.relays);
    Paint(digInStatus_, lamps.digins);
}

std::optional<int> TIOForm::device() const {
    const int chosen = ioid_->checkedId();
    // checkedId is -1 while no button is checked, and that becomes no value.
    if (chosen < 0) return std::nullopt;
    return chosen;
}

void TIOForm::ReadClick() {
    const std::optional<int> chosen = device();
    if (!chosen) {
        // Without a choice the user gets an error box and no request is sent.
        prompts_.ErrorBox(this, "No IO Device selected");
        return;
    }
    emit readRequested(*chosen);
}

}  // namespace vantrel
