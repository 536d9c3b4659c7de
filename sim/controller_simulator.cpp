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
#include <mutex>
#include <optional>
#include <thread>
#include <utility>

#include "protocol/telegram.h"
#include "sim/simulated_controller.h"
#include "sim/unique_fd.h"
#include "transport/tcp_cutter.h"

namespace vantrel::sim {
namespace {

using SteadyClock = std::chrono::steady_clock;
using std::chrono::milliseconds;

constexpr std::size_t kReadChunk = 64 * 1024;
constexpr int kListenBacklog = 16;
constexpr int kResultSubscribeMid = 60;
constexpr int kKeepAliveMid = 9999;
// Between two trickled bytes, so that a reader sees them one by one.
constexpr milliseconds kTrickleGap{1};

struct Chunk {
    std::string bytes;
    std::size_t written = 0;
    SteadyClock::time_point due;
    bool telegram = true;  // counted as a sent telegram once written whole
};

struct Connection {
    Connection(UniqueFd socket, int id, const SimulatorConfig& config)
        : fd(std::move(socket)), number(id), controller(config) {}

    UniqueFd fd;
    int number;
    SimulatedController controller;
    TcpCutter cutter;
    std::deque<Chunk> out;
    bool closeWhenSent = false;
    bool closed = false;
};

std::string ErrnoText(const std::string& what) { return what + ": " + std::strerror(errno); }

bool Retryable(int error) { return error == EAGAIN || error == EWOULDBLOCK || error == EINTR; }

}  // namespace

struct ControllerSimulator::Impl {
    explicit Impl(SimulatorConfig c) : config(std::move(c)) {}

    struct Settings {
        bool silent = false;
        milliseconds replyDelay{0};
        bool trickle = false;
        ControllerFaults faults;
    };

    // Requests from the caller, carried out by the IO thread in the order made.
    struct Command {
        enum class Kind { Raw, CloseAll, CloseMidTelegram, PushResults } kind;
        std::string bytes;
        int count = 0;
    };

    struct Observed {
        std::vector<ReceivedTelegram> received;
        std::map<int, int> counts;
        int accepted = 0;
        int open = 0;
        int sequenceErrors = 0;
        int resultsAcknowledged = 0;
        std::uint64_t sent = 0;
    };

    const SimulatorConfig config;

    // Shared with the callers' threads, under `mutex`.
    mutable std::mutex mutex;
    Settings settings;
    std::vector<Command> commands;
    bool stopRequested = false;
    Observed observed;
    std::vector<int> boundPorts;

    // Created by Start, read by every thread, closed with the simulator.
    UniqueFd wake;

    // The IO thread's own while it runs.
    std::vector<UniqueFd> listeners;
    std::vector<std::unique_ptr<Connection>> connections;
    int nextConnection = 1;
    std::string readBuffer;
    SteadyClock::time_point nextResultTick;
    std::thread thread;

    void Wake() const {
        if (!wake.valid()) return;
        const std::uint64_t one = 1;
        [[maybe_unused]] const ssize_t ignored = ::write(wake.get(), &one, sizeof one);
    }

    void Post(Command command) {
        {
            std::lock_guard lock(mutex);
            commands.push_back(std::move(command));
        }
        Wake();
    }

    template <typename Change>
    void ChangeSettings(Change change) {
        {
            std::lock_guard lock(mutex);
            change(settings);
        }
        Wake();
    }

    bool Listen(std::string* error);
    void Run();
    void Turn();
    void Carry(const Command& command, SteadyClock::time_point now);
    void TickResults(const Settings& current, SteadyClock::time_point now);
    void Collect(Connection& connection, const Settings& current, SteadyClock::time_point now);
    void Flush(Connection& connection, bool trickle, SteadyClock::time_point now);
    void Read(Connection& connection, const Settings& current);
    void Accept(int listener);
    void Enqueue(Connection& connection, std::string bytes, SteadyClock::time_point due, bool telegram);
    void CloseFinished();
    int PollTimeout(SteadyClock::time_point now) const;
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
    if (!wake.valid()) {
        wake = UniqueFd(::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC));
        if (!wake.valid()) return fail(ErrnoText("eventfd"));
    }

    std::vector<int> ports;
    for (const int wanted : config.ports) {
        const std::string where = config.address + ":" + std::to_string(wanted);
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
    std::lock_guard lock(mutex);
    boundPorts = std::move(ports);
    stopRequested = false;
    return true;
}

void ControllerSimulator::Impl::Run() {
    readBuffer.resize(kReadChunk);
    nextResultTick = SteadyClock::now() + milliseconds(config.resultIntervalMs);
    for (;;) {
        {
            std::lock_guard lock(mutex);
            if (stopRequested) break;
        }
        Turn();
    }
    connections.clear();
    listeners.clear();
    std::lock_guard lock(mutex);
    observed.open = 0;
}

// One turn: carry out requests, send what is due, then wait for the sockets,
// the wake-up or the next due time.
void ControllerSimulator::Impl::Turn() {
    Settings current;
    std::vector<Command> taken;
    {
        std::lock_guard lock(mutex);
        current = settings;
        taken.swap(commands);
    }
    auto now = SteadyClock::now();
    for (const Command& command : taken) Carry(command, now);
    TickResults(current, now);
    for (auto& connection : connections) {
        if (!current.silent) Collect(*connection, current, now);
        Flush(*connection, current.trickle, now);
    }
    CloseFinished();

    std::vector<pollfd> fds;
    fds.push_back({wake.get(), POLLIN, 0});
    for (const UniqueFd& listener : listeners) fds.push_back({listener.get(), POLLIN, 0});
    for (const auto& connection : connections) {
        short events = POLLIN;
        // Only a write that would have blocked waits for the socket.
        if (!connection->out.empty() && connection->out.front().due <= now) events |= POLLOUT;
        fds.push_back({connection->fd.get(), events, 0});
    }
    if (::poll(fds.data(), fds.size(), PollTimeout(now)) < 0) return;

    if (fds[0].revents & POLLIN) {
        std::uint64_t count = 0;
        [[maybe_unused]] const ssize_t ignored = ::read(wake.get(), &count, sizeof count);
    }
    std::size_t index = 1;
    for (const UniqueFd& listener : listeners) {
        if (fds[index++].revents & POLLIN) Accept(listener.get());
    }
    // A fault switched while poll waited applies to the telegrams read now.
    {
        std::lock_guard lock(mutex);
        current = settings;
    }
    // Connections accepted just now have no entry in fds; they come after the polled ones.
    const std::size_t polled = fds.size() - index;
    for (std::size_t i = 0; i < polled; ++i) {
        const short revents = fds[index + i].revents;
        Connection& connection = *connections[i];
        if (revents & (POLLIN | POLLHUP | POLLERR)) Read(connection, current);
    }
    CloseFinished();
}

void ControllerSimulator::Impl::Carry(const Command& command, SteadyClock::time_point now) {
    for (auto& connection : connections) {
        switch (command.kind) {
            case Command::Kind::Raw:
                Enqueue(*connection, command.bytes, now, false);
                break;
            case Command::Kind::CloseAll:
                connection->closed = true;
                break;
            case Command::Kind::CloseMidTelegram: {
                const std::string keepAlive = BuildTelegram({kKeepAliveMid, 1, false, 0}, "");
                Enqueue(*connection, keepAlive.substr(0, keepAlive.size() / 2), now, false);
                connection->closeWhenSent = true;
                break;
            }
            case Command::Kind::PushResults:
                connection->controller.PushResults(command.count);
                break;
        }
    }
}

void ControllerSimulator::Impl::TickResults(const Settings& current, SteadyClock::time_point now) {
    if (config.resultIntervalMs <= 0 || now < nextResultTick) return;
    nextResultTick = now + milliseconds(config.resultIntervalMs);
    if (current.silent) return;
    for (auto& connection : connections) {
        SimulatedController& controller = connection->controller;
        if (controller.subscribed(kResultSubscribeMid) && controller.resultsWaiting() == 0)
            controller.PushResults(1);
    }
}

void ControllerSimulator::Impl::Collect(Connection& connection, const Settings& current,
                                        SteadyClock::time_point now) {
    if (connection.closeWhenSent) return;  // nothing may follow the half telegram
    for (Outgoing& outgoing :
         connection.controller.TakeOutgoing(current.faults, std::chrono::system_clock::now())) {
        const auto due = outgoing.reply ? now + current.replyDelay : now;
        Enqueue(connection, std::move(outgoing.bytes), due, true);
    }
}

void ControllerSimulator::Impl::Enqueue(Connection& connection, std::string bytes,
                                        SteadyClock::time_point due, bool telegram) {
    // Never ahead of what is queued already: the line keeps its order.
    if (!connection.out.empty()) due = std::max(due, connection.out.back().due);
    connection.out.push_back({std::move(bytes), 0, due, telegram});
}

void ControllerSimulator::Impl::Flush(Connection& connection, bool trickle, SteadyClock::time_point now) {
    std::uint64_t completed = 0;
    while (!connection.closed && !connection.out.empty()) {
        Chunk& head = connection.out.front();
        if (head.due > now) break;
        const std::size_t size = trickle ? 1 : head.bytes.size() - head.written;
        const ssize_t written =
            ::send(connection.fd.get(), head.bytes.data() + head.written, size, MSG_NOSIGNAL);
        if (written < 0) {
            if (!Retryable(errno)) connection.closed = true;
            break;
        }
        head.written += static_cast<std::size_t>(written);
        if (head.written == head.bytes.size()) {
            if (head.telegram) ++completed;
            connection.out.pop_front();
        }
        if (trickle) {
            if (!connection.out.empty())
                connection.out.front().due = std::max(connection.out.front().due, now + kTrickleGap);
            break;
        }
    }
    if (connection.out.empty() && connection.closeWhenSent) connection.closed = true;
    if (completed > 0) {
        std::lock_guard lock(mutex);
        observed.sent += completed;
    }
}

void ControllerSimulator::Impl::Read(Connection& connection, const Settings& current) {
    if (connection.closed) return;
    const ssize_t got = ::recv(connection.fd.get(), readBuffer.data(), readBuffer.size(), 0);
    if (got < 0 && Retryable(errno)) return;
    if (got <= 0) {
        connection.closed = true;
        return;
    }
    connection.cutter.Feed(std::string_view(readBuffer.data(), static_cast<std::size_t>(got)));
    while (auto cut = connection.cutter.Next()) {
        ReceiveReport report;
        if (current.silent) {
            report.header = ParseHeader(cut->text, true);
        } else {
            report = connection.controller.Receive(cut->text, current.faults,
                                                   std::chrono::system_clock::now());
        }
        ReceivedTelegram record;
        record.connection = connection.number;
        record.mid = report.header.mid;
        record.revision = report.header.revision;
        record.noAck = report.header.noAck;
        record.sequence = report.header.sequence;
        record.bytes = cut->text + cut->binary;
        record.at = SteadyClock::now();
        std::lock_guard lock(mutex);
        ++observed.counts[record.mid];
        observed.received.push_back(std::move(record));
        if (report.sequenceError) ++observed.sequenceErrors;
        observed.resultsAcknowledged += report.resultsAcknowledged;
    }
}

void ControllerSimulator::Impl::Accept(int listener) {
    for (;;) {
        UniqueFd socket(::accept4(listener, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC));
        if (!socket.valid()) return;
        const int on = 1;
        ::setsockopt(socket.get(), IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
        connections.push_back(std::make_unique<Connection>(std::move(socket), nextConnection++, config));
        std::lock_guard lock(mutex);
        ++observed.accepted;
        ++observed.open;
    }
}

void ControllerSimulator::Impl::CloseFinished() {
    const auto removed = std::erase_if(connections, [](const auto& c) { return c->closed; });
    if (removed == 0) return;
    std::lock_guard lock(mutex);
    observed.open -= static_cast<int>(removed);
}

int ControllerSimulator::Impl::PollTimeout(SteadyClock::time_point now) const {
    std::optional<SteadyClock::time_point> next;
    auto consider = [&](SteadyClock::time_point at) {
        if (!next || at < *next) next = at;
    };
    if (config.resultIntervalMs > 0) consider(nextResultTick);
    for (const auto& connection : connections)
        if (!connection->out.empty() && connection->out.front().due > now)
            consider(connection->out.front().due);
    if (!next) return -1;
    const auto wait = std::chrono::ceil<milliseconds>(*next - now).count();
    return static_cast<int>(std::clamp<long long>(wait, 0, 60'000));
}

ControllerSimulator::ControllerSimulator(SimulatorConfig config)
    : impl_(std::make_unique<Impl>(std::move(config))) {}

ControllerSimulator::~ControllerSimulator() { Stop(); }

bool ControllerSimulator::Start(std::string* error) {
    if (impl_->thread.joinable()) {
        if (error != nullptr) *error = "the simulator is running already";
        return false;
    }
    if (!impl_->Listen(error)) return false;
    impl_->thread = std::thread([impl = impl_.get()] { impl->Run(); });
    return true;
}

void ControllerSimulator::Stop() {
    if (!impl_->thread.joinable()) return;
    {
        std::lock_guard lock(impl_->mutex);
        impl_->stopRequested = true;
    }
    impl_->Wake();
    impl_->thread.join();
}

std::vector<int> ControllerSimulator::ports() const {
    std::lock_guard lock(impl_->mutex);
    return impl_->boundPorts;
}

int ControllerSimulator::port() const {
    std::lock_guard lock(impl_->mutex);
    return impl_->boundPorts.empty() ? 0 : impl_->boundPorts.front();
}

void ControllerSimulator::SetSilent(bool silent) {
    impl_->ChangeSettings([silent](Impl::Settings& s) { s.silent = silent; });
}

void ControllerSimulator::SetReplyDelay(std::chrono::milliseconds delay) {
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

void ControllerSimulator::ClearRefusals() {
    impl_->ChangeSettings([](Impl::Settings& s) { s.faults.refusals.clear(); });
}

void ControllerSimulator::SendRaw(const std::string& bytes) {
    impl_->Post({Impl::Command::Kind::Raw, bytes, 0});
}

void ControllerSimulator::CloseConnections() { impl_->Post({Impl::Command::Kind::CloseAll, {}, 0}); }

void ControllerSimulator::CloseMidTelegram() {
    impl_->Post({Impl::Command::Kind::CloseMidTelegram, {}, 0});
}

void ControllerSimulator::PushResults(int count) {
    if (count > 0) impl_->Post({Impl::Command::Kind::PushResults, {}, count});
}

std::vector<ReceivedTelegram> ControllerSimulator::received() const {
    std::lock_guard lock(impl_->mutex);
    return impl_->observed.received;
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

std::uint64_t ControllerSimulator::telegramsSent() const {
    std::lock_guard lock(impl_->mutex);
    return impl_->observed.sent;
}

}  // namespace vantrel::sim
