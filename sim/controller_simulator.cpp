/*
 * Runs a simulated controller on its own IO thread, serving TCP connections on loopback ports or
 * one pseudo-terminal serial line. Callers' threads reach it only through Impl's mutex: setters
 * change Settings, requests become Commands queued for the thread, getters copy from Observed, and
 * each change ends with a write to the eventfd so a waiting poll returns. Each Turn copies the
 * settings and commands, carries the commands out, ticks the result and demo timers, collects
 * every connection's outgoing telegrams into its queue and writes what is due, then polls, accepts
 * and reads. All connections share one ProgramStore and one ControllerIo, and events one
 * connection causes are spread to the others.
 */
#include "sim/controller_simulator.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>
#include <variant>

#include "protocol/telegram.h"
#include "sim/controller_io.h"
#include "sim/event_data.h"
#include "sim/pseudo_terminal.h"
#include "sim/r3964_controller_link.h"
#include "sim/simulated_controller.h"
#include "sim/unique_fd.h"
#include "transport/serial_framing.h"
#include "transport/tcp_cutter.h"

namespace vantrel::sim {
namespace {

using SteadyClock = std::chrono::steady_clock;
using std::chrono::milliseconds;

// Size of the single read buffer, reused for every read on every connection.
constexpr std::size_t kReadChunk = 64 * 1024;
constexpr int kListenBacklog = 16;
// Ticked results go only to connections subscribed to this MID.
constexpr int kResultSubscribeMid = 60;
// Built into the keep-alive the 3964R link is given and into the half telegram of
// CloseMidTelegram.
constexpr int kKeepAliveMid = 9999;
// Between two trickled bytes, so that a reader sees them one by one.
constexpr milliseconds kTrickleGap{1};

// One queued write: written counts bytes already sent, so a partial send resumes where it stopped,
// and due holds it back for the reply delay or trickle gap.
struct Chunk {
    std::string bytes;
    std::size_t written = 0;
    SteadyClock::time_point due;
    bool telegram = true;  // counted as a sent telegram once written whole
};

// One served line with its own SimulatedController on the shared programs and I/O, its input
// cutter or deframer and its output queue.
struct Connection {
    Connection(UniqueFd socket, int id, const SimulatorConfig& config, std::shared_ptr<ProgramStore> programs,
               std::shared_ptr<ControllerIo> io)
        : fd(std::move(socket)), number(id), controller(config, std::move(programs), std::move(io)) {}

    UniqueFd fd;  // a socket, or the pseudo-terminal's master on a serial line
    int number;
    SimulatedController controller;
    TcpCutter cutter;
    std::deque<Chunk> out;
    // Compared with config.backlogLimit in Reads, so a tester that does not read its replies stops
    // being read.
    std::size_t backlog = 0;  // bytes in `out` not yet written
    // Set by CloseMidTelegram: Collect adds nothing more, and Flush closes the connection once out
    // drains.
    bool closeWhenSent = false;
    bool closed = false;

    SerialFraming framing = SerialFraming::None;
    AsciiDeframer deframer;
    // Engaged only for a 3964R serial line; DriveLink and PollTimeout test it.
    std::optional<R3964ControllerLink> link;
    // 3964R: telegrams held back until due (reply delay), then handed to the link.
    std::deque<Chunk> forLink;

    bool serial() const { return framing != SerialFraming::None; }
};

// Reads errno, so it must be called straight after the failing call.
std::string ErrnoText(const std::string& what) { return what + ": " + std::strerror(errno); }

// Errors meaning try again later; Flush and Read treat any other error as the end of the
// connection.
bool Retryable(int error) { return error == EAGAIN || error == EWOULDBLOCK || error == EINTR; }

}  // namespace

struct ControllerSimulator::Impl {
    explicit Impl(SimulatorConfig c) : config(std::move(c)) {}

    // Copied whole at each Turn, so a turn acts on one consistent set even while callers change
    // it.
    struct Settings {
        bool silent = false;
        bool deadLine = false;
        bool stopReading = false;
        milliseconds replyDelay{0};
        bool trickle = false;
        ControllerFaults faults;
    };

    // Requests from the caller, carried out by the IO thread in the order made.
    struct Command {
        enum class Kind {
            Raw, RawFrame, CloseAll, CloseMidTelegram, PushResults, PushEvent, PushTracePair, PushMultiSpindle,
            PushOperation, ChangeIo
        } kind;
        std::string bytes;  // raw bytes, or an event's data field
        int count = 0;      // results, or an event's MID
        int revision = 1;   // an event's revision
        MultiSpindleBurst burst{};
        OperationFaults operationFaults{};
        // A change of the controller's I/O and the events that report it.
        std::function<std::vector<EventTelegram>(ControllerIo&)> ioChange{};
    };

    // Queued by InjectSerialFault and SetSerialFault, applied by TakeSerialFaultChanges on the IO
    // thread.
    struct SerialFaultChange {
        SerialFault fault;
        bool once;        // inject once; else switch persistent on or off
        bool persistent;
    };

    // What the getters copy out; the deques are bounded by Keep, the counters grow without bound.
    struct Observed {
        std::deque<ReceivedTelegram> received;  // the newest config.keptTelegrams
        std::deque<LineWrite> writes;
        std::map<int, int> counts;
        int accepted = 0;
        int open = 0;
        int sequenceErrors = 0;
        int resultsAcknowledged = 0;
        std::deque<MultiSpindleAnswer> multiSpindleAnswers;
        std::uint64_t sent = 0;
        SerialLinkStats serial;
        std::uint64_t bytesRead = 0;
        std::size_t largestBacklog = 0;
        int heldBack = 0;
    };

    // Appends to a bounded observation; under mutex.
    template <typename T>
    void Keep(std::deque<T>& kept, T item) {
        // keptTelegrams of 0 keeps nothing; otherwise the oldest goes first, e.g. with 100 kept
        // the 101st item drops the first.
        if (config.keptTelegrams == 0) return;
        if (kept.size() >= config.keptTelegrams) kept.pop_front();
        kept.push_back(std::move(item));
    }

    // Const, so both threads read it without the mutex.
    const SimulatorConfig config;

    // Shared with the callers' threads, under `mutex`.
    mutable std::mutex mutex;
    Settings settings;
    std::vector<Command> commands;
    std::vector<SerialFaultChange> serialFaultChanges;
    bool stopRequested = false;
    Observed observed;
    std::vector<int> boundPorts;
    std::string serialPath;

    // Created by Start, read by every thread, closed with the simulator.
    UniqueFd wake;
    // The pseudo-terminal's slave, held open while serving (see PseudoTerminal).
    UniqueFd serialSlave;

    // The IO thread's own while it runs.
    std::vector<UniqueFd> listeners;
    std::vector<std::unique_ptr<Connection>> connections;
    // One controller's programs, whichever connection reads or writes them.
    std::shared_ptr<ProgramStore> programs = NewProgramStore(config);
    // And one controller's relays, inputs, selector and devices.
    std::shared_ptr<ControllerIo> io = std::make_shared<ControllerIo>(config.selectorSockets);
    // Numbering starts at 1 and is shared by the serial line and accepted sockets; closed numbers
    // are not reused.
    int nextConnection = 1;
    std::string readBuffer;
    SteadyClock::time_point nextResultTick;
    SteadyClock::time_point nextEventTick;
    // Turn counter handed to DemoCycle, which picks each demo tick's change from it.
    long long demoEvents = 0;
    SerialFaultSwitches serialFaults;
    // The IO thread's copy, so Enqueue takes the mutex only when a new maximum is reached.
    std::size_t largestBacklog = 0;  // published in observed when it grows
    std::thread thread;

    // Does nothing before Start has made the eventfd; afterwards the written 1 keeps the eventfd
    // readable until Turn reads it back, so the result of write is ignored.
    void Wake() const {
        if (!wake.valid()) return;
        const std::uint64_t one = 1;
        [[maybe_unused]] const ssize_t ignored = ::write(wake.get(), &one, sizeof one);
    }

    // The command is queued before the wake, so the woken turn finds it when it swaps the queue.
    void Post(Command command) {
        {
            std::lock_guard lock(mutex);
            commands.push_back(std::move(command));
        }
        Wake();
    }

    void PostIoChange(std::function<std::vector<EventTelegram>(ControllerIo&)> change) {
        Command command{Command::Kind::ChangeIo, {}};
        command.ioChange = std::move(change);
        Post(std::move(command));
    }

    template <typename Change>
    void ChangeSettings(Change change) {
        {
            std::lock_guard lock(mutex);
            change(settings);
        }
        Wake();
    }

    bool MakeWake(std::string* error);
    bool Listen(std::string* error);
    bool OpenSerial(std::string* error);
    void Run();
    void Turn();
    void TakeSerialFaultChanges();  // under mutex
    void Carry(const Command& command, const TraceFaults& traceFaults, SteadyClock::time_point now);
    // Events to every connection that subscribed to them, but the one they came from.
    void Spread(const std::vector<EventTelegram>& events, const Connection* from = nullptr);
    void TickResults(const Settings& current, SteadyClock::time_point now);
    void TickEvents(const Settings& current, SteadyClock::time_point now);
    void Collect(Connection& connection, const Settings& current, SteadyClock::time_point now);
    void DriveLink(Connection& connection, const Settings& current, SteadyClock::time_point now);
    void ApplyLink(Connection& connection, R3964ControllerLink::Output output, const Settings& current,
                   SteadyClock::time_point now);
    void Flush(Connection& connection, bool trickle, SteadyClock::time_point now);
    void Read(Connection& connection, const Settings& current);
    void Deliver(Connection& connection, std::string_view telegram, std::string bytes, const Settings& current);
    void Accept(int listener);
    void Enqueue(Connection& connection, std::string bytes, SteadyClock::time_point due, bool telegram);
    void EnqueueFrame(Connection& connection, std::string text, SteadyClock::time_point due);
    bool Reads(const Connection& connection, const Settings& current) const;
    void CloseFinished();
    int PollTimeout(const Settings& current, SteadyClock::time_point now) const;
};

bool ControllerSimulator::Impl::Listen(std::string* error) {
    auto fail = [&](const std::string& message) {
        if (error != nullptr) *error = message;
        listeners.clear();
        return false;
    };
    in_addr address{};
    if (::inet_pton(AF_INET, config.address.c_str(), &address) != 1 ||
        (ntohl(address.s_addr) >> 24) != 127)
        return fail("the simulator listens on loopback addresses only, not \"" + config.address + "\"");
    if (config.ports.empty()) return fail("no port to listen on");
    // The eventfd is made before binding because every Turn's poll waits on it.
    if (!MakeWake(error)) return false;

    std::vector<int> ports;
    for (const int wanted : config.ports) {
        const std::string where = config.address + ":" + std::to_string(wanted);
        // Non-blocking so Accept can loop until accept4 has nothing more to give.
        UniqueFd listener(::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
        if (!listener.valid()) return fail(ErrnoText("socket"));
        const int on = 1;
        ::setsockopt(listener.get(), SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
        sockaddr_in local{};
        local.sin_family = AF_INET;
        local.sin_addr = address;
        local.sin_port = htons(static_cast<std::uint16_t>(wanted));
        if (::bind(listener.get(), reinterpret_cast<const sockaddr*>(&local), sizeof local) != 0)
            return fail(ErrnoText("cannot bind " + where));
        if (::listen(listener.get(), kListenBacklog) != 0)
            return fail(ErrnoText("cannot listen on " + where));
        socklen_t length = sizeof local;
        ::getsockname(listener.get(), reinterpret_cast<sockaddr*>(&local), &length);
        ports.push_back(ntohs(local.sin_port));
        listeners.push_back(std::move(listener));
    }
    // Published under the mutex because ports() reads from other threads; stopRequested is reset
    // so a restart after Stop runs.
    std::lock_guard lock(mutex);
    boundPorts = std::move(ports);
    stopRequested = false;
    return true;
}

bool ControllerSimulator::Impl::MakeWake(std::string* error) {
    // An eventfd from an earlier Start is kept and reused.
    if (wake.valid()) return true;
    wake = UniqueFd(::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC));
    if (wake.valid()) return true;
    if (error != nullptr) *error = ErrnoText("eventfd");
    return false;
}

// The serial line is one connection from Start to Stop, whoever opens the device.
bool ControllerSimulator::Impl::OpenSerial(std::string* error) {
    if (!MakeWake(error)) return false;
    PseudoTerminal terminal;
    if (!OpenPseudoTerminal(&terminal, error)) return false;
    // A copy, so only this line's controller loses sequence number support.
    SimulatorConfig lineConfig = config;
    lineConfig.sequenceNumberSupport = false;  // serial telegrams are numbered 00
    auto line =
        std::make_unique<Connection>(std::move(terminal.master), nextConnection++, lineConfig, programs, io);
    line->framing = config.serial;
    if (config.serial == SerialFraming::R3964) {
        // The link gets the configured timeout, retries and repeat, and a MID 9999 telegram to use
        // as its keep-alive.
        line->link.emplace(R3964ControllerOptions{milliseconds(config.serialTimeoutMs), config.serialRetries,
                                                  config.serialRepeat,
                                                  BuildTelegram({kKeepAliveMid, 1, false, 0}, "")});
    }
    connections.push_back(std::move(line));
    serialSlave = std::move(terminal.slave);
    std::lock_guard lock(mutex);
    boundPorts.clear();
    serialPath = terminal.path;
    stopRequested = false;
    // The serial line counts as accepted and open from Start on, with no accept of its own.
    ++observed.accepted;
    ++observed.open;
    return true;
}

void ControllerSimulator::Impl::Run() {
    readBuffer.resize(kReadChunk);
    // The first result and event ticks come one interval after the thread starts.
    nextResultTick = SteadyClock::now() + milliseconds(config.resultIntervalMs);
    nextEventTick = SteadyClock::now() + milliseconds(config.eventIntervalMs);
    for (;;) {
        {
            std::lock_guard lock(mutex);
            // Checked between turns; Stop's Wake cuts a waiting poll short so this check comes
            // soon.
            if (stopRequested) break;
        }
        Turn();
    }
    // Connections, listeners and the pseudo-terminal slave are released on the IO thread, which
    // owns them.
    connections.clear();
    listeners.clear();
    serialSlave.Reset();
    std::lock_guard lock(mutex);
    // Reset to 0 because the connections went without CloseFinished counting them down.
    observed.open = 0;
}

// One turn: carry out requests, send what is due, then wait for the sockets,
// the wake-up or the next due time.
void ControllerSimulator::Impl::Turn() {
    Settings current;
    std::vector<Command> taken;
    {
        std::lock_guard lock(mutex);
        // Settings copied and commands swapped out under one lock, so callers can keep posting
        // while the turn runs.
        current = settings;
        taken.swap(commands);
        TakeSerialFaultChanges();
    }
    auto now = SteadyClock::now();
    // Commands are carried out in the order they were posted.
    for (const Command& command : taken) Carry(command, current.faults.traces, now);
    TickResults(current, now);
    TickEvents(current, now);
    // A dead line makes nothing and writes nothing; its link stands still.
    if (!current.deadLine) {
        for (auto& connection : connections) {
            // Silence collects nothing new, but bytes already queued still flush.
            if (!current.silent) Collect(*connection, current, now);
            if (connection->link) DriveLink(*connection, current, now);
            // Flushed after Collect and DriveLink so telegrams due now leave in this same turn.
            Flush(*connection, current.trickle, now);
        }
    }
    // Closed connections go before fds is built, so none is polled.
    CloseFinished();

    std::vector<pollfd> fds;
    // The wake at index 0, listeners next, then connections in vector order; the reading loop
    // below relies on this order.
    fds.push_back({wake.get(), POLLIN, 0});
    for (const UniqueFd& listener : listeners) fds.push_back({listener.get(), POLLIN, 0});
    int heldBack = 0;
    for (const auto& connection : connections) {
        short events = 0;
        if (Reads(*connection, current))
            events |= POLLIN;
        else
            ++heldBack;
        // Only a write that would have blocked waits for the socket.
        if (!current.deadLine && !connection->out.empty() && connection->out.front().due <= now) events |= POLLOUT;
        // A connection with no events still gets an entry so the indexes stay aligned; poll still
        // reports its hang-up or error.
        fds.push_back({connection->fd.get(), events, 0});
    }
    {
        std::lock_guard lock(mutex);
        observed.heldBack = heldBack;
    }
    // A failed poll, e.g. interrupted by a signal, ends the turn; the next turn starts over.
    if (::poll(fds.data(), fds.size(), PollTimeout(current, now)) < 0) return;

    if (fds[0].revents & POLLIN) {
        std::uint64_t count = 0;
        // Reading resets the eventfd counter, so the next poll blocks again.
        [[maybe_unused]] const ssize_t ignored = ::read(wake.get(), &count, sizeof count);
    }
    std::size_t index = 1;
    for (const UniqueFd& listener : listeners) {
        if (fds[index++].revents & POLLIN) Accept(listener.get());
    }
    // A fault switched, or a request made, while poll waited applies to the telegrams read now.
    {
        std::lock_guard lock(mutex);
        current = settings;
        taken.clear();
        taken.swap(commands);
        TakeSerialFaultChanges();
    }
    now = SteadyClock::now();
    for (const Command& command : taken) Carry(command, current.faults.traces, now);
    // Connections accepted just now have no entry in fds; they come after the polled ones.
    const std::size_t polled = fds.size() - index;
    for (std::size_t i = 0; i < polled; ++i) {
        const short revents = fds[index + i].revents;
        // connections[i] matches fds[index + i] because nothing is removed between building fds
        // and here; Accept only appends.
        Connection& connection = *connections[i];
        // A line that hung up is read to its end even when held back, or poll
        // would report it again at once.
        if (((revents & POLLIN) && Reads(connection, current)) || (revents & (POLLHUP | POLLERR)))
            Read(connection, current);
    }
    CloseFinished();
}

// A dead line reads on: what it reads is dropped, so its backlog cannot grow by it.
bool ControllerSimulator::Impl::Reads(const Connection& connection, const Settings& current) const {
    // Stopping reading wins over a dead line.
    if (current.stopReading) return false;
    // Below the limit only, e.g. with a limit of 1000 and 1200 bytes queued nothing is read until
    // Flush brings the backlog under 1000.
    return current.deadLine || connection.backlog < config.backlogLimit;
}

// Before bytes are read, so that a fault switched before the tester wrote applies to them.
void ControllerSimulator::Impl::TakeSerialFaultChanges() {
    for (const SerialFaultChange& change : serialFaultChanges) {
        // A one-time change arms a single injection; the other kind switches the persistent fault
        // on or off.
        if (change.once)
            serialFaults.Arm(change.fault);
        else
            serialFaults.SetPersistent(change.fault, change.persistent);
    }
    // Cleared so each change is applied only once.
    serialFaultChanges.clear();
}

void ControllerSimulator::Impl::Carry(const Command& command, const TraceFaults& traceFaults,
                                      SteadyClock::time_point now) {
    // The controller's I/O changes once, whatever number of connections see it.
    if (command.kind == Command::Kind::ChangeIo) {
        // Spread without a source reaches every connection.
        Spread(command.ioChange(*io));
        return;
    }
    for (auto& connection : connections) {
        switch (command.kind) {
            case Command::Kind::Raw:
                // Raw bytes go out unframed and are not counted as sent telegrams.
                Enqueue(*connection, command.bytes, now, false);
                break;
            case Command::Kind::RawFrame:
                EnqueueFrame(*connection, command.bytes, now);
                break;
            case Command::Kind::CloseAll:
                // A serial line cannot be closed from this end; the device stays.
                if (!connection->serial()) connection->closed = true;
                break;
            case Command::Kind::CloseMidTelegram: {
                if (connection->serial()) break;
                const std::string keepAlive = BuildTelegram({kKeepAliveMid, 1, false, 0}, "");
                // Half the keep-alive, e.g. 10 bytes of a 21-byte telegram, after which the
                // connection closes once they are written.
                Enqueue(*connection, keepAlive.substr(0, keepAlive.size() / 2), now, false);
                connection->closeWhenSent = true;
                break;
            }
            case Command::Kind::PushResults:
                connection->controller.PushResults(command.count);
                break;
            case Command::Kind::PushEvent:
                connection->controller.PushEvent(command.count, command.revision, command.bytes);
                break;
            case Command::Kind::PushTracePair: connection->controller.PushTracePair(traceFaults); break;
            case Command::Kind::PushMultiSpindle: connection->controller.PushMultiSpindleBurst(command.burst); break;
            case Command::Kind::PushOperation: connection->controller.PushOperation(command.operationFaults); break;
            // Handled above; listed so the switch covers every kind.
            case Command::Kind::ChangeIo: break;
        }
    }
}

void ControllerSimulator::Impl::Spread(const std::vector<EventTelegram>& events, const Connection* from) {
    for (auto& connection : connections) {
        if (connection.get() == from) continue;
        for (const EventTelegram& event : events)
            connection->controller.PushEvent(event.mid, event.revision, event.data);
    }
}

void ControllerSimulator::Impl::TickResults(const Settings& current, SteadyClock::time_point now) {
    // An interval of 0 or below turns the tick off; the next tick is scheduled even when silent,
    // so silence only skips ticks.
    if (config.resultIntervalMs <= 0 || now < nextResultTick) return;
    nextResultTick = now + milliseconds(config.resultIntervalMs);
    if (current.silent || current.deadLine) return;
    for (auto& connection : connections) {
        SimulatedController& controller = connection->controller;
        // A ticked result is added only when none is waiting, so at most one ticked result waits
        // per connection.
        if (controller.subscribed(kResultSubscribeMid) && controller.resultsWaiting() == 0)
            controller.PushResults(1);
    }
}

void ControllerSimulator::Impl::TickEvents(const Settings& current, SteadyClock::time_point now) {
    if (config.eventIntervalMs <= 0 || now < nextEventTick) return;
    nextEventTick = now + milliseconds(config.eventIntervalMs);
    if (current.silent || current.deadLine) return;
    // By turn count, DemoCycle gives either a telegram event or an I/O demo step.
    const DemoTurn turn = DemoCycle(demoEvents++, config.spindles);
    if (const auto* event = std::get_if<EventTelegram>(&turn)) {
        // The tool's pairing moves on: a status request answers where it went.
        if (event->mid == kPairingStatusMid) io->SetPairingStatus(PairingStatusOfData(event->data));
        Spread({*event});
    } else {
        FunctionSubscriptions watched;
        // The union of what any connection watches, so each function flips once whatever number of
        // connections watch it.
        for (const auto& connection : connections) watched.Merge(connection->controller.watchedFunctions());
        Spread(io->Demo(std::get<IoDemoStep>(turn), watched));
    }
    // Every connection also gets a trace pair, a multi-spindle burst and an operation on each
    // event tick.
    for (auto& connection : connections) {
        connection->controller.PushTracePair(current.faults.traces);
        connection->controller.PushMultiSpindleBurst();
        connection->controller.PushOperation();
    }
}

void ControllerSimulator::Impl::Collect(Connection& connection, const Settings& current,
                                        SteadyClock::time_point now) {
    if (connection.closeWhenSent) return;  // nothing may follow the half telegram
    for (Outgoing& outgoing :
         connection.controller.TakeOutgoing(current.faults, std::chrono::system_clock::now())) {
        // Only replies wait for the reply delay; other telegrams are due now, though Enqueue still
        // keeps them behind queued chunks.
        auto due = outgoing.reply ? now + current.replyDelay : now;
        switch (connection.framing) {
            case SerialFraming::None:
                EnqueueFrame(connection, std::move(outgoing.bytes), due);
                break;
            case SerialFraming::Ascii: {
                std::string frame;
                // The noise fault, once taken, goes before this frame only.
                if (serialFaults.Take(SerialFault::NoiseBeforeStx)) frame += kLineNoise;
                frame += FrameControllerAscii(outgoing.bytes);
                Enqueue(connection, std::move(frame), due, true);
                break;
            }
            case SerialFraming::R3964:
                EnqueueFrame(connection, std::move(outgoing.bytes), due);
                break;
        }
    }
}

// A telegram, or any text, in the framing of the connection's line.
void ControllerSimulator::Impl::EnqueueFrame(Connection& connection, std::string text, SteadyClock::time_point due) {
    switch (connection.framing) {
        case SerialFraming::None:
            Enqueue(connection, std::move(text), due, true);
            break;
        case SerialFraming::Ascii:
            Enqueue(connection, FrameControllerAscii(text), due, true);
            break;
        case SerialFraming::R3964:
            // Held in due order like out, so a later telegram never passes a delayed reply.
            if (!connection.forLink.empty()) due = std::max(due, connection.forLink.back().due);
            connection.forLink.push_back({std::move(text), 0, due, true});
            break;
    }
}

void ControllerSimulator::Impl::DriveLink(Connection& connection, const Settings& current,
                                          SteadyClock::time_point now) {
    // Due telegrams go to the link in order; each call's output is applied before the next.
    while (!connection.forLink.empty() && connection.forLink.front().due <= now) {
        std::string telegram = std::move(connection.forLink.front().bytes);
        connection.forLink.pop_front();
        ApplyLink(connection, connection.link->Send(std::move(telegram), serialFaults, now), current, now);
    }
    // Ticked every turn, even with nothing to send, so the link's timeouts and retries fire.
    ApplyLink(connection, connection.link->Tick(serialFaults, now), current, now);
}

void ControllerSimulator::Impl::ApplyLink(Connection& connection, R3964ControllerLink::Output output,
                                          const Settings& current, SteadyClock::time_point now) {
    // Link bytes answer the tester's at once: no reply delay for them.
    if (!output.write.empty()) Enqueue(connection, std::move(output.write), now, false);
    for (std::string& telegram : output.telegrams) {
        const std::string_view text = telegram;
        Deliver(connection, text, telegram, current);
    }
    std::lock_guard lock(mutex);
    // delivered counts telegrams the link finished; the link's stats are copied whole.
    observed.sent += static_cast<std::uint64_t>(output.delivered);
    observed.serial = connection.link->stats();
}

void ControllerSimulator::Impl::Enqueue(Connection& connection, std::string bytes,
                                        SteadyClock::time_point due, bool telegram) {
    // Never ahead of what is queued already: the line keeps its order.
    if (!connection.out.empty()) due = std::max(due, connection.out.back().due);
    connection.backlog += bytes.size();
    connection.out.push_back({std::move(bytes), 0, due, telegram});
    // The mutex is taken only when a new maximum is reached.
    if (connection.backlog <= largestBacklog) return;
    largestBacklog = connection.backlog;
    std::lock_guard lock(mutex);
    observed.largestBacklog = largestBacklog;
}

void ControllerSimulator::Impl::Flush(Connection& connection, bool trickle, SteadyClock::time_point now) {
    std::uint64_t completed = 0;
    while (!connection.closed && !connection.out.empty()) {
        Chunk& head = connection.out.front();
        if (head.due > now) break;
        // Trickle writes one byte per turn and then pushes the head at least kTrickleGap later;
        // otherwise the whole rest of the head is offered.
        const std::size_t size = trickle ? 1 : head.bytes.size() - head.written;
        const char* data = head.bytes.data() + head.written;
        // With recordWrites the time is taken at each write rather than at the turn's start.
        const auto issued = config.recordWrites ? SteadyClock::now() : now;
        const ssize_t written = connection.serial() ? ::write(connection.fd.get(), data, size)
                                                    : ::send(connection.fd.get(), data, size, MSG_NOSIGNAL);
        if (written < 0) {
            // A retryable error leaves the chunk in place; POLLOUT then waits for the socket.
            if (!Retryable(errno)) connection.closed = true;
            break;
        }
        head.written += static_cast<std::size_t>(written);
        connection.backlog -= static_cast<std::size_t>(written);
        // After a partial write the chunk stays at the head with written advanced.
        if (head.written == head.bytes.size()) {
            if (head.telegram) ++completed;
            if (config.recordWrites) {
                std::lock_guard lock(mutex);
                Keep(observed.writes, LineWrite{connection.number, issued, std::move(head.bytes)});
            }
            connection.out.pop_front();
        }
        if (trickle) {
            if (!connection.out.empty())
                connection.out.front().due = std::max(connection.out.front().due, now + kTrickleGap);
            break;
        }
    }
    // A half telegram fully written closes the connection.
    if (connection.out.empty() && connection.closeWhenSent) connection.closed = true;
    if (completed > 0) {
        std::lock_guard lock(mutex);
        observed.sent += completed;
    }
}

void ControllerSimulator::Impl::Read(Connection& connection, const Settings& current) {
    if (connection.closed) return;
    const int fd = connection.fd.get();
    const ssize_t got = connection.serial() ? ::read(fd, readBuffer.data(), readBuffer.size())
                                            : ::recv(fd, readBuffer.data(), readBuffer.size(), 0);
    // Nothing to read now is no error; 0 is end of file and closes the connection, like any other
    // failure.
    if (got < 0 && Retryable(errno)) return;
    if (got <= 0) {
        connection.closed = true;
        return;
    }
    {
        std::lock_guard lock(mutex);
        observed.bytesRead += static_cast<std::uint64_t>(got);
    }
    // On a dead line the bytes are counted as read but dropped.
    if (current.deadLine) {
        // Whatever was cut of a telegram before went with the line.
        connection.cutter = TcpCutter();
        connection.deframer = AsciiDeframer();
        return;
    }
    const std::string_view bytes(readBuffer.data(), static_cast<std::size_t>(got));
    switch (connection.framing) {
        case SerialFraming::None:
            connection.cutter.Feed(bytes);
            // Each complete telegram: the controller gets the text part, while the record keeps
            // text and binary part joined.
            while (const auto cut = connection.cutter.NextView()) {
                std::string whole(cut->text);
                whole += cut->binary;
                Deliver(connection, cut->text, std::move(whole), current);
            }
            break;
        case SerialFraming::Ascii:
            connection.deframer.Feed(bytes);
            while (auto frame = connection.deframer.Next()) {
                // STX, the telegram with its NUL, ETX.
                const std::string_view telegram = std::string_view(*frame).substr(1, frame->size() - 2);
                Deliver(connection, telegram, std::string(telegram), current);
            }
            break;
        case SerialFraming::R3964: {
            // A fresh time, since the read may come well after the turn began.
            const auto now = SteadyClock::now();
            ApplyLink(connection, connection.link->Receive(bytes, serialFaults, now), current, now);
            break;
        }
    }
}

void ControllerSimulator::Impl::Deliver(Connection& connection, std::string_view telegram, std::string bytes,
                                        const Settings& current) {
    ReceiveReport report;
    if (current.silent) {
        // A silent controller answers nothing; only the header is parsed for the record.
        report.header = ParseHeader(telegram, true);
    } else {
        report = connection.controller.Receive(telegram, current.faults, std::chrono::system_clock::now());
    }
    // Events this telegram causes go to the other connections, not back to the sender.
    Spread(report.events, &connection);
    ReceivedTelegram record;
    record.connection = connection.number;
    record.mid = report.header.mid;
    record.revision = report.header.revision;
    record.noAck = report.header.noAck;
    record.sequence = report.header.sequence;
    record.bytes = std::move(bytes);
    record.at = SteadyClock::now();
    std::lock_guard lock(mutex);
    ++observed.counts[record.mid];
    Keep(observed.received, std::move(record));
    if (report.sequenceError) ++observed.sequenceErrors;
    observed.resultsAcknowledged += report.resultsAcknowledged;
    if (report.multiSpindleAnswer) Keep(observed.multiSpindleAnswers, std::move(*report.multiSpindleAnswer));
}

void ControllerSimulator::Impl::Accept(int listener) {
    for (;;) {
        // Loops until accept4 fails, taking every pending connection on the non-blocking listener.
        UniqueFd socket(::accept4(listener, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC));
        if (!socket.valid()) return;
        const int on = 1;
        ::setsockopt(socket.get(), IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
        connections.push_back(
            std::make_unique<Connection>(std::move(socket), nextConnection++, config, programs, io));
        std::lock_guard lock(mutex);
        ++observed.accepted;
        ++observed.open;
    }
}

void ControllerSimulator::Impl::CloseFinished() {
    // Closed connections are removed and open falls by their count.
    const auto removed = std::erase_if(connections, [](const auto& c) { return c->closed; });
    if (removed == 0) return;
    std::lock_guard lock(mutex);
    observed.open -= static_cast<int>(removed);
}

int ControllerSimulator::Impl::PollTimeout(const Settings& current, SteadyClock::time_point now) const {
    std::optional<SteadyClock::time_point> next;
    auto consider = [&](SteadyClock::time_point at) {
        // Keeps the earliest due time of all considered.
        if (!next || at < *next) next = at;
    };
    if (config.resultIntervalMs > 0) consider(nextResultTick);
    if (config.eventIntervalMs > 0) consider(nextEventTick);
    // On a dead line what waits, waits for the line.
    for (const auto& connection : connections) {
        // On a dead line only the two ticks count.
        if (current.deadLine) break;
        if (!connection->out.empty() && connection->out.front().due > now)
            consider(connection->out.front().due);
        if (!connection->forLink.empty()) consider(connection->forLink.front().due);
        if (connection->link) {
            if (const auto due = connection->link->deadline()) consider(*due);
        }
    }
    // With nothing due, poll waits for a socket or the wake.
    if (!next) return -1;
    const auto wait = std::chrono::ceil<milliseconds>(*next - now).count();
    // Rounded up so poll does not return just before the due time, e.g. 2.3 ms ahead gives 3, and
    // clamped to 0..60000 ms.
    return static_cast<int>(std::clamp<long long>(wait, 0, 60'000));
}

ControllerSimulator::ControllerSimulator(SimulatorConfig config)
    : impl_(std::make_unique<Impl>(std::move(config))) {}

// Stopping here means the thread never outlives Impl.
ControllerSimulator::~ControllerSimulator() { Stop(); }

bool ControllerSimulator::Start(std::string* error) {
    // A second Start while running is refused.
    if (impl_->thread.joinable()) {
        if (error != nullptr) *error = "the simulator is running already";
        return false;
    }
    const bool ready =
        impl_->config.serial == SerialFraming::None ? impl_->Listen(error) : impl_->OpenSerial(error);
    if (!ready) return false;
    // The raw pointer stays valid because Stop joins the thread before impl_ is destroyed.
    impl_->thread = std::thread([impl = impl_.get()] { impl->Run(); });
    return true;
}

void ControllerSimulator::Stop() {
    // Not running: nothing to stop.
    if (!impl_->thread.joinable()) return;
    {
        std::lock_guard lock(impl_->mutex);
        impl_->stopRequested = true;
    }
    // The wake makes a waiting poll return so Run sees the flag.
    impl_->Wake();
    impl_->thread.join();
}

std::vector<int> ControllerSimulator::ports() const {
    std::lock_guard lock(impl_->mutex);
    return impl_->boundPorts;
}

int ControllerSimulator::port() const {
    std::lock_guard lock(impl_->mutex);
    // 0 when nothing is bound, as on a serial line.
    return impl_->boundPorts.empty() ? 0 : impl_->boundPorts.front();
}

std::string ControllerSimulator::serialDevice() const {
    std::lock_guard lock(impl_->mutex);
    return impl_->serialPath;
}

void ControllerSimulator::SetSilent(bool silent) {
    impl_->ChangeSettings([silent](Impl::Settings& s) { s.silent = silent; });
}

void ControllerSimulator::SetDeadLine(bool dead) {
    impl_->ChangeSettings([dead](Impl::Settings& s) { s.deadLine = dead; });
}

void ControllerSimulator::SetStopReading(bool stop) {
    impl_->ChangeSettings([stop](Impl::Settings& s) { s.stopReading = stop; });
}

void ControllerSimulator::SetReplyDelay(std::chrono::milliseconds delay) {
    // A negative delay counts as 0.
    impl_->ChangeSettings([delay](Impl::Settings& s) { s.replyDelay = std::max(delay, milliseconds(0)); });
}

void ControllerSimulator::SetTrickle(bool trickle) {
    impl_->ChangeSettings([trickle](Impl::Settings& s) { s.trickle = trickle; });
}

void ControllerSimulator::SetWrongSequenceNumbers(bool wrong) {
    impl_->ChangeSettings([wrong](Impl::Settings& s) { s.faults.wrongSequenceNumbers = wrong; });
}

void ControllerSimulator::RefuseMid(int mid, int errorCode) {
    impl_->ChangeSettings([=](Impl::Settings& s) { s.faults.refusals[mid] = errorCode; });
}

void ControllerSimulator::SetTraceFaults(TraceFaults faults) {
    impl_->ChangeSettings([faults](Impl::Settings& s) { s.faults.traces = faults; });
}

void ControllerSimulator::ClearRefusals() {
    impl_->ChangeSettings([](Impl::Settings& s) { s.faults.refusals.clear(); });
}

void ControllerSimulator::SendRaw(const std::string& bytes) {
    impl_->Post({Impl::Command::Kind::Raw, bytes, 0});
}

void ControllerSimulator::SendRawFrame(const std::string& text) {
    impl_->Post({Impl::Command::Kind::RawFrame, text, 0});
}

void ControllerSimulator::CloseConnections() { impl_->Post({Impl::Command::Kind::CloseAll, {}, 0}); }

void ControllerSimulator::CloseMidTelegram() {
    impl_->Post({Impl::Command::Kind::CloseMidTelegram, {}, 0});
}

void ControllerSimulator::InjectSerialFault(SerialFault fault) {
    {
        std::lock_guard lock(impl_->mutex);
        impl_->serialFaultChanges.push_back({fault, true, false});
    }
    impl_->Wake();
}

void ControllerSimulator::SetSerialFault(SerialFault fault, bool persistent) {
    {
        std::lock_guard lock(impl_->mutex);
        impl_->serialFaultChanges.push_back({fault, false, persistent});
    }
    impl_->Wake();
}

void ControllerSimulator::PushResults(int count) {
    // A count of 0 or less posts nothing.
    if (count > 0) impl_->Post({Impl::Command::Kind::PushResults, {}, count});
}

void ControllerSimulator::PushEvent(int mid, int revision, const std::string& data) {
    // The count field carries the event's MID, bytes its data field.
    impl_->Post({Impl::Command::Kind::PushEvent, data, mid, revision});
}

void ControllerSimulator::PushTracePair() { impl_->Post({Impl::Command::Kind::PushTracePair, {}}); }

void ControllerSimulator::PushMultiSpindleBurst(const MultiSpindleBurst& burst) {
    Impl::Command command{Impl::Command::Kind::PushMultiSpindle, {}};
    command.burst = burst;
    impl_->Post(std::move(command));
}

void ControllerSimulator::PushOperation(const OperationFaults& faults) {
    Impl::Command command{Impl::Command::Kind::PushOperation, {}};
    command.operationFaults = faults;
    impl_->Post(std::move(command));
}

void ControllerSimulator::SetRelayFunction(int function, bool on) {
    impl_->PostIoChange([=](ControllerIo& io) {
        return std::vector{io.SetFunction(FunctionKind::Relay, function, on)};
    });
}

void ControllerSimulator::SetDiginFunction(int function, bool on) {
    impl_->PostIoChange([=](ControllerIo& io) {
        return std::vector{io.SetFunction(FunctionKind::Digin, function, on)};
    });
}

void ControllerSimulator::SetExternalInputs(const std::array<bool, 8>& inputs) {
    impl_->PostIoChange([=](ControllerIo& io) { return std::vector{io.SetExternalInputs(inputs)}; });
}

void ControllerSimulator::PushSelectorSockets(int sockets) {
    impl_->PostIoChange([=](ControllerIo& io) { return std::vector{io.SetSelectorSockets(sockets)}; });
}

void ControllerSimulator::SetLockedAtBatchDone(bool locked) {
    impl_->PostIoChange([=](ControllerIo& io) { return std::vector{io.SetLockedAtBatchDone(locked)}; });
}

void ControllerSimulator::PushLineControlDone() {
    impl_->PostIoChange([](ControllerIo&) { return std::vector{ControllerIo::LineControlDone()}; });
}

// No event goes out; only later device requests see the change.
void ControllerSimulator::SetIoDeviceConnected(int device, bool connected) {
    impl_->PostIoChange([=](ControllerIo& io) {
        io.SetDeviceConnected(device, connected);
        return std::vector<EventTelegram>{};
    });
}

std::vector<ReceivedTelegram> ControllerSimulator::received() const {
    std::lock_guard lock(impl_->mutex);
    // Copies out, so the caller holds nothing into shared state.
    return {impl_->observed.received.begin(), impl_->observed.received.end()};
}

int ControllerSimulator::receivedCount(int mid) const {
    std::lock_guard lock(impl_->mutex);
    const auto found = impl_->observed.counts.find(mid);
    return found == impl_->observed.counts.end() ? 0 : found->second;
}

int ControllerSimulator::acceptedConnections() const {
    std::lock_guard lock(impl_->mutex);
    return impl_->observed.accepted;
}

int ControllerSimulator::openConnections() const {
    std::lock_guard lock(impl_->mutex);
    return impl_->observed.open;
}

int ControllerSimulator::sequenceErrors() const {
    std::lock_guard lock(impl_->mutex);
    return impl_->observed.sequenceErrors;
}

int ControllerSimulator::resultsAcknowledged() const {
    std::lock_guard lock(impl_->mutex);
    return impl_->observed.resultsAcknowledged;
}

std::vector<MultiSpindleAnswer> ControllerSimulator::multiSpindleAnswers() const {
    std::lock_guard lock(impl_->mutex);
    return {impl_->observed.multiSpindleAnswers.begin(), impl_->observed.multiSpindleAnswers.end()};
}

std::uint64_t ControllerSimulator::telegramsSent() const {
    std::lock_guard lock(impl_->mutex);
    return impl_->observed.sent;
}

std::vector<LineWrite> ControllerSimulator::writes() const {
    std::lock_guard lock(impl_->mutex);
    return {impl_->observed.writes.begin(), impl_->observed.writes.end()};
}

SerialLinkStats ControllerSimulator::serialStats() const {
    std::lock_guard lock(impl_->mutex);
    return impl_->observed.serial;
}

std::uint64_t ControllerSimulator::bytesRead() const {
    std::lock_guard lock(impl_->mutex);
    return impl_->observed.bytesRead;
}

std::size_t ControllerSimulator::largestBacklog() const {
    std::lock_guard lock(impl_->mutex);
    return impl_->observed.largestBacklog;
}

int ControllerSimulator::heldBackConnections() const {
    std::lock_guard lock(impl_->mutex);
    return impl_->observed.heldBack;
}

}  // namespace vantrel::sim
