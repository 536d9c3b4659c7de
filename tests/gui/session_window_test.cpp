// How a session window meets the end of its session: a line the engine drops,
// the window closed while connected, a log file that can no longer be written.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDialog>
#include <QLineEdit>
#include <functional>

#include "session/windows/schedule_window.h"
#include "session/windows/seq_execution_group.h"
#include "session/windows/telegram_viewer.h"
#include "support/tab_fixture.h"

namespace vantrel::testing {
namespace {

constexpr int kReadTime = 80;

class SessionWindowEnd : public TabFixture {};

TEST_F(SessionWindowEnd, ADroppedLineHidesTheViewerAndTheScheduleLikeADisconnect) {
    struct Case {
        const char* what;
        std::function<void(sim::ControllerSimulator&)> faults;
        std::function<void(TSVForm&, sim::ControllerSimulator&)> end;
        bool hidden;
    };
    const Case cases[] = {
        {"command error 16", [](sim::ControllerSimulator& c) { c.RefuseMid(kReadTime, 16); },
         [](TSVForm& w, sim::ControllerSimulator&) { w.Send("read-time"); }, true},
        {"command error 35", [](sim::ControllerSimulator& c) { c.RefuseMid(kReadTime, 35); },
         [](TSVForm& w, sim::ControllerSimulator&) { w.Send("read-time"); }, true},
        {"retransmissions used up", {},
         [](TSVForm& w, sim::ControllerSimulator& c) {
             // The last start-up answer handled in full: handling a telegram stops the link time-out.
             ASSERT_TRUE(WaitUntil([&] {
                 return w.statusText(1, 1) == "Job Id Ack" && w.session().queuedForWindow() == 0;
             }));
             w.findChild<QLineEdit*>("ELinkTimeOut")->setText("200");
             w.findChild<QLineEdit*>("ENumbRetrans")->setText("1");
             c.SetSilent(true);
             w.Send("read-time");
         },
         true},
        // Not a drop: the viewer stays to show what happened.
        {"the controller closing the line", {},
         [](TSVForm&, sim::ControllerSimulator& c) { c.CloseConnections(); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Without faults, after the start-up uploads: their answers would stop a link time-out.
        Connect(c.faults);
        Click("OpenSchedule");
        QWidget* schedule = window->seqExecution()->scheduleWindow();
        ASSERT_TRUE(window->telegramViewer()->isVisible());
        ASSERT_TRUE(schedule->isVisible());
        c.end(*window, *controller);
        ASSERT_TRUE(WaitUntil([&] { return window->engine() == nullptr; }));
        EXPECT_EQ(window->telegramViewer()->isVisible(), !c.hidden);
        EXPECT_EQ(schedule->isVisible(), !c.hidden);
        TearDown();
    }
}

TEST_F(SessionWindowEnd, ClosingAConnectedWindowClosesTheTestMidDialog) {
    Connect();
    Click("TestMID");
    auto* dialog = window->findChild<QDialog*>("TTestMIDForm");
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(dialog->isVisible());
    window->close();
    EXPECT_FALSE(dialog->isVisible());
}

TEST_F(SessionWindowEnd, ALogFileThatFailsToBeWrittenIsReportedAndUnticked) {
    window = std::make_unique<TSVForm>(prompts, nullptr, nullptr, nullptr);
    auto* log = Child<QCheckBox>(window.get(), "log");
    log->setChecked(true);
    const QString reason = "Cannot write the log file 127.0.0.1.log: No space left on device";
    emit window->session().logWriteFailed(reason);
    EXPECT_EQ(prompts.errors, QStringList{reason});
    EXPECT_FALSE(log->isChecked());
}

}  // namespace
}  // namespace vantrel::testing
