// The session window's areas flow into as many rows as the width needs.
#include <gtest/gtest.h>

#include <vector>

#include "session/windows/flow_layout.h"

namespace vantrel::testing {
namespace {

struct FlowCase {
    const char* what;
    int width;
    std::vector<QRect> expected;
};

TEST(FlowPlacement, FillsRowsLeftToRightAndSharesTheSpareWidthOfEachRow) {
    // Three items 100, 200 and 100 wide, 50, 80 and 60 high, 10 apart.
    const std::vector<QSize> sizes{{100, 50}, {200, 80}, {100, 60}};
    const FlowCase cases[] = {
        {"exactly one row", 420, {{0, 0, 100, 80}, {110, 0, 200, 80}, {320, 0, 100, 80}}},
        {"one row with 80 to spare: shared 1:2:1",
         500,
         {{0, 0, 120, 80}, {130, 0, 240, 80}, {380, 0, 120, 80}}},
        {"two rows, 40 to spare in the first", 350, {{0, 0, 113, 80}, {123, 0, 227, 80}, {0, 90, 350, 60}}},
        {"a row each", 150, {{0, 0, 150, 50}, {0, 60, 200, 80}, {0, 150, 150, 60}}},
    };
    for (const FlowCase& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(FlowPlacement(sizes, c.width, {10}), c.expected);
    }
    EXPECT_TRUE(FlowPlacement({}, 300, {10}).empty());
}

TEST(FlowPlacement, AGridOfButtonsKeepsItsWidthsAndAtMostItsColumns) {
    const std::vector<QSize> buttons(5, QSize(100, 30));
    const FlowRules grid{10, 2, false};
    // Room for four a row: two, as the rules say, at their own width.
    EXPECT_EQ(FlowPlacement(buttons, 430, grid),
              (std::vector<QRect>{{0, 0, 100, 30}, {110, 0, 100, 30}, {0, 40, 100, 30}, {110, 40, 100, 30},
                                  {0, 80, 100, 30}}));
    // Room for one a row.
    EXPECT_EQ(FlowPlacement(buttons, 150, grid)[1], QRect(0, 40, 100, 30));
}

}  // namespace
}  // namespace vantrel::testing
