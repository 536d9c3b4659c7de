#include "results/result_handlers.h"

#include "results/sync_result.h"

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

}  // namespace

void RegisterResultHandlers(HandlerRegistry& registry) {
    registry.Register(61, TighteningResult);
    registry.Register(101, SyncResult);
}

}  // namespace vantrel
