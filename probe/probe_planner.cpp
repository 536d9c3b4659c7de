/*
 * Decides the capability probe's steps as a state machine fed by the caller's events. Construction
 * picks the probed catalogue rows, pre-fills one report result for the communication start and one
 * per row, and looks up each row's unsubscription row. Begin asks for a connection at the highest
 * start revision. In Starting, OnSent follows the revision the session really sent, and an
 * acknowledgement moves on to SettlingAfterStart, which waits for the session's own upload answer
 * or a time-out before probing. In Probing each row goes from its starting revision downward until
 * it is accepted, refused at revision 1 or silent; accepted rows that have an unsubscription go
 * through Unsubscribing first.
 */
#include "probe/probe_planner.h"

#include <algorithm>

#include "protocol/command_errors.h"
#include "protocol/session_decoders.h"

namespace vantrel::probe {
namespace {

constexpr int kCommStartAckMid = 2;
constexpr int kCommandErrorMid = 4;
constexpr int kCommandAcceptedMid = 5;
constexpr int kRevisionUnsupported = 97;
// The session asks for the parameter set ids by itself once it is started:
// the probe waits for that answer so that its own requests never overlap it.
constexpr int kSessionUploadMid = 10;
constexpr int kSessionUploadReply = 11;

// Such rows are left out of ProbedRows and sent only as the unsubscription of an accepted partner.
bool IsSecondHalf(const RequestRow& row, std::span<const RequestRow> catalogue) {
    return std::any_of(catalogue.begin(), catalogue.end(),
                       [&](const RequestRow& other) { return other.unsubscribeMid == row.mid; });
}

// Returns the first row with that MID. The pointer points into the span's storage, which must
// outlive the planner.
const RequestRow* RowOfMid(std::span<const RequestRow> catalogue, int mid) {
    const auto found =
        std::find_if(catalogue.begin(), catalogue.end(), [&](const RequestRow& row) { return row.mid == mid; });
    return found == catalogue.end() ? nullptr : &*found;
}

ProbeRequest RequestFor(const RequestRow& row, int revision) {
    const BuiltRequest built = BuildRequest(row, ProbeArguments(row), revision, false);
    return {built.mid, built.revision, built.noAck, built.data};
}

std::string RefusalText(int code) { return std::string(CommandErrorText(code)); }

// A plain Wait leaves a running answer timer alone; Wait(true) restarts it.
ProbeStep Wait(bool restartTimeout = false) { return {ProbeStep::Kind::Wait, 0, {}, restartTimeout}; }

}  // namespace

std::vector<const RequestRow*> ProbedRows(std::span<const RequestRow> catalogue) {
    std::vector<const RequestRow*> rows;
    for (const RequestRow& row : catalogue)
        if (row.readOnly && !IsSecondHalf(row, catalogue)) rows.push_back(&row);
    return rows;
}

std::string_view OutcomeText(Outcome outcome) {
    switch (outcome) {
        case Outcome::NotTried:
            return "not tried";
        case Outcome::Accepted:
            return "accepted";
        case Outcome::Refused:
            return "refused";
        case Outcome::Silent:
            return "silence";
    }
    return "";
}

ProbePlanner::ProbePlanner(int highestStartRevision, std::span<const RequestRow> catalogue)
    : highestStartRevision_(std::max(highestStartRevision, 1)), rows_(ProbedRows(catalogue)) {
    report_.results.push_back({kCommStartMid, "communication start"});
    for (const RequestRow* row : rows_) report_.results.push_back({row->mid, std::string(row->description)});
    unsubscriptions_.reserve(rows_.size());
    for (const RequestRow* row : rows_)
        unsubscriptions_.push_back(row->unsubscribeMid != 0 ? RowOfMid(catalogue, row->unsubscribeMid) : nullptr);
}

ProbeStep ProbePlanner::Begin() {
    phase_ = Phase::Starting;
    revision_ = highestStartRevision_;
    // No time-out is restarted here; the timer starts when OnSent sees the communication start go
    // out.
    return {ProbeStep::Kind::Connect, revision_, {}, false};
}

ProbeStep ProbePlanner::OnSent(int mid, int revision) {
    if (phase_ != Phase::Starting || mid != kCommStartMid) return Wait();
    // The session lowers the revision by itself after a 97 refusal. For example, 6 is refused, 5
    // is sent, and revision_ becomes 5 with a fresh answer time.
    revision_ = revision;
    return Wait(true);
}

ProbeStep ProbePlanner::OnReceived(int mid, std::string_view data) {
    switch (phase_) {
        case Phase::Idle:
        case Phase::Done:
            return Wait();
        case Phase::Starting: {
            ProbeResult& start = report_.results.front();
            if (mid == kCommStartAckMid) {
                start.outcome = Outcome::Accepted;
                start.revision = revision_;
                ++finished_;
                phase_ = Phase::SettlingAfterStart;
                // The timer restarts so that silence about the upload still leads to row 0 through
                // OnTimeout.
                return Wait(true);
            }
            if (mid != kCommandErrorMid) return Wait();
            const CommandError error = DecodeCommandError(data);
            if (error.failedMid != kCommStartMid) return Wait();
            // The session itself tries the next lower revision after this refusal.
            if (error.code == kRevisionUnsupported && revision_ > 1) return Wait();
            // Any other refusal, or 97 at revision 1, ends the whole probe, since no row can be
            // sent without a started session.
            start.outcome = Outcome::Refused;
            start.errorCode = error.code;
            start.errorText = RefusalText(error.code);
            ++finished_;
            return Finish();
        }
        case Phase::SettlingAfterStart:
            if (mid == kSessionUploadReply ||
                (mid == kCommandErrorMid && DecodeCommandError(data).failedMid == kSessionUploadMid))
                return StartRow(0);
            return Wait();
        case Phase::Probing: {
            // StartRow finishes instead of entering Probing when the index is past the end, so
            // rowIndex_ is valid here.
            const RequestRow& row = *rows_[rowIndex_];
            if (mid == kCommandErrorMid) {
                const CommandError error = DecodeCommandError(data);
                return error.failedMid == row.mid ? RowRefused(error.code) : Wait();
            }
            // Rows with their own answer MID are accepted by that MID; the others need an accepted
            // telegram that names the row's MID.
            const bool accepted = row.probeAnswer != 0
                                      ? mid == row.probeAnswer
                                      : mid == kCommandAcceptedMid && DecodeAcceptedMid(data) == row.mid;
            return accepted ? RowAccepted() : Wait();
        }
        case Phase::Unsubscribing: {
            const int unsubscribeMid = rows_[rowIndex_]->unsubscribeMid;
            // A confirmed unsubscription leaves the note empty.
            if (mid == kCommandAcceptedMid && DecodeAcceptedMid(data) == unsubscribeMid) return Unsubscribed({});
            if (mid == kCommandErrorMid) {
                const CommandError error = DecodeCommandError(data);
                if (error.failedMid == unsubscribeMid)
                    return Unsubscribed("unsubscription refused: " + std::to_string(error.code) + " " +
                                        RefusalText(error.code));
            }
            return Wait();
        }
    }
    return Wait();
}

ProbeStep ProbePlanner::OnTimeout() {
    switch (phase_) {
        case Phase::Starting:
            report_.results.front().outcome = Outcome::Silent;
            ++finished_;
            return Finish();
        case Phase::SettlingAfterStart:
            return StartRow(0);
        case Phase::Probing:
            // Silence is final for the row; lower revisions are tried only after a refusal.
            current().outcome = Outcome::Silent;
            return NextRow();
        case Phase::Unsubscribing:
            return Unsubscribed("unsubscription unanswered");
        case Phase::Idle:
        case Phase::Done:
            break;
    }
    return Wait();
}

ProbeStep ProbePlanner::OnClosed() {
    if (phase_ != Phase::Done) phase_ = Phase::Done;
    return {ProbeStep::Kind::Done};
}

ProbeStep ProbePlanner::StartRow(std::size_t index) {
    rowIndex_ = index;
    if (rowIndex_ >= rows_.size()) return Finish();
    phase_ = Phase::Probing;
    const RequestRow& row = *rows_[rowIndex_];
    // Caller rows start at their highest revision (at least 1) and the others only at 1, so a
    // highest revision of 3 tries 3, 2, then 1.
    revision_ = row.revision == RevisionRule::Caller ? std::max(row.highestRevision, 1) : 1;
    return SendCurrent();
}

ProbeStep ProbePlanner::SendCurrent() {
    return {ProbeStep::Kind::Send, 0, RequestFor(*rows_[rowIndex_], revision_), true};
}

ProbeStep ProbePlanner::NextRow() {
    // Counts the row just ended before moving to the next.
    ++finished_;
    return StartRow(rowIndex_ + 1);
}

ProbeStep ProbePlanner::RowAccepted() {
    ProbeResult& result = current();
    result.outcome = Outcome::Accepted;
    result.revision = revision_;
    // Clears the refusal details left by higher revisions that were refused before this one was
    // accepted.
    result.errorCode = 0;
    result.errorText.clear();
    const RequestRow* unsubscribe = unsubscriptions_[rowIndex_];
    if (unsubscribe == nullptr) return NextRow();
    phase_ = Phase::Unsubscribing;
    // The unsubscription always goes out at revision 1; the row is counted as finished only in
    // Unsubscribed.
    return {ProbeStep::Kind::Send, 0, RequestFor(*unsubscribe, 1), true};
}

ProbeStep ProbePlanner::RowRefused(int code) {
    ProbeResult& result = current();
    result.errorCode = code;
    result.errorText = RefusalText(code);
    // The row is retried one revision lower. The refusal details are overwritten each time, so
    // they end up as those of the lowest revision tried.
    if (revision_ > 1) {
        --revision_;
        return SendCurrent();
    }
    result.outcome = Outcome::Refused;
    return NextRow();
}

ProbeStep ProbePlanner::Unsubscribed(std::string note) {
    current().note = std::move(note);
    return NextRow();
}

ProbeStep ProbePlanner::Finish() {
    phase_ = Phase::Done;
    return {ProbeStep::Kind::Done};
}

}  // namespace vantrel::probe
