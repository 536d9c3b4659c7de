#pragma once
// What the headless client prints of the monitor telegrams: relay, input and
// lock-at-batch-done function states, external inputs, I/O device status,
// selector sockets and line control, one text line each. Pure.
#include <optional>
#include <string>
#include <string_view>

#include "monitors/monitor_records.h"

namespace vantrel::cli {

// "relay function 1: on", "digin function 10: off", "lock at batch done: on";
// none for a function the session does not watch.
std::optional<std::string> FunctionStatusLine(const FunctionStatusRecord& status);
// "external inputs: 1 0 1 0 0 0 0 0"
std::string ExternalInputsLine(const ExternalInputsRecord& inputs);
// "io status: relays 1 0 0 0 0 0 0 1, digins 1 0 0 0 0 0 0 0"
std::string IoStatusLine(const IoDeviceStatus& status);
// "selector: device 1, 8 sockets, 1 0 1 0 0 0 0 0": the count announced, then
// the statuses the telegram actually held.
std::string SelectorLine(const SelectorSockets& selector);
// "line control: start" (MID 0121), "alert 1", "alert 2", "done" (0124).
std::string LineControlLine(const LineControlRecord& line);

// The signal a line-control MID stands for ("start" ... "done"), empty for another MID.
std::string_view LineControlSignal(int mid);
// "relays", "digins", "lockAtBatchDone".
std::string_view MonitorName(MonitorKind monitor);

}  // namespace vantrel::cli
