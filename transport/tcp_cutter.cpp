#include "transport/tcp_cutter.h"

#include <algorithm>

#include "protocol/telegram.h"

namespace vantrel {

void TcpCutter::Feed(std::string_view bytes) {
    // Drop what was taken before appending, so the buffer never grows without bound.
    if (start_ > 0 && (start_ == buffer_.size() || start_ > 65536)) {
        buffer_.erase(0, start_);
        start_ = 0;
    }
    buffer_.append(bytes);
}

std::optional<CutTelegram> TcpCutter::Next() {
    const std::string_view pending = std::string_view(buffer_).substr(start_);
    if (pending.size() < 8) return std::nullopt;
    const std::size_t length = static_cast<std::size_t>(FieldNumber(pending, 0, 4));
    const bool trace = FieldNumber(pending, 4, 4) == kTraceMid;
    // A trace telegram has no NUL after it. Take at least one byte so that a
    // nonsense Length can never stall the stream.
    const std::size_t whole = std::max<std::size_t>(trace ? length : length + 1, 1);
    if (pending.size() < whole) return std::nullopt;

    const std::string_view telegram = pending.substr(0, whole);
    start_ += whole;
    CutTelegram cut;
    if (trace) {
        const std::size_t nul = telegram.find('\0');
        const std::size_t textLength = nul == std::string_view::npos ? telegram.size() : nul;
        cut.text.assign(telegram.substr(0, textLength));
        cut.text += '\0';
        if (textLength + 1 < telegram.size()) cut.binary.assign(telegram.substr(textLength + 1));
    } else {
        cut.text.assign(telegram);
    }
    return cut;
}

}  // namespace vantrel
