/*
 * Implements the session engine. Outgoing requests pass through SendRequest, which either appends
 * them to the window's schedule or transmits them under transmitMutex_, holding numbered telegrams
 * until the previous one is link-acknowledged. Received telegrams go through Dispatch, which reads
 * the header, turns numbering on when a sequence number is present, keeps uploads, runs the
 * registered handler, sends the application acknowledge and then answers the sequence number.
 * Handlers ask for session-level actions as SessionSteps, which TakeStep applies.
 */
#include "protocol/comm_thread.h"

#include <array>
#include <utility>

#include "protocol/dispatch_table.h"
#include "protocol/link_layouts.h"
#include "protocol/mid_names.h"
#include "protocol/request_catalogue.h"

namespace vantrel {
namespace {

constexpr int kCommStartMid = 1;
constexpr int kCommStartAckMid = 2;
constexpr int kKeepAliveMid = 9999;
constexpr int kJobIdUploadMid = 30;
constexpr int kInvalidSequenceNumber = 3;

std::string_view LinkErrorText(long long code) {
    static constexpr std::array<std::string_view, 5> kTexts{
        "No Error", "Invalid length", "Invalid revision", "Invalid sequence number",
        "Inconsistancy of Message number, Number of messages"};
    // Codes 0 to 4 index the table; a negative or larger code, such as 7, gives the unknown text.
    if (code >= 0 && code < static_cast<long long>(kTexts.size())) return kTexts[code];
    return "Unknown error code";
}

// Upload replies kept for the view windows: copy kind, the short form's item
// width (0: none), the view button, the status text and the upload that
// follows it at the start of a session (0: none).
struct KeptUploadRow {
    int mid;
    KeptKind kind;
    // True when the kept copy is prefixed with the reply's revision through RevisionTagged.
    bool revisionTagged;
    KeptKind shortKind;
    int shortItemWidth;
    std::string_view button;
    std::string_view text;
    int followingUpload = 0;
};
// Only MID 11 has a follow-up: the Pset list reply triggers the job list request, MID 30, with 31
// as its expected reply.
constexpr std::array kKeptUploads{
    KeptUploadRow{11, KeptKind::PsetIdList, true, KeptKind::PsetIdListShort, kPsetIdItemWidth, "pview", "Pset Id Ack",
                  kJobIdUploadMid},
    KeptUploadRow{13, KeptKind::PsetData, true, KeptKind::Count, 0, "PsetDataView", "Pset data Ack"},
    KeptUploadRow{31, KeptKind::JobIdList, true, KeptKind::Count, 0, "jview", "Job Id Ack"},
    KeptUploadRow{41, KeptKind::ToolData, true, KeptKind::Count, 0, "tview", "Tool Data Ack"},
    KeptUploadRow{65, KeptKind::OldResult, true, KeptKind::Count, 0, "rview", "Result Data Ack"},
    KeptUploadRow{262, KeptKind::TagData, true, KeptKind::Count, 0, "Tagview", "Tag Data Ack"},
    KeptUploadRow{263, KeptKind::TagData, true, KeptKind::Count, 0, "Tagview", "Tag Data Ack"},
    KeptUploadRow{301, KeptKind::HistogramData, false, KeptKind::Count, 0, "hview", "Histogram Data Ack"},
    KeptUploadRow{2601, KeptKind::ModeIdList, true, KeptKind::ModeIdListShort, kModeIdItemWidth, "modeview", "Mode Id Ack"},
    KeptUploadRow{2603, KeptKind::ModeData, true, KeptKind::Count, 0, "modeDataView", "Mode data Ack"},
    // Kept for the program window; what it means is its subsystem's.
    KeptUploadRow{2501, KeptKind::ProgramData, false, KeptKind::Count, 0, {}, {}},
};

// Linear search over the table; nullptr means the reply is not kept.
const KeptUploadRow* FindKeptUpload(int mid) {
    for (const auto& row : kKeptUploads)
        if (row.mid == mid) return &row;
    return nullptr;
}

}  // namespace

commThread::commThread(SessionWindow& window, ConnectionParameters parameters)
    : window_(window), parameters_(std::move(parameters)) {}

void commThread::Terminate() {
    terminated_.store(true);
    Wake();
}

void commThread::SendRequest(const RequestHeader& header, std::string_view data, bool addToSchedule,
                             int expectedReply, bool lengthPlusOne) {
    // A scheduled request is only recorded in the window's schedule with its expected reply;
    // nothing is sent.
    if (addToSchedule) {
        window_.AddToSchedule(ScheduleRow{header.mid, header.revision, std::string(data), expectedReply});
        return;
    }
    std::lock_guard lock(transmitMutex_);
    // Numbered telegrams go one at a time: while one awaits its link acknowledge, later ones queue
    // in order, and the first sets the waiting flag and goes out.
    if (NumberedNow(header.mid)) {
        if (awaitingLinkAck_) {
            heldForLinkAck_.push_back({header, std::string(data), lengthPlusOne});
            return;
        }
        awaitingLinkAck_ = true;
    }
    TransmitRequestLocked(header, data, lengthPlusOne);
}

void commThread::TransmitRequestLocked(const RequestHeader& header, std::string_view data, bool lengthPlusOne) {
    // The sequence number is taken when the telegram is actually sent, so a held telegram gets the
    // number current at its release.
    const HeaderSpec values{header.mid, header.revision, header.noAck, link_.SequenceForSend(header.mid)};
    TransmitLocked(BuildTelegram(values, data, lengthPlusOne));
}

bool commThread::NumberedNow(int mid) const {
    // Link acknowledges and link errors are never numbered, so they never wait behind a held
    // telegram.
    return link_.active() && mid != kLinkAckMid && mid != kLinkErrorMid;
}

// The acknowledge of the last numbered telegram came: the next one waiting
// goes with the new number (all of them once link level is off).
void commThread::SendNextHeldLocked() {
    awaitingLinkAck_ = false;
    // The loop stops after the first released telegram that is numbered, since that one now awaits
    // its own acknowledge; unnumbered ones go out back to back.
    while (!heldForLinkAck_.empty() && !awaitingLinkAck_) {
        const HeldTelegram held = std::move(heldForLinkAck_.front());
        heldForLinkAck_.pop_front();
        awaitingLinkAck_ = NumberedNow(held.header.mid);
        TransmitRequestLocked(held.header, held.data, held.lengthPlusOne);
    }
}

void commThread::SendCatalogueRequest(const RequestRow& row, const std::vector<std::string>& arguments,
                                      int callerRevision, bool callerNoAck, bool addToSchedule) {
    const BuiltRequest built = BuildRequest(row, arguments, callerRevision, callerNoAck);
    SendRequest({built.mid, built.revision, built.noAck}, built.data, addToSchedule && built.schedulable,
                built.expectedReply);
}

void commThread::SendCommStart(int revision, bool addToSchedule) {
    // Recorded before sending so that a fall-back step can retry with the revision below it.
    startRevisionInUse_.store(revision);
    SendRequest({kCommStartMid, revision, false}, {}, addToSchedule, kCommStartAckMid);
}

void commThread::SendCommStop(bool addToSchedule) {
    SendRequest({kCommStopMid, 1, false}, {}, addToSchedule);
}

void commThread::SendKeepAlive(bool addToSchedule) {
    SendRequest({kKeepAliveMid, 1, false}, {}, addToSchedule);
}

void commThread::SendMid(int mid, int revision, bool addToSchedule, std::string_view data, bool lengthPlusOne) {
    SendRequest({mid, revision, false}, data, addToSchedule, 5, lengthPlusOne);
}

void commThread::StartScheduleExecution() {
    ScheduleSnapshot* schedule = window_.schedule();
    PlaybackRow first;
    if (!schedule || !schedule->Row(0, &first)) return;
    // The flag asks the engine thread, which alone touches player_, to restart the player at its
    // next ScheduleWaitMs.
    restartPlayback_.store(true);
    SendMid(first.mid, first.revision, false, first.data, false);
    schedule->SetRunning(true);
    Wake();
}

int commThread::ScheduleWaitMs() {
    // exchange clears the request, so the restart happens once.
    if (restartPlayback_.exchange(false)) player_.Restart();
    ScheduleSnapshot* schedule = window_.schedule();
    if (!schedule || !schedule->running()) return -1;
    return player_.NextPauseMs(*schedule);
}

void commThread::SendNextScheduleRow() {
    ScheduleSnapshot* schedule = window_.schedule();
    PlaybackRow row;
    if (!schedule || !schedule->running()) return;
    if (player_.Next(*schedule, &row)) SendMid(row.mid, row.revision, false, row.data, false);
}

CommStartAck commThread::identity() const {
    // A copy taken under identityMutex_, since TakeStep writes it from the engine thread.
    std::lock_guard lock(identityMutex_);
    return identity_;
}

bool commThread::linkLevelActive() {
    std::lock_guard lock(transmitMutex_);
    return link_.active();
}

void commThread::ResetLinkLevel() {
    std::lock_guard lock(transmitMutex_);
    // Called when the line opens: numbering restarts and telegrams held on the old line are
    // dropped.
    link_.Reset();
    heldForLinkAck_.clear();
    awaitingLinkAck_ = false;
}

void commThread::HandleReceived(std::string_view telegram, std::string_view traceBinary) {
    WindowUnit unit(window_);
    window_.ShowReceivedTelegram(telegram, MidName(ReadMid(telegram)));
    AfterReceive(Dispatch(telegram, traceBinary));
}

void commThread::HandleReceivedFrame(std::string_view telegram, std::string_view shownFrame) {
    WindowUnit unit(window_);
    if (!shownFrame.empty()) window_.ShowReceivedTelegram(shownFrame, MidName(ReadMid(telegram)));
    AfterReceive(Dispatch(telegram, {}));
}

const ParsedTelegram& commThread::Dispatch(std::string_view telegram, std::string_view traceBinary) {
    ParsedTelegram& parsed = received_;
    ParseHeaderInto(telegram, ReadsSequenceNumbers(), parsed);
    parsed.binary.assign(traceBinary);
    // A sequence number of 1 or more means the peer numbers its telegrams: numbering turns on, and
    // the window's do-not-send-ack flag and this telegram's noAck are set for AckAllowed below.
    if (parsed.sequence >= 1) {
        window_.SetDoNotSendAck(true);
        parsed.noAck = true;
        std::lock_guard lock(transmitMutex_);
        link_.SetActive(true);
    } else {
        window_.SetDoNotSendAck(false);
    }

    const DispatchRow* row = parsed.mid == 0 ? nullptr : FindDispatchRow(parsed.mid);
    if (row == nullptr) {
        window_.ShowStatus(kEventPanel, "Received Garbage");
        // A well-formed telegram of a MID without a row still takes its
        // number: leaving it unanswered would stall the numbering for good.
        CheckRxSequence(parsed.mid, parsed.sequence);
        // MID 0 tells AfterReceive the telegram was garbage.
        parsed.mid = 0;
        return parsed;
    }
    // A row's pause runs before its handler and ends early on termination.
    if (row->pauseBeforeMs > 0) Pause(row->pauseBeforeMs);
    const bool ackWithheld = RunHandler(parsed.mid, parsed);
    // The acknowledge needs a row ack MID, no withholding by the handler and AckAllowed's consent;
    // its data is empty, fixed, or 1 or 0 from the window's MID 108 setting.
    if (row->ackMid != 0 && !ackWithheld && AckAllowed(row->condition, window_.doNotSendAck(), parsed.noAck)) {
        switch (row->ackDataKind) {
            case AckDataKind::None: SendApplicationAck(row->ackMid, {}); break;
            case AckDataKind::Fixed: SendApplicationAck(row->ackMid, row->ackData); break;
            case AckDataKind::Mid108Flag: SendApplicationAck(row->ackMid, window_.ackMid108() ? "1" : "0"); break;
        }
    }
    // The sequence answer follows the application acknowledge, so they go out in that order.
    CheckRxSequence(parsed.mid, parsed.sequence);
    return parsed;
}

bool commThread::RunHandler(int mid, const ParsedTelegram& telegram) {
    // Kept uploads are stored, and any follow-up sent, before a handler runs.
    if (FindKeptUpload(mid) != nullptr) KeepUpload(telegram);
    switch (mid) {
        // Link acknowledges, link errors and keep alives are handled here and never reach a
        // registered handler.
        case kLinkAckMid: HandleLinkAck(telegram, false); return false;
        case kLinkErrorMid: HandleLinkAck(telegram, true); return false;
        case kKeepAliveMid: window_.ShowStatus(kEventPanel, "Keep Alive"); return false;
        default: break;
    }
    // What the telegram means belongs to its subsystem; the handler asks for
    // the session's own steps in their place among what it shows.
    const TelegramHandler* handler = handlers_.Find(mid);
    // A MID with a row but no registered handler is still acknowledged.
    if (!handler) return false;
    WindowHandlerOutput output(window_, [this](const SessionStep& step) { TakeStep(step); });
    (*handler)(telegram, output);
    return output.acknowledgeWithheld();
}

void commThread::SetHandlers(HandlerRegistry handlers) { handlers_ = std::move(handlers); }

void commThread::KeepUpload(const ParsedTelegram& telegram) {
    const KeptUploadRow& row = *FindKeptUpload(telegram.mid);
    // For a tagged row, such as MID 13, the copy holds the revision tag followed by the data
    // field, as the view windows' Fill expects.
    kept_.Keep(row.kind, row.revisionTagged ? RevisionTagged(telegram.revision, telegram.data) : telegram.data);
    // Only the rows of MIDs 11 and 2601 name a short form.
    if (row.shortItemWidth > 0)
        kept_.Keep(row.shortKind, ShortFormCopy(telegram.revision, telegram.data, row.shortItemWidth));
    if (!row.button.empty()) window_.EnableControl(row.button);
    if (!row.text.empty()) window_.ShowStatus(kEventPanel, std::string(row.text));
    if (row.followingUpload != 0) SendRequest({row.followingUpload, 1, false}, {}, false, row.followingUpload + 1);
}

void commThread::TakeStep(const SessionStep& step) {
    using namespace session_step;
    if (const auto* started = std::get_if<StartAcknowledged>(&step)) {
        {
            std::lock_guard lock(transmitMutex_);
            // An acknowledge without a sequence-number field counts as no numbering support.
            link_.SetActive(started->ack.sequenceNumberSupport.value_or(false));
            if (!link_.active()) SendNextHeldLocked();  // nothing waits for a number any more
        }
        {
            std::lock_guard lock(identityMutex_);
            identity_ = started->ack;
        }
        // 999 marks the start as acknowledged, outside the fall-back range below.
        startRevisionInUse_.store(kStartRevisionAcknowledged);
    } else if (std::holds_alternative<FallBackStartRevision>(step)) {
        const int inUse = startRevisionInUse_.load();
        // Each fall-back retries one revision lower: 3 sends 2, then 1, then 0; with 0 or 999 in
        // use nothing is sent.
        if (inUse >= 1 && inUse <= 998) SendCommStart(inUse - 1, false);
    } else if (std::holds_alternative<CommandAnswered>(step)) {
        window_.StopTimer(SessionTimer::ApplicationCommand);
    } else if (std::holds_alternative<EndSession>(step)) {
        CloseTransport();
        Terminate();
    } else if (std::holds_alternative<DropConnection>(step)) {
        window_.DropConnection();
    } else if (const auto* followUp = std::get_if<FollowUp>(&step)) {
        SendRequest({followUp->mid, followUp->revision, false}, {}, false, followUp->expectedReply);
    }
}

void commThread::HandleLinkAck(const ParsedTelegram& telegram, bool error) {
    window_.ShowStatus(kCommandErrorPanel, "");
    // Only a numbered acknowledge is matched against the sequence; the command error panel is
    // cleared either way.
    if (telegram.sequence >= 1) {
        bool accepted = false;
        {
            std::lock_guard lock(transmitMutex_);
            accepted = link_.AcceptLinkAck(telegram.sequence);
            if (accepted) SendNextHeldLocked();
        }
        if (accepted)
            window_.ShowStatus(kEventPanel, "Link acknowledge accepted");
        else
            window_.ShowStatus(kLinkErrorPanel, "Link acknowledge accepted but with wrong sequence number");
    }
    if (error) {
        namespace ll = link_layouts;
        // The error code is read at its fixed offset and width in the data and mapped to its text.
        const long long code = FieldNumber(telegram.data, ll::kErrorCode.offset, ll::kErrorCode.width);
        window_.ShowStatus(kLinkErrorPanel, std::string(LinkErrorText(code)));
    }
}

void commThread::SendApplicationAck(int mid, std::string_view data) {
    // Application acknowledges go through SendRequest, so with numbering on they may wait behind a
    // held telegram.
    SendRequest({mid, 1, false}, data, false);
}

void commThread::CheckRxSequence(int mid, int sequence) {
    std::lock_guard lock(transmitMutex_);
    // The answer is a link acknowledge, or a link error carrying code 3 zero-padded to the field
    // width, both with link_'s ack sequence and sent at once under the lock.
    switch (link_.CheckRx(mid, sequence)) {
        case LinkSequence::RxAnswer::None: return;
        case LinkSequence::RxAnswer::Ack:
            TransmitLocked(BuildTelegram({kLinkAckMid, 1, true, link_.ackSequence()}, {}));
            return;
        case LinkSequence::RxAnswer::Error:
            TransmitLocked(BuildTelegram({kLinkErrorMid, 1, true, link_.ackSequence()},
                                         ZeroPadded(kInvalidSequenceNumber,
                                                    static_cast<int>(link_layouts::kSentErrorCode.width))));
            return;
    }
}

}  // namespace vantrel
