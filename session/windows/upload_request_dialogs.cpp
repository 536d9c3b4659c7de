/*
 * Builds two modal dialogs: one asks for a tightening id and, optionally, a header revision; the
 * other asks for a parameter set, picked from a list the caller passes in, and a histogram type.
 * Each dialog is built once in its constructor, and Ask refills or reshapes it before showing it
 * through UserPrompts, so the same instance can be asked again and again. The caller reads the
 * answers with the getters only after Ask returns true.
 */
#include "session/windows/upload_request_dialogs.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "session/windows/accessible_names.h"
#include "session/windows/user_prompts.h"

namespace vantrel {
namespace {

// Adds one button to the row and gives it an object name, which NameControls and lookups by name
// rely on.
QPushButton* Button(QDialog* dialog, QHBoxLayout* row, const char* name, const QString& caption) {
    auto* button = new QPushButton(caption, dialog);
    button->setObjectName(name);
    row->addWidget(button);
    return button;
}

// The result is reset to Rejected before each run, so a run that ends without accepting never
// reads back the Accepted of an earlier run.
int Asked(UserPrompts& prompts, QDialog* dialog) {
    dialog->setResult(QDialog::Rejected);
    return prompts.ExecDialog(dialog);
}

}  // namespace

ToldResForm::ToldResForm(UserPrompts& prompts, QWidget* parent) : QDialog(parent), prompts_(prompts) {
    setObjectName("ToldResForm");
    setWindowTitle("Select Tightening id");
    auto* layout = new QVBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    auto* form = new QFormLayout;
    id_ = new QLineEdit(this);
    id_->setObjectName("id");
    comboBox1_ = new QComboBox(this);
    comboBox1_->setObjectName("ComboBox1");
    // List position 0 stands for revision 1, so the six entries give revisions 1 to 6.
    comboBox1_->addItems({"1", "2", "3", "4", "5", "6"});
    revisionLabel_ = new QLabel("MID revision :", this);
    form->addRow("Select Id:", id_);
    form->addRow(revisionLabel_, comboBox1_);
    layout->addLayout(form);
    auto* row = new QHBoxLayout;
    row->addStretch();
    // "Cancel" comes first on this dialog.
    QPushButton* cancel = Button(this, row, "Button1", "Cancel");
    QPushButton* ok = Button(this, row, "Button2", "Ok");
    ok->setDefault(true);
    layout->addLayout(row);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    NameControls(this);
}

bool ToldResForm::Ask(bool revisionShown) {
    // Ask(false) hides and disables the revision list; revision() then still reports whatever
    // position the list was left at.
    revisionLabel_->setVisible(revisionShown);
    comboBox1_->setVisible(revisionShown);
    comboBox1_->setEnabled(revisionShown);
    id_->setFocus();
    return Asked(prompts_, this) == QDialog::Accepted;
}

QString ToldResForm::idText() const { return id_->text(); }

unsigned ToldResForm::tighteningId() const {
    bool ok = false;
    // Leading and trailing spaces are ignored, so " 42 " gives 42; an empty text, "-1" or "abc"
    // fails the conversion and gives 0.
    const unsigned value = id_->text().trimmed().toUInt(&ok);
    return ok ? value : 0;
}

int ToldResForm::revision() const { return comboBox1_->currentIndex() + 1; }

ThistoReqForm::ThistoReqForm(UserPrompts& prompts, QWidget* parent) : QDialog(parent), prompts_(prompts) {
    setObjectName("ThistoReqForm");
    setWindowTitle("Histogram Request");
    auto* layout = new QVBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    auto* form = new QFormLayout;
    psetId_ = new QComboBox(this);
    psetId_->setObjectName("psetId");
    psetId_->setMinimumWidth(120);
    histoType_ = new QComboBox(this);
    histoType_->setObjectName("histoType");
    // typeIndex() returns a position in this list: 0 for "Torque" up to 5 for "Rundown Angle".
    histoType_->addItems({"Torque", "Angle", "Current", "PVT", "Self Tap", "Rundown Angle"});
    form->addRow("Pset Id :", psetId_);
    form->addRow("Histogram type :", histoType_);
    layout->addLayout(form);
    auto* row = new QHBoxLayout;
    row->addStretch();
    QPushButton* ok = Button(this, row, "Ok", "Ok");
    ok->setDefault(true);
    QPushButton* cancel = Button(this, row, "Cancel", "Cancel");
    layout->addLayout(row);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    NameControls(this);
}

bool ThistoReqForm::Ask(const std::vector<int>& psets) {
    // The list is rebuilt on every Ask, so sets from a previous upload do not linger.
    psetId_->clear();
    for (const int pset : psets) psetId_->addItem(QString::number(pset));
    // With no sets nothing is selected, the current text is empty and pset() returns 0.
    psetId_->setCurrentIndex(psets.empty() ? -1 : 0);
    return Asked(prompts_, this) == QDialog::Accepted;
}

int ThistoReqForm::pset() const { return psetId_->currentText().toInt(); }
int ThistoReqForm::typeIndex() const { return histoType_->currentIndex(); }

}  // namespace vantrel
