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
static_assert(kHiddenReceivedPrefix.size() == kLogPrefixWidth && kHiddenSentPrefix.size() == kLogPrefixWidth);

}  // namespace

std::vector<ViewerRun> ViewerLine::Runs() const {
    const std::string_view all = text;
    switch (kind) {
        case Kind::Title:
        case Kind::Session:
            return {{0, all, ViewerRunStyle::Bold}};
        case Kind::FirstDump:
        case Kind::Continuation: {
            const std::size_t prefix = std::min(kLogPrefixWidth, all.size());
            return {{0, all.substr(0, prefix), kind == Kind::FirstDump ? ViewerRunStyle::Bold : ViewerRunStyle::Hidden},
                    {prefix, all.substr(prefix), ViewerRunStyle::Regular}};
        }
        case Kind::Empty:
            break;
    }
    return {};
}

void ViewerLines::AppendTelegram(TelegramDirection direction, const LocalTime& at, std::string name,
                                 std::string bytes) {
    const std::size_t lines = LogEntryLineCount(bytes.size());
    const std::size_t width = std::max(FormatTimestamp(at).size() + name.size(), kLogDumpLineWidth);
    Append({end_, lines, true, direction, at, std::move(name), std::move(bytes)}, width);
}

void ViewerLines::AppendSessionLine(std::string text) {
    const std::size_t width = text.size();
    Append({end_, kSessionLines, false, TelegramDirection::Received, {}, std::move(text), {}}, width);
}

void ViewerLines::Append(Entry entry, std::size_t width) {
    widest_ = std::max(widest_, width);
    end_ += entry.lines;
    entries_.push_back(std::move(entry));
    DropBeyondLimit();
}

void ViewerLines::SetLimit(std::size_t lines) {
    limit_ = std::max<std::size_t>(lines, 1);
    DropBeyondLimit();
}

void ViewerLines::DropBeyondLimit() {
    if (size() <= limit_) return;
    first_ = end_ - limit_;
    while (!entries_.empty() && entries_.front().start + entries_.front().lines <= first_) entries_.pop_front();
}

void ViewerLines::Clear() {
    entries_.clear();
    first_ = end_;
    widest_ = 0;
}

const ViewerLines::Entry& ViewerLines::EntryOf(std::uint64_t number) const {
    // The last entry that starts at or before the line.
    const auto after = std::upper_bound(entries_.begin(), entries_.end(), number,
                                        [](std::uint64_t n, const Entry& entry) { return n < entry.start; });
    return *std::prev(after);
}

ViewerLine ViewerLines::Line(std::size_t index) const {
    const std::uint64_t number = first_ + index;
    const Entry& entry = EntryOf(number);
    const auto within = static_cast<std::size_t>(number - entry.start);
    if (within + 1 == entry.lines) return {ViewerLine::Kind::Empty, {}};
    if (!entry.telegram) return {ViewerLine::Kind::Session, entry.text};

    std::string text = LogEntryLine(entry.at, entry.text, entry.bytes, entry.direction, within);
    if (within == 0) return {ViewerLine::Kind::Title, std::move(text)};
    if (within == 1) return {ViewerLine::Kind::FirstDump, std::move(text)};
    const bool received = entry.direction == TelegramDirection::Received;
    text.replace(0, kLogPrefixWidth, received ? kHiddenReceivedPrefix : kHiddenSentPrefix);
    return {ViewerLine::Kind::Continuation, std::move(text)};
}

}  // namespace vantrel
