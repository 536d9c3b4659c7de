#include "transport/r3964_link.h"

#include <algorithm>

#include "protocol/telegram.h"
#include "transport/serial_framing.h"

namespace vantrel {
namespace {

std::string OneByte(char byte) { return std::string(1, byte); }

constexpr std::size_t kBlockOverhead = 5;  // leading byte, NUL, DLE, ETX, BCC

}  // namespace

void R3964Link::Write(std::vector<LinkAction>& out, std::string bytes, std::string text, Clock::time_point now) {
    out.push_back({LinkAction::Kind::Write, std::move(bytes), std::move(text)});
    lastActivity_ = now;
}

void R3964Link::RequestLineIfIdle(std::vector<LinkAction>& out, Clock::time_point now) {
    if (state_ != State::Idle || queue_.empty()) return;
    Write(out, OneByte(kStx), "Send STX", now);
    state_ = State::WaitingForDle;
}

// The block on its way did not get through: queue it again or give it up.
void R3964Link::Retry(std::vector<LinkAction>& out) {
    if (queue_.empty()) return;
    if (++queue_.front().attempts >= kAttempts) {
        out.push_back({LinkAction::Kind::BlockDropped, queue_.front().telegram, queue_.front().name});
        queue_.pop_front();
    }
}

bool R3964Link::Waiting(int mid) const {
    return std::any_of(queue_.begin(), queue_.end(),
                       [mid](const Block& block) { return ReadMid(block.telegram) == mid; });
}

std::vector<LinkAction> R3964Link::Transmit(std::string_view telegram, std::string name, Clock::time_point now) {
    std::vector<LinkAction> out;
    if (full()) return out;
    lastActivity_ = now;
    queue_.push_back({std::string(telegram), BuildTesterBlock(telegram), std::move(name), 0});
    RequestLineIfIdle(out, now);
    return out;
}

std::vector<LinkAction> R3964Link::Abandon(Clock::time_point now) {
    std::vector<LinkAction> out;
    if (state_ == State::WaitingForDle || state_ == State::WaitingForClosingDle) Retry(out);
    // The start of a block that never ended still went over the line: into the log with it.
    if (state_ == State::Receiving && !received_.empty())
        out.push_back({LinkAction::Kind::LogReceived, received_, "Receive Unknown message"});
    state_ = State::Idle;
    received_.clear();
    expectedLength_ = 0;
    refusedLastBlock_ = false;
    pendingStx_ = false;
    lastActivity_ = now;
    RequestLineIfIdle(out, now);
    return out;
}

void R3964Link::StartReceiving() {
    state_ = State::Receiving;
    received_.clear();
    expectedLength_ = 0;
    refusedLastBlock_ = false;
    pendingStx_ = false;
}

// While we wait for a DLE, bytes that are neither DLE nor STX are noise: they
// are logged, and only a read with nothing but noise costs the block an attempt.
std::size_t R3964Link::SkipNoise(std::vector<LinkAction>& out, std::string_view bytes, std::size_t at) {
    std::size_t end = at;
    while (end < bytes.size() && bytes[end] != kDle && bytes[end] != kStx) ++end;
    if (end > at) out.push_back({LinkAction::Kind::LogReceived, std::string(bytes.substr(at, end - at)), "Receive Unknown message"});
    if (end == bytes.size() && end > at) {
        Retry(out);
        state_ = State::Idle;
    }
    return end;
}

std::vector<LinkAction> R3964Link::Receive(std::string_view bytes, Clock::time_point now) {
    std::vector<LinkAction> out;
    std::size_t at = 0;
    while (at < bytes.size()) {
        const char byte = bytes[at];
        switch (state_) {
            case State::Idle:
                // The controller asks for the line; anything else is noise.
                if (byte == kStx) {
                    out.push_back({LinkAction::Kind::LogReceived, OneByte(kStx), "Receive STX"});
                    Write(out, OneByte(kDle), "Send DLE", now);
                    StartReceiving();
                }
                ++at;
                break;
            case State::WaitingForDle:
                if (byte == kDle) {
                    out.push_back({LinkAction::Kind::LogReceived, OneByte(kDle), "Receive DLE"});
                    Write(out, queue_.front().bytes, queue_.front().name, now);
                    state_ = State::WaitingForClosingDle;
                    ++at;
                } else if (byte == kStx) {
                    // Both asked at once: the controller goes first, our block after it.
                    out.push_back({LinkAction::Kind::LogReceived, OneByte(kStx), "Receive STX"});
                    Retry(out);
                    Write(out, OneByte(kDle), "Send DLE", now);
                    StartReceiving();
                    ++at;
                } else {
                    at = SkipNoise(out, bytes, at);
                }
                break;
            case State::WaitingForClosingDle:
                if (byte == kDle) {
                    queue_.pop_front();  // delivered
                    if (at + 1 < bytes.size() && bytes[at + 1] == kStx) {
                        out.push_back({LinkAction::Kind::LogReceived, std::string{kDle, kStx}, "Receive DLE / STX"});
                        Write(out, OneByte(kDle), "Send DLE", now);
                        StartReceiving();
                        at += 2;
                        break;
                    }
                    out.push_back({LinkAction::Kind::LogReceived, OneByte(kDle), "Receive DLE"});
                    state_ = State::Idle;
                    ++at;
                } else if (byte == kStx) {
                    // No closing DLE: the controller asks for the line instead; ours comes after.
                    Retry(out);
                    state_ = State::Idle;
                } else {
                    at = SkipNoise(out, bytes, at);
                }
                break;
            case State::Receiving:
                lastActivity_ = now;
                if (received_.empty() && byte == kNak && bytes.size() - at == 1) {
                    out.push_back({LinkAction::Kind::LogReceived, OneByte(kNak), "Receive NAK"});
                    state_ = State::Idle;
                    ++at;
                    break;
                }
                ReceiveBlockByte(out, byte, now);
                ++at;
                break;
        }
    }
    RequestLineIfIdle(out, now);
    return out;
}

std::optional<R3964Link::Clock::time_point> R3964Link::NextDeadline() const {
    if (!pendingStx_) return std::nullopt;
    return pendingStxAt_ + kLoneStxWait;
}

std::vector<LinkAction> R3964Link::Tick(Clock::time_point now) {
    std::vector<LinkAction> out;
    if (pendingStx_ && now >= pendingStxAt_ + kLoneStxWait) {
        // Nothing followed the STX: the controller asks for the line again.
        pendingStx_ = false;
        out.push_back({LinkAction::Kind::LogReceived, OneByte(kStx), "Receive STX"});
        Write(out, OneByte(kDle), "Send DLE", now);
    }
    return out;
}

void R3964Link::ReceiveBlockByte(std::vector<LinkAction>& out, char byte, Clock::time_point now) {
    if (received_.empty() && byte == '\0') return;  // a block never starts with NUL
    if (refusedLastBlock_ && received_.empty() && byte == kStx) {
        // After our NAK the controller repeats the block at once (its leading
        // byte may be an STX) or asks for the line again with an STX of its
        // own. Which one shows when nothing follows the STX for a moment.
        received_ += byte;
        pendingStx_ = true;
        pendingStxAt_ = now;
        return;
    }
    pendingStx_ = false;
    if (received_.size() == 1 && received_[0] == kStx && byte == kStx) return;  // request answered, block follows
    received_ += byte;
    if (expectedLength_ == 0 && received_.size() > 4) {
        const long long length = FieldNumber(received_, 1, 4);
        expectedLength_ = static_cast<std::size_t>(length) + kBlockOverhead;
    }
    if (expectedLength_ == 0 || received_.size() < expectedLength_) return;

    if (BlockIsGood(received_)) {
        const std::size_t length = expectedLength_ - kBlockOverhead;
        std::string telegram = received_.substr(1, length + 1);
        out.push_back({LinkAction::Kind::ShowBlock, received_, {}});
        Write(out, OneByte(kDle), "Send DLE", now);
        state_ = State::Idle;
        refusedLastBlock_ = false;
        out.push_back({LinkAction::Kind::Dispatch, std::move(telegram), {}});
    } else {
        out.push_back({LinkAction::Kind::LogReceived, received_, "Receive Garbage"});
        Write(out, OneByte(kNak), "Send NAK", now);
        refusedLastBlock_ = true;
    }
    received_.clear();
    expectedLength_ = 0;
}

}  // namespace vantrel
