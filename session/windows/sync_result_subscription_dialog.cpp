/*
 * Builds a small form with a Sync Result Id entry and a "New results only" check box. The caller
 * reads both back as plain values once the dialog has been accepted. Only the Ok button is
 * connected to accept here.
 */
#include "session/windows/sync_result_subscription_dialog.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "session/windows/accessible_names.h"
#include "session/windows/request_dialogs.h"

namespace vantrel {

TSyncResultSubscription::TSyncResultSubscription(UserPrompts&, QWidget* parent) : QDialog(parent) {
    setObjectName("TSyncResultSubscription");
    setWindowTitle("Sync Result Subscription");
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    eSyncResultId_ = new QLineEdit(this);
    eSyncResultId_->setObjectName("ESyncResultId");
    // Ten characters is the most the entry takes.
    eSyncResultId_->setMaxLength(10);
    form->addRow("Sync Result Id:", eSyncResultId_);
    layout->addLayout(form);
    newResOnly_ = new QCheckBox("New results only", this);
    newResOnly_->setObjectName("NewResOnly");
    layout->addWidget(newResOnly_);
    QPushButton* ok = AddConfirmRow(this, layout, "Ok", "Ok", "Cancel", "Cancel");
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    NameControls(this);
}

int TSyncResultSubscription::syncResultId() const {
    bool number = false;
    // The text is trimmed first. toInt's flag is false for empty text, for text such as "12a" and
    // for numbers too large for an int, so each of these gives 0, the same as a typed 0.
    const int value = eSyncResultId_->text().trimmed().toInt(&number);
    return number ? value : 0;
}

bool TSyncResultSubscription::newResultsOnly() const { return newResOnly_->isChecked(); }

}  // namespace vantrel
