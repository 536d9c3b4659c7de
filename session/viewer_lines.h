#pragma once
// The telegram viewer's lines without a widget: entries as they came (the bytes
// only, not their text), cut into lines on demand, so that a viewer holding a
// hundred thousand lines costs a few megabytes and nothing is laid out that is
// not looked at. Lines are numbered from the first one ever appended; a row
// limit drops the oldest lines, even part of an entry.
//
// A filter chooses the telegrams that are shown; the kept lines stay complete.
// The shown lines have numbers of their own, kept in an index of the shown
// entries that is rebuilt when the filter changes and extended as entries come.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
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

// One kept entry as the filter and the field view see it.
struct ViewerEntry {
    bool telegram = true;
    TelegramDirection direction = TelegramDirection::Received;
    LocalTime at;
    std::int64_t microseconds = 0;  // since the epoch
    std::string_view text;   // the telegram's name, or the session line
    std::string_view bytes;  // the telegram
};

// Where a shown line comes from: the entry (numbered from the first entry ever
// appended) and the line within it (0: title).
struct ViewerLineOwner {
    std::uint64_t entry = 0;
    std::size_t within = 0;
};

// Columns of a dump line that show the byte at `position` within its line of 16.
std::size_t DumpHexColumn(std::size_t position);
std::size_t DumpCharColumn(std::size_t position);

class ViewerLines {
public:
    using Filter = std::function<bool(const ViewerEntry&)>;

    // microseconds: the time since the epoch, for captures (the title shows `at`).
    void AppendTelegram(TelegramDirection direction, const LocalTime& at, std::string name, std::string bytes,
                        std::int64_t microseconds = 0);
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

    // Only telegrams the filter accepts are shown, each whole; no filter shows
    // every kept line. Session lines are shown only without a filter.
    void SetFilter(Filter filter);
    bool filtered() const { return static_cast<bool>(filter_); }

    // The shown lines, numbered like the kept lines but on their own count;
    // the same as the kept lines without a filter.
    std::size_t shownSize() const;
    std::uint64_t shownFirstNumber() const;
    // index counts from the first shown line; must be below shownSize().
    ViewerLine ShownLine(std::size_t index) const;
    ViewerLineOwner ShownOwner(std::size_t index) const;
    // Telegrams among the shown entries, and among all kept ones.
    std::size_t shownTelegrams() const;
    std::size_t keptTelegrams() const { return keptTelegrams_; }

    // The kept entries are numbered firstEntry() to firstEntry() + entryCount() - 1.
    std::uint64_t firstEntry() const { return droppedEntries_; }
    std::size_t entryCount() const { return entries_.size(); }
    // The entry, while it is kept.
    std::optional<ViewerEntry> EntryAt(std::uint64_t entry) const;
    // Index of the shown line where the entry's title is (or its first kept line), while it is shown.
    std::optional<std::size_t> ShownIndexOf(std::uint64_t entry) const;
    // The next (or previous) shown telegram after the entry; from no entry: the
    // first (or last) one. nullopt when there is none.
    std::optional<std::uint64_t> NextShownTelegram(std::optional<std::uint64_t> entry, bool forward) const;

private:
    struct Entry {
        std::uint64_t start = 0;  // number of its first line
        std::size_t lines = 0;
        bool telegram = true;
        TelegramDirection direction = TelegramDirection::Received;
        LocalTime at;
        std::string text;   // the telegram's name, or the session line
        std::string bytes;  // the telegram
        std::int64_t microseconds = 0;
    };

    // A shown entry: its number and the number of its first shown line.
    struct Shown {
        std::uint64_t entry = 0;
        std::uint64_t start = 0;
    };

    void Append(Entry entry, std::size_t width);
    void DropBeyondLimit();
    const Entry& EntryOf(std::uint64_t number) const;
    std::size_t PositionOf(std::uint64_t number) const;
    static ViewerEntry ViewOf(const Entry& entry);
    static ViewerLine EntryLine(const Entry& entry, std::size_t within);
    void IndexEntry(std::uint64_t entry);
    void RebuildIndex();
    // The shown entry that holds the shown line number.
    const Shown& ShownOf(std::uint64_t number) const;

    std::deque<Entry> entries_;
    std::uint64_t droppedEntries_ = 0;  // entries dropped by the limit or Clear, numbers the entries
    std::size_t keptTelegrams_ = 0;
    Filter filter_;
    std::deque<Shown> shown_;
    std::uint64_t shownFirst_ = 0;
    std::uint64_t shownEnd_ = 0;
    std::uint64_t first_ = 0;  // first kept line
    std::uint64_t end_ = 0;    // one past the last line
    std::size_t limit_ = 100000;
    std::size_t widest_ = 0;
};

}  // namespace vantrel
