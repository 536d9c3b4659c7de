#pragma once
// What a monitor's lamps were told and when, so that an engineer can prove
// which function switched at which moment (a PLC handshake, say), and its
// CSV text for saving.
#include <cstddef>
#include <deque>
#include <string>

#include "monitors/function_names.h"
#include "session/telegram_log_format.h"

namespace vantrel {

struct HistoryEntry {
    LocalTime at;
    int function = 0;
    bool on = false;
};

// The latest entries, oldest first; the oldest go once the limit is reached so
// that a chattering relay cannot grow it without end.
class MonitorHistory {
public:
    static constexpr std::size_t kLimit = 10000;

    void Append(const HistoryEntry& entry);
    void Clear();
    const std::deque<HistoryEntry>& entries() const { return entries_; }
    // How many entries were dropped for the limit since the last Clear.
    std::size_t dropped() const { return dropped_; }

private:
    std::deque<HistoryEntry> entries_;
    std::size_t dropped_ = 0;
};

// "Time,Function,Name,State" then one line per entry, "On" or "Off", with the
// time stamps of the telegram log.
std::string HistoryCsv(FunctionKind names, const std::deque<HistoryEntry>& entries);

}  // namespace vantrel
