// Writing a capture as the telegrams cross the line: results and their
// acknowledges appended one record at a time to a pcapng file, each flushed,
// as `vantrel-cli --capture` writes them. It must keep up with the stream the
// headless session takes (its target in stream_bench).
#include <QTemporaryDir>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "bench/bench_report.h"
#include "capture/pcapng_file.h"
#include "protocol/telegram.h"
#include "sim/result_layout.h"

namespace vantrel::bench {
namespace {

using Clock = std::chrono::steady_clock;
constexpr int kRecords = 300000;
constexpr int kRuns = 5;
constexpr double kSessionStreamTarget = 300000;  // telegrams/s through the headless session

double RecordsPerSecond(const std::string& path) {
    sim::TighteningSample sample;
    sample.time = "2026-12-12:10:11:12";
    sample.psetTime = sample.time;
    const std::string result = BuildTelegram({61, 2, false, 0}, sim::TighteningResultData(2, sample));
    const std::string ack = BuildTelegram({62, 1, false, 0}, "");
    PcapngFileWriter writer;
    std::string error;
    if (!writer.Open(path, &error)) {
        std::fprintf(stderr, "capture: %s\n", error.c_str());
        return 0;
    }
    const auto start = Clock::now();
    for (int i = 0; i < kRecords; ++i) {
        const bool received = i % 2 == 0;
        // Built per telegram, as the session hands each one over.
        CaptureRecord record{1765000000000000 + i, received ? TelegramDirection::Received : TelegramDirection::Sent,
                             "127.0.0.1:4545", received ? result : ack,
                             received ? "Last tightening result data" : "Last tightening result data acknowledge"};
        if (!writer.Append(record, &error)) {
            std::fprintf(stderr, "capture: %s\n", error.c_str());
            return 0;
        }
    }
    if (!writer.Close(&error)) {
        std::fprintf(stderr, "capture: %s\n", error.c_str());
        return 0;
    }
    return kRecords / Seconds(Clock::now() - start);
}

}  // namespace
}  // namespace vantrel::bench

int main() {
    using namespace vantrel::bench;
    QTemporaryDir folder;
    if (!folder.isValid()) return 1;
    const std::string path = folder.filePath("stream.pcapng").toStdString();
    std::vector<double> rates;
    for (int run = 0; run < kRuns; ++run) rates.push_back(RecordsPerSecond(path));
    Report("capture: records appended to a pcapng file, each flushed", Median(rates), "records/s",
           kSessionStreamTarget, ">=1");
    return 0;
}
