/*
 * Checks conversion between a broken-down WallClock and seconds since 1970 both ways, the text
 * form of each, and ResultTimeText, which turns a seconds string into that text. The tests pin UTC
 * results regardless of TZ, and show what non-numeric, negative and oversized inputs give.
 */
#include "results/wall_clock_seconds.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

namespace vantrel {
namespace {

TEST(WallClockSeconds, BothWays) {
    const struct {
        WallClock time;
        long long seconds;
        const char* text;
    } cases[] = {{{1970, 1, 1, 0, 0, 0}, 0, "1970-01-01 00:00:00"},
                 {{2000, 1, 1, 0, 0, 0}, 946684800, "2000-01-01 00:00:00"},
                 {{2024, 2, 29, 23, 59, 59}, 1709251199, "2024-02-29 23:59:59"},
                 {{2026, 5, 6, 7, 8, 9}, 1778051289, "2026-05-06 07:08:09"},
                 {{2286, 11, 20, 17, 46, 39}, 9999999999, "2286-11-20 17:46:39"}};
    for (const auto& c : cases) {
        EXPECT_EQ(SecondsSince1970(c.time), c.seconds) << c.text;
        // Each case round-trips, including a leap day and the ten-digit 9999999999.
        EXPECT_EQ(WallClockText(WallClockAt(c.seconds)), c.text);
        EXPECT_EQ(ResultTimeText(std::to_string(c.seconds)), c.text);
    }
}

// A time the controller reports and the same time picked again give the same
// seconds, in any time zone the program runs in.
TEST(WallClockSeconds, NoTimeZoneEitherWay) {
    const char* before = std::getenv("TZ");
    const std::string saved = before ? before : "";
    ::setenv("TZ", "IST-5:30", 1);
    ::tzset();
    const WallClock picked = WallClockAt(1778051289);
    EXPECT_EQ(SecondsSince1970(picked), 1778051289);
    EXPECT_EQ(ResultTimeText("1778051289"), "2026-05-06 07:08:09");
    if (before) ::setenv("TZ", saved.c_str(), 1); else ::unsetenv("TZ");
    ::tzset();
}

TEST(WallClockSeconds, ControllerTextsThatAreNoTime) {
    // Empty or non-numeric text falls back to zero seconds, and −86400 is one day before.
    EXPECT_EQ(ResultTimeText(""), "1970-01-01 00:00:00");
    EXPECT_EQ(ResultTimeText("abc"), "1970-01-01 00:00:00");
    EXPECT_EQ(ResultTimeText("-86400"), "1969-12-31 00:00:00");
    // Held within the calendar, however many digits arrive.
    EXPECT_FALSE(ResultTimeText(std::string(40, '9')).empty());
    EXPECT_FALSE(ResultTimeText("-" + std::string(40, '9')).empty());
}

}  // namespace
}  // namespace vantrel
