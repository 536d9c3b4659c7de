/*
 * Pairs one simulated controller with one session and walks them through phases on a 20 ms tick:
 * Connecting until a new job-number reply is shown, Running with subscriptions while faults and
 * cuts arrive, Quieting while a silenced simulator lets traffic drain, Closing after the
 * disconnect, Ending until the simulator's counts stop moving, then Paused before reconnecting. At
 * each end, Settle books what the simulator counted but the log did not show, as lost on a planned
 * cut or as cut on a fault end. Finish steers the cycle to Finished and emits done instead of
 * reopening.
 */
#include "bench/soak/soak_connection.h"

#include <utility>

#include "protocol/telegram.h"
#include "session/session_controller.h"
#include "sim/controller_simulator.h"

namespace vantrel::soak {
namespace {

using namespace std::chrono_literals;

constexpr auto kTick = 20ms;
constexpr int kStableTicks = 3;            // a drained line stays so for this many ticks
constexpr auto kDrainLimit = 5s;           // a planned cut waits this long for the line to drain
constexpr auto kEndLimit = 3s;             // after an end, for the simulator to see it
constexpr auto kPause = 200ms;             // between a session's end and the next one
constexpr auto kConnectLimit = 15s;        // until the start-up uploads are answered
constexpr auto kBurst = 3s;                // reply delay, trickle, stop reading
constexpr int kLinkTimeoutMs = 500;
constexpr int kRetries = 2;
// Upper bound of the per-MID sum in ControllerReceived.
constexpr int kLastMid = 9999;
constexpr int kTimeRequestMid = 80;

// Subscriptions of a busy connection: results and every kind of event the simulator sends.
constexpr int kSubscriptions[] = {60, 70, 34, 51, 100, 151, 8};

// Order matters: every kind from NoiseBeforeStx on is a serial-line fault, and Fault tests that
// with >=.
enum class FaultKind {
    ReplyDelay, Trickle, Noise, Silent, CloseMidTelegram, Refuse16, StopReading,
    NoiseBeforeStx, BadBcc, NakNextBlock, MissingDle, StxCollision,
};

// Each connection walks its own line's list in turn, by its own counter.
const std::vector<FaultKind>& FaultsOf(SoakLine line) {
    // Faults that end the session alternate with those it survives.
    static const std::vector<FaultKind> tcp{FaultKind::ReplyDelay,       FaultKind::Silent,  FaultKind::Noise,
                                            FaultKind::CloseMidTelegram, FaultKind::Trickle, FaultKind::Refuse16,
                                            FaultKind::StopReading};
    static const std::vector<FaultKind> ascii{FaultKind::NoiseBeforeStx, FaultKind::Refuse16, FaultKind::ReplyDelay,
                                              FaultKind::Trickle, FaultKind::StopReading};
    static const std::vector<FaultKind> r3964{FaultKind::BadBcc,     FaultKind::Refuse16,     FaultKind::NakNextBlock,
                                              FaultKind::MissingDle, FaultKind::StxCollision, FaultKind::NoiseBeforeStx};
    switch (line) {
        case SoakLine::Tcp: return tcp;
        case SoakLine::Ascii: return ascii;
        case SoakLine::R3964: return r3964;
    }
    return tcp;
}

}  // namespace

SoakConnection::SoakConnection(int index, SoakLine line, const SoakOptions& options, QString logPath)
    : options_(options), logPath_(std::move(logPath)) {
    figures_.index = index;
    figures_.line = line;
    // Every fifth connection (indices 4, 9, 14) is quiet: no subscriptions and a shorter
    // keep-alive time. TCP connections at indices 1, 4, 7, 10, 13 also run with sequence-number
    // support.
    figures_.quiet = index % 5 == 4;
    figures_.linkLevel = line == SoakLine::Tcp && index % 3 == 1;
    tick_.setInterval(kTick);
    connect(&tick_, &QTimer::timeout, this, &SoakConnection::Tick);
}

SoakConnection::~SoakConnection() {
    session_.reset();  // ends and joins the engine before its line goes away
    simulator_.reset();
}

bool SoakConnection::Start(std::string* error) {
    sim::SimulatorConfig config;
    config.resultIntervalMs = options_.resultIntervalMs;
    config.eventIntervalMs = options_.eventIntervalMs;
    config.sequenceNumberSupport = figures_.linkLevel;
    config.keptTelegrams = 0;  // counts only: memory stays flat however long it runs
    if (figures_.line == SoakLine::Ascii) config.serial = sim::SerialFraming::Ascii;
    if (figures_.line == SoakLine::R3964) config.serial = sim::SerialFraming::R3964;
    simulator_ = std::make_unique<sim::ControllerSimulator>(config);
    if (!simulator_->Start(error)) return false;

    ConnectionParameters parameters;
    if (figures_.line == SoakLine::Tcp) {
        parameters.host = "127.0.0.1";
        parameters.portOrKind = simulator_->port();
        parameters.linkAckTimeout = kLinkTimeoutMs;
        parameters.messageRetries = kRetries;
    } else {
        parameters.host = simulator_->serialDevice();
        parameters.portOrKind = figures_.line == SoakLine::Ascii ? kSerialAsciiKind : kSerial3964RKind;
        parameters.keepAliveTime = figures_.quiet ? 1 : 2;
    }
    session_ = std::make_unique<SessionController>();
    connect(session_.get(), &SessionController::telegramShown, this,
            [this](bool received, const QDateTime&, const QString& name, const QByteArray& bytes) {
                OnTelegram(received, name, bytes);
            });
    connect(session_.get(), &SessionController::sessionEnded, this, &SoakConnection::OnEnded);
    session_->SetShowKeepAlive(true);
    session_->SetShowLinkAck(true);
    session_->StartSession(parameters, figures_.index + 1);
    // Before the event loop runs again: nothing of the engine has been logged yet.
    QString why;
    if (!session_->OpenLogFile(logPath_, &why)) {
        if (error) *error = why.toStdString();
        return false;
    }
    // A quiet serial line already got its keep-alive time through the parameters; TCP sets it on
    // the session.
    if (figures_.quiet && figures_.line == SoakLine::Tcp) session_->SetKeepAliveTime(1);
    figures_.sessions = 1;
    Enter(Phase::Connecting);
    tick_.start();
    return true;
}

// Each phase starts its timers and counters afresh; the -1 keeps the first Ending tick from
// matching a real telegram count.
void SoakConnection::Enter(Phase phase) {
    phase_ = phase;
    phaseSince_ = Clock::now();
    stableFor_ = 0;
    lastControllerSent_ = -1;
}

std::chrono::milliseconds SoakConnection::InPhase() const {
    return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - phaseSince_);
}

// Counts every shown telegram for the log comparison; the job-reply count is what tells Tick a
// connection is up.
void SoakConnection::OnTelegram(bool received, const QString& name, const QByteArray& bytes) {
    const std::string text = name.toStdString();
    CountEntry(figures_.line, received, text, std::string_view(bytes.constData(), bytes.size()), figures_.shown);
    if (received && text == "Job Numbers Upload Reply") ++jobReplies_;
}

void SoakConnection::Subscribe() {
    if (figures_.quiet) return;
    for (const int mid : kSubscriptions) session_->engine()->SendRequest({mid, 1, false}, {}, false);
}

void SoakConnection::Cut() {
    if (phase_ != Phase::Running) return;
    ++figures_.plannedCuts;
    simulator_->SetSilent(true);
    Enter(Phase::Quieting);
}

// Quieting, Closing and Ending are left alone: they lead into Ending, whose tick sees finishing_
// and ends in Finished.
void SoakConnection::Finish() {
    finishing_ = true;
    switch (phase_) {
        case Phase::Connecting:
        case Phase::Running:
            simulator_->SetSilent(true);
            Enter(Phase::Quieting);
            break;
        case Phase::Paused:
            Enter(Phase::Finished);
            emit done();
            break;
        default: break;  // ends once the cut under way is settled
    }
}

void SoakConnection::Fault() {
    if (phase_ != Phase::Running) return;
    const auto& kinds = FaultsOf(figures_.line);
    // e.g. the fourth fault on a TCP connection takes index 3, CloseMidTelegram.
    const FaultKind kind = kinds[static_cast<std::size_t>(nextFault_++) % kinds.size()];
    ++figures_.faults;
    sim::ControllerSimulator& s = *simulator_;
    // After 3 s lifts delay, trickle and stop-reading; refusals and silence stay until ClearFaults
    // at the session's end or reopen.
    auto burstEnds = [this] {
        QTimer::singleShot(kBurst, this, [this] {
            simulator_->SetReplyDelay(0ms);
            simulator_->SetTrickle(false);
            simulator_->SetStopReading(false);
        });
    };
    switch (kind) {
        case FaultKind::ReplyDelay:
            // On TCP 750 ms, longer than the 500 ms link acknowledgement timeout given to TCP
            // sessions; the time request gives the delay something to hold up.
            s.SetReplyDelay(std::chrono::milliseconds(figures_.line == SoakLine::Tcp ? kLinkTimeoutMs * 3 / 2 : 1500));
            session_->engine()->SendMid(kTimeRequestMid, 1, false, {}, false);
            burstEnds();
            break;
        case FaultKind::Trickle:
            s.SetTrickle(true);
            burstEnds();
            break;
        case FaultKind::Noise: s.SendRaw("noise!"); break;
        case FaultKind::Silent:
            // Stays silent until this session ends and Reopen lifts it.
            s.SetSilent(true);
            session_->engine()->SendMid(kTimeRequestMid, 1, false, {}, false);
            break;
        case FaultKind::CloseMidTelegram: s.CloseMidTelegram(); break;
        case FaultKind::StopReading:
            // For a while: on TCP the unanswered request ends the session first.
            s.SetStopReading(true);
            session_->engine()->SendMid(kTimeRequestMid, 1, false, {}, false);
            burstEnds();
            break;
        case FaultKind::Refuse16:
            s.RefuseMid(kTimeRequestMid, 16);
            session_->engine()->SendMid(kTimeRequestMid, 1, false, {}, false);
            break;
        case FaultKind::NoiseBeforeStx: s.InjectSerialFault(sim::SerialFault::NoiseBeforeStx); break;
        case FaultKind::BadBcc: s.InjectSerialFault(sim::SerialFault::BadBcc); break;
        case FaultKind::NakNextBlock: s.InjectSerialFault(sim::SerialFault::NakNextBlock); break;
        case FaultKind::MissingDle: s.InjectSerialFault(sim::SerialFault::MissingDle); break;
        case FaultKind::StxCollision: s.InjectSerialFault(sim::SerialFault::StxCollision); break;
    }
    // Faults on a line carry no application traffic of their own: a request shows them.
    if (kind >= FaultKind::NoiseBeforeStx) session_->engine()->SendMid(kTimeRequestMid, 1, false, {}, false);
}

void SoakConnection::ClearFaults() {
    simulator_->SetReplyDelay(0ms);
    simulator_->SetTrickle(false);
    simulator_->SetStopReading(false);
    simulator_->ClearRefusals();
}

// An end while Quieting or Closing is a planned cut; any other phase counts as a fault end, and
// the simulator is silenced so nothing new arrives while the counts settle.
void SoakConnection::OnEnded() {
    if (phase_ == Phase::Quieting || phase_ == Phase::Closing) {
        plannedEnd_ = true;  // dropped while draining: the line was silent, nothing in flight
    } else {
        plannedEnd_ = false;
        ++figures_.faultEnds;
        simulator_->SetSilent(true);
    }
    ClearFaults();
    Enter(Phase::Ending);
}

// everyMid sums MIDs 0 to 9999. Otherwise MID 0 is counted once up front plus only the MIDs the
// log showed as sent, which is why MID 0 adds nothing in the loop.
long long SoakConnection::ControllerReceived(bool everyMid) const {
    long long total = simulator_->receivedCount(0);
    if (everyMid) {
        for (int mid = 1; mid <= kLastMid; ++mid) total += simulator_->receivedCount(mid);
    } else {
        for (const int mid : figures_.shown.sentMids) total += mid == 0 ? 0 : simulator_->receivedCount(mid);
    }
    return total;
}

// What the controller received beyond what the log shows as sent (a refused
// 3964R block went over the line, logged, without being received).
long long SoakConnection::GapSent(bool everyMid) const {
    const long long refused = figures_.line == SoakLine::R3964 ? simulator_->serialStats().naksSent : 0;
    return ControllerReceived(everyMid) - (figures_.shown.sent - refused);
}

// How many telegrams the simulator sent beyond what the log shows as received.
long long SoakConnection::GapReceived() const {
    return static_cast<long long>(simulator_->telegramsSent()) - figures_.shown.received;
}

// Books only the growth of each gap since the last settle, so each session's loss counts once;
// e.g. a sent gap of 2 before and 5 now adds 3.
void SoakConnection::Settle() {
    const long long sent = GapSent(true);
    const long long received = GapReceived();
    if (plannedEnd_) {
        figures_.lostSent += sent - gapSent_;
        figures_.lostReceived += received - gapReceived_;
    } else {
        figures_.cutSent += sent - gapSent_;
        figures_.cutReceived += received - gapReceived_;
    }
    gapSent_ = sent;
    gapReceived_ = received;
    figures_.controllerReceived = ControllerReceived(true);
    figures_.controllerSent = static_cast<long long>(simulator_->telegramsSent());
    figures_.controllerRefused = figures_.line == SoakLine::R3964 ? simulator_->serialStats().naksSent : 0;
    figures_.resultsAcknowledged = simulator_->resultsAcknowledged();
}

void SoakConnection::Reopen() {
    ClearFaults();
    simulator_->SetSilent(false);
    // Connecting then waits for a job reply newer than any seen so far.
    jobRepliesAtConnect_ = jobReplies_;
    ++figures_.sessions;
    session_->Reconnect();
    Enter(Phase::Connecting);
}

void SoakConnection::Tick() {
    switch (phase_) {
        case Phase::Connecting:
            if (jobReplies_ > jobRepliesAtConnect_ && session_->engine()) {
                Subscribe();
                Enter(Phase::Running);
            } else if (InPhase() > kConnectLimit && session_->engine()) {
                session_->disconnClick();  // ends as a fault would; opened again after it
                // Restarting the clock keeps this from firing on every tick until the end arrives.
                phaseSince_ = Clock::now();
            }
            break;
        case Phase::Running:
        case Phase::Finished:
        case Phase::Closing:
            break;
        case Phase::Quieting: {
            // Drained when neither gap has moved from its last settled value, three ticks in a
            // row; after 5 s it closes anyway and counts a quiet timeout.
            const bool drained = GapSent(false) == gapSent_ && GapReceived() == gapReceived_;
            stableFor_ = drained ? stableFor_ + 1 : 0;
            const bool late = InPhase() > kDrainLimit;
            if (stableFor_ < kStableTicks && !late) break;
            if (late) ++figures_.quietTimeouts;
            Enter(Phase::Closing);
            if (session_->engine()) session_->disconnClick();
            break;
        }
        case Phase::Ending: {
            // Once the simulator has seen the end and wrote its last.
            const long long sentNow = static_cast<long long>(simulator_->telegramsSent());
            bool settled = sentNow == lastControllerSent_;
            // On TCP the simulator must also have dropped its connection.
            if (figures_.line == SoakLine::Tcp) settled = settled && simulator_->openConnections() == 0;
            if (plannedEnd_) settled = settled && GapSent(false) == gapSent_ && GapReceived() == gapReceived_;
            lastControllerSent_ = sentNow;
            stableFor_ = settled ? stableFor_ + 1 : 0;
            // Three steady ticks settle it, or 3 s pass and the counts are taken as they are.
            if (stableFor_ < kStableTicks && InPhase() < kEndLimit) break;
            Settle();
            if (finishing_) {
                Enter(Phase::Finished);
                tick_.stop();
                emit done();
            } else {
                Enter(Phase::Paused);
            }
            break;
        }
        case Phase::Paused:
            // 200 ms after settling, the same simulator and session connect again.
            if (InPhase() >= kPause) Reopen();
            break;
    }
}

}  // namespace vantrel::soak
