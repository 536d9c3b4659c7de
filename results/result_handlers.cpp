#include "results/result_handlers.h"

#include "results/multi_spindle.h"
#include "results/old_result.h"
#include "results/operation_result.h"
#include "results/plot_limits.h"
#include "results/sync_result.h"
#include "results/trace_decoder.h"

namespace vantrel {
namespace {

void TighteningResult(const ParsedTelegram& telegram, HandlerOutput& out) {
    out.Status(kEventPanel, "New Result Data");
    out.Deliver(DecodeReceivedResult(telegram.revision, telegram.data));
}

void SyncResult(const ParsedTelegram& telegram, HandlerOutput& out) {
    out.Deliver(SyncResultReceived{RevisionTagged(telegram.revision, telegram.data), DecodeSyncResult(telegram.data),
                                   DecodeSyncResultTexts(telegram.data)});
    out.Enable("BSyncResultView");
    out.Status(kEventPanel, "New Sync Result Data");
}

// The samples come as the bytes behind the text part; a line that splits none
// off gives an empty part, and the record then holds no values.
void TraceCurve(const ParsedTelegram& telegram, HandlerOutput& out) {
    out.Deliver(DecodeTrace(telegram.data, telegram.binary));
}

void TracePlotLimits(const ParsedTelegram& telegram, HandlerOutput& out) {
    out.Deliver(DecodePlotLimits(telegram.data));
}

// The engine has kept the copy, enabled hview and shown the status already.
void HistogramUpload(const ParsedTelegram& telegram, HandlerOutput& out) {
    out.Deliver(DecodeHistogram(telegram.data));
}

// The engine has kept the copy for the window, enabled rview and shown the status already.
void OldResultUpload(const ParsedTelegram& telegram, HandlerOutput& out) {
    out.Deliver(DecodeOldResult(RevisionTagged(telegram.revision, telegram.data)));
}

// A station result, and each bolt's data field kept for its slot: one with a
// message number that has no slot is dropped and reported instead.
void MultiSpindleStation(const ParsedTelegram& telegram, HandlerOutput& out) {
    out.Deliver(DecodeStationResult(telegram.data));
    out.Enable("BMXStationResultsView");
}

void MultiSpindleBolt(const ParsedTelegram& telegram, HandlerOutput& out) {
    const std::optional<int> slot = BoltSlotOf(telegram.data);
    if (!slot) {
        out.Status(kEventPanel, std::string(kBoltNumberOutOfRange));
        return;
    }
    const std::string_view kept = std::string_view(telegram.data).substr(0, kBoltDataLimit);
    out.Deliver(BoltDataReceived{*slot, std::string(kept), DecodeBoltResult(kept)});
    out.Enable("BMXBoltResultView");
}

// Both parts of an operation result; the overall part makes the window's button usable.
void OperationOverall(const ParsedTelegram& telegram, HandlerOutput& out) {
    out.Deliver(DecodeOperationResult(kOperationOverallMid, telegram.data));
    out.Enable("VariableResult");
}

void OperationObject(const ParsedTelegram& telegram, HandlerOutput& out) {
    out.Deliver(DecodeOperationResult(kOperationObjectMid, telegram.data));
}

}  // namespace

void RegisterResultHandlers(HandlerRegistry& registry) {
    registry.Register(61, TighteningResult);
    registry.Register(101, SyncResult);
    registry.Register(kStationResultMid, MultiSpindleStation);
    registry.Register(kBoltResultMid, MultiSpindleBolt);
    registry.Register(900, TraceCurve);
    registry.Register(901, TracePlotLimits);
    registry.Register(301, HistogramUpload);
    registry.Register(65, OldResultUpload);
    registry.Register(kOperationOverallMid, OperationOverall);
    registry.Register(kOperationObjectMid, OperationObject);
}

}  // namespace vantrel
