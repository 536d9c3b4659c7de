/*
 * Holds one simulated controller's I/O state and turns requests and outside changes into the
 * telegrams that report them. Request answers a tester's MID with a command accepted reply and
 * then, by MID, subscribes or unsubscribes a relay or input function, sets or resets an input
 * function, or raises a line control report. The setters change state and return the matching
 * event. Demo steps through the demo cycle's changes, keeping its place in demoInput_, demoSocket_
 * and demoLineStep_ between turns.
 */
#include "sim/controller_io.h"

#include <algorithm>

#include "protocol/telegram.h"
#include "sim/request_checks.h"

namespace vantrel::sim {
namespace {

constexpr int kCommandAcceptedMid = 5;
constexpr int kSetDiginMid = 224;
constexpr int kResetDiginMid = 225;
constexpr int kLockAtBatchDoneMid = 22;
constexpr int kLineControlDoneMid = 124;
constexpr int kExternalInputsMid = 211;
constexpr int kSelectorMid = 251;
// The kinds Request tries, in order, for a subscribe or unsubscribe MID.
constexpr FunctionKind kKinds[] = {FunctionKind::Relay, FunctionKind::Digin};

// What the tester sends and what the controller reports to the line control subscribers.
struct LineSignal {
    int request;
    int report;
};
// Each pair maps a request MID to its report, e.g. a 132 from the tester raises a 122 event.
constexpr LineSignal kLineSignals[] = {{131, 121}, {132, 122}, {133, 123}};
// The demo's line: started, alert 1, done.
constexpr int kDemoLineReports[] = {121, 122, kLineControlDoneMid};

// The accepted reply's data is the accepted MID zero-padded to four digits, e.g. MID 224 gives
// "0224".
EventTelegram Accepted(int mid) { return {kCommandAcceptedMid, 1, ZeroPadded(mid, 4)}; }

EventTelegram FunctionStatus(FunctionKind kind, int function, bool on) {
    return {MidsOf(kind).status, 1, FunctionStatusData(function, on)};
}

}  // namespace

// Sizes sockets_ before the lights below are set; the event it returns is not needed here and is
// dropped.
ControllerIo::ControllerIo(int sockets) {
    SetSelectorSockets(sockets);
    // Every other socket lit, so that a fresh subscriber sees both states.
    for (std::size_t k = 0; k < sockets_.size(); k += 2) sockets_[k] = true;
}

IoAnswer ControllerIo::Request(int mid, std::string_view data, FunctionSubscriptions& subscriptions) {
    IoAnswer answer;
    // Every request gets the accepted reply first, even a MID that matches none of the branches
    // below.
    answer.replies.push_back(Accepted(mid));
    // The function number is read from the start of every data field, though only the subscription
    // and input branches use it.
    const int function = static_cast<int>(FieldNumber(data, 0, kFunctionWidth));
    for (const FunctionKind kind : kKinds) {
        const FunctionMids& mids = MidsOf(kind);
        if (mid == mids.subscribe) {
            subscriptions.Add(kind, function);
            // The state right away, so the subscriber need not wait for a change.
            answer.replies.push_back(FunctionStatus(kind, function, FunctionOn(kind, function)));
            return answer;
        }
        if (mid == mids.unsubscribe) {
            subscriptions.Remove(kind, function);
            return answer;
        }
    }
    // A set or reset is reported as an event rather than a second reply to the asker.
    if (mid == kSetDiginMid || mid == kResetDiginMid) {
        answer.events.push_back(SetFunction(FunctionKind::Digin, function, mid == kSetDiginMid));
        return answer;
    }
    for (const LineSignal& signal : kLineSignals)
        if (mid == signal.request) answer.events.push_back({signal.report, 1, ""});
    return answer;
}

EventTelegram ControllerIo::SetFunction(FunctionKind kind, int function, bool on) {
    // A set makes repeats harmless: turning on a function already on leaves it on, yet a status
    // telegram still comes back.
    if (on)
        OnOf(kind).insert(function);
    else
        OnOf(kind).erase(function);
    return FunctionStatus(kind, function, on);
}

bool ControllerIo::FunctionOn(FunctionKind kind, int function) const { return OnOf(kind).count(function) > 0; }

EventTelegram ControllerIo::SetExternalInputs(const EightLamps& inputs) {
    externalInputs_ = inputs;
    return {kExternalInputsMid, 1, ExternalInputs()};
}

EventTelegram ControllerIo::SetSelectorSockets(int count) {
    // The count is clamped to 0..kMostSockets; resize keeps existing states and adds new sockets
    // off, so shrinking drops the highest sockets.
    sockets_.resize(static_cast<std::size_t>(std::clamp(count, 0, kMostSockets)), false);
    return {kSelectorMid, 1, SelectorSockets()};
}

EventTelegram ControllerIo::SetLockedAtBatchDone(bool locked) {
    locked_ = locked;
    return {kLockAtBatchDoneMid, 1, LockAtBatchDone()};
}

EventTelegram ControllerIo::LineControlDone() { return {kLineControlDoneMid, 1, ""}; }

void ControllerIo::SetDeviceConnected(int device, bool connected) {
    if (connected)
        disconnectedDevices_.erase(device);
    else
        disconnectedDevices_.insert(device);
}

std::string ControllerIo::DeviceStatus(int device) const {
    std::array<IoPoint, kIoLamps> relays{};
    std::array<IoPoint, kIoLamps> inputs{};
    for (std::size_t k = 0; k < kIoLamps; ++k) {
        // Lamp index 0 carries function 1, so lamp k reports function k + 1.
        const int function = static_cast<int>(k) + 1;
        relays[k] = {function, FunctionOn(FunctionKind::Relay, function)};
        inputs[k] = {function, FunctionOn(FunctionKind::Digin, function)};
    }
    return IoDeviceStatusData(device, relays, inputs);
}

int ControllerIo::DeviceRefusal(int device) const {
    // The range check comes first, so a device out of range gets the faulty device code even if
    // marked disconnected.
    if (device < 0 || device >= kIoDevices) return kFaultyIoDeviceError;
    return disconnectedDevices_.count(device) > 0 ? kIoDeviceNotConnectedError : 0;
}

std::vector<EventTelegram> ControllerIo::Demo(IoDemoStep step, const FunctionSubscriptions& watched) {
    std::vector<EventTelegram> events;
    // Each watched function flips and reports its new state; functions nobody watches stay
    // unchanged.
    auto flipWatched = [&](FunctionKind kind) {
        for (const int function : watched.Of(kind))
            events.push_back(SetFunction(kind, function, !FunctionOn(kind, function)));
    };
    switch (step) {
        case IoDemoStep::RelayFlips: flipWatched(FunctionKind::Relay); break;
        case IoDemoStep::DiginFlips: flipWatched(FunctionKind::Digin); break;
        case IoDemoStep::ExternalInputs: {
            // A running light over the eight inputs.
            EightLamps inputs{};
            inputs[demoInput_] = true;
            // The modulo wraps the running light, so after the last lamp the first lights again.
            demoInput_ = (demoInput_ + 1) % kIoLamps;
            events.push_back(SetExternalInputs(inputs));
            break;
        }
        case IoDemoStep::Selector: {
            // The next socket is lifted, the others are down.
            if (!sockets_.empty()) {
                // Taken modulo first because the socket count may have shrunk since the last turn;
                // with 3 sockets and demoSocket_ 5, socket 2 is lit.
                demoSocket_ %= sockets_.size();
                std::fill(sockets_.begin(), sockets_.end(), false);
                sockets_[demoSocket_++] = true;
            }
            // With no sockets the event still goes out, reporting an empty selector.
            events.push_back({kSelectorMid, 1, SelectorSockets()});
            break;
        }
        case IoDemoStep::LineControl:
            events.push_back({kDemoLineReports[demoLineStep_], 1, ""});
            // Cycles through 121, 122, 124 and back to 121.
            demoLineStep_ = (demoLineStep_ + 1) % std::size(kDemoLineReports);
            break;
        // Each turn toggles the lock and reports the new state.
        case IoDemoStep::LockAtBatchDone: events.push_back(SetLockedAtBatchDone(!locked_)); break;
    }
    return events;
}

}  // namespace vantrel::sim
