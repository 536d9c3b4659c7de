#pragma once
// The handlers of the monitor telegrams: external monitored inputs (MID 0211),
// I/O device status (0215), relay and digital-input function status (0217,
// 0221), lock at batch done (0022), selector socket info (0251) and line
// control (0121 to 0124). Each delivers its record (monitor_records.h); the
// function-status ones tell from the session's watched functions whether the
// function is watched, and leave MID 0218/0222 out for one watched with its
// no-ack option. Also the status-window telegrams: tool data (0041) as
// ToolDataTexts, the tool tag (0262, 0263) as ToolTagRecord, sync status (0091)
// as SyncStatus and pairing status (0048) as PairingStatus.
#include <memory>

#include "monitors/watched_functions.h"
#include "protocol/telegram_handler.h"

namespace vantrel {

void RegisterMonitorHandlers(HandlerRegistry& registry, std::shared_ptr<const WatchedFunctionTable> watched);

}  // namespace vantrel
