/*
 * Builds a dialog with a text field for the data, a field for the offset and a check box that asks
 * for the offset to be sent. OK accepts and Cancel rejects; entry reads all three back as a
 * UserDataEntry. The widgets live as long as the dialog, so text entered stays there for the next
 * showing.
 */
#include "monitors/windows/user_data_dialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace vantrel {

TUserDataForm::TUserDataForm(QWidget* parent) : QDialog(parent) {
    setObjectName("TUserDataForm");
    setWindowTitle("User Data Download");
    auto* layout = new QVBoxLayout(this);
    auto* group = new QGroupBox("Data input", this);
    auto* form = new QFormLayout(group);
    data_ = new QLineEdit(group);
    data_->setObjectName("Userdata");
    // The edit refuses characters past kUserDataCharacters, so the data string can never be
    // longer.
    data_->setMaxLength(static_cast<int>(kUserDataCharacters));
    data_->setMinimumWidth(320);
    data_->setAccessibleName("String of data");
    form->addRow("String of data:", data_);
    auto* offsetLabel = new QLabel("String of offset:", group);
    offsetLabel->setToolTip("Three characters 000-099");
    offset_ = new QLineEdit(group);
    offset_->setObjectName("Offset");
    offset_->setToolTip("Offset for MID 245");
    // The placeholder shows only while the field is empty; entry then returns an empty offset, not
    // "000".
    offset_->setPlaceholderText("000");
    offset_->setAccessibleName("String of offset");
    offset_->setAccessibleDescription("Three characters 000-099");
    form->addRow(offsetLabel, offset_);
    // The check box decides whether the offset is used at all. The offset text is read back
    // whether or not it is checked.
    offsetUse_ = new QCheckBox("OffsetUse", group);
    offsetUse_->setObjectName("OffsetUse");
    offsetUse_->setAccessibleName("Send the offset (MID 0245)");
    form->addRow(offsetUse_);
    layout->addWidget(group);

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* ok = buttons->addButton("OK", QDialogButtonBox::AcceptRole);
    ok->setObjectName("OKButton");
    ok->setDefault(true);
    QPushButton* cancel = buttons->addButton("Cancel", QDialogButtonBox::RejectRole);
    cancel->setObjectName("CancelButton");
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}

UserDataEntry TUserDataForm::entry() const {
    // The values are read as they stand, whether the dialog was accepted or rejected.
    return UserDataEntry{data_->text().toStdString(), offset_->text().toStdString(), offsetUse_->isChecked()};
}

}  // namespace vantrel
