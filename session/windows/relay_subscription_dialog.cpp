/*
 * Builds one subscribe/unsubscribe dialog that serves relays and digital inputs alike; Prepare
 * swaps the caption, group title and label for the kind and enables only the matching function
 * list. Choosing a list entry writes its function number into the shared number edit, which the
 * user may also type into. OkClick insists on a chosen action and a non-zero number before
 * accepting. The caller sets the kind and action with Prepare and PresetAction before running the
 * dialog, then reads action(), functionNumber() and noAck().
 */
#include "session/windows/relay_subscription_dialog.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "monitors/function_names.h"
#include "session/windows/accessible_names.h"
#include "session/windows/request_dialogs.h"
#include "session/windows/user_prompts.h"

namespace vantrel {
namespace {

// Converts the vocabulary to QStrings in the same order, so a list position stays the function
// number.
QStringList ListItems(FunctionKind kind) {
    QStringList items;
    for (const std::string& item : FunctionListItems(kind)) items << QString::fromStdString(item);
    return items;
}

struct KindTexts {
    const char* caption;
    const char* group;
    const char* label;
};
// Prepare chooses one of these two sets of texts; the constructor starts with the relay set.
constexpr KindTexts kRelayTexts{"Relay Subscribe / Unsubscribe", "Relay No", "Relay function nr:"};
constexpr KindTexts kDiginTexts{"Digin Subscribe / Unsubscribe", "Digin No", "Digin function nr:"};

}  // namespace

QStringList RelayFunctionItems() { return ListItems(FunctionKind::Relay); }
QStringList DiginFunctionItems() { return ListItems(FunctionKind::Digin); }

TRelaySubscribe::TRelaySubscribe(UserPrompts& prompts, QWidget* parent) : QDialog(parent), prompts_(prompts) {
    setObjectName("TRelaySubscribe");
    setWindowTitle(kRelayTexts.caption);
    auto* layout = new QVBoxLayout(this);

    auto* actionBox = new QGroupBox("Action", this);
    actionBox->setObjectName("Action");
    auto* actionLayout = new QHBoxLayout(actionBox);
    subscribe_ = new QRadioButton("Subscribe", actionBox);
    subscribe_->setObjectName("Subscribe");
    unsubscribe_ = new QRadioButton("Unsubscribe", actionBox);
    unsubscribe_->setObjectName("Unsubscribe");
    // The group makes the two radio buttons exclusive, and parenting it to actionBox ties its
    // lifetime to the box.
    auto* actions = new QButtonGroup(actionBox);
    actions->addButton(subscribe_);
    actions->addButton(unsubscribe_);
    actionLayout->addWidget(subscribe_);
    actionLayout->addWidget(unsubscribe_);
    layout->addWidget(actionBox);

    groupBox1_ = new QGroupBox(kRelayTexts.group, this);
    groupBox1_->setObjectName("GroupBox1");
    auto* form = new QFormLayout(groupBox1_);
    label1_ = new QLabel(kRelayTexts.label, groupBox1_);
    label1_->setObjectName("Label1");
    relayNo_ = new QLineEdit(groupBox1_);
    relayNo_->setObjectName("RelayNo");
    relayNo_->setFixedWidth(60);
    relaySelection_ = new QComboBox(groupBox1_);
    relaySelection_->setObjectName("RelaySelection");
    relaySelection_->addItems(RelayFunctionItems());
    // Index -1 leaves the list blank, so no function is preselected.
    relaySelection_->setCurrentIndex(-1);
    diginSelection_ = new QComboBox(groupBox1_);
    diginSelection_->setObjectName("DiginSelection");
    diginSelection_->addItems(DiginFunctionItems());
    diginSelection_->setCurrentIndex(-1);
    form->addRow(label1_, relayNo_);
    form->addRow("Relays:", relaySelection_);
    form->addRow("Digins:", diginSelection_);
    layout->addWidget(groupBox1_);

    noAckFlag_ = new QCheckBox("No  Ack Flag", this);
    noAckFlag_->setObjectName("NoAckFlag");
    layout->addWidget(noAckFlag_);

    QPushButton* ok = AddConfirmRow(this, layout, "Ok", "Ok", "Cancel", "Cancel");

    // The list position is the function number; the empty entry closing each list is none.
    for (QComboBox* list : {relaySelection_, diginSelection_}) {
        // The kind is chosen per list, so each lambda maps positions through its own vocabulary.
        const FunctionKind kind = list == relaySelection_ ? FunctionKind::Relay : FunctionKind::Digin;
        // activated fires only on a user's choice, not on setCurrentIndex, so resetting the lists
        // does not overwrite the edit.
        connect(list, &QComboBox::activated, this, [this, kind](int index) {
            // A position with no function, such as the closing empty entry, leaves the edit as it
            // was.
            if (const std::optional<int> function = FunctionAtListPosition(kind, index))
                relayNo_->setText(QString::number(*function));
        });
    }
    connect(ok, &QPushButton::clicked, this, &TRelaySubscribe::OkClick);
    // Starts prepared for relays, matching the texts set above.
    Prepare(Kind::Relay);
}

void TRelaySubscribe::Prepare(Kind kind) {
    const KindTexts& texts = kind == Kind::Relay ? kRelayTexts : kDiginTexts;
    setWindowTitle(texts.caption);
    groupBox1_->setTitle(texts.group);
    label1_->setText(texts.label);
    // Clearing the number keeps a number left from the other kind from being confirmed.
    relayNo_->clear();
    relaySelection_->setEnabled(kind == Kind::Relay);
    diginSelection_->setEnabled(kind == Kind::Digin);
    NameControls(this);  // "Relay function nr" or "Digin function nr"
}

void TRelaySubscribe::PresetAction(Action action) {
    if (action == Action::None) {
        // An exclusive group cannot be emptied while it is exclusive.
        subscribe_->group()->setExclusive(false);
        subscribe_->setChecked(false);
        unsubscribe_->setChecked(false);
        // Exclusivity is restored so a later click on one button unchecks the other again.
        subscribe_->group()->setExclusive(true);
        return;
    }
    (action == Action::Subscribe ? subscribe_ : unsubscribe_)->setChecked(true);
}

// Returns None when neither button is checked, for example after PresetAction(None).
TRelaySubscribe::Action TRelaySubscribe::action() const {
    if (subscribe_->isChecked()) return Action::Subscribe;
    if (unsubscribe_->isChecked()) return Action::Unsubscribe;
    return Action::None;
}

QString TRelaySubscribe::functionText() const { return relayNo_->text(); }

// 0 unless a number the three digits of the telegram can carry.
int TRelaySubscribe::functionNumber() const {
    // The text is trimmed first, so " 12 " reads as 12, and a failed parse becomes 0, which
    // OkClick treats as unset.
    return ParseFunctionNumber(relayNo_->text().trimmed().toStdString()).value_or(0);
}

bool TRelaySubscribe::noAck() const { return noAckFlag_->isChecked(); }

void TRelaySubscribe::OkClick() {
    if (action() == Action::None) {
        // After each error the dialog stays open, so the user can correct the input and press Ok
        // again.
        prompts_.ErrorBox(this, "Select Subscribe or Unsubscribe action");
        return;
    }
    // A typed "0" also ends here, so zero is never accepted as a function.
    if (functionNumber() == 0) {
        prompts_.ErrorBox(this, "Function number must be set");
        return;
    }
    accept();
}

}  // namespace vantrel
