#pragma once
// Cuts a TCP byte stream into telegrams by their Length field. Takes input in
// chunks of any size; the caller owns nothing but what Next() hands back.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace vantrel {

struct CutTelegram {
    std::string text;    // the telegram with its closing NUL (for MID 0900: the text part)
    std::string binary;  // MID 0900 only: the trace samples after the text part
};

class TcpCutter {
public:
    void Feed(std::string_view bytes);
    // The next complete telegram, or nothing until more bytes arrive.
    std::optional<CutTelegram> Next();
    std::size_t buffered() const { return buffer_.size() - start_; }

private:
    std::string buffer_;
    std::size_t start_ = 0;  // bytes before it are already taken
};

}  // namespace vantrel
