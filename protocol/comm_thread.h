#pragma once
// The protocol engine of one connection. It builds and sends the telegrams of
// the session, runs link-level acknowledgement and dispatches every received
// telegram to its handler. The transports derive from it: they own the line,
// the thread and the time-outs; this class owns no IO and no thread.
//
// Threads: the transport's thread calls HandleReceived; the window's thread
// calls the request operations, CheckMessageTimeout and CloseTransport. The one
// lock (transmitMutex_) keeps two telegrams from interleaving on the line and
// guards the link-level counters with them.
#include <atomic>
#include <deque>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "protocol/connection_parameters.h"
#include "protocol/kept_copies.h"
#include "protocol/link_sequence.h"
#include "protocol/schedule.h"
#include "protocol/session_decoders.h"
#include "protocol/session_window.h"
#include "protocol/telegram.h"
#include "protocol/telegram_handler.h"

namespace vantrel {

// The project version, from the build.
inline constexpr std::string_view kProgramVersion = VANTREL_VERSION;
inline constexpr int kStartRevisionAcknowledged = 999;

// A request's header values besides the sequence number, which the engine sets.
struct RequestHeader {
    int mid = 0;
    int revision = 1;
    bool noAck = false;
};

struct RequestRow;

class commThread {
public:
    commThread(SessionWindow& window, ConnectionParameters parameters);
    virtual ~commThread() = default;
    commThread(const commThread&) = delete;
    commThread& operator=(const commThread&) = delete;

    // Starts the thread body; the transport owns the thread.
    virtual void Start() = 0;
    // Blocks until the thread body has ended (never from the thread itself).
    virtual void Join() = 0;
    // Asks the thread body to end at its next turn.
    void Terminate();
    bool terminated() const { return terminated_.load(); }

    // Requests.
    void SendCommStart(int revision, bool addToSchedule);
    void SendCommStop(bool addToSchedule);
    void SendKeepAlive(bool addToSchedule);
    void SendMid(int mid, int revision, bool addToSchedule, std::string_view data, bool lengthPlusOne);
    // "Execute": sends the first row of the schedule; the engine's loop plays
    // the rows after it, each after its pause of quiet on the line.
    void StartScheduleExecution();
    // Builds one telegram and transmits it, or appends it to the schedule.
    void SendRequest(const RequestHeader& header, std::string_view data, bool addToSchedule,
                     int expectedReply = 5, bool lengthPlusOne = false);
    // A request of the catalogue: its layout filled with the arguments, its
    // header pair by the row's rules. Rows that may not be scheduled are
    // transmitted even when addToSchedule is set.
    void SendCatalogueRequest(const RequestRow& row, const std::vector<std::string>& arguments, int callerRevision,
                              bool callerNoAck, bool addToSchedule);

    virtual void SetLinkParameters(int keepAliveTime, int linkAckTimeout, int retransmissions) = 0;
    virtual void CheckMessageTimeout() = 0;
    virtual void CloseTransport() = 0;
    void SetRowIndex(int index) { rowIndex_.store(index); }
    int rowIndex() const { return rowIndex_.load(); }

    // What the communication start acknowledge reported.
    CommStartAck identity() const;
    int startRevisionInUse() const { return startRevisionInUse_.load(); }
    bool linkLevelActive();
    const KeptCopies& kept() const { return kept_; }
    // The subsystems' handlers of received telegrams; set before Start.
    void SetHandlers(HandlerRegistry handlers);

protected:
    // Puts one whole telegram (with its NUL) on the line and logs it as sent.
    // Called with transmitMutex_ held.
    virtual void TransmitLocked(std::string_view telegram) = 0;
    // What the transport does after each dispatched telegram (mid 0: garbage).
    virtual void AfterReceive(const ParsedTelegram& telegram) = 0;
    // A TCP line: sequence numbers are read, and a MID 0900 may carry binary
    // samples behind its text.
    virtual bool ReadsSequenceNumbers() const = 0;
    // Waits on the engine thread; ends early when the engine is terminated.
    virtual void Pause(int milliseconds) = 0;
    // Wakes the thread body so that it sees the terminated flag.
    virtual void Wake() = 0;

    // One telegram cut from the line: log it, dispatch it, then AfterReceive,
    // as one unit of window changes.
    void HandleReceived(std::string_view telegram, std::string_view traceBinary = {});
    // The same for a serial line, which logs the frame it cut the telegram from
    // (nothing when the frame was logged already: shownFrame empty).
    void HandleReceivedFrame(std::string_view telegram, std::string_view shownFrame);

    // Link-level state back to its start (the line was opened).
    void ResetLinkLevel();

    // The playback of the schedule, on the engine thread: how long the loop may
    // wait for quiet before the next row (-1: no playback), and sending it.
    int ScheduleWaitMs();
    void SendNextScheduleRow();

    SessionWindow& window_;
    ConnectionParameters parameters_;
    std::mutex transmitMutex_;

private:
    // The telegram as read, valid until the next one is dispatched.
    const ParsedTelegram& Dispatch(std::string_view telegram, std::string_view traceBinary);
    // True when the handler left the application acknowledge out.
    bool RunHandler(int handlerMid, const ParsedTelegram& telegram);
    // What a handler asks of the session itself: link level and identity,
    // the start revision, the command time-out, the end of the line, a follow-up.
    void TakeStep(const SessionStep& step);
    void HandleLinkAck(const ParsedTelegram& telegram, bool error);
    void KeepUpload(const ParsedTelegram& telegram);
    void SendApplicationAck(int mid, std::string_view data);
    void CheckRxSequence(int mid, int sequence);

    // With link-level numbering a telegram waits until the one before it is
    // acknowledged: sent at once it would carry the same number and be taken
    // for a repetition of that one. Both guarded by transmitMutex_.
    struct HeldTelegram {
        RequestHeader header;
        std::string data;
        bool lengthPlusOne = false;
    };
    bool NumberedNow(int mid) const;  // transmitMutex_ held
    void SendNextHeldLocked();
    void TransmitRequestLocked(const RequestHeader& header, std::string_view data, bool lengthPlusOne);

    LinkSequence link_;  // guarded by transmitMutex_
    std::deque<HeldTelegram> heldForLinkAck_;
    bool awaitingLinkAck_ = false;
    std::atomic<bool> terminated_{false};
    std::atomic<int> rowIndex_{0};
    std::atomic<int> startRevisionInUse_{0};
    std::atomic<bool> restartPlayback_{false};
    SchedulePlayer player_;  // engine thread only
    mutable std::mutex identityMutex_;
    CommStartAck identity_;
    KeptCopies kept_;
    HandlerRegistry handlers_;  // read by the engine thread only once started
    ParsedTelegram received_;   // engine thread: the telegram being dispatched, its buffers kept
};

}  // namespace vantrel
