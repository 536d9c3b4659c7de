#pragma once
// The tester's side of the 3964R procedure as a pure state machine: it is fed
// what the line brought, the telegrams to send and the clock, and answers with
// the actions the engine carries out in order (write, log, dispatch).
//
// Beyond the bare procedure, no telegram is lost silently: telegrams queue
// while a block is on its way; a block refused, beaten by the controller's STX
// or left without DLE until the idle limit is tried again, up to six attempts,
// and reported when it is given up. The queue is bounded: a controller that
// never takes the line must not make it grow for as long as the session runs.
#include <chrono>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vantrel {

struct LinkAction {
    enum class Kind {
        Write,          // put bytes on the line and log them as sent under text
        LogReceived,    // log received bytes under text
        ShowBlock,      // a good block arrived: log it under its MID's name
        Dispatch,       // hand the telegram (with its NUL) to the dispatcher
        BlockDropped,   // a telegram given up after every attempt
    };
    Kind kind;
    std::string bytes;
    std::string text;
};

class R3964Link {
public:
    using Clock = std::chrono::steady_clock;
    enum class State { Idle = 0, WaitingForDle = 1, WaitingForClosingDle = 2, Receiving = 3 };
    static constexpr int kAttempts = 6;
    static constexpr std::size_t kQueueLimit = 64;

    explicit R3964Link(Clock::time_point now) : lastActivity_(now) {}

    // A telegram to send (with its NUL) and the name it is logged under. It is
    // not taken while the queue is full: the caller asks full() first and reports it.
    std::vector<LinkAction> Transmit(std::string_view telegram, std::string name, Clock::time_point now);
    // Bytes the line brought.
    std::vector<LinkAction> Receive(std::string_view bytes, Clock::time_point now);
    // The idle limit was reached: any exchange in progress is abandoned.
    std::vector<LinkAction> Abandon(Clock::time_point now);
    // Time-driven steps; call at NextDeadline() (nothing to wait for: nullopt).
    std::vector<LinkAction> Tick(Clock::time_point now);
    std::optional<Clock::time_point> NextDeadline() const;
    // How long a lone STX after our NAK waits to show whether a block follows.
    static constexpr std::chrono::milliseconds kLoneStxWait{20};

    State state() const { return state_; }
    bool busy() const { return state_ != State::Idle || !queue_.empty(); }
    bool full() const { return queue_.size() >= kQueueLimit; }
    // A telegram of this MID waits, or is on its way.
    bool Waiting(int mid) const;
    Clock::time_point lastActivity() const { return lastActivity_; }
    void MarkActivity(Clock::time_point now) { lastActivity_ = now; }

private:
    struct Block {
        std::string telegram;
        std::string bytes;
        std::string name;
        int attempts = 0;
    };
    void Write(std::vector<LinkAction>& out, std::string bytes, std::string text, Clock::time_point now);
    void RequestLineIfIdle(std::vector<LinkAction>& out, Clock::time_point now);
    void Retry(std::vector<LinkAction>& out);
    void ReceiveBlockByte(std::vector<LinkAction>& out, char byte, Clock::time_point now);
    void StartReceiving();
    std::size_t SkipNoise(std::vector<LinkAction>& out, std::string_view bytes, std::size_t at);

    State state_ = State::Idle;
    std::deque<Block> queue_;  // the front is on its way while sending
    std::string received_;
    std::size_t expectedLength_ = 0;
    bool refusedLastBlock_ = false;  // we answered NAK: the controller repeats
    bool pendingStx_ = false;        // a lone STX after our NAK, not answered yet
    Clock::time_point pendingStxAt_{};
    Clock::time_point lastActivity_;
};

}  // namespace vantrel
