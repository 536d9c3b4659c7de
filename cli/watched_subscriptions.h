#pragma once
// The function subscriptions the headless client sends, entered into its
// session's watched functions before they go out, so that the no-ack choice of
// a relay or input subscription holds without the desktop's monitors: a status
// telegram of a function subscribed with no-ack gets no acknowledge.
#include <optional>
#include <string_view>

#include "monitors/function_monitor.h"
#include "monitors/monitor_records.h"
#include "monitors/watched_functions.h"

namespace vantrel::cli {

enum class WatchAction { Add, Remove, Clear };

struct WatchChange {
    MonitorKind monitor = MonitorKind::Relays;
    WatchAction action = WatchAction::Add;
    int function = 0;  // 0 for Clear
    bool noAck = false;
    bool operator==(const WatchChange&) const = default;
};

// What a request about to go out changes among the watched functions: relay
// and input function (un)subscriptions (MID 0216, 0219, 0220, 0223) by the
// three-digit number of their data field, the lock-at-batch-done subscription
// (MID 0021: function 284, never no-ack) and its unsubscription (0024: all).
// None for any other request, or a function field that is no number from 1 to 999.
std::optional<WatchChange> WatchChangeFor(int mid, bool headerNoAck, std::string_view data);

// The client's three monitors, published to the session's table on every change.
class WatchedSubscriptions {
public:
    explicit WatchedSubscriptions(WatchedFunctionTable& table) : table_(table) {}

    // Called just before the request is sent.
    void BeforeSending(int mid, bool headerNoAck, std::string_view data);

private:
    FunctionMonitor& Monitor(MonitorKind kind);

    WatchedFunctionTable& table_;
    FunctionMonitor relays_{FunctionKind::Relay};
    FunctionMonitor digins_{FunctionKind::Digin};
    FunctionMonitor lock_{FunctionKind::Relay};
};

}  // namespace vantrel::cli
