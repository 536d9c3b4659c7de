#pragma once
// A tightening controller on loopback TCP, or on a serial line of a
// pseudo-terminal, that speaks the protocol from the controller's side, for
// tests, the demo mode and the benchmarks. It misbehaves on request: faults are
// part of its interface.
#include <array>
#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "sim/multi_spindle_data.h"
#include "sim/operation_results.h"
#include "sim/serial_line.h"
#include "sim/tool_status_data.h"
#include "sim/trace_data.h"

namespace vantrel::sim {

struct SimulatorConfig {
    std::string address = "127.0.0.1";  // loopback only
    std::vector<int> ports{0};           // 0 picks a free port; e.g. {4545, 4546}
    int maxStartRevision = 6;            // MID 0001 above it is refused with error 97
    int commStartAckRevision = 0;        // 0: answer with the revision that was asked for
    bool sequenceNumberSupport = false;  // reported in MID 0002 revision 6; turns on link level
    std::string controllerName = "Simulated Controller";
    int cellId = 1;
    int channelId = 1;
    std::string softwareVersion = "SIM 1.0";
    std::string memkeyType = "SIM-MEMKEY";
    std::string serialNumber = "0000000001";
    int systemType = 1;
    int systemSubtype = 1;
    int clientId = 1;
    int resultRevision = 1;             // revision of the pushed MID 0061
    int resultIntervalMs = 0;           // 0: no results unless pushed by PushResults
    int eventIntervalMs = 0;            // 0: no demo events (alarms, job info, ...) unless pushed;
                                        // each demo event is followed by the traces of a tightening
    int traceSamples = kDefaultTraceSamples;  // samples of each trace curve, 1 to 2000
    std::map<int, std::string> replyData;  // data field of a reply MID, replacing the built-in one
    int selectorSockets = 8;               // sockets of the selector (MID 0251), 0 to 99
    int spindles = kDefaultSpindles;       // spindles of the sync status (MID 0091), 0 to 99
    // Every parameter set starts with a program of one entry per parameter
    // the program window sends, instead of a short one (MID 2501).
    bool fullPrograms = false;
    // Uploads answered in the revision asked for where the reply has a layout
    // of it (MID 0011 and 0013 up to 3, 0031 up to 2, 0033 up to 3), directly
    // or through a generic data request; otherwise, and by default, revision 1.
    bool replyInRequestedRevision = false;
    // Per MID: the highest revision served (above it: command error 97), a
    // command error every request of it is refused with, or no answer at all.
    std::map<int, int> maxRevisions;
    std::map<int, int> refusedMids;
    std::set<int> silentMids;

    // A serial line on a pseudo-terminal instead of TCP (nothing listens then).
    // Serial lines carry no link-level numbering: sequenceNumberSupport is off there.
    SerialFraming serial = SerialFraming::None;
    SerialRepeat serialRepeat = SerialRepeat::Block;  // 3964R: after the tester's NAK
    int serialTimeoutMs = 2000;  // 3964R: waiting for a DLE or the rest of a block
    int serialRetries = 6;       // 3964R: repeats of a block before it is given up

    // Observations: received() keeps the newest keptTelegrams (the counts stay
    // exact however long the simulator runs); writes() is kept only when asked for.
    std::size_t keptTelegrams = 100000;
    bool recordWrites = false;

    // A connection with this many bytes waiting to be written is not read until
    // they drain, so that a tester that does not read is held back by the line's
    // flow control instead of growing the simulator. The answers to the last
    // read (at most 64 KiB of the tester's bytes) may take it past the limit.
    std::size_t backlogLimit = std::size_t{1} << 20;
};

// A telegram as the simulator saw it arrive from the tester.
struct ReceivedTelegram {
    int connection = 0;  // 1 for the first accepted connection, 2 for the next ...
    int mid = 0;
    int revision = 0;
    bool noAck = false;
    int sequence = 0;
    std::string bytes;  // the whole telegram with its NUL
    std::chrono::steady_clock::time_point at;
};

// Bytes the simulator put on a line in one piece (a telegram, a frame, link
// bytes), and when the write that completed them was issued.
struct LineWrite {
    int connection = 0;
    std::chrono::steady_clock::time_point at;
    std::string bytes;
};

class ControllerSimulator {
public:
    explicit ControllerSimulator(SimulatorConfig config = {});
    ~ControllerSimulator();  // stops
    ControllerSimulator(const ControllerSimulator&) = delete;
    ControllerSimulator& operator=(const ControllerSimulator&) = delete;

    // Listens on the configured ports, or opens the pseudo-terminal of the
    // serial line, and serves on a thread of its own. False with a message when
    // a port cannot be bound or no pseudo-terminal can be had.
    bool Start(std::string* error = nullptr);
    void Stop();
    // The bound ports, in the order configured (after Start; none on a serial line).
    std::vector<int> ports() const;
    int port() const;  // the first one
    // The serial line's device for the tester to open, e.g. /dev/pts/5 (after
    // Start; empty on TCP). The line is connection 1 for the simulator's whole
    // life; a tester may open and close the device as often as it likes.
    std::string serialDevice() const;

    // Faults, effective from the next telegram on, for every connection.
    // Silent: read everything, answer nothing. A 3964R line stays alive: the
    // tester's STX gets its DLE and its block is taken.
    void SetSilent(bool silent);
    // A dead line: every byte of the tester is read and dropped, nothing is
    // written, not even link bytes (a 3964R tester's STX gets no DLE), and the
    // intervals make no result or event. What was queued, and what is pushed
    // meanwhile, waits until the line comes back.
    void SetDeadLine(bool dead);
    // Read nothing from the tester, on any line: once the buffers of the line
    // are full its writes block. Switched off, what waited is read.
    void SetStopReading(bool stop);
    void SetReplyDelay(std::chrono::milliseconds delay);
    void SetTrickle(bool trickle);           // send each telegram one byte per write
    void SetWrongSequenceNumbers(bool wrong);  // number own telegrams wrongly
    void RefuseMid(int mid, int errorCode);  // answer that MID with MID 0004 and the code
    void SetTraceFaults(TraceFaults faults);  // the trace curves sent from now on
    void ClearRefusals();
    void SendRaw(const std::string& bytes);  // to every connection, as it is (garbage, split telegrams)
    // A text in the line's framing, the text as it is (a wrong Length, a frame
    // too short for a header): on TCP the same as SendRaw; in an STX/ETX frame on
    // the ASCII line; as a block on a 3964R line, after the line was asked for
    // and repeated like any block. Counted in telegramsSent().
    void SendRawFrame(const std::string& text);
    void CloseConnections();                 // close every TCP connection now
    void CloseMidTelegram();                 // TCP: send half a telegram, then close

    // Serial line faults. Inject: once, at the fault's next chance (twice when
    // injected twice). Persistent: at every chance; switching it off also
    // forgets what was injected. Only NoiseBeforeStx applies to the ASCII line.
    void InjectSerialFault(SerialFault fault);
    void SetSerialFault(SerialFault fault, bool persistent);

    // Results: push count MID 0061 to every result subscriber, each after the
    // acknowledge of the one before.
    void PushResults(int count);
    // An event telegram (alarm, job info, ...) to every connection that
    // subscribed to it (every connection for events without a subscription,
    // any unknown MID among them). At link level it takes the next number.
    void PushEvent(int mid, int revision, const std::string& data);
    // The trace curves of one result (MID 0900, samples behind the text) to
    // every connection whose MID 0008 subscribed to MID 0900, of the types it
    // named (angle and torque unless it named others); then their plot limits
    // (MID 0901) to those subscribed to MID 0900 or 0901.
    void PushTracePair();
    // A station result and its bolts (MID 0106, then MID 0107 per bolt) to
    // every connection that subscribed with MID 0105. Each waits for its MID
    // 0108, and the answer is checked (multiSpindleAnswers).
    void PushMultiSpindleBurst(const MultiSpindleBurst& burst = {});
    // One operation result (MID 1201, then MID 1202 per object) to every
    // connection whose MID 0008 subscribed to MID 1201; each part waits for
    // its MID 1203 (at link level its MID 9997).
    void PushOperation(const OperationFaults& faults = {});

    // The controller's I/O, changed from outside. Each change is reported the
    // way the controller reports it, to the connections that subscribed to it,
    // and a later subscription is answered with the state it left.
    // MID 0217 to the connections that subscribed to the relay function.
    void SetRelayFunction(int function, bool on);
    // MID 0221 to the connections that subscribed to the input function.
    void SetDiginFunction(int function, bool on);
    // MID 0211 to the external input subscribers; input 1 first.
    void SetExternalInputs(const std::array<bool, 8>& inputs);
    // MID 0251 with this many sockets (0 to 99) to the selector subscribers.
    void PushSelectorSockets(int sockets);
    // MID 0022 to the lock-at-batch-done subscribers.
    void SetLockedAtBatchDone(bool locked);
    // MID 0124 (line control done) to the line control subscribers.
    void PushLineControlDone();
    // MID 0214 for a device that is not connected is refused with command error 52.
    void SetIoDeviceConnected(int device, bool connected);

    // Observations (thread-safe snapshots).
    std::vector<ReceivedTelegram> received() const;
    int receivedCount(int mid) const;
    int acceptedConnections() const;
    int openConnections() const;
    int sequenceErrors() const;    // tester telegrams numbered wrongly
    int resultsAcknowledged() const;
    // Every MID 0108 received, with what it answered and how long after (the newest keptTelegrams).
    std::vector<MultiSpindleAnswer> multiSpindleAnswers() const;
    // Telegrams written whole; on a 3964R line: closed with the tester's DLE.
    std::uint64_t telegramsSent() const;
    // Every piece written whole, in order (only with config.recordWrites; the newest keptTelegrams).
    std::vector<LineWrite> writes() const;
    SerialLinkStats serialStats() const;  // 3964R line only
    // Bytes read from the tester on every connection, those of a dead line included.
    std::uint64_t bytesRead() const;
    // The most bytes that ever waited to be written to one connection.
    std::size_t largestBacklog() const;
    // Connections not read from now: their backlog is at the limit, or stop reading is on.
    int heldBackConnections() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace vantrel::sim
