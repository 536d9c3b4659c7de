#pragma once
// The handlers of the session's own received MIDs: what the start acknowledge,
// a command error or accept shows (the engine keeps their link-level and
// session part), selections, multi-id and multi-data acknowledges, the
// controller's time, the enable state.
#include "protocol/telegram_handler.h"

namespace vantrel {

void RegisterSessionHandlers(HandlerRegistry& registry);

}  // namespace vantrel
