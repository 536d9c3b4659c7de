/*
 * Keeps a bounded, oldest-first record of monitor lamp changes and renders it as CSV text.
 */
#include "monitors/monitor_history.h"

#include "protocol/telegram.h"

namespace vantrel {

void MonitorHistory::Append(const HistoryEntry& entry) {
    // At kLimit the oldest entry goes before the new one is added, so the size stays at kLimit and
    // dropped_ counts each eviction.
    if (entries_.size() == kLimit) {
        entries_.pop_front();
        ++dropped_;
    }
    entries_.push_back(entry);
}

void MonitorHistory::Clear() {
    entries_.clear();
    dropped_ = 0;
}

std::string HistoryCsv(FunctionKind names, const std::deque<HistoryEntry>& entries) {
    std::string csv = "Time,Function,Name,State\n";
    for (const HistoryEntry& entry : entries) {
        // The vocabulary holds no commas or quotes, so no field needs quoting.
        csv += Trimmed(FormatTimestamp(entry.at)) + ',' + std::to_string(entry.function) + ',' +
               FunctionName(names, entry.function) + ',' + (entry.on ? "On" : "Off") + '\n';
    }
    return csv;
}

}  // namespace vantrel
