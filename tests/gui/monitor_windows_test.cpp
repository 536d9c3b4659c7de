// The monitor windows of a session window as views of its monitors: the
// records the engine delivers reach the model, the windows render it, the
// first time they are shown and after every change.
#include <gtest/gtest.h>

#include <QFile>
#include <QLabel>
#include <QComboBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <memory>
#include <set>

#include "monitors/io_decoders.h"
#include "monitors/windows/external_inputs_window.h"
#include "monitors/windows/function_monitor_window.h"
#include "monitors/windows/line_control_window.h"
#include "monitors/windows/monitor_session.h"
#include "monitors/windows/monitor_texts.h"
#include "monitors/windows/selector_monitor_window.h"
#include "session/windows/indicator.h"
#include "session/windows/session_window.h"
#include "support/scripted_prompts.h"

namespace vantrel::testing {
namespace {

// The same exact RGB values the indicators are compared against.
const QColor kWhite(0xFF, 0xFF, 0xFF);
const QColor kLime(0x00, 0xFF, 0x00);
const QColor kRed(0xFF, 0x00, 0x00);
const QColor kYellow(0xFF, 0xFF, 0x00);

// kAt is the default delivery time. Tooltips print it with unpadded fields and the milliseconds
// last, so moving it by seconds or milliseconds shows up directly in the expected strings.
const QDateTime kAt(QDate(2024, 5, 6), QTime(7, 8, 9, 123));

TEST(MonitorTexts, CaptionsNamesAndToolTips) {
    EXPECT_EQ(MonitorCaption(MonitorKind::Relays), "Relay Monitor");
    EXPECT_EQ(MonitorCaption(MonitorKind::Digins), "Digin Monitor");
    EXPECT_EQ(MonitorCaption(MonitorKind::LockAtBatchDone), "Locked At Batch Done Monitor");
    EXPECT_EQ(LampCaption(284), "Function: 284");

    WatchedFunction entry;
    entry.function = 12;
    entry.name = "JOB_OK";
    // Relays and Digins get their own prefix, and LockAtBatchDone uses the relay prefix.
    EXPECT_EQ(LampName(MonitorKind::Relays, entry), "Relay function 12 JOB_OK");
    EXPECT_EQ(LampName(MonitorKind::Digins, entry), "Digin function 12 JOB_OK");
    entry.name.clear();  // a number beyond the vocabulary
    // With an empty name the lamp name ends after the number, with no trailing space.
    EXPECT_EQ(LampName(MonitorKind::LockAtBatchDone, entry), "Relay function 12");

    // The tooltip reads "Not reported yet" until reported is set; after that it shows the state
    // and lastChange.
    EXPECT_EQ(LampToolTip(entry), "Not reported yet");
    entry.reported = true;
    entry.on = true;
    entry.lastChange = LocalTime{2024, 5, 6, 7, 8, 9, 123};
    EXPECT_EQ(LampToolTip(entry), "On since 2024-5-6:7:8:9:123");
    entry.on = false;
    EXPECT_EQ(LampToolTip(entry), "Off since 2024-5-6:7:8:9:123");
}

// A session window on its own; its records are delivered as the engine delivers them.
class MonitorWindows : public ::testing::Test {
protected:
    void SetUp() override {
        // This window has no connection and null collaborators, so records reach it only through
        // Deliver.
        window = std::make_unique<TSVForm>(prompts, nullptr, nullptr, nullptr);
        monitors = MonitorSession::Of(*window);
        ASSERT_NE(monitors, nullptr);
    }

    // As a subscription that went out leaves it.
    void Watch(MonitorKind kind, int function, bool noAck = false) {
        // Confirm turns the pending watch into a watched function, as an accepted subscription
        // would.
        PendingWatch watch(*monitors, kind, function, noAck);
        watch.Confirm();
    }
    template <class Record>
    void Deliver(const Record& record, const QDateTime& at = kAt) {
        // Records go through the session's record delivery with an explicit time, and that time is
        // what the tooltips and history show.
        window->session().records().Deliver(record, at);
    }
    void Status(MonitorKind kind, int function, bool on) { Deliver(FunctionStatusRecord{kind, function, on, true}); }

    TRelayMonitorForm& Shown(MonitorKind kind) {
        // ShowMonitor makes the window when it is first needed; before that, monitorWindow returns
        // null.
        monitors->ShowMonitor(kind);
        return *monitors->monitorWindow(kind);
    }
    static Indicator* Lamp(QWidget& form, int function) {
        return form.findChild<Indicator*>(QString("Lamp%1").arg(function));
    }
    static QList<Indicator*> Lamps(QWidget& form) {
        return form.findChildren<Indicator*>(QRegularExpression("^Lamp\\d+$"));
    }

    ScriptedPrompts prompts;
    std::unique_ptr<TSVForm> window;
    MonitorSession* monitors = nullptr;
};

TEST_F(MonitorWindows, EachMonitorHasItsCaptionAndTheReferenceLists) {
    // Every kind uses the same form class and differs only in its caption.
    for (MonitorKind kind : kMonitorKinds) {
        TRelayMonitorForm& form = Shown(kind);
        EXPECT_EQ(form.objectName(), "TRelayMonitorForm");
        EXPECT_EQ(form.windowTitle().toStdString(), MonitorCaption(kind));
        ASSERT_NE(form.findChild<QComboBox*>("RelaySelection"), nullptr);
        // Each reference list has one more entry than its function count.
        EXPECT_EQ(form.findChild<QComboBox*>("RelaySelection")->count(), kRelayFunctionCount + 1);
        EXPECT_EQ(form.findChild<QComboBox*>("DiginSelection")->count(), kDiginFunctionCount + 1);
        QStringList labels;
        for (QLabel* label : form.findChildren<QLabel*>()) labels << label->text();
        EXPECT_TRUE(labels.contains("SVAlpha Relays :"));
        EXPECT_TRUE(labels.contains("SVAlpha Digins:"));
        EXPECT_TRUE(Lamps(form).isEmpty());
    }
}

TEST_F(MonitorWindows, UnreportedLampsStayWhiteAndReportedOnesShowTheirStatus) {
    TRelayMonitorForm& form = Shown(MonitorKind::Relays);
    Watch(MonitorKind::Relays, 1);
    Watch(MonitorKind::Relays, 2);
    Watch(MonitorKind::Relays, 3);
    // Each watched function gets its own lamp, even before any report.
    ASSERT_EQ(Lamps(form).size(), 3);
    EXPECT_EQ(form.findChild<QLabel*>("Caption1")->text(), "Function: 1");
    EXPECT_EQ(Lamp(form, 1)->color(), kWhite);
    EXPECT_EQ(Lamp(form, 1)->toolTip(), "Not reported yet");

    Status(MonitorKind::Relays, 1, true);
    Status(MonitorKind::Relays, 3, false);
    EXPECT_EQ(Lamp(form, 1)->color(), kLime);
    EXPECT_EQ(Lamp(form, 2)->color(), kWhite);  // nothing reported for it: not "off"
    EXPECT_EQ(Lamp(form, 3)->color(), kRed);
    EXPECT_EQ(Lamp(form, 1)->toolTip(), "On since 2024-5-6:7:8:9:123");

    // The tool tip keeps the time of the change, not of every repeat.
    Deliver(FunctionStatusRecord{MonitorKind::Relays, 1, true, true}, kAt.addSecs(5));
    EXPECT_EQ(Lamp(form, 1)->toolTip(), "On since 2024-5-6:7:8:9:123");
    Deliver(FunctionStatusRecord{MonitorKind::Relays, 1, false, true}, kAt.addSecs(7));
    EXPECT_EQ(Lamp(form, 1)->color(), kRed);
    // Moving kAt by 7 seconds turns the seconds field from 9 into 16, and the tooltip now shows
    // that change time.
    EXPECT_EQ(Lamp(form, 1)->toolTip(), "Off since 2024-5-6:7:8:16:123");
}

TEST_F(MonitorWindows, AStatusReachesOnlyItsOwnMonitorAndOnlyAWatchedFunction) {
    Watch(MonitorKind::Relays, 5);
    Watch(MonitorKind::Digins, 5);
    TRelayMonitorForm& relays = Shown(MonitorKind::Relays);
    TRelayMonitorForm& digins = Shown(MonitorKind::Digins);
    Status(MonitorKind::Digins, 5, true);
    // A status reaches only the monitor of its own kind: the digin report for 5 leaves relay lamp
    // 5 white.
    EXPECT_EQ(Lamp(relays, 5)->color(), kWhite);
    EXPECT_EQ(Lamp(digins, 5)->color(), kLime);

    Status(MonitorKind::Relays, 6, true);  // not watched
    // A status for a function that is not watched makes no lamp, no entry and no history row.
    EXPECT_EQ(Lamp(relays, 6), nullptr);
    EXPECT_EQ(monitors->monitor(MonitorKind::Relays).Find(6), nullptr);
    EXPECT_TRUE(monitors->monitor(MonitorKind::Relays).history().entries().empty());
}

TEST_F(MonitorWindows, ANewLampTakesTheSlotARemovedOneLeft) {
    TRelayMonitorForm& form = Shown(MonitorKind::Relays);
    for (int function : {10, 20, 30}) Watch(MonitorKind::Relays, function);
    // A lamp sits at x 20 and its caption at x 70, both at the slot's top.
    EXPECT_EQ(Lamp(form, 10)->pos(), QPoint(20, LampTop(1)));
    EXPECT_EQ(form.findChild<QLabel*>("Caption10")->pos(), QPoint(70, LampTop(1)));
    EXPECT_EQ(Lamp(form, 30)->y(), LampTop(3));

    // Removing function 20 takes away both its lamp and its caption, and frees slot 2.
    monitors->RemoveFunction(MonitorKind::Relays, 20);
    EXPECT_EQ(Lamp(form, 20), nullptr);
    EXPECT_EQ(form.findChild<QLabel*>("Caption20"), nullptr);
    EXPECT_EQ(Lamp(form, 30)->y(), LampTop(3));  // the others stay where they are

    Watch(MonitorKind::Relays, 40);
    // The new lamp fills the freed slot 2 instead of going after slot 3, so three lamps keep three
    // distinct tops.
    EXPECT_EQ(Lamp(form, 40)->y(), LampTop(2));
    std::set<int> tops;
    for (Indicator* lamp : Lamps(form)) tops.insert(lamp->y());
    EXPECT_EQ(tops.size(), 3u);

    // Subscribing again to a watched function keeps its one lamp and its first no-ack choice.
    Watch(MonitorKind::Relays, 40, true);
    EXPECT_EQ(Lamps(form).size(), 3);
    // The second Watch asked for no-ack, yet the first choice (false) stays.
    EXPECT_EQ(monitors->monitor(MonitorKind::Relays).FunctionNoAck(40), false);
}

TEST_F(MonitorWindows, AWindowShownLaterShowsWhatCameMeanwhile) {
    Watch(MonitorKind::Digins, 10);
    Status(MonitorKind::Digins, 10, true);
    // Every record is delivered while all windows are still unmade.
    Deliver(ExternalInputsRecord{DecodeExternalInputs("10100000")});
    Deliver(DecodeSelectorSockets("0103020303101"));
    Deliver(LineControlRecord{124});
    Deliver(LineControlRecord{122});
    // Hidden windows cost nothing.
    for (MonitorKind kind : kMonitorKinds) EXPECT_EQ(monitors->monitorWindow(kind), nullptr);
    EXPECT_EQ(monitors->selectorWindow(), nullptr);
    EXPECT_EQ(monitors->inputsWindow(), nullptr);
    EXPECT_EQ(monitors->lineControlWindow(), nullptr);

    // Showing the window later renders the state the model kept, so the lamp that was reported on
    // is lime at once.
    EXPECT_EQ(Lamp(Shown(MonitorKind::Digins), 10)->color(), kLime);

    monitors->ShowExternalInputs();
    TDigInForm& inputs = *monitors->inputsWindow();
    EXPECT_EQ(inputs.windowTitle(), "External Monitored DigIn ");
    EXPECT_EQ(inputs.findChild<Indicator*>("Shape1")->color(), kRed);
    EXPECT_EQ(inputs.findChild<Indicator*>("Shape2")->color(), kWhite);
    EXPECT_EQ(inputs.findChild<Indicator*>("Shape3")->color(), kRed);
    QStringList labels;
    for (QLabel* label : inputs.findChildren<QLabel*>()) labels << label->text();
    // The external inputs window labels its inputs up to 8.
    EXPECT_TRUE(labels.contains("External monitored DigIn 8:"));

    monitors->ShowSelector();
    TSelectorMonitor& selector = *monitors->selectorWindow();
    EXPECT_EQ(selector.findChild<QLabel*>("DeviceID")->text(), "3");
    EXPECT_TRUE(selector.findChild<Indicator*>("Socket3")->isVisible());

    monitors->ShowLineControl();
    TLineCtrlForm& line = *monitors->lineControlWindow();
    EXPECT_EQ(line.windowTitle(), "Line Control");
    EXPECT_EQ(line.findChild<Indicator*>("lineCtrlAlert1")->color(), kYellow);
    EXPECT_EQ(line.findChild<Indicator*>("lineCtrlDone")->color(), kLime);
}

TEST_F(MonitorWindows, TheSelectorShowsTheSocketsWhoseStatusCame) {
    monitors->ShowSelector();
    TSelectorMonitor& window = *monitors->selectorWindow();
    EXPECT_EQ(window.windowTitle(), "Selector Monitor");
    struct Case {
        const char* data;
        int width;
        int shown;
        const char* device;
    };
    const Case cases[] = {
        {"0101021203101000001111", 600, 8, "1"},  // twelve sockets: eight circles, the rectangle clipped
        {"01070200", 0, 0, "7"},                  // none
        {"0102020503101", 250, 3, "2"},           // five announced, three present: nothing made up
        {"0115", 0, 0, "15"},                     // cut short before the count
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.data);
        // Each case is delivered to the same window, so every record has to overwrite everything
        // the previous one showed.
        Deliver(DecodeSelectorSockets(c.data));
        EXPECT_EQ(window.findChild<QLabel*>("DeviceID")->text(), c.device);
        QWidget* rectangle = window.findChild<QWidget*>("Selector");
        EXPECT_EQ(rectangle->width(), c.width);
        // The rectangle stays black in every case.
        EXPECT_EQ(rectangle->palette().color(QPalette::Window), QColor(Qt::black));
        for (int socket = 1; socket <= 8; ++socket)
            EXPECT_EQ(window.findChild<Indicator*>(QString("Socket%1").arg(socket))->isVisible(), socket <= c.shown)
                << socket;
    }
    Deliver(DecodeSelectorSockets("0101021203101000001111"));
    EXPECT_EQ(window.findChild<Indicator*>("Socket1")->color(), kLime);
    EXPECT_EQ(window.findChild<Indicator*>("Socket2")->color(), kRed);
    // The window does not grow with the selector.
    EXPECT_LT(window.width(), 600);
}

TEST_F(MonitorWindows, LineControlLampsFollowTheTelegrams) {
    monitors->ShowLineControl();
    TLineCtrlForm& window = *monitors->lineControlWindow();
    const auto colours = [&] {
        std::vector<QColor> shown;
        for (const char* name : {"lineCtrlStart", "lineCtrlAlert1", "lineCtrlAlert2", "lineCtrlDone"})
            shown.push_back(window.findChild<Indicator*>(name)->color());
        return shown;
    };
    // Before any record, all four lamps are white.
    EXPECT_EQ(colours(), (std::vector<QColor>{kWhite, kWhite, kWhite, kWhite}));
    Deliver(LineControlRecord{121});
    // 121 lights start and 123 turns alert 2 red. 124 sets every lamp white except done, which
    // turns lime. 122 then turns alert 1 yellow without clearing done.
    EXPECT_EQ(colours(), (std::vector<QColor>{kLime, kWhite, kWhite, kWhite}));
    Deliver(LineControlRecord{123});
    EXPECT_EQ(colours(), (std::vector<QColor>{kLime, kWhite, kRed, kWhite}));
    Deliver(LineControlRecord{124});
    EXPECT_EQ(colours(), (std::vector<QColor>{kWhite, kWhite, kWhite, kLime}));
    Deliver(LineControlRecord{122});
    EXPECT_EQ(colours(), (std::vector<QColor>{kWhite, kYellow, kWhite, kLime}));
}

TEST_F(MonitorWindows, SaveHistoryWritesWhatSwitchedWhenAsCsv) {
    TRelayMonitorForm& form = Shown(MonitorKind::Relays);
    auto* save = form.findChild<QPushButton*>("SaveHistory");
    ASSERT_NE(save, nullptr);
    EXPECT_EQ(save->text(), "Save History...");
    save->click();
    // With nothing recorded, the click reports an error instead of asking for a file.
    EXPECT_EQ(prompts.errors, QStringList{"No history to save"});

    Watch(MonitorKind::Relays, 1);
    Status(MonitorKind::Relays, 1, true);
    Deliver(FunctionStatusRecord{MonitorKind::Relays, 1, false, true}, kAt.addMSecs(250));
    QTemporaryDir folder;
    prompts.errors.clear();
    // With an empty file name the save is cancelled silently, and errors stays empty.
    prompts.saveFileName.clear();  // the chooser cancelled
    save->click();
    prompts.saveFileName = folder.filePath("relays.csv");
    save->click();
    QFile file(prompts.saveFileName);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Each switch is one row: the off row comes 250 ms after the on row, so 123 + 250 gives 373
    // milliseconds, and function 1 carries the name OK.
    EXPECT_EQ(file.readAll().toStdString(),
              "Time,Function,Name,State\n2024-5-6:7:8:9:123,1,OK,On\n2024-5-6:7:8:9:373,1,OK,Off\n");
    EXPECT_TRUE(prompts.errors.isEmpty());

    // A path inside a folder that does not exist makes the save fail with exactly one error.
    prompts.saveFileName = folder.filePath("no such folder/relays.csv");
    save->click();
    ASSERT_EQ(prompts.errors.size(), 1);
    EXPECT_TRUE(prompts.errors.first().startsWith("Unable to save the history to "))
        << prompts.errors.first().toStdString();
}

TEST_F(MonitorWindows, ThreeHundredWatchedRelaysScrollInsteadOfGrowingTheWindow) {
    // Every relay function is watched before the window is first shown, so all its lamps are made
    // on that first showing.
    for (int function = 1; function <= kRelayFunctionCount; ++function) Watch(MonitorKind::Relays, function);
    TRelayMonitorForm& form = Shown(MonitorKind::Relays);
    EXPECT_EQ(Lamps(form).size(), kRelayFunctionCount);
    // The lamp area is at least as tall as the last slot's top plus 20.
    EXPECT_GE(form.lampArea()->minimumHeight(), LampTop(kRelayFunctionCount) + 20);
    const QRect screen = form.screen()->availableGeometry();
    // The frame fits the available screen, and the rest is reached by scrolling: the scroll bar's
    // range exceeds half of the last lamp's top.
    EXPECT_LE(form.frameGeometry().height(), screen.height());
    auto* scroll = form.findChild<QScrollArea*>();
    ASSERT_NE(scroll, nullptr);
    EXPECT_GT(scroll->verticalScrollBar()->maximum(), LampTop(kRelayFunctionCount) / 2);
}

}  // namespace
}  // namespace vantrel::testing
