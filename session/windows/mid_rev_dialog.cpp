/*
 * Builds the "Options" dialog that picks a MID revision and, depending on the request, a no-ack
 * flag or the multi-spindle data fields. Ask shows the controls for the variant, runs the dialog
 * modally through UserPrompts, then puts the dialog back into its default layout. The values live
 * in the controls, so they carry over between uses, and the accessors read them after Ask returns.
 */
#include "session/windows/mid_rev_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "session/windows/accessible_names.h"
#include "session/windows/request_dialogs.h"
#include "session/windows/user_prompts.h"

namespace vantrel {

// The list past "20" jumps to "998" and "999", so a combo-box index is not the revision, and
// revision() parses the entry's text instead.
QStringList RevisionItems() {
    QStringList items;
    for (int revision = 1; revision <= 20; ++revision) items << QString::number(revision);
    items << "998" << "999";
    return items;
}

TMIDRev::TMIDRev(UserPrompts& prompts, QWidget* parent) : QDialog(parent), prompts_(prompts) {
    setObjectName("TMIDRev");
    setWindowTitle("Options");
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    comboBox1_ = new QComboBox(this);
    comboBox1_->setObjectName("ComboBox1");
    comboBox1_->addItems(RevisionItems());
    noAckFlag_ = new QCheckBox(this);
    noAckFlag_->setObjectName("NoAckFlag");
    noAckLabel_ = new QLabel("No acknowledgment flag:", this);
    // The edit is preset to ten zeros and capped at ten characters.
    eDataNoSystem_ = new QLineEdit("0000000000", this);
    eDataNoSystem_->setObjectName("EDataNoSystem");
    eDataNoSystem_->setMaxLength(10);
    dataNoSystemLabel_ = new QLabel("Data No System :", this);
    cSendOnlyNewData_ = new QComboBox(this);
    cSendOnlyNewData_->setObjectName("CSendOnlyNewData");
    // The third entry is empty, so sendOnlyNewDataIndex reports 0 for "No", 1 for "Yes" and 2 for
    // the empty entry.
    cSendOnlyNewData_->addItems({"No", "Yes", ""});
    sendOnlyNewDataLabel_ = new QLabel("Send only new data :", this);
    form->addRow("MID revision :", comboBox1_);
    form->addRow(noAckLabel_, noAckFlag_);
    form->addRow(dataNoSystemLabel_, eDataNoSystem_);
    form->addRow(sendOnlyNewDataLabel_, cSendOnlyNewData_);
    layout->addLayout(form);
    QPushButton* ok = AddConfirmRow(this, layout, "Ok", "Ok", "Cancel", "Cancel");
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    // The dialog starts in the same default layout that Ask returns to.
    Restore();
    NameControls(this);
}

void TMIDRev::Show(Variant variant) {
    const bool noAckShown = variant == Variant::WithNoAck;
    const bool dataShown = variant == Variant::MultiSpindleResult;
    noAckFlag_->setVisible(noAckShown);
    noAckLabel_->setVisible(noAckShown);
    eDataNoSystem_->setVisible(dataShown);
    dataNoSystemLabel_->setVisible(dataShown);
    cSendOnlyNewData_->setVisible(dataShown);
    sendOnlyNewDataLabel_->setVisible(dataShown);
    // Only FirstRevision resets the revision; other variants keep the last choice, so "998" picked
    // earlier stays selected.
    if (variant == Variant::FirstRevision) comboBox1_->setCurrentIndex(0);
}

void TMIDRev::Restore() { Show(Variant::WithNoAck); }

bool TMIDRev::Ask(Variant variant) {
    Show(variant);
    // Any result other than Accepted, such as Cancel or closing the window, counts as declined.
    const bool accepted = prompts_.ExecDialog(this) == QDialog::Accepted;
    // The dialog is restored whatever the outcome, so each Ask starts from the WithNoAck
    // visibility before applying its own.
    Restore();
    return accepted;
}

// Parses the current text, so index 20 gives 998 rather than 21.
int TMIDRev::revision() const { return comboBox1_->currentText().toInt(); }
bool TMIDRev::noAck() const { return noAckFlag_->isChecked(); }
QString TMIDRev::dataNoSystem() const { return eDataNoSystem_->text(); }
int TMIDRev::sendOnlyNewDataIndex() const { return cSendOnlyNewData_->currentIndex(); }

}  // namespace vantrel
