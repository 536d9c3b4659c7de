#pragma once
// The no-acknowledge choices of the functions a session's monitors watch, as
// the engine thread reads them to decide on MID 0218 and 0222. The monitors
// change only on the user-interface thread; they publish a copy here before
// a subscription goes out, so a status telegram never beats its own entry.
#include <map>
#include <mutex>
#include <optional>

#include "monitors/function_monitor.h"
#include "monitors/monitor_records.h"

namespace vantrel {

class WatchedFunctionTable {
public:
    // Replaces what is known of one monitor by what it watches now
    // (including a subscription about to go out).
    void Publish(MonitorKind monitor, const FunctionMonitor& functions);
    void Clear();

    // Whether the function is watched and, if so, with the no-ack choice.
    std::optional<bool> NoAck(MonitorKind monitor, int function) const;

private:
    mutable std::mutex mutex_;
    std::map<MonitorKind, std::map<int, bool>> noAck_;
};

}  // namespace vantrel
