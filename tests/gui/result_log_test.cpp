// Tightening results in the session window: panel, result log and result window.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTableWidget>
#include <QTest>
#include <memory>

#include "results/result_window.h"
#include "protocol/comm_thread.h"
#include "session/windows/session_window.h"
#include "sim/controller_simulator.h"
#include "support/scripted_prompts.h"
#include "support/wait.h"

namespace vantrel::testing {
namespace {

TEST(ResultLog, NewestFirstAtMostFiftyAndTheResultWindowDecodesTheStoredCopy) {
    sim::SimulatorConfig config;
    config.resultRevision = 2;
    sim::ControllerSimulator controller(config);
    ASSERT_TRUE(controller.Start());
    ScriptedPrompts prompts;
    TSVForm window(prompts, nullptr, nullptr, nullptr);
    ConnectionParameters parameters;
    parameters.host = "127.0.0.1";
    parameters.portOrKind = controller.port();
    window.StartSession(parameters, 1);
    ASSERT_TRUE(WaitUntil([&] { return window.session().connected() && window.session().engine(); }));
    window.session().engine()->SendRequest({60, 1, false}, {}, false);
    ASSERT_TRUE(WaitUntil([&] { return window.session().caption("result") == "Unsub"; }));

    int delivered = 0;
    QObject::connect(&window.session(), &SessionController::tighteningResult, [&] { ++delivered; });
    controller.PushResults(51);
    QTableWidget* log = window.resultLog();
    ASSERT_TRUE(WaitUntil([&] { return controller.resultsAcknowledged() == 51; }, std::chrono::seconds(20)));
    ASSERT_TRUE(WaitUntil([&] { return delivered == 51 && !window.resultsPending(); }));
    EXPECT_EQ(log->rowCount(), 50);
    for (int row = 0; row < 50; ++row) ASSERT_NE(log->item(row, 0), nullptr) << row;
    // Newest first: time stamps never increase down the log.
    for (int row = 1; row < 50; ++row)
        EXPECT_GE(log->item(row - 1, 0)->text(), log->item(row, 0)->text()) << row;
    EXPECT_FALSE(window.findChild<QLineEdit*>("tq")->text().isEmpty());

    log->setCurrentCell(0, 0);
    emit log->cellDoubleClicked(0, 0);
    ASSERT_NE(window.resultWindow(), nullptr);
    const std::string stored = log->item(0, 0)->data(Qt::UserRole).toByteArray().toStdString();
    EXPECT_EQ(stored.substr(0, 3), "002");
    EXPECT_EQ(window.resultWindow()->labelText("tq"), window.findChild<QLineEdit*>("tq")->text());
    EXPECT_TRUE(window.resultWindow()->windowTitle().startsWith("Result from (1,1) "));

    // A row of another column, or an empty log after the connection ended, opens nothing new.
    window.disconnClick();
    ASSERT_TRUE(WaitUntil([&] { return !window.session().engine(); }));
    EXPECT_EQ(log->rowCount(), 1);
    EXPECT_EQ(log->item(0, 0), nullptr);
}

}  // namespace
}  // namespace vantrel::testing
