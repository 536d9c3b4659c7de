// The desktop program under load: session windows offscreen, each with its
// telegram viewer open and its log file on, against in-process simulated
// controllers: one connection gets 1,000 results a second, a trace pair of
// 2,000 samples with both trace charts and tables open and 10 operation
// results (an overall part and two objects each) with their window open;
// nineteen more get 20 results and one trace pair a second each. Every
// connection watches relay function 5 and input function 3, which flip ten
// times a second; the first connection shows both monitors and its lists.
// Measured: how busy the user-interface thread is in each second, the worst
// delay of an event posted to it (and of a timer), the resident memory at the
// end, and whether every log file holds every telegram.
// --trace-stream: the first connection gets 50 trace pairs a second instead
// of one, and the figure that counts is the worst delay (under 100 ms).
#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <pthread.h>
#include <time.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "bench/bench_report.h"
#include "bench/widget_bench_main.h"
#include "bench/qt_wait.h"
#include "lists/windows/event_lists.h"
#include "monitors/monitor_records.h"
#include "monitors/windows/monitor_session.h"
#include "results/tightening_result.h"
#include "results/operation_result.h"
#include "results/trace_decoder.h"
#include "results/windows/operation_result_session.h"
#include "results/windows/trace_session.h"
#include "session/windows/function_subscription.h"
#include "session/windows/hidden_window_release.h"
#include "session/windows/session_window.h"
#include "session/windows/telegram_viewer.h"
#include "session/windows/user_prompts.h"
#include "sim/controller_simulator.h"

namespace vantrel::bench {
namespace {

using Clock = std::chrono::steady_clock;
constexpr int kFastRate = 1000;  // results a second on the first connection
constexpr int kSlowRate = 20;    // results a second on each of the others
constexpr int kSlowConnections = 19;
constexpr int kTraceSamples = 2000;  // of each curve of a trace pair
constexpr int kWatchedRelay = 5;
constexpr int kWatchedInput = 3;
constexpr auto kProbeInterval = std::chrono::milliseconds(20);

// Prompts that never block: errors are printed, dialogs refused.
class BenchPrompts : public UserPrompts {
public:
    void ErrorBox(QWidget*, const QString& text) override { Print("error box", text); }
    void MessageBox(QWidget*, const QString& title, const QString& text) override { Print(title, text); }
    QString SaveFileName(QWidget*, const QString&, const QString&, const QString&, const QString&) override {
        return {};
    }
    QString OpenFileName(QWidget*, const QString&, const QString&, const QString&) override { return {}; }
    int ExecDialog(QDialog*) override { return 0; }
    bool OpenDocument(const QUrl&) override { return false; }

private:
    static void Print(const QString& what, const QString& text) {
        std::fprintf(stderr, "%s: %s\n", qPrintable(what), qPrintable(text));
    }
};

// CPU time of the user-interface thread in each second, read from a thread of
// its own so that a busy user-interface thread cannot delay the reading.
class BusyMeter {
public:
    BusyMeter() { pthread_getcpuclockid(pthread_self(), &clock_); }  // constructed on that thread
    ~BusyMeter() { Stop(); }
    void Start() {
        running_ = true;
        thread_ = std::thread([this] {
            auto wallBefore = Clock::now();
            double cpuBefore = CpuSeconds();
            std::unique_lock lock(mutex_);
            while (running_) {
                // Woken at once by Stop, so that stopping never holds up the measured thread.
                if (stopped_.wait_for(lock, std::chrono::seconds(1), [this] { return !running_; })) break;
                const auto wall = Clock::now();
                const double cpu = CpuSeconds();
                busy_.push_back(std::clamp((cpu - cpuBefore) / Seconds(wall - wallBefore), 0.0, 1.0));
                wallBefore = wall;
                cpuBefore = cpu;
            }
        });
    }
    void Stop() {
        {
            std::lock_guard lock(mutex_);
            running_ = false;
        }
        stopped_.notify_all();
        if (thread_.joinable()) thread_.join();
    }
    std::vector<double> busyPerSecond() const {
        std::lock_guard lock(mutex_);
        return busy_;
    }

private:
    double CpuSeconds() const {
        timespec now{};
        clock_gettime(clock_, &now);
        return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
    }

    clockid_t clock_{};
    std::atomic<bool> running_{false};
    std::thread thread_;
    mutable std::mutex mutex_;
    std::condition_variable stopped_;
    std::vector<double> busy_;
};

// Posts a stamped call to the user-interface thread every 20 ms from a thread
// of its own, and runs a 20 ms timer there: the worst delay of each.
class LatencyProbe : public QObject {
public:
    void Start() {
        running_ = true;
        started_ = Clock::now();
        poster_ = std::thread([this] {
            while (running_) {
                const auto sent = Clock::now();
                QMetaObject::invokeMethod(
                    this,
                    [this, sent] {
                        const auto delay = Clock::now() - sent;
                        if (delay > std::chrono::milliseconds(50))
                            std::fprintf(stderr, "posted event delayed %.0f ms at %.1f s\n",
                                         std::chrono::duration<double, std::milli>(delay).count(),
                                         Seconds(sent - started_));
                        worstPosted_ = std::max(worstPosted_, delay);
                    },
                    Qt::QueuedConnection);
                std::this_thread::sleep_for(kProbeInterval);
            }
        });
        connect(&timer_, &QTimer::timeout, this, [this] {
            const auto now = Clock::now();
            if (lastTick_ != Clock::time_point{})
                worstTimer_ = std::max(worstTimer_, now - lastTick_ - std::chrono::duration_cast<Clock::duration>(kProbeInterval));
            lastTick_ = now;
        });
        timer_.setTimerType(Qt::PreciseTimer);
        timer_.start(kProbeInterval);
    }
    void Stop() {
        running_ = false;
        if (poster_.joinable()) poster_.join();
        timer_.stop();
    }
    double worstPostedMs() const { return std::chrono::duration<double, std::milli>(worstPosted_).count(); }
    double worstTimerMs() const { return std::chrono::duration<double, std::milli>(worstTimer_).count(); }

private:
    std::atomic<bool> running_{false};
    std::thread poster_;
    QTimer timer_;
    Clock::time_point lastTick_{};
    Clock::time_point started_{};
    Clock::duration worstPosted_{};
    Clock::duration worstTimer_{};
};

// Pushes results at the configured rates, from a thread of its own.
class Pacer {
public:
    Pacer(sim::ControllerSimulator& fast, sim::ControllerSimulator& slow, int tracePairRate, int operationRate,
          int slowTracePairRate, int flipRate)
        : fast_(fast),
          slow_(slow),
          tracePairRate_(tracePairRate),
          operationRate_(operationRate),
          slowTracePairRate_(slowTracePairRate),
          flipRate_(flipRate) {}
    ~Pacer() { Stop(); }
    void Start() {
        running_ = true;
        thread_ = std::thread([this] {
            const auto start = Clock::now();
            while (running_) {
                const double elapsed = Seconds(Clock::now() - start);
                const int fastDue = static_cast<int>(elapsed * kFastRate);
                const int slowDue = static_cast<int>(elapsed * kSlowRate);
                const int tracesDue = static_cast<int>(elapsed * tracePairRate_);
                const int operationsDue = static_cast<int>(elapsed * operationRate_);
                const int slowTracesDue = static_cast<int>(elapsed * slowTracePairRate_);
                const int flipsDue = static_cast<int>(elapsed * flipRate_);
                if (fastDue > fastPushed_) fast_.PushResults(fastDue - fastPushed_);
                if (slowDue > slowPushed_) slow_.PushResults(slowDue - slowPushed_);
                for (; tracePairsPushed_ < tracesDue; ++tracePairsPushed_) fast_.PushTracePair();
                for (; operationsPushed_ < operationsDue; ++operationsPushed_) fast_.PushOperation();
                for (; slowTracePairsPushed_ < slowTracesDue; ++slowTracePairsPushed_) slow_.PushTracePair();
                for (; flips_ < flipsDue; ++flips_) {
                    // Each flip changes the watched relay and input on every connection.
                    const bool on = flips_ % 2 == 0;
                    for (sim::ControllerSimulator* simulator : {&fast_, &slow_}) {
                        simulator->SetRelayFunction(kWatchedRelay, on);
                        simulator->SetDiginFunction(kWatchedInput, on);
                    }
                }
                fastPushed_ = fastDue;
                slowPushed_ = slowDue;
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            }
        });
    }
    void Stop() {
        running_ = false;
        if (thread_.joinable()) thread_.join();
    }
    int fastPushed() const { return fastPushed_; }
    int slowPushed() const { return slowPushed_; }
    int tracePairsPushed() const { return tracePairsPushed_; }
    int operationsPushed() const { return operationsPushed_; }
    int slowTracePairsPushed() const { return slowTracePairsPushed_; }
    int flips() const { return flips_; }

private:
    sim::ControllerSimulator& fast_;
    sim::ControllerSimulator& slow_;
    const int tracePairRate_;
    const int operationRate_;
    const int slowTracePairRate_;
    const int flipRate_;
    std::atomic<bool> running_{false};
    std::thread thread_;
    int fastPushed_ = 0;
    int slowPushed_ = 0;
    std::atomic<int> tracePairsPushed_{0};
    std::atomic<int> operationsPushed_{0};
    std::atomic<int> slowTracePairsPushed_{0};
    std::atomic<int> flips_{0};
};

// Entries of a log file whose title line names the telegram.
int CountEntries(const QString& path, const QByteArray& name) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return -1;
    int count = 0;
    while (!file.atEnd()) {
        const QByteArray line = file.readLine();
        if (line.endsWith(name + "\r\n") && !line.startsWith(' ') && !line.startsWith("From") && !line.startsWith("To"))
            ++count;
    }
    return count;
}

struct Connection {
    std::unique_ptr<TSVForm> window;
    QString logPath;
    int results = 0;  // handled by the window's session
    int traces = 0;
    int operationParts = 0;  // MID 1201 and 1202
    int functionStatuses = 0;  // MID 0217 and 0221
    int functionStatusesBefore = 0;  // the subscriptions' answers, before the load
    bool fast = false;
};

// For finding where the time goes: without the viewers, or without the log files.
struct Variant {
    const char* name = "gui";  // how the figures are named
    double delayTarget = 30;  // ms, worst delay of a posted event
    bool loadTargets = true;  // false: busy time and memory are told, not held to a target
    bool viewer = true;
    bool logFile = true;
    bool windows = true;  // false: the session windows hidden too
    int tracePairRate = 1;  // trace pairs a second on the fast connection
    int operationRate = 10;  // operation results a second on the fast connection
    int slowTracePairRate = 1;  // trace pairs a second on each of the other connections
    int flipRate = 10;  // flips a second of the watched relay and input, on every connection
};

constexpr int kOperationParts = 3;  // the overall part and the simulator's two objects

int Run(int seconds, Variant variant) {
    QTemporaryDir folder;
    BenchPrompts prompts;
    sim::SimulatorConfig config;
    config.resultRevision = 2;
    config.traceSamples = kTraceSamples;
    sim::ControllerSimulator fast(config);
    sim::ControllerSimulator slow(config);
    if (!fast.Start() || !slow.Start()) return 1;

    std::vector<Connection> connections(1 + kSlowConnections);
    for (std::size_t i = 0; i < connections.size(); ++i) {
        Connection& c = connections[i];
        c.fast = i == 0;
        c.window = std::make_unique<TSVForm>(prompts, nullptr, nullptr, nullptr);
        c.logPath = folder.filePath(QString("connection%1.log").arg(i + 1));
        QString error;
        if (variant.logFile && !c.window->session().OpenLogFile(c.logPath, &error)) {
            std::fprintf(stderr, "log file: %s\n", qPrintable(error));
            return 1;
        }
        c.window->session().records().On<ReceivedResult>(c.window.get(), [&c](const ReceivedResult&) { ++c.results; });
        c.window->session().records().On<TraceRecord>(c.window.get(), [&c](const TraceRecord&) { ++c.traces; });
        c.window->session().records().On<OperationResultRecord>(c.window.get(),
                                                               [&c](const OperationResultRecord&) { ++c.operationParts; });
        c.window->session().records().On<FunctionStatusRecord>(c.window.get(),
                                                              [&c](const FunctionStatusRecord&) { ++c.functionStatuses; });
        ConnectionParameters parameters;
        parameters.host = "127.0.0.1";
        parameters.portOrKind = c.fast ? fast.port() : slow.port();
        c.window->StartSession(parameters, static_cast<int>(i + 1));
        if (!variant.windows) c.window->hide();
        if (!variant.viewer) {
            c.window->telegramViewer()->hide();
            // The session window keeps the viewer's lines: nothing of the telegrams reaches it.
            QObject::disconnect(&c.window->session(), &SessionController::telegramShown, c.window.get(), nullptr);
        }
    }
    auto started = [&] {
        return std::all_of(connections.begin(), connections.end(),
                           [](const Connection& c) { return !c.window->session().title().isEmpty(); }) &&
               fast.receivedCount(30) == 1 && slow.receivedCount(30) == kSlowConnections;
    };
    if (!RunUntil(started, std::chrono::seconds(30))) {
        std::fprintf(stderr, "gui: the sessions did not start\n");
        return 1;
    }
    for (Connection& c : connections) c.window->engine()->SendRequest({60, 1, false}, {}, false);
    if (!RunUntil([&] { return fast.receivedCount(60) == 1 && slow.receivedCount(60) == kSlowConnections; },
                  std::chrono::seconds(30)))
        return 1;
    // The fast connection's traces, drawn in both charts as they come.
    TSVForm& traced = *connections[0].window;
    if (variant.tracePairRate > 0) {
        traced.Send("generic-data-subscribe", {"900", "1", ""});
        if (!RunUntil([&] { return fast.receivedCount(8) == 1; }, std::chrono::seconds(30))) return 1;
        if (variant.windows)
            for (TraceKind kind : {TraceKind::Angle, TraceKind::Torque}) TraceSession::Of(traced)->ShowWindow(kind);
    }
    // Its operation results, each part acknowledged, into the list of the window shown.
    if (variant.operationRate > 0) {
        const int before = fast.receivedCount(8);
        traced.Send("generic-data-subscribe", {"1201", "1", std::string(30, '0') + "1"});
        if (!RunUntil([&] { return fast.receivedCount(8) == before + 1; }, std::chrono::seconds(30))) return 1;
        if (variant.windows) OperationResultSession::Of(traced)->StartSubscription();
    }
    // The other connections' traces, one pair a second each, no window open.
    if (variant.slowTracePairRate > 0) {
        for (std::size_t i = 1; i < connections.size(); ++i)
            connections[i].window->Send("generic-data-subscribe", {"900", "1", ""});
        if (!RunUntil([&] { return slow.receivedCount(8) == kSlowConnections; }, std::chrono::seconds(30))) return 1;
    }
    // The watched relay and input on every connection, as the relay dialog subscribes them.
    if (variant.flipRate > 0) {
        for (Connection& c : connections) {
            TSVForm& window = *c.window;
            const auto watch = [&window](MonitorKind monitor, int function, const std::string& key) {
                const std::string number = std::to_string(function);
                SubscribeWatched(window, monitor, function, false, key, [&] { window.Send(key, {number}); });
            };
            watch(MonitorKind::Relays, kWatchedRelay, "relay-function-subscribe");
            watch(MonitorKind::Digins, kWatchedInput, "digin-function-subscribe");
        }
        const auto subscribed = [&](int mid) {
            return fast.receivedCount(mid) == 1 && slow.receivedCount(mid) == kSlowConnections;
        };
        if (!RunUntil([&] { return subscribed(216) && subscribed(220); }, std::chrono::seconds(30))) return 1;
    }
    // Every window of the first connection that the loads feed.
    if (variant.windows) {
        if (variant.tracePairRate > 0)
            for (TraceKind kind : {TraceKind::Angle, TraceKind::Torque}) TraceSession::Of(traced)->ShowTableWindow(kind);
        if (variant.flipRate > 0)
            for (MonitorKind kind : {MonitorKind::Relays, MonitorKind::Digins}) MonitorSession::Of(traced)->ShowMonitor(kind);
        traced.alarmEventList()->show();
        traced.errorCodeList()->show();
    }
    RunUntil([] { return false; }, std::chrono::milliseconds(500));  // start-up work settles
    const double residentAtStart = ResidentBytes();
    for (Connection& c : connections) c.functionStatusesBefore = c.functionStatuses;

    BusyMeter busy;
    LatencyProbe probe;
    Pacer pacer(fast, slow, variant.tracePairRate, variant.operationRate, variant.slowTracePairRate, variant.flipRate);
    busy.Start();
    probe.Start();
    pacer.Start();
    const auto start = Clock::now();
    RunUntil([] { return false; }, std::chrono::seconds(seconds));
    pacer.Stop();
    const double elapsed = Seconds(Clock::now() - start);
    // The probe first: the busy meter's thread may take a second to join,
    // during which this thread runs no events.
    probe.Stop();
    busy.Stop();

    // Every pushed result acknowledged, and shown by its window.
    const int fastPushed = pacer.fastPushed();
    const int slowPushed = pacer.slowPushed();
    const bool drained = RunUntil(
        [&] {
            return fast.resultsAcknowledged() == fastPushed && slow.resultsAcknowledged() == slowPushed * kSlowConnections &&
                   std::all_of(connections.begin(), connections.end(), [&](const Connection& c) {
                       return c.results == (c.fast ? fastPushed : slowPushed);
                   });
        },
        std::chrono::seconds(60));
    if (!drained) std::fprintf(stderr, "gui: not every result arrived\n");
    const int tracePairs = pacer.tracePairsPushed();
    if (!RunUntil([&] { return connections[0].traces == 2 * tracePairs; }, std::chrono::seconds(60)))
        std::fprintf(stderr, "gui: %d of %d traces arrived\n", connections[0].traces, 2 * tracePairs);
    const int operations = pacer.operationsPushed();
    if (!RunUntil([&] { return connections[0].operationParts == kOperationParts * operations; }, std::chrono::seconds(60)))
        std::fprintf(stderr, "gui: %d of %d operation result parts arrived\n", connections[0].operationParts,
                     kOperationParts * operations);
    const int slowTracePairs = pacer.slowTracePairsPushed();
    if (!RunUntil(
            [&] {
                return std::all_of(connections.begin() + 1, connections.end(),
                                   [&](const Connection& c) { return c.traces == 2 * slowTracePairs; });
            },
            std::chrono::seconds(60)))
        std::fprintf(stderr, "gui: not every trace of the other connections arrived\n");
    const int flips = pacer.flips();
    if (!RunUntil(
            [&] {
                return std::all_of(connections.begin(), connections.end(),
                                   [&](const Connection& c) {
                                       return c.functionStatuses - c.functionStatusesBefore == 2 * flips;
                                   });
            },
            std::chrono::seconds(60)))
        std::fprintf(stderr, "gui: not every relay and input flip arrived\n");
    RunUntil([] { return false; }, std::chrono::milliseconds(200));  // the viewers' last batch
    const double resident = ResidentBytes();
    const double fastRate = connections[0].results / elapsed;

    double complete = 1.0;
    for (Connection& c : connections) {
        if (!variant.logFile) break;
        c.window->session().CloseLogFile();
        const int expected = c.fast ? fastPushed : slowPushed;
        const int results = CountEntries(c.logPath, "Last Tightening Result Upload Reply");
        const int acknowledges = CountEntries(c.logPath, "Last Tightening Result Acknowledge");
        const double share = expected == 0 ? 1.0 : std::min(results, acknowledges) / static_cast<double>(expected);
        if (share < 1.0 || std::max(results, acknowledges) > expected)
            std::fprintf(stderr, "gui: %s holds %d results and %d acknowledges of %d\n", qPrintable(c.logPath), results,
                         acknowledges, expected);
        complete = std::min(complete, std::max(results, acknowledges) > expected ? 0.0 : share);
    }

    const std::vector<double> perSecond = busy.busyPerSecond();
    for (std::size_t i = 0; i < perSecond.size(); ++i) std::fprintf(stderr, "second %zu: busy %.0f %%\n", i + 1, perSecond[i] * 100);
    const double worstBusy = perSecond.empty() ? 1.0 : *std::max_element(perSecond.begin(), perSecond.end());
    const auto report = [&variant](std::string_view figure, double value, std::string_view unit, double limit,
                                   std::string_view goal) {
        Report(std::string(variant.name) + ": " + std::string(figure), value, unit, limit, goal);
    };
    const auto loadTarget = [&variant](double target) { return variant.loadTargets ? target : 0.0; };
    const char* loadGoal = variant.loadTargets ? "<1" : "info";
    report("UI thread busy, worst second", worstBusy * 100, "%", loadTarget(20), loadGoal);
    report("UI thread busy, median second", Median(perSecond) * 100, "%", 0, "info");
    report("worst delay of a posted UI event", probe.worstPostedMs(), "ms", variant.delayTarget, "<1");
    report("worst lateness of a 20 ms UI timer", probe.worstTimerMs(), "ms", 100, "<1");
    report("memory (RSS) at the end", resident / 1e6, "MB", loadTarget(100), loadGoal);
    report("memory (RSS) before the load", residentAtStart / 1e6, "MB", 0, "info");
    report("results shown a second, fast connection", fastRate, "results/s", kFastRate, "info");
    report("log files complete (share of telegrams logged)", complete, "", 1, ">=1");
    report("trace pairs of 2000 samples shown a second, fast connection", connections[0].traces / 2 / elapsed,
           "pairs/s", variant.tracePairRate, "info");
    report("operation results shown a second, fast connection",
           connections[0].operationParts / static_cast<double>(kOperationParts) / elapsed, "operations/s",
           variant.operationRate, "info");
    const auto slowTraces = [&] {
        int shown = 0;
        for (std::size_t i = 1; i < connections.size(); ++i) shown += connections[i].traces;
        return shown / 2 / elapsed / kSlowConnections;
    };
    report("trace pairs shown a second, each other connection", slowTraces(), "pairs/s",
           variant.slowTracePairRate, "info");
    report("relay and input flips shown a second, each connection",
           (connections[0].functionStatuses - connections[0].functionStatusesBefore) / 2.0 / elapsed, "flips/s",
           variant.flipRate, "info");
    return 0;
}

}  // namespace
}  // namespace vantrel::bench

int main(int argc, char** argv) {
    return vantrel::bench::WidgetBenchMain(argc, argv, [argc, argv] {
        vantrel::InstallHiddenWindowRelease();  // as the program does at start
        int seconds = 60;
        vantrel::bench::Variant variant;
        for (int i = 1; i < argc; ++i) {
            if (std::strcmp(argv[i], "--seconds") == 0 && i + 1 < argc) seconds = std::atoi(argv[i + 1]);
            if (std::strcmp(argv[i], "--no-viewer") == 0) variant.viewer = false;
            if (std::strcmp(argv[i], "--no-log") == 0) variant.logFile = false;
            if (std::strcmp(argv[i], "--hidden") == 0) variant.windows = false;
            if (std::strcmp(argv[i], "--trace-pairs") == 0 && i + 1 < argc) variant.tracePairRate = std::atoi(argv[i + 1]);
            if (std::strcmp(argv[i], "--operations") == 0 && i + 1 < argc) variant.operationRate = std::atoi(argv[i + 1]);
            if (std::strcmp(argv[i], "--other-trace-pairs") == 0 && i + 1 < argc)
                variant.slowTracePairRate = std::atoi(argv[i + 1]);
            if (std::strcmp(argv[i], "--flips") == 0 && i + 1 < argc) variant.flipRate = std::atoi(argv[i + 1]);
            if (std::strcmp(argv[i], "--trace-stream") == 0) {
                variant.name = "gui, 50 trace pairs a second";
                variant.tracePairRate = 50;
                variant.delayTarget = 100;
                variant.loadTargets = false;
            }
        }
        return vantrel::bench::Run(seconds, variant);
    });
}
