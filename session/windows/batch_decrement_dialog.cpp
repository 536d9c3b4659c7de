/*
 * Builds the Batch Decrement dialog from two named edits and a confirm row, and reads the edits
 * back as integers when the caller asks. OK only accepts, without checking the values.
 */
#include "session/windows/batch_decrement_dialog.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "session/windows/accessible_names.h"
#include "session/windows/request_dialogs.h"

namespace vantrel {

TBatchDec::TBatchDec(UserPrompts&, QWidget* parent) : QDialog(parent) {
    setObjectName("TBatchDec");
    setWindowTitle("Batch Decrement");
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    channelId_ = NamedEdit(this, "channelId");
    psetId_ = NamedEdit(this, "psetId");
    form->addRow("channelId:", channelId_);
    form->addRow("psetId:", psetId_);
    layout->addLayout(form);
    QPushButton* ok = AddConfirmRow(this, layout);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    // Naming comes after the form is added to the dialog's layout, because NameControl finds each
    // edit's label through a form layout whose parent is the dialog.
    NameControls(this);
}

int TBatchDec::channelId() const { return NumberOrZero(channelId_->text()); }
int TBatchDec::psetId() const { return NumberOrZero(psetId_->text()); }

}  // namespace vantrel
