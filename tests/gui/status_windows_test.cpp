// The tool and tag views of the Upload tab, the sync status window, the
// pairing window with its buttons and the user data loop, against the simulator.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>

#include "monitors/windows/pairing_window.h"
#include "monitors/windows/status_windows_session.h"
#include "monitors/windows/sync_status_window.h"
#include "monitors/windows/tag_data_window.h"
#include "monitors/windows/tool_data_window.h"
#include "monitors/windows/user_data_dialog.h"
#include "protocol/telegram.h"
#include "support/tab_fixture.h"

namespace vantrel::testing {
namespace {

// kPairingRefused is the error code RefuseMid makes the controller answer with for pairing
// requests.
constexpr int kPairing = 47;
constexpr int kPairingStatus = 48;
constexpr int kSyncStatus = 91;
constexpr int kUserData = 240;
constexpr int kUserDataWithOffset = 245;
constexpr int kKeepAlive = 9999;
constexpr int kPairingRefused = 61;

// A revision 3 tool data reply: every value behind its parameter number.
const std::string kToolDataRevision3 = std::string("01SIMTOOL0000001") + "020000001234" + "032024-01-01:00:00:00" +
                                       "040000000001" + "05001234" + "062024-02-02:00:00:00" + "070000000077" +
                                       "0801" + "0902" + "10003" + "11" + "SIM 1.0            " + "12002550" +
                                       "13001000" + "14120000";

// Each value follows its two-digit parameter number. The spindle count is "spindles", and the
// records string carries one five-character entry per spindle. The ID, time and status stay fixed
// so that the labels can be checked.
std::string SyncStatusData(const std::string& spindles, const std::string& records) {
    return "01" + spindles + "02" + "00012" + "03" + "2024-05-06:07:08:09" + "04" + "1" + "05" + records;
}

// The fixed time after "02" reappears as its own list entry once "Time Stamp" is ticked.
std::string PairingData(const char* status) { return std::string("01") + status + "02" + "2024-05-06:07:08:09"; }

// Missing items read as empty, so cleared cells and cells never filled compare the same.
QString GridText(QTableWidget* grid, int row, int column) {
    const QTableWidgetItem* item = grid->item(row, column);
    return item ? item->text() : QString();
}

class StatusWindows : public TabFixture {
protected:
    // This dereferences without a check, so it is only used after Connect.
    StatusWindowsSession& windows() { return *StatusWindowsSession::Of(*window); }

    // Whatever went out before it has reached the controller once a keep-alive sent now has.
    void Drain() {
        // The keep-alive is queued behind everything sent before it. Checking "> before" tolerates
        // keep-alives the engine sends on its own.
        const int before = controller->receivedCount(kKeepAlive);
        window->engine()->SendKeepAlive(false);
        ASSERT_TRUE(WaitUntil([&] { return controller->receivedCount(kKeepAlive) > before; }));
    }

    void Disconnect() {
        // The engine ends asynchronously, so the wait is for engine() to become null.
        window->disconnClick();
        ASSERT_TRUE(WaitUntil([&] { return window->engine() == nullptr; }));
    }

    // Collects the data of every received telegram with this MID, in arrival order, so tests can
    // prove both what went out and how often.
    std::vector<std::string> DataOfAll(int mid) {
        std::vector<std::string> data;
        for (const sim::ReceivedTelegram& telegram : controller->received())
            if (telegram.mid == mid) data.push_back(DataOf(telegram));
        return data;
    }
};

TEST_F(StatusWindows, ToolDataViewShowsTheKeptReplyAndSaysWhenThereIsNone) {
    Connect();
    std::map<std::string, QString> values;
    // The scripted answer reads every field while the dialog is open and then closes it with its
    // button.
    answers["TtoolForm"] = [&](QDialog* dialog) {
        auto* form = static_cast<TtoolForm*>(dialog);
        for (const char* control : {"toolSer", "tight", "calValue", "TightsinceServ", "Tooltype", "OpenEndData",
                                    "SWVersion", "ToolMaxTorque", "GearRatio", "ToolFullSpeed", "PrimaryTool",
                                    "ToolModel"})
            values[control] = form->value(control);
        return Press(dialog, "Button1");
    };
    // The view button only becomes enabled once a tool data reply has been kept.
    controller->PushEvent(41, 3, kToolDataRevision3);
    ASSERT_TRUE(WaitUntil([&] { return Child<QPushButton>(window.get(), "tview")->isEnabled(); }));
    Click("tview");
    ASSERT_EQ(shown, QStringList{"TtoolForm"});
    const std::map<std::string, QString> expected{
        {"toolSer", "SIMTOOL0000001"}, {"tight", "1234"},          {"calValue", "12.34"},
        {"TightsinceServ", "77"},      {"Tooltype", "01"},         {"OpenEndData", "003"},
        {"SWVersion", "SIM 1.0"},      {"ToolMaxTorque", "25.50"}, {"GearRatio", "10.00"},
        {"ToolFullSpeed", "1200.00"},  {"PrimaryTool", "N/A"},     {"ToolModel", "N/A"}};
    EXPECT_EQ(values, expected);
    EXPECT_TRUE(prompts.errors.isEmpty());

    // The handler behind the button, whether or not the button is usable now.
    auto* view = Child<QPushButton>(window.get(), "tview");
    // QAbstractButton::click does nothing on a disabled button, but emitting clicked still runs
    // the connected handler.
    const auto press = [view] { emit view->clicked(false); };
    // Without an engine it does nothing; the next connection has kept nothing.
    Disconnect();
    press();
    EXPECT_EQ(shown.size(), 1);
    EXPECT_TRUE(prompts.errors.isEmpty());
    // Reconnect starts a new session that keeps no earlier reply, so the handler now reports an
    // error and opens no dialog.
    window->Reconnect();
    ASSERT_TRUE(WaitUntil([&] { return window->engine() && window->session().connected(); }));
    press();
    EXPECT_EQ(prompts.errors, QStringList{"Tool Data not present"});
    EXPECT_EQ(shown.size(), 1);
}

TEST_F(StatusWindows, TagDataViewShowsTheTagOfTheKeptReply) {
    Connect();
    QString tagId;
    answers["TtagForm"] = [&](QDialog* dialog) {
        tagId = Child<QLabel>(dialog, "TagId")->text();
        return Press(dialog, "BTagOK");
    };
    // The handler behind the button, before a reply made the button usable.
    auto* view = Child<QPushButton>(window.get(), "Tagview");
    // Before any tag reply, the handler reports an error and shows no dialog.
    emit view->clicked(false);
    EXPECT_EQ(prompts.errors, QStringList{"Tag Data not present"});
    EXPECT_TRUE(shown.isEmpty());

    // Only the MID (262) and revision (1) of this header matter to the check. The test expects the
    // tag ID formatted as below.
    controller->SendRaw(BuildTelegram({262, 1, false, 0}, "01FF000A10"));
    ASSERT_TRUE(WaitUntil([&] { return view->isEnabled(); }));
    view->click();
    EXPECT_EQ(shown, QStringList{"TtagForm"});
    EXPECT_EQ(tagId, "255-000-010-016");
}

TEST_F(StatusWindows, SyncStatusWindowShowsTheLastStatusWithFewerSpindlesClearingTheRest) {
    Connect();
    auto* syncView = Child<QPushButton>(window.get(), "syncView");
    // The sync view stays disabled until the first sync status arrives.
    EXPECT_FALSE(syncView->isEnabled());
    controller->SendRaw(
        BuildTelegram({kSyncStatus, 1, false, 0}, SyncStatusData("05", "01011" "02020" "03031" "04041" "05051")));
    ASSERT_TRUE(WaitUntil([&] { return syncView->isEnabled(); }));
    syncView->click();
    TSyncStatForm* form = windows().syncWindow();
    ASSERT_NE(form, nullptr);
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(form->windowTitle(), "Sync Status");
    auto* grid = Child<QTableWidget>(form, "grid");
    // Five spindles fill grid rows 0 to 4.
    EXPECT_EQ(GridText(grid, 4, 0), "5");

    controller->SendRaw(BuildTelegram({kSyncStatus, 1, false, 0}, SyncStatusData("03", "01011" "02022" "03031")));
    // A later status with three spindles empties rows 3 and 4, and that emptying shows the second
    // status has been applied.
    ASSERT_TRUE(WaitUntil([&] { return GridText(grid, 4, 0).isEmpty(); }));
    EXPECT_EQ(Child<QLabel>(form, "NrOfSp")->text(), "3");
    EXPECT_EQ(Child<QLabel>(form, "sId")->text(), "00012");
    EXPECT_EQ(Child<QLabel>(form, "sTime")->text(), "2024-05-06:07:08:09");
    EXPECT_EQ(Child<QLabel>(form, "sStatus")->text(), "OK");
    const QStringList expected[] = {{"1", "1", "OK"}, {"2", "2", "NOK"}, {"3", "3", "OK"}, {"", "", ""}, {"", "", ""}};
    for (int row = 0; row < 5; ++row)
        EXPECT_EQ((QStringList{GridText(grid, row, 0), GridText(grid, row, 1), GridText(grid, row, 2)}),
                  expected[row])
            << "spindle row " << row + 1;

    // A disconnect hides it; it keeps what it shows.
    Disconnect();
    // The disconnect hides the window, but its labels keep the last status.
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(Child<QLabel>(form, "NrOfSp")->text(), "3");
}

TEST_F(StatusWindows, PairingButtonsShowTheWindowBeforeTheirRequest) {
    Connect();
    const struct {
        const char* button;
        const char* data;
    } cases[] = {{"StartPairing", "0101"}, {"AbortPairing", "0102"}, {"PairingStatus", "0103"}};
    int sent = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        Click(c.button);
        ASSERT_NE(windows().pairingWindow(), nullptr);
        EXPECT_TRUE(windows().pairingWindow()->isVisible());
        EXPECT_EQ(windows().pairingWindow()->windowTitle(), "Pairing Handling");
        // Await waits for the nth pairing telegram. The window is hidden after each case, so each
        // click must show it again.
        EXPECT_EQ(DataOf(Await(kPairing, ++sent)), c.data);
        windows().pairingWindow()->hide();
    }
}

TEST_F(StatusWindows, PairingStatusesAndAnswersReachThePairingWindow) {
    Connect();
    Click("PairingStatus");
    TPairingStat* form = windows().pairingWindow();
    ASSERT_NE(form, nullptr);
    auto* indication = Child<QLabel>(form, "PairStatusIndication");
    auto* events = Child<QListWidget>(form, "StatusEvents");
    auto* error = Child<QLabel>(form, "Error");
    const auto entries = [events] {
        QStringList texts;
        for (int row = 0; row < events->count(); ++row) texts << events->item(row)->text();
        return texts;
    };
    // The controller accepts the request and reports where the pairing stands.
    ASSERT_TRUE(WaitUntil([&] { return indication->text() == "NOT PAIRED-NOT CONNECTED"; }));
    ASSERT_TRUE(WaitUntil([&] { return error->text() == "Pairing handling accepted or performed"; }));
    EXPECT_EQ(entries(), QStringList{"NOT PAIRED-NOT CONNECTED"});

    auto* changes = Child<QCheckBox>(form, "EventsChanges");
    EXPECT_EQ(changes->text(), "All Events ");
    // In "Event Changes" mode the repeated "05" is listed once, so only READY and ABORTED are
    // added.
    changes->click();
    EXPECT_EQ(changes->text(), "Event Changes");
    for (const char* status : {"05", "05", "06"}) controller->PushEvent(kPairingStatus, 1, PairingData(status));
    ASSERT_TRUE(WaitUntil([&] { return indication->text() == "ABORTED"; }));
    EXPECT_EQ(entries(), (QStringList{"NOT PAIRED-NOT CONNECTED", "READY", "ABORTED"}));

    auto* timeStamp = Child<QCheckBox>(form, "TimeStamp");
    timeStamp->click();
    EXPECT_EQ(timeStamp->text(), "Time Stamp");
    // ResetList clears the list but leaves the indication as it was.
    Child<QPushButton>(form, "ResetList")->click();
    EXPECT_TRUE(entries().isEmpty());
    EXPECT_EQ(indication->text(), "ABORTED");
    controller->PushEvent(kPairingStatus, 1, PairingData("05"));
    ASSERT_TRUE(WaitUntil([&] { return events->count() == 2; }));
    // With the time stamp on, each status adds two entries: the status and then its time.
    EXPECT_EQ(entries(), (QStringList{"READY", "2024-05-06:07:08:09"}));

    // The controller refuses the next pairing request. The error label reports the failure, and
    // the indication keeps the last status.
    controller->RefuseMid(kPairing, kPairingRefused);
    Click("StartPairing");
    ASSERT_TRUE(WaitUntil([&] { return error->text() == "Pairing handling failed"; }));
    EXPECT_EQ(indication->text(), "READY");

    // The engine's end hides it; it keeps what it shows.
    Disconnect();
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(error->text(), "Pairing handling failed");
}

TEST_F(StatusWindows, PairingStatusesArriveWhileTheWindowWasNeverShown) {
    Connect();
    for (const char* status : {"05", "10"}) controller->PushEvent(kPairingStatus, 1, PairingData(status));
    // The session keeps statuses that arrive while no pairing window exists. The window is only
    // created by the first button click.
    ASSERT_TRUE(WaitUntil([&] { return windows().pairing().events().size() == 2; }));
    EXPECT_EQ(windows().pairingWindow(), nullptr);
    Click("AbortPairing");
    ASSERT_NE(windows().pairingWindow(), nullptr);
    // The window created late shows both kept events and the latest indication.
    EXPECT_EQ(Child<QLabel>(windows().pairingWindow(), "PairStatusIndication")->text(), "UNDEFINED STATUS");
    auto* events = Child<QListWidget>(windows().pairingWindow(), "StatusEvents");
    ASSERT_EQ(events->count(), 2);
    EXPECT_EQ(events->item(0)->text(), "READY");
    EXPECT_EQ(events->item(1)->text(), "UNDEFINED STATUS");
}

TEST_F(StatusWindows, UserDataLoopSendsEachAcceptedEntryUntilCancelled) {
    Connect();
    int showings = 0;
    answers["TUserDataForm"] = [&](QDialog* dialog) {
        // The second showing cancels, which ends the loop, so the dialog is shown exactly twice.
        if (++showings > 1) return Press(dialog, "CancelButton");
        Child<QLineEdit>(dialog, "Userdata")->setText("Hello");
        Child<QCheckBox>(dialog, "OffsetUse")->setChecked(true);
        // A cleared offset with "OffsetUse" ticked goes out as MID 245 with "000" before the data.
        Child<QLineEdit>(dialog, "Offset")->clear();
        return Press(dialog, "OKButton");
    };
    Click("UserDataReq");
    EXPECT_EQ(showings, 2);
    Drain();
    EXPECT_EQ(DataOfAll(kUserDataWithOffset), std::vector<std::string>{"000Hello"});
    // With the offset in use, nothing goes out as MID 240.
    EXPECT_TRUE(DataOfAll(kUserData).empty());

    // The entries stay; without the offset the data alone goes out as MID 0240.
    showings = 0;
    answers["TUserDataForm"] = [&](QDialog* dialog) {
        if (++showings > 1) return Press(dialog, "CancelButton");
        // The dialog shows the entry from the previous loop.
        EXPECT_EQ(Child<QLineEdit>(dialog, "Userdata")->text(), "Hello");
        Child<QCheckBox>(dialog, "OffsetUse")->setChecked(false);
        return Press(dialog, "OKButton");
    };
    Click("UserDataReq");
    EXPECT_EQ(DataOf(Await(kUserData)), "Hello");
    EXPECT_TRUE(prompts.errors.isEmpty());
}

TEST_F(StatusWindows, UserDataLoopShowsTheErrorOfAnInvalidEntryAndEndsWithoutAConnection) {
    Connect();
    int showings = 0;
    answers["TUserDataForm"] = [&](QDialog* dialog) {
        ++showings;
        // The first showing has the invalid offset "1a", which reports an error and reopens the
        // dialog. The second sends "005Hello", and the third cancels.
        if (showings == 3) return Press(dialog, "CancelButton");
        Child<QLineEdit>(dialog, "Userdata")->setText("Hello");
        Child<QCheckBox>(dialog, "OffsetUse")->setChecked(true);
        Child<QLineEdit>(dialog, "Offset")->setText(showings == 1 ? "1a" : "5");
        return Press(dialog, "OKButton");
    };
    Click("UserDataReq");
    EXPECT_EQ(showings, 3);
    EXPECT_EQ(prompts.errors, QStringList{"Offset must be three digits 000-099"});
    EXPECT_EQ(DataOf(Await(kUserDataWithOffset)), "005Hello");
    Drain();
    // After the drain, exactly one offset telegram has arrived, so the invalid entry sent nothing.
    EXPECT_EQ(controller->receivedCount(kUserDataWithOffset), 1);

    // The line drops while the dialog is open: the loop must not pretend the data went out.
    prompts.errors.clear();
    showings = 0;
    answers["TUserDataForm"] = [&](QDialog* dialog) {
        ++showings;
        // The line drops while the dialog is open. OK then reports "Target is disconnected" and
        // ends the loop after one showing.
        window->disconnClick();
        EXPECT_TRUE(WaitUntil([&] { return window->engine() == nullptr; }));
        return Press(dialog, "OKButton");
    };
    Click("UserDataReq");
    EXPECT_EQ(showings, 1);
    EXPECT_EQ(prompts.errors, QStringList{"Target is disconnected"});
}

}  // namespace
}  // namespace vantrel::testing
