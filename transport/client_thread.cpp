#include "transport/client_thread.h"

#include <cerrno>
#include <sys/socket.h>

#include "protocol/mid_names.h"
#include "transport/tcp_cutter.h"

namespace vantrel {
namespace {

constexpr std::size_t kReadChunk = 64 * 1024;
constexpr int kCommStartAckMid = 2;

bool StopsLinkTimeoutOnly(int mid) { return mid == 9997 || mid == 9998 || mid == 4 || mid == 5; }

}  // namespace

clientThread::clientThread(SessionWindow& window, ConnectionParameters parameters)
    : commThread(window, std::move(parameters)),
      linkAckTimeout_(parameters_.linkAckTimeout),
      messageRetries_(parameters_.messageRetries),
      keepAliveTime_(parameters_.keepAliveTime) {}

clientThread::~clientThread() {
    Terminate();
    {
        // What the engine gathered goes out before the line closes, as far as the
        // line takes it at once, and nothing is shown as sent after it. An engine
        // caught in a send holds the lock: the shutdown below breaks that off.
        std::unique_lock lock(transmitMutex_, std::try_to_lock);
        if (lock.owns_lock()) {
            FlushLocked(false);
            lineOpen_.store(false);
        }
        if (const int fd = socketFd_.load(); fd >= 0) ::shutdown(fd, SHUT_RDWR);
    }
    Join();
}

void clientThread::Start() {
    thread_ = std::thread([this] { Execute(); });
}

void clientThread::Join() {
    if (thread_.joinable() && thread_.get_id() != std::this_thread::get_id()) thread_.join();
}

void clientThread::Wake() { wake_.Signal(); }

void clientThread::Pause(int milliseconds) {
    FlushGathered();
    WaitForFd(-1, false, wake_, milliseconds);
}

void clientThread::SetLinkParameters(int keepAliveTime, int linkAckTimeout, int retransmissions) {
    std::lock_guard lock(transmitMutex_);
    keepAliveTime_ = keepAliveTime;
    linkAckTimeout_ = linkAckTimeout;
    messageRetries_ = retransmissions;
}

RoleTexts clientThread::BuildRoleTexts(bool colonForm) const {
    const std::string& host = parameters_.host;
    const int port = parameters_.portOrKind;
    if (port == kClassicPort || port == kActorPort) {
        return {"Connected to " + host + ":4546 Actor Client", "Connected to " + host + ":4545 Viewer Client",
                "Connected to " + host + ":4545 Classic Client"};
    }
    // Opening writes a blank between address and port, closing a colon.
    const std::string at = host + (colonForm ? ":" : " ") + std::to_string(port);
    return {"Connected to " + at + " Actor Client", "Connected to " + at + " Viewer Client",
            "Connected to " + at + " Classic Client"};
}

void clientThread::Execute() {
    engineThreadId_.store(std::this_thread::get_id());
    if (Open()) {
        SendCommStart(parameters_.startRevision, false);
        ReceiveLoop();
    }
    {
        std::lock_guard lock(transmitMutex_);
        lineOpen_.store(false);
        socketFd_.store(-1);
        socket_.Reset();
        outgoing_.clear();
        outgoingShown_ = 0;
    }
    window_.EngineTerminated();
}

bool clientThread::Open() {
    window_.ShowStatus(kConnectionPanel, "Connecting " + parameters_.host);
    connectInProgress_.store(true);
    std::string error;
    socket_ = ConnectTcp(parameters_.host, parameters_.portOrKind, wake_, &error);
    if (!socket_.valid()) {
        window_.ShowStatus(kConnectionPanel, "Closed " + parameters_.host);
        window_.ShowClosed(BuildRoleTexts(true), actorPort());
        connectInProgress_.store(false);
        return false;
    }
    socketFd_.store(socket_.get());
    ResetLinkLevel();
    lineOpen_.store(true);
    window_.ShowConnected(BuildRoleTexts(false), actorPort(), true);
    connectInProgress_.store(false);
    // Closed or terminated while the window was being told.
    return !terminated() && lineOpen_.load();
}

void clientThread::ReceiveLoop() {
    TcpCutter cutter;
    while (!terminated()) {
        if (peerStalled_.load()) {
            CloseTransport();
            Terminate();
            break;
        }
        const WaitResult wait = WaitForFd(socket_.get(), false, wake_, ScheduleWaitMs());
        if (wait == WaitResult::Woken) {
            if (!terminated()) wake_.Clear();  // a schedule started: wait again with its pause
            continue;
        }
        if (wait == WaitResult::Failed) continue;
        if (wait == WaitResult::TimedOut) {
            // The pause passed with nothing on the line: the next row goes out.
            SendNextScheduleRow();
            continue;
        }
        // Read straight into the cutter's buffer; the telegrams are handed on as views of it.
        const ssize_t received = ::recv(socket_.get(), cutter.WriteArea(kReadChunk), kReadChunk, 0);
        if (received < 0 && (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK)) continue;
        if (received <= 0) {
            // The far end closed the line (or it broke): end the session now.
            CloseTransport();
            Terminate();
            break;
        }
        cutter.Commit(static_cast<std::size_t>(received));
        {
            std::lock_guard lock(transmitMutex_);
            gathering_ = true;
        }
        while (!terminated()) {
            const auto telegram = cutter.NextView();
            if (!telegram) break;
            HandleReceived(telegram->text, telegram->binary);
        }
        FlushGathered();
    }
}

void clientThread::FlushGathered() {
    std::lock_guard lock(transmitMutex_);
    gathering_ = false;
    FlushLocked();
}

bool clientThread::FlushLocked(bool waitForRoom) {
    if (outgoing_.empty()) return true;
    const bool sent = waitForRoom ? SendLocked(outgoing_)
                                  : lineOpen_.load() && SendAll(socketFd_.load(), outgoing_, 0) == SendResult::Sent;
    if (!sent && outgoingShown_ > 0)
        window_.LogLine("Line closed while sending: up to " + std::to_string(outgoingShown_) +
                        " telegrams shown as sent may not have gone out");
    outgoing_.clear();
    outgoingShown_ = 0;
    return sent;
}

void clientThread::TransmitLocked(std::string_view telegram) {
    retransmitCopy_.assign(telegram);
    if (!lineOpen_.load()) return;
    outgoing_.append(telegram);
    if (gathering_ && OnEngineThread())
        ++outgoingShown_;
    else if (!FlushLocked())
        return;
    const int mid = ReadMid(telegram);
    window_.ShowSentTelegram(telegram, MidName(mid));
    ArmTimersAfterSend(mid);
}

bool clientThread::SendLocked(std::string_view telegram) {
    if (!lineOpen_.load()) return false;
    const int fd = socketFd_.load();
    switch (SendAll(fd, telegram, linkAckTimeout_)) {
        case SendResult::Sent: return true;
        case SendResult::Failed: return false;
        case SendResult::Stalled: break;
    }
    // A controller that takes nothing for a whole link time-out is as dead as
    // one that answers nothing. The lock is held here, so the line is only shut
    // down; the engine's loop sees the end and closes the session.
    if (!peerStalled_.exchange(true)) {
        const std::string reason = "Controller stopped reading for " + std::to_string(linkAckTimeout_) +
                                   " ms: connection dropped";
        window_.ShowStatus(kLinkErrorPanel, reason);
        window_.LogLine(reason);
    }
    ::shutdown(fd, SHUT_RDWR);
    wake_.Signal();
    return false;
}

void clientThread::ArmTimersAfterSend(int mid) {
    if (StopsLinkTimeoutOnly(mid)) {
        waitingForLinkAck_ = false;
        window_.StopTimer(SessionTimer::LinkTimeout);
        return;
    }
    // A link time-out already running is not pushed back by later sends:
    // otherwise a keep-alive every link time-out would keep a dead line alive.
    if (!waitingForLinkAck_) {
        waitingForLinkAck_ = true;
        window_.StartTimer(SessionTimer::LinkTimeout, linkAckTimeout_);
    }
    // Nothing else is sent by the keep-alive timer while an answer is awaited;
    // the next received telegram starts it again. Before the session has
    // started, keep-alives go on as before.
    if ((mid != 9999 || sessionStarted_.load()) && mid != 1) window_.StopTimer(SessionTimer::KeepAlive);
}

void clientThread::AfterReceive(const ParsedTelegram& telegram) {
    if (telegram.mid == kCommStartAckMid) {
        const CommStartAck id = identity();
        const std::string title = "Vantrel Interface Tester " + std::string(kProgramVersion) + " " +
                                  id.controllerName + ", " + parameters_.host + ":" +
                                  std::to_string(parameters_.portOrKind) + ", (" + std::to_string(id.cellId) +
                                  "," + std::to_string(id.channelId) + ")";
        window_.ShowTitle(title, id.controllerName);
        std::lock_guard lock(transmitMutex_);
        waitingForLinkAck_ = false;
        retransmitCount_ = 0;
        window_.StopTimer(SessionTimer::LinkTimeout);
        sessionStarted_.store(true);
        return;
    }
    std::lock_guard lock(transmitMutex_);
    waitingForLinkAck_ = false;
    retransmitCount_ = 0;
    window_.StartTimer(SessionTimer::KeepAlive, 0);
    window_.StopTimer(SessionTimer::LinkTimeout);
}

void clientThread::CheckMessageTimeout() {
    if (!sessionStarted_.load()) return;
    {
        std::lock_guard lock(transmitMutex_);
        if (retransmitCount_ < messageRetries_) {
            // Whatever the engine gathered meanwhile went out before the repetition.
            if (FlushLocked() && SendLocked(retransmitCopy_)) {
                window_.ShowSentTelegram(retransmitCopy_, MidName(ReadMid(retransmitCopy_)));
                ArmTimersAfterSend(ReadMid(retransmitCopy_));
            }
            ++retransmitCount_;
            return;
        }
        retransmitCount_ = 0;
        waitingForLinkAck_ = false;
        window_.StopTimer(SessionTimer::LinkTimeout);
    }
    window_.DropConnection();
}

void clientThread::CloseTransport() {
    if (connectInProgress_.load()) return;
    // The engine ends the line itself (a stop it was asked for): what it answered
    // before goes out first. Any other thread shuts down at once, never waiting
    // behind a send that a dead controller holds up.
    if (OnEngineThread()) FlushGathered();
    if (!lineOpen_.exchange(false)) return;
    // Shut down rather than close: the thread body may be waiting on the socket,
    // and only it closes the descriptor, so the number cannot be reused meanwhile.
    if (const int fd = socketFd_.load(); fd >= 0) ::shutdown(fd, SHUT_RDWR);
    window_.ShowClosed(BuildRoleTexts(true), actorPort());
    sessionStarted_.store(false);
}

}  // namespace vantrel
