#pragma once
// The protocol state of one connection seen from the controller's side: fed the
// tester's telegrams, it decides what goes back. No sockets, no threads, no clock
// of its own: the caller passes the time.
#include <chrono>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "protocol/telegram.h"
#include "sim/controller_io.h"
#include "sim/controller_simulator.h"
#include "sim/event_telegram.h"
#include "sim/function_subscriptions.h"
#include "sim/generic_subscriptions.h"
#include "sim/multi_spindle_data.h"
#include "sim/operation_results.h"
#include "sim/program_store.h"
#include "sim/reply_table.h"
#include "sim/result_layout.h"

namespace vantrel::sim {

// Misbehaviour switched on from outside; the same for every connection.
struct ControllerFaults {
    bool wrongSequenceNumbers = false;
    std::map<int, int> refusals;  // MID -> command error code
    TraceFaults traces;
};

struct Outgoing {
    std::string bytes;
    bool reply = true;  // answers a telegram of the tester (the reply delay applies)
};

// What one received telegram did, for the simulator's observations.
struct ReceiveReport {
    ParsedTelegram header;        // mid 0 for a telegram that failed the length rule
    bool sequenceError = false;   // numbered neither as expected nor as a repetition
    int resultsAcknowledged = 0;  // pushed results this telegram acknowledged
    std::optional<MultiSpindleAnswer> multiSpindleAnswer;  // a MID 0108 and what it answered
    // Events the telegram raised (an input function set, a line control signal),
    // already queued for this connection's subscriptions; the other connections'
    // subscribers are to have them too.
    std::vector<EventTelegram> events;
};

// The programs of a controller of this config: one per listed parameter set.
std::shared_ptr<ProgramStore> NewProgramStore(const SimulatorConfig& config);

class SimulatedController {
public:
    using TimePoint = std::chrono::system_clock::time_point;

    // programs and io: the controller's programs and I/O, shared by the
    // connections of one simulator; its own when none is given.
    explicit SimulatedController(SimulatorConfig config, std::shared_ptr<ProgramStore> programs = nullptr,
                                 std::shared_ptr<ControllerIo> io = nullptr);

    ReceiveReport Receive(std::string_view telegram, const ControllerFaults& faults, TimePoint now);

    // Queues count results while the tester subscribes to them; each is sent
    // after the previous one was acknowledged.
    void PushResults(int count);
    // Queues an event telegram when the tester subscribed to its topic (a
    // relay or input function status: to the function it reports).
    void PushEvent(int mid, int revision, std::string data);
    // Queues the trace curves (MID 0900) of one result, of the types the
    // tester's MID 0008 asked for (angle and torque unless it named others),
    // then their plot limits (MID 0901), each to what the tester subscribed to.
    void PushTracePair(const TraceFaults& faults = {});
    // Queues a station result and its bolts (MID 0106, then 0107 per bolt)
    // when the tester subscribed with MID 0105.
    void PushMultiSpindleBurst(const MultiSpindleBurst& burst = {});
    // Queues one operation (MID 1201, then 1202 per object) when the tester's
    // MID 0008 subscribed to MID 1201; each part waits for the acknowledge of
    // the one before.
    void PushOperation(const OperationFaults& faults = {});

    // The telegrams that may go on the wire now, in order. With link level on,
    // a numbered telegram waits until the one before it was answered with 9997/9998.
    std::vector<Outgoing> TakeOutgoing(const ControllerFaults& faults, TimePoint now);

    bool linkLevelActive() const { return linkActive_; }
    bool subscribed(int mid) const { return subscriptions_.count(mid) > 0; }
    // The relay and input functions the tester watches: those it subscribed to
    // with MID 0216 and 0220, and those a MID 0008 to MID 0217 or 0221 names.
    FunctionSubscriptions watchedFunctions() const;
    // The generic subscription (MID 0008) to this MID, if any.
    const GenericSubscription* genericSubscription(int mid) const { return generic_.Find(mid); }
    // Results queued, or sent and not yet acknowledged.
    int resultsWaiting() const { return resultsToPush_ + (resultInFlight_ ? 1 : 0); }

private:
    struct Pending {
        int mid = 0;
        int revision = 1;
        bool noAck = false;
        std::string data;
        bool numbered = true;  // false for MID 0002, which is never acknowledged at link level
        bool reply = true;
        bool result = false;
        bool operation = false;  // a part of an operation result
    };

    // Fills in the pushed results the telegram acknowledged and the events it raised.
    void Dispatch(const ParsedTelegram& header, const ControllerFaults& faults, TimePoint now, ReceiveReport& report);
    // The command error the rule's check refuses the data with, 0 when there is none.
    int Refusal(const MidRule& rule, std::string_view data, TimePoint now) const;
    bool Wants(int mid, std::string_view data) const;
    void CommStart(int revision);
    void Queue(int mid, std::string data, int revision = 1, bool reply = true);
    // The reply of an upload, in the context's revision.
    void QueueUpload(const MidRule& rule, const ReplyContext& context);
    void QueueError(int mid, int code);
    void GenericSubscribe(std::string_view data);
    void GenericUnsubscribe(std::string_view data);
    void QueueLinkAnswer(int mid, std::string data);
    // A 9997 or 9998 from the tester; returns the results it acknowledged.
    int LinkAnswered(int sequence);
    int ResultAcknowledged();
    std::string ReplyData(int mid, std::string builtIn) const;
    std::string Build(const Pending& item, const ControllerFaults& faults);
    TighteningSample NextResult(TimePoint now);

    SimulatorConfig config_;
    std::shared_ptr<ProgramStore> programs_;
    std::shared_ptr<ControllerIo> io_;
    std::set<int> subscriptions_;
    FunctionSubscriptions functions_;
    GenericSubscriptions generic_;
    std::deque<Pending> outbox_;
    std::vector<std::string> linkAnswers_;  // 9997/9998: never held back

    // Link level: the tester's numbers as checked here, and this side's own.
    bool linkActive_ = false;
    int expectedRx_ = 1;
    int lastRx_ = 1;
    int ackSequence_ = 2;
    int txSequence_ = 1;
    int expectedAck_ = 2;
    bool awaitingLinkAnswer_ = false;
    bool awaitingResultAnswer_ = false;
    bool awaitingOperationAnswer_ = false;

    // Results.
    int resultsToPush_ = 0;
    bool resultInFlight_ = false;  // queued or sent, not yet acknowledged
    bool resultSent_ = false;
    long long nextTighteningId_ = 1;
    long long nextTraceResultId_ = 1;
    long long nextStationDataNumber_ = 1;
    MultiSpindleAnswers multiSpindleAnswers_;
    OperationQueue operations_;
    long long nextOperationResultId_ = 1;
};

}  // namespace vantrel::sim
