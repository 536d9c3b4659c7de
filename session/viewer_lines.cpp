/*
 * Keeps entries in a deque, each with the number of its first line. A kept line is found by binary
 * search over those starts and its text rebuilt through LogEntryLine on every request. An entry's
 * number is droppedEntries_ plus its deque position, so numbers stay fixed as the front is
 * dropped. With a filter, shown_ lists the accepted telegrams with shown line numbers from
 * shownFirst_ to shownEnd_, and shown lines map back to entries through it. Append indexes a new
 * entry before DropBeyondLimit runs, so the index and the kept entries are trimmed together.
 */
#include "session/viewer_lines.h"

#include <algorithm>
#include <utility>

namespace vantrel {
namespace {

// A session line and its empty line.
constexpr std::size_t kSessionLines = 2;

// The continuation lines' prefixes: the first line's own text with one letter
// changed, written in the background colour so that the columns line up.
constexpr std::string_view kHiddenReceivedPrefix = "Fr\xf6m SV ";
constexpr std::string_view kHiddenSentPrefix = "T\xf6 SV   ";
// The replacement prefix must have the original's width, or the replace in EntryLine would shift
// the dump columns.
static_assert(kHiddenReceivedPrefix.size() == kLogPrefixWidth && kHiddenSentPrefix.size() == kLogPrefixWidth);

// A dump line: eight bytes as "xx ", one more blank, eight more; then the
// blank before the character column, which has a blank after its eighth byte.
constexpr std::size_t kHexColumnWidth = 49;
constexpr std::size_t kBytesPerHalf = 8;

}  // namespace

std::size_t DumpHexColumn(std::size_t position) {
    // Example: byte 7's hex is at 8 + 21 = 29, and byte 8's at 33 rather than 32, past the blank
    // between halves.
    return kLogPrefixWidth + 3 * position + (position >= kBytesPerHalf ? 1 : 0);
}

std::size_t DumpCharColumn(std::size_t position) {
    // Byte 0's character is at 8 + 49 + 1 = 58, and byte 8's at 67 after the blank.
    return kLogPrefixWidth + kHexColumnWidth + 1 + position + (position >= kBytesPerHalf ? 1 : 0);
}

std::vector<ViewerRun> ViewerLine::Runs() const {
    const std::string_view all = text;
    switch (kind) {
        case Kind::Title:
        case Kind::Session:
            return {{0, all, ViewerRunStyle::Bold}};
        case Kind::FirstDump:
        case Kind::Continuation: {
            // The clamp keeps substr in range on a line shorter than the prefix; the second run is
            // then empty.
            const std::size_t prefix = std::min(kLogPrefixWidth, all.size());
            return {{0, all.substr(0, prefix), kind == Kind::FirstDump ? ViewerRunStyle::Bold : ViewerRunStyle::Hidden},
                    {prefix, all.substr(prefix), ViewerRunStyle::Regular}};
        }
        case Kind::Empty:
            break;
    }
    // The empty line gets no runs.
    return {};
}

void ViewerLines::AppendTelegram(TelegramDirection direction, const LocalTime& at, std::string name,
                                 std::string bytes, std::int64_t microseconds) {
    const std::size_t lines = LogEntryLineCount(bytes.size());
    // The title is as wide as the timestamp, trailing blank included, plus the name. Dump lines
    // are at most 75 wide, so the wider of the two counts.
    const std::size_t width = std::max(FormatTimestamp(at).size() + name.size(), kLogDumpLineWidth);
    Append({end_, lines, true, direction, at, std::move(name), std::move(bytes), microseconds}, width);
}

void ViewerLines::AppendSessionLine(std::string text) {
    const std::size_t width = text.size();
    // A session entry is its text line and an empty line, and its width is the text's.
    Append({end_, kSessionLines, false, TelegramDirection::Received, {}, std::move(text), {}}, width);
}

void ViewerLines::Append(Entry entry, std::size_t width) {
    widest_ = std::max(widest_, width);
    end_ += entry.lines;
    if (entry.telegram) ++keptTelegrams_;
    entries_.push_back(std::move(entry));
    // The new entry sits at the back of the deque, so its number is droppedEntries_ + size - 1. It
    // is indexed before the limit may drop it.
    if (filter_) IndexEntry(droppedEntries_ + entries_.size() - 1);
    DropBeyondLimit();
}

void ViewerLines::SetLimit(std::size_t lines) {
    // A limit of 0 becomes 1, so at least one line is kept.
    limit_ = std::max<std::size_t>(lines, 1);
    DropBeyondLimit();
}

void ViewerLines::DropBeyondLimit() {
    if (size() <= limit_) return;
    // first_ moves to exactly limit_ lines before the end, possibly inside an entry. Only entries
    // lying wholly before it are dropped. Example: end_ 120 and limit 100 give first_ 20, and an
    // entry starting at 18 with 4 lines stays.
    first_ = end_ - limit_;
    while (!entries_.empty() && entries_.front().start + entries_.front().lines <= first_) {
        if (entries_.front().telegram) --keptTelegrams_;
        entries_.pop_front();
        ++droppedEntries_;
    }
    while (!shown_.empty() && shown_.front().entry < droppedEntries_) shown_.pop_front();
    // An empty index leaves shownFirst_ equal to shownEnd_, which means zero shown lines.
    shownFirst_ = shown_.empty() ? shownEnd_ : shown_.front().start;
}

void ViewerLines::Clear() {
    // Counting cleared entries as dropped keeps entry numbers rising. Setting first_ to end_ does
    // the same for line numbers.
    droppedEntries_ += entries_.size();
    entries_.clear();
    keptTelegrams_ = 0;
    first_ = end_;
    widest_ = 0;
    shown_.clear();
    shownFirst_ = shownEnd_;
}

std::size_t ViewerLines::PositionOf(std::uint64_t number) const {
    // The last entry that starts at or before the line.
    const auto after = std::upper_bound(entries_.begin(), entries_.end(), number,
                                        [](std::uint64_t n, const Entry& entry) { return n < entry.start; });
    return static_cast<std::size_t>(std::prev(after) - entries_.begin());
}

const ViewerLines::Entry& ViewerLines::EntryOf(std::uint64_t number) const { return entries_[PositionOf(number)]; }

ViewerLine ViewerLines::EntryLine(const Entry& entry, std::size_t within) {
    // The last line of every entry is the empty one, for telegrams and session lines alike.
    if (within + 1 == entry.lines) return {ViewerLine::Kind::Empty, {}};
    if (!entry.telegram) return {ViewerLine::Kind::Session, entry.text};

    // The line is formatted anew from the stored bytes on each call; nothing is cached.
    std::string text = LogEntryLine(entry.at, entry.text, entry.bytes, entry.direction, within);
    if (within == 0) return {ViewerLine::Kind::Title, std::move(text)};
    if (within == 1) return {ViewerLine::Kind::FirstDump, std::move(text)};
    const bool received = entry.direction == TelegramDirection::Received;
    // Only the prefix is overwritten by position, so the dump text and its columns stay as
    // formatted.
    text.replace(0, kLogPrefixWidth, received ? kHiddenReceivedPrefix : kHiddenSentPrefix);
    return {ViewerLine::Kind::Continuation, std::move(text)};
}

ViewerLine ViewerLines::Line(std::size_t index) const {
    // index is relative to first_; entries are searched by absolute number.
    const std::uint64_t number = first_ + index;
    const Entry& entry = EntryOf(number);
    return EntryLine(entry, static_cast<std::size_t>(number - entry.start));
}

ViewerEntry ViewerLines::ViewOf(const Entry& entry) {
    return {entry.telegram, entry.direction, entry.at, entry.microseconds, entry.text, entry.bytes};
}

void ViewerLines::IndexEntry(std::uint64_t number) {
    // The deque position is the entry's number minus the dropped count.
    const Entry& entry = entries_[static_cast<std::size_t>(number - droppedEntries_)];
    // Session entries never enter the index, so any filter hides them.
    if (!entry.telegram || !filter_(ViewOf(entry))) return;
    shown_.push_back({number, shownEnd_});
    // Shown lines are numbered one after another, and each shown entry takes all its lines.
    shownEnd_ += entry.lines;
}

void ViewerLines::RebuildIndex() {
    shown_.clear();
    // The numbers go on from where they were, so that no old number means a new line.
    shownFirst_ = shownEnd_;
    if (!filter_) return;
    for (std::size_t position = 0; position < entries_.size(); ++position) IndexEntry(droppedEntries_ + position);
}

void ViewerLines::SetFilter(Filter filter) {
    filter_ = std::move(filter);
    RebuildIndex();
}

std::size_t ViewerLines::shownSize() const {
    // Without a filter the shown lines are the kept lines.
    return filtered() ? static_cast<std::size_t>(shownEnd_ - shownFirst_) : size();
}

std::uint64_t ViewerLines::shownFirstNumber() const { return filtered() ? shownFirst_ : first_; }

std::size_t ViewerLines::shownTelegrams() const { return filtered() ? shown_.size() : keptTelegrams_; }

const ViewerLines::Shown& ViewerLines::ShownOf(std::uint64_t number) const {
    const auto after = std::upper_bound(shown_.begin(), shown_.end(), number,
                                        [](std::uint64_t n, const Shown& shown) { return n < shown.start; });
    // As in PositionOf, this finds the last shown entry starting at or before the number, which
    // must lie among the shown lines.
    return *std::prev(after);
}

ViewerLine ViewerLines::ShownLine(std::size_t index) const {
    if (!filtered()) return Line(index);
    const std::uint64_t number = shownFirst_ + index;
    const Shown& shown = ShownOf(number);
    return EntryLine(entries_[static_cast<std::size_t>(shown.entry - droppedEntries_)],
                     static_cast<std::size_t>(number - shown.start));
}

ViewerLineOwner ViewerLines::ShownOwner(std::size_t index) const {
    if (!filtered()) {
        const std::uint64_t number = first_ + index;
        const std::size_t position = PositionOf(number);
        // An entry's number is the dropped count plus its position.
        return {droppedEntries_ + position, static_cast<std::size_t>(number - entries_[position].start)};
    }
    const std::uint64_t number = shownFirst_ + index;
    const Shown& shown = ShownOf(number);
    return {shown.entry, static_cast<std::size_t>(number - shown.start)};
}

std::optional<ViewerEntry> ViewerLines::EntryAt(std::uint64_t entry) const {
    if (entry < droppedEntries_ || entry - droppedEntries_ >= entries_.size()) return std::nullopt;
    return ViewOf(entries_[static_cast<std::size_t>(entry - droppedEntries_)]);
}

std::optional<std::size_t> ViewerLines::ShownIndexOf(std::uint64_t entry) const {
    if (!filtered()) {
        if (!EntryAt(entry)) return std::nullopt;
        const Entry& kept = entries_[static_cast<std::size_t>(entry - droppedEntries_)];
        // An entry partly cut by the limit starts before first_, so its first kept line, index 0,
        // is returned.
        return static_cast<std::size_t>(std::max(kept.start, first_) - first_);
    }
    const auto at = std::lower_bound(shown_.begin(), shown_.end(), entry,
                                     [](const Shown& shown, std::uint64_t n) { return shown.entry < n; });
    // Entry numbers rise along shown_, so lower_bound finds the entry. A miss means it is hidden
    // or no longer kept.
    if (at == shown_.end() || at->entry != entry) return std::nullopt;
    return static_cast<std::size_t>(at->start - shownFirst_);
}

std::optional<std::uint64_t> ViewerLines::NextShownTelegram(std::optional<std::uint64_t> entry, bool forward) const {
    if (filtered()) {
        if (shown_.empty()) return std::nullopt;
        if (!entry) return forward ? shown_.front().entry : shown_.back().entry;
        if (forward) {
            // The first shown entry with a larger number; entry need not be shown itself.
            const auto after = std::upper_bound(shown_.begin(), shown_.end(), *entry,
                                                [](std::uint64_t n, const Shown& shown) { return n < shown.entry; });
            if (after == shown_.end()) return std::nullopt;
            return after->entry;
        }
        // The last shown entry with a smaller number.
        const auto at = std::lower_bound(shown_.begin(), shown_.end(), *entry,
                                         [](const Shown& shown, std::uint64_t n) { return shown.entry < n; });
        if (at == shown_.begin()) return std::nullopt;
        return std::prev(at)->entry;
    }
    const auto end = static_cast<long long>(entries_.size());
    long long position = 0;
    if (!entry) {
        position = forward ? 0 : end - 1;
    } else {
        // The position is signed so that a dropped entry gives a negative value. Example: with 10
        // dropped and entry 7, from is -3. Forward then starts at 0, backward at -4 and finds
        // nothing.
        const long long from = static_cast<long long>(*entry) - static_cast<long long>(droppedEntries_);
        position = forward ? std::max(0LL, from + 1) : std::min(end, from) - 1;
    }
    // Session entries are skipped; the walk stops at either end of the deque.
    for (; position >= 0 && position < end; position += forward ? 1 : -1) {
        if (entries_[static_cast<std::size_t>(position)].telegram)
            return droppedEntries_ + static_cast<std::uint64_t>(position);
    }
    return std::nullopt;
}

}  // namespace vantrel
