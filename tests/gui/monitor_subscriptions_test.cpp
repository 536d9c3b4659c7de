// The monitors of a session window against the simulator: what the
// subscriptions watch, what the controller's telegrams paint, the Monitor-tab
// buttons, and what is left when the connection ends.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QRegularExpression>

#include "monitors/windows/external_inputs_window.h"
#include "monitors/windows/function_monitor_window.h"
#include "monitors/windows/line_control_window.h"
#include "monitors/windows/monitor_session.h"
#include "monitors/windows/selector_monitor_window.h"
#include "session/windows/indicator.h"
#include "support/tab_fixture.h"

namespace vantrel::testing {
namespace {

// Lamps are compared by exact RGB with operator==, so every expectation below must use one of
// these four colours. A lamp that exists but has had no report is expected to be white.
const QColor kWhite(0xFF, 0xFF, 0xFF);
const QColor kLime(0x00, 0xFF, 0x00);
const QColor kRed(0xFF, 0x00, 0x00);
const QColor kYellow(0xFF, 0xFF, 0x00);

// The Monitor-tab buttons that wait for the controller.
constexpr const char* kWaitingButtons[] = {"Relays", "Digins", "Lock", "Selector", "DigInView", "lineCtrlView"};

// Each scripted answer in SetUp is looked up by the dialog's class name when that dialog opens.
// The answer reads relay, genericEntry, genericShown and secondGenericAccepted at that moment, so
// a test sets them before its Click.
class MonitorSubscriptions : public TabFixture {
protected:
    void SetUp() override {
        TabFixture::SetUp();
        // A cancel returns Rejected before any field is touched. Otherwise the answer picks the
        // action's radio button by object name, types the number into RelayNo, sets NoAckFlag and
        // presses Ok, and the dialog ends with whatever Press returns.
        answers["TRelaySubscribe"] = [this](QDialog* dialog) {
            if (relay.cancel) return int(QDialog::Rejected);
            // Empty: the action the caller preset.
            if (!relay.action.isEmpty())
                Child<QRadioButton>(dialog, relay.action.toLatin1().constData())->setChecked(true);
            // The number goes in as text, exactly as a user would type it.
            Child<QLineEdit>(dialog, "RelayNo")->setText(relay.number);
            Child<QCheckBox>(dialog, "NoAckFlag")->setChecked(relay.noAck);
            return Press(dialog, "Ok");
        };
        // The revision dialog is accepted unchanged.
        answers["TMIDRev"] = [](QDialog*) { return int(QDialog::Accepted); };
        // In these tests the generic form shows twice per click, with the relay dialog between the
        // two showings. The first showing chooses an entry and accepts; the second showing is
        // answered by secondGenericAccepted. Because genericShown keeps counting across clicks, a
        // test sets it back to 0 before each new click, or else every later showing falls into the
        // second branch.
        answers["TgenericSubForm"] = [this](QDialog* dialog) {
            if (genericShown++ == 0) {
                auto* list = Child<QComboBox>(dialog, "SubscribeMid");
                list->setCurrentIndex(genericEntry);
                // setCurrentIndex alone does not emit activated, which is the signal for a user's
                // choice, so it is emitted by hand to make the form act on the entry.
                emit list->activated(genericEntry);
                return int(QDialog::Accepted);
            }
            return secondGenericAccepted ? int(QDialog::Accepted) : int(QDialog::Rejected);
        };
    }

    // MonitorSession::Of is dereferenced with no null check, so this helper is valid only while
    // window exists.
    MonitorSession& Monitors() { return *MonitorSession::Of(*window); }
    // This returns null when no button has that object name, and callers dereference the result
    // directly.
    QPushButton* Button(const char* name) { return window->findChild<QPushButton*>(name); }

    // The relay dialog through RelaySub or digFuncSub, as the user fills it.
    void Function(const char* button, const char* action, int number, bool noAck = false) {
        // The answer is stored before the click so that the relay dialog reads it when it opens.
        relay = {action, QString::number(number), noAck};
        Click(button);
    }
    // Every request sent so far has arrived once a marker sent after them has.
    void Settle() {
        // Settle counts the code-80 requests the simulator has received, sends read-time, and
        // waits for exactly one more. It relies on requests arriving in the order they were sent,
        // so everything sent earlier has also arrived.
        const int before = controller->receivedCount(80);
        window->Send("read-time");
        // A fatal assertion inside a void helper only returns from the helper; the calling test
        // goes on unless it checks for the failure.
        ASSERT_TRUE(WaitUntil([&] { return controller->receivedCount(80) == before + 1; }));
    }
    void SubscribeAndWaitForTheAccept(const char* button) {
        Click(button);
        // The button's text turns to "Unsub" only once the subscription is accepted, so this wait
        // separates sending the request from the controller accepting it.
        ASSERT_TRUE(WaitUntil([&] { return Button(button)->text() == "Unsub"; })) << button;
    }
    static Indicator* Lamp(QWidget& form, int function) {
        // Lamp object names are "Lamp" followed by the function number, and the result is null
        // when that function has no lamp.
        return form.findChild<Indicator*>(QString("Lamp%1").arg(function));
    }
    static QList<Indicator*> Lamps(QWidget& form) {
        // The pattern is anchored, so only "Lamp" followed by digits matches, and other children
        // whose names merely begin with Lamp are left out.
        return form.findChildren<Indicator*>(QRegularExpression("^Lamp\\d+$"));
    }
    std::optional<bool> EngineNoAck(MonitorKind kind, int function) {
        // nullopt means the engine does not watch the function; any other value is the no-ack
        // choice it was watched with.
        return window->session().watchedFunctions().NoAck(kind, function);
    }

    // An empty action leaves the dialog's preset radio button alone, and cancel rejects the dialog
    // without filling anything.
    struct RelayAnswer {
        QString action;
        QString number;
        bool noAck = false;
        bool cancel = false;
    } relay;
    // This is an index into SubscribeMid. In these tests entry 13 leads to a relay watch and entry
    // 16 to a digin watch.
    int genericEntry = 13;
    int genericShown = 0;
    bool secondGenericAccepted = true;
};

TEST_F(MonitorSubscriptions, ASubscribedRelayGetsAWhiteLampThatItsStatusLightsUp) {
    Connect();
    // Right after connecting, nothing is watched or reported yet, so every button that waits for
    // the controller starts disabled.
    for (const char* name : kWaitingButtons) EXPECT_FALSE(Button(name)->isEnabled()) << name;

    Function("RelaySub", "Subscribe", 1, true);
    // Watched before any answer could come, with the choice the engine acknowledges by.
    EXPECT_EQ(EngineNoAck(MonitorKind::Relays, 1), true);
    ASSERT_TRUE(Button("Relays")->isEnabled());
    Click("Relays");
    // The relay monitor window is made by the Relays click and is expected to exist from then on.
    TRelayMonitorForm* form = Monitors().monitorWindow(MonitorKind::Relays);
    ASSERT_NE(form, nullptr);
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(form->windowTitle(), "Relay Monitor");
    EXPECT_EQ(form->findChild<QLabel*>("Caption1")->text(), "Function: 1");
    ASSERT_NE(Lamp(*form, 1), nullptr);
    EXPECT_EQ(Lamp(*form, 1)->color(), kWhite);

    // The simulator has received a code-216 request whose data is relay 1 written as three digits.
    EXPECT_EQ(DataOf(Await(216)), "001");
    controller->PushEvent(217, 1, "01001022");  // status "2" counts as on
    // The report arrives asynchronously, so the test waits for the lamp to turn lime instead of
    // checking it at once.
    EXPECT_TRUE(WaitUntil([&] { return Lamp(*form, 1)->color() == kLime; }));
    EXPECT_TRUE(Lamp(*form, 1)->toolTip().startsWith("On since ")) << Lamp(*form, 1)->toolTip().toStdString();
}

TEST_F(MonitorSubscriptions, UnsubscribingKeepsTheOtherLampsInPlaceAndTheButtonWhileAnyIsWatched) {
    Connect();
    // Three relays are watched; after that, relay 2 is dropped and relay 4 is added.
    for (int number : {1, 2, 3}) Function("RelaySub", "Subscribe", number);
    Click("Relays");
    TRelayMonitorForm& form = *Monitors().monitorWindow(MonitorKind::Relays);
    Function("RelaySub", "Unsubscribe", 2);
    EXPECT_TRUE(Button("Relays")->isEnabled());  // 1 and 3 still report
    EXPECT_EQ(Lamp(form, 2), nullptr);
    EXPECT_EQ(EngineNoAck(MonitorKind::Relays, 2), std::nullopt);
    Function("RelaySub", "Subscribe", 4);
    // Relay 4 takes the slot that relay 2 left, while relay 3 keeps slot 3.
    EXPECT_EQ(Lamp(form, 4)->y(), LampTop(2));
    EXPECT_EQ(Lamp(form, 3)->y(), LampTop(3));
    // Settle makes sure the unsubscription for relay 2 has arrived before the test awaits its
    // code-219 request with data "002".
    Settle();
    EXPECT_EQ(DataOf(Await(219)), "002");

    for (int number : {1, 3, 4}) Function("RelaySub", "Unsubscribe", number);
    // The Relays button turns off only when the last watched relay is dropped, and every lamp of
    // that form goes with it.
    EXPECT_FALSE(Button("Relays")->isEnabled());
    EXPECT_TRUE(Lamps(form).isEmpty());
}

TEST_F(MonitorSubscriptions, OnlyASubscriptionThatWentOutIsWatched) {
    // Without a connection the relay dialog ends with the error and nothing is watched.
    window = std::make_unique<TSVForm>(prompts, nullptr, nullptr, nullptr);
    Function("RelaySub", "Subscribe", 5);
    EXPECT_EQ(prompts.errors, QStringList{"Target is disconnected"});
    EXPECT_TRUE(Monitors().monitor(MonitorKind::Relays).entries().empty());
    EXPECT_EQ(EngineNoAck(MonitorKind::Relays, 5), std::nullopt);
    // The unconnected window is dropped before Connect sets up a connected one.
    window.reset();

    Connect();
    // The relay dialog cancelled.
    relay = {"Subscribe", "5", false, true};
    Click("digFuncSub");
    EXPECT_TRUE(Monitors().monitor(MonitorKind::Digins).entries().empty());

    // The generic relay entry cancelled in its second showing: no MID 0008, nothing watched.
    relay = {{}, "7", true};
    secondGenericAccepted = false;
    // shown is cleared so that it lists only the dialogs this click opens, in the order they open.
    shown.clear();
    Click("genericSubscribe");
    EXPECT_EQ(shown, (QStringList{"TgenericSubForm", "TRelaySubscribe", "TgenericSubForm"}));
    // Settle first, so that any MID 0008 request already sent would be counted by the check that
    // follows.
    Settle();
    EXPECT_EQ(controller->receivedCount(8), 0);
    EXPECT_TRUE(Monitors().monitor(MonitorKind::Relays).entries().empty());
    EXPECT_EQ(EngineNoAck(MonitorKind::Relays, 7), std::nullopt);
    EXPECT_FALSE(Button("Relays")->isEnabled());

    // Accepted: watched with the relay dialog's no-ack choice once MID 0008 went out.
    genericShown = 0;
    secondGenericAccepted = true;
    Click("genericSubscribe");
    // The relay is watched with the noAck value that the relay dialog set to true.
    EXPECT_EQ(DataOf(Await(8)), "0217001017");
    EXPECT_EQ(EngineNoAck(MonitorKind::Relays, 7), true);
    EXPECT_TRUE(Button("Relays")->isEnabled());

    // The generic input entry, and the unsubscriptions that let the functions go.
    genericShown = 0;
    // Entry 16 leads to a digin watch; function 44 is watched with noAck false.
    genericEntry = 16;
    relay = {{}, "44", false};
    Click("genericSubscribe");
    EXPECT_EQ(EngineNoAck(MonitorKind::Digins, 44), false);
    EXPECT_TRUE(Button("Digins")->isEnabled());
    genericShown = 0;
    // With genericShown reset and the same relay answer (44), the unsubscription sends a code-9
    // request. It releases digin 44 and disables Digins, while Relays stays enabled because relay
    // 7 is still watched.
    Click("genericUnsubscribe");
    EXPECT_EQ(DataOf(Await(9)), "02210244");
    EXPECT_EQ(EngineNoAck(MonitorKind::Digins, 44), std::nullopt);
    EXPECT_FALSE(Button("Digins")->isEnabled());
    EXPECT_TRUE(Button("Relays")->isEnabled());
}

TEST_F(MonitorSubscriptions, LockAtBatchDoneWatchesItsFunctionUntilUnsubscribed) {
    Connect();
    // This one button both subscribes and unsubscribes; the first click sends the request, and the
    // wait covers the accept.
    SubscribeAndWaitForTheAccept("LockBatchDoneSub");
    EXPECT_EQ(EngineNoAck(MonitorKind::LockAtBatchDone, kLockAtBatchOkFunction), false);
    ASSERT_TRUE(Button("Lock")->isEnabled());
    Click("Lock");
    TRelayMonitorForm& form = *Monitors().monitorWindow(MonitorKind::LockAtBatchDone);
    EXPECT_EQ(form.windowTitle(), "Locked At Batch Done Monitor");
    // The form shows its lamp for function 284, the same function the engine is asked about
    // through kLockAtBatchOkFunction.
    EXPECT_EQ(form.findChild<QLabel*>("Caption284")->text(), "Function: 284");
    controller->PushEvent(22, 1, "1");
    EXPECT_TRUE(WaitUntil([&] { return Lamp(form, 284)->color() == kLime; }));

    // A second click unsubscribes. It hides the form, clears its lamps, disables Lock, drops the
    // engine's watch, and the simulator then receives a code-24 request.
    Click("LockBatchDoneSub");
    EXPECT_FALSE(form.isVisible());
    EXPECT_TRUE(Lamps(form).isEmpty());
    EXPECT_FALSE(Button("Lock")->isEnabled());
    EXPECT_EQ(EngineNoAck(MonitorKind::LockAtBatchDone, kLockAtBatchOkFunction), std::nullopt);
    Await(24);
}

TEST_F(MonitorSubscriptions, TheSelectorMonitorShowsEightOfTwelveSockets) {
    Connect();
    SubscribeAndWaitForTheAccept("selectorSocketSub");
    controller->PushEvent(251, 1, "0101021203101000001111");
    // The Selector button depends on a report, not on the accept, so the test waits for the
    // report, which announces 12 sockets.
    ASSERT_TRUE(WaitUntil([&] {
        return Button("Selector")->isEnabled() && Monitors().selector() && Monitors().selector()->announced == 12;
    }));
    Click("Selector");
    TSelectorMonitor& selector = *Monitors().selectorWindow();
    EXPECT_EQ(selector.findChild<QLabel*>("DeviceID")->text(), "1");
    // With 12 sockets announced the rectangle is 600 wide, yet only the eight socket lamps below
    // are checked as visible.
    EXPECT_EQ(selector.findChild<QWidget*>("Selector")->width(), 600);
    for (int socket = 1; socket <= 8; ++socket)
        EXPECT_TRUE(selector.findChild<Indicator*>(QString("Socket%1").arg(socket))->isVisible()) << socket;
    EXPECT_EQ(selector.findChild<Indicator*>("Socket1")->color(), kLime);
    EXPECT_EQ(selector.findChild<Indicator*>("Socket2")->color(), kRed);

    // The unsubscription takes the button until the next report.
    Click("selectorSocketSub");
    EXPECT_FALSE(Button("Selector")->isEnabled());
}

TEST_F(MonitorSubscriptions, LineControlAlertAfterDoneKeepsDone) {
    Connect();
    SubscribeAndWaitForTheAccept("LineCtrlButton");
    // Code 124 is pushed before 122; with that order the alert lamp turns yellow while the done
    // lamp stays lime.
    controller->PushEvent(124, 1, "");
    controller->PushEvent(122, 1, "");
    ASSERT_TRUE(WaitUntil([&] {
        return Button("lineCtrlView")->isEnabled() &&
               LampOf(Monitors().lineControl(), LineLamp::Alert1) == LampColour::Yellow;
    }));
    Click("lineCtrlView");
    TLineCtrlForm& line = *Monitors().lineControlWindow();
    EXPECT_EQ(line.findChild<Indicator*>("lineCtrlAlert1")->color(), kYellow);
    EXPECT_EQ(line.findChild<Indicator*>("lineCtrlDone")->color(), kLime);
    EXPECT_EQ(line.findChild<Indicator*>("lineCtrlStart")->color(), kWhite);
    // The status bar cell (1, 1) is checked for the line-control text.
    EXPECT_EQ(window->statusText(1, 1), "New Job Line Control Status");
}

TEST_F(MonitorSubscriptions, ExternalInputsPaintTheirShapes) {
    Connect();
    SubscribeAndWaitForTheAccept("DigInSub");
    // Each '1' in "10100001" paints its shape red and each '0' paints it white, so shapes 1, 3 and
    // 8 end red.
    controller->PushEvent(211, 1, "10100001");
    ASSERT_TRUE(WaitUntil([&] {
        // Index 7 is the eighth input, the last '1' in the data, so once it reads true the whole
        // record has been applied.
        return Button("DigInView")->isEnabled() && Monitors().externalInputs() && (*Monitors().externalInputs())[7];
    }));
    Click("DigInView");
    TDigInForm& inputs = *Monitors().inputsWindow();
    const QColor expected[] = {kRed, kWhite, kRed, kWhite, kWhite, kWhite, kWhite, kRed};
    for (int k = 1; k <= 8; ++k)
        EXPECT_EQ(inputs.findChild<Indicator*>(QString("Shape%1").arg(k))->color(), expected[k - 1]) << k;
}

TEST_F(MonitorSubscriptions, DisconnectHidesEveryMonitorWindowAndTheMonitorsStartEmptyAgain) {
    Connect();
    Function("RelaySub", "Subscribe", 1);
    Function("digFuncSub", "Subscribe", 10, true);
    SubscribeAndWaitForTheAccept("LockBatchDoneSub");
    // The selector record is handed straight to the model, because this test does not run the
    // selector subscription.
    Monitors().Receive(DecodeSelectorSockets("0105020203"));  // as MID 0251 leaves it
    for (const char* name : {"Relays", "Digins", "Lock"}) Click(name);
    Monitors().ShowSelector();
    Monitors().ShowExternalInputs();
    Monitors().ShowLineControl();
    // Every monitor window is collected, so that visibility can be checked on each before and
    // after the disconnect.
    QList<QWidget*> windows = {Monitors().selectorWindow(), Monitors().inputsWindow(), Monitors().lineControlWindow()};
    for (MonitorKind kind : kMonitorKinds) windows << Monitors().monitorWindow(kind);
    for (QWidget* shownWindow : windows) ASSERT_TRUE(shownWindow && shownWindow->isVisible());

    // The windows are hidden at once on the click, before the engine is gone.
    Click("disconn");
    for (QWidget* hidden : windows) EXPECT_FALSE(hidden->isVisible()) << hidden->windowTitle().toStdString();
    // The clearing is checked only after the engine has gone, because that happens asynchronously.
    ASSERT_TRUE(WaitUntil([&] { return window->engine() == nullptr; }));
    for (MonitorKind kind : kMonitorKinds) {
        // The lamps and entries of every function monitor start empty again, and the engine no
        // longer watches digin 10.
        EXPECT_TRUE(Lamps(*Monitors().monitorWindow(kind)).isEmpty());
        EXPECT_TRUE(Monitors().monitor(kind).entries().empty());
    }
    for (const char* name : {"Relays", "Digins", "Lock", "Selector"}) EXPECT_FALSE(Button(name)->isEnabled()) << name;
    EXPECT_EQ(EngineNoAck(MonitorKind::Digins, 10), std::nullopt);
    // The other windows keep what they showed.
    EXPECT_EQ(Monitors().selectorWindow()->findChild<QLabel*>("DeviceID")->text(), "5");

    Click("disconn");  // reconnects
    ASSERT_TRUE(WaitUntil([&] { return window->engine() && window->session().connected(); }));
    // After the reconnect nothing is watched, so these buttons stay disabled until a new
    // subscription.
    for (const char* name : {"Relays", "Digins", "Lock"}) EXPECT_FALSE(Button(name)->isEnabled()) << name;
}

TEST_F(MonitorSubscriptions, TheEngineEnablesTheButtonsOfTheWindowsItFills) {
    // There is no connection here, so only the session's EnableControl can turn buttons on.
    window = std::make_unique<TSVForm>(prompts, nullptr, nullptr, nullptr);
    for (const char* name : kWaitingButtons) EXPECT_FALSE(Button(name)->isEnabled()) << name;
    for (const char* name : {"DigInView", "lineCtrlView", "Selector"}) window->session().EnableControl(name);
    // EnableControl takes effect asynchronously, hence the wait. The three named buttons are
    // turned on, and Relays, Digins and Lock stay disabled.
    EXPECT_TRUE(WaitUntil([&] {
        return Button("DigInView")->isEnabled() && Button("lineCtrlView")->isEnabled() &&
               Button("Selector")->isEnabled();
    }));
    for (const char* name : {"Relays", "Digins", "Lock"}) EXPECT_FALSE(Button(name)->isEnabled()) << name;
}

}  // namespace
}  // namespace vantrel::testing
