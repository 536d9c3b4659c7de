#pragma once
// Link-level acknowledgement: the five sequence counters of one connection.

namespace vantrel {

inline constexpr int kLinkAckMid = 9997;
inline constexpr int kLinkErrorMid = 9998;

class LinkSequence {
public:
    // Connection made: all counters back to their start, link level off.
    void Reset();

    bool active() const { return active_; }
    void SetActive(bool on) { active_ = on; }

    // Sequence number a telegram of this MID carries when sent now.
    int SequenceForSend(int mid) const;

    // A received MID 9997 or 9998: true when its number was the expected one
    // (the counters advance), false for any other number (nothing changes).
    bool AcceptLinkAck(int sequence);

    enum class RxAnswer { None, Ack, Error };
    // The receive check after a telegram was dispatched. Ack: send MID 9997 with
    // AckSequence(); Error: send MID 9998 with error 3.
    RxAnswer CheckRx(int mid, int sequence);

    int txSequence() const { return txSequence_; }
    int expectedAckSequence() const { return expectedAckSequence_; }
    int ackSequence() const { return ackSequence_; }
    int expectedRxSequence() const { return expectedRxSequence_; }
    int lastRxSequence() const { return lastRxSequence_; }

private:
    int txSequence_ = 1;
    int expectedAckSequence_ = 2;
    int ackSequence_ = 2;
    int expectedRxSequence_ = 1;
    int lastRxSequence_ = 1;
    bool active_ = false;
};

// 99 is followed by 1; 0 and 100 never occur.
int NextSequence(int sequence);

}  // namespace vantrel
