/*
 * Holds the entry table and the dialog for generic subscriptions and unsubscriptions. One dialog
 * serves both: PrepareSubscribe or PrepareUnsubscribe relabels it and shows or hides the rows that
 * only a subscription uses, and the last of them called decides what it shows. Picking an entry
 * fills the MID field and, for entries that carry a kind, remembers that kind. The caller reads
 * the fields through the accessors once the dialog is accepted.
 */
#include "session/windows/generic_subscription_dialog.h"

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

#include "session/windows/mid_rev_dialog.h"

namespace vantrel {
namespace {

// Entries with kind -1 only set the MID. The MID 0900 and 1201 entries carry kinds 0 to 4, so
// several share one MID and are told apart by kind. MIDs 0221 and 2501 also appear more than once,
// with kind -1.
constexpr GenericSubscriptionEntry kEntries[] = {
    {"StaticResults MID 0061", "0061", -1},
    {"AlarmEvent MID 0071", "0071", -1},
    {"ExtDigin MID 0221", "0221", -1},
    {"MultiId MID 0152", "0152", -1},
    {"MX Res MID 0106", "0106", -1},
    {"User Data MID 0242", "0242", -1},
    {"Line Ctrl MID 0134", "0134", -1},
    {"Sync Res MID 0101", "0101", -1},
    {"Disabled VL MID 0421", "0421", -1},
    {"A/M Mode MID 0400", "0400", -1},
    {"VIN Identifier MID 0052", "0052", -1},
    {"Selected Job Info MID 0035", "0035", -1},
    {"Sync Info MID 0091", "0091", -1},
    {"Relay Handling MID 0217", "0217", -1},
    {"Selected Pset MID 0015", "0015", -1},
    {"Selector MID 0251", "0251", -1},
    {"Digin Handling MID 0221", "0221", -1},
    {"Tool Tag MID 0262", "0262", -1},
    {"Tool Lock at Pset done MID 0023", "0023", -1},
    {"VarResultTracesLatest MID 0900", "0900", 0},
    {"VarResultTracesFromId MID 0900", "0900", 1},
    {"VarResultTracesFromTime MID 0900", "0900", 2},
    {"VarResultTracesSnapId MID 0900", "0900", 3},
    {"VarlResulTracestSnapTime  MID 0900", "0900", 4},
    {"VarResultTraces Plot MID 0901", "0901", -1},
    {"VarOverallResultLatest MID 1201", "1201", 0},
    {"VarOverallResultFromId MID 1201", "1201", 1},
    {"VarOverallResultFromTime MID 1201", "1201", 2},
    {"VarOverallResultSnapId MID 1201", "1201", 3},
    {"VarOverallResultSnapTime MID 1201", "1201", 4},
    {"VarObjectResult MID 1202", "1202", -1},
    {"RadioToolTightData MID 0700", "0700", -1},
    {"VarPsetData MID 2501", "2501", -1},
    {"VarMsetData MID 2501", "2501", -1},
    {"VarJobData MID 2501", "2501", -1},
};

QComboBox* RevisionList(const char* name, QWidget* parent) {
    auto* list = new QComboBox(parent);
    list->setObjectName(name);
    list->addItems(RevisionItems());
    return list;
}

}  // namespace

std::span<const GenericSubscriptionEntry> GenericSubscriptionEntries() { return kEntries; }

TgenericSubForm::TgenericSubForm(UserPrompts&, QWidget* parent) : QDialog(parent) {
    setObjectName("TgenericSubForm");
    setWindowTitle("Generic Subscription");
    auto* layout = new QVBoxLayout(this);
    // Kept in form_ so that ShowSubscriptionFields can hide rows later; WrapAllRows puts each
    // label above its field.
    auto* form = form_ = new QFormLayout;
    form->setRowWrapPolicy(QFormLayout::WrapAllRows);

    subscribeMid_ = new QComboBox(this);
    subscribeMid_->setObjectName("SubscribeMid");
    for (const GenericSubscriptionEntry& entry : kEntries) subscribeMid_->addItem(entry.text);
    subscribeMid_->setCurrentIndex(-1);
    // The 35 entries scroll past twenty visible rows.
    subscribeMid_->setMaxVisibleItems(20);
    form->addRow("Select  MID, application event data subscribed for:", subscribeMid_);

    // The labels kept as members are the ones the Prepare methods rewrite.
    midLabel_ = new QLabel("Selected MID subscribed for:", this);
    mid_ = new QLineEdit(this);
    mid_->setObjectName("MID");
    form->addRow(midLabel_, mid_);

    wantedRevisionLabel_ = new QLabel("Wanted Revision of Subscribed MID:", this);
    wantedRevision_ = RevisionList("wantedRevision", this);
    form->addRow(wantedRevisionLabel_, wantedRevision_);

    extraData_ = new QLineEdit(this);
    extraData_->setObjectName("ExtraData");
    form->addRow("Subscribed MID Extra data sent in message:", extraData_);

    subMidRevLabel_ = new QLabel("Revison of subscription MID:", this);
    subMidRev_ = RevisionList("subMidRev", this);
    form->addRow(subMidRevLabel_, subMidRev_);

    noAckLabel_ = new QLabel("No acknowledgment flag:", this);
    noAckFlag_ = new QCheckBox(this);
    noAckFlag_->setObjectName("NoAckFlag");
    // No-ack sits in a layout of its own, kept in noAckRow_ so that the whole row, label included,
    // can be hidden.
    auto* noAckRow = noAckRow_ = new QHBoxLayout;
    noAckLabel_->setBuddy(noAckFlag_);
    noAckRow->addWidget(noAckLabel_);
    noAckRow->addWidget(noAckFlag_);
    noAckRow->addStretch();
    form->addRow(noAckRow);
    layout->addLayout(form);

    QPushButton* ok = AddConfirmRow(this, layout, "Ok", "Ok", "Cancel", "Cancel");

    // activated fires only for a user's choice, not for setCurrentIndex, so the initial -1 selects
    // nothing.
    connect(subscribeMid_, &QComboBox::activated, this, &TgenericSubForm::SubscribeMidSelect);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    setMinimumWidth(360);
    NameControls(this);
}

void TgenericSubForm::PrepareSubscribe() {
    setWindowTitle("Generic Subscribe");
    subMidRevLabel_->setText("Revison of subscription MID:");
    midLabel_->setText("Subscribe on MID:");
    ShowSubscriptionFields(true);
    // Subscribing starts with empty extra data; unsubscribing keeps whatever was there.
    extraData_->clear();
}

void TgenericSubForm::PrepareUnsubscribe() {
    setWindowTitle("Generic Unsubscribe");
    subMidRevLabel_->setText("Revison of unsubscription MID:");
    midLabel_->setText("Unsubscribe on MID:");
    // Hides the wanted revision and no-ack rows; noAck() still reports the box's last state.
    ShowSubscriptionFields(false);
}

void TgenericSubForm::ShowSubscriptionFields(bool shown) {
    form_->setRowVisible(wantedRevision_, shown);
    form_->setRowVisible(noAckRow_, shown);
    // Lets the dialog shrink or grow to the rows now visible.
    adjustSize();
    NameControls(this);  // the labels say subscribe or unsubscribe now
}

int TgenericSubForm::entry() const { return subscribeMid_->currentIndex(); }
QString TgenericSubForm::mid() const { return mid_->text(); }
int TgenericSubForm::wantedRevision() const { return wantedRevision_->currentText().toInt(); }
int TgenericSubForm::subscriptionRevision() const { return subMidRev_->currentText().toInt(); }
QString TgenericSubForm::extraData() const { return extraData_->text(); }
void TgenericSubForm::SetExtraData(const QString& text) { extraData_->setText(text); }
bool TgenericSubForm::noAck() const { return noAckFlag_->isChecked(); }

void TgenericSubForm::SubscribeMidSelect(int index) {
    // Rejects -1 as well as any index past the table.
    if (index < 0 || index >= static_cast<int>(std::size(kEntries))) return;
    mid_->setText(kEntries[index].mid);
    // An entry with kind -1 keeps the kind of the last choice that set one. Choosing
    // VarResultTracesFromId sets MID 0900 and kind 1; choosing Sync Res next changes the MID to
    // 0101 but keeps kind 1.
    if (kEntries[index].kind >= 0) subscriptionKind_ = kEntries[index].kind;
}

}  // namespace vantrel
