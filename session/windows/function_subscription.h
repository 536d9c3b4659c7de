#pragma once
// Subscriptions whose functions a monitor watches: relays and digital inputs
// through the relay dialog (also from the generic subscription), and the lock
// at batch done. A monitor takes a function only when its subscription goes
// out, and its Monitor-tab button is usable while it watches any.
#include <functional>
#include <string>

#include "monitors/monitor_records.h"
#include "session/windows/relay_subscription_dialog.h"

namespace vantrel {

class SessionContext;

struct FunctionTarget {
    TRelaySubscribe::Kind dialogKind;
    MonitorKind monitor;
    const char* monitorButton;
    // Inputs warn about the schedule on every request, relays only when subscribing.
    bool alwaysWarns;
};
inline constexpr FunctionTarget kRelayFunctions{TRelaySubscribe::Kind::Relay, MonitorKind::Relays, "Relays", false};
inline constexpr FunctionTarget kDiginFunctions{TRelaySubscribe::Kind::Digin, MonitorKind::Digins, "Digins", true};
inline constexpr const char* kLockMonitorButton = "Lock";

// Whether SessionContext::Send(key) puts the request on the line now: an
// engine runs and "Add MID " does not take it into the schedule instead.
bool RequestGoesOut(SessionContext& context, const std::string& key);

// Sends a subscription (send() sends the request with this key) with the
// function watched from just before it goes out. A request that does not go
// out leaves nothing watched.
void SubscribeWatched(SessionContext& context, MonitorKind monitor, int function, bool noAck, const std::string& key,
                      const std::function<void()>& send);
// Sends an unsubscription; the monitor lets the function go when it goes out.
void UnsubscribeWatched(SessionContext& context, MonitorKind monitor, int function, const std::string& key,
                        const std::function<void()>& send);

// The Monitor-tab button of a monitor: usable while the monitor watches any function.
void ShowMonitorButtonState(SessionContext& context, MonitorKind monitor, const char* button);

// "Relay:" and "Digin:": the relay dialog prepared for the target, then the
// subscription or unsubscription of the function it names.
void FunctionSubscription(SessionContext& context, const FunctionTarget& target, const std::string& subscribeKey,
                          const std::string& unsubscribeKey);

// "Lock:": subscribing watches LOCK_AT_BATCH_OK; unsubscribing empties the
// monitor and hides it. send() sends the request with this key.
void LockAtBatchDoneSubscription(SessionContext& context, bool subscribe, const std::string& key,
                                 const std::function<void()>& send);

}  // namespace vantrel
