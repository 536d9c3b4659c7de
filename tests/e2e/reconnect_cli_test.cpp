// vantrel-cli --reconnect against a simulator that is stopped and started
// again on the same port: the client connects again, subscribes again to what
// was accepted, goes on printing results and marks the gap, as text and JSON.
#include <QProcess>
#include <string>

#include "e2e/cli_log_fixture.h"

namespace vantrel::testing {
namespace {

constexpr int kResultSubscribe = 60;

struct OutputForm {
    const char* name;
    QStringList arguments;
    std::string lost;      // in the output once the simulator stopped
    std::string restored;  // once it came back
    std::string result;    // a result printed
};

class CliReconnect : public CliLogFixture, public ::testing::WithParamInterface<OutputForm> {
protected:
    // The output so far, read as it comes.
    bool WaitForOutput(const std::string& text) {
        return WaitUntil(
            [&] {
                output_ += cli_.readAllStandardOutput().toStdString();
                return output_.find(text) != std::string::npos;
            },
            kDeadline);
    }
    std::string output_;
};

TEST_P(CliReconnect, SurvivesASimulatorRestartAndGoesOnPrintingResults) {
    Run(QStringList{"--subscribe", "0060", "--reconnect"} + GetParam().arguments);
    ASSERT_TRUE(WaitUntil([&] { return simulator_->receivedCount(kResultSubscribe) == 1; }, kDeadline));
    simulator_->PushResults(1);
    ASSERT_TRUE(WaitForOutput(GetParam().result)) << output_;

    const int port = simulator_->port();
    simulator_.reset();
    ASSERT_TRUE(WaitForOutput(GetParam().lost)) << output_;
    sim::SimulatorConfig again;
    again.ports = {port};
    simulator_ = std::make_unique<sim::ControllerSimulator>(again);
    std::string error;
    ASSERT_TRUE(simulator_->Start(&error)) << error;

    // The subscription is made again on the new line, and results print again.
    ASSERT_TRUE(WaitUntil([&] { return simulator_->receivedCount(kResultSubscribe) == 1; }, kDeadline));
    ASSERT_TRUE(WaitForOutput(GetParam().restored)) << output_;
    const std::size_t before = output_.size();
    simulator_->PushResults(1);
    ASSERT_TRUE(WaitUntil(
        [&] {
            output_ += cli_.readAllStandardOutput().toStdString();
            return output_.find(GetParam().result, before) != std::string::npos;
        },
        kDeadline))
        << output_;
    Finish();
}

INSTANTIATE_TEST_SUITE_P(
    Forms, CliReconnect,
    ::testing::Values(OutputForm{"text", {}, "\nConnection lost: closed by the controller\n",
                                 " s, 1 subscriptions restored\n", "\nresult: "},
                      OutputForm{"json",
                                 {"--json"},
                                 R"("type":"gap","text":"Connection lost: closed by the controller"})",
                                 R"( s, 1 subscriptions restored"})", R"("type":"result")"}),
    [](const auto& info) { return std::string(info.param.name); });

// Nobody listens: the client keeps trying until --for ends, then fails.
TEST(CliReconnectNever, EndsWithStatusOneWhenItNeverConnected) {
    int port = 0;
    {
        sim::ControllerSimulator gone;
        ASSERT_TRUE(gone.Start());
        port = gone.port();
    }
    QProcess cli;
    cli.setProgram(VANTREL_CLI_PATH);
    cli.setArguments({QString("127.0.0.1:%1").arg(port), "--reconnect", "--for", "2"});
    cli.start();
    ASSERT_TRUE(cli.waitForStarted());
    ASSERT_TRUE(cli.waitForFinished(30000));
    EXPECT_EQ(cli.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(cli.exitCode(), 1);
    const std::string errors = cli.readAllStandardError().toStdString();
    EXPECT_NE(errors.find("never connected"), std::string::npos) << errors;
}

}  // namespace
}  // namespace vantrel::testing
