#pragma once
// The I/O of one simulated controller, shared by its connections (all served
// on one thread): the states of the relay and input functions (off until set),
// the external monitored inputs, the socket selector, the I/O devices, the lock
// at batch done, the line control signals and the pairing of its radio tool.
// Requests and changes return the telegrams that report them; whom an event
// reaches is the connections' affair. Pure.
#include <array>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "sim/event_telegram.h"
#include "sim/function_subscriptions.h"
#include "sim/io_data.h"
#include "sim/tool_status_data.h"

namespace vantrel::sim {

inline constexpr int kDefaultSelectorSockets = 8;
inline constexpr int kSelectorDevice = 1;

struct IoAnswer {
    std::vector<EventTelegram> replies;  // to the connection that asked, in order
    std::vector<EventTelegram> events;   // to every connection subscribed to them
};

// The demo cycle's changes of the I/O, one per turn.
enum class IoDemoStep { RelayFlips, ExternalInputs, DiginFlips, Selector, LineControl, LockAtBatchDone };
inline constexpr IoDemoStep kIoDemoSteps[] = {IoDemoStep::RelayFlips, IoDemoStep::ExternalInputs,
                                              IoDemoStep::DiginFlips, IoDemoStep::Selector,
                                              IoDemoStep::LineControl, IoDemoStep::LockAtBatchDone};

class ControllerIo {
public:
    // sockets: how many the selector has, 0 to 99.
    explicit ControllerIo(int sockets = kDefaultSelectorSockets);

    // A request handled here (function subscriptions, set and reset of an
    // input function, line control), its data field already checked. The
    // asking connection's function subscriptions change with it.
    IoAnswer Request(int mid, std::string_view data, FunctionSubscriptions& subscriptions);

    // Changes from outside, each with the event that reports it.
    EventTelegram SetFunction(FunctionKind kind, int function, bool on);
    EventTelegram SetExternalInputs(const EightLamps& inputs);
    EventTelegram SetSelectorSockets(int count);  // 0 to 99; the sockets keep their states
    EventTelegram SetLockedAtBatchDone(bool locked);
    static EventTelegram LineControlDone();
    void SetDeviceConnected(int device, bool connected);

    // The current states, as the data fields that report them.
    bool FunctionOn(FunctionKind kind, int function) const;
    std::string ExternalInputs() const { return ExternalInputsData(externalInputs_); }
    std::string SelectorSockets() const { return SelectorSocketsData(kSelectorDevice, sockets_); }
    std::string LockAtBatchDone() const { return LockAtBatchDoneData(locked_); }
    // MID 0215 of a device: relay k carries relay function k, input k input function k.
    std::string DeviceStatus(int device) const;
    // The command error a MID 0214 for the device gets (53 beyond 15, 52 when
    // it is not connected); 0 when it is answered.
    int DeviceRefusal(int device) const;

    // The radio tool's pairing status (MID 0048), not paired until a pairing starts.
    int PairingStatus() const { return pairingStatus_; }
    // A MID 0047: the status it leads to.
    int Pair(PairingAction action) { return pairingStatus_ = PairingStatusAfter(action, pairingStatus_); }
    void SetPairingStatus(int status) { pairingStatus_ = status; }

    // One turn of the demo: watched are the functions any connection watches,
    // each of which flips on its kind's turn.
    std::vector<EventTelegram> Demo(IoDemoStep step, const FunctionSubscriptions& watched);

private:
    std::set<int>& OnOf(FunctionKind kind) { return on_[kind == FunctionKind::Relay ? 0 : 1]; }
    const std::set<int>& OnOf(FunctionKind kind) const { return on_[kind == FunctionKind::Relay ? 0 : 1]; }

    std::array<std::set<int>, 2> on_;  // the functions that are on, by kind
    EightLamps externalInputs_{};
    std::vector<bool> sockets_;
    bool locked_ = false;
    std::set<int> disconnectedDevices_;
    int pairingStatus_ = kPairingNotPairedNotConnected;
    // Where the demo is: the input and socket lit last, the next line control step.
    std::size_t demoInput_ = 0;
    std::size_t demoSocket_ = 0;
    std::size_t demoLineStep_ = 0;
};

}  // namespace vantrel::sim
