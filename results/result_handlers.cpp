#include "results/result_handlers.h"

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
    out.Deliver(SyncResultReceived{RevisionTagged(telegram.revision, telegram.data), DecodeSyncResult(telegram.data)});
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

}  // namespace

void RegisterResultHandlers(HandlerRegistry& registry) {
    registry.Register(61, TighteningResult);
    registry.Register(101, SyncResult);
    registry.Register(900, TraceCurve);
    registry.Register(901, TracePlotLimits);
}

}  // namespace vantrel
