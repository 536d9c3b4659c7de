/*
 * Checks the text form of the telegram log. FormatDumpLine turns up to sixteen bytes into a hex
 * column and a character column. FormatLogEntry builds a timestamped title, then one dump line per
 * sixteen bytes with a direction prefix on the first only, then an empty line. AppendLogEntry
 * writes those same lines to a text, each ended by CR LF, and LogEntryLineCount predicts how many
 * lines an entry takes from its byte count. FormatTimestamp writes the stamp without leading
 * zeros, and ShowTelegram decides which telegrams the keep-alive and link-acknowledge switches
 * hide.
 */
#include "session/telegram_log_format.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace vantrel {
namespace {

using namespace std::string_literals;

// Each of sixteen bytes takes three characters (two hex digits and a blank), and one more blank
// follows the eighth byte: 16 * 3 + 1 = 49.
constexpr std::size_t kHexColumnWidth = 49;

// Expected dump line: the hex column as written out below, padded with blanks, one blank, chars.
std::string DumpLine(std::string_view hex, std::string_view chars) {
    // Guards the expectation itself, since a hex text longer than 49 would not be padded and its
    // character column would start late.
    EXPECT_LE(hex.size(), kHexColumnWidth) << "bad expectation";
    std::string line(hex);
    line.resize(kHexColumnWidth, ' ');
    line += ' ';
    line += chars;
    return line;
}

// Byte values 0 to 255 in order, so sixteen chunks of sixteen cover every value exactly once.
std::string AllBytes() {
    std::string bytes;
    for (int b = 0; b < 256; ++b) bytes += static_cast<char>(b);
    return bytes;
}

struct DumpCase {
    const char* what;
    std::string bytes;
    std::string expected;
};

TEST(FormatDumpLine, GoldenLines) {
    // The empty chunk still gets the whole padded hex column plus the separating blank, 50 blanks
    // in all. The eight-byte case shows that the middle blank is written in both columns as soon
    // as the eighth byte is, even with nothing after it.
    const std::vector<DumpCase> cases = {
        {"empty", "", std::string(50, ' ')},
        {"A B LF", "AB\n", DumpLine("41 42 0a ", "AB.")},
        {"single NUL", "\0"s, DumpLine("00 ", ".")},
        {"seven bytes, no separator yet", "ABCDEFG", DumpLine("41 42 43 44 45 46 47 ", "ABCDEFG")},
        {"eight bytes end with the separator blank", "ABCDEFGH",
         DumpLine("41 42 43 44 45 46 47 48  ", "ABCDEFGH ")},
        {"nine bytes", "ABCDEFGHI", DumpLine("41 42 43 44 45 46 47 48  49 ", "ABCDEFGH I")},
        {"full line", "0123456789abcdef",
         "30 31 32 33 34 35 36 37  38 39 61 62 63 64 65 66  01234567 89abcdef"},
        {"only the first sixteen of seventeen", "0123456789abcdefZ",
         "30 31 32 33 34 35 36 37  38 39 61 62 63 64 65 66  01234567 89abcdef"},
        {"printable bounds, DEL and high bytes", "\x00\x1f\x20\x7e\x7f\x80\xff"s,
         DumpLine("00 1f 20 7e 7f 80 ff ", ".. ~...")},
        {"CR and TAB are not printable", "\r\t", DumpLine("0d 09 ", "..")},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FormatDumpLine(c.bytes), c.expected) << c.what;
    }
}

// Every byte value, read back from the hex column, and every column at its place.
TEST(FormatDumpLine, EveryByteValueRoundTripsThroughTheHexColumn) {
    const std::string all = AllBytes();
    for (std::size_t start = 0; start < all.size(); start += 16) {
        const std::string_view chunk = std::string_view(all).substr(start, 16);
        const std::string line = FormatDumpLine(chunk);
        // A full line is 49 hex columns, one blank and 8 + 1 + 8 characters: 67.
        ASSERT_EQ(line.size(), 67u) << "line at " << start;
        // Byte 7 fills columns 21 and 22 with its blank at 23, so column 24 is the middle blank.
        // Byte 15's blank is at 48 and the column separator at 49, and line[58] is the blank
        // between the two halves of the character column.
        EXPECT_EQ(line.substr(24, 1), " ");
        EXPECT_EQ(line.substr(48, 2), "  ");
        EXPECT_EQ(line[58], ' ');
        for (std::size_t i = 0; i < 16; ++i) {
            // From the ninth byte on, both the hex digits and the characters sit one column
            // further right, because of the middle blank.
            const std::size_t gap = i >= 8 ? 1 : 0;
            const int value = std::stoi(line.substr(i * 3 + gap, 2), nullptr, 16);
            EXPECT_EQ(value, static_cast<unsigned char>(chunk[i])) << "byte " << start + i;
            EXPECT_EQ(line[i * 3 + gap + 2], ' ');
            const unsigned char b = static_cast<unsigned char>(chunk[i]);
            // Only 0x20 to 0x7e show as themselves; control bytes, DEL and bytes from 0x80 up show
            // as a dot.
            const char shown = (b >= 0x20 && b < 0x7f) ? static_cast<char>(b) : '.';
            EXPECT_EQ(line[50 + i + gap], shown) << "byte " << start + i;
        }
    }
}

// The title prefix below is FormatTimestamp of this time, so the expected titles can be written
// out without calling it.
const LocalTime kTime{2026, 1, 5, 9, 3, 7, 45};
constexpr std::string_view kTitleTime = "2026-1-5:9:3:7:45 ";

// A header-only keep-alive as it goes on the line, with its NUL.
const std::string kKeepAlive = "00209999001"s + std::string(9, ' ') + '\0';

struct EntryCase {
    const char* what;
    std::string bytes;
    TelegramDirection direction;
    std::vector<std::string> dumpLines;
};

// Shared by the entry, line-count and file-form tests, so all three must agree on the same cases.
// The first dump line starts with "From SV " or "To SV   ", both eight characters wide, and later
// dump lines start with eight blanks. The 21-byte keep-alive puts 16 bytes on its first dump line
// and 5 on its second, 32 bytes fill exactly two lines, and no bytes still give one dump line.
std::vector<EntryCase> EntryCases() {
    const std::string blanks8(8, ' ');
    return {
        {"header-only keep-alive with its NUL", kKeepAlive, TelegramDirection::Received,
         {"From SV 30 30 32 30 39 39 39 39  30 30 31 20 20 20 20 20  00209999 001     ",
          // 21 = 16 + 5: the last four header blanks and the NUL.
          blanks8 + "20 20 20 20 00" + std::string(35, ' ') + "     ."}},
        {"A B LF sent", "AB\n", TelegramDirection::Sent, {"To SV   " + DumpLine("41 42 0a ", "AB.")}},
        {"seventeen bytes, the last a NUL", "0123456789abcdef\0"s, TelegramDirection::Sent,
         {"To SV   30 31 32 33 34 35 36 37  38 39 61 62 63 64 65 66  01234567 89abcdef",
          blanks8 + "00" + std::string(47, ' ') + " ."}},
        {"exactly two lines, no empty third", "0123456789abcdef0123456789abcdef",
         TelegramDirection::Received,
         {"From SV 30 31 32 33 34 35 36 37  38 39 61 62 63 64 65 66  01234567 89abcdef",
          "        30 31 32 33 34 35 36 37  38 39 61 62 63 64 65 66  01234567 89abcdef"}},
        {"no bytes still shows the direction", "", TelegramDirection::Sent,
         {"To SV   " + std::string(50, ' ')}},
    };
}

// The title is the timestamp plus the name, then come the case's dump lines, then the one empty
// line that ends every entry.
std::vector<std::string> ExpectedEntry(std::string_view name, const EntryCase& c) {
    std::vector<std::string> lines{std::string(kTitleTime) + std::string(name)};
    lines.insert(lines.end(), c.dumpLines.begin(), c.dumpLines.end());
    lines.emplace_back();
    return lines;
}

TEST(FormatLogEntry, TitleDumpLinesAndEmptyLine) {
    // Holds the 16 + 5 split that the keep-alive case's second dump line is written for.
    ASSERT_EQ(kKeepAlive.size(), 21u);
    for (const auto& c : EntryCases()) {
        EXPECT_EQ(FormatLogEntry(kTime, "Keep Alive Message", c.bytes, c.direction),
                  ExpectedEntry("Keep Alive Message", c))
            << c.what;
    }
}

// The viewer sizes its queue by the count before it formats the entry.
TEST(LogEntryLineCount, MatchesTheFormattedEntry) {
    // Per the cases, an entry takes two lines plus one dump line per started sixteen bytes, with
    // at least one dump line. That gives 3 lines for 0 bytes and 4 for 3, 17, 21 or 32 bytes.
    for (const auto& c : EntryCases())
        EXPECT_EQ(LogEntryLineCount(c.bytes.size()), ExpectedEntry("x", c).size()) << c.what;
}

TEST(AppendLogEntry, SameLinesEndedByCrLf) {
    for (const auto& c : EntryCases()) {
        std::string expected;
        // The closing empty line gets its own CR LF too, so every entry in the file ends in a CR
        // LF directly after the last dump line's CR LF.
        for (const auto& line : ExpectedEntry("Tightening Result", c)) expected += line + "\r\n";
        std::string out;
        AppendLogEntry(out, kTime, "Tightening Result", c.bytes, c.direction);
        EXPECT_EQ(out, expected) << c.what;
    }
}

TEST(AppendLogEntry, FileFormOfALineFeedTelegram) {
    std::string out;
    AppendLogEntry(out, kTime, "Keep Alive Message", "AB\n", TelegramDirection::Received);
    // Written out in full, so the file form is checked against fixed text rather than only against
    // the other helpers.
    EXPECT_EQ(out, "2026-1-5:9:3:7:45 Keep Alive Message\r\n"
                   "From SV 41 42 0a                                          AB.\r\n"
                   "\r\n");
}

TEST(AppendLogEntry, KeepsWhatIsAlreadyInTheLog) {
    std::string log = "2026-1-5:9:3:7:40 Reconnect\r\n";
    std::string expected = log;
    // Appending must only add at the end: after 200 entries the log still starts with the line it
    // held before and holds every entry in order.
    for (int i = 0; i < 200; ++i) {
        AppendLogEntry(log, kTime, "Keep Alive Message", kKeepAlive, TelegramDirection::Sent);
        for (const auto& line :
             FormatLogEntry(kTime, "Keep Alive Message", kKeepAlive, TelegramDirection::Sent)) {
            expected += line + "\r\n";
        }
    }
    EXPECT_EQ(log, expected);
}

TEST(FormatTimestamp, NumbersWithoutLeadingZeros) {
    const struct {
        LocalTime time;
        const char* expected;
    } cases[] = {
        {{2026, 1, 5, 9, 3, 7, 45}, "2026-1-5:9:3:7:45 "},
        {{2026, 1, 1, 0, 0, 0, 0}, "2026-1-1:0:0:0:0 "},
        {{2025, 12, 31, 23, 59, 59, 999}, "2025-12-31:23:59:59:999 "},
        {{2025, 10, 10, 10, 10, 10, 100}, "2025-10-10:10:10:10:100 "},
        {{2025, 3, 4, 5, 6, 7, 8}, "2025-3-4:5:6:7:8 "},
    };
    // Fields are year-month-day:hour:minute:second:millisecond, each without padding (millisecond
    // 8 is "8"), and the stamp ends in a blank that separates it from the name.
    for (const auto& c : cases) {
        EXPECT_EQ(FormatTimestamp(c.time), c.expected);
    }
}

// The keep-alive is shown only when showKeepAlive is set, and the two link acknowledgements only
// when showLinkAck is set; the other switch has no effect on each. Every other name, the empty one
// included, is always shown.
TEST(ShowTelegram, FilterTruthTable) {
    const struct {
        const char* name;
        bool showKeepAlive;
        bool showLinkAck;
        bool shown;
    } cases[] = {
        {"Keep Alive Message", false, false, false},
        {"Keep Alive Message", false, true, false},
        {"Keep Alive Message", true, false, true},
        {"Keep Alive Message", true, true, true},
        {"Link Error Acknowledged", false, false, false},
        {"Link Error Acknowledged", true, false, false},
        {"Link Error Acknowledged", false, true, true},
        {"Link Accepted Acknowledged", true, false, false},
        {"Link Accepted Acknowledged", false, true, true},
        {"Link Accepted Acknowledged", true, true, true},
        {"Tightening Result", false, false, true},
        {"Unknown Message Id", false, false, true},
        {"", false, false, true},
        // Only the exact names are filtered.
        {"Keep Alive Message ", false, false, true},
        {"keep alive message", false, false, true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ShowTelegram(c.name, c.showKeepAlive, c.showLinkAck), c.shown)
            << '"' << c.name << "\" keepAlive=" << c.showKeepAlive << " linkAck=" << c.showLinkAck;
    }
}

}  // namespace
}  // namespace vantrel
