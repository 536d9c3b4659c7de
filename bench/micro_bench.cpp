// Micro-benchmarks of the pure core: the TCP cutter, header parsing, MID names,
// the tightening result decoder and the telegram log formatter.
#include <benchmark/benchmark.h>

#include <array>
#include <string>
#include <vector>

#include "bench/bench_report.h"
#include "bench/trace_telegram.h"
#include "protocol/mid_names.h"
#include "protocol/telegram.h"
#include "results/tightening_result.h"
#include "session/telegram_log_format.h"
#include "sim/result_layout.h"
#include "transport/tcp_cutter.h"

namespace vantrel::bench {
namespace {

// Feeding in 64 KiB pieces makes telegrams straddle chunk boundaries, so the cutter's carry-over
// of partial telegrams is measured as well.
constexpr std::size_t kReadChunk = 64 * 1024;  // what the engine reads at once
constexpr int kTraceSamples = 2000;

// A fixed sample, so every run and every revision decodes the same field values.
std::string ResultData(int revision) {
    sim::TighteningSample sample;
    sample.controllerName = "Bench Controller";
    sample.time = "2024-05-06:07:08:09";
    sample.psetTime = sample.time;
    sample.tighteningId = 1234567;
    return sim::TighteningResultData(revision, sample);
}

std::string ResultTelegram(int revision) { return BuildTelegram({61, revision, false, 0}, ResultData(revision)); }

// A stream of copies of the pattern, at least size bytes long.
std::string Repeated(const std::vector<std::string>& pattern, std::size_t size, std::size_t* count) {
    std::string stream;
    *count = 0;
    while (stream.size() < size) {
        for (const std::string& telegram : pattern) {
            stream += telegram;
            ++*count;
        }
    }
    return stream;
}

// Feeds the stream in read-sized chunks and cuts every telegram, as the engine does.
void CutStream(benchmark::State& state, const std::string& stream, std::size_t telegrams) {
    for (auto _ : state) {
        TcpCutter cutter;
        std::size_t cut = 0;
        for (std::size_t at = 0; at < stream.size(); at += kReadChunk) {
            // substr clips the last piece to whatever remains of the stream.
            cutter.Feed(std::string_view(stream).substr(at, kReadChunk));
            while (auto telegram = cutter.Next()) {
                benchmark::DoNotOptimize(telegram->text.data());
                ++cut;
            }
        }
        // A count other than the stream's telegram count marks the run as errored, and
        // TableReporter then leaves it out of the table.
        if (cut != telegrams) state.SkipWithError("cut a wrong number of telegrams");
    }
    // items_per_second therefore counts telegrams and bytes_per_second counts stream bytes;
    // TableReporter reads one of the two.
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * telegrams));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * stream.size()));
}

void BM_CutterMixed(benchmark::State& state) {
    std::size_t count = 0;
    const std::string stream = Repeated({BuildTelegram({9999, 1, false, 0}, ""), BuildTelegram({5, 1, false, 0}, "0018"),
                                         ResultTelegram(2)},
                                        4 << 20, &count);
    CutStream(state, stream, count);
}

void BM_CutterTrace2000(benchmark::State& state) {
    std::size_t count = 0;
    // 8 << 20 is 8 MiB made of one large trace telegram repeated.
    const std::string stream = Repeated({bench::TraceTelegram(kTraceSamples)}, 8 << 20, &count);
    CutStream(state, stream, count);
}

void BM_ParseHeader(benchmark::State& state) {
    const std::string telegram = ResultTelegram(2);
    for (auto _ : state) benchmark::DoNotOptimize(ParseHeader(telegram, true));
    state.SetItemsProcessed(state.iterations());
}

void BM_MidName(benchmark::State& state) {
    // Cycling through eight MIDs keeps the lookup from seeing the same key on every call.
    constexpr std::array<int, 8> kMids{61, 9999, 5, 2, 900, 2606, 4242, 62};
    std::size_t i = 0;
    for (auto _ : state) benchmark::DoNotOptimize(MidName(kMids[i++ % kMids.size()]));
    state.SetItemsProcessed(state.iterations());
}

void BM_DecodeReceivedResult(benchmark::State& state) {
    // The revision comes from the Arg values registered below, which also produce names such as
    // BM_DecodeReceivedResult/2 that kRows matches.
    const int revision = static_cast<int>(state.range(0));
    const std::string data = ResultData(revision);
    for (auto _ : state) benchmark::DoNotOptimize(DecodeReceivedResult(revision, data));
    state.SetItemsProcessed(state.iterations());
}

void BM_DecodeStoredResult(benchmark::State& state) {
    const int revision = static_cast<int>(state.range(0));
    const std::string stored = RevisionTagged(revision, ResultData(revision));
    for (auto _ : state) benchmark::DoNotOptimize(DecodeStoredResult(stored));
    state.SetItemsProcessed(state.iterations());
}

// A fixed time, so the formatted lines are the same length on every iteration.
const LocalTime kTime{2024, 5, 6, 7, 8, 9, 123};

void BM_LogTitleLine(benchmark::State& state) {
    const std::string_view name = MidName(61);
    std::string line;
    for (auto _ : state) {
        line = FormatTimestamp(kTime);
        line += name;
        benchmark::DoNotOptimize(line.data());
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_LogHexDumpLine(benchmark::State& state) {
    const std::string telegram = ResultTelegram(2);
    std::size_t at = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(FormatDumpLine(std::string_view(telegram).substr(at, 16)));
        // Wrapping modulo size - 16 keeps every slice a full 16 bytes. With a 100-byte telegram,
        // at runs 0, 16 … 80, then (80 + 16) % 84 gives 12.
        at = (at + 16) % (telegram.size() - 16);
    }
    // Bytes are counted as the 16 input bytes per line, not the length of the formatted output.
    state.SetBytesProcessed(state.iterations() * 16);
}

// The log file's entry of a result telegram, appended to a file buffer.
void BM_LogFileEntry(benchmark::State& state) {
    const std::string telegram = ResultTelegram(2);
    std::string out;
    for (auto _ : state) {
        // clear keeps the string's capacity, so after the first pass formatting rather than
        // allocation dominates.
        out.clear();
        AppendLogEntry(out, kTime, MidName(61), telegram, TelegramDirection::Received);
        benchmark::DoNotOptimize(out.data());
    }
    // Throughput is measured in telegram bytes consumed, not in log bytes produced.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * telegram.size()));
}

// The viewer's (and the headless client's) lines of a result telegram.
void BM_LogViewerLines(benchmark::State& state) {
    const std::string telegram = ResultTelegram(2);
    for (auto _ : state)
        benchmark::DoNotOptimize(FormatLogEntry(kTime, MidName(61), telegram, TelegramDirection::Received));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * telegram.size()));
}

BENCHMARK(BM_CutterMixed);
BENCHMARK(BM_CutterTrace2000);
BENCHMARK(BM_ParseHeader);
BENCHMARK(BM_MidName);
BENCHMARK(BM_DecodeReceivedResult)->Arg(1)->Arg(2)->Arg(999);
BENCHMARK(BM_DecodeStoredResult)->Arg(1)->Arg(2)->Arg(999);
BENCHMARK(BM_LogTitleLine);
BENCHMARK(BM_LogHexDumpLine);
BENCHMARK(BM_LogFileEntry);
BENCHMARK(BM_LogViewerLines);

// Which benchmark becomes which row of the table, and against what.
struct Row {
    std::string_view benchmark;
    std::string_view figure;
    bool bytes;        // bytes per second, else items per second
    double scale;      // the table's unit
    std::string_view unit;
    double target;     // 0: no target, shown for information
};
// benchmark must equal the name Google Benchmark reports, including any /Arg suffix; a row that
// matches no run produces no report.
constexpr Row kRows[] = {
    {"BM_CutterMixed", "micro: cutter, mixed telegrams", false, 1e6, "M telegrams/s", 0},
    {"BM_CutterTrace2000", "micro: cutter, MID 0900 traces of 2000 samples", true, 1e9, "GB/s", 1.0},
    {"BM_ParseHeader", "micro: header parse (MID 0061 rev 2)", false, 1e6, "M/s", 0},
    {"BM_MidName", "micro: MidName", false, 1e6, "M/s", 0},
    {"BM_DecodeReceivedResult/1", "micro: MID 0061 decode, revision 1 layout", false, 1e6, "M/s", 5},
    {"BM_DecodeReceivedResult/2", "micro: MID 0061 decode, long layout (rev 2)", false, 1e6, "M/s", 5},
    {"BM_DecodeReceivedResult/999", "micro: MID 0061 decode, short layout (rev 999)", false, 1e6, "M/s", 5},
    {"BM_DecodeStoredResult/1", "micro: result window texts, revision 1 layout", false, 1e6, "M/s", 0},
    {"BM_DecodeStoredResult/2", "micro: result window texts, long layout", false, 1e6, "M/s", 0},
    {"BM_DecodeStoredResult/999", "micro: result window texts, short layout", false, 1e6, "M/s", 0},
    {"BM_LogTitleLine", "micro: log title line", false, 1e6, "M lines/s", 0},
    {"BM_LogHexDumpLine", "micro: log hex dump line", true, 1e6, "MB/s", 100},
    {"BM_LogFileEntry", "micro: log file entry (MID 0061 rev 2)", true, 1e6, "MB/s", 100},
    {"BM_LogViewerLines", "micro: viewer lines (MID 0061 rev 2)", true, 1e6, "MB/s", 100},
};

class TableReporter : public benchmark::ConsoleReporter {
public:
    // OO_Tabular prints user counters as table columns.
    TableReporter() : ConsoleReporter(OO_Tabular) {}
    void ReportRuns(const std::vector<Run>& runs) override {
        // The console table is written and flushed before the rows this reporter adds through
        // Report.
        ConsoleReporter::ReportRuns(runs);
        GetOutputStream().flush();
        for (const Run& run : runs) {
            if (run.error_occurred) continue;
            for (const Row& row : kRows) {
                if (run.benchmark_name() != row.benchmark) continue;
                // The row's bytes flag chooses the counter. A run that lacks that counter is
                // skipped.
                const auto counter = run.counters.find(row.bytes ? "bytes_per_second" : "items_per_second");
                if (counter == run.counters.end()) continue;
                // Example: 2.5e9 bytes per second divided by the scale 1e9 gives 2.5 GB/s, which
                // is checked against the cutter target of 1.0 with ">=1".
                const double value = counter->second.value / row.scale;
                // A target of 0 means the row is reported for information only.
                if (row.target > 0)
                    Report(row.figure, value, row.unit, row.target, ">=1");
                else
                    Report(row.figure, value, row.unit, 0, "info");
            }
        }
    }
};

}  // namespace
}  // namespace vantrel::bench

int main(int argc, char** argv) {
    // Initialize removes the --benchmark_ flags it recognises from argv.
    benchmark::Initialize(&argc, argv);
    // Any argument left over is reported and makes the program exit with 1.
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    vantrel::bench::TableReporter reporter;
    // Runs every registered benchmark, or those selected by --benchmark_filter, and passes each
    // set of runs to the table reporter.
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
