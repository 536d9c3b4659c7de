/*
 * Builds a dialog that does not block, with one labelled "send" button per kSends entry. A click
 * only emits sendRequested with that entry's MID; the dialog sends nothing itself, so whoever
 * connects the signal must do the sending. Adding a row to kSends is enough to add a button.
 */
#include "monitors/windows/send_line_control_window.h"

#include <QFormLayout>
#include <QPushButton>

#include "session/windows/accessible_names.h"

namespace vantrel {
namespace {

struct LineControlSend {
    const char* label;
    const char* button;
    int mid;
};

constexpr LineControlSend kSends[] = {
    {"Line control start", "SendLineControlStart", 131},
    {"Line control alert 1", "SendLineControlAlert1", 132},
    {"Line control alert 2", "SendLineControlAlert2", 133},
};

}  // namespace

TSendLineCtrlForm::TSendLineCtrlForm(QWidget* parent) : QDialog(parent) {
    setObjectName("TSendLineCtrlForm");
    setWindowTitle("Send Line Control");
    setToolTip("MID = 131-133");
    setModal(false);
    auto* form = new QFormLayout(this);
    for (const LineControlSend& send : kSends) {
        auto* button = new QPushButton("send", this);
        button->setObjectName(QString::fromLatin1(send.button));
        // No button is the default: Enter must not send a telegram by itself.
        button->setAutoDefault(false);
        form->addRow(QString::fromLatin1(send.label), button);
        // The MID is captured by value per button, so each button keeps the number of its own
        // kSends entry.
        connect(button, &QPushButton::clicked, this, [this, mid = send.mid] { emit sendRequested(mid); });
    }
    // NameControls runs after all rows exist, so every button gets a name from its row label.
    NameControls(this);  // "Line control alert 1: send"
}

}  // namespace vantrel
