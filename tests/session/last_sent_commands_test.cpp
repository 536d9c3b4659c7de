// What a repeat of a refused MID 2504 or 2505 sends: the last one that went out.
#include "session/last_sent_commands.h"

#include <gtest/gtest.h>

namespace vantrel {
namespace {

TEST(LastSentCommands, KeepsTheLastOfEachRepeatedMid) {
    LastSentCommands last;
    EXPECT_EQ(last.Last(2505), nullptr);
    last.Sent({2505, 1, false, "002003first"});
    last.Sent({2504, 1, false, "002"});
    last.Sent({2500, 1, false, "001003download"});  // a download is never repeated
    last.Sent({2505, 7, true, "003001second"});
    ASSERT_NE(last.Last(2505), nullptr);
    EXPECT_EQ(*last.Last(2505), (SentCommand{2505, 7, true, "003001second"}));
    ASSERT_NE(last.Last(2504), nullptr);
    EXPECT_EQ(*last.Last(2504), (SentCommand{2504, 1, false, "002"}));
    EXPECT_EQ(last.Last(2500), nullptr);
}

}  // namespace
}  // namespace vantrel
