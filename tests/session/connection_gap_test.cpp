/*
 * Checks the status texts for a dropped and a restored connection. Each gap reason has its own
 * wording, and a command error adds its detail only when one is given. The restored text gives the
 * gap in seconds to one decimal, followed by the count of restored subscriptions.
 */
#include "session/connection_gap.h"

#include <gtest/gtest.h>

namespace vantrel {
namespace {

struct LostCase {
    GapReason reason;
    std::string detail;
    std::string expected;
};

TEST(ConnectionGap, LostTextNamesTheReason) {
    const LostCase cases[] = {
        {GapReason::ClosedByController, "", "Connection lost: closed by the controller"},
        {GapReason::LinkTimeout, "", "Connection lost: link time-out"},
        {GapReason::CommandError, "Other master client already connected",
         "Connection lost: command error: Other master client already connected"},
        {GapReason::CommandError, "", "Connection lost: command error"},
        {GapReason::SerialLineError, "", "Connection lost: serial line error"},
    };
    for (const LostCase& c : cases) EXPECT_EQ(ConnectionLostText(c.reason, c.detail), c.expected);
}

TEST(ConnectionGap, RestoredTextRoundsToOneDecimal) {
    EXPECT_EQ(ConnectionRestoredText(3.04, 3), "Connection restored after 3.0 s, 3 subscriptions restored");
    // 12.96 comes out as 13.0 and 3.04 as 3.0, so the gap is rounded to one decimal rather than
    // cut off.
    EXPECT_EQ(ConnectionRestoredText(12.96, 0), "Connection restored after 13.0 s, 0 subscriptions restored");
    // A clock step backwards must not print a negative gap.
    EXPECT_EQ(ConnectionRestoredText(-0.5, 1), "Connection restored after 0.0 s, 1 subscriptions restored");
}

}  // namespace
}  // namespace vantrel
