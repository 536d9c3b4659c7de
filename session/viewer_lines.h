#pragma once
// The telegram viewer's lines without a widget: entries as they came (the bytes
// only, not their text), cut into lines on demand, so that a viewer holding a
// hundred thousand lines costs a few megabytes and nothing is laid out that is
// not looked at. Lines are numbered from the first one ever appended; a row
// limit drops the oldest lines, even part of an entry.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "session/telegram_log_format.h"

namespace vantrel {

enum class ViewerRunStyle { Bold, Regular, Hidden };

// A piece of a line in one style; columns count Latin-1 characters.
struct ViewerRun {
    std::size_t column = 0;
    std::string_view text;
    ViewerRunStyle style = ViewerRunStyle::Regular;
};

struct ViewerLine {
    // Title and session lines are bold; a dump line has its prefix bold (or
    // hidden on continuation lines) and its dump regular; the empty line closes an entry.
    enum class Kind { Title, Session, FirstDump, Continuation, Empty };
    Kind kind = Kind::Empty;
    std::string text;  // Latin-1, prefix included

    std::vector<ViewerRun> Runs() const;
};

class ViewerLines {
public:
    void AppendTelegram(TelegramDirection direction, const LocalTime& at, std::string name, std::string bytes);
    void AppendSessionLine(std::string text);

    // Keeps at most this many of the newest lines (at least one).
    void SetLimit(std::size_t lines);
    std::size_t limit() const { return limit_; }
    void Clear();

    std::size_t size() const { return static_cast<std::size_t>(end_ - first_); }
    bool empty() const { return end_ == first_; }
    // Number of the first kept line, counted from the first line ever appended.
    std::uint64_t firstNumber() const { return first_; }
    // The widest line so far, in characters.
    std::size_t widest() const { return widest_; }

    // index counts from the first kept line; must be below size().
    ViewerLine Line(std::size_t index) const;

private:
    struct Entry {
        std::uint64_t start = 0;  // number of its first line
        std::size_t lines = 0;
        bool telegram = true;
        TelegramDirection direction = TelegramDirection::Received;
        LocalTime at;
        std::string text;   // the telegram's name, or the session line
        std::string bytes;  // the telegram
    };

    void Append(Entry entry, std::size_t width);
    void DropBeyondLimit();
    const Entry& EntryOf(std::uint64_t number) const;

    std::deque<Entry> entries_;
    std::uint64_t first_ = 0;  // first kept line
    std::uint64_t end_ = 0;    // one past the last line
    std::size_t limit_ = 100000;
    std::size_t widest_ = 0;
};

}  // namespace vantrel
