#pragma once
// Every subsystem's telegram handlers, registered for one session.
#include <memory>

#include "monitors/status_handlers.h"
#include "monitors/watched_functions.h"
#include "protocol/telegram_handler.h"

namespace vantrel {

struct HandlerSet {
    HandlerRegistry registry;
    std::shared_ptr<WorkOrderTracker> workOrders;  // "Reset Counters" reaches it from the window
};

// watched: the session's watched functions, which outlive its engines; the
// monitor handlers read them to decide on the acknowledges of MID 0217 and 0221.
HandlerSet BuildHandlerSet(std::shared_ptr<const WatchedFunctionTable> watched);
// With nothing watched, for a session without monitors.
HandlerSet BuildHandlerSet();

}  // namespace vantrel
