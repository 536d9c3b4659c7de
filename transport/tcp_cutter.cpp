#include "transport/tcp_cutter.h"

#include <algorithm>
#include <cstring>

#include "protocol/telegram.h"

namespace vantrel {
namespace {

constexpr std::size_t kFirstCapacity = 64 * 1024;

}  // namespace

char* TcpCutter::WriteArea(std::size_t size) {
    traceTexts_.clear();  // the views of the telegrams cut so far end here
    // Taken bytes are dropped before the buffer grows or when they are the
    // larger part, so that the pending bytes move at most once per buffer's worth.
    if (start_ == end_) {
        start_ = end_ = 0;
    } else if (start_ > 0 && (end_ + size > capacity_ || start_ >= end_ - start_)) {
        std::memmove(buffer_.get(), buffer_.get() + start_, end_ - start_);
        end_ -= start_;
        start_ = 0;
    }
    if (end_ + size > capacity_) {
        const std::size_t capacity = std::max({kFirstCapacity, 2 * capacity_, end_ + size});
        auto grown = std::make_unique_for_overwrite<char[]>(capacity);
        if (end_ > 0) std::memcpy(grown.get(), buffer_.get(), end_);
        buffer_ = std::move(grown);
        capacity_ = capacity;
    }
    return buffer_.get() + end_;
}

void TcpCutter::Commit(std::size_t size) { end_ += std::min(size, capacity_ - end_); }

void TcpCutter::Feed(std::string_view bytes) {
    if (bytes.empty()) return;
    std::memcpy(WriteArea(bytes.size()), bytes.data(), bytes.size());
    Commit(bytes.size());
}

std::optional<TelegramView> TcpCutter::NextView() {
    const std::string_view pending(buffer_.get() + start_, end_ - start_);
    if (pending.size() < 8) return std::nullopt;
    const std::size_t length = static_cast<std::size_t>(FieldNumber(pending, 0, 4));
    const bool trace = FieldNumber(pending, 4, 4) == kTraceMid;
    // A trace telegram has no NUL after it. Take at least one byte so that a
    // nonsense Length can never stall the stream.
    const std::size_t whole = std::max<std::size_t>(trace ? length : length + 1, 1);
    if (pending.size() < whole) return std::nullopt;

    TelegramView cut;
    cut.whole = pending.substr(0, whole);
    start_ += whole;
    if (!trace) {
        cut.text = cut.whole;
        return cut;
    }
    const std::size_t nul = cut.whole.find('\0');
    if (nul == std::string_view::npos) {
        traceTexts_.emplace_back(cut.whole);
        traceTexts_.back() += '\0';
        cut.text = traceTexts_.back();
        return cut;
    }
    cut.text = cut.whole.substr(0, nul + 1);
    cut.binary = cut.whole.substr(nul + 1);
    return cut;
}

std::optional<CutTelegram> TcpCutter::Next() {
    const auto view = NextView();
    if (!view) return std::nullopt;
    return CutTelegram{std::string(view->text), std::string(view->binary)};
}

}  // namespace vantrel
