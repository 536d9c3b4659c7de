/*
 * Reduces the soak's results to a verdict. Resident-memory samples become a summary with a
 * flat-or-growing judgement. Each connection's log-file counts are compared with the controller
 * simulator's counts and with the counts from the session's signals. FormatReport turns these same
 * comparisons into a table with totals, and Passed turns them into pass or fail.
 */
#include "bench/soak/soak_report.h"

#include <algorithm>
#include <cstdio>

namespace vantrel::soak {
namespace {

// The allowed growth is the larger of these two: a warm sample of 100000 KiB allows 3000 KiB,
// while one of 50000 KiB gives 1500 KiB, so 2048 KiB is used instead.
constexpr long kFlatSlackKiB = 2048;
constexpr double kFlatSlackShare = 0.03;

// snprintf truncates a row to 511 characters plus the terminator.
std::string Line(const char* format, auto... values) {
    char buffer[512];
    std::snprintf(buffer, sizeof buffer, format, values...);
    return buffer;
}

}  // namespace

MemorySummary SummarizeMemory(const std::vector<long>& samples, int sampleEverySeconds) {
    MemorySummary summary;
    // With no samples, every figure stays 0 and flat stays true.
    if (samples.empty()) return summary;
    summary.startKiB = samples.front();
    summary.endKiB = samples.back();
    summary.maxKiB = *std::max_element(samples.begin(), samples.end());
    // Buffers, pools and the first reconnects settle within the first minute.
    const std::size_t warm = std::min(samples.size() - 1, static_cast<std::size_t>(60 / std::max(1, sampleEverySeconds)));
    // With one sample every 60 s the warm sample is index 1, and every 10 s gives index 6. With
    // only three samples at 10 s, the index is clamped to 2, the last one. A period of 0 or less
    // is treated as 1 s, giving index 60.
    summary.warmKiB = samples[warm];
    const long slack = std::max(kFlatSlackKiB, static_cast<long>(summary.warmKiB * kFlatSlackShare));
    // Only the end is compared with the warm sample, so a peak in between does not make the run
    // count as growing.
    summary.flat = summary.endKiB <= summary.warmKiB + slack;
    return summary;
}

long long ConnectionReport::missingSent() const {
    // Refused 3964R blocks appear in the log as sent, but the controller did not count them as
    // received, so they are taken off first. Example: controller received 1000, log sent 1003 with
    // 3 refused, cutSent 0 gives 0.
    const long long shownSent = file.counts.sent - figures.controllerRefused;
    return figures.controllerReceived - shownSent - figures.cutSent;
}

long long ConnectionReport::missingReceived() const {
    // Example: controller sent 800, log received 795, cutReceived 5 gives 0.
    return figures.controllerSent - file.counts.received - figures.cutReceived;
}

// A log file that could not be read never matches. Keep-alives and the set of MIDs are not
// compared.
bool ConnectionReport::fileMatchesSignals() const {
    return file.error.empty() && file.counts.sent == figures.shown.sent &&
           file.counts.received == figures.shown.received && file.counts.garbage == figures.shown.garbage;
}

std::string FormatReport(const std::vector<ConnectionReport>& rows, const MemorySummary& memory, double minutes) {
    std::string out = Line("soak: %zu connections, %.1f minutes\n", rows.size(), minutes);
    out += "conn line  kind    sessions cuts faults ended | sent     received | ctrl recv ctrl sent | results "
           "keepalive | lost s/r | cut by faults s/r | log file\n";
    long long sent = 0, received = 0, lost = 0, cut = 0, results = 0;
    for (const ConnectionReport& r : rows) {
        const ConnectionFigures& f = r.figures;
        // quiet takes precedence, so a quiet connection shows as idle even if it is link-level.
        const char* kind = f.quiet ? "idle" : f.linkLevel ? "linklvl" : "busy";
        const long long lostSent = r.missingSent(), lostReceived = r.missingReceived();
        out += Line("%4d %-5s %-7s %8d %4d %6d %5d | %8lld %8lld | %9lld %9lld | %7lld %9lld | %lld/%lld | %lld/%lld | %s\n",
                    f.index + 1, LineName(f.line), kind, f.sessions, f.plannedCuts, f.faults, f.faultEnds,
                    r.file.counts.sent, r.file.counts.received, f.controllerReceived, f.controllerSent,
                    f.resultsAcknowledged, r.file.counts.keepAlives, lostSent, lostReceived, f.cutSent,
                    f.cutReceived,
                    !r.file.error.empty()        ? r.file.error.c_str()
                    : r.fileMatchesSignals()     ? "complete"
                                                 : "differs from the session's signals");
        sent += r.file.counts.sent;
        received += r.file.counts.received;
        // The lost column and this total come from comparing the log file with the controller's
        // counts. The figures' own lostSent and lostReceived are checked only in Passed.
        lost += lostSent + lostReceived;
        cut += f.cutSent + f.cutReceived;
        results += f.resultsAcknowledged;
    }
    out += Line("total: %lld telegrams sent, %lld received, %lld results acknowledged\n", sent, received, results);
    out += Line("lost telegrams: %lld (at planned cuts and in steady running; must be 0)\n", lost);
    out += Line("cut off when a fault ended a session: %lld\n", cut);
    out += Line("resident memory: start %ld KiB, after warm-up %ld KiB, end %ld KiB, max %ld KiB: %s\n",
                memory.startKiB, memory.warmKiB, memory.endKiB, memory.maxKiB, memory.flat ? "flat" : "GROWING");
    return out;
}

// Any connection with a missing telegram, a log mismatch or nonzero lost figures fails the run.
// With no rows at all, the memory judgement alone decides.
bool Passed(const std::vector<ConnectionReport>& rows, const MemorySummary& memory) {
    for (const ConnectionReport& r : rows) {
        if (r.missingSent() != 0 || r.missingReceived() != 0 || !r.fileMatchesSignals()) return false;
        if (r.figures.lostSent != 0 || r.figures.lostReceived != 0) return false;
    }
    return memory.flat;
}

}  // namespace vantrel::soak
