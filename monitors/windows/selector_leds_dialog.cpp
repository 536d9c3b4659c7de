/*
 * Builds the modal Selector Leds dialog: a device list, a colour list and one list per selector
 * light, each read back as a list position. Ok copies every position into leds_ and accepts;
 * Cancel rejects and leaves leds_ as the last Ok stored it, so leds() reflects this dialog only
 * after an accepted run.
 */
#include "monitors/windows/selector_leds_dialog.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "session/windows/accessible_names.h"

namespace vantrel {
namespace {

constexpr int kSelectorDevices = 16;  // 0 to 15
// In the order of SelectorColour.
constexpr const char* kColourTexts[] = {"Green", "Red"};
// The list position is the digit the telegram carries.
constexpr const char* kLightTexts[] = {"0-Reset", "1-Steady", "2-Flash", ""};

// currentIndex is -1 when nothing is selected; that reads as position 0.
int Position(const QComboBox* list) { return std::max(0, list->currentIndex()); }

}  // namespace

TSelectorLedsForm::TSelectorLedsForm(UserPrompts&, QWidget* parent) : QDialog(parent) {
    setObjectName("TSelectorLedsForm");
    setWindowTitle("Selector Leds ");
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;

    deviceId_ = new QComboBox(this);
    deviceId_->setObjectName("ComboDeviceID");
    // The position equals the device number, 0 to 15, so Position(deviceId_) is the device itself.
    for (int device = 0; device < kSelectorDevices; ++device) deviceId_->addItem(QString::number(device));
    form->addRow("Device :", deviceId_);
    ledColor_ = new QComboBox(this);
    ledColor_->setObjectName("ComboLedColor");
    for (const char* colour : kColourTexts) ledColor_->addItem(QString::fromLatin1(colour));
    form->addRow("Color:", ledColor_);
    // Lists are named and labelled from 1, ComboBox1 to ComboBox8, while lights_ counts from 0.
    for (std::size_t light = 0; light < kSelectorLights; ++light) {
        auto* list = new QComboBox(this);
        list->setObjectName(QStringLiteral("ComboBox%1").arg(light + 1));
        // Each light list gets the same four entries, so its position is 0 to 3; the empty fourth
        // entry gives 3.
        for (const char* text : kLightTexts) list->addItem(QString::fromLatin1(text));
        form->addRow(QStringLiteral("Light %1:").arg(light + 1), list);
        lights_[light] = list;
    }
    layout->addLayout(form);

    auto* buttons = new QHBoxLayout;
    auto* ok = new QPushButton("Ok", this);
    ok->setObjectName("ButtonSendLeds");
    ok->setDefault(true);
    auto* cancel = new QPushButton("Cancel", this);
    cancel->setObjectName("ButtonCancel");
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    connect(ok, &QPushButton::clicked, this, &TSelectorLedsForm::ButtonSendLedsClick);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    ok->setAccessibleName("Send selector lights");
    NameControls(this);
}

void TSelectorLedsForm::ButtonSendLedsClick() {
    leds_.device = Position(deviceId_);
    // Any position other than 0 means red; with two entries only position 1 reaches it.
    leds_.colour = Position(ledColor_) == 0 ? SelectorColour::Green : SelectorColour::Red;
    for (std::size_t light = 0; light < kSelectorLights; ++light) leds_.lights[light] = Position(lights_[light]);
    accept();
}

}  // namespace vantrel
