/*
 * Formats one telegram as a log entry: a title of timestamp and name, hex-dump lines of 16 bytes
 * behind a direction prefix, and a closing empty line. Three entry points share AppendTimestamp
 * and AppendDumpLine, so their output matches line for line. FormatLogEntry returns every line as
 * a string. LogEntryLine builds one line by index, so a viewer lays out only what it shows.
 * AppendLogEntry writes the entry with CR LF endings into one growing buffer. ShowTelegram decides
 * by name whether keep-alive and link acknowledgement telegrams are shown.
 */
#include "session/telegram_log_format.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstddef>
#include <utility>

namespace vantrel {
namespace {

constexpr std::size_t kBytesPerLine = 16;
constexpr std::size_t kHalfLine = 8;
// 16 * "xx " plus the blank after the eighth byte.
constexpr std::size_t kHexColumnWidth = kBytesPerLine * 3 + 1;
// The character column starts one blank after the 49-character hex column, at offset 50.
constexpr std::size_t kCharColumnStart = kHexColumnWidth + 1;
// A full dump line is 50 + 16 + 1 = 67 characters, the last 1 being the blank after the eighth
// character; with the 8-character prefix that gives the header's 75.
constexpr std::size_t kMaxDumpLine = kCharColumnStart + kBytesPerLine + 1;
constexpr std::size_t kPrefixWidth = kLogPrefixWidth;
static_assert(kPrefixWidth + kMaxDumpLine == kLogDumpLineWidth);
// Room for seven numbers of up to 11 characters each plus one separator each.
constexpr std::size_t kMaxTimestamp = 7 * 12;

constexpr std::string_view kReceivedPrefix = "From SV ";
constexpr std::string_view kSentPrefix = "To SV   ";
constexpr std::string_view kContinuationPrefix = "        ";
constexpr std::string_view kFileLineEnd = "\r\n";

constexpr char kHexDigits[] = "0123456789abcdef";

enum class ShowOption { KeepAlive, LinkAck };

struct FilteredTelegram {
    std::string_view name;
    ShowOption option;
};

constexpr std::array<FilteredTelegram, 3> kFilteredTelegrams{{
    {"Keep Alive Message", ShowOption::KeepAlive},
    {"Link Error Acknowledged", ShowOption::LinkAck},
    {"Link Accepted Acknowledged", ShowOption::LinkAck},
}};

void AppendNumber(std::string& out, int value) {
    // Twelve characters hold any 32-bit int with its sign, so to_chars has room for it.
    char buffer[12];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    out.append(buffer, result.ptr);
}

// Numbers carry no padding: fields 7, 8, 9, 10, 11, 12, 13 give "7-8-9:10:11:12:13 ". The trailing
// blank separates the name that follows.
void AppendTimestamp(std::string& out, const LocalTime& t) {
    AppendNumber(out, t.year);
    out += '-';
    AppendNumber(out, t.month);
    out += '-';
    AppendNumber(out, t.day);
    out += ':';
    AppendNumber(out, t.hour);
    out += ':';
    AppendNumber(out, t.minute);
    out += ':';
    AppendNumber(out, t.second);
    out += ':';
    AppendNumber(out, t.millisecond);
    out += ' ';
}

// Builds the line in a fixed buffer so one append copies it into out.
void AppendDumpLine(std::string& out, std::string_view bytes) {
    const std::size_t count = std::min(bytes.size(), kBytesPerLine);
    std::array<char, kMaxDumpLine> line;
    // Only the hex column and the blank after it are pre-filled. The character column is written
    // byte by byte and cut to its length by the append below, so its unset tail is never copied.
    std::fill_n(line.begin(), kCharColumnStart, ' ');
    for (std::size_t i = 0; i < count; ++i) {
        const auto byte = static_cast<unsigned char>(bytes[i]);
        // Bytes 8 to 15 move one column right, past the blank between the halves. Byte 7's hex
        // starts at 21, byte 8's at 3 * 8 + 1 = 25.
        const std::size_t gap = i >= kHalfLine ? 1 : 0;
        char* hex = line.data() + i * 3 + gap;
        hex[0] = kHexDigits[byte >> 4];
        hex[1] = kHexDigits[byte & 0x0f];
        // Bytes outside printable ASCII, 0x20 to 0x7e, show as a dot.
        line[kCharColumnStart + i + gap] = (byte >= 0x20 && byte <= 0x7e) ? static_cast<char>(byte) : '.';
    }
    // The blank after the eighth byte belongs to the character column as soon
    // as the eighth byte is there, also on a line that ends with it.
    std::size_t charColumnWidth = count;
    if (count >= kHalfLine) {
        line[kCharColumnStart + kHalfLine] = ' ';
        ++charColumnWidth;
    }
    // The hex column is always appended at full width, so a short last line keeps its characters
    // at offset 50. With 10 bytes the line is 50 + 11 characters long.
    out.append(line.data(), kCharColumnStart + charColumnWidth);
}

std::string_view FirstPrefix(TelegramDirection direction) {
    return direction == TelegramDirection::Received ? kReceivedPrefix : kSentPrefix;
}

// Even an empty telegram gets one dump line, so the entry always shows its direction.
std::size_t DumpLineCount(std::size_t byteCount) {
    // Examples: 16 bytes give 1 line, 17 give 2, and 0 give 1.
    return byteCount == 0 ? 1 : (byteCount + kBytesPerLine - 1) / kBytesPerLine;
}

// The bytes of dump line `index`.
std::string_view DumpChunk(std::string_view bytes, std::size_t index) {
    // Clamping the start keeps substr in range for an index past the bytes; such a chunk is empty.
    return bytes.substr(std::min(bytes.size(), index * kBytesPerLine), kBytesPerLine);
}

// Calls sink(prefix, chunk) for every dump line of the entry.
template <typename Sink>
void ForEachDumpLine(std::string_view bytes, TelegramDirection direction, Sink&& sink) {
    std::string_view prefix = FirstPrefix(direction);
    const std::size_t lines = DumpLineCount(bytes.size());
    for (std::size_t i = 0; i < lines; ++i) {
        sink(prefix, DumpChunk(bytes, i));
        // Only the first dump line names the direction; later ones get blanks of the same width.
        prefix = kContinuationPrefix;
    }
}

}  // namespace

std::size_t LogEntryLineCount(std::size_t byteCount) {
    // Title, the dump lines, the empty line.
    return 2 + DumpLineCount(byteCount);
}

std::string LogEntryLine(const LocalTime& time, std::string_view name, std::string_view bytes,
                         TelegramDirection direction, std::size_t index) {
    std::string line;
    // With d dump lines the entry has d + 2 lines, and index d + 1 is the empty line. Any larger
    // index also yields an empty string.
    if (index + 1 >= LogEntryLineCount(bytes.size())) return line;  // the empty line
    if (index == 0) {
        line.reserve(kMaxTimestamp + name.size());
        AppendTimestamp(line, time);
        line.append(name);
        return line;
    }
    line.reserve(kPrefixWidth + kMaxDumpLine);
    // A dump line's index is one past its chunk's index, because the title takes index 0.
    line.append(index == 1 ? FirstPrefix(direction) : kContinuationPrefix);
    AppendDumpLine(line, DumpChunk(bytes, index - 1));
    return line;
}

std::string FormatTimestamp(const LocalTime& time) {
    std::string out;
    out.reserve(kMaxTimestamp);
    AppendTimestamp(out, time);
    return out;
}

std::string FormatDumpLine(std::string_view bytes) {
    std::string out;
    out.reserve(kMaxDumpLine);
    AppendDumpLine(out, bytes);
    return out;
}

std::vector<std::string> FormatLogEntry(const LocalTime& time, std::string_view name,
                                        std::string_view bytes, TelegramDirection direction) {
    std::vector<std::string> lines;
    lines.reserve(LogEntryLineCount(bytes.size()));

    std::string title;
    title.reserve(kMaxTimestamp + name.size());
    AppendTimestamp(title, time);
    title.append(name);
    lines.push_back(std::move(title));

    ForEachDumpLine(bytes, direction, [&lines](std::string_view prefix, std::string_view chunk) {
        std::string line;
        line.reserve(kPrefixWidth + kMaxDumpLine);
        line.append(prefix);
        AppendDumpLine(line, chunk);
        lines.push_back(std::move(line));
    });

    lines.emplace_back();
    return lines;
}

void AppendLogEntry(std::string& out, const LocalTime& time, std::string_view name,
                    std::string_view bytes, TelegramDirection direction) {
    const std::size_t lineEnd = kFileLineEnd.size();
    // An upper bound for the entry: the longest timestamp, the name, every dump line at full
    // width, and a CR LF on each line including the empty one.
    const std::size_t needed = out.size() + kMaxTimestamp + name.size() + lineEnd +
                               DumpLineCount(bytes.size()) * (kPrefixWidth + kMaxDumpLine + lineEnd) + lineEnd;
    // Grow geometrically: an exact reserve per entry would copy the whole log every time.
    if (needed > out.capacity()) {
        // Example: with capacity 1000 and 1100 needed, 2000 is reserved, so a long run of appends
        // reallocates only a logarithmic number of times.
        out.reserve(std::max(needed, 2 * out.capacity()));
    }

    AppendTimestamp(out, time);
    out.append(name);
    out.append(kFileLineEnd);

    ForEachDumpLine(bytes, direction, [&out](std::string_view prefix, std::string_view chunk) {
        out.append(prefix);
        AppendDumpLine(out, chunk);
        out.append(kFileLineEnd);
    });

    // The empty line that closes the entry, like FormatLogEntry's last element.
    out.append(kFileLineEnd);
}

// Names are compared exactly; any name not in the table is always shown.
bool ShowTelegram(std::string_view name, bool showKeepAlive, bool showLinkAck) {
    for (const auto& filtered : kFilteredTelegrams) {
        if (filtered.name == name) {
            return filtered.option == ShowOption::KeepAlive ? showKeepAlive : showLinkAck;
        }
    }
    return true;
}

}  // namespace vantrel
