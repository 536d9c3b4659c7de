#pragma once
// The texts the monitor windows show and tell a screen reader: window
// captions, lamp captions, lamp names and the tool tip with a lamp's last
// change. Pure, so every text is tested without widgets.
#include <string>
#include <string_view>

#include "monitors/function_monitor.h"
#include "monitors/monitor_records.h"

namespace vantrel {

// "Relay Monitor", "Digin Monitor", "Locked At Batch Done Monitor".
std::string_view MonitorCaption(MonitorKind kind);
// The vocabulary a monitor's functions are named from (LOCK_AT_BATCH_OK is a relay function).
FunctionKind MonitorVocabulary(MonitorKind kind);

// "Function: 12", beside the lamp.
std::string LampCaption(int function);
// "Relay function 12 JOB_OK": the lamp's name, unique within its window.
std::string LampName(MonitorKind kind, const WatchedFunction& entry);
// When the lamp last changed and to what: "On since 2024-5-6:7:8:9:123", or
// "Not reported yet" while it is white.
std::string LampToolTip(const WatchedFunction& entry);

}  // namespace vantrel
