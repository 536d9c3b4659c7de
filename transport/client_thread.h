#pragma once
// The engine of a TCP connection: connects as a client, cuts the stream into
// telegrams, retransmits on the link time-out and paces keep-alives by traffic.
//
// Shutdown order: CloseTransport (any thread) shuts the socket down, which ends
// a blocked wait; Terminate sets the flag and signals the wake event; the thread
// body closes the socket and calls EngineTerminated last. The destructor does
// both and joins, so it must not run while the window still serves a
// synchronous call of this engine on the destroying thread.
#include <atomic>
#include <string>
#include <thread>

#include "protocol/comm_thread.h"
#include "transport/posix_socket.h"

namespace vantrel {

class clientThread : public commThread {
public:
    clientThread(SessionWindow& window, ConnectionParameters parameters);
    ~clientThread() override;

    void Start() override;
    void SetLinkParameters(int keepAliveTime, int linkAckTimeout, int retransmissions) override;
    void CheckMessageTimeout() override;
    void CloseTransport() override;

    void Join() override;

protected:
    void TransmitLocked(std::string_view telegram) override;
    void AfterReceive(const ParsedTelegram& telegram) override;
    bool ReadsSequenceNumbers() const override { return true; }
    void Pause(int milliseconds) override;
    void Wake() override;

private:
    void Execute();
    bool Open();
    void ReceiveLoop();
    // Sends on the line with transmitMutex_ held; a controller that stops
    // reading gets the line dropped instead of holding the lock without end.
    bool SendLocked(std::string_view telegram);
    // What the engine thread sends while it works through one read goes out in
    // one send when the read is done, or before it pauses or closes the line; a
    // send from another thread takes the gathered telegrams along first, in
    // order. Each is shown as sent when queued, in its place after what it answers.
    // waitForRoom false: only what the line takes at once (the session is ending).
    bool FlushLocked(bool waitForRoom = true);
    void FlushGathered();
    bool OnEngineThread() const { return std::this_thread::get_id() == engineThreadId_.load(); }
    void ArmTimersAfterSend(int mid);
    RoleTexts BuildRoleTexts(bool colonForm) const;
    bool actorPort() const { return parameters_.portOrKind == kActorPort; }

    std::thread thread_;
    std::atomic<std::thread::id> engineThreadId_{};  // set by the thread body itself
    WakeEvent wake_;
    UniqueFd socket_;  // owned by the thread body; others only shut it down
    std::atomic<int> socketFd_{-1};
    std::atomic<bool> connectInProgress_{false};
    std::atomic<bool> lineOpen_{false};
    std::atomic<bool> sessionStarted_{false};
    std::atomic<bool> peerStalled_{false};

    // Guarded by transmitMutex_.
    std::string retransmitCopy_;
    std::string outgoing_;
    std::size_t outgoingShown_ = 0;  // telegrams in outgoing_ already shown as sent
    bool gathering_ = false;         // set by the engine thread for one read
    bool waitingForLinkAck_ = false;
    int retransmitCount_ = 0;
    int linkAckTimeout_;
    int messageRetries_;
    int keepAliveTime_;
};

}  // namespace vantrel
