// The subscription dialogs on their own, and the multi-spindle subscription data.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>

#include "session/windows/generic_subscription_dialog.h"
#include "session/windows/relay_subscription_dialog.h"
#include "session/windows/subscriptions_tab.h"
#include "support/scripted_prompts.h"

namespace vantrel::testing {
namespace {

// Each row gives a revision, the data typed without the system part and the send-only-new choice,
// and the string that should come out. Revisions 0, 1, 4 and 998 give empty data. Revision 2 pads
// the number to two digits ("5" becomes "05", "" becomes "00") and never shortens a longer value.
// Revision 3 pads to ten digits and appends the choice ("42" with 1 becomes "00000000421").
TEST(MultiSpindleSubscriptionData, FollowsTheRevision) {
    struct Case {
        int revision;
        const char* dataNoSystem;
        int sendOnlyNew;
        const char* expected;
    };
    const Case cases[] = {
        {0, "12", 1, ""},
        {1, "12", 1, ""},
        {2, "5", 0, "05"},
        {2, "", 1, "00"},
        {2, "0000000000", 1, "0000000000"},  // never cut
        {3, "42", 1, "00000000421"},
        {3, "0000000000", 0, "00000000000"},
        {3, "", 2, "00000000002"},
        {4, "42", 1, ""},
        {998, "42", 1, ""},
    };
    // The streamed revision and data name the failing row, because a failed EXPECT_EQ shows only
    // the two strings.
    for (const Case& c : cases)
        EXPECT_EQ(MultiSpindleSubscriptionData(c.revision, c.dataNoSystem, c.sendOnlyNew), c.expected)
            << "revision " << c.revision << " data " << c.dataNoSystem;
}

// A combo box position is used directly as the function number, so each list must have exactly one
// entry for every number from 0 up, plus a closing empty entry.
TEST(FunctionLists, PositionIsTheFunctionNumber) {
    const QStringList relays = RelayFunctionItems();
    ASSERT_EQ(relays.size(), 322);  // 0 to 320 and the empty entry
    EXPECT_EQ(relays[0], " NOT_USED  =  0 ");
    EXPECT_EQ(relays[1], " OK  =  1 ");
    EXPECT_EQ(relays[165], " RST_FUNC_ALARM_HIGH  =  165 ");
    // The reserved entries at 166 and 250 fill gaps in the numbering; if one were missing, every
    // later position would be off by one and 284 or 320 would fail.
    EXPECT_EQ(relays[166], " KAVOR_RESERVED_20  =  166 ");
    EXPECT_EQ(relays[250], " KAVOR_RESERVED_104  =  250 ");
    EXPECT_EQ(relays[266], " BATCH_DOWN_BIT_7  =  266 ");
    EXPECT_EQ(relays[284], " LOCK_AT_BATCH_OK  =  284 ");
    EXPECT_EQ(relays[320], " SLOWDOWN_TIGHT  =  320 ");
    EXPECT_EQ(relays[321], "");

    const QStringList digins = DiginFunctionItems();
    ASSERT_EQ(digins.size(), 153);  // 0 to 151 and the empty entry
    EXPECT_EQ(digins[1], "RESET_BATCH = 1");
    EXPECT_EQ(digins[75], "CUSTOMER_INPUT_8 = 75");
    EXPECT_EQ(digins[114], "LOGIC_10 = 114");
    // Compared character for character, so the text must match the list exactly, spaces included.
    EXPECT_EQ(digins[137], "TOOL_IN_ PARK_ POSITION = 137");
    EXPECT_EQ(digins[149], "NOT_USED149 = 149");
    EXPECT_EQ(digins[151], "PERFORM_AIR_HOSE_TEST = 151");
    EXPECT_EQ(digins[152], "");
}

// prompts is declared before dialog, so it is constructed first and can be handed to the dialog's
// constructor; errors the dialog reports are collected in prompts.errors.
class RelayDialog : public ::testing::Test {
protected:
    template <class T>
    T* Child(const char* name) {
        // EXPECT rather than ASSERT, because gtest ASSERT macros can only be used in functions
        // returning void; a missing child yields null and a recorded failure.
        T* child = dialog.findChild<T*>(name);
        EXPECT_NE(child, nullptr) << name;
        return child;
    }
    ScriptedPrompts prompts;
    TRelaySubscribe dialog{prompts};
};

// A number with no action chosen is rejected first; then, with the action set, each bad number is
// rejected, and only the final valid pair makes the dialog emit accepted.
TEST_F(RelayDialog, OkNeedsAnActionAndAFunctionNumber) {
    QSignalSpy accepted(&dialog, &QDialog::accepted);
    auto* number = Child<QLineEdit>("RelayNo");
    number->setText("12");
    dialog.OkClick();
    EXPECT_EQ(prompts.errors, QStringList{"Select Subscribe or Unsubscribe action"});

    Child<QRadioButton>("Unsubscribe")->setChecked(true);
    // Numbers the three digits of the telegram cannot carry are none either.
    for (const char* wrong : {"", "0", "abc", "7x", "-5", "1000"}) {
        prompts.errors.clear();
        number->setText(wrong);
        dialog.OkClick();
        EXPECT_EQ(prompts.errors, QStringList{"Function number must be set"}) << wrong;
    }
    // None of the seven rejected presses may have emitted accepted.
    EXPECT_EQ(accepted.count(), 0);

    number->setText("12");
    dialog.OkClick();
    EXPECT_EQ(accepted.count(), 1);
    EXPECT_EQ(dialog.action(), TRelaySubscribe::Action::Unsubscribe);
    EXPECT_EQ(dialog.functionNumber(), 12);
}

TEST_F(RelayDialog, PreparedForInputsAndBackForRelays) {
    auto* number = Child<QLineEdit>("RelayNo");
    auto* relays = Child<QComboBox>("RelaySelection");
    auto* digins = Child<QComboBox>("DiginSelection");
    number->setText("33");
    dialog.Prepare(TRelaySubscribe::Kind::Digin);
    EXPECT_EQ(dialog.windowTitle(), "Digin Subscribe / Unsubscribe");
    EXPECT_EQ(Child<QGroupBox>("GroupBox1")->title(), "Digin No");
    EXPECT_EQ(Child<QLabel>("Label1")->text(), "Digin function nr:");
    EXPECT_TRUE(number->text().isEmpty());
    EXPECT_TRUE(digins->isEnabled());
    EXPECT_FALSE(relays->isEnabled());

    // A choice in the list gives its position as the number.
    digins->setCurrentIndex(137);
    // setCurrentIndex does not emit activated, which Qt sends only for user choices, so the test
    // emits it itself to act like the user.
    emit digins->activated(137);
    EXPECT_EQ(dialog.functionNumber(), 137);
    // The empty entry closing the list names no function: the number stays.
    const int closing = digins->count() - 1;
    digins->setCurrentIndex(closing);
    emit digins->activated(closing);
    EXPECT_EQ(dialog.functionNumber(), 137);

    dialog.Prepare(TRelaySubscribe::Kind::Relay);
    EXPECT_EQ(dialog.windowTitle(), "Relay Subscribe / Unsubscribe");
    EXPECT_EQ(Child<QGroupBox>("GroupBox1")->title(), "Relay No");
    EXPECT_EQ(Child<QLabel>("Label1")->text(), "Relay function nr:");
    EXPECT_TRUE(relays->isEnabled());
    EXPECT_FALSE(digins->isEnabled());

    dialog.PresetAction(TRelaySubscribe::Action::Subscribe);
    EXPECT_EQ(dialog.action(), TRelaySubscribe::Action::Subscribe);
    // Presetting None must clear the Subscribe choice made just before.
    dialog.PresetAction(TRelaySubscribe::Action::None);
    EXPECT_EQ(dialog.action(), TRelaySubscribe::Action::None);
}

// Choose selects a position and emits activated, as a user pick would, because the dialog reacts
// only to that signal.
class GenericDialog : public ::testing::Test {
protected:
    void Choose(int index) {
        auto* list = dialog.findChild<QComboBox*>("SubscribeMid");
        list->setCurrentIndex(index);
        emit list->activated(index);
    }
    ScriptedPrompts prompts;
    TgenericSubForm dialog{prompts};
};

TEST_F(GenericDialog, AChoiceWritesItsMidAndTheSubscriptionKind) {
    ASSERT_EQ(GenericSubscriptionEntries().size(), 35u);
    EXPECT_EQ(dialog.findChild<QComboBox*>("SubscribeMid")->count(), 35);
    EXPECT_EQ(dialog.entry(), -1);
    struct Case {
        int entry;
        const char* mid;
        int kind;  // expected afterwards
    };
    // Rows are out of index order on purpose. Entries 21 and 23 share MID 0900 but give kinds 2
    // and 4, and entry 25 after 29 returns the kind to 0, so the kind follows the chosen entry and
    // not its MID.
    const Case cases[] = {
        {0, "0061", 0},  {13, "0217", 0}, {16, "0221", 0}, {21, "0900", 2}, {23, "0900", 4}, {24, "0901", 4},
        {26, "1201", 1}, {29, "1201", 4}, {25, "1201", 0}, {32, "2501", 0}, {34, "2501", 0}, {31, "0700", 0},
    };
    for (const Case& c : cases) {
        Choose(c.entry);
        EXPECT_EQ(dialog.entry(), c.entry);
        EXPECT_EQ(dialog.mid(), c.mid) << c.entry;
        EXPECT_EQ(dialog.subscriptionKind(), c.kind) << c.entry;
    }
}

TEST_F(GenericDialog, UnsubscribeHidesTheSubscriptionFieldsAndKeepsTheExtraData) {
    auto* noAck = dialog.findChild<QCheckBox*>("NoAckFlag");
    auto* wanted = dialog.findChild<QComboBox*>("wantedRevision");
    dialog.PrepareSubscribe();
    // show() is needed because isVisible is true only for a widget whose window has been shown.
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), "Generic Subscribe");
    EXPECT_TRUE(noAck->isVisible());
    EXPECT_TRUE(wanted->isVisible());
    // The extra data typed while subscribing must survive the switch to unsubscribe and be cleared
    // by the switch back.
    dialog.SetExtraData("0005001");

    dialog.PrepareUnsubscribe();
    EXPECT_EQ(dialog.windowTitle(), "Generic Unsubscribe");
    EXPECT_FALSE(noAck->isVisible());
    EXPECT_FALSE(wanted->isVisible());
    EXPECT_EQ(dialog.extraData(), "0005001");
    // The labels are looked up by text rather than by object name, so this checks the exact
    // wording the dialog shows.
    const QList<QLabel*> labels = dialog.findChildren<QLabel*>();
    auto hasLabel = [&](const QString& text) {
        return std::any_of(labels.begin(), labels.end(), [&](QLabel* label) { return label->text() == text; });
    };
    EXPECT_TRUE(hasLabel("Revison of unsubscription MID:"));
    EXPECT_TRUE(hasLabel("Unsubscribe on MID:"));

    dialog.PrepareSubscribe();
    EXPECT_TRUE(noAck->isVisible());
    EXPECT_TRUE(dialog.extraData().isEmpty());
    EXPECT_TRUE(hasLabel("Revison of subscription MID:"));
    EXPECT_TRUE(hasLabel("Subscribe on MID:"));
}

}  // namespace
}  // namespace vantrel::testing
