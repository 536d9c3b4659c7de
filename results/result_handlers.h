#pragma once
// The handlers of the results subsystem: tightening results (MID 0061), sync
// results (MID 0101), trace curves (MID 0900) and trace plot limits (MID 0901),
// decoded on the engine thread.
#include <string>

#include "protocol/telegram_handler.h"
#include "results/histogram.h"
#include "results/sync_result_texts.h"
#include "results/tightening_result.h"

namespace vantrel {

// A sync result: its revision-tagged copy, what its window shows, and what the
// result panel and the result log show of it.
struct SyncResultReceived {
    std::string taggedCopy;
    ReceivedResult shown;
    SyncResultTexts window{};
};

// MID 0061 delivers a ReceivedResult, MID 0101 a SyncResultReceived, MID 0900
// a TraceRecord and MID 0901 a PlotLimitsRecord. MID 0301 delivers a Histogram
// and leaves the rest to the engine, which keeps the copy the "View" opens.
// MID 1201 and 1202 deliver an OperationResultRecord each.
void RegisterResultHandlers(HandlerRegistry& registry);

}  // namespace vantrel
