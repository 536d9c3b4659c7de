// Lockstep throughput: the simulator pushes MID 0061 results (revision 2), each
// after the acknowledge of the one before, through the real engine and the
// headless session (the headless client's path), with and without link-level
// acknowledgement and the telegram log file. Against it: a raw loopback
// ping-pong of the same sizes (result out, 21-byte acknowledge back, two plain
// sockets, two threads), the physical limit of this machine. Beside it, the same
// ping-pong with each end waiting in poll() on its socket and a wake-up handle
// before each read, as any end that must also hear commands waits: the limit
// of an event loop, one system call more per telegram than blocking reads.
#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>
#include <poll.h>
#include <sys/eventfd.h>
#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "bench/bench_report.h"
#include "bench/loopback.h"
#include "bench/null_window.h"
#include "bench/poll_until.h"
#include "bench/qt_wait.h"
#include "protocol/telegram.h"
#include "results/tightening_result.h"
#include "session/handler_set.h"
#include "session/session_controller.h"
#include "sim/controller_simulator.h"
#include "sim/result_layout.h"
#include "transport/client_thread.h"

namespace vantrel::bench {
namespace {

using Clock = std::chrono::steady_clock;
constexpr int kResultRevision = 2;
constexpr std::size_t kAcknowledgeSize = 21;  // MID 0062 or 9997 with its NUL

std::string ResultTelegram() {
    sim::TighteningSample sample;
    sample.controllerName = "Simulated Controller";
    sample.time = "2024-05-06:07:08:09";
    sample.psetTime = sample.time;
    return BuildTelegram({61, kResultRevision, false, 0}, sim::TighteningResultData(kResultRevision, sample));
}

// How each end waits for what it reads next.
enum class Waiting { BlockingRead, PollFirst };

// Waits in poll() until the socket (or the never-signalled wake-up handle) is readable.
bool PollReadable(int socket, int wake) {
    std::array<pollfd, 2> fds{pollfd{socket, POLLIN, 0}, pollfd{wake, POLLIN, 0}};
    while (::poll(fds.data(), fds.size(), -1) < 0)
        if (errno != EINTR) return false;
    return true;
}

bool Read(int fd, char* data, std::size_t size, Waiting waiting, int wake) {
    return (waiting == Waiting::BlockingRead || PollReadable(fd, wake)) && ReadExactly(fd, data, size);
}

// Round trips per second of a result telegram and a 21-byte answer.
double RawPingPong(std::size_t telegramSize, double seconds, Waiting waiting) {
    const UniqueFd testerWake(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK));
    const UniqueFd controllerWake(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK));
    Listener listener = ListenLoopback();
    UniqueFd testerSide;
    std::thread tester;
    UniqueFd controllerSide = ConnectLoopback(listener.port);
    testerSide = AcceptOne(listener);
    tester = std::thread([&] {
        std::string telegram(telegramSize, '\0');
        const std::string ack = BuildTelegram({62, 1, false, 0}, "");
        while (Read(testerSide.get(), telegram.data(), telegram.size(), waiting, testerWake.get()) &&
               WriteAll(testerSide.get(), ack.data(), ack.size())) {
        }
    });
    const std::string telegram(telegramSize, 'x');
    char ack[kAcknowledgeSize];
    long long trips = 0;
    const auto start = Clock::now();
    const auto end = start + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
    while (Clock::now() < end) {
        if (!WriteAll(controllerSide.get(), telegram.data(), telegram.size()) ||
            !Read(controllerSide.get(), ack, sizeof ack, waiting, controllerWake.get()))
            break;
        ++trips;
    }
    const double elapsed = Seconds(Clock::now() - start);
    controllerSide.Reset();
    tester.join();
    return static_cast<double>(trips) / elapsed;
}

// Results per second through the engine and the session, until the session
// has handled the last of them on its own thread.
double EngineLockstep(bool linkAck, bool logFile, int results, const QString& folder) {
    sim::SimulatorConfig config;
    config.resultRevision = kResultRevision;
    config.sequenceNumberSupport = linkAck;
    sim::ControllerSimulator simulator(config);
    std::string error;
    if (!simulator.Start(&error)) {
        std::fprintf(stderr, "simulator: %s\n", error.c_str());
        return 0;
    }
    SessionController session;
    int handled = 0;
    session.records().On<ReceivedResult>(&session, [&](const ReceivedResult&) { ++handled; });
    if (logFile && !session.OpenLogFile(folder + "/lockstep.log")) return 0;

    ConnectionParameters parameters;
    parameters.host = "127.0.0.1";
    parameters.portOrKind = simulator.port();
    session.StartSession(parameters, 1);
    // Connected, and the start-up uploads went by.
    if (!RunUntil([&] { return !session.title().isEmpty() && simulator.receivedCount(30) >= 1; },
                  std::chrono::seconds(10)))
        return 0;
    session.engine()->SendRequest({60, 1, false}, {}, false);
    if (!RunUntil([&] { return simulator.receivedCount(60) >= 1; }, std::chrono::seconds(10))) return 0;

    const auto start = Clock::now();
    simulator.PushResults(results);
    const bool done = RunUntil([&] { return handled >= results; }, std::chrono::seconds(120));
    const double elapsed = Seconds(Clock::now() - start);
    if (!done || simulator.resultsAcknowledged() != results) {
        std::fprintf(stderr, "lockstep: %d of %d results handled, %d acknowledged\n", handled, results,
                     simulator.resultsAcknowledged());
        return 0;
    }
    return results / elapsed;
}

// The same through the engine alone, with a window that only counts: what
// the engine and the simulator cost without the session's work.
double EngineAloneLockstep(bool linkAck, int results) {
    sim::SimulatorConfig config;
    config.resultRevision = kResultRevision;
    config.sequenceNumberSupport = linkAck;
    sim::ControllerSimulator simulator(config);
    if (!simulator.Start()) return 0;
    CountingWindow window;
    ConnectionParameters parameters;
    parameters.host = "127.0.0.1";
    parameters.portOrKind = simulator.port();
    clientThread engine(window, parameters);
    engine.SetHandlers(BuildHandlerSet().registry);  // decoded as in a session, shown nowhere
    engine.Start();
    if (!PollUntil([&] { return window.titled.load() && simulator.receivedCount(30) >= 1; }, std::chrono::seconds(10)))
        return 0;
    engine.SendRequest({60, 1, false}, {}, false);
    if (!PollUntil([&] { return simulator.receivedCount(60) >= 1; }, std::chrono::seconds(10))) return 0;
    const auto start = Clock::now();
    simulator.PushResults(results);
    // Looking once a millisecond: on two cores a third thread waking more often takes time from the two measured.
    const bool done = PollUntil([&] { return simulator.resultsAcknowledged() >= results; }, std::chrono::seconds(120),
                                std::chrono::milliseconds(1));
    const double elapsed = Seconds(Clock::now() - start);
    engine.CloseTransport();
    engine.Terminate();
    return done ? results / elapsed : 0;
}

}  // namespace
}  // namespace vantrel::bench

int main(int argc, char** argv) {
    using namespace vantrel::bench;
    QCoreApplication app(argc, argv);
    int results = 20000;
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], "--results") == 0) results = std::atoi(argv[i + 1]);

    QTemporaryDir folder;
    const std::size_t telegramSize = ResultTelegram().size();
    // The best of three: the limit is what the machine can do, and a single
    // run of two threads ping-ponging varies with where the scheduler puts them.
    double limit = 0;
    double pollLimit = 0;
    for (int run = 0; run < 3; ++run) {
        limit = std::max(limit, RawPingPong(telegramSize, 1.0, Waiting::BlockingRead));
        pollLimit = std::max(pollLimit, RawPingPong(telegramSize, 1.0, Waiting::PollFirst));
    }
    Report("lockstep: raw loopback ping-pong (the limit)", limit, "round trips/s", 0, "info");
    Report("lockstep: raw loopback ping-pong, each end waiting in poll", pollLimit, "round trips/s", limit, "info");
    for (bool linkAck : {false, true}) {
        for (bool logFile : {false, true}) {
            const double rate = EngineLockstep(linkAck, logFile, results, folder.path());
            const std::string figure = std::string("lockstep: MID 0061 rev 2, link ack ") + (linkAck ? "on" : "off") +
                                       ", log file " + (logFile ? "on" : "off");
            // With link level and the log file on, the tester is to keep pace with the line itself.
            Report(figure, rate, "results/s", limit, linkAck && logFile ? ">=1" : ">=0.7");
        }
        const double alone = EngineAloneLockstep(linkAck, results);
        Report(std::string("lockstep: MID 0061 rev 2, link ack ") + (linkAck ? "on" : "off") +
                   ", engine alone (no session)",
               alone, "results/s", limit, "info");
    }
    return 0;
}
