/*
 * Plays the controller's side of one connection: Receive parses a tester telegram, checks its
 * link-level number, and hands it to Dispatch, which refuses it, answers it or records a
 * subscription by appending Pending items to outbox_. The Push methods add unsolicited results,
 * events, traces, multi-spindle bursts and operation parts in the same way. TakeOutgoing drains
 * everything in a fixed order: link answers first, then at most one new result and one operation
 * part, then the outbox. With link level on, each numbered telegram is held until the one before
 * it is answered with 9997/9998. The sequence counters and the result and operation waiting flags
 * tie Receive, LinkAnswered and TakeOutgoing together, and a MID 0001 resets part of that state.
 */
#include "sim/simulated_controller.h"

#include <utility>

#include "protocol/link_sequence.h"
#include "sim/comm_start_ack.h"
#include "sim/event_data.h"
#include "sim/field_layout.h"
#include "sim/reply_table.h"
#include "sim/result_layout.h"
#include "sim/tool_status_data.h"
#include "sim/trace_data.h"

namespace vantrel::sim {
namespace {

constexpr int kCommStartMid = 1;
constexpr int kCommStartAckMid = 2;
constexpr int kCommandErrorMid = 4;
constexpr int kCommandAcceptedMid = 5;
constexpr int kResultSubscribeMid = 60;
constexpr int kResultMid = 61;
constexpr int kResultAckMid = 62;

// Command error codes, written by QueueError as two digits after the four-digit MID;
// kInvalidSequenceNumber instead goes into a link-level error as four digits.
constexpr int kInvalidData = 1;
constexpr int kRevisionUnsupported = 97;
constexpr int kUnknownMid = 99;
constexpr int kInvalidSequenceNumber = 3;

// The function a generic subscription to MID 0217 or 0221 names with the
// leading digits of its extra data; none when it starts with no digit.
std::optional<int> GenericFunction(const GenericSubscription& subscription) {
    // Only the first character is checked for a digit; the number is then read from the field of
    // kFunctionWidth characters at the start of the extra data.
    const std::string_view extra = subscription.extraData;
    if (extra.empty() || extra.front() < '0' || extra.front() > '9') return std::nullopt;
    return static_cast<int>(FieldNumber(extra, 0, kFunctionWidth));
}

}  // namespace

// Used by the constructor when no shared store is passed in.
std::shared_ptr<ProgramStore> NewProgramStore(const SimulatorConfig& config) {
    return std::make_shared<ProgramStore>(ListedParameterSets(config), config.fullPrograms);
}

// config_ is declared first, so it is already moved in when programs_ and io_ are initialised;
// they must read config_, not the moved-from parameter.
SimulatedController::SimulatedController(SimulatorConfig config, std::shared_ptr<ProgramStore> programs,
                                         std::shared_ptr<ControllerIo> io)
    : config_(std::move(config)),
      programs_(programs ? std::move(programs) : NewProgramStore(config_)),
      io_(io ? std::move(io) : std::make_shared<ControllerIo>(config_.selectorSockets)) {}

ReceiveReport SimulatedController::Receive(std::string_view telegram, const ControllerFaults& faults,
                                           TimePoint now) {
    ReceiveReport report;
    report.header = ParseHeader(telegram, true);
    const ParsedTelegram& header = report.header;
    if (header.mid == 0) return report;  // garbage: nothing to answer it with
    // Link answers are not the tester's own numbered telegrams: they go to LinkAnswered only, are
    // never dispatched and are not checked against expectedRx_.
    if (header.mid == kLinkAckMid || header.mid == kLinkErrorMid) {
        report.resultsAcknowledged = LinkAnswered(header.sequence);
        return report;
    }
    // Sequence 0 marks an unnumbered telegram, which skips the check and is dispatched. Any
    // numbered one turns link level on, even if CommStart did not.
    if (header.sequence >= 1) {
        linkActive_ = true;
        // The expected number is tested before the repeat, since both start at 1. Example:
        // expectedRx_ 1 gives lastRx_ 1, expectedRx_ NextSequence(1), and the 9997 carries that
        // next number through ackSequence_.
        if (header.sequence == expectedRx_) {
            lastRx_ = header.sequence;
            expectedRx_ = NextSequence(expectedRx_);
            ackSequence_ = expectedRx_;
            QueueLinkAnswer(kLinkAckMid, "");
        } else if (header.sequence == lastRx_) {
            // A retransmission of a telegram already handled: acknowledge it again only.
            QueueLinkAnswer(kLinkAckMid, "");
            return report;
        } else {
            // The tester reads the error code after the four digits of the MID.
            QueueLinkAnswer(kLinkErrorMid,
                            ZeroPadded(header.mid, 4) + ZeroPadded(kInvalidSequenceNumber, 4));
            // expectedRx_ is left unchanged and the telegram is not dispatched, so the tester has
            // to send the expected number again.
            report.sequenceError = true;
            return report;
        }
    }
    // The answer to a multi-spindle telegram is recorded here, and the telegram still goes through
    // Dispatch.
    if (header.mid == kMultiSpindleAckMid) report.multiSpindleAnswer = multiSpindleAnswers_.Answered(header.data, now);
    Dispatch(header, faults, now, report);
    return report;
}

void SimulatedController::Dispatch(const ParsedTelegram& header, const ControllerFaults& faults, TimePoint now,
                                   ReceiveReport& report) {
    // A fault refusal wins even over silentMids. A silent MID then gets no answer at all, not even
    // an error, and only after that are the configured refusals checked.
    if (const auto refused = faults.refusals.find(header.mid); refused != faults.refusals.end()) {
        QueueError(header.mid, refused->second);
        return;
    }
    if (config_.silentMids.contains(header.mid)) return;
    if (const auto refused = config_.refusedMids.find(header.mid); refused != config_.refusedMids.end()) {
        QueueError(header.mid, refused->second);
        return;
    }
    // A MID missing from maxRevisions accepts any revision here; a revision above the limit gets
    // error 97.
    if (const auto highest = config_.maxRevisions.find(header.mid);
        highest != config_.maxRevisions.end() && header.revision > highest->second) {
        QueueError(header.mid, kRevisionUnsupported);
        return;
    }
    if (header.mid == kCommStartMid) {
        CommStart(header.revision);
        return;
    }
    const MidRule* rule = FindMidRule(header.mid);
    if (rule == nullptr) {
        QueueError(header.mid, kUnknownMid);
        return;
    }
    if (const int code = Refusal(*rule, header.data, now); code != 0) {
        QueueError(header.mid, code);
        return;
    }
    // MID 0005 echoes the request's MID in four digits.
    const std::string accepted = ZeroPadded(header.mid, 4);
    switch (rule->role) {
        case MidRole::Upload:
            QueueUpload(*rule, {.config = config_,
                                .now = now,
                                .revision = ReplyRevision(*rule, header.revision, config_),
                                .request = header.data,
                                .programs = programs_.get(),
                                .io = io_.get()});
            return;
        case MidRole::Command:
            Queue(kCommandAcceptedMid, accepted);
            return;
        case MidRole::Program: {
            // The store picks the answering MID, accept or error, as well as its data.
            ProgramAnswer answer = programs_->Command(header.mid, header.data, header.revision);
            Queue(answer.mid, std::move(answer.data));
            return;
        }
        case MidRole::GenericRequest:
            // Configured reply data replaces the store's data only when the answer really is the
            // upload MID; an error answer passes unchanged.
            if (RequestedMid(header.data) == kProgramDataUploadMid) {
                ProgramAnswer answer = programs_->Upload(RequestExtraData(header.data));
                Queue(answer.mid, answer.mid == kProgramDataUploadMid ? ReplyData(answer.mid, std::move(answer.data))
                                                                       : std::move(answer.data));
            } else if (const MidRule* upload = GenericRequestRule(header.data)) {
                const std::string_view extra = RequestExtraData(header.data);
                if (const int code = Refusal(*upload, extra, now); code != 0)
                    QueueError(header.mid, code);
                else
                    QueueUpload(*upload, {.config = config_,
                                          .now = now,
                                          .revision = ReplyRevision(*upload, RequestedRevision(header.data), config_),
                                          .request = extra,
                                          .genericRequest = true,
                                          .programs = programs_.get(),
                                          .io = io_.get()});
            } else {
                // A generic request naming no known upload is only accepted, with no data.
                Queue(kCommandAcceptedMid, accepted);
            }
            return;
        case MidRole::Subscribe:
            // Keyed by the subscribing MID; Unsubscribe erases rule->topic, so that topic must
            // equal the subscribe MID.
            subscriptions_.insert(header.mid);
            Queue(kCommandAcceptedMid, accepted);
            // The current state right away, where the subscription reports one.
            if (rule->replyMid != 0) QueueUpload(*rule, {.config = config_, .now = now, .io = io_.get()});
            return;
        case MidRole::GenericSubscribe:
            GenericSubscribe(header.data);
            return;
        case MidRole::GenericUnsubscribe:
            GenericUnsubscribe(header.data);
            return;
        case MidRole::Unsubscribe:
            subscriptions_.erase(rule->topic);
            // Dropping the result subscription discards queued results; one already in flight
            // stays until it is acknowledged or a MID 0001 arrives.
            if (rule->topic == kResultSubscribeMid) resultsToPush_ = 0;
            Queue(kCommandAcceptedMid, accepted);
            return;
        case MidRole::Io: {
            // Replies go back to this tester only. Events pass through PushEvent, so they are
            // queued here only when subscribed, and are also handed to the caller for the other
            // connections.
            IoAnswer answer = io_->Request(header.mid, header.data, functions_);
            for (EventTelegram& reply : answer.replies) Queue(reply.mid, std::move(reply.data), reply.revision);
            for (const EventTelegram& event : answer.events) PushEvent(event.mid, event.revision, event.data);
            report.events = std::move(answer.events);
            return;
        }
        case MidRole::Pairing:
            Queue(kCommandAcceptedMid, accepted);
            // A pairing status follows the accept only when the data names an action.
            if (const std::optional<PairingAction> action = PairingActionOf(header.data))
                Queue(kPairingStatusMid, PairingStatusData(io_->Pair(*action), ControllerTime(now)));
            return;
        case MidRole::Acknowledge:
            // Without link level the tester's own acknowledge releases the next operation part;
            // with link level LinkAnswered does it.
            if (header.mid == kOperationAckMid) operations_.Acknowledged();
            if (header.mid == kResultAckMid) report.resultsAcknowledged = ResultAcknowledged();
            return;
    }
}

int SimulatedController::Refusal(const MidRule& rule, std::string_view data, TimePoint now) const {
    // A rule without a check accepts any data.
    if (rule.check == nullptr) return 0;
    return rule.check({.config = config_, .now = now, .request = data, .programs = programs_.get(), .io = io_.get()});
}

void SimulatedController::CommStart(int revision) {
    // The refusal resets none of the session state below.
    if (revision > config_.maxStartRevision) {
        QueueError(kCommStartMid, kRevisionUnsupported);
        return;
    }
    // A new session: a result the last one was sent and never acknowledged
    // will not be acknowledged now (a serial line keeps this controller
    // across sessions), and must not hold back the results of this one.
    if (resultSent_) resultInFlight_ = resultSent_ = false;
    multiSpindleAnswers_.Forget();
    operations_.Clear();
    awaitingOperationAnswer_ = false;
    // A positive configured revision forces the acknowledge's revision; otherwise the request's is
    // echoed. Example: config 0 and request revision 6 give an acknowledge in revision 6, and link
    // level turns on if sequenceNumberSupport is set.
    const int ackRevision = config_.commStartAckRevision > 0 ? config_.commStartAckRevision : revision;
    Pending ack;
    ack.mid = kCommStartAckMid;
    ack.revision = ackRevision;
    ack.data = ReplyData(kCommStartAckMid, CommStartAckData(ackRevision, config_));
    // Unnumbered, so it goes out with sequence 0 even while a numbered telegram waits for its link
    // answer.
    ack.numbered = false;
    outbox_.push_back(std::move(ack));
    // Numbering starts with the telegrams after the acknowledge, as the tester switches then.
    linkActive_ = ackRevision >= 6 && config_.sequenceNumberSupport;
    // Without link level no 9997 will ever come, so stale waiting flags would stall the outbox for
    // good.
    if (!linkActive_) awaitingLinkAnswer_ = awaitingResultAnswer_ = false;
}

// Items are numbered by default; only CommStart queues one that is not.
void SimulatedController::Queue(int mid, std::string data, int revision, bool reply) {
    Pending item;
    item.mid = mid;
    item.revision = revision;
    item.reply = reply;
    item.data = std::move(data);
    outbox_.push_back(std::move(item));
}

void SimulatedController::QueueUpload(const MidRule& rule, const ReplyContext& context) {
    // Configured reply data for the reply MID overrides what RuleData builds.
    Queue(rule.replyMid, ReplyData(rule.replyMid, RuleData(rule, context)), context.revision);
}

void SimulatedController::QueueError(int mid, int code) {
    // Example: QueueError(18, 99) queues MID 0004 with data "001899".
    Queue(kCommandErrorMid, ZeroPadded(mid, 4) + ZeroPadded(code, 2));
}

// A subscription that names no MID cannot be kept: refused as invalid data.
void SimulatedController::GenericSubscribe(std::string_view data) {
    std::optional<GenericSubscription> subscription = ParseGenericSubscription(data);
    if (!subscription) {
        QueueError(kGenericSubscribeMid, kInvalidData);
        return;
    }
    generic_.Add(std::move(*subscription));
    Queue(kCommandAcceptedMid, ZeroPadded(kGenericSubscribeMid, 4));
}

void SimulatedController::GenericUnsubscribe(std::string_view data) {
    const std::optional<int> mid = ParseGenericUnsubscription(data);
    if (!mid) {
        QueueError(kGenericUnsubscribeMid, kInvalidData);
        return;
    }
    generic_.Remove(*mid);
    // Waiting operation parts are dropped, since TakeOutgoing releases them whether or not the
    // subscription still stands.
    if (*mid == kOperationOverallMid) operations_.Clear();
    Queue(kCommandAcceptedMid, ZeroPadded(kGenericUnsubscribeMid, 4));
}

void SimulatedController::QueueLinkAnswer(int mid, std::string data) {
    // Revision 1 with the no-ack flag, numbered with ackSequence_, the number expected next from
    // the tester.
    linkAnswers_.push_back(BuildTelegram({mid, 1, true, ackSequence_}, data));
}

int SimulatedController::LinkAnswered(int sequence) {
    // Only an answer carrying expectedAck_ advances txSequence_, which Build puts into the next
    // numbered telegram. Example: txSequence_ 1 and expectedAck_ 2 become 2 and NextSequence(2).
    const bool accepted = sequence == expectedAck_;
    if (accepted) {
        txSequence_ = expectedAck_;
        expectedAck_ = NextSequence(expectedAck_);
    }
    // An answer while nothing is held releases nothing and acknowledges no result or operation.
    if (!awaitingLinkAnswer_) return 0;
    // Any answer releases the next telegram, so a wrong number cannot stall the line.
    awaitingLinkAnswer_ = false;
    // At link level the tester's 9997 stands for its MID 1203.
    if (awaitingOperationAnswer_) {
        awaitingOperationAnswer_ = false;
        operations_.Acknowledged();
    }
    if (!awaitingResultAnswer_) return 0;
    awaitingResultAnswer_ = false;
    // A 9998 or a wrong number drops the result instead of resending it, so the next queued result
    // can go.
    if (accepted) return ResultAcknowledged();
    resultInFlight_ = resultSent_ = false;
    return 0;
}

int SimulatedController::ResultAcknowledged() {
    // Both flags are needed: a result queued but not yet on the wire cannot be acknowledged yet.
    if (!resultInFlight_ || !resultSent_) return 0;
    resultInFlight_ = resultSent_ = false;
    return 1;
}

void SimulatedController::PushResults(int count) {
    // Results pushed without a result subscription are discarded, not saved for later.
    if (count > 0 && subscribed(kResultSubscribeMid)) resultsToPush_ += count;
}

void SimulatedController::PushEvent(int mid, int revision, std::string data) {
    // Sent with reply false, so the reply delay does not apply to events.
    if (Wants(mid, data)) Queue(mid, std::move(data), revision, false);
}

bool SimulatedController::Wants(int mid, std::string_view data) const {
    // For relay and input status MIDs the function in the data decides: either a MID 0216/0220
    // subscription to that function, or a MID 0008 that names it or names none.
    if (const std::optional<FunctionKind> kind = KindOfStatusMid(mid)) {
        const int function = FunctionOfStatusData(data);
        if (functions_.Has(*kind, function)) return true;
        // A MID 0008 to the status names its function in the extra data; naming none, it wants them all.
        const GenericSubscription* generic = generic_.Find(mid);
        if (generic == nullptr) return false;
        const std::optional<int> named = GenericFunction(*generic);
        return !named || *named == function;
    }
    // Topic 0 means the event always goes out; generic topics are checked against MID 0008
    // subscriptions, and the rest against subscriptions_.
    const int topic = EventTopic(mid);
    return topic == 0 || (topic == kGenericSubscribeMid ? generic_.Wants(mid) : subscribed(topic));
}

FunctionSubscriptions SimulatedController::watchedFunctions() const {
    // A copy: a generic subscription naming no function adds nothing here, although Wants lets all
    // of its functions through.
    FunctionSubscriptions watched = functions_;
    for (const FunctionKind kind : {FunctionKind::Relay, FunctionKind::Digin}) {
        const GenericSubscription* generic = generic_.Find(MidsOf(kind).status);
        if (generic == nullptr) continue;
        if (const std::optional<int> named = GenericFunction(*generic)) watched.Add(kind, *named);
    }
    return watched;
}

void SimulatedController::PushTracePair(const TraceFaults& faults) {
    // A result id is used up only by traces that are sent.
    const bool curves = generic_.Wants(kTraceMid);
    const bool limits = generic_.Wants(kTracePlotMid);
    if (!curves && !limits) return;
    TraceRequest request;
    // Taken only after the subscription check above, so unsent traces use up no id.
    request.resultId = nextTraceResultId_++;
    request.samples = config_.traceSamples;
    request.faults = faults;
    if (curves) {
        for (const int type : generic_.TraceTypes()) {
            TraceCurveData curve = TraceCurve(type, request);
            // A curve with empty text is skipped rather than sent.
            if (!curve.text.empty()) Queue(kTraceMid, curve.whole(), 1, false);
        }
    }
    if (limits) Queue(kTracePlotMid, PlotLimitsData(request.resultId, request.timeStamp), 1, false);
}

void SimulatedController::PushMultiSpindleBurst(const MultiSpindleBurst& burst) {
    if (!subscribed(kMultiSpindleSubscribeMid)) return;
    // The copy leaves the caller's burst alone; data numbers count the bursts sent on this
    // connection.
    MultiSpindleBurst numbered = burst;
    numbered.dataNumber = nextStationDataNumber_++;
    for (MultiSpindleTelegram& telegram : MultiSpindleBurstTelegrams(numbered))
        Queue(telegram.mid, std::move(telegram.data), 1, false);
}

void SimulatedController::PushOperation(const OperationFaults& faults) {
    // A tester that never acknowledges does not grow the queue without end.
    constexpr std::size_t kMostWaitingParts = 300;
    if (!generic_.Wants(kOperationOverallMid) || operations_.waiting() >= kMostWaitingParts) return;
    OperationRequest request;
    request.resultId = nextOperationResultId_++;
    request.faults = faults;
    // The parts go out one call to TakeOutgoing at a time, from operations_.
    operations_.Push(OperationParts(request));
}

std::vector<Outgoing> SimulatedController::TakeOutgoing(const ControllerFaults& faults, TimePoint now) {
    std::vector<Outgoing> out;
    // Link answers go first and are never held back.
    for (std::string& answer : linkAnswers_) out.push_back({std::move(answer), true});
    linkAnswers_.clear();

    // One result at a time: resultInFlight_ stays set until acknowledged, so resultsToPush_ counts
    // down by one per acknowledge.
    if (resultsToPush_ > 0 && !resultInFlight_ && subscribed(kResultSubscribeMid)) {
        --resultsToPush_;
        resultInFlight_ = true;
        Pending result;
        result.mid = kResultMid;
        result.revision = config_.resultRevision;
        const TighteningSample sample = NextResult(now);
        result.data = TighteningResultData(config_.resultRevision, sample);
        result.reply = false;
        result.result = true;
        outbox_.push_back(std::move(result));
        // The result that completes a batch locks the tool.
        if (sample.batchStatus == 1) {
            EventTelegram locked = io_->SetLockedAtBatchDone(true);
            PushEvent(locked.mid, locked.revision, std::move(locked.data));
        }
    }
    if (std::optional<OperationPart> part = operations_.TakeNext()) {
        Queue(part->mid, std::move(part->data), 1, false);
        // The flag lets the 9997 for this part count as the operation acknowledge in LinkAnswered.
        outbox_.back().operation = true;
    }

    while (!outbox_.empty()) {
        const Pending& item = outbox_.front();
        // Unnumbered items pass freely. The break stops the whole drain, so nothing queued behind
        // a held telegram overtakes it.
        const bool held = linkActive_ && item.numbered;
        if (held && awaitingLinkAnswer_) break;
        out.push_back({Build(item, faults), item.reply});
        // Answered with MID 0108 only without link level, and checked then.
        if (!linkActive_) multiSpindleAnswers_.Sent(item.mid, item.data, now);
        if (held) {
            awaitingLinkAnswer_ = true;
            awaitingResultAnswer_ = item.result;
            awaitingOperationAnswer_ = item.operation;
        }
        // Set only when the result leaves, so an early acknowledge finds resultSent_ false and is
        // ignored.
        if (item.result) resultSent_ = true;
        outbox_.pop_front();
    }
    return out;
}

std::string SimulatedController::Build(const Pending& item, const ControllerFaults& faults) {
    int sequence = 0;
    if (linkActive_ && item.numbered)
        sequence = faults.wrongSequenceNumbers ? NextSequence(txSequence_) : txSequence_;
    std::string telegram = BuildTelegram({item.mid, item.revision, item.noAck, sequence}, item.data);
    // A trace curve is taken whole by its Length: no NUL follows its samples.
    if (item.mid == kTraceMid) telegram.pop_back();
    return telegram;
}

std::string SimulatedController::ReplyData(int mid, std::string builtIn) const {
    const auto configured = config_.replyData.find(mid);
    // Configured data is copied out and replaces the built-in data whole.
    return configured != config_.replyData.end() ? configured->second : std::move(builtIn);
}

TighteningSample SimulatedController::NextResult(TimePoint now) {
    const long long id = nextTighteningId_++;
    TighteningSample sample;
    sample.cellId = config_.cellId;
    sample.channelId = config_.channelId;
    sample.controllerName = config_.controllerName;
    // FitNumber(id, 7) gives the number part of the VIN.
    sample.vin = "SIMVIN" + FitNumber(id, 7);
    sample.tighteningId = id;
    // With a batchSize of 10, say, id 10 gives counter 10 and batch status 1 (batch done), and id
    // 11 starts over at counter 1.
    sample.batchCounter = static_cast<int>((id - 1) % sample.batchSize) + 1;
    sample.batchStatus = sample.batchCounter == sample.batchSize ? 1 : 0;
    // Example: id 7 gives torque 1950 + 70 = 2020 and angle 170 + 7 = 177.
    sample.torque = 1950 + static_cast<int>(id % 10) * 10;
    sample.angle = 170 + static_cast<int>(id % 20);
    sample.time = ControllerTime(now);
    sample.psetTime = sample.time;
    return sample;
}

}  // namespace vantrel::sim
