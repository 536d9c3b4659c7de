#pragma once
// A session window connected to the simulator, with its modal dialogs answered
// by name, for the tests of the window's tabs.
#include <gtest/gtest.h>

#include <QDialog>
#include <QPushButton>
#include <QStringList>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "protocol/comm_thread.h"
#include "protocol/kept_copies.h"
#include "session/windows/session_window.h"
#include "sim/controller_simulator.h"
#include "support/scripted_prompts.h"
#include "support/wait.h"

namespace vantrel::testing {

// The data field of a telegram as the simulator received it (header of 20, NUL at the end).
inline std::string DataOf(const sim::ReceivedTelegram& telegram) {
    const std::string& bytes = telegram.bytes;
    return bytes.size() > 21 ? bytes.substr(20, bytes.size() - 21) : std::string();
}

template <class Widget>
Widget* Child(QObject* parent, const char* name) {
    auto* widget = parent->findChild<Widget*>(QString::fromLatin1(name));
    EXPECT_NE(widget, nullptr) << name;
    return widget;
}

// A user answering a dialog: returns QDialog::Accepted or Rejected.
using Answer = std::function<int(QDialog*)>;

// Presses one of the dialog's buttons and answers what the dialog made of it.
inline int Press(QDialog* dialog, const char* button) {
    dialog->setResult(QDialog::Rejected);
    Child<QPushButton>(dialog, button)->click();
    return dialog->result();
}

class TabFixture : public ::testing::Test {
protected:
    void SetUp() override { prompts.answerDialog = [this](QDialog* dialog) { return Dispatch(dialog); }; }
    void TearDown() override {
        window.reset();
        controller.reset();
    }

    // Connected; without faults also with the start-up lists (parameter sets, jobs) kept.
    void Connect(const std::function<void(sim::ControllerSimulator&)>& faults = {}) {
        controller = std::make_unique<sim::ControllerSimulator>();
        if (faults) faults(*controller);
        ASSERT_TRUE(controller->Start());
        window = std::make_unique<TSVForm>(prompts, nullptr, nullptr, nullptr);
        ConnectionParameters parameters;
        parameters.host = "127.0.0.1";
        parameters.portOrKind = controller->port();
        window->StartSession(parameters, 1);
        ASSERT_TRUE(WaitUntil([&] { return window->session().connected() && controller->receivedCount(10) == 1; }));
        if (!faults) {
            ASSERT_TRUE(WaitUntil([&] { return Kept(KeptKind::JobIdList).has_value(); }));
        }
    }

    std::optional<std::string> Kept(KeptKind kind) {
        return window->engine() ? window->engine()->kept().Get(kind) : std::nullopt;
    }

    // Dialogs are answered by their objectName; a dialog without an answer is cancelled.
    int Dispatch(QDialog* dialog) {
        shown << dialog->objectName();
        const auto found = answers.find(dialog->objectName());
        return found == answers.end() ? QDialog::Rejected : found->second(dialog);
    }

    void Click(const char* name) { Child<QPushButton>(window.get(), name)->click(); }

    // The newest telegram of that MID once count of them arrived.
    sim::ReceivedTelegram Await(int mid, int count = 1) {
        EXPECT_TRUE(WaitUntil([&] { return controller->receivedCount(mid) >= count; })) << "MID " << mid;
        sim::ReceivedTelegram last;
        for (const sim::ReceivedTelegram& telegram : controller->received())
            if (telegram.mid == mid) last = telegram;
        return last;
    }

    ScriptedPrompts prompts;
    std::map<QString, Answer> answers;
    QStringList shown;
    std::unique_ptr<sim::ControllerSimulator> controller;
    std::unique_ptr<TSVForm> window;
};

}  // namespace vantrel::testing
