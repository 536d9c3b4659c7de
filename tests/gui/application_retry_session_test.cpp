// Repeats of refused commands in a session window against the simulator.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <chrono>
#include <memory>

#include "protocol/comm_thread.h"
#include "protocol/session_records.h"
#include "session/windows/app_dialogs.h"
#include "session/windows/batch_decrement_dialog.h"
#include "session/windows/commands_tab.h"
#include "session/windows/identifier_dialog.h"
#include "session/windows/session_window.h"
#include "session/windows/vin_dialog.h"
#include "sim/controller_simulator.h"
#include "support/scripted_prompts.h"
#include "support/wait.h"

namespace vantrel::testing {
namespace {

using namespace std::chrono_literals;

// Codes the simulator is told to refuse with; the give-up message follows the refused MID, not the
// code, so MID 0042 refused with kJobAbortion still gives the lock message.
constexpr int kRefusedTool = 27;
constexpr int kJobAbortion = 28;
constexpr int kTestTimeoutMs = 300;  // the shortest wait that still leaves the controller time to answer

// Data field of a received telegram: skips the first 20 bytes and drops the last one, so a 24-byte
// telegram yields the 3 bytes at offsets 20 to 22, and one of 21 bytes or fewer yields an empty
// string.
std::string DataOf(const sim::ReceivedTelegram& telegram) {
    const std::string& bytes = telegram.bytes;
    return bytes.size() > 21 ? bytes.substr(20, bytes.size() - 21) : std::string();
}

// The edits mark an invalid value by turning their text red; only the Text role of the palette is
// compared.
bool IsRed(const QLineEdit* edit) { return edit->palette().color(QPalette::Text) == QColor(Qt::red); }

class ApplicationRetrySession : public ::testing::Test {
protected:
    void SetUp() override {
        // Only the list dialog named TpsetForm is accepted, with its sel combo set to chosenIndex
        // as read at that moment; every other dialog is rejected, so a test sets chosenIndex
        // before it clicks.
        prompts.answerDialog = [this](QDialog* dialog) {
            if (dialog->objectName() != "TpsetForm") return int(QDialog::Rejected);
            dialog->findChild<QComboBox*>("sel")->setCurrentIndex(chosenIndex);
            return int(QDialog::Accepted);
        };
        window = std::make_unique<TSVForm>(prompts, nullptr, nullptr, nullptr);
        // retries holds the repeat limit and timeout the time-out in ms; every test below needs
        // both.
        retries = window->findChild<QLineEdit*>("ENumbOfApplicationRetry");
        timeout = window->findChild<QLineEdit*>("EApplicationCommandTimeout");
        ASSERT_NE(retries, nullptr);
        ASSERT_NE(timeout, nullptr);
    }
    void TearDown() override {
        // The window, and with it any session, is destroyed while the simulator it talks to still
        // exists.
        window.reset();
        controller.reset();
    }

    void Connect() {
        // A fresh simulator for each test; the session connects over loopback to the port it
        // reports.
        controller = std::make_unique<sim::ControllerSimulator>();
        ASSERT_TRUE(controller->Start());
        ConnectionParameters parameters;
        parameters.host = "127.0.0.1";
        parameters.portOrKind = controller->port();
        window->StartSession(parameters, 1);
        // Waits for the engine and for the kept job ID list, the point at which these tests treat
        // the session as ready.
        ASSERT_TRUE(WaitUntil([&] { return window->engine() && window->engine()->kept().Get(KeptKind::JobIdList); }));
    }

    void Click(const char* name) { window->findChild<QPushButton*>(name)->click(); }
    // True while a refused command waits for its next repeat tick.
    bool TimerRunning() { return window->session().applicationTimerActive(); }
    // Every telegram of one MID the simulator has received, in the order received() lists them.
    std::vector<sim::ReceivedTelegram> All(int mid) {
        std::vector<sim::ReceivedTelegram> found;
        for (const sim::ReceivedTelegram& telegram : controller->received())
            if (telegram.mid == mid) found.push_back(telegram);
        return found;
    }

    ScriptedPrompts prompts;
    // Index the TpsetForm answer selects; it is read when the dialog is answered, not when it is
    // set.
    int chosenIndex = 0;
    std::unique_ptr<sim::ControllerSimulator> controller;
    std::unique_ptr<TSVForm> window;
    QLineEdit* retries = nullptr;
    QLineEdit* timeout = nullptr;
};

TEST_F(ApplicationRetrySession, RefusedSelectPsetIsRepeatedThreeTimesAndGivenUpOnce) {
    Connect();
    timeout->setText(QString::number(kTestTimeoutMs));
    // Every MID 0018 is refused, so the original and all three default repeats fail.
    controller->RefuseMid(18, kRefusedTool);
    // Index 1 makes the first telegrams carry 002; index 0, set later, gives 001.
    chosenIndex = 1;
    Click("selPset");
    // The repeats take the list dialog's choice as it is at each tick.
    ASSERT_TRUE(WaitUntil([&] { return controller->receivedCount(18) >= 2; }));
    // Changed after the second telegram: the last two carry 001 although the command was started
    // with 002.
    window->findChild<QComboBox*>("sel")->setCurrentIndex(0);

    // One give-up message after the third repeat, and the timer is off again.
    ASSERT_TRUE(WaitUntil([&] { return !prompts.errors.isEmpty(); }));
    EXPECT_EQ(prompts.errors, QStringList{"Tool not reachable for Pset selection"});
    EXPECT_FALSE(TimerRunning());
    const std::vector<sim::ReceivedTelegram> sent = All(18);
    // The original plus three repeats, the default limit.
    ASSERT_EQ(sent.size(), 4u);
    EXPECT_EQ(DataOf(sent[0]), "002");
    EXPECT_EQ(DataOf(sent[1]), "002");
    EXPECT_EQ(DataOf(sent[2]), "001");
    EXPECT_EQ(DataOf(sent[3]), "001");
    // Each gap must be at least 225 ms, three quarters of the 300 ms interval, which leaves slack
    // for timer jitter but still fails if repeats go out back to back.
    for (std::size_t i = 1; i < sent.size(); ++i)
        EXPECT_GE(sent[i].at - sent[i - 1].at, std::chrono::milliseconds(kTestTimeoutMs * 3 / 4)) << i;
}

TEST_F(ApplicationRetrySession, AnAcceptedRepeatStopsAndTheNextRefusalGetsTheRepeatsLeft) {
    Connect();
    timeout->setText(QString::number(kTestTimeoutMs));
    controller->RefuseMid(18, kRefusedTool);
    Click("selPset");
    // Two telegrams: the original and the first repeat, both refused, so one repeat is used.
    ASSERT_TRUE(WaitUntil([&] { return controller->receivedCount(18) == 2; }));
    controller->ClearRefusals();  // the second repeat is accepted
    // The third telegram, the second repeat, is accepted; the timer stops and the count stays at 2
    // of 3.
    ASSERT_TRUE(WaitUntil([&] { return controller->receivedCount(18) == 3 && !TimerRunning(); }));

    // A different command refused: it takes over the count of 2, so it gets one repeat and then
    // gives up with the lock message.
    controller->RefuseMid(42, kJobAbortion);
    Click("disableTool");
    ASSERT_TRUE(WaitUntil([&] { return !prompts.errors.isEmpty(); }));
    EXPECT_EQ(prompts.errors, QStringList{"Tool not reachable for lock"});
    EXPECT_EQ(controller->receivedCount(42), 2);  // one repeat was left
    // MID 0018 was not sent again after its repeat was accepted.
    EXPECT_EQ(controller->receivedCount(18), 3);
}

TEST_F(ApplicationRetrySession, RepeatsGoToTheLineAndUncheckAddMid) {
    auto* addMid = window->findChild<QCheckBox*>("SeqExeAddMID");
    ASSERT_NE(addMid, nullptr);
    Connect();
    timeout->setText(QString::number(kTestTimeoutMs));
    controller->RefuseMid(43, kRefusedTool);
    Click("enableTool");
    ASSERT_TRUE(WaitUntil([&] { return controller->receivedCount(43) == 1; }));
    addMid->setChecked(true);  // the user starts recording while the repeat waits
    ASSERT_TRUE(WaitUntil([&] { return controller->receivedCount(43) == 2; }));
    // Sending the repeat cleared the add-MID box that was checked while it waited.
    EXPECT_FALSE(addMid->isChecked());
}

TEST_F(ApplicationRetrySession, RepeatsTakeTheValuesTheDialogsHoldNow) {
    Connect();
    // Sets one named edit inside a dialog.
    auto text = [](QObject* dialog, const char* edit, const QString& value) {
        dialog->findChild<QLineEdit*>(edit)->setText(value);
    };
    // The choosers as the user left them: a batch size set, then a job selected.
    prompts.answerDialog = [](QDialog* dialog) {
        dialog->findChild<QComboBox*>("sel")->setCurrentIndex(1);
        // bSize is filled only where the dialog shows it, so setBatch sends 7 while selJob leaves
        // it alone.
        if (auto* size = dialog->findChild<QLineEdit*>("bSize"); size->isVisibleTo(dialog)) size->setText("7");
        return int(QDialog::Accepted);
    };
    // Both choosers are answered through TpsetForm, and each sends its command once.
    Click("setBatch");
    Click("selJob");
    ASSERT_TRUE(WaitUntil([&] { return controller->receivedCount(19) == 1 && controller->receivedCount(38) == 1; }));
    // The chooser stays a child of the window after it is answered, so its fields can be changed
    // here, and the repeats below must read these new values, not the ones first sent.
    auto* chooser = window->findChild<QDialog*>("TpsetForm");
    ASSERT_NE(chooser, nullptr);
    chooser->findChild<QComboBox*>("sel")->setCurrentIndex(0);
    chooser->findChild<QComboBox*>("midrev")->setCurrentText("2");
    chooser->findChild<QLineEdit*>("bSize")->setText("9");
    // TMIDRev's combo picks the revision for most repeats; each case sets it first.
    auto* revision = window->findChild<QDialog*>("TMIDRev")->findChild<QComboBox*>("ComboBox1");
    text(&window->dialogs().Get<TvinForm>(), "vin", "VIN-NOW");
    text(&window->dialogs().Get<TsendIdent>(), "Identifier", "IDENT-NOW");
    text(&window->dialogs().Get<TBatchDec>(), "channelId", "3");
    text(&window->dialogs().Get<TBatchDec>(), "psetId", "4");

    CommandsTab* tab = window->findChild<CommandsTab*>();
    ASSERT_NE(tab, nullptr);
    // Each case sets TMIDRev, repeats one MID and expects the revision and data sent: MID 0019
    // gives 001 from index 0 followed by 09 from bSize, MID 0039 gives 0001 at revision 2 but 01
    // at revision 1, and MID 0129 at revision 2 builds 0103 and 02004 from channelId 3 and psetId
    // 4, while at revision 3 it sends no data.
    const struct {
        int mid;
        const char* revisionOfTMIDRev;
        int revision;
        std::string data;
    } cases[] = {
        {18, "1", 1, "001"},  {19, "1", 1, "00109"}, {20, "1", 1, "001"},
        {38, "1", 2, "0001"},  // the list dialog's revision, and job 1 is now remembered
        {39, "2", 2, "0001"},  {39, "1", 1, "01"},     {42, "1", 1, ""},       {43, "1", 1, ""},
        {50, "1", 1, "VIN-NOW"}, {127, "1", 1, ""},   {128, "1", 1, ""},      {129, "2", 2, "0103" "02004"},
        {129, "3", 3, ""},    {150, "1", 1, "IDENT-NOW"},
    };
    // Counting before each repeat and waiting for exactly one more telegram keeps apart the cases
    // that share a MID, such as 39 and 129.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mid);
        revision->setCurrentText(c.revisionOfTMIDRev);
        const int before = controller->receivedCount(c.mid);
        ASSERT_TRUE(tab->RepeatCommand(c.mid));
        ASSERT_TRUE(WaitUntil([&] { return controller->receivedCount(c.mid) == before + 1; }));
        EXPECT_EQ(All(c.mid).back().revision, c.revision);
        EXPECT_EQ(DataOf(All(c.mid).back()), c.data);
    }
    // MID 0140, 2504 and 2505 repeat the bytes they went out with, and none went out yet.
    for (const int mid : {140, 61, 2504, 2505}) EXPECT_FALSE(tab->RepeatCommand(mid)) << mid;
    // A RepeatCommand that returns false sends nothing at all.
    for (const int mid : {140, 2504, 2505}) EXPECT_EQ(controller->receivedCount(mid), 0) << mid;
    // Once one went out, its repeat is those bytes, whatever the chooser holds now.
    window->SendData("select-pset-dynamic-job", "003");
    // The first MID 2504 gives the repeat something to copy.
    ASSERT_TRUE(WaitUntil([&] { return controller->receivedCount(2504) == 1; }));
    ASSERT_TRUE(tab->RepeatCommand(2504));
    ASSERT_TRUE(WaitUntil([&] { return controller->receivedCount(2504) == 2; }));
    // The whole telegram is compared, header included, so both revision and data are unchanged.
    EXPECT_EQ(All(2504).front().bytes, All(2504).back().bytes);
    EXPECT_EQ(DataOf(All(2504).back()), "003");
    // The dynamic job too: its revision and text as sent, whatever TMIDRev says now.
    const std::string job = "01000702AB                       03010401:005:0:03:00;0510610700800901011101200001300000140000150161170180190";
    // Sent as it stands; the repeat must copy it byte for byte.
    window->SendData("dynamic-job", job);
    ASSERT_TRUE(WaitUntil([&] { return controller->receivedCount(140) == 1; }));
    revision->setCurrentText("3");
    ASSERT_TRUE(tab->RepeatCommand(140));
    ASSERT_TRUE(WaitUntil([&] { return controller->receivedCount(140) == 2; }));
    EXPECT_EQ(All(140).front().bytes, All(140).back().bytes);
    EXPECT_EQ(DataOf(All(140).back()), job);
}

TEST_F(ApplicationRetrySession, CommandsWithNothingToRepeatStopQuietly) {
    Connect();
    timeout->setText(QString::number(kTestTimeoutMs));
    for (const int mid : {61, 2504}) {  // not repeatable; repeated as sent, but none was sent
        SCOPED_TRACE(mid);
        // Delivered through the records as a refusal of that MID would be, which starts the timer;
        // at the tick there is nothing to send, so the timer stops with no message and no
        // telegram.
        window->session().records().Deliver(ApplicationRetryRequest{mid}, QDateTime::currentDateTime());
        ASSERT_TRUE(TimerRunning());
        ASSERT_TRUE(WaitUntil([&] { return !TimerRunning(); }));
    }
    EXPECT_TRUE(prompts.errors.isEmpty());
    EXPECT_EQ(controller->receivedCount(2504), 0);
}

TEST_F(ApplicationRetrySession, AConnectionThatEndsGivesUpAtTheNextTick) {
    Connect();
    timeout->setText("1000");  // long enough for the engine to end before the tick
    controller->RefuseMid(20, kRefusedTool);
    chosenIndex = 0;
    Click("resBatch");
    // The running timer shows the refusal of MID 0020 has arrived before the session is closed.
    ASSERT_TRUE(WaitUntil([&] { return TimerRunning(); }));
    // Closing ends the engine, so the next tick finds none and gives up with MID 0020's message
    // instead of repeating.
    window->disconnClick();
    ASSERT_TRUE(WaitUntil([&] { return !prompts.errors.isEmpty(); }));
    EXPECT_EQ(prompts.errors, QStringList{"Tool not reachable for Pset reset batch"});
    EXPECT_EQ(window->engine(), nullptr);
    // Only the original telegram: no repeat went out.
    EXPECT_EQ(controller->receivedCount(20), 1);
}

TEST_F(ApplicationRetrySession, EditsColourTheirValuesAndSetLimitAndInterval) {
    // Defaults shown in the edits: limit 3 and a time-out of 1000 ms.
    EXPECT_EQ(retries->text(), "3");
    EXPECT_EQ(timeout->text(), "1000");
    EXPECT_EQ(window->session().applicationTimeoutMs(), 3000);  // until the edit changes or a tick reloads it

    // A time-out below 100 falls back to 1000 ms and stops the waiting repeat.
    window->session().records().Deliver(ApplicationRetryRequest{18}, QDateTime::currentDateTime());
    ASSERT_TRUE(TimerRunning());
    timeout->setText("50");
    EXPECT_TRUE(IsRed(timeout));
    EXPECT_EQ(window->session().applicationTimeoutMs(), 1000);
    // Changing the time-out also stopped the pending repeat.
    EXPECT_FALSE(TimerRunning());

    // A tick reloads the edit unchecked; without an engine it gives up at once.
    window->session().records().Deliver(ApplicationRetryRequest{18}, QDateTime::currentDateTime());
    // A longer wait, since the first tick comes after the 1000 ms fallback interval; with no
    // engine, that tick gives up.
    ASSERT_TRUE(WaitUntil([&] { return !prompts.errors.isEmpty(); }, 5s));
    EXPECT_EQ(prompts.errors, QStringList{"Tool not reachable for Pset selection"});
    // The tick reloaded the edit's 50 unchecked, unlike the change handler.
    EXPECT_EQ(window->session().applicationTimeoutMs(), 50);
    EXPECT_FALSE(TimerRunning());

    timeout->setText("60000");
    // 60000 is the top of the accepted range, so it is kept as is and not red.
    EXPECT_FALSE(IsRed(timeout));
    EXPECT_EQ(window->session().applicationTimeoutMs(), 60000);

    // 31 is one over the top of 0 to 30.
    retries->setText("31");
    EXPECT_TRUE(IsRed(retries));
    retries->setText("");  // counts as 0: valid, no repeats at all
    EXPECT_FALSE(IsRed(retries));
}

TEST_F(ApplicationRetrySession, ARetryLimitOfZeroGivesUpAtTheFirstTick) {
    Connect();
    timeout->setText(QString::number(kTestTimeoutMs));
    // Limit 0: the first tick gives up without any repeat.
    retries->setText("0");
    controller->RefuseMid(128, kRefusedTool);
    Click("batchInc");
    ASSERT_TRUE(WaitUntil([&] { return !prompts.errors.isEmpty(); }));
    EXPECT_EQ(prompts.errors, QStringList{"Tool not reachable for batch increment"});
    // Only the original telegram.
    EXPECT_EQ(controller->receivedCount(128), 1);

    // A limit over 30 is not taken: the limit stays 0.
    retries->setText("31");
    // With the limit still 0, the same command goes out once and gives up once more, which makes a
    // second message.
    Click("batchInc");
    ASSERT_TRUE(WaitUntil([&] { return prompts.errors.size() == 2; }));
    EXPECT_EQ(controller->receivedCount(128), 2);
}

}  // namespace
}  // namespace vantrel::testing
