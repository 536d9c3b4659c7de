/*
 * Builds the modal "Set Primary Tool Request" dialog with a single edit for the tool, preset to
 * "00". The caller reads primaryTool() after the dialog is accepted.
 */
#include "session/windows/primary_tool_dialog.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "session/windows/accessible_names.h"
#include "session/windows/request_dialogs.h"

namespace vantrel {

TSetPrimaryToolRequestForm::TSetPrimaryToolRequestForm(UserPrompts&, QWidget* parent) : QDialog(parent) {
    setObjectName("TSetPrimaryToolRequestForm");
    setWindowTitle("Set Primary Tool Request");
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    primaryToolData_ = NamedEdit(this, "PrimaryToolData", "00", 3);
    primaryToolData_->setFixedWidth(60);
    form->addRow("Primary tool:", primaryToolData_);
    layout->addLayout(form);
    // Only Ok is connected to accept; closing the dialog any other way, such as with Escape,
    // rejects it.
    QPushButton* ok = AddConfirmRow(this, layout, "Ok");
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    NameControls(this);
}

// Returns the text as typed; it is not checked as a number here.
QString TSetPrimaryToolRequestForm::primaryTool() const { return primaryToolData_->text(); }

}  // namespace vantrel
