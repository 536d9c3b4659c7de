#include "session/session_controller.h"

#include <QThread>
#include <algorithm>
#include <cerrno>
#include <cstring>

#include "protocol/command_accepted.h"
#include "protocol/request_catalogue.h"
#include "protocol/session_decoders.h"
#include "protocol/session_records.h"
#include "session/connection_gap.h"
#include "session/handler_set.h"
#include "session/local_time.h"
#include "session/log_file_name.h"
#include "session/telegram_log_format.h"
#include "transport/client_thread.h"
#include "transport/serial_thread.h"
#include "transport/siemens_thread.h"

namespace vantrel {
namespace {

QString Q(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

// The lines Reconnect and the end of a session write: "yyyy-mm-dd:hh:nn:ss ".
QString SessionLineStamp() { return QDateTime::currentDateTime().toString("yyyy-MM-dd:hh:mm:ss "); }

constexpr int kStartKeepAliveMs = 10000;
constexpr int kStartLinkTimeoutMs = 5000;
constexpr int kStartApplicationTimeoutMs = 3000;

}  // namespace

SessionController::SessionController(QObject* parent) : QObject(parent) {
    keepAliveTimer_.setInterval(kStartKeepAliveMs);
    linkTimeoutTimer_.setInterval(kStartLinkTimeoutMs);
    applicationCommandTimer_.setInterval(kStartApplicationTimeoutMs);
    connect(&keepAliveTimer_, &QTimer::timeout, this, [this] {
        if (engine_) engine_->SendKeepAlive(false);
        else keepAliveTimer_.stop();
    });
    connect(&linkTimeoutTimer_, &QTimer::timeout, this, [this] {
        if (!engine_) {
            linkTimeoutTimer_.stop();
            return;
        }
        // A drop asked for from in here is the link time-out's.
        checkingLinkTimeout_ = true;
        engine_->CheckMessageTimeout();
        checkingLinkTimeout_ = false;
    });
    connect(&applicationCommandTimer_, &QTimer::timeout, this, &SessionController::applicationCommandTick);
    coalesceTimer_.setSingleShot(true);
    coalesceTimer_.setInterval(kCoalesce);
    connect(&coalesceTimer_, &QTimer::timeout, this, &SessionController::EndCoalescing);
    records_.On<ButtonCaption>(this, [this](const ButtonCaption& accepted) {
        SetCaption(Q(accepted.button), Q(accepted.caption));
    });
    records_.On<CommandAnswer>(this, [this](const CommandAnswer& answer) {
        subscriptions_.Answered(answer.mid, answer.accepted);
        // An accepted communication stop ends the session as asked: no gap.
        if (answer.accepted && answer.mid == kCommStopMid && engine_) plannedEnd_ = true;
    });
    records_.On<JobOffCaptionToggle>(this, [this](const JobOffCaptionToggle&) {
        const QString current = captions_.count("jobOff") ? captions_["jobOff"] : QString("Job Off");
        SetCaption("jobOff", Q(JobOffCaptionAfterAccept(current.toStdString())));
    });
}

SessionController::~SessionController() {
    {
        std::lock_guard lock(syncMutex_);
        shuttingDown_ = true;
    }
    syncDone_.notify_all();
    {
        std::lock_guard lock(unitMutex_);
        stopThrottling_ = true;
    }
    drained_.notify_all();
    engine_.reset();  // terminates and joins: nothing is handed over after this
    // The telegrams that crossed the line before the end are still queued: they
    // reach the log file. Nothing else of the queued work is shown any more.
    finalDrain_ = true;
    blockSignals(true);
    RunEverythingQueued();
    CloseLogFile();
}

void SessionController::RunEverythingQueued() {
    std::vector<WindowStep> rest;
    for (; backlogNext_ < backlog_.size(); ++backlogNext_) rest.push_back(std::move(backlog_[backlogNext_]));
    backlog_.clear();
    backlogNext_ = 0;
    {
        std::lock_guard lock(unitMutex_);
        SealUnitTimersLocked();
        for (auto& step : handedOver_) rest.push_back(std::move(step));
        for (auto& step : unitWork_) rest.push_back(std::move(step));
        unitWork_.clear();
        handedOver_.clear();
        backlogSize_ = 0;
    }
    for (auto& step : rest)
        if (step) step();
}

bool SessionController::OnOwnThread() const { return QThread::currentThread() == thread(); }

void SessionController::Post(WindowStep work) {
    if (OnOwnThread()) {
        work();
        return;
    }
    std::vector<WindowStep> spent;  // destroyed after the lock is let go
    std::lock_guard lock(unitMutex_);
    spent.swap(spentForEngine_);
    if (unitDepth_ > 0) unitWork_.push_back(std::move(work));
    else HandOverLocked(std::move(work));
}

void SessionController::PostInLineOrder(WindowStep work) {
    if (OnOwnThread()) {
        // What the engine did before comes first, handed over or still in
        // its open unit: the log holds telegrams in the order they went over
        // the line. Queued behind it rather than run from here, where an
        // engine call may be under way.
        std::lock_guard lock(unitMutex_);
        if (unitDepth_ > 0) {
            unitWork_.push_back(std::move(work));
            return;
        }
        if (draining_ > 0 || backlogSize_ > 0 || !handedOver_.empty()) {
            HandOverLocked(std::move(work));
            return;
        }
    }
    Post(std::move(work));
}

void SessionController::BeginUnit() {
    if (OnOwnThread()) return;
    std::lock_guard lock(unitMutex_);
    ++unitDepth_;
}

void SessionController::EndUnit() {
    if (OnOwnThread()) return;
    std::vector<WindowStep> spent;  // destroyed after the lock is let go
    std::unique_lock lock(unitMutex_);
    spent.swap(spentForEngine_);
    if (unitDepth_ > 0 && --unitDepth_ == 0) {
        HandOverUnitLocked();
        // A window that cannot keep up slows the engine down instead of
        // letting the queue grow without bound; the line's flow control then
        // holds the controller back. The engine holds no lock here.
        drained_.wait(lock, [this] { return handedOver_.size() + backlogSize_ < kMaxHandedOver || stopThrottling_; });
    }
}

void SessionController::SealUnitTimersLocked() {
    if (!unitTimerStep_) return;
    unitWork_[*unitTimerStep_] = [this, changes = unitTimers_] {
        for (std::size_t timer = 0; timer < changes.size(); ++timer)
            ApplyTimerChange(*TimerFor(static_cast<SessionTimer>(timer)), changes[timer]);
    };
    unitTimers_ = {};
    unitTimerStep_.reset();
}

void SessionController::HandOverUnitLocked() {
    SealUnitTimersLocked();
    for (auto& step : unitWork_) HandOverLocked(std::move(step));
    unitWork_.clear();
}

// Work for the window joins one queue; the window's thread is woken once for
// everything that arrives before it gets to it.
void SessionController::HandOverLocked(WindowStep work) {
    handedOver_.push_back(std::move(work));
    if (drainPosted_) return;
    drainPosted_ = true;
    // Right after a drain the window's thread is not woken for every telegram
    // of a stream: the coalescing timer takes what came meanwhile.
    if (coalescing_) return;
    QMetaObject::invokeMethod(this, &SessionController::Drain, Qt::QueuedConnection);
}

void SessionController::EndCoalescing() {
    bool pending = false;
    {
        std::lock_guard lock(unitMutex_);
        coalescing_ = false;
        pending = drainPosted_;
    }
    if (pending) Drain();  // else quiet: the next telegram is shown at once
}

std::size_t SessionController::queuedForWindow() const {
    std::lock_guard lock(unitMutex_);
    return handedOver_.size() + backlogSize_;
}

void SessionController::Drain() {
    {
        std::lock_guard lock(unitMutex_);
        // The steps that ran make room, unless most of the backlog still waits.
        if (backlogNext_ * 2 >= backlog_.size()) {
            backlog_.erase(backlog_.begin(), backlog_.begin() + static_cast<std::ptrdiff_t>(backlogNext_));
            backlogNext_ = 0;
        }
        if (backlog_.empty()) {
            backlog_.swap(handedOver_);
            // A stream goes on: room for what comes next, so the engine does
            // not grow the queue from nothing and move every step each time.
            handedOver_.reserve(std::min(backlog_.size(), kKeptBacklogCapacity));
        } else
            for (auto& step : handedOver_) backlog_.push_back(std::move(step));
        handedOver_.clear();
        backlogSize_ = backlog_.size() - backlogNext_;
        drainPosted_ = false;
        ++draining_;
    }
    // Steps are taken from the front one at a time, so that a step that runs a
    // modal loop (an error box) leaves the rest to the nested drain in order.
    const auto sliceEnd = std::chrono::steady_clock::now() + kDrainSlice;
    std::size_t done = 0;
    while (backlogNext_ < backlog_.size()) {
        WindowStep step = std::move(backlog_[backlogNext_++]);
        if (step) step();
        if (step) spent_.push_back(std::move(step));
        if (spent_.size() >= kSpentBatch) ReturnSpent();
        if (++done % kStepsBetweenClockReads == 0 && std::chrono::steady_clock::now() >= sliceEnd) break;
    }
    FlushLog();
    bool coalesce = false;
    {
        std::lock_guard lock(unitMutex_);
        const bool rest = backlogNext_ < backlog_.size();
        if (!rest && backlog_.capacity() > kKeptBacklogCapacity) {
            std::vector<WindowStep>().swap(backlog_);  // a burst is over: its room goes back
            backlogNext_ = 0;
        }
        backlogSize_ = backlog_.size() - backlogNext_;
        --draining_;
        // The rest after the events that waited meanwhile.
        if (rest && !drainPosted_) {
            drainPosted_ = true;
            QMetaObject::invokeMethod(this, &SessionController::Drain, Qt::QueuedConnection);
        } else if (!rest && draining_ == 0 && !coalescing_ && !drainPosted_) {
            coalesce = coalescing_ = true;
        }
    }
    drained_.notify_all();
    ReturnSpent();
    if (coalesce) coalesceTimer_.start();
}

void SessionController::ReturnSpent() {
    {
        std::lock_guard lock(unitMutex_);
        if (engine_ && spentForEngine_.empty()) {
            spentForEngine_.swap(spent_);
        } else if (engine_) {
            for (auto& step : spent_) {
                if (spentForEngine_.size() >= kMaxSpent) break;
                spentForEngine_.push_back(std::move(step));
            }
        }
    }
    spent_.clear();  // what the engine does not take is destroyed here
}

// A synchronous call inside a unit first hands over what the unit holds, so
// that the window sees everything in the engine's order.
void SessionController::RunSynchronously(const std::function<void()>& work) {
    if (OnOwnThread()) {
        work();
        return;
    }
    auto done = std::make_shared<bool>(false);
    {
        std::lock_guard lock(unitMutex_);
        HandOverUnitLocked();
        HandOverLocked([this, work, done] {
            work();
            {
                std::lock_guard lock(syncMutex_);
                *done = true;
            }
            syncDone_.notify_all();
        });
    }
    std::unique_lock lock(syncMutex_);
    syncDone_.wait(lock, [&] { return *done || shuttingDown_; });
}

void SessionController::StartSession(const ConnectionParameters& parameters, int row) {
    parameters_ = parameters;
    rowIndex_ = row;
    startRevision_ = parameters.startRevision;
    CreateEngine();
}

void SessionController::CreateEngine() {
    ConnectionParameters parameters = parameters_;
    parameters.startRevision = startRevision_;
    closed_ = false;
    switch (parameters.portOrKind) {
        case kSerialAsciiKind: engine_ = std::make_unique<serialThread>(*this, parameters); break;
        case kSerial3964RKind: engine_ = std::make_unique<siemensThread>(*this, parameters); break;
        default: engine_ = std::make_unique<clientThread>(*this, parameters); break;
    }
    lastSent_ = {};  // a repeat never crosses into another connection
    HandlerSet handlers = BuildHandlerSet(watchedFunctions_);
    workOrders_ = handlers.workOrders;
    engine_->SetHandlers(std::move(handlers.registry));
    engine_->SetRowIndex(rowIndex_);
    engine_->Start();
}

void SessionController::SendRequest(const RequestHeader& header, std::string_view data, bool addToSchedule,
                                    int expectedReply) {
    if (!engine_) return;
    engine_->SendRequest(header, data, addToSchedule, expectedReply);
    if (addToSchedule) return;
    lastSent_.Sent({header.mid, header.revision, header.noAck, std::string(data)});
    subscriptions_.Sent({header.mid, header.revision, header.noAck, std::string(data)});
}

void SessionController::SendCatalogueRequest(const RequestRow& row, const std::vector<std::string>& arguments,
                                             int revision, bool noAck, bool addToSchedule) {
    const BuiltRequest built = BuildRequest(row, arguments, revision, noAck);
    SendRequest({built.mid, built.revision, built.noAck}, built.data, addToSchedule && built.schedulable,
                built.expectedReply);
}

bool SessionController::RepeatLastSent(int mid) {
    const SentCommand* last = lastSent_.Last(mid);
    if (!engine_ || !last) return false;
    engine_->SendRequest({last->mid, last->revision, last->noAck}, last->data, false);
    return true;
}

void SessionController::Reconnect() {
    if (engine_) return;
    WriteLogLine(SessionLineStamp() + "Reconnect");
    CreateEngine();
}

void SessionController::disconnClick() {
    if (finalDrain_) return;  // a drop queued before the end must not reconnect
    if (engine_) {
        plannedEnd_ = true;
        EndEngine();
        return;
    }
    if (closed_) Reconnect();
}

void SessionController::EndEngine() {
    engine_->CloseTransport();
    engine_->Terminate();
}

void SessionController::DropConnection() {
    // The engine shows the command error before it drops; the link time-out
    // drops from the timer's tick on this thread.
    const bool linkTimeout = OnOwnThread() && checkingLinkTimeout_;
    Post([this, linkTimeout] {
        if (finalDrain_) return;  // a drop queued before the end must not reconnect
        if (!engine_) {
            disconnClick();
            return;
        }
        emit connectionDropped();
        if (!plannedEnd_ && !dropReason_) {
            dropReason_ = linkTimeout ? Q(ConnectionLostText(GapReason::LinkTimeout))
                                      : Q(ConnectionLostText(GapReason::CommandError,
                                                             statusText(kCommandErrorPanel).trimmed().toStdString()));
        }
        EndEngine();
    });
}

std::optional<QString> SessionController::LostReason() const {
    if (plannedEnd_ || !connected_) return std::nullopt;
    if (dropReason_) return dropReason_;
    const bool serial = parameters_.portOrKind == kSerialAsciiKind || parameters_.portOrKind == kSerial3964RKind;
    return Q(ConnectionLostText(serial ? GapReason::SerialLineError : GapReason::ClosedByController));
}

void SessionController::MarkGap(const QString& text) {
    WriteLogLine(SessionLineStamp() + text);
    emit gapMarked(text);
}

void SessionController::EngineTerminated() {
    Post([this] { OnEngineTerminated(); });
}

void SessionController::OnEngineTerminated() {
    if (!engine_) return;
    const std::optional<QString> lost = LostReason();
    // A gap stays open through failed attempts; the user's Disconnect ends it.
    if (lost && !gapStartedAt_) gapStartedAt_ = std::chrono::steady_clock::now();
    if (plannedEnd_) gapStartedAt_.reset();
    plannedEnd_ = false;
    dropReason_.reset();
    subscriptions_.ForgetWaiting();
    keepAliveTimer_.stop();
    linkTimeoutTimer_.stop();
    // ApplicationCommandTimeout runs on: its next tick finds no engine and gives up with its message.
    captions_["jobOff"] = "Job Off";
    captions_["disconn"] = "Reconnect";
    emit captionChanged("jobOff", "Job Off");
    emit captionChanged("disconn", "Reconnect");
    connected_ = false;
    closed_ = true;
    WriteLogLine(SessionLineStamp() + "Connection closed");
    ShowStatus(kConnectionPanel, "Disconnected");
    for (int panel = 1; panel <= 4; ++panel) ShowStatus({1, panel}, " ");
    engine_->Join();
    engine_.reset();
    // The subscriptions ended with the connection: nothing is watched any more.
    watchedFunctions_->Clear();
    emit sessionEnded();
    if (lost && !finalDrain_) MarkGap(*lost);
}

void SessionController::ShowConnected(const RoleTexts& roles, bool actorPort, bool windowPacesKeepAlive) {
    RunSynchronously([this, roles, actorPort, windowPacesKeepAlive] {
        connected_ = true;
        closed_ = false;
        const QString role = Q(actorPort ? roles.actor : roles.classic);
        ShowStatus(kConnectionPanel, role.toStdString());
        captions_["disconn"] = "Disconnect";
        emit captionChanged("disconn", "Disconnect");
        if (windowPacesKeepAlive) keepAliveTimer_.start();
        emit connectedChanged(true, role);
        emit lineOpened({Q(roles.actor), Q(roles.viewer), Q(roles.classic)}, actorPort);
    });
}

void SessionController::LogLine(const std::string& text) {
    Post([this, text = Q(text)] { WriteLogLine(SessionLineStamp() + text); });
}

void SessionController::ShowErrorBox(const std::string& text) {
    Post([this, text = Q(text)] { emit errorBoxShown(text); });
}

void SessionController::ShowClosed(const RoleTexts& roles, bool actorPort) {
    RunSynchronously([this, roles, actorPort] {
        ShowStatus(kConnectionPanel, "Connection closed");
        closed_ = true;
        emit connectedChanged(false, QString());
        emit lineClosed({Q(roles.actor), Q(roles.viewer), Q(roles.classic)}, actorPort);
    });
}

void SessionController::ShowTitle(const std::string& title, const std::string& controllerName) {
    RunSynchronously([this, title, controllerName] {
        title_ = Q(title);
        emit titleChanged(title_, Q(controllerName));
        // Not from in here: the engine thread waits for this call.
        QMetaObject::invokeMethod(this, &SessionController::OnSessionStarted, Qt::QueuedConnection);
    });
}

void SessionController::OnSessionStarted() {
    if (!engine_ || !connected_) return;
    int restored = 0;
    if (startedOnce_ && restoreSubscriptions_) {
        // A copy: the answers change the memory while the requests go out.
        const std::vector<SubscriptionRequest> again = subscriptions_.remembered();
        for (const SubscriptionRequest& request : again) {
            emit subscriptionRestoring(request.mid, request.revision, request.noAck, Q(request.data));
            if (!engine_) break;
            engine_->SendRequest({request.mid, request.revision, request.noAck}, request.data, false);
            subscriptions_.Sent(request, true);
            ++restored;
        }
    }
    startedOnce_ = true;
    if (gapStartedAt_) {
        const std::chrono::duration<double> gap = std::chrono::steady_clock::now() - *gapStartedAt_;
        gapStartedAt_.reset();
        MarkGap(Q(ConnectionRestoredText(gap.count(), restored)));
    }
}

void SessionController::ShowSentTelegram(std::string_view bytes, std::string_view name) {
    ShowTelegram(false, bytes, name);
}

void SessionController::ShowReceivedTelegram(std::string_view bytes, std::string_view name) {
    ShowTelegram(true, bytes, name);
}

void SessionController::ShowTelegram(bool received, std::string_view bytes, std::string_view name) {
    // Stamped when it crossed the line, not when the window gets to it.
    // The show/log filters are decided here, before anything is copied.
    const bool shown = vantrel::ShowTelegram(name, showKeepAlive_.load(), showLinkAck_.load());
    const bool recorded = recordLine_.load();
    if (!shown && !recorded) return;
    // Only the instant is read here; the window's thread makes the local time of it.
    const qint64 micros = clock_.NowMicroseconds();
    PostInLineOrder([this, received, micros, shown, recorded, name = recentTexts_.Get(name),
                     data = QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size()))] {
        if (recorded) emit lineTelegram(received, micros, name, data);
        if (!shown) return;
        const QDateTime at = clock_.At(micros);
        if (logFile_.isOpen()) {
            std::string entry;
            AppendLogEntry(entry, ToLocalTime(at), name.toStdString(), std::string_view(data.constData(), data.size()),
                           received ? TelegramDirection::Received : TelegramDirection::Sent);
            WriteToLog(entry.data(), static_cast<qint64>(entry.size()));
        }
        emit telegramShown(received, at, name, data);
    });
}

void SessionController::ShowStatus(StatusPanel panel, const std::string& text) {
    Post([this, panel, text = recentTexts_.Get(text)]() mutable {
        // Swapped in, not assigned: the text shown before leaves with the step,
        // which may be destroyed on the engine thread, and no copy is made here.
        QString& shown = statusTexts_[{panel.bar, panel.panel}];
        shown.swap(text);
        emit statusChanged(panel.bar, panel.panel, shown);
    });
}

QString SessionController::statusText(StatusPanel panel) const {
    const auto found = statusTexts_.find({panel.bar, panel.panel});
    return found == statusTexts_.end() ? QString() : found->second;
}

QString SessionController::caption(const QString& button) const {
    const auto found = captions_.find(button);
    return found == captions_.end() ? QString() : found->second;
}

QTimer* SessionController::TimerFor(SessionTimer timer) {
    switch (timer) {
        case SessionTimer::KeepAlive: return &keepAliveTimer_;
        case SessionTimer::LinkTimeout: return &linkTimeoutTimer_;
        case SessionTimer::ApplicationCommand: return &applicationCommandTimer_;
    }
    return nullptr;
}

// In line order: a timer started from the window's thread must not be
// stopped afterwards by a stop the engine asked for earlier. Within one of the
// engine's units the changes collapse into one step, in the place of the first.
void SessionController::ChangeTimer(SessionTimer timer, TimerChange change) {
    if (!OnOwnThread()) {
        std::lock_guard lock(unitMutex_);
        if (unitDepth_ > 0) {
            TimerChange& pending = unitTimers_[static_cast<std::size_t>(timer)];
            pending = Then(pending, change);
            if (!unitTimerStep_) {
                unitTimerStep_ = unitWork_.size();
                unitWork_.emplace_back();  // filled in when the unit is handed over
            }
            return;
        }
    }
    PostInLineOrder([this, timer, change] { ApplyTimerChange(*TimerFor(timer), change); });
}

void SessionController::StartTimer(SessionTimer timer, int intervalMs) {
    ChangeTimer(timer, TimerChange::Started(intervalMs));
}

void SessionController::StopTimer(SessionTimer timer) { ChangeTimer(timer, TimerChange::Stopped()); }

void SessionController::SetDoNotSendAck(bool on) {
    if (doNotSendAck_.exchange(on) == on) return;
    Post([this, on] { emit doNotSendAckChanged(on); });
}

void SessionController::SetCaption(const QString& button, const QString& caption) {
    captions_[button] = caption;
    emit captionChanged(button, caption);
}

void SessionController::EnableControl(std::string_view control) {
    Post([this, control = Q(control)] { emit controlEnabled(control); });
}

void SessionController::DeliverRecord(std::any record) {
    // Stamped when its telegram was handled, not when the window gets to it.
    Post([this, record = std::move(record), micros = clock_.NowMicroseconds()] {
        // Whoever listens may be partly gone while the session ends.
        if (finalDrain_) return;
        records_.Deliver(record, clock_.At(micros));
    });
}

void SessionController::ResetWorkOrderCounters() {
    // The counters belong to a running connection: without one nothing changes.
    if (!engine_) return;
    if (workOrders_) workOrders_->ResetCounters();
    emit workOrderCountersReset();
}

int SessionController::workOrderCounter(std::size_t part) const {
    return workOrders_ ? workOrders_->counter(part) : 0;
}

void SessionController::AddToSchedule(const ScheduleRow& row) {
    Post([this, row] {
        scheduleRows_.push_back(row);
        emit scheduleRowAdded(row.mid, row.revision, Q(row.data), row.expectedReply);
    });
}

std::vector<ScheduleRow> SessionController::scheduleRows() const { return scheduleRows_; }

void SessionController::SetKeepAliveTime(int seconds) {
    parameters_.keepAliveTime = seconds;
    if (seconds < 1 || seconds > 300) return;
    keepAliveTimer_.setInterval(seconds * 1000);
    if (engine_) engine_->SetLinkParameters(parameters_.keepAliveTime, parameters_.linkAckTimeout, parameters_.messageRetries);
}

void SessionController::SetLinkTimeout(int milliseconds) {
    parameters_.linkAckTimeout = milliseconds;
    if (milliseconds < 1 || milliseconds > 5000) return;
    if (engine_) engine_->SetLinkParameters(parameters_.keepAliveTime, parameters_.linkAckTimeout, parameters_.messageRetries);
}

void SessionController::SetRetransmissions(int count) {
    parameters_.messageRetries = count;
    if (count < 1 || count > 10) return;
    if (engine_) engine_->SetLinkParameters(parameters_.keepAliveTime, parameters_.linkAckTimeout, parameters_.messageRetries);
}

bool SessionController::OpenLogFile(const QString& path, QString* error) {
    if (logFile_.isOpen()) return true;
    if (QFile::exists(path)) {
        const QString stamp = QDateTime::currentDateTime().toString("yyyyMMdd_hhmmss_zzz");
        const QString kept = QString::fromStdString(KeptLogFileName(path.toStdString(), stamp.toStdString()));
        if (!QFile::rename(path, kept)) {
            if (error) *error = QString("Cannot keep the earlier log %1 as %2").arg(path, kept);
            return false;
        }
    }
    logFile_.setFileName(path);
    if (logFile_.open(QIODevice::WriteOnly | QIODevice::Truncate)) return true;
    if (error) *error = logFile_.errorString();
    return false;
}

void SessionController::WriteSessionLine(const QString& text) { WriteLogLine(SessionLineStamp() + text); }

void SessionController::CloseLogFile() {
    FlushLog();
    if (logFile_.isOpen()) logFile_.close();
}

void SessionController::WriteLogLine(const QString& text) {
    const QByteArray line = text.toUtf8() + "\r\n";
    if (WriteToLog(line.constData(), line.size())) emit logLineWritten(text);
}

bool SessionController::WriteToLog(const char* bytes, qint64 size) {
    if (!logFile_.isOpen()) return false;
    errno = 0;
    // The telegrams of one drain go to the disk together, when it ends.
    if (logFile_.write(bytes, size) == size && (draining_ > 0 || logFile_.flush())) return true;
    return LogWriteFailed();
}

void SessionController::FlushLog() {
    if (!logFile_.isOpen()) return;
    errno = 0;
    if (!logFile_.flush()) LogWriteFailed();
}

// A full disk or a lost medium: stop logging and say so, rather than go on
// as if the file held what it does not.
bool SessionController::LogWriteFailed() {
    const int systemError = errno;
    const QString why = systemError != 0 ? QString::fromLocal8Bit(std::strerror(systemError)) : logFile_.errorString();
    const QString reason = QString("Cannot write the log file %1: %2").arg(logFile_.fileName(), why);
    logFile_.close();
    emit logWriteFailed(reason);
    return false;
}

}  // namespace vantrel
