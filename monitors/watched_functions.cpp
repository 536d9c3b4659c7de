/*
 * Keeps, for each monitor, a mutex-guarded copy of the no-ack choice of every function it watches.
 * Publish writes the copy; NoAck reads it.
 */
#include "monitors/watched_functions.h"

namespace vantrel {

void WatchedFunctionTable::Publish(MonitorKind monitor, const FunctionMonitor& functions) {
    // The copy is built before the lock is taken, so the lock is held only while it is stored.
    std::map<int, bool> copy;
    for (const WatchedFunction& entry : functions.entries()) copy.emplace(entry.function, entry.noAck);
    if (const std::optional<FunctionMonitor::PendingFunction> pending = functions.pendingFunction())
        copy.emplace(pending->function, pending->noAck);  // a watched one keeps its first choice
    std::lock_guard lock(mutex_);
    noAck_[monitor] = std::move(copy);
}

void WatchedFunctionTable::Clear() {
    std::lock_guard lock(mutex_);
    noAck_.clear();
}

std::optional<bool> WatchedFunctionTable::NoAck(MonitorKind monitor, int function) const {
    std::lock_guard lock(mutex_);
    const auto kind = noAck_.find(monitor);
    // An unknown monitor and an unknown function both give nullopt, meaning the function is not
    // watched.
    if (kind == noAck_.end()) return std::nullopt;
    const auto found = kind->second.find(function);
    if (found == kind->second.end()) return std::nullopt;
    return found->second;
}

}  // namespace vantrel
