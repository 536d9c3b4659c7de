#pragma once
// The handlers of the results subsystem: tightening results (MID 0061), sync
// results (MID 0101), trace curves (MID 0900) and trace plot limits (MID 0901),
// decoded on the engine thread.
#include <string>

#include "protocol/telegram_handler.h"
#include "results/tightening_result.h"

namespace vantrel {

// A sync result: its revision-tagged copy for its window, and what the result
// panel and the result log show of it.
struct SyncResultReceived {
    std::string taggedCopy;
    ReceivedResult shown;
};

// MID 0061 delivers a ReceivedResult, MID 0101 a SyncResultReceived, MID 0900
// a TraceRecord and MID 0901 a PlotLimitsRecord.
void RegisterResultHandlers(HandlerRegistry& registry);

}  // namespace vantrel
