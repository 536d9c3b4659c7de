// Serial latency: over a pseudo-terminal the simulator pushes one result at a
// time; measured is the time from the write that put the frame's last byte on
// the line to the engine dispatching the result, on the ASCII and the 3964R
// line. The simulator stamps the write before it is issued, so the figure can
// only be too long, never too short.
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "bench/bench_report.h"
#include "results/tightening_result.h"
#include "session/handler_set.h"
#include "bench/null_window.h"
#include "bench/poll_until.h"
#include "protocol/telegram.h"
#include "sim/controller_simulator.h"
#include "transport/serial_thread.h"
#include "transport/siemens_thread.h"

namespace vantrel::bench {
namespace {

using Clock = std::chrono::steady_clock;
constexpr std::size_t kVinOffset = 39;  // revision 1 layout
constexpr std::size_t kVinWidth = 25;

// Stamps each dispatched result with its VIN, which the simulator numbers.
class TimingWindow : public CountingWindow {
public:
    void DeliverRecord(std::any record) override {
        const auto* result = std::any_cast<ReceivedResult>(&record);
        if (!result) return;
        const auto at = Clock::now();
        // The stored copy starts with the revision's three digits.
        std::lock_guard lock(mutex);
        dispatched.push_back({Trimmed(FieldText(result->row.storedCopy, 3 + kVinOffset, kVinWidth)), at});
    }
    std::size_t count() {
        std::lock_guard lock(mutex);
        return dispatched.size();
    }

    struct Dispatched {
        std::string vin;
        Clock::time_point at;
    };
    std::mutex mutex;
    std::vector<Dispatched> dispatched;
};

struct Latency {
    double medianMs = 0;
    double worstMs = 0;
    int samples = 0;
};

Latency Measure(sim::SerialFraming framing, int results) {
    sim::SimulatorConfig config;
    config.serial = framing;
    config.recordWrites = true;
    sim::ControllerSimulator simulator(config);
    std::string error;
    if (!simulator.Start(&error)) {
        std::fprintf(stderr, "simulator: %s\n", error.c_str());
        return {};
    }
    ConnectionParameters parameters;
    parameters.host = simulator.serialDevice();
    parameters.baudRate = 115200;
    TimingWindow window;
    std::unique_ptr<commThread> engine;
    if (framing == sim::SerialFraming::Ascii) {
        parameters.portOrKind = kSerialAsciiKind;
        engine = std::make_unique<serialThread>(window, parameters);
    } else {
        parameters.portOrKind = kSerial3964RKind;
        engine = std::make_unique<siemensThread>(window, parameters);
    }
    engine->SetHandlers(BuildHandlerSet().registry);
    engine->Start();
    if (!PollUntil([&] { return window.titled.load(); }, std::chrono::seconds(10))) return {};
    engine->SendRequest({60, 1, false}, {}, false);
    if (!PollUntil([&] { return simulator.receivedCount(60) == 1; }, std::chrono::seconds(10))) return {};

    for (int i = 1; i <= results; ++i) {
        simulator.PushResults(1);
        // The next result only after this one was dispatched and acknowledged.
        if (!PollUntil([&] { return window.count() == static_cast<std::size_t>(i) && simulator.resultsAcknowledged() == i; },
                     std::chrono::seconds(10))) {
            std::fprintf(stderr, "serial: result %d not dispatched\n", i);
            return {};
        }
    }
    const std::vector<sim::LineWrite> writes = simulator.writes();
    std::vector<double> latencies;
    for (const TimingWindow::Dispatched& result : window.dispatched) {
        for (const sim::LineWrite& write : writes) {
            if (write.bytes.find(result.vin) == std::string::npos) continue;
            latencies.push_back(std::chrono::duration<double, std::milli>(result.at - write.at).count());
            break;
        }
    }
    engine->CloseTransport();
    engine->Terminate();
    engine.reset();
    if (latencies.size() != window.dispatched.size()) {
        std::fprintf(stderr, "serial: %zu of %zu results found on the line\n", latencies.size(),
                     window.dispatched.size());
        return {};
    }
    Latency latency;
    latency.samples = static_cast<int>(latencies.size());
    latency.medianMs = Median(latencies);
    for (double ms : latencies) latency.worstMs = std::max(latency.worstMs, ms);
    return latency;
}

}  // namespace
}  // namespace vantrel::bench

int main(int argc, char** argv) {
    using namespace vantrel::bench;
    int results = 200;
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], "--results") == 0) results = std::atoi(argv[i + 1]);
    for (auto [framing, name] : {std::pair{vantrel::sim::SerialFraming::Ascii, "ASCII"},
                                 std::pair{vantrel::sim::SerialFraming::R3964, "3964R"}}) {
        const Latency latency = Measure(framing, results);
        const bool measured = latency.samples > 0;
        Report(std::string("serial ") + name + ": last byte to dispatch, median", measured ? latency.medianMs : 1e9,
               "ms", 5, "<=1");
        Report(std::string("serial ") + name + ": last byte to dispatch, worst", measured ? latency.worstMs : 1e9,
               "ms", 5, "<=1");
    }
    return 0;
}
