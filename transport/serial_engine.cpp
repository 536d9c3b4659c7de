/*
 * Runs a serial session on its own thread: opens the port, drains stale input, sends the first
 * communication start, then polls the port, a write-failure event and a wake event until
 * terminated or the device goes away. Each wait lasts until the earliest of the keep-alive idle
 * limit, the framing's deadline and the next schedule row. Subclasses supply the framing through
 * OnBytes, LastActivity, ResetIdle and the link-deadline hooks. started_ turns true on MID 0002 or
 * command error 96, ending repeated communication starts.
 */
#include "transport/serial_engine.h"

#include <cerrno>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include "protocol/session_decoders.h"

namespace vantrel {
namespace {

constexpr std::size_t kReadChunk = 16384;
// Treated in AfterReceive as an accepted session, so repeated starts stop here too.
constexpr int kClientAlreadyConnected = 96;
// How long a 3964R exchange under way may take to finish once the session ends.
constexpr auto kCloseGrace = std::chrono::milliseconds(1000);

}  // namespace

SerialEngine::SerialEngine(SessionWindow& window, ConnectionParameters parameters, bool oddParityAllowed)
    : commThread(window, std::move(parameters)),
      keepAliveTime_(parameters_.keepAliveTime),
      oddParity_(oddParityAllowed && parameters_.parityIndex == 1) {}

SerialEngine::~SerialEngine() {
    Terminate();
    Join();
}

void SerialEngine::Start() {
    thread_ = std::thread([this] { Execute(); });
}

void SerialEngine::Join() {
    // A call on the engine thread itself returns instead of joining, which std::thread rejects for
    // its own thread.
    if (thread_.joinable() && thread_.get_id() != std::this_thread::get_id()) thread_.join();
}

// An fd of -1 makes WaitForFd watch only the wake event, so Wake ends the pause early.
void SerialEngine::Pause(int milliseconds) { WaitForFd(-1, false, wake_, milliseconds); }

void SerialEngine::SetLinkParameters(int keepAliveTime, int, int) { keepAliveTime_.store(keepAliveTime); }

void SerialEngine::CloseTransport() {
    // Clearing lineOpen_ after MID 0003 keeps a second call from sending it again.
    if (!lineOpen_.load()) return;
    SendCommStop(false);
    lineOpen_.store(false);
    window_.ShowStatus(kConnectionPanel, "Disconnected");
    window_.ShowStatus(kEventPanel, " ");
}

bool SerialEngine::WriteToLine(std::string_view bytes) {
    if (!fd_.valid()) return false;
    std::string systemText;
    // The signal wakes RunLoop's poll, which shows the kept text without any lock held.
    if (WriteAll(fd_.get(), bytes, wake_, &systemText)) return true;
    {
        std::lock_guard lock(failuresMutex_);
        writeFailures_.push_back(std::move(systemText));
    }
    writeFailed_.Signal();
    return false;
}

// On the engine thread, holding no lock.
void SerialEngine::ReportWriteFailures() {
    // Cleared before the swap: a failure queued after the swap signals again and is not lost.
    writeFailed_.Clear();
    std::vector<std::string> failures;
    {
        std::lock_guard lock(failuresMutex_);
        failures.swap(writeFailures_);
    }
    // Shown after the mutex is released, so a writer elsewhere is not blocked while a modal box is
    // open.
    for (const std::string& text : failures) window_.ShowErrorBox(text);
}

void SerialEngine::ShowOpenFailure(const SerialOpenResult& opened) {
    const std::string text =
        std::string(OpenFailureText(opened.failure)) + " " + parameters_.host + ": " + opened.systemText;
    window_.ShowStatus(kLinkErrorPanel, text);
    window_.LogLine(text);
    ReportOpenFailure(opened.failure);
}

void SerialEngine::Execute() {
    SerialOpenResult opened = OpenSerialPort(parameters_.host, {parameters_.baudRate, oddParity_});
    if (opened.failure != SerialOpenFailure::None) {
        ShowOpenFailure(opened);
        window_.EngineTerminated();
        return;
    }
    {
        std::lock_guard lock(transmitMutex_);
        // Assigned under transmitMutex_, the lock senders on other threads hold.
        fd_ = std::move(opened.fd);
    }
    ResetLinkLevel();
    lineOpen_.store(true);
    window_.ShowConnected({"", "", "Connected to " + parameters_.host + " Classic Client"}, false, false);
    // Discards what the port buffered before this session, so replies read later belong to this
    // start.
    DrainInput();
    ResetIdle(Clock::now());
    SendCommStart(FirstStartRevision(), false);
    RunLoop();
    {
        std::lock_guard lock(transmitMutex_);
        // Cleared under the same lock as the close, so a sender holding it sees an open line or a
        // closed handle, never in between.
        lineOpen_.store(false);
        fd_.Close();
    }
    // Failures from the last writes are shown before EngineTerminated, which comes last.
    ReportWriteFailures();
    window_.EngineTerminated();
}

void SerialEngine::DrainInput() {
    ::tcflush(fd_.get(), TCIFLUSH);
    char scratch[1024];
    while (::read(fd_.get(), scratch, sizeof scratch) > 0) {
    }
}

void SerialEngine::RunLoop() {
    std::string chunk(kReadChunk, '\0');
    Clock::time_point graceEnd{};
    for (;;) {
        const Clock::time_point now = Clock::now();
        if (terminated()) {
            // The grace starts on the first pass after termination; the loop ends once the link is
            // idle or 1000 ms later.
            if (graceEnd == Clock::time_point{}) graceEnd = now + kCloseGrace;
            if (!LinkBusy() || now >= graceEnd) return;
        }
        // At least one second, so zero or less does not spin; 10 gives 10000 ms.
        const auto keepAlive = std::chrono::milliseconds(std::max(1, keepAliveTime_.load()) * 1000);
        Clock::time_point wakeAt = LastActivity() + keepAlive;
        if (const auto linkDeadline = NextLinkDeadline()) wakeAt = std::min(wakeAt, *linkDeadline);
        // Negative means no row is waiting; after termination no rows are sent.
        const int scheduleWait = terminated() ? -1 : ScheduleWaitMs();
        const Clock::time_point scheduleDue = now + std::chrono::milliseconds(scheduleWait);
        if (scheduleWait >= 0) wakeAt = std::min(wakeAt, scheduleDue);
        const auto untilIdleLimit = wakeAt - now;
        int timeoutMs = static_cast<int>(std::chrono::ceil<std::chrono::milliseconds>(untilIdleLimit).count());
        // Finishing, the poll returns at least every 20 ms to recheck the grace end and LinkBusy,
        // as the wake event is no longer watched.
        if (terminated()) timeoutMs = std::min<int>(timeoutMs, 20);
        // A deadline already passed gives 0, so poll returns at once and the checks below run.
        timeoutMs = std::max(timeoutMs, 0);

        // Once terminated the wake event stays signalled, so it is left out.
        pollfd fds[3] = {{fd_.get(), POLLIN, 0}, {writeFailed_.fd(), POLLIN, 0}, {wake_.fd(), POLLIN, 0}};
        const int ready = ::poll(fds, terminated() ? 2 : 3, timeoutMs);
        if (ready < 0 && errno != EINTR) return;
        if (ready > 0 && (fds[1].revents & POLLIN)) ReportWriteFailures();
        if (ready > 0 && !terminated() && (fds[2].revents & POLLIN)) wake_.Clear();  // a schedule started
        // A row goes out only on a timeout that reached its due time; if traffic woke the poll
        // first, the next pass recomputes the wait.
        if (ready == 0 && scheduleWait >= 0 && Clock::now() >= scheduleDue) SendNextScheduleRow();
        // Hang-up and error also lead to a read, whose 0 or failure ends the session below.
        if (ready > 0 && (fds[0].revents & (POLLIN | POLLHUP | POLLERR))) {
            const ssize_t received = ::read(fd_.get(), chunk.data(), chunk.size());
            if (received > 0) {
                OnBytes(std::string_view(chunk.data(), static_cast<std::size_t>(received)), Clock::now());
            } else if (received == 0 || (errno != EAGAIN && errno != EINTR)) {
                // The device went away (unplugged, or the far end of a pseudo-terminal closed).
                window_.ShowStatus(kConnectionPanel, "Connection closed");
                lineOpen_.store(false);
                // Returning at once skips the grace period, since nothing can finish on a line
                // that is gone.
                Terminate();
                return;
            }
        }
        const Clock::time_point after = Clock::now();
        // The clock is read again because OnBytes may have taken time and moved the link deadline.
        if (const auto linkDeadline = NextLinkDeadline(); linkDeadline && after >= *linkDeadline) OnLinkDeadline(after);
        // Skipped while finishing, so no start or keep-alive goes out after termination.
        if (!terminated() && after - LastActivity() >= keepAlive) IdleLimitReached(after);
    }
}

void SerialEngine::IdleLimitReached(Clock::time_point now) {
    OnIdleLimit(now);
    // Before MID 0002 arrives the start is repeated; afterwards a keep-alive goes out only if
    // enabled.
    if (PeriodicTelegramDue()) {
        if (!started_.load())
            SendCommStart(RepeatedStartRevision(), false);
        else if (parameters_.keepAliveEnabled)
            SendKeepAlive(false);
    }
    // Idle time restarts even when nothing was sent, so the next check comes one keep-alive period
    // later.
    ResetIdle(now);
}

void SerialEngine::AfterReceive(const ParsedTelegram& telegram) {
    if (telegram.mid == 2) {
        // The title takes the controller name and the cell and channel ids from identity().
        const CommStartAck id = identity();
        window_.ShowTitle("Vantrel Interface Tester " + std::string(kProgramVersion) + " " + id.controllerName + ", " +
                              parameters_.host + ", (" + std::to_string(id.cellId) + "," +
                              std::to_string(id.channelId) + ")",
                          id.controllerName);
        window_.ShowConnected({"", "", "Connected to " + parameters_.host + " Classic Client"}, false, false);
        started_.store(true);
    } else if (telegram.mid == 4 && DecodeCommandError(telegram.data).code == kClientAlreadyConnected) {
        started_.store(true);
    }
}

}  // namespace vantrel
