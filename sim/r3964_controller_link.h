#pragma once
// The controller's side of the 3964R procedure as a pure state machine: fed the
// bytes the line brought, the telegrams to send and the time, it answers with
// the bytes to write and the tester's telegrams that arrived whole. No clock and
// no IO of its own.
//
// The controller has priority: when both sides ask for the line at once it keeps
// waiting for the tester's DLE. Its own blocks are repeated after a NAK or a
// missing DLE, up to `retries` times, then given up.
#include <chrono>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "sim/serial_line.h"

namespace vantrel::sim {

struct R3964ControllerOptions {
    // Waiting for the tester's DLE, or for the next byte of its block.
    std::chrono::milliseconds timeout{2000};
    int retries = 6;
    SerialRepeat repeat = SerialRepeat::Block;
    // Sent when a collision is provoked while nothing of the controller's waits.
    std::string fillerTelegram;
};

class R3964ControllerLink {
public:
    using Clock = std::chrono::steady_clock;
    enum class State { Idle, WaitingForDle, WaitingForClosingDle, Receiving };

    struct Output {
        std::string write;                   // for the line, in order
        std::vector<std::string> telegrams;  // tester telegrams in good blocks, each with its NUL
        int delivered = 0;                   // own telegrams closed with DLE
        int dropped = 0;                     // own telegrams given up
    };

    explicit R3964ControllerLink(R3964ControllerOptions options = {});

    // A telegram (with its NUL) to send; it waits behind those queued before it.
    Output Send(std::string telegram, SerialFaultSwitches& faults, Clock::time_point now);
    Output Receive(std::string_view bytes, SerialFaultSwitches& faults, Clock::time_point now);
    // Acts on a time-out that has passed by now.
    Output Tick(SerialFaultSwitches& faults, Clock::time_point now);
    // When Tick has something to do, or nothing while no answer is awaited.
    std::optional<Clock::time_point> deadline() const;

    State state() const { return state_; }
    std::size_t waiting() const { return queue_.size(); }  // queued or on its way
    const SerialLinkStats& stats() const { return stats_; }

private:
    struct Block {
        std::string telegram;
        int repeats = 0;
    };

    void ReceiveByte(Output& out, char byte, SerialFaultSwitches& faults, Clock::time_point now);
    void EndOfTesterBlock(Output& out, SerialFaultSwitches& faults, Clock::time_point now);
    void Answer(Output& out, char byte, Clock::time_point now);
    void WriteStx(Output& out, SerialFaultSwitches& faults, Clock::time_point now);
    void WriteBlock(Output& out, SerialFaultSwitches& faults, Clock::time_point now);
    // The block on its way did not get through: true while it may be repeated.
    bool Failed(Output& out);
    void RequestLineIfIdle(Output& out, SerialFaultSwitches& faults, Clock::time_point now);

    R3964ControllerOptions options_;
    State state_ = State::Idle;
    std::deque<Block> queue_;  // the front is on its way while sending
    std::string block_;        // the tester's block while receiving
    Clock::time_point lastActivity_{};
    SerialLinkStats stats_;
};

}  // namespace vantrel::sim
