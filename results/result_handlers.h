#pragma once
// The handlers of the results subsystem: tightening results (MID 0061) and
// sync results (MID 0101), decoded on the engine thread.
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

// MID 0061 delivers a ReceivedResult, MID 0101 a SyncResultReceived.
void RegisterResultHandlers(HandlerRegistry& registry);

}  // namespace vantrel
