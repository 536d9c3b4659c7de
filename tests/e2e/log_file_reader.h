#pragma once
// Reads a telegram log file back: every entry's direction, name and the bytes
// of its hexadecimal dump, and the session lines between the entries
// ("Reconnect", "Connection closed"). Anything that is not the log format is
// reported, so that a test comparing the log with the line also sees a torn or
// doubled line.
#include <cstddef>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "session/telegram_log_format.h"

namespace vantrel::testing {

struct LogFileEntry {
    TelegramDirection direction = TelegramDirection::Received;
    std::string name;   // the title after its time stamp
    std::string bytes;  // read from the hexadecimal column
};

struct LogFileContents {
    std::vector<LogFileEntry> entries;
    std::vector<std::string> sessionLines;  // the texts after their time stamps
    std::string error;                      // the first flaw, empty when there is none
};

namespace log_file_detail {

inline constexpr std::string_view kSentPrefix = "To SV   ";
inline constexpr std::string_view kReceivedPrefix = "From SV ";
inline constexpr std::string_view kContinuation = "        ";
inline constexpr std::size_t kBytesPerLine = 16;

inline int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// The bytes of a dump line without its prefix; false when the hex column and
// the character column do not both show exactly these bytes.
inline bool ReadDumpLine(std::string_view line, std::string* bytes) {
    std::string read;
    for (std::size_t i = 0; i < kBytesPerLine; ++i) {
        const std::size_t at = i * 3 + (i >= 8 ? 1 : 0);
        if (at + 1 >= line.size()) break;
        const int high = HexValue(line[at]);
        const int low = HexValue(line[at + 1]);
        if (high < 0 || low < 0) break;
        read += static_cast<char>(high * 16 + low);
    }
    // The layout around the bytes (padding, blanks, the character column) is
    // the writer's; a line that differs from it anywhere is no clean dump line.
    if (FormatDumpLine(read) != line) return false;
    *bytes = std::move(read);
    return true;
}

// "stamp text": the stamp is digits, '-' and ':' ended by one blank.
inline bool SplitStamp(std::string_view line, std::string* text) {
    const std::size_t blank = line.find(' ');
    if (blank == 0 || blank == std::string_view::npos) return false;
    for (std::size_t i = 0; i < blank; ++i) {
        const char c = line[i];
        if (!(c >= '0' && c <= '9') && c != '-' && c != ':') return false;
    }
    *text = std::string(line.substr(blank + 1));
    return true;
}

inline bool StartsWith(std::string_view line, std::string_view prefix) {
    return line.substr(0, prefix.size()) == prefix;
}

}  // namespace log_file_detail

// Parses the text of a log file (CR LF line ends).
inline LogFileContents ReadLogText(std::string_view text) {
    using namespace log_file_detail;
    LogFileContents contents;
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find("\r\n", start);
        if (end == std::string_view::npos) {
            contents.error = "the last line has no CR LF";
            return contents;
        }
        lines.push_back(text.substr(start, end - start));
        start = end + 2;
    }
    auto fail = [&](std::size_t index, const std::string& what) {
        contents.error = "line " + std::to_string(index + 1) + ": " + what + ": \"" + std::string(lines[index]) + "\"";
        return contents;
    };
    for (const std::string_view line : lines) {
        if (line.find_first_of("\r\n") != std::string_view::npos) {
            contents.error = "a lone CR or LF inside a line: \"" + std::string(line) + "\"";
            return contents;
        }
    }

    std::size_t i = 0;
    while (i < lines.size()) {
        std::string title;
        if (!SplitStamp(lines[i], &title)) return fail(i, "neither an entry title nor a session line");
        const bool entry = i + 1 < lines.size() &&
                           (StartsWith(lines[i + 1], kSentPrefix) || StartsWith(lines[i + 1], kReceivedPrefix));
        if (!entry) {
            contents.sessionLines.push_back(std::move(title));
            ++i;
            continue;
        }
        LogFileEntry parsed;
        parsed.name = std::move(title);
        parsed.direction = StartsWith(lines[i + 1], kSentPrefix) ? TelegramDirection::Sent : TelegramDirection::Received;
        std::size_t at = i + 1;
        bool first = true;
        for (;;) {
            if (at >= lines.size()) return fail(i, "entry without its closing empty line");
            const std::string_view line = lines[at];
            if (line.empty()) break;
            const std::string_view prefix = first ? (parsed.direction == TelegramDirection::Sent ? kSentPrefix
                                                                                                 : kReceivedPrefix)
                                                  : kContinuation;
            if (!StartsWith(line, prefix)) return fail(at, "dump line without its prefix");
            // Every dump line but the last is full.
            if (!first && parsed.bytes.size() % kBytesPerLine != 0)
                return fail(at, "dump line after a short one");
            std::string bytes;
            if (!ReadDumpLine(line.substr(prefix.size()), &bytes)) return fail(at, "unreadable dump line");
            if (!first && bytes.empty()) return fail(at, "empty continuation line");
            parsed.bytes += bytes;
            first = false;
            ++at;
        }
        contents.entries.push_back(std::move(parsed));
        i = at + 1;  // past the empty line
    }
    return contents;
}

inline LogFileContents ReadLogFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        LogFileContents contents;
        contents.error = "cannot open " + path;
        return contents;
    }
    const std::string text{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    return ReadLogText(text);
}

}  // namespace vantrel::testing
