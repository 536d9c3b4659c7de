// The log file reader the end-to-end tests compare the line with.
#include "e2e/log_file_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vantrel::testing {
namespace {

// The flaw cases below write this time out by hand as their title stamp, so both kinds of title
// look the same.
const LocalTime kTime{2026, 12, 31, 23, 59, 58, 999};

// Zero, CR, LF and the high values all pass through the hex column; 256 bytes fill 16 dump lines
// exactly, so no dump line is short.
std::string AllByteValues() {
    std::string bytes;
    for (int b = 0; b < 256; ++b) bytes += static_cast<char>(b);
    return bytes;
}

struct RoundTripCase {
    const char* what;
    TelegramDirection direction;
    std::string bytes;
};

// Entries as the session writes them come back with their bytes.
TEST(LogFileReader, ReadsBackWhatTheLogWrote) {
    // The sizes 0, 1, 8, 9, 16 and 21 cover an empty dump line, a full first group of 8, a spill
    // into the second group, a full line with no continuation, and one full line plus a 5-byte
    // continuation.
    const std::vector<RoundTripCase> cases = {
        {"empty telegram", TelegramDirection::Sent, ""},
        {"one control byte", TelegramDirection::Received, std::string(1, '\x10')},
        {"half a line", TelegramDirection::Sent, "00200041"},
        {"one past half", TelegramDirection::Received, "002000410"},
        {"one full line", TelegramDirection::Sent, "0020004100100000"},
        {"one past a line", TelegramDirection::Received, std::string("00200041001000000000", 20) + '\0'},
        {"line ends inside", TelegramDirection::Sent, "AB\r\nCD\rEF\nGH"},
        {"every byte value", TelegramDirection::Received, AllByteValues()},
    };
    // Every entry goes into one text, so each entry's closing empty line has to end it before the
    // next title.
    std::string log;
    for (const RoundTripCase& c : cases) {
        AppendLogEntry(log, kTime, c.what, c.bytes, c.direction);
    }
    const LogFileContents read = ReadLogText(log);
    ASSERT_EQ(read.error, "");
    ASSERT_EQ(read.entries.size(), cases.size());
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].what);
        EXPECT_EQ(read.entries[i].name, cases[i].what);
        EXPECT_EQ(read.entries[i].direction, cases[i].direction);
        EXPECT_EQ(read.entries[i].bytes, cases[i].bytes);
    }
    // Each title here is followed by a dump line, so no line becomes a session line.
    EXPECT_TRUE(read.sessionLines.empty());
}

TEST(LogFileReader, SessionLinesBetweenEntriesAreKeptApart) {
    // A stamped line counts as a session line when the line after it has no direction prefix. The
    // text after the first blank is kept whole, colons included.
    std::string log = "2026-01-02:03:04:05 Reconnect\r\n";
    AppendLogEntry(log, kTime, "Keep Alive Message", "x", TelegramDirection::Sent);
    log += "2026-01-02:03:04:06 Connection closed\r\n";
    log += "2026-01-02:03:04:07 Not delivered after 6 attempts: Keep Alive Message\r\n";
    AppendLogEntry(log, kTime, "Send STX", "\x02", TelegramDirection::Sent);
    const LogFileContents read = ReadLogText(log);
    ASSERT_EQ(read.error, "");
    ASSERT_EQ(read.entries.size(), 2u);
    EXPECT_EQ(read.entries[1].name, "Send STX");
    EXPECT_EQ(read.sessionLines,
              (std::vector<std::string>{"Reconnect", "Connection closed",
                                        "Not delivered after 6 attempts: Keep Alive Message"}));
}

// The file as it looks, written out by hand: the reader does not lean on the writer alone.
TEST(LogFileReader, ReadsAHandWrittenFile) {
    // The stamp fields are not zero-padded; SplitStamp checks only the characters, not the widths.
    // The first entry holds 16 bytes plus a continuation of 5, which makes the 21 bytes expected
    // below.
    const std::string log =
        "2026-1-5:9:3:7:45 Keep Alive Message\r\n"
        "To SV   30 30 32 30 39 39 39 39  30 30 31 30 30 30 30 30  00209999 00100000\r\n"
        "        30 30 30 30 00                                    0000.\r\n"
        "\r\n"
        "2026-1-5:9:3:7:46 Receive DLE\r\n"
        "From SV 10                                                .\r\n"
        "\r\n";
    const LogFileContents read = ReadLogText(log);
    ASSERT_EQ(read.error, "");
    ASSERT_EQ(read.entries.size(), 2u);
    EXPECT_EQ(read.entries[0].direction, TelegramDirection::Sent);
    EXPECT_EQ(read.entries[0].bytes, std::string("00209999001000000000", 20) + '\0');
    EXPECT_EQ(read.entries[1].direction, TelegramDirection::Received);
    EXPECT_EQ(read.entries[1].bytes, "\x10");
}

struct FlawCase {
    const char* what;
    std::string text;
};

TEST(LogFileReader, ReportsWhatIsNotTheLogFormat) {
    std::string good;
    // A good entry of 21 bytes spans two dump lines, and the cut cases below are made from it.
    AppendLogEntry(good, kTime, "Keep Alive Message", std::string(20, '0') + '\0', TelegramDirection::Sent);
    const std::string title = "2026-12-31:23:59:58:999 Keep Alive Message\r\n";
    // Cutting off the final CR LF leaves the entry without its closing empty line. Joining two
    // entries puts the second title where a continuation prefix is expected. Capital hex digits
    // stop ReadDumpLine, and the line then differs from the reformatted bytes.
    const std::vector<FlawCase> cases = {
        {"line feeds only", "2026-1-1:1:1:1:1 Reconnect\n"},
        {"no line end at the end", good + "2026-1-1:1:1:1:1 Reconnect"},
        {"entry cut before its empty line", good.substr(0, good.size() - 2)},
        {"two entries run together", good.substr(0, good.size() - 2) + good},
        {"text without a stamp", "Connection closed\r\n"},
        {"hex digits in capitals", title + "To SV   0A                                                .\r\n\r\n"},
        {"character column wrong", title + "To SV   41                                                B\r\n\r\n"},
        {"short line before a continuation",
         title + "To SV   41                                                A\r\n"
                 "        41                                                A\r\n\r\n"},
        {"continuation with the other prefix",
         title + "To SV   41 41 41 41 41 41 41 41  41 41 41 41 41 41 41 41  AAAAAAAA AAAAAAAA\r\n"
                 "From SV 41                                                A\r\n\r\n"},
    };
    for (const FlawCase& c : cases) {
        // Each case is checked only for some error; which message it gets is not checked.
        EXPECT_NE(ReadLogText(c.text).error, "") << c.what;
    }
    // The unaltered good entry reads cleanly, so each error above comes from the change made to
    // it.
    EXPECT_EQ(ReadLogText(good).error, "");
}

}  // namespace
}  // namespace vantrel::testing
