#pragma once
// The soak's report: one row per connection, totals, memory and the verdicts.
#include <string>
#include <vector>

#include "bench/soak/soak_connection.h"
#include "bench/soak/telegram_count.h"

namespace vantrel::soak {

struct MemorySummary {
    long startKiB = 0;
    long warmKiB = 0;  // the first sample after a minute (the start in shorter runs)
    long endKiB = 0;
    long maxKiB = 0;
    bool flat = true;  // the end no more than a little above the warm sample
};

// samples: one every sampleEvery seconds, the first at the start.
MemorySummary SummarizeMemory(const std::vector<long>& samples, int sampleEverySeconds);

struct ConnectionReport {
    ConnectionFigures figures;
    LogFileCounts file;
    // What the log file lacks against the controller's counts, besides what
    // faults cut off: telegrams the controller received that the file does
    // not show as sent, and the other way round.
    long long missingSent() const;
    long long missingReceived() const;
    bool fileMatchesSignals() const;
};

std::string FormatReport(const std::vector<ConnectionReport>& rows, const MemorySummary& memory, double minutes);
// All log files complete, nothing lost, memory flat.
bool Passed(const std::vector<ConnectionReport>& rows, const MemorySummary& memory);

}  // namespace vantrel::soak
