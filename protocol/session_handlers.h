#pragma once
// The handlers of the session's own received MIDs (selections, multi-id and
// multi-data acknowledges, the controller's time, the enable state).
#include "protocol/telegram_handler.h"

namespace vantrel {

void RegisterSessionHandlers(HandlerRegistry& registry);

}  // namespace vantrel
