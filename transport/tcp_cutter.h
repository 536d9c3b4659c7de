#pragma once
// Cuts a TCP byte stream into telegrams by their Length field. Takes input in
// chunks of any size: handed over with Feed, or read by the caller straight
// into the cutter's buffer (WriteArea, then Commit), so that no byte is copied
// before it is cut.
#include <cstddef>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace vantrel {

struct CutTelegram {
    std::string text;    // the telegram with its closing NUL (for MID 0900: the text part)
    std::string binary;  // MID 0900 only: the trace samples after the text part
};

// A telegram as views into the cutter's buffer, valid until the next Feed or WriteArea.
struct TelegramView {
    std::string_view text;    // as CutTelegram::text
    std::string_view binary;  // as CutTelegram::binary
    std::string_view whole;   // every byte the telegram took on the line
};

class TcpCutter {
public:
    void Feed(std::string_view bytes);
    // Room for at least size more bytes; Commit then says how many were written there.
    char* WriteArea(std::size_t size);
    void Commit(std::size_t size);

    // The next complete telegram, or nothing until more bytes arrive.
    std::optional<TelegramView> NextView();
    std::optional<CutTelegram> Next();
    std::size_t buffered() const { return end_ - start_; }

private:
    std::unique_ptr<char[]> buffer_;
    std::size_t capacity_ = 0;
    std::size_t start_ = 0;  // bytes before it are already taken
    std::size_t end_ = 0;    // bytes from it on are free
    // MID 0900 text parts without a NUL of their own, with one added: kept (at
    // stable addresses) as long as their views are valid.
    std::deque<std::string> traceTexts_;
};

}  // namespace vantrel
