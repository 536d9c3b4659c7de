// The "Subscriptions" tab of a session window against the simulator.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <memory>

#include "protocol/comm_thread.h"
#include "session/windows/session_window.h"
#include "sim/controller_simulator.h"
#include "support/scripted_prompts.h"
#include "support/wait.h"

namespace vantrel::testing {
namespace {

// What the user does in each dialog the tab opens; empty answers cancel.
struct Answers {
    // The fields from here to dataNoSystem and sendOnlyNew go into the "Options" dialog, TMIDRev,
    // which the tab shows before most subscriptions.
    int revision = 1;
    bool noAck = false;
    QString dataNoSystem = "0000000000";
    int sendOnlyNew = 0;
    QString syncResultId;
    bool newResultsOnly = false;
    // The relay dialog: "Subscribe", "Unsubscribe" or empty to keep the preset.
    QString relayAction;
    QString relayNumber;
    bool relayNoAck = false;
    int genericEntry = 0;
    int genericRevision = 1;
    int wantedRevision = 1;
    QString extraData;
    bool genericNoAck = false;
    // Any value outside the list's range, not only -1, leaves the current entry and still accepts.
    int psetChoice = -1;  // the parameter-set chooser: -1 accepts the first entry without a choice
    // Checked before anything else is filled in, so a listed dialog is rejected untouched.
    QStringList cancel;  // object names of the dialogs to cancel
};

// Fixture that opens a session window against a simulated controller and answers each dialog from
// the Answers below.
class SubscriptionsTabTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Every dialog the window opens through prompts is routed to Answer, which fills it and
        // returns the result code.
        prompts.answerDialog = [this](QDialog* dialog) { return Answer(dialog); };
    }
    void TearDown() override {
        // The window goes before the simulator, so the session closes while the other end still
        // exists.
        window.reset();
        simulator.reset();
    }

    // A session window connected to a fresh simulator, after its start-up uploads.
    void Connect(const std::vector<std::pair<int, int>>& refusals = {}) {
        // Each Connect makes a fresh simulator and a fresh window, so counts in received() start
        // at zero; refusals are set before Start so even start-up requests can be refused.
        simulator = std::make_unique<sim::ControllerSimulator>();
        for (const auto& [mid, code] : refusals) simulator->RefuseMid(mid, code);
        ASSERT_TRUE(simulator->Start());
        window = std::make_unique<TSVForm>(prompts, nullptr, nullptr, nullptr);
        ConnectionParameters parameters;
        parameters.host = "127.0.0.1";
        parameters.portOrKind = simulator->port();
        window->StartSession(parameters, 1);
        // Waits until the session is connected and MID 10 has arrived exactly once;
        // GenericPsetDataNeedsAnUploadedPsetList refuses this MID to leave the window without a
        // pset list.
        ASSERT_TRUE(WaitUntil([&] { return window->session().connected() && simulator->receivedCount(10) == 1; }));
        // The wait for MID 30 is made only when nothing is refused; the one caller with refusals
        // refuses MID 10.
        if (refusals.empty()) {
            ASSERT_TRUE(WaitUntil([&] { return simulator->receivedCount(30) == 1; }));
        }
    }

    int Answer(QDialog* dialog) {
        // Recorded before the cancel check, so a cancelled dialog still appears in shown.
        shown << dialog->objectName();
        if (answers.cancel.contains(dialog->objectName())) return QDialog::Rejected;
        const QString name = dialog->objectName();
        if (name == "TMIDRev") {
            // The box's state is recorded as the dialog came up, before the answer overwrites it.
            noAckShownUnchecked << !dialog->findChild<QCheckBox*>("NoAckFlag")->isChecked();
            // The revision list holds the revision numbers as text, so the answer picks an item by
            // its text.
            dialog->findChild<QComboBox*>("ComboBox1")->setCurrentText(QString::number(answers.revision));
            dialog->findChild<QCheckBox*>("NoAckFlag")->setChecked(answers.noAck);
            dialog->findChild<QLineEdit*>("EDataNoSystem")->setText(answers.dataNoSystem);
            dialog->findChild<QComboBox*>("CSendOnlyNewData")->setCurrentIndex(answers.sendOnlyNew);
        } else if (name == "TSyncResultSubscription") {
            dialog->findChild<QLineEdit*>("ESyncResultId")->setText(answers.syncResultId);
            dialog->findChild<QCheckBox*>("NewResOnly")->setChecked(answers.newResultsOnly);
        } else if (name == "TRelaySubscribe") {
            // An empty action keeps the radio button the window preset;
            // GenericRelayHandlingTakesTheFunctionNumberAsExtraData relies on this to check that
            // preset.
            if (!answers.relayAction.isEmpty())
                dialog->findChild<QRadioButton*>(answers.relayAction)->setChecked(true);
            dialog->findChild<QLineEdit*>("RelayNo")->setText(answers.relayNumber);
            dialog->findChild<QCheckBox*>("NoAckFlag")->setChecked(answers.relayNoAck);
            // Through "Ok", so that its checks apply.
            int result = QDialog::Rejected;
            QObject::connect(dialog, &QDialog::finished, dialog, [&result](int r) { result = r; },
                             Qt::SingleShotConnection);
            dialog->findChild<QPushButton*>("Ok")->click();
            return result;
        } else if (name == "TgenPsetSelection") {
            auto* list = dialog->findChild<QComboBox*>("sel");
            // Records the size of the chooser's list, so a test can check the simulator's
            // parameter sets reached it.
            psetChoices = list->count();
            if (answers.psetChoice >= 0 && answers.psetChoice < list->count()) {
                chosenPset = list->itemText(answers.psetChoice).toStdString();
                list->setCurrentIndex(answers.psetChoice);
                emit list->activated(answers.psetChoice);
            }
        } else if (name == "TgenericSubForm") {
            ++genericShown;
            // Only the first showing since genericShown was reset is filled in. The second
            // showing, after the relay dialog or the pset chooser, is accepted as it stands, so
            // whatever that dialog wrote into it is kept.
            if (genericShown == 1) {
                auto* list = dialog->findChild<QComboBox*>("SubscribeMid");
                list->setCurrentIndex(answers.genericEntry);
                emit list->activated(answers.genericEntry);
                dialog->findChild<QComboBox*>("subMidRev")->setCurrentText(QString::number(answers.genericRevision));
                dialog->findChild<QComboBox*>("wantedRevision")->setCurrentText(QString::number(answers.wantedRevision));
                dialog->findChild<QCheckBox*>("NoAckFlag")->setChecked(answers.genericNoAck);
                // A null string leaves the field as the dialog has it, while an empty one clears
                // it. The unsubscription in GenericSubscriptionSendsTheExactData depends on this
                // to keep the previous case's "0123456789".
                if (!answers.extraData.isNull()) dialog->findChild<QLineEdit*>("ExtraData")->setText(answers.extraData);
            }
        }
        return QDialog::Accepted;
    }

    QPushButton* Button(const char* name) const { return window->findChild<QPushButton*>(name); }
    // The monitor buttons are on the window only once their monitors exist.
    void ExpectMonitorButton(const char* name, bool enabled) const {
        if (QPushButton* button = Button(name)) {
            EXPECT_EQ(button->isEnabled(), enabled) << name;
        }
    }

    // Presses a button; every request it sends is on its way once a marker
    // request sent afterwards has arrived (the line keeps the order).
    void PressAndSettle(const char* name) {
        QPushButton* button = Button(name);
        ASSERT_NE(button, nullptr) << name;
        ASSERT_TRUE(button->isEnabled()) << name;
        button->click();
        Settle();
    }
    // Sends a time read, counted as MID 80, and waits for it to arrive. Because the line keeps
    // order, every request sent before it has then arrived too.
    void Settle() {
        const int before = simulator->receivedCount(80);
        window->Send("read-time");
        ASSERT_TRUE(WaitUntil([&] { return simulator->receivedCount(80) == before + 1; }));
    }
    // The last telegram of this MID that arrived.
    sim::ReceivedTelegram Last(int mid) const {
        // A default telegram is returned when the MID never arrived.
        sim::ReceivedTelegram found;
        for (const sim::ReceivedTelegram& telegram : simulator->received())
            if (telegram.mid == mid) found = telegram;
        return found;
    }
    static std::string Data(const sim::ReceivedTelegram& telegram) {
        // Skips the first 20 bytes and drops the last one; for example, a 24-byte telegram yields
        // 3 data characters such as "012". Telegrams shorter than 21 bytes give empty data.
        if (telegram.bytes.size() < 21) return {};
        return telegram.bytes.substr(20, telegram.bytes.size() - 21);
    }

    ScriptedPrompts prompts;
    Answers answers;
    QStringList shown;
    QList<bool> noAckShownUnchecked;
    int genericShown = 0;
    int psetChoices = 0;
    std::string chosenPset;
    std::unique_ptr<sim::ControllerSimulator> simulator;
    std::unique_ptr<TSVForm> window;
};

TEST_F(SubscriptionsTabTest, EveryToggleRoundTripsAndItsCaptionFollowsTheAccept) {
    struct Case {
        const char* button;
        int subscribeMid;
        int unsubscribeMid;
    };
    const Case cases[] = {
        {"result", 60, 63},       {"alarm", 70, 73},           {"pset", 14, 17},
        {"job", 34, 37},          {"vinSub", 51, 54},          {"sync", 90, 93},
        {"syncRes", 100, 103},    {"LineCtrlButton", 120, 126}, {"DigInSub", 210, 213},
        {"IdentSub", 151, 154},   {"VLDisabledSub", 420, 423}, {"selectorSocketSub", 250, 253},
        {"ToolTagSub", 261, 264}, {"LockBatchDoneSub", 21, 24}, {"MXResultSub", 105, 109},
        {"AutoManModeSub", 400, 403}, {"UserData", 241, 244},
    };
    // Before the connection the buttons wait; the relay and input buttons do not.
    window = std::make_unique<TSVForm>(prompts, nullptr, nullptr, nullptr);
    // These checks run on a window that has never connected; Connect then replaces it with a new
    // one.
    for (const Case& c : cases) EXPECT_FALSE(Button(c.button)->isEnabled()) << c.button;
    EXPECT_TRUE(Button("RelaySub")->isEnabled());
    EXPECT_TRUE(Button("digFuncSub")->isEnabled());
    EXPECT_FALSE(Button("genericSubscribe")->isEnabled());
    EXPECT_EQ(Button("genericUnsubscribe")->text(), "Unsub");
    Connect();

    answers.revision = 2;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        QPushButton* button = Button(c.button);
        ASSERT_EQ(button->text(), "Subscribe");
        button->click();
        // The caption changes only when the controller accepts, never on the press itself.
        EXPECT_EQ(button->text(), "Subscribe");  // not by the press
        ASSERT_TRUE(WaitUntil([&] { return button->text() == "Unsub"; }));
        EXPECT_EQ(simulator->receivedCount(c.subscribeMid), 1);
        EXPECT_EQ(Last(c.subscribeMid).revision, 2);

        button->click();
        ASSERT_TRUE(WaitUntil([&] { return button->text() == "Subscribe"; }));
        EXPECT_EQ(simulator->receivedCount(c.unsubscribeMid), 1);
        // MID 0109 takes the revision of "Options"; the other unsubscriptions revision 1.
        EXPECT_EQ(Last(c.unsubscribeMid).revision, c.unsubscribeMid == 109 ? 2 : 1);
    }
}

TEST_F(SubscriptionsTabTest, ARefusedSubscriptionKeepsTheCaption) {
    Connect();
    simulator->RefuseMid(60, 9);
    QPushButton* result = Button("result");
    result->click();
    // Code 9 from the simulator is shown as this status text; Settle then ensures any late reply
    // has been handled before the caption is read.
    ASSERT_TRUE(WaitUntil([&] { return window->statusText(3, 0) == "Result subscription already exists"; }));
    Settle();
    EXPECT_EQ(result->text(), "Subscribe");
    EXPECT_EQ(simulator->receivedCount(60), 1);
}

TEST_F(SubscriptionsTabTest, CancelledDialogsSendNothing) {
    Connect();
    struct Case {
        const char* button;
        const char* cancelled;
        int mid;
    };
    // syncRes appears twice because it opens two dialogs and cancelling either one must stop the
    // request; MID 9's button always reads "Unsub", never "Subscribe".
    const Case cases[] = {
        {"result", "TMIDRev", 60},
        {"MXResultSub", "TMIDRev", 105},
        {"syncRes", "TSyncResultSubscription", 100},
        {"syncRes", "TMIDRev", 100},
        {"RelaySub", "TRelaySubscribe", 216},
        {"genericSubscribe", "TgenericSubForm", 8},
        {"genericUnsubscribe", "TgenericSubForm", 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.button) + " " + c.cancelled);
        answers.cancel = {c.cancelled};
        answers.relayAction = "Subscribe";
        answers.relayNumber = "3";
        shown.clear();
        PressAndSettle(c.button);
        EXPECT_TRUE(shown.contains(c.cancelled));
        EXPECT_EQ(simulator->receivedCount(c.mid), 0);
        EXPECT_EQ(Button(c.button)->text(), c.mid == 9 ? "Unsub" : "Subscribe");
    }
    // "Options" came back whole after the multi-spindle variant, even when cancelled.
    auto* options = window->findChild<QDialog*>("TMIDRev");
    options->show();
    EXPECT_TRUE(options->findChild<QCheckBox*>("NoAckFlag")->isVisible());
    EXPECT_FALSE(options->findChild<QLineEdit*>("EDataNoSystem")->isVisible());
    options->hide();
}

TEST_F(SubscriptionsTabTest, SubscriptionsCarryTheChosenRevisionNoAckAndData) {
    Connect();
    answers.revision = 3;
    answers.noAck = true;
    PressAndSettle("pset");
    EXPECT_EQ(Last(14).revision, 3);
    EXPECT_TRUE(Last(14).noAck);

    // The multi-spindle result: its data by revision, the no-ack flag always set.
    answers.noAck = false;
    answers.dataNoSystem = "42";
    answers.sendOnlyNew = 1;
    PressAndSettle("MXResultSub");
    // "42" with send-only-new 1 at revision 3 gives ten padded digits plus the choice:
    // "0000000042" and "1".
    EXPECT_EQ(Data(Last(105)), "00000000421");
    EXPECT_EQ(Last(105).revision, 3);
    EXPECT_TRUE(Last(105).noAck);

    // The sync result: its own dialog first.
    answers.revision = 4;
    answers.syncResultId = "7";
    answers.newResultsOnly = true;
    shown.clear();
    PressAndSettle("syncRes");
    // The sync result dialog comes first, then "Options"; its data is the id "7" right-aligned in
    // ten characters followed by "1" for new results only.
    EXPECT_EQ(shown, (QStringList{"TSyncResultSubscription", "TMIDRev"}));
    EXPECT_EQ(Data(Last(100)), "         71");
    EXPECT_EQ(Last(100).revision, 4);

    // The selector subscription starts with the no-ack box cleared.
    answers.noAck = true;
    // The job subscription leaves the options box checked, so the selector subscription's cleared
    // box cannot come from a fresh dialog.
    PressAndSettle("job");
    ASSERT_TRUE(Last(34).noAck);
    noAckShownUnchecked.clear();
    answers.noAck = false;
    PressAndSettle("selectorSocketSub");
    EXPECT_EQ(noAckShownUnchecked, QList<bool>{true});
    EXPECT_FALSE(Last(250).noAck);
}

TEST_F(SubscriptionsTabTest, LockAtBatchDoneDrivesItsMonitorButton) {
    Connect();
    PressAndSettle("LockBatchDoneSub");
    // Pressed through PressAndSettle, so the subscription has reached the simulator before the
    // button is checked; the caption is awaited afterwards.
    ExpectMonitorButton("Lock", true);
    ASSERT_TRUE(WaitUntil([&] { return Button("LockBatchDoneSub")->text() == "Unsub"; }));
    PressAndSettle("LockBatchDoneSub");
    EXPECT_EQ(simulator->receivedCount(24), 1);
    ExpectMonitorButton("Lock", false);
}

TEST_F(SubscriptionsTabTest, UnsubscribingAlarmsClearsTheAlarmPanel) {
    Connect();
    PressAndSettle("alarm");
    ASSERT_TRUE(WaitUntil([&] { return Button("alarm")->text() == "Unsub"; }));
    auto* active = window->findChild<QLineEdit*>("al");
    // A made-up active alarm, which the alarm unsubscription (MID 73) must clear.
    active->setText("E404");
    PressAndSettle("alarm");
    EXPECT_EQ(simulator->receivedCount(73), 1);
    EXPECT_TRUE(active->text().isEmpty());
}

TEST_F(SubscriptionsTabTest, RelayAndInputFunctionsGoThroughTheRelayDialog) {
    Connect();
    answers.relayAction = "Subscribe";
    answers.relayNumber = "12";
    answers.relayNoAck = true;
    PressAndSettle("RelaySub");
    // The function number is sent as three zero-padded digits: 12 becomes "012". Relays use MIDs
    // 216 and 219, inputs 220 and 223.
    EXPECT_EQ(Data(Last(216)), "012");
    EXPECT_EQ(Last(216).revision, 1);
    EXPECT_TRUE(Last(216).noAck);
    ExpectMonitorButton("Relays", true);

    answers.relayAction = "Unsubscribe";
    PressAndSettle("RelaySub");
    EXPECT_EQ(Data(Last(219)), "012");
    ExpectMonitorButton("Relays", false);

    answers.relayAction = "Subscribe";
    answers.relayNumber = "137";
    answers.relayNoAck = false;
    PressAndSettle("digFuncSub");
    EXPECT_EQ(Data(Last(220)), "137");
    EXPECT_FALSE(Last(220).noAck);
    answers.relayAction = "Unsubscribe";
    PressAndSettle("digFuncSub");
    EXPECT_EQ(Data(Last(223)), "137");

    // The captions stay: the dialog's action decides.
    EXPECT_EQ(Button("RelaySub")->text(), "Subscribe");
    EXPECT_EQ(Button("digFuncSub")->text(), "Subscribe");
    EXPECT_TRUE(prompts.errors.isEmpty());
}

TEST_F(SubscriptionsTabTest, RelayAndInputButtonsWaitForTheNextConnectionOnceOneEnds) {
    Connect();
    for (const char* name : {"RelaySub", "digFuncSub"}) EXPECT_TRUE(Button(name)->isEnabled()) << name;
    // disconnClick toggles: this call ends the session and the later one reconnects.
    window->disconnClick();
    ASSERT_TRUE(WaitUntil([&] { return window->engine() == nullptr; }));
    for (const char* name : {"RelaySub", "digFuncSub"}) EXPECT_FALSE(Button(name)->isEnabled()) << name;

    window->disconnClick();  // reconnects
    ASSERT_TRUE(WaitUntil([&] { return window->engine() && window->session().connected(); }));
    for (const char* name : {"RelaySub", "digFuncSub"}) EXPECT_TRUE(Button(name)->isEnabled()) << name;
}

TEST_F(SubscriptionsTabTest, RelayDialogWithoutAConnectionReportsIt) {
    window = std::make_unique<TSVForm>(prompts, nullptr, nullptr, nullptr);
    answers.relayAction = "Subscribe";
    answers.relayNumber = "5";
    Button("RelaySub")->click();
    EXPECT_EQ(prompts.errors, QStringList{"Target is disconnected"});
}

TEST_F(SubscriptionsTabTest, GenericSubscriptionSendsTheExactData) {
    Connect();
    struct Case {
        int entry;
        QString extra;
        int wanted;
        int revision;
        bool noAck;
        const char* data;
    };
    // Subscribe data is the MID (4), the wanted revision (3), the extra data length (2) and the
    // extra data. For example, entry 14 with "ABC" and wanted 1 gives "0015", "001", "03", "ABC".
    const Case cases[] = {
        {0, "", 2, 1, false, "006100200"},  // empty extra data: length "00"
        {14, "ABC", 1, 3, true, "001500103ABC"},
        {31, "0123456789", 999, 2, false, "070099910" "0123456789"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        answers.genericEntry = c.entry;
        answers.extraData = c.extra;
        answers.wantedRevision = c.wanted;
        answers.genericRevision = c.revision;
        answers.genericNoAck = c.noAck;
        const int before = simulator->receivedCount(8);
        genericShown = 0;
        PressAndSettle("genericSubscribe");
        ASSERT_EQ(simulator->receivedCount(8), before + 1);
        EXPECT_EQ(Data(Last(8)), c.data);
        EXPECT_EQ(Last(8).revision, c.revision);
        EXPECT_EQ(Last(8).noAck, c.noAck);
        EXPECT_EQ(genericShown, 1);
    }
    EXPECT_EQ(Button("genericSubscribe")->text(), "Subscribe");

    // The unsubscription keeps the extra data of the dialog.
    genericShown = 0;
    answers.genericEntry = 0;
    answers.extraData = QString();
    answers.genericRevision = 2;
    PressAndSettle("genericUnsubscribe");
    // The unsubscription sends no wanted revision: "0061", length "10", then the data kept from
    // the last case.
    EXPECT_EQ(Data(Last(9)), "0061100123456789");
    EXPECT_EQ(Last(9).revision, 2);
    EXPECT_EQ(Button("genericUnsubscribe")->text(), "Unsub");
}

TEST_F(SubscriptionsTabTest, GenericRelayHandlingTakesTheFunctionNumberAsExtraData) {
    Connect();
    answers.genericEntry = 13;
    answers.relayNumber = "7";
    PressAndSettle("genericSubscribe");
    EXPECT_EQ(shown, (QStringList{"TgenericSubForm", "TRelaySubscribe", "TgenericSubForm"}));
    // Function number 7 becomes extra data "7": "0217", wanted "001", length "01", "7".
    // Unsubscribing 44 gives "0221", "02", "44".
    EXPECT_EQ(Data(Last(8)), "0217001017");

    // Unsubscribing presets the action the other way.
    shown.clear();
    genericShown = 0;
    answers.genericEntry = 16;
    answers.relayNumber = "44";
    PressAndSettle("genericUnsubscribe");
    EXPECT_EQ(Data(Last(9)), "02210244");
    auto* relayDialog = window->findChild<QDialog*>("TRelaySubscribe");
    EXPECT_TRUE(relayDialog->findChild<QRadioButton*>("Unsubscribe")->isChecked());

    // A cancel in the second showing of the generic dialog stops it.
    genericShown = 0;
    answers.genericEntry = 13;
    answers.cancel = {};
    // The first showing reaches Answer, which raises genericShown to 1, so the second showing is
    // rejected here before Answer can fill it.
    prompts.answerDialog = [this](QDialog* dialog) {
        if (dialog->objectName() == "TgenericSubForm" && genericShown == 1) return int(QDialog::Rejected);
        return Answer(dialog);
    };
    const int before = simulator->receivedCount(8);
    PressAndSettle("genericSubscribe");
    EXPECT_EQ(simulator->receivedCount(8), before);
}

TEST_F(SubscriptionsTabTest, GenericPsetDataTakesTheChosenParameterSet) {
    Connect();
    answers.genericEntry = 32;
    answers.psetChoice = 1;
    PressAndSettle("genericSubscribe");
    EXPECT_EQ(shown, (QStringList{"TgenericSubForm", "TgenPsetSelection", "TgenericSubForm"}));
    ASSERT_GE(psetChoices, 2);  // the simulator's list
    EXPECT_EQ(chosenPset, "0002");
    // Entry 32 with the second parameter set gives "2501", "001", length "07", then extra data
    // beginning with the chosen "0002".
    EXPECT_EQ(Data(Last(8)), "250100107" "0002001");

    // Accepting the first entry without choosing leaves the extra data as typed.
    shown.clear();
    genericShown = 0;
    answers.psetChoice = -1;
    answers.extraData = "X";
    PressAndSettle("genericSubscribe");
    EXPECT_EQ(Data(Last(8)), "250100101X");
}

TEST_F(SubscriptionsTabTest, GenericPsetDataNeedsAnUploadedPsetList) {
    // MID 10 is refused with code 79 at start-up, so no parameter set list exists when entry 32
    // asks for one.
    Connect({{10, 79}});
    answers.genericEntry = 32;
    PressAndSettle("genericSubscribe");
    EXPECT_EQ(prompts.errors, QStringList{"Pset Id not present. Upload Pset Id before select"});
    EXPECT_EQ(simulator->receivedCount(8), 0);
}

}  // namespace
}  // namespace vantrel::testing
