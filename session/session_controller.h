#pragma once
// The session of one connection without its widgets: owns the engine, the
// session timers and the telegram log file, and carries out on its own thread
// what the engine asks of the window. The desktop window and the headless
// client render it through its signals.
//
// Thread rules: the controller lives on one thread (the user-interface thread).
// Engine calls from other threads are queued to it in order; the calls made
// while one telegram is handled arrive as one queued unit. ShowConnected,
// ShowClosed and ShowTitle wait until carried out, unless the controller is
// being destroyed. The destructor terminates and joins the engine.
#include <QDateTime>
#include <QFile>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <array>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "protocol/comm_thread.h"
#include "protocol/connection_parameters.h"
#include "protocol/schedule.h"
#include "protocol/session_window.h"
#include "monitors/status_handlers.h"
#include "monitors/watched_functions.h"
#include "session/last_sent_commands.h"
#include "session/local_clock.h"
#include "session/recent_texts.h"
#include "session/timer_changes.h"
#include "session/window_step.h"
#include "session/record_router.h"
#include "session/subscription_memory.h"

namespace vantrel {

class SessionController : public QObject, public SessionWindow {
    Q_OBJECT
public:
    explicit SessionController(QObject* parent = nullptr);
    ~SessionController() override;

    // Stores the parameters and the grid row and starts the engine.
    void StartSession(const ConnectionParameters& parameters, int row);
    // Starts a new engine with the stored parameters; nothing while one exists.
    void Reconnect();
    // Ends the running session, or reconnects a closed one.
    void disconnClick();

    commThread* engine() const { return engine_.get(); }
    const ConnectionParameters& parameters() const { return parameters_; }
    bool connected() const { return connected_; }
    bool closed() const { return closed_; }  // the grid's status cell reads "Closed"

    QString statusText(StatusPanel panel) const;
    QString caption(const QString& button) const;
    QString title() const { return title_; }
    std::vector<ScheduleRow> scheduleRows() const;

    // Local link parameters: stored at once, applied when valid.
    void SetKeepAliveTime(int seconds);
    void SetLinkTimeout(int milliseconds);
    void SetRetransmissions(int count);
    void SetStartRevision(int revision) { startRevision_ = revision; }
    int keepAliveIntervalMs() const { return keepAliveTimer_.interval(); }

    // ApplicationCommandTimeout, which repeats refused commands: its ticks
    // arrive as applicationCommandTick; the engine stops it on every accept.
    void SetApplicationTimeout(int milliseconds) { applicationCommandTimer_.setInterval(milliseconds); }
    void StartApplicationTimer() { applicationCommandTimer_.start(); }
    int applicationTimeoutMs() const { return applicationCommandTimer_.interval(); }
    bool applicationTimerActive() const { return applicationCommandTimer_.isActive(); }

    // Requests sent through the session: those a refusal repeats as sent
    // (MID 0140, 2504, 2505) are remembered as they went on the line. Scheduled
    // requests are not sent, so not remembered. Nothing without an engine.
    void SendRequest(const RequestHeader& header, std::string_view data, bool addToSchedule, int expectedReply = 5);
    void SendCatalogueRequest(const RequestRow& row, const std::vector<std::string>& arguments, int revision,
                              bool noAck, bool addToSchedule);
    // The repeat of a refused MID 0140, 2504 or 2505: exactly the header revision,
    // no-ack flag and data it last went out with on this connection. False
    // when there is none (or no engine): then nothing is sent.
    bool RepeatLastSent(int mid);
    const LastSentCommands& lastSent() const { return lastSent_; }

    // Telegram log file and the show/log filters.
    // Starts a fresh log file; an existing file of that name is kept under a
    // name with the date and time added. False with the reason when it fails.
    bool OpenLogFile(const QString& path, QString* error = nullptr);
    void CloseLogFile();
    bool logging() const { return logFile_.isOpen(); }
    // Window work handed over by the engine and not yet run; the engine waits
    // while it is at maxQueuedForWindow().
    std::size_t queuedForWindow() const;
    static constexpr std::size_t maxQueuedForWindow() { return kMaxHandedOver; }
    void SetShowKeepAlive(bool show) { showKeepAlive_.store(show); }
    void SetShowLinkAck(bool show) { showLinkAck_.store(show); }
    // Every telegram on the line, keep-alives and link acknowledges included,
    // also goes out as lineTelegram (for a capture).
    void SetRecordLine(bool on) { recordLine_.store(on); }
    void SetAckMid108(bool on) { ackMid108_.store(on); }
    // "Reset Counters" of the work-order window: the counters to 0 and the
    // shown counters cleared; without an engine nothing changes.
    void ResetWorkOrderCounters();
    int workOrderCounter(std::size_t part) const;
    // Where the records of this session go: register for a record type here.
    RecordRouter& records() { return records_; }
    // What the monitors watch, as the engine reads it for the acknowledges of
    // MID 0217 and 0221. Outlives the engines of this session; emptied when
    // one ends, as its subscriptions end with it. Published to before a
    // subscription goes out.
    WatchedFunctionTable& watchedFunctions() { return *watchedFunctions_; }
    // The user ticked or cleared "Do not send acknowledge".
    void SetDoNotSendAckByUser(bool on) { doNotSendAck_.store(on); }
    // Writes a time-stamped line ("Reconnect", "Connection closed") to the log file.
    void WriteSessionLine(const QString& text);
    // Between an unplanned end of a connected session and the next connection.
    bool inGap() const { return gapStartedAt_.has_value(); }
    // Whether a reconnect sends the accepted subscriptions again, in the order
    // first made, once the controller has acknowledged the communication start.
    void SetRestoreSubscriptions(bool on) { restoreSubscriptions_ = on; }
    bool restoreSubscriptions() const { return restoreSubscriptions_; }
    const SubscriptionMemory& subscriptions() const { return subscriptions_; }

    // SessionWindow, as the engine sees it.
    void ShowConnected(const RoleTexts& roles, bool actorPort, bool windowPacesKeepAlive) override;
    void ShowErrorBox(const std::string& text) override;
    void LogLine(const std::string& text) override;
    void ShowClosed(const RoleTexts& roles, bool actorPort) override;
    void ShowTitle(const std::string& title, const std::string& controllerName) override;
    void BeginUnit() override;
    void EndUnit() override;
    void ShowSentTelegram(std::string_view bytes, std::string_view name) override;
    void ShowReceivedTelegram(std::string_view bytes, std::string_view name) override;
    void ShowStatus(StatusPanel panel, const std::string& text) override;
    void StartTimer(SessionTimer timer, int intervalMs) override;
    void StopTimer(SessionTimer timer) override;
    void DropConnection() override;
    void EngineTerminated() override;
    bool doNotSendAck() const override { return doNotSendAck_.load(); }
    void SetDoNotSendAck(bool on) override;
    bool ackMid108() const override { return ackMid108_.load(); }
    void EnableControl(std::string_view control) override;
    void DeliverRecord(std::any record) override;
    void AddToSchedule(const ScheduleRow& row) override;
    ScheduleSnapshot* schedule() override { return &schedule_; }

signals:
    void statusChanged(int bar, int panel, const QString& text);
    void telegramShown(bool received, const QDateTime& at, const QString& name, const QByteArray& bytes);
    // With SetRecordLine: every telegram, stamped in microseconds since 1970 UTC
    // (the same instant as its telegramShown, which counts milliseconds).
    void lineTelegram(bool received, qint64 microsecondsSinceEpoch, const QString& name, const QByteArray& bytes);
    void connectedChanged(bool connected, const QString& roleText);
    // The line opened or closed: the role texts (actor, viewer, classic) for the
    // connection list, which decides the roles of all connections.
    void lineOpened(const QStringList& roleTexts, bool actorPort);
    void lineClosed(const QStringList& roleTexts, bool actorPort);
    void titleChanged(const QString& title, const QString& controllerName);
    void captionChanged(const QString& button, const QString& caption);
    void controlEnabled(const QString& control);
    void applicationCommandTick();
    void doNotSendAckChanged(bool on);
    void scheduleRowAdded(int mid, int revision, const QString& data, int expectedReply);
    void logLineWritten(const QString& line);
    // A gap marker without its time stamp: "Connection lost: ..." after an
    // unplanned end (after sessionEnded), "Connection restored after ..." when
    // the line opens again. Written time-stamped to the log file when it is open.
    void gapMarked(const QString& line);
    // A remembered subscription is about to go out again after a reconnect
    // (a monitor takes its function back before the status telegrams come).
    void subscriptionRestoring(int mid, int revision, bool noAck, const QString& data);
    void sessionEnded();
    // The engine ends the connection itself (command errors 16 and 35,
    // retransmissions exhausted), as a user's Disconnect would.
    void connectionDropped();
    void workOrderCountersReset();
    void errorBoxShown(const QString& text);
    // Writing or flushing the log file failed: the file is closed, and what
    // was not written is not claimed as logged.
    void logWriteFailed(const QString& reason);

private:
    // A subscribe button's caption, kept for windows made later.
    void SetCaption(const QString& button, const QString& caption);
    void CreateEngine();
    // Closes the line and ends the engine thread.
    void EndEngine();
    void OnEngineTerminated();
    // The end of a connected session: the reason it was lost, or none when planned.
    std::optional<QString> LostReason() const;
    void MarkGap(const QString& text);
    // The communication start was acknowledged: restores, then closes a gap.
    void OnSessionStarted();
    void Post(WindowStep work);
    // Post for the telegrams shown and logged: a telegram sent from the
    // window's own thread waits for what the engine did before it.
    void PostInLineOrder(WindowStep work);
    void RunSynchronously(const std::function<void()>& work);
    void HandOverUnitLocked();
    void ReturnSpent();
    // Puts the open unit's collapsed timer changes into their place in it.
    void SealUnitTimersLocked();
    void ChangeTimer(SessionTimer timer, TimerChange change);
    void HandOverLocked(WindowStep work);
    void Drain();
    void EndCoalescing();
    bool OnOwnThread() const;
    void ShowTelegram(bool received, std::string_view bytes, std::string_view name);
    void WriteLogLine(const QString& text);
    // Writes and flushes (within a drain: at its end); on failure closes the
    // file and emits logWriteFailed.
    bool WriteToLog(const char* bytes, qint64 size);
    void FlushLog();
    bool LogWriteFailed();
    // At destruction, once the engine has ended: runs what is still queued.
    void RunEverythingQueued();
    QTimer* TimerFor(SessionTimer timer);

    ConnectionParameters parameters_;
    int rowIndex_ = 0;
    int startRevision_ = 6;
    std::unique_ptr<commThread> engine_;
    std::shared_ptr<WorkOrderTracker> workOrders_;  // the running engine's
    RecordRouter records_;
    std::shared_ptr<WatchedFunctionTable> watchedFunctions_ = std::make_shared<WatchedFunctionTable>();
    bool connected_ = false;
    bool closed_ = false;
    QString title_;
    std::map<std::pair<int, int>, QString> statusTexts_;
    std::map<QString, QString> captions_;
    std::vector<ScheduleRow> scheduleRows_;
    ScheduleSnapshot schedule_;
    LastSentCommands lastSent_;  // of the running engine's connection
    // Why the running engine is ending: the user's Disconnect, or a drop with its reason.
    bool plannedEnd_ = false;
    std::optional<QString> dropReason_;
    bool checkingLinkTimeout_ = false;  // a drop asked for now comes from the link time-out
    std::optional<std::chrono::steady_clock::time_point> gapStartedAt_;
    SubscriptionMemory subscriptions_;
    bool restoreSubscriptions_ = false;
    bool startedOnce_ = false;  // a communication start was acknowledged on an earlier connection

    QTimer keepAliveTimer_;
    QTimer linkTimeoutTimer_;
    QTimer applicationCommandTimer_;
    QTimer coalesceTimer_;

    QFile logFile_;
    LocalClock clock_;  // stamps telegrams as they cross the line
    RecentTexts recentTexts_;  // names and status texts repeated by a stream
    std::atomic<bool> showKeepAlive_{false};
    std::atomic<bool> showLinkAck_{false};
    std::atomic<bool> recordLine_{false};
    std::atomic<bool> doNotSendAck_{false};
    std::atomic<bool> ackMid108_{false};

    // Engine-thread side of the queued units and synchronous calls: the open
    // unit, and what was handed over to the window's thread and not yet run.
    static constexpr std::size_t kMaxHandedOver = 20000;
    static constexpr std::chrono::milliseconds kDrainSlice{20};
    static constexpr std::chrono::milliseconds kCoalesce{4};
    static constexpr std::size_t kStepsBetweenClockReads = 16;
    static constexpr std::size_t kKeptBacklogCapacity = 1024;
    mutable std::mutex unitMutex_;
    int unitDepth_ = 0;
    std::vector<WindowStep> unitWork_;
    // The unit's timer changes, one per timer, and where in unitWork_ they apply.
    std::array<TimerChange, kSessionTimerCount> unitTimers_{};
    std::optional<std::size_t> unitTimerStep_;
    std::vector<WindowStep> handedOver_;
    bool drainPosted_ = false;
    bool coalescing_ = false;  // a drain ended moments ago: the timer takes what comes next
    bool stopThrottling_ = false;
    std::condition_variable drained_;
    int draining_ = 0;             // the window's thread runs handed-over work (nested in a modal loop: > 1)
    std::size_t backlogSize_ = 0;  // steps of backlog_ not run yet, as the engine thread may read it
    // Window-thread side: handed-over work not run yet. Run in slices of a few
    // milliseconds, so that a flood from the controller never holds up the
    // user's clicks and the window's painting for long.
    // The next step to run is backlog_[backlogNext_]; the ones before it ran.
    std::vector<WindowStep> backlog_;
    std::size_t backlogNext_ = 0;
    // Steps that ran go back to the engine thread to be destroyed there: what
    // they hold was allocated there, and freeing it on this thread makes both
    // threads queue for the same allocator lock. Bounded: beyond it, or with no
    // engine taking them, they are destroyed here.
    static constexpr std::size_t kSpentBatch = 256;
    static constexpr std::size_t kMaxSpent = 4096;
    std::vector<WindowStep> spent_;          // window thread: ran in this drain
    std::vector<WindowStep> spentForEngine_;  // under unitMutex_
    std::mutex syncMutex_;
    std::condition_variable syncDone_;
    bool shuttingDown_ = false;
    bool finalDrain_ = false;  // the destructor runs the queued work (signals blocked)
};

}  // namespace vantrel
