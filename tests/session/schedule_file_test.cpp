/*
 * Checks the text form of a playback schedule. Each row is one line of five TAB-separated columns:
 * MID, revision, backslash-escaped data, pause and expected reply MID. Rows serialize and parse
 * back unchanged, and a broken line is refused with an error that names its line number. A
 * separate conversion turns the pause column into milliseconds held within bounds.
 */
#include "session/schedule_file.h"

#include <gtest/gtest.h>

namespace vantrel {
namespace {

TEST(ScheduleFile, RoundTripKeepsEveryColumn) {
    const std::vector<PlaybackRow> rows{
        {18, 1, "001", "100", 5},
        {43, 1, "", "10.5", 5},
        {10, 3, "", "", 11},
        {50, 1, "VIN\twith\\odd\r\nbytes", "60000", 5},
    };
    // The fourth row's data holds a TAB, a backslash, CR and LF, so they must be escaped in the
    // text for the line to still split into exactly five columns and parse back equal.
    const std::string text = SerializeSchedule(rows);
    EXPECT_EQ(text.substr(0, 12), "18\t1\t001\t100");
    std::string error;
    const auto back = ParseSchedule(text, &error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(*back, rows);
}

TEST(ScheduleFile, ReadsWhatPeopleWrite) {
    std::string error;
    // The empty line between the rows is skipped, CR LF and a missing last line end are both
    // accepted, and "0018" reads as MID 18.
    const auto rows = ParseSchedule("43\t1\t\t100\t5\r\n\n0018\t1\t005\t200\t5", &error);
    ASSERT_TRUE(rows) << error;
    ASSERT_EQ(rows->size(), 2u);
    EXPECT_EQ((*rows)[1], (PlaybackRow{18, 1, "005", "200", 5}));
}

TEST(ScheduleFile, RefusesBrokenLinesWithTheLineNumber) {
    const struct {
        const char* text;
        const char* error;
    } cases[] = {
        {"43\t1\t\t100", "line 1: needs 5 columns separated by TAB, has 4"},
        {"43\t1\t\t100\t5\nx\t1\t\t100\t5", "line 2: the MID must be a number from 0 to 9999"},
        {"43\t-1\t\t100\t5", "line 1: the revision must be a number from 0 to 999"},
        {"43\t1\tbad\\q\t100\t5", "line 1: a backslash must be followed by \\, t, r or n"},
        {"43\t1\t\t100\tfive", "line 1: the expected reply must be a MID number"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        std::string error;
        EXPECT_FALSE(ParseSchedule(c.text, &error));
        EXPECT_EQ(error, c.error);
    }
}

// The cases show the range 10 to 60000: "5", an empty text and "abc" all give the floor of 10,
// "10.5" gives 10, and both "60001" and the overflowing "99999999999" give 60000. A leading blank
// is accepted.
TEST(ScheduleFile, PauseIsClampedMilliseconds) {
    const struct {
        const char* pause;
        int ms;
    } cases[] = {{"100", 100}, {"10.5", 10}, {"5", 10}, {"", 10}, {"60001", 60000}, {"99999999999", 60000},
                 {" 250", 250}, {"abc", 10}};
    for (const auto& c : cases) EXPECT_EQ(PauseMilliseconds(c.pause), c.ms) << c.pause;
}

}  // namespace
}  // namespace vantrel
