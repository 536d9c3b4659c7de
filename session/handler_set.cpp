/*
 * Fills one session's handler registry by letting each subsystem register into it. It returns the
 * registry with the work-order tracker that the status handlers share.
 */
#include "session/handler_set.h"

#include <utility>

#include "lists/alarm_handlers.h"
#include "monitors/monitor_handlers.h"
#include "programming/program_handlers.h"
#include "protocol/session_handlers.h"
#include "results/result_handlers.h"

namespace vantrel {

HandlerSet BuildHandlerSet(std::shared_ptr<const WatchedFunctionTable> watched) {
    HandlerSet set;
    // Created before the status handlers so that they and the returned set hold the same tracker.
    set.workOrders = std::make_shared<WorkOrderTracker>();
    RegisterSessionHandlers(set.registry);
    RegisterResultHandlers(set.registry);
    RegisterAlarmHandlers(set.registry);
    RegisterStatusHandlers(set.registry, set.workOrders);
    RegisterMonitorHandlers(set.registry, std::move(watched));
    programming::RegisterProgrammingHandlers(set.registry);
    return set;
}

HandlerSet BuildHandlerSet() { return BuildHandlerSet(std::make_shared<const WatchedFunctionTable>()); }

}  // namespace vantrel
