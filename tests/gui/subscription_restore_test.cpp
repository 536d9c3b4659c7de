// A session window that loses its line and reconnects by itself: with
// "Restore subscriptions after reconnect" ticked, what the controller had
// accepted is subscribed again in the order first made, and the gap shows in
// the log file.
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMenuBar>
#include <QRadioButton>
#include <QSettings>
#include <QTableWidget>
#include <QTemporaryDir>
#include <vector>

#include "e2e/log_file_reader.h"
#include "lists/windows/event_lists.h"
#include "monitors/windows/monitor_session.h"
#include "session/windows/debug_options.h"
#include "support/tab_fixture.h"

namespace vantrel::testing {
namespace {

constexpr int kResultSubscribe = 60;
constexpr int kAlarmSubscribe = 70;
constexpr int kRelaySubscribe = 216;
constexpr int kRelayAcknowledge = 218;
constexpr int kRelayFunction = 5;

class SubscriptionRestore : public TabFixture {
protected:
    // The option is remembered: later windows of this run start without it.
    void TearDown() override {
        TabFixture::TearDown();
        QSettings().remove("debugOptions/restoreSubscriptions");
    }
    void ConnectLogged(bool restore) {
        Connect();
        ASSERT_TRUE(logFolder.isValid());
        logPath = logFolder.filePath("session.log").toStdString();
        ASSERT_TRUE(window->session().OpenLogFile(QString::fromStdString(logPath)));
        answers["TMIDRev"] = [](QDialog*) { return QDialog::Accepted; };
        answers["TRelaySubscribe"] = [](QDialog* dialog) {
            dialog->findChild<QRadioButton*>("Subscribe")->setChecked(true);
            dialog->findChild<QLineEdit*>("RelayNo")->setText(QString::number(kRelayFunction));
            return Press(dialog, "Ok");
        };
        answers["TDebugForm"] = [restore](QDialog* dialog) {
            dialog->findChild<QCheckBox*>("CRestoreSubscriptions")->setChecked(restore);
            dialog->findChild<QCheckBox*>("CAutoConnect")->setChecked(true);
            return Press(dialog, "Button1");
        };
        DebugOptionsAction()->trigger();
    }
    QAction* DebugOptionsAction() const {
        for (QAction* menu : window->menuBar()->actions()) {
            if (menu->text() != "Debug") continue;
            for (QAction* item : menu->menu()->actions())
                if (item->text() == "Options") return item;
        }
        ADD_FAILURE() << "no Debug > Options";
        return nullptr;
    }
    QString Caption(const char* button) const { return Child<QPushButton>(window.get(), button)->text(); }

    // Results, alarms and relay function 5, in this order, all accepted.
    void SubscribeThree() {
        Click("result");
        ASSERT_TRUE(WaitUntil([&] { return Caption("result") == "Unsub"; }));
        Click("alarm");
        ASSERT_TRUE(WaitUntil([&] { return Caption("alarm") == "Unsub"; }));
        Click("RelaySub");
        ASSERT_TRUE(WaitUntil([&] { return window->session().subscriptions().remembered().size() == 3; }));
    }

    // The MIDs of the subscriptions the controller received on one connection, in order.
    std::vector<int> SubscriptionsOn(int connection) const {
        std::vector<int> mids;
        for (const sim::ReceivedTelegram& telegram : controller->received())
            if (telegram.connection == connection &&
                (telegram.mid == kResultSubscribe || telegram.mid == kAlarmSubscribe ||
                 telegram.mid == kRelaySubscribe))
                mids.push_back(telegram.mid);
        return mids;
    }
    std::vector<std::string> SessionLines() const { return ReadLogFile(logPath).sessionLines; }
    bool Logged(const std::string& prefix) const {
        for (const std::string& line : SessionLines())
            if (line.rfind(prefix, 0) == 0) return true;
        return false;
    }
    // The controller drops the line; Timer2 brings the session back.
    void DropAndAwaitReconnect() {
        controller->CloseConnections();
        ASSERT_TRUE(WaitUntil([&] { return Logged("Connection restored after "); }, std::chrono::seconds(15)));
    }

    QTemporaryDir logFolder;
    std::string logPath;
};

TEST_F(SubscriptionRestore, ResultsAlarmsAndARelayComeBackAfterTheControllerDropsTheLine) {
    ConnectLogged(true);
    SubscribeThree();
    DropAndAwaitReconnect();

    ASSERT_TRUE(WaitUntil([&] { return SubscriptionsOn(2).size() == 3; }));
    EXPECT_EQ(SubscriptionsOn(2), (std::vector<int>{kResultSubscribe, kAlarmSubscribe, kRelaySubscribe}));
    ASSERT_TRUE(WaitUntil([&] { return Caption("result") == "Unsub" && Caption("alarm") == "Unsub"; }));
    EXPECT_EQ(DataOf(Await(kRelaySubscribe, 2)), "005");

    // The markers, each once, in the order things happened.
    const std::vector<std::string> lines = SessionLines();
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0], "Connection closed");
    EXPECT_EQ(lines[1], "Connection lost: closed by the controller");
    EXPECT_EQ(lines[2], "Reconnect");
    EXPECT_EQ(lines[3].rfind("Connection restored after ", 0), 0u) << lines[3];
    EXPECT_NE(lines[3].find(" s, 3 subscriptions restored"), std::string::npos) << lines[3];

    // The restored subscriptions are live: a result reaches the result log,
    // and the relay's status is acknowledged as the monitor watches it again.
    controller->PushResults(1);
    ASSERT_TRUE(WaitUntil([&] { return window->resultLog()->item(0, 0) != nullptr; }));
    const int acknowledged = controller->receivedCount(kRelayAcknowledge);
    controller->SetRelayFunction(kRelayFunction, true);
    ASSERT_TRUE(WaitUntil([&] { return controller->receivedCount(kRelayAcknowledge) == acknowledged + 1; }));
    EXPECT_TRUE(MonitorSession::Of(*window)->watching(MonitorKind::Relays));
}

TEST_F(SubscriptionRestore, WithTheOptionOffNothingIsSubscribedAgain) {
    ConnectLogged(false);
    SubscribeThree();
    DropAndAwaitReconnect();
    // The start-up uploads of the new connection have come: a restore would have gone before them.
    Await(30, 2);
    EXPECT_TRUE(SubscriptionsOn(2).empty());
    EXPECT_EQ(Caption("result"), "Subscribe");
    EXPECT_EQ(Caption("alarm"), "Subscribe");
    EXPECT_TRUE(Logged("Connection restored after "));
    const std::vector<std::string> lines = SessionLines();
    EXPECT_NE(lines.back().find(" s, 0 subscriptions restored"), std::string::npos) << lines.back();
}

TEST_F(SubscriptionRestore, ARefusedOneIsReportedAndTheOthersAreRestored) {
    ConnectLogged(true);
    SubscribeThree();
    const int errorsBefore = static_cast<int>(window->errorCodeList()->lines().size());
    controller->RefuseMid(kAlarmSubscribe, 6);
    DropAndAwaitReconnect();

    ASSERT_TRUE(WaitUntil([&] { return SubscriptionsOn(2).size() == 3; }));
    ASSERT_TRUE(WaitUntil([&] { return Caption("result") == "Unsub"; }));
    ASSERT_TRUE(WaitUntil([&] { return static_cast<int>(window->errorCodeList()->lines().size()) == errorsBefore + 1; }));
    EXPECT_FALSE(window->statusText(3, 0).trimmed().isEmpty());
    EXPECT_EQ(Caption("alarm"), "Subscribe");
    EXPECT_EQ(DataOf(Await(kRelaySubscribe, 2)), "005");
    // The refused one is no longer remembered; the others are.
    ASSERT_TRUE(WaitUntil([&] { return window->session().subscriptions().remembered().size() == 2; }));
}

TEST_F(SubscriptionRestore, TheOptionIsRememberedOnceTurnedOn) {
    Connect();
    Child<QCheckBox>(window->debugOptions(), "CRestoreSubscriptions")->setChecked(true);
    EXPECT_TRUE(window->session().restoreSubscriptions());
    TDebugForm again(prompts);
    EXPECT_TRUE(Child<QCheckBox>(&again, "CRestoreSubscriptions")->isChecked());
    Child<QCheckBox>(&again, "CRestoreSubscriptions")->setChecked(false);
    TDebugForm third(prompts);
    EXPECT_FALSE(Child<QCheckBox>(&third, "CRestoreSubscriptions")->isChecked());
}

}  // namespace
}  // namespace vantrel::testing
