/*
 * Builds a dialog with one selectable label for a tool tag id and an OK button that accepts. The
 * caller writes the id with Fill before showing the dialog and can read it back with tagId. The
 * dialog does not decode anything itself.
 */
#include "monitors/windows/tag_data_window.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace vantrel {

TtagForm::TtagForm(UserPrompts&, QWidget* parent) : QDialog(parent) {
    setObjectName("TtagForm");
    setWindowTitle("Tag Data");
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    tagId_ = new QLabel(this);
    tagId_->setObjectName("TagId");
    tagId_->setAccessibleName("Tool Tag ID");
    tagId_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    // The minimum width keeps a long tag id readable in the dialog.
    tagId_->setMinimumWidth(140);
    form->addRow("Tool Tag ID:", tagId_);
    layout->addLayout(form);
    auto* ok = new QPushButton("OK", this);
    ok->setObjectName("BTagOK");
    ok->setDefault(true);
    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(ok, QDialogButtonBox::AcceptRole);
    // OK is the only button, so accepting is the only way out apart from closing the window.
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    layout->addWidget(buttons);
}

// Fill replaces the label text as given, including with an empty string.
void TtagForm::Fill(const QString& tagId) { tagId_->setText(tagId); }

QString TtagForm::tagId() const { return tagId_->text(); }

}  // namespace vantrel
