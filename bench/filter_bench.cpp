// The telegram filter over a viewer's worth of kept telegrams: 100,000 lines
// of mixed MIDs (results among keep-alives, acknowledges, alarms and requests),
// filtered by a field condition, "torque > 25", which decodes the results and
// reads the header of every other telegram. The whole pass is timed, as the
// viewer runs it when the filter changes.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "bench/bench_report.h"
#include "fields/telegram_filter.h"
#include "protocol/mid_names.h"
#include "protocol/telegram.h"
#include "session/telegram_log_format.h"
#include "sim/result_layout.h"

namespace vantrel::bench {
namespace {

using Clock = std::chrono::steady_clock;
constexpr std::size_t kViewerLines = 100000;
constexpr int kRuns = 7;

struct Kept {
    TelegramDirection direction;
    std::string name;
    std::string bytes;
};

std::string Result(int index) {
    sim::TighteningSample sample;
    sample.torque = 1500 + (index * 37) % 2000;  // 15.00 to 34.99: about half above 25
    sample.angle = 90 + index % 180;
    sample.tighteningId = index;
    sample.time = "2026-12-12:10:11:12";
    sample.psetTime = sample.time;
    return BuildTelegram({61, 2, false, 0}, sim::TighteningResultData(2, sample));
}

// One telegram in twenty is a result, as in a line with one tightening every few seconds.
std::vector<Kept> KeptTelegrams(std::size_t* lines) {
    const std::vector<Kept> others{
        {TelegramDirection::Sent, "", BuildTelegram({9999, 1, false, 0}, "")},
        {TelegramDirection::Received, "", BuildTelegram({9999, 1, false, 0}, "")},
        {TelegramDirection::Sent, "", BuildTelegram({62, 1, false, 0}, "")},
        {TelegramDirection::Received, "", BuildTelegram({5, 1, false, 0}, "0018")},
        {TelegramDirection::Sent, "", BuildTelegram({18, 1, false, 0}, "005")},
        {TelegramDirection::Received, "", BuildTelegram({71, 1, false, 0}, "01E40102103104" "2026-12-12:10:00:00")},
        {TelegramDirection::Received, "", BuildTelegram({4, 1, false, 0}, "001802")},
    };
    std::vector<Kept> kept;
    *lines = 0;
    for (int i = 0; *lines < kViewerLines; ++i) {
        Kept telegram = i % 20 == 0 ? Kept{TelegramDirection::Received, "", Result(i)}
                                    : others[static_cast<std::size_t>(i) % others.size()];
        telegram.name = MidName(ReadMid(telegram.bytes));
        *lines += LogEntryLineCount(telegram.bytes.size());
        kept.push_back(std::move(telegram));
    }
    return kept;
}

int Run() {
    std::size_t lines = 0;
    const std::vector<Kept> kept = KeptTelegrams(&lines);
    std::string error;
    const auto filter = ParseTelegramFilter("field:\"torque > 25\"", &error);
    if (!filter) {
        std::fprintf(stderr, "filter: %s\n", error.c_str());
        return 1;
    }
    std::vector<double> milliseconds;
    std::size_t matched = 0;
    for (int run = 0; run < kRuns; ++run) {
        const Clock::time_point start = Clock::now();
        matched = static_cast<std::size_t>(std::count_if(kept.begin(), kept.end(), [&](const Kept& telegram) {
            return Matches(*filter, telegram.direction, telegram.name, telegram.bytes);
        }));
        milliseconds.push_back(Seconds(Clock::now() - start) * 1000);
    }
    std::printf("filter: %zu telegrams in %zu viewer lines, %zu match \"torque > 25\"\n", kept.size(), lines, matched);
    Report("filter: \"torque > 25\" over 100,000 viewer lines", Median(milliseconds), "ms", 100, "<1");
    return matched > 0 ? 0 : 1;
}

}  // namespace
}  // namespace vantrel::bench

int main() { return vantrel::bench::Run(); }
