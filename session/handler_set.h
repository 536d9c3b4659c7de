#pragma once
// Every subsystem's telegram handlers, registered for one session.
#include <memory>

#include "monitors/status_handlers.h"
#include "protocol/telegram_handler.h"

namespace vantrel {

struct HandlerSet {
    HandlerRegistry registry;
    std::shared_ptr<WorkOrderTracker> workOrders;  // "Reset Counters" reaches it from the window
};

HandlerSet BuildHandlerSet();

}  // namespace vantrel
