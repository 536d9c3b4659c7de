#pragma once
// The handlers of the alarm telegrams (MID 0071, 0074, 0076): what the alarm
// panel and the alarm/event list show.
#include <string>

#include "protocol/telegram_handler.h"

namespace vantrel {

// An alarm for the alarm panel.
struct AlarmShown {
    std::string code;
    bool controllerReady = false;
    bool toolReady = false;
};

// An entry of the alarm/event list.
struct AlarmEventEntry {
    std::string text;
    std::string eventNumber;
};

// The controller acknowledged the alarm: the panel's history moves down.
struct AlarmAcknowledgement {};

void RegisterAlarmHandlers(HandlerRegistry& registry);

}  // namespace vantrel
