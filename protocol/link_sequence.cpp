#include "protocol/link_sequence.h"

namespace vantrel {

namespace {

constexpr int kFirstSequence = 1;
constexpr int kSequenceLimit = 100;  // never used on the line: 99 wraps to 1

// MIDs the receive check leaves alone: garbage, the communication start
// acknowledge and the link-level telegrams themselves.
constexpr bool IgnoredByRxCheck(int mid) {
    return mid == 0 || mid == 2 || mid == kLinkAckMid || mid == kLinkErrorMid;
}

}  // namespace

int NextSequence(int sequence) {
    const int next = sequence + 1;
    return (next < kFirstSequence || next >= kSequenceLimit) ? kFirstSequence : next;
}

void LinkSequence::Reset() {
    *this = LinkSequence{};
}

int LinkSequence::SequenceForSend(int mid) const {
    if (!active_) return 0;
    return (mid == kLinkAckMid || mid == kLinkErrorMid) ? ackSequence_ : txSequence_;
}

bool LinkSequence::AcceptLinkAck(int sequence) {
    if (sequence != expectedAckSequence_) return false;
    txSequence_ = expectedAckSequence_;
    expectedAckSequence_ = NextSequence(expectedAckSequence_);
    return true;
}

LinkSequence::RxAnswer LinkSequence::CheckRx(int mid, int sequence) {
    if (IgnoredByRxCheck(mid) || sequence < kFirstSequence) return RxAnswer::None;
    if (sequence == expectedRxSequence_) {
        lastRxSequence_ = sequence;
        expectedRxSequence_ = NextSequence(expectedRxSequence_);
        ackSequence_ = expectedRxSequence_;
        return RxAnswer::Ack;
    }
    // A repetition of the last accepted telegram is acknowledged again unchanged.
    if (sequence == lastRxSequence_) return RxAnswer::Ack;
    return RxAnswer::Error;
}

}  // namespace vantrel
