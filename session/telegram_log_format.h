#pragma once
// Telegram log entries as the viewer and the log file show them: a time-stamped
// title line and a hexadecimal dump, 16 bytes a line.
#include <string>
#include <string_view>
#include <vector>

namespace vantrel {

struct LocalTime {
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0, millisecond = 0;
};

// "year-month-day:hour:minute:second:milliseconds " with no leading zeros.
std::string FormatTimestamp(const LocalTime& time);

// Hexadecimal column (padded to 49 characters), one blank, character column.
std::string FormatDumpLine(std::string_view bytes);

enum class TelegramDirection { Received, Sent };

// Width of the prefix in front of every dump line, and of a full dump line with it.
inline constexpr std::size_t kLogPrefixWidth = 8;
inline constexpr std::size_t kLogDumpLineWidth = 75;

// The lines of one entry in the log file: title, dump lines, empty line.
std::vector<std::string> FormatLogEntry(const LocalTime& time, std::string_view name,
                                        std::string_view bytes, TelegramDirection direction);

// How many lines FormatLogEntry gives for a telegram of that many bytes.
std::size_t LogEntryLineCount(std::size_t byteCount);

// Line `index` of FormatLogEntry alone, for showing an entry a line at a time.
std::string LogEntryLine(const LocalTime& time, std::string_view name, std::string_view bytes,
                         TelegramDirection direction, std::size_t index);

// Appends the entry to out with CR LF line ends, as the log file holds it.
void AppendLogEntry(std::string& out, const LocalTime& time, std::string_view name,
                    std::string_view bytes, TelegramDirection direction);

// Keep-alive and link-level telegrams are shown only when their option is ticked.
bool ShowTelegram(std::string_view name, bool showKeepAlive, bool showLinkAck);

}  // namespace vantrel
