#pragma once
// One connection of the soak: a simulator of its own and a headless session
// against it, the telegram log file open throughout. It subscribes to results
// and events, takes faults, and is closed and opened again on request. A
// planned cut is quiet: the simulator falls silent and the line drains first,
// so nothing may be lost there; what a fault cuts off when it ends a session
// is counted apart.
//
// Lives on the thread of the event loop; a 20 ms tick drives its phases.
#include <QObject>
#include <QString>
#include <QTimer>
#include <chrono>
#include <memory>
#include <string>

#include "bench/soak/soak_options.h"
#include "bench/soak/telegram_count.h"

namespace vantrel {
class SessionController;
namespace sim {
class ControllerSimulator;
}
}  // namespace vantrel

namespace vantrel::soak {

// What one connection went through, for the report.
struct ConnectionFigures {
    int index = 0;
    SoakLine line = SoakLine::Tcp;
    bool quiet = false;      // no subscriptions: keep-alives only
    bool linkLevel = false;  // sequence numbers and MID 9997
    int sessions = 0;
    int plannedCuts = 0;
    int faults = 0;
    int faultEnds = 0;
    int quietTimeouts = 0;  // the line did not drain before a planned cut
    TelegramCounts shown;    // counted from the session's signals
    long long controllerReceived = 0;
    long long controllerSent = 0;
    long long controllerRefused = 0;  // 3964R: tester blocks answered with NAK
    long long resultsAcknowledged = 0;
    long long lostSent = 0, lostReceived = 0;  // at planned cuts and in the end: must be 0
    long long cutSent = 0, cutReceived = 0;    // in flight when a fault ended a session
};

class SoakConnection : public QObject {
    Q_OBJECT
public:
    SoakConnection(int index, SoakLine line, const SoakOptions& options, QString logPath);
    ~SoakConnection() override;

    bool Start(std::string* error);
    void Cut();     // closed and opened again, with nothing in flight
    void Fault();   // the next fault of its line
    void Finish();  // closed for good, with nothing in flight
    bool finished() const { return phase_ == Phase::Finished; }
    ConnectionFigures figures() const { return figures_; }
    const QString& logPath() const { return logPath_; }

signals:
    void done();

private:
    enum class Phase { Connecting, Running, Quieting, Closing, Ending, Paused, Finished };
    using Clock = std::chrono::steady_clock;

    void Enter(Phase phase);
    std::chrono::milliseconds InPhase() const;
    void Tick();
    void OnTelegram(bool received, const QString& name, const QByteArray& bytes);
    void OnEnded();
    void Subscribe();
    void Reopen();
    void ClearFaults();
    long long ControllerReceived(bool everyMid) const;
    long long GapSent(bool everyMid) const;
    long long GapReceived() const;
    void Settle();

    SoakOptions options_;
    QString logPath_;
    ConnectionFigures figures_;
    std::unique_ptr<sim::ControllerSimulator> simulator_;
    std::unique_ptr<SessionController> session_;
    QTimer tick_;
    Phase phase_ = Phase::Connecting;
    Clock::time_point phaseSince_ = Clock::now();
    bool finishing_ = false;
    bool plannedEnd_ = false;
    int nextFault_ = 0;
    long long jobReplies_ = 0;
    long long jobRepliesAtConnect_ = 0;
    long long gapSent_ = 0, gapReceived_ = 0;  // after the last settled end
    long long stableFor_ = 0;
    long long lastControllerSent_ = -1;
};

}  // namespace vantrel::soak
