#include "sim/r3964_controller_link.h"

#include <utility>

#include "transport/serial_framing.h"

namespace vantrel::sim {
namespace {

// The tester's block: preamble and STX, the telegram, then ETX, DLE, ETX, BCC.
constexpr std::size_t kTelegramOffset = kFramePreamble.size() + 1;
constexpr std::size_t kBlockTail = 4;
// Longer than any telegram: a block that has not ended by then never will.
constexpr std::size_t kMaxBlock = 16384 + kTelegramOffset + kBlockTail;

// A block ends with DLE ETX and the check byte; no DLE is doubled inside.
bool BlockEnded(std::string_view block) {
    const std::size_t n = block.size();
    return n >= 3 && block[n - 3] == kDle && block[n - 2] == kEtx;
}

// The telegram of a tester block when the block is exactly what the tester
// builds for it (preamble, STX, telegram ending in NUL, ETX, DLE, ETX, BCC).
std::optional<std::string> TesterTelegram(std::string_view block) {
    if (block.size() < kTelegramOffset + 1 + kBlockTail) return std::nullopt;
    std::string telegram(block.substr(kTelegramOffset, block.size() - kTelegramOffset - kBlockTail));
    if (telegram.back() != '\0' || BuildTesterBlock(telegram) != block) return std::nullopt;
    return telegram;
}

}  // namespace

R3964ControllerLink::R3964ControllerLink(R3964ControllerOptions options) : options_(std::move(options)) {}

R3964ControllerLink::Output R3964ControllerLink::Send(std::string telegram, SerialFaultSwitches& faults,
                                                      Clock::time_point now) {
    Output out;
    queue_.push_back({std::move(telegram), 0});
    RequestLineIfIdle(out, faults, now);
    return out;
}

R3964ControllerLink::Output R3964ControllerLink::Receive(std::string_view bytes, SerialFaultSwitches& faults,
                                                         Clock::time_point now) {
    Output out;
    for (const char byte : bytes) ReceiveByte(out, byte, faults, now);
    // Only after the whole chunk: an STX of the tester right behind its closing
    // DLE is answered before this side asks for the line again.
    RequestLineIfIdle(out, faults, now);
    return out;
}

R3964ControllerLink::Output R3964ControllerLink::Tick(SerialFaultSwitches& faults, Clock::time_point now) {
    Output out;
    const auto due = deadline();
    if (!due || now < *due) return out;
    ++stats_.timeouts;
    if (state_ == State::Receiving) {
        // The rest of the tester's block never came.
        block_.clear();
        ++stats_.naksSent;
        Answer(out, kNak, now);
        state_ = State::Idle;
    } else if (Failed(out)) {
        WriteStx(out, faults, now);
    }
    RequestLineIfIdle(out, faults, now);
    return out;
}

std::optional<R3964ControllerLink::Clock::time_point> R3964ControllerLink::deadline() const {
    if (state_ == State::Idle) return std::nullopt;
    return lastActivity_ + options_.timeout;
}

void R3964ControllerLink::ReceiveByte(Output& out, char byte, SerialFaultSwitches& faults, Clock::time_point now) {
    switch (state_) {
        case State::Idle:
            if (byte != kStx) return;  // noise
            if (faults.Take(SerialFault::MissingDle)) return;
            if (faults.Take(SerialFault::StxCollision)) {
                if (queue_.empty()) queue_.push_back({options_.fillerTelegram, 0});
                ++stats_.collisions;
                WriteStx(out, faults, now);
                return;
            }
            Answer(out, kDle, now);
            block_.clear();
            state_ = State::Receiving;
            return;
        case State::WaitingForDle:
            if (byte == kDle) {
                WriteBlock(out, faults, now);
            } else if (byte == kStx) {
                ++stats_.collisions;  // this side goes first: the tester yields with DLE
            } else if (byte == kNak) {
                ++stats_.naksReceived;
                if (Failed(out)) WriteStx(out, faults, now);
            }
            return;
        case State::WaitingForClosingDle:
            if (byte == kDle) {
                queue_.pop_front();
                ++out.delivered;
                state_ = State::Idle;
            } else if (byte == kNak) {
                ++stats_.naksReceived;
                if (!Failed(out)) return;
                if (options_.repeat == SerialRepeat::Block)
                    WriteBlock(out, faults, now);
                else
                    WriteStx(out, faults, now);
            }
            return;
        case State::Receiving:
            lastActivity_ = now;
            block_ += byte;
            if (BlockEnded(block_) || block_.size() >= kMaxBlock) EndOfTesterBlock(out, faults, now);
            return;
    }
}

void R3964ControllerLink::EndOfTesterBlock(Output& out, SerialFaultSwitches& faults, Clock::time_point now) {
    std::optional<std::string> telegram = TesterTelegram(block_);
    block_.clear();
    state_ = State::Idle;
    if (!telegram || faults.Take(SerialFault::NakNextBlock)) {
        ++stats_.naksSent;
        Answer(out, kNak, now);
        return;
    }
    Answer(out, kDle, now);
    out.telegrams.push_back(std::move(*telegram));
}

void R3964ControllerLink::Answer(Output& out, char byte, Clock::time_point now) {
    out.write += byte;
    lastActivity_ = now;
}

void R3964ControllerLink::WriteStx(Output& out, SerialFaultSwitches& faults, Clock::time_point now) {
    if (faults.Take(SerialFault::NoiseBeforeStx)) out.write += kLineNoise;
    out.write += kStx;
    lastActivity_ = now;
    state_ = State::WaitingForDle;
}

void R3964ControllerLink::WriteBlock(Output& out, SerialFaultSwitches& faults, Clock::time_point now) {
    std::string block = BuildControllerBlock(queue_.front().telegram);
    if (faults.Take(SerialFault::BadBcc)) block.back() = static_cast<char>(~block.back());
    out.write += block;
    lastActivity_ = now;
    state_ = State::WaitingForClosingDle;
}

bool R3964ControllerLink::Failed(Output& out) {
    state_ = State::Idle;
    if (queue_.front().repeats >= options_.retries) {
        queue_.pop_front();
        ++out.dropped;
        ++stats_.dropped;
        return false;
    }
    ++queue_.front().repeats;
    ++stats_.repeats;
    return true;
}

void R3964ControllerLink::RequestLineIfIdle(Output& out, SerialFaultSwitches& faults, Clock::time_point now) {
    if (state_ == State::Idle && !queue_.empty()) WriteStx(out, faults, now);
}

}  // namespace vantrel::sim
