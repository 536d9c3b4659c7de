/*
 * Checks how the command-line client names capture records and turns them into log lines. Record
 * builds a record with a fixed timestamp from a connection, bytes, an optional title and a
 * direction. The first test requires a captured title to be used as it is. Without one, the name
 * of the MID must be found through plain TCP bytes, ASCII framing and 3964R blocks alike. The
 * second test compares CaptureLogLines, with both of its flags off and then on, against
 * FormatLogEntry output built by hand.
 */
#include "cli/capture_lines.h"

#include <gtest/gtest.h>

#include "protocol/mid_names.h"
#include "protocol/telegram.h"
#include "session/local_clock.h"
#include "session/local_time.h"
#include "transport/serial_framing.h"

namespace vantrel::cli {
namespace {

CaptureRecord Record(std::string connection, std::string bytes, std::string name = {},
                     TelegramDirection direction = TelegramDirection::Received) {
    CaptureRecord record;
    // Every record shares this timestamp, so one LocalTime built from records[1] serves as the
    // expected time for all three entries.
    record.microsecondsSinceEpoch = 1'765'620'000'123'456;
    record.direction = direction;
    record.connection = std::move(connection);
    record.bytes = std::move(bytes);
    record.name = std::move(name);
    return record;
}

TEST(CaptureLines, TitleIsTheCapturedOneOrTheNameOfTheMid) {
    // A MID 61 revision 1 telegram; its name is expected whatever framing wraps it in the cases
    // below.
    const std::string result = BuildTelegram({61, 1, false, 0}, "0100");
    struct Case {
        const char* what;
        CaptureRecord record;
        std::string name;
    };
    const Case cases[] = {
        {"captured title", Record("/dev/ttyS0", "\x10", "Receive DLE"), "Receive DLE"},
        {"TCP telegram", Record("127.0.0.1:4545", result), "Last Tightening Result Upload Reply"},
        {"ASCII frame with preamble", Record("/dev/ttyS0", FrameAscii(result)), "Last Tightening Result Upload Reply"},
        {"3964R block", Record("/dev/ttyS0", BuildControllerBlock(result)), "Last Tightening Result Upload Reply"},
        {"garbage", Record("127.0.0.1:4545", "\x01\x02zz"), std::string(MidName(0))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(CaptureRecordName(c.record), c.name);
    }
}

TEST(CaptureLines, LinesAreTheLogEntriesOfWhatTheLogWouldShow) {
    const std::string keepAlive = BuildTelegram({9999, 1, false, 0}, "");
    const std::vector<CaptureRecord> records{
        Record("127.0.0.1:4545", keepAlive, "Keep Alive Message", TelegramDirection::Sent),
        Record("127.0.0.1:4545", BuildTelegram({5, 1, false, 0}, "0060"), "Command Accepted"),
        Record("127.0.0.1:4545", "", "Link Accepted Acknowledged"),
    };
    LocalClock clock;
    const LocalTime at = ToLocalTime(clock.At(records[1].microsecondsSinceEpoch));
    // With both flags off only the Command Accepted record is expected: the keep-alive and the
    // record with empty bytes produce no lines.
    EXPECT_EQ(CaptureLogLines(records, false, false, clock),
              FormatLogEntry(at, "Command Accepted", records[1].bytes, TelegramDirection::Received));

    std::vector<std::string> all = FormatLogEntry(at, "Keep Alive Message", keepAlive, TelegramDirection::Sent);
    // With both flags on all three records appear in record order, each formatted with its own
    // name, bytes and direction.
    for (const auto* entry : {&records[1], &records[2]})
        for (std::string& line : FormatLogEntry(at, entry->name, entry->bytes, entry->direction)) all.push_back(line);
    EXPECT_EQ(CaptureLogLines(records, true, true, clock), all);
}

}  // namespace
}  // namespace vantrel::cli
