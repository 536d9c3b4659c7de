#include "session/handler_set.h"

#include "lists/alarm_handlers.h"
#include "programming/program_handlers.h"
#include "protocol/session_handlers.h"
#include "results/result_handlers.h"

namespace vantrel {

HandlerSet BuildHandlerSet() {
    HandlerSet set;
    set.workOrders = std::make_shared<WorkOrderTracker>();
    RegisterSessionHandlers(set.registry);
    RegisterResultHandlers(set.registry);
    RegisterAlarmHandlers(set.registry);
    RegisterStatusHandlers(set.registry, set.workOrders);
    programming::RegisterProgrammingHandlers(set.registry);
    return set;
}

}  // namespace vantrel
