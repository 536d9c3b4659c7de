/*
 * Keeps the client's record of which relay, digin and lock-at-batch-done functions are watched, in
 * step with the subscription telegrams it sends. WatchChangeFor maps an outgoing MID and its data
 * to a change through a fixed table. BeforeSending applies that change to the matching monitor and
 * publishes the monitor's state to the table. A telegram not in the table, or one whose data is
 * not a valid three-character function number, changes nothing.
 */
#include "cli/watched_subscriptions.h"

#include "monitors/function_names.h"

namespace vantrel::cli {
namespace {

struct SubscriptionRow {
    int mid;
    MonitorKind monitor;
    WatchAction action;
    bool functionInData;  // else the lock monitor's one function
};
// MIDs 21 and 24 add and clear the lock monitor; 216/219 and 220/223 add and remove one relay or
// digin function named in the data.
constexpr SubscriptionRow kSubscriptions[] = {
    {21, MonitorKind::LockAtBatchDone, WatchAction::Add, false},
    {24, MonitorKind::LockAtBatchDone, WatchAction::Clear, false},
    {216, MonitorKind::Relays, WatchAction::Add, true},
    {219, MonitorKind::Relays, WatchAction::Remove, true},
    {220, MonitorKind::Digins, WatchAction::Add, true},
    {223, MonitorKind::Digins, WatchAction::Remove, true},
};

}  // namespace

std::optional<WatchChange> WatchChangeFor(int mid, bool headerNoAck, std::string_view data) {
    for (const SubscriptionRow& row : kSubscriptions) {
        if (row.mid != mid) continue;
        // A clear needs no function, so 0 is carried.
        if (row.action == WatchAction::Clear) return WatchChange{row.monitor, row.action, 0, false};
        // The lock monitor always uses kLockAtBatchOkFunction, whatever the data holds.
        if (!row.functionInData) return WatchChange{row.monitor, row.action, kLockAtBatchOkFunction, false};
        constexpr std::size_t kFunctionDigits = 3;
        // Data of any length other than three gives no change, before parsing is even tried.
        if (data.size() != kFunctionDigits) return std::nullopt;
        const std::optional<int> function = ParseFunctionNumber(data);
        if (!function) return std::nullopt;
        // noAck is set only for an add whose header asked for no acknowledgement; a remove never
        // carries it.
        return WatchChange{row.monitor, row.action, *function, row.action == WatchAction::Add && headerNoAck};
    }
    return std::nullopt;
}

FunctionMonitor& WatchedSubscriptions::Monitor(MonitorKind kind) {
    switch (kind) {
        case MonitorKind::Relays: return relays_;
        case MonitorKind::Digins: return digins_;
        case MonitorKind::LockAtBatchDone: return lock_;
    }
    // Reached only for a value outside the enumerators; it falls back to the relay monitor.
    return relays_;
}

// Runs for every outgoing telegram, and most MIDs return at the first check.
void WatchedSubscriptions::BeforeSending(int mid, bool headerNoAck, std::string_view data) {
    const std::optional<WatchChange> change = WatchChangeFor(mid, headerNoAck, data);
    if (!change) return;
    FunctionMonitor& monitor = Monitor(change->monitor);
    switch (change->action) {
        case WatchAction::Add:
            // The client cannot take a request back once asked for: it is
            // watched from now on, a function already watched keeping its first choice.
            if (monitor.Begin(change->function, change->noAck)) monitor.Confirm();
            break;
        case WatchAction::Remove: monitor.Remove(change->function); break;
        case WatchAction::Clear: monitor.Clear(); break;
    }
    // The table is published after every change, including a remove or clear that leaves the
    // monitor as it was.
    table_.Publish(change->monitor, monitor);
}

}  // namespace vantrel::cli
