/*
 * Builds a one-field dialog whose Send button accepts only text within kMaxIdentifierLength;
 * callers read identifier() after an accepted exec.
 */
#include "session/windows/identifier_dialog.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "session/windows/accessible_names.h"
#include "session/windows/request_dialogs.h"
#include "session/windows/user_prompts.h"

namespace vantrel {

TsendIdent::TsendIdent(UserPrompts& prompts, QWidget* parent) : QDialog(parent), prompts_(prompts) {
    setObjectName("TsendIdent");
    setWindowTitle("Send Identifier");
    auto* layout = new QVBoxLayout(this);
    auto* label = new QLabel("Identifier (Max 1-100 characters):", this);
    layout->addWidget(label);
    identifier_ = NamedEdit(this, "Identifier");
    label->setBuddy(identifier_);
    identifier_->setMinimumWidth(360);
    layout->addWidget(identifier_);
    QPushButton* send = AddConfirmRow(this, layout, "Send", "Send");
    // Enter reaches "Send" as the default button.
    connect(send, &QPushButton::clicked, this, &TsendIdent::SendClick);
    NameControls(this);
}

void TsendIdent::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    identifier_->setFocus();
    // Each showing starts with the previous text selected, so typing replaces it.
    identifier_->selectAll();
}

void TsendIdent::SendClick() {
    // Only the upper bound is checked: 101 characters gives an error and keeps the dialog open,
    // while an empty text is accepted.
    if (identifier_->text().size() > kMaxIdentifierLength) {
        prompts_.ErrorBox(this, "Invalid identifier");
        return;
    }
    accept();
}

QString TsendIdent::identifier() const { return identifier_->text(); }

}  // namespace vantrel
