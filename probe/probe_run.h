#pragma once
// Runs the capability probe over a session of its own: opens the line, sends
// what the planner asks for, tells it what crossed the line and when an answer
// is overdue, and ends the session when the report is complete.
#include <QObject>
#include <QTimer>
#include <string>

#include "probe/probe_planner.h"
#include "session/session_controller.h"

namespace vantrel::probe {

struct ProbeSettings {
    std::string host;  // dotted IPv4 text
    int port = 4545;
    int answerTimeoutMs = 3000;  // silence after this long without the awaited answer
    int highestStartRevision = 6;
};

class ProbeRun : public QObject {
    Q_OBJECT
public:
    explicit ProbeRun(ProbeSettings settings, QObject* parent = nullptr);
    ~ProbeRun() override;

    void Start();
    // Ends the session; what was not tried stays so in the report.
    void Stop();

    bool running() const { return running_; }
    bool everConnected() const { return everConnected_; }
    // Every MID has its answer (a stopped or broken probe is not complete).
    bool complete() const { return complete_; }
    const ProbeReport& report() const { return planner_.report(); }
    int finishedCount() const { return planner_.finished(); }
    int total() const { return planner_.total(); }

signals:
    void progress(int finished, int total);
    void finished();

private:
    void Follow(const ProbeStep& step);
    void OnLineTelegram(bool received, const QByteArray& bytes);
    void OnSessionEnded();

    ProbeSettings settings_;
    ProbePlanner planner_;
    SessionController session_;
    QTimer answerTimer_;
    bool running_ = false;
    bool everConnected_ = false;
    bool complete_ = false;
};

}  // namespace vantrel::probe
