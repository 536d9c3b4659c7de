// The "Commands" tab of a session window against the simulator.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <map>
#include <memory>

#include "protocol/comm_thread.h"
#include "session/windows/session_window.h"
#include "sim/controller_simulator.h"
#include "support/scripted_prompts.h"
#include "support/tab_fixture.h"
#include "support/wait.h"

namespace vantrel::testing {
namespace {


// A graph text line as the request carries it: 25 characters, blank-padded.
std::string Padded(const std::string& text) { return text + std::string(25 - text.size(), ' '); }

// Sets the text directly rather than by key presses, so the dialog reads it as if the user had
// typed it before the answer confirms.
void SetText(QDialog* dialog, const char* edit, const QString& text) { Child<QLineEdit>(dialog, edit)->setText(text); }

// An answer that changes nothing and reports acceptance, for dialogs whose starting choices are
// what the test wants.
int Accept(QDialog*) { return QDialog::Accepted; }
// Presses the dialog's confirm button and answers what the dialog made of it.
int Confirm(QDialog* dialog, const char* button = "OkBtn") { return Press(dialog, button); }

// Tests for the session window's command buttons, with lookup and clicking by object name on top
// of the shared tab fixture.
class CommandsTab : public TabFixture {
protected:
    // Looks the button up on the session window, so the window must exist first, either from
    // Connect or built by the test.
    QPushButton* Button(const char* name) { return Child<QPushButton>(window.get(), name); }
    // QAbstractButton::click emits clicked synchronously. The tests check prompts and shown
    // dialogs right after this returns, so the handler's work is expected to be done by then.
    void Click(const char* name) { Button(name)->click(); }

    // Collects the data of every received telegram with this MID, in arrival order. The VIN test
    // uses it to read the whole timer cycle at once.
    std::vector<std::string> DataOfAll(int mid) {
        std::vector<std::string> data;
        for (const sim::ReceivedTelegram& telegram : controller->received())
            if (telegram.mid == mid) data.push_back(DataOf(telegram));
        return data;
    }

};

// The window is built without Connect, so every listed button must still be disabled. ComStart is
// also the one with no tooltip.
TEST_F(CommandsTab, ButtonsWaitForTheConnectionAndCarryTheirCaptionAndHint) {
    window = std::make_unique<TSVForm>(prompts, nullptr, nullptr, nullptr);
    // The first entry fixes the element type as a std::tuple of three strings, so the braced
    // entries after it are deduced as tuples too.
    for (const auto& [name, caption, hint] :
         {std::tuple{"vin", "Send VIN", "MID 0050 Vehicle ID Number download request"},
          {"UnmountReq", "Discon. Tool", "MID 0044 Disconnect tool request"},
          {"ComStart", "Com Start", ""}, {"TestMID", "Test MID", "Can be used to send all MIDs"}}) {
        QPushButton* button = Button(name);
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->text(), caption);
        EXPECT_EQ(button->toolTip(), hint);
        // Streams the button name so a failure shows which of the four buttons was enabled.
        EXPECT_FALSE(button->isEnabled()) << name;
    }
}

// Each button sends exactly one telegram of its MID at revision 1 with an empty data field.
TEST_F(CommandsTab, PlainCommandsSendTheirMid) {
    Connect();
    const struct {
        const char* button;
        int mid;
    } cases[] = {{"enableTool", 43},  {"disableTool", 42}, {"keepAlive", 9999},   {"AbJob", 127},
                 {"batchInc", 128},   {"flashgreen", 113}, {"UnmountReq", 44},    {"BypassIdent", 155},
                 {"ResetIdent", 156}, {"ResetAllIdent", 157}, {"Reboot", 270}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        // Await is asked for one more telegram than already received. This way an earlier telegram
        // of the same MID, such as a 9999 keep-alive, cannot satisfy the wait.
        const int before = controller->receivedCount(c.mid);
        EXPECT_TRUE(Button(c.button)->isEnabled());
        Click(c.button);
        const sim::ReceivedTelegram telegram = Await(c.mid, before + 1);
        EXPECT_EQ(telegram.revision, 1);
        EXPECT_EQ(DataOf(telegram), "");
    }
    // Joins any collected errors so a failure prints them all.
    EXPECT_TRUE(prompts.errors.isEmpty()) << prompts.errors.join("; ").toStdString();
}

// Each case scripts its dialog by object name, then compares the data the controller receives. For
// the graph text, "01" "0012" carries duration 12 in four digits, "02" "1" the checked
// acknowledge, and "03" to "06" the four lines, each padded to 25 blanks.
TEST_F(CommandsTab, DialogCommandsSendWhatTheUserEntered) {
    Connect();
    const struct {
        const char* button;
        const char* dialog;
        Answer answer;
        int mid;
        std::string data;
    } cases[] = {
        {"Ident", "TsendIdent",
         [](QDialog* d) { SetText(d, "Identifier", "ABC-123"); return Confirm(d, "Send"); }, 150, "ABC-123"},
        {"textCompact", "TtextCompactForm",
         [](QDialog* d) { SetText(d, "textCompact", "Hi"); return Confirm(d); }, 110, "Hi  "},
        {"graphText", "TgraphTextForm",
         [](QDialog* d) {
             SetText(d, "Line1", "first");
             SetText(d, "Line4", "last");
             SetText(d, "Duration", "12");
             Child<QCheckBox>(d, "Ack")->setChecked(true);
             return Confirm(d);
         },
         111, "01" "0012" "02" "1" "03" + Padded("first") + "04" + Padded("") + "05" + Padded("") + "06" + Padded("last")},
        {"DoCalibration", "TCalibration",
         [](QDialog* d) {
             // 12.5 Lbf.ft arrives as "01" "2" "02" "001250", so the value travels in hundredths
             // over six digits.
             SetText(d, "calValue", "12.5");
             Child<QComboBox>(d, "Unit")->setCurrentText("Lbf.ft");
             return Confirm(d);
         },
         45, "01202001250"},
        {"SetTool", "TSetPrimaryToolRequestForm", [](QDialog* d) { SetText(d, "PrimaryToolData", "7"); return Confirm(d); },
         46, "0107"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        // Replaces every answer with this case's alone, so a dialog opened by mistake gets no
        // script.
        answers = {{c.dialog, c.answer}};
        Click(c.button);
        // Await with no count takes the first telegram of the MID, which each case sends only
        // once.
        EXPECT_EQ(DataOf(Await(c.mid)), c.data);
    }
    // Cancelled dialogs send nothing.
    answers.clear();
    // With no scripted answer left, these dialogs end without acceptance.
    Click("Ident");
    Click("DoCalibration");
    Click("keepAlive");  // a marker: everything before it has reached the controller
    Await(9999);
    // Both counts are still the single telegrams from the loop above.
    EXPECT_EQ(controller->receivedCount(150), 1);
    EXPECT_EQ(controller->receivedCount(45), 1);
}

TEST_F(CommandsTab, GraphTextLinesStartEmptyAtEveryOpening) {
    Connect();
    // The script checks that Line1 is empty, then leaves text in it and rejects. The second
    // opening must therefore show an empty line again.
    answers["TgraphTextForm"] = [](QDialog* d) {
        EXPECT_EQ(Child<QLineEdit>(d, "Line1")->text(), "");
        SetText(d, "Line1", "left over");
        return QDialog::Rejected;
    };
    Click("graphText");
    Click("graphText");
    // Two recorded openings prove the emptiness check ran both times.
    EXPECT_EQ(shown.count("TgraphTextForm"), 2);
}

TEST_F(CommandsTab, RestartJobNeedsASelectedJob) {
    Connect();
    // Before any job has been chosen, restJob only reports an error and opens no dialog.
    Click("restJob");
    EXPECT_EQ(prompts.errors, QStringList{"No Previous Job Selected"});
    EXPECT_TRUE(shown.isEmpty());

    // The simulator's job list holds 1 and 2; the first is chosen.
    answers["TpsetForm"] = Accept;
    // Job selection reuses the TpsetForm dialog. Accepting it unchanged picks job 1, which arrives
    // as "01" under MID 38.
    Click("selJob");
    EXPECT_EQ(DataOf(Await(38)), "01");

    // The revision dialog for the restart hides its no-acknowledge box and is set to revision 2.
    answers["TMIDRev"] = [](QDialog* d) {
        EXPECT_FALSE(Child<QCheckBox>(d, "NoAckFlag")->isVisibleTo(d));
        Child<QComboBox>(d, "ComboBox1")->setCurrentText("2");
        return QDialog::Accepted;
    };
    Click("restJob");
    const sim::ReceivedTelegram restart = Await(39);
    EXPECT_EQ(restart.revision, 2);
    // The chosen job 1 arrives as four digits.
    EXPECT_EQ(DataOf(restart), "0001");
    // Still only the error from before any job was chosen.
    EXPECT_EQ(prompts.errors.size(), 1);

    // A connection that ended forgets the job.
    window->disconnClick();
    // The engine pointer turning null marks the end of the old connection, so Reconnect starts
    // from a clean state.
    ASSERT_TRUE(WaitUntil([&] { return window->engine() == nullptr; }));
    window->Reconnect();
    ASSERT_TRUE(WaitUntil([&] { return window->session().connected(); }));
    Click("restJob");
    // After reconnecting, restJob reports the missing job again.
    EXPECT_EQ(prompts.errors.last(), "No Previous Job Selected");
}

TEST_F(CommandsTab, BatchDecrementAsksForChannelAndPsetOnlyInRevisionTwo) {
    Connect();
    // The revision list starts on its first entry whatever it was left on.
    Child<QComboBox>(Child<QDialog>(window.get(), "TMIDRev"), "ComboBox1")->setCurrentText("3");
    answers["TMIDRev"] = Accept;
    Click("batchDec");
    const sim::ReceivedTelegram first = Await(129);
    EXPECT_EQ(first.revision, 1);
    EXPECT_EQ(DataOf(first), "");
    // With revision 1 the channel and pset dialog is skipped entirely.
    EXPECT_FALSE(shown.contains("TBatchDec"));

    answers["TMIDRev"] = [](QDialog* d) {
        Child<QComboBox>(d, "ComboBox1")->setCurrentText("2");
        return QDialog::Accepted;
    };
    answers["TBatchDec"] = [](QDialog* d) {
        SetText(d, "channelId", "3");
        // An empty pset field is sent as zero: "0103" carries channel 3, and "02000" carries pset
        // 0 in three digits.
        SetText(d, "psetId", "");
        return Confirm(d);
    };
    Click("batchDec");
    const sim::ReceivedTelegram second = Await(129, 2);
    EXPECT_EQ(second.revision, 2);
    EXPECT_EQ(DataOf(second), "0103" "02000");
}

TEST_F(CommandsTab, VinIsCheckedAndTheTimerCyclesFiveVins) {
    Connect();
    // 26 characters, one more than a VIN may hold.
    const QString tooLong(26, 'X');
    answers["TvinForm"] = [&](QDialog* d) {
        SetText(d, "vin", tooLong);
        // Confirming a VIN that is too long leaves the dialog open, so the script must reject it
        // itself.
        EXPECT_NE(Confirm(d), QDialog::Accepted);
        return QDialog::Rejected;
    };
    Click("vin");
    EXPECT_EQ(prompts.errors, QStringList{"Invalid VIN"});

    answers["TvinForm"] = [&](QDialog* d) {
        SetText(d, "vin", tooLong.left(25));
        return Confirm(d);
    };
    Click("vin");
    // Exactly 25 characters pass and arrive unchanged.
    EXPECT_EQ(DataOf(Await(50)), tooLong.left(25).toStdString());

    answers["TvinForm"] = [](QDialog* d) {
        // tcheck turns on the timed cycle over the five VIN fields, with secs as its period.
        Child<QCheckBox>(d, "tcheck")->setChecked(true);
        for (int i = 1; i <= 5; ++i) SetText(d, QByteArray("vin").append(QByteArray::number(i)).constData(), QString("VIN%1").arg(i));
        SetText(d, "secs", "10");
        return Confirm(d);
    };
    Click("vin");
    // The second MID 50 overall is VIN1, sent at once on confirm before the timer fires.
    EXPECT_EQ(DataOf(Await(50, 2)), "VIN1");
    auto* timer1 = window->findChild<QTimer*>("Timer1");
    ASSERT_NE(timer1, nullptr);
    EXPECT_TRUE(timer1->isActive());
    // 10 seconds become a 10000 ms interval.
    EXPECT_EQ(timer1->interval(), 10000);
    timer1->setInterval(20);  // the cycle itself, without waiting ten seconds a turn
    // Telegram 1 is the 25-X VIN and telegram 2 the VIN1 sent on confirm. Five ticks then bring
    // telegrams 3 to 7: VIN2 to VIN5, then VIN1 again, showing the cycle wraps after the fifth.
    Await(50, 7);
    // Stopped before reading, though more ticks may already have landed, hence the ASSERT_GE
    // below.
    timer1->stop();
    const std::vector<std::string> sent = DataOfAll(50);
    ASSERT_GE(sent.size(), 7u);
    EXPECT_EQ(std::vector<std::string>(sent.begin() + 1, sent.begin() + 7),
              (std::vector<std::string>{"VIN1", "VIN2", "VIN3", "VIN4", "VIN5", "VIN1"}));

    // Opening the dialog again stops the timer, even when it is cancelled.
    timer1->start();
    // With no answer the dialog is cancelled; the timer must stop anyway.
    answers.clear();
    Click("vin");
    EXPECT_FALSE(timer1->isActive());
}

TEST_F(CommandsTab, JobOffSendsZeroThenOneAfterAcceptance) {
    Connect();
    QPushButton* jobOff = Button("jobOff");
    EXPECT_EQ(jobOff->text(), "Job Off");
    Click("jobOff");
    EXPECT_EQ(DataOf(Await(130)), "0");
    // The caption flips only after the controller has acknowledged the request, so the test waits
    // for it before sending the next one.
    ASSERT_TRUE(WaitUntil([&] { return jobOff->text() == "Job On"; }));
    Click("jobOff");
    EXPECT_EQ(DataOf(Await(130, 2)), "1");
    ASSERT_TRUE(WaitUntil([&] { return jobOff->text() == "Job Off"; }));
}

TEST_F(CommandsTab, ComStartReconnectsFirstWhenDisconnected) {
    Connect();
    // The communication-start revision comes from this combo box and is kept across the reconnect.
    window->findChild<QComboBox*>("StartMessRev")->setCurrentText("4");
    Click("ComStart");  // connected: only the communication start, with the chosen revision
    // The first MID 1 came from Connect, so this is the second one.
    EXPECT_EQ(Await(1, 2).revision, 4);
    // Still one connection, since no reconnect happens while connected.
    EXPECT_EQ(controller->acceptedConnections(), 1);

    window->disconnClick();
    ASSERT_TRUE(WaitUntil([&] { return window->engine() == nullptr; }));
    // After a disconnect, the button stays usable so it can reconnect.
    ASSERT_TRUE(Button("ComStart")->isEnabled());
    Click("ComStart");
    // Connected is the tester's side of the handshake; the simulator counts
    // the connection when its own thread accepts it.
    ASSERT_TRUE(WaitUntil([&] { return window->session().connected() && controller->acceptedConnections() == 2; }));
    // The third MID 1 still carries the chosen revision 4.
    EXPECT_EQ(Await(1, 3).revision, 4);
}

TEST_F(CommandsTab, ChoosersNeedTheirUploadedList) {
    // The simulator refuses MID 10 revision 1. Every chooser below must then report its missing
    // list instead of opening a dialog; both batch buttons share the same "reset" wording.
    Connect([](sim::ControllerSimulator& controller) { controller.RefuseMid(10, 1); });
    const struct {
        const char* button;
        const char* error;
    } cases[] = {
        {"selPset", "Pset Id not present. Upload Pset Id before select"},
        {"selJob", "Job Id not present. Upload Job Id before select"},
        {"setBatch", "Pset Id not present. Upload Pset Id before reset"},
        {"resBatch", "Pset Id not present. Upload Pset Id before reset"},
        {"selMode", "Mode Id not present. Upload Mode Id before select"},
    };
    for (const auto& c : cases) {
        prompts.errors.clear();
        Click(c.button);
        EXPECT_EQ(prompts.errors, QStringList{c.error}) << c.button;
    }
    // None of the five clicks opened a dialog.
    EXPECT_TRUE(shown.isEmpty());
}

TEST_F(CommandsTab, ChoosersSendTheChosenNumber) {
    Connect();
    answers["TpsetForm"] = [](QDialog* d) {
        // Index 1 picks the second entry. The batch-size field is filled only where the dialog
        // shows it, which is for setBatch.
        Child<QComboBox>(d, "sel")->setCurrentIndex(1);
        if (auto* size = d->findChild<QLineEdit*>("bSize"); size && size->isVisibleTo(d)) size->setText("7");
        return QDialog::Accepted;
    };
    Click("selPset");
    // The pset number arrives in three digits; setBatch appends the batch size 7 in two digits.
    EXPECT_EQ(DataOf(Await(18)), "002");
    Click("setBatch");
    EXPECT_EQ(DataOf(Await(19)), "00207");
    Click("resBatch");
    EXPECT_EQ(DataOf(Await(20)), "002");
}

TEST_F(CommandsTab, TimeDialogShowsTheControllerTimeAndSetsThePcTime) {
    Connect();
    answers["TtimeForm"] = [&](QDialog* d) {
        auto* date = Child<QLineEdit>(d, "pfd");
        auto* time = Child<QLineEdit>(d, "pft");
        // The controller's date fills in asynchronously, so the script waits for it inside the
        // dialog.
        EXPECT_TRUE(WaitUntil([&] { return !date->text().isEmpty(); }));
        EXPECT_EQ(date->text().size(), 10);
        EXPECT_EQ(time->text().size(), 8);
        // SetPCTime sends the PC clock, UploadSVTime asks for the controller time again, and
        // Cancel closes the dialog. The script returns whatever result Cancel left behind.
        Child<QPushButton>(d, "SetPCTime")->click();
        Child<QPushButton>(d, "UploadSVTime")->click();
        Child<QPushButton>(d, "Cancel")->click();
        return d->result();
    };
    Click("time");
    EXPECT_EQ(Await(80).revision, 1);
    // The PC time travels as 19 characters in the yyyy-MM-dd:hh:mm:ss form.
    const std::string pcTime = DataOf(Await(82));
    EXPECT_EQ(pcTime.size(), 19u);
    EXPECT_EQ(QDateTime::fromString(QString::fromStdString(pcTime), "yyyy-MM-dd:hh:mm:ss").isValid(), true) << pcTime;
    // The second MID 80 is the one requested by the upload button.
    Await(80, 2);

    // The next opening starts without the old controller time.
    answers["TtimeForm"] = [](QDialog* d) {
        // The date field starts empty on reopening instead of showing the previous controller
        // time.
        EXPECT_EQ(Child<QLineEdit>(d, "pfd")->text(), "");
        return QDialog::Rejected;
    };
    Click("time");
    EXPECT_TRUE(prompts.errors.isEmpty());
}

TEST_F(CommandsTab, TestMidSendsAnyMidThroughTheWindowThatOpenedIt) {
    Connect();
    Click("TestMID");
    // The test-MID dialog is a non-modal child of the window, so the test drives it directly
    // instead of through answers.
    auto* dialog = window->findChild<QDialog*>("TTestMIDForm");
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_FALSE(dialog->isModal());
    SetText(dialog, "MID", "18");
    SetText(dialog, "Revision", "");
    SetText(dialog, "Data", "005");
    // Enter in the data box sends once.
    QTest::keyClick(Child<QLineEdit>(dialog, "Data"), Qt::Key_Return);
    const sim::ReceivedTelegram sent = Await(18);
    // An empty revision field is sent as revision 0.
    EXPECT_EQ(sent.revision, 0);
    EXPECT_EQ(DataOf(sent), "005");
    Click("keepAlive");
    Await(9999);
    // The keep-alive marker has arrived, and MID 18 was still received only once.
    EXPECT_EQ(controller->receivedCount(18), 1);

    window->disconnClick();
    ASSERT_TRUE(WaitUntil([&] { return window->engine() == nullptr; }));
    // Once disconnected, Send only reports the error.
    Child<QPushButton>(dialog, "Send")->click();
    EXPECT_EQ(prompts.errors, QStringList{"Target is disconnected"});
}

}  // namespace
}  // namespace vantrel::testing
