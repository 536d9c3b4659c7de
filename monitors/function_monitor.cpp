/*
 * Watches functions in two steps. Begin records a pending subscription, then Confirm turns it into
 * an entry on the lowest free lamp slot, or Cancel drops it. SetFunctionStatus updates only a
 * watched entry and appends each report to the history. LampColourOf turns an entry's reported and
 * on flags into its lamp colour.
 */
#include "monitors/function_monitor.h"

#include <algorithm>
#include <utility>

namespace vantrel {

LampColour LampColourOf(const WatchedFunction& entry) {
    // The lamp stays white until the first status report, whatever on holds.
    if (!entry.reported) return LampColour::White;
    return entry.on ? LampColour::Lime : LampColour::Red;
}

// A new Begin replaces any earlier pending subscription without confirming it.
bool FunctionMonitor::Begin(int function, bool noAck) {
    if (!FitsFunctionField(function)) return false;
    pending_ = Pending{function, noAck};
    return true;
}

void FunctionMonitor::Confirm() {
    if (!pending_) return;
    const Pending added = *pending_;
    // The pending subscription is cleared before the duplicate check, so a second Confirm does
    // nothing and a duplicate leaves no pending state.
    pending_.reset();
    if (FindEntry(added.function)) return;
    WatchedFunction entry;
    entry.function = added.function;
    entry.name = FunctionName(names_, added.function);
    entry.noAck = added.noAck;
    entry.slot = LowestFreeSlot();
    entries_.push_back(std::move(entry));
}

void FunctionMonitor::Cancel() { pending_.reset(); }

bool FunctionMonitor::Remove(int function) {
    const auto found = std::find_if(entries_.begin(), entries_.end(),
                                    [function](const WatchedFunction& entry) { return entry.function == function; });
    if (found == entries_.end()) return false;
    entries_.erase(found);
    return true;
}

void FunctionMonitor::Clear() {
    entries_.clear();
    pending_.reset();
}

bool FunctionMonitor::SetFunctionStatus(int function, bool on, const LocalTime& at) {
    WatchedFunction* entry = FindEntry(function);
    if (!entry) return false;
    // lastChange moves only on the first report or a real flip. Repeated identical reports are
    // still added to the history.
    if (!entry->reported || entry->on != on) entry->lastChange = at;
    entry->reported = true;
    entry->on = on;
    history_.Append({at, function, on});
    return true;
}

std::optional<bool> FunctionMonitor::FunctionNoAck(int function) const {
    if (const WatchedFunction* entry = Find(function)) return entry->noAck;
    if (pending_ && pending_->function == function) return pending_->noAck;
    return std::nullopt;
}

const WatchedFunction* FunctionMonitor::Find(int function) const {
    const auto found = std::find_if(entries_.begin(), entries_.end(),
                                    [function](const WatchedFunction& entry) { return entry.function == function; });
    return found == entries_.end() ? nullptr : &*found;
}

WatchedFunction* FunctionMonitor::FindEntry(int function) {
    // The const_cast is sound here because this overload is called only on a non-const monitor.
    return const_cast<WatchedFunction*>(std::as_const(*this).Find(function));
}

// Slots stay where they are after a removal, so a new lamp fills the first gap
// instead of landing on a lamp still in place.
int FunctionMonitor::LowestFreeSlot() const {
    // Example: with entries on slots 1, 2 and 4, the new lamp takes slot 3.
    int slot = 1;
    while (std::any_of(entries_.begin(), entries_.end(), [slot](const WatchedFunction& entry) { return entry.slot == slot; }))
        ++slot;
    return slot;
}

}  // namespace vantrel
