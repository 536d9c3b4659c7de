/*
 * Ties subscription requests to the window's monitor session. A monitor changes only when
 * RequestGoesOut says the request will really go out, and the change is made around the send()
 * callback the caller supplies. FunctionSubscription drives the relay dialog into one of the two
 * paths; LockAtBatchDoneSubscription does the same for the fixed lock function. Each path ends by
 * refreshing the Monitor-tab button, which findChild finds by object name.
 */
#include "session/windows/function_subscription.h"

#include <QPushButton>
#include <QWidget>
#include <optional>

#include "monitors/function_names.h"
#include "monitors/windows/monitor_session.h"
#include "protocol/request_catalogue.h"
#include "session/windows/app_dialogs.h"
#include "session/windows/session_context.h"
#include "session/windows/user_prompts.h"

namespace vantrel {

bool RequestGoesOut(SessionContext& context, const std::string& key) {
    const RequestRow* row = FindRequest(key);
    // A key missing from the request catalogue counts as not going out.
    return context.engine() && row && !(row->schedulable && context.addToSchedule());
}

void SubscribeWatched(SessionContext& context, MonitorKind monitor, int function, bool noAck, const std::string& key,
                      const std::function<void()>& send) {
    MonitorSession* monitors = MonitorSession::Of(*context.window());
    std::optional<PendingWatch> watch;
    // The optional stays empty without a monitor session or when the request is held back, so
    // Confirm runs only for a watch begun before send().
    if (monitors && RequestGoesOut(context, key)) watch.emplace(*monitors, monitor, function, noAck);
    send();
    if (watch) watch->Confirm();
}

void UnsubscribeWatched(SessionContext& context, MonitorKind monitor, int function, const std::string& key,
                        const std::function<void()>& send) {
    MonitorSession* monitors = MonitorSession::Of(*context.window());
    // Unlike subscribing, the function is let go before send(), not after it.
    if (monitors && RequestGoesOut(context, key)) monitors->RemoveFunction(monitor, function);
    send();
}

void ShowMonitorButtonState(SessionContext& context, MonitorKind monitor, const char* button) {
    const MonitorSession* monitors = MonitorSession::Of(*context.window());
    if (auto* found = context.window()->findChild<QPushButton*>(button))
        found->setEnabled(monitors && monitors->watching(monitor));
}

void FunctionSubscription(SessionContext& context, const FunctionTarget& target, const std::string& subscribeKey,
                          const std::string& unsubscribeKey) {
    // One dialog per window is reused, so Prepare sets it up for relays or inputs before each
    // showing.
    auto& dialog = context.dialogs().Get<TRelaySubscribe>();
    dialog.Prepare(target.dialogKind);
    if (context.prompts().ExecDialog(&dialog) != QDialog::Accepted) return;
    // The buttons are usable before the first connection; the request cannot go then.
    if (!context.engine()) {
        context.prompts().ErrorBox(context.window(), "Target is disconnected");
        return;
    }
    const int function = dialog.functionNumber();
    const std::string number = std::to_string(function);
    const bool noAck = dialog.noAck();
    // The lambdas capture by reference, which holds because SubscribeWatched and
    // UnsubscribeWatched call send() before they return.
    if (dialog.action() == TRelaySubscribe::Action::Subscribe) {
        context.CheckScheduleSupport();
        SubscribeWatched(context, target.monitor, function, noAck, subscribeKey,
                         [&] { context.Send(subscribeKey, {number}, 1, noAck); });
    } else if (dialog.action() == TRelaySubscribe::Action::Unsubscribe) {
        if (target.alwaysWarns) context.CheckScheduleSupport();
        UnsubscribeWatched(context, target.monitor, function, unsubscribeKey,
                           [&] { context.Send(unsubscribeKey, {number}); });
    }
    // Reached after either action, and also after any other action the dialog reports, which sends
    // nothing.
    ShowMonitorButtonState(context, target.monitor, target.monitorButton);
}

void LockAtBatchDoneSubscription(SessionContext& context, bool subscribe, const std::string& key,
                                 const std::function<void()>& send) {
    constexpr MonitorKind kLock = MonitorKind::LockAtBatchDone;
    if (subscribe) {
        SubscribeWatched(context, kLock, kLockAtBatchOkFunction, false, key, send);
    } else {
        MonitorSession* monitors = MonitorSession::Of(*context.window());
        if (monitors && RequestGoesOut(context, key)) {
            // Every function of the lock monitor is cleared, not only kLockAtBatchOkFunction, and
            // then the monitor is hidden.
            monitors->ClearFunctions(kLock);
            monitors->HideMonitor(kLock);
        }
        send();
    }
    ShowMonitorButtonState(context, kLock, kLockMonitorButton);
}

}  // namespace vantrel
