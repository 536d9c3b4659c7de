#pragma once
// The watched functions of one monitor (relays, digital inputs, or lock at
// batch done): one entry per function with its lamp slot, its last status and
// the no-acknowledge choice of its subscription. Plain data on one thread; the
// session publishes it to the engine behind its own lock.
#include <optional>
#include <string>
#include <vector>

#include "monitors/function_names.h"
#include "monitors/lamp_colour.h"
#include "monitors/monitor_history.h"

namespace vantrel {

struct WatchedFunction {
    int function = 0;
    std::string name;  // empty for a number the vocabulary lacks
    bool noAck = false;
    int slot = 1;  // lamp slot, 1 the topmost
    bool reported = false;
    bool on = false;
    std::optional<LocalTime> lastChange;  // when the lamp last changed colour
};

// Lamp and caption top of a slot: 50 a slot below a 50-pixel margin.
inline constexpr int LampTop(int slot) { return 50 * slot + 50; }

// White until a status was reported for this very function, then lime or red.
LampColour LampColourOf(const WatchedFunction& entry);

class FunctionMonitor {
public:
    // names: the vocabulary the lamps are captioned from.
    explicit FunctionMonitor(FunctionKind names) : names_(names) {}

    // A subscription about to go out. Nothing is watched yet, so a request
    // that is cancelled or cannot be sent leaves no entry behind; the engine
    // already sees its no-ack choice, so a status telegram that beats the
    // confirmation is answered as the user asked. False when the number does
    // not fit the three-digit field.
    bool Begin(int function, bool noAck);
    // The subscription went out: the entry (if new) takes the lowest free slot.
    // A function already watched keeps its first no-ack choice.
    void Confirm();
    void Cancel();
    bool pending() const { return pending_.has_value(); }
    struct PendingFunction {
        int function;
        bool noAck;
    };
    const std::optional<PendingFunction>& pendingFunction() const { return pending_; }

    // Removes the entry; the other lamps keep their slots.
    bool Remove(int function);
    void Clear();

    // The reported status of a watched function, recorded with its time.
    // False (and nothing changes) when the function is not watched.
    bool SetFunctionStatus(int function, bool on, const LocalTime& at);

    // Whether the function is watched (or about to be) and, if so, its no-ack choice.
    std::optional<bool> FunctionNoAck(int function) const;

    const std::vector<WatchedFunction>& entries() const { return entries_; }
    const WatchedFunction* Find(int function) const;
    const MonitorHistory& history() const { return history_; }
    void ClearHistory() { history_.Clear(); }
    std::string HistoryText() const { return HistoryCsv(names_, history_.entries()); }

private:
    using Pending = PendingFunction;
    int LowestFreeSlot() const;
    WatchedFunction* FindEntry(int function);

    FunctionKind names_;
    std::vector<WatchedFunction> entries_;  // in the order added
    std::optional<Pending> pending_;
    MonitorHistory history_;
};

}  // namespace vantrel
