#pragma once
// vantrel-cli as a process against the simulator on loopback, read back from
// its telegram log file (--log) and its standard output.
#include <gtest/gtest.h>

#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "e2e/log_file_reader.h"
#include "protocol/telegram.h"
#include "sim/controller_simulator.h"
#include "support/wait.h"

namespace vantrel::testing {

using CliLogEntries = std::vector<LogFileEntry>;

inline std::string Telegram(const std::string& text) { return text + '\0'; }
inline int MidOf(const LogFileEntry& entry) { return ReadMid(entry.bytes); }

// The first entry in that direction with exactly these bytes.
inline std::optional<std::size_t> FindBytes(const CliLogEntries& entries, TelegramDirection direction,
                                            const std::string& telegram) {
    for (std::size_t i = 0; i < entries.size(); ++i)
        if (entries[i].direction == direction && entries[i].bytes == telegram) return i;
    return std::nullopt;
}
inline std::optional<std::size_t> FindSent(const CliLogEntries& entries, const std::string& telegram) {
    return FindBytes(entries, TelegramDirection::Sent, telegram);
}
inline std::optional<std::size_t> FindReceived(const CliLogEntries& entries, const std::string& telegram) {
    return FindBytes(entries, TelegramDirection::Received, telegram);
}

// What the client sent while handling the received entry at index: everything
// up to the next received entry (the engine handles one telegram at a time).
inline CliLogEntries SentInAnswerTo(const CliLogEntries& entries, std::size_t index) {
    CliLogEntries answers;
    for (std::size_t i = index + 1; i < entries.size() && entries[i].direction == TelegramDirection::Sent; ++i)
        answers.push_back(entries[i]);
    return answers;
}

// A whole line of the output.
inline bool HasLine(const std::string& output, const std::string& line) {
    return ("\n" + output).find("\n" + line + "\n") != std::string::npos;
}

class CliLogFixture : public ::testing::Test {
protected:
    static constexpr std::chrono::seconds kDeadline{20};

    // Starts a simulator and the client against it, logging to a file.
    void Run(const QStringList& arguments, sim::SimulatorConfig config = {}) {
        simulator_ = std::make_unique<sim::ControllerSimulator>(config);
        std::string error;
        ASSERT_TRUE(simulator_->Start(&error)) << error;
        ASSERT_TRUE(directory_.isValid());
        logPath_ = directory_.filePath("session.log").toStdString();
        cli_.setProgram(VANTREL_CLI_PATH);
        cli_.setArguments(QStringList{QString("127.0.0.1:%1").arg(simulator_->port()), "--log",
                                      QString::fromStdString(logPath_), "--for", "60"} +
                          arguments);
        cli_.start();
        ASSERT_TRUE(cli_.waitForStarted()) << cli_.errorString().toStdString();
    }

    // Waits until the log file, read whole, satisfies the condition; then it is entries_.
    bool WaitForLog(const std::function<bool(const CliLogEntries&)>& condition) {
        return WaitUntil(
            [&] {
                LogFileContents contents = ReadLogFile(logPath_);
                if (!contents.error.empty()) return false;  // an entry half written
                entries_ = std::move(contents.entries);
                return condition(entries_);
            },
            kDeadline);
    }

    // Ends the client as SIGTERM does (MID 0003 first); its standard output.
    std::string Finish() {
        cli_.terminate();
        EXPECT_TRUE(cli_.waitForFinished(30000));
        EXPECT_EQ(cli_.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(cli_.exitCode(), 0) << cli_.readAllStandardError().toStdString();
        return cli_.readAllStandardOutput().toStdString();
    }

    void TearDown() override {
        if (cli_.state() != QProcess::NotRunning) {
            cli_.kill();
            cli_.waitForFinished();
        }
        simulator_.reset();
    }

    std::unique_ptr<sim::ControllerSimulator> simulator_;
    QTemporaryDir directory_;
    std::string logPath_;
    QProcess cli_;
    CliLogEntries entries_;
};

}  // namespace vantrel::testing
