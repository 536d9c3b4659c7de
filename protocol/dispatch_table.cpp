/*
 * Describes, for each received MID, the handler that runs, the application acknowledge that goes
 * back and under which condition, and any pause before handling. The rows form a constexpr table
 * sorted by MID and built by four helper constructors; a compile-time check keeps the order.
 * DispatchRows exposes the whole table and FindDispatchRow bisects it. At run time, AckAllowed
 * weighs a row's condition against two flags, and MeaningOf sorts each handler into engine,
 * subsystem or acknowledge-only.
 */
#include "protocol/dispatch_table.h"

#include <algorithm>
#include <iterator>

namespace vantrel {
namespace {

using enum AckCondition;
using H = Handler;

// Only MultiSpindle rows carry this pause; every other helper passes 0.
constexpr int kMultiSpindlePauseMs = 200;

// Condition None makes AckAllowed answer false whatever the flags, so these rows never
// acknowledge.
constexpr DispatchRow NoAck(int mid, Handler handler) {
    return {mid, handler, 0, None, AckDataKind::None, {}, 0};
}
// The acknowledge carries no data; ackMid and condition come from the caller.
constexpr DispatchRow Acked(int mid, Handler handler, int ackMid, AckCondition condition) {
    return {mid, handler, ackMid, condition, AckDataKind::None, {}, 0};
}
// Acknowledged by a command accepted that names the received MID.
constexpr DispatchRow AcceptedBack(int mid, Handler handler, std::string_view ackData) {
    // For example, received 900 is acknowledged with MID 5 and the data "0900", under condition A.
    return {mid, handler, 5, A, AckDataKind::Fixed, ackData, 0};
}
constexpr DispatchRow MultiSpindle(int mid, Handler handler) {
    // The acknowledge is MID 108 under condition B, so rxNoAck cannot withhold it; its single
    // digit is chosen when it is sent.
    return {mid, handler, 108, B, AckDataKind::Mid108Flag, {}, kMultiSpindlePauseMs};
}

// Every received MID the engine knows what to do with, sorted by MID.
constexpr DispatchRow kRows[] = {
    NoAck(2, H::CommStartAck),
    NoAck(4, H::CommandError),
    NoAck(5, H::CommandAccepted),
    NoAck(11, H::PsetIdList),
    NoAck(13, H::PsetData),
    Acked(15, H::SelectedPset, 16, A),
    Acked(22, H::LockAtBatchDone, 23, A),
    Acked(26, H::MultiIdAck, 16, B),
    NoAck(28, H::MultiDataAck),
    NoAck(31, H::JobIdList),
    NoAck(33, H::JobData),
    Acked(35, H::JobInfo, 36, A),
    NoAck(41, H::ToolData),
    NoAck(48, H::PairingStatus),
    Acked(52, H::VehicleId, 53, A),
    Acked(61, H::TighteningResult, 62, A),
    NoAck(65, H::OldResult),
    Acked(71, H::AlarmIndication, 72, A),
    Acked(74, H::AlarmAcknowledged, 75, B),
    Acked(76, H::AlarmStatus, 77, B),
    NoAck(81, H::TimeReply),
    Acked(91, H::SyncStatus, 92, A),
    Acked(101, H::SyncResult, 102, A),
    MultiSpindle(106, H::MultiSpindleStation),
    MultiSpindle(107, H::MultiSpindleBolt),
    Acked(121, H::LineControlStarted, 125, A),
    Acked(122, H::LineControlAlert, 125, B),
    Acked(123, H::LineControlAlert, 125, B),
    Acked(124, H::LineControlAlert, 125, B),
    Acked(152, H::MultipleIdentifiers, 153, A),
    Acked(211, H::ExternalInputs, 212, A),
    NoAck(215, H::IoDeviceStatus),
    Acked(217, H::RelayFunction, 218, A),  // the relay monitor may still withhold it
    Acked(221, H::DiginFunction, 222, A),  // likewise the digital-input monitor
    Acked(242, H::Silent, 243, C),
    Acked(251, H::SelectorSocket, 252, A),
    Acked(262, H::TagData, 263, A),
    NoAck(263, H::TagData),
    NoAck(301, H::HistogramData),
    Acked(401, H::Silent, 402, C),
    Acked(421, H::VantrelDisabled, 422, A),
    AcceptedBack(700, H::RadioToolStatus, "0700"),
    AcceptedBack(900, H::TraceCurve, "0900"),
    AcceptedBack(901, H::TracePlot, "0901"),
    Acked(1201, H::OperationOverall, 1203, A),
    Acked(1202, H::OperationObject, 1203, A),
    AcceptedBack(2501, H::ProgramData, "2501"),
    NoAck(2601, H::ModeIdList),
    NoAck(2603, H::ModeData),
    Acked(2604, H::SelectedMode, 2605, A),
    NoAck(9997, H::LinkAck),
    NoAck(9998, H::LinkError),
    NoAck(9999, H::KeepAlive),
};

// The static_assert below checks this at compile time, so FindDispatchRow's bisection cannot
// silently miss a row.
constexpr bool SortedByMid() {
    return std::is_sorted(std::begin(kRows), std::end(kRows),
                          [](const DispatchRow& a, const DispatchRow& b) { return a.mid < b.mid; });
}
static_assert(SortedByMid(), "dispatch rows must stay sorted by MID");

}  // namespace

// For example, with doNotSendAck set and rxNoAck clear, A and B refuse and only C allows, so rows
// 242 and 401 still acknowledge.
bool AckAllowed(AckCondition condition, bool doNotSendAck, bool rxNoAck) {
    switch (condition) {
        case A: return !doNotSendAck && !rxNoAck;
        case B: return !doNotSendAck;
        case C: return !rxNoAck;
        case None: return false;
    }
    // This is reached only for a value outside the four enumerators, such as one cast from an int,
    // and it refuses.
    return false;
}

// Silent is the only handler mapped to AcknowledgeOnly. A new Handler left out of this switch
// falls through to the AcknowledgeOnly return after it.
RowMeaning MeaningOf(Handler handler) {
    switch (handler) {
        case H::PsetIdList:
        case H::PsetData: case H::JobIdList:
        case H::ModeIdList: case H::ModeData: case H::LinkAck: case H::LinkError:
        case H::KeepAlive:
            return RowMeaning::Engine;
        case H::CommStartAck: case H::CommandError: case H::CommandAccepted:
        case H::SelectedPset: case H::MultiIdAck: case H::MultiDataAck: case H::JobInfo: case H::VehicleId:
        case H::TighteningResult: case H::AlarmIndication: case H::AlarmAcknowledged: case H::AlarmStatus:
        case H::TimeReply: case H::SyncResult: case H::MultipleIdentifiers: case H::VantrelDisabled:
        case H::RadioToolStatus: case H::ProgramData: case H::SelectedMode: case H::TraceCurve: case H::TracePlot:
        case H::JobData: case H::HistogramData: case H::OldResult:
        case H::MultiSpindleStation: case H::MultiSpindleBolt:
        case H::OperationOverall: case H::OperationObject:
        case H::LockAtBatchDone: case H::LineControlStarted: case H::LineControlAlert: case H::ExternalInputs:
        case H::IoDeviceStatus: case H::RelayFunction: case H::DiginFunction: case H::SelectorSocket:
        case H::ToolData: case H::TagData: case H::PairingStatus: case H::SyncStatus:
            return RowMeaning::Subsystem;
        case H::Silent:
            return RowMeaning::AcknowledgeOnly;
    }
    return RowMeaning::AcknowledgeOnly;
}

// The span views the static array, so it stays valid for the whole run and lists the rows in MID
// order.
std::span<const DispatchRow> DispatchRows() { return kRows; }

// Only an exact MID match counts. For example, 263 finds its own NoAck row, even though 263 is
// also the ackMid of the row for 262.
const DispatchRow* FindDispatchRow(int mid) {
    const auto* found = std::lower_bound(std::begin(kRows), std::end(kRows), mid,
                                         [](const DispatchRow& row, int m) { return row.mid < m; });
    if (found == std::end(kRows) || found->mid != mid) return nullptr;
    return found;
}

}  // namespace vantrel
