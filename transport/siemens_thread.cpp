/*
 * Runs a serial line with the 3964R procedure. R3964Link decides what happens on the line, and
 * this class calls it only while holding transmitMutex_. Perform then carries out the returned
 * LinkActions in order: writing bytes, showing telegrams, dispatching received telegrams with the
 * lock released, and reporting blocks that were given up. Sending refuses a telegram outright when
 * the link's queue is full.
 */
#include "transport/siemens_thread.h"

#include "protocol/mid_names.h"
#include "protocol/telegram.h"
#include "transport/serial_framing.h"

namespace vantrel {
namespace {

// The start and keep-alive MIDs; PeriodicTelegramDue holds back a new one while either is still
// queued.
constexpr int kCommStartMid = 1;
constexpr int kKeepAliveMid = 9999;

}  // namespace

siemensThread::siemensThread(SessionWindow& window, ConnectionParameters parameters)
    : SerialEngine(window, std::move(parameters), false), link_(Clock::now()) {}

void siemensThread::ReportOpenFailure(SerialOpenFailure failure) {
    // The error text has a reconnect prompt added on a new line.
    window_.ShowErrorBox(std::string(OpenFailureText(failure)) + "\nTry to reconnect");
}

void siemensThread::TransmitLocked(std::string_view telegram) {
    std::string name(MidName(ReadMid(telegram)));
    // When the queue is full the telegram is dropped rather than waiting; the refusal goes to both
    // the status panel and the log.
    if (link_.full()) {
        const std::string text =
            "Not sent, " + std::to_string(R3964Link::kQueueLimit) + " telegrams already waiting: " + name;
        window_.ShowStatus(kLinkErrorPanel, text);
        window_.LogLine(text);
        return;
    }
    // Only the STX may go out here; the block follows when the DLE arrives.
    std::vector<LinkAction> actions = link_.Transmit(telegram, std::move(name), Clock::now());
    // Only Write actions are carried out on this path, and a telegram is shown as sent only when
    // the write succeeded.
    for (const LinkAction& action : actions) {
        if (action.kind == LinkAction::Kind::Write && WriteToLine(action.bytes))
            window_.ShowSentTelegram(action.bytes, action.text);
    }
}

void siemensThread::OnBytes(std::string_view bytes, Clock::time_point now) {
    // A unique_lock is needed because Perform releases and retakes it around each dispatch.
    std::unique_lock lock(transmitMutex_);
    Perform(lock, link_.Receive(bytes, now));
}

void siemensThread::OnIdleLimit(Clock::time_point now) {
    std::unique_lock lock(transmitMutex_);
    Perform(lock, link_.Abandon(now));
}

void siemensThread::Perform(std::unique_lock<std::mutex>& lock, std::vector<LinkAction> actions) {
    for (LinkAction& action : actions) {
        switch (action.kind) {
            case LinkAction::Kind::Write:
                if (WriteToLine(action.bytes)) window_.ShowSentTelegram(action.bytes, action.text);
                break;
            case LinkAction::Kind::LogReceived:
                window_.ShowReceivedTelegram(action.bytes, action.text);
                break;
            case LinkAction::Kind::ShowBlock: {
                // Dropping the block's leading byte puts the telegram's Length field first, as
                // SerialMid expects.
                const std::string_view telegram = std::string_view(action.bytes).substr(1);
                window_.ShowReceivedTelegram(action.bytes, MidName(SerialMid(telegram)));
                break;
            }
            case LinkAction::Kind::Dispatch:
                // Handlers send acknowledges, which need the lock.
                lock.unlock();
                HandleReceivedFrame(action.bytes, {});
                lock.lock();
                break;
            // The same text goes to the status panel and the log, naming the telegram after
            // kAttempts tries.
            case LinkAction::Kind::BlockDropped:
                window_.ShowStatus(kLinkErrorPanel, "Not delivered after " + std::to_string(R3964Link::kAttempts) +
                                                        " attempts: " + action.text);
                window_.LogLine("Not delivered after " + std::to_string(R3964Link::kAttempts) +
                                " attempts: " + action.text);
                break;
        }
    }
}

SerialEngine::Clock::time_point siemensThread::LastActivity() {
    std::lock_guard lock(transmitMutex_);
    return link_.lastActivity();
}

void siemensThread::ResetIdle(Clock::time_point now) {
    std::lock_guard lock(transmitMutex_);
    link_.MarkActivity(now);
}

std::optional<SerialEngine::Clock::time_point> siemensThread::NextLinkDeadline() {
    std::lock_guard lock(transmitMutex_);
    return link_.NextDeadline();
}

void siemensThread::OnLinkDeadline(Clock::time_point now) {
    std::unique_lock lock(transmitMutex_);
    Perform(lock, link_.Tick(now));
}

// A full queue takes nothing more; the engine's own telegram is not worth a report.
bool siemensThread::PeriodicTelegramDue() {
    std::lock_guard lock(transmitMutex_);
    // True only when the queue has room and neither a start nor a keep-alive telegram is already
    // waiting, so no second copy gets queued.
    return !link_.full() && !link_.Waiting(kCommStartMid) && !link_.Waiting(kKeepAliveMid);
}

bool siemensThread::LinkBusy() {
    std::lock_guard lock(transmitMutex_);
    return link_.busy();
}

}  // namespace vantrel
