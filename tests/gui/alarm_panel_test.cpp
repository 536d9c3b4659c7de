// The alarm panel of the session window against alarms the controller sends.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <memory>

#include "protocol/telegram.h"
#include "session/windows/debug_options.h"
#include "session/windows/indicator.h"
#include "support/tab_fixture.h"

namespace vantrel::testing {
namespace {

class AlarmPanel : public TabFixture {
protected:
    void SetUp() override {
        TabFixture::SetUp();
        Connect();
    }
    // MID 0071 of revision 1: code, controller ready, tool ready, time.
    void SendAlarm(const std::string& code, char controllerReady = '1', char toolReady = '0') {
        const std::string data = "01" + code + "02" + controllerReady + "03" + toolReady + "04" + "2026-12-12:10:11:12";
        controller->SendRaw(BuildTelegram({71, 1, false, 0}, data));
    }
    QString Text(const char* name) const {
        if (auto* edit = window->findChild<QLineEdit*>(name)) return edit->text();
        return window->findChild<QLabel*>(name)->text();
    }
};

TEST_F(AlarmPanel, AlarmShowsAndMovesIntoTheHistoryOnce) {
    SendAlarm("E123");
    ASSERT_TRUE(WaitUntil([&] { return Text("al") == "E123"; }));
    EXPECT_EQ(window->findChild<Indicator*>("svrdy")->color(), QColor(0, 255, 0));
    EXPECT_EQ(window->findChild<Indicator*>("toolrdy")->color(), QColor(Qt::red));
    EXPECT_EQ(window->statusText(1, 1), "Alarm Indication 2026-12-12:10:11:12");
    ASSERT_TRUE(WaitUntil([&] { return controller->receivedCount(72) == 1; }));

    // Two acknowledges, then a marker: the window applies telegrams in order,
    // so once the marker shows, both acknowledges have been applied.
    controller->SendRaw(BuildTelegram({74, 1, false, 0}, {}) + BuildTelegram({74, 1, false, 0}, {}) +
                       BuildTelegram({15, 1, false, 0}, "007"));
    ASSERT_TRUE(WaitUntil([&] { return window->statusText(1, 1) == "Pset 7 selected"; }));
    // The controller's own thread reads the acknowledges a little later.
    ASSERT_TRUE(WaitUntil([&] { return controller->receivedCount(75) >= 2; }));
    EXPECT_EQ(controller->receivedCount(75), 2);
    EXPECT_EQ(Text("e1"), "E123");
    EXPECT_EQ(Text("e2"), "");  // the second acknowledge found no active alarm
    EXPECT_EQ(Text("al"), "");
    EXPECT_EQ(window->findChild<Indicator*>("svrdy")->color(), Indicator::FaceColor());
}

TEST_F(AlarmPanel, WatchedEventDisconnectsAndStopsAutoReconnect) {
    TDebugForm* options = window->debugOptions();
    options->findChild<QCheckBox*>("CAutoConnect")->setChecked(true);
    options->findChild<QCheckBox*>("CDisconnectIfEvent")->setChecked(true);
    options->findChild<QLineEdit*>("EEventNr")->setText("123");
    SendAlarm("E124");
    ASSERT_TRUE(WaitUntil([&] { return Text("al") == "E124"; }));
    EXPECT_TRUE(window->session().connected());
    SendAlarm("E123");
    ASSERT_TRUE(WaitUntil([&] { return !window->session().engine(); }));
    EXPECT_FALSE(options->findChild<QCheckBox*>("CAutoConnect")->isChecked());
}

}  // namespace
}  // namespace vantrel::testing
