// Streaming throughput: a raw feeder socket plays the controller, answers the
// communication start and then sends telegrams back to back without waiting.
// Measured on one connection: telegrams cut, dispatched and decoded per
// second, by the engine alone (every handler decoding, a window that only
// counts) and by the engine with the headless session (the headless client's
// path), for telegrams that need no answer, for results that each get their
// MID 0062, and for MID 0900 traces of 2000 samples.
#include <QCoreApplication>
#include <sys/socket.h>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "bench/bench_report.h"
#include "bench/loopback.h"
#include "bench/null_window.h"
#include "bench/poll_until.h"
#include "bench/qt_wait.h"
#include "bench/trace_telegram.h"
#include "protocol/telegram.h"
#include "session/handler_set.h"
#include "session/session_controller.h"
#include "sim/comm_start_ack.h"
#include "sim/result_layout.h"
#include "transport/client_thread.h"
#include "transport/tcp_cutter.h"

namespace vantrel::bench {
namespace {

using Clock = std::chrono::steady_clock;
constexpr std::size_t kWriteChunk = 64 * 1024;

std::string ResultTelegram(long long id) {
    sim::TighteningSample sample;
    sample.controllerName = "Simulated Controller";
    sample.time = "2024-05-06:07:08:09";
    sample.psetTime = sample.time;
    sample.tighteningId = id;
    return BuildTelegram({61, 2, false, 0}, sim::TighteningResultData(2, sample));
}

// A block of telegrams, sent repeats times over.
struct Mix {
    std::string name;
    std::string block;
    long long perBlock = 0;
    long long repeats = 1;
    double target = 0;  // telegrams per second; 0: none
    double engineTarget = target;
    double sessionTarget = target;
    long long telegrams() const { return perBlock * repeats; }
    double bytes() const { return static_cast<double>(block.size()) * static_cast<double>(repeats); }
};

Mix NoAnswerMix(long long repeats) {
    const std::vector<std::string> pattern{BuildTelegram({9999, 1, false, 0}, ""),
                                           BuildTelegram({5, 1, false, 0}, "0018"),
                                           BuildTelegram({31, 1, false, 0}, "030001000200030004")};
    Mix mix{"keep-alive, command accepted, upload reply", {}, 3000, repeats, 300000};
    for (long long i = 0; i < mix.perBlock; ++i) mix.block += pattern[static_cast<std::size_t>(i % 3)];
    return mix;
}

Mix ResultMix(long long repeats) {
    Mix mix{"MID 0061 rev 2, each answered with MID 0062", {}, 2000, repeats, 100000};
    mix.engineTarget = 500000;
    mix.sessionTarget = 300000;
    for (long long i = 0; i < mix.perBlock; ++i) mix.block += ResultTelegram(i + 1);
    return mix;
}

Mix TraceMix(long long repeats) {
    Mix mix{"MID 0900 traces of 2000 samples", {}, 1000, repeats, 0};
    const std::string trace = bench::TraceTelegram(2000);
    for (long long i = 0; i < mix.perBlock; ++i) mix.block += trace;
    return mix;
}

// The controller's end: accepts the engine, answers its communication start,
// reads and drops whatever else the engine sends, and feeds a stream on request.
class Feeder {
public:
    Feeder() : listener_(ListenLoopback()) {}
    ~Feeder() {
        if (line_.valid()) ::shutdown(line_.get(), SHUT_RDWR);
        if (reader_.joinable()) reader_.join();
        if (writer_.joinable()) writer_.join();
    }
    int port() const { return listener_.port; }

    // Blocks until the engine connected and sent MID 0001; answers with MID 0002.
    bool Accept() {
        line_ = AcceptOne(listener_);
        if (!line_.valid()) return false;
        TcpCutter cutter;
        char buffer[4096];
        for (;;) {
            const ssize_t got = ::recv(line_.get(), buffer, sizeof buffer, 0);
            if (got <= 0) return false;
            cutter.Feed(std::string_view(buffer, static_cast<std::size_t>(got)));
            if (auto telegram = cutter.Next(); telegram && ReadMid(telegram->text) == 1) break;
        }
        sim::SimulatorConfig config;
        const std::string ack = BuildTelegram({2, 1, false, 0}, sim::CommStartAckData(1, config));
        if (!WriteAll(line_.get(), ack.data(), ack.size())) return false;
        reader_ = std::thread([this] {
            char drop[65536];
            while (::recv(line_.get(), drop, sizeof drop, 0) > 0) {
            }
        });
        return true;
    }

    void Feed(const Mix& mix) {
        if (writer_.joinable()) writer_.join();
        writer_ = std::thread([this, &mix] {
            const std::string& block = mix.block;
            for (long long i = 0; i < mix.repeats; ++i)
                for (std::size_t at = 0; at < block.size(); at += kWriteChunk)
                    if (!WriteAll(line_.get(), block.data() + at, std::min(kWriteChunk, block.size() - at))) return;
        });
    }

private:
    Listener listener_;
    UniqueFd line_;
    std::thread reader_;
    std::thread writer_;
};

ConnectionParameters Parameters(int port) {
    ConnectionParameters parameters;
    parameters.host = "127.0.0.1";
    parameters.portOrKind = port;
    parameters.startRevision = 1;
    return parameters;
}

// Telegrams per second through the engine with a window that only counts.
double EngineOnly(const Mix& mix) {
    Feeder feeder;
    CountingWindow window;
    clientThread engine(window, Parameters(feeder.port()));
    engine.SetHandlers(BuildHandlerSet().registry);  // decoded as in a session, shown nowhere
    engine.Start();
    if (!feeder.Accept() || !PollUntil([&] { return window.titled.load(); }, std::chrono::seconds(10))) return 0;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));  // MID 0010's answer never comes; nothing else is due
    const std::uint64_t before = window.received.load();
    const auto start = Clock::now();
    feeder.Feed(mix);
    PollUntil([&] { return window.received.load() >= before + static_cast<std::uint64_t>(mix.telegrams()); },
              std::chrono::seconds(120));
    const double elapsed = Seconds(Clock::now() - start);
    const std::uint64_t got = window.received.load() - before;
    engine.CloseTransport();
    engine.Terminate();
    if (got != static_cast<std::uint64_t>(mix.telegrams())) {
        std::fprintf(stderr, "stream: %llu of %lld telegrams\n", static_cast<unsigned long long>(got), mix.telegrams());
        return 0;
    }
    return static_cast<double>(mix.telegrams()) / elapsed;
}

// Telegrams per second through the engine and the headless session, until the
// session has shown the last one on its own thread.
double EngineAndSession(const Mix& mix) {
    Feeder feeder;
    auto session = std::make_unique<SessionController>();
    long long shown = 0;
    QObject::connect(session.get(), &SessionController::telegramShown, session.get(),
                     [&](bool received) { shown += received ? 1 : 0; });
    session->SetShowKeepAlive(true);
    session->StartSession(Parameters(feeder.port()), 1);
    std::thread accept;
    bool accepted = false;
    accept = std::thread([&] { accepted = feeder.Accept(); });
    const bool titled = RunUntil([&] { return !session->title().isEmpty(); }, std::chrono::seconds(10));
    accept.join();
    if (!titled || !accepted) return 0;
    RunUntil([] { return false; }, std::chrono::milliseconds(20));
    const long long before = shown;
    const auto start = Clock::now();
    feeder.Feed(mix);
    const bool done = RunUntil([&] { return shown >= before + mix.telegrams(); }, std::chrono::seconds(120));
    const double elapsed = Seconds(Clock::now() - start);
    if (!done) {
        std::fprintf(stderr, "stream (session): %lld of %lld telegrams\n", shown - before, mix.telegrams());
        return 0;
    }
    return static_cast<double>(mix.telegrams()) / elapsed;
}

}  // namespace
}  // namespace vantrel::bench

int main(int argc, char** argv) {
    using namespace vantrel::bench;
    QCoreApplication app(argc, argv);
    long long scale = 1;
    std::string only;  // --only TEXT: just the figures whose name holds TEXT (for a profiler)
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], "--scale") == 0) scale = std::atoll(argv[i + 1]);
        if (std::strcmp(argv[i], "--only") == 0) only = argv[i + 1];
    }

    const std::vector<Mix> mixes{NoAnswerMix(200 * scale), ResultMix(100 * scale), TraceMix(50 * scale)};
    for (const Mix& mix : mixes) {
        const double bytesPerTelegram = mix.bytes() / static_cast<double>(mix.telegrams());
        const auto report = [&](const std::string& path, double telegramsPerSecond, double target) {
            const std::string figure = "stream: " + mix.name + ", " + path;
            if (mix.target > 0)
                Report(figure, telegramsPerSecond, "telegrams/s", target, ">=1");
            else
                Report(figure, telegramsPerSecond * bytesPerTelegram / 1e9, "GB/s", 0, "info");
        };
        const auto wanted = [&](const std::string& path) {
            return only.empty() || ("stream: " + mix.name + ", " + path).find(only) != std::string::npos;
        };
        if (wanted("engine alone")) report("engine alone", EngineOnly(mix), mix.engineTarget);
        if (wanted("engine + headless session"))
            report("engine + headless session", EngineAndSession(mix), mix.sessionTarget);
    }
    return 0;
}
