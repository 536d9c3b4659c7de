#include "monitors/line_control.h"

#include <gtest/gtest.h>

#include <vector>

namespace vantrel {
namespace {

constexpr auto W = LampColour::White;
constexpr auto L = LampColour::Lime;
constexpr auto Y = LampColour::Yellow;
constexpr auto R = LampColour::Red;

struct SequenceCase {
    std::vector<int> mids;
    LineControlLamps lamps;  // start, alert 1, alert 2, done
};

TEST(LineControl, LampsAfterEachSequence) {
    const SequenceCase cases[] = {
        {{}, {W, W, W, W}},
        {{121}, {L, W, W, W}},
        {{122}, {W, Y, W, W}},
        {{123}, {W, W, R, W}},
        {{124}, {W, W, W, L}},
        {{124, 122}, {W, Y, W, L}},            // alert 1 after done: done stays lime
        {{122, 123, 121}, {L, W, W, W}},       // start clears the alerts
        {{121, 122, 123, 124}, {W, W, W, L}},  // done clears start and alerts
        {{121, 120, 125, 131}, {L, W, W, W}},  // other MIDs change nothing
    };
    for (const SequenceCase& c : cases) {
        LineControlLamps lamps = kLineControlStart;
        for (const int mid : c.mids) lamps = ApplyLineControl(lamps, mid);
        EXPECT_EQ(lamps, c.lamps) << ::testing::PrintToString(c.mids);
    }
}

TEST(LineControl, OnlyMidsOneTwentyOneToOneTwentyFour) {
    EXPECT_FALSE(IsLineControlMid(120));
    EXPECT_TRUE(IsLineControlMid(121));
    EXPECT_TRUE(IsLineControlMid(124));
    EXPECT_FALSE(IsLineControlMid(125));
}

}  // namespace
}  // namespace vantrel
