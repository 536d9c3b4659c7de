#pragma once
// Runs one headless session: connects, prints status texts as they change (as
// text or as JSON lines), sends what the command line asks for, and ends with
// MID 0003.
#include <QObject>
#include <QTimer>
#include <cstdio>
#include <map>
#include <memory>

#include "capture/pcapng_file.h"
#include "cli/cli_options.h"
#include "cli/watched_subscriptions.h"
#include "results/trace_decoder.h"
#include "protocol/schedule.h"
#include "session/session_controller.h"
#include "sim/controller_simulator.h"

namespace vantrel::cli {

class JsonPrinter;

class CliRunner : public QObject {
    Q_OBJECT
public:
    CliRunner(CliOptions options, std::FILE* out, std::FILE* err);
    ~CliRunner() override;

    // Starts the session; false (with a message) when it cannot start.
    bool Start();
    // Ends the session: MID 0003, then the line is closed.
    void Stop();

signals:
    void finished(int exitCode);

private:
    // The text mode's lines; --json has its own printer instead.
    void ConnectTextOutput();
    void Print(const QString& line);
    void OnTitle();
    void OnSessionEnded();
    // --trace-csv: each trace as a file, timed by the step its telegram gave.
    void ConnectTraceFiles();
    // --capture: every telegram on the line, as it crosses it.
    bool OpenCapture(const std::string& connection);
    void FinishReconnecting();
    // Output that cannot be completed ends the run with status 1.
    void FailOutput(const QString& reason);

    CliOptions options_;
    std::FILE* out_;
    std::FILE* err_;
    std::unique_ptr<sim::ControllerSimulator> simulator_;
    SessionController session_;
    WatchedSubscriptions watched_{session_.watchedFunctions()};  // its relay, input and lock subscriptions
    std::unique_ptr<JsonPrinter> json_;  // with --json
    PcapngFileWriter capture_;
    QTimer runTimer_;
    QTimer stopTimer_;
    bool stopping_ = false;
    bool requestsSent_ = false;
    // --reconnect: the next attempt, and whether any attempt connected.
    QTimer retryTimer_;
    int retryDelayMs_ = 0;
    bool everConnected_ = false;
    bool outputFailed_ = false;  // the run ends with status 1: the log or the trace files are incomplete
    std::map<std::pair<int, int>, QString> lastStatus_;
    std::vector<PlaybackRow> schedule_;
    QTimer playbackWatch_;
};

}  // namespace vantrel::cli
